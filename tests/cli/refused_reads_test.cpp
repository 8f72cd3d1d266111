// Reads that read nothing. A reading keyword that refuses its file (no name, a missing file, an
// extension it does not read) and a read whose file holds no structure leave the session as the
// same session without them: the model, the refusals a transformation left, and the names the
// written files take from the structure in use. Each case compares the model's dump after the
// read with the same session without it, and names what the read said.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/base/output_lines.h"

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

}  // namespace
