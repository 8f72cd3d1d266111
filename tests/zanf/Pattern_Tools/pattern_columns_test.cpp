// Files of points in columns read by the XY-sigma reader, each a small change of one
// diffractometer export (tests/data/pattern/si_111.xy: two comment lines, then 2theta and
// counts): one layout of columns for the whole file, fixed by its first data line, and
// abscissae that increase, whatever the layout.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pattern_fixture.h"

using namespace Pattern_Tools;

namespace {

// A file that cannot be opened gives an empty list, which the test catches by its check of 26
// lines.
std::vector<std::string> fixture_lines() {
    std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/pattern/si_111.xy");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// The export with a standard deviation, the square root of the counts, on every data line.
std::vector<std::string> with_sigma(std::vector<std::string> lines) {
    // The list came in by value, so the caller's lines stay as they were. Empty and comment lines
    // are passed over but kept, so line numbers agree between the two versions.
    for (std::string& l : lines) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream in(l);
        float x = 0.0f, y = 0.0f;
        in >> x >> y;
        std::ostringstream out;
        out.setf(std::ios::fixed);
        // Two decimals, so 120 counts give 10.95 and not 10.954. The expected variances further
        // down repeat this rounding.
        out.precision(2);
        out << ' ' << std::sqrt(y);
        l += out.str();
    }
    return lines;
}

}  // namespace

using PatternColumns = PatternFolder;

TEST_F(PatternColumns, OneLayoutAndIncreasingAbscissae) {
    const std::vector<std::string> two = fixture_lines();
    // Two comment lines and 24 points. The line numbers and point numbers in the cases rest on
    // this: point n stands on line n + 2.
    ASSERT_EQ(two.size(), 26u);
    ASSERT_EQ(two[9], "28.14 125");
    const std::vector<std::string> three = with_sigma(two);
    ASSERT_EQ(three[2], "28.00 120 10.95");
    // Line n of the file is entry n - 1.
    const auto change = [](std::vector<std::string> lines, std::size_t line, const std::string& text) {
        // The message texts count lines from 1, and so do the cases.
        lines[line - 1] = text;
        return lines;
    };
    const auto insert = [](std::vector<std::string> lines, std::size_t line, const std::string& text) {
        lines.insert(lines.begin() + static_cast<long>(line - 1), text);
        return lines;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* message;  // empty: read
    };
    std::vector<std::string> xydata = {"XYDATA", "TITLE Si 111", "Scattering variable: 2theta", "Legend_X 2theta",
                                       "TEMP 295", "INTER 1.0 1.0 0 0.02"};
    for (std::size_t i = 2; i < three.size(); ++i) xydata.push_back(three[i]);
    const Case cases[] = {
        {"two columns as exported", two, ""},
        {"three columns", three, ""},
        {"a stray third number on one line of two", change(two, 10, "28.14 125 11"),
         " Error in profile DATA file: line 10 holds 3 columns, the first data line (line 3) 2"},
        {"a comment line among the points counts as a line", insert(change(two, 10, "28.14 125 11"), 5, "# moved"),
         " Error in profile DATA file: line 11 holds 3 columns, the first data line (line 3) 2"},
        {"a first data line with a stray number", change(two, 3, "28.00 120 3"),
         " Error in profile DATA file: line 4 holds 2 columns, the first data line (line 3) 3"},
        {"a standard deviation missing on one line of three", change(three, 20, "28.34 727"),
         " Error in profile DATA file: line 20 holds 2 columns, the first data line (line 3) 3"},
        {"a stray fourth number is the calculated intensity: another layout", change(three, 8, "28.10 122 11.05 7"),
         " Error in profile DATA file: line 8 holds 4 columns, the first data line (line 3) 3"},
        {"two steps swapped in two columns", change(change(two, 12, "28.20 125"), 13, "28.18 128"),
         " Error in profile DATA file: the abscissa does not increase at point 11"},
        {"a step repeated in two columns", change(two, 15, "28.22 136"),
         " Error in profile DATA file: the abscissa does not increase at point 13"},
        {"two steps swapped in three columns", change(change(three, 12, "28.20 125 11.18"), 13, "28.18 128 11.31"),
         " Error in profile DATA file: the abscissa does not increase at point 11"},
        {"the XYDATA layout", xydata, ""},
        {"the XYDATA layout, a deviation missing", change(xydata, 16, "28.20 125"),
         " Error in profile DATA file: line 16 holds 2 columns, the first data line (line 7) 3"},
    };
    for (const Case& c : cases) {
        write_text("si.xy", joined(c.lines));
        Pattern_Record p;
        Load_Pattern_File("si.xy", p, "XYSIGMA");
        // Cases that must fail end here, since the record has nothing to check after a refusal.
        if (*c.message != '\0') {
            EXPECT_TRUE(Pattern_Error) << c.what;
            EXPECT_EQ(message(), c.message) << c.what;
            continue;
        }
        ASSERT_FALSE(Pattern_Error) << c.what << ": " << message();
        ASSERT_EQ(p.Npoints, 24) << c.what;
        EXPECT_FLOAT_EQ(p.Xmin, 28.0f) << c.what;
        EXPECT_FLOAT_EQ(p.Xmax, 28.46f) << c.what;
        // Two columns: counting statistics, the variance of each point its counts; three:
        // the square of its deviation.
        const bool sigma = c.lines.size() != two.size() || c.lines[2] != two[2];
        // Points 1, 8 and 23, two near the start and one near the end.
        for (int i : {0, 7, 22}) {
            const std::size_t k = static_cast<std::size_t>(i);
            // Repeats the rounding of with_sigma before squaring: 120 counts give 10.95 and a
            // variance of 119.9025. In two columns the variance is 120 itself. The tolerance below
            // is relative, because the counts run from about a hundred into the thousands.
            const float expected = sigma ? std::pow(std::round(std::sqrt(p.Y[k]) * 100.0f) / 100.0f, 2.0f) : p.Y[k];
            EXPECT_NEAR(p.Sigma[k], expected, 1e-3f * expected) << c.what << " point " << i + 1;
        }
        EXPECT_EQ(p.Y[22], 2520.0f) << c.what;
    }
}
