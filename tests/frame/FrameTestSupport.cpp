#include "FrameTestSupport.h"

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
