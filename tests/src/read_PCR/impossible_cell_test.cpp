// Structure files whose cell no crystal can have, or whose PDB CRYST1 fields stand off their
// columns: each reader names the record and the fault, and the model read before stays whole
// (cell, atoms), as after any structure file that gave no structure. The PDB rows also show what
// the reader says of the records it does not take.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/interactive/groups.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "tests/src/read_PCR/structure_file_fixture.h"
#include "tests/support/structure_fixtures.h"

using namespace GLOBAL_VARIABLES;

namespace {

// kNaClCel is the model read before each defective file.
using test_support::kNaClCel;
using test_support::kThppCel;

const std::string kData = MIRVANTE_TEST_DATA;

// thpp's cell (tests/data/real/cif/thpp.cif) and its first two sites in the CaRIne form.
const std::string kThppAce =
    "a=6.920 b=14.575 c=9.725\n"
    "alpha=90.000 beta=90.637 gamma=90.000\n"
    "Space Group Number=14\n"
    "Number of positions in Cell=2\n"
    "Atom  Name  X  Y  Z  Oxi  Occ\n"
    "F1 F 0.167193 0.426069 -0.237575 0 1.000\n"
    "F2 F 0.131014 0.314991 -0.012846 0 1.000\n";
// The tidying program's output for thpp's cell in P 21/c.
const std::string kThppTidy =
    " (  14) P 21/c - monoclinic\n"
    " CELL   6.9200  14.5750   9.7250   90.637\n"
    " ATOM F1      4 (1)     0.16719  0.42607 -0.23758  ABCD\n"
    " END OF STIDY\n";

// One defective copy: the text that changes, what it becomes, and the framed error line.
struct Variant {
    std::string from, to, message;
};

std::string changed(const std::string& text, const Variant& v) {
    const std::string out = test_support::changed_text(text, v.from, v.to);
    EXPECT_FALSE(out.empty()) << v.from;
    return out.empty() ? text : out;
}

class ImpossibleCellTest : public test_support::StructureFileTest {
protected:
    void read_nacl() {
        read(INTERACTIVE_GROUPS::CEL_FILE_UNIT, "nacl.cel", kNaClCel, READ_CEL_INPUT_FILE);
        ASSERT_EQ(NB_ATOM, 2);
        FAILED_STRUCTURE_FILE.clear();
    }
    // The defective read said its message and the one of a read that gave nothing, and left
    // NaCl as the model.
    void expect_refused(const std::string& out, const std::string& file, const Variant& v) {
        EXPECT_TRUE(test_support::holds(out, test_support::info("") + test_support::info(v.message)))
            << v.to << "\n" << out;
        EXPECT_TRUE(test_support::holds(out, "!! No structure read from " + file + ": the model is left as it was !!"))
            << out;
        EXPECT_TRUE(STRUCTURE_READ::gave_no_structure(file));
        EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5.6402f, 5.6402f, 5.6402f, 90.0f, 90.0f, 90.0f})) << v.to;
        EXPECT_NEAR(LIBRARY_CELL.cell[0], 5.6402f, 1e-5f) << v.to;
        ASSERT_EQ(NB_ATOM, 2) << v.to;
        EXPECT_EQ(base::trim(ATOM_LABEL(1)), "Na1");
        EXPECT_EQ(SPG.SG_NUMBER, 225);
    }
};

}  // namespace

TEST_F(ImpossibleCellTest, PdbCryst1) {
    const std::string thpp = test_support::read_file(kData + "/pdb/thpp.pdb");
    const std::string cryst1 = "CRYST1    6.920   14.575    9.725  90.00  90.64  90.00";
    const std::vector<Variant> variants = {
        // Every field one column to the right: b's columns hold the end of a and most of b.
        {"CRYST1 ", "CRYST1  ",
         " Error reading t.pdb: the CRYST1 record, b = \"0   14.57\" in columns 16-24: blanks inside a number, the "
         "fields stand off their columns."},
        // A hand edit with single blanks between the values.
        {cryst1, "CRYST1 6.920 14.575 9.725 90.00 90.64 90.00",
         " Error reading t.pdb: the CRYST1 record, a = \"6.920 14\" in columns 7-15: blanks inside a number, the "
         "fields stand off their columns."},
        {cryst1, "CRYST1    6.920    0.000    9.725  90.00  90.64  90.00",
         " Error reading t.pdb: the CRYST1 record, b = 0: a length must be above 0."},
        {cryst1, "CRYST1    6.920  -14.575    9.725  90.00  90.64  90.00",
         " Error reading t.pdb: the CRYST1 record, b = -14.575: a length must be above 0."},
        {cryst1, "CRYST1    6.920   14.575    9.725   0.00  90.64  90.00",
         " Error reading t.pdb: the CRYST1 record, alpha = 0: an angle must lie between 0 and 180 degrees."},
        {cryst1, "CRYST1    6.920   14.575    9.725  90.00 180.00  90.00",
         " Error reading t.pdb: the CRYST1 record, beta = 180: an angle must lie between 0 and 180 degrees."},
        {cryst1, "CRYST1    6.920   14.575    9.725 120.00 120.00 120.00",
         " Error reading t.pdb: the CRYST1 record, alpha, beta, gamma = 120 120 120: the angles leave no volume."},
    };
    for (const Variant& v : variants) {
        read_nacl();
        const std::string out = read(68, "t.pdb", changed(thpp, v), READ_PDB_INPUT_FILE);
        expect_refused(out, "t.pdb", v);
        // Nothing of the file was listed after the record.
        EXPECT_FALSE(test_support::holds(out, "> ATOM:")) << out;
    }
}

// Records the reader does not take are said for what they are: HETATM atoms and their ANISOU
// records apart from ANISOU records of no atom and ATOM records that do not read.
TEST_F(ImpossibleCellTest, PdbSkippedRecords) {
    const std::string thpp = test_support::read_file(kData + "/pdb/thpp.pdb");
    struct Case {
        std::vector<Variant> changes;
        int atoms;
        std::vector<std::string> said, not_said;
    };
    const std::string het = "  !! t.pdb: 2 HETATM records, which are not read, were skipped !!";
    const std::string het_anisou = "  !! t.pdb: 2 ANISOU records of HETATM atoms, which are not read, were skipped !!";
    const std::string unread = "ATOM/ANISOU records could not be read and were skipped";
    const std::vector<Case> cases = {
        {{}, 18, {}, {"HETATM", unread}},
        // F1 and F2 as HETATM records (with their ANISOU records).
        {{{"ATOM      1", "HETATM    1", ""}, {"ATOM      2", "HETATM    2", ""}}, 16, {het, het_anisou}, {unread}},
        // An ANISOU record of no atom and an ATOM record whose x does not read.
        {{{"ANISOU    1  F1 ", "ANISOU   99  F1 ", ""}, {"       1.183", "       1.1x3", ""}},
         17,
         {"  !! t.pdb: 2 ATOM/ANISOU records could not be read and were skipped !!"},
         {"HETATM"}},
        // Both at once: each said apart.
        {{{"ATOM      1", "HETATM    1", ""}, {"ATOM      2", "HETATM    2", ""}, {"ANISOU    3", "ANISOU   98", ""}},
         16,
         {het, het_anisou, "  !! t.pdb: 1 ATOM/ANISOU records could not be read and were skipped !!"},
         {}},
    };
    for (const Case& c : cases) {
        std::string text = thpp;
        for (const Variant& v : c.changes) text = changed(text, v);
        const std::string out = read(68, "t.pdb", text, READ_PDB_INPUT_FILE);
        EXPECT_EQ(NB_ATOM, c.atoms) << out;
        EXPECT_FALSE(STRUCTURE_READ::gave_no_structure("t.pdb")) << out;
        for (const std::string& s : c.said) EXPECT_TRUE(test_support::holds(out, s + "\n")) << s << "\n" << out;
        for (const std::string& s : c.not_said) EXPECT_FALSE(test_support::holds(out, s)) << s << "\n" << out;
    }
}

TEST_F(ImpossibleCellTest, PcrCellLine) {
    const std::string corundum = test_support::read_file(kData + "/pcr/corundum.pcr");
    const std::string cell = "   4.759300   4.759300  12.991900  90.000000  90.000000 120.000000";
    const std::vector<Variant> variants = {
        {cell, "   4.759300   0.000000  12.991900  90.000000  90.000000 120.000000",
         " Error reading t.pcr: the cell parameters at line 16, b = 0: a length must be above 0."},
        {cell, "   4.759300   4.759300 -12.991900  90.000000  90.000000 120.000000",
         " Error reading t.pcr: the cell parameters at line 16, c = -12.9919: a length must be above 0."},
        {cell, "   4.759300   4.759300  12.991900  90.000000  90.000000 190.000000",
         " Error reading t.pcr: the cell parameters at line 16, gamma = 190: an angle must lie between 0 and 180 "
         "degrees."},
        {cell, "   4.759300   4.759300  12.991900  30.000000  30.000000  90.000000",
         " Error reading t.pcr: the cell parameters at line 16, alpha, beta, gamma = 30 30 90: the angles leave no "
         "volume."},
    };
    for (const Variant& v : variants) {
        read_nacl();
        test_support::write_file("t.pcr", changed(corundum, v));
        ASSERT_EQ(base::open_unit(67, "t.pcr", base::OpenMode::Old), 0);
        EXPECT_FALSE(READ_PCR_INPUT_FILE(67, "ALL"));
        base::close_unit(67);
        expect_refused(console(), "t.pcr", v);
    }
    // The CELL keyword's road takes the cell alone: the cell before stays.
    read_nacl();
    test_support::write_file("t.pcr", changed(corundum, variants[0]));
    ASSERT_EQ(base::open_unit(67, "t.pcr", base::OpenMode::Old), 0);
    EXPECT_FALSE(READ_PCR_INPUT_FILE(67, "CELL"));
    base::close_unit(67);
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, variants[0].message)) << out;
    EXPECT_FALSE(test_support::holds(out, "no cell parameters")) << out;
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[1], 5.6402f);
}

TEST_F(ImpossibleCellTest, PowderCellCellLine) {
    const std::vector<Variant> variants = {
        {"CELL 6.920 14.575", "CELL 6.920 0", " Error reading t.cel: the CELL line, b = 0: a length must be above 0."},
        {"90.637 90.000", "180.0 90.000",
         " Error reading t.cel: the CELL line, beta = 180: an angle must lie between 0 and 180 degrees."},
        {"CELL 6.920 14.575 9.725 90.000 90.637 90.000", "CELL 6.920 14.575 9.725 120 120 120",
         " Error reading t.cel: the CELL line, alpha, beta, gamma = 120 120 120: the angles leave no volume."},
    };
    for (const Variant& v : variants) {
        read_nacl();
        const std::string out = read(INTERACTIVE_GROUPS::CEL_FILE_UNIT, "t.cel", changed(kThppCel, v), READ_CEL_INPUT_FILE);
        expect_refused(out, "t.cel", v);
    }
}

TEST_F(ImpossibleCellTest, CarineCellLines) {
    const std::string lengths_last = "alpha=90.000 beta=90.637 gamma=90.000\na=6.920 b=14.575 c=-9.725\n";
    const std::vector<Variant> variants = {
        {"b=14.575", "b=0", " Error reading t.ace: the line of a, b, c, b = 0: a length must be above 0."},
        {"gamma=90.000", "gamma=0",
         " Error reading t.ace: the line of alpha, beta, gamma, gamma = 0: an angle must lie between 0 and 180 "
         "degrees."},
        // The lengths after the angles: the cell is tested when the file ends.
        {"a=6.920 b=14.575 c=9.725\nalpha=90.000 beta=90.637 gamma=90.000\n", lengths_last,
         " Error reading t.ace: the line of a, b, c, c = -9.725: a length must be above 0."},
    };
    for (const Variant& v : variants) {
        read_nacl();
        const std::string out = read(INTERACTIVE_GROUPS::ACE_FILE_UNIT, "t.ace", changed(kThppAce, v), READ_ACE_INPUT_FILE);
        expect_refused(out, "t.ace", v);
    }
}

TEST_F(ImpossibleCellTest, TidyOutputCellLine) {
    const std::vector<Variant> variants = {
        {"14.5750", "-14.5750", " Error reading stidy.out: the CELL line, b = -14.575: a length must be above 0."},
        {"90.637", "180.000",
         " Error reading stidy.out: the CELL line, beta = 180: an angle must lie between 0 and 180 degrees."},
    };
    for (const Variant& v : variants) {
        read_nacl();
        FILENAME_OUT.TIDY = "stidy.out";
        test_support::write_file("stidy.out", changed(kThppTidy, v));
        ASSERT_EQ(base::open_unit(INTERACTIVE_GROUPS::TIDY_FILE_UNIT, "stidy.out", base::OpenMode::Old), 0);
        READ_TIDY_OUT_INPUT_FILE();
        base::close_unit(INTERACTIVE_GROUPS::TIDY_FILE_UNIT);
        expect_refused(console(), "stidy.out", v);
    }
}
