// The start of a structure read: the model and the record of the file read before give way, what
// the user gave stands again, and a read that gives nothing puts back all of it.
#include <gtest/gtest.h>

#include <string>

#include "src/kept_model.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

class StructureReadStart : public test_support::AppTest {
protected:
    // A model as a CIF and a PowderCell file read one after the other leave it, with an
    // instruction file's cards and a MAT's cell.
    void earlier_model() {
        KEYWORD_READ_CIF = true;
        FILENAME_IN.CIF = "thpp.cif";
        KEYWORD_READ_INS = true;
        FILENAME_IN.INS = "thpp.ins";
        INPUT_INS = true;
        KEYWORD_READ_CEL = true;
        FILENAME_IN.CEL = "nacl.cel";
        MAIN_TITLE = "thpp";
        NB_ATOM = 2;
        ATOM_LABEL(1) = "F1";
        ATOM_ADP_TYPE(1) = "aniso";
        ATOM_ADP_ANISO(1) = {0.03f, 0.02f, 0.01f, 0.0f, 0.0f, 0.0f};
        ATOM_COORD_S(1) = {0.0001f, 0.0002f, 0.0003f};
        NB_ATOMS_TYPE = 1;
        SFAC.TYPE(1) = "F";
        SPECIES_OK = true;
        KEYWORD_CELL = true;
        UNIT_CELL.PARAM = {6.92f, 11.87f, 14.57f, 90.0f, 90.0f, 125.0f};
        UNIT_CELL.NEW_PARAM = UNIT_CELL.PARAM;
        CIF_PARAMETER.sample_ID = "4300180";
        CIF_PARAMETER.cell_formula_units_Z = "4";
        MOLECULE.FORMULA = "C6 H2 F2 N2";
        SHELX_MODULE::SHELX_LINE = {"EXYZ N3 C3", "MORE -3"};
        SHELX_MODULE::SHELX_LINE_COUNT = 2;
        SHELX_MODULE::N_FVAR = 3;
    }
};

TEST_F(StructureReadStart, LeavesNothingOfTheEarlierFileButTheReadersOwnName) {
    earlier_model();
    STRUCTURE_READ::start_model(STRUCTURE_READ::Source::cel);
    EXPECT_TRUE(KEYWORD_READ_CEL);
    EXPECT_EQ(FILENAME_IN.CEL, "nacl.cel");
    EXPECT_FALSE(KEYWORD_READ_CIF);
    EXPECT_FALSE(KEYWORD_READ_INS);
    EXPECT_FALSE(INPUT_INS);
    EXPECT_EQ(FILENAME_IN.CIF, "");
    EXPECT_EQ(FILENAME_IN.INS, "");
    EXPECT_EQ(MAIN_TITLE, "");
    EXPECT_EQ(NB_ATOM, 0);
    EXPECT_EQ(ATOM_ADP_TYPE(1), "isotr");
    EXPECT_EQ(ATOM_ADP_ANISO(1)[0], 0.0f);
    EXPECT_EQ(ATOM_COORD_S(1)[0], 0.0f);
    EXPECT_EQ(NB_ATOMS_TYPE, 0);
    EXPECT_FALSE(SPECIES_OK);
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_EQ(UNIT_CELL.NEW_PARAM[0], 0.0f);
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "?");
    EXPECT_EQ(CIF_PARAMETER.cell_formula_units_Z, "?");
    EXPECT_EQ(MOLECULE.FORMULA, "?");
    EXPECT_EQ(SHELX_MODULE::SHELX_LINE_COUNT, 0);
    EXPECT_TRUE(SHELX_MODULE::SHELX_LINE.empty());
    EXPECT_EQ(SHELX_MODULE::N_FVAR, 1);
}

TEST_F(StructureReadStart, TheWavelengthAndZGivenBeforeTheFileStandAgain) {
    struct Case {
        const char* what;
        bool typed_after_the_file;
        float expected_wave, expected_z;
    };
    for (const Case& c : {Case{"the file's own give way", false, 1.2f, 3.0f},
                          Case{"given after the file, they stay", true, 0.9f, 5.0f}}) {
        SCOPED_TRACE(c.what);
        MIRVANTE_INIT();
        KEYWORD_WAVE = true;
        WAVELENGTH = 1.2f;
        KEYWORD_ZUNIT = true;
        Z_UNIT = 3.0f;
        STRUCTURE_READ::start_model(STRUCTURE_READ::Source::pcr);
        EXPECT_EQ(WAVELENGTH, 1.2f);
        // The file gives its own.
        WAVELENGTH = 1.5406f;
        STRUCTURE_READ::file_gave_wavelength();
        Z_UNIT = 4.0f;
        STRUCTURE_READ::file_gave_z();
        if (c.typed_after_the_file) {
            WAVELENGTH = 0.9f;
            Z_UNIT = 5.0f;
        }
        STRUCTURE_READ::start_model(STRUCTURE_READ::Source::cif);
        EXPECT_TRUE(KEYWORD_WAVE);
        EXPECT_EQ(WAVELENGTH, c.expected_wave);
        EXPECT_TRUE(KEYWORD_ZUNIT);
        EXPECT_EQ(Z_UNIT, c.expected_z);
        EXPECT_EQ(Z_UNIT_INT, static_cast<int>(c.expected_z));
    }
}

TEST_F(StructureReadStart, AfterTheStartUpStateAgainNoFileHasGivenItsWavelength) {
    KEYWORD_WAVE = true;
    WAVELENGTH = 1.2f;
    STRUCTURE_READ::start_model(STRUCTURE_READ::Source::ins);
    WAVELENGTH = 0.71073f;
    STRUCTURE_READ::file_gave_wavelength();
    // RESET: the same value, now the start-up one, is no file's.
    MIRVANTE_INIT();
    KEYWORD_WAVE = true;
    WAVELENGTH = 0.71073f;
    STRUCTURE_READ::start_model(STRUCTURE_READ::Source::cif);
    EXPECT_EQ(WAVELENGTH, 0.71073f);
}

TEST_F(StructureReadStart, AReadThatGivesNothingPutsAllOfItBack) {
    earlier_model();
    KEYWORD_WAVE = true;
    WAVELENGTH = 1.5406f;
    WAVELENGTH_MODULE::X_TARGET(2).selected = true;
    WAVELENGTH_MODULE::ANODE_KNOWN = true;
    STRUCTURE_READ::file_gave_wavelength();
    KEYWORD_SIZE = true;
    CRYSTAL.SIZE = {0.45f, 0.07f, 0.06f};
    STRUCTURE_READ::file_gave_crystal();
    // The keyword that names the file, as its arm does.
    STRUCTURE_READ::read_asked("broken.ace");
    KEYWORD_READ_ACE = true;
    FILENAME_IN.ACE = "broken.ace";
    {
        const STRUCTURE_READ::KeptModel kept(STRUCTURE_READ::Source::ace);
        EXPECT_EQ(NB_ATOM, 0);
        EXPECT_FALSE(KEYWORD_READ_CIF);
        // The beam and the crystal of the earlier file give way too.
        EXPECT_FALSE(WAVELENGTH_MODULE::X_TARGET(2).selected);
        EXPECT_FALSE(WAVELENGTH_MODULE::ANODE_KNOWN);
        EXPECT_FALSE(KEYWORD_SIZE);
        EXPECT_EQ(CRYSTAL.SIZE[0], 0.0f);
        kept.put_back("broken.ace");
    }
    EXPECT_TRUE(WAVELENGTH_MODULE::X_TARGET(2).selected);
    EXPECT_TRUE(WAVELENGTH_MODULE::ANODE_KNOWN);
    EXPECT_EQ(WAVELENGTH, 1.5406f);
    EXPECT_TRUE(KEYWORD_SIZE);
    EXPECT_EQ(CRYSTAL.SIZE[0], 0.45f);
    // Said, and the model keeps the names of the file it came from, its writers no refusal.
    EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("broken.ace"));
    EXPECT_EQ(FAILED_STRUCTURE_FILE, "");
    EXPECT_FALSE(KEYWORD_READ_ACE);
    EXPECT_EQ(FILENAME_IN.ACE, "");
    EXPECT_TRUE(KEYWORD_READ_CIF);
    EXPECT_EQ(FILENAME_IN.CIF, "thpp.cif");
    EXPECT_TRUE(INPUT_INS);
    EXPECT_EQ(MAIN_TITLE, "thpp");
    EXPECT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_ADP_TYPE(1), "aniso");
    EXPECT_EQ(ATOM_COORD_S(1)[2], 0.0003f);
    EXPECT_EQ(SFAC.TYPE(1), "F");
    EXPECT_EQ(UNIT_CELL.NEW_PARAM[0], 6.92f);
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "4300180");
    EXPECT_EQ(MOLECULE.FORMULA, "C6 H2 F2 N2");
    EXPECT_EQ(SHELX_MODULE::SHELX_LINE_COUNT, 2);
    EXPECT_EQ(SHELX_MODULE::N_FVAR, 3);
}

// A read that gives no structure where the model holds none leaves the writers refusing, naming
// the file, until a structure is read; where one is held, none.
TEST_F(StructureReadStart, AReadThatGivesNothingWhereNothingIsHeldRefusesTheWriters) {
    structure_file_refused("first.cif");
    EXPECT_EQ(FAILED_STRUCTURE_FILE, "first.cif");
    EXPECT_FALSE(FAILED_BY_TRANSFORMATION);
    structure_file_refused("second.ins");
    EXPECT_EQ(FAILED_STRUCTURE_FILE, "second.ins");
    STRUCTURE_READ::start_model(STRUCTURE_READ::Source::cif);
    EXPECT_EQ(FAILED_STRUCTURE_FILE, "");
    KEYWORD_CELL = true;
    structure_file_refused("third.cif");
    EXPECT_EQ(FAILED_STRUCTURE_FILE, "");
}

// The CIF whose items CIF_EXTRACT reads is the one the last READ_CIF read; a structure read of
// another kind ends it, and gives it back when it then gives no structure.
TEST_F(StructureReadStart, TheItemCifIsTheLastCifRead) {
    EXPECT_EQ(STRUCTURE_READ::items_cif(), "");
    STRUCTURE_READ::cif_read_for_items("job.cif ");
    structure_file_refused("job.cif");
    EXPECT_EQ(STRUCTURE_READ::items_cif(), "job.cif");
    STRUCTURE_READ::start_model(STRUCTURE_READ::Source::cif);
    EXPECT_EQ(STRUCTURE_READ::items_cif(), "job.cif");
    {
        const STRUCTURE_READ::KeptModel kept(STRUCTURE_READ::Source::pdb);
        EXPECT_EQ(STRUCTURE_READ::items_cif(), "");
        kept.put_back("x.pdb");
    }
    EXPECT_EQ(STRUCTURE_READ::items_cif(), "job.cif");
    STRUCTURE_READ::start_model(STRUCTURE_READ::Source::ins);
    EXPECT_EQ(STRUCTURE_READ::items_cif(), "");
}

}  // namespace
