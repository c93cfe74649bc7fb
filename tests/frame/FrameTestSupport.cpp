#include "FrameTestSupport.h"
#include "common/WindowTestHelpers.h"

#include "frame/CPnvApp.h"
#include "frame/FrameRegistration.h"
#include "ui/pools/CDialogNuovaSchedinaAltriIncontri.h"
#include "ui/pools/CDialogNuovaSchedinaIncontri.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "configfile/ConfigFile.h"
#include "frame/FrameHooks.h"
#include "ui/common/WindowRegistry.h"
#include "leaguedata/Globals.h"
#include "pools/Globals.h"
#include "strategies/Globals.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "ui/net/CDialogImpostazioniInternet.h"

namespace fs = std::filesystem;

void ResetProgramGlobals() {
    ClearWindowRegistry();
    ResetLeagueDataGlobals();
    ResetAnalysisGlobals();
    ResetPoolsGlobals();
    ResetBettingGlobals();
    ResetStrategyGlobals();
    ResetInternetSettings();
}

FrameSandbox::FrameSandbox() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("pnv-frame-" + std::to_string(rd()));
    fs::create_directories(root_);
    home_ = root_ / "home";
    shipped_ = root_ / "shipped";
    fs::create_directories(shipped_);
    const fs::path data = fs::path(PRONOVA_SOURCE_DIR) / "data";
    for (const auto& e : fs::directory_iterator(data)) {
        if (e.is_regular_file()) fs::copy_file(e.path(), shipped_ / e.path().filename());
    }
    if (!fs::exists(shipped_ / kConfigFileName)) {
        // The shipped defaults are written by their own tool; until they are part of data/
        // the sandbox makes them from the default state of the program.
        ResetProgramGlobals();
        StoreConfiguration(shipped_);
        fs::remove(shipped_ / kConfigBackupFileName);
    }
    ResetProgramGlobals();
    oldCwd_ = fs::current_path();
    setenv("PRONOVA_HOME", home_.c_str(), 1);
    setenv("PRONOVA_SHIPPED_DATA", shipped_.c_str(), 1);
    platform::setPrompt(&prompt_);
}

FrameSandbox::~FrameSandbox() {
    ClearCommandHandlers();
    frameExtensions() = FrameExtensions{};
    ResetProgramGlobals();
    fs::current_path(oldCwd_);
    unsetenv("PRONOVA_HOME");
    unsetenv("PRONOVA_SHIPPED_DATA");
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::map<std::string, std::string> FrameSandbox::Files(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        out[e.path().filename().string()] = ss.str();
    }
    return out;
}

void ProgramTest::SetUp() {
    RegisterProgramWindows();
    frameExtensions().tipOfDayAtStart = [] { return false; };
    app_ = std::make_unique<CPnvApp>();
    ASSERT_TRUE(app_->InitInstance());
    main_ = app_->MainFrame();
}

void ProgramTest::TearDown() {
    ClearWindowRegistry();
    app_.reset();
    UnregisterProgramWindows();
}

void DriveNewCoupon(QTimer& driver) {
    QObject::connect(&driver, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<CDialogNuovaSchedinaIncontri*>(w)) {
            for (int i = 0; i < 8 && d->List()->count() > 0 && d->AddButton()->isEnabled(); ++i) {
                d->List()->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
                d->OnAggiungi();
            }
            d->OnAvanti();
        } else if (auto* f = qobject_cast<CDialogNuovaSchedinaAltriIncontri*>(w)) {
            while (f->AddButton()->isEnabled()) f->OnAggiungi();
            f->OnSchedina();
        } else if (w) {
            w->close();
        }
    });
}

void AnswerStrategyWizard(const QString& name) {
    const auto click = [](QWidget* w, const char* button) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
    OnModal("CDialogSceltaEventi", [click, name](QWidget* w) {
        click(w, "buttonInserisci");
        click(w, "buttonProsegui");
        OnModal("CDialogCreazioneGiocate", [click, name](QWidget* w2) {
            click(w2, "buttonAggiungi");
            click(w2, "buttonInserisciGiocata");
            click(w2, "buttonProsegui");
            OnModal("CDialogNomeDescrizioneStrategia", [click, name](QWidget* w3) {
                w3->findChild<QLineEdit*>(QStringLiteral("editNome"))->setText(name);
                click(w3, "buttonOK");
            });
        });
    });
}
