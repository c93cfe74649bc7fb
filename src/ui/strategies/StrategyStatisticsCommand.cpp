#include "ui/strategies/StrategyStatisticsCommand.h"

#include "leaguedata/ProgramFolder.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/Globals.h"
#include "ui/strategies/CDialogBookmakerData.h"
#include "ui/strategies/CDialogStatisticheStrategia.h"

#include <memory>

void RunStrategyStatistics(QWidget* parent, int strategyIndex, ScommessaMgr& work,
                           const StrategyBetsComputer& compute) {
    if (strategyIndex < 0 || strategyIndex >= StrategyCount()) return;
    const CStrategiaDesc strategy = g_strategies[static_cast<std::size_t>(strategyIndex)];

    CDialogBookmakerData choice(parent);
    if (choice.exec() != QDialog::Accepted) return;
    const SimpleDate start{choice.day, choice.month, choice.year};

    // The week table (some 16 MB when full) lives on the heap for this run only.
    auto table = std::make_unique<ArchivioSettimane>();
    const std::filesystem::path folder =
        ProgramFolderPath() / kExportFolderName / BookmakerFolderName(choice.bookmaker);
    LoadExportedWeeks(*table, folder, start.day, start.month, start.year, StrategyLeagueMask(strategy));
    const StrategyStatistics statistics = ComputeStrategyStatistics(strategy, *table, work, compute);
    table.reset();

    CDialogStatisticheStrategia window(choice.bookmaker, start, strategyIndex, statistics, parent);
    window.exec();
}
