#include "betting/Scommessa.h"

#include "betting/EventoQuotato.h"
#include "platform/Format.h"

#include <cmath>

void PronosticoScommessa::Clear() {
    league = -1;
    home = kPlaceholderTeamName;
    away = kPlaceholderTeamName;
    odds = probability = equity = 0;
    prediction.assign(2, '-');
    computed = 0;
    firstSingleOdds = secondSingleOdds = 0;
    dateText.assign(1, '-');
}

void Scommessa::Clear() {
    for (PronosticoScommessa& leg : legs) leg.Clear();
    totalOdds = totalProbability = totalEquity = product1X = productX2 = 0;
}

double RoundedWholePercent(double v) {
    double integral = std::trunc(v);
    const double fraction = v - integral;
    if (fraction >= 0.5) integral += 1.0;
    else if (fraction < -0.5) integral -= 1.0;
    return integral;
}

std::string EquityPercentText(float equity) {
    // An equity just below 1 prints "-0%".
    return platform::Format("%+.0f%%", RoundedWholePercent((static_cast<double>(equity) - 1.0) * 100.0));
}

std::string ProbabilityPercentText(float probability) {
    return platform::Format("%.1f%%", static_cast<double>(probability) * 100.0);
}

std::string OddsText(float odds) {
    return platform::Format("%.2f", static_cast<double>(odds));
}
