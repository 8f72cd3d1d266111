// Reads that read nothing. A reading keyword that refuses its file (no name, a missing file, an
// extension it does not read) and a read whose file holds no structure leave the session as the
// same session without them: the model, the refusals a transformation left, and the names the
// written files take from the structure in use. Each case compares the model's dump after the
// read with the same session without it, and names what the read said.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "session_compare.h"
#include "side_by_side.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace {

using test_support::PlacedFiles;

struct RefusedRead {
    const char* what;
    std::vector<std::string> before;  // the session up to the read
    std::string read;                 // the read that reads nothing
    // What the read answers, line by line without their margins, so that a read refused at its
    // keyword is seen to read no file after all; empty for a file that holds no structure, whose
    // answer names what it lacks in its reader's words and ends as every such read ends.
    std::vector<std::string> said;
};

// The real files of the sessions, an empty file of each structure kind, and a CIF that stops
// after two cell lengths.
PlacedFiles session_files() {
    PlacedFiles files = test_support::real_test_files(
        {"cif/TiO2_rutile.cif", "cif/NaCl.cif", "cif/caffeine.cif", "shelx/thpp.ins", "shelx/thpp.hkl"});
    for (const char* empty : {"empty.pdb", "empty.cel", "empty.ace", "empty.pcr", "empty.out"}) files[empty] = "";
    files["cut.cif"] = "data_x\n_cell_length_a 5\n_cell_length_b 5\n";
    return files;
}

// The non-blank lines the console shows between the last echo of the line typed and the next
// prompt, without their leading blanks.
std::vector<std::string> answer_to(const std::string& out, const std::string& typed) {
    const std::string echo = ">> Input command: " + typed;
    const std::vector<std::string> lines = test_support::lines_of(out);
    std::size_t at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(echo) != std::string::npos && lines[i].substr(lines[i].find(echo)) == echo) at = i;
    std::vector<std::string> answer;
    for (std::size_t i = at + 1; i < lines.size() && lines[i].find("> Enter keyword:") == std::string::npos; ++i) {
        const std::size_t first = lines[i].find_first_not_of(' ');
        if (first != std::string::npos) answer.push_back(lines[i].substr(first));
    }
    return answer;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const std::string kNoStructure = "!! No structure read from ";
std::string kept(const std::string& file) { return kNoStructure + file + ": the model is left as it was !!"; }

const std::vector<RefusedRead>& refused_reads() {
    const std::vector<std::string> nacl_doubled = {"READ_CIF NaCl.cif", "MAT A+B -A+B C"};
    const std::vector<std::string> thpp_doubled = {"READ_INS thpp.ins", "MAT 2 0 0 0 1 0 0 0 1"};
    const std::vector<std::string> rutile = {"READ_CIF TiO2_rutile.cif"};
    const std::vector<std::string> thpp = {"READ_INS thpp.ins", "FILE thpp.hkl"};
    // The reader's end of file, in its own form, then what the file lacked.
    const std::vector<std::string> empty_pdb = {
        "Error reading empty.pdbat line   1.",
        "Error reading empty.pdb: no CRYST1 record, no space group, no ATOM record.", kept("empty.pdb")};
    static const std::vector<RefusedRead> cases = {
        // A read that opens nothing or reads no structure leaves a matrix's refusal.
        {"no PDB name after a doubling matrix", nacl_doubled, "READ_PDB", {"!! Problem opening  file !!"}},
        {"a missing PDB file after a doubling matrix", nacl_doubled, "READ_PDB nofile.pdb",
         {"!! Problem opening nofile.pdb file !!"}},
        {"a centring matrix, then an empty PDB file", {"READ_CIF caffeine.cif", "MAT P I"}, "READ_PDB empty.pdb",
         empty_pdb},
        {"an empty PDB file after a doubling matrix", thpp_doubled, "READ_PDB empty.pdb",
         empty_pdb},
        {"an empty PowderCell file after a doubling matrix", thpp_doubled, "READ_CEL empty.cel", {}},
        {"an instruction file read as a PowderCell file", thpp_doubled, "READ_CEL thpp.ins", {}},
        {"an empty CaRIne file after a doubling matrix", thpp_doubled, "READ_ACE empty.ace", {}},
        {"an empty PCR file after a doubling matrix", thpp_doubled, "READ_PCR empty.pcr", {}},
        {"an empty tidying output after a doubling matrix", thpp_doubled, "READ_TIDY_OUT empty.out", {}},
        // The model said kept is kept, for the writers too.
        {"an empty PDB file after rutile", rutile, "READ_PDB empty.pdb",
         empty_pdb},
        {"an empty CaRIne file after rutile", rutile, "READ_ACE empty.ace", {}},
        {"an empty tidying output after thpp", thpp, "READ_TIDY_OUT empty.out", {}},
        // No name: the warning, and the file read before is not read again.
        {"READ_CIF with no name after typed atoms", {"READ_CIF TiO2_rutile.cif", "ATOM Li1 Li 0 0.5 0"}, "READ_CIF",
         {"Warning: Argument(s) is(are) mandatory for READ_CIF keyword ..."}},
        {"READ_INS with no name after typed atoms", {"READ_INS thpp.ins", "ATOM Li1 Li 0 0.5 0"}, "READ_INS",
         {"Warning: Argument(s) is(are) mandatory for READ_INS keyword ..."}},
        {"READ_CIF with no name after a doubling matrix", nacl_doubled, "READ_CIF",
         {"Warning: Argument(s) is(are) mandatory for READ_CIF keyword ..."}},
        // A missing file or a wrong extension renames nothing.
        {"a missing instruction file", thpp, "READ_INS nofile_zz.ins", {">>> nofile_zz.ins does not exist !"}},
        {"a reflection file given to READ_INS", thpp, "READ_INS thpp.hkl",
         {"Only .INS/.RES files can be read with READ_INS keyword !!"}},
        {"a missing CIF after rutile", rutile, "READ_CIF nofile_zz.cif", {">>> nofile_zz.cif does not exist !"}},
        {"a reflection file given to READ_CIF", rutile, "READ_CIF thpp.hkl",
         {"Only .CIF files can be read with READ_CIF keyword !!"}},
        {"a missing PowderCell file after rutile", rutile, "READ_CEL nofile_zz.cel", {">>> nofile_zz.cel does not exist !"}},
        {"a missing tidying output after thpp", thpp, "READ_TIDY_OUT nofile_zz.out",
         {">>> nofile_zz.out does not exist !"}},
        // A CIF without its whole cell prints no cell and keeps the model.
        {"a CIF that gives two cell lengths", rutile, "READ_CIF cut.cif",
         {"Input CIF file: cut.cif",
          ">> Cell parameters missing in the CIF file: _cell_length_c, _cell_angle_alpha, _cell_angle_beta, "
          "_cell_angle_gamma !!",
          kept("cut.cif")}},
    };
    return cases;
}

TEST(RefusedReads, AReadThatReadsNothingLeavesTheSessionAsWithoutIt) {
    const PlacedFiles files = session_files();
    for (const RefusedRead& c : refused_reads()) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> with = c.before;
        with.push_back(c.read);
        const test_support::SessionOutcome got = test_support::run_session(files, with);
        const test_support::SessionOutcome want = test_support::run_session(files, c.before);
        EXPECT_EQ(test_support::session_differences(got, want), "") << got.out;

        const std::vector<std::string> answer = answer_to(got.out, upper(c.read));
        if (!c.said.empty()) {
            EXPECT_EQ(answer, c.said) << got.out;
        } else {
            // A file that holds no structure says what it lacks in the reader's words, and ends
            // the one way.
            const std::string file = c.read.substr(c.read.find(' ') + 1);
            ASSERT_FALSE(answer.empty()) << got.out;
            EXPECT_EQ(answer.back(), kept(file)) << got.out;
        }
    }
}

// Defective copies of shared files, each a read that gives no structure, and the lines that
// write the structure model to a file with the keyword each answers as.
struct DefectiveRead {
    const char* what;
    std::string read;  // the keyword line; its file is the last word
};

PlacedFiles defective_files() {
    // The copy with FROM changed to TO; a fixture that no longer holds FROM fails the test.
    const auto changed_text = [](const std::string& text, const std::string& from, const std::string& to) {
        const std::string copy = test_support::changed_text(text, from, to);
        if (copy.empty()) ADD_FAILURE() << "no " << from << " in the fixture";
        return copy;
    };
    PlacedFiles files = test_support::real_test_files({"cif/TiO2_rutile.cif"});
    const PlacedFiles shared = test_support::real_test_files(
        {"cif/thpp.cif", "cif/TiO2_anatase.cif", "cif/NaCl.cif", "shelx/thpp.ins"});
    const std::string& thpp_cif = shared.at("thpp.cif");
    const std::string& thpp_ins = shared.at("thpp.ins");
    files["short.cif"] = changed_text(thpp_cif, "  C1   C  0.205814  0.457299  -0.109221  0.021820  Uani  1.000000",
                                      "  C1   C  0.205814  0.457299  -0.109221  0.021820  Uani");
    files["operator.cif"] = changed_text(shared.at("TiO2_anatase.cif"), "\n1/2+x,1/2+y,1/2+z\n", "\n1/2+x,1/2+y,1/2+zz\n");
    files["zero.cif"] = changed_text(thpp_cif, "_cell_length_b                    14.575", "_cell_length_b                    0");
    files["no_b.cif"] = changed_text(shared.at("NaCl.cif"), "_cell_length_b  5.6393\n", "");
    files["sfac.ins"] = changed_text(thpp_ins, "\nC1    1     0.20604", "\nC1    5     0.20604");
    files["latt9.ins"] = changed_text(thpp_ins, "\nLATT 1\n", "\nLATT 9\n");
    files["latt-9.ins"] = changed_text(thpp_ins, "\nLATT 1\n", "\nLATT -9\n");
    const std::string data = MIRVANTE_TEST_DATA;
    files["shifted.pdb"] = changed_text(test_support::read_file(data + "/pdb/thpp.pdb"), "CRYST1 ", "CRYST1  ");
    files["zero.pcr"] = changed_text(test_support::read_file(data + "/pcr/corundum.pcr"), "   4.759300   4.759300  12.99",
                                     "   4.759300   0.000000  12.99");
    files["empty.pdb"] = "";
    files["empty.pcr"] = "";
    files["empty.cel"] = "";
    return files;
}

const std::vector<DefectiveRead>& defective_reads() {
    static const std::vector<DefectiveRead> reads = {
        {"a CIF with an atom row one value short", "READ_CIF short.cif"},
        {"a CIF with an operator that is none", "READ_CIF operator.cif"},
        {"a CIF with a zero edge", "READ_CIF zero.cif"},
        {"a CIF without _cell_length_b", "READ_CIF no_b.cif"},
        {"an instruction file with an SFAC number of no symbol", "READ_INS sfac.ins"},
        {"an instruction file with LATT 9", "READ_INS latt9.ins"},
        {"an instruction file with LATT -9", "READ_INS latt-9.ins"},
        {"a PDB file whose CRYST1 fields stand off their columns", "READ_PDB shifted.pdb"},
        {"a PCR file with a zero edge", "READ_PCR zero.pcr"},
        {"an empty PDB file", "READ_PDB empty.pdb"},
        {"an empty PCR file", "READ_PCR empty.pcr"},
        {"an empty PowderCell file", "READ_CEL empty.cel"},
    };
    return reads;
}

struct Writer {
    std::string line, keyword;
};
const std::vector<Writer>& structure_writers() {
    static const std::vector<Writer> writers = {
        {"CREATE_CIF out.cif", "CREATE_CIF"}, {"CREATE_INS", "CREATE_INS"},  {"CREATE_CEL", "CREATE_CEL"},
        {"CREATE_ACE", "CREATE_ACE"},         {"CREATE_PCR", "CREATE_PCR"},  {"CREATE_CFL", "CREATE_CFL"},
        {"CREATE_XYZ", "CREATE_XYZ"},         {"WRITE_PDB", "CREATE_PDB"},   {"CREATE_FST", "CREATE_FST"},
        {"CREATE_FHZ", "CREATE_FHZ"},         {"CREATE_TIDY", "CREATE_TIDY"}, {"CREATE_SOLVE SIR SXT", "CREATE_SOLVE"},
        {"SIR", "SIR"}};
    return writers;
}

// Where the session holds no structure (a fresh one, or one reset), a read that gives none would
// have every writer write an empty file as if the read had given it: each refuses, naming the
// file, and nothing is written; a cell typed next is written as without the read. Where a
// structure is held, the writers write it as the same session without the read. The sessions
// run side by side; those without a defective read are the same for every read and run once.
TEST(RefusedReads, AReadThatGivesNoStructureLeavesTheWritersOfNoStructureRefusing) {
    const PlacedFiles files = defective_files();
    std::vector<std::string> tail;
    for (const Writer& w : structure_writers()) tail.push_back(w.line);
    const std::vector<std::string> rutile = {"READ_CIF TiO2_rutile.cif"};
    const std::vector<std::string> cif = {"CREATE_CIF out.cif"};
    const std::string cell = "CELL 5 6 7 90 90 90";
    const std::vector<std::vector<std::string>> held_none = {{}, {"READ_CIF TiO2_rutile.cif", "RESET"}};
    const auto plus = [](std::vector<std::string> lines, const std::string& line) {
        lines.push_back(line);
        return lines;
    };

    // The sessions: rutile alone, then a cell typed in each session that holds none; then, for
    // each read, in each session that holds none the read alone and with the cell after it, and
    // the read after rutile.
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> sessions = {
        {rutile, tail}, {plus(held_none[0], cell), cif}, {plus(held_none[1], cell), cif}};
    for (const DefectiveRead& d : defective_reads()) {
        for (const std::vector<std::string>& before : held_none) {
            sessions.emplace_back(plus(before, d.read), tail);
            sessions.emplace_back(plus(plus(before, d.read), cell), cif);
        }
        sessions.emplace_back(plus(rutile, d.read), tail);
    }
    std::vector<std::function<test_support::SessionOutcome()>> runs;
    for (const auto& [before, after] : sessions)
        runs.push_back([&files, &before, &after] { return test_support::run_session(files, before, after); });
    const std::vector<test_support::SessionOutcome> outcomes = test_support::run_side_by_side(runs);

    const test_support::SessionOutcome& of_rutile = outcomes[0];
    std::size_t next = 3;
    for (const DefectiveRead& d : defective_reads()) {
        SCOPED_TRACE(d.what);
        const std::string file = d.read.substr(d.read.rfind(' ') + 1);
        for (std::size_t h = 0; h < held_none.size(); ++h) {
            SCOPED_TRACE(held_none[h].empty() ? "a fresh session" : "a session reset");
            const test_support::SessionOutcome& got = outcomes[next++];
            EXPECT_EQ(answer_to(got.out, upper(d.read)).back(), kept(file)) << got.out;
            const auto sections = test_support::console_by_keyword(got.tail);
            for (const Writer& w : structure_writers()) {
                const auto at = sections.find(upper(w.line));
                ASSERT_NE(at, sections.end()) << w.line << "\n" << got.out;
                const std::string refusal = "No structure read from " + file + " : " + w.keyword + " can not be performed !";
                EXPECT_TRUE(std::any_of(at->second.begin(), at->second.end(),
                                        [&](const std::string& l) { return l.find_first_not_of(' ') == l.find(refusal) && l.size() == l.find(refusal) + refusal.size(); }))
                    << w.line << "\n" << got.out;
            }
            EXPECT_TRUE(got.files.empty()) << got.files.begin()->first << "\n" << got.out;
            EXPECT_FALSE(test_support::holds(got.out, "has been created")) << got.out;

            // A cell typed after the read is the user's model, written as without the read.
            EXPECT_EQ(test_support::session_differences(outcomes[next++], outcomes[1 + h]), "");
        }
        // A structure held is written as the same session without the read: rutile.
        const test_support::SessionOutcome& got = outcomes[next++];
        EXPECT_EQ(test_support::session_differences(got, of_rutile), "") << got.out;
        ASSERT_EQ(got.files.count("out.cif"), 1u) << got.out;
        EXPECT_TRUE(test_support::holds(got.files.at("out.cif"), "Ti   Ti     0.00000  0.00000  0.00000")) << got.files.at("out.cif");
    }
}

// A read that gives no structure leaves the names in use, thpp's after READ_INS thpp.ins, whatever
// option it carried. READ_CIF's CLEAR reads a copy of its file without blank lines: a copy that
// gives no structure does as its file would.
TEST(RefusedReads, ACopyThatClearReadsGivesBackTheNamesAsItsFile) {
    PlacedFiles files = test_support::real_test_files({"shelx/thpp.ins"});
    files["nob.cif"] = "data_nob\n\nloop_\n_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n"
                       "_geom_bond_distance\n\nC1 O1 1.430(2)\n";
    std::vector<std::string> tail = test_support::model_dump_keywords();
    tail.push_back("CREATE_CFL");
    const std::vector<std::string> thpp = {"READ_INS thpp.ins"};
    const test_support::SessionOutcome without = test_support::run_session(files, thpp, tail);
    ASSERT_EQ(without.files.count("thpp_INS.CFL"), 1u) << without.out;
    for (const char* read : {"READ_CIF nob.cif", "READ_CIF nob.cif CLEAR", "READ_CIF nob.cif PYMOL",
                             "READ_CIF nob.cif VOIDS CRYSTAL", "READ_CIF nob.cif CLEAR PYMOL VOIDS"}) {
        SCOPED_TRACE(read);
        std::vector<std::string> with = thpp;
        with.push_back(read);
        test_support::SessionOutcome got = test_support::run_session(files, with, tail);
        // The copy is CLEAR's own file, beside the one it copies.
        got.files.erase("nob_cif");
        EXPECT_EQ(test_support::session_differences(got, without), "") << got.out;
    }
}

}  // namespace
