#include "betting/TipoPronostico.h"

#include <string_view>

const std::array<const char*, kPredictionTypeCount> g_predictionTypeTexts = {
    "Segni '1' con minore probabilità del segno '2'",
    "Segni '1' con maggiore probabilità",
    "Segni '1' con maggiore equità",
    "Segni '1' con maggiore quota",
    "Segni 'X' con maggiore probabilità",
    "Segni 'X' con maggiore equità",
    "Segni 'X' con maggiore quota",
    "Segni '2' con minore probabilità del segno '1'",
    "Segni '2' con maggiore probabilità",
    "Segni '2' con maggiore equità",
    "Segni '2' con maggiore quota",
    "Double Chance ( 1X - 12 - X2 ) con maggiore probabilità",
    "Double Chance ( 1X - 12 - X2 ) con maggiore equità",
    "Double Chance ( 1X - 12 - X2 ) con maggiore quota",
};

std::string PredictionTypeShortText(int type) {
    if (!IsValidPredictionType(type)) return {};
    const std::string title = g_predictionTypeTexts[static_cast<std::size_t>(type)];
    constexpr std::string_view kDoubleChance = "Double Chance ( 1X - 12 - X2 )";
    if (title.starts_with(kDoubleChance)) return "1X-12-X2" + title.substr(kDoubleChance.size());
    return title;
}
