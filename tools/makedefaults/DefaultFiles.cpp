#include "DefaultFiles.h"

#include "configfile/ConfigFile.h"
#include "configfile/Globals.h"
#include "leaguedata/ArchiveStream.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/SupportFiles.h"

namespace {

// Maximised, with a normal rectangle of 1024 x 768 at the top left of the screen.
WindowPlacement DefaultPlacement() {
    WindowPlacement p;
    p.length = 44;
    p.flags = 0;
    p.showCmd = 3;
    p.minX = p.minY = -1;
    p.maxX = p.maxY = -1;
    p.left = 0;
    p.top = 0;
    p.right = 1024;
    p.bottom = 768;
    return p;
}

}  // namespace

int WriteDefaultFiles(const std::filesystem::path& folder) {
    ResetEveryStoredGlobal();

    const ConfigurationImage image = BuildConfigurationImage();
    ArchiveStream placement;
    WindowPlacement p = DefaultPlacement();
    p.Serialize(placement);

    AtomicFileGroup group;
    auto stage = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        return group.Stage(folder / name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    if (!stage(kConfigFileName, image.config) || !stage(kStrategyFileName, image.strategies) ||
        !stage(kPlacementFileName, placement.Bytes())) {
        return -1;
    }
    return group.Commit() ? 0 : -1;
}
