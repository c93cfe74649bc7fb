#include "frame/FrameRegistration.h"

#include "frame/CPnvMain.h"
#include "frame/EngineState.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/StatusBar.h"
#include "ui/common/WindowRegistry.h"
#include "ui/analysis/Opening.h"
#include "ui/leaguedata/Globals.h"


void RegisterProgramWindows() {
    using namespace frame;

    // The league-data windows.
    SetCommandHandler(ID_AGGIORNAMENTI_NUOVOCAMPIONATO, [](CPnvMain& m) { RunNuovoCampionato(&m); });
    SetCommandHandler(ID_AGGIORNAMENTI_NUOVIINCONTRI, [](CPnvMain& m) { RunNuoviIncontri(&m); });
    SetCommandHandler(ID_ANALISI_ARCHIVIOSTORICO, [](CPnvMain& m) { RunArchivioStorico(&m); });
    SetCommandHandler(ID_ANALISI_CLASSIFICACAMPIONATO, [](CPnvMain& m) { ShowClassifica(&m); });
    SetCommandHandler(ID_ANALISI_SCONTRIDIRETTI, [](CPnvMain& m) { ShowScontriDiretti(&m); });
    SetCommandHandler(ID_APP_ABOUT, [](CPnvMain& m) { ShowInfo(&m); });
    SetCommandHandler(ID_HELP_CONSIGLIO, [](CPnvMain&) { ShowTipOfDay(); });
    FrameExtensions& ext = frameExtensions();
    ext.createTipOfDay = [](CPnvMain& m) {
        CreateTipOfDay(&m);
        return !g_tipOfDayDialog.isNull();
    };
    ext.tipOfDayAtStart = [] { return TipOfDayAtStart(); };
    ext.runTipOfDay = [](CPnvMain&) { ShowTipOfDay(); };

    // The analysis windows.
    SetCommandHandler(ID_ANALISI_IMPOSTAZIONEPARAMETRI, [](CPnvMain& m) { ShowImpostazioneParametri(&m); });
    SetCommandHandler(ID_ANALISI_CALCOLOPICCHETTI, [](CPnvMain& m) { ShowPronosticiIncontri(&m); });
    SetCommandHandler(ID_ANALISI_CONFRONTOECOPIA, [](CPnvMain& m) { RunConfrontoCopia(&m); });

    // The windows of the pools, betting, strategy, search and Internet parts
    // register their commands here as they become part of the program.
}

void UnregisterProgramWindows() {
    ClearCommandHandlers();
    frameExtensions() = FrameExtensions{};
}
