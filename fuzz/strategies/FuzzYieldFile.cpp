// A yield file ("*.REN") as the yield window reads it back: any bytes. A file that loads
// stores and loads back to the same record, and every way of saving a week onto it gives a
// record that can be stored; a refused file leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "leaguedata/ArchiveStream.h"
#include "strategies/CRendimento.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CRendimento r;
    r.strategies.push_back({3, {1}, {0.5f}});
    const CRendimento before = r;
    try {
        ArchiveStream in(std::vector<std::uint8_t>(data, data + size));
        r.Serialize(in);
    } catch (const ArchiveException&) {
        if (!(r == before)) __builtin_trap();
        return 0;
    }
    for (const RendimentoStrategia& s : r.strategies) {
        if (s.outcomes.size() != s.yields.size()) __builtin_trap();
    }
    for (const SettimanaRendimento& w : r.weeks) {
        if (w.events.size() > static_cast<std::size_t>(kMaxEvents)) __builtin_trap();
    }
    ArchiveStream out;
    r.Store(out);
    CRendimento back;
    ArchiveStream again(out.Bytes());
    back.Serialize(again);
    if (!(back == r) || !again.AtEnd()) __builtin_trap();

    ScommessaMgr week;
    week.AddEvent(2, "Inter", "Milan", 2.0f, 3.0f, 4.0f, 1.3f, 1.2f, 1.6f, 0.5f, 0.3f, 0.2f, "-");
    const std::int32_t number = r.strategies.empty() ? 1 : r.strategies.front().number;
    // A second strategy that the record does not hold (the number read may be the largest one).
    const std::int32_t other = number == INT32_MAX ? number - 1 : number + 1;
    for (YieldSaveMode mode : {YieldSaveMode::NewFile, YieldSaveMode::Append, YieldSaveMode::ReplaceLast}) {
        const CRendimento saved = BuildYieldRecord(r, mode, {{number, 1, 1, 0.25f}, {other, -1, 0, 0}}, week);
        ArchiveStream store;
        saved.Store(store);
        const StrategyYieldSummary sum = SummariseStrategy(saved, number);
        if (!sum.found || sum.weeksWon > sum.weeksAnalysed) __builtin_trap();
    }
    return 0;
}
