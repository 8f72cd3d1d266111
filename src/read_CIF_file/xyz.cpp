// READ_XYZ: a Cartesian XYZ model listed with each atom's distance to its first atom, and two
// such models compared through these distances.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "zanf/Numeric_Tools.h"

namespace {

// One model: the kept atoms' types (4 characters), coordinates and distances to the first.
// The tables grow with the file.
struct XyzModel {
    // The three tables run in parallel: one index means the same atom in each, in file order, and
    // index 0 is the reference atom of the distances.
    std::vector<std::string> AT_TYPE;
    std::vector<std::array<float, 3>> CART_X;
    std::vector<float> DIST;
};

// Both models are read through this one unit, one after the other, so READ_XYZ closes it before
// returning, also after a line that does not read.
constexpr int kXyzUnit = 24;

void write_trimmed(const std::string& text) {
    IO_MODULE::WRITE_INFO(std::string_view(text).substr(0, static_cast<std::size_t>(base::len_trim(text))));
}

// Reads the named file (found to exist) and lists it. Reading stops at the first line that
// does not read, keeping the atoms read before it.
XyzModel READ_XYZ(const std::string& file_name) {
    using namespace GLOBAL_VARIABLES;
    XyzModel m;
    // A file that cannot be opened gives an empty model, and its count of 0 is still listed.
    if (base::open_unit(kXyzUnit, file_name, base::OpenMode::Old) == 0) {
        std::string line;
        int NBA = 0;
        int line_number = 1;
        // The first line must begin with the atom count. When it does not read, NBA goes back to 0
        // so that the atom loop is skipped.
        if (base::read_line(kXyzUnit, line) != 0 || base::read_free(line, NBA) != 0) {
            MACROS_MODULE::ERROR_MESSAGE(std::to_string(line_number));
            NBA = 0;
        } else {
            ++line_number;
            // A file that ends before its title line holds none of the atoms it counts.
            if (base::read_line(kXyzUnit, line) != 0) {
                MACROS_MODULE::ERROR_MESSAGE(std::to_string(line_number));
                NBA = 0;
            }
        }
        // NBA counts lines of the file, not kept atoms: a skipped hydrogen still uses up one turn.
        // A zero or negative count reads nothing.
        for (int i = 0; i < NBA; ++i) {
            ++line_number;
            std::string type;
            std::array<float, 3> x{};
            if (base::read_line(kXyzUnit, line) != 0 || base::read_free(line, type, x[0], x[1], x[2]) != 0) {
                MACROS_MODULE::ERROR_MESSAGE(std::to_string(line_number));
                break;
            }
            type = base::cut(type, 4);
            // Only a type that is exactly "H" is dropped, so "H1" stays. Skipping before the
            // tables are filled keeps a leading hydrogen from becoming the reference atom when
            // XYZ_H is off.
            if (!XYZ_H && base::trim(type) == "H") continue;
            m.AT_TYPE.push_back(base::pad(type, 4));
            m.CART_X.push_back(x);
        }
        base::close_unit(kXyzUnit);
    }
    const int n = static_cast<int>(m.AT_TYPE.size());
    IO_MODULE::WRITE_INFO("      Number of non Hydrogen atoms: " + base::fmt_I(n, 6));
    IO_MODULE::WRITE_INFO("");
    m.DIST.resize(m.CART_X.size());
    for (int i = 0; i < n; ++i) {
        float s = 0.0f;
        for (int j = 0; j < 3; ++j) {
            // CART_X[0] is reached only when n > 0, so an empty model is harmless here. With the
            // first atom at (0, 0, 0), an atom at (1, 2, 2) gives 1 + 4 + 4 = 9 and a distance of
            // 3; the first atom itself gets 0.
            const float v = m.CART_X[i][j] - m.CART_X[0][j];
            s += v * v;
        }
        m.DIST[i] = std::sqrt(s);
    }
    IO_MODULE::WRITE_INFO("      Interatomic distances towards first atom: ");
    IO_MODULE::WRITE_INFO("");
    std::vector<int> order(m.DIST.size());
    // The order holds atom numbers counted from 1, hence the "- 1" in the listing loop. Without
    // XYZ_SORT it stays 1, 2, 3 and the listing follows the file.
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    if (XYZ_SORT && n > 0) {
        // Only the listing order is sorted. The tables keep file order, which the comparison
        // relies on to pair the atoms of two models.
        Numeric_Tools::SORT(std::span<const float>(m.DIST), n, std::span<int>(order));
        stop_if_sort_had_no_room("ordered_distances");
    }
    for (int k = 0; k < n; ++k) {
        const int i = order[k] - 1;
        std::string s = m.AT_TYPE[i];
        for (float v : m.CART_X[i]) {
            s += "  ";
            s += base::fmt_F(v, 8, 5);
        }
        s += "     ";
        s += base::fmt_F(m.DIST[i], 8, 4);
        write_trimmed(s);
    }
    return m;
}

std::string summary(std::string_view label, float v) {
    std::string s(label);
    s += base::fmt_F(v, 8, 5);
    return s;
}

}  // namespace

void READ_XYZ_INPUT_FILE() {
    using namespace GLOBAL_VARIABLES;
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(base::trim(FILENAME_IN.XYZ), exists, "out");
    if (!exists) return;
    const XyzModel first = READ_XYZ(base::trim(FILENAME_IN.XYZ));
    if (!XYZ_COMPARE) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Enter .XYZ file to compare: ");
    std::string answer;
    IO_MODULE::READ_INPUT_LINE(answer);
    // The answer replaces the first file's name, so FILENAME_IN.XYZ names the second file from
    // here on. A nonzero IER leaves the name empty.
    FILENAME_IN.XYZ = IER == 0 ? base::trim(base::cut(answer, 256)) : std::string();
    MACROS_MODULE::TEST_FILE_EXIST(FILENAME_IN.XYZ, exists, "out");
    if (!exists) return;
    const XyzModel second = READ_XYZ(FILENAME_IN.XYZ);
    const std::size_t n = second.DIST.size();
    // The sizes count kept atoms only, so with XYZ_H off two files that differ just in their
    // hydrogens can still be compared.
    if (n != first.DIST.size()) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! Number of input atoms differ. Compare .XYZ can not be performed !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The first atom has no distance to compare, so a lone atom would leave the mean dividing by n
    // - 1 = 0.
    if (n < 2) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! At least two atoms are needed to compare .XYZ models !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Difference in interatomic distances (in A): ");
    IO_MODULE::WRITE_INFO("");
    float sum = 0.0f, diff_min = 999.0f, diff_max = -999.0f;
    // Starts at 1 because the reference atom's distance is 0 in both models. Atoms are paired by
    // position alone, their types are not checked, and the label takes its types from the second
    // model.
    for (std::size_t k = 1; k < n; ++k) {
        const float diff = second.DIST[k] - first.DIST[k];
        std::string s = " d(" + second.AT_TYPE[0] + "- " + second.AT_TYPE[k] + ") = ";
        s += "   ";
        s += base::fmt_F(diff, 8, 5);
        write_trimmed(s);
        sum += diff;
        // The extremes use absolute values while the sum keeps the signs: differences of 0.02 and
        // -0.05 give a sum of -0.03, a mean of -0.015, a minimum of 0.02 and a maximum of 0.05.
        if (std::fabs(diff) < diff_min) diff_min = std::fabs(diff);
        if (std::fabs(diff) > diff_max) diff_max = std::fabs(diff);
    }
    const float mean = sum / static_cast<float>(n - 1);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(summary("     Sum (d2 - d1)      = ", sum));
    IO_MODULE::WRITE_INFO(summary("        <(d2 - d1)>     = ", mean));
    IO_MODULE::WRITE_INFO(summary("           diff_min     = ", diff_min));
    IO_MODULE::WRITE_INFO(summary("           diff_max     = ", diff_max));
}
