#include "search/WeightGrid.h"

#include <algorithm>

namespace search {

namespace {
constexpr int kLow = 50;
constexpr int kHigh = 150;
}  // namespace

WeightGrid::WeightGrid(int formWindow, int step, int width, const Weights& centre)
    : WeightGrid(formWindow, step, width, centre, width >= 100) {}

WeightGrid WeightGrid::Near(int formWindow, int step, int width, const Weights& centre) {
    return WeightGrid(formWindow, step, width, centre, false);
}

WeightGrid::WeightGrid(int formWindow, int step, int width, const Weights& centre, bool full)
    : full_(full), n_(formWindow), s_(step) {
    usable_ = n_ >= 2 && n_ <= 5 && s_ >= 1;
    const int h = width / 2;
    for (int i = 0; i < 5; ++i) {
        lo_[static_cast<std::size_t>(i)] = std::max(kLow, centre[static_cast<std::size_t>(i)] - h);
        hi_[static_cast<std::size_t>(i)] = std::min(kHigh, centre[static_cast<std::size_t>(i)] + h);
    }
    if (!usable_) return;
    if (full_) {
        outerLo_ = kLow;
        outerHi_ = kHigh;
        secondLo_ = kLow;
        secondHi_ = kHigh;
    } else {
        outerLo_ = lo_[0];
        outerHi_ = hi_[0];
        secondLo_ = lo_[1];
        secondHi_ = hi_[1];
    }
}

int WeightGrid::LastOuter() const {
    if (!usable_ || outerHi_ < outerLo_) return outerLo_;
    return outerLo_ + (outerHi_ - outerLo_) / s_ * s_;
}

std::optional<WeightGrid::Unit> WeightGrid::First() const {
    if (!usable_ || outerLo_ > outerHi_) return std::nullopt;
    Unit u{outerLo_, secondLo_};
    if (n_ == 5 && secondLo_ > secondHi_) return Next(u);
    return u;
}

std::optional<WeightGrid::Unit> WeightGrid::ResumeAt(int resume, int restart) const {
    if (!usable_ || resume > outerHi_) return std::nullopt;
    if (resume < outerLo_) return First();
    Unit u{resume, n_ == 5 ? restart : secondLo_};
    if (n_ == 5 && u.second > secondHi_) return Next(u);
    return u;
}

std::optional<WeightGrid::Unit> WeightGrid::Next(const Unit& u) const {
    Unit v = u;
    if (n_ == 5) {
        v.second += s_;
        if (v.second <= secondHi_) return v;
    }
    v.outer += s_;
    v.second = secondLo_;
    if (v.outer > outerHi_) return std::nullopt;
    if (n_ == 5 && secondLo_ > secondHi_) return std::nullopt;
    return v;
}

bool WeightGrid::ValidResume(int resume, int restart) const {
    if (!usable_) return false;
    // A search that ran to its end was saved one step beyond the upper bound by earlier
    // versions, off the grid when the step does not divide the range.
    if (resume == outerHi_ + s_) return n_ != 5 || (restart >= secondLo_ && restart <= secondHi_ + s_);
    if (resume < outerLo_ || (resume - outerLo_) % s_ != 0) return false;
    // One step beyond the last outer value: a search that ran to its end.
    if (resume > outerHi_ + s_) return false;
    if (n_ == 5) {
        if (restart < secondLo_ || (restart - secondLo_) % s_ != 0 || restart > secondHi_ + s_) return false;
    }
    return true;
}

void WeightGrid::AppendCandidates(const Unit& u, std::vector<Weights>& out) const {
    const int s = s_;
    auto push = [&out](int a, int b, int c, int d, int e) {
        out.push_back(Weights{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), static_cast<std::int16_t>(c),
                              static_cast<std::int16_t>(d), static_cast<std::int16_t>(e)});
    };
    if (full_) {
        switch (n_) {
            case 2: push(200 - u.outer, u.outer, 0, 0, 0); break;
            case 3: {
                const int w3 = u.outer;
                for (int w2 = std::max(kLow, 150 - w3); w2 <= std::min(kHigh, 250 - w3); w2 += s)
                    push(300 - w2 - w3, w2, w3, 0, 0);
                break;
            }
            case 4: {
                const int w4 = u.outer;
                for (int w3 = std::max(kLow, 100 - w4); w3 <= std::min(kHigh, 300 - w4); w3 += s)
                    for (int w2 = std::max(kLow, 250 - w3 - w4); w2 <= std::min(kHigh, 350 - w3 - w4); w2 += s)
                        push(400 - w2 - w3 - w4, w2, w3, w4, 0);
                break;
            }
            case 5: {
                const int w5 = u.outer, w4 = u.second;
                for (int w3 = std::max(kLow, 200 - w4 - w5); w3 <= std::min(kHigh, 400 - w4 - w5); w3 += s)
                    for (int w2 = std::max(kLow, 350 - w3 - w4 - w5); w2 <= std::min(kHigh, 450 - w3 - w4 - w5); w2 += s)
                        push(500 - w2 - w3 - w4 - w5, w2, w3, w4, w5);
                break;
            }
            default: break;
        }
        return;
    }
    const auto& lo = lo_;
    const auto& hi = hi_;
    switch (n_) {
        case 2: push(u.outer, 200 - u.outer, 0, 0, 0); break;
        case 3: {
            const int w1 = u.outer;
            for (int w2 = std::max({lo[1], kLow, 300 - w1 - hi[2]}); w2 <= std::min({hi[1], kHigh, 300 - w1 - lo[2]}); w2 += s)
                push(w1, w2, 300 - w1 - w2, 0, 0);
            break;
        }
        case 4: {
            const int w1 = u.outer;
            for (int w2 = std::max({lo[1], kLow, 400 - w1 - hi[2] - hi[3]});
                 w2 <= std::min({hi[1], kHigh, 400 - w1 - lo[2] - lo[3]}); w2 += s)
                for (int w3 = std::max({lo[2], kLow, 400 - w1 - w2 - hi[3]}); w3 <= std::min({hi[2], kHigh, 400 - w1 - w2 - lo[3]});
                     w3 += s)
                    push(w1, w2, w3, 400 - w1 - w2 - w3, 0);
            break;
        }
        case 5: {
            const int w1 = u.outer, w2 = u.second;
            for (int w3 = std::max({lo[2], kLow, 500 - w1 - w2 - hi[3] - hi[4]});
                 w3 <= std::min({hi[2], kHigh, 500 - w1 - w2 - lo[3] - lo[4]}); w3 += s)
                for (int w4 = std::max({lo[3], kLow, 500 - w1 - w2 - w3 - hi[4]});
                     w4 <= std::min({hi[3], kHigh, 500 - w1 - w2 - w3 - lo[4]}); w4 += s)
                    push(w1, w2, w3, w4, 500 - w1 - w2 - w3 - w4);
            break;
        }
        default: break;
    }
}

int WeightGrid::InnerCount(const Unit& u) const {
    // Counts the candidates without building them (the innermost loop in closed form).
    auto span = [this](int a, int b) { return a > b ? 0 : (b - a) / s_ + 1; };
    const int s = s_;
    int count = 0;
    if (full_) {
        switch (n_) {
            case 2: return 1;
            case 3: return span(std::max(kLow, 150 - u.outer), std::min(kHigh, 250 - u.outer));
            case 4: {
                const int w4 = u.outer;
                for (int w3 = std::max(kLow, 100 - w4); w3 <= std::min(kHigh, 300 - w4); w3 += s)
                    count += span(std::max(kLow, 250 - w3 - w4), std::min(kHigh, 350 - w3 - w4));
                return count;
            }
            case 5: {
                const int w5 = u.outer, w4 = u.second;
                for (int w3 = std::max(kLow, 200 - w4 - w5); w3 <= std::min(kHigh, 400 - w4 - w5); w3 += s)
                    count += span(std::max(kLow, 350 - w3 - w4 - w5), std::min(kHigh, 450 - w3 - w4 - w5));
                return count;
            }
            default: return 0;
        }
    }
    const auto& lo = lo_;
    const auto& hi = hi_;
    switch (n_) {
        case 2: return 1;
        case 3: return span(std::max({lo[1], kLow, 300 - u.outer - hi[2]}), std::min({hi[1], kHigh, 300 - u.outer - lo[2]}));
        case 4: {
            const int w1 = u.outer;
            for (int w2 = std::max({lo[1], kLow, 400 - w1 - hi[2] - hi[3]});
                 w2 <= std::min({hi[1], kHigh, 400 - w1 - lo[2] - lo[3]}); w2 += s)
                count += span(std::max({lo[2], kLow, 400 - w1 - w2 - hi[3]}), std::min({hi[2], kHigh, 400 - w1 - w2 - lo[3]}));
            return count;
        }
        case 5: {
            const int w1 = u.outer, w2 = u.second;
            for (int w3 = std::max({lo[2], kLow, 500 - w1 - w2 - hi[3] - hi[4]});
                 w3 <= std::min({hi[2], kHigh, 500 - w1 - w2 - lo[3] - lo[4]}); w3 += s)
                count += span(std::max({lo[3], kLow, 500 - w1 - w2 - w3 - hi[4]}),
                              std::min({hi[3], kHigh, 500 - w1 - w2 - w3 - lo[4]}));
            return count;
        }
        default: return 0;
    }
}

std::int64_t WeightGrid::CountFrom(const std::optional<Unit>& from) const {
    std::int64_t total = 0;
    for (std::optional<Unit> u = from; u; u = Next(*u)) total += InnerCount(*u);
    return total;
}

}  // namespace search
