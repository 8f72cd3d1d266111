// A SYMM card whose text is no symmetry operator (a letter other than x, y, z, more or fewer than
// three parts, a number of two decimal points, a rotation of no determinant +-1) is refused by
// name, and the refused read leaves the session as the same session without the line: the
// output CIF's operators and cell, the group and operators listed, and the instruction file
// written, as gemmi and cctbx read them. The forms real files write are read as before.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/support/cif_reader.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::PlacedFiles;
using test_support::SessionOutcome;

const char* const kThppSymm = "SYMM 0.5-X,0.5+Y,0.5-Z";

// thpp.ins with its one SYMM card (line 5) holding text instead.
PlacedFiles files_with_symm(const std::string& text) {
    PlacedFiles files = test_support::real_test_files({"shelx/thpp.ins", "cif/caffeine.cif"});
    std::string ins = files["thpp.ins"];
    const std::size_t at = ins.find(kThppSymm);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) ins.replace(at, std::string(kThppSymm).size(), "SYMM " + text);
    files["t.ins"] = ins;
    return files;
}

struct BadCard {
    const char* name;
    const char* text;
    const char* why;  // the reason the refusal gives
};

void PrintTo(const BadCard& c, std::ostream* os) { *os << c.text; }

class BadSymmCard : public ::testing::TestWithParam<BadCard> {};

// What the session ends with, run in a folder of its own: the output CIF as gemmi reads it and
// the instruction file CREATE_INS writes at the end (named after the structure read, caffeine's
// in both sessions) as cctbx reads it.
struct SessionFiles {
    cif_reader::Reading cif;
    std::string ins;
};

SessionFiles session_files(const PlacedFiles& files, const std::vector<std::string>& lines) {
    test_support::RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : files) dir.write(name, text);
    std::string script;
    for (const std::string& l : lines) script += l + "\n";
    const test_support::RunResult r = dir.run({}, script + "CREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    SessionFiles s;
    s.cif = cif_reader::read(dir.file("mirvante.cif"));
    EXPECT_TRUE(dir.has("caffeine_CIF.INS")) << r.out;
    if (dir.has("caffeine_CIF.INS")) s.ins = structure_reader::ins_text(dir.file("caffeine_CIF.INS"));
    return s;
}

TEST_P(BadSymmCard, IsRefusedByNameAndTheSessionIsAsWithoutTheRead) {
    const BadCard& c = GetParam();
    const PlacedFiles files = files_with_symm(c.text);
    const std::vector<std::string> before = {"ACTA", "READ_CIF caffeine.cif"};
    std::vector<std::string> with_read = before;
    with_read.push_back("READ_INS t.ins");
    const std::vector<std::string> tail = {"WRITE_SG", "WRITE_SYM_OP", "WRITE_CELL", "CREATE_INS"};
    const SessionOutcome got = test_support::run_session(files, with_read, tail);
    const SessionOutcome want = test_support::run_session(files, before, tail);
    const std::string said =
        std::string(" Error reading t.ins: the SYMM card of line 5: ") + c.text + " is no symmetry operator (" + c.why + ").";
    EXPECT_NE(got.out.find(said), std::string::npos) << said << "\n" << got.out;
    EXPECT_EQ(got.out.find("Unknown space group"), std::string::npos);
    EXPECT_EQ(test_support::session_differences(got, want), "");

    const SessionFiles refused = session_files(files, with_read);
    const SessionFiles without = session_files(files, before);
    EXPECT_NE(without.ins.find("group R 3 c :H\n"), std::string::npos) << without.ins;
    EXPECT_EQ(refused.ins, without.ins);
    if (refused.cif.status == 77) return;
    ASSERT_EQ(refused.cif.status, 0) << refused.cif.out;
    ASSERT_EQ(without.cif.status, 0) << without.cif.out;
    for (const char* kept : {"_space_group_symop_operation_xyz", "_space_group_name_h-m_alt", "_cell_length_a",
                             "_cell_volume", "_chemical_formula_sum"}) {
        const auto g = refused.cif.values.find(kept), w = without.cif.values.find(kept);
        ASSERT_NE(w, without.cif.values.end()) << kept;
        ASSERT_NE(g, refused.cif.values.end()) << kept;
        EXPECT_EQ(g->second, w->second) << kept;
    }
}

// Each text is refused by cctbx's operator reader as well (sgtbx.rt_mx raises on every one, the
// last for its rotation of determinant 0).
INSTANTIATE_TEST_SUITE_P(
    AfterACif, BadSymmCard,
    ::testing::Values(BadCard{"ALetterNoAxisHas", "0.5-X,0.5+Y,0.5-Q", "its third part '0.5-Q' is no sum of x, y, z and numbers"},
                      BadCard{"FourParts", "X,Y,Z,W", "it has 4 parts, not 3"},
                      BadCard{"OneWord", "abc", "it has 1 part, not 3"},
                      BadCard{"TwoParts", "0.5-X,0.5+Y", "it has 2 parts, not 3"},
                      BadCard{"TwoParts_BlankAfterComma", "1/2+X, Y", "it has 2 parts, not 3"},
                      BadCard{"ANumberOfTwoPoints", "1.5.5-X,Y,Z", "its first part '1.5.5-X' is no sum of x, y, z and numbers"},
                      BadCard{"ARotationOfNoDeterminant", "X,Y,X", "its rotation has the determinant 0, not 1 or -1"}),
    [](const ::testing::TestParamInfo<BadCard>& info) { return std::string(info.param.name); });

// The forms real files write, each of thpp's operator or one of another group: read, with the
// group cctbx builds from the instruction file written after. A pure translation in a primitive
// lattice is an operator all the same: read, its group unknown, as before.
TEST(GoodSymmCard, TheFormsRealFilesWriteAreRead) {
    const struct {
        const char* text;
        const char* group;  // the group cctbx names, "" where only the read is checked
    } cases[] = {
        {"0.5-X,0.5+Y,0.5-Z", "P 1 21/n 1"},
        {"1/2-X,1/2+Y,1/2-Z", "P 1 21/n 1"},
        {"-x+1/2, y+1/2, -z+1/2", "P 1 21/n 1"},
        {"-X+1/2,Y+1/2,-Z+1/2 ! the n glide", "P 1 21/n 1"},
        {"+X,-Y,1/2+Z", "P 1 2/c 1"},
        {"X+0.5,Y,Z", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, text] : files_with_symm(c.text)) dir.write(name, text);
        const test_support::RunResult r = dir.run({}, "READ_INS t.ins\nCREATE_INS\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.find("is no symmetry operator"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Error reading t.ins"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Number of atoms in the unit cell"), std::string::npos) << r.out;
        if (*c.group == '\0') continue;
        ASSERT_TRUE(dir.has("mirvante.ins")) << r.out;
        const std::string read = structure_reader::ins_text(dir.file("mirvante.ins"));
        if (read.empty()) continue;
        EXPECT_NE(read.find(std::string("group ") + c.group + "\n"), std::string::npos) << read;
    }
}

}  // namespace
