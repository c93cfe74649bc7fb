#include "ui/strategies/StrategySearchCommand.h"

#include "leaguedata/ProgramFolder.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/RicercaStrategie.h"
#include "ui/strategies/RicercaFiltri1.h"
#include "ui/strategies/RicercaFiltri2.h"
#include "ui/strategies/RicercaFiltri3.h"

void RunRicercaStrategie(QWidget* parent, const std::filesystem::path& exportFolder) {
    const std::filesystem::path folder =
        exportFolder.empty() ? ProgramFolderPath() / kExportFolderName : exportFolder;
    CRicercaStrategie search{SearchSettings{}};
    {
        RicercaFiltri1 step1(&search, parent);
        if (step1.exec() != QDialog::Accepted) return;
    }
    {
        RicercaFiltri2 step2(&search, folder, parent);
        if (step2.exec() != QDialog::Accepted) return;
    }
    RicercaFiltri3 step3(&search, parent);
    step3.exec();
}
