#pragma once
// The look of the program's HTML reports (strategy statistics, strategy search): light texts
// on the program's teal, each colour readable on the page (contrast 4.5:1 or more).

#include <string>

namespace report {

struct Rgb {
    int r, g, b;
};

inline constexpr Rgb kPage{41, 90, 115};          // the page
inline constexpr Rgb kText{255, 255, 255};        // titles, descriptions and figures
inline constexpr Rgb kHeading{255, 200, 184};     // column headings (a light tomato)
inline constexpr Rgb kValue{163, 235, 194};       // chosen limits and values (a light green)

// "<!DOCTYPE html>" up to the opened <center> of the body: the style sheet of every class
// the reports use (h2, TITOLO, TITOLOLEFT, TITOLOVER, INTROS, INTVER, TESTONER, TESTOVER,
// TESTONER0, TESTOVER0) and the title "Pronova 2004".
std::string ReportHead();

}  // namespace report
