#include "pools/CListaGiocateToto.h"

#include "leaguedata/ArchiveStream.h"
#include "platform/Services.h"

#include <system_error>

namespace {

// The fewest bytes one play record can take: the date, 14 one-character results, 24 short
// values, two 32-bit values, an empty notes text and the conditions without filter columns.
constexpr std::size_t kSmallestRecord = 8 + 14 * 2 + 24 * 2 + 2 * 4 + 1 + 378;
// A larger file is not an archive the program wrote (ten thousand plays with full notes and
// conditions stay below it).
constexpr std::uintmax_t kLargestFile = 512ull * 1024 * 1024;

}  // namespace

int CListaGiocateToto::Differs(const CListaGiocateToto& o) const {
    if (plays_.size() != o.plays_.size() || excludedCount_ != o.excludedCount_) return 1;
    for (std::size_t i = 0; i < plays_.size(); ++i)
        if (plays_[i].Differs(o.plays_[i])) return 1;
    return 0;
}

void CListaGiocateToto::Serialize(ArchiveStream& ar) {
    if (ar.IsStoring()) {
        ar.Write<std::int32_t>(Count());
        ar.Write<std::int32_t>(excludedCount_);
        for (CStatisticheToto& p : plays_) p.Serialize(ar);
        return;
    }
    const auto count = ar.Read<std::int32_t>();
    const auto excluded = ar.Read<std::int32_t>();
    if (count < 0 || static_cast<std::size_t>(count) > ar.Remaining() / kSmallestRecord)
        throw ArchiveException("play archive: count");
    if (excluded < 0 || excluded > count) throw ArchiveException("play archive: excluded count");
    std::vector<CStatisticheToto> plays(static_cast<std::size_t>(count));
    std::int32_t flagged = 0;
    for (CStatisticheToto& p : plays) {
        p.Serialize(ar);
        flagged += p.excluded;
    }
    if (flagged != excluded) throw ArchiveException("play archive: excluded count");
    if (!ar.AtEnd()) throw ArchiveException("play archive: bytes after the last play");
    plays_ = std::move(plays);
    excludedCount_ = excluded;
}

int CListaGiocateToto::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return 0;
    try {
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec || size > kLargestFile) throw ArchiveException("play archive: size");
        ArchiveStream ar = ArchiveStream::OpenForLoading(file);
        Serialize(ar);
    } catch (const std::exception&) {  // damaged, or too little memory for what it claims
        platform::messageBox(kMsgPlayArchiveRead, platform::Icon::Exclamation);
        return -1;
    }
    return 0;
}

int CListaGiocateToto::Save(const std::filesystem::path& file) {
    try {
        ArchiveStream ar;
        Serialize(ar);
        ar.SaveTo(file);
    } catch (const ArchiveException&) {
        platform::messageBox(kMsgPlayArchiveWrite, platform::Icon::Exclamation);
        return -1;
    }
    return 0;
}

int CListaGiocateToto::ArchivePlay(const CStatisticheToto& play, const ChoiceFunction& choose,
                                   const std::filesystem::path& file) {
    if (plays_.empty()) return AppendPlay(play, file);
    switch (choose ? choose(plays_.front().date) : ArchiveChoice::Cancel) {
        case ArchiveChoice::Add: return AppendPlay(play, file);
        case ArchiveChoice::Replace: return ReplaceLatestPlay(play, file);
        case ArchiveChoice::Cancel: break;
    }
    return 1;
}

int CListaGiocateToto::AppendPlay(const CStatisticheToto& play, const std::filesystem::path& file) {
    plays_.insert(plays_.begin(), play);
    // The excluded count follows the new play's flag, so it keeps counting the excluded plays.
    if (play.excluded == 1) ++excludedCount_;
    if (Save(file) != 0) return -1;
    platform::messageBox(kMsgPlayArchived, platform::Icon::Information);
    return 0;
}

int CListaGiocateToto::ReplaceLatestPlay(const CStatisticheToto& play,
                                         const std::filesystem::path& file) {
    if (plays_.empty()) return AppendPlay(play, file);
    const bool wasExcluded = plays_.front().excluded == 1;
    const bool isExcluded = play.excluded == 1;
    plays_.front() = play;
    if (wasExcluded && !isExcluded) --excludedCount_;
    if (!wasExcluded && isExcluded) ++excludedCount_;
    if (Save(file) != 0) return -1;
    platform::messageBox(kMsgPlayReplaced, platform::Icon::Information);
    return 0;
}

bool CListaGiocateToto::SetExcluded(int position, bool excluded) {
    if (position < 0 || position >= Count()) return false;
    CStatisticheToto& p = plays_[static_cast<std::size_t>(position)];
    const std::int32_t flag = excluded ? 1 : 0;
    if (p.excluded == flag) return false;
    p.excluded = flag;
    excludedCount_ += excluded ? 1 : -1;
    return true;
}
