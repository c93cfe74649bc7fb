#include "configfile/ConfigFile.h"

#include "analysis/Globals.h"
#include "betting/Globals.h"
#include "configfile/Globals.h"
#include "leaguedata/ArchiveStream.h"
#include "leaguedata/AtomicFile.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "platform/ReadFile.h"
#include "platform/Services.h"
#include "pools/Globals.h"
#include "search/Globals.h"
#include "strategies/Globals.h"

#include <cstdio>
#include <memory>

namespace {

// Longest server address accepted.
constexpr std::size_t kMaxServerAddressLength = 4096;

// Everything "Cfg.PNV" (and the strategy file) carries, read aside before it replaces the
// program's data.
struct ConfigurationData {
    char letter = kConfigFormatLetter;
    std::array<std::int16_t, kLeagueCount> formWindow{};
    std::array<std::array<std::int16_t, 5>, kLeagueCount> weights{};
    std::array<std::int16_t, kLeagueCount> homeMin{}, homeMax{}, awayMin{}, awayMax{};
    Schedina coupon;
    std::int16_t poolsSystemCleared = 1;
    CCondizionamenti conditions;
    std::array<CPunteggiAvanzati, kLeagueCount> advanced;
    std::array<CArchivio, kLeagueCount> archives;
    std::int32_t printTop = 0, printLeft = 0, printSign = 0, printMatch = 0, printColumn = 1;
    char markChar = kDefaultCouponPrintMarkChar;
    std::array<CDumpRicerca, kLeagueCount> searches;
    ScommessaMgr betting;
    std::int32_t strategyWord = 0;
    std::vector<CStrategiaDesc> strategies;
    std::string serverAddress;
};

// Restores g_cfgVersion and g_poolsSystemCleared, which the owners' loaders use and set
// while a configuration is read aside.
class LoadingGlobalsGuard {
public:
    LoadingGlobalsGuard() : version_(g_cfgVersion), cleared_(g_poolsSystemCleared) {}
    ~LoadingGlobalsGuard() {
        g_cfgVersion = version_;
        g_poolsSystemCleared = cleared_;
    }

private:
    char version_;
    std::int16_t cleared_;
};

// Everything up to the strategy list (which older formats carry here); the server address
// follows it.
void ReadConfigHead(ArchiveStream& ar, ConfigurationData& d) {
    d.letter = ar.Read<char>();
    g_cfgVersion = d.letter;
    for (int l = 0; l < kLeagueCount; ++l) {
        Config c(static_cast<std::int16_t>(l));
        c.Serialize(ar);
        if (c.GetAnalysisDays() < analysis::kMinFormWindow || c.GetAnalysisDays() > analysis::kMaxFormWindow) {
            throw ArchiveException("configuration: form window");
        }
        d.formWindow[l] = c.GetAnalysisDays();
        d.weights[l] = c.Weights();
        ar.io(d.homeMin[l]).io(d.homeMax[l]).io(d.awayMin[l]).io(d.awayMax[l]);
    }
    d.coupon.Serialize(ar);
    d.poolsSystemCleared = g_poolsSystemCleared;
    d.conditions.Serialize(ar, d.letter);
    for (CPunteggiAvanzati& p : d.advanced) p.Serialize(ar);
    for (int l = 0; l < kLeagueCount; ++l) {
        d.archives[l].league = static_cast<std::int16_t>(l);
        d.archives[l].Serialize(ar);
    }
    ar.io(d.printTop).io(d.printLeft).io(d.printSign).io(d.printMatch);
    if (d.letter > 'n') ar.io(d.printColumn);
    else d.printColumn = 1;
    ar.io(d.markChar);
    for (CDumpRicerca& s : d.searches) s.Serialize(ar);
    d.betting.Serialize(ar, d.letter);
    if (d.letter < 'm') SerializeStrategyList(ar, d.strategyWord, d.strategies, d.letter);
}

void Apply(ConfigurationData& d) {
    g_currentLeague = 0;
    g_cfgVersion = d.letter;
    for (int l = 0; l < kLeagueCount; ++l) {
        Config& c = g_leagueConfigs[l];
        c.SetAnalysisDays(d.formWindow[l]);
        const auto& w = d.weights[l];
        c.SetWeights(w[0], w[1], w[2], w[3], w[4]);
        g_homeTotalMin[l] = d.homeMin[l];
        g_homeTotalMax[l] = d.homeMax[l];
        g_awayTotalMin[l] = d.awayMin[l];
        g_awayTotalMax[l] = d.awayMax[l];
    }
    g_currentCoupon = std::move(d.coupon);
    g_poolsSystemCleared = d.poolsSystemCleared;
    g_currentConditions = d.conditions;
    g_conditionsUndo = d.conditions;
    // The coupon does not store the N-1 choice of its conditioned system; the conditions do.
    g_currentCoupon.ReducedSystem().SetN1Flag(d.conditions.cur.reduceN1);
    g_advancedScores = d.advanced;
    for (int l = 0; l < kLeagueCount; ++l) g_analysisArchives[l] = std::move(d.archives[l]);
    g_couponPrintTopMargin = d.printTop;
    g_couponPrintLeftMargin = d.printLeft;
    g_couponPrintSignSpacing = d.printSign;
    g_couponPrintMatchSpacing = d.printMatch;
    g_couponPrintColumnSpacing = d.printColumn;
    g_couponPrintMarkChar = d.markChar;
    g_savedSearches = d.searches;
    g_scommessaMgr = std::move(d.betting);
    g_strategyFileWord = d.strategyWord;
    g_strategies = std::move(d.strategies);
    g_updateServerAddress = std::move(d.serverAddress);
}

// In the order of the file: the configuration up to the betting data, the strategy file
// (from format 'm' on), then the server address. -1 for damaged configuration bytes, -2 for
// damaged strategy bytes, -3 when the strategy file is needed and `strategies` is null.
int ReadInto(const std::vector<std::uint8_t>& config, const std::vector<std::uint8_t>* strategies,
             ConfigurationData& d) {
    try {
        ArchiveStream ar(config);
        ReadConfigHead(ar, d);
        if (d.letter >= 'm') {
            if (strategies == nullptr) return -3;
            try {
                ArchiveStream sar(*strategies);
                SerializeStrategyList(sar, d.strategyWord, d.strategies, d.letter);
            } catch (const std::exception&) {
                return -2;
            }
        }
        d.serverAddress = ar.ReadString(kMaxServerAddressLength);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

int ReadImage(const std::vector<std::uint8_t>& config, const std::vector<std::uint8_t>* strategies) {
    auto d = std::make_unique<ConfigurationData>();
    int result;
    {
        LoadingGlobalsGuard guard;
        result = ReadInto(config, strategies, *d);
    }
    if (result == 0) Apply(*d);
    return result;
}

void ShowStrategyMessage(const char* text) {
    platform::messageBox(text, platform::Icon::Exclamation);
}

}  // namespace

int ReadConfigurationImage(const std::vector<std::uint8_t>& config,
                           const std::vector<std::uint8_t>& strategies) {
    return ReadImage(config, &strategies);
}

bool ConfigurationFileReads(const std::filesystem::path& folder, const char* fileName) {
    std::vector<std::uint8_t> config;
    if (!ReadWholeFile(folder / fileName, config, kMaxConfigFileBytes) || config.empty()) return false;
    std::vector<std::uint8_t> strategies;
    const bool haveStrategies = static_cast<char>(config[0]) >= 'm' &&
                                ReadWholeFile(folder / kStrategyFileName, strategies, kMaxStrategyFileBytes);
    auto d = std::make_unique<ConfigurationData>();
    LoadingGlobalsGuard guard;
    return ReadInto(config, haveStrategies ? &strategies : nullptr, *d) == 0;
}

int LoadConfiguration(const std::filesystem::path& folder, bool* messageShown) {
    if (messageShown) *messageShown = false;
    std::vector<std::uint8_t> config;
    if (!ReadWholeFile(folder / kConfigFileName, config, kMaxConfigFileBytes) || config.empty()) return -1;
    // The strategy file is opened where the file order reaches it: a configuration damaged
    // before that point is reported as such, whatever became of the strategy file.
    // One that opens but cannot be read whole (too long, a read error) is a read error.
    std::vector<std::uint8_t> strategies;
    const std::filesystem::path strategyPath = folder / kStrategyFileName;
    const bool haveStrategies = static_cast<char>(config[0]) >= 'm' &&
                                (ReadWholeFile(strategyPath, strategies, kMaxStrategyFileBytes) ||
                                 platform::OpenRegularFile(strategyPath) != nullptr);
    const int result = ReadImage(config, haveStrategies ? &strategies : nullptr);
    if (result == -2 || result == -3) {
        ShowStrategyMessage(result == -3 ? kStrategyFileOpenErrorText : kStrategyFileReadErrorText);
        if (messageShown) *messageShown = true;
    }
    return result == 0 ? 0 : -1;
}

ConfigurationImage BuildConfigurationImage() {
    g_cfgVersion = kConfigFormatLetter;
    ArchiveStream ar;
    ar.Write<char>(kConfigFormatLetter);
    ++g_saveCount;
    for (int l = 0; l < kLeagueCount; ++l) {
        g_leagueConfigs[l].Serialize(ar);
        ar.Write(g_homeTotalMin[l]);
        ar.Write(g_homeTotalMax[l]);
        ar.Write(g_awayTotalMin[l]);
        ar.Write(g_awayTotalMax[l]);
    }
    g_currentCoupon.Serialize(ar);
    g_currentConditions.Serialize(ar);
    for (CPunteggiAvanzati& p : g_advancedScores) p.Serialize(ar);
    for (CArchivio& a : g_analysisArchives) a.Serialize(ar);
    ar.Write(g_couponPrintTopMargin);
    ar.Write(g_couponPrintLeftMargin);
    ar.Write(g_couponPrintSignSpacing);
    ar.Write(g_couponPrintMatchSpacing);
    ar.Write(g_couponPrintColumnSpacing);
    ar.Write(g_couponPrintMarkChar);
    for (CDumpRicerca& s : g_savedSearches) s.Serialize(ar);
    g_scommessaMgr.Serialize(ar, kConfigFormatLetter);
    ar.WriteString(g_updateServerAddress);

    ArchiveStream sar;
    SerializeStrategyList(sar, g_strategyFileWord, g_strategies, kConfigFormatLetter);
    return ConfigurationImage{ar.Bytes(), sar.Bytes()};
}

int StageConfiguration(AtomicFileGroup& group, const std::filesystem::path& folder) {
    ConfigurationImage image;
    try {
        image = BuildConfigurationImage();
    } catch (const std::exception&) {
        return -1;
    }
    const std::filesystem::path configPath = folder / kConfigFileName;
    const std::filesystem::path strategyPath = folder / kStrategyFileName;
    // A file the next start would refuse is not written.
    if (image.config.size() > kMaxConfigFileBytes ||
        !group.Stage(configPath, std::string_view(reinterpret_cast<const char*>(image.config.data()),
                                                  image.config.size()))) {
        return -1;
    }
    // The strategy file: a file that cannot even be created is told apart from one that
    // cannot be written in full.
    {
        std::FILE* f = std::fopen(TemporaryTwin(strategyPath).c_str(), "wb");
        if (f == nullptr) {
            ShowStrategyMessage(kStrategyFileCreateErrorText);
            return -1;
        }
        std::fclose(f);
    }
    if (image.strategies.size() > kMaxStrategyFileBytes ||
        !group.Stage(strategyPath, std::string_view(reinterpret_cast<const char*>(image.strategies.data()),
                                                    image.strategies.size()))) {
        ShowStrategyMessage(kStrategyFileSaveErrorText);
        return -1;
    }
    // The previous configuration becomes "Cfg.OLD" together with the new files.
    std::vector<std::uint8_t> previous;
    if (ReadWholeFile(configPath, previous, kMaxConfigFileBytes) &&
        !group.Stage(folder / kConfigBackupFileName,
                     std::string_view(reinterpret_cast<const char*>(previous.data()), previous.size()))) {
        return -1;
    }
    return 0;
}

int StoreConfiguration(const std::filesystem::path& folder) {
    AtomicFileGroup group;
    if (StageConfiguration(group, folder) != 0) return -1;
    return group.Commit() ? 0 : -1;
}

int SaveProgramData(const std::filesystem::path& folder, std::filesystem::path* failedFile) {
    AtomicFileGroup group;
    int result = 0;
    if (StageConfiguration(group, folder) != 0 || StageAllLeagueFiles(group, folder) != 0) result = -1;
    else if (!group.Commit()) result = group.Decided() ? -2 : -1;
    if (failedFile) *failedFile = group.FailedFile();
    return result;
}
