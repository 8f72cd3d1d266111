// The atom-site loops of the output CIF.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "tests/src/create_CIF/section_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;

// Checks the atom-site loops by filling the global atom arrays and comparing the written text
// exactly, column spacing included. The tests append atoms with atom(), which advances the shared
// counter NB_ATOM, and then ask for a section by its key through section_lines. Headers and rows
// have separate keys and both depend on the atoms held at that moment, so atoms have to be added
// before either is asked for. The last test calls WRITE_CIF_FILE directly, with no CIF open, and
// expects silence.
class CifAtomsTest : public test_support::CifSectionTest {
protected:
    static void atom(const char* label, const char* type, std::array<float, 3> xyz, const char* adp = "isotr") {
        // Atoms are indexed from 1: the counter is raised first and its new value is the index, so
        // with NB_ATOM at 0 the first atom lands at 1.
        const int n = ++NB_ATOM;
        ATOM_LABEL(n) = label;
        ATOM_TYP(n) = type;
        ATOM_COORD(n) = xyz;
        ATOM_UEQ(n) = 0.0123f;
        ATOM_OCC_PERC(n) = 1.0f;
        ATOM_ADP_TYPE(n) = adp;
        // Six different values, so a swapped column shows up. Isotropic atoms get them too, which
        // leaves ATOM_ADP_TYPE as the only thing that can keep an atom out of the anisotropic
        // loop.
        ATOM_ADP_ANISO(n) = {0.011f, 0.012f, 0.013f, 0.0004f, 0.0005f, 0.0006f};
    }
    const Lines aniso_header = {" ",
                                "loop_",
                                "     _atom_site_aniso_label",
                                "     _atom_site_aniso_U_11",
                                "     _atom_site_aniso_U_22",
                                "     _atom_site_aniso_U_33",
                                "     _atom_site_aniso_U_23",
                                "     _atom_site_aniso_U_13",
                                "     _atom_site_aniso_U_12"};
};

TEST_F(CifAtomsTest, AtomSiteLoop) {
    EXPECT_EQ(section_lines("ATOMS_HEADER"), banner_lines("ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS"));
    // A loop needs rows: without atoms no header is written.
    EXPECT_EQ(section_lines("ATOMS_HEADER_LOOP"), Lines{});
    // A negative coordinate and one of exactly 1 are written as they are, not moved into the cell;
    // the minus sign uses a blank of the column.
    atom("O1", "O", {-0.5f, 0.25f, 1.0f});
    atom("C1", "C", {0.1f, 0.2f, 0.3f}, "aniso");
    // The type is compared with its case: "ANISO" does not count as anisotropic, so the N1 row
    // below ends in Uiso.
    atom("N1", "N", {0.1f, 0.2f, 0.3f}, "ANISO");
    EXPECT_EQ(section_lines("ATOMS_HEADER_LOOP"),
              (Lines{"loop_", "   _atom_site_label", "   _atom_site_type_symbol", "   _atom_site_fract_x",
                     "   _atom_site_fract_y", "   _atom_site_fract_z", "   _atom_site_U_iso_or_equiv",
                     "   _atom_site_adp_type", "   _atom_site_occupancy"}));
    EXPECT_EQ(section_lines("ATOM"), (Lines{"O1   O     -0.50000  0.25000  1.00000  0.01230 Uiso  1.00000",
                                      "C1   C      0.10000  0.20000  0.30000  0.01230 Uani  1.00000",
                                      "N1   N      0.10000  0.20000  0.30000  0.01230 Uiso  1.00000"}));
}

TEST_F(CifAtomsTest, AtomRowsFromTheFirstAtomToWrite) {
    for (const char* label : {"A1", "A2", "A3", "A4", "A5"}) atom(label, "C", {0.1f, 0.2f, 0.3f});
    // Of five atoms only the fifth is left to write. A start of 6 lies past the last atom and
    // gives no rows.
    CIF_FIRST_ATOM = 5;
    const Lines rows = section_lines("ATOM");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 4), "A5  ");
    CIF_FIRST_ATOM = 6;
    EXPECT_EQ(section_lines("ATOM"), Lines{});
    // The viewer's loop writes every atom.
    const Lines pymol = section_lines("ATOMS_PYMOL");
    // Six header lines and five atoms, so the rows begin at index 6.
    ASSERT_EQ(pymol.size(), 11u);
    EXPECT_EQ(Lines(pymol.begin(), pymol.begin() + 6),
              (Lines{"loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
                     "_atom_site_fract_z"}));
    EXPECT_EQ(pymol[6], "A1   C      0.10000  0.20000  0.30000");
    EXPECT_EQ(pymol[10], "A5   C      0.10000  0.20000  0.30000");
}

TEST_F(CifAtomsTest, AnisotropicLoopOnlyForAnisotropicAtoms) {
    atom("O1", "O", {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(section_lines("ATOMS_ANISO_HEADER"), Lines{});
    EXPECT_EQ(section_lines("ATOMS_ANISO"), Lines{});
    atom("C1", "C", {0.1f, 0.2f, 0.3f}, "aniso");
    EXPECT_EQ(section_lines("ATOMS_ANISO_HEADER"), aniso_header);
    // Stored U12, U13, U23 come out as U23, U13, U12.
    EXPECT_EQ(section_lines("ATOMS_ANISO"), Lines{"C1     0.01100   0.01200   0.01300   0.00060   0.00050   0.00040"});
}

// Labels that differ after their fourth character stay distinct in every loop.
TEST_F(CifAtomsTest, LongLabelsAreWrittenWhole) {
    atom("C101A", "C", {0.1f, 0.2f, 0.3f}, "aniso");
    // A label or type longer than its four-character field pushes the rest of the row to the right
    // by the excess, as the five characters of "Fe3+x" do.
    atom("C101B", "Cval", {0.1f, 0.2f, 0.3f}, "aniso");
    atom("C102", "Fe3+x", {0.1f, 0.2f, 0.3f}, "aniso");
    EXPECT_EQ(section_lines("ATOM"), (Lines{"C101A C      0.10000  0.20000  0.30000  0.01230 Uani  1.00000",
                                      "C101B Cval   0.10000  0.20000  0.30000  0.01230 Uani  1.00000",
                                      "C102 Fe3+x   0.10000  0.20000  0.30000  0.01230 Uani  1.00000"}));
    EXPECT_EQ(section_lines("ATOMS_ANISO"), (Lines{"C101A   0.01100   0.01200   0.01300   0.00060   0.00050   0.00040",
                                             "C101B   0.01100   0.01200   0.01300   0.00060   0.00050   0.00040",
                                             "C102   0.01100   0.01200   0.01300   0.00060   0.00050   0.00040"}));
    EXPECT_EQ(section_lines("ATOMS_PYMOL")[6], "C101A C      0.10000  0.20000  0.30000");
}

// With no CIF open the sections are dropped without a word.
TEST_F(CifAtomsTest, WithoutAnOpenCifNothingIsWritten) {
    // A space group and an anisotropic atom are set so that the silence cannot come from a lack of
    // data.
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    NB_ATOM = 1;
    ATOM_ADP_TYPE(1) = "aniso";
    console();
    for (const char* key : {"SPACE_GROUP", "SPACE_GROUP_PYMOL", "CRYSTAL_SYSTEM", "UB_MATRIX", "CELL_PARAM",
                            "CELL_PARAM_ESD", "CIF_THMIN,CIF_THMAX", "ATOMS_HEADER", "ATOMS_HEADER_LOOP", "ATOM",
                            "ATOMS_ANISO_HEADER", "ATOMS_ANISO", "ATOMS_PYMOL"}) {
        WRITE_CIF_FILE(key);
    }
    EXPECT_EQ(console(), "");
    // The working directory must stay empty, so no file was created on the side either.
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

}  // namespace
