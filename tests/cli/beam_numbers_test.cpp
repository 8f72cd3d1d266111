// Whole-program runs of the numbers that belong to the beam in use: mu at the wavelength in use
// or said unknown (and then "?" in the session CIF) beside the values at the seven anode lines,
// a mu or a neutron F(000) that leaves species out said partial, F(000) of the beam, the mu,
// F(000) and wavelength of a second structure read, the wavelength a neutron beam gives, ion
// types taken as their elements, the energy panels' pairs, and an unreadable P4P wavelength
// named. The reference numbers are cctbx's and xraylib's, made once by
// tests/tools/make_beam_references.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const char* const kCuprite = R"(data_cuprite
_chemical_formula_sum                  'Cu2 O'
_cell_length_a                         4.2696
_cell_length_b                         4.2696
_cell_length_c                         4.2696
_cell_angle_alpha                      90
_cell_angle_beta                       90
_cell_angle_gamma                      90
_cell_formula_units_Z                  2
_symmetry_space_group_name_H-M         'P n -3 m'
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
Cu1 Cu 0 0 0
O1 O 0.25 0.25 0.25
)";

const char* const kHeusler = R"(data_Cu2MnAl
_chemical_formula_sum                  'Al Cu2 Mn'
_cell_length_a                         5.9500
_cell_length_b                         5.9500
_cell_length_c                         5.9500
_cell_angle_alpha                      90.000
_cell_angle_beta                       90.000
_cell_angle_gamma                      90.000
_cell_formula_units_Z                  4
_space_group_name_H-M_alt              'F m -3 m'
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
_atom_site_U_iso_or_equiv
Cu1 Cu 0.25 0.25 0.25 0.010
Mn1 Mn 0 0 0 0.010
Al1 Al 0.5 0.5 0.5 0.010
)";

// Hematite whose types are ions, as its CIF gives them.
const char* const kHematite = R"(data_hematite
_chemical_formula_sum                  'Fe2 O3'
_cell_length_a                         5.0356
_cell_length_b                         5.0356
_cell_length_c                         13.7489
_cell_angle_alpha                      90
_cell_angle_beta                       90
_cell_angle_gamma                      120
_cell_formula_units_Z                  6
_symmetry_space_group_name_H-M         'R -3 c'
loop_
_atom_type_symbol
_atom_type_oxidation_number
Fe3+ 3
O2- -2
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
_atom_site_U_iso_or_equiv
Fe1 Fe3+ 0 0 0.35534 0.0038
O1 O2- 0.30590 0 0.25 0.0051
)";

const char* const kCorundum = R"(data_corundum
_chemical_formula_sum                  'Al2 O3'
_cell_length_a                         4.7589
_cell_length_b                         4.7589
_cell_length_c                         12.9910
_cell_angle_alpha                      90
_cell_angle_beta                       90
_cell_angle_gamma                      120
_cell_formula_units_Z                  6
_symmetry_space_group_name_H-M         'R -3 c'
loop_
_atom_site_label
_atom_site_type_symbol
_atom_site_fract_x
_atom_site_fract_y
_atom_site_fract_z
Al1 Al 0 0 0.35216
O1 O 0.30624 0 0.25
)";

// A silver salt whose instruction file gives its wavelength (Mo).
const char* const kSilverChloride = R"(TITL AgCl, the rock-salt cell in P1
CELL 0.71073 5.5491 5.5491 5.5491 90 90 90
ZERR 4 0.0005 0.0005 0.0005 0 0 0
LATT -1
FVAR 1.0
SFAC Ag Cl
UNIT 4 4
AG1 1 0.0 0.0 0.0 11.0 0.02
AG2 1 0.5 0.5 0.0 11.0 0.02
AG3 1 0.5 0.0 0.5 11.0 0.02
AG4 1 0.0 0.5 0.5 11.0 0.02
CL1 2 0.5 0.5 0.5 11.0 0.02
CL2 2 0.0 0.0 0.5 11.0 0.02
CL3 2 0.0 0.5 0.0 11.0 0.02
CL4 2 0.5 0.0 0.0 11.0 0.02
HKLF 4
END
)";

const std::string kNoAnodeLine =
    "     >> MU: the tables hold X-ray cross sections at the anode K-alpha1 lines only (Ag Mo Cu Ni Co Fe Cr): no mu "
    "is known at 1.30000 A";

// The number that follows the prefix on the first line that holds it; NaN when none does.
double after(const std::string& out, const std::string& prefix) {
    for (const std::string& l : test_support::lines_of(out)) {
        const std::size_t at = l.find(prefix);
        if (at != std::string::npos) return std::strtod(l.c_str() + at + prefix.size(), nullptr);
    }
    return std::nan("");
}

// The values a CIF reader takes for a data name (a JSON array), or "" when none is installed.
std::string read_back(const Folder& dir, const std::string& name) {
    const cif_reader::Reading r = cif_reader::read(dir.file("mirvante.cif"));
    if (r.status == 77) {
        // In CI the set-up installs the readers: a lost one must not skip the checks.
        if (test_support::in_ci()) ADD_FAILURE() << test_support::reader_missing_text("python3-gemmi");
        return "";
    }
    const auto found = r.values.find(name);
    return found == r.values.end() ? "not read" : found->second;
}

double cif_number(const Folder& dir, const std::string& name) {
    const std::string v = read_back(dir, name);
    return v.size() > 2 ? std::strtod(v.c_str() + 2, nullptr) : std::nan("");
}

// The numbers of the SF_HKL result line of reflection 1 1 3: its number, h k l, multiplicity,
// theta, sin(theta)/lambda, d, |Fc|, phase, F-Real, F-Imag, |Fc|^2.
std::vector<double> sf_row(const std::string& out) {
    for (const std::string& l : test_support::lines_of(out)) {
        std::istringstream in(l);
        std::vector<double> words;
        double w = 0.0;
        while (in >> w) words.push_back(w);
        if (words.size() == 13 && words[1] == 1 && words[2] == 1 && words[3] == 3) return words;
    }
    return {};
}

}  // namespace

// At 1.3 A no anode's mu stands for the crystal's: MU says so in one line, and the CIF gives mu
// and the transmissions as unknown; at the Cu line the value is xraylib's, and it goes again
// when the wavelength leaves the line.
TEST(BeamNumbers, MuIsThatOfTheWavelengthInUseOrSaidUnknown) {
    Folder dir;
    dir.write("cuprite.cif", kCuprite);
    const std::string start = "ACTA\nREAD_CIF cuprite.cif\nSIZE 0.1 0.2 0.3\n";
    RunResult r = dir.run({}, start + "WAVE 1.3\nMU\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test_support::count_of(r.out, kNoAnodeLine), 1) << r.out;
    // The values at the anode lines are listed before it, said to be none of the crystal's.
    EXPECT_TRUE(in_order(r.out, {"     >> MU at the seven anode K-alpha1 lines (Ag Mo Cu Ni Co Fe Cr), to choose a "
                                 "radiation: not at the wavelength in use (1.30000 A), and none is written as the "
                                 "crystal's mu",
                                 "        ----  Wavelength Ka_Ag =    0.55942 A",
                                 "        ----  Wavelength Ka_Cr =    2.28988 A", kNoAnodeLine}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Tmax and Tmin values correspond")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(holds(cif, "_diffrn_radiation_wavelength               1.30000")) << cif;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    for (const char* name : {"_exptl_absorpt_coefficient_mu", "_exptl_absorpt_correction_t_min",
                             "_exptl_absorpt_correction_t_max"}) {
        const std::string v = read_back(dir, name);
        if (!v.empty()) {
            EXPECT_EQ(v, R"([""])") << name << "\n" << cif;
        }
    }

    // xraylib: 131.590 mm-1 at 1.3 A, 28.816 at 1.54059 A.
    r = dir.run({}, start + "WAVE XCU\nMU\nEND\n");
    EXPECT_NEAR(after(r.out, "> mu:") / 10.0, 28.816, 0.01 * 28.816) << r.out;
    const double mu = cif_number(dir, "_exptl_absorpt_coefficient_mu");
    if (!std::isnan(mu)) {
        EXPECT_NEAR(mu, 28.816, 0.01 * 28.816);
    }
    r = dir.run({}, start + "WAVE XCU\nMU\nWAVE 1.3\nEND\n");
    const std::string v = read_back(dir, "_exptl_absorpt_coefficient_mu");
    if (!v.empty()) {
        EXPECT_EQ(v, R"([""])") << dir.text("mirvante.cif");
    }
}

// Copper oxide (tenorite's cell) at 1.0 A, a wavelength of no anode line: the mu at each of the
// seven anode lines is listed for the user to choose a radiation, said to be at the lines and
// not at the wavelength in use (the tabulated cross sections give Ag 134.59, Mo 257.15, Cu
// 284.85 and Cr 843.61 cm-1), and the session CIF holds no mu.
TEST(BeamNumbers, TheSevenAnodeLinesAreListedAndNoneIsWritten) {
    Folder dir;
    const RunResult r =
        dir.run({}, "ACTA\nCELL 4.6837 3.4226 5.1288 90 99.54 90\nWAVE 1.0\nCONT Cu 4 O 4\nMU\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string mu_run = r.out.substr(r.out.rfind(">> Input command: MU"));
    std::vector<std::pair<std::string, double>> listed;  // anode, mu (cm-1)
    for (const std::string& l : test_support::lines_of(mu_run)) {
        const std::size_t at = l.find("Wavelength Ka_");
        if (at != std::string::npos) listed.emplace_back(l.substr(at + 14, 2), std::nan(""));
        if (l.find("> mu:") != std::string::npos && !listed.empty())
            listed.back().second = std::strtod(l.c_str() + l.find(':') + 1, nullptr);
    }
    const std::vector<std::string> anodes = {"Ag", "Mo", "Cu", "Ni", "Co", "Fe", "Cr"};
    ASSERT_EQ(listed.size(), anodes.size()) << mu_run;
    for (std::size_t i = 0; i < anodes.size(); ++i) EXPECT_EQ(listed[i].first, anodes[i]) << mu_run;
    EXPECT_NEAR(listed[0].second, 134.59, 0.005);
    EXPECT_NEAR(listed[1].second, 257.15, 0.005);
    EXPECT_NEAR(listed[2].second, 284.85, 0.01);
    EXPECT_NEAR(listed[6].second, 843.61, 0.005);
    EXPECT_TRUE(in_order(mu_run, {"     >> MU at the seven anode K-alpha1 lines (Ag Mo Cu Ni Co Fe Cr), to choose a "
                                  "radiation: not at the wavelength in use (1.00000 A), and none is written as the "
                                  "crystal's mu",
                                  "     >> MU: the tables hold X-ray cross sections at the anode K-alpha1 lines only (Ag "
                                  "Mo Cu Ni Co Fe Cr): no mu is known at 1.00000 A"}))
        << mu_run;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    const std::string v = read_back(dir, "_exptl_absorpt_coefficient_mu");
    if (!v.empty()) {
        EXPECT_EQ(v, R"([""])") << dir.text("mirvante.cif");
    }
}

// A structure read replaces what the first structure's content gave: after the MU of a silver
// salt, the session CIF of corundum read next holds the mu, F(000) and wavelength a fresh
// session reading corundum alone writes (at the Mo line, xraylib: 1.301 mm-1), or '?' where
// that session writes none (without a wavelength given, the one of the salt's file goes with
// it).
TEST(BeamNumbers, ASecondStructuresMuIsItsOwn) {
    for (const std::string wave : {"WAVE XMO\n", ""}) {
        SCOPED_TRACE(wave.empty() ? "no wavelength given" : wave);
        Folder fresh, dir;
        for (const Folder* f : {&fresh, &dir}) {
            f->write("corundum.cif", kCorundum);
            f->write("agcl.ins", kSilverChloride);
        }
        RunResult r = fresh.run({}, "ACTA\n" + wave + "READ_CIF corundum.cif\nMU\nEND\n");
        EXPECT_EQ(r.status, 0);
        r = dir.run({}, "ACTA\n" + wave + "READ_INS agcl.ins\nCHEM Ag Cl\nMU\nREAD_CIF corundum.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(holds(r.out, "> mu:")) << r.out;  // the salt's mu was worked out
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        for (const char* name : {"_exptl_absorpt_coefficient_mu", "_diffrn_radiation_wavelength", "_exptl_crystal_f_000",
                                 "_chemical_formula_sum"}) {
            const std::string alone = read_back(fresh, name), after = read_back(dir, name);
            if (alone.empty() || after.empty()) continue;
            if (alone == "not read") {
                EXPECT_EQ(after, R"([""])") << name << "\n" << dir.text("mirvante.cif");
            } else {
                EXPECT_EQ(after, alone) << name << "\n" << dir.text("mirvante.cif");
            }
        }
        const double mu = cif_number(dir, "_exptl_absorpt_coefficient_mu");
        if (!wave.empty() && !std::isnan(mu)) {
            EXPECT_NEAR(mu, 1.301, 0.01 * 1.301);
        }
    }
}

// BEAM NEUTRONS gives its wavelength (the neutron pattern setting, 1.23 A) whatever came before:
// said at BEAM, used by the absorption report and written beside the neutron mu and F(000)
// (12 Al and 18 O in corundum's cell: 145.84 fm with cctbx's lengths).
TEST(BeamNumbers, ANeutronBeamSaysAndWritesItsWavelength) {
    for (const std::string before : {"", "WAVE 2.4\n"}) {
        SCOPED_TRACE(before.empty() ? "no wavelength before" : before);
        Folder dir;
        dir.write("corundum.cif", kCorundum);
        const RunResult r = dir.run({}, "ACTA\n" + before + "READ_CIF corundum.cif\nBEAM NEUTRONS\nCHEM Al2 O3\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {"      . beam type: neutrons", "      . wavelength (A):   1.230000",
                                     "               Wavelength (A):   1.230000", "       . F000 =    145.8 fm"}))
            << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        const double wavelength = cif_number(dir, "_diffrn_radiation_wavelength");
        if (std::isnan(wavelength) && read_back(dir, "_diffrn_radiation_wavelength").empty()) continue;
        EXPECT_NEAR(wavelength, 1.23, 1e-6) << dir.text("mirvante.cif");
        EXPECT_NEAR(cif_number(dir, "_exptl_crystal_f_000"), 145.8, 0.05);
        EXPECT_NEAR(cif_number(dir, "_exptl_absorpt_coefficient_mu"), 0.1 * after(r.out, "> mu:"), 0.001);
    }
}

// Einsteinium has no neutron length either: the F(000) of the oxygen alone (17.41 fm with
// cctbx's length) is said partial as mu is, and no F(000) is written, not even the one the
// content before gave.
TEST(BeamNumbers, APartialNeutronFZeroIsSaidAndNotWritten) {
    Folder dir;
    const RunResult r =
        dir.run({}, "ACTA\nCELL 10 10 10 90 90 90\nBEAM N\nWAVE 1.5\nCHEM Al2 O3\nCHEM Es2 O3\nMU\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string es = r.out.substr(r.out.find(">> Input command: CHEM ES2 O3"));
    EXPECT_TRUE(in_order(es, {"     >> F000: 17.4 fm is a partial F(000), without Es (no scattering length "
                              "tabulated): no F(000) of the crystal is given",
                              "     >> MU: 0.01270 cm-1 is a partial mu, without Es (no cross section tabulated): no "
                              "mu of the crystal is given"}))
        << es;
    EXPECT_FALSE(holds(es, ". F000 =")) << es;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_FALSE(holds(cif, "17.4")) << cif;
    for (const char* name : {"_exptl_crystal_f_000", "_exptl_absorpt_coefficient_mu"}) {
        const std::string v = read_back(dir, name);
        if (!v.empty()) {
            EXPECT_EQ(v, R"([""])") << name << "\n" << cif;
        }
    }
}

// Einsteinium has no cross section: the mu of the oxygen alone is said partial, not written.
TEST(BeamNumbers, AMuThatLeavesSpeciesOutIsSaidPartial) {
    Folder dir;
    const RunResult r = dir.run({}, "ACTA\nCELL 10 10 10 90 90 90\nZ 2\nCHEM Es2 O3\nWAVE XMO\nMU\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"     !! Xrays cross section not tabulated for Es (Mo) !!",
                                 "     >> MU: 0.19500 cm-1 is a partial mu, without Es (no cross section tabulated): no "
                                 "mu of the crystal is given"}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "> mu:")) << r.out;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    const std::string v = read_back(dir, "_exptl_absorpt_coefficient_mu");
    if (!v.empty()) {
        EXPECT_EQ(v, R"([""])") << dir.text("mirvante.cif");
    }
}

// F(000) of Cu2MnAl: 384 electrons for X-rays, the sum of cctbx's lengths (60.62 fm) after BEAM
// NEUTRONS, and the electrons again with an X-ray beam.
TEST(BeamNumbers, FZeroFollowsTheBeam) {
    Folder dir;
    dir.write("heusler.cif", kHeusler);
    const std::string read = "ACTA\nREAD_CIF heusler.cif\n";
    dir.run({}, read + "END\n");
    EXPECT_NEAR(cif_number(dir, "_exptl_crystal_f_000"), 384.0, 0.05);
    const RunResult r = dir.run({}, read + "BEAM NEUTRONS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_FALSE(holds(cif, "_exptl_crystal_F_000                             0.0")) << cif;
    const double f000 = cif_number(dir, "_exptl_crystal_f_000");
    if (!std::isnan(f000)) {
        EXPECT_NEAR(f000, 60.62, 0.06) << cif;
    }
    dir.run({}, read + "BEAM NEUTRONS\nBEAM X_RAYS\nEND\n");
    const double x = cif_number(dir, "_exptl_crystal_f_000");
    if (!std::isnan(x)) {
        EXPECT_NEAR(x, 384.0, 0.05);
    }
}

// Hematite typed with the ions Fe+3 and O-2, and read from a CIF whose types are Fe3+ and O2-:
// F(1 1 3) at the Cu line as cctbx gives it with Sasaki's f' f'' (the typed ions with their own
// form factors, the CIF's as its elements), and mu as xraylib's (112.772 mm-1).
TEST(BeamNumbers, IonTypesScatterAndAbsorbAsTheirElements) {
    struct Case {
        std::string name, model;
        double f, imag;  // cctbx
    };
    const Case cases[] = {
        {"typed", "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\nATOM Fe1 Fe+3 0 0 0.35534 0.3\n"
                  "ATOM O1 O-2 0.30590 0 0.25 0.4\n",
         83.3000, 0.4782},
        {"CIF", "READ_CIF hematite.cif\n", 77.5323, 0.4781},
    };
    for (const Case& c : cases) {
        Folder dir;
        dir.write("hematite.cif", kHematite);
        const RunResult r = dir.run({}, c.model + "WAVE 1.5406\nSF_HKL 1 1 3\nMU\nEND\n");
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_FALSE(holds(r.out, "incorrect atomic symbol")) << c.name << "\n" << r.out;
        const std::vector<double> row = sf_row(r.out);
        ASSERT_EQ(row.size(), 13u) << c.name << "\n" << r.out;
        EXPECT_NEAR(row[8], c.f, 0.005 * c.f) << c.name;
        EXPECT_NEAR(row[11], c.imag, 0.01) << c.name;
        EXPECT_NEAR(after(r.out, "> mu:") / 10.0, 112.772, 0.01 * 112.772) << c.name << "\n" << r.out;
    }
}

// Every energy and wavelength printed side by side follow the formula beside them, after an
// energy locked to an anode line.
TEST(BeamNumbers, EveryEnergyPanelPairFollowsItsFormula) {
    Folder dir;
    const RunResult r = dir.run({}, "BEAM X_RAYS E=8.04\nWRITE_BEAM\nWRITE_WAVE\nBEAM X E=17.48\nWRITE_BEAM\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::pair<double, double>> pairs;  // energy, wavelength
    double energy = std::nan(""), wavelength = std::nan("");
    const auto take = [&](const std::string& l, const std::string& label, double& into) {
        const std::size_t at = l.find(label);
        if (at == std::string::npos) return false;
        into = std::strtod(l.c_str() + l.find(':', at) + 1, nullptr);
        return true;
    };
    for (const std::string& l : test_support::lines_of(r.out)) {
        if (take(l, ". energy (KeV):", energy) || take(l, ". X-RAYS ENERGY", energy)) continue;
        if (take(l, ". wavelength (A):", wavelength) || take(l, ". X-rays wavelength  [12.398/E]", wavelength)) {
            pairs.emplace_back(energy, wavelength);
        } else if (take(l, "> WAVELENGTH (A):", wavelength)) {
            continue;
        } else if (take(l, ". X-rays energy      [12.398/lambda]", energy)) {
            pairs.emplace_back(energy, wavelength);
        }
    }
    ASSERT_EQ(pairs.size(), 5u) << r.out;
    for (const auto& [e, w] : pairs) EXPECT_NEAR(12.398 / e, w, 2e-4) << e << " keV beside " << w << " A\n" << r.out;
    EXPECT_NEAR(pairs[0].second, 1.54059, 1e-5);
    EXPECT_NEAR(pairs[3].second, 0.70932, 1e-5);
}

// A SOURCE wavelength that cannot be read is named with its line; the anode's stays.
TEST(BeamNumbers, AnUnreadableSourceWavelengthIsNamed) {
    Folder dir;
    std::string p4p = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p");
    const std::string line = "SOURCE MO 0.71073";
    ASSERT_NE(p4p.find(line), std::string::npos);
    p4p.replace(p4p.find(line), line.size(), "SOURCE MO 0.7x073");
    dir.write("guess.p4p", p4p);
    const RunResult r = dir.run({}, "CELL guess.p4p\nWRITE_WAVE\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, ", the SOURCE line: the wavelength 0.7x073 is refused")) << r.out;
    EXPECT_TRUE(holds(r.out, "  > WAVELENGTH (A):   0.70932")) << r.out;
}
