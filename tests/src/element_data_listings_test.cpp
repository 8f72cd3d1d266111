// The element data listings of H to Cm (neutron data, rare-earth scattering lengths, X-ray
// attenuation, atomic properties), their plot files, the fills they run, and the state the
// keyword lines and the defaults leave for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mendel.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/ElementData_Tables.h"

namespace {

using namespace GLOBAL_VARIABLES;
using ATOME_MODULE::ATOM;
using test_support::lines_of;

// A data line of a plot file: x, y and the label padded to its 64 characters.
std::string data_line(const std::string& xy_and_blanks, const std::string& label) {
    // The padding's trailing blanks are part of the comparison. With an x of 10 characters, a y of
    // 16 and 5 blanks, the label starts at column 31, which is where the X-ray plot test looks for
    // the element symbol.
    return xy_and_blanks + base::pad(label, 64);
}

// A file that cannot be opened gives an empty string and no error. A test that takes the first
// line of the result therefore has to make sure first that there are lines.
std::string file_text(const std::string& name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> file_lines(const std::string& name) { return lines_of(file_text(name)); }

// Keeps the point lines of a plot file: in that format the headings, separators and end mark all
// start with '#'. The empty check has to come first, because l[0] is looked at only for a line
// that has a character.
std::vector<std::string> data_lines_of(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

// Counts whole-line matches, each true comparison adding 1. A line that differs by a single blank,
// or only contains the text, is not counted, so an expected count of 0 rules out the exact line
// only.
int count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
}

// Shared steps for the tests below: run one listing and catch its text, feed one keyword line, or
// choose a nuclide. Plot files are named relative to the current directory, and the checks that
// "." is empty count on each test starting in an empty one.
class ElementDataTest : public test_support::AppTest {
protected:
    // The texts handed to the console writer by one call (its two-blank indent taken off).
    std::vector<std::string> listing(std::string_view kind) {
        // The result is dropped on purpose. Reading the console here takes away whatever earlier
        // calls printed, so that the second read returns the text of this WRITE_DATA alone and the
        // exact line counts in the tests hold.
        console();
        WRITE_DATA(kind);
        std::vector<std::string> out;
        // The length check is needed because substr(2) throws on a line of fewer than two
        // characters. Such a line becomes an empty one and keeps its place, so the line indexes
        // used by the tests do not shift.
        for (const std::string& l : lines_of(console())) out.push_back(l.size() >= 2 ? l.substr(2) : "");
        // Lines of blanks are reduced to empty ones, so the tests can compare a spacer line with
        // "" whatever its width. Lines with text keep their trailing blanks.
        for (std::string& l : out)
            if (base::is_blank(l)) l.clear();
        return out;
    }
    // Taking the text by value gives the call a string variable of its own: callers can pass
    // literals, and nothing done to the text reaches them.
    void keyword_line(std::string text) { IDENTIFICATION_KEYWORDS(text); }
    // Sets the number, the point count and the label together, since the listings are run without
    // the keyword line that would choose a nuclide. n is used as an index into both tables, so it
    // must be a real entry; the test of invalid numbers sets CURRENT_RE_NUMBER directly instead.
    void select_nuclide(int n) {
        ATOME_MODULE::CURRENT_RE_NUMBER = n;
        ATOME_MODULE::CURRENT_RE_N = ATOME_MODULE::RE_N(n);
        ATOME_MODULE::CURRENT_RE_LABEL = ATOME_MODULE::RE_LABEL(n);
    }
};

// The text as it stands after listing() has cut the two-blank indent. The remaining leading blank
// and the trailing one both matter, because count() compares whole lines.
const std::string kWarning = " Warning: Quendral is not installed ";

// ---- Listings ------------------------------------------------------------------------------

TEST_F(ElementDataTest, NeutronListing) {
    const std::vector<std::string> out = listing("neutrons");
    // Four heading lines (three texts and a blank), then one line for each element, so atomic
    // number Z is at out[4 + Z - 1]: iron, 26, is at 4 + 25. ASSERT stops the test here, before a
    // short result could be indexed past its end.
    ASSERT_EQ(out.size(), 4u + 96u);
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 4),
              (std::vector<std::string>{"     Element        coherent scattering length (10-12 cm)",
                                        "                    incoherent scattering cross section (in barns)",
                                        "                    absorption cross section (in barns) for v=2200m/s",
                                        ""}));
    EXPECT_EQ(out[4], "    1     H                    -0.37390       80.26000        0.33260");
    EXPECT_EQ(out[4 + 25], "   26     FE                    0.94500        0.40000        2.56000");
    // Polonium has no tabulated value: listed with zeros.
    EXPECT_EQ(out[4 + 83], "   84     PO                    0.00000        0.00000        0.00000");
    EXPECT_EQ(out.back().substr(0, 14), "   96     CM  ");
    // No plot was requested, so the listing must not leave any file behind.
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(ElementDataTest, RareEarthListings) {
    const std::vector<std::string> head = {"     Element : Gd_157", "",
                                           "       b : neutrons scattering length (10^-12cm)", "",
                                           "            E(ev)     l(A)     Re(b)     Im(b)       |b|", ""};
    select_nuclide(7);
    // Both words print the same table; they differ only in the plot files they make. In the first
    // row the last column is the modulus of the two before it: the square root of 2.436² + 5.467²
    // is 5.985.
    for (std::string_view kind : {"neutrons_RE", "neutrons_RE_ALL"}) {
        const std::vector<std::string> out = listing(kind);
        ASSERT_EQ(out.size(), head.size() + 100) << kind;
        EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 6), head) << kind;
        EXPECT_EQ(out[6], "     1     0.001     9.045    -2.436    -5.467     5.985") << kind;
    }
    // Tables of different lengths, so that the number of rows has to follow the chosen nuclide and
    // not a fixed 100. Where first is null, only the row count and the title are compared.
    const struct {
        int number;
        std::size_t points;
        const char* first;
    } cases[] = {
        {1, 50, "     1     0.010     2.860     0.124    -0.116     0.170"},
        {2, 50, "     1     0.010     2.860    -1.584    -0.830     1.788"},
        {8, 11, nullptr},
        {13, 11, nullptr},
        {14, 50, nullptr},
    };
    for (const auto& c : cases) {
        select_nuclide(c.number);
        const std::vector<std::string> out = listing("neutrons_RE");
        ASSERT_EQ(out.size(), 6 + c.points) << c.number;
        EXPECT_EQ(out[0], "     Element : " + base::trim(ATOME_MODULE::RE_LABEL(c.number)));
        // Without this guard the string would be compared with a null pointer, which is undefined
        // behaviour.
        if (c.first != nullptr) {
            EXPECT_EQ(out[6], c.first) << c.number;
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty("."));

    // No nuclide selected (only a direct call can get here): nothing at all.
    for (int number : {0, 15, -1}) {
        // Only the number changes. The point count and label still describe nuclide 14 from the
        // loop above, so the number alone has to stop the listing. 0 and 15 lie just outside the
        // valid range 1 to 14.
        ATOME_MODULE::CURRENT_RE_NUMBER = number;
        // With the plot requested as well, the empty directory checked after the loop shows that
        // no file is made for an invalid number, not merely that none was asked for.
        DATA_NEUTRONS_PLOT = true;
        EXPECT_TRUE(listing("neutrons_RE").empty()) << number;
        EXPECT_TRUE(listing("neutrons_RE_ALL").empty()) << number;
    }
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(ElementDataTest, XrayListingShowsTheSymbolsInDisplayFormOnly) {
    const std::string header =
        "     Element               Ag             Mo             Cu             Ni             Co             Fe   "
        "          Cr";
    const std::vector<std::string> out = listing("xrays");
    // Two tables with a blank line between them: 3 heading lines and 96 elements, the spacer at
    // index 99, then again 3 and 96, or 199 lines in all. Elements start at index 3 in the first
    // table and at 103 in the second.
    ASSERT_EQ(out.size(), 3u + 96u + 1u + 3u + 96u);
    EXPECT_EQ(out[0], "                    total interaction cross section (in barns)");
    EXPECT_EQ(out[1], header);
    EXPECT_EQ(out[2], "");
    EXPECT_EQ(out[3].substr(0, 15), "    1     H    ");
    EXPECT_EQ(out[3 + 25], "   26     Fe       1800.00000     3490.00000    28000.00000    33500.00000     5310.00000 "
                           "    6590.00000    10400.00000");
    EXPECT_EQ(out[99], "");
    EXPECT_EQ(out[100], "                    Mass attenuation coefficient (cm2/g)");
    EXPECT_EQ(out[101], header);
    EXPECT_EQ(out[102], "");
    EXPECT_EQ(out[103 + 25].substr(0, 14), "   26     Fe  ");
    // -1.00000 is the lower y limit in the plot files of these same two tables, so it may turn up
    // in the plots but must not be printed as a value in the listing.
    for (const std::string& l : out) EXPECT_EQ(l.find("-1.00000"), std::string::npos) << l;
    EXPECT_TRUE(std::filesystem::is_empty("."));

    // The element table keeps its own symbols: the next listing and the element checks see "FE".
    EXPECT_EQ(ATOM(26).SYMBOL, "FE  ");
    // The property listings have only two heading lines, which puts iron at 2 + 25. Its symbol
    // must be in capitals again, although the X-ray listing just printed "Fe".
    EXPECT_EQ(listing("radius")[2 + 25].substr(0, 14), "   26     FE  ");
    std::string symbol;
    bool found = false;
    // The lookup must match "Fe" with the table's "FE  ", which differs in case and padding. It
    // would fail if the display form had been left in the table, or if the comparison took case
    // into account.
    VERIF_ATOMIC_SYMBOL("Fe", symbol, found);
    EXPECT_TRUE(found);
}

TEST_F(ElementDataTest, PropertyListings) {
    // One row for each kind word: the heading it prints and iron's whole line. Whole lines also
    // pin the column layout, including the electron configuration, which is text set in place of a
    // number.
    const struct {
        const char* kind;
        const char* heading;
        const char* iron;
    } cases[] = {
        // Iron's values as the element table and the library table hold them.
        {"radius", "atomic_radius", "   26     FE                    1.24000"},
        {"covalent_radius", "covalent_radius", "   26     FE                    1.17000"},
        {"vdw_radius", "vdw_radius", "   26     FE                    2.44000"},
        {"volume", "atomic_volume", "   26     FE                    7.10000"},
        {"density", "atomic_density", "   26     FE                    7.86000"},
        {"weight", "atomic_weight", "   26     FE                   55.84700"},
        {"electr_config", "electr. configuration", "   26     FE            [Ar] 3d6 4s2"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> out = listing(c.kind);
        ASSERT_EQ(out.size(), 2u + 96u) << c.kind;
        EXPECT_EQ(out[0], std::string("     Element       ") + c.heading) << c.kind;
        EXPECT_EQ(out[1], "") << c.kind;
        EXPECT_EQ(out[2].substr(0, 14), "    1     H   ") << c.kind;
        EXPECT_EQ(out[2 + 25], c.iron) << c.kind;
    }
    // The configuration has no plot and clears the plot request.
    DATA_ATOMIC_PLOT = true;
    // The returned lines are not needed. The call is made for its effect on the plot flag, which
    // was set just before and must be off afterwards.
    listing("electr_config");
    EXPECT_FALSE(DATA_ATOMIC_PLOT);
    EXPECT_TRUE(std::filesystem::is_empty("."));

    // Kind words are compared as written: another case, another spelling or a kind of a
    // listing elsewhere gives nothing.
    for (std::string_view kind : {"NEUTRONS", "Neutrons", "neutron", "XRAYS", "Radius", "atomic_radius", "", "f0_"})
        EXPECT_TRUE(listing(kind).empty()) << kind;
    // Trailing blanks in the kind word do not count, unlike case and spelling: "radius " still
    // gives the full listing of 2 + 96 lines.
    EXPECT_EQ(listing("radius ").size(), 98u);
}

// ---- Plot files ------------------------------------------------------------------------------

TEST_F(ElementDataTest, OnePatternPlotFiles) {
    // The two flags cover the two families of listings. The four calls below then leave eight
    // files: three for the neutron table, three for the nuclide, and one each for radius and
    // density. The console text plays no part here, so WRITE_DATA is called directly.
    DATA_NEUTRONS_PLOT = true;
    DATA_ATOMIC_PLOT = true;
    WRITE_DATA("neutrons");
    select_nuclide(7);
    WRITE_DATA("neutrons_RE");
    WRITE_DATA("radius");
    WRITE_DATA("density");
    const std::string re_x = "#   XMIN XMAX     :    0.00   0.60";
    const std::string z_x = "#   XMIN XMAX     :    0.00  96.10";
    // Each row names a file, heading lines that must appear in the given order with others allowed
    // between them, the number of points and the first data line. A data line may be listed too,
    // as for iron, which ties a point to the value shown in the listing.
    const struct {
        const char* file;
        std::vector<std::string> lines;  // in this order, among the others
        std::size_t points;
        std::string first_data;
    } cases[] = {
        {"neutrons_bcoh.pgf",
         {"# MAIN LEGEND TEXT: Neutron coherent scattering length", "# X LEGEND TEXT   : Atomic number",
          "# Y LEGEND TEXT   : bcoh (10-12 cm)", z_x, "#   YMIN YMAX     :         -0.37390         1.69000",
          "#             TITLE : bcoh_=_f(element)", "#  NUMBER OF POINTS :       96", "#             STYLE : 0",
          data_line(" 26.000000         0.94500     ", "FE  :         0.94500")},
         96, data_line("  1.000000        -0.37390     ", "H   :        -0.37390")},
        {"neutrons_sedinc.pgf",
         {"# MAIN LEGEND TEXT: Neutron incoherent cross section", "# Y LEGEND TEXT   : sed_inc (barns)", z_x,
          "#   YMIN YMAX     :          0.00000        80.26000", "#             STYLE : 1"},
         96, data_line("  1.000000        80.26000     ", "H   :        80.26000")},
        {"neutrons_sea.pgf",
         {"# MAIN LEGEND TEXT: Neutron absorption cross section", z_x,
          "#   YMIN YMAX     :          0.00000     49700.00000", "#             STYLE : 1"},
         96, data_line("  1.000000         0.33260     ", "H   :         0.33260")},
        {"neutrons_Gd_157_mod.pgf",
         {"# DATA FROM:  Atomic data and nuclear data tables 44, 191-207 (1990)",
          "#             Resonance effects in neutron scattering lengths or rare-earth nuclides",
          "#             J.E. Lynn and P.A. Seeger, Los Alamos National Laboratory",
          "# MAIN LEGEND TEXT: Neutron coherent scattering length for Gd_157", "# X LEGEND TEXT   : Energy (ev)",
          "# Y LEGEND TEXT   : |b| (10^-12 cm)", re_x, "#             TITLE : mod_b = f(energy)",
          "#  NUMBER OF POINTS :      100"},
         100, data_line("  0.001000         5.98500     ", "E(ev)=    0.001, l(A)=    9.045, b=    5.985 10^-12cm")},
        {"neutrons_Gd_157_Re.pgf",
         {"# MAIN LEGEND TEXT: Neutron coherent scattering length for Gd_157", re_x,
          "#             TITLE : Re_b = f(energy)"},
         100, data_line("  0.001000        -2.43600     ", "E(ev)=    0.001, l(A)=    9.045, b=   -2.436 10^-12cm")},
        {"neutrons_Gd_157_Im.pgf",
         {"# MAIN LEGEND TEXT: Neutron coherent scattering length for Gd_157", re_x,
          "#             TITLE : Im_b = f(energy)"},
         100, data_line("  0.001000        -5.46700     ", "E(ev)=    0.001, l(A)=    9.045, b=   -5.467 10^-12cm")},
        {"atomic_radius.pgf",
         {"# MAIN LEGEND TEXT: Atomic radius", "# Y LEGEND TEXT   : radius (A)", z_x,
          "#             TITLE : atomic_radius = f(element)",
          data_line(" 26.000000         1.24000     ", "FE  :         1.24000")},
         96, data_line("  1.000000         0.78000     ", "H   :         0.78000")},
        {"atomic_density.pgf",
         {"# MAIN LEGEND TEXT: Atomic density", "#             TITLE : atomic_density = f(element)"},
         96, data_line("  1.000000         0.08990     ", "H   :         0.08990")},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = file_lines(c.file);
        // A missing file reads as no lines at all, and front() and back() on an empty vector are
        // undefined, so the test has to stop here in that case.
        ASSERT_FALSE(lines.empty()) << c.file;
        EXPECT_EQ(lines.front(), "# .PGF (Quendral Graphics file) created by MIRVANTE") << c.file;
        EXPECT_TRUE(test_support::in_order(file_text(c.file), c.lines)) << c.file;
        const std::vector<std::string> data = data_lines_of(lines);
        ASSERT_EQ(data.size(), c.points) << c.file;
        EXPECT_EQ(data.front(), c.first_data) << c.file;
        EXPECT_EQ(lines.back(), "# END OF FILE") << c.file;
        // 96 points marks the element files; the nuclide files have 100 points with energies as x.
        // The first x must read "  1.000000" and the last " 96.000000", with no element skipped or
        // repeated, even those listed with zeros.
        if (c.points == 96) {
            // x is the atomic number in every element plot.
            for (std::size_t i = 0; i < data.size(); ++i)
                EXPECT_EQ(data[i].substr(0, 10), base::fmt_F(static_cast<double>(i + 1), 10, 6)) << c.file;
        }
    }
}

TEST_F(ElementDataTest, ThreePatternRareEarthFile) {
    DATA_NEUTRONS_PLOT = true;
    select_nuclide(7);
    const std::vector<std::string> out = listing("neutrons_RE_ALL");
    EXPECT_EQ(count(out, kWarning), 1);
    EXPECT_EQ(out.back(), "");
    // One file gives one warning, followed by a blank line that closes the output.
    EXPECT_EQ(out[out.size() - 2], kWarning);
    // "neutrons_RE_ALL" puts the three curves into one file; the separate files belong to
    // "neutrons_RE".
    EXPECT_FALSE(std::filesystem::exists("neutrons_Gd_157_mod.pgf"));
    const std::vector<std::string> lines = file_lines("neutrons_Gd_157.pgf");
    const std::vector<std::string> head = {
        "# .PGF (Quendral Graphics file) created by MIRVANTE:",
        "#",
        "# DATA FROM:  Atomic data and nuclear data tables 44, 191-207 (1990)",
        "#             Resonance effects in neutron scattering lengths or rare-earth nuclides",
        "#             J.E. Lynn and P.A. Seeger, Los Alamos National Laboratory",
        "# MAIN LEGEND TEXT: Neutron coherent scattering length for Gd_157",
        "# X LEGEND TEXT   : Energy (ev)",
        "# Y LEGEND TEXT   : b (10^-12 cm) [Re, Im, Mod]",
        "#   XMIN XMAX     :    0.00   0.60",
        "#   YMIN YMAX     :         -7.23500         7.29700",
        "# NUMBER OF PATTERNS: 3",
    };
    // 11 heading lines, three patterns of 8 heading lines and 100 points each, and the end mark:
    // 11 + 3 * 108 + 1 = 336. The exact total is what makes the fixed offsets below valid.
    ASSERT_EQ(lines.size(), head.size() + 3 * (8 + 100) + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), head);
    const char* const titles[] = {"Re_b = f(energy)", "Im_b = f(energy)", "Mod(b) = f(energy)"};
    const std::string first_comments[] = {"E(ev)=    0.001, l(A)=    9.045, Re(b)=   -2.436 10^-12cm",
                                          "E(ev)=    0.001, l(A)=    9.045, Im(b)=   -5.467 10^-12cm",
                                          "E(ev)=    0.001, l(A)=    9.045, |b|=    5.985 10^-12cm"};
    const std::string first_y[] = {"        -2.43600", "        -5.46700", "         5.98500"};
    for (int p = 0; p < 3; ++p) {
        // Patterns start at 11, 119 and 227. Nine lines are compared: the eight of the pattern's
        // heading and its first point, so a wrong column (real part, imaginary part or modulus)
        // under a title is noticed.
        const auto at = lines.begin() + 11 + p * 108;
        EXPECT_EQ(std::vector<std::string>(at, at + 9),
                  (std::vector<std::string>{"#" + std::string(80, '-'), "# >>>>>>>> PATTERN #:      " + std::to_string(p + 1),
                                            std::string("#             TITLE : ") + titles[p],
                                            "#  NUMBER OF POINTS :      100", "#            MARKER : 4",
                                            "#              SIZE : 1.5", "#             STYLE : 1", "#   DATA: X Y COMM",
                                            data_line("  0.001000" + first_y[p] + "     ", first_comments[p])}))
            << p;
    }
    EXPECT_EQ(data_lines_of(lines).size(), 300u);
    EXPECT_EQ(count(lines, "#          RGBCOLOR : RGB(255,  0,  0)"), 0);
    EXPECT_EQ(lines.back(), "# END OF FILE");

    // The shortest table: 11 points in each pattern, the x range from its own energies.
    select_nuclide(8);
    WRITE_DATA("neutrons_RE_ALL");
    const std::vector<std::string> dy = file_lines("neutrons_Dy_164.pgf");
    // Three patterns of 11 points. If the longer table plotted just before had left points behind,
    // there would be more than 33.
    EXPECT_EQ(data_lines_of(dy).size(), 33u);
    EXPECT_EQ(count(dy, "#  NUMBER OF POINTS :       11"), 3);
    EXPECT_EQ(count(dy, "#   XMIN XMAX     :    0.00   0.60"), 1);
}

TEST_F(ElementDataTest, SevenPatternXrayFiles) {
    DATA_XRAYS_PLOT = true;
    const std::vector<std::string> out = listing("xrays");
    // One warning for each of the two files, where the neutron plot gives one for its three.
    EXPECT_EQ(count(out, kWarning), 2);
    const struct {
        const char* file;
        std::vector<std::string> head;
        std::string iron_ag;
    } cases[] = {
        {"X_rays_tics.pgf",
         {"# MAIN LEGEND TEXT: Total X-rays interaction cross section", "# X LEGEND TEXT   : Atomic number",
          "# Y LEGEND TEXT   : barns", "#   XMIN XMAX     :    0.00  96.10",
          "#   YMIN YMAX     :         -1.00000    363000.00000", "# NUMBER OF PATTERNS:      7"},
         data_line(" 26.000000      1800.00000     ", "Fe  :      1800.00000")},
        {"X_rays_mac.pgf",
         {"# MAIN LEGEND TEXT: Mass attenuation coefficient", "# X LEGEND TEXT   : Atomic number",
          "# Y LEGEND TEXT   : cm2/g", "#   XMIN XMAX     :    0.00  96.10",
          "#   YMIN YMAX     :         -1.00000       871.00000", "# NUMBER OF PATTERNS:      7"},
         data_line(" 26.000000        19.40000     ", "Fe  :        19.40000")},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = file_lines(c.file);
        // These files have a shorter heading: 6 lines, then seven patterns of 8 + 96 lines and the
        // end mark, 735 in all. Pattern k therefore starts at 6 + k * 104.
        ASSERT_EQ(lines.size(), 6u + 7u * (8u + 96u) + 1u) << c.file;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), c.head) << c.file;
        const char* const anodes[] = {"Ag", "Mo", "Cu", "Ni", "Co", "Fe", "Cr"};
        for (int k = 0; k < 7; ++k) {
            const auto at = lines.begin() + 6 + k * 104;
            EXPECT_EQ(std::vector<std::string>(at, at + 8),
                      (std::vector<std::string>{"#" + std::string(70, '-'),
                                                "# >>>>>>>> PATTERN #:      " + std::to_string(k + 1),
                                                std::string("#             TITLE : ") + anodes[k],
                                                "#  NUMBER OF POINTS :       96", "#            MARKER : 4",
                                                "#              SIZE : 1.5", "#             STYLE : 1",
                                                "#   DATA: X Y COMM"}))
                << c.file << k;
            // at[8] is the first data line after the pattern's eight heading lines: x takes its
            // first 10 characters, and the symbol starts at 31.
            EXPECT_EQ(at[8].substr(0, 10), "  1.000000") << c.file << k;
            EXPECT_EQ(at[8].substr(31, 4), "H   ") << c.file << k;
        }
        EXPECT_EQ(lines[6 + 8 + 25], c.iron_ag) << c.file;
        EXPECT_EQ(lines.back(), "# END OF FILE") << c.file;
    }
    EXPECT_EQ(ATOM(26).SYMBOL, "FE  ");

    // PLOT only in second place records no plot: nothing written.
    std::filesystem::remove("X_rays_tics.pgf");
    // Both files from the first part have to go, or the final check for an empty directory could
    // not tell an old file from a new one.
    std::filesystem::remove("X_rays_mac.pgf");
    // DATA_XRAYS_PLOT is still on from the start of the test, so this line must switch it off and
    // not just leave it alone.
    keyword_line("DATA_XRAYS X PLOT");
    EXPECT_EQ(count(listing("xrays"), kWarning), 0);
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

// A plot file that cannot be made or written is told for that file only: the listing, the
// other files and their steps go on, and nothing half-written is left or shown.
TEST_F(ElementDataTest, PlotFileThatCannotBeWritten) {
    const std::string refused = "  >> neutrons_bcoh.pgf cannot be written !";
    // A folder with the plot file's name makes opening the file for writing fail, whatever the
    // permissions of the user who runs the test.
    std::filesystem::create_directory("neutrons_bcoh.pgf");
    DATA_NEUTRONS_PLOT = true;
    std::vector<std::string> out = listing("neutrons");
    ASSERT_GE(out.size(), 100u);
    EXPECT_EQ(out[4 + 25], "   26     FE                    0.94500        0.40000        2.56000");
    // After the 4 + 96 listing lines comes the refusal and nothing else. The plot warning must be
    // absent too, even though the other two files are written; the size check above makes begin()
    // + 100 valid.
    EXPECT_EQ(std::vector<std::string>(out.begin() + 100, out.end()), std::vector<std::string>{refused});
    EXPECT_TRUE(std::filesystem::exists("neutrons_sedinc.pgf"));
    EXPECT_TRUE(std::filesystem::exists("neutrons_sea.pgf"));

    // The several-pattern files: a folder in the place of the first, a full device behind the
    // second (it opens, its lines fail).
    std::filesystem::create_directory("X_rays_tics.pgf");
    // On Linux /dev/full accepts the open and refuses the data with "no space left". The failure
    // may show only when buffered text is flushed, so testing the open alone would miss this case.
    std::filesystem::create_symlink("/dev/full", "X_rays_mac.pgf");
    DATA_XRAYS_PLOT = true;
    out = listing("xrays");
    // The 199 lines of a plain X-ray listing plus one refusal for each file. The first comes right
    // after its table, at 99, and moves the spacer to 100 and the second heading to 101; the
    // second closes the output.
    EXPECT_EQ(out.size(), 3u + 96u + 1u + 1u + 3u + 96u + 1u);
    EXPECT_EQ(count(out, "  >> X_rays_tics.pgf cannot be written !"), 1);
    EXPECT_EQ(count(out, "  >> X_rays_mac.pgf cannot be written !"), 1);
    EXPECT_EQ(count(out, kWarning), 0);
    EXPECT_EQ(out[99], "  >> X_rays_tics.pgf cannot be written !");
    EXPECT_EQ(out[101], "                    Mass attenuation coefficient (cm2/g)");
    // is_symlink looks at the link and not at its target, so this holds only if the failed write
    // left the link itself in place.
    EXPECT_TRUE(std::filesystem::is_symlink("X_rays_mac.pgf"));

    select_nuclide(7);
    std::filesystem::create_symlink("/dev/full", "neutrons_Gd_157.pgf");
    out = listing("neutrons_RE_ALL");
    // 6 heading lines, 100 rows and the refusal. The exact size also excludes the plot warning and
    // its blank line.
    EXPECT_EQ(out.size(), 6u + 100u + 1u);
    EXPECT_EQ(out.back(), "  >> neutrons_Gd_157.pgf cannot be written !");

    // The next write of the plot files works again.
    std::filesystem::remove("neutrons_bcoh.pgf");
    out = listing("neutrons");
    EXPECT_EQ(count(out, kWarning), 1);
    // The end mark is the last line written, so finding it shows that the file is complete.
    // Neither the earlier failure nor the still active plot request needed a reset.
    EXPECT_EQ(file_lines("neutrons_bcoh.pgf").back(), "# END OF FILE");
}

// ---- Fills, defaults, keyword lines ------------------------------------------------------------

TEST_F(ElementDataTest, TablesAreFilledOnceBetweenResets) {
    // Run for its side effect: the first listing fills the tables, so the values changed below are
    // overwritten only if a fill runs again.
    listing("neutrons");
    // Changes made after the fills stay: no fill runs again...
    ATOM(26).SYMBOL = "XX  ";
    ATOM(26).RADIUS = 9.0f;
    ATOM(26).B_COH = 9.0f;
    ATOM(26).TICS[0] = 9.0f;
    // ...except the library table, filled at every entry.
    ElementData_Tables::CHEM_INFO(26).COV_RADIUS = 9.0f;
    // The altered symbol and scattering length show up, while the two untouched columns keep their
    // values. The next two listings do the same for the radius and the first X-ray column, there
    // with the symbol as "Xx".
    EXPECT_EQ(listing("neutrons")[4 + 25], "   26     XX                    9.00000        0.40000        2.56000");
    EXPECT_EQ(listing("radius")[2 + 25], "   26     XX                    9.00000");
    EXPECT_EQ(listing("xrays")[3 + 25].substr(0, 29), "   26     Xx          9.00000");
    // The 9.0 put into the library table is gone and iron is back to 1.17, while the symbol, which
    // comes from the element table, is still the altered one.
    EXPECT_EQ(listing("covalent_radius")[2 + 25], "   26     XX                    1.17000");
    // After a reset of the defaults every table is filled again.
    MIRVANTE_INIT();
    // Set again after each reset, so that the test does not depend on the log file setting the
    // defaults leave.
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    EXPECT_EQ(listing("neutrons")[4 + 25], "   26     FE                    0.94500        0.40000        2.56000");
    EXPECT_EQ(listing("radius")[2 + 25], "   26     FE                    1.24000");
    EXPECT_EQ(listing("xrays")[3 + 25].substr(0, 29), "   26     Fe       1800.00000");
    // Any word runs the fills, also one that lists nothing.
    ATOM(26).B_COH = 9.0f;
    MIRVANTE_INIT();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    EXPECT_TRUE(listing("Neutrons").empty());
    // An exact comparison is fine here: the expected literal is a float as well, and no arithmetic
    // is involved. The 9.0 set before the reset is replaced although "Neutrons" printed nothing.
    EXPECT_EQ(ATOM(26).B_COH, 0.945f);
    // The fills also give the plot buffer its size: 100 entries, enough for the 96 elements and
    // for the 100 energies of the longest nuclide table used here.
    EXPECT_EQ(MIRVANTE_MODULE::PGF_DATA.X.size(), 100u);
}

TEST_F(ElementDataTest, DefaultsClearTheRequestsAndKeepTheNuclide) {
    using namespace MIRVANTE_MODULE;
    // Pointers to the flags let one loop set them and another check them. A new request flag that
    // the defaults must clear belongs in this list, otherwise nothing here covers it.
    bool* const flags[] = {&KEYWORD_MENDEL,        &MENDEL_PLOT,           &MENDEL_ALL,
                           &MENDEL_WGT,            &MENDEL_CR,             &MENDEL_VDWR,
                           &MENDEL_VOL,            &MENDEL_IR,             &MENDEL_X,
                           &MENDEL_N,              &MENDEL_EC,             &MENDEL_DENSITY,
                           &MAG_DATA_DEFINED,      &KEYWORD_DATA_NEUTRONS, &DATA_NEUTRONS_PLOT,
                           &DATA_NEUTRONS_PLOT_ALL, &DATA_NEUTRONS_RE_SELECTED, &KEYWORD_DATA_XRAYS,
                           &DATA_XRAYS_PLOT,       &KEYWORD_DATA_ATOMIC,   &DATA_ATOMIC_RADIUS,
                           &DATA_ATOMIC_CR,        &DATA_ATOMIC_VDWR,      &DATA_ATOMIC_VOL,
                           &DATA_ATOMIC_WGT,       &DATA_ATOMIC_DENSITY,   &DATA_ATOMIC_ELECTR_CONFIG,
                           &DATA_ATOMIC_ALL,       &DATA_ATOMIC_PLOT,      &ATOMIC_LABEL_DEFINED,
                           &ATOMIC_FEATURES_DEFINED, &NEUTRON_DATA_DEFINED, &XRAY_DATA_DEFINED};
    // Everything is first given a value other than its default. Otherwise the checks after the
    // reset would also pass for a variable that MIRVANTE_INIT never touches.
    for (bool* f : flags) *f = true;
    NB_MENDEL_ATOM = 3;
    MENDEL_ATOM_LABEL(1) = "FE";
    // Entry 50 lies far beyond the count of 2 set next, so the reset has to clear the whole label
    // table and not just the entries in use.
    SHANNON_ATOM_LABEL(50) = "O-2";
    NB_SHANNON_ATOM = 2;
    MAG_ATOM_LABEL = "MN3+";
    QUENDRAL_EXE = "/opt/quendral/quendral";
    PGF_FILE_NAME = "x.pgf";
    WAVELENGTH_MODULE::X_TARGET(6).label = "Zz";
    MIRVANTE.version = "1.0";
    select_nuclide(7);

    MIRVANTE_INIT();
    // The flags have no names inside the loop, so a failure reports the position in the list
    // above, counted from 0.
    for (std::size_t i = 0; i < std::size(flags); ++i) EXPECT_FALSE(*flags[i]) << "flag " << i;
    EXPECT_EQ(NB_MENDEL_ATOM, 0);
    EXPECT_TRUE(base::is_blank(MENDEL_ATOM_LABEL(1)));
    EXPECT_TRUE(base::is_blank(SHANNON_ATOM_LABEL(50)));
    EXPECT_EQ(NB_SHANNON_ATOM, 0);
    EXPECT_TRUE(base::is_blank(MAG_ATOM_LABEL));
    EXPECT_TRUE(base::is_blank(QUENDRAL_EXE));
    EXPECT_TRUE(base::is_blank(PGF_FILE_NAME));
    std::string anodes;
    // Joining the labels checks their number, order and spelling at once, and shows that the "Zz"
    // put in above is replaced.
    for (const auto& t : WAVELENGTH_MODULE::X_TARGET) anodes += t.label;
    EXPECT_EQ(anodes, "AgMoCuNiCoFeCr");
    EXPECT_EQ(MIRVANTE.version, "26.06");
    // The nuclide is the exception to the reset: number, point count and label all survive, and
    // together, so a later listing still finds a matching set.
    EXPECT_EQ(ATOME_MODULE::CURRENT_RE_NUMBER, 7);
    EXPECT_EQ(ATOME_MODULE::CURRENT_RE_N, 100);
    EXPECT_EQ(base::trim(ATOME_MODULE::CURRENT_RE_LABEL), "Gd_157");
}

TEST_F(ElementDataTest, KeywordLinesRecordWhatTheListingsRead) {
    // The rows depend on their order, since the nuclide carries over. GD157 without the underscore
    // selects nothing, while gd_157 in small letters selects 7. The last line names no nuclide: 7
    // stays selected, but re_given goes back to false, as do both plot flags.
    const struct {
        const char* line;
        int nuclide;  // the selection after the line (it starts at 0)
        bool re_given, plot, plot_all;
    } neutrons[] = {
        {"DATA_NEUTRONS", 0, false, false, false},
        {"DATA_NEUTRONS PLOTS", 0, false, true, false},
        {"DATA_NEUTRONS PLO", 0, false, false, false},
        {"DATA_NEUTRONS PLOT_ALL", 0, false, true, true},
        {"DATA_NEUTRONS GD157 PLOT", 0, false, true, false},
        {"NEUTRON_DATA LU_176 SM_149", 2, true, false, false},
        {"DATA_NEUTRON gd_157 PLOT_all", 7, true, true, true},
        {"NEUTRONS_DATA", 7, false, false, false},
    };
    ATOME_MODULE::CURRENT_RE_NUMBER = 0;  // as at start-up: no nuclide named yet
    for (const auto& c : neutrons) {
        // Only the keyword flag is cleared between rows. The plot flags keep the previous row's
        // values on purpose: "PLO" follows "PLOTS", so it passes only if each line sets them
        // afresh.
        KEYWORD_DATA_NEUTRONS = false;
        keyword_line(c.line);
        EXPECT_TRUE(KEYWORD_DATA_NEUTRONS) << c.line;
        EXPECT_EQ(ATOME_MODULE::CURRENT_RE_NUMBER, c.nuclide) << c.line;
        EXPECT_EQ(DATA_NEUTRONS_RE_SELECTED, c.re_given) << c.line;
        EXPECT_EQ(DATA_NEUTRONS_PLOT, c.plot) << c.line;
        EXPECT_EQ(DATA_NEUTRONS_PLOT_ALL, c.plot_all) << c.line;
    }
    // The second row follows one that switched the plot on, so it also shows that PLOT in second
    // place switches it off. The four spellings of the keyword must all be recognised.
    const struct {
        const char* line;
        bool plot;
    } xrays[] = {{"DATA_XRAYS PLOT", true}, {"XRAYS_DATA X PLOT", false}, {"DATA_XRAY", false}, {"XRAY_DATA PLOT", true}};
    for (const auto& c : xrays) {
        KEYWORD_DATA_XRAYS = false;
        keyword_line(c.line);
        EXPECT_TRUE(KEYWORD_DATA_XRAYS) << c.line;
        EXPECT_EQ(DATA_XRAYS_PLOT, c.plot) << c.line;
    }
    // None of the lines so far may print anything, including those with words that are not taken
    // up, such as PLO, GD157 or X.
    EXPECT_EQ(console(), "");
    // DATA_ATOMIC alone: the warning, and the keyword is not recorded.
    KEYWORD_DATA_ATOMIC = false;
    keyword_line("DATA_ATOMIC");
    // Unlike the neutron and X-ray keywords, this one needs an argument. The whole console text is
    // compared, so the framed warning must be the only output.
    EXPECT_EQ(console(), test_support::framed("  Warning: Argument(s) is(are) mandatory for ATOMIC_DATA keyword ..."));
    EXPECT_FALSE(KEYWORD_DATA_ATOMIC);
}

}  // namespace
