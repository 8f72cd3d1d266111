// Whole-program runs of GEN_HKL: the NaCl listing with structure factors and intensities,
// the geometry listing without atoms, the PM2K peak list, the refusals, and the mended
// cases (reversed limits, lower limit on the ":" path, rhombohedral axes, ranked PM2K).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }

const std::string kNaCl =
    "CELL 5.6402 5.6402 5.6402 90 90 90\nSPGR F m -3 m\nWAVE 1.5406\nATOM Na1 Na 0 0 0 1.263 1.0\n"
    "ATOM Cl1 Cl 0.5 0.5 0.5 1.026 1.0\n";
const std::string kCubeP = "CELL 5 5 5 90 90 90\nSPGR P m -3 m\nWAVE 1.5406\n";

const std::string kHeader166 =
    "           h   k   l   Mult        2Theta     SinTh/Lda          dspc          |Fc|         Phase"
    "        F-Real        F-Imag           Lp         |Fc|^2       I/Imax";

// The console lines (without the console's two blanks) that begin with the prefix.
std::vector<std::string> lines_starting(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& l : test_support::lines_of(out))
        if (l.rfind("  " + prefix, 0) == 0) found.push_back(l.substr(2));
    return found;
}

// The data lines of a listing: the lines after the header up to the first empty one.
std::vector<std::string> lines_after(const std::string& out, const std::string& header) {
    std::vector<std::string> all = test_support::lines_of(out), found;
    std::size_t i = 0;
    while (i < all.size() && all[i] != "  " + header) ++i;
    for (i += 2; i < all.size(); ++i) {
        std::string l = all[i];
        while (!l.empty() && l.back() == ' ') l.pop_back();
        if (l.empty()) break;
        found.push_back(all[i].substr(2));
    }
    return found;
}

// The blank-separated numbers of a line.
std::vector<double> numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> v;
    double x = 0;
    while (in >> x) v.push_back(x);
    return v;
}

TEST(GenHklCli, SodiumChlorideListsSixteenReflectionsWithIntensities) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=0 2THETA_MAX=125 OUT\nxx\n");
    EXPECT_EQ(r.status, 0);
    // WAVE 1.5406 takes the Cu K-alpha1 line of the anode table, 1.54059 A.
    EXPECT_TRUE(in_order(r.out, {line("    . hkl list generation (l= 1.54059 A)"), line("     Space group: F m -3 m"),
                                 line("       => Laue symmetry   m-3m  will be used to generate HKL"),
                                 line("     Total number of reflections in the    0.00 -  125.00 2Theta (deg.) range:     16"),
                                 line("      > SinTheta/lambda range (A-1):    0.000 -    0.576"),
                                 line("      > d range (A):                    0.868 - 9999.999"),
                                 line("        h range:    1   6"), line(kHeader166)}));
    EXPECT_EQ(kHeader166.size(), 166u);
    const std::vector<std::string> rows = lines_after(r.out, kHeader166);
    ASSERT_EQ(rows.size(), 16u);
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 166u) << row;
    // Line 1 is (1 1 1), mult 8, 2theta 27.366.
    const std::vector<double> first = numbers(rows[0]);
    EXPECT_EQ(std::vector<double>(first.begin(), first.begin() + 5), (std::vector<double>{1, 1, 1, 1, 8}));
    EXPECT_NEAR(first[5], 27.366, 0.0005);
    EXPECT_NEAR(first[14], 9.01, 0.05);
    EXPECT_EQ(rows[1].substr(0, 40), "    2      2   0   0      6      31.7029");
    const std::vector<double> second = numbers(rows[1]);
    EXPECT_NEAR(second[6], 0.17730, 0.000005);
    EXPECT_NEAR(second[7], 2.82010, 0.000005);
    EXPECT_NEAR(second[8], 84.33, 84.33 * 0.005);
    EXPECT_NEAR(second[12], 10.950, 0.0005);
    EXPECT_EQ(rows[1].substr(rows[1].size() - 7), "100.000");
    EXPECT_EQ(rows[2].substr(0, 20), "    3      2   2   0");
    EXPECT_NEAR(numbers(rows[2])[14], 63.1, 63.1 * 0.005);
    // The order is that of sin(theta)/lambda.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(numbers(rows[i - 1])[6], numbers(rows[i])[6] + 1e-6);
    EXPECT_FALSE(dir.has("sfac.txt"));
}

TEST(GenHklCli, GeometryListingWithoutAtoms) {
    Folder dir;
    const std::string header = "   num    h   k   l     m           STL      Q(A-1)        d(A)   2theta(deg.)";
    const RunResult r = dir.run({}, kCubeP + "GEN_HKL STL_MIN=0 STL_MAX=0.25 OUT\nxx\n");
    const std::vector<std::string> rows = lines_after(r.out, header);
    ASSERT_EQ(rows.size(), 6u) << r.out;
    // At the Cu K-alpha1 line of the anode table (1.54059 A), which WAVE 1.5406 takes.
    EXPECT_EQ(rows[0], "     1    1   0   0     6       0.10000     1.25664     5.00000         17.724");
    const std::vector<double> last = numbers(rows[5]);
    EXPECT_EQ(std::vector<double>(last.begin(), last.begin() + 5), (std::vector<double>{6, 2, 1, 1, 24}));
    EXPECT_NEAR(last[8], 44.341, 0.0005);

    // Limits in reverse order give the same window.
    Folder reversed;
    const RunResult back = reversed.run({}, kCubeP + "GEN_HKL STL_MIN=0.25 STL_MAX=0 OUT\nxx\n");
    EXPECT_EQ(lines_after(back.out, header), rows);
}

TEST(GenHklCli, GeometryFamiliesByRangeKind) {
    // Without a wavelength a Q range has no angle column; a 2theta range heads "2*STL" and
    // writes 1/d there; a theta range writes half of 2theta. One run each: the recording
    // of a range kind does not clear the kind of an earlier line.
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 5 5 90 90 90\nSPGR P m -3 m\nGEN_HKL Q_MIN=0 Q_MAX=1.3 OUT\nxx\n");
    const std::vector<std::string> q =
        lines_after(r.out, "   num    h   k   l     m           STL      Q(A-1)        d(A)");
    ASSERT_EQ(q.size(), 1u) << r.out;
    EXPECT_EQ(q[0], "     1    1   0   0     6       0.10000     1.25664     5.00000");
    Folder two;
    const RunResult rt = two.run({}, kCubeP + "GEN_HKL 2THETA_MIN=0 2THETA_MAX=18 OUT\nxx\n");
    const std::vector<std::string> t =
        lines_after(rt.out, "   num    h   k   l     m         2*STL      Q(A-1)        d(A)   2theta(deg.)");
    ASSERT_EQ(t.size(), 1u) << rt.out;
    EXPECT_EQ(t[0], "     1    1   0   0     6       0.20000     1.25664     5.00000         17.724");
    Folder half;
    const RunResult rh = half.run({}, kCubeP + "GEN_HKL THETA_MIN=0 THETA_MAX=9 OUT\nxx\n");
    const std::vector<std::string> h =
        lines_after(rh.out, "   num    h   k   l     m           STL      Q(A-1)        d(A)    theta(deg).");
    ASSERT_EQ(h.size(), 1u) << rh.out;
    EXPECT_EQ(h[0], "     1    1   0   0     6       0.10000     1.25664     5.00000          8.862");
}

TEST(GenHklCli, TheShiftKeywordReachesEveryListing) {
    // The shifts of SHIFT_2TH stand for every GEN_HKL line after it: each listing echoes them
    // and lists 2theta + 0.1 + 0.05 cos(2theta).
    Folder dir;
    const std::string header =
        "   num    h   k   l     m         2*STL      Q(A-1)        d(A)   2theta(deg.)   2theta_shift(deg.)";
    const RunResult r = dir.run({}, kCubeP + "SHIFT_2TH 0.1 0.05\nGEN_HKL 2THETA_MAX=40 OUT\nGEN_HKL 2THETA_MAX=40 OUT\nxx\n");
    EXPECT_EQ(count_of(r.out, line("       > Shift 2theta (deg):   0.10000")), 2) << r.out;
    EXPECT_EQ(count_of(r.out, line("          . cosTheta shift :   0.05000")), 2) << r.out;
    const std::vector<std::string> all = test_support::lines_of(r.out);
    int listings = 0;
    for (std::size_t at = 0; at < all.size(); ++at) {
        if (all[at] != "  " + header) continue;
        ++listings;
        const std::vector<std::string> rows = lines_after(
            std::accumulate(all.begin() + static_cast<std::ptrdiff_t>(at), all.end(), std::string(),
                            [](std::string text, const std::string& l) { return std::move(text) + l + "\n"; }),
            header);
        ASSERT_EQ(rows.size(), 4u) << r.out;
        for (const std::string& row : rows) {
            const std::vector<double> v = numbers(row);
            ASSERT_EQ(v.size(), 10u) << row;
            EXPECT_NEAR(v[9] - v[8], 0.1 + 0.05 * std::cos(v[8] * std::acos(-1.0) / 180.0), 0.0015) << row;
        }
    }
    EXPECT_EQ(listings, 2) << r.out;
}

TEST(GenHklCli, PeakListFileOfTheSodiumChlorideListing) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=0 2THETA_MAX=125 OUT PM2K\nxx\n");
    ASSERT_TRUE(dir.has("PM2K_hkl.inp"));
    const std::vector<std::string> file = test_support::lines_of(dir.text("PM2K_hkl.inp"));
    EXPECT_TRUE(in_order(dir.text("PM2K_hkl.inp"),
                         {"addWavelength(  0.15405901, 1)", "par aCub   0.56402004         /* unit cell parameters in nm */",
                          "addPhase(aCub, aCub, aCub, 90, 90, 90, \"Fm-3m\")", "// reflections list for PM2K"}));
    int peaks = 0;
    for (const std::string& l : file) peaks += l.rfind("addPeak(", 0) == 0;
    EXPECT_EQ(peaks, 16);
    EXPECT_NE(dir.text("PM2K_hkl.inp").find("\naddPeak(   2,   0,   0, int_2      1000.00 min 0.)\n"), std::string::npos);
    EXPECT_EQ(dir.text("PM2K_hkl.inp").substr(dir.text("PM2K_hkl.inp").size() - 3), ")\n\n");
    EXPECT_EQ(count_of(r.out, line(" ... PM2K_hkl.inp file has been created : hkl reflections list has to be copied "
                                   "in the PM2K input file.")),
              1);
}

TEST(GenHklCli, RankedListingWritesAndClosesItsPeakList) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=0 2THETA_MAX=125 OUT_3 PM2K\nxx\n");
    const std::vector<std::string> ranked = lines_starting(r.out, "    1    ");
    ASSERT_FALSE(ranked.empty());
    // Strongest |Fc|^2 first: (2 0 0), then (2 2 0).
    EXPECT_EQ(ranked[0].substr(0, 26), "    1     2      2   0   0");
    ASSERT_TRUE(dir.has("PM2K_hkl.inp"));
    const std::string text = dir.text("PM2K_hkl.inp");
    EXPECT_NE(text.find("addPeak(   2,   0,   0, int_1      1000.00 min 0.)\n"
                        "addPeak(   2,   2,   0, int_2  "),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 3), ")\n\n");
    int peaks = 0;
    for (const std::string& l : test_support::lines_of(text)) peaks += l.rfind("addPeak(", 0) == 0;
    EXPECT_EQ(peaks, 3);
    EXPECT_EQ(count_of(r.out, line(" ... PM2K_hkl.inp file has been created : hkl reflections list has to be copied "
                                   "in the PM2K input file.")),
              1);
}

TEST(GenHklCli, RefusalsEndTheCommandWithOneMessage) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"GEN_HKL STL_MIN=0 STL_MAX=0.3 OUT\n", " SPGR parameter (space group) is a mandatory parameter for this calculation !"},
        {"SPGR P m -3 m\nGEN_HKL STL_MIN=0 STL_MAX=0.3 OUT\n",
         " CELL parameters (in A) are mandatory parameters for this calculation !"},
        {"SPGR P m -3 m\nCELL 5 5 5 90 90 90\nGEN_HKL 2THETA_MIN=0 2THETA_MAX=30 OUT\n",
         " WAVE parameter (wavelength in A) is a mandatory parameter for this calculation !"},
        {"SPGR P m -3 m\nCELL 5 5 5 90 90 90\nGEN_HKL D_MAX=3 OUT\n", " d_min must be positive for a d range !"},
        {"SPGR P m -3 m\nCELL 5 5 5 90 90 90\nGEN_HKL X MAX=3 OUT\n",
         " The range (2THETA, THETA, STL, D or Q) has to be given !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Folder dir;
        const RunResult r = dir.run({}, c.script + "xx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.out, line(c.message)), 1) << r.out;
        EXPECT_EQ(count_of(r.out, line("      > SinTheta/lambda range (A-1):")), 0);
        EXPECT_EQ(r.out.find("Total number of reflections"), std::string::npos);
    }
}

TEST(GenHklCli, LowerLimitHoldsForSymbolsWithAnOriginChoice) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5.5 5.5 5.5 60 60 60\nSPGR R -3 m:R\nWAVE 1.5406\nGEN_HKL STL_MIN=0.3 STL_MAX=0.35 OUT\nxx\n");
    const std::vector<std::string> rows =
        lines_after(r.out, "   num    h   k   l     m           STL      Q(A-1)        d(A)   2theta(deg.)");
    ASSERT_FALSE(rows.empty()) << r.out;
    for (const std::string& row : rows) {
        const double s = numbers(row)[5];
        EXPECT_GE(s, 0.3 - 1e-5) << row;
        EXPECT_LE(s, 0.35 + 1e-5) << row;
    }
    const std::vector<std::string> count = lines_starting(r.out, "     Total number of reflections in the  0.30000 -  0.35000");
    ASSERT_EQ(count.size(), 1u) << r.out;
    EXPECT_EQ(std::atoi(count[0].substr(count[0].size() - 6).c_str()), static_cast<int>(rows.size()));
}

TEST(GenHklCli, RhombohedralAxesListOneReflectionPerClass) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5.5 5.5 5.5 60 60 60\nSPGR R -3 m:R\nWAVE 1.5406\nATOM C1 C 0 0 0 1 1\n"
                                    "GEN_HKL STL_MIN=0 STL_MAX=0.4 OUT\nxx\n");
    const std::vector<std::string> rows = lines_after(
        r.out, "           h   k   l   Mult         Theta     SinTh/Lda          dspc          |Fc|         Phase"
               "        F-Real        F-Imag        |Fc|^2");
    ASSERT_EQ(rows.size(), 34u) << r.out;
    int sum = 0;
    for (const std::string& row : rows) sum += static_cast<int>(numbers(row)[4]);
    // Every lattice point of the sphere once (the origin excluded).
    EXPECT_EQ(sum, 258);
}

TEST(GenHklCli, PatternHandOffAndPatternWithoutAtoms) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=0 2THETA_MAX=60 OUT PAT\nxx\n");
    EXPECT_EQ(count_of(r.out, line("  X-ray diffraction pattern has been created (mirvante_pat_x.xy and mirvante_pat_x.prf files).")), 1);
    Folder empty;
    const RunResult e = empty.run({}, kCubeP + "GEN_HKL 2THETA_MIN=0 2THETA_MAX=30 PAT\nxx\n");
    EXPECT_EQ(count_of(e.out, line("  !! No input atoms : diffraction pattern can not be calculated !!")), 1);
    EXPECT_EQ(count_of(e.out, line("  X-ray diffraction pattern has been created (mirvante_pat_x.xy and mirvante_pat_x.prf files).")), 0);
    // Electrons give no intensities: no pattern, the run ends as a listing.
    Folder electrons;
    const RunResult el = electrons.run(
        {}, "CELL 5.6402 5.6402 5.6402 90 90 90\nSPGR F m -3 m\nBEAM ELECTRONS\nATOM Na1 Na 0 0 0 1.263 1.0\n"
            "ATOM Cl1 Cl 0.5 0.5 0.5 1.026 1.0\nWAVE 0.0251\nGEN_HKL 2THETA_MIN=0 2THETA_MAX=60 OUT PAT\nxx\n");
    EXPECT_EQ(count_of(el.out, line("  !! No intensities for electrons : diffraction pattern can not be calculated !!")), 1)
        << el.out;
    EXPECT_EQ(count_of(el.out, line("  X-ray diffraction pattern has been created (mirvante_pat_x.xy and mirvante_pat_x.prf files).")), 0);
}

// OUT lists the reflections of a pattern run, before or after the pattern word, as it lists
// them without the pattern, and the pattern is made; a pattern line without OUT, and a later
// &PDP, list nothing.
TEST(GenHklCli, OutListsThePatternReflectionsInEitherWordOrder) {
    const std::string created =
        line("  X-ray diffraction pattern has been created (mirvante_pat_x.xy and mirvante_pat_x.prf files).");
    std::vector<std::vector<std::string>> listings;
    for (const char* words : {"OUT PAT", "PAT OUT"}) {
        SCOPED_TRACE(words);
        Folder dir;
        const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 " + words + "\n&PDP\nxx\n");
        EXPECT_EQ(count_of(r.out, line(kHeader166)), 1) << r.out;
        listings.push_back(lines_after(r.out, kHeader166));
        ASSERT_EQ(listings.back().size(), 11u) << r.out;
        EXPECT_EQ(count_of(r.out, created), 2) << r.out;
    }
    EXPECT_EQ(listings[0], listings[1]);
    // The listing of the same range without the pattern.
    Folder listed;
    const RunResult l = listed.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 OUT\nxx\n");
    EXPECT_EQ(lines_after(l.out, kHeader166), listings[0]);
    Folder plain;
    const RunResult p = plain.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT\nxx\n");
    EXPECT_EQ(count_of(p.out, line(kHeader166)), 0) << p.out;
    EXPECT_EQ(count_of(p.out, created), 1) << p.out;
}

// A pattern over a range that holds no point is refused by name: no count, no summary, no
// file, no line saying one was made.
TEST(GenHklCli, PatternOverARangeWithoutPointsIsRefusedByName) {
    struct Case {
        const char* range;
        const char* said;
    };
    const Case cases[] = {
        {"2THETA_MIN=50 2THETA_MAX=40",
         "  !! 2THETA_MIN (50.00) is not below 2THETA_MAX (40.00) : diffraction pattern can not be calculated !!"},
        {"2THETA_MIN=40 2THETA_MAX=40",
         "  !! 2THETA_MIN (40.00) is not below 2THETA_MAX (40.00) : diffraction pattern can not be calculated !!"},
        {"2THETA_MIN=40 2THETA_MAX=40.005",
         "  !! The 2theta range 40.000 - 40.005 holds no point of the step 0.0100 : diffraction pattern can not be "
         "calculated !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        Folder dir;
        const RunResult r = dir.run({}, kNaCl + "GEN_HKL " + c.range + " PAT\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.out, line(c.said)), 1) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "Total number of reflections")) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
        EXPECT_FALSE(test_support::holds(r.out, "Zero shifts")) << r.out;
        for (const std::string& name : dir.left()) EXPECT_EQ(name.find("_pat_"), std::string::npos) << name;
    }
}

TEST(GenHklCli, RangeBeyondTheArraysIsCutAtAStatedLimit) {
    // 100 reflections of room: the estimate up to s = 2 (35,186) is cut where it meets 100,
    // s = 0.28; the list holds every reflection up to the stated limit, as a run asking for
    // that limit lists them.
    Folder dir;
    dir.write("mirvante.ini", "[ARRAYS DIMENSIONS]\nhkl_reflections = 100\n");
    const std::string header = "   num    h   k   l     m           STL      Q(A-1)        d(A)   2theta(deg.)";
    const RunResult r = dir.run({}, kCubeP + "GEN_HKL STL_MIN=0 STL_MAX=2 OUT\nxx\n");
    const std::string cut =
        "  !! More reflections in the range than the 100 of the reflection arrays (settings: [ARRAYS DIMENSIONS]): "
        "they are generated up to sin(theta)/lambda =  0.28330 only !!";
    EXPECT_EQ(count_of(r.out, line(cut)), 1) << r.out;
    const std::vector<std::string> rows = lines_after(r.out, header);
    ASSERT_FALSE(rows.empty()) << r.out;
    Folder plain;
    const RunResult p = plain.run({}, kCubeP + "GEN_HKL STL_MIN=0 STL_MAX=0.2833 OUT\nxx\n");
    EXPECT_EQ(lines_after(p.out, header), rows);
    EXPECT_FALSE(test_support::holds(p.out, "More reflections in the range"));

    // A cell whose estimate passes the arrays many times (found by fuzzing with a needle cell
    // that used to allocate for two thousand million reflections; an edge of 1000 A or more is
    // now refused) runs the powder pattern on the cut range.
    Folder needle;
    const RunResult n = needle.run({}, "CELL 50 999 70 90 90 90\nSPGR P 21/c\nWAVE 0.8\n&PDP\nxx\n");
    EXPECT_EQ(n.status, 0);
    EXPECT_TRUE(test_support::holds(n.out, "More reflections in the range than the 1500000 of the reflection arrays"))
        << n.out;
}

// A range beyond the sphere the arrays hold is generated from its lower limit on, and what is
// counted, listed or drawn as in it lies in it. The 1.0 - 1.1 A shell of a cubic 100 A cell
// holds 520,190 reflections in P 1 (the triples with 8265 <= h2 + k2 + l2 <= 10000, each once
// with its Friedel mate), where the sphere up to 1.0 A would hold 4.4 million: cctbx gives it,
//   cs = crystal.symmetry(unit_cell=(100, 100, 100, 90, 90, 90), space_group_symbol='P1')
//   miller.build_set(cs, anomalous_flag=False, d_min=0.9999999, d_max=1.1).size()
// (with d_min=1.0 its rounding leaves out 22 of the 75 reflections of d = 1.0 exactly: 520,168).
TEST(GenHklCli, ARangeBeyondTheArraysCountsListsAndDrawsOnlyWhatLiesInIt) {
    const std::string model = "CELL 100 100 100 90 90 90\nSPGR P 1\nWAVE 1.0\nATOM C1 C 0.1 0.2 0.3\n";
    const std::string ranked =
        "    # index      h   k   l   Mult     SinTh/Lda          dspc          |Fc|         Phase        F-Real        "
        "F-Imag        |Fc|^2";
    const auto d_of_rows = [&](const std::string& out) {
        std::vector<double> d;
        for (const std::string& row : lines_after(out, ranked)) d.push_back(numbers(row).at(7));
        return d;
    };
    Folder dir;
    const RunResult r = dir.run({}, model + "GEN_HKL D_MIN=1.0 D_MAX=1.1 OUT_5\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, line("     Total number of reflections in the    1.00000 -    1.10000 d_hkl(A) range: 520190")), 1)
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "of the reflection arrays")) << r.out;
    std::vector<double> d = d_of_rows(r.out);
    ASSERT_EQ(d.size(), 5u) << r.out;
    for (double v : d) EXPECT_TRUE(v >= 1.0 && v <= 1.1) << v;

    // A range the arrays cut: the count is of the reflections generated, all of them in it, and
    // the line says the range is not whole.
    Folder cut;
    const RunResult c = cut.run({}, model + "GEN_HKL D_MIN=0.5 D_MAX=1.1 OUT_5\nxx\n");
    EXPECT_EQ(count_of(c.out, line("     Reflections of the    0.50000 -    1.10000 d_hkl(A) range generated, not the "
                                   "whole range (up to sin(theta)/lambda =  0.50926 only): 639165")),
              1)
        << c.out;
    EXPECT_FALSE(test_support::holds(c.out, "Total number of reflections")) << c.out;
    d = d_of_rows(c.out);
    ASSERT_EQ(d.size(), 5u) << c.out;
    for (double v : d) EXPECT_TRUE(v >= 0.5 && v <= 1.1) << v;

    // A range that begins beyond their reach: nothing of it is counted, listed or drawn.
    Folder beyond;
    const RunResult b = beyond.run({}, model + "WAVE 0.001\nGEN_HKL 2THETA_MIN=5 2THETA_MAX=80 OUT PAT\nxx\n");
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(count_of(b.out, line("  !! The range from sin(theta)/lambda = 43.61939 on lies beyond the reach of the "
                                   "reflection arrays (1500000 reflections, settings: [ARRAYS DIMENSIONS]): none of it "
                                   "is generated !!")),
              1)
        << b.out;
    EXPECT_EQ(count_of(b.out, line("     No reflection of the    5.00 -   80.00 2Theta (deg.) range is generated: it lies "
                                   "beyond the reach of the reflection arrays")),
              1)
        << b.out;
    EXPECT_FALSE(test_support::holds(b.out, "Total number of reflections")) << b.out;
    EXPECT_FALSE(test_support::holds(b.out, "has been created")) << b.out;
    for (const std::string& name : beyond.left()) EXPECT_EQ(name.find("_pat_"), std::string::npos) << name;
}

}  // namespace

namespace {

const std::string kPatternMade =
    line("  X-ray diffraction pattern has been created (mirvante_pat_x.xy and mirvante_pat_x.prf files).");

// A pattern's range is 2-theta: &PDP after a sin(theta)/lambda (or d) listing makes the pattern
// over its own 2-theta range, no range of the earlier kind beside it and no asterisks. PDP
// without "&" is an expert keyword: outside expert mode it runs nothing, and says so.
TEST(GenHklCli, APatternAfterAListingOfAnotherRangeKindIsIn2Theta) {
    for (const char* listing : {"GEN_HKL STL_MIN=0 STL_MAX=0.3 OUT", "GEN_HKL D_MIN=1 D_MAX=10 OUT"}) {
        SCOPED_TRACE(listing);
        Folder dir;
        const RunResult r = dir.run({}, kNaCl + listing + "\n&PDP\nxx\n");
        const std::string pattern = r.out.substr(r.out.find(">> Input command: &PDP"));
        EXPECT_TRUE(test_support::holds(pattern, "2Theta (deg.) range:")) << pattern;
        EXPECT_FALSE(test_support::holds(pattern, "SinTheta/lambda (A-1) range:")) << pattern;
        EXPECT_FALSE(test_support::holds(pattern, "d_min must be positive")) << pattern;
        EXPECT_FALSE(test_support::holds(pattern, "*****")) << pattern;
        EXPECT_TRUE(in_order(pattern, {line("     ... calculation of powder diffraction profiles ..."),
                                       line("          . 2theta_min                :        0.00"),
                                       line("          . 2theta_max                :      120.00")}))
            << pattern;
    }
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL STL_MIN=0 STL_MAX=0.3 OUT\nPDP\nxx\n");
    const std::string after = r.out.substr(r.out.find(">> Input command: PDP"));
    EXPECT_TRUE(test_support::holds(after, "> PDP is an expert keyword: nothing is run (&PDP runs it in any mode) !"))
        << after;
    EXPECT_FALSE(test_support::holds(after, "Total number of reflections")) << after;
    EXPECT_FALSE(dir.has("mirvante_pat_x.xy"));
}

// One listing per request: a pattern line with a ranked listing lists the five strongest
// reflections and says that the listing takes the place of the pattern, which is not made.
TEST(GenHklCli, ARankedListingSaysItTakesThePlaceOfThePattern) {
    Folder dir;
    const RunResult r = dir.run({}, kNaCl + "GEN_HKL 2THETA_MIN=10 2THETA_MAX=100 PAT OUT_5\nxx\n");
    EXPECT_TRUE(in_order(r.out, {line("   > The listing of the 5 strongest reflections takes the place of the pattern: "
                                      "no pattern is made.")}))
        << r.out;
    EXPECT_EQ(count_of(r.out, kPatternMade), 0) << r.out;
    EXPECT_FALSE(dir.has("mirvante_pat_x.xy"));
}

// ---- axes no table row holds -------------------------------------------------------------

std::string data_file(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

const std::string kThetaHeader =
    "           h   k   l   Mult         Theta     SinTh/Lda          dspc          |Fc|         Phase"
    "        F-Real        F-Imag        |Fc|^2";

// The (h, k, l, multiplicity) of each row of a listing.
std::vector<std::vector<int>> indexed_rows(const std::vector<std::string>& rows) {
    std::vector<std::vector<int>> out;
    for (const std::string& row : rows) {
        const std::vector<double> v = numbers(row);
        if (v.size() < 5) continue;
        out.push_back({static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]), static_cast<int>(v[4])});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Rutile with the four-fold along a (MAT c, a, b), a setting no table row holds: the list is
// cctbx's unique set of the group in those axes, one row for each of its 25 classes with the
// class's size (the standard axes also give 25 rows):
//   from cctbx import crystal, miller, sgtbx, uctbx
//   g = sgtbx.space_group_info('P 42/m n m').change_basis(sgtbx.change_of_basis_op('c,a,b'))
//   cs = crystal.symmetry(unit_cell=uctbx.unit_cell((2.959, 4.593, 4.593, 90, 90, 90)), space_group_info=g)
//   ms = miller.build_set(cs, anomalous_flag=False, d_min=1.0)
//   sorted(zip(ms.indices(), ms.multiplicities().data()))
TEST(GenHklCli, RutileOnAxesNoTableRowHoldsListsCctbxsUniqueSet) {
    const std::vector<std::vector<int>> cctbx = {
        {0, 1, 1, 4},  {0, 2, 0, 4},  {0, 2, 1, 8},  {0, 2, 2, 4},  {0, 3, 1, 8},  {0, 3, 2, 8},  {0, 3, 3, 4},
        {0, 4, 0, 4},  {0, 4, 1, 8},  {0, 4, 2, 8},  {1, 1, 0, 8},  {1, 1, 1, 8},  {1, 2, 1, 16}, {1, 2, 2, 8},
        {1, 3, 0, 8},  {1, 3, 1, 16}, {1, 3, 2, 16}, {1, 3, 3, 8},  {1, 4, 1, 16}, {2, 0, 0, 2},  {2, 1, 1, 8},
        {2, 2, 0, 8},  {2, 2, 1, 16}, {2, 2, 2, 8},  {2, 3, 1, 16}};
    Folder dir;
    dir.write("TiO2_rutile.cif", data_file("cif/TiO2_rutile.cif"));
    const std::string gen = "WAVE 1.5406\nGEN_HKL D_MIN=1.0 D_MAX=20. OUT\n";
    const RunResult r = dir.run({}, "READ_CIF TiO2_rutile.cif\n" + gen + "MAT 0 0 1 1 0 0 0 1 0\n" + gen + "xx\n");
    EXPECT_EQ(r.status, 0);
    const std::size_t mat = r.out.find(">> Input command: MAT");
    ASSERT_NE(mat, std::string::npos);
    const std::string before = r.out.substr(0, mat), after = r.out.substr(mat);
    EXPECT_TRUE(test_support::holds(after, "New Space group: P 42/m n m (the operators above, in a setting no table row holds)"))
        << after;
    const std::string count = line("     Total number of reflections in the    1.00000 -   20.00000 d_hkl(A) range:     25");
    EXPECT_EQ(count_of(before, count), 1) << before;
    EXPECT_EQ(count_of(after, count), 1) << after;
    EXPECT_EQ(indexed_rows(lines_after(before, kThetaHeader)).size(), 25u);
    EXPECT_EQ(indexed_rows(lines_after(after, kThetaHeader)), cctbx);
}

// thpp (P 1 21/n 1) on the axes a, a+b, c, where the two-fold is along b - a: as many rows as
// cctbx's unique set in either axes,
//   cs = crystal.symmetry(unit_cell=(6.9196, 14.5749, 9.7248, 90, 90.637, 90), space_group_symbol='P 1 21/n 1')
//   miller.build_set(cs.change_basis(sgtbx.change_of_basis_op('a,a+b,c')), anomalous_flag=False, d_min=1.5).size()
// gives 302 (and 302 for cs itself).
TEST(GenHklCli, MonoclinicAxesABAndCListCctbxsCount) {
    Folder dir;
    dir.write("thpp.ins", data_file("shelx/thpp.ins"));
    const std::string gen = "GEN_HKL D_MIN=1.5 D_MAX=20.\n";
    const RunResult r = dir.run({}, "READ_INS thpp.ins\n" + gen + "MAT 1 0 0 1 1 0 0 0 1\n" + gen + "xx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count_of(r.out, line("     Total number of reflections in the    1.50000 -   20.00000 d_hkl(A) range:    302")), 2)
        << r.out;
}

// The (2theta, intensity) points of a pattern file.
std::vector<std::pair<double, double>> pattern_points(const std::string& text) {
    std::vector<std::pair<double, double>> points;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        if (l.empty() || l[0] == '!') continue;
        const std::vector<double> v = numbers(l);
        if (v.size() == 2) points.emplace_back(v[0], v[1]);
    }
    return points;
}

// A change of axes changes no powder pattern: rutile's is the same before and after the MAT
// to a setting no table row holds, its strongest peak (110) at 27.44 degrees both times.
TEST(GenHklCli, RutilesPatternIsTheSameOnAxesNoTableRowHolds) {
    std::vector<std::vector<std::pair<double, double>>> patterns;
    for (const std::string mat : {"", "MAT 0 0 1 1 0 0 0 1 0\n"}) {
        SCOPED_TRACE(mat);
        Folder dir;
        dir.write("TiO2_rutile.cif", data_file("cif/TiO2_rutile.cif"));
        const RunResult r =
            dir.run({}, "READ_CIF TiO2_rutile.cif\n" + mat + "WAVE 1.5406\nGEN_HKL 2THETA_MIN=10 2THETA_MAX=80 PAT\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count_of(r.out, line("     Total number of reflections in the   10.00 -   80.00 2Theta (deg.) range:     16")), 1)
            << r.out;
        ASSERT_TRUE(dir.has("TiO2_rutile_pat_x.XY")) << r.out;
        patterns.push_back(pattern_points(dir.text("TiO2_rutile_pat_x.XY")));
        ASSERT_FALSE(patterns.back().empty());
        const auto top = std::max_element(patterns.back().begin(), patterns.back().end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_NEAR(top->first, 27.44, 1e-6);
    }
    ASSERT_EQ(patterns[0].size(), patterns[1].size());
    double top = 0.0;
    for (const auto& p : patterns[0]) top = std::max(top, p.second);
    for (std::size_t i = 0; i < patterns[0].size(); ++i) {
        EXPECT_EQ(patterns[0][i].first, patterns[1][i].first) << i;
        // The sums of the peaks are taken in another order: the last digits may differ.
        EXPECT_NEAR(patterns[0][i].second, patterns[1][i].second, 1e-4 * top) << patterns[0][i].first;
    }
}

}  // namespace
