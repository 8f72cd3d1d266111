// A step refused after its reader began to take its file (a reflection file whose rows do not
// read, a typed cell or a cell file refused, the CIF of a UB matrix without its items) leaves the
// session as the same session without the line: the output CIF ACTA keeps, the names the writers
// take and what they write. A file whose cell is missing or given in part is refused by name,
// and the structure and reflections held stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "import_reflection_cif.h"
#include "session_compare.h"
#include "tests/support/cif_reader.h"
#include "tests/support/structure_reader.h"

namespace {

using test_support::PlacedFiles;
using test_support::SessionOutcome;

// The import-layout reflection CIF with a formula of its own, far from thpp's, and the cell
// items given in place of its own.
std::string import_cif(const std::string& cell, const std::string& rows) {
    return test_support::import_reflection_cif(rows, "_chemical_formula_sum 'Xe2 Kr3'\n" + cell);
}

const char* const kRows =
    "   1    0    0   123.45     1.25    1\n"
    "   0    1    0    50.25     2.25    1\n"
    "   0    0    1   987.65    10.25    1\n"
    "   1    1    0   100.00     2.00    1\n"
    "   1    0    1   200.00     3.00    1\n"
    "   0    1    1    60.00     3.00    1\n"
    "   1    1    1   300.00     4.00    1\n";
// The same rows, the sixth with no number for F2.
std::string sixth_row_bad() {
    std::string rows = kRows;
    rows.replace(rows.find("60.00"), 5, "xx.xx");
    return rows;
}
// Rows none of which gives a number for F2.
const char* const kNoRowReads =
    "   1    0    0    xx.xx     1.25    1\n"
    "   0    1    0        ?     2.25    1\n";

std::string without_a(const std::string& replacement) {
    std::string cell = test_support::kImportCell;
    cell.replace(0, cell.find('\n') + 1, replacement);
    return cell;
}

PlacedFiles shared_files() {
    PlacedFiles files = test_support::real_test_files(
        {"shelx/thpp.ins", "shelx/thpp.hkl", "cif/thpp.cif", "cif/TiO2_rutile.cif", "cif/caffeine.cif"});
    files["badrefl.cif"] = import_cif(test_support::kImportCell, sixth_row_bad());
    files["norow.cif"] = import_cif(test_support::kImportCell, kNoRowReads);
    files["e.cif"] = "";
    files["k.cif"] = "data_x\n_chemical_formula_sum \"C\"\n";
    files["kq.cif"] = "data_x\n" + without_a("_cell_length_a ?\n");
    // Files that are no CIF: data items without a data_ line, and binary bytes.
    files["items.cif"] = "_cell_length_a 5.0\n_cell_length_b 5.0\n";
    files["bin.cif"] = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\xff\n", 19);
    // thpp.ins cut before its atoms: refused whole.
    const std::string ins = files["thpp.ins"];
    files["cut.ins"] = ins.substr(0, ins.find("\nSFAC") + 1);
    return files;
}

struct RefusedStep {
    const char* name;
    std::vector<std::string> before;  // after ACTA
    std::string line;                 // the refused line
    std::string said;                 // what the refusal says
};

void PrintTo(const RefusedStep& c, std::ostream* os) { *os << c.line; }

class RefusedStepSession : public ::testing::TestWithParam<RefusedStep> {};

// The session with the refused line is the session without it, file by file (the output CIF,
// the instruction and PDB files with their names) and keyword by keyword; the output CIF and the
// instruction file read by gemmi and cctbx hold the structure held before the line.
TEST_P(RefusedStepSession, LeavesTheSessionAsWithoutTheLine) {
    const RefusedStep& c = GetParam();
    const PlacedFiles files = shared_files();
    const std::vector<std::string> tail = {"WRITE_CELL", "WRITE_CHEM", "CREATE_INS", "CREATE_PDB"};
    std::vector<std::string> before = {"ACTA"};
    before.insert(before.end(), c.before.begin(), c.before.end());
    std::vector<std::string> with_line = before;
    with_line.push_back(c.line);
    const SessionOutcome got = test_support::run_session(files, with_line, tail);
    const SessionOutcome want = test_support::run_session(files, before, tail);
    EXPECT_NE(got.out.find(c.said), std::string::npos) << c.said << "\n" << got.out;
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(test_support::session_differences(got, want), "");

    // The files themselves, as the independent readers take them.
    test_support::RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : files) dir.write(name, text);
    std::string script;
    for (const std::string& l : with_line) script += l + "\n";
    script += "CREATE_INS FILE=check.ins\nEND\n";
    ASSERT_EQ(dir.run({}, script).status, 0);
    test_support::RunFolderWithEmptySettings plain;
    for (const auto& [name, text] : files) plain.write(name, text);
    std::string plain_script;
    for (const std::string& l : before) plain_script += l + "\n";
    ASSERT_EQ(plain.run({}, plain_script + "END\n").status, 0);
    const cif_reader::Reading session = cif_reader::read(dir.file("mirvante.cif"));
    const cif_reader::Reading without = cif_reader::read(plain.file("mirvante.cif"));
    if (session.status != 77) {
        ASSERT_EQ(session.status, 0) << session.out;
        ASSERT_EQ(without.status, 0) << without.out;
        for (const char* kept : {"_chemical_formula_sum", "_chemical_formula_weight", "_exptl_crystal_f_000",
                                 "_cell_length_a", "_cell_volume", "_space_group_symop_operation_xyz"}) {
            const auto g = session.values.find(kept), w = without.values.find(kept);
            EXPECT_EQ(g == session.values.end(), w == without.values.end()) << kept;
            if (g != session.values.end() && w != without.values.end()) {
                EXPECT_EQ(g->second, w->second) << kept;
            }
        }
        const auto formula = session.values.find("_chemical_formula_sum");
        if (formula != session.values.end()) {
            EXPECT_EQ(formula->second.find("Xe2"), std::string::npos);
        }
    }
    if (dir.has("check.ins")) {
        const structure_reader::Reading ins = structure_reader::read("ins_cell", dir.file("check.ins"));
        if (ins.status != 77) {
            ASSERT_EQ(ins.status, 0);
            ASSERT_FALSE(ins.lines.empty());
            EXPECT_EQ(ins.lines.front().find("4.6500"), std::string::npos) << ins.lines.front();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AfterACif, RefusedStepSession,
    ::testing::Values(
        RefusedStep{"ReflectionCifRefusedAtItsSixthRow", {"READ_INS thpp.ins"}, "FILE badrefl.cif",
                    "!! Problem reading h,k,l,F2,sig from .CIF file."},
        RefusedStep{"ReflectionCifOfNoRowReadFree", {"READ_INS thpp.ins", "FILE thpp.hkl"}, "FILE norow.cif FREE",
                    "!! norow.cif gives no reflection: nothing is read from it !!"},
        RefusedStep{"TypedCellWithAWavelengthAndUncertainties", {}, "CELL 0.71073 5.1(2) 6 7 90 90 90",
                    "Error reading file at line: CELL"},
        RefusedStep{"TypedCellAfterAStructure", {"READ_INS thpp.ins"}, "CELL 0.71073 5.1(2) 6 7 90 90 90",
                    "Error reading file at line: CELL"},
        RefusedStep{"CellOfACifWithoutACell", {"READ_INS thpp.ins"}, "CELL k.cif",
                    " Error reading k.cif: the _cell items, no cell given."},
        RefusedStep{"CellOfACifWithAnUnknownLength", {"READ_INS thpp.ins"}, "CELL kq.cif",
                    " Error reading kq.cif: the _cell items, a cell given in part: no a."},
        RefusedStep{"CellOfDataItemsWithoutADataLine", {"READ_INS thpp.ins"}, "CELL items.cif",
                    " Error reading items.cif: it is not a CIF file: no data_ line before its first data item (line 1)."},
        RefusedStep{"CellOfBinaryBytes", {"READ_CIF TiO2_rutile.cif"}, "CELL bin.cif",
                    " Error reading bin.cif: it is not a CIF file: it is not text (a NUL byte in line 3)."},
        // Lines of white space with a carriage return among the blanks (a CR CR LF line end)
        // are empty lines.
        RefusedStep{"CarriageReturnLine", {"READ_CIF TiO2_rutile.cif"}, "\r\r", ""},
        RefusedStep{"CarriageReturnAndTabLine", {"READ_CIF TiO2_rutile.cif"}, "\r\t ", ""},
        RefusedStep{"CellOfAMissingInstructionFile", {"READ_INS thpp.ins"}, "CELL nosuch.ins", "nosuch.ins"},
        RefusedStep{"CellOfAMissingResultFile", {"READ_INS thpp.ins"}, "CELL nosuch.res", "nosuch.res"},
        RefusedStep{"UbMatrixOfAnEmptyCif", {"READ_CIF TiO2_rutile.cif"}, "UB_MATRIX e.cif",
                    "!! The UB matrix of e.cif is incomplete"},
        RefusedStep{"UbMatrixOfAMissingCif", {"READ_CIF TiO2_rutile.cif"}, "UB_MATRIX missing.cif", "missing.cif"},
        RefusedStep{"UbMatrixOfACifWithoutItsItems", {"READ_CIF TiO2_rutile.cif"}, "UB_MATRIX thpp.cif",
                    "!! The UB matrix of thpp.cif is incomplete"},
        RefusedStep{"InstructionFileCutBeforeItsAtoms", {"READ_CIF caffeine.cif"}, "READ_INS cut.ins",
                    "No structure read from cut.ins"}),
    [](const ::testing::TestParamInfo<RefusedStep>& info) { return std::string(info.param.name); });

// A refused UB_MATRIX file names nothing: an instruction file written before it under the name of
// that file is not written over by the next CREATE_INS.
TEST(RefusedStep, AUbMatrixCifWithoutItsItemsLeavesItsNamesProductAlone) {
    test_support::RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : shared_files()) dir.write(name, text);
    dir.write("thpp_CIF.INS", "earlier product\n");
    const test_support::RunResult r = dir.run({}, "READ_CIF TiO2_rutile.cif\nUB_MATRIX thpp.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.text("thpp_CIF.INS"), "earlier product\n");
    EXPECT_TRUE(dir.has("TiO2_rutile_CIF.INS")) << r.out;
}

// A reflection CIF without a cell, or with one in part, read after a structure and its
// reflections: refused by name, the run goes on with the structure, the cell and the 14,205
// reflections held, RINT as before; without reflections held the structure stays as well.
TEST(ReflectionCifCell, MissingOrInPartIsRefusedByNameAndTheRunGoesOn) {
    const struct {
        const char* file;
        std::string cell;
        const char* said;
    } cases[] = {
        {"noa.cif", without_a(""), " Error reading noa.cif: the _cell items, a cell given in part: no a."},
        {"qa.cif", without_a("_cell_length_a ?\n"), " Error reading qa.cif: the _cell items, a cell given in part: no a."},
        {"nocell.cif", "", " Error reading nocell.cif: the _cell items, no cell given."},
    };
    const std::vector<std::string> tail = {"WRITE_CELL", "SG_INFO", "RINT", "WRITE_CHEM", "CREATE_INS"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PlacedFiles files = test_support::real_test_files({"cif/thpp.cif", "shelx/thpp.hkl"});
        files[c.file] = import_cif(c.cell, kRows);
        for (const std::vector<std::string>& before :
             {std::vector<std::string>{"READ_CIF thpp.cif", "FILE thpp.hkl"}, std::vector<std::string>{"READ_CIF thpp.cif"}}) {
            std::vector<std::string> with_line = before;
            with_line.push_back(std::string("FILE ") + c.file);
            const SessionOutcome got = test_support::run_session(files, with_line, tail);
            const SessionOutcome want = test_support::run_session(files, before, tail);
            EXPECT_EQ(got.status, 0) << got.out;
            EXPECT_NE(got.out.find(c.said), std::string::npos) << got.out;
            EXPECT_EQ(got.out.find("No cell parameters"), std::string::npos) << got.out;
            EXPECT_EQ(test_support::session_differences(got, want), "");
            if (before.size() == 2) {
                EXPECT_NE(got.out.find("14205"), std::string::npos) << got.out;
            }
        }
    }
}

// CELL of a folder named as an instruction file, or of an empty one: named, and the cell in use
// stays; the run goes on.
TEST(CellOfAFile, AFolderOrAnEmptyFileIsRefusedByName) {
    for (const char* name : {"dir.ins", "dir.res", "dir.cif"}) {
        SCOPED_TRACE(name);
        test_support::RunFolderWithEmptySettings dir;
        std::filesystem::create_directory(dir.path() / name);
        const test_support::RunResult r = dir.run({}, std::string("CELL 5 6 7 90 95 90\nCELL ") + name + "\nWRITE_CELL\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.find("Program will be stopped"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(name), std::string::npos);
        EXPECT_NE(r.out.find("                 .     b =      6.00000 A"), std::string::npos) << r.out;
    }
    for (const char* name : {"empty.ins", "empty.cif"}) {
        SCOPED_TRACE(name);
        test_support::RunFolderWithEmptySettings dir;
        dir.write(name, "");
        const test_support::RunResult r = dir.run({}, std::string("CELL 5 6 7 90 95 90\nCELL ") + name + "\nWRITE_CELL\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(std::string(" Error reading ") + name + ": no lines can be read."), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("                 .     b =      6.00000 A"), std::string::npos) << r.out;
    }
}

}  // namespace
