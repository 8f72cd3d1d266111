// A structure and a crystal given as keywords, at the prompt and as a command file: the typed
// model is the structure of its CIF under either occupancy convention, whatever the order of its
// atoms; the keyword file written from it holds every occupancy; and a value no structure or
// crystal can have (an occupancy, an element, a Z, a cell, a size, a formula) is said on its line,
// while what depends on it is computed from the value in use or not at all.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"
#include "session_compare.h"

namespace {

using Folder = test_support::RunFolderWithEmptySettings;
using test_support::RunResult;
using test_support::framed;
using test_support::holds;
using test_support::info;
using test_support::input_echo;
using test_support::lines_of;

const std::string kData = MIRVANTE_TEST_DATA;

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using test_support::words_of;

std::string tail(const std::string& out, std::size_t size = 3000) {
    return out.size() <= size ? out : "..." + out.substr(out.size() - size);
}

const char* setting_file(int occ_type) { return occ_type == 1 ? "[OPTIONS]\nAtomOccType = 1\n" : ""; }

// MgAl2O4 as tests/data/cif/spinel_partly_inverse.cif gives it, in its order: the 8a site that
// Mg and Al share comes first. B is 8 pi^2 times the file's U.
struct Site {
    const char* label;
    const char* type;
    const char* xyz;
    const char* b;
    double occupancy;  // chemical
    int multiplicity;
};
const Site kSpinel[] = {
    {"Mg1", "Mg", "0.125 0.125 0.125", "0.47374", 0.782, 8}, {"Al1", "Al", "0.125 0.125 0.125", "0.47374", 0.218, 8},
    {"Al2", "Al", "0.5 0.5 0.5", "0.41058", 0.891, 16},      {"Mg2", "Mg", "0.5 0.5 0.5", "0.41058", 0.109, 16},
    {"O1", "O", "0.2624 0.2624 0.2624", "0.59218", 1.0, 32},
};
constexpr int kGeneral = 192;  // F d -3 m

// The model typed as keywords; under AtomOccType 1 an ATOM line carries the crystallographic
// occupancy, the chemical one times m / M.
std::string typed_spinel(int occ_type) {
    std::string s = "CELL 8.0832 8.0832 8.0832 90 90 90\nSPGR F d -3 m :2\n";
    for (const Site& a : kSpinel) {
        const double occ = occ_type == 1 ? a.occupancy * a.multiplicity / kGeneral : a.occupancy;
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", occ);
        s += std::string("ATOM ") + a.label + " " + a.type + " " + a.xyz + " " + a.b + " " + number + "\n";
    }
    return s + "WAVE 0.70932\n";
}

// |F| of the reflections by cctbx from the CIF, computed once:
//   xs = iotbx.cif.reader(file_path="spinel_partly_inverse.cif").build_crystal_structures()[...]
//   xs.scattering_type_registry(table="it1992"); xs.set_inelastic_form_factors(photon=0.70932,
//   table="sasaki"); miller.set(xs.crystal_symmetry(), indices, anomalous_flag=True)
//   .structure_factors_from_scatterers(xs, algorithm="direct").f_calc()
struct Reference {
    const char* hkl;
    double f;
};
const Reference kSpinelF[] = {
    {"1 1 1", 54.979},  {"2 2 0", 77.415},  {"3 1 1", 113.293}, {"2 2 2", 21.180},  {"4 0 0", 211.409},
    {"3 3 1", 5.303},   {"4 2 2", 55.035},  {"5 1 1", 128.116}, {"4 4 0", 258.181}, {"5 3 1", 28.761},
    {"6 2 0", 41.789},  {"5 3 3", 81.363},  {"4 4 4", 120.379}, {"7 3 1", 49.469},  {"8 0 0", 173.825},
};

std::string sf_lines() {
    std::string s;
    for (const Reference& r : kSpinelF) s += std::string("SF_HKL ") + r.hkl + "\n";
    return s;
}

// |Fc| of each reflection that SF_HKL printed, by its indices "h k l".
std::map<std::string, double> factors_of(const std::string& out) {
    std::map<std::string, double> f;
    bool table = false;
    for (const std::string& l : lines_of(out)) {
        if (l.find("|Fc|") != std::string::npos && l.find("Phase") != std::string::npos) {
            table = true;
            continue;
        }
        const std::vector<std::string> w = words_of(l);
        if (!table || w.size() < 12) continue;
        f[w[1] + " " + w[2] + " " + w[3]] = std::stod(w[8]);
        table = false;
    }
    return f;
}

void expect_spinel_factors(const std::string& out, const std::string& what) {
    const std::map<std::string, double> f = factors_of(out);
    for (const Reference& r : kSpinelF) {
        const auto it = f.find(r.hkl);
        ASSERT_NE(it, f.end()) << what << ": no |F(" << r.hkl << ")|\n" << tail(out);
        EXPECT_NEAR(it->second, r.f, 2e-3 * r.f + 0.01) << what << ": |F(" << r.hkl << ")|";
    }
}

// The chemical occupancy of each atom in the LST_ATOMS listing, by label.
std::map<std::string, double> listed_occupancies(const std::string& out) {
    std::map<std::string, double> occ;
    const std::size_t from = out.rfind("> ATOMS LIST:");
    if (from == std::string::npos) return occ;
    for (const std::string& l : lines_of(out.substr(from))) {
        const std::vector<std::string> w = words_of(l);
        if (w.size() != 10 || w[0].find_first_not_of("0123456789") != std::string::npos) continue;
        occ[w[1]] = std::stod(w[8]);
    }
    return occ;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A run of the keywords at the prompt or as a command file.
RunResult run_keywords(const Folder& dir, const std::string& keywords, bool as_file) {
    if (!as_file) return dir.run({}, keywords + "END\n");
    dir.write("job.cfl", keywords + "END\n");
    return dir.run({"job.cfl"}, "");
}

// Spinel typed in its CIF's order, under either convention, at the prompt and as a command file:
// the |F| of cctbx, the content of the cell (8 Mg, 16 Al, 32 O) in the instruction file, each
// atom's own occupancy and none above 1, in the listing and in the session's CIF; then its
// keyword file written and run, the same |F|.
TEST(TypedStructure, ASharedFirstSiteKeepsItsOccupanciesUnderEitherConvention) {
    for (int occ_type : {0, 1}) {
        for (bool as_file : {false, true}) {
            const std::string what =
                std::string("AtomOccType ") + std::to_string(occ_type) + (as_file ? ", command file" : ", prompt");
            SCOPED_TRACE(what);
            Folder dir;
            dir.write("mirvante.ini", setting_file(occ_type));
            const RunResult r = run_keywords(
                dir, "ACTA\n" + typed_spinel(occ_type) + sf_lines() + "LST_ATOMS\nCREATE_INS\nCREATE_CFL\n", as_file);
            EXPECT_EQ(r.status, 0);
            expect_spinel_factors(r.out, what);

            const std::map<std::string, double> occ = listed_occupancies(r.out);
            ASSERT_EQ(occ.size(), std::size(kSpinel)) << tail(r.out);
            for (const Site& a : kSpinel) {
                const auto it = occ.find(upper(a.label));
                ASSERT_NE(it, occ.end()) << a.label;
                EXPECT_NEAR(it->second, a.occupancy, 2e-4) << a.label;
            }

            // The session's CIF holds the same occupancies, in its one atom loop.
            const cif_reader::Reading session = cif_reader::read(dir.file("mirvante.cif"));
            if (session.status != 77) {
                ASSERT_EQ(session.status, 0) << session.out;
                std::string expected = "[";
                for (const Site& a : kSpinel) {
                    char number[16];
                    std::snprintf(number, sizeof number, "\"%.5f\"", a.occupancy);
                    expected += std::string(expected.size() > 1 ? ", " : "") + number;
                }
                EXPECT_EQ(session.values.count("_atom_site_occupancy") ? session.values.at("_atom_site_occupancy") : "",
                          expected + "]")
                    << session.out;
            }

            const std::string ins = test_support::created_file(r.out, ".ins");
            ASSERT_NE(ins, "") << tail(r.out);
            bool unit = false;
            for (const std::string& l : lines_of(dir.text(ins)))
                if (l.rfind("UNIT", 0) == 0) unit = words_of(l) == std::vector<std::string>{"UNIT", "8", "16", "32"};
            EXPECT_TRUE(unit) << dir.text(ins);

            const std::string cfl = test_support::created_file(r.out, ".cfl");
            ASSERT_NE(cfl, "") << tail(r.out);
            std::string commands;
            for (const std::string& l : lines_of(dir.text(cfl)))
                if (upper(l).rfind("END", 0) != 0) commands += l + "\n";
            Folder again;
            again.write("mirvante.ini", setting_file(occ_type));
            again.write("spinel.cfl", commands + sf_lines() + "END\n");
            const RunResult back = again.run({"spinel.cfl"}, "");
            expect_spinel_factors(back.out, what + ", its keyword file run");
            const std::map<std::string, double> before = factors_of(r.out), after = factors_of(back.out);
            for (const auto& [hkl, f] : before) EXPECT_NEAR(after.at(hkl), f, 1e-4 * f + 0.01) << hkl;
        }
    }
}

// An occupancy below 0 or above 1 and a type that names no element are said on their line; a
// line whose fields are separated by tabs is read as with blanks. The atom of occupancy 1.5 is
// kept, and the keyword file holds it: run, it gives the |F| of the model it came from; the atom
// of no element is refused.
TEST(TypedStructure, ImpossibleValuesAreSaidOnTheirLine) {
    Folder dir;
    const std::string salt = "CELL 5.6393 5.6393 5.6393 90 90 90\nSPGR F m -3 m\nATOM Na1 Na 0 0 0 1.0\n"
                             "ATOM Cl1 Cl 0.5 0.5 0.5 1.0\n";
    const RunResult r = dir.run({}, salt +
                                        "ATOM Cl2 Cl 0.25 0.25 0.25 1.0 1.5\n"
                                        "ATOM Cl3 Cl 0.25 0.25 0.25 1.0 -0.3\n"
                                        "ATOM Xx1 Xx 0.1 0.1 0.1\n"
                                        "ATOM\tK1\tK\t0.3\t0.3\t0.3\t1.0\t0.5\n"
                                        "END\n");
    EXPECT_TRUE(holds(r.out, input_echo("ATOM CL2 CL 0.25 0.25 0.25 1.0 1.5") +
                                 framed("  Warning: the occupancy of CL2 (1.5000) is above 1: kept as typed !")))
        << tail(r.out);
    EXPECT_TRUE(holds(r.out, framed("  Warning: the occupancy of CL3 (-0.3000) is below 0: kept as typed !"))) << tail(r.out);
    EXPECT_TRUE(holds(r.out, info("") + info("   !!! XX: incorrect atomic symbol !!!") +
                                 info(" ! ATOM XX1 refused: the model stays as it was !")))
        << tail(r.out);
    EXPECT_FALSE(holds(r.out, "  > ATOM:    XX1")) << tail(r.out);
    EXPECT_TRUE(holds(r.out, "  > ATOM:     K1     K  0.300000  0.300000  0.300000")) << tail(r.out);
    EXPECT_FALSE(holds(r.out, "arguments are mandatory")) << tail(r.out);

    Folder kept;
    const RunResult written = kept.run({}, salt + "ATOM Cl2 Cl 0.25 0.25 0.25 1.0 1.5\nWAVE 0.70932\nSF_HKL 2 0 0\nCREATE_CFL\nEND\n");
    const std::string cfl = test_support::created_file(written.out, ".cfl");
    ASSERT_NE(cfl, "") << tail(written.out);
    std::string commands;
    for (const std::string& l : lines_of(kept.text(cfl)))
        if (upper(l).rfind("END", 0) != 0) commands += l + "\n";
    kept.write("again.cfl", commands + "SF_HKL 2 0 0\nEND\n");
    const RunResult back = kept.run({"again.cfl"}, "");
    const std::map<std::string, double> before = factors_of(written.out), after = factors_of(back.out);
    ASSERT_EQ(before.count("2 0 0"), 1u) << tail(written.out);
    ASSERT_EQ(after.count("2 0 0"), 1u) << tail(back.out);
    EXPECT_NEAR(after.at("2 0 0"), before.at("2 0 0"), 0.01);
}

// A negative occupancy is kept with its warning, and the formula then holds the negative count
// whole, as the instruction file's UNIT does: never a field of asterisks. The counts per formula
// unit are cctbx's content of the session CIF's atoms divided by Z 4 (Fe -48.0000 and
// -479.0400 in the cell, from tests/tools/model_read.py cif mirvante.cif).
TEST(TypedStructure, ANegativeOccupancyGivesItsCountWholeInTheFormula) {
    const struct {
        const char* occupancy;
        const char* formula;
        const char* unit;
    } cases[] = {{"-0.5", "Na1 Cl1 Fe-12", "UNIT 4 4 -48"}, {"-4.99", "Na1 Cl1 Fe-119.76", "UNIT 4 4 -479.04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.occupancy);
        Folder dir;
        dir.write("NaCl.cif", read_text(kData + "/cif/NaCl.cif"));
        const RunResult r = dir.run({}, std::string("ACTA\nREAD_CIF NaCl.cif\nATOM X1 Fe 0.1 0.2 0.3 1 ") + c.occupancy +
                                            "\nCREATE_INS\nWRITE_CHEM\nEND\n");
        EXPECT_TRUE(holds(r.out, "is below 0: kept as typed !")) << tail(r.out);
        EXPECT_TRUE(holds(r.out, std::string("      . formula                                     : ") + c.formula + "\n"))
            << tail(r.out);
        EXPECT_TRUE(holds(dir.text("NaCl_CIF.INS"), std::string("\n") + c.unit + "\n")) << dir.text("NaCl_CIF.INS");
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        const cif_reader::Reading cif = cif_reader::read(dir.file("mirvante.cif"));
        if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "no CIF reader installed";
        ASSERT_EQ(cif.status, 0) << cif.out;
        cif_reader::expect_values(cif, {{"_chemical_formula_sum", std::string("[\"") + c.formula + "\"]"}});
    }
}

// A species typed after one of negative occupancy reaches the formula, its weight and every
// file that carries them, as it does typed before it: the content is one whatever the order.
// cctbx's content of the session CIF's atoms (tests/tools/model_read.py cif mirvante.cif):
// Co 19.2 and Fe -19.2 in the cell beside Na 4 and Cl 4, so per formula unit (Z 4) Co4.80 and
// Fe-4.80; the weight with gemmi's element masses, 22.98977 + 35.453 + 4.8 * (58.933194 -
// 55.845) = 73.27; the electrons 11 + 17 + 4.8 * (27 - 26) = 32.8 a formula unit, 32 whole and
// F(000) 131.2; the density 4 * 73.27 / (0.6022 * 5.6393^3) = 2.714. Between the two atoms the
// content with Fe alone weighs below nothing, and no density stands beside it.
TEST(TypedStructure, ASpeciesTypedAfterANegativeOccupancyReachesTheFormula) {
    const std::string fe = "ATOM X1 Fe 0.1 0.2 0.3 1 -0.2\n", co = "ATOM X2 Co 0.15 0.25 0.35 1 0.2\n";
    const struct {
        std::string first, second;
        const char* formula;
        const char* unit;
        const char* cfl_unit;
    } cases[] = {{fe, co, "Na1 Cl1 Fe-4.80 Co4.80", "UNIT 4 4 -19.2 19.2", "UNIT     4.0    4.0  -19.2   19.2"},
                 {co, fe, "Na1 Cl1 Co4.80 Fe-4.80", "UNIT 4 4 19.2 -19.2", "UNIT     4.0    4.0   19.2  -19.2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Folder dir;
        dir.write("NaCl.cif", read_text(kData + "/cif/NaCl.cif"));
        const RunResult r = dir.run({}, "ACTA\nREAD_CIF NaCl.cif\n" + c.first + "WRITE_CHEM\n" + c.second +
                                            "WRITE_CHEM\nCREATE_INS\nCREATE_CFL\nEND\n");
        const std::size_t last = r.out.rfind("Input command: WRITE_CHEM");
        ASSERT_NE(last, std::string::npos) << tail(r.out);
        const std::string between = r.out.substr(0, last).substr(r.out.find("Input command: WRITE_CHEM")),
                          after = r.out.substr(last);
        if (c.first == fe) {
            EXPECT_TRUE(holds(between, "      . weight                                      :  -209.61\n")) << between;
            EXPECT_FALSE(holds(between, ". density")) << between;
        }
        EXPECT_TRUE(holds(after, std::string("      . formula                                     : ") + c.formula + "\n"))
            << tail(r.out);
        EXPECT_TRUE(holds(after, "      . weight                                      :    73.27\n")) << tail(r.out);
        EXPECT_TRUE(holds(after, "      . density                                     :     2.714\n")) << tail(r.out);
        EXPECT_TRUE(holds(after, "      . total number of electrons in the molecule   :     32\n")) << tail(r.out);
        EXPECT_TRUE(holds(dir.text("NaCl_CIF.INS"), std::string("\n") + c.unit + "\n")) << dir.text("NaCl_CIF.INS");
        EXPECT_TRUE(holds(dir.text("NaCl_CIF.CFL"), std::string("\n") + c.cfl_unit + "\n")) << dir.text("NaCl_CIF.CFL");
        const cif_reader::Reading cif = cif_reader::read(dir.file("mirvante.cif"));
        if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "no CIF reader installed";
        ASSERT_EQ(cif.status, 0) << cif.out;
        cif_reader::expect_values(cif, {{"_chemical_formula_sum", std::string("[\"") + c.formula + "\"]"},
                                        {"_chemical_formula_weight", "[\"73.27\"]"},
                                        {"_exptl_crystal_f_000", "[\"131.2\"]"}});
    }
}

// Species whose occupancies cancel (the file's Na and Cl, each met by an atom of occupancy -1 on
// its site) drop out of the formula, and the rest stays in it, in every order of the typed atoms:
// what is left is the Co of the general position, 96 x 0.2 = 19.2 in the cell, Co4.80 per formula
// unit (Z 4). Its weight with cctbx's element weight (tiny_pse Co 58.93300): 4.8 x 58.933 = 282.88;
// the density 4 x 282.88 / (0.602214 x 5.6393^3) = 10.477; the electrons 4.8 x 27 = 129.6, 129
// whole, F(000) 4 x 129.6 = 518.4.
TEST(TypedStructure, SpeciesThatCancelLeaveTheFormulaOfTheRest) {
    const std::string na = "ATOM X1 Na 0 0 0 1 -1\n", cl = "ATOM X2 Cl 0.5 0.5 0.5 1 -1\n",
                      co = "ATOM X3 Co 0.1 0.2 0.3 1 0.2\n";
    for (const std::string& atoms : {na + cl + co, co + na + cl, na + co + cl, cl + na + co}) {
        SCOPED_TRACE(atoms);
        Folder dir;
        dir.write("NaCl.cif", read_text(kData + "/cif/NaCl.cif"));
        const RunResult r = dir.run({}, "ACTA\nREAD_CIF NaCl.cif\n" + atoms + "WRITE_CHEM\nEND\n");
        const std::string after = r.out.substr(std::min(r.out.rfind("Input command: WRITE_CHEM"), r.out.size()));
        EXPECT_FALSE(holds(after, "Chemical formula not known !")) << tail(r.out);
        EXPECT_TRUE(holds(after, "      . formula                                     : Co4.80\n")) << tail(r.out);
        EXPECT_TRUE(holds(after, "      . weight                                      :   282.88\n")) << tail(r.out);
        EXPECT_TRUE(holds(after, "      . density                                     :    10.477\n")) << tail(r.out);
        EXPECT_TRUE(holds(after, "      . total number of electrons in the molecule   :    129\n")) << tail(r.out);
        const cif_reader::Reading cif = cif_reader::read(dir.file("mirvante.cif"));
        if (cif.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "no CIF reader installed";
        ASSERT_EQ(cif.status, 0) << cif.out;
        cif_reader::expect_values(cif, {{"_chemical_formula_sum", "[\"Co4.80\"]"},
                                        {"_chemical_formula_weight", "[\"282.88\"]"},
                                        {"_exptl_crystal_f_000", "[\"518.4\"]"}});
    }
}

// The numbers that follow each place of the mark in the output.
std::vector<double> values_after(const std::string& out, const std::string& mark) {
    std::vector<double> v;
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
        std::istringstream in(out.substr(at + mark.size()));
        double x = 0;
        if (in >> x) v.push_back(x);
    }
    return v;
}

// A Z and a cell no crystal has are refused by name; the ones in use stay,
// and MU and the molecular panel after them give the mu, F(000), content and density of those.
TEST(TypedCrystal, ARefusedZOrCellLeavesTheOneInUse) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 10 11 12 90 95 90\nWAVE XMO\nCHEM C6 H6\nZUNIT 2\nMU\n"
                                    "ZUNIT -2\nMU\nZUNIT 0\nMU\nCELL 5 5 -5 90 90 90\nWRITE_CELL\nMU\nWRITE_CHEM\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(holds(r.out, framed("  !! ZUNIT: -2 is no number of formula units (they lie within 0.1 to 999), refused; the Z in use stays 2.00 !!"))) << tail(r.out);
    EXPECT_TRUE(holds(r.out, framed("  !! ZUNIT: 0 is no number of formula units (they lie within 0.1 to 999), refused; the Z in use stays 2.00 !!"))) << tail(r.out);
    EXPECT_TRUE(holds(r.out, info("  > The cell in use stays:      10.0000     11.0000     12.0000      90.000      95.000      90.000")))
        << tail(r.out);
    EXPECT_TRUE(holds(r.out.substr(r.out.rfind("Input command: WRITE_CELL")), ".     c =     12.00000 A")) << tail(r.out);
    // From ZUNIT 2 on (CHEM alone reports the content of Z = 1).
    const std::string from_z = r.out.substr(r.out.find("Input command: ZUNIT 2"));
    const std::vector<double> mu = values_after(from_z, "> mu:");
    ASSERT_GE(mu.size(), 4u) << tail(r.out);
    for (double m : mu) EXPECT_NEAR(m, mu[0], 1e-5);
    EXPECT_GT(mu[0], 0.0);
    // C6H6: 42 electrons a formula unit, two units.
    const std::vector<double> f000 = values_after(from_z, ". F000                            =");
    ASSERT_GE(f000.size(), 4u) << tail(r.out);
    for (double f : f000) EXPECT_DOUBLE_EQ(f, 84.0);
    // The panel of the formula's cell: two units, twice the density of one (78.11 / (0.6022 V)).
    const std::string panel = r.out.substr(r.out.rfind("Input command: WRITE_CHEM"));
    EXPECT_TRUE(holds(panel, info("    . number of formula units                     :   2"))) << panel;
    EXPECT_TRUE(holds(panel, info("    . content                                     :  C    12.00 H    12.00"))) << panel;
    const std::vector<double> density = values_after(panel, ". density                                     :");
    ASSERT_EQ(density.size(), 1u) << panel;
    EXPECT_NEAR(density[0], 2 * 78.114 / (0.60221 * 1314.98), 0.001);
}

// A CIF without _cell_formula_units_Z whose formula is written for three units (fluorite as
// 'Ca3 F6'): Z is derived as 1.33, and the density, F(000) and panels all take it. cctbx of the
// same file: xs.crystal_density() 3.1813, xs.f_000() 151.98.
TEST(TypedCrystal, ADerivedZThatIsNotWholeGivesEveryNumberOfThePanel) {
    std::string cif;
    for (const std::string& l : lines_of(read_text(kData + "/real/cif/CaF2_fluorite.cif"))) {
        if (l.rfind("_cell_formula_units_Z", 0) == 0) continue;
        cif += l + "\n";
        if (l.rfind("_chemical_name_mineral", 0) == 0) cif += "_chemical_formula_sum              'Ca3 F6'\n";
    }
    Folder dir;
    dir.write("fluorite.cif", cif);
    const RunResult r = dir.run({}, "READ_CIF fluorite.cif\nWAVE XMO\nMU\nWRITE_CHEM\nWRITE_Z\nEND\n");
    EXPECT_TRUE(holds(r.out, "Z derived from the atom sites and \"_chemical_formula_sum\": 1.33")) << tail(r.out);
    const std::vector<double> density = values_after(r.out, "Density (g/cm3)                                     =");
    ASSERT_FALSE(density.empty()) << tail(r.out);
    EXPECT_NEAR(density[0], 3.1813, 0.002);
    const std::vector<double> f000 = values_after(r.out, ". F000 =");
    ASSERT_FALSE(f000.empty()) << tail(r.out);
    EXPECT_NEAR(f000[0], 151.98, 0.1);
    EXPECT_TRUE(holds(r.out, info("    . number of formula units                     :   1.33"))) << tail(r.out);
    EXPECT_TRUE(holds(r.out, info("    . density                                     :     3.182"))) << tail(r.out);
    EXPECT_TRUE(holds(r.out, info("  > Z unit number of molecular unit) =   1.33"))) << tail(r.out);
}

// A size no crystal has is refused by name: after the first, MU computes no
// transmission and the session CIF holds none; after the second, the size in use stays, and the
// CIF holds the transmissions the panel shows for it.
TEST(TypedCrystal, ASizeNoCrystalHasIsRefused) {
    Folder dir;
    const std::string start = "ACTA\nCELL 10 11 12 90 95 90\nWAVE XMO\nCHEM C6 H6\nZUNIT 4\n";
    const RunResult first = dir.run({}, start + "SIZE -0.1 0.2 0.3\nMU\nEND\n");
    EXPECT_TRUE(holds(first.out, framed("  !! SIZE: -0.1 is no crystal dimension (they lie within 0.00001 to 100 mm), refused; "
                                        "no size is in use !!")))
        << tail(first.out);
    EXPECT_FALSE(holds(first.out, "of transmission")) << tail(first.out);
    EXPECT_FALSE(holds(dir.text("mirvante.cif"), "_exptl_absorpt_correction_T_m")) << dir.text("mirvante.cif");

    Folder again;
    const RunResult r = again.run({}, start + "SIZE 0.1 0.2 0.3\nMU\nSIZE 1e30 1e30 1e30\nMU\nEND\n");
    EXPECT_TRUE(holds(r.out, framed("  !! SIZE: 1e30 is no crystal dimension (they lie within 0.00001 to 100 mm), refused; "
                                    "the size in use stays !!")))
        << tail(r.out);
    EXPECT_FALSE(holds(r.out, "Infinity")) << tail(r.out);
    const std::vector<double> t_min = values_after(r.out, ". Min of transmission (for x =   0.3000 mm) =");
    const std::vector<double> t_max = values_after(r.out, ". Max of transmission (for x =   0.1000 mm) =");
    ASSERT_EQ(t_min.size(), 2u) << tail(r.out);
    ASSERT_EQ(t_max.size(), 2u) << tail(r.out);
    const cif_reader::Reading cif = cif_reader::read(again.file("mirvante.cif"));
    if (cif.status == 77) GTEST_SKIP() << "no CIF reader installed";
    ASSERT_EQ(cif.status, 0) << cif.out;
    const auto number = [&cif](const std::string& name) {
        const auto it = cif.values.find(name);
        if (it == cif.values.end()) return -1.0;
        const std::size_t q = it->second.find_first_of("0123456789");
        return q == std::string::npos ? -1.0 : std::stod(it->second.substr(q));
    };
    EXPECT_NEAR(number("_exptl_absorpt_correction_t_min"), t_min.back(), 6e-4) << cif.out;
    EXPECT_NEAR(number("_exptl_absorpt_correction_t_max"), t_max.back(), 6e-4) << cif.out;
    EXPECT_NEAR(number("_exptl_crystal_size_max"), 0.3, 1e-6) << cif.out;
}

// A formula with a symbol the element table lacks is refused with the symbol named, and MU
// without a content says so and prints no mu; the same after an SFAC line whose UNIT line is
// refused.
TEST(TypedCrystal, AFormulaRefusedNamesItsSymbolAndMuWithoutContentComputesNothing) {
    const std::string no_content =
        "   Cell content is mandatory for a absorption coefficient calculation. Please enter CONT, SFAC/UNIT, CHEM "
        "and ZUNIT or ATOM keywords: no mu is computed.\n";
    struct Road {
        const char* keywords;
        const char* said;
    };
    const Road roads[] = {{"CHEM C6 H6 Xx2\nZUNIT 4\n", "   !!! Xx: incorrect atomic symbol !!!"},
                          {"SFAC C H\n24 x\n", " ! Wrong format for UNIT line !"}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.keywords);
        Folder dir;
        const RunResult r = dir.run({}, std::string("CELL 10 11 12 90 95 90\nWAVE XMO\n") + road.keywords + "MU\nEND\n");
        EXPECT_TRUE(holds(r.out, info(road.said))) << tail(r.out);
        EXPECT_TRUE(holds(r.out, no_content)) << tail(r.out);
        EXPECT_FALSE(holds(r.out, "> mu:")) << tail(r.out);
    }
}

}  // namespace

// An atom whose species the program cannot identify is refused whole, after a structure read as
// on typed atoms: every keyword that shows the model and every file written after it are as in
// the session without the line (no nameless species, no atom of 96 sites, no "XX" card).
TEST(TypedStructure, AnAtomOfAnUnknownSpeciesIsRefusedWhole) {
    for (const std::string file : {"cif/NaCl.cif", "cif/TiO2_rutile.cif"}) {
        SCOPED_TRACE(file);
        const test_support::PlacedFiles placed = test_support::real_test_files({file});
        const std::vector<std::string> read = {"ACTA", "READ_CIF " + placed.begin()->first, "WAVE 0.71073"};
        std::vector<std::string> with = read;
        with.insert(with.begin() + 2, "ATOM Q1 Qq 0.1 0.2 0.3");
        const test_support::SessionOutcome refused = test_support::run_session(placed, with);
        EXPECT_TRUE(holds(refused.out, info("   !!! QQ: incorrect atomic symbol !!!") +
                                           info(" ! ATOM Q1 refused: the model stays as it was !")))
            << tail(refused.out);
        EXPECT_EQ(test_support::session_differences(refused, test_support::run_session(placed, read)), "");
    }
}
