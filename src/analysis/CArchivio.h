#pragma once
// The ordered archive of one league's analyses, with a current position (0-based; the windows
// show it 1-based, "Analisi n. %d dell'Archivio"). One per league: g_analysisArchives.

#include "analysis/CAnalisi.h"

#include <cstdint>
#include <string>
#include <vector>

class ArchiveStream;

class CArchivio {
public:
    // Shown by Insert (report flag 1) for an analysis that is already archived; %d is the
    // 1-based position of the archived one.
    static constexpr const char* kAlreadyArchivedText =
        "ATTENZIONE.\nL'Analisi che si vuole inserire e' gia' presente nell'Archivio alla "
        "posizione numero %d.\nNon viene quindi inserita nuovamente.";
    // Shown by RecomputePrecisions when the league's current analysis cannot be fitted.
    static constexpr const char* kRecomputeFailedText =
        "Impossibile calcolare le stime.\nIl File dei dati potrebbe essere corrotto.\nVerra' ora "
        "compiuto un tentativo per azzerare i dati errati";
    static constexpr const char* kResetFailedText =
        "Tentativo fallito.\nPer ovviare all'errore contatta l'autore del programma.";
    static constexpr unsigned kEstimateHelpId = 113;

    // 0-based index of the current analysis (may be -1 after removing from an empty archive).
    std::int16_t position = 0;
    // League index of the archive (set by the configuration reader before loading).
    std::int16_t league = 0;
    // The analyses in archive order.
    std::vector<CAnalisi> analyses;

    CArchivio() = default;
    explicit CArchivio(std::int16_t leagueIndex) : league(leagueIndex) {}

    std::int32_t GetCount() const { return static_cast<std::int32_t>(analyses.size()); }

    // Copies the current analysis into `out` (every field but the description); false, with
    // nothing copied, when the position does not designate an analysis.
    bool GetCurrent(CAnalisi& out) const;
    // Moves to the first / previous / next analysis and copies it out as GetCurrent does;
    // false, with position and `out` unchanged, when there is no such analysis.
    bool GetFirst(CAnalisi& out);
    bool GetPrevious(CAnalisi& out);
    bool GetNext(CAnalisi& out);
    // Title and description of the current analysis; false when there is none.
    bool GetCurrentTexts(std::string& title, std::string& description) const;

    // Inserts an analysis with the values of `values` (parameters and figures), title `title`
    // and an empty description at the current position, which then holds it; returns 1.
    // An analysis whose parameters and figures equal an archived one is refused with 0; with
    // `reportFlag` 1 the refusal is shown (kAlreadyArchivedText, information icon).
    // A position outside 0..count is brought into range first.
    int Insert(const CAnalisi& values, const std::string& title, int reportFlag);
    // Removes the current analysis; the position moves back when it was the last one. An
    // archive left empty has position 0.
    void RemoveCurrent();
    // 1-based position of the first analysis equal to `values` in form window, weights,
    // limits, precisions, data usage (exact) and advanced parameters; 0 when none.
    std::int32_t FindAnalysis(const CAnalisi& values) const;

    // Re-measures every analysis on the league's present matches with the league's own model,
    // then restores the league's current analysis and refits its model. When that refit fails
    // on a league that holds matches, reports it and resets the league's current analysis
    // (kRecomputeFailedText, then kResetFailedText if the reset fails too). Returns the
    // result of the final fit (0 or -1). With `report` false the reset is tried without the
    // two messages (a league too young to be fitted: its failure is no sign of damaged data).
    int RecomputePrecisions(bool report = true);

    // Count (32-bit), then each analysis. Loading replaces the analyses (figures invalid until
    // measured) and sets the position to 0; position and league are not stored. Throws
    // ArchiveException when short or when the count cannot fit in the remaining bytes.
    void Serialize(ArchiveStream& ar);

    friend bool operator==(const CArchivio& x, const CArchivio& y) {
        return x.league == y.league && x.position == y.position && x.analyses == y.analyses;
    }
    friend bool operator!=(const CArchivio& x, const CArchivio& y) { return !(x == y); }
};
