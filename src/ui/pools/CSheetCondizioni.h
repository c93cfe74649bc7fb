#pragma once
// The conditions sheet (modal, created once at start-up): five pages that edit the current
// conditions of the conditioned system in place, and "Applica", which counts the conditioned
// system of the current coupon. The system proposal window runs it and takes the edits back
// on Cancel.
//
// Each page is a class of its own (CPaginaCondizioni.h is what they share); this header
// brings them all.

#include "ui/pools/CDialogColonneFiltro.h"
#include "ui/pools/CDialogLimitiSegni.h"
#include "ui/pools/CDialogMinMaxProb.h"
#include "ui/pools/CDialogRaggruppamentoColonneFiltro.h"
#include "ui/pools/CPaginaCondizioni.h"

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;

class CSheetCondizioni : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPages = 5;

    explicit CSheetCondizioni(QWidget* parent = nullptr);

    // Shows the sheet modally over `over`; QDialog::Accepted or Rejected.
    int Run(QWidget* over);
    // Makes the pages afresh and brings the first to the front (what Run does before it
    // shows the sheet; tests call it to work on a sheet that is not shown modally).
    void Prepare();

    CPaginaCondizioni* Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* ApplyButton() const { return apply_; }
    void SetCurrentPage(int index);
    // "Applica": counts the conditioned system and shows the count on the page in front.
    void OnApplica();
    // A page changed a condition: "Applica" is enabled.
    void PageModified();

private:
    void OnCurrentChanged(int index);

    QTabWidget* tabs_;
    QPushButton* apply_;
    std::array<CPaginaCondizioni*, kPages> pages_{};
};
