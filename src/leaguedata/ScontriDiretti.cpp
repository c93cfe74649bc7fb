#include "leaguedata/ScontriDiretti.h"

#include "leaguedata/LeagueTables.h"
#include "platform/Format.h"
#include "platform/Paginator.h"
#include "platform/PrintDevice.h"

namespace {

int IndexIn(const StagioneSquadre& season, const std::string& name) {
    for (std::size_t i = 0; i < season.names.size(); ++i) {
        if (season.names[i] == name) return static_cast<int>(i);
    }
    return -2;
}

int FirstYear(int league) { return IsValidLeague(league) ? g_firstSeasonYear[league] : 0; }

}  // namespace

int SignSlot(char sign) {
    switch (sign) {
        case '1': return 0;
        case 'X': return 1;
        case '2': return 2;
        default: return -1;
    }
}

StatisticheScontri ComputeScontriDiretti(const Config& config, const ListaIncontri& list,
                                         int league, std::int32_t cutoff,
                                         const std::string& homeName,
                                         const std::string& awayName) {
    StatisticheScontri s;
    const auto records = list.Records();
    std::size_t end = records.size();
    if (cutoff >= 0 && static_cast<std::size_t>(cutoff) + 1 < end) {
        end = static_cast<std::size_t>(cutoff) + 1;
    }
    const auto& seasons = config.Seasons();
    const int lastSeason = config.GetSeasonCount() - 1;
    const int first = FirstYear(league);
    int row = -1;
    int home = -2;
    int away = -2;
    bool fixtureMet = false;
    for (std::size_t i = 0; i < end; ++i) {
        const Incontro& m = records[i];
        if (m.IsSeparator()) {
            ++row;
            if (row >= 0 && row < static_cast<int>(seasons.size())) {
                home = IndexIn(seasons[static_cast<std::size_t>(row)], homeName);
                away = IndexIn(seasons[static_cast<std::size_t>(row)], awayName);
            } else {
                home = away = -2;
            }
            fixtureMet = false;
            continue;
        }
        if (home < 0 || away < 0) continue;
        const int slot = SignSlot(m.sign);
        if (slot < 0) continue;
        if (m.home == home && m.away == away) {
            ++s.matches;
            fixtureMet = true;
            const int year = first + row;
            ++s.count[slot];
            for (int k = 0; k < 3; ++k) {
                if (k == slot) {
                    ++s.run[k];
                    if (s.run[k] > s.longest[k]) s.longest[k] = s.run[k];
                    s.drought[k] = 0;
                    s.lastYear[k] = year;
                } else {
                    ++s.drought[k];
                    if (s.run[k] > s.longest[k]) s.longest[k] = s.run[k];
                    s.run[k] = 0;
                }
            }
            s.sequence.push_back(EsitoScontro{m.sign, year});
        } else if (m.home == away && m.away == home && row == lastSeason && !fixtureMet) {
            s.firstLeg = m.sign;
        }
    }
    return s;
}

std::string SeasonYearText(int league, int year) {
    if (IsOneYearLeague(league)) return platform::Format("%d", year);
    return platform::Format("%d/%d", year, year + 1);
}

std::string StatisticsTitle(int league) {
    return "STATISTICHE DALLA STAGIONE " + SeasonYearText(league, FirstYear(league));
}

std::string SignLine(int league, char sign, const StatisticheScontri& s) {
    const int k = SignSlot(sign);
    if (k < 0) return {};
    if (s.matches > 0 && s.drought[k] == 0) {
        if (s.run[k] < 2) return platform::Format("Nell'ultimo Incontro e' uscito il Segno '%c'", sign);
        return platform::Format("Negli ultimi %d Incontri e' uscito il Segno '%c'", s.run[k], sign);
    }
    if (s.count[k] > 0) {
        return platform::Format("Il Segno '%c' manca da %d Incontr%c (Stagione %s)", sign, s.drought[k],
                      s.drought[k] < 2 ? 'o' : 'i',
                      SeasonYearText(league, s.lastYear[k]).c_str());
    }
    return platform::Format("Il Segno '%c' non e' mai uscito dalla Stagione %d", sign, FirstYear(league));
}

std::string FirstLegLine(const StatisticheScontri& s, const std::string& homeName,
                         const std::string& awayName) {
    switch (s.firstLeg) {
        case '1': return awayName + " ha vinto l'incontro d'Andata";
        case '2': return homeName + " ha vinto l'incontro d'Andata";
        case 'X': return "L' Andata e' terminata con un Pareggio";
        default: return {};
    }
}

bool PrintScontriDiretti(platform::PrintDevice& device, int league, const StatisticheScontri& s,
                         const std::string& homeName, const std::string& awayName,
                         const PrintDate& today) {
    platform::Paginator page(device);
    const char* name = IsValidLeague(league) ? g_leagueNames[league] : "";
    if (!page.Start("Pronova 2004 - Stampa Statistiche Scontri Diretti", name)) return false;
    const std::string title =
        platform::Format("Pronova 2004 - %s. Statistiche Scontri Diretti dal %s. ", name,
               SeasonYearText(league, FirstYear(league)).c_str()) +
        platform::Format("(%02d/%02d/%04d)", today.day, today.month, today.year);
    const std::string teams = homeName + " - " + awayName;
    page.Text(0, 0, title);
    page.Text(0, 160, teams);
    // A continued sequence keeps the title and the teams above it.
    page.RepeatHeader({{0, 0, title}, {0, 160, teams}}, 280);
    page.Text(0, 220, platform::Format("Incontri Disputati   : %d", s.matches));
    page.Text(0, 280, platform::Format("Vittorie in Casa     : %d", s.count[0]));
    page.Text(0, 340, platform::Format("Pareggi              : %d", s.count[1]));
    page.Text(0, 400, platform::Format("Vittorie in Trasferta: %d", s.count[2]));
    page.Text(0, 460, platform::Format("Massimo numero di Vittorie Consecutive in Casa     : %d",
                             s.longest[0]));
    page.Text(0, 520, platform::Format("Massimo numero di Pareggi Consecutivi              : %d",
                             s.longest[1]));
    page.Text(0, 580, platform::Format("Massimo numero di Vittorie Consecutive in Trasferta: %d",
                             s.longest[2]));
    page.Text(0, 640, SignLine(league, '1', s));
    page.Text(0, 700, SignLine(league, 'X', s));
    page.Text(0, 760, SignLine(league, '2', s));
    page.Text(0, 820, FirstLegLine(s, homeName, awayName));
    page.SetY(880);  // the first line of the sequence goes at 940
    for (auto it = s.sequence.rbegin(); it != s.sequence.rend(); ++it)
        if (!page.Line(60, 0, SeasonYearText(league, it->year) + platform::Format(" : %c", it->sign)))
            return false;
    return page.Finish();
}
