#include "strategies/StrategyText.h"

#include <gtest/gtest.h>

namespace {

// Whole signed percentages of the strategy displays: a fraction of exactly one half goes up.
TEST(StrategyText, WholePercentRoundsHalvesUpwards) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {2.5, "+3%"},   {-2.5, "-2%"},  {2.4999, "+2%"}, {-2.5001, "-3%"}, {10.5, "+11%"},
        {-5.0, "-5%"},  {0.0, "+0%"},   {-0.4, "+0%"},   {26.0, "+26%"},   {-12.5, "-12%"},
    };
    for (const Case& c : cases) EXPECT_EQ(strategytext::WholePercentText(c.v), c.text) << c.v;
    // Equity limits go through the same rounding of (limit - 1) x 100.
    EXPECT_EQ(strategytext::EquityLimitText(0.95f), "-5%");
    EXPECT_EQ(strategytext::EquityLimitText(1.105f), "+11%");
    // Just below 1 the whole part is zero, shown without a minus sign.
    EXPECT_EQ(strategytext::EquityLimitText(0.995f), "+0%");
}

}  // namespace
