#include "pools/StampaSistemi.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Paginator.h"
#include "platform/PrintDevice.h"
#include "pools/Globals.h"
#include "pools/Schedina.h"

namespace {

std::string DateText(const platform::LocalDateTime& d) {
    return platform::Format("(%02d/%02d/%04d)", d.day, d.month, d.year);
}

}  // namespace

std::string PercentText(double fraction) {
    return platform::Format(fraction < 0.1 ? " %.1f%%" : "%.1f%%", fraction * 100.0);
}

bool PrintIntegralSystem(const Schedina& coupon, platform::PrintDevice& device,
                         const platform::LocalDateTime& today) {
    platform::Paginator page(device);
    if (!page.Start("Pronova 2004 - Stampa Tabulato Sistema Integrale")) return false;
    page.Text(0, 0, "Pronova 2004. Tabulato Sistema Integrale. " + DateText(today));
    bool anyPrediction = false;
    for (int i = 0; i < Schedina::kMatches; ++i) {
        std::int16_t league;
        std::string home, away;
        float p1, pX, p2;
        const int fixed = coupon.GetMatchData(i, league, home, away, p1, pX, p2);
        const int y = 100 + 60 * i;
        page.Text(0, y, home);
        page.Text(400, y, away);
        page.Text(800, y, PercentText(p1));
        page.Text(1100, y, PercentText(pX));
        // The third figure is what is left of 1, not the stored p2 with its bonus.
        page.Text(1400, y, PercentText(1.0 - static_cast<double>(p1) - static_cast<double>(pX)));
        page.Text(1700, y, coupon.GetMatchSigns(i));
        if (fixed) {
            page.Text(2000, y, "*");
            anyPrediction = true;
        }
    }
    std::string footer;
    if (anyPrediction) footer += "(* = Pronostico Fissato dall'Utente)";
    if (coupon.ProposalFlag() == 0) footer += " Sistema Modificato.";
    if (!footer.empty()) page.Text(0, 940, footer);
    return page.Finish();
}

bool PrintReducedSystem(const Schedina& coupon, std::int32_t columnCount,
                        platform::PrintDevice& device, const platform::LocalDateTime& today) {
    // A block breaks the page only before it starts, from y 1920 on, and goes on at y 120.
    platform::Paginator page(device, platform::PageRules{1919, 120});
    if (!page.Start("Pronova 2004 - Stampa Tabulato Sistema Ridotto")) return false;
    const std::string title = "Pronova 2004. Tabulato Sistema Ridotto. " + DateText(today);
    page.Text(0, 0, title);
    page.RepeatHeader({{0, 0, title}}, 120);
    const int per = coupon.GetColumnsPerCoupon() > 0 ? coupon.GetColumnsPerCoupon() : 4;
    const std::int64_t n = columnCount > 0 ? columnCount : 0;
    const std::int64_t coupons = n == 0 ? 1 : (n + per - 1) / per;
    int x = 0;
    page.SetY(120);
    for (std::int64_t k = 0; k < coupons; ++k) {
        const int before = page.page();
        if (!page.Break()) return false;
        if (page.page() != before) x = 0;
        const int titleY = page.y();
        page.Text(x, titleY, platform::Format("Schedina n. %lld", static_cast<long long>(k + 1)));
        const int firstRow = titleY + 60;
        x += 60;
        bool anyColumn = false;
        for (int h = 0; h < per && k * per + h < n; ++h) {
            for (int m = 0; m < Schedina::kMatches; ++m) {
                const char* text = SignCodeText(coupon.GetColumnSign(static_cast<int>(k), m, h));
                if (*text) page.Text(x, firstRow + 60 * m, text);
            }
            x += 60;
            anyColumn = true;
        }
        x += 240;
        if (x > 1620) {
            x = 0;
            page.SetY(anyColumn ? firstRow + 14 * 60 : firstRow);
        } else {
            page.SetY(firstRow - 60);
        }
    }
    return page.Finish();
}

CouponPrintSettings CouponPrintSettings::FromGlobals() {
    return {g_couponPrintTopMargin,   g_couponPrintLeftMargin,   g_couponPrintSignSpacing,
            g_couponPrintMatchSpacing, g_couponPrintColumnSpacing, g_couponPrintMarkChar};
}

void CouponPrintSettings::ToGlobals() const {
    g_couponPrintTopMargin = topMargin;
    g_couponPrintLeftMargin = leftMargin;
    g_couponPrintSignSpacing = signSpacing;
    g_couponPrintMatchSpacing = matchSpacing;
    g_couponPrintColumnSpacing = columnSpacing;
    g_couponPrintMarkChar = markChar;
}

int MarkX(const CouponPrintSettings& s, int column, int sign) {
    return s.leftMargin + column * (3 * s.signSpacing + s.columnSpacing) + sign * s.signSpacing;
}

int MarkY(const CouponPrintSettings& s, int match) { return s.topMargin + match * s.matchSpacing; }

void DrawMarks(platform::PrintDevice& device, const CouponPrintSettings& s, int code, int column,
               int match) {
    // Boxes per code: '1' first, 'X' second, '2' third.
    static const bool boxes[8][3] = {{false, false, false}, {true, false, false},
                                     {false, false, true},  {false, true, false},
                                     {true, true, false},   {false, true, true},
                                     {true, false, true},   {true, true, true}};
    if (code < 1 || code > 7) return;
    const std::string mark(1, s.markChar);
    for (int b = 0; b < 3; ++b)
        if (boxes[code][b]) device.text(MarkX(s, column, b), MarkY(s, match), mark);
}

int IntegralSignCode(const std::string& signs) {
    if (signs == "1") return 1;
    if (signs == "X") return 3;
    if (signs == "2") return 2;
    if (signs.size() == 3) return 7;
    if (signs == "1X" || signs == "X1") return 4;
    if (signs == "2X" || signs == "X2") return 5;
    if (signs == "12" || signs == "21") return 6;
    return 8;
}

namespace {

// One document of whole pages, each drawn by `draw` (page index); the document is aborted at
// the first page that cannot be started or ended, or when the user cancels.
EsitoStampa PrintPages(platform::PrintDevice& device, const std::string& name, std::int64_t pages,
                       const std::function<bool(std::int64_t)>& draw,
                       const ContinuePrinting& keepGoing) {
    auto goOn = [&] { return !keepGoing || keepGoing(); };
    if (!device.startDoc(name)) return EsitoStampa::NotStarted;
    for (std::int64_t p = 0; p < pages; ++p) {
        if (!goOn() || !device.startPage() || !draw(p) || !device.endPage()) {
            device.abort();
            return EsitoStampa::Aborted;
        }
    }
    if (!goOn() || !device.endDoc()) {
        device.abort();
        return EsitoStampa::Aborted;
    }
    return EsitoStampa::Printed;
}

}  // namespace

EsitoStampa PrintTestCoupon(platform::PrintDevice& device, const CouponPrintSettings& s,
                            int columnsPerCoupon, const ContinuePrinting& keepGoing) {
    return PrintPages(
        device, "Pronova 2004 - Prova di Stampa", 1,
        [&](std::int64_t) {
            for (int j = 0; j < columnsPerCoupon; ++j) {
                if (keepGoing && !keepGoing()) return false;
                for (int m = 0; m < Schedina::kMatches; ++m) DrawMarks(device, s, 7, j, m);
            }
            return true;
        },
        keepGoing);
}

namespace {

bool DrawReducedCoupon(platform::PrintDevice& device, const CouponPrintSettings& s,
                       const Schedina& coupon, std::int64_t k, int per, std::int32_t n,
                       const ContinuePrinting& keepGoing) {
    for (int j = 0; j < per && k * per + j < n; ++j) {
        if (keepGoing && !keepGoing()) return false;
        for (int m = 0; m < Schedina::kMatches; ++m)
            DrawMarks(device, s, coupon.GetColumnSign(static_cast<int>(k), m, j), j, m);
    }
    return true;
}

}  // namespace

EsitoStampa PrintOneCoupon(platform::PrintDevice& device, const CouponPrintSettings& s,
                           const Schedina& coupon, bool integral, int k, int columnsPerCoupon,
                           std::int32_t columnCount, const ContinuePrinting& keepGoing) {
    return PrintPages(
        device, "Pronova 2004 - Stampa Schedina", 1,
        [&](std::int64_t) {
            if (integral) {
                for (int m = 0; m < Schedina::kMatches; ++m)
                    DrawMarks(device, s, IntegralSignCode(coupon.GetMatchSigns(m)), 0, m);
                return true;
            }
            return DrawReducedCoupon(device, s, coupon, k - 1, columnsPerCoupon, columnCount, keepGoing);
        },
        keepGoing);
}

std::int64_t CouponPageCount(std::int32_t columnCount, int columnsPerCoupon) {
    if (columnCount <= 0 || columnsPerCoupon <= 0) return 0;
    return (static_cast<std::int64_t>(columnCount) + columnsPerCoupon - 1) / columnsPerCoupon;
}

EsitoStampa PrintAllCoupons(platform::PrintDevice& device, const CouponPrintSettings& s,
                            const Schedina& coupon, int columnsPerCoupon, std::int32_t columnCount,
                            const ContinuePrinting& keepGoing) {
    return PrintPages(
        device, "Pronova 2004 - Stampa Schedine", CouponPageCount(columnCount, columnsPerCoupon),
        [&](std::int64_t k) {
            return DrawReducedCoupon(device, s, coupon, k, columnsPerCoupon, columnCount, keepGoing);
        },
        keepGoing);
}
