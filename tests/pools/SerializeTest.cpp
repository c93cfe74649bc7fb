// Stored forms of the coupon match, the coupon and the conditions, with the format letters.

#include "PoolsTestSupport.h"

#include "leaguedata/ArchiveStream.h"
#include "leaguedata/Globals.h"
#include "pools/Globals.h"

#include <memory>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

class SerializeTest : public PoolsTest {};

template <class T>
Bytes Store(T& object) {
    ArchiveStream ar;
    object.Serialize(ar);
    return ar.Bytes();
}

Bytes Hex(const std::string& h) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < h.size();) {
        if (h[i] == ' ') { ++i; continue; }
        out.push_back(static_cast<std::uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

TEST_F(SerializeTest, CouponMatchGoldenBytes) {
    Partita p;
    p.SetLeagueMatch(2, "Roma", "Lazio", 0.5f, 0.25f, 0.25f, SignSettings{0.33f, 0.5f, 0.0f});
    p.SetProbabilities(0.5f, 0.25f, 0.375f);
    const Bytes golden = Hex(
        "0200 04526f6d61 054c617a696f 0000003f 0000803e 0000c03e 0000 ffff ffff 0131 012d"
        " 2d2d2d2d2d2d2d2d2d2d");
    EXPECT_EQ(Store(p), golden);
    // Form letters are written in pairs: home k, away k.
    Partita f;
    FakeEstimates source;
    f.SetFreeMatch("A", "B", {'V', 'P', 'S', '-', '-', 'S', 'S', 'V', 'V', 'P'}, source, SignSettings{});
    const Bytes b = Store(f);
    EXPECT_EQ(Bytes(b.end() - 10, b.end()), Hex("5653 5053 5356 2d56 2d50"));
    // Reading back gives the same match; before format 'l' there are no letters.
    ArchiveStream in(b);
    Partita g;
    g.Serialize(in);
    EXPECT_EQ(g, f);
    EXPECT_TRUE(in.AtEnd());
    g_cfgVersion = 'k';
    ArchiveStream old(Bytes(b.begin(), b.end() - 10));
    Partita h;
    h.Serialize(old);
    EXPECT_TRUE(old.AtEnd());
    EXPECT_EQ(h.FormLetters(), (std::array<char, 10>{'-', '-', '-', '-', '-', '-', '-', '-', '-', '-'}));
    EXPECT_EQ(h.GetP1(), f.GetP1());
}

TEST_F(SerializeTest, CouponMatchReaderRefusesBadRecords) {
    Partita p;
    p.SetLeagueMatch(2, "Roma", "Lazio", 0.5f, 0.25f, 0.25f, SignSettings{});
    const Bytes good = Store(p);
    ASSERT_EQ(p.GetSigns(), "12");  // slots 0, 2, -1 at bytes 25..30; "12" at 31; "-" at 34
    struct Case { const char* what; std::vector<std::pair<std::size_t, std::uint8_t>> patch; };
    const Case cases[] = {
        {"league 19", {{0, 19}}},
        {"sign 3", {{25, 3}}},
        {"same sign twice", {{27, 0}}},
        {"hole in the slots", {{27, 0xFF}, {28, 0xFF}, {29, 1}, {30, 0}}},
        {"prediction letter", {{35, 'Q'}}},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        for (auto [at, v] : c.patch) bad[at] = v;
        ArchiveStream in(bad);
        Partita q = p;
        EXPECT_THROW(q.Serialize(in), ArchiveException) << c.what;
        EXPECT_EQ(q, p) << c.what;
    }
    ArchiveStream shortIn(Bytes(good.begin(), good.end() - 1));
    Partita q;
    EXPECT_THROW(q.Serialize(shortIn), ArchiveException);
}

TEST_F(SerializeTest, CouponLayoutAndFormatLetters) {
    Schedina s;
    const Bytes b = Store(s);
    ASSERT_EQ(b.size(), 1016u);  // flag, 14 matches of 68 bytes, 62 bytes of settings
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), Hex("0100 ffff"));
    EXPECT_EQ(Bytes(b.end() - 62, b.end()),
              Hex("0100 ffff ffff" + std::string(80, '0') + "c3f5a83e 0000003f ec51b83d 04000000"));
    // A coupon with content round-trips.
    Schedina t = CouponFromSigns({"1X", "X21"});
    t.SetReductionChoice(1, 4);
    t.SetColumnsPerCoupon(8);
    InterventionResult r;
    g_poolsSystemCleared = 0;
    const Bytes full = Store(t);
    g_poolsSystemCleared = 1;
    Schedina u;
    ArchiveStream in(full);
    u.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(g_poolsSystemCleared, 0);
    EXPECT_EQ(Store(u), full);
    EXPECT_EQ(u.GetMatchSigns(1), "X21");
    EXPECT_EQ(u.GetColumnsPerCoupon(), 8);
    // Format 'n': 13 matches and no columns per coupon; format 'o' has both.
    g_cfgVersion = 'n';
    ArchiveStream oldOut;
    oldOut.Write<std::int16_t>(0);
    for (int m = 0; m < 13; ++m) t.Match(m).Serialize(oldOut);
    Bytes old = oldOut.Bytes();
    old.insert(old.end(), full.end() - 62, full.end() - 4);
    ArchiveStream oldIn(old);
    Schedina v = CouponFromSigns({"1X2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "12"});
    v.Serialize(oldIn);
    EXPECT_TRUE(oldIn.AtEnd());
    EXPECT_EQ(v.GetColumnsPerCoupon(), 4);
    EXPECT_EQ(v.Match(13), Partita());
    EXPECT_EQ(v.GetMatchSigns(1), "X21");
    g_cfgVersion = 'o';
    ArchiveStream oIn(full);
    Schedina w;
    w.Serialize(oIn);
    EXPECT_TRUE(oIn.AtEnd());
    // A reduction choice that is none of the three kinds is refused.
    Bytes bad = full;
    bad[bad.size() - 62 + 2] = 5;  // low 5, high 4
    ArchiveStream badIn(bad);
    Schedina x;
    EXPECT_THROW(x.Serialize(badIn), ArchiveException);
    // So are columns per coupon other than 4 and 8.
    Bytes badColumns = full;
    badColumns[badColumns.size() - 4] = 0;
    ArchiveStream badColumnsIn(badColumns);
    EXPECT_THROW(x.Serialize(badColumnsIn), ArchiveException);
    EXPECT_EQ(Store(x), Store(*std::make_unique<Schedina>()));
}

TEST_F(SerializeTest, ConditionsLayoutAndRoundTrip) {
    CCondizionamenti c;
    auto& k = c.cur;
    k.signCountOn = 1;
    k.runOn = 0;
    k.probabilityOn = 1;
    k.minVerifiedGroups = 1;
    k.maxVerifiedGroups = 2;
    k.reduceN1 = 1;
    k.minSigns = {1, 2, 3};
    k.maxSigns = {11, 12, 13};
    k.lowestProbability = 0.001;
    k.highestProbability = 0.5;
    k.filterCount = 3;
    for (int f = 0; f < 3; ++f) {
        k.filters[f].active = 1;
        k.filters[f].group = static_cast<char>('A' + f);
        k.filters[f].SetAllowed(0, "1X");
        k.filters[f].SetAllowed(13, "2");
        k.filters[f].minScore = static_cast<std::int16_t>(f);
        k.groupColumnCount[f] = 1;
    }
    k.groupMax[25] = 7;
    const Bytes b = Store(c);
    ASSERT_EQ(b.size(), 573u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 24), Hex("01000000 00000000 01000000 01000000 02000000 01000000"));
    EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 36), Hex("0100 0b00 0200 0c00 0300 0d00"));
    EXPECT_EQ(Bytes(b.begin() + 48, b.begin() + 66), Hex("fca9f1d24d62503f 000000000000e03f 0300"));
    EXPECT_EQ(Bytes(b.begin() + 66, b.begin() + 78), Hex("00000000 00000000 01000000"));  // group A
    EXPECT_EQ(Bytes(b.begin() + 366, b.begin() + 378), Hex("00000000 07000000 00000000"));  // group Z
    // First filter column: 56 bytes of texts, scores, group, active.
    EXPECT_EQ(Bytes(b.begin() + 378, b.begin() + 382), Hex("31580000"));
    EXPECT_EQ(Bytes(b.begin() + 430, b.begin() + 443), Hex("32000000 0000 0e00 41 01000000"));

    // Reading back: the current set only; the backup set stays.
    ArchiveStream in(b);
    CCondizionamenti d;
    d.backup.runOn = 1;
    d.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(d.Differs(c), 0);
    EXPECT_EQ(d.backup.runOn, 1);
    // The layout follows the letter passed in, never the letter of the configuration last
    // loaded: with an old configuration in memory, the current layout still reads whole.
    g_cfgVersion = 'n';
    ArchiveStream current(b);
    CCondizionamenti whole;
    whole.Serialize(current);
    EXPECT_TRUE(current.AtEnd());
    EXPECT_EQ(whole.Differs(c), 0);
    // Before format 'o' a filter column holds 13 sign texts; the 14th keeps what it held.
    Bytes old(b.begin(), b.begin() + 378);
    for (int f = 0; f < 3; ++f) {
        const auto at = b.begin() + 378 + 65 * f;
        old.insert(old.end(), at, at + 52);
        old.insert(old.end(), at + 56, at + 65);
    }
    ArchiveStream oldIn(old);
    CCondizionamenti e;
    e.cur.filters[1].SetAllowed(13, "X");
    e.Serialize(oldIn, 'n');
    EXPECT_TRUE(oldIn.AtEnd());
    EXPECT_EQ(e.cur.filters[0].Allowed(13)[0], 0);
    EXPECT_EQ(e.cur.filters[1].Allowed(13)[0], 'X');
    EXPECT_EQ(e.cur.filters[2].minScore, 2);
}

TEST_F(SerializeTest, ConditionsReaderRefusesWhatTheRecordCannotHold) {
    CCondizionamenti c;
    c.cur.filterCount = 1;
    c.cur.filters[0].active = 1;
    c.cur.filters[0].group = 'A';
    const Bytes good = Store(c);
    Bytes count = good;
    count[64] = 101;
    Bytes group = good;
    group[378 + 60] = '[';
    Bytes negative = good;
    negative[65] = 0xFF;
    for (const Bytes& bad : {count, group, negative}) {
        ArchiveStream in(bad);
        CCondizionamenti d;
        d.cur.runOn = 1;
        EXPECT_THROW(d.Serialize(in), ArchiveException);
        EXPECT_EQ(d.cur.runOn, 1);  // left as it was
    }
    ArchiveStream shortIn(Bytes(good.begin(), good.end() - 1));
    CCondizionamenti d;
    EXPECT_THROW(d.Serialize(shortIn), ArchiveException);
}

}  // namespace

namespace {

TEST_F(SerializeTest, DamagedRecordsFailCleanlyOrLoadUsableObjects) {
    // Random damage to stored coupons and conditions: every read either throws the archive
    // error or gives objects the builder can work on.
    std::mt19937 rng(31);
    const Schedina base = RandomCoupon(rng, 500);
    const CCondizionamenti cond = RandomConditions(rng, base, 8, 3);
    Schedina copy = base;
    CCondizionamenti condCopy = cond;
    Bytes coupon = Store(copy);
    Bytes conditions = Store(condCopy);
    int loaded = 0;
    for (int iter = 0; iter < 1500; ++iter) {
        Bytes a = coupon, b = conditions;
        for (int k = 0; k < 3; ++k) {
            a[rng() % a.size()] = static_cast<std::uint8_t>(rng());
            b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        }
        if (rng() % 8 == 0) a.resize(rng() % a.size());
        Schedina s;
        CCondizionamenti c;
        try {
            ArchiveStream ia(a);
            s.Serialize(ia);
            ArchiveStream ib(b);
            c.Serialize(ib);
        } catch (const ArchiveException&) {
            continue;
        }
        ++loaded;
        if (s.IntegralSize() <= 2000) {
            CSistemaRidotto r;
            const std::int32_t n = r.CountConditionedColumns(s, c);
            EXPECT_GE(n, 0);
            EXPECT_LE(n, s.IntegralSize());
        }
    }
    EXPECT_GT(loaded, 0);
}

}  // namespace
