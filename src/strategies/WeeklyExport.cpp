#include "strategies/WeeklyExport.h"

#include "leaguedata/AtomicFile.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "strategies/StrategyText.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

std::string Token(const std::string& s) {
    if (s.empty()) return "-";
    std::string t = s;
    for (char& c : t) {
        if (c == ' ' || (c >= '\t' && c <= '\r') || c == '\0') c = '_';
    }
    return t;
}

std::filesystem::path Canonical(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path c = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
    return ec ? p.lexically_normal() : c;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr const char* kSolo = "\n\nSolo così potrà essere usato nella ricerca delle migliori strategie";

}  // namespace

std::string WeekFileText(const ScommessaMgr& mgr) {
    std::string out;
    const std::int32_t n = std::clamp(mgr.eventCount, 0, kMaxEvents);
    for (std::int32_t i = 0; i < n; ++i) {
        const EventoQuotato& e = mgr.events[static_cast<std::size_t>(i)];
        out += e.result;
        out += '\t';
        out += strategytext::Int(e.league);
        out += '\t';
        out += Token(e.home);
        out += '\t';
        out += Token(e.away);
        out += '\t';
        for (int k = 0; k < kEventValueCount; ++k) {
            out += strategytext::Fixed(e.ValueInFileOrder(k), 6);
            out += '\t';
        }
        out += Token(e.dateText);
        out += '\n';
    }
    return out;
}

ExportTargetCheck CheckExportTarget(const std::filesystem::path& chosen,
                                    const std::filesystem::path& exportFolder) {
    const std::filesystem::path file = Canonical(chosen);
    const std::filesystem::path folder = file.parent_path();
    if (folder.parent_path() != Canonical(exportFolder)) return ExportTargetCheck::NotInExportFolder;
    const std::string stem = file.stem().string();
    if (stem.size() != 6 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return ExportTargetCheck::NameNotSixDigits;
    }
    if (!ParseWeekName(stem)) return ExportTargetCheck::NameNotValidDate;
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), Lower);
    if (ext != ".txt") return ExportTargetCheck::ExtensionNotTxt;
    std::string index;
    if (!ReadWholeFile(folder / kIndexFileName, index)) return ExportTargetCheck::NoIndexInFolder;
    return ExportTargetCheck::Ok;
}

std::string ExportTargetMessage(ExportTargetCheck check, const std::string& exportFolderText) {
    switch (check) {
        case ExportTargetCheck::Ok: return {};
        case ExportTargetCheck::NotInExportFolder:
        case ExportTargetCheck::NoIndexInFolder:
            return "ATTENZIONE !\n\nE' necessario salvare il file in una delle cartelle che si trovano "
                   "all'interno di :\n\n" + exportFolderText + kSolo;
        case ExportTargetCheck::NameNotSixDigits:
            return std::string("ATTENZIONE !\n\nE' necessario salvare il file con un nome che descriva "
                               "giorno, mese e anno degli eventi (GGMMAA)") + kSolo;
        case ExportTargetCheck::NameNotValidDate:
            return std::string("ATTENZIONE !\n\nE' necessario salvare il file con un nome che descriva "
                               "una data valida con giorno, mese e anno degli eventi (GGMMAA)") + kSolo;
        case ExportTargetCheck::ExtensionNotTxt:
            return std::string("ATTENZIONE !\n\nE' necessario salvare il file con estensione .txt") + kSolo;
    }
    return {};
}

std::string ExportWeek(const ScommessaMgr& mgr, const std::filesystem::path& chosen) {
    const std::filesystem::path folder = Canonical(chosen).parent_path();
    const std::filesystem::path indexPath = folder / kIndexFileName;
    const std::string name = chosen.stem().string();
    const auto date = ParseWeekName(name);
    if (!date) return kWeekFileOpenErrorText;
    std::string indexText;
    std::error_code ec;
    const auto size = std::filesystem::file_size(indexPath, ec);
    if (ec || size > kMaxIndexFileBytes || !ReadWholeFile(indexPath, indexText)) return kIndexReadErrorText;
    auto names = ParseWeekIndex(indexText);
    if (!names) return kIndexReadErrorText;
    auto at = std::find_if(names->begin(), names->end(),
                           [&](const std::string& n) { return *ParseWeekName(n) > *date; });
    names->insert(at, name);

    // Both files in one folder, one transaction: a crash leaves both old or both new.
    AtomicFileGroup group;
    if (!group.Stage(folder / chosen.filename(), WeekFileText(mgr))) return kWeekFileOpenErrorText;
    if (!group.Stage(indexPath, WeekIndexText(*names))) return kIndexCreateErrorText;
    if (!group.Commit()) return kIndexWriteErrorText;
    return {};
}

int RecoverResults(ScommessaMgr& mgr, const std::array<ListaIncontri, kLeagueCount>& matchLists,
                   const std::array<Config, kLeagueCount>& configs, platform::Prompt& prompt,
                   platform::Progress* progress) {
    const std::int32_t n = std::clamp(mgr.eventCount, 0, kMaxEvents);
    if (progress) {
        progress->setText(0, kRecoveringResultsText);
        progress->setRange(0, n);
        progress->setStep(1);
        progress->setPos(0);
        progress->show();
    }
    for (std::int32_t i = 0; i < n; ++i) {
        if (progress) progress->stepIt();
        EventoQuotato& e = mgr.events[static_cast<std::size_t>(i)];
        char found = 0;
        if (e.league >= 0 && e.league < kLeagueCount) {
            const auto league = static_cast<std::size_t>(e.league);
            const auto& seasons = configs[league].Seasons();
            const auto records = matchLists[league].Records();
            const std::int64_t skip = std::max<std::int32_t>(mgr.leagueMatchCount[league], 0);
            const std::vector<std::string>* teams = nullptr;
            std::size_t season = 0;
            for (std::size_t r = 0; r < records.size() && !found; ++r) {
                const Incontro& m = records[r];
                if (m.IsSeparator()) {
                    teams = season < seasons.size() ? &seasons[season].names : nullptr;
                    ++season;
                    continue;
                }
                if (static_cast<std::int64_t>(r) < skip || !teams) continue;
                if (m.home < 0 || m.away < 0 || static_cast<std::size_t>(m.home) >= teams->size() ||
                    static_cast<std::size_t>(m.away) >= teams->size() || !IsResultSign(m.sign)) {
                    continue;
                }
                if ((*teams)[static_cast<std::size_t>(m.home)] == e.home &&
                    (*teams)[static_cast<std::size_t>(m.away)] == e.away) {
                    found = m.sign;
                }
            }
        }
        if (found) {
            e.result = found;
            continue;
        }
        platform::Message q;
        q.text = "Il risultato di " + e.home + "-" + e.away +
                 " non e' stato trovato.\nDesideri considerare tale evento come nullo ?";
        q.icon = platform::Icon::Exclamation;
        q.buttons = platform::Buttons::YesNo;
        if (prompt.ask(q) == platform::Answer::Yes) {
            e.result = '-';
            continue;
        }
        if (progress) progress->close();
        platform::Message stop;
        stop.text = kResultMissingStopText;
        stop.icon = platform::Icon::Exclamation;
        prompt.ask(stop);
        return -1;
    }
    if (progress) progress->close();
    return 0;
}
