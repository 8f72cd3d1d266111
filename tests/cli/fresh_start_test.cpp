// RESET (and RAZ, INITIALIZE) is a fresh start: whatever a session did before it, the keywords
// after it print and write what they print and write in a session that starts with them, and the
// files written before it stay as they were left.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "session_compare.h"

namespace {

using test_support::PlacedFiles;
using test_support::SessionOutcome;

const PlacedFiles& files() {
    static const PlacedFiles f = [] {
        PlacedFiles placed = test_support::real_test_files(
            {"shelx/thpp.ins", "shelx/thpp.hkl", "cif/TiO2_rutile.cif", "cif/NaCl.cif", "cif/thpp.cif"});
        // A refinement program's Fo/Fc list, under the extension READ_FCF takes.
        placed["cu3182.fcf"] = test_support::real_test_files({"shelx/cu3182Isup2.hkl"}).begin()->second;
        return placed;
    }();
    return f;
}

struct Case {
    const char* name;
    std::vector<std::string> before;  // the session up to the reset
    const char* reset;                // the reset word typed
    std::vector<std::string> after;   // the continuation, run also in a fresh session
};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kNaClTyped = {"CELL 5.64 5.64 5.64 90 90 90", "SG F m -3 m", "ATOM Na1 Na 0 0 0",
                                             "ATOM Cl1 Cl 0.5 0.5 0.5"};
const std::vector<std::string> kThppTyped = {"CELL 6.9196 14.5749 9.7248 90 90.637 90", "SG P 1 21/n 1",
                                             "FILE thpp.hkl"};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FreshStart : public ::testing::TestWithParam<Case> {};

TEST_P(FreshStart, TheContinuationGivesWhatAFreshSessionGives) {
    const Case& c = GetParam();
    const std::vector<std::string> upto = joined(c.before, {c.reset});
    const std::vector<std::string> tail = joined(c.after, test_support::model_dump_keywords());
    const SessionOutcome reset = test_support::run_session(files(), upto, tail);
    const SessionOutcome fresh = test_support::run_session(files(), {}, tail);
    ASSERT_EQ(reset.status, 0) << reset.out;
    // What the session wrote before the reset stays as it was left (a fresh session has none
    // of it) unless the continuation writes it again.
    const SessionOutcome left = test_support::run_session(files(), upto, {});
    SessionOutcome compared = reset;
    for (const auto& [name, text] : left.files) {
        const auto now = compared.files.find(name);
        if (!fresh.files.count(name) && now != compared.files.end() && now->second == text) compared.files.erase(now);
    }
    EXPECT_EQ(test_support::session_differences(compared, fresh), "");
}

INSTANTIATE_TEST_SUITE_P(
    AfterEachKindOfSession, FreshStart,
    ::testing::Values(
        // The reflections freed at the reset leave no count behind for the session CIF.
        Case{"ReflectionsThenCif", {"FILE thpp.hkl"}, "RESET", {"ACTA"}},
        Case{"CifThenReflections", {"ACTA", "FILE thpp.hkl"}, "RAZ", {"READ_INS thpp.ins"}},
        Case{"CifReflectionsAndCifAgain", {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"}, "RESET",
             {"ACTA", "FILE thpp.hkl"}},
        // No card of the SHELX file read before reaches the next instruction file.
        Case{"InstructionFileThenTypedStructure", {"READ_INS thpp.ins"}, "RESET", kNaClTyped},
        Case{"TransformedThenTypedStructure", {"READ_INS thpp.ins", "FILE thpp.hkl", "MAT 2 0 0 0 1 0 0 0 1"},
             "INITIALIZE", kNaClTyped},
        Case{"MergedThenTypedStructure", {"READ_INS thpp.ins", "FILE thpp.hkl", "MERGE MONO"}, "RESET", kNaClTyped},
        // ACTA is off after the reset: no session CIF is written until it is typed again.
        Case{"CifThenStructureWithoutCif", {"ACTA", "READ_CIF TiO2_rutile.cif"}, "RESET",
             {"READ_CIF NaCl.cif", "WRITE_CHEM"}},
        // The session CIF begun again holds the next structure only, tensors included.
        Case{"CifThenTypedCellAndReflections", {"ACTA", "READ_CIF TiO2_rutile.cif"}, "RESET",
             joined({"ACTA"}, kThppTyped)},
        Case{"CifThenInstructionFile", {"ACTA", "READ_CIF TiO2_rutile.cif"}, "RESET",
             {"ACTA", "READ_INS thpp.ins", "FILE thpp.hkl"}},
        // Settings and requests of the session before are forgotten.
        Case{"BeamContentAndSize",
             {"READ_CIF TiO2_rutile.cif", "BEAM NEUTRONS", "WAVE 1.54", "CONT Ti 2 O 4", "SIZE 0.1 0.2 0.3", "ZUNIT 4"},
             "RESET", {"READ_CIF NaCl.cif"}},
        Case{"SupercellThenInstructionFile", {"READ_CIF NaCl.cif", "SUPERCELL 2 2 2", "ACTA"}, "RESET",
             {"READ_INS thpp.ins", "FILE thpp.hkl"}},
        Case{"FcfThenTypedStructure", {"READ_INS thpp.ins", "FILE thpp.hkl", "READ_FCF cu3182.fcf"}, "RESET",
             kNaClTyped},
        // A group typed before leaves nothing of itself (its lattice letter) to a cell typed after.
        Case{"TypedGroupThenTypedCell", {"SG P 1 21/n 1", "SG_INFO", "CHEM C5 H5 F N2", "ZUNIT 8"}, "RESET",
             {"CELL 5.64 5.64 5.64 90 90 90", "SG_INFO"}},
        Case{"ListingsThenStructure", {"READ_CIF TiO2_rutile.cif", "WRITE_ADP", "DIST", "CONN"}, "RESET",
             {"READ_CIF NaCl.cif"}},
        Case{"StructureLeftBehindThenStructure", {"READ_CIF NaCl.cif", "MAT A+B -A+B C"}, "RESET",
             {"READ_CIF TiO2_rutile.cif"}},
        Case{"SearchesThenSameFiles", {"READ_INS thpp.ins", "FILE thpp.hkl", "SEARCH_SPGR", "SEARCH_P3P6"}, "RESET",
             {"READ_INS thpp.ins", "FILE thpp.hkl"}},
        Case{"ReflectionsTransformedThenSameFiles",
             {"READ_INS thpp.ins", "FILE thpp.hkl", "MAT 0 1 0 1 0 0 0 0 -1", "RINT"}, "RESET",
             {"FILE thpp.hkl", "READ_INS thpp.ins"}},
        Case{"CifOfAnExperimentThenCif", {"ACTA", "READ_CIF thpp.cif", "DIST", "CONN"}, "RESET",
             {"ACTA", "READ_INS thpp.ins", "DIST", "CONN", "WRITE_CHEM"}},
        Case{"TypedStructureInCifThenCif",
             joined(joined({"ACTA"}, kNaClTyped), {"WRITE_ADP", "DIST"}), "RESET",
             {"ACTA", "READ_CIF TiO2_rutile.cif", "DIST"}},
        Case{"BeamAndPatternThenStructure", {"WAVE 1.54", "BEAM NEUTRONS", "READ_CIF NaCl.cif", "GEN_HKL"}, "RESET",
             {"READ_CIF TiO2_rutile.cif", "WRITE_WAVE", "WRITE_BEAM"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
