// Whole-program runs of command files whose keyword lines type numbers, and of the structure
// writers with nothing to write. A number typed in one field of a keyword line is read whole: a
// decimal comma ("5,43") or a word where a number stands is refused by name, the step is not done
// (the list ends with the failed-run status) and the model is as it was: the listings after it
// print what they print without the refused line. The same lines with their numbers written
// whole are taken and the list ends well. A structure writer run with no cell held refuses by
// name, writes no file and leaves an earlier file of its name as it was, byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../base/output_lines.h"
#include "base/Stop.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The model the refused lines meet: a cell, a group, a wavelength, an atom, a Z, a crystal size,
// a propagation vector.
const std::string kModel =
    "CELL 5.4 5.6 5.8 90 95 90\nSPGR P 1 21/c 1\nWAVE 1.54\nATOM O1 O 0.1 0.2 0.3\nZ 2\nSIZE 0.1 0.2 0.3\nQVEC 0.1 0 0\n";
// The listings of the model after the line: what they print is the model.
const std::string kListings = "WRITE_CELL\nLST_ATOMS\nWRITE_WAVE\nWRITE_Z\nWRITE_QVEC\n";

RunResult run_list(const Folder& dir, const std::string& lines) {
    dir.write("j.cfl", lines + "END\n");
    return dir.run({"j.cfl"}, "");
}

// What the listings printed: the output from the echo of the first one on.
std::string listed(const RunResult& r) {
    const std::size_t from = r.out.find(">> Input command: WRITE_CELL");
    return from == std::string::npos ? std::string("<no listing>") : r.out.substr(from);
}

struct TypedCase {
    std::string refused;   // the line as typed
    std::string said;      // the refusal, naming the value
    std::string sound;     // the same line with its numbers whole
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.refused; }

const char* const kComma = " is no number (the decimal mark is a point), refused";

std::vector<TypedCase> typed_cases() {
    return {
        {"CELL 5,43 5,43 5,43 90 90 90", std::string("!! CELL: 5,43") + kComma + "; the cell in use stays !!",
         "CELL 5.43 5.43 5.43 90 90 90"},
        {"CELL 5.43(2) 5.43 ABC 90 90 90", "!! CELL: ABC is no number, refused; the cell in use stays !!",
         "CELL 5.43(2) 5.43 5.5 90 90 90"},
        {"CELL 0,71073 5 6 7 90 95 90", std::string("!! CELL: 0,71073") + kComma, "CELL 0.71073 5 6 7 90 95 90"},
        {"ATOM C1 C 0,1 0,2 0,3", std::string("!! ATOM: 0,1") + kComma + "; the model stays as it was !!",
         "ATOM C1 C 0.1 0.2 0.3"},
        {"ATOM C1 C 0.1 0.2 0.3 abc", "!! ATOM: ABC is no number, refused; the model stays as it was !!",
         "ATOM C1 C 0.1 0.2 0.3 0.5"},
        {"ATOM C1 C 1/2 0.2 0.3 0.5 0,5", std::string("!! ATOM: 0,5") + kComma, "ATOM C1 C 1/2 0.2 0.3 0.5 0.5"},
        {"ATOM C1 C 0.1(2) 0.2 0,3(1)", std::string("!! ATOM: 0,3") + kComma, "ATOM C1 C 0.1(2) 0.2 0.3(1)"},
        {"ATOM C1 C 1/2 1/3 0,3", std::string("!! ATOM: 0,3") + kComma, "ATOM C1 C 1/2 1/3 0.3"},
        {"WAVE 0,71", "WAVE: the wavelength 0,71 is refused", "WAVE 0.71"},
        {"BEAM X 0,71", "BEAM: the wavelength 0,71 is refused", "BEAM X 0.71"},
        {"SIZE 1,5 1,5 1,5", std::string("!! SIZE: 1,5") + kComma + "; the size in use stays !!", "SIZE 1.5 1.5 1.5"},
        {"Z 4,5", std::string("!! ZUNIT: 4,5") + kComma + "; the Z in use stays", "Z 4"},
        {"QVEC 0,5 0 0", std::string("!! QVEC: 0,5") + kComma + "; the vector stays as it was !!", "QVEC 0.5 0 0"},
        {"QVEC 1/2 0 0,5", std::string("!! QVEC: 0,5") + kComma, "QVEC 1/2 0 0.5"},
        {"SUPERCELL 2,5 1 1", std::string("!! SUPERCELL: 2,5") + kComma, "SUPERCELL 2 1 1"},
        {"CONT O 2,5", std::string("!! CONT: 2,5") + kComma + "; the content stays as it was !!", "CONT O 2.5"},
        {"GEN_HKL STL_MAX=0,5", std::string("!! GEN_HKL: 0,5") + kComma + "; the line changes nothing !!",
         "GEN_HKL STL_MAX=0.5"},
        {"GEN_HKL STL_MAX=abc", "!! GEN_HKL: ABC is no number, refused; the line changes nothing !!",
         "GEN_HKL STL_MAX=0.3"},
        {"GEN_HKL 2TH_MIN=10,5 2TH_MAX=50", std::string("!! GEN_HKL: 10,5") + kComma, "GEN_HKL 2TH_MIN=10.5 2TH_MAX=50"},
        {"GEN_HKL THETA_MAX= 20,5", std::string("!! GEN_HKL: 20,5") + kComma, "GEN_HKL THETA_MAX= 20.5"},
        {"TRANSLATION 0,5 0 0", std::string("!! TRANSLATION: 0,5") + kComma + "; nothing is translated !!",
         "TRANSLATION 0.5 0 0"},
        {"SHIFT_2TH 0,05", std::string("!! SHIFT_2TH: 0,05") + kComma, "SHIFT_2TH 0.05"},
        {"THERM BISO 0,5", std::string("!! THERM: 0,5") + kComma, "THERM BISO 0.5"},
        {"CELL_ESD 0,001 0.001 0.001", std::string("!! CELL_ESD: 0,001") + kComma, "CELL_ESD 0.001 0.001 0.001"},
        {"CONN MAX=3,5", std::string("!! CONN: 3,5") + kComma, "CONN MAX=3.5"},
        {"DIR_ANG 1 0 0 0 1 0,5", std::string("!! DIR_ANG: 0,5") + kComma, "DIR_ANG 1 0 0 0 1 0.5"},
        {"DIST_MULT O1 O1 1,5", std::string("!! DIST_MULT: 1,5") + kComma, "DIST_MULT O1 O1 1.5"},
        {"STL ABC", "!! STL: ABC is no number, refused; the list held stays !!", "STL 0.1,0.2"},
    };
}

class TypedValue : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValue, IsRefusedByNameAndTheModelStaysOrIsTakenWhole) {
    const TypedCase& c = GetParam();
    Folder before;
    const RunResult without = run_list(before, kModel + kListings);
    ASSERT_EQ(without.status, 0) << without.out;

    Folder refused_dir;
    const RunResult refused = run_list(refused_dir, kModel + c.refused + "\n" + kListings);
    EXPECT_EQ(refused.status, base::FAILED_RUN_STATUS) << refused.out;
    EXPECT_TRUE(holds(refused.out, c.said)) << refused.out;
    // The model is as it was: the listings print what they print without the refused line.
    EXPECT_EQ(listed(refused), listed(without));

    Folder sound_dir;
    const RunResult sound = run_list(sound_dir, kModel + c.sound + "\n" + kListings);
    EXPECT_EQ(sound.status, 0) << sound.out;
    EXPECT_FALSE(holds(sound.out, "is no number")) << sound.out;
}

INSTANTIATE_TEST_SUITE_P(CommandFile, TypedValue, ::testing::ValuesIn(typed_cases()));

// A number among the option words of a request (a criterion, a count after OUT_ or SHELL_, an
// index) is read whole too: one written with a decimal comma refuses the request by name, and
// nothing of it is recorded or run.
TEST(TypedValues, NumbersAmongOptionWordsAreReadWhole) {
    const struct {
        std::string line;
        std::string said;
    } cases[] = {
        {"SEARCH_SYMM 0,5", "!! SEARCH_SYMM: 0,5"},
        {"SEARCH_EXTI 3,5", "!! SEARCH_EXTI: 3,5"},
        {"RINT MONO SHELL_1,5", "!! RINT: SHELL_1,5"},
        {"FIND_HKL 1,0 0 0", "!! FIND_HKL: 1,0"},
        {"ABSENT_HKL 2,5 OUT", "!! ABSENT_HKL: 2,5"},
        {"SORT THETA OUT_1,5", "!! SORT: OUT_1,5"},
        {"SHELL STL 0,1 0,5", "!! SHELL: 0,1"},
        {"D_HKL_MAX 1,5", "!! D_HKL_MAX: 1,5"},
        {"LIST_HKL_FC_MAX 1,5", "!! LIST_HKL_FC_MAX: 1,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Folder dir;
        const RunResult r = run_list(dir, kModel + c.line + "\n");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, c.said + " is no number (the decimal mark is a point), refused")) << r.out;
    }
}

// The sound forms take the value typed whole: the decimals of the number are in the model.
TEST(TypedValues, NumbersWrittenWholeGiveTheirValues) {
    Folder dir;
    const RunResult r = run_list(dir, "CELL 5.43 5.43 5.43 90 90 90\nSPGR P 1\nATOM C1 C 0.1 0.2 0.3 0.5\nWRITE_CELL\nLST_ATOMS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "a =      5.43000 A")) << r.out;
    EXPECT_TRUE(holds(r.out, "0.100000  0.200000  0.300000")) << r.out;
}

struct WriterCase {
    std::string line;  // the writer's line
    std::string file;  // the file it writes with no structure file read
    std::string said;  // its refusal
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.line; }

std::vector<WriterCase> writer_cases() {
    const auto missing = [](const std::string& k) { return "Cell parameters are missing : " + k + " can not be performed !"; };
    return {
        {"CREATE_CIF structure.cif", "structure.cif", missing("CREATE_CIF")},
        {"CREATE_CIF", "mirvante_.cif", missing("CREATE_CIF")},
        {"CREATE_CFL", "mirvante_.CFL", missing("CREATE_CFL")},
        {"CREATE_PCR", "mirvante_.pcr", missing("CREATE_PCR")},
        {"CREATE_TIDY", "mirvante_tidy.dat", missing("CREATE_TIDY")},
        {"CREATE_INS", "mirvante.ins", missing("CREATE_INS")},
    };
}

class EmptyWriter : public ::testing::TestWithParam<WriterCase> {};

// With no structure held, and with atoms and a group but no cell, the writer refuses by name,
// writes nothing, replaces nothing and fails its step; after a structure it writes and ends well.
TEST_P(EmptyWriter, WritesNothingAndFailsItsStep) {
    const WriterCase& c = GetParam();
    const std::string earlier = "earlier file\n";
    for (const std::string& model : {std::string(), std::string("SPGR P 1\nATOM C1 C 0.1 0.2 0.3\n")}) {
        SCOPED_TRACE(model);
        Folder dir;
        dir.write(c.file, earlier);
        const std::set<std::string> placed = dir.left();
        const RunResult r = run_list(dir, model + c.line + "\n");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, c.said)) << r.out;
        EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
        EXPECT_EQ(dir.text(c.file), earlier);
        std::set<std::string> left = dir.left();
        left.erase("mirvante.log");
        left.erase("j.cfl");
        EXPECT_EQ(left, placed);
    }
    Folder dir;
    const RunResult r = run_list(dir, "CELL 5.4 5.6 5.8 90 95 90\nSPGR P 1 21/c 1\nATOM O1 O 0.1 0.2 0.3\n" + c.line + "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, "has been created")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(CommandFile, EmptyWriter, ::testing::ValuesIn(writer_cases()));

// A CIF refused by CREATE_CIF names no later file: the name given with it is not kept for a later
// CREATE_CIF, which takes its own name once a cell is held.
TEST(EmptyWriters, ARefusedCifNamesNoLaterFile) {
    Folder dir;
    const RunResult r = run_list(dir, "CREATE_CIF mystruct.res\nCELL 5.4 5.6 5.8 90 95 90\nSPGR P 1\n"
                                      "ATOM O1 O 0.1 0.2 0.3\nCREATE_CIF\nCREATE_CIF a.b FILE=c.cif\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
    EXPECT_FALSE(dir.has("mystruct.cif"));
    EXPECT_TRUE(dir.has("mirvante_.cif") && dir.has("c.cif")) << r.out;
}

}  // namespace
