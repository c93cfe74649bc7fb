#include "ui/strategies/StrategySearchCommand.h"

#include "leaguedata/ProgramFolder.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/RicercaStrategie.h"
#include "ui/common/SessionWindows.h"
#include "ui/strategies/RicercaFiltri1.h"
#include "ui/strategies/RicercaFiltri2.h"
#include "ui/strategies/RicercaFiltri3.h"

namespace {
// The three steps of the search open in one place, with one size.
constexpr const char* kSearchPlace = "RicercaStrategie";
}  // namespace

void RunRicercaStrategie(QWidget* parent, const std::filesystem::path& exportFolder) {
    const std::filesystem::path folder =
        exportFolder.empty() ? ProgramFolderPath() / kExportFolderName : exportFolder;
    CRicercaStrategie search{SearchSettings{}};
    {
        RicercaFiltri1 step1(&search, parent);
        SessionWindows::SetPlacementKey(&step1, kSearchPlace);
        if (step1.exec() != QDialog::Accepted) return;
    }
    {
        RicercaFiltri2 step2(&search, folder, parent);
        SessionWindows::SetPlacementKey(&step2, kSearchPlace);
        if (step2.exec() != QDialog::Accepted) return;
    }
    RicercaFiltri3 step3(&search, parent);
    SessionWindows::SetPlacementKey(&step3, kSearchPlace);
    step3.exec();
}
