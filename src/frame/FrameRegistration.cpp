#include "frame/FrameRegistration.h"

#include "frame/CPnvMain.h"
#include "frame/EngineState.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/StatusBar.h"
#include "ui/common/WindowRegistry.h"
#include "ui/analysis/Opening.h"
#include "ui/betting/BettingCommands.h"
#include "ui/leaguedata/Globals.h"
#include "ui/net/CDialogCaricamentoQuoteInternet.h"
#include "ui/printmanager/CDialogGestoreStampe.h"
#include "ui/net/CDialogAggiornamentoDatiInternet.h"
#include "ui/net/CGestioneArchiviAnalisi.h"
#include "ui/pools/Globals.h"
#include "ui/pools/CDialogSistemaRidotto.h"
#include "ui/pools/CDialogSpoglioSchedine.h"
#include "ui/pools/CSheetStatisticheGiocate.h"
#include "ui/search/Globals.h"
#include "ui/strategies/CreaStrategiaCommand.h"
#include "ui/strategies/StrategySearchCommand.h"


void RegisterProgramWindows() {
    using namespace frame;

    // The league-data windows.
    SetCommandHandler(ID_AGGIORNAMENTI_NUOVOCAMPIONATO, [](CPnvMain& m) { RunNuovoCampionato(&m); });
    SetCommandHandler(ID_AGGIORNAMENTI_NUOVIINCONTRI, [](CPnvMain& m) { RunNuoviIncontri(&m); });
    SetCommandHandler(ID_AGGIORNAMENTI_VIAINTERNET, [](CPnvMain& m) { RunAggiornamentoViaInternet(&m); });
    SetCommandHandler(ID_ANALISI_GESTIONEARCHIVIVIAINTERNET, [](CPnvMain& m) { RunGestioneArchiviViaInternet(&m); });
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

    // The print manager.
    SetCommandHandler(ID_FILE_STAMPA, [](CPnvMain& m) {
        CDialogGestoreStampe printManager(&m);
        printManager.exec();
    });

    // The betting commands.
    SetCommandHandler(ID_SCOMMESSE_IMMISSIONEQUOTE, [](CPnvMain& m) { RunImmissioneQuote(&m); });
    SetCommandHandler(ID_SCOMMESSE_MODIFICAQUOTE, [](CPnvMain& m) { RunModificaQuote(&m); });
    SetCommandHandler(ID_SCOMMESSE_CALCOLOSCOMMESSE, [](CPnvMain& m) { RunCalcoloScommesse(&m); });
    SetCommandHandler(ID_SCOMMESSE_VIAINTERNET, [](CPnvMain& m) { RunCaricamentoQuoteInternet(&m); });

    // The pools windows; the conditions sheet is one of the long-lived sheets.
    SetCommandHandler(ID_TOTOCALCIO_NUOVASCHEDINA, [](CPnvMain& m) { RunNuovaSchedina(&m); });
    SetCommandHandler(ID_TOTOCALCIO_SISTEMAINTEGRALE, [](CPnvMain& m) { ShowSistemaIntegrale(&m); });
    ext.createLongLivedSheets = [previous = ext.createLongLivedSheets](CPnvMain& m) {
        CreateConditionsSheet(&m);
        if (previous) previous(m);
    };

    // The pools outputs: reduced-system viewer, coupon check and play statistics.
    SetCommandHandler(ID_TOTOCALCIO_SISTEMARIDOTTO, [](CPnvMain& m) { RunSistemaRidotto(&m); });
    SetCommandHandler(ID_TOTOCALCIO_SPOGLIOSCHEDINE, [](CPnvMain& m) { RunSpoglioSchedine(&m); });
    SetCommandHandler(ID_TOTOCALCIO_STATISTICHETOTOCALCIO, [](CPnvMain& m) { RunStatisticheTotocalcio(&m); });

    // The parameter search: its sheet is another of the long-lived sheets.
    SetCommandHandler(ID_ANALISI_RICERCAPARAMETRI, [](CPnvMain& m) { RunRicercaParametri(&m); });
    // After the conditions sheet, in the order of the start-up.
    ext.createLongLivedSheets = [previous = ext.createLongLivedSheets](CPnvMain& m) {
        if (previous) previous(m);
        CreateParamSearchSheet(&m);
    };

    // The strategy commands; the strategy search runs its three steps in turn.
    SetCommandHandler(ID_SCOMMESSE_CREASTRATEGIA, [](CPnvMain& m) { RunCreaStrategia(&m); });
    SetCommandHandler(ID_SCOMMESSE_RICERCASTRATEGIE, [](CPnvMain& m) { RunRicercaStrategie(&m); });

    // The windows of the strategy and Internet parts
    // register their commands here as they become part of the program.
}

void UnregisterProgramWindows() {
    ClearCommandHandlers();
    frameExtensions() = FrameExtensions{};
}
