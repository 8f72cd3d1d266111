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

// Takes a path relative to the folder named by the MIRVANTE_TEST_DATA macro, subfolder included,
// such as "shelx/thpp.hkl". The copies made from it in a run folder get bare names, which are the
// names the command lists use.
std::string data_file(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

// The files the lists read, and the ones that give nothing: a reflection file that begins with
// no reflection (the CIF-style header of a SHELX file with its rows cut off), a file of no
// reflection format, frame files empty and cut inside their first header record.
void place_fixtures(const Folder& dir) {
    // Each CIF loses its "real/cif/" prefix in the copy, so "READ_CIF CaTiO3.cif" finds it in the
    // run folder. A row that names another CIF needs that file placed here too, or its step is
    // refused for a missing file instead of the reason under test.
    for (const char* cif : {"NaCl.cif", "CaTiO3.cif", "thpp.cif", "TiO2_rutile.cif"})
        dir.write(cif, data_file(std::string("real/cif/") + cif));
    dir.write("thpp.hkl", data_file("shelx/thpp.hkl"));
    // The same reflections under a second name: the sound form of HKL_DIFF compares thpp.hkl with
    // thpp2.hkl and needs two files to open.
    dir.write("thpp2.hkl", data_file("shelx/thpp.hkl"));
    // Reflections that go with TiO2_rutile.cif. The sound form of CREATE_SOLVE reads both, and its
    // refused form is the same step with the CIF alone.
    dir.write("rutile.hkl", data_file("shelx/rutile_fcalc.hkl"));
    // Five lines with no row of numbers among them, under the .hkl extension. FILE therefore takes
    // it for a reflection file and refuses it for its content, where x.abc is refused for its
    // extension.
    dir.write("noref.hkl",
              "#\n# h,k,l, Fc-squared, Fo-squared, sigma(Fo-squared) and status flag\n#\ndata_I\n_shelx_title ' x'\n");
    dir.write("x.abc", "1 2 3\n");
    dir.write("empty.sfrm", "");
    // 19 characters, well short of the 80 of one header record.
    dir.write("cut.sfrm", "FORMAT :        100");
    // Header records of 80 characters, the header cut after the key NFRAMES.
    const auto record = [](const std::string& key, const std::string& value) {
        // The key is padded to seven characters, the colon stands eighth, and blanks fill the
        // record to 80: "SITE" gets three blanks, then ":TOLVA", then 67 more. A key over seven
        // characters or a value over 72 makes the unsigned subtraction wrap round to a huge count,
        // and the string constructor throws.
        std::string r = key + std::string(7 - key.size(), ' ') + ":" + value;
        return r + std::string(80 - r.size(), ' ');
    };
    // Three whole records (240 characters) followed by the eight of "NFRAMES:". The header thus
    // passes the test of a first record, which cut.sfrm does not, and stops exactly where the
    // value of the key should begin.
    dir.write("nframes.sfrm", record("FORMAT", "        100") + record("SITE", "TOLVA") + record("NUMBER", "0") + "NFRAMES:");
    // Read by the row absorption_without_wavelength, which sets no WAVE after it.
    dir.write("caffeine.cif", data_file("real/cif/caffeine.cif"));
    // The same text as nacl.cel below but for the Na1 row, which stops after two coordinates. Keep
    // the two alike elsewhere, so that the missing z stays the one difference between the file
    // READ_CEL refuses and the one it reads.
    dir.write("noz.cel", "CELL 5.6402 5.6402 5.6402 90.000 90.000 90.000\nnatom 2\nNa1 11 0.0 0.0\n"
                         "Cl1 17 0.5 0.5 0.5 1.0 0.6\nrgnr 225\n");
    // The count line alone: it announces three atoms, and neither a title nor an atom row follows.
    // two.xyz is the complete form, with a count of 2, a title and two rows.
    dir.write("one.xyz", "3\n");
    // The input that the row hkl_diff_of_its_own_output names first. It holds sound reflections,
    // so the refusal of that step comes from the file's name and not from its content.
    dir.write("HKL_diff.hkl", data_file("shelx/thpp.hkl"));
    // Files of the structure readers' formats.
    dir.write("thpp.ins", data_file("shelx/thpp.ins"));
    dir.write("two.xyz", "2\ntwo atoms\nC 0.0 0.0 0.0\nO 1.2 0.0 0.0\n");
    // The sound counterpart of noz.cel: each atom row has three coordinates and two more numbers
    // after them.
    dir.write("nacl.cel", "CELL 5.6402 5.6402 5.6402 90.000 90.000 90.000\nnatom 2\nNa1 11 0.0 0.0 0.0 1.0 0.5\n"
                          "Cl1 17 0.5 0.5 0.5 1.0 0.6\nrgnr 225\n");
    dir.write("cell.p4p", data_file("p4p/monoclinic_542.p4p"));
    dir.write("corundum.pcr", data_file("pcr/corundum.pcr"));
    dir.write("thpp.pdb", data_file("pdb/thpp.pdb"));
}

// The last step of every list: a listing that changes nothing of the model (the menu's runner
// runs its steps in its own order), said by its echo on the roads that echo and by its table.
const std::string kLastStep = "XRAYS_WAVELENGTH";
// The step's name as run_on looks for it after the prefix of each road. It is kept apart from
// kLastStep, the line that is written into the list, so either can change if the program ever
// echoes the step in other words.
const std::string kLastEcho = "XRAYS_WAVELENGTH";
// The heading of the table the last step prints. It is the proof that the step ran on the menu
// road, where no echo is looked for; on the other roads it shows that the step did its work after
// being echoed.
const std::string kLastStepDone = ">> Main Xrays wavelength (A):";

// Set-up texts like this one end with a line end, because the step is appended to them directly.
// Without it the step would run on as further words of the line before.
const std::string kCaTiO3 = "READ_CIF CaTiO3.cif\n";
// CaTiO3 typed, for the geometry refusals (the same structure as read from its CIF).
const std::string kTyped =
    "CELL 5.38 5.44 7.639 90 90 90\nSPGR P b n m\nATOM Ti1 Ti 0 0.5 0\nATOM Ca1 Ca 0.0065 0.0356 0.25\n"
    "ATOM O1 O 0.5711 -0.0161 0.25\nATOM O2 O 0.2897 0.2888 0.0373\n";
// A cell and nothing else: no group, no wavelength, no atoms, no reflections. Steps that need one
// of these are refused after it, while steps that need only a cell, such as NIGGLI, are done.
const std::string kCell = "CELL 5.4 5.5 7.7 90 90 90\n";
// Cell, wavelength and reflections, but no group. RINT after it is refused for want of SPGR, not
// of FILE; kReflections adds the group and makes the same step sound.
const std::string kFileInUse = "CELL 9.24 9.24 9.24 90 90 90\nWAVE 0.71073\nFILE thpp.hkl\n";

// One row of the refusal table. RefusedStepTest runs before, then step, then kLastStep, on each of
// the roads. Rows are written as plain aggregates, so the order of the fields matters, and
// said_at_menu can be left off because it has a default.
struct Refusal {
    const char* name;
    std::string before;  // lines that set the model up, each ended by a line end
    std::string step;    // the refused step
    // Need not be the whole message: "has not charge" is enough for CONN with BVS. The text has to
    // come before the echo of the last step, so it should be one that this refusal prints and not
    // a phrase of the program's normal output.
    std::string said;    // what the refusal says
    std::string said_at_menu = {};  // what the runner says there, when its own words differ
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages.
// Without it a failing parameter would be shown as the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// The names become part of test names, so they must be unique and hold only letters, digits and
// underscores. The set-up of a row has to satisfy all that the step checks before the refusal
// meant: rint_without_group has a file in use, or RINT would complain of the missing FILE first.
// Only conn_without_atoms gives separate words for the menu, whose runner reports the unknown atom
// instead of the missing ATOM.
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
    // A final line end adds no empty line: "A\nB" and "A\nB\n" both give A and B. An empty line in
    // the middle is kept as an empty entry, and an empty text gives no lines at all.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // With no further line end, find returns npos and min brings it back to the text's size.
        // For "A\nB" the second turn starts at 2, gets end 3 and takes "B"; at then becomes 4,
        // past the end, and the loop stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The lines of the list, ended by the last step.
std::vector<std::string> list_lines(const Refusal& r) { return lines_of_text(r.before + r.step + "\n" + kLastStep); }

// Adds no closing END or XX. The road decides how its list ends, so run_on appends that line where
// one is wanted.
std::string as_file(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Joins the list into a single text with a semicolon before the first step and after each one:
// WRITE_CELL and XRAYS_WAVELENGTH give ";WRITE_CELL;XRAYS_WAVELENGTH;". The Script road passes it
// as one argument, blanks included, and the OolFile road writes the same text to a file.
std::string as_script(const std::vector<std::string>& lines) {
    std::string text = ";";
    for (const std::string& l : lines) text += l + ";";
    return text;
}

// Runs the program in the folder with the input given through a pipe, as a script piped into
// it is: the program reads to the pipe's end.
RunResult run_piped(const Folder& dir, const std::string& input) {
    // Forks and runs the program with standard input on the pipe and both outputs in one file,
    // then fills status and out as Folder::run does for the other roads. If no pipe can be made,
    // the result goes back as it was constructed, with no output in it.
    RunResult r;
    int in[2];
    if (::pipe(in) != 0) return r;
    const std::string out_file = dir.file("piped.out");
    const pid_t pid = ::fork();
    // The child first closes its copy of the write end. If it kept it, the program would hold its
    // own input open and never see the end of the pipe. The child leaves by _exit whenever a step
    // fails, so it does not run the test program's exit handlers or flush its buffers a second
    // time; 126 marks a failed set-up and 127 a failed exec.
    if (pid == 0) {
        ::close(in[1]);
        // The lists name their files without a folder, so the program has to start in the run
        // folder. out_file comes from dir.file and is opened after this change of directory.
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        // Standard output and standard error become duplicates of this one descriptor and share
        // its file offset, so refusals and echoes land in the order they were written and neither
        // overwrites the other. The close-on-exec flag closes only the original: copies made by
        // dup2 do not inherit it.
        const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0) ::_exit(126);
        ::dup2(in[0], 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        // Settings variables of the shell that started the tests would otherwise reach the program
        // and could change what it prints. They are removed in the child alone, after the fork, so
        // the test process keeps its own environment.
        for (const std::string& name : test_support::settings_variables()) ::unsetenv(name.c_str());
        ::execl(MIRVANTE_BIN, MIRVANTE_BIN, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    // A write to a pipe may take only part of the data, so at advances by what was accepted and
    // the rest is offered again. Large input is no problem: the write waits while the pipe is
    // full, and the child is already reading.
    for (std::size_t at = 0; at < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + at, input.size() - at);
        // A signal that arrives before anything is written is no failure; the same bytes are
        // offered again with at unchanged.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    // The write end had to be closed before the wait. The program reads to the end of the pipe,
    // which comes only when the last write end is closed; in the other order the parent would wait
    // for a child that waits for more input.
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    // A program ended by a signal has no exit status and is reported as -1. WEXITSTATUS gives 0 to
    // 255, so a crash cannot be mistaken for a run that ended well.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after waitpid, when the program has finished writing. The file is removed
    // afterwards, so the folder keeps just what the program and the fixtures put there.
    r.out = test_support::read_file(out_file);
    ::unlink(out_file.c_str());
    return r;
}

// The ways a list can reach the program. The first five run it as a command list, whose status
// must tell of a refusal; Keyboard and Pipe are sessions, whose status must not. A new value needs
// a case in road_name and in run_on, and is_command_list counts it as a command list unless it is
// excluded there.
enum class Road { CommandFile, OtherExtension, Script, OolFile, Menu, Keyboard, Pipe };

// The result ends the name of each parameterised test, so it may hold only letters, digits and
// underscores and must differ from road to road. The "?" after the switch is reached only by a
// value outside the enum.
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
    // Each call has its own Folder and places all the fixtures again, so a list does not depend on
    // what another one wrote. The caller gets only the status and the output: files the list made
    // cannot be looked at after the return.
    Folder dir;
    place_fixtures(dir);
    // The form for the roads that echo a step as an input command: the two command files, the
    // keyboard and the pipe. The script roads replace it below with their own prefix, and the menu
    // road empties it.
    last_echo = "Input command: " + kLastEcho;
    switch (road) {
        case Road::CommandFile:
            // END closes the list inside the file. The second argument of run is what the program
            // finds on its input, and it is empty here, so the file has to bring the run to its
            // end by itself.
            dir.write("j.cfl", as_file(lines) + "END\n");
            return dir.run({"j.cfl"}, "");
        case Road::OtherExtension:
            // The same text as j.cfl; only the name differs. A .txt name is no format the program
            // reads, and the file must still be run as a command file.
            dir.write("job.txt", as_file(lines) + "END\n");
            return dir.run({"job.txt"}, "");
        case Road::Script:
            last_echo = " ... MIRVANTE instruction: " + kLastEcho;
            // One element in the argument vector, so the whole script arrives as a single argument
            // with its blanks intact. No END is added: the script ends with its last semicolon.
            return dir.run({as_script(lines)}, "");
        case Road::OolFile:
            last_echo = " ... MIRVANTE instruction: " + kLastEcho;
            // The settings have to be in the folder before the run, since expert mode is what
            // makes the program take an .ool file. Of the roads here only this one turns it on.
            dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\n");
            dir.write("job.ool", as_script(lines) + "\n");
            return dir.run({"job.ool"}, "");
        case Road::Menu:
            // An empty echo tells the caller that there is none to look for. The test then relies
            // on the table of the last step to know that the list ran to its end.
            last_echo.clear();
            dir.write("j.cfl", as_file(lines));
            // END leaves the prompt for the menu; 2 asks for the file; 0 ends the program.
            return dir.run({}, "END\n2\nj.cfl\n0\n");
        case Road::Keyboard:
            // The session is closed by XX and not by END, which at the prompt leads on to the
            // start menu. The lines are the same as in a command file; only the status expected of
            // a refusal differs.
            return dir.run({}, as_file(lines) + "XX\n");
        case Road::Pipe:
            return run_piped(dir, as_file(lines) + "XX\n");
    }
    return {};
}

// Names the exceptions, so that the expected status follows from one place: FAILED_RUN_STATUS
// after a refusal where this is true, 0 where it is false.
bool is_command_list(Road road) { return road != Road::Keyboard && road != Road::Pipe; }

// Pairs a refusal with a road, so each combination is a test of its own and a failure names both.
class RefusedStepTest : public ::testing::TestWithParam<std::tuple<Refusal, Road>> {};

// The refusal is said, the last step runs after it, and a command list ends failed; the
// keyboard and a pipe keep the status as it was.
TEST_P(RefusedStepTest, IsSaidTheListRunsOnAndItsStatusTellsIt) {
    const auto& [refusal, road] = GetParam();
    std::string last_echo;
    const RunResult r = run_on(road, list_lines(refusal), last_echo);
    // Checked on the sessions too: a refusal typed at the keyboard or piped in must leave 0. A
    // change that made each refusal fail the run regardless of the road would be caught here.
    EXPECT_EQ(r.status, is_command_list(road) ? base::FAILED_RUN_STATUS : 0) << r.out;
    // The menu's own words are used only when the road is Menu and the row gives some. For
    // conn_without_atoms that is "Wrong atom for connectivity calculations !" at the menu and the
    // ATOM message on the other six roads.
    std::vector<std::string> order = {road == Road::Menu && !refusal.said_at_menu.empty() ? refusal.said_at_menu
                                                                                           : refusal.said};
    // Asking for the echo after the refusal proves that the list went on past the refused step.
    // Where there is no echo the order holds the refusal alone, and the check of kLastStepDone
    // below shows that the last step was reached.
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
                             // Builds names such as symm_of_two_parts_Script. The row name has to
                             // be unique in its table, because each road is added to it just once.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    road_name(std::get<1>(info.param));
                         });

// Lists whose every step is done end well on every road (the project's first job is run as its
// README says, and its status tested, in example_job_test.cpp).
struct DoneList {
    // Shown in the test name together with the road, under the same rules as the names of the
    // refusals.
    const char* name;
    std::string lines;
};

void PrintTo(const DoneList& d, std::ostream* os) { *os << d.name; }

// The counterpart of RefusedStepTest: without it, a program that ended each command list with the
// failed status would pass the refusals on the list roads.
class DoneListTest : public ::testing::TestWithParam<std::tuple<DoneList, Road>> {};

TEST_P(DoneListTest, EndsWell) {
    const auto& [list, road] = GetParam();
    std::string last_echo;
    // The list is run as it stands, without kLastStep, so last_echo is filled but not compared.
    // The status alone is the result, and the output is shown if it is not 0.
    const RunResult r = run_on(road, lines_of_text(list.lines), last_echo);
    EXPECT_EQ(r.status, 0) << r.out;
}

// No step here may be refused, so each list sets up what its later steps need: WAVE before THETA,
// atoms before DIST, FILE and SPGR before RINT. The last list guards the line between a remark and
// a refusal: the program may say that it leaves a test out, and the run must still end with 0.
std::vector<DoneList> done_lists() {
    return {
        {"typed_structure_and_its_listings",
         kTyped + "WAVE 0.71073\nWRITE_CELL\nWRITE_SG\nDIST Ti1 O1\nANG O1 Ti1 O2\nCONN Ti1\nTHETA 0.3\nHKL 1 1 1\n"
                  "SF_HKL 1 1 1\nLST_ATOMS\nCREATE_INS"},
        {"structure_read_and_its_products", "READ_CIF CaTiO3.cif\nWRITE_CELL\nCREATE_INS\nCREATE_CEL\nCREATE_ACE"},
        {"cell_group_and_reflections",
         "CELL 9.24 9.24 9.24 90 90 90\nSPGR P 21 21 21\nWAVE 0.71073\nZUNIT 4\nCHEM C2 H4\nFILE thpp.hkl\n"
         "RINT\nSEARCH_EXTI\nWRITE_CHEM\nWRITE_WAVE\nWRITE_ZUNIT\nNIGGLI"},
        // FILE reads the reflections; the absence test it leaves out, the group of the structure
        // not holding the cell read after it, is a remark.
        {"file_after_a_cell_the_group_does_not_hold", "READ_CIF NaCl.cif\nCELL thpp.cif\nFILE thpp.hkl"},
    };
}

// Keyboard and Pipe are left out because their status is 0 even after a refusal, as
// RefusedStepTest expects. A 0 on those roads would not show that the steps were done.
INSTANTIATE_TEST_SUITE_P(Lists, DoneListTest,
                         ::testing::Combine(::testing::ValuesIn(done_lists()),
                                            ::testing::Values(Road::CommandFile, Road::OtherExtension, Road::Script,
                                                              Road::OolFile, Road::Menu)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    road_name(std::get<1>(info.param));
                         });

// Every keyword of KEYS, each in a refused form and in a sound one, on the road of a command
// file: a refused form is said, the list runs on (its last step is done) and ends failed; a
// sound form ends well. A keyword with no form of one kind says why.
struct KeywordForms {
    // Spelled as in the listing, since it is compared with it and also serves as the test name.
    // The forms may use another spelling of the same keyword: the row D_HKL runs DHKL, SG runs
    // SPGR and MATRIX runs MAT.
    const char* keyword;  // as KEYS lists it
    // Lines that run before the refused form. They must themselves be done without a refusal, or
    // the failed status would come from them and the test would pass for the wrong reason.
    std::string refused_before;
    // May hold more than one line: the SFAC row uses "SFAC Xx\nUNIT 1", which run_form splits into
    // two steps.
    std::string refused;  // empty: no refused form, for the reason below
    std::string sound_before;
    std::string sound;  // empty: no sound form on this road, for the reason below
    // Required when refused is empty, and printed as the reason when the test is skipped. A row
    // with only the other form missing passes {} here, which is a null pointer, as EDIT does
    // before its reason for having no sound form.
    const char* no_refused_form = nullptr;
    const char* no_sound_form = nullptr;
};

void PrintTo(const KeywordForms& k, std::ostream* os) { *os << k.keyword; }

// Built from a string defined above in the same file. Namespace-scope objects are initialised in
// order of definition, so kTyped has to stay above this line, and kFileInUse above kReflections.
const std::string kStructure = kTyped + "WAVE 0.71073\n";
const std::string kRutile = "READ_CIF TiO2_rutile.cif\n";
// What the reflection steps need together: cell, wavelength, reflections and group. It is the
// set-up of the sound RINT, MERGE, SORT and SHELL, among others.
const std::string kReflections = kFileInUse + "SPGR P 21 21 21\n";
// A structure whose group the cell read after it cannot hold: its files wait for a structure.
const std::string kGroupOffTheCell = "READ_CIF NaCl.cif\nCELL thpp.cif\n";

// The rows stand in the order of the KEYS listing, and KeywordTable compares the two, so a new
// keyword goes where the program lists it. Many rows run the same step twice and change only the
// set-up: RINT is refused after kCell and done after kReflections. The sound READ_ACE first runs
// CREATE_ACE, which makes the file it reads.
std::vector<KeywordForms> keyword_forms() {
    return {
        {"ABSENT_HKL", kCell, "ABSENT_HKL", kReflections, "ABSENT_HKL"},
        {"ABSORPTION", "", "ABSORPTION", kStructure, "ABSORPTION"},
        {"ACTA", "", {}, "", "ACTA", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"ANG", kStructure, "ANG O1 Ti1 XX1", kStructure, "ANG O1 Ti1 O2"},
        {"APPLY_OP", "", {}, kStructure, "APPLY_OP", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"ATOM", kCell, "ATOM C1 C 0.1 x 0.3", kCell, "ATOM C1 C 0.1 0.2 0.3"},
        {"ATOM_LIST", "", "ATOM_LIST", kStructure, "ATOM_LIST"},
        {"BARY", kStructure, "BARY Ti1 XX1", kStructure, "BARY Ti1 O1 O2"},
        {"BEAM", "", "BEAM", "", "BEAM NEUTRONS"},
        {"BVPARM", "", "BVPARM Xx Yy", "", "BVPARM Fe+3 O-2 1.759 0.37"},
        {"CELL", "", "CELL 5.4 x 7.7 90 90 90", "", "CELL 5.4321 6.1234 7.3456 90. 95.12 90."},
        {"CELL_ESD", "", "CELL_ESD abc", kCell, "CELL_ESD 0.0005 0.0006 0.0007 0. 0.003 0."},
        {"CHEM", "", "CHEM Xx2", "", "CHEM C6 H12 O6"},
        {"CIF_EXTRACT", "", "CIF_EXTRACT CELL SG", kRutile, "CIF_EXTRACT CELL SG"},
        {"CLONE", "", "CLONE Ti1 O1 11", kStructure, "CLONE Ti1 O1 O2"},
        {"CONN", kStructure, "CONN XX1", kStructure, "CONN Ti1"},
        {"CONT", "", "CONT C x", "", "CONT C 24 H 36 O 8"},
        {"CREATE_ACE", "", "CREATE_ACE", kRutile, "CREATE_ACE"},
        {"CREATE_CEL", "", "CREATE_CEL", kRutile, "CREATE_CEL"},
        {"CREATE_CFL", kGroupOffTheCell, "CREATE_CFL", kRutile, "CREATE_CFL"},
        {"CREATE_CIF", kRutile, "CREATE_CIF TiO2_rutile.cif", kRutile, "CREATE_CIF structure.cif"},
        {"CREATE_FST", "", "CREATE_FST", kRutile, "CREATE_FST"},
        {"CREATE_FHZ", "", "CREATE_FHZ", kStructure, "CREATE_FHZ"},
        {"CREATE_HKLF5", "", "CREATE_HKLF5 -1 0 0 0 -1 0 0.5 0 1", kReflections, "CREATE_HKLF5 -1 0 0 0 -1 0 0.5 0 1"},
        {"CREATE_INS", "", "CREATE_INS", kRutile, "CREATE_INS"},
        {"CREATE_PCR", kGroupOffTheCell, "CREATE_PCR", kRutile, "CREATE_PCR"},
        {"CREATE_PDB", "", "CREATE_PDB", kRutile, "CREATE_PDB"},
        {"CREATE_REPORT", "", "CREATE_REPORT nosuch.cif", "", "CREATE_REPORT TXT TiO2_rutile.cif"},
        {"CREATE_SOLVE", kRutile, "CREATE_SOLVE", kRutile + "FILE rutile.hkl\n", "CREATE_SOLVE"},
        {"CREATE_TIDY", kGroupOffTheCell, "CREATE_TIDY", kRutile, "CREATE_TIDY"},
        {"CREATE_XYZ", "", "CREATE_XYZ", kRutile, "CREATE_XYZ"},
        {"D_HKL", "", "DHKL abc", "", "DHKL 0.77"},
        {"D_HKL_MAX", "", "D_HKL_MAX 10", kStructure, "D_HKL_MAX 10"},
        {"D_REC", "", "D_STAR abc", "", "D_STAR 0.5"},
        {"DATA_ATOMIC", "", "DATA_ATOMIC", "", "DATA_ATOMIC CR"},
        {"DATA_NEUTRONS", "", {}, "", "DATA_NEUTRONS Gd_157", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"DATA_XRAYS", "", {}, "", "DATA_XRAYS Fe", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"DIAG_MAT", "", "DIAG 1. 0. 0.", "", "DIAG 1. 0. 0. 0. 2. 0. 0. 0. 3."},
        {"DIFF", "", "DIFF C1 C2", kStructure, "DIFF Ti1 O1"},
        {"DIR_ANG", "", "DIR_ANG 1 0 0 0 1 0", kCell, "DIR_ANG 1 0 0 0 1 0"},
        {"DIST", kStructure, "DIST Ti1 XX1", kStructure, "DIST Ti1 O1"},
        {"DIST_DHA", kStructure, "DIST_DHA Ti1 XX1", kStructure, "DIST_DHA O1 O2 0.96"},
        {"DIST_MULT", kStructure, "DIST_MULT Ti1 XX1 0.5", kStructure, "DIST_MULT Ti1 O1 0.5"},
        {"DIST_NEW", kStructure, "DIST_NEW Ti1 XX1 0.96", kStructure, "DIST_NEW Ti1 O1 1.96"},
        {"DIST_NEW_COL", kStructure, "DIST_NEW_COL Ti1 XX1 O2", kStructure, "DIST_NEW_COL Ti1 O1 O2"},
        {"DIST_PLUS", kStructure, "DIST_PLUS Ti1 XX1 0.1", kStructure, "DIST_PLUS Ti1 O1 0.1"},
        {"EDIT", "", "EDIT nosuch.ins", "", {}, {}, "opens the editor of the settings"},
        {"EQUIV_ATOMS", "", "EQUIV_ATOMS Fe1", kStructure, "EQUIV_ATOMS Ti1"},
        {"EQUIV_HKL", "", "EQUIV_HKL 1 2 3", kStructure, "EQUIV_HKL 1 2 3"},
        {"EULER_TO_KAPPA", "", "EULER a b c", "", "EULER 10. 20. 30."},
        {"EXIT", "", {}, "", {}, "ends the list", "ends the run: the list stops there"},
        {"FILE", "", "FILE nosuch.hkl", kCell, "FILE thpp.hkl"},
        {"FIND_HKL", "", "FIND_HKL 1 2 3", kReflections, "FIND_HKL 1 2 3"},
        {"FIND_HKL_LIST", "", "FIND_HKL_LIST 99", kReflections, "FIND_HKL_LIST 5"},
        {"FRIEDEL", "", "FRIEDEL", kReflections, "FRIEDEL"},
        {"GEN_HKL", "", "GEN_HKL STL_MIN=0. STL_MAX=0.5", kStructure, "GEN_HKL STL_MIN=0. STL_MAX=0.5"},
        {"GET_FORMAL_CHARGES", kStructure, "GET_FORMAL_CHARGES", kRutile, "GET_FORMAL_CHARGES"},
        {"GET_TRANS_MAT", "", {}, kCell, "GET_TRANS_MAT", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"HEADER", "", {}, "", "HEADER", "writes the introduction text and takes nothing"},
        {"HEX_RHOMB", "", {}, "", "HEX_RHOMB", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"HKL", "", "HKL 1 1 1", kCell, "HKL 1 1 0"},
        {"HKL_DIFF", "", "HKL_DIFF nosuch1.hkl nosuch2.hkl", "", "HKL_DIFF thpp.hkl thpp2.hkl"},
        {"HKL_MULT", "", "HKL_MULT a b c", kStructure, "HKL_MULT 1 1 0"},
        {"HKL_NEG", "", "HKL_NEG", kReflections, "HKL_NEG"},
        {"HKL_POS", "", "HKL_POS", kReflections, "HKL_POS"},
        {"INSIDE", "", {}, kStructure, "INSIDE", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"KAPPA_TO_EULER", "", "KAPPA", "", "KAPPA 10. 20. 30."},
        {"LIST_EXTI", "", {}, "", "LIST_EXTI", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"LIST_HKL_MAX", "", "LIST_HKL_MAX 20", kReflections, "LIST_HKL_MAX 20"},
        {"LIST_HKL_FC_MAX", "", "LIST_HKL_FC_MAX 10", kStructure, "LIST_HKL_FC_MAX 10"},
        {"LIST_KEYS", "", "KEYS ZZZ", "", "KEYS CREATE*"},
        {"LIST_LAUE", "", {}, "", "LIST_LAUE", "lists the Laue classes and takes nothing"},
        {"LIST_MATR", "", {}, "", "LIST_MAT", "lists the built-in matrices and takes nothing"},
        {"LIST_MATR_USER", "", {}, "", "LIST_MAT_USER", "lists the matrices of the settings and takes nothing"},
        {"LIST_SG", "", {}, "", "LIST_SG MONO C CENTRIC", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"MAG", "", "MAG abc", "", "MAG Fe3+"},
        {"MAN", "", "MAN ZZZ", "", "MAN CELL"},
        {"MAN_HTML", "", {}, "", {}, "opens the guide in the browser and takes nothing", "opens the browser"},
        {"MATMUL", "", {}, "", {}, "asks its matrices at the prompt", "asks its matrices at the prompt"},
        {"MATRIX", kCell, "MAT #49", kCell, "MAT 0 0 1 0 1 0 -1 0 0"},
        {"MENDEL", "", "MENDEL Xx", "", "MENDEL Fe"},
        {"MERGE", kCell, "MERGE", kReflections, "MERGE"},
        {"MONOCLINIC", "", {}, kCell, "MONOCLINIC", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"NEWS", "", {}, "", "NEWS 2026", "lists the news of a year and takes any year"},
        {"NIGGLI", "", "NIGGLI", kCell, "NIGGLI"},
        {"OBV_REV", "", "OBV_REV 1", "", {}, {}, "needs a twinned reflection file (obverse_reverse tests)"},
        {"PAUSE", "", {}, "", {}, "waits for Enter and takes nothing", "waits for Enter at the keyboard"},
        {"PERMUT", "", {}, kCell, "PERMUT", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"PLANE", kStructure, "PLANE Ti1 O1 XX1", kStructure, "PLANE Ti1 O1 O2"},
        {"Q_HKL", "", "QHKL abc", "", "QHKL 3.5"},
        {"QVEC", "", "QVEC a b c", "", "QVEC 0.5 0. 0."},
        {"READ_ACE", "", "READ_ACE nosuch.ace", kRutile + "CREATE_ACE\n", "READ_ACE TiO2_rutile_cif.ACE"},
        {"READ_CEL", "", "READ_CEL nosuch.cel", "", "READ_CEL nacl.cel"},
        {"READ_CIF", "", "READ_CIF nosuch.cif", "", "READ_CIF TiO2_rutile.cif"},
        {"READ_EXP", "", "READ_EXP nosuch.exp", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_FACES", "", "READ_FACES nosuch.ins", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_FCF", "", "READ_FCF nosuch.fcf", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_HKLF5", "", "READ_HKLF5 nosuch.hkl", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_INS", "", "READ_INS nosuch.ins", "", "READ_INS thpp.ins"},
        {"READ_LST", "", "READ_LST nosuch.lst", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_NREPORT", "", "READ_NREPORT nosuch.txt", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_P4P", "", "READ_P4P nosuch.p4p", "", "READ_P4P cell.p4p"},
        {"READ_PCR", "", "READ_PCR nosuch.pcr", "", "READ_PCR corundum.pcr"},
        {"READ_PDB", "", "READ_PDB nosuch.pdb", "", "READ_PDB thpp.pdb"},
        {"READ_SEQ", "", "READ_SEQ nosuch.seq", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_SFRM", "", "READ_SFRM cut.sfrm", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_SPF", "", "READ_SPF nosuch.spf", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_TIDY_OUT", "", "READ_TIDY_OUT nosuch.out", "", {}, {}, "needs a file of its format: the reader tests run it on one"},
        {"READ_XYZ", "", "READ_XYZ nosuch.xyz", "", "READ_XYZ two.xyz"},
        {"REC_ANG", "", "REC_ANG 1 0 0 0 1 0", kCell, "REC_ANG 1 0 0 0 1 0"},
        {"REDUCE_CELL", "", "REDUCE C", kCell, "REDUCE C"},
        {"RESET", "", {}, "", "RESET", "goes back to the start-up state, always possible"},
        {"RINT", kCell, "RINT", kReflections, "RINT"},
        {"RHOMB_HEX", "", {}, "", "RHOMB_HEX", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"SAVE_SETTINGS", "", {}, "", {}, "writes the settings file and takes nothing", "writes mirvante.ini in the folder of the run"},
        {"SEARCH_EXTI", kCell, "SEARCH_EXTI", kReflections, "SEARCH_EXTI"},
        {"SEARCH_MONO", kCell, "SEARCH_MONO", kReflections, "SEARCH_MONO"},
        {"SEARCH_P3P6", kCell, "SEARCH_P3P6", "", {}, {}, "needs hexagonal reflections (search tests)"},
        {"SEARCH_SPGR", kCell, "SEARCH_SPGR", kReflections, "SEARCH_SPGR"},
        {"SEARCH_SYMM", kCell, "SEARCH_SYMM", kReflections, "SEARCH_SYMM"},
        {"SEARCH_TETRA", "", {}, kReflections, "SEARCH_TETRA", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"SET", "", "SET ZZZ", "", {}, {}, "changes a setting of the settings file"},
        {"SETTING", "", {}, "", "SETTINGS", "lists the settings and takes nothing"},
        {"SFAC", "", "SFAC Xx\nUNIT 1", "", "SFAC C H O\nUNIT 6 12 6"},
        {"SF_HKL", "", "SF_HKL 1 1 1", kStructure, "SF_HKL 1 1 0"},
        {"SG", "", "SPGR Z 99 q", "", "SPGR P 21/c"},
        {"SG_ALL", "", "SG_ALL", kStructure, "SG_ALL"},
        {"SG_EXTI", "", "SG_EXTI", kStructure, "SG_EXTI"},
        {"SG_INFO", "", "SG_INFO", kStructure, "SG_INFO"},
        {"SG_SUB", "", "SG_SUB", kStructure, "SG_SUB"},
        {"SHANNON", "", "SHANNON Xx", "", "SHANNON Pb"},
        {"SHELL", "", "SHELL THETA", kReflections, "SHELL THETA"},
        {"SHIFT_2TH", "", "SHIFT_2TH abc", "", "SHIFT_2TH 0.02"},
        {"SIZE", "", "SIZE abc 0.1 0.1", "", "SIZE 0.1 0.2 0.3"},
        {"SORT", "", "SORT THETA", kReflections, "SORT THETA"},
        {"STAR_K", "", {}, "", "STAR_K", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"STL", "", "STL abc", kStructure, "STL 0.5"},
        {"SUPERCELL", "", "SUPERCELL a b c", "", "SUPERCELL 2 2 1"},
        {"SYMM", "", "SYMM x,y", "", "SYMM -x, y+1/2, -z+1/2"},
        {"SYST", "", {}, "", {}, "hands its words to the shell", "runs a shell command"},
        {"THERM", "", "THERM UIJ 0.02 0.03 0.025 0.001 0.002 0.003", kCell, "THERM UIJ 0.02 0.03 0.025 0.001 0.002 0.003"},
        {"THERM_SHELX", "", "THERM_SHELX UIJ 0.02 0.03 0.025 0.003 0.002 0.001", kCell, "THERM_SHELX UIJ 0.02 0.03 0.025 0.003 0.002 0.001"},
        {"THETA", kCell, "THETA 25.", kStructure, "THETA 25."},
        {"TITL", "", {}, "", "TITL structure of the compound", "takes any text as the title"},
        {"TOLMAN_ANGLE", kStructure, "TOLMAN_ANGLE Ti1 XX1 O1 O2 Ca1", "", {}, {}, "needs a metal complex (geometry tests)"},
        {"TRANSLATION", "", "TRANSLATION a b c", kStructure, "TRANSLATION 0.5 0. 0.5"},
        {"TRANSMISSION", kStructure, "TRANSMISSION a b c", kStructure, "TRANSMISSION 0.1 0.2 0.3"},
        {"TRICLINIC", "", {}, kCell, "TRICLINIC", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"TWIN_HEXA", "", {}, "", "TWIN_HEXA", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"TWIN_PSEUDO_HEXA", "", {}, "", "TWIN_PSEUDO_HEXA", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"TWO_THETA", kCell, "2THETA 50.", kStructure, "2THETA 50."},
        {"UB_MATRIX", "", "UB_MAT thpp.cif", "", "UB_MAT 0.01 0.02 0.03 -0.02 0.01 0. 0. 0.03 0.01"},
        {"UNIT", "", "UNIT x", "", {}, {}, "its sound form is the SFAC row (UNIT follows SFAC)"},
        {"UPDATE", "", {}, "", {}, "asks the server and takes nothing", "asks the server"},
        {"USER_MAT", "", "USER_MAT 1", "", {}, {}, "needs matrices in the settings (matrix tests)"},
        {"WATER_H", "", "WATER", "", {}, {}, "needs a refinement listing (water tests)"},
        {"WAVE", "", "WAVE abc", "", "WAVE 0.71073"},
        {"WEB", "", {}, "", {}, "opens the browser on any address", "opens the browser"},
        {"WRITE_ADP", "", "WRITE_ADP", kStructure, "WRITE_ADP"},
        {"WRITE_BEAM", "", {}, "", "WRITE_BEAM", "lists the beam in use, always known"},
        {"WRITE_CELL", "", "WRITE_CELL", kCell, "WRITE_CELL"},
        {"WRITE_CHEM", "", "WRITE_CHEM", "CHEM C2 H4\n", "WRITE_CHEM"},
        {"WRITE_DEVICE", "", {}, "", "WRITE_DEVICE", "lists the device of the settings, always known"},
        {"WRITE_QVEC", "", "WRITE_QVEC", "QVEC 0.5 0 0\n", "WRITE_QVEC"},
        {"WRITE_REF", "", "WRITE_REF FOO", "", "WRITE_REF SHELX"},
        {"WRITE_SG", "", "WRITE_SG", kStructure, "WRITE_SG"},
        {"WRITE_SUPERCELL", "", "WRITE_SUPERCELL", "SUPERCELL 2 2 1\n", "WRITE_SUPERCELL"},
        {"WRITE_SYM_OP", "", "WRITE_SYM_OP", kStructure, "WRITE_SYM_OP"},
        {"WRITE_WAVE", "", "WRITE_WAVE", kStructure, "WRITE_WAVE"},
        {"WRITE_ZUNIT", "", "WRITE_ZUNIT", "ZUNIT 4\n", "WRITE_ZUNIT"},
        {"X_WAVE", "", {}, "", "X_WAVE CU MO", "no form is refused: words it does not take are passed over, and without what it needs it says nothing"},
        {"ZUNIT", "", "ZUNIT abc", "", "ZUNIT 4"},
    };
}

// The keywords KEYS lists, in its order.
std::vector<std::string> keys_keywords() {
    // Asks the program itself for its keywords, through a command file with KEYS as its one step,
    // so the table is checked against what the tested program offers and not against a second list
    // kept by hand.
    Folder dir;
    dir.write("j.cfl", "KEYS\nEND\n");
    const RunResult r = dir.run({"j.cfl"}, "");
    std::vector<std::string> names;
    for (const std::string& line : lines_of_text(r.out)) {
        const std::size_t dot = line.find(". ");
        // A keyword line is one whose first non-blank character is the dot of ". ". A sentence
        // with a full stop in it, or a line numbered "1. ", has other characters before the dot
        // and is passed over.
        if (dot == std::string::npos || line.find_first_not_of(' ') != dot) continue;
        // The name runs from two places after the dot to the last character that is neither a
        // blank nor a carriage return. In "  . CELL  " the dot is at 2 and the last letter at 7,
        // so the length is 7 - 2 - 1 = 4 and the name is CELL.
        names.push_back(line.substr(dot + 2, line.find_last_not_of(" \r") - dot - 1));
    }
    return names;
}

TEST(KeywordTable, HoldsEveryKeywordOfKeysInARefusedAndASoundFormOrSaysWhyNot) {
    const std::vector<std::string> listed = keys_keywords();
    // If the listing changed its layout, the reader above could find few names or none. Stopping
    // here points at the listing, before a comparison that would show the whole table as
    // different.
    ASSERT_GT(listed.size(), 100u);
    std::vector<std::string> held;
    for (const KeywordForms& k : keyword_forms()) {
        held.emplace_back(k.keyword);
        // An empty form without a reason is an unfinished row. The two tests below would merely
        // skip it, so the gap has to be caught here.
        EXPECT_TRUE(!k.refused.empty() || k.no_refused_form != nullptr) << k.keyword;
        EXPECT_TRUE(!k.sound.empty() || k.no_sound_form != nullptr) << k.keyword;
    }
    // Whole lists are compared, order included: a keyword that is missing, extra, repeated or out
    // of place fails the test. This is what forces a new keyword of the program to get a row.
    EXPECT_EQ(held, listed);
}

// The list of a keyword form, ended by the last step.
RunResult run_form(const std::string& before, const std::string& step, std::string& last_echo) {
    // The line end between step and last step is added here, so forms are written without one,
    // while the set-up lines bring their own. With kCell and "RINT" the list is the CELL line,
    // RINT and XRAYS_WAVELENGTH, and run_on adds END.
    return run_on(Road::CommandFile, lines_of_text(before + step + "\n" + kLastStep), last_echo);
}

// Each row is tested twice, once per form, on the command-file road alone; RefusedStepTest covers
// the differences between the roads.
class KeywordFormTest : public ::testing::TestWithParam<KeywordForms> {};

TEST_P(KeywordFormTest, ARefusedFormEndsTheListFailedAfterItsLastStep) {
    const KeywordForms& k = GetParam();
    // A row with no refused form appears as skipped with its reason, so the test output still
    // shows which keywords have none.
    if (k.refused.empty()) GTEST_SKIP() << k.keyword << ": " << k.no_refused_form;
    std::string last_echo;
    const RunResult r = run_form(k.refused_before, k.refused, last_echo);
    // The words of the refusal are not compared in this table, only its effect. The wording of
    // many refusals is checked by RefusedStepTest, whose rows carry the text.
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
    EXPECT_TRUE(test_support::texts_in_order(r.out, {last_echo, kLastStepDone})) << r.out;
}

TEST_P(KeywordFormTest, ASoundFormEndsTheListWell) {
    const KeywordForms& k = GetParam();
    if (k.sound.empty()) GTEST_SKIP() << k.keyword << ": " << k.no_sound_form;
    std::string last_echo;
    const RunResult r = run_form(k.sound_before, k.sound, last_echo);
    EXPECT_EQ(r.status, 0) << r.out;
    // A status of 0 is not enough: a step that ended the run early could leave 0 as well. The echo
    // and the table of the last step show that the list went on after the sound form.
    EXPECT_TRUE(test_support::texts_in_order(r.out, {last_echo, kLastStepDone})) << r.out;
}

// The keyword alone is the test name, which works because the names in the table consist of
// capitals, digits and underscores and none occurs twice.
INSTANTIATE_TEST_SUITE_P(Keys, KeywordFormTest, ::testing::ValuesIn(keyword_forms()),
                         [](const auto& info) { return std::string(info.param.keyword); });

// Further refusals, each said by a routine of its own, on the same road: a step that needs
// something first, a value that is none, a file that gives nothing, an expert word outside
// expert mode, an output that is one of its inputs.
struct FurtherRefusal {
    // These rows carry no expected text, unlike Refusal: the test looks at the status and at the
    // last step only.
    const char* name;
    std::string before;
    std::string step;
};

void PrintTo(const FurtherRefusal& f, std::ostream* os) { *os << f.name; }

// Adds cases to keywords that have one refused form in the table above, and words that are not in
// it. ABSORPTION is refused once with a cell and a wavelength but no content, and once after a CIF
// with no wavelength set. The words of expert mode are refused because the command-file road
// writes no settings that turn it on; the same rows on the OolFile road would test something else.
std::vector<FurtherRefusal> further_refusals() {
    return {
        {"absorption_without_content", "CELL 5 5 5 90 90 90\nWAVE 0.71073\n", "ABSORPTION"},
        {"absorption_without_wavelength", "READ_CIF caffeine.cif\n", "ABSORPTION"},
        {"diff_without_atoms", "", "DIFF C1 C2"},
        {"site_info_without_group", "", "SITE_INFO ALL"},
        {"extract_cif_without_cif", "", "EXTRACT_CIF DIST Fe1 O2"},
        {"create_solve_without_formula", "READ_CIF thpp.cif\n", "CREATE_SOLVE SPF"},
        {"bvparm_of_a_word", "", "BVPARM Ti+4 O-2 x 0.37"},
        {"kappa_of_two_angles", "", "KAPPA 10 20"},
        {"euler_to_kappa_without_angles", "", "EULER_TO_KAPPA"},
        {"kappa_to_euler_without_angles", "", "KAPPA_TO_EULER"},
        {"hkl_mult_of_words", "", "HKL_MULT a b c"},
        {"read_sfrm_cut_after_nframes", "", "READ_SFRM nframes.sfrm"},
        {"read_cel_atom_without_z", "", "READ_CEL noz.cel"},
        {"read_xyz_of_one_line", "", "READ_XYZ one.xyz"},
        {"create_fhz_pcr_of_no_zmatrix", "READ_CIF NaCl.cif\n", "CREATE_FHZ PCR"},
        {"hkl_diff_of_its_own_output", "", "HKL_DIFF HKL_diff.hkl thpp.hkl"},
        {"abin_outside_expert_mode", "", "ABIN x"},
        {"fst_outside_expert_mode", "", "FST"},
        {"fic_outside_expert_mode", "", "FIC"},
        {"fit_outside_expert_mode", "", "FIT"},
        {"fsd_outside_expert_mode", "", "FSD"},
        {"gsg_outside_expert_mode", "", "GSG"},
        {"ssg_outside_expert_mode", "", "SSG"},
        {"sgg_outside_expert_mode", "", "SGG"},
        {"sd7_outside_expert_mode", "", "SD7"},
        {"st25_outside_expert_mode", "", "ST25"},
        {"wc_outside_expert_mode", "", "WC"},
        {"man_expert_outside_expert_mode", "", "MAN_EXPERT"},
    };
}

class FurtherRefusalTest : public ::testing::TestWithParam<FurtherRefusal> {};

// Passes only if the refusal reaches the status and the list still runs on: a program that stopped
// at the refused step would give the failed status without the last echo and its table.
TEST_P(FurtherRefusalTest, EndsTheListFailedAfterItsLastStep) {
    const FurtherRefusal& f = GetParam();
    std::string last_echo;
    const RunResult r = run_form(f.before, f.step, last_echo);
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
    EXPECT_TRUE(test_support::texts_in_order(r.out, {last_echo, kLastStepDone})) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Refusals, FurtherRefusalTest, ::testing::ValuesIn(further_refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

// The journals of a keyboard session whose every step was done, replayed as a command file
// and as a one-line script, end well.
TEST(DoneLists, TheJournalsOfAKeyboardSessionEndWell) {
    Folder dir;
    place_fixtures(dir);
    // Three settings work together: two make the session write its journals, mirvante.cfl and
    // mirvante.ool, and expert mode is needed later to replay the second. The file stays in the
    // folder, so the replays run under the same settings.
    dir.write("mirvante.ini", "[OPTIONS]\nExpertMode = 1\nCreateOol = 1\ncreateCFLFile = 1\n");
    const RunResult typed =
        dir.run({}, "READ_CIF CaTiO3.cif\nWRITE_CELL\nDIST Ti1 O1\nWAVE 0.71073\nTHETA 0.3\nCREATE_INS\nXX\n");
    // The replay says something only if the session itself went well and left both journals, so
    // these two checks stop the test instead of letting it go on.
    ASSERT_EQ(typed.status, 0) << typed.out;
    ASSERT_TRUE(dir.has("mirvante.cfl") && dir.has("mirvante.ool")) << typed.out;
    // The replays run in the same folder with journals still switched on. Under their old names
    // the files being read could also be the ones being written, so they are moved aside first.
    // This form of rename throws if it fails, which fails the test.
    std::filesystem::rename(dir.file("mirvante.cfl"), dir.file("journal.cfl"));
    std::filesystem::rename(dir.file("mirvante.ool"), dir.file("journal.ool"));
    for (const char* journal : {"journal.cfl", "journal.ool"}) {
        SCOPED_TRACE(journal);
        const RunResult r = dir.run({journal}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        // Typed as "DIST Ti1 O1" but looked for in capitals, the form in which the step shows up
        // in the replay. Finding it proves that the journal held the step and that the replay
        // reached it; a status of 0 alone could come from an empty journal.
        EXPECT_TRUE(holds(r.out, "DIST TI1 O1")) << r.out;
    }
}

}  // namespace
