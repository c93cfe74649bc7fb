// The HTML reports stay readable: every text colour their style sheets write has a contrast of
// 4.5:1 or more against the page's background (relative luminance as for web pages).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "strategies/RicercaStrategie.h"
#include "strategies/StrategyStatistics.h"

namespace {

struct Colour {
    double r, g, b;
};

// rgb(r,g,b), #rrggbb or one of the names the reports have used.
Colour Parse(const std::string& css) {
    static const std::map<std::string, Colour> names = {
        {"black", {0, 0, 0}}, {"white", {255, 255, 255}}, {"tomato", {255, 99, 71}}};
    std::smatch m;
    if (std::regex_match(css, m, std::regex(R"(rgb\((\d+),(\d+),(\d+)\))")))
        return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
    if (std::regex_match(css, m, std::regex(R"(#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2}))")))
        return {double(std::stoi(m[1], nullptr, 16)), double(std::stoi(m[2], nullptr, 16)),
                double(std::stoi(m[3], nullptr, 16))};
    const auto it = names.find(css);
    if (it == names.end()) ADD_FAILURE() << "unknown colour " << css;
    return it == names.end() ? Colour{0, 0, 0} : it->second;
}

double Luminance(Colour c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Colour a, Colour b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void ExpectReadable(const std::string& head) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(head, m, std::regex(R"(body\{background-color:([^;}]+))")));
    const Colour page = Parse(m[1]);
    ASSERT_TRUE(std::regex_search(head, m, std::regex(R"(bgcolor=([^>\s]+))")));
    const Colour attribute = Parse(m[1]);
    EXPECT_EQ(Luminance(attribute), Luminance(page));
    int colours = 0;
    const std::regex rule(R"(([.\w]+)\{([^}]*)\})");
    for (auto it = std::sregex_iterator(head.begin(), head.end(), rule); it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[2];
        std::smatch c;
        if (!std::regex_search(body, c, std::regex(R"((?:^|;)color:([^;]+))"))) continue;
        ++colours;
        EXPECT_GE(Contrast(Parse(c[1]), page), 4.5) << (*it)[1] << " " << c[1];
    }
    EXPECT_GE(colours, 6);
}

}  // namespace

TEST(ReportStyle, EveryTextColourIsReadableOnThePage) {
    ExpectReadable(StatisticsReportHead());
    ExpectReadable(SearchReportHead(0, 1, 9, 2004, SearchDate{19, 12, 2026, 10, 30}));
    // The measure itself: black on white is 21:1, the page's teal under black text 2.8:1.
    EXPECT_NEAR(Contrast(Parse("black"), Parse("#ffffff")), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Parse("black"), Parse("rgb(41,90,115)")), 2.8, 0.01);
}
