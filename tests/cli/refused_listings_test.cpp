// A listing leaves the next listing as it would have been, and a refused line changes nothing:
// after either, the model's dump (and the session CIF) is that of the same session without it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "session_compare.h"

namespace {

using test_support::PlacedFiles;
using test_support::SessionOutcome;

const PlacedFiles& files() {
    static const PlacedFiles f =
        test_support::real_test_files({"shelx/thpp.ins", "shelx/thpp.hkl", "cif/TiO2_rutile.cif"});
    return f;
}

struct Case {
    const char* name;
    std::vector<std::string> session;
    std::string keyword;  // the listing or the refused line
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LeavesTheSessionAlone : public ::testing::TestWithParam<Case> {};

TEST_P(LeavesTheSessionAlone, TheDumpIsThatOfTheSessionWithoutIt) {
    const Case& c = GetParam();
    std::vector<std::string> with = c.session;
    with.push_back(c.keyword);
    const SessionOutcome got = test_support::run_session(files(), with);
    const SessionOutcome want = test_support::run_session(files(), c.session);
    ASSERT_EQ(want.status, 0) << want.out;
    EXPECT_EQ(test_support::session_differences(got, want), "");
}

const std::vector<std::string> kRutile = {"READ_CIF TiO2_rutile.cif"};
const std::vector<std::string> kRutileInCif = {"ACTA", "READ_CIF TiO2_rutile.cif"};
const std::vector<std::string> kThppInCif = {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"};
const std::vector<std::string> kMonoclinicCell = {"CELL 5.1 5.2 5.3 90 95 90"};

// The listings: the atom list of the group's report (SG_INFO in the dump, which lists the atoms
// while the session CIF is open) stays the plain one.
INSTANTIATE_TEST_SUITE_P(
    Listings, LeavesTheSessionAlone,
    ::testing::Values(Case{"AdpListingInCif", kRutileInCif, "WRITE_ADP"},
                      Case{"AdpDetailsInCif", kThppInCif, "WRITE_ADP DETAILS"},
                      Case{"AtomListOfOneSpecies", kThppInCif, "LST_ATOMS ONLY_F"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A group refused leaves the cell's crystal system and Bravais lattice (WRITE_CELL in the dump).
INSTANTIATE_TEST_SUITE_P(
    RefusedGroups, LeavesTheSessionAlone,
    ::testing::Values(Case{"NumberOutOfRange", kMonoclinicCell, "SG 999"},
                      Case{"NumberZero", kMonoclinicCell, "SG 0"}, Case{"Number231", kMonoclinicCell, "SG 231"},
                      Case{"NoSuchSymbol", kMonoclinicCell, "SG P 7"}, Case{"NoArgument", kMonoclinicCell, "SG"},
                      Case{"InfoWithoutGroup", kMonoclinicCell, "SG_INFO"},
                      Case{"AllWithoutGroup", kMonoclinicCell, "SG_ALL"},
                      Case{"SubgroupsWithoutGroup", kMonoclinicCell, "SG_SUB"},
                      Case{"ConditionsWithoutGroup", kMonoclinicCell, "SG_EXTI"},
                      Case{"RefusedOverAGroup", kRutile, "SG 999"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A refused line writes nothing into the session CIF: no empty frame, no section moved.
INSTANTIATE_TEST_SUITE_P(
    RefusedLinesInCif, LeavesTheSessionAlone,
    ::testing::Values(Case{"ImpossibleCell", kRutileInCif, "CELL 0 0 0 90 90 90"},
                      Case{"UnknownFormula", kRutileInCif, "CHEM Xx"},
                      Case{"FormulaWithoutArgument", kRutileInCif, "CHEM"},
                      Case{"ContentWithoutArgument", kRutileInCif, "CONT"},
                      Case{"ContentOfAnUnknownSpecies", kRutileInCif, "CONT Zz 4"},
                      Case{"ContentUnreadable", kRutileInCif, "CONT Ti x"},
                      Case{"UnknownFormulaAfterMu", {"ACTA", "READ_CIF TiO2_rutile.cif", "WAVE 0.71073", "MU"},
                           "CHEM Xx"},
                      Case{"ImpossibleCellOfAStructureWithReflections", kThppInCif, "CELL 0 0 0 90 90 90"},
                      Case{"UnknownFormulaOfAStructureWithReflections", kThppInCif, "CHEM C5 Qq2"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
