/*
 * Puts the league and strategy globals back to a known state before and after a test, hands the
 * fixture's own prompt and clock to the platform services, and builds strategies whose plays match
 * their rules one to one.
 */
#include "Fixtures.h"

#include "common/Screenshot.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueTables.h"
#include "strategies/Globals.h"

#include <QApplication>
#include <QTimer>

void StrategyWindowTest::SetUp() {
    ResetLeagueDataGlobals();
    ResetStrategyGlobals();
    platform::setPrompt(&prompt);
    platform::setAppClock(&clock);
}

void StrategyWindowTest::TearDown() {
    ResetStrategyGlobals();
    ResetLeagueDataGlobals();
}

RegolaEvento DefaultRule(int type, std::initializer_list<int> leagues) {
    RegolaEvento r;
    r.predictionType = static_cast<std::int16_t>(type);
    r.orderingPosition = 1;
    r.minProb1 = 0.5f;
    r.maxProb1 = 1.0f;
    r.maxProbX = 0.3f;
    r.maxProb2 = 0.3f;
    r.minEquity = 1.0f;
    r.maxEquity = 2.0f;
    r.minOdds = 1.0f;
    r.maxOdds = 3.0f;
    r.minDoubleChanceProb = 0.85f;
    if (leagues.size() == 0) {
        r.includedLeagues.fill(1);
    } else {
        // The array is indexed unchecked, so a listed league must be a valid index.
        for (int l : leagues) r.includedLeagues[static_cast<std::size_t>(l)] = 1;
    }
    return r;
}

CStrategiaDesc SmallStrategy(int number, int rules) {
    CStrategiaDesc s;
    s.number = number;
    s.name = "Strategia " + std::to_string(number);
    s.description = "Descrizione " + std::to_string(number);
    for (int i = 0; i < rules; ++i) {
        s.rules.push_back(DefaultRule());
        // Play i holds just index i, the rule pushed on the line before; with no rules both lists
        // stay empty.
        s.plays.push_back({static_cast<std::int16_t>(i)});
    }
    return s;
}

void Screenshot(QWidget* w, const char* name) {
    if (auto dir = ScreenshotFolder()) SaveScreenshot(w, *dir, name);
}

