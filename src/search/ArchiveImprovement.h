#pragma once
// The archive search: every analysis of the archives of the chosen leagues is improved in
// turn, alternating the advanced-parameter phase (passes of the advanced search, with the
// analysis' own data usage as the minimum) and the weight phase (the near weight search with
// step 1 around the analysis' weights, at width 100 too) until neither improves. A changed analysis replaces
// the starting one at its place in the archive, with the date and time as its title and a
// description naming the starting analysis; the log tells every change.
//
// It works on copies: each league's snapshot and archive are handed in, the changed archives
// come back in the same records; nothing global is read or changed, the minimum data usage
// of the search page included.

#include "analysis/CArchivio.h"
#include "analysis/EstimateEngine.h"
#include "search/SearchCommon.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace search {

struct ArchiveLeague {
    int league = 0;
    std::string name;  // shown in the log
    std::shared_ptr<const analysis::LeagueSnapshot> snapshot;
    CArchivio archive;  // improved in place
    bool changed = false;
};

// Where the archive search stands, for the page's texts.
struct ArchiveProgress {
    int league = 0;      // index of the league
    int position = 0;    // 1-based analysis
    int count = 0;       // analyses of the league's archive
    int phase = 0;       // 0 "Parametri Avanzati", 1 "Pesi delle Giornate d'Analisi"
};

struct ArchiveRunOptions {
    RunOptions run;
    // One text per changed analysis, in the log's form (lines ending in "\r\r\n").
    std::function<void(const std::string&)> log;
    std::function<void(const ArchiveProgress&)> where;
    // The title of a replacing analysis (the date and time by default).
    std::function<std::string()> title;
};

inline constexpr const char* kPhaseAdvancedText = "Parametri Avanzati";
inline constexpr const char* kPhaseWeightsText = "Pesi delle Giornate d'Analisi";

// Improves the archives of `leagues` in order with weight-phase width `width` (10..100).
// Stopped: the analyses already replaced stay replaced, the one being improved is not
// written.
RunEnd ImproveArchives(std::vector<ArchiveLeague>& leagues, int width, const ArchiveRunOptions& options);

}  // namespace search
