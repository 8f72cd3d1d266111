// The displacement and occupancy typed with ATOM reach every writer whole and readable, or are
// refused by name; a number a transformation or a shift computes beyond a file's columns, or one
// that is no number, reaches no file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::framed;
using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string data(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

// No field of asterisks and no value that is no number.
void expect_whole(const Folder& dir, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(dir.has(name));
    const std::string text = dir.text(name);
    for (const char* bad : {"**", "NaN", "Inf"}) EXPECT_FALSE(holds(text, bad)) << text;
}

const model_reader::Site* site(const model_reader::Model& m, const std::string& label) {
    for (const model_reader::Site& s : m.sites)
        if (s.label == label) return &s;
    return nullptr;
}

}  // namespace

// A B, U or occupancy beyond what the atom lines of the files hold (a SHELX line writes a fixed
// occupancy p as 10 + p, read back as p only below 5) is refused by name with its bounds, under
// either displacement setting, and the model stays as it was: no written file holds the atom.
TEST(AtomValuesInFiles, ABOrOccupancyNoAtomLineHoldsIsRefusedByName) {
    const struct {
        const char* settings;
        const char* line;
        const char* said;
    } cases[] = {
        {"", "ATOM O91 O 0.1 0.2 0.3 1e9 1e3", "ATOM: 1E9 is no isotropic displacement B (they lie within 0 to 300 square angstroms)"},
        {"", "ATOM O92 O 0.1 0.2 0.3 0.5 1000", "ATOM: 1000 is no site occupancy (they lie within -4.99 to 4.99)"},
        {"", "ATOM O93 O 0.1 0.2 0.3 0.5 5", "ATOM: 5 is no site occupancy (they lie within -4.99 to 4.99)"},
        {"", "ATOM O94 O 0.1 0.2 0.3 -1", "ATOM: -1 is no isotropic displacement B (they lie within 0 to 300 square angstroms)"},
        {"[OPTIONS]\nAtomAdpType = 1\n", "ATOM O95 O 0.1 0.2 0.3 5", "ATOM: 5 is no isotropic displacement U (they lie within 0 to 3.8 square angstroms)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Folder dir;
        dir.write("mirvante.ini", c.settings);
        dir.write("thpp.ins", data("shelx/thpp.ins"));
        const RunResult r = dir.run({}, std::string("READ_INS thpp.ins\n") + c.line + "\nCREATE_INS\nCREATE_CIF\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(holds(r.out, framed(std::string("  !! ") + c.said + ", refused; the model stays as it was !!"))) << r.out;
        EXPECT_FALSE(holds(r.out, "  > ATOM: ")) << r.out;
        const std::string line = c.line;
        const std::string label = line.substr(5, 3);
        for (const char* name : {"mirvante.ins", "thpp_ins.CIF"}) {
            ASSERT_TRUE(dir.has(name)) << name << r.out;
            EXPECT_FALSE(holds(dir.text(name), label)) << name;
        }
    }
}

// The values at the bounds ATOM takes, and an occupancy beyond 0 to 1 that it keeps, are written
// whole by every writer, and read back as typed: the CIF, the instruction file and the one of the
// new setting by cctbx, the PDB file by gemmi, the CaRIne and PowderCell files by this program.
TEST(AtomValuesInFiles, TheBoundsAreWrittenWholeAndReadBackByEveryWriter) {
    Folder dir;
    dir.write("thpp.ins", data("shelx/thpp.ins"));
    dir.write("thpp.hkl", data("shelx/thpp.hkl"));
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nATOM O9 O 0.1 0.2 0.3 300 4.99\nATOM O8 O 0.6 0.2 0.3 0 -0.3\n"
                                    "FILE thpp.hkl\nCREATE_SOLVE SIR97\nGEN_HKL 2THETA_MIN=5. 2THETA_MAX=30. PAT\n"
                                    "CREATE_ACE\nCREATE_CEL\nCREATE_PCR\nCREATE_INS\nCREATE_CIF\nWRITE_PDB\nCREATE_FHZ PCR\n"
                                    "MAT 0 1 0 0 0 1 1 0 0\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(holds(r.out, "!! ATOM")) << r.out;
    for (const char* name : {"mirvante_SIR97.in", "thpp_pat_x.XY", "thpp_pat_x.PRF", "thpp_ins.ACE", "thpp_ins.CEL", "thpp_.pcr",
                             "mirvante.ins", "thpp_ins.CIF", "thpp_ins_A.PDB", "thpp_Spherical.pcr", "thpp_Cartesian.pcr",
                             "thpp_Zmatrix.pcr", "thpp_trans.ins"})
        expect_whole(dir, name);
    EXPECT_TRUE(holds(dir.text("thpp_pat_x.XY"), "O9     O   0.10000   0.20000   0.30000 300.0000  4.9900\n"));
    EXPECT_TRUE(holds(dir.text("thpp_.pcr"), "O9      O         0.10000  0.20000  0.30000 300.0000  4.99000"));
    EXPECT_TRUE(holds(dir.text("thpp_Spherical.pcr"), "O9   O       0.10000  0.20000  0.30000 300.00000  4.99000"));

    const std::vector<model_reader::Model> m =
        model_reader::read({"cif", dir.file("thpp_ins.CIF"), "ins", dir.file("mirvante.ins"), "ins",
                            dir.file("thpp_trans.ins"), "pdb", dir.file("thpp_ins_A.PDB")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx python3-gemmi") << "cctbx or gemmi is not installed";
    const char* kinds[] = {"CIF", "INS", "trans.ins", "PDB"};
    for (std::size_t k = 0; k < m.size(); ++k) {
        SCOPED_TRACE(kinds[k]);
        ASSERT_EQ(m[k].status, 0) << m[k].text;
        const model_reader::Site* o9 = site(m[k], "O9");
        const model_reader::Site* o8 = site(m[k], "O8");
        ASSERT_TRUE(o9 != nullptr && o8 != nullptr) << m[k].text;
        EXPECT_NEAR(o9->occupancy, 4.99, 1e-3);
        EXPECT_NEAR(o8->occupancy, -0.3, 1e-3);
        // The PDB reading gives no displacement: its B column is looked at below.
        if (k < 3) EXPECT_NEAR(o9->u[0], 300.0 / 78.95684, 1e-3);
    }
    EXPECT_TRUE(holds(dir.text("thpp_ins_A.PDB"), " 4.990300.00           O\n")) << dir.text("thpp_ins_A.PDB");

    // The program's own readers of the CaRIne and PowderCell files take the occupancies back.
    for (const char* read : {"READ_ACE thpp_ins.ACE", "READ_CEL thpp_ins.CEL"}) {
        SCOPED_TRACE(read);
        const RunResult back = dir.run({}, std::string(read) + "\nLST_ATOMS\nEND\n");
        EXPECT_EQ(back.status, 0);
        EXPECT_TRUE(holds(back.out, "4.99")) << back.out;
        EXPECT_TRUE(holds(back.out, "-0.30")) << back.out;
    }
}

// A typed atom on a special site, and a half-occupied one on a general site, carry their
// occupancy times the share of their site into the instruction file of the new setting, as into
// CREATE_INS's: a SHELX reader reads 2 Li from each, as the cell holds them.
TEST(AtomValuesInFiles, TheTransformedInstructionFileOfATypedAtomHoldsItsSiteShare) {
    Folder dir;
    dir.write("thpp.ins", data("shelx/thpp.ins"));
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nATOM LI1 LI 0.5 0.5 0.5\nATOM LI2 LI 0.1 0.2 0.3 0.2 0.5\n"
                                    "CREATE_INS\nMAT 0 1 0 0 0 1 1 0 0\nEND\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(holds(r.out, framed("   >> The thpp_trans.ins file has been created."))) << r.out;
    const std::vector<model_reader::Model> m =
        model_reader::read({"ins", dir.file("mirvante.ins"), "ins", dir.file("thpp_trans.ins")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    for (const model_reader::Model& model : m) {
        ASSERT_EQ(model.status, 0) << model.text;
        for (const char* label : {"LI1", "LI2"}) {
            SCOPED_TRACE(label);
            const model_reader::Site* li = site(model, label);
            ASSERT_NE(li, nullptr) << model.text;
            EXPECT_EQ(li->element, "Li");
            EXPECT_NEAR(li->occupancy * li->multiplicity, 2.0, 1e-4) << model.text;
        }
    }
}

// Numbers a cell, a matrix or a shift computes beyond a file's columns: a cell near flat gives
// Cartesian tensors beyond the ANISOU columns (the PDB file is refused by name) and rigid-body
// distances written whole; a matrix of large elements gives indices beyond a reflection file's
// columns (no transformed file, the reflections in use stay) and real indices written whole; a
// matrix on a degenerate cell gives no cell, and no file of the new setting; a shift of 1e9 is
// refused. No file written holds asterisks or NaN.
TEST(AtomValuesInFiles, ComputedNumbersBeyondTheColumnsReachNoFile) {
    Folder dir;
    dir.write("thpp.ins", data("shelx/thpp.ins"));
    dir.write("thpp.hkl", data("shelx/thpp.hkl"));
    RunResult r = dir.run({}, "READ_INS thpp.ins\nCELL 6.9196 14.5749 9.7248 90 179.9 90\nCREATE_PDB\nEND\n");
    EXPECT_TRUE(holds(r.out, framed("  !! CREATE_PDB: the Cartesian displacement tensor of F1 on this cell does not fit the "
                                    "ANISOU columns (U within -99.9999 to 999.9999 square angstroms): no PDB file written !!")))
        << r.out;
    EXPECT_FALSE(holds(r.out, "PDB file has been created")) << r.out;
    EXPECT_FALSE(dir.has("thpp_ins_A.PDB"));

    r = dir.run({}, "CELL 999 999 999 90 90 90\nSPGR P 1\nATOM C1 C 0 0 0\nATOM C2 C 0.1 0.1 0\nATOM C3 C 9.9 0.2 0.1\n"
                    "CREATE_FHZ PCR\nEND\n");
    for (const char* name : {"mirvante_Spherical.pcr", "mirvante_Cartesian.pcr", "mirvante_Zmatrix.pcr"}) expect_whole(dir, name);
    EXPECT_TRUE(holds(dir.text("mirvante_Cartesian.pcr"), "\n  6852.07715  -99.900 7134.636")) << dir.text("mirvante_Cartesian.pcr");

    r = dir.run({}, "FILE thpp.hkl\nMATR 99 0 99 0 1 0 0 0 1\nEND\n");
    EXPECT_TRUE(holds(r.out, framed("  !! The new indices of the reflection 0 0 -11 (-1089 0 -11) do not fit the columns of a "
                                    "reflection file (-999 to 9999): no transformed reflection file written, the reflections "
                                    "in use stay !!")))
        << r.out;
    EXPECT_FALSE(dir.has("thpp_trans.HKL"));
    r = dir.run({}, "FILE thpp.hkl\nMATR 99 0 0 0 1 0 0 0 1\nMATRIX A P\nEND\n");
    for (const char* name : {"thpp_trans.HKL", "thpp_trans_trans.HKL", "thpp_trans_new_2.HKL"}) expect_whole(dir, name);
    EXPECT_TRUE(holds(dir.text("thpp_trans_new_2.HKL"), "\n -198.000  -6.500  -6.500    -0.34    0.23   0\n"));

    r = dir.run({}, "READ_INS thpp.ins\nCELL 5.6393 300 0.1 90.637 90 90\nMAT P R\nMAT #4\nEND\n");
    EXPECT_TRUE(holds(r.out, framed("   >> thpp_trans.ins not created: the matrix gives no cell on the new axes (an edge of "
                                    "zero, or an angle that is no number).")))
        << r.out;
    EXPECT_FALSE(dir.has("thpp_trans.ins"));
}
