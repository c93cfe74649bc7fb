#include "strategies/ReportStyle.h"

namespace report {

namespace {

std::string Css(Rgb c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// One class: its colour, size, weight, and the common font and alignment.
std::string Class(const char* selector, Rgb colour, const char* size, int weight, bool italic = false,
                  bool nowrap = false, const char* align = "center") {
    std::string c = std::string(selector) + "{";
    if (nowrap) c += "white-space:nowrap;";
    c += "color:" + Css(colour) + ";";
    if (size) c += std::string("font-size:") + size + ";";
    if (weight) c += "font-weight:" + std::to_string(weight) + ";";
    if (italic) c += "font-style:italic;";
    c += std::string("font-family:Arial, sans-serif;text-align:") + align + ";vertical-align:middle;}\n";
    return c;
}

}  // namespace

std::string ReportHead() {
    std::string h = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style type='text/css'><!--\n";
    h += "body{background-color:" + Css(kPage) + ";color:" + Css(kText) + ";}\n";
    h += "table{margin-left:auto;margin-right:auto;}\n";
    h += Class("h2", kText, nullptr, 0);
    h += Class(".TITOLO", kText, "12.0pt", 700);
    h += Class(".TITOLOLEFT", kText, "12.0pt", 700, false, false, "left");
    h += Class(".TITOLOVER", kValue, "12.0pt", 700, false, false, "left");
    h += Class(".INTROS", kHeading, "10.0pt", 700, true, true);
    h += Class(".INTVER", kValue, "10.0pt", 700, true, true);
    h += Class(".TESTONER", kText, "10.0pt", 700, false, true);
    h += Class(".TESTOVER", kValue, "10.0pt", 700);
    h += Class(".TESTONER0", kText, "10.0pt", 400, false, true);
    h += Class(".TESTOVER0", kValue, "10.0pt", 400);
    h += "--></style><title>Pronova 2004</title></head><body bgcolor=" + Css(kPage) + "><center>\n";
    return h;
}

}  // namespace report
