#include "ui/strategies/StrategyCommands.h"

#include "leaguedata/ProgramFolder.h"
#include "platform/Format.h"
#include "platform/ReadFile.h"
#include "platform/Services.h"
#include "strategies/ArchivioSettimane.h"
#include "strategies/WeeklyExport.h"
#include "ui/common/DialogCommon.h"
#include "ui/common/MainWindowServices.h"
#include "ui/common/WindowRegistry.h"
#include "ui/strategies/CDialogVisualizzazioneStrategie.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr const char* kOddsFilter = "File di Quote (*.QUO)|*.QUO||";

using File = platform::ReadFileHandle;

// The odds file of a played week, open at its start; nothing after the message of a cancel or
// of a file that cannot be opened.
File OpenWeekOddsFile(const char* title, const char* cancelText, const char* openErrorText) {
    platform::FileDialogOptions o;
    o.title = title;
    o.filter = kOddsFilter;
    o.defaultExt = "QUO";
    o.fileName = "*.QUO";
    o.mustExist = true;
    const std::optional<std::string> path = platform::fileDialogs().openFile(o);
    if (!path) {
        Warn(cancelText);
        return nullptr;
    }
    // A FIFO, a device or a folder chosen in the dialog is refused without blocking.
    File f = platform::OpenRegularFile(*path);
    if (!f || std::fseek(f.get(), 0, SEEK_SET) != 0) {
        Warn(openErrorText);
        return nullptr;
    }
    return f;
}

// The week of an open odds file in the viewer's working manager (the file is closed then), every
// event with its result; false when the file is damaged or the user stops at a result not found.
bool LoadPlayedWeek(CDialogVisualizzazioneStrategie& viewer, File f) {
    const int loaded = viewer.LoadOddsFile(f.get());
    f.reset();
    return loaded != -1 && viewer.RecoverResults() != -1;
}

// Today as the name of a week, "%d%m%y".
std::string TodayWeekName() { return platform::FormatLocalTimeNow("%d%m%y"); }

}  // namespace

void RunVisualizzaStrategie(QWidget* parent) {
    CDialogVisualizzazioneStrategie viewer(CDialogVisualizzazioneStrategie::kView, parent);
    viewer.exec();
}

void RunCalcoloRendimenti(QWidget* parent) {
    File f = OpenWeekOddsFile(
        "Quotix 5 - Caricamento Quote per il Calcolo dei Rendimenti",
        "Senza il File di Quote da cui recuperare gli eventi e' impossibile calcolare il rendimento delle strategie.",
        "Errore nell'apertura del file di quote.\nSenza il File di Quote da cui recuperare gli eventi e' impossibile "
        "calcolare il rendimento delle strategie.");
    if (!f) return;
    CDialogVisualizzazioneStrategie viewer(CDialogVisualizzazioneStrategie::kYields, parent);
    if (!LoadPlayedWeek(viewer, std::move(f))) return;
    if (viewer.ComputeYields() == -1) return;
    viewer.exec();
}

void RunEsportaEventiERisultati(QWidget* parent) {
    File f = OpenWeekOddsFile(
        "Quotix 5 - Caricamento Quote per Esportare Eventi e Risultati",
        "Senza il File di Quote da cui recuperare gli eventi e' impossibile esportare eventi.",
        "Errore nell'apertura del file di quote.\nSenza il File di Quote da cui recuperare gli eventi e' impossibile "
        "esportare eventi.");
    if (!f) return;
    CDialogVisualizzazioneStrategie viewer(CDialogVisualizzazioneStrategie::kExport, parent);
    if (!LoadPlayedWeek(viewer, std::move(f))) return;

    const std::filesystem::path exportFolder = ProgramFolderPath() / kExportFolderName;
    platform::FileDialogOptions o;
    o.title = "Quotix 5 - Salvataggio File per Esportare Eventi e Risultati";
    o.filter = "File di Testo (*.txt)|*.txt||";
    o.defaultExt = "txt";
    o.fileName = (exportFolder / TodayWeekName()).string();
    o.confirmOverwrite = true;
    for (;;) {
        const std::optional<std::string> chosen = platform::fileDialogs().saveFile(o);
        if (!chosen) return;
        const ExportTargetCheck check = CheckExportTarget(*chosen, exportFolder);
        if (check != ExportTargetCheck::Ok) {
            Warn(ExportTargetMessage(check, exportFolder.string()));
            continue;
        }
        const std::string failure = ExportWeek(viewer.WorkingManager(), *chosen);
        if (!failure.empty()) Warn(failure);
        return;
    }
}

void OpenStrategyBetsWindow(QWidget* parent) {
    if (!g_strategyBetsWindow) {
        auto* w = new CDialogVisualizzazioneStrategie(CDialogVisualizzazioneStrategie::kBets,
                                                      MainWindowWidget() ? MainWindowWidget() : parent);
        g_strategyBetsWindow = w;
        if (w->ReloadEvents() == -1) {
            DestroyModelessWindow(g_strategyBetsWindow);
            return;
        }
    }
    BringWindowUp(g_strategyBetsWindow.data());
}
