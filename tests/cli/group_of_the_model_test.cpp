// One group for the whole model: a group left behind by a cell or a setting it cannot hold stays
// behind until a group is given, whatever atom is typed after it; a charge-flipping file's group
// becomes the model's group on every panel and writer at once, as the same group typed does; a
// report of another CIF leaves the structure held as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::PlacedFiles;
using test_support::holds;

// Rutile's cell, the P -1 symmetry and the Mo wavelength, as a charge-flipping input gives them.
const char* const kP1barInflip =
    "title rutile in P -1\ndimension 3\nvoxel AUTO\ncell 4.593 4.593 2.959 90 90 90\nlambda 0.71073\n"
    "centers\n0.0 0.0 0.0\nendcenters\nsymmetry\nx y z\n-x -y -z\nendsymmetry\n";

// Rutile's atoms in P -1 (Ti at 0,0,0, O at x,x,0) on its cell, by cctbx:
//   sps = crystal.symmetry((4.593, 4.593, 2.959, 90, 90, 90), "P -1").special_position_settings()
//   xs = xray.structure(sps, scatterers=flex.xray_scatterer([xray.scatterer("Ti", (0, 0, 0)),
//                                                           xray.scatterer("O", (0.3051, 0.3051, 0))]))
//   xs.f_000() -> 37.971271, xs.crystal_density() -> 2.124827 (in P 42/m n m: 75.94, 4.2497)
constexpr double kP1barF000 = 37.971271;
constexpr double kP1barDensity = 2.124827;

PlacedFiles placed() {
    PlacedFiles files = test_support::real_test_files({"cif/TiO2_rutile.cif", "cif/thpp.cif"});
    files["p4p.p4p"] = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p");
    files["absorb.ins"] = "CELL 4.593 4.70 2.959 90 90 90\nFACE 1 0 0 0.05\nFACE -1 0 0 0.05\n";
    files["hexagonal.inflip"] = "cell 4.6 4.6 3.0 90 90 120\nlambda 0.71073\n";
    // A SCALEPACK file of an orthorhombic cell: two header lines, the cell, h k l I sigma.
    files["other.sca"] = "    1\n -987\n   4.650   4.800   3.000  90.000  90.000  90.000 p1\n"
                         "   1   0   0   123.4     2.1\n   0   1   0   120.2     2.0\n   1   1   0    50.2     1.5\n"
                         "   0   0   1   987.6     9.0\n";
    files["p1bar.inflip"] = kP1barInflip;
    files["p1bar.red"] = "CELL 4.593 4.593 2.959 90 90 90\nWAVE 0.71073\nSPGR 'P -1'\n";
    return files;
}

std::string script_of(const std::vector<std::string>& lines) {
    std::string script;
    for (const std::string& l : lines) script += l + "\n";
    return script + "END\n";
}

// The written files whose name ends so.
std::vector<std::string> written_with(const test_support::RunFolder& dir, const std::string& end) {
    std::vector<std::string> names;
    for (const std::string& name : dir.left())
        if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
            names.push_back(name);
    return names;
}

}  // namespace

// After each road that leaves rutile's group behind (a reflection file's cell among them), an
// atom typed gives no group: the writers still refuse, the session CIF holds no group and no
// atoms, and the atom's echo gives no site of the old group. SPGR gives a group, and the
// instruction file then holds it, as cctbx reads.
TEST(GroupOfTheModel, ATypedAtomAfterAGroupLeftBehindBringsItNotBack) {
    struct Road {
        const char* name;
        const char* line;
    };
    const Road roads[] = {
        {"CELL", "CELL 4.6 4.6 3.0 90 90 120"},
        {"UB_MAT", "UB_MAT 0.217723 0 0 0 0.212766 0 0 0 0.337952 P4P"},
        {"READ_P4P", "READ_P4P p4p.p4p"},
        {"MAT", "MAT 2 0 0 0 1 0 0 0 1"},
        {"HEX_RHOMB", "HEX_RHOMB"},
        {"READ_FACES", "READ_FACES absorb.ins"},
        {"READ_SPF", "READ_SPF hexagonal.inflip"},
        {"FILE", "FILE other.sca"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const std::vector<std::string> lines = {"ACTA", "READ_CIF TiO2_rutile.cif", road.line,
                                                "ATOM X1 Ti 0.1 0.2 0.3", "CREATE_CIF", "CREATE_INS"};
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, text] : placed()) dir.write(name, text);
        const test_support::RunResult r = dir.run({}, script_of(lines));
        ASSERT_EQ(r.status, 0);
        EXPECT_TRUE(holds(r.out, "can not hold the space group P 42/m n m") ||
                    holds(r.out, "space group can not follow"))
            << r.out;
        EXPECT_TRUE(holds(r.out, "CREATE_CIF can not be performed")) << r.out;
        EXPECT_TRUE(holds(r.out, "CREATE_INS can not be performed")) << r.out;
        EXPECT_EQ(written_with(dir, ".INS"), std::vector<std::string>{});
        EXPECT_FALSE(dir.has("mirvante_.cif"));
        const std::size_t atom = r.out.find("Input command: ATOM");
        ASSERT_NE(atom, std::string::npos);
        EXPECT_FALSE(holds(r.out.substr(atom, r.out.find("Input command: CREATE_CIF") - atom), "site_mult")) << r.out;
        const std::string session_cif = dir.text("mirvante.cif");
        EXPECT_FALSE(holds(session_cif, "P 42/m n m")) << session_cif;
        EXPECT_FALSE(holds(session_cif, "_space_group_symop")) << session_cif;
        EXPECT_FALSE(holds(session_cif, "_atom_site_label")) << session_cif;

        // A group given ends it: the instruction file holds that group and the typed atom.
        test_support::RunFolderWithEmptySettings given;
        for (const auto& [name, text] : placed()) given.write(name, text);
        std::vector<std::string> with_group = lines;
        with_group.insert(with_group.end(), {"SPGR P 1", "CREATE_INS"});
        ASSERT_EQ(given.run({}, script_of(with_group)).status, 0);
        const std::vector<std::string> ins = written_with(given, ".INS");
        ASSERT_EQ(ins.size(), 1u);
        const std::vector<model_reader::Model> m = model_reader::read({"ins", given.file(ins[0])});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        EXPECT_EQ(m[0].group, "P 1");
        bool typed = false;
        for (const model_reader::Site& s : m[0].sites) typed = typed || s.label == "X1";
        EXPECT_TRUE(typed) << m[0].text;
    }
}

// A cell typed after a group left behind: the group left under a cell of another metric with
// the atoms' fractions gets a cell its metric holds, and the session is then the one the same
// cell typed at once gives (the session CIF in another order and cell texts, the structure
// cctbx reads the same); the same cell typed again, or a cell after axes the group could not
// follow, gives none.
TEST(GroupOfTheModel, ACellTypedGivesTheGroupLeftUnderACellOneItsMetricHolds) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool whole;
    };
    const Case cases[] = {
        {"a cell its metric holds", {"CELL 4.6 4.6 3.0 90 90 120", "CELL 4.593 4.593 2.959 90 90 90"}, true},
        {"the same cell again", {"CELL 4.6 4.6 3.0 90 90 120", "CELL 4.6 4.6 3.0 90 90 120"}, false},
        {"a cell after other axes", {"HEX_RHOMB", "CELL 4.593 4.593 2.959 90 90 90"}, false},
    };
    const std::vector<std::string> tail = {"LST_ATOMS", "CREATE_CIF", "CREATE_INS"};
    test_support::SessionOutcome direct =
        test_support::run_session(placed(), {"ACTA", "READ_CIF TiO2_rutile.cif", "CELL 4.593 4.593 2.959 90 90 90"}, tail);
    const std::string direct_cif = direct.files["mirvante.cif"];
    direct.files.erase("mirvante.cif");
    ASSERT_TRUE(direct.files.count("TiO2_rutile_CIF.INS")) << direct.out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {"ACTA", "READ_CIF TiO2_rutile.cif"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        test_support::SessionOutcome s = test_support::run_session(placed(), lines, tail);
        ASSERT_FALSE(s.tail.empty()) << s.out;
        if (c.whole) {
            test_support::RunFolderWithEmptySettings dir;
            dir.write("detour.cif", s.files["mirvante.cif"]);
            dir.write("direct.cif", direct_cif);
            s.files.erase("mirvante.cif");
            EXPECT_EQ(test_support::session_differences(s, direct), "");
            const std::vector<model_reader::Model> m =
                model_reader::read({"cif", dir.file("detour.cif"), "cif", dir.file("direct.cif")});
            if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
            ASSERT_EQ(m[0].status, 0) << m[0].text;
            EXPECT_EQ(m[0].group, "P 42/m n m");
            EXPECT_EQ(m[0].text, m[1].text);
            continue;
        }
        std::string tail_text;
        for (const std::string& l : s.tail) tail_text += l + "\n";
        EXPECT_TRUE(holds(tail_text, "CREATE_INS can not be performed")) << tail_text;
        EXPECT_FALSE(s.files.count("TiO2_rutile_CIF.INS"));
        EXPECT_FALSE(holds(s.files.at("mirvante.cif"), "P 42/m n m"));
    }
}

// READ_SPF of a P -1 file after rutile gives what SPGR P -1 gives, on every panel (cell, group,
// atoms, content, absorption, a structure factor) and in every file written (the CIF and the
// instruction file of CREATE_CIF and CREATE_INS, the session CIF, whose items stand in another
// order only); cctbx reads those files as P -1 with the F(000) and density of rutile's atoms in
// P -1, the figures the panels and the session CIF give.
TEST(GroupOfTheModel, AChargeFlippingFilesGroupIsTheModelsOnEveryPanelAndWriter) {
    test_support::SessionOutcome spf =
        test_support::run_session(placed(), {"ACTA", "READ_CIF TiO2_rutile.cif", "READ_SPF p1bar.inflip"});
    test_support::SessionOutcome typed =
        test_support::run_session(placed(), {"ACTA", "READ_CIF TiO2_rutile.cif", "WAVE 0.71073", "SPGR P -1"});
    ASSERT_FALSE(spf.tail.empty()) << spf.out;
    EXPECT_TRUE(holds(spf.out, "lattice translations: P -1")) << spf.out;
    test_support::RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : spf.files) dir.write(name, text);
    dir.write("typed.cif", typed.files["mirvante.cif"]);
    spf.files.erase("mirvante.cif");
    typed.files.erase("mirvante.cif");
    EXPECT_EQ(test_support::session_differences(spf, typed), "");
    const auto console = test_support::console_by_keyword(spf.tail);
    std::string panels;
    for (const char* k : {"WRITE_CHEM", "MU"})
        for (const std::string& l : console.at(k)) panels += l + "\n";
    EXPECT_TRUE(holds(panels, "F000 =     38.0 e-")) << panels;
    EXPECT_TRUE(holds(panels, ":     2.125")) << panels;

    const std::vector<std::string> ins = written_with(dir, ".INS");
    ASSERT_EQ(ins.size(), 1u);
    const std::vector<model_reader::Model> m = model_reader::read(
        {"cif", dir.file("mirvante.cif"), "cif", dir.file("typed.cif"), "cif", dir.file("mirvante_.cif"), "ins", dir.file(ins[0])});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    for (const model_reader::Model& file : m) {
        ASSERT_EQ(file.status, 0) << file.text;
        EXPECT_EQ(file.group, "P -1") << file.text;
    }
    EXPECT_EQ(m[0].text, m[1].text);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m[k].f000, kP1barF000, 1e-3) << m[k].text;
        EXPECT_NEAR(m[k].atoms_density, kP1barDensity, 1e-3) << m[k].text;
    }
    // The F(000) and density written: the electrons of the cell, cctbx's density.
    const std::string session_cif = dir.text("mirvante.cif");
    EXPECT_TRUE(holds(session_cif, "_exptl_crystal_F_000                              38.0")) << session_cif;
    EXPECT_TRUE(holds(session_cif, "_exptl_crystal_density_diffrn             2.125")) << session_cif;

    // A data-reduction cell file's group likewise, and it ends a group left behind: the files
    // written and the panels of the atoms, content and absorption are those of SPGR P -1 (the
    // cell panel names the system of the file's metric, as for a cell file after a group).
    test_support::SessionOutcome red = test_support::run_session(
        placed(), {"ACTA", "READ_CIF TiO2_rutile.cif", "CELL 4.6 4.6 3.0 90 90 120", "CELL p1bar.red"});
    red.files.erase("mirvante.cif");
    EXPECT_EQ(red.files, typed.files);
    const auto red_console = test_support::console_by_keyword(red.tail), typed_console = test_support::console_by_keyword(typed.tail);
    for (const char* k : {"LST_ATOMS", "WRITE_CHEM", "MU", "SF_HKL 1 1 0", "CREATE_CIF", "CREATE_INS"})
        EXPECT_EQ(red_console.at(k), typed_console.at(k)) << k;
}

// A report of another CIF leaves the session as the same session without it: the panels, the
// session CIF and the files written hold thpp's group and cell. The report is the one a fresh
// session makes of that CIF.
TEST(GroupOfTheModel, AReportOfAnotherCifLeavesTheStructureHeld) {
    const std::vector<std::string> tail = {"WRITE_SG", "WRITE_CELL", "LST_ATOMS", "WRITE_CHEM", "CREATE_CIF"};
    test_support::SessionOutcome with = test_support::run_session(
        placed(), {"ACTA", "READ_CIF thpp.cif", "CREATE_REPORT TXT TiO2_rutile.cif"}, tail);
    const test_support::SessionOutcome without = test_support::run_session(placed(), {"ACTA", "READ_CIF thpp.cif"}, tail);
    const test_support::SessionOutcome fresh = test_support::run_session(placed(), {"CREATE_REPORT TXT TiO2_rutile.cif"}, {});
    ASSERT_TRUE(with.files.count("TiO2_rutile_structural_report.txt")) << with.out;
    // The report's own files, whose heads name the date and the folder, are compared apart.
    for (const char* report : {"TiO2_rutile_structural_report.txt", "TiO2_rutile_structural_report.html"}) {
        SCOPED_TRACE(report);
        ASSERT_TRUE(fresh.files.count(report)) << fresh.out;
        std::vector<std::string> got, want;
        for (const std::string& l : test_support::lines_of(with.files.at(report)))
            if (!holds(l, "Date") && !holds(l, "directory")) got.push_back(l);
        for (const std::string& l : test_support::lines_of(fresh.files.at(report)))
            if (!holds(l, "Date") && !holds(l, "directory")) want.push_back(l);
        EXPECT_EQ(got, want);
        with.files.erase(report);
    }
    EXPECT_EQ(test_support::session_differences(with, without), "");
    EXPECT_TRUE(holds(with.files.at("mirvante_.cif"), "'P 1 21/n 1'"));
}
