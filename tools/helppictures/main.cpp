// pnv_help_pictures FOLDER: draws the pictures of the user guide into FOLDER. The program is
// started as a user starts it, on a scratch program folder seeded from the shipped data; each
// picture is a window opened from the main window's commands and drawn as the user sees it.
// Exit status 1 when a window did not open or a picture could not be written.

#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameCommands.h"
#include "frame/FrameHooks.h"
#include "frame/FrameRegistration.h"
#include "ui/betting/CDialogImmissioneQuote.h"
#include "ui/leaguedata/CDialogSelezioneCampionati.h"
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"
#include "ui/pools/CSheetCondizioni.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace frame;

namespace {

class Pictures {
public:
    explicit Pictures(QString folder) : folder_(std::move(folder)) {}

    bool Save(QWidget* w, const char* name)
    {
        QApplication::processEvents();
        const QString file = QDir(folder_).filePath(QString::fromLatin1(name) + ".png");
        if (!w || !w->grab().save(file)) return Fail(name);
        return true;
    }
    bool Fail(const char* name)
    {
        std::fprintf(stderr, "pnv_help_pictures: the picture %s could not be made\n", name);
        ok_ = false;
        return false;
    }
    bool Ok() const { return ok_; }

private:
    QString folder_;
    bool ok_ = true;
};

// The visible top-level window of a class, nullptr when none.
QWidget* OpenWindow(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

// Odds of the events of the odds-entry picture: 1, X, 2.
const char* const kOdds[][3] = {{"1.85", "3.30", "4.20"}, {"2.40", "3.10", "2.90"}, {"1.55", "3.80", "5.50"},
                                {"3.20", "3.20", "2.15"}, {"2.05", "3.25", "3.50"}};

// The odds of five Serie A events, typed as the user types them.
void FillOdds(CDialogImmissioneQuote* d)
{
    auto* teams = d->findChild<QListWidget*>(QStringLiteral("teamList"));
    for (int e = 0; e < 5 && teams && teams->count() >= 2; ++e) {
        for (int side = 0; side < 2; ++side) {
            teams->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            d->OnAggiungi();
        }
        for (int o = 0; o < 3; ++o)
            if (auto* field = d->findChild<QLineEdit*>(QStringLiteral("odds%1_%2").arg(e).arg(o)))
                field->setText(QString::fromLatin1(kOdds[e][o]));
    }
}

// Answers the modal windows that the command opens, and draws the first one of class
// `className` as `name`: the new-coupon dialogs are filled (some Serie A and B matches, then
// free matches), the odds entry gets five events (it is drawn filled in), the league picker
// (unless it is the one drawn) chooses Serie A; any other window is closed.
class ModalDriver {
public:
    ModalDriver(Pictures& pictures, const char* className, const char* name)
        : pictures_(pictures), className_(className), name_(name)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(20);
    }
    bool Drawn() const { return drawn_; }

private:
    void Step()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || busy_) return;
        busy_ = true;
        const bool wanted = className_ && w->inherits(className_) && !drawn_;
        if (auto* d = qobject_cast<CDialogNuovaSchedinaIncontri*>(w)) {
            for (int i = 0; i < 8 && d->List()->count() > 0 && d->AddButton()->isEnabled(); ++i) {
                d->List()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
                d->OnAggiungi();
            }
            d->OnAvanti();
        } else if (auto* f = qobject_cast<CDialogNuovaSchedinaAltriIncontri*>(w)) {
            while (f->AddButton()->isEnabled()) f->OnAggiungi();
            f->OnSchedina();
        } else if (auto* odds = qobject_cast<CDialogImmissioneQuote*>(w)) {
            FillOdds(odds);
            if (wanted) drawn_ = pictures_.Save(w, name_);
            odds->OnContinua();
        } else if (auto* picker = qobject_cast<CDialogSelezioneCampionati*>(w); picker && !wanted) {
            if (auto* available = picker->findChild<QListWidget*>(QStringLiteral("listDisponibili")))
                available->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            picker->OnAggiungi();
            if (auto* next = picker->findChild<QPushButton*>(QStringLiteral("buttonContinua"))) next->click();
        } else {
            if (wanted) drawn_ = pictures_.Save(w, name_);
            w->close();
        }
        busy_ = false;
    }

    Pictures& pictures_;
    const char* className_;
    const char* name_;
    QTimer timer_;
    bool drawn_ = false;
    bool busy_ = false;
};

// Closes a modeless window and lets it go, so that the next command finds it closed.
void Close(QWidget* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A modal window opened by a command of the main window.
void ModalPicture(Pictures& pictures, CPnvMain& main, int command, const char* className, const char* name)
{
    ModalDriver driver(pictures, className, name);
    main.updateActions();  // the enabling follows what the earlier pictures left behind
    main.Action(command)->trigger();
    if (!driver.Drawn()) pictures.Fail(name);
}

// A modeless window opened by a command of the main window; closed afterwards unless `keep`.
QWidget* ModelessPicture(Pictures& pictures, CPnvMain& main, int command, const char* className, const char* name,
                         bool keep = false)
{
    ModalDriver driver(pictures, nullptr, name);
    main.Action(command)->trigger();
    QWidget* w = OpenWindow(className);
    if (!w) {
        pictures.Fail(name);
        return nullptr;
    }
    pictures.Save(w, name);
    if (!keep) {
        Close(w);
        return nullptr;
    }
    return w;
}

// The offscreen platform's notes on what it cannot do with windows are no news here.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.startsWith(QStringLiteral("This plugin does not support")) ||
                                  message.startsWith(QStringLiteral("QStandardPaths:"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pnv_help_pictures FOLDER\n");
        return 2;
    }
    qInstallMessageHandler(QuietOffscreenNotes);
    QApplication qtApp(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("PRONOVA_HOME", home.path().toLocal8Bit());

    Pictures pictures(folder);
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    {
        CPnvApp app;
        if (!app.InitInstance()) return 1;
        CPnvMain& main = *app.MainFrame();
        main.showNormal();
        main.resize(1000, 620);
        pictures.Save(&main, "finestra-principale");

        ModalPicture(pictures, main, ID_AGGIORNAMENTI_NUOVIINCONTRI, "CDialogNuoviIncontri", "nuovi-incontri");
        ModalPicture(pictures, main, ID_ANALISI_ARCHIVIOSTORICO, "CDialogArchivioStorico", "archivio-storico");
        ModelessPicture(pictures, main, ID_ANALISI_CLASSIFICACAMPIONATO, "CDialogClassifica", "classifica");
        ModelessPicture(pictures, main, ID_ANALISI_IMPOSTAZIONEPARAMETRI, "CDialogImpostazioneParametri",
                        "impostazione-parametri");
        ModalPicture(pictures, main, ID_ANALISI_RICERCAPARAMETRI, "CSheetRicercheMiglioriAnalisi", "ricerca-parametri");
        ModalPicture(pictures, main, ID_SCOMMESSE_IMMISSIONEQUOTE, "CDialogSelezioneCampionati", "selezione-campionati");
        {
            ModalDriver driver(pictures, "CDialogImmissioneQuote", "immissione-quote");
            main.Action(ID_SCOMMESSE_IMMISSIONEQUOTE)->trigger();
            if (!driver.Drawn()) pictures.Fail("immissione-quote");
            if (QWidget* bets = OpenWindow("CDialogSelezioneScommesse")) {
                pictures.Save(bets, "selezione-scommesse");
                Close(bets);
            } else {
                pictures.Fail("selezione-scommesse");
            }
        }
        if (QWidget* proposal = ModelessPicture(pictures, main, ID_TOTOCALCIO_NUOVASCHEDINA, "CDialogPropostaSistema",
                                                "proposta-sistema", true)) {
            {
                ModalDriver driver(pictures, "CSheetCondizioni", "condizioni");
                if (auto* b = proposal->findChild<QPushButton*>(QStringLiteral("buttonCondizioni"))) b->click();
                if (!driver.Drawn()) pictures.Fail("condizioni");
            }
            // OK composes the reduced system that the viewer and the coupon check work on.
            if (auto* ok = proposal->findChild<QPushButton*>(QStringLiteral("buttonOK"))) ok->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            ModalPicture(pictures, main, ID_TOTOCALCIO_SISTEMARIDOTTO, "CDialogSistemaRidotto", "sistema-ridotto");
            ModalPicture(pictures, main, ID_TOTOCALCIO_SPOGLIOSCHEDINE, "CDialogSpoglioSchedine", "spoglio-schedine");
        }
        ModalPicture(pictures, main, ID_SCOMMESSE_CREASTRATEGIA, "CDialogSceltaEventi", "crea-strategia");
        QApplication::processEvents();
        app.ExitInstance();
    }
    UnregisterProgramWindows();
    return pictures.Ok() ? 0 : 1;
}
