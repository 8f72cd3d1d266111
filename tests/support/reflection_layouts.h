// The reflections of a SHELX HKLF 4 file written in each other layout the FILE keyword reads,
// in the forms the programs of those layouts write: free and semifree SHELX lines, KESTRANE,
// SCALEPACK, SAINT raw, JANA .m91 and .m95, .col and .int files. A cell, where the layout carries one,
// and a wavelength are given by the caller.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// One reflection of an HKLF 4 file, with the texts of its intensity and sigma as written.
struct HklfReflection {
    int h = 0, k = 0, l = 0;
    double f2 = 0, sig = 0;
    std::string f2_text, sig_text;
};

// The reflections of an HKLF 4 file up to its 0 0 0 line.
inline std::vector<HklfReflection> read_hklf4(const std::string& path) {
    std::vector<HklfReflection> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        HklfReflection r;
        if (!(s >> r.h >> r.k >> r.l >> r.f2_text >> r.sig_text)) break;
        if (r.h == 0 && r.k == 0 && r.l == 0) break;
        r.f2 = std::stod(r.f2_text);
        r.sig = std::stod(r.sig_text);
        out.push_back(r);
    }
    return out;
}

enum class ReflectionLayout { free, semifree, kestrane, scalepack, saint_raw, jana_m91, jana_m95, col, int_file };

// Where a layout's reflections begin: the lines before the first one.
inline int header_lines(ReflectionLayout layout) {
    switch (layout) {
        case ReflectionLayout::kestrane:
        case ReflectionLayout::scalepack:
        case ReflectionLayout::int_file: return 3;
        default: return 0;
    }
}

// The line of the file (1-based) that holds reflection n (1-based): its first line in a .m95
// file, where each reflection takes two.
inline int line_of_reflection(ReflectionLayout layout, int n) {
    return layout == ReflectionLayout::jana_m95 ? 2 * n - 1 : header_lines(layout) + n;
}

namespace layouts_detail {

inline std::string printed(const char* format, auto... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Bragg's theta in degrees for a monoclinic cell (beta unique), as the KESTRANE lines give it.
inline double theta_of(const HklfReflection& r, const std::array<double, 6>& c, double wave) {
    const double pi = std::acos(-1.0);
    const double beta = c[4] * pi / 180.0, sb = std::sin(beta);
    const double inv_d2 = (r.h * r.h / (c[0] * c[0]) + r.l * r.l / (c[2] * c[2]) -
                           2.0 * r.h * r.l * std::cos(beta) / (c[0] * c[2])) / (sb * sb) +
                          r.k * r.k / (c[1] * c[1]);
    return std::asin(wave * std::sqrt(inv_d2) / 2.0) * 180.0 / pi;
}

// A real in the Fortran Ew.d form: "0.259000E+01".
inline std::string fortran_e(double v, int w, int d) {
    int exponent = 0;
    double m = std::fabs(v);
    if (m != 0) {
        exponent = static_cast<int>(std::floor(std::log10(m))) + 1;
        m /= std::pow(10.0, exponent);
        if (m >= 1.0) {
            m /= 10;
            ++exponent;
        }
    }
    const std::string body = printed("%s%.*fE%+03d", v < 0 ? "-" : "", d, m, exponent);
    return std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
}

}  // namespace layouts_detail

// The lines of the file of the reflections in the layout. A KESTRANE file's fourth line only
// serves its reader to count columns: the first reflection stands there and is not read.
inline std::vector<std::string> layout_lines(ReflectionLayout layout, const std::vector<HklfReflection>& refs,
                                             const std::array<double, 6>& cell, double wave) {
    using layouts_detail::printed;
    std::vector<std::string> out;
    const std::string cell_text = printed("%g %g %g %g %g %g", cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
    switch (layout) {
        case ReflectionLayout::kestrane:
            out = {"thpp CELL: " + cell_text, "intensities of thpp", "   h   k   l  mult             F2            sig        theta"};
            break;
        case ReflectionLayout::scalepack:
            out = {"    1", " -987", printed("%10.3f%10.3f%10.3f%10.3f%10.3f%10.3f p21/n", cell[0], cell[1], cell[2],
                                             cell[3], cell[4], cell[5])};
            break;
        case ReflectionLayout::int_file:
            out = {"thpp integrated intensities", "(3I4,2F8.2,I4,4F8.2)", printed("%10.5f", wave)};
            break;
        default: break;
    }
    static const char* const cosines = "-0.12345 0.23456-0.34567 0.45678-0.56789 0.67890";
    int n = 0;
    for (const HklfReflection& r : refs) {
        ++n;
        const std::string hkl = printed("%4d%4d%4d", r.h, r.k, r.l);
        switch (layout) {
            case ReflectionLayout::free: out.push_back(printed("%d %d %d ", r.h, r.k, r.l) + r.f2_text + " " + r.sig_text); break;
            case ReflectionLayout::semifree: out.push_back(hkl + " " + r.f2_text + " " + r.sig_text); break;
            case ReflectionLayout::kestrane:
                out.push_back(hkl + printed("%6d%15.3f%15.3f%13.5f%13.5f", 2, r.f2, r.sig,
                                            layouts_detail::theta_of(r, cell, wave), 0.0));
                break;
            case ReflectionLayout::scalepack: out.push_back(hkl + printed("%8.1f%8.1f", r.f2, r.sig)); break;
            case ReflectionLayout::saint_raw:
                out.push_back(hkl + printed("%8.2f%8.2f%4d", r.f2, r.sig, 1 + n % 3) + cosines);
                break;
            case ReflectionLayout::jana_m91: out.push_back(hkl + printed("%9.1f%9.1f", r.f2, r.sig)); break;
            case ReflectionLayout::jana_m95:
                out.push_back(printed("%6d", n) + hkl + printed("%7.2f%7.2f%7.2f%7.2f", 0.0, 0.0, 0.0, 0.0) +
                              layouts_detail::fortran_e(r.f2, 15, 6) + layouts_detail::fortran_e(r.sig, 15, 6) +
                              printed("%10.3f%2d%2d", 0.0, 1, 0));
                out.push_back("      0.000000      0.000000");
                break;
            case ReflectionLayout::col:
                out.push_back(printed("%6d", n) + hkl + printed("%10.2f%10.2f%8.2f%8.2f%8.2f%8.2f", r.f2, r.sig, 0.0, 0.0, 0.0, 0.0));
                break;
            case ReflectionLayout::int_file:
                out.push_back(hkl + printed("%8.2f%8.2f%4d%8.2f%8.2f%8.2f%8.2f", r.f2, r.sig, 1, 0.0, 0.0, 0.0, 0.0));
                break;
        }
    }
    return out;
}

// The lines as the text of a file.
inline std::string joined_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

}  // namespace test_support
