// Whole-program runs of the radiation, space-group and model panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::info;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string input(const std::string& line) { return test_support::input_echo(line); }
const std::string kPrompt = test_support::prompt_lines();

// Rock salt: the two sites of F m -3 m.
const char* const kNaCl =
    "data_nacl\n"
    "_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
    "_symmetry_space_group_name_H-M 'F m -3 m'\n"
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
    "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n"
    "Na1 Na 0 0 0 0.01\nCl1 Cl 0.5 0.5 0.5 0.01\n";

}  // namespace

// Sets the wavelength first and the neutron energy second, then has WRITE_BEAM report the beam,
// which must show the later keyword's values.
TEST(ModelPanels, WavelengthAndBeamPanels) {
    Folder dir;
    const RunResult r = dir.run({}, "WAVE 1.54056\nBEAM NEUTRONS E=25\nWRITE_BEAM\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The panel names the wavelength in use, the Cu line the value is locked to (said).
    EXPECT_TRUE(holds(r.out, input("WAVE 1.54056") +
                                 info("   >> WAVE: the wavelength 1.54056 A is locked to the Cu K-alpha1 line 1.54059 A "
                                      "(within LOCK_wave_value = 0.02000 A)") +
                                 info("") + info("  > WAVELENGTH (A):   1.54059") +
                                 info("          . wave vector         [2pi/lambda]        :    4.07843 A-1") +
                                 info("          . neutron velocity    [3.956/lambda]      :    2.56785 Km/s") +
                                 info("          . neutron energy      [(9.045/lambda)**2] :   34.47013 meV") +
                                 info("          . neutron temperature [(30.81/lambda)**2] :  399.95325 K") +
                                 info("          . X-rays energy       [12.398/lambda]     :    8.04757 KeV") + info("") +
                                 kPrompt))
        << r.out;
    // The wavelength here comes from the energy and not from the earlier WAVE: 9.045/sqrt(25) =
    // 1.809 A. The text stops before the next prompt, so lines printed after it are not checked.
    EXPECT_TRUE(holds(r.out, input("WRITE_BEAM") + info("") + info(" > Incident radiation beam : neutrons") + info("") +
                                 info("          . NEUTRON ENERGY                          :   25.00000 meV") +
                                 info("          . neutron wavelength  [(9.045/SQRT(E)]    :    1.80900 A")))
        << r.out;
}

// No cell, group or atom is given, so these panels must answer from QVEC and ZUNIT alone.
TEST(ModelPanels, ModulationVectorAndZGivenByTheirKeywords) {
    Folder dir;
    const RunResult r = dir.run({}, "QVEC 0.5 0 0.25\nWRITE_QVEC\nZUNIT 4\nWRITE_Z\nWRITE_CHEM\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, input("WRITE_QVEC") + info("") +
                                 info("  > Modulation wave vector Qvec =   0.50  0.00  0.25") + info("") + kPrompt))
        << r.out;
    EXPECT_TRUE(holds(r.out, input("WRITE_Z") + info("") + info("  > Z unit number of molecular unit) =  4.") +
                                 info("") + kPrompt))
        << r.out;
    // WRITE_CHEM must show the same 4 that ZUNIT stored and WRITE_Z printed. Only this line of its
    // panel is checked.
    EXPECT_TRUE(holds(r.out, info("    . number of formula units                     :   4"))) << r.out;
}

// LIST_SG goes between the model and the panels that depend on its group. If the listing left
// another group as the current one, the group number and the site multiplicities below would
// change.
TEST(ModelPanels, ListingSpaceGroupsKeepsTheCurrentGroupForTheNextKeywords) {
    Folder dir;
    // O1 is on a general position of P 21/c, and C1 at the origin is on an inversion centre. They
    // have 4 and 2 equivalent sites, which gives the 4/4 = 1.0 and 2/4 = 0.5 in the atom list.
    const RunResult r = dir.run({}, "CELL 5 6 7 90 100 90\nSPGR P 21/c\nATOM O1 O 0.1 0.2 0.3\nATOM C1 C 0 0 0\n"
                                    "LIST_SG\nWRITE_SG\nLST_ATOMS\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The two command echoes serve as anchors: the group lines must come after WRITE_SG, so the
    // output of SPGR earlier in the run can not satisfy them.
    EXPECT_TRUE(in_order(r.out, {"      >> Input command: WRITE_SG", "     .  Number of space group:  14",
                                 "     .   General multiplicity:   4", "      >> Input command: LST_ATOMS",
                                 "       1   O1       O        0.10000   0.20000   0.30000   0.20000   1.00000    1.0000      4",
                                 "       2   C1       C        0.00000   0.00000   0.00000   0.20000   0.50000    1.0000      2"}))
        << r.out;
}

TEST(ModelPanels, TheSpaceGroupBlockGoesOnceIntoTheOutputCif) {
    // The group given before and after ACTA: its block is written by the panel, or by SPGR.
    for (const char* script : {"SPGR P 21/c\nACTA\nWRITE_SG\nWRITE_SG\nxx\n", "ACTA\nSPGR P 21/c\nWRITE_SG\nxx\n"}) {
        // A new folder for each script, so that the count below sees the CIF of one run only.
        Folder dir;
        const RunResult r = dir.run({}, script);
        EXPECT_EQ(r.status, 0);
        const std::string cif = dir.text("mirvante.cif");
        EXPECT_EQ(test_support::count_of(cif, "_space_group_IT_number                    14"), 1) << script << cif;
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif"))) << script;
        READ_WITH_INDEPENDENT_READER(reading, dir.file("mirvante.cif"));
        // The reader gives the tag in lower case and its values as a list in text form, so a
        // single entry "14" is expected. A missing tag makes at() throw, which also fails the
        // test.
        EXPECT_EQ(reading.values.at("_space_group_it_number"), "[\"14\"]") << reading.out;
    }
}

// Runs the plain form, the DETAILS form and WRITE_CELL CART in one session, then looks at what is
// left in the folder once the program has ended.
TEST(ModelPanels, FormalChargesOfACifStructureLeaveNoScratchFile) {
    Folder dir;
    dir.write("nacl.cif", kNaCl);
    const RunResult r = dir.run({}, "READ_CIF nacl.cif\nGET_FORMAL_CHARGES\nGET_FORMAL_CHARGES DETAILS\nWRITE_CELL CART\n"
                                    "xx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, input("GET_FORMAL_CHARGES") + info("") + info(" => Formal Charges: ")));
    // The echoes split the session into its commands, so the charges must be printed twice: once
    // for the plain form and again after the DETAILS heading.
    EXPECT_TRUE(in_order(r.out, {"      >> Input command: GET_FORMAL_CHARGES", "      Na1 :  1.00", "      Cl1 : -1.00",
                                 "      >> Input command: GET_FORMAL_CHARGES DETAILS",
                                 "               ====== FORMAL CHARGES ======", "   => Formal Charges: ", "   ",
                                 "      Na1 :  1.00", "      Cl1 : -1.00", "      >> Input command: WRITE_CELL CART",
                                 // The library's listing, one blank more than its own.
                                 "    => Direct cell parameters:"}))
        << r.out;
    // Only these two names are forbidden; other files the run leaves are accepted.
    for (const std::string& name : dir.left()) EXPECT_TRUE(name != "mirvante.fch" && name != "zanf_cell.out") << name;
}

// Cell, group and atom are present here, but typed at the prompt. The keyword still asks for a
// structure file, and the prompt straight after the message shows that no charge is printed.
TEST(ModelPanels, ChargesNeedAStructureFile) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA 0 0 0\nGET_FORMAL_CHARGES\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, input("GET_FORMAL_CHARGES") + info("") +
                                 info("  Please provide crystal structure from .CIF, .INS or .PCR file") + info("") +
                                 kPrompt))
        << r.out;
}

// The charge balance counts each site by the atoms the cell holds (multiplicity times
// occupancy): sites of different multiplicities in real CIFs (rutile's Ti 2a and O 4f, the
// perovskite, fluorite's Ca 4a and F 8c) get their usual oxidation states, as the rock salt
// of two sites of one multiplicity does.
TEST(ModelPanels, FormalChargesWeighEachSiteByItsAtomsInTheCell) {
    // One structure file with the charge lines expected for it, in the order they are printed.
    struct Case {
        // Names the file in the test data, its copy in the run folder and the argument of
        // READ_CIF.
        const char* file;
        std::vector<std::string> charges;
    };
    // Rutile shows why the weights matter: 2 Ti x 4 and 4 O x -2 cancel to 0, while one Ti against
    // one O would leave 4 - 2 = 2. In fluorite 4 Ca x 2 balances 8 F x -1. Rock salt would balance
    // even without weights.
    const Case cases[] = {
        {"TiO2_rutile.cif", {"      Ti  :  4.00", "      O   : -2.00"}},
        {"CaTiO3.cif", {"      Ti1 :  4.00", "      Ca1 :  2.00", "      O1  : -2.00", "      O2  : -2.00"}},
        {"CaF2_fluorite.cif", {"      Ca1 :  2.00", "      F1  : -1.00"}},
        {"NaCl.cif", {"      NA1 :  1.00", "      CL2 : -1.00"}},
    };
    for (const Case& c : cases) {
        Folder dir;
        dir.write(c.file, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/" + c.file));
        const RunResult r = dir.run({}, std::string("READ_CIF ") + c.file + "\nGET_FORMAL_CHARGES\nxx\n");
        EXPECT_EQ(r.status, 0);
        // Cuts off the output of READ_CIF, so that only the keyword's own answer is searched.
        // Without the echo, find returns npos and substr throws, which fails the test.
        const std::string answer = r.out.substr(r.out.find(input("GET_FORMAL_CHARGES")));
        // The heading goes in first, so the charge lines count only when they come after it.
        std::vector<std::string> expected = {"   => Formal Charges: "};
        expected.insert(expected.end(), c.charges.begin(), c.charges.end());
        EXPECT_TRUE(in_order(answer, expected)) << c.file << "\n" << answer;
        // The right charge lines are not enough: the answer must also be without this error text.
        EXPECT_FALSE(holds(answer, "finished in error")) << c.file;
    }
}
