// Whole-program runs of the panels and listings of a real structure read through its readers:
// the Z a SHELX file gives in the Z and molecular panels, the displacement analysis of the
// tensors whichever file they came from, and the name of a group its file spells in the older
// cubic notation, in the listings, in the files written and for an independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"

namespace {

using test_support::holds;
using test_support::info;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/" + name); }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One row of the displacement listing: an anisotropic atom's principal mean-square
// displacements <U1> >= <U2> >= <U3>, its ratio and star mark, or an isotropic atom's Uiso.
struct AdpRow {
    bool aniso = false;
    std::array<double, 3> msd{};
    double ratio = 0, uiso = 0;
    std::string mark;
};

struct AdpListing {
    std::string header;                   // the column header line
    std::map<std::string, AdpRow> rows;   // by label, in upper case as cctbx gives it
    int one_star_warning = 0;             // the count of the "> 2.5 (*)" warning, 0 when none
};

// The listing WRITE_ADP printed last in the output.
AdpListing adp_listing(const std::string& out) {
    AdpListing l;
    const std::vector<std::string> lines = test_support::lines_of(out);
    std::size_t at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("Input command: WRITE_ADP") != std::string::npos) at = i;
    bool body = false;
    for (std::size_t i = at; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find("Input command:") != std::string::npos && i != at) break;
        if (line.find("   NAME     LABEL") != std::string::npos) {
            l.header = line.substr(2);
            body = true;
            continue;
        }
        if (line.find("** Warning:") != std::string::npos && line.find("> 2.5 (*)") != std::string::npos)
            std::istringstream(line.substr(line.find(':') + 1)) >> l.one_star_warning;
        if (!body) continue;
        if (line.find("Total number of atomic sites") != std::string::npos) {
            body = false;
            continue;
        }
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string s; in >> s;) w.push_back(s);
        AdpRow r;
        if (w.size() == 5 && w[2] == "Uiso") {
            r.uiso = std::stod(w[4]);
        } else if (w.size() >= 12) {
            r.aniso = true;
            for (std::size_t k = 0; k < 3; ++k) r.msd[k] = std::stod(w[8 + k]);
            r.ratio = std::stod(w[11]);
            if (w.size() > 12) r.mark = w[12];
        } else {
            continue;
        }
        l.rows[upper(w[0])] = r;
    }
    return l;
}

const std::string kAnisoHeader =
    "   NAME     LABEL    U_11      U_22      U_33      U_23      U_13      U_12       <U1>      <U2>      <U3>  <U1>/<U3>";

// The listing holds every site of the reference as the independent reader analyses its tensor:
// the anisotropic header, each anisotropic atom's principal values (cctbx's eigenvalues of Ucart)
// with their ratio and its one star above 2.5, and each isotropic atom's Uiso on a line of its own.
void expect_listing_of(const AdpListing& l, const model_reader::Model& ref, double tolerance, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(l.header, kAnisoHeader);
    int stars = 0;
    for (const model_reader::Site& s : ref.sites) {
        SCOPED_TRACE(s.label);
        const auto found = l.rows.find(upper(s.label));
        ASSERT_NE(found, l.rows.end());
        const AdpRow& r = found->second;
        ASSERT_EQ(r.aniso, s.aniso);
        if (!s.aniso) {
            EXPECT_NEAR(r.uiso, s.u[0], tolerance);
            continue;
        }
        // The reference is ascending, the listing descending.
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(r.msd[k], s.principal[2 - k], tolerance);
        const double ratio = s.principal[2] / s.principal[0];
        EXPECT_NEAR(r.ratio, ratio, 0.02);
        // Away from the threshold, where the printed digits decide.
        if (std::abs(ratio - 2.5) > 0.02) {
            EXPECT_EQ(r.mark, ratio > 2.5 ? "*" : "");
        }
        stars += r.mark == "*";
    }
    EXPECT_EQ(l.one_star_warning, stars);
}

}  // namespace

// thpp.ins gives Z = 4 on its ZERR card: the Z panel, the molecular panel's count of formula
// units and its formula, weight and density all take it. The density is Z M / (N_A V), with the
// formula's weight M = 224.21 and the cell's volume 980.7 A^3: 1.519 g/cm3.
TEST(ReaderPanels, TheZOfAShelxFileIsTheZOfEveryPanel) {
    Folder dir;
    dir.write("thpp.ins", real("shelx/thpp.ins"));
    // A Z typed before stands until a file gives its own.
    const RunResult r = dir.run({}, "ZUNIT 2\nREAD_INS thpp.ins\nWRITE_Z\nWRITE_CHEM\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, info("  > Z unit number of molecular unit) =  4."))) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out, {"      . formula                                     : C10 H10 F2 N4",
                "      . number of formula units                     :   4",
                "      . weight                                      :   224.21",
                "      . density                                     :     1.519"}))
        << r.out;
}

// A new cell of another volume (HEX_RHOMB, RHOMB_HEX, a matrix of determinant 1/3 or 2) gives its
// Z and its content to both panels, whether the atoms can follow or not: caffeine's R 3 c cell
// holds 6 molecules, its rhombohedral cell 2, a cell twice the hexagonal one 12; the density is
// the crystal's in each.
TEST(ReaderPanels, TheZOfANewCellIsTheZOfEveryPanel) {
    Folder dir;
    dir.write("caffeine.cif", real("cif/caffeine.cif"));
    struct Road {
        const char* steps;
        const char* z;
        const char* content;
    };
    const char* const two = "C    16.00 H    20.00 N     8.00 O     4.00";
    const char* const six = "C    48.00 H    60.00 N    24.00 O    12.00";
    const Road roads[] = {{"HEX_RHOMB\n", "2", two},
                          {"HEX_RHOMB\nRHOMB_HEX\n", "6", six},
                          {"MAT 2/3 1/3 1/3 -1/3 1/3 1/3 -1/3 -2/3 1/3\n", "2", two},
                          {"MAT 2 0 0 0 1 0 0 0 1\n", "12", "C    96.00 H   120.00 N    48.00 O    24.00"}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.steps);
        const RunResult r = dir.run({}, std::string("READ_CIF caffeine.cif\n") + road.steps + "WRITE_Z\nWRITE_CHEM\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::size_t last = r.out.rfind("Input command: WRITE_Z");
        ASSERT_NE(last, std::string::npos) << r.out;
        const std::string tail = r.out.substr(last);
        EXPECT_TRUE(holds(tail, info(std::string("  > Z unit number of molecular unit) = ") +
                                    (std::string(road.z).size() == 1 ? " " : "") + road.z + "."))) << tail;
        EXPECT_NE(tail.find(std::string("      . number of formula units                     : ") +
                            (std::string(road.z).size() == 1 ? "  " : " ") + road.z + "\n"),
                  std::string::npos)
            << tail;
        EXPECT_NE(tail.find(std::string("      . content                                     :  ") + road.content + "\n"),
                  std::string::npos)
            << tail;
        EXPECT_NE(tail.find("      . density                                     :     1.452\n"), std::string::npos) << tail;
    }
}

// A group that cannot follow HEX_RHOMB to the new cell (P 6 has no rhombohedral setting) leaves
// the content and Z of the cell in use all the same: a third of the hexagonal cell's.
TEST(ReaderPanels, TheContentOfANewCellFollowsWhereTheGroupCannot) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 5 12 90 90 120\nSPGR P 6\nCONT C 18 H 18\nZUNIT 3\nHEX_RHOMB\nWRITE_CHEM\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::size_t last = r.out.rfind("Input command: WRITE_CHEM");
    ASSERT_NE(last, std::string::npos) << r.out;
    const std::string tail = r.out.substr(last);
    EXPECT_NE(tail.find("      . number of formula units                     :   1\n"), std::string::npos) << tail;
    EXPECT_NE(tail.find("      . content                                     :  C     6.00 H     6.00\n"), std::string::npos)
        << tail;
}

// The displacement listing takes the tensors as the model holds them, whichever reader filled it:
// thpp.cif read as it stands, through the PCR file and the instruction file written from it, and
// the real instruction file, each against cctbx's analysis of the tensors of its source. The PCR
// reader's betas become U_ij, and the SHELX file's anisotropic atoms clear the all-isotropic flag
// of the read (the listing's header and its "Uiso =" lines).
TEST(ReaderPanels, TheDisplacementListingOfEachReaderIsItsTensors) {
    Folder dir;
    dir.write("thpp.cif", real("cif/thpp.cif"));
    dir.write("thpp.ins", real("shelx/thpp.ins"));
    // Each file written in a run of its own.
    const RunResult pcr_run = dir.run({}, "READ_CIF thpp.cif\nCREATE_PCR\nEND\n");
    const RunResult ins_run = dir.run({}, "READ_CIF thpp.cif\nCREATE_INS\nEND\n");
    const std::string pcr = test_support::created_file(pcr_run.out, ".pcr");
    const std::string ins = test_support::created_file(ins_run.out, ".ins");
    ASSERT_NE(pcr, "") << pcr_run.out;
    ASSERT_NE(ins, "") << ins_run.out;

    const std::vector<model_reader::Model> refs =
        model_reader::read_near({"cif", dir.file("thpp.cif"), "ins", dir.file("thpp.ins")}, 0.1);
    ASSERT_EQ(refs.size(), 2u);
    if (refs[0].status == 77) GTEST_SKIP() << "cctbx is not installed";
    ASSERT_EQ(refs[0].status, 0) << refs[0].text;
    ASSERT_EQ(refs[1].status, 0) << refs[1].text;
    ASSERT_TRUE(std::any_of(refs[1].sites.begin(), refs[1].sites.end(), [](const auto& s) { return !s.aniso; }));

    struct Road {
        std::string read;
        const model_reader::Model& ref;
        double tolerance;  // the listing's 4 decimals, and the 5 of the files' U_ij or betas
    };
    for (const Road& road : {Road{"READ_CIF thpp.cif", refs[0], 1.5e-4}, Road{"READ_PCR " + pcr, refs[0], 2e-4},
                             Road{"READ_INS " + ins, refs[0], 1.5e-4}, Road{"READ_INS thpp.ins", refs[1], 1.5e-4}}) {
        const RunResult r = dir.run({}, road.read + "\nWRITE_ADP\nWRITE_ADP\nWRITE_Z\nEND\n");
        EXPECT_EQ(r.status, 0);
        expect_listing_of(adp_listing(r.out), road.ref, road.tolerance, road.read + "\n" + r.out);
        // A listing changes nothing: the second is the first.
        const std::size_t first = r.out.find("Input command: WRITE_ADP");
        const std::size_t second = r.out.find("Input command: WRITE_ADP", first + 1);
        const std::size_t next = r.out.find("Input command: WRITE_Z");
        ASSERT_TRUE(first < second && second < next && next != std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(first, second - first), r.out.substr(second, next - second)) << road.read;
    }
}

// NaCl.cif names its group "F m 3 m", the cubic notation before the bar. Once the group is known
// it is the table's F m -3 m: its special positions are listed, every listing names it so, and
// the PCR, CFL, CIF and instruction files written name it so too, each read by an independent
// reader as the group of the CIF's own operators (gemmi names no group "F m 3 m").
TEST(ReaderPanels, AGroupInTheOlderCubicNotationIsNamedByTheTable) {
    Folder dir;
    dir.write("NaCl.cif", real("cif/NaCl.cif"));
    const RunResult r = dir.run({}, "READ_CIF NaCl.cif\nSG_INFO\nWRITE_SG\nCREATE_PCR\nCREATE_CFL\nCREATE_CIF\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, " => Special Wyckoff Positions for F m -3 m")) << r.out;
    EXPECT_TRUE(holds(r.out, info("   . Hermann-Mauguin symbol: F m -3 m"))) << r.out;
    EXPECT_FALSE(holds(r.out, "F m 3 m")) << r.out;

    const std::string pcr = test_support::created_file(r.out, ".pcr"), cfl = test_support::created_file(r.out, ".cfl"),
                      cif = test_support::created_file(r.out, ".cif"), ins = test_support::created_file(r.out, ".ins");
    for (const std::string& f : {pcr, cfl, cif, ins}) ASSERT_NE(f, "") << r.out;
    std::string pcr_group, cfl_group;
    for (const std::string& l : test_support::lines_of(dir.text(pcr)))
        if (const std::size_t mark = l.find("<--Space group symbol"); mark != std::string::npos)
            pcr_group = l.substr(0, l.find_last_not_of(' ', mark - 1) + 1);
    for (const std::string& l : test_support::lines_of(dir.text(cfl)))
        if (l.rfind("SPGR ", 0) == 0) cfl_group = l.substr(5);
    EXPECT_EQ(pcr_group, "F m -3 m") << dir.text(pcr);
    EXPECT_EQ(cfl_group, "F m -3 m") << dir.text(cfl);

    const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("NaCl.cif"), "symbol", pcr_group,
                                                                   "symbol", cfl_group, "cif", dir.file(cif), "ins",
                                                                   dir.file(ins)});
    ASSERT_EQ(m.size(), 5u);
    if (m[0].status == 77) GTEST_SKIP() << "the independent readers are not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    ASSERT_FALSE(m[0].ops.empty()) << m[0].text;
    for (std::size_t k = 1; k < m.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(m[k].status, 0) << m[k].text;
        EXPECT_EQ(m[k].ops, m[0].ops) << m[k].text;
    }
}

// The same symbol typed with SPGR, or read from a PCR file, is named by the table as well, in
// the listing and in the file written of it; a symbol of another group that only looks like one
// ("P 3") stays itself.
TEST(ReaderPanels, AnOlderCubicSymbolTypedOrReadFromAPcrFileIsNamedByTheTable) {
    Folder dir;
    dir.write("NaCl.cif", real("cif/NaCl.cif"));
    const RunResult written = dir.run({}, "READ_CIF NaCl.cif\nCREATE_PCR\nEND\n");
    const std::string pcr = test_support::created_file(written.out, ".pcr");
    ASSERT_NE(pcr, "") << written.out;
    std::string text = dir.text(pcr);
    const std::size_t at = text.find("F m -3 m ");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 9, "F m 3 m  ");
    dir.write("old.pcr", text);

    struct Case {
        std::string script, named;
    };
    for (const Case& c : {Case{"READ_PCR old.pcr\nWRITE_SG\nCREATE_CFL\n", "F m -3 m"},
                          Case{"CELL 5.6 5.6 5.6 90 90 90\nSPGR P m 3\nWRITE_SG\nATOM Na1 Na 0 0 0\nCREATE_CFL\n", "P m -3"},
                          Case{"CELL 5.6 5.6 7 90 90 120\nSPGR P 3\nWRITE_SG\nATOM Na1 Na 0 0 0\nCREATE_CFL\n", "P 3"}}) {
        SCOPED_TRACE(c.script);
        const RunResult r = dir.run({}, c.script + "END\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(holds(r.out, info("   . Hermann-Mauguin symbol: " + c.named))) << r.out;
        const std::string cfl = test_support::created_file(r.out, ".cfl");
        ASSERT_NE(cfl, "") << r.out;
        EXPECT_TRUE(holds(dir.text(cfl), "SPGR " + c.named + "\n")) << dir.text(cfl);
    }
}
