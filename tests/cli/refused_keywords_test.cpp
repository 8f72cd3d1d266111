// A refused keyword says why and changes nothing: the model, its flags, the names of the files
// it writes and the reflections held are after it what they are in the same session without
// it. Each row runs a session with the refused line and the same session without it, then the
// keywords that show the model (session_compare.h), and compares what both printed and wrote.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "session_compare.h"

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
                    "thpp_typo.hkl does not exist"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
