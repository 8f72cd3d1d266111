// Powder numors made into one diffraction pattern: summed pixel by pixel (M5X, G9F, K65) or
// merged by cubic splines onto a 2theta grid (W6 and K5, K3R), and the dispatcher that chooses.
//
// Numor records and calibrations may come from damaged files, so nothing here reads outside
// an array: a numor whose arrays are smaller than its instrument's layout contributes only
// what it holds, and a cell that a calibration does not cover is not usable. A divisor of
// zero (a monitor, an efficiency, a frame's total count) makes its cell, frame or numor
// unusable rather than putting infinities into the pattern.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

namespace FacilityData_Tools {

namespace {

using Pattern_Tools::Pattern_Record;

// A grid of more points than this comes from a step absurdly small for the range.
constexpr int Max_Grid_Points = 1'000'000;

// The positions 1..N_Numors whose flag is true; false with the message when there is none.
bool active_list(std::span<const Powder_Numor_Record> numors, int n_numors, const std::vector<bool>& active,
                 std::vector<int>& list) {
    list.clear();
    if (n_numors < 1) {
        Set_FacilityData_Error(" Number of Numors in the List was zero!");
        return false;
    }
    const std::size_t n = std::min({std::size_t(n_numors), numors.size(), active.size()});
    for (std::size_t i = 0; i < n; ++i)
        if (active[i]) list.push_back(int(i) + 1);
    if (list.empty()) {
        Set_FacilityData_Error(" Number of active Numors in the List was zero!");
        return false;
    }
    return true;
}

std::string numor_title(const Powder_Numor_Record& num) {
    return base::trim(base::cut(base::trim(num.Title) + ", Instr: " + base::trim(num.Instrument) +
                                    ", Header:" + base::trim(num.Header),
                                Pattern_Tools::Title_Length));
}

void set_y_range(Pattern_Record& p) {
    p.Ymin = std::numeric_limits<float>::max();
    p.Ymax = -std::numeric_limits<float>::max();
    for (float y : p.Y) {
        p.Ymin = std::min(p.Ymin, y);
        p.Ymax = std::max(p.Ymax, y);
    }
}

// Efficiency of cell c of detector d when the calibration covers that cell and marks it in use
// with a non-zero efficiency.
bool usable_cell(const Powder_Calibration_Record& cal, int c, int d, float& efficiency) {
    if (c < 1 || d < 1 || c > cal.Efficiency.Rows || d > cal.Efficiency.Cols || c > cal.Active.Rows ||
        d > cal.Active.Cols || !cal.Active(c, d))
        return false;
    efficiency = cal.Efficiency(c, d);
    return efficiency != 0.0f;
}

// ---- Spline merging ------------------------------------------------------------------

// One detector curve: its usable points in cell or frame order.
struct Curve {
    std::vector<float> x, y, y2;
    void clear() {
        x.clear();
        y.clear();
    }
    void add(float a, float v) {
        x.push_back(a);
        y.push_back(v);
    }
};

struct Range {
    float lo = 1.0e10f;
    float hi = -1.0e-10f;
    void take(const Curve& c) {
        for (float a : c.x) {
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    }
};

// The grid of the pattern from the range and the step: false (no pattern) when the step is
// not usable. A count of 0 or below is left for Make_Pattern to refuse.
bool grid_count(const Range& r, float step, int& count) {
    if (!(step > 0.0f) || !std::isfinite(step)) {
        Set_FacilityData_Error(" The angular step of the first active numor is not usable");
        return false;
    }
    const int q = base::nint((r.hi - r.lo) / step);
    if (q >= Max_Grid_Points) {
        Set_FacilityData_Error(" The angular step of the first active numor is not usable");
        return false;
    }
    count = q + 1;
    return true;
}

// The header fields shared by both instruments.
void fill_header(Pattern_Record& p, const Powder_Numor_Record& first, std::string_view instrument, float step,
                 float monitor, float time, const Range& r) {
    p.Step = step;
    p.Probe_Kind = "neutrons_cw";
    p.Scattering_Variable = "2theta";
    p.Instrument = std::string(instrument);
    p.Monitor = monitor;
    p.Counting_Time = time;
    p.Xmin = r.lo;
    p.Xmax = r.hi;
    p.Title = numor_title(first);
    p.TSetting = first.Conditions[0];
    p.TSample = first.Conditions[2];
    p.Wave_Constants[0] = first.Wavelength;
}

// Adds the spline of a curve at every grid angle inside the curve's range (bounds included)
// that weigh accepts, with the weight it gives. Curves are added in numor order, then
// detector order, so every grid point sums its contributions in that order. A curve that the
// spline refuses (fewer than two points, angles not rising) adds nothing.
//
// The grid rises, so the grid points are taken interval by interval of the curve: the points
// from xa(k) up to below xa(k + 1) (up to the curve's end on the last interval) lie on the
// interval that a bisection over the whole curve finds for them, and are evaluated on it as
// Spline_Interpolate evaluates them.
template <class Weigh>
void add_curve(Curve& c, Pattern_Record& p, Weigh weigh) {
    const std::size_t n = c.x.size();
    if (n < 2) return;
    c.y2.resize(n);
    if (!Numeric_Tools::Spline_Second_Derivatives(c.x, c.y, int(n), c.y2)) return;
    const float* xa = c.x.data();
    const float* ya = c.y.data();
    const float* y2a = c.y2.data();
    const float* grid = p.X.data();
    const std::size_t points = p.X.size();
    std::size_t i = std::size_t(std::lower_bound(grid, grid + points, xa[0]) - grid);
    const std::size_t end = std::size_t(std::upper_bound(grid + i, grid + points, xa[n - 1]) - grid);
    for (std::size_t lo = 0; lo + 1 < n && i < end; ++lo) {
        const std::size_t hi = lo + 1;
        const bool last = hi == n - 1;
        const float h = xa[hi] - xa[lo];
        for (; i < end && (last || grid[i] < xa[hi]); ++i) {
            const float x = grid[i];
            float w = 1.0f;
            if (!weigh(x, w)) continue;
            const float v = Numeric_Tools::Spline_Interval_Value(xa, ya, y2a, lo, h, x);
            p.Contributions[i] += 1;
            p.Y[i] += v;
            p.Sigma[i] += w * v;
        }
    }
}

// Grid abscissae, then, once the curves are added, their means and variances.
void start_grid(Pattern_Record& p, float step) {
    for (std::size_t i = 0; i < p.X.size(); ++i) p.X[i] = float(int(i)) * step + p.Xmin;
}

void finish_grid(Pattern_Record& p) {
    for (std::size_t i = 0; i < p.Y.size(); ++i) {
        const int nc = p.Contributions[i];
        if (nc > 0) {
            p.Y[i] = p.Y[i] / float(nc);
            // The count squared in integers, wide enough for any number of contributions.
            p.Sigma[i] = std::abs(p.Sigma[i]) / float(std::int64_t(nc) * nc);
        } else {
            p.Y[i] = 0.0f;
            p.Sigma[i] = 1.0f;
        }
    }
    set_y_range(p);
}

constexpr int W6_Banks = 9;
constexpr int W6_Cells = 64;
constexpr float W6_Bank_Spacing = 15.0f;
constexpr float W6_Cell_Spacing = 0.125f;
constexpr float K3R_Detector_Spacing = 6.0f;

// One bank of a W6 numor: the angles of all its cells, which cells are usable, and the
// curve of the usable ones.
struct W6_Bank {
    std::array<float, W6_Cells> angle{};
    std::array<bool, W6_Cells> usable{};
    Curve curve;
};

// Bank b of numor num with the normalisation scale M / Monitor; false when the numor cannot
// give it (no monitor, or arrays smaller than the W6 layout), leaving the curve empty.
bool w6_bank(const Powder_Numor_Record& num, int b, float scale, const Powder_Calibration_Record* cal,
             W6_Bank& bank) {
    bank.curve.clear();
    bank.usable.fill(false);
    if (num.Monitor == 0.0f || num.Counts.Rows < W6_Cells || num.Counts.Cols < W6_Banks ||
        num.Frame_Values.Rows < 4 || num.Frame_Values.Cols < 1)
        return false;
    const bool placed = !cal || std::size_t(b) <= cal->Position.size();
    const float p = cal && placed ? cal->Position[std::size_t(b - 1)] : 0.0f;
    const float a0 = num.Frame_Values(4, 1);
    for (int c = 1; c <= W6_Cells; ++c) {
        const float angle = (W6_Bank_Spacing * float(b - 1) + a0) + p + W6_Cell_Spacing * float(c - 1);
        bank.angle[std::size_t(c - 1)] = angle;
        float count = num.Counts(c, b) * scale;
        float e = 1.0f;
        if (cal) {
            if (!placed || !usable_cell(*cal, c, b, e)) continue;
            count = count / std::abs(e);
        }
        bank.usable[std::size_t(c - 1)] = true;
        bank.curve.add(angle, count);
    }
    return true;
}

// The frame angles of the detectors 1..detectors of a K3R numor, angle[(m - 1) * frames + f - 1]
// for detector m and frame f. Without a calibration each further detector stands 6 degrees
// lower, stepped down from detector 1 frame by frame; with one, detector 1 is moved by the
// first position and the others stand at their positions from it.
struct K3R_Angles {
    int frames = 0;
    std::vector<float> angle;
    float at(int m, int f) const { return angle[std::size_t(m - 1) * std::size_t(frames) + std::size_t(f - 1)]; }
};

void k3r_angles(const Powder_Numor_Record& num, int detectors, const Powder_Calibration_Record* cal, K3R_Angles& a) {
    a.frames = num.Frame_Values.Rows >= 4 ? std::min({num.N_Frames, num.Counts.Cols, num.Frame_Values.Cols}) : 0;
    a.frames = std::max(a.frames, 0);
    a.angle.assign(std::size_t(std::max(detectors, 0)) * std::size_t(a.frames), 0.0f);
    for (int f = 1; f <= a.frames; ++f) {
        float angle = num.Frame_Values(4, f);
        if (cal && !cal->Position.empty()) angle = angle + cal->Position[0];
        const float first = angle;
        for (int m = 1; m <= detectors; ++m) {
            if (m > 1) {
                if (!cal)
                    angle = angle - K3R_Detector_Spacing;
                else if (std::size_t(m) <= cal->Position.size())
                    angle = first + cal->Position[std::size_t(m - 1)];
            }
            a.angle[std::size_t(m - 1) * std::size_t(a.frames) + std::size_t(f - 1)] = angle;
        }
    }
}

// The usable frames of numor detector m, each handed to take(angle, count) in frame order,
// and its variance weight. False when the detector is not usable.
template <class Take>
bool k3r_points(const Powder_Numor_Record& num, const K3R_Angles& a, int m, float monitor,
                const Powder_Calibration_Record* cal, float& weight, Take take) {
    weight = 1.0f;
    if (m > num.Counts.Rows) return false;
    float e = 1.0f;
    if (cal) {
        if (cal->Position.empty() || std::size_t(m) > cal->Position.size() || !usable_cell(*cal, 1, m, e))
            return false;
        weight = 1.0f / std::abs(e);
    }
    for (int f = 1; f <= a.frames; ++f) {
        float count = num.Counts(m, f);
        if (cal) {
            const float total = num.Frame_Values(3, f);
            if (total == 0.0f) continue;
            count = (monitor * count) / (e * total);
        }
        take(a.at(m, f), count);
    }
    return true;
}

}  // namespace

namespace {

// The merge of numors of nine banks of 64 cells; the pattern names the instrument given.
void bank_numors_to_pattern(std::span<const Powder_Numor_Record> Numors, int N_Numors, const std::vector<bool>& Active,
                            Pattern_Record& Pattern, std::optional<float> Normalise_To, std::optional<int> Bank,
                            const Powder_Calibration_Record* Calibration, std::string_view instrument) {
    Pattern = Pattern_Record{};
    Clear_FacilityData_Error();
    std::vector<int> list;
    if (!active_list(Numors, N_Numors, Active, list)) return;
    const Powder_Numor_Record& first = Numors[std::size_t(list[0] - 1)];
    const float monitor = Normalise_To ? *Normalise_To : first.Monitor;

    float time = 0.0f;
    Range range;
    W6_Bank bank;
    for (int i : list) {
        const Powder_Numor_Record& num = Numors[std::size_t(i - 1)];
        time += num.Count_Time;
        const float scale = num.Monitor != 0.0f ? monitor / num.Monitor : 0.0f;
        for (int b = 1; b <= W6_Banks; ++b)
            if (w6_bank(num, b, scale, Calibration, bank)) range.take(bank.curve);
    }

    int count = 0;
    if (!grid_count(range, W6_Cell_Spacing, count)) return;
    Pattern_Tools::Make_Pattern(Pattern, count);
    fill_header(Pattern, first, instrument, W6_Cell_Spacing, monitor, time, range);
    start_grid(Pattern, W6_Cell_Spacing);

    for (int i : list) {
        const Powder_Numor_Record& num = Numors[std::size_t(i - 1)];
        const float scale = num.Monitor != 0.0f ? monitor / num.Monitor : 0.0f;
        for (int b = 1; b <= W6_Banks; ++b) {
            if (Bank && *Bank != b) continue;
            if (!w6_bank(num, b, scale, Calibration, bank)) continue;
            add_curve(bank.curve, Pattern, [&](float x, float& w) {
                w = scale;
                if (!Calibration) return true;
                // The grid angle takes from this bank only when the cell it falls in is usable.
                const int j = Numeric_Tools::Bisect_Locate(std::span<const float>(bank.angle), W6_Cells, x);
                if (!bank.usable[std::size_t(j - 1)]) return false;
                w = w / std::abs(Calibration->Efficiency(j, b));
                return true;
            });
        }
    }
    finish_grid(Pattern);
}

}  // namespace

void W6_Numors_To_Pattern(std::span<const Powder_Numor_Record> Numors, int N_Numors, const std::vector<bool>& Active,
                          Pattern_Record& Pattern, std::optional<float> Normalise_To, std::optional<int> Bank,
                          const Powder_Calibration_Record* Calibration) {
    bank_numors_to_pattern(Numors, N_Numors, Active, Pattern, Normalise_To, Bank, Calibration, "W6");
}

void K3R_Numors_To_Pattern(std::span<const Powder_Numor_Record> Numors, int N_Numors, const std::vector<bool>& Active,
                           Pattern_Record& Pattern, std::optional<float> Normalise_To,
                           const Powder_Calibration_Record* Calibration) {
    Pattern = Pattern_Record{};
    Clear_FacilityData_Error();
    std::vector<int> list;
    if (!active_list(Numors, N_Numors, Active, list)) return;
    const Powder_Numor_Record& first = Numors[std::size_t(list[0] - 1)];
    const auto& fv = first.Frame_Values;
    float monitor = 1.0f;
    if (Normalise_To)
        monitor = *Normalise_To;
    else
        monitor = fv.Rows >= 3 && fv.Cols >= 1 ? fv(3, 1) : 0.0f;
    const int detectors = Numors[0].N_Pixels;

    float time = 0.0f;
    Range range;
    Curve curve;
    float weight = 1.0f;
    K3R_Angles angles;
    for (int i : list) {
        const Powder_Numor_Record& num = Numors[std::size_t(i - 1)];
        time += num.Count_Time;
        const int dm = std::min(detectors, num.Counts.Rows);
        k3r_angles(num, dm, Calibration, angles);
        for (int m = dm; m >= 1; --m)
            k3r_points(num, angles, m, monitor, Calibration, weight, [&](float x, float) {
                range.lo = std::min(range.lo, x);
                range.hi = std::max(range.hi, x);
            });
    }

    const float step = fv.Rows >= 4 && fv.Cols >= 2 && first.N_Frames >= 2 ? std::abs(fv(4, 2) - fv(4, 1)) : 0.0f;
    int count = 0;
    if (!grid_count(range, step, count)) return;
    Pattern_Tools::Make_Pattern(Pattern, count);
    fill_header(Pattern, first, "K3R", step, monitor, time, range);
    start_grid(Pattern, step);

    for (int i : list) {
        const Powder_Numor_Record& num = Numors[std::size_t(i - 1)];
        const int dm = std::min(detectors, num.Counts.Rows);
        k3r_angles(num, dm, Calibration, angles);
        for (int m = dm; m >= 1; --m) {
            curve.x.resize(std::size_t(angles.frames));
            curve.y.resize(std::size_t(angles.frames));
            float* const cx = curve.x.data();
            float* const cy = curve.y.data();
            std::size_t used = 0;
            const bool usable = k3r_points(num, angles, m, monitor, Calibration, weight, [&](float x, float y) {
                cx[used] = x;
                cy[used] = y;
                ++used;
            });
            if (!usable) continue;
            curve.x.resize(used);
            curve.y.resize(used);
            add_curve(curve, Pattern, [&](float, float& w) {
                w = weight;
                return true;
            });
        }
    }
    finish_grid(Pattern);
}

void Add_Powder_Numors(std::span<const Powder_Numor_Record> Numors, int N_Numors, const std::vector<bool>& Active,
                       Powder_Numor_Record& Sum, const Powder_Calibration_Record* Calibration) {
    Init_Powder_Numor(Sum);
    Clear_FacilityData_Error();
    if (N_Numors < 1) return Set_FacilityData_Error(" Number of Numors in the List was zero!");
    std::vector<int> list;
    const std::size_t n = std::min({std::size_t(N_Numors), Numors.size(), Active.size()});
    for (std::size_t i = 0; i < n; ++i)
        if (Active[i]) list.push_back(int(i) + 1);
    if (list.empty()) return;
    auto numor = [&](int i) -> const Powder_Numor_Record& { return Numors[std::size_t(i - 1)]; };
    const float wave = numor(list[0]).Wavelength, start = numor(list[0]).Scan_Values[0];
    for (int i : list)
        if (std::abs(wave - numor(i).Wavelength) > 0.1f)
            return Set_FacilityData_Error("Impossible to add the numors selected. Not all Numors have the same Wavelength!");
    for (int i : list)
        if (std::abs(start - numor(i).Scan_Values[0]) > 0.1f)
            return Set_FacilityData_Error("Impossible to add the numors selected. Not all Numors have the same initial Angle!");

    Sum = numor(list[0]);
    Sum.Counts.allocate(Sum.N_Pixels, Sum.N_Frames);
    float monitor = 0.0f, time = 0.0f;
    for (int i : list) {
        const Powder_Numor_Record& num = numor(i);
        monitor += num.Monitor;
        time += num.Count_Time;
        Sum.Monitor = monitor;
        Sum.Count_Time = time;
        if (Sum.Counts.Cols < 1 || num.Counts.Cols < 1) continue;
        // A numor with fewer pixels than the first adds only its own.
        const int pixels = std::min(Sum.Counts.Rows, num.Counts.Rows);
        for (int j = 1; j <= pixels; ++j) {
            float value = num.Counts(j, 1);
            if (Calibration && j <= Calibration->Efficiency.Cols && Calibration->Efficiency.Rows >= 1) {
                // The calibration's unused cells add nothing; pixels beyond it go uncorrected.
                float e = 1.0f;
                if (!usable_cell(*Calibration, 1, j, e)) continue;
                value = value / e;
            }
            Sum.Counts(j, 1) += value;
        }
    }
}

void PowderNumor_To_Pattern(const Powder_Numor_Record& Source_Numor, Pattern_Record& Pattern,
                            std::optional<float> Normalise_To, const Powder_Calibration_Record* Calibration,
                            bool Cal_Positions, bool Cal_Order) {
    Pattern = Pattern_Record{};
    const Powder_Numor_Record& num = Source_Numor;
    const int n = num.N_Pixels;
    Pattern_Tools::Make_Pattern(Pattern, n);
    if (n < 1 || Pattern.X.size() != std::size_t(n)) return;

    const float start = num.Scan_Values[0], step = num.Scan_Values[1];
    const bool by_position = Calibration && Cal_Positions;
    bool ordered = Calibration && (Cal_Positions || Cal_Order);
    if (ordered) {
        // The cell order must name a pixel for every point (and, placed by position, a
        // calibrated one); otherwise every point keeps the numor's own order.
        bool fits = K65_Cell_Order.size() >= std::size_t(n);
        for (int i = 0; fits && i < n; ++i) {
            const int p = K65_Cell_Order[std::size_t(i)];
            fits = p >= 1 && p <= n && (!by_position || std::size_t(p) <= Calibration->Position.size());
        }
        if (!fits) {
            Set_FacilityData_Error(" The cell order of the calibration does not fit the numor");
            ordered = false;
        }
    }
    auto count_of = [&](int p) { return p <= num.Counts.Rows && num.Counts.Cols >= 1 ? num.Counts(p, 1) : 0.0f; };
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = std::size_t(i - 1);
        const int p = ordered ? K65_Cell_Order[k] : i;
        if (ordered && by_position)
            Pattern.X[k] = start + Calibration->Position[std::size_t(p - 1)];
        else
            Pattern.X[k] = start + float(i - 1) * step;
        Pattern.Y[k] = count_of(p);
        Pattern.Sigma[k] = Pattern.Y[k];
        Pattern.Contributions[k] = 1;
    }

    Pattern.Title = numor_title(num);
    Pattern.Probe_Kind = "neutrons_cw";
    Pattern.Scattering_Variable = "2theta";
    Pattern.Instrument = base::trim(base::cut(num.Instrument, Pattern_Tools::Kind_Length));
    Pattern.Monitor = num.Monitor;
    Pattern.Counting_Time = num.Count_Time;
    Pattern.Xmin = start;
    Pattern.Xmax = Pattern.X[std::size_t(n - 1)];
    set_y_range(Pattern);
    Pattern.Step = step;
    Pattern.TSetting = num.Conditions[0];
    Pattern.TSample = num.Conditions[2];
    Pattern.Wave_Constants[0] = num.Wavelength;

    Pattern.Norm_Monitor = num.Monitor;
    if (!Normalise_To) return;
    const float m = *Normalise_To;
    const float divisor = m >= 0.0f ? num.Monitor : num.Count_Time;
    if (divisor == 0.0f) return Set_FacilityData_Error(" Normalisation impossible: Monitor or Time of the numor is zero");
    const float f = std::abs(m) / divisor;
    Pattern.Norm_Monitor = m >= 0.0f ? m : num.Monitor * f;
    for (std::size_t k = 0; k < std::size_t(n); ++k) {
        Pattern.Y[k] = Pattern.Y[k] * f;
        Pattern.Sigma[k] = Pattern.Sigma[k] * (f * f);
    }
}

void PowderNumors_To_Pattern(std::span<const Powder_Numor_Record> Numors, int N_Numors,
                             const std::vector<bool>& Active, Pattern_Record& Pattern,
                             std::optional<float> Normalise_To, std::optional<int> Bank,
                             const Powder_Calibration_Record* Calibration, bool Cal_Positions, bool Cal_Order) {
    Pattern = Pattern_Record{};
    Clear_FacilityData_Error();
    std::vector<int> list;
    if (!active_list(Numors, N_Numors, Active, list)) return;
    const Powder_Numor_Record& first = Numors[std::size_t(list[0] - 1)];
    const Powder_Numor_Record& last = Numors[std::size_t(list.back() - 1)];
    const std::string name =
        base::trim(Text_Tools::To_Upper_Case(base::adjustl(base::pad(base::cut(first.Instrument, 4), 4))));
    if (name.empty()) return Set_FacilityData_Error(" The Instrument name for the first active numor was empty!");

    // K65 numors hold one frame of cells, as M5X and G9F ones do, and K65 calibrations give the
    // cell order of that route; K5 numors have the nine banks of 64 cells of W6.
    if (name == "M5X" || name == "G9F" || name == "K65") {
        Powder_Numor_Record sum;
        Add_Powder_Numors(Numors, N_Numors, Active, sum, Calibration);
        if (!FacilityData_Error)
            PowderNumor_To_Pattern(sum, Pattern, Normalise_To, Calibration, Calibration && Cal_Positions,
                                   Calibration && !Cal_Positions && Cal_Order);
    } else if (name == "K3R") {
        K3R_Numors_To_Pattern(Numors, N_Numors, Active, Pattern, Normalise_To, Calibration);
    } else if (name == "W6" || name == "K5") {
        bank_numors_to_pattern(Numors, N_Numors, Active, Pattern, Normalise_To, Bank, Calibration, name);
    } else {
        // An empty pattern must not pass for a converted one.
        return Set_FacilityData_Error(" No conversion of numors into a pattern for the instrument: " + name);
    }

    const std::string summary = " Numors added from " + base::fmt_I(first.Numor, 7) + " to " + base::fmt_I(last.Numor, 7);
    Pattern.Title = base::trim(base::cut(base::trim(Pattern.Title) + " " + base::trim(summary), Pattern_Tools::Title_Length));
}

}  // namespace FacilityData_Tools
