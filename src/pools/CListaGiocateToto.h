#pragma once
// The archive of played pools systems, newest first, kept in "StatisticheTabulo2.PNV" in the
// program's folder: the count, the excluded count, then each play's record.

#include "pools/CStatisticheToto.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

class ArchiveStream;

inline constexpr const char* kPlayArchiveFileName = "StatisticheTabulo2.PNV";
inline constexpr const char* kMsgPlayArchiveRead =
    "Errore nel tentativo di accedere alle statistiche sul totocalcio";
inline constexpr const char* kMsgPlayArchiveWrite = "Errore nel tentativo di salvare i dati";
inline constexpr const char* kMsgPlayArchived =
    "Le statistiche relative alla giocata sono state archiviate";
inline constexpr const char* kMsgPlayReplaced =
    "Le statistiche relative alla giocata sono state archiviate in sostituzione di quelle del "
    "precedente salvataggio";

class CListaGiocateToto {
public:
    // What the user chose when archiving into a non-empty archive.
    enum class ArchiveChoice { Add, Replace, Cancel };
    // Asks add or replace, given the date of the newest play.
    using ChoiceFunction = std::function<ArchiveChoice(std::int64_t newestDate)>;

    CListaGiocateToto() = default;

    int Differs(const CListaGiocateToto& other) const;
    bool operator==(const CListaGiocateToto& other) const { return Differs(other) == 0; }

    // Counts, then the plays. Reading validates the counts (the count against the bytes left,
    // the excluded count against the plays' flags) and every record, refuses bytes after the
    // last record, and throws ArchiveException; the archive then keeps its previous content.
    void Serialize(ArchiveStream& ar);

    // 0, also when the file does not exist (the archive stays as it is); -1 after the read
    // error's message when the file is damaged or unreadable, the archive unchanged.
    int Load(const std::filesystem::path& file = kPlayArchiveFileName);
    // Writes through a temporary file and a rename: 0, or -1 after the write error's message
    // (the file on disk stays as it was).
    int Save(const std::filesystem::path& file = kPlayArchiveFileName);

    // Archives a play: appended to an empty archive; otherwise `choose` decides (Cancel:
    // nothing). Returns 0 when stored and saved, 1 when cancelled, -1 when the save failed.
    int ArchivePlay(const CStatisticheToto& play, const ChoiceFunction& choose,
                    const std::filesystem::path& file = kPlayArchiveFileName);
    // The play becomes the newest one, then the archive is saved and the success shown.
    int AppendPlay(const CStatisticheToto& play,
                   const std::filesystem::path& file = kPlayArchiveFileName);
    // The play replaces the newest one (the excluded count follows), then saved and shown.
    int ReplaceLatestPlay(const CStatisticheToto& play,
                          const std::filesystem::path& file = kPlayArchiveFileName);

    // Excludes (true) or includes again the play at `position` (0 = newest), keeping the
    // excluded count; false when nothing changed.
    bool SetExcluded(int position, bool excluded);

    std::int32_t Count() const { return static_cast<std::int32_t>(plays_.size()); }
    std::int32_t ExcludedCount() const { return excludedCount_; }
    const CStatisticheToto& Play(int position) const { return plays_[static_cast<std::size_t>(position)]; }
    CStatisticheToto& Play(int position) { return plays_[static_cast<std::size_t>(position)]; }
    const std::vector<CStatisticheToto>& Plays() const { return plays_; }

private:
    std::int32_t excludedCount_ = 0;
    std::vector<CStatisticheToto> plays_;  // element 0 is the newest play
};
