#pragma once
// The printouts of the pools system: the listings of the integral and of the reduced system
// on plain paper, and the marks of the system's columns on the paper pools coupons (one row
// per match, three boxes '1', 'X', '2' per column), all at fixed printer units.

#include <cstdint>
#include <functional>
#include <string>

class CCondizionamenti;
class Schedina;
namespace platform {
class PrintDevice;
struct LocalDateTime;
}  // namespace platform

// --- Listings ------------------------------------------------------------------------------

// "Pronova 2004 - Stampa Tabulato Sistema Integrale": one line per match with its teams, the
// three probabilities, the played signs and a '*' for a user prediction. True when printed.
bool PrintIntegralSystem(const Schedina& coupon, platform::PrintDevice& device,
                         const platform::LocalDateTime& today);
// "Pronova 2004 - Stampa Tabulato Sistema Ridotto": every column of the built reduced system
// (`columnCount` columns), grouped by paper coupon, bands of blocks, two bands a page.
bool PrintReducedSystem(const Schedina& coupon, std::int32_t columnCount,
                        platform::PrintDevice& device, const platform::LocalDateTime& today);
// "%.1f%%", with one leading blank below 10%.
std::string PercentText(double fraction);

// --- Paper coupons -------------------------------------------------------------------------

struct CouponPrintSettings {
    std::int32_t topMargin = 100;
    std::int32_t leftMargin = 100;
    std::int32_t signSpacing = 50;
    std::int32_t matchSpacing = 50;
    std::int32_t columnSpacing = 30;
    char markChar = 'X';

    static CouponPrintSettings FromGlobals();
    void ToGlobals() const;
    friend bool operator==(const CouponPrintSettings&, const CouponPrintSettings&) = default;
};

// The box of sign 0 ('1'), 1 ('X') or 2 ('2') of column j on match row m.
int MarkX(const CouponPrintSettings& s, int column, int sign);
int MarkY(const CouponPrintSettings& s, int match);
// Prints the mark into the boxes of a SignCode (1 '1', 2 '2', 3 'X', 4 '1X', 5 'X2', 6 '12',
// 7 all three; other codes nothing).
void DrawMarks(platform::PrintDevice& device, const CouponPrintSettings& s, int code, int column,
               int match);
// The SignCode that marks an integral match's sign text ("X1" -> 4, three signs -> 7).
int IntegralSignCode(const std::string& signs);

enum class EsitoStampa { Printed, NotStarted, Aborted };
// Polled before each page and each column: false (the user cancelled) aborts the document.
using ContinuePrinting = std::function<bool()>;

// "Pronova 2004 - Prova di Stampa": all three boxes of every column and match.
EsitoStampa PrintTestCoupon(platform::PrintDevice& device, const CouponPrintSettings& s,
                            int columnsPerCoupon, const ContinuePrinting& keepGoing);
// "Pronova 2004 - Stampa Schedina": paper coupon k (1-based) of the reduced system, or with
// `integral` the integral system as one column of multiple marks.
EsitoStampa PrintOneCoupon(platform::PrintDevice& device, const CouponPrintSettings& s,
                           const Schedina& coupon, bool integral, int k, int columnsPerCoupon,
                           std::int32_t columnCount, const ContinuePrinting& keepGoing);
// "Pronova 2004 - Stampa Schedine": every paper coupon of the reduced system, one page each;
// stops at the first page that cannot be ended.
EsitoStampa PrintAllCoupons(platform::PrintDevice& device, const CouponPrintSettings& s,
                            const Schedina& coupon, int columnsPerCoupon, std::int32_t columnCount,
                            const ContinuePrinting& keepGoing);
// Pages "Tutte" prints: the column count divided by the columns per coupon, rounded up.
std::int64_t CouponPageCount(std::int32_t columnCount, int columnsPerCoupon);
