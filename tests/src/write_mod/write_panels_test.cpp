// The radiation, instrument, space-group and model panels on models set up directly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/write_mod.h"
#include "src/write_mod/panels.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::info;

namespace {

// The console text of the lines, each as WRITE_INFO shows it.
std::string shown(const std::vector<std::string>& lines) {
    // The lines are joined with nothing between them, since info already gives each one its prefix
    // and line end. A test can thus compare a whole panel with one string and catch a missing or
    // extra line.
    std::string text;
    for (const std::string& l : lines) text += info(l);
    return text;
}

// Adds nothing to AppTest, but gives the panel tests one suite name and ChargesTest a base to
// extend.
class PanelsTest : public test_support::AppTest {};

// ---- Radiation and instrument ------------------------------------------------------------

struct WaveCase {
    const char* name;
    bool beam_given, neutrons, x_rays, electrons;
    // The lines expected between the wavelength line and the closing blank line; empty when a beam
    // is given but no kind is set.
    std::vector<std::string> details;
};

TEST_F(PanelsTest, WavelengthPanelShowsTheLinesOfTheBeamKind) {
    const std::string head = "  > WAVELENGTH (A):   1.54056";
    const std::vector<WaveCase> cases = {
        {"no beam", false, false, true, false,
         {"          . wave vector         [2pi/lambda]        :    4.07851 A-1",
          "          . neutron velocity    [3.956/lambda]      :    2.56790 Km/s",
          "          . neutron energy      [(9.045/lambda)**2] :   34.47148 meV",
          "          . neutron temperature [(30.81/lambda)**2] :  399.96881 K",
          "          . X-rays energy       [12.398/lambda]     :    8.04772 KeV"}},
        {"neutrons", true, true, false, false,
         {"          . neutron velocity    [3.956/lambda]      :    2.56790 Km/s",
          "          . neutron energy      [(9.045/lambda)**2] :   34.47148 meV",
          "          . neutron temperature [(30.81/lambda)**2] :  399.96881 K",
          "          . neutron wave vector [2pi/lambda]        :    4.07851 A-1"}},
        {"x-rays", true, false, true, false,
         {"          . X-rays energy      [12.398/lambda]      :    8.04772 KeV",
          "          . X-rays wave vector [2pi/lambda]         :    4.07851 A-1"}},
        {"electrons", true, false, false, true, {"          . electrons wave vector [2pi/lambda]       :    4.07851 A-1"}},
        {"no kind", true, false, false, false, {}},
    };
    for (const WaveCase& c : cases) {
        WAVELENGTH = 1.54056f;
        // Each flag is assigned on every turn, because the cases share one fixture and a kind left
        // from the previous case would choose the wrong lines.
        KEYWORD_BEAM = c.beam_given;
        BEAM_NEUTRONS = c.neutrons;
        BEAM_X_RAYS = c.x_rays;
        BEAM_ELECTRONS = c.electrons;
        WRITE_WAVE_FEATURES();
        std::vector<std::string> expected = {"", head};
        expected.insert(expected.end(), c.details.begin(), c.details.end());
        expected.push_back("");
        // console() hands over the text written since its last call, so each case is compared with
        // its own panel alone.
        EXPECT_EQ(console(), shown(expected)) << c.name;
    }
}

TEST_F(PanelsTest, ValuesBeyondTheFieldTakeTheWidthTheyNeed) {
    // 30.81/0.2 is 154.05, and its square needs eleven characters, 23731.39844, one more than the
    // ten a value normally gets; 2045.30054 fills the ten exactly. The last decimals are those of
    // single precision.
    WAVELENGTH = 0.2f;
    WRITE_WAVE_FEATURES();
    const std::string out = console();
    EXPECT_TRUE(holds(out, ". neutron temperature [(30.81/lambda)**2] : 23731.39844 K\n")) << out;
    EXPECT_TRUE(holds(out, ". neutron energy      [(9.045/lambda)**2] : 2045.30054 meV\n")) << out;
    // A zero wavelength divides by zero: nothing is refused.
    WAVELENGTH = 0.0f;
    WRITE_WAVE_FEATURES();
    EXPECT_TRUE(holds(console(), ". wave vector         [2pi/lambda]        :   Infinity A-1\n"));
}

TEST_F(PanelsTest, EnergyPanelShowsTheWavelengthOfTheEnergyAndChangesNothing) {
    // Here the energy is the input: 25 meV gives 9.045/SQRT(25) = 1.80900 A, and velocity,
    // temperature and wave vector are then worked out from that wavelength, for instance
    // 3.956/1.809 = 2.18684.
    KEYWORD_WAVE = false;
    KEYWORD_ENERGY = true;
    BEAM_X_RAYS = false;
    BEAM_NEUTRONS = true;
    BEAM_TYPE = "neutrons";
    BEAM_ENERGY = 25.0f;
    WRITE_BEAM_FEATURES();
    EXPECT_EQ(console(), shown({"", " > Incident radiation beam : neutrons", "",
                                "          . NEUTRON ENERGY                          :   25.00000 meV",
                                "          . neutron wavelength  [(9.045/SQRT(E)]    :    1.80900 A",
                                "          . neutron velocity    [3.956/lambda]      :    2.18684 Km/s",
                                "          . neutron temperature [(30.81/lambda)**2] :  290.07233 K",
                                "          . neutron wave vector [2pi/lambda]        :    3.47329 A-1", ""}));
    // A listing changes nothing: the wavelength the energy gives is the beam keyword's to take.
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.0f);
    EXPECT_FALSE(KEYWORD_WAVE);

    // The kinds are separate flags, so the old one is cleared before the next is set; otherwise
    // two kinds would claim the same beam.
    BEAM_NEUTRONS = false;
    BEAM_X_RAYS = true;
    // The heading expected below is plain "X-rays", so this text is not printed as it stands.
    BEAM_TYPE = "x-rays (synchrotron)";
    BEAM_ENERGY = 8.04f;
    WRITE_BEAM_FEATURES();
    EXPECT_EQ(console(), shown({"", " > Incident radiation beam : X-rays", "",
                                "          . X-RAYS ENERGY                           :    8.04000 KeV",
                                "          . X-rays wavelength  [12.398/E]           :    1.54204 A",
                                "          . X-rays wave vector [2pi/lambda]         :    4.07459 A-1", ""}));

    BEAM_X_RAYS = false;
    BEAM_ELECTRONS = true;
    BEAM_TYPE = "electrons";
    // The electron wavelength is shown in pm while the wave vector needs it in A: 2.50840 pm is
    // 0.025084 A, and 2pi/0.025084 gives about 250.49.
    BEAM_ENERGY = 200.0f;
    WRITE_BEAM_FEATURES();
    const std::string out = console();
    EXPECT_TRUE(holds(out, info("          . electrons wavelength                    :    2.50840pm"))) << out;
    EXPECT_FLOAT_EQ(WAVELENGTH, 0.0f);
    EXPECT_TRUE(holds(out, info("          . electrons wave vector [2pi/lambda]      :  250.48615 A-1")))
        << out;
}

TEST_F(PanelsTest, BeamPanelGates) {
    KEYWORD_ENERGY = true;
    BEAM_ENERGY = 25.0f;
    // A value the energy would not give, so that a derived wavelength would be noticed: for X-rays
    // 12.398/25 is about 0.496.
    WAVELENGTH = 1.5f;
    // Details off: the beam line alone, and the wavelength is not derived.
    DETAILS_ON_SCREEN = false;
    WRITE_BEAM_FEATURES();
    EXPECT_EQ(console(), shown({"", " > Incident radiation beam : X-rays"}));
    EXPECT_FLOAT_EQ(WAVELENGTH, 1.5f);
    // The device panel is not held back by the details switch and still prints the wavelength.
    WRITE_DEVICE_FEATURES();
    EXPECT_TRUE(holds(console(), "  > WAVELENGTH (A)  :   1.50000"));
    // Screen off: no panel but the X-ray table.
    ON_SCREEN = false;
    WRITE_BEAM_FEATURES();
    WRITE_WAVE_FEATURES();
    WRITE_DEVICE_FEATURES();
    // One empty result covers the three calls above, as the console was last read before them.
    EXPECT_EQ(console(), "");
    WRITE_XRAYS_WAVELENGTH();
    EXPECT_TRUE(holds(console(), "  >> Main Xrays wavelength (A):"));
    // Neither a wavelength nor an energy: the beam line alone.
    ON_SCREEN = DETAILS_ON_SCREEN = true;
    KEYWORD_ENERGY = false;
    // WAVELENGTH still holds 1.5 here, so the panel goes by the keywords and not by whether the
    // value is set.
    WRITE_BEAM_FEATURES();
    EXPECT_EQ(console(), shown({"", " > Incident radiation beam : X-rays"}));
}

TEST_F(PanelsTest, DevicePanelShowsGivenTexts) {
    // The trailing blanks are there to be dropped: the expected line ends at the last letter. The
    // temperature is a text, so its uncertainty in brackets is printed as given.
    DEVICE.diffractometer = "D8 Venture   ";
    DEVICE.lab = "Crystal lab";
    WAVELENGTH = 0.71073f;
    CIF_CELL_MEASUREMENT.temperature = "150(2)";
    WRITE_DEVICE_FEATURES();
    EXPECT_EQ(console(), shown({"", "  > DIFFRACTOMETER  : D8 Venture", "", "  > Laboratory      : Crystal lab", "",
                                "  > WAVELENGTH (A)  :   0.71073", "", "  > Temperature (K) : 150(2)", ""}));
}

TEST_F(PanelsTest, XrayTableListsTheChosenAnodes) {
    // The table counts from 1 and its flags belong to the module, so all anodes are switched off
    // first and only the two chosen below can appear.
    for (int i = 1; i <= WAVELENGTH_MODULE::NB_X_TARGET; ++i) WAVELENGTH_MODULE::X_TARGET(i).listed = false;
    WAVELENGTH_MODULE::X_TARGET(3).listed = true;  // Cu
    // Chosen after Cu but printed before it: the rows follow the table index, not the order of the
    // choices.
    WAVELENGTH_MODULE::X_TARGET(2).listed = true;  // Mo
    WRITE_XRAYS_WAVELENGTH();
    EXPECT_EQ(console(), shown({"", "  >> Main Xrays wavelength (A):", "",
                                "             Ka1         Ka2        <Ka>       <Kb1>", "",
                                "  Mo     0.70932     0.71360     0.71075     0.63225",
                                "  Cu     1.54059     1.54431     1.54183     1.39220", ""}));
}

// ---- Space group ---------------------------------------------------------------------------

TEST_F(PanelsTest, CurrentSpaceGroupPanel) {
    // Never built: the message alone, whatever the symbol.
    WRITE_CURRENT_SPACE_GROUP("P 21/c");
    EXPECT_EQ(console(), shown({"  !! Unknown space group !!", ""}));
    // The symbol must not be built as a side effect; the number 0 shows that the current group is
    // still unset.
    EXPECT_EQ(SPG.SG_NUMBER, 0);

    SpaceGroup_Tools::Set_SpaceGroup("P 1", SPG);
    WRITE_CURRENT_SPACE_GROUP("I a -3 d");
    EXPECT_EQ(console(), shown({"", "  > Space group:", "", "   .  Number of space group: 230",
                                "   . Hermann-Mauguin symbol: I a -3 d", "   .       Crystal symmetry: Cubic",
                                "   .             Laue class: m-3m",
                                "   .           Lattice type:   I: { 000; 1/2 1/2 1/2 }+",
                                "   .   General multiplicity:  96", "   .         Centrosymmetry: Centric (-1 at origin)"}));
}

TEST_F(PanelsTest, SpaceGroupListingKeepsTheCurrentGroup) {
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    // The whole record is kept, not just the number, so that a listing which leaves any part of
    // another group behind in SPG is caught.
    const SpaceGroup_Tools::SpaceGroup_Record before = SPG;
    int running = 0, n_enantio = 0, n_chiral = 0, n_polar = 0;
    // With all lattice types and Laue classes switched on no group is filtered out, and the count
    // is 230 - 195 + 1 = 36, both ends included. The loop variables are references, as copies
    // would leave the lists unchanged.
    for (bool& on : LIST_SG_BRAVAIS) on = true;
    for (bool& on : LIST_SG_LAUE) on = true;
    WRITE_SPACE_GROUP(running, 195, 230, n_enantio, n_chiral, n_polar);
    EXPECT_EQ(running, 36);
    EXPECT_TRUE(SPG == before) << SPG.HM_SYMBOL;
}

// ---- Model panels --------------------------------------------------------------------------

TEST_F(PanelsTest, QvecAndZ) {
    QVEC(1) = 0.5f;
    QVEC(2) = 0.0f;
    QVEC(3) = 0.25f;
    WRITE_QVEC();
    EXPECT_EQ(console(), shown({"", "  > Modulation wave vector Qvec =   0.50  0.00  0.25", ""}));
    MOLECULE.Z_UNIT = 4;
    WRITE_ZUNIT_FEATURES();
    EXPECT_EQ(console(), shown({"", "  > Z unit number of molecular unit) =  4.", ""}));
    // A Z its field cannot hold (a file's) takes the width it needs.
    MOLECULE.Z_UNIT = 1500;
    WRITE_ZUNIT_FEATURES();
    EXPECT_TRUE(holds(console(), "molecular unit) = 1500.\n"));
    ON_SCREEN = false;
    WRITE_ZUNIT_FEATURES();
    EXPECT_EQ(console(), "");
}

TEST_F(PanelsTest, MolecularPanelShowsTheKnownFeatures) {
    // Nothing is filled in yet: formula, number of units and weight appear with their defaults,
    // while content, density and electrons are left out until they have a value.
    WRITE_MOLECULAR_FEATURES();
    EXPECT_EQ(console(), shown({"", "    >> Molecular features:", "",
                                "    . formula                                     : ?",
                                "    . number of formula units                     :   1",
                                "    . weight                                      :     0.00", ""}));
    MOLECULE.FORMULA = "C6 H6";
    // Set by hand to agree with Z = 4: four C6H6 make C24H24, and 4 * (6*6 + 6) = 168 electrons.
    MOLECULE.CONTENT = "C24 H24";
    MOLECULE.WEIGHT = 78.11f;
    // Shown as 1.013: the nearest float lies just above 1.0125 (104858 steps of 2**-23 over 1,
    // where the exact value would need 104857.6), so three decimals round up.
    MOLECULE.DENSITY = 1.0125f;
    MOLECULE.NB_ELECTRONS = 168;
    MOLECULE.Z_UNIT = 4;
    WRITE_MOLECULAR_FEATURES();
    EXPECT_EQ(console(), shown({"", "    >> Molecular features:", "",
                                "    . formula                                     : C6 H6",
                                "    . number of formula units                     :   4",
                                "    . content                                     : C24 H24",
                                "    . weight                                      :    78.11",
                                "    . density                                     :     1.013",
                                "    . total number of electrons in the molecule   :    168", ""}));
    // Z of 0 and a density of exactly 0.01 are left out.
    MOLECULE.Z_UNIT = 0;
    MOLECULE.DENSITY = 0.01f;
    WRITE_MOLECULAR_FEATURES();
    const std::string out = console();
    EXPECT_FALSE(holds(out, "number of formula units")) << out;
    EXPECT_FALSE(holds(out, "density")) << out;
}

// A rock-salt model as the CIF reader leaves it: the arrays and the library list.
class ChargesTest : public PanelsTest {
protected:
    // The model is held in several places that must agree: the group in SPG, the cell in UNIT_CELL
    // and LIBRARY_CELL, the atoms in the ATOM_ arrays and in LIBRARY_ATOMS. The base SetUp runs
    // first, so that nothing it resets can wipe the model.
    void SetUp() override {
        PanelsTest::SetUp();
        SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
        UNIT_CELL.PARAM = {5.64f, 5.64f, 5.64f, 90, 90, 90};
        CellMetrics_Tools::SET_CRYSTAL_CELL({5.64f, 5.64f, 5.64f}, {90, 90, 90}, LIBRARY_CELL);
        KEYWORD_READ_CIF = true;
        FORMAL_CHARGES_DETAILS = false;
        // atom() counts up from this value, so it must be zero before the first call.
        NB_ATOM = 0;
        atom("Na1", "NA", {0, 0, 0});
        atom("Cl1", "CL", {0.5f, 0.5f, 0.5f});
        LIBRARY_ATOMS = {};
        LIBRARY_ATOMS.N_ATOMS = NB_ATOM;
        // The arrays count from 1 and the library vector from 0, so the records are appended in
        // order: ATOM_LABEL(1) ends up in ATOM[0]. No multiplicity is put in the record; it is set
        // in ATOM_MULT alone.
        for (int i = 1; i <= NB_ATOM; ++i) {
            Atom_Tools::Atom_Record a;
            a.LABEL = ATOM_LABEL(i);
            a.CHEM_SYMBOL = i == 1 ? "Na" : "Cl";
            a.X = {ATOM_COORD(i)[0], ATOM_COORD(i)[1], ATOM_COORD(i)[2]};
            a.OCC = 1.0f;
            LIBRARY_ATOMS.ATOM.push_back(a);
        }
    }
    void TearDown() override {
        // The error flag is global to the library and outlives the test that raised it, so it is
        // lowered here before the base clean-up.
        BondValence_Tools::Module_Error_State.Flag = false;
        FORMAL_CHARGES_DETAILS = false;
        LIBRARY_ATOMS = {};
        PanelsTest::TearDown();
    }
    // Appends one atom to the arrays. The fixed multiplicity 4 fits sites such as 0,0,0 and
    // 1/2,1/2,1/2 of F m -3 m (192 general positions / 48 site operations); an atom on another
    // kind of site needs its own value.
    void atom(const std::string& label, const std::string& type, std::array<float, 3> x) {
        const int i = ++NB_ATOM;
        ATOM_LABEL(i) = label;
        ATOM_TYP(i) = type;
        ATOM_COORD(i) = x;
        ATOM_OCC_PERC(i) = 1.0f;
        ATOM_MULT(i) = 4;
    }
    // The panel without details. The charges balance over the cell: 4 * 1.00 + 4 * (-1.00) = 0.
    std::string charges() const {
        return shown({"", " => Formal Charges: ", WRITE_MOD::formal_charges_credit(), "", "    Na1 :  1.00",
                      "    Cl1 : -1.00", ""});
    }
};

TEST_F(ChargesTest, ChargesOfTheStructureAndNoScratchFile) {
    WRITE_FORMAL_CHARGES();
    EXPECT_EQ(console(), charges());
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "a scratch file was left";
    // With DETAILS the library's report first and no credit line.
    FORMAL_CHARGES_DETAILS = true;
    WRITE_FORMAL_CHARGES();
    const std::string out = console();
    // The pieces are whole console lines, so the two blanks that info puts before a text are
    // written out here, and an empty line is three blanks.
    EXPECT_TRUE(test_support::in_order(out, {"               ====== FORMAL CHARGES ======",
                                             "      Space Group Number: 225", "   => Formal Charges: ", "   ",
                                             "      Na1 :  1.00"}))
        << out;
    EXPECT_FALSE(holds(out, WRITE_MOD::formal_charges_credit())) << out;
}

TEST_F(ChargesTest, AnEarlierBondValenceFailureIsNotThisOne) {
    // The flag stays up until something lowers it. A panel that read it without resetting it would
    // print this old message in place of the charges.
    BondValence_Tools::Module_Error_State.Flag = true;
    BondValence_Tools::Module_Error_State.Message = "an earlier failure";
    WRITE_FORMAL_CHARGES();
    EXPECT_EQ(console(), charges());
}

TEST_F(ChargesTest, AFailedSearchGivesTheLibraryMessageAndNoCharges) {
    ATOM_MULT(1) = 2;  // not the orbit of 0,0,0 in F m -3 m
    WRITE_FORMAL_CHARGES();
    const std::string out = console();
    // The whole output is compared, so neither the heading nor the credit line may appear beside
    // the message.
    EXPECT_EQ(out, shown({"", "Error in multiplicities. Check space group (or increase epsg)",
                          " => PROGRAM FORMAL_CHARGES finished in error!", ""}));
}

TEST_F(ChargesTest, AListOfAnotherStructureIsRebuiltFromTheAtoms) {
    // A PCR model after a CIF of one atom: the list holds fewer atoms than NB_ATOM.
    KEYWORD_READ_CIF = false;
    KEYWORD_READ_PCR = true;
    // The vector and N_ATOMS both carry the length and are shortened together. Indexing this list
    // up to NB_ATOM = 2 would run past its single record.
    LIBRARY_ATOMS.ATOM.resize(1);
    LIBRARY_ATOMS.ATOM[0].LABEL = "Fe1";
    LIBRARY_ATOMS.N_ATOMS = 1;
    WRITE_FORMAL_CHARGES();
    EXPECT_EQ(console(), charges());
    EXPECT_EQ(LIBRARY_ATOMS.N_ATOMS, 2);
}

TEST_F(ChargesTest, AModelOfNoStructureFileIsRefused) {
    KEYWORD_READ_CIF = false;
    // The atoms from SetUp are still in place, so the refusal depends on which kind of file was
    // read and not on an empty model.
    KEYWORD_READ_CEL = true;
    WRITE_FORMAL_CHARGES();
    EXPECT_EQ(console(), shown({"", "  Please provide crystal structure from .CIF, .INS or .PCR file", ""}));
}

TEST_F(PanelsTest, CellMetricsInTheChosenFrameLeaveTheCurrentCellItsUncertainties) {
    UNIT_CELL.PARAM = {5.0f, 6.0f, 7.0f, 90.0f, 100.0f, 90.0f};
    UNIT_CELL.PARAM_ESD = {0.001f, 0.002f, 0.003f, 0.0f, 0.05f, 0.0f};
    // This code has to select the same frame as the "C" passed to SET_CRYSTAL_CELL below, or the
    // two listings differ.
    CARTESIAN_FRAME.code = "CA";
    WRITE_CRYSTAL_CELL_XYZ();
    const std::string out = console();

    // The library's own listing of the cell in the c frame, each line with one blank more.
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({5.0f, 6.0f, 7.0f}, {90.0f, 100.0f, 90.0f}, cell, "C");
    ASSERT_EQ(base::open_memory_unit(30), 0);
    CellMetrics_Tools::Print_Cell_Metrics(cell, 30);
    // Writing leaves the unit at its end, so it is rewound before the lines are read back.
    base::rewind_unit(30);
    std::string expected, line;
    while (base::read_line(30, line) == 0) {
        std::string shifted(1, ' ');
        shifted += base::trim(line);
        expected += info(shifted);
    }
    base::close_unit(30);
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(std::filesystem::is_empty("."));
    // The index counts from 0, so this is the uncertainty of c from PARAM_ESD. It must still be
    // there after a listing made in another frame.
    EXPECT_EQ(LIBRARY_CELL.cell_std[2], 0.003f);
}

}  // namespace
