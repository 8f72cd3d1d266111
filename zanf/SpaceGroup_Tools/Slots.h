// Internal to the space-group module (not part of its interface): the filing of positions that
// lets the orbit and multiplicity loops compare a new image only with the stored positions
// that can equal it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace SpaceGroup_Tools::detail {

// Restores the Numeric_Tools tolerance when it leaves scope.
class Tolerance_Guard {
public:
    explicit Tolerance_Guard(float value) : saved_(Numeric_Tools::Get_Tolerance()) { Numeric_Tools::Set_Tolerance(value); }
    ~Tolerance_Guard() { Numeric_Tools::Set_Tolerance(saved_); }
    Tolerance_Guard(const Tolerance_Guard&) = delete;
    Tolerance_Guard& operator=(const Tolerance_Guard&) = delete;

private:
    float saved_;
};

// Numeric_Tools::Is_Integral_Value of one component, the nearest integer (halves away from
// zero) found without a library call: the orbit and multiplicity loops test every pair of
// images this way. Values beyond 2^23 (and NaN) take the general road.
inline bool integral_component(float x) {
    if (!(x > -8388608.0f && x < 8388608.0f)) return Numeric_Tools::Is_Integral_Value(x);
    const int t = static_cast<int>(x);
    const float frac = x - static_cast<float>(t);
    const int r = frac >= 0.5f ? t + 1 : frac <= -0.5f ? t - 1 : t;
    return !(std::fabs(static_cast<float>(r) - x) > Numeric_Tools::Numeric_Tolerance);
}
inline bool integral(const Vec3& v) {
    return integral_component(v[0]) && integral_component(v[1]) && integral_component(v[2]);
}

// Stored positions filed by the fractional part of their first coordinate, so that a new
// image is compared only with the positions that can differ from it by a whole-cell
// translation: those in its own slot and the two next to it (the slots wrap round). The
// comparison itself is the orbit's full test, so the answer is the same as comparing with
// every stored position; the filing only skips positions that cannot pass. It serves while
// the tolerance is well below a slot's width; otherwise every position is compared.
class PositionSlots {
public:
    static constexpr int Slots = 64;

    // The filing holds while the current tolerance is well below a slot's width.
    static bool usable() { return Numeric_Tools::Numeric_Tolerance < 0.25f / Slots; }
    void add(const Vec3& p, int index) {
        const int s = slot(p[0]);
        if (s < 0) {
            loose_.push_back(index);
        } else {
            filed_[static_cast<std::size_t>(s)].push_back(index);
        }
    }
    // Calls test(index) for every position whose first coordinate may equal y0 up to a whole
    // number (and the positions that could not be filed), until it returns true.
    template <class Test>
    bool any(float y0, Test test) const {
        for (int i : loose_)
            if (test(i)) return true;
        const int s = slot(y0);
        if (s < 0) {
            for (const auto& f : filed_)
                for (int i : f)
                    if (test(i)) return true;
            return false;
        }
        for (int ds = -1; ds <= 1; ++ds)
            for (int i : filed_[static_cast<std::size_t>((s + ds + Slots) % Slots)])
                if (test(i)) return true;
        return false;
    }

private:
    // The slot of the fractional part of v; -1 for values not numbers or so large that the
    // rounding of a difference could reach beyond the next slot.
    static int slot(float v) {
        if (!(v > -1024.0f && v < 1024.0f)) return -1;
        const double f = static_cast<double>(v) - std::floor(static_cast<double>(v));
        return std::clamp(static_cast<int>(f * Slots), 0, Slots - 1);
    }
    std::array<std::vector<int>, Slots> filed_{};
    std::vector<int> loose_;
};

}  // namespace SpaceGroup_Tools::detail
