#pragma once
// The prediction choice (modal): the user picks the signs of one coupon match by hand. The
// dialog reads the match's current signs from g_selectedPrediction and, on OK, writes the
// chosen ones back there.

#include <QDialog>

class QComboBox;

class CDialogSelezionePronostico : public QDialog {
    Q_OBJECT
public:
    // The 15 sign sets with every order of their signs, in list order.
    static constexpr const char* kItems[15] = {"1",   "X",   "2",   "1X",  "X1",  "X2",  "2X", "12",
                                               "21",  "1X2", "12X", "X12", "X21", "21X", "2X1"};

    explicit CDialogSelezionePronostico(QWidget* parent = nullptr);

    QComboBox* List() const { return list_; }
    void accept() override;

private:
    QComboBox* list_;
};
