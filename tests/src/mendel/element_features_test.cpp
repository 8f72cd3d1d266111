// MENDEL: the element blocks for each selection word, the label forms, the X-ray factor
// blocks with their plot file, and the labels that end the listing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mendel.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/ElementData_Tables.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::lines_of;
using Lines = std::vector<std::string>;

// Runs MENDEL commands and compares the printed listing with the expected lines, blank lines and
// column padding included. A command is parsed into the globals of GLOBAL_VARIABLES, the text
// printed so far is dropped, and the listing is run and captured with its indent removed. Single
// block writers can also be called directly; they then work with whatever the globals and tables
// hold at that moment. The derived fixture fills the X-ray tables for such direct calls and also
// covers the plot file and the start of the plotting program. The plot tests work in the current
// folder, which they expect to be empty at the start.
class ElementFeaturesTest : public test_support::AppTest {
protected:
    // The texts handed to the console writer (its two-blank indent taken off).
    Lines captured() {
        Lines out;
        // substr(2) throws when a line has fewer than two characters, so blank lines are turned
        // into empty ones first. Blank lines of different lengths therefore compare equal, while
        // trailing blanks of a printed line stay and count in the comparisons.
        for (const std::string& l : lines_of(console())) out.push_back(base::is_blank(l) ? "" : l.substr(2));
        return out;
    }
    // A MENDEL line as the dispatcher runs it: recorded, then listed when it holds a label.
    Lines mendel(std::string args) {
        std::string line = "MENDEL " + args;
        IDENTIFICATION_KEYWORDS(line);
        // Takes away what the parsing printed, so that the result holds the listing alone.
        console();
        // A command that leaves no label recorded lists nothing, and the result is then an empty
        // list.
        if (NB_MENDEL_ATOM != 0) WRITE_ATOMIC_FEATURES();
        return captured();
    }
    // Runs one writer without parsing a command, so selection words, labels and the plot switch
    // keep the values that earlier steps of the same test gave them.
    template <class F>
    Lines run(F f) {
        console();
        f();
        return captured();
    }
};

// Matches whole lines, not parts of them: a different indent or number of padding blanks makes the
// search fail.
bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The end is clipped to the list, so asking for 10 lines of a list of 4 gives 4 and a failed
// comparison instead of a read past the end. The start is not clipped and must lie within the
// list.
Lines slice(const Lines& lines, std::size_t from, std::size_t n) {
    return Lines(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(std::min(from + n, lines.size())));
}

// The block includes the blank line before and after it. Its numbers hang together: 0.9450 in
// units of 10-12 cm is 9.4500 fm, and the coherent cross section is 4 pi b squared, 12.566 x
// 0.9450 x 0.9450 = 11.222 barns.
const Lines kNeutronsFe = {"",
                           "   . Neutron data: ",
                           "    . coherent scattering length:               0.9450 10-12 cm (9.4500 fm)",
                           "    . coherent scattering cross section:        11.222 barns",
                           "    . incoherent scattering cross section:      0.4000 barns",
                           "    . absorption cross section (v=2200m/s):     2.5600 barns",
                           ""};

TEST_F(ElementFeaturesTest, LabelFormsListTheSameIron) {
    const Lines fe = mendel("FE");
    // Guards the comparisons below: if the reference were cut down to a few lines, equal but
    // nearly empty listings would pass.
    ASSERT_GT(fe.size(), 60u);
    EXPECT_EQ(slice(fe, 0, 3), (Lines{"", "  >> Fe  :", ""}));
    const struct {
        const char* args;
        const char* label;  // set over the recorded one when not null: a label in lower case
        // The heading is the one line that follows the typed form: a number stays a number, the
        // place of the charge is kept (Fe3+ or Fe+3), and the X after FE3+ is dropped.
        const char* heading;
    } cases[] = {{"FE", "fe", "  >> Fe  :"}, {"26", nullptr, "  >> 26  :"}, {"FE3+", nullptr, "  >> Fe3+:"},
                 {"FE3+X", nullptr, "  >> Fe3+:"}, {"FE+3", nullptr, "  >> Fe+3:"}};
    for (const auto& c : cases) {
        Lines out;
        if (c.label != nullptr) {
            std::string line = std::string("MENDEL ") + c.args;
            IDENTIFICATION_KEYWORDS(line);
            // Slot 1 is overwritten after the parsing, so the writer itself receives the
            // lower-case text.
            MENDEL_ATOM_LABEL(1) = c.label;
            out = run([] { WRITE_ATOMIC_FEATURES(); });
        } else {
            out = mendel(c.args);
        }
        // Stops the test on a length difference, so that the heading at index 1 can be read and
        // replaced below.
        ASSERT_EQ(out.size(), fe.size()) << c.args;
        EXPECT_EQ(out[1], c.heading) << c.args;
        // With the heading replaced by the reference one, the equality below covers the remaining
        // lines of the listing.
        out[1] = fe[1];
        EXPECT_EQ(out, fe) << c.args;
    }
}

TEST_F(ElementFeaturesTest, SelectionWords) {
    // These seven lines open the listings whose values come from neither ZANF nor PLATON. Both
    // source headings are printed even when nothing follows under them.
    const Lines heads = {"", "  >> Fe  :", "", "", "   . Atomic features [from ZANF]:", "",
                         "   . Atomic features [from PLATON]:"};
    Lines expected = heads;
    expected.insert(expected.end(), kNeutronsFe.begin(), kNeutronsFe.end());
    EXPECT_EQ(mendel("FE ONLY_N"), expected);
    EXPECT_EQ(mendel("FE EXTRACT_N"), expected);

    expected = heads;
    // Density and electronic configuration follow the PLATON heading directly, without the blank
    // line that opens the neutron block.
    expected.push_back("    . Atomic density           :   7.8600");
    EXPECT_EQ(mendel("FE ONLY_DENSITY"), expected);
    // Replaces the density line, so the list again holds the seven opening lines and one value.
    expected.back() = "    . Electronic configuration : [Ar] 3d6 4s2";
    EXPECT_EQ(mendel("FE ONLY_EC"), expected);

    // Weight: the library's, then the PLATON set's in the short layout.
    EXPECT_EQ(mendel("FE ONLY_WGT"), (Lines{"", "  >> Fe  :", "", "", "   . Atomic features [from ZANF]:",
                                            "    . Atomic weight            :  55.8470", "",
                                            "   . Atomic features [from PLATON]:",
                                            "    . Atomic weight            :  55.8450"}));
    EXPECT_EQ(mendel("FE ONLY_VDWR"), (Lines{"", "  >> Fe  :", "", "", "   . Atomic features [from ZANF]:",
                                             "    . van der Waals radius (A) :   2.4400", "",
                                             "   . Atomic features [from PLATON]:",
                                             "    . van der Waals radius (A) :   2.1400"}));
    EXPECT_EQ(mendel("FE ONLY_VOL"), (Lines{"", "  >> Fe  :", "", "", "   . Atomic features [from ZANF]:",
                                            "    . Atomic volume (A3)       :   7.1000", "",
                                            "   . Atomic features [from PLATON]:",
                                            "    . Atomic volume (A3)       :  30.4000"}));
    // Helium's PLATON set has no volume (0, under the 0.01 threshold).
    EXPECT_EQ(mendel("HE ONLY_VOL").back(), "   . Atomic features [from PLATON]:");
    // States and radii are paired by column: state 2 has 0.7600 and state 3 has 0.6400. PLATON
    // adds no line for this word.
    EXPECT_EQ(mendel("FE ONLY_IR"), (Lines{"", "  >> Fe  :", "", "", "   . Atomic features [from ZANF]:",
                                           "    . Oxydation state          :   2  3",
                                           "    . Ionic radius (A)         :   0.7600  0.6400", "",
                                           "   . Atomic features [from PLATON]:"}));

    // X-ray data: the own table's group, then both X-ray blocks; no density, no neutrons.
    const Lines x = mendel("FE EXTRACT_X");
    EXPECT_EQ(slice(x, 0, 10), (Lines{"", "  >> Fe  :", "", "", "   . Atomic features [from ZANF]:", "",
                                      "   . Atomic features [from PLATON]:", "   . X-rays data: ",
                                      "      - Mass Attenuation Coefficient:",
                                      "        . for Ag Ka:       19.400 cm2/g"}));
    // The seven anode lines run from Ag at index 9 to Cr at index 15. The cross sections repeat
    // the same order from index 17 to 23, behind their own heading at 16.
    EXPECT_EQ(x[15], "        . for Cr Ka:      113.000 cm2/g");
    EXPECT_EQ(x[16], "      - Total interaction cross sections:");
    EXPECT_EQ(x[17], "        . for Ag Ka:       1800.000 barns");
    EXPECT_EQ(x[23], "        . for Cr Ka:      10400.000 barns");
    EXPECT_EQ(x[24], "");
    EXPECT_EQ(x[25], "  . Coefficients for calculating the X-ray scattering factors");
    EXPECT_EQ(x.back(), "");
    // Counted from the end, so these checks do not depend on how many lines the form factor block
    // takes in between.
    EXPECT_EQ(x[x.size() - 3], "    Fp coef:       -1.339    -2.095    -1.179     0.301     0.244");
    EXPECT_EQ(x[x.size() - 2], "    Fpp coef:       0.764     0.566     3.204     0.845     0.545");
    EXPECT_FALSE(has(x, "   . Neutron data: "));
    EXPECT_EQ(mendel("FE ONLY_X"), x);
}

TEST_F(ElementFeaturesTest, LibraryAndPlatonBlocksOfOtherElements) {
    // Carbon, full listing: three oxidation states in the library table, the last without a
    // radius; the PLATON set whole.
    const Lines c = mendel("C");
    // Without a selection word the PLATON block has its long layout: each value names a reference,
    // the references are listed after it, and the weight has six decimals (12.011000) where
    // ONLY_WGT prints four.
    EXPECT_EQ(slice(c, 0, 21),
              (Lines{"", "  >> C   :", "", "     . Symbol                   : C",
                     "     . Name                     : Carbon", "     . Atomic number            :   6", "",
                     "   . Atomic features [from ZANF]:", "    . Atomic weight            :  12.0110",
                     "    . Covalent radius (A)      :   0.7700", "    . van der Waals radius (A) :   1.7000",
                     "    . Atomic volume (A3)       :   5.3000", "    . Oxydation state          :   2 -4  4",
                     "    . Ionic radius (A)         :   2.6000  0.1500  0.0000", "",
                     "   . Atomic features [from PLATON]:",
                     "    . van der Waals radius (A)   [ref. 1]:   1.7000",
                     "    . covalent radius            [ref. 2]:   0.6800",
                     "    . average atomic volume (A3) [ref. 3]:  13.8700",
                     "    . atomic weight              [ref. 4]:  12.011000", ""}));
    EXPECT_EQ(slice(c, 21, 5), (Lines{"      - ref. 1: A. Author, J. Chem. Phys.(1964),68,441-451",
                                      "      - ref. 2: A. Author (PLATON.f, 2024)",
                                      "      - ref. 3: A. Author (2002). Acta Cryst. B58, 489-493",
                                      "      - ref. 4: Inorg. Chim. Acta 217 (1994) 217-218", ""}));
    // Hydrogen: a negative state right-aligned, and a radius of 0 printed.
    const Lines h = mendel("H ONLY_IR");
    EXPECT_TRUE(has(h, "    . Oxydation state          :  -1  1"));
    EXPECT_TRUE(has(h, "    . Ionic radius (A)         :   2.0800  0.0000"));
    // Helium: no oxidation state; the full PLATON listing prints its zeros.
    const Lines he = mendel("HE");
    // Searches for part of a line, so the check holds whatever the spacing or values of an
    // oxidation line would be.
    EXPECT_FALSE(std::any_of(he.begin(), he.end(), [](const std::string& l) { return l.find("Oxydation") != std::string::npos; }));
    EXPECT_TRUE(has(he, "    . covalent radius            [ref. 2]:   0.0000"));
    EXPECT_TRUE(has(he, "    . average atomic volume (A3) [ref. 3]:   0.0000"));
    // The short layout leaves out a PLATON value of zero, while the full listing above prints the
    // same covalent radius as 0.0000.
    EXPECT_EQ(mendel("HE ONLY_CR"), (Lines{"", "  >> He  :", "", "", "   . Atomic features [from ZANF]:",
                                           "    . Covalent radius (A)      :   0.9300", "",
                                           "   . Atomic features [from PLATON]:"}));
    // Lawrencium is held as LR in both tables.
    const Lines lr = mendel("LR ONLY_WGT");
    EXPECT_EQ(lr[1], "  >> Lr  :");
    // The first 33 characters reach up to the value, so the weight line must be there but its
    // number is left open.
    EXPECT_EQ(lr[5].substr(0, 33), "    . Atomic weight            : ");
}

TEST_F(ElementFeaturesTest, SymbolWithoutRecords) {
    // Parsing a plain command leaves the selection globals as for a full listing. The writers
    // below are called directly, so the element table is filled by hand.
    std::string line = "MENDEL FE";
    IDENTIFICATION_KEYWORDS(line);
    ElementData_Tables::Fill_ChemInfo_Table();
    // The three writers answer an unknown symbol differently: ZANF prints its heading and a
    // message, PLATON its heading alone, and the own table nothing at all.
    EXPECT_EQ(run([] { WRITE_ATOMIC_FEATURES_FROM_ZANF("ZZ"); }),
              (Lines{"", "   . Atomic features [from ZANF]:", "    . no record in the ZANF element table"}));
    EXPECT_EQ(run([] { WRITE_ATOMIC_FEATURES_FROM_PLATON("ZZ"); }), (Lines{"", "   . Atomic features [from PLATON]:"}));
    EXPECT_EQ(run([] { WRITE_ATOMIC_FEATURES_FROM_ATOME_MODULE("ZZ"); }), Lines{});
}

TEST_F(ElementFeaturesTest, Deuterium) {
    // The letter and the number 201 reach the same record, which is listed with atomic number 1.
    for (const char* label : {"D", "201"}) {
        const Lines d = mendel(label);
        EXPECT_EQ(slice(d, 3, 3), (Lines{"     . Symbol                   : D", "     . Name                     : Deuterium",
                                         "     . Atomic number            :   1"}))
            << label;
        // The block is found by its heading because the number of lines before it depends on the
        // element. The check for the end must come before the iterator is moved.
        const auto n = std::find(d.begin(), d.end(), "   . Neutron data: ");
        ASSERT_NE(n, d.end());
        // The own table's block ends after its neutron group: the form factor of record d follows.
        EXPECT_EQ(Lines(n, n + 8),
                  (Lines{"   . Neutron data: ", "    . coherent scattering length:               0.6671 10-12 cm (6.6710 fm)",
                         "    . coherent scattering cross section:         5.592 barns",
                         "    . incoherent scattering cross section:      2.0500 barns",
                         "    . absorption cross section (v=2200m/s):     0.0005 barns", "", "",
                         "  . Coefficients for calculating the X-ray scattering factors"}))
            << label;
        EXPECT_TRUE(has(d, "    Element: D")) << label;
        EXPECT_EQ(slice(d, d.size() - 3, 3), (Lines{"", "  . Values of Delta_Fp and Delta_Fpp not tabulated for: D", ""}))
            << label;
    }
    // X-ray data only: the own table's group is printed for deuterium too.
    const Lines x = mendel("D ONLY_X");
    EXPECT_EQ(slice(x, 7, 2), (Lines{"   . X-rays data: ", "      - Mass Attenuation Coefficient:"}));
    EXPECT_EQ(x[16], "      - Total interaction cross sections:");
    // An anode without a value (0 or the -1 of the fill) is unknown, that anode only.
    ATOME_MODULE::ATOM(201).CAM[2] = -1.0f;
    ATOME_MODULE::ATOM(201).TICS[6] = 0.0f;
    const Lines unknown = mendel("D ONLY_X");
    EXPECT_EQ(unknown[11], "        . for Cu Ka:     unknown");
    EXPECT_EQ(unknown[23], "        . for Cr Ka:     unknown");
    EXPECT_EQ(std::count_if(unknown.begin(), unknown.end(),
                            [](const std::string& l) { return l.find(" Ka:     unknown") != std::string::npos; }),
              2);
}

TEST_F(ElementFeaturesTest, LabelsThatEndTheListing) {
    // Two refusals are told apart. A number such as 99 or 103 is reported as an element that is
    // not tabulated, while 0, signed numbers and unknown letters are reported as an unknown
    // species under the text that was typed.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"99", "   !!! Sorry but element with Z = 99 is not tabulated !!"},
        {"0", "    0 species is unknown !"},
        {"XX", "    XX species is unknown !"},
        // Signs and digits alone: named as typed.
        {"-5", "    -5 species is unknown !"},
        {"+", "    + species is unknown !"},
        {"LW", "    LW species is unknown !"},
        {"103", "   !!! Sorry but element with Z = 103 is not tabulated !!"},
    };
    for (const auto& c : cases) EXPECT_EQ(mendel(c.args), Lines{c.message}) << c.args;

    // The labels before the rejected one are listed whole; none after it.
    const Lines fe = mendel("FE");
    // PLOT with a label behind it is read as a label and refused like XX. As the last word, as in
    // "O PLOT" further down, it asks for the plot.
    for (const char* args : {"FE XX CO", "FE PLOT CO"}) {
        const Lines out = mendel(args);
        // One line more than iron alone: the refusal follows at once, and CO adds nothing.
        ASSERT_EQ(out.size(), fe.size() + 1) << args;
        EXPECT_EQ(slice(out, 0, fe.size()), fe) << args;
        // The character at index 3 is the first letter of the second word, X for XX and P for
        // PLOT.
        EXPECT_EQ(out.back(), std::string("    ") + (args[3] == 'X' ? "XX" : "PLOT") + " species is unknown !") << args;
    }
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "PLOT as a label plots nothing";
}

// A number beyond the table must not end the next listing: each label's check starts afresh.
TEST_F(ElementFeaturesTest, NumberBeyondTheTableThenAnElement) {
    EXPECT_EQ(mendel("99"), Lines{"   !!! Sorry but element with Z = 99 is not tabulated !!"});
    const Lines fe = mendel("FE");
    ASSERT_GT(fe.size(), 3u);
    EXPECT_EQ(fe[1], "  >> Fe  :");
    // Here the refused number comes first, so the valid label behind it is not listed either.
    EXPECT_EQ(mendel("99 FE"), Lines{"   !!! Sorry but element with Z = 99 is not tabulated !!"});
}

// ---- X-ray factors ------------------------------------------------------------------------

class XrayFactorsTest : public ElementFeaturesTest {
protected:
    // The base set-up runs first and the tables are filled into the state it leaves. Listings
    // through mendel() work without these fills, as the EXTRACT_X test shows; the writers called
    // directly below rely on them.
    void SetUp() override {
        ElementFeaturesTest::SetUp();
        ElementData_Tables::Fill_XrayForm_Table();
        ElementData_Tables::Fill_Anomalous_Table();
    }
};

// The text as captured, with the indent already removed: the blank at each end belongs to the line
// and is needed for a match.
const std::string kWarning = " Warning: Quendral is not installed ";

TEST_F(XrayFactorsTest, FormFactorAndAnomalousBlocks) {
    // At s = 0 the exponentials are 1, so f is the sum of the a coefficients and c: 3.0485 +
    // 2.2868 + 1.5463 + 0.8670 + 0.2508 = 7.9994, printed as 7.999.
    EXPECT_EQ(run([] { WRITE_X_RAYS_SCATT_FACTORS("O"); }),
              (Lines{"", "  . Coefficients for calculating the X-ray scattering factors",
                     "       f(s) = Sum_{i=1,4} { a(i) exp(-b(i)*s^2) } + c", "", "    where s=sinTheta/Lambda", "",
                     "    => X-ray scattering coeff. (A1,B1,A2,B2,A3,B3,A4,B4,C):", "", "    Element: O",
                     "    coef:       3.0485  13.2771   2.2868   5.7011   1.5463   0.3239   0.8670  32.9089   0.2508", "",
                     "     at s = 0 : f(O) =    7.999"}));
    // Lower case and trailing blanks do not hinder the look-up, and the element line shows the
    // symbol as Fe.
    const Lines fe = run([] { WRITE_X_RAYS_ANOMALOUS_FACTORS("fe  "); });
    EXPECT_EQ(fe, (Lines{"", "  . Values of Delta_Fp and Delta_Fpp anomalous dispersion coefficients",
                         "    for 5 common radiations", "",
                         "    Wavelenghts:       Cr        Fe        Cu        Mo        Ag",
                         "         Lambda   2.28962   1.93597   1.54051   0.70926  0.556363", "", "    Element: Fe",
                         "    Fp coef:       -1.339    -2.095    -1.179     0.301     0.244",
                         "    Fpp coef:       0.764     0.566     3.204     0.845     0.545", ""}));
    // The look-up is whole-label: an ion record only by its own label, sign first.
    EXPECT_EQ(run([] { WRITE_X_RAYS_SCATT_FACTORS("Fe+3"); })[8], "    Element: Fe+3");
    EXPECT_EQ(run([] { WRITE_X_RAYS_ANOMALOUS_FACTORS("Fe+3"); }),
              (Lines{"", "  . Values of Delta_Fp and Delta_Fpp not tabulated for: Fe+3", ""}));
    // Set by hand because run() parses no command. With the switch on, the check for an empty
    // folder below shows that a failed look-up ends before the plot.
    MENDEL_PLOT = true;
    EXPECT_EQ(run([] { WRITE_X_RAYS_SCATT_FACTORS("Fe3+"); }),
              (Lines{"", "  . X-ray scattering factors not tabulated for: Fe3+", ""}));
    EXPECT_EQ(run([] { WRITE_X_RAYS_SCATT_FACTORS(" FE"); })[1], "  . X-ray scattering factors not tabulated for:  FE")
        << "a leading blank matches nothing";
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "no plot for a label without record";
    // Californium: a form factor, no anomalous terms.
    EXPECT_EQ(run([] { WRITE_X_RAYS_SCATT_FACTORS("CF"); })[8], "    Element: Cf");
    EXPECT_EQ(run([] { WRITE_X_RAYS_ANOMALOUS_FACTORS("CF"); })[1],
              "  . Values of Delta_Fp and Delta_Fpp not tabulated for: CF");
}

TEST_F(XrayFactorsTest, FormFactorPlotFile) {
    const Lines out = mendel("O PLOT");
    const auto f0 = std::find(out.begin(), out.end(), "     at s = 0 : f(O) =    7.999");
    ASSERT_NE(f0, out.end());
    // The last of these blank lines already belongs to the anomalous block, so the warning stands
    // between the two blocks. The plot file is written although the program is not installed.
    EXPECT_EQ(Lines(f0 + 1, f0 + 5), (Lines{"", kWarning, "", ""}));
    EXPECT_EQ(*(f0 + 5), "  . Values of Delta_Fp and Delta_Fpp anomalous dispersion coefficients");

    std::ifstream in("O_X_scat_fact_versus_stl.pgf");
    ASSERT_TRUE(in) << "file written";
    std::stringstream s;
    s << in.rdbuf();
    const Lines file = lines_of(s.str());
    EXPECT_TRUE(has(file, "# MAIN LEGEND TEXT: X ray scattering factor for O   "));
    EXPECT_TRUE(has(file, "#             TITLE : O"));
    // The abscissa goes from 0 to 1.5 in steps of 0.02, which makes 75 steps and 76 points. Point
    // n is at 0.02 n, so index 25 is 0.50.
    EXPECT_TRUE(has(file, "#  NUMBER OF POINTS :       76"));
    Lines data;
    for (const std::string& l : file)
        if (!l.empty() && l[0] != '#') data.push_back(base::trim(l));
    ASSERT_EQ(data.size(), 76u);
    // base::trim takes off trailing blanks and keeps the leading ones, which is why the expected
    // text begins with two blanks.
    EXPECT_EQ(base::trim(data[0]), "  0.000000         7.99940     stl (A-1) =   0.00  f0 =  7.999");
    // At s = 0.5 the exponents are -b/4, and the four terms give 0.110 + 0.550 + 1.426 + 0.000;
    // with c = 0.251 the sum is 2.337.
    EXPECT_NE(data[25].find("stl (A-1) =   0.50  f0 =  2.337"), std::string::npos) << data[25];
    EXPECT_NE(data[50].find("stl (A-1) =   1.00  f0 =  1.377"), std::string::npos) << data[50];
    EXPECT_NE(data[75].find("stl (A-1) =   1.50  f0 =  0.997"), std::string::npos) << data[75];
    EXPECT_EQ(data[75].substr(0, 10), "  1.500000");
}

// Installed: the program is started on the file, by its name, before the anomalous block.
TEST_F(XrayFactorsTest, PlottingProgramStartedOnTheFile) {
    std::filesystem::create_directory("bin");
    {
        // The stream lives in its own block, so the script is written out and closed before it is
        // made executable and started.
        std::ofstream script("bin/quendral");
        // Each start adds one line to runs.txt: the number of arguments, the first argument and
        // the last line of the file it names. The last line shows that the plot file was complete
        // when the program started.
        script << "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$#\" \"$1\" \"$(tail -n 1 \"$1\")\" >> runs.txt\n";
    }
    ::chmod("bin/quendral", 0755);
    const std::string bin = (std::filesystem::current_path() / "bin").string();
    const char* path = std::getenv("PATH");
    // Copied before PATH is changed, because the pointer from getenv may no longer be valid after
    // setenv.
    const std::string old_path = path ? path : "";
    ::setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    MIRVANTE_MODULE::QUENDRAL_EXE = bin + "/quendral";
    const Lines out = mendel("O FE PLOT");
    ::setenv("PATH", old_path.c_str(), 1);
    EXPECT_FALSE(has(out, kWarning));
    std::ifstream in("runs.txt");
    std::stringstream s;
    s << in.rdbuf();
    // One run for each label, in the order typed, each with the file name as its single argument.
    // The file name has FE in capitals although the listing prints Fe.
    EXPECT_EQ(s.str(), "1|O_X_scat_fact_versus_stl.pgf|# END OF FILE\n1|FE_X_scat_fact_versus_stl.pgf|# END OF FILE\n");
}

}  // namespace
