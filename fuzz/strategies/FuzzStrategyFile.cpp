// The strategy list "Strategie.PNV" (and its older place inside "Cfg.PNV"), from any bytes, read
// with the format letter the first byte picks ('l' to 'p'). A refused list leaves the list as
// it was; a list that reads stores and reads back to the same strategies.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "leaguedata/ArchiveStream.h"
#include "strategies/CStrategiaDesc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char letter = static_cast<char>('l' + data[0] % 5);
    std::int32_t word = 77;
    std::vector<CStrategiaDesc> list(1);
    list[0].number = 5;
    const std::vector<CStrategiaDesc> before = list;
    try {
        ArchiveStream in(std::vector<std::uint8_t>(data + 1, data + size));
        SerializeStrategyList(in, word, list, letter);
    } catch (const ArchiveException&) {
        if (word != 77 || list != before) __builtin_trap();
        return 0;
    }
    for (const CStrategiaDesc& s : list) {
        for (const auto& play : s.plays) {
            if (play.empty()) __builtin_trap();
            for (std::int16_t rule : play)
                if (rule < 0 || static_cast<std::size_t>(rule) >= s.rules.size()) __builtin_trap();
        }
    }
    ArchiveStream out;
    SerializeStrategyList(out, word, list, 'p');
    std::int32_t wordBack = 0;
    std::vector<CStrategiaDesc> back;
    ArchiveStream again(out.Bytes());
    SerializeStrategyList(again, wordBack, back, 'p');
    if (wordBack != word || !again.AtEnd()) __builtin_trap();
    ArchiveStream twice;
    SerializeStrategyList(twice, wordBack, back, 'p');
    if (twice.Bytes() != out.Bytes()) __builtin_trap();
    return 0;
}
