// The main configuration file "Cfg.PNV" as the start-up loads it, with every record it holds
// (per-league analysis values, coupon and conditions, advanced parameters, analysis archives,
// printing settings, saved searches, betting data, the strategy list of the older formats, the
// server address): any bytes, beside an empty strategy file. A refused file changes none of
// the program's data; a file that loads is stored as bytes that load back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "configfile/ConfigFile.h"
#include "configfile/Globals.h"
#include "leaguedata/Globals.h"

namespace {

void ResetEverything()
{
    ResetEveryStoredGlobal();
}

// The program's data as the store would write them; the version letter and the save count,
// which building the image changes, are put back.
ConfigurationImage Snapshot()
{
    const char version = g_cfgVersion;
    const std::int32_t saves = g_saveCount;
    ConfigurationImage image = BuildConfigurationImage();
    g_cfgVersion = version;
    g_saveCount = saves;
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::uint8_t> kEmptyStrategyFile(8, 0);
    ResetEverything();
    static const ConfigurationImage kStart = Snapshot();
    const std::vector<std::uint8_t> config(data, data + size);
    if (ReadConfigurationImage(config, kEmptyStrategyFile) != 0) {
        const ConfigurationImage now = Snapshot();
        if (now.config != kStart.config || now.strategies != kStart.strategies) __builtin_trap();
        return 0;
    }
    const ConfigurationImage loaded = Snapshot();
    ResetEverything();
    if (ReadConfigurationImage(loaded.config, loaded.strategies) != 0) __builtin_trap();
    const ConfigurationImage again = Snapshot();
    if (again.config != loaded.config || again.strategies != loaded.strategies) __builtin_trap();
    return 0;
}
