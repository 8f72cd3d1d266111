// Backgrounds from points, from a polynomial and from a background file; the release of the
// point arrays a use does not need.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

// Fills a pattern's background on its own X points, by straight lines between given points or by a
// polynomial, and frees point arrays that a use does without. Load_Background_Points reads a
// two-column file, checks it and passes the columns to one of the two setters. The polynomial
// setter sizes Background itself, while the point setter returns without effect when Background is
// shorter than Npoints, so its caller must allocate first. X must be filled beforehand for both.
// The point setter also needs Positions and X in increasing order, because its search never steps
// back.
void Set_Background_From_Points(Pattern_Record& Pattern, std::vector<float>& Values,
                                std::vector<float>& Positions, int N) {
    const int np = Pattern.Npoints;
    if (N < 1 || Values.size() < static_cast<std::size_t>(N) ||
        Positions.size() < static_cast<std::size_t>(N))
        return;
    const auto need = static_cast<std::size_t>(np > 0 ? np : 0);
    if (Pattern.Background.size() < need || Pattern.X.size() < need) return;
    int n = N;
    // When the last point does not lie beyond Xmax, a point with the same value is added at Xmax,
    // so the line ends flat: a last point (80, 12) with Xmax 100 gains (100, 12). This writes to
    // the caller's vectors and may lengthen them.
    if (Positions[N - 1] <= Pattern.Xmax) {
        const std::size_t grow = static_cast<std::size_t>(N) + 1;
        if (Values.size() < grow) Values.resize(grow);
        if (Positions.size() < grow) Positions.resize(grow);
        Positions[N] = Pattern.Xmax;
        Values[N] = Values[N - 1];
        n = N + 1;
    }
    // Taken only after the resizes above, which may move the storage.
    const float* pos = Positions.data();
    const float* val = Values.data();
    int k = 1;  // 0-based upper end of the bracket, moving forward with X
    for (int i = 0; i < np; ++i) {
        const float x = Pattern.X[i];
        // Before the first point the first value is held: the line through the first two
        // points extended backwards would invent a slope there.
        if (x < pos[0]) {
            Pattern.Background[i] = val[0];
            continue;
        }
        while (k < n && pos[k] <= x) ++k;
        if (k < n) {
            // k starts at 1 and only grows, so k - 1 is a valid index. Between (10, 100) and (20,
            // 140) the slope is 4, and x = 15 gives 120. Points closer than 1.0e-4 get slope 0,
            // which avoids dividing by nearly nothing.
            const float d = pos[k] - pos[k - 1];
            const float slope = std::fabs(d) > 1.0e-4f ? (val[k] - val[k - 1]) / d : 0.0f;
            Pattern.Background[i] = val[k - 1] + (x - pos[k - 1]) * slope;
        } else {
            Pattern.Background[i] = val[n - 1];
        }
    }
}

void Set_Background_Polynomial(Pattern_Record& Pattern, float Position,
                               std::span<const float> Coefficients, int N) {
    const int np = Pattern.Npoints;
    if (np > 0 && Pattern.X.size() < static_cast<std::size_t>(np)) return;
    Pattern.Background.assign(static_cast<std::size_t>(np > 0 ? np : 0), 0.0f);
    Pattern.Has_Background = Pattern.Background_Allocated = true;
    const int nc = std::min<int>(N, static_cast<int>(Coefficients.size()));
    // A zero Position would divide by zero below; the background then stays at the zeros just
    // assigned.
    if (np < 1 || nc < 1 || Position == 0.0f) return;
    for (int i = 0; i < np; ++i) {
        const float t = Pattern.X[i] / Position - 1.0f;
        float b = 0.0f;
        // Horner's scheme from the highest coefficient down, Coefficients[0] being the constant
        // term. With X = 75, Position = 50 and coefficients 1, 2, 4, t is 0.5 and b runs 4, 4, 3.
        for (int j = nc - 1; j >= 0; --j) b = b * t + Coefficients[j];
        Pattern.Background[i] = b;
    }
}

void Load_Background_Points(std::string_view File_Name, std::string_view Mode,
                            Pattern_Record& Pattern) {
    Clear_Pattern_Error();
    const std::string name(File_Name.substr(0, base::len_trim(File_Name)));
    if (!base::file_exists(name)) {
        detail::set_pattern_error(" The file " + name + " doesn't exist");
        return;
    }
    const int unit = Text_Tools::Free_Logical_Unit();
    if (unit < 0 || base::open_unit(unit, name, base::OpenMode::Old) != 0) {
        detail::set_pattern_error(" Error opening the file: " + name);
        return;
    }
    // One rule for every line: blank lines and lines whose first non-blank character is "!"
    // or "#" are skipped, every other line holds two numbers (the rest of it is ignored).
    std::vector<float> xb, yb;
    std::string_view line;
    while (base::read_line_view(unit, line) == 0) {
        line = line.substr(0, 132);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '!' || line[first] == '#') continue;
        float a = 0.0f, b = 0.0f;
        if (base::read_free(line, a, b) != 0) {
            base::close_unit(unit);
            detail::set_pattern_error(" Error reading background file!");
            return;
        }
        xb.push_back(a);
        yb.push_back(b);
    }
    base::close_unit(unit);

    // Only the first three characters count, in either case, so "polynomial" selects POL; a
    // shorter word is padded with blanks.
    std::string mode(Mode.substr(0, 3));
    mode.resize(3, ' ');
    mode = Text_Tools::To_Upper_Case(mode);
    const auto need = static_cast<std::size_t>(Pattern.Npoints > 0 ? Pattern.Npoints : 0);
    if (mode == "POL") {
        if (Pattern.X.size() < need) {
            detail::set_pattern_error("No Pattern points are defined");
            return;
        }
        // The first column holds the coefficients, constant term first. The second must be
        // readable but is not used in this mode.
        Set_Background_Polynomial(Pattern, 50.0f, xb, static_cast<int>(xb.size()));
    } else if (mode == "INT") {
        if (xb.empty()) {
            detail::set_pattern_error(" No background points in the file: " + name);
            return;
        }
        // The polyline runs through the points in order of their positions.
        if (!detail::abscissae_increase(xb.data(), xb.size(), " Error reading background file")) return;
        if (Pattern.Npoints < 1 || Pattern.X.size() < need) {
            detail::set_pattern_error("No Pattern points are defined");
            return;
        }
        // The point setter does not allocate, so Background must have its full size before the
        // call.
        if (Pattern.Background.size() != need) {
            Pattern.Background.assign(need, 0.0f);
            Pattern.Has_Background = Pattern.Background_Allocated = true;
        }
        const int n = static_cast<int>(yb.size());
        Set_Background_From_Points(Pattern, yb, xb, n);
    } else {
        detail::set_pattern_error(" Not a valid mode");
    }
}

namespace {
// Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
template <class T>
void release(std::vector<T>& v) { std::vector<T>().swap(v); }
}  // namespace

void Release_Pattern_Arrays(Pattern_Record& Pattern, std::string_view Mode) {
    const std::string word = Text_Tools::To_Upper_Case(Mode.substr(0, base::len_trim(Mode)));
    auto calc = [&] {
        release(Pattern.Y_Calc);
        Pattern.Has_Y_Calc = Pattern.Y_Calc_Allocated = false;
    };
    auto background = [&] {
        release(Pattern.Background);
        Pattern.Has_Background = Pattern.Background_Allocated = false;
    };
    auto sigma = [&] {
        release(Pattern.Sigma);
        Pattern.Has_Sigma = Pattern.Sigma_Allocated = false;
    };
    auto status = [&] {
        release(Pattern.Point_Status);
        Pattern.Point_Status_Allocated = false;
    };
    // The flags fall together with their arrays. DATAS differs from DATA in keeping Sigma, and a
    // word not listed here releases nothing.
    if (word == "DATA") {
        calc(); background(); sigma(); status();
    } else if (word == "DATAS") {
        calc(); background(); status();
    } else if (word == "RIETV") {
        status();
    } else if (word == "GRAPH") {
        calc(); background();
    }
}

}  // namespace Pattern_Tools
