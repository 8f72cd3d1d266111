// Whole-program runs of one refused step in a command list, on every road that runs one: a
// command file named on the command line (".cfl", or a name of no format the program reads), a
// one-line script (its words and the ".OOL" file of expert mode), a command file chosen at the
// start menu. Each refusal is said, the steps after
// it still run, and the run ends with the failed-run status, whatever routine said it and in
// whatever words. At the keyboard, and from a pipe, the same lines leave the status as it was;
// lists whose every step is done end well on every road.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "../base/output_lines.h"
#include "base/Stop.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string data_file(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

// The files the lists read, and the ones that give nothing: a reflection file that begins with
// no reflection (the CIF-style header of a SHELX file with its rows cut off), a file of no
// reflection format, frame files empty and cut inside their first header record.
void place_fixtures(const Folder& dir) {
    for (const char* cif : {"NaCl.cif", "CaTiO3.cif", "thpp.cif", "TiO2_rutile.cif"})
        dir.write(cif, data_file(std::string("real/cif/") + cif));
    dir.write("thpp.hkl", data_file("shelx/thpp.hkl"));
    dir.write("noref.hkl",
              "#\n# h,k,l, Fc-squared, Fo-squared, sigma(Fo-squared) and status flag\n#\ndata_I\n_shelx_title ' x'\n");
    dir.write("x.abc", "1 2 3\n");
    dir.write("empty.sfrm", "");
    dir.write("cut.sfrm", "FORMAT :        100");
}

// The last step of every list: a listing that changes nothing of the model (the menu's runner
// runs its steps in its own order), said by its echo on the roads that echo and by its table.
const std::string kLastStep = "XRAYS_WAVELENGTH";
const std::string kLastEcho = "XRAYS_WAVELENGTH";
const std::string kLastStepDone = ">> Main Xrays wavelength (A):";

const std::string kCaTiO3 = "READ_CIF CaTiO3.cif\n";
// CaTiO3 typed, for the geometry refusals (the same structure as read from its CIF).
const std::string kTyped =
    "CELL 5.38 5.44 7.639 90 90 90\nSPGR P b n m\nATOM Ti1 Ti 0 0.5 0\nATOM Ca1 Ca 0.0065 0.0356 0.25\n"
    "ATOM O1 O 0.5711 -0.0161 0.25\nATOM O2 O 0.2897 0.2888 0.0373\n";
const std::string kCell = "CELL 5.4 5.5 7.7 90 90 90\n";
const std::string kFileInUse = "CELL 9.24 9.24 9.24 90 90 90\nWAVE 0.71073\nFILE thpp.hkl\n";

struct Refusal {
    const char* name;
    std::string before;  // lines that set the model up, each ended by a line end
    std::string step;    // the refused step
    std::string said;    // what the refusal says
    std::string said_at_menu = {};  // what the runner says there, when its own words differ
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

std::vector<Refusal> refusals() {
    return {
        // A file the step needs is missing.
        {"cell_of_a_missing_cif", "", "CELL nosuch.cif", ">>> nosuch.cif does not exist !"},
        {"read_xyz_missing", "", "READ_XYZ nosuch.xyz", ">>> nosuch.xyz does not exist !"},
        {"read_p4p_missing", "", "READ_P4P nosuch.p4p", "!! Problem reading .P4P file !!"},
        {"read_spf_missing", "", "READ_SPF nosuch.spf", ">>> nosuch.spf does not exist !"},
        {"ub_matrix_missing", "", "UB_MATRIX nosuch.cif", ">>> nosuch.cif does not exist !"},
        {"read_seq_missing", "", "READ_SEQ nosuch.seq", ">>> nosuch.seq does not exist !"},
        // A reflection file that gives nothing.
        {"file_begins_with_no_reflection", "", "FILE noref.hkl",
         "!! noref.hkl begins with no reflection: nothing is read from it !!"},
        {"file_cif_without_reflection_loop", "", "FILE thpp.cif",
         "!! No reflection loop (_refln_F_squared_sigma and its rows) in thpp.cif: nothing is read from it !!"},
        {"file_of_an_unknown_extension", "", "FILE x.abc", ">>>> Unknown extension for data file <<<<"},
        // A value that is not one.
        {"symm_of_two_parts", "", "SYMM x,y", "x,y is no symmetry operator (it has 2 parts, not 3) !!"},
        {"symm_of_letters", "", "SYMM a,b,c", ">> Error reading file at line: SYMM !"},
        {"cell_with_a_letter", "", "CELL 0.71073 5.64 5.64 x 90 90 90", ">> Error reading file at line: CELL !"},
        {"zunit_of_a_word", "", "ZUNIT abc", ">> Error reading file at line: Zunit !"},
        {"size_of_a_word", "", "SIZE abc 0.1 0.1", ">> Error reading file at line: SIZE !"},
        {"cell_esd_of_a_word", "", "CELL_ESD abc", "!! Wrong input ESD cell parameters !!"},
        {"atom_with_a_letter", kCell, "ATOM C1 C 0.1 x 0.3", "... Wrong y atomic coordinate ..."},
        {"chem_of_an_unknown_element", "", "CHEM Xx2", "!!! Xx: incorrect atomic symbol !!!"},
        // A label or an operator the structure does not hold.
        {"dist_label", kTyped, "DIST Ti1 XX1", "... XX1 atom not available ..."},
        {"dist_operator", kTyped, "DIST Ti1 O1_$99", "... Symmetry operator not available ..."},
        {"ang_label", kTyped, "ANG Ti1 O1 XX1", "... XX1 atom not available ..."},
        {"conn_label", kTyped, "CONN XX1", "Wrong atom for connectivity calculations !"},
        {"plane_label", kCaTiO3, "PLANE Ti1 O1 XX1", "... XX1 atom not available ..."},
        {"bary_label", kTyped, "BARY Ti1 XX1", ">> XX1 : wrong input label !!"},
        {"tolman_label", kCaTiO3, "TOLMAN_ANGLE Ti1 XX1 O1 O2 Ca1", ">> XX1 : wrong input label !!"},
        {"equiv_atoms_label", kCaTiO3, "EQUIV_ATOMS XX1", ">> Wrong XX1 atom !!"},
        {"dist_dha_label", kTyped, "DIST_DHA Ti1 XX1", "... XX1 atom not available ..."},
        {"diff_label", kTyped, "DIFF Ti1 XX1", "... XX1 atom not available ..."},
        {"conn_bvs_without_charges", "READ_CIF TiO2_rutile.cif\n", "CONN Ti BVS", "has not charge"},
        // A step that needs something first.
        {"rint_without_file", kCell + "SPGR P n m a\nWAVE 0.71073\n", "RINT",
         "!! FILE keyword mandatory for the Rint calculation procedure !!"},
        {"merge_without_file", kCell + "SPGR P n m a\nWAVE 0.71073\n", "MERGE",
         "!! FILE keyword mandatory for the Rint calculation procedure !!"},
        {"search_spgr_without_file", kCell + "WAVE 0.71073\n", "SEARCH_SPGR",
         "!! FILE keyword mandatory for the search group procedure !!"},
        {"search_exti_without_file", kCell + "WAVE 0.71073\n", "SEARCH_EXTI",
         "!! FILE keyword mandatory for the search extinctions procedure !!"},
        {"rint_without_group", kFileInUse, "RINT", "!! SPGR keyword mandatory for the Rint calculation procedure !!"},
        {"sf_hkl_before_a_cell", "", "SF_HKL 1 1 1", "CELL parameters have to be known for structure factor calculation"},
        {"write_cell_before_a_cell", "", "WRITE_CELL", "Cell parameters has to be known for WRITE_CELL keyword"},
        {"niggli_before_a_cell", "", "NIGGLI", "CELL paramters has to be known"},
        {"theta_without_wave", kCell, "THETA 0.3", "!! WAVE keyword is a mandatory keyword !!"},
        {"two_theta_without_wave", kCell, "TWO_THETA 0.3", "!! WAVE keyword is a mandatory keyword !!"},
        {"sg_info_without_group", "", "SG_INFO", ">>> Erroneous space group !!!"},
        {"sg_sub_without_group", "", "SG_SUB", ">>> Erroneous space group !!!"},
        {"write_sg_without_group", "", "WRITE_SG", "SPGR keyword is mandatory for WRITE_SG keyword"},
        {"write_sym_op_without_group", "", "WRITE_SYM_OP", "!! Unknown space group !!"},
        {"hkl_mult_without_group", kCell, "HKL_MULT 1 1 1",
         "!! SPGR keyword mandatory for the search equivalent reflections procedure !!"},
        {"conn_without_atoms", kCell + "SPGR P n m a\n", "CONN Ti1", "ATOM keyword is mandatory for connectivity calculations", "Wrong atom for connectivity calculations !"},
        {"equiv_atoms_without_atoms", kCell + "SPGR P n m a\n", "EQUIV_ATOMS Ti1", "! No input atoms !"},
        {"create_ace_without_structure", "", "CREATE_ACE", "! A CIF file has to be read first !"},
        {"create_cel_without_structure", "", "CREATE_CEL", "! A CIF file has to be read first !"},
        {"create_fst_without_structure", "", "CREATE_FST", "Space group has be known. Please enter SPGR instruction !"},
        {"write_chem_of_nothing", "", "WRITE_CHEM", "Chemical formula not known !"},
        {"write_wave_of_nothing", "", "WRITE_WAVE", "Wave has to be known for WRITE_WAVE keyword"},
        {"write_zunit_of_nothing", "", "WRITE_ZUNIT", "ZUNIT has to be known for WRITE_ZUNIT keyword"},
        // A matrix refused, and the steps that wait for what a matrix left.
        {"mat_singular", kCell, "MAT 1 0 0 0 1 0 0 0 0",
         "!! Matrix determinant equal to zero: the matrix is refused, nothing is transformed or written !!"},
        {"mat_of_three_numbers", kCell, "MAT 1 2 3",
         "!! Matrix determinant equal to zero: the matrix is refused, nothing is transformed or written !!"},
        {"mat_left_handed", kCell, "MAT -1 0 0 0 1 0 0 0 1", "the new axes would be left-handed; the matrix is refused"},
        {"rint_after_a_mat_the_group_does_not_follow", kFileInUse + "SPGR P 21 21 21\nMAT 1 1 0 -1 1 0 0 0 1\n", "RINT",
         "does not fit the indices after MAT : RINT can not be performed until SPGR !"},
        {"obv_rev_without_file", "CELL 5 5 14 90 90 120\nSPGR R -3\n", "OBV_REV", "Please input hkl file !"},
        {"reduce_cell_before_a_cell", "", "REDUCE_CELL", "!! Cell parameters are mandatory for the REDUCE keyword !!"},
        // A calculator or a frame file that cannot answer.
        {"hkl_before_a_cell", "", "HKL 1 1 1", "CELL parameters have to be known for d_hkl calculation ..."},
        {"dir_ang_before_a_cell", "", "DIR_ANG 1 0 0 0 1 0", "a vector of zero length has no direction, no angle"},
        {"hkl_000", kCell, "HKL 0 0 0", "HKL 0 0 0 is the origin of the reciprocal lattice: no d-spacing, nothing computed"},
        {"read_sfrm_of_an_empty_file", "", "READ_SFRM empty.sfrm", "!! empty.sfrm holds no frame header !!"},
        {"read_sfrm_of_a_cut_file", "", "READ_SFRM cut.sfrm", "!! cut.sfrm holds no frame header !!"},
        // The same rule in keywords the list above does not name.
        {"therm_without_adp_type", "", "THERM X 0.1", "Wrong THERM argument #1: Please give ADP type !"},
        {"cont_of_a_word", "", "CONT C x", "! Wrong format for CONT keyword !"},
        {"mat_with_a_shift_of_words", kCell, "MAT 1 0 0 0 1 0 0 0 1 a b c",
         "!! Wrong origin shift: its three components have to be numbers !!"},
        {"find_hkl_list_of_no_rule", "", "FIND_HKL_LIST 99", "... Wrong selection rule number ..."},
    };
}

// The lines of a text, each ended by a line end or by the text's end.
std::vector<std::string> lines_of_text(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The lines of the list, ended by the last step.
std::vector<std::string> list_lines(const Refusal& r) { return lines_of_text(r.before + r.step + "\n" + kLastStep); }

std::string as_file(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

std::string as_script(const std::vector<std::string>& lines) {
    std::string text = ";";
    for (const std::string& l : lines) text += l + ";";
    return text;
}

// Runs the program in the folder with the input given through a pipe, as a script piped into
// it is: the program reads to the pipe's end.
RunResult run_piped(const Folder& dir, const std::string& input) {
    RunResult r;
    int in[2];
    if (::pipe(in) != 0) return r;
    const std::string out_file = dir.file("piped.out");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(in[1]);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0) ::_exit(126);
        ::dup2(in[0], 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        for (const std::string& name : test_support::settings_variables()) ::unsetenv(name.c_str());
        ::execl(MIRVANTE_BIN, MIRVANTE_BIN, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    for (std::size_t at = 0; at < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + at, input.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = test_support::read_file(out_file);
    ::unlink(out_file.c_str());
    return r;
}

enum class Road { CommandFile, OtherExtension, Script, OolFile, Menu, Keyboard, Pipe };

const char* road_name(Road road) {
    switch (road) {
        case Road::CommandFile: return "CommandFile";
        case Road::OtherExtension: return "OtherExtension";
        case Road::Script: return "Script";
        case Road::OolFile: return "OolFile";
        case Road::Menu: return "Menu";
        case Road::Keyboard: return "Keyboard";
        case Road::Pipe: return "Pipe";
    }
    return "?";
}

// The list run on the road; the echo of its last step on that road ("" where the road runs
// the steps without echoing them: the menu's runner).
RunResult run_on(Road road, const std::vector<std::string>& lines, std::string& last_echo) {
    Folder dir;
    place_fixtures(dir);
    last_echo = "Input command: " + kLastEcho;
    switch (road) {
        case Road::CommandFile:
            dir.write("j.cfl", as_file(lines) + "END\n");
            return dir.run({"j.cfl"}, "");
        case Road::OtherExtension:
            dir.write("job.txt", as_file(lines) + "END\n");
            return dir.run({"job.txt"}, "");
        case Road::Script:
            last_echo = " ... MIRVANTE instruction: " + kLastEcho;
            return dir.run({as_script(lines)}, "");
        case Road::OolFile:
            last_echo = " ... MIRVANTE instruction: " + kLastEcho;
            dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\n");
            dir.write("job.ool", as_script(lines) + "\n");
            return dir.run({"job.ool"}, "");
        case Road::Menu:
            last_echo.clear();
            dir.write("j.cfl", as_file(lines));
            // END leaves the prompt for the menu; 2 asks for the file; 0 ends the program.
            return dir.run({}, "END\n2\nj.cfl\n0\n");
        case Road::Keyboard:
            return dir.run({}, as_file(lines) + "XX\n");
        case Road::Pipe:
            return run_piped(dir, as_file(lines) + "XX\n");
    }
    return {};
}

bool is_command_list(Road road) { return road != Road::Keyboard && road != Road::Pipe; }

class RefusedStepTest : public ::testing::TestWithParam<std::tuple<Refusal, Road>> {};

// The refusal is said, the last step runs after it, and a command list ends failed; the
// keyboard and a pipe keep the status as it was.
TEST_P(RefusedStepTest, IsSaidTheListRunsOnAndItsStatusTellsIt) {
    const auto& [refusal, road] = GetParam();
    std::string last_echo;
    const RunResult r = run_on(road, list_lines(refusal), last_echo);
    EXPECT_EQ(r.status, is_command_list(road) ? base::FAILED_RUN_STATUS : 0) << r.out;
    std::vector<std::string> order = {road == Road::Menu && !refusal.said_at_menu.empty() ? refusal.said_at_menu
                                                                                           : refusal.said};
    if (!last_echo.empty()) order.push_back(last_echo);
    EXPECT_TRUE(test_support::texts_in_order(r.out, order)) << r.out;
    // The last step did its work.
    EXPECT_TRUE(holds(r.out, kLastStepDone)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedStepTest,
                         ::testing::Combine(::testing::ValuesIn(refusals()),
                                            ::testing::Values(Road::CommandFile, Road::OtherExtension, Road::Script,
                                                              Road::OolFile, Road::Menu, Road::Keyboard, Road::Pipe)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    road_name(std::get<1>(info.param));
                         });

// Lists whose every step is done end well on every road (the project's first job is run as its
// README says, and its status tested, in example_job_test.cpp).
struct DoneList {
    const char* name;
    std::string lines;
};

void PrintTo(const DoneList& d, std::ostream* os) { *os << d.name; }

class DoneListTest : public ::testing::TestWithParam<std::tuple<DoneList, Road>> {};

TEST_P(DoneListTest, EndsWell) {
    const auto& [list, road] = GetParam();
    std::string last_echo;
    const RunResult r = run_on(road, lines_of_text(list.lines), last_echo);
    EXPECT_EQ(r.status, 0) << r.out;
}

std::vector<DoneList> done_lists() {
    return {
        {"typed_structure_and_its_listings",
         kTyped + "WAVE 0.71073\nWRITE_CELL\nWRITE_SG\nDIST Ti1 O1\nANG O1 Ti1 O2\nCONN Ti1\nTHETA 0.3\nHKL 1 1 1\n"
                  "SF_HKL 1 1 1\nLST_ATOMS\nCREATE_INS"},
        {"structure_read_and_its_products", "READ_CIF CaTiO3.cif\nWRITE_CELL\nCREATE_INS\nCREATE_CEL\nCREATE_ACE"},
        {"cell_group_and_reflections",
         "CELL 9.24 9.24 9.24 90 90 90\nSPGR P 21 21 21\nWAVE 0.71073\nZUNIT 4\nCHEM C2 H4\nFILE thpp.hkl\n"
         "RINT\nSEARCH_EXTI\nWRITE_CHEM\nWRITE_WAVE\nWRITE_ZUNIT\nNIGGLI"},
    };
}

INSTANTIATE_TEST_SUITE_P(Lists, DoneListTest,
                         ::testing::Combine(::testing::ValuesIn(done_lists()),
                                            ::testing::Values(Road::CommandFile, Road::OtherExtension, Road::Script,
                                                              Road::OolFile, Road::Menu)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    road_name(std::get<1>(info.param));
                         });

// The journals of a keyboard session whose every step was done, replayed as a command file
// and as a one-line script, end well.
TEST(DoneLists, TheJournalsOfAKeyboardSessionEndWell) {
    Folder dir;
    place_fixtures(dir);
    dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\nCreateOol = 1\ncreateCFLFile = 1\n");
    const RunResult typed =
        dir.run({}, "READ_CIF CaTiO3.cif\nWRITE_CELL\nDIST Ti1 O1\nWAVE 0.71073\nTHETA 0.3\nCREATE_INS\nXX\n");
    ASSERT_EQ(typed.status, 0) << typed.out;
    ASSERT_TRUE(dir.has("mirvante.cfl") && dir.has("mirvante.ool")) << typed.out;
    std::filesystem::rename(dir.file("mirvante.cfl"), dir.file("journal.cfl"));
    std::filesystem::rename(dir.file("mirvante.ool"), dir.file("journal.ool"));
    for (const char* journal : {"journal.cfl", "journal.ool"}) {
        SCOPED_TRACE(journal);
        const RunResult r = dir.run({journal}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(holds(r.out, "DIST TI1 O1")) << r.out;
    }
}

}  // namespace
