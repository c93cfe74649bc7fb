/*
 * Declares the archive dialog and its two helpers, one for filters and one for the match search.
 * The archive owns the filter and search fields and lends them by reference to the helpers, which
 * it runs modally; team values are indexes into the shown season's names. The cut-off chosen stays
 * in the archive dialog until its caller reads it.
 */
#pragma once
// Historical archive of the current league: the matches of one season at a time, with filters,
// match search and the cut-off ("Fissa &ultimo incontro").

#include <QDialog>

#include <cstdint>
#include <vector>

#include "leaguedata/ArchivioStorico.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class CDialogArchivioStorico : public QDialog {
    Q_OBJECT
public:
    explicit CDialogArchivioStorico(QWidget* parent = nullptr);

    void OnPrecedente();
    void OnSuccessivo();
    void OnFiltri();
    void OnTrovaIncontro();
    void OnSelchangeList();
    void OnFissaUltimoIncontro();
    // Must be called after changing the season, filter or search fields, as nothing else refreshes
    // the list.
    void FillList();

    // Read by the command's handler after the window has closed.
    std::int32_t NewCutoffMatchCount() const { return newCutoffCount_; }
    std::int32_t NewCutoffSeason() const { return newCutoffSeason_; }
    // Tells whether a cut-off was chosen at all; until then the two values above are still -1.
    bool CutoffChanged() const { return cutoffChanged_; }

    int ShownSeason() const { return shownSeason_; }
    // Team indexes in the shown season, -1 for none; reset when the season changes.
    int filterHome = -1, filterAway = -1;
    int findHome = -1, findAway = -1;

private:
    void CreateControls();
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    const StagioneSquadre& ShownTeams() const;
    void UpdateCutoffButton();

    // Index into the global league tables, fixed at construction.
    int league_;
    int shownSeason_ = 0;
    int seasonCount_ = 0;
    // The entries behind the list, row for row.
    ListaStagione listing_;
    std::int32_t newCutoffCount_ = -1;
    std::int32_t newCutoffSeason_ = -1;
    bool cutoffChanged_ = false;

    QLabel* title_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* filters_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* cutoff_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Filters of the archive: the home and/or away team whose matches are listed.
class CDialogFiltri : public QDialog {
    Q_OBJECT
public:
    CDialogFiltri(int& filterHome, int& filterAway, const std::vector<std::string>& teams,
                  QWidget* parent = nullptr);
    void OnCasa();
    void OnTrasferta();
    void accept() override;

private:
    void CreateControls(const std::vector<std::string>& teams);
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState(int teamCount);
    void Connect();

    // The caller's filters, written only by accept.
    int& home_;
    int& away_;
    QCheckBox* casa_ = nullptr;
    QCheckBox* trasferta_ = nullptr;
    QComboBox* homeList_ = nullptr;
    QComboBox* awayList_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Match search of the archive: the match to highlight.
class CDialogCercaIncontro : public QDialog {
    Q_OBJECT
public:
    CDialogCercaIncontro(int& findHome, int& findAway, const std::vector<std::string>& teams,
                         QWidget* parent = nullptr);
    void OnSelchange();
    void accept() override;

private:
    void CreateControls(const std::vector<std::string>& teams);
    void LayOut();
    void TooltipsAndTabOrder();
    void InitialState();
    void Connect();

    // The caller's search pair, written at each change of a list.
    int& home_;
    int& away_;
    QComboBox* homeList_ = nullptr;
    QComboBox* awayList_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
