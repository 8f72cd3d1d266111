// A command file chosen at the start menu (choice 2, its name typed at the file prompt) against
// the same file named first on the command line: the same files written, byte for byte but
// their dates, and the same status. The menu's runner reports in its own order; what it writes
// and how the run ends are the list's. Each list runs in two fresh folders holding the same
// files: the command files of the project (tests/data, examples/), every structure writer after
// each structure reader, every reader, the geometry keywords after READ_CIF and READ_INS, the
// reflection keywords after FILE, and the keywords of no row of the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../base/output_lines.h"
#include "base/Stop.h"
#include "cli_run.h"
#include "session_compare.h"
#include "tests/src/create_CIF/sfrm_fixture.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;
using Files = std::map<std::string, std::string>;

std::string data_file(const std::string& path) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + path);
}

// Structure files made by the program's own writers from thpp.cif, for the readers that have
// no fixture of their own (made once, named first).
const Files& written_structures() {
    static const Files files = [] {
        Folder dir;
        dir.write("thpp.cif", data_file("real/cif/thpp.cif"));
        dir.write("w.cfl", "READ_CIF thpp.cif\nCREATE_XYZ\nCREATE_CEL\nCREATE_ACE\n");
        dir.run({"w.cfl"}, "");
        // Under names of their own: the writers of the lists below write the names they were made under.
        return Files{{"model.xyz", dir.text("thpp_cif_A.XYZ")},
                     {"model.cel", dir.text("thpp_cif.CEL")},
                     {"model.ace", dir.text("thpp_cif.ACE")}};
    }();
    return files;
}

// Every file a list below reads.
const Files& placed() {
    static const Files files = [] {
        Files f;
        for (const char* cif : {"thpp.cif", "NaCl.cif", "caffeine.cif", "CaTiO3.cif", "TiO2_rutile.cif"})
            f[cif] = data_file(std::string("real/cif/") + cif);
        f["thpp.ins"] = data_file("shelx/thpp.ins");
        f["thpp.hkl"] = data_file("shelx/thpp.hkl");
        f["corundum.pcr"] = data_file("pcr/corundum.pcr");
        f["thpp.pdb"] = data_file("pdb/thpp.pdb");
        f["monoclinic_542.p4p"] = data_file("p4p/monoclinic_542.p4p");
        f["run.SEQ"] = data_file("seq/run.SEQ");
        f["hexagonal.inflip"] = "cell 4.6 4.6 3.0 90 90 120\nlambda 0.71073\n";
        f["frame_0001.sfrm"] = test_support::sfrm_file(test_support::reference_frame_records());
        for (const auto& [name, text] : written_structures()) f[name] = text;
        return f;
    }();
    return files;
}

// A text with its dates and times put aside: the two runs are made seconds apart.
std::string without_dates(const std::string& text) {
    static const std::regex dates(
        R"(\d{1,4}[-/. ](\d{1,2}|[A-Za-z]{3,9})[-/. ]\d{2,4}|\d{1,2}:\d{2}(:\d{2})?|)"
        R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun)[a-z]*|(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*)");
    return std::regex_replace(text, dates, "<date>");
}

struct Outcome {
    int status = -1;
    std::string out;
    Files files;  // what the run wrote, its dates put aside
};

// The list run in a fresh folder, named first or chosen at the start menu. The command file,
// the settings file, the log and the journal are no product of the list.
Outcome run_list(const Files& files, const std::string& list, bool at_menu) {
    Folder dir;
    for (const auto& [name, text] : files) dir.write(name, text);
    dir.write("job.cfl", list);
    // END leaves the keyword prompt for the menu; 2 asks for the file; the end of input then
    // ends the program at the menu, and gives the questions of the list (SORT's range) the
    // answer they get named first.
    const RunResult r = at_menu ? dir.run({}, "END\n2\njob.cfl\n") : dir.run({"job.cfl"}, "");
    Outcome o{r.status, r.out, {}};
    static const std::set<std::string> aside = {"job.cfl", "mirvante.ini", "mirvante.log", "mirvante.cfl"};
    for (const std::string& name : dir.left()) {
        if (aside.count(name)) continue;
        const auto was = files.find(name);
        if (was != files.end() && was->second == dir.text(name)) continue;
        o.files[name] = without_dates(dir.text(name));
    }
    return o;
}

struct Case {
    std::string name;
    std::string list;
    Files files = placed();
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string name_of(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

// The project's own command files, each with the files of its folder.
std::vector<Case> project_command_files() {
    std::vector<Case> cases;
    const std::filesystem::path root = std::filesystem::path(MIRVANTE_TEST_DATA).parent_path().parent_path();
    for (const std::filesystem::path folder : {root / "tests" / "data", root / "examples"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".cfl") continue;
            Case c{"file_" + name_of(std::filesystem::relative(entry.path(), root).string()),
                   test_support::read_file(entry.path().string()), {}};
            for (const auto& beside : std::filesystem::directory_iterator(entry.path().parent_path()))
                if (beside.is_regular_file() && beside.path() != entry.path() && beside.file_size() < 4'000'000)
                    c.files[beside.path().filename().string()] = test_support::read_file(beside.path().string());
            cases.push_back(c);
        }
    }
    return cases;
}

const std::vector<std::string>& structure_writers() {
    static const std::vector<std::string> w = {"CREATE_INS", "CREATE_CIF", "CREATE_PDB", "CREATE_XYZ",
                                               "CREATE_PCR", "CREATE_CFL", "CREATE_ACE", "CREATE_CEL",
                                               "CREATE_FST", "CREATE_TIDY", "CREATE_SOLVE"};
    return w;
}

std::vector<Case> lists() {
    std::vector<Case> cases = project_command_files();
    // Every structure writer after each structure reader, alone and all together.
    const std::vector<std::string> readers = {
        "READ_CIF thpp.cif", "READ_INS thpp.ins", "READ_PCR corundum.pcr", "READ_PDB thpp.pdb",
        "READ_XYZ model.xyz", "READ_CEL model.cel", "READ_ACE model.ace"};
    for (const std::string& reader : readers) {
        std::string all = reader + "\n";
        for (const std::string& writer : structure_writers()) {
            cases.push_back({name_of(reader + "_" + writer), reader + "\n" + writer + "\n"});
            all += writer + "\n";
        }
        cases.push_back({name_of(reader + "_every_writer"), all});
    }
    // The readers of data files, then what they give.
    for (const std::string& reader : {"READ_P4P monoclinic_542.p4p", "READ_SEQ run.SEQ", "READ_SPF hexagonal.inflip",
                                      "READ_SFRM frame_0001.sfrm", "UB_MAT thpp.cif"})
        cases.push_back({name_of(reader), reader + "\nWRITE_CELL\nWAVE 0.71073\nCREATE_CIF\n"});
    // The readings' own options, and the session CIF a reading writes into.
    for (const std::string& reading :
         {"READ_CIF thpp.cif CLEAR", "READ_CIF thpp.cif PYMOL", "READ_CIF thpp.cif VOIDS", "READ_INS thpp.ins PYMOL",
          "READ_INS thpp.ins Q_PEAKS HFIX WGHT", "READ_INS thpp.ins NO_H"}) {
        cases.push_back({name_of(reading), reading + "\n"});
        cases.push_back({name_of(reading + "_then_CREATE_INS"), reading + "\nCREATE_INS\n"});
    }
    cases.push_back({"acta_cif_read", "ACTA\nREAD_CIF thpp.cif\nWAVE 0.71073\nCREATE_CIF\n"});
    cases.push_back({"acta_ins_read", "ACTA\nREAD_INS thpp.ins\nCREATE_CIF\n"});
    // Two readings: each list reads its structures in its own order.
    cases.push_back({"cif_then_ins", "READ_CIF NaCl.cif\nREAD_INS thpp.ins\nCREATE_CIF\n"});
    cases.push_back({"ins_then_cif", "READ_INS thpp.ins\nREAD_CIF NaCl.cif\nCREATE_INS\n"});
    cases.push_back({"xyz_then_cif", "READ_XYZ model.xyz\nREAD_CIF NaCl.cif\nCREATE_INS\n"});
    // The geometry keywords after a structure read.
    const std::vector<std::string> geometry = {
        "DIST C9 C4",          "ANG C9 C4 C3",       "CONN C9",   "DIST_X C9",        "DIST_DHA C9 H9",
        "PLANE C1 C2 C3 C4",   "BARY C1 C2 C3",      "DIFF C1 C2", "EQUIV_ATOMS C9",  "TOLMAN_ANGLE C9 C4 C3 C2 C1",
        "SITE_INFO",           "LST_ATOMS",          "INSIDE",    "WRITE_SYM_OP",     "APPLY_OP C9 x,y,z",
        "WRITE_BONDS",         "WRITE_ANGLES",       "CREATE_CIF"};
    for (const std::string& reader : {"READ_CIF thpp.cif", "READ_INS thpp.ins"}) {
        std::string all = reader + "\n";
        for (const std::string& k : geometry) all += k + "\n";
        cases.push_back({name_of(reader + "_geometry"), all});
        for (const std::string& k : geometry) cases.push_back({name_of(reader + "_then_" + k), reader + "\n" + k + "\n"});
        cases.push_back({name_of(reader + "_dist_ang_conn"), reader + "\nDIST C9 C4\nANG C9 C4 C3\nCONN C9\n"});
    }
    // The keywords of the issue: each needs what the reading before it gives.
    cases.push_back({"write_sg_after_cif", "READ_CIF NaCl.cif\nWRITE_SG\n"});
    cases.push_back({"write_zunit_after_cif", "READ_CIF caffeine.cif\nWRITE_ZUNIT\n"});
    cases.push_back({"write_chem_after_cif", "READ_CIF caffeine.cif\nWRITE_CHEM\n"});
    cases.push_back({"mistyped_writer", "READ_CIF thpp.cif\nCREAT_INS\n"});
    cases.push_back({"reduce_hkl_mult_merge", "CELL 5.4 5.5 7.7 90 90 90\nSPGR P n m a\nREDUCE\nHKL_MULT 1 1 1\n"});
    // The reflection keywords after FILE.
    const std::string file = "CELL 9.24 9.24 9.24 90 90 90\nWAVE 0.71073\nSPGR P 21 3\nFILE thpp.hkl\n";
    const std::vector<std::string> reflections = {
        "RINT",        "MERGE CUB",          "FRIEDEL",        "SEARCH_EXTI",   "SEARCH_SPGR CUB",
        "FIND_HKL 1 0 0", "FIND_HKL_LIST 1 OUT", "HKL_POS",     "HKL_NEG",       "ABSENT_HKL",
        "SORT D",      "SHELL STL",          "LIST_EXTI",      "HKL_MULT 1 1 0", "SEARCH_SYMM",
        "LIST_HKL_MAX", "SEARCH_TETRA",      "HKL_DIFF",       "EQUIV 1 2 3",   "MULT_HKL 1 2 3"};
    for (const std::string& k : reflections) cases.push_back({name_of("file_then_" + k), file + k + "\n"});
    // SEARCH_TETRA (a row) writes the list on new axes and takes it up; the keywords of no row
    // (MERGE, SORT, ...) run after the rows, on that list: alone above, it stays out of this one.
    std::string every = file;
    for (const std::string& k : reflections)
        if (k != "SEARCH_TETRA") every += k + "\n";
    cases.push_back({"file_then_every_reflection_keyword", every});
    // The lines of no row run on the structure read before them; a typed one, on its own.
    cases.push_back({"writers_of_a_typed_model",
                     "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM Na1 Na 0 0 0\nATOM Cl1 Cl 0.5 0.5 0.5\n"
                     "CREATE_INS\nCREATE_CIF\nPLANE Na1 Cl1 Na1_$2\nDIST Na1 Cl1\n"});
    cases.push_back({"writer_between_two_structures", "READ_CIF NaCl.cif\nCREATE_INS\nREAD_CIF thpp.cif\nCREATE_INS\n"});
    // An exit word ends the list on both roads.
    cases.push_back({"end_ends_the_list", "READ_CIF thpp.cif\nEND\nCREATE_INS\n"});
    return cases;
}

// The output CIF of a session is written item by item as the steps run: the runner's order of
// steps is its order of items. It holds the same lines in both, blank lines and section banners
// aside, but for the absorption coefficient that the runner's content row adds after a CIF read.
std::string session_cif_difference(const std::string& menu, const std::string& first) {
    std::multiset<std::string> m, f;
    const auto significant = [](const std::string& l) {
        return !l.empty() && l != " " && l.rfind("#---", 0) != 0 && !(l.front() == '#' && l.back() == '#');
    };
    for (const std::string& l : test_support::lines_of(menu))
        if (significant(l) && l.rfind("_exptl_absorpt_coefficient_mu", 0) != 0) m.insert(l);
    for (const std::string& l : test_support::lines_of(first))
        if (significant(l)) f.insert(l);
    std::string s;
    for (const std::string& l : m)
        if (m.count(l) != f.count(l)) s += "  at the menu " + std::to_string(m.count(l)) + ", named first " +
                                           std::to_string(f.count(l)) + ": " + l + "\n";
    for (const std::string& l : f)
        if (!m.count(l)) s += "  named first only: " + l + "\n";
    return s;
}

class MenuRoadTest : public ::testing::TestWithParam<Case> {};

TEST_P(MenuRoadTest, WritesTheFilesAndEndsAsTheListNamedFirst) {
    const Case& c = GetParam();
    const Outcome first = run_list(c.files, c.list, false);
    const Outcome menu = run_list(c.files, c.list, true);
    EXPECT_EQ(menu.status, first.status);
    std::set<std::string> names_first, names_menu;
    for (const auto& [name, text] : first.files) names_first.insert(name);
    for (const auto& [name, text] : menu.files) names_menu.insert(name);
    EXPECT_EQ(names_menu, names_first);
    for (const auto& [name, text] : first.files) {
        const auto m = menu.files.find(name);
        if (m == menu.files.end()) continue;
        if (name == "mirvante.cif") {
            EXPECT_EQ(session_cif_difference(m->second, text), "");
            continue;
        }
        EXPECT_TRUE(m->second == text) << name << " differs at "
                                       << test_support::first_line_difference(test_support::lines_of(m->second),
                                                                              test_support::lines_of(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, MenuRoadTest, ::testing::ValuesIn(lists()),
                         [](const auto& info) { return info.param.name; });

// The figures the list gives named first are given at the menu, and the lines of no row say
// what they did.
TEST(MenuRoad, GivesTheGeometryOfTheStructureTheListReads) {
    const Outcome menu = run_list(placed(), "READ_CIF thpp.cif\nDIST C9 C4\n", true);
    EXPECT_EQ(menu.status, 0) << menu.out;
    EXPECT_TRUE(holds(menu.out, "1.45423")) << menu.out;
    EXPECT_FALSE(holds(menu.out, "keyword is mandatory")) << menu.out;
}

TEST(MenuRoad, RunsTheWritersOfNoRowAndSaysAMistypedKeyword) {
    const Outcome written = run_list(placed(), "READ_CIF thpp.cif\nCREATE_INS\n", true);
    EXPECT_EQ(written.status, 0) << written.out;
    EXPECT_TRUE(written.files.count("thpp_CIF.INS")) << written.out;
    EXPECT_TRUE(holds(written.out, "thpp_CIF.INS file has been created.")) << written.out;
    const Outcome mistyped = run_list(placed(), "READ_CIF thpp.cif\nCREAT_INS\n", true);
    EXPECT_EQ(mistyped.status, base::FAILED_RUN_STATUS) << mistyped.out;
    EXPECT_TRUE(holds(mistyped.out, "Unknown MIRVANTE keyword !!")) << mistyped.out;
}

// Rows recorded on one structure and run on the next cannot give what the list gives named
// first: the second reading says so, names the way, and the list ends failed.
TEST(MenuRoad, NamesTheWayForRowsWantedOnAnEarlierStructure) {
    const std::string list = "READ_CIF NaCl.cif\nDIST NA1 CL2\nREAD_CIF thpp.cif\nDIST C9 C4\n";
    const Outcome first = run_list(placed(), list, false);
    EXPECT_EQ(first.status, 0) << first.out;
    const Outcome menu = run_list(placed(), list, true);
    EXPECT_EQ(menu.status, base::FAILED_RUN_STATUS) << menu.out;
    EXPECT_TRUE(holds(menu.out, "first on the command line: mirvante job.cfl !!")) << menu.out;
    EXPECT_TRUE(holds(menu.out, "1.45423")) << menu.out;
    // So do the lines of a typed structure that a reading then replaces.
    const Outcome typed = run_list(placed(),
                                   "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM Na1 Na 0 0 0\n"
                                   "CREATE_INS\nREAD_CIF thpp.cif\nCREATE_CIF\n",
                                   true);
    EXPECT_EQ(typed.status, base::FAILED_RUN_STATUS) << typed.out;
    EXPECT_TRUE(holds(typed.out, "first on the command line: mirvante job.cfl !!")) << typed.out;
    // Two readings one after the other want no other way, nor does a cell typed before a reading.
    EXPECT_FALSE(holds(run_list(placed(), "CELL 5 5 5 90 90 90\nREAD_CIF thpp.cif\nDIST C9 C4\n", true).out,
                       "first on the command line"));
    EXPECT_FALSE(holds(run_list(placed(), "READ_INS thpp.ins\nREAD_CIF thpp.cif\nDIST C9 C4\n", true).out,
                       "first on the command line"));
}

// The runner's order stays where it shows: the cell report (its row) comes before the
// distances (theirs), whatever the order of the lines.
TEST(MenuRoad, KeepsTheOrderOfItsRows) {
    const Outcome menu = run_list(placed(), "READ_CIF thpp.cif\nDIST C9 C4\nWRITE_CELL\n", true);
    const std::size_t cell = menu.out.rfind(". reciprocal volume =");
    const std::size_t dist = menu.out.find("1.45423");
    ASSERT_NE(cell, std::string::npos) << menu.out;
    ASSERT_NE(dist, std::string::npos) << menu.out;
    EXPECT_LT(cell, dist) << menu.out;
}

}  // namespace
