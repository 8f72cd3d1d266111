// A refused keyword says why and changes nothing: the model, its flags, the names of the files
// it writes and the reflections held are after it what they are in the same session without
// it. Each row runs a session with the refused line and the same session without it, then the
// keywords that show the model (session_compare.h), and compares what both printed and wrote.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/base/temp_folder.h"

namespace {

using test_support::PlacedFiles;

struct RefusedCase {
    const char* name;
    std::vector<std::string> before;   // the session up to the refused line
    std::vector<std::string> refused;  // the refused line(s)
    std::vector<std::string> after;    // lines between the refusal and the model's dump
    const char* refusal;               // a part of the message that says why
    PlacedFiles extra = {};            // files placed beside the real ones
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

PlacedFiles placed(const RefusedCase& c) {
    PlacedFiles files = test_support::real_test_files(
        {"shelx/thpp.ins", "shelx/thpp.hkl", "cif/thpp.cif", "cif/TiO2_rutile.cif"});
    files.insert(c.extra.begin(), c.extra.end());
    return files;
}

std::vector<std::string> joined(std::initializer_list<const std::vector<std::string>*> parts) {
    std::vector<std::string> all;
    for (const auto* p : parts) all.insert(all.end(), p->begin(), p->end());
    return all;
}

// thpp.hkl with its first line replaced by a column header: a file that exists, but whose first
// line is no reflection.
std::string reflections_under_a_header() {
    return test_support::changed_text(test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"),
                                      "   0   0  -1    0.01    0.02", "   h   k   l      F2   sigma");
}

// A real Fo/Fc file whose first reflection row is 2049 characters long, one more than a CIF line.
std::string fcf_with_a_long_line() {
    const std::string row = "   2   0   0    11593.84     9744.94    256.49";
    return test_support::changed_text(
        test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/cu3182Isup2.hkl"), row + " o\n",
        row + std::string(2049 - row.size() - 1, ' ') + "o\n");
}

// A monoclinic diffractometer file: its Laue symbol is the one a crystal-system word builds.
std::string diffractometer_file() { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p"); }

// The monoclinic diffractometer file with the Bravais line and cell of another system: its Laue
// symbol (P m -3, P 6/m) stays the data file's symbol beside a cell typed after it.
PlacedFiles diffractometer_file_of(const char* name, const char* bravais, const char* cell) {
    const std::string mono = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/monoclinic_542.p4p");
    return {{name, test_support::changed_text(
                       test_support::changed_text(mono, "BRAVAIS Monoclinic P", std::string("BRAVAIS ") + bravais),
                       "CELL    7.1234   8.2345   9.3456  90.000  98.760  90.000   541.8", std::string("CELL    ") + cell)}};
}
const PlacedFiles kCubicDiffractometerFile =
    diffractometer_file_of("cub.p4p", "Cubic P", "9.7248   9.7248   9.7248  90.000  90.000  90.000   919.7");
const PlacedFiles kHexagonalDiffractometerFile =
    diffractometer_file_of("hexa.p4p", "Hexagonal P", "7.1234   7.1234   9.3456  90.000  90.000 120.000   410.7");
// A reflection CIF of a hexagonal cell whose symbol is P 63/m m c.
const PlacedFiles kHexagonalReflectionFile = {
    {"hex.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/hexagonal_reflections.cif")}};

// The data file read, then thpp's cell typed, its group and reflections taken.
std::vector<std::string> thpp_cell_after(const char* read_line) {
    return {"ACTA", read_line, "CELL 6.9196 14.5749 9.7248 90 90.637 90", "SPGR P 1 21/n 1", "FILE thpp.hkl"};
}

class RefusedKeyword : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedKeyword, LeavesTheSessionAsWithoutIt) {
    const RefusedCase& c = GetParam();
    const PlacedFiles files = placed(c);
    const test_support::SessionOutcome with = test_support::run_session(files, joined({&c.before, &c.refused, &c.after}));
    const test_support::SessionOutcome without = test_support::run_session(files, joined({&c.before, &c.after}));
    ASSERT_FALSE(without.tail.empty()) << without.out;
    EXPECT_NE(with.out.find(c.refusal), std::string::npos) << "the refusal is not said:\n" << with.out;
    EXPECT_EQ(test_support::session_differences(with, without), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedKeyword,
    ::testing::Values(
        // No user matrix in the settings file: the matrix of the line before is not applied again
        // (the cell doubled twice, a second reflection file taken to the new axes).
        RefusedCase{"UserMatrixNotInTheSettings",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl", "MAT 2 0 0 0 1 0 0 0 1"},
                    {"USER_MAT #99"},
                    {},
                    "No matrix provided by user"},
        RefusedCase{"UserMatrixAfterAxesSwapped",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl", "MAT 0 1 0 1 0 0 0 0 -1"},
                    {"USER_MAT 1"},
                    {},
                    "No matrix provided by user"},
        // A search refused for want of reflections arms nothing: RINT after the file is read
        // gives its R_int, not the trigonal search.
        RefusedCase{"TrigonalSearchWithoutReflections",
                    {"ACTA", "READ_INS thpp.ins"},
                    {"SEARCH_P3P6 0.5 20"},
                    {"FILE thpp.hkl"},
                    "FILE keyword mandatory"},
        // A merge refused for want of reflections sets no group of its crystal system.
        RefusedCase{"HexagonalMergeWithoutReflections",
                    {"ACTA", "READ_CIF thpp.cif"},
                    {"MERGE HEXA"},
                    {},
                    "FILE keyword mandatory"},
        RefusedCase{"CubicMergeWithoutReflections",
                    {"ACTA", "READ_CIF thpp.cif"},
                    {"MERGE CUB"},
                    {},
                    "FILE keyword mandatory"},
        RefusedCase{"TetragonalMergeWithoutReflections",
                    {"ACTA", "READ_CIF thpp.cif"},
                    {"MERGE TETRA"},
                    {},
                    "FILE keyword mandatory"},
        // A symmetry the monoclinic cell's metric cannot hold merges nothing: no thpp_merge.hkl, and
        // RINT after it merges in the file's group, P 1 21/n 1 (a cubic merge would count
        // reflections of other lengths as equivalents, to a completeness above 100 %).
        RefusedCase{"CubicMergeOnAMonoclinicCell",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"MERGE CUB"},
                    {},
                    "can not hold the cubic symmetry of P m -3: MERGE CUB merges nothing"},
        RefusedCase{"HexagonalMergeOnAMonoclinicCell",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"MERGE HEXA"},
                    {},
                    "can not hold the hexagonal symmetry of P 6/m"},
        RefusedCase{"TetragonalMergeOnAMonoclinicCell",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"MERGE TETRA"},
                    {},
                    "can not hold the tetragonal symmetry of P 4/m"},
        RefusedCase{"OrthorhombicMergeOnAMonoclinicCell",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"MERGE ORTHO"},
                    {},
                    "can not hold the orthorhombic symmetry of P m m m"},
        RefusedCase{"TrigonalMergeOnAMonoclinicCell",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"MERGE TRIG"},
                    {},
                    "can not hold the trigonal symmetry of P -3"},
        // A monoclinic merge on the b axis of a cell whose unique axis is c.
        RefusedCase{"MonoclinicMergeOnAnotherUniqueAxis",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl", "CELL 6.9196 9.7248 14.5749 90 90 90.637",
                     "SPGR P 1"},
                    {"MERGE MONO"},
                    {},
                    "can not hold the monoclinic symmetry of P 2/m"},
        RefusedCase{"MergeOnATypedCellWithoutGroup",
                    {"ACTA", "CELL 5.1 5.2 5.3 90 95 90"},
                    {"MERGE HEXA"},
                    {},
                    "keyword mandatory"},
        // An Fo/Fc file that holds no reflection list keeps the reflections read: RINT, the
        // absences of SG_INFO and the index limits of the session CIF stay those of thpp.hkl.
        RefusedCase{"EmptyFcfFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"READ_FCF empty.fcf"},
                    {},
                    "empty.fcf is empty",
                    {{"empty.fcf", ""}}},
        RefusedCase{"FcfFileWithoutReflectionList",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"READ_FCF thpp.ins"},
                    {},
                    "No reflection list"},
        // An Fo/Fc file with a line longer than a CIF line is refused by name before anything of it
        // is taken: the reflections and the model held stay.
        RefusedCase{"FcfFileWithALineLongerThanACifLine",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"READ_FCF long.fcf"},
                    {},
                    "its line 35 holds 2049 characters, more than the 2048 of a CIF line",
                    {{"long.fcf", fcf_with_a_long_line()}}},
        // A CIF without reflections is refused by name before anything of it is taken: no cell,
        // group or crystal system of rutile, no empty import.hkl.
        RefusedCase{"CifWithoutReflections",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"FILE TiO2_rutile.cif"},
                    {},
                    "No reflection loop"},
        // A mistyped FILE keeps the reflections read, to every keyword after it.
        RefusedCase{"MissingReflectionFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"FILE thpp_typo.hkl"},
                    {},
                    "thpp_typo.hkl does not exist"},
        RefusedCase{"EmptyReflectionFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"FILE empty.hkl"},
                    {},
                    "empty.hkl is empty",
                    {{"empty.hkl", ""}}},
        RefusedCase{"ReflectionFileOfNoKnownExtension",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"FILE thpp.ins"},
                    {},
                    "Unknown extension for data file"},
        RefusedCase{"ReflectionFileFactorNoNumber",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"FILE thpp.hkl MULT=NaN"},
                    {},
                    "is no finite number"},
        // The reflections carried to new axes stay those held: the file is not read again.
        RefusedCase{"MissingReflectionFileAfterNewAxes",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl", "MAT 0 1 0 1 0 0 0 0 -1"},
                    {"FILE thpp_typo.hkl"},
                    {},
                    "thpp_typo.hkl does not exist"},
        // The shortcuts name fixed files: one that is missing, empty or begins with no
        // reflection keeps the reflections held (RINT stays thpp's 5.44), as FILE does.
        RefusedCase{"ShellThetaShortcutWithoutItsFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"&FST"},
                    {},
                    "import_shell_theta.hkl does not exist"},
        RefusedCase{"ImportCifShortcutWithoutItsFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"&FIC"},
                    {},
                    "import.cif does not exist"},
        RefusedCase{"ShellDShortcutWithoutItsFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"&FSD"},
                    {},
                    "import_shell_d.hkl does not exist"},
        RefusedCase{"TransformedShortcutWithoutItsFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"&FIT"},
                    {},
                    "import_trans.hkl does not exist"},
        RefusedCase{"TransformedShortcutOfAnEmptyFile",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"&FIT"},
                    {},
                    "import_trans.hkl is empty",
                    {{"import_trans.hkl", ""}}},
        RefusedCase{"ShellThetaShortcutOfAFileBeginningWithNoReflection",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"&FST"},
                    {},
                    "import_shell_theta.hkl begins with no reflection: nothing is read from it",
                    {{"import_shell_theta.hkl", reflections_under_a_header()}}},
        RefusedCase{"ReflectionFileBeginningWithNoReflection",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"FILE header.hkl"},
                    {},
                    "header.hkl begins with no reflection: nothing is read from it",
                    {{"header.hkl", reflections_under_a_header()}}},
        RefusedCase{"ReadHklOfAFileBeginningWithNoReflection",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"READ_HKL header.hkl"},
                    {},
                    "header.hkl begins with no reflection: nothing is read from it",
                    {{"header.hkl", reflections_under_a_header()}}},
        // Free format: a first line of fewer than five numbers is no reflection either.
        RefusedCase{"FreeReflectionFileBeginningWithNoReflection",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"FILE header.hkl FREE"},
                    {},
                    "header.hkl begins with no reflection: nothing is read from it",
                    {{"header.hkl", reflections_under_a_header()}}},
        // A refused search or merging run arms nothing and sets no group: the plain RINT after
        // it gives thpp's R_int in thpp's group.
        RefusedCase{"TrigonalRintOnAMonoclinicCell",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"RINT P3P6"},
                    {},
                    "Crystal system has to be hexagonal or trigonal"},
        RefusedCase{"TrigonalRintWithoutReflections",
                    {"ACTA", "READ_INS thpp.ins"},
                    {"RINT P3P6"},
                    {"FILE thpp.hkl"},
                    "FILE keyword mandatory"},
        // The crystal-system word builds the group of the diffractometer file's Laue symbol
        // (P 1 2/m 1 in place of the P -1 typed); refused, it leaves P -1.
        RefusedCase{"RintOfASystemWithoutReflections",
                    {"ACTA", "READ_P4P sample_0m.p4p", "SG P -1"},
                    {"RINT MONO"},
                    {},
                    "FILE keyword mandatory",
                    {{"sample_0m.p4p", diffractometer_file()}}},
        RefusedCase{"FriedelOfASystemWithoutReflections",
                    {"ACTA", "READ_P4P sample_0m.p4p", "SG P -1"},
                    {"FRIEDEL MONO"},
                    {},
                    "FILE keyword mandatory",
                    {{"sample_0m.p4p", diffractometer_file()}}},
        // RINT and FRIEDEL build the group of the data file's symbol, their word only spacing it:
        // a symbol of another system than the cell typed after the file would merge thpp's
        // monoclinic reflections in a symmetry its metric cannot hold (a completeness above
        // 100 %). Refused by name, the line sets no group, arms no shells, and the RINT after it
        // merges in P 1 21/n 1.
        RefusedCase{"CubicRintOfTheDataFileSymbolOnAMonoclinicCell",
                    thpp_cell_after("READ_P4P cub.p4p"),
                    {"RINT CUB"},
                    {"RINT"},
                    "can not hold the cubic symmetry of P m -3: RINT CUB computes nothing",
                    kCubicDiffractometerFile},
        RefusedCase{"RintInShellsOfAnotherSystemsWordOnAMonoclinicCell",
                    thpp_cell_after("READ_P4P cub.p4p"),
                    {"RINT MONO SHELL_5"},
                    {"RINT"},
                    "can not hold the cubic symmetry of P m -3: RINT MONO computes nothing",
                    kCubicDiffractometerFile},
        RefusedCase{"HexagonalFriedelOfTheDataFileSymbolOnAMonoclinicCell",
                    thpp_cell_after("READ_P4P hexa.p4p"),
                    {"FRIEDEL HEXA"},
                    {"RINT"},
                    "can not hold the hexagonal symmetry of P 6/m: FRIEDEL HEXA counts nothing",
                    kHexagonalDiffractometerFile},
        RefusedCase{"HexagonalRintOfAReflectionFileSymbolOnAMonoclinicCell",
                    thpp_cell_after("FILE hex.cif"),
                    {"RINT HEXA"},
                    {"RINT"},
                    "can not hold the hexagonal symmetry of P 63/m m c: RINT HEXA computes nothing",
                    kHexagonalReflectionFile},
        RefusedCase{"HexagonalFriedelOfAReflectionFileSymbolOnAMonoclinicCell",
                    thpp_cell_after("FILE hex.cif"),
                    {"FRIEDEL HEXA"},
                    {"RINT"},
                    "can not hold the hexagonal symmetry of P 63/m m c: FRIEDEL HEXA counts nothing",
                    kHexagonalReflectionFile},
        RefusedCase{"RintInShellsWithoutReflections",
                    {"ACTA", "READ_INS thpp.ins"},
                    {"RINT SHELL_5"},
                    {"FILE thpp.hkl"},
                    "FILE keyword mandatory"},
        // A criterion the search's panel cannot print: no cell permuted, no file transformed.
        RefusedCase{"TetragonalSearchOfNoLengthDifference",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"SEARCH_TETRA 1e9"},
                    {},
                    "1e9 is no difference of cell lengths"},
        // A report without its archive leaves the session CIF's items as rutile's file gives
        // them (4.593 and 90, not 4.5930 and 90.0000).
        RefusedCase{"ReportWithoutItsArchive",
                    {"ACTA", "READ_CIF TiO2_rutile.cif"},
                    {"CREATE_REPORT"},
                    {},
                    "archive.cif does not exist"},
        RefusedCase{"ReportOfAnArchiveWithItemsOutsideABlock",
                    {"ACTA", "READ_CIF TiO2_rutile.cif"},
                    {"CREATE_REPORT nodata.cif"},
                    {},
                    "nodata.cif is not a CIF file",
                    {{"nodata.cif", "# a comment and nothing else\n_cell_length_a 9.9\n"}}},
        RefusedCase{"ReportOfAnArchiveOfCommentsOnly",
                    {"ACTA", "READ_CIF TiO2_rutile.cif"},
                    {"CREATE_REPORT comments.cif"},
                    {},
                    "comments.cif holds no CIF data block",
                    {{"comments.cif", "# a comment\n# and another\n"}}},
        // Values no keyword takes, refused by name, whole.
        RefusedCase{"GroupNumberOfAnExponent",
                    {"ACTA", "READ_CIF TiO2_rutile.cif"},
                    {"SG 1e9"},
                    {},
                    "The number of the space group should be a whole number"},
        RefusedCase{"GroupNumberOfThousands",
                    {"ACTA", "READ_CIF TiO2_rutile.cif"},
                    {"SG 14e3"},
                    {},
                    "The number of the space group should be a whole number"},
        RefusedCase{"GroupNumberWithDecimals",
                    {"ACTA", "READ_CIF TiO2_rutile.cif"},
                    {"SG 14.5"},
                    {},
                    "The number of the space group should be a whole number"},
        RefusedCase{"NegativeCellUncertainty",
                    {"ACTA", "READ_INS thpp.ins"},
                    {"CELL_ESD -1 0 0 0 0 0"},
                    {},
                    "!! CELL_ESD: -1 is no cell uncertainty (they lie within 0 to 10), refused"},
        RefusedCase{"HugeCellUncertainty",
                    {"ACTA", "READ_INS thpp.ins"},
                    {"CELL_ESD 1e9 0.001 0.001 0 0.01 0"},
                    {},
                    "!! CELL_ESD: 1e9 is no cell uncertainty"},
        RefusedCase{"HugeMatrixElement",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"MAT 1e9 0 0 0 1 0 0 0 1"},
                    {},
                    "!! MAT: 1e9 is no matrix element (they lie within -99 to 99), refused"},
        RefusedCase{"InfiniteMatrix",
                    {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"},
                    {"MAT inf"},
                    {},
                    "!! MAT: inf is no finite number, refused !!"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A file that fails after good lines drops the list held, and says so: the reflections
// keywords after it ask for FILE, as after any failed read.
TEST(RefusedReflectionFile, AFileFailingAfterGoodLinesSaysItDropsTheList) {
    std::vector<std::string> lines =
        test_support::lines_of(test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"));
    ASSERT_GT(lines.size(), 100u);
    lines[50] = "no reflection here";
    std::string late;
    for (const std::string& l : lines) late += l + "\n";
    PlacedFiles files = test_support::real_test_files({"shelx/thpp.ins", "shelx/thpp.hkl"});
    files["late.hkl"] = late;
    const test_support::SessionOutcome s =
        test_support::run_session(files, {"READ_INS thpp.ins", "FILE thpp.hkl", "FILE late.hkl"}, {"RINT"});
    EXPECT_NE(s.out.find("Error reading line 51 ! Program will stop reading file."), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("!! late.hkl could not be read whole: the 14205 reflections held before it are dropped, and "
                         "FILE is wanted again !!"),
              std::string::npos)
        << s.out;
    const auto rint = test_support::console_by_keyword(s.tail);
    ASSERT_TRUE(rint.count("RINT")) << s.out;
    std::string said;
    for (const std::string& l : rint.at("RINT")) said += l + "\n";
    EXPECT_NE(said.find("FILE keyword mandatory"), std::string::npos) << said;
}

}  // namespace
