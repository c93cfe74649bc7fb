// Pronova 2004.

#include "ui/common/CDialogAvanzamento.h"
#include "frame/CPnvApp.h"
#include "frame/CPnvMain.h"
#include "frame/FrameRegistration.h"
#include "resources/ProgramResources.h"
#include "leaguedata/ProgramFolder.h"
#include "platform/HelpTopics.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QIcon>

#include <clocale>
#include <filesystem>
#include <system_error>

namespace {
// The folder of the user guide: installed beside the shipped data; in a build tree staged
// there too, else in resources/ beside the data/ folder.
std::filesystem::path HelpFolderPath() {
    const std::filesystem::path shipped = ShippedDataFolder();
    std::error_code ec;
    for (const std::filesystem::path& p : {shipped / "help", shipped.parent_path() / "resources" / "help"}) {
        if (std::filesystem::is_regular_file(p / platform::kHelpStartPage, ec)) return std::filesystem::absolute(p, ec);
    }
    return shipped / "help";
}
}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pronova 2004"));
    QApplication::setDesktopFileName(QStringLiteral("pronova"));
    EnsureProgramResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/pronova_64.png")));
    // Numbers in files and texts are always written with the C locale.
    std::setlocale(LC_NUMERIC, "C");

    platform::QtServicesOptions options;
    options.programFolder = ProgramFolderPath().string();
    options.helpFolder = HelpFolderPath().string();
    platform::QtServices services(options);
    CDialogAvanzamentoFactory progress;
    platform::setProgressFactory(&progress);

    RegisterProgramWindows();
    CPnvApp app;
    const int code = app.Run();
    platform::setProgressFactory(nullptr);
    return code;
}
