// Added scattering data: the reader of "B_", "DELT_" and "XCOEFF_" lines, the species record
// from the tabulated data, and structure factors from such a record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Units.h"
#include "strfactor_fixture.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/StrFactor_Tools.h"

namespace {

using namespace StrFactor_Tools;
using namespace sf_fixture;
namespace ET = ElementData_Tables;

// The unit number of the in-memory report. It can be opened again in the same test because
// unit_lines closes it after reading.
constexpr int REPORT = 73;

// Builds the file in memory as the reader takes it, with each line padded to the fixed length and
// nlines equal to the number of lines.
StructureFile_Tools::File_Lines file_of(const std::vector<std::string>& lines) {
    StructureFile_Tools::File_Lines f;
    f.nlines = static_cast<int>(lines.size());
    for (const std::string& l : lines) f.line.push_back(base::pad(l, StructureFile_Tools::File_Line_Length));
    return f;
}

// Tells whether a record holds no species. A failed read must give this state too, without the
// entries of the good lines that came before the bad one.
bool is_fresh(const Scatt_Add_Record& r) {
    return r.Num_Species == 0 && r.Num_Mag_Species == 0 && r.Species_Label.empty() && r.B_Real.empty() &&
           r.Xray_Coef.empty() && r.Mag_Coef.empty();
}

TEST(StrFactorAdded, ReadsTheThreeKindsOfLine) {
    // Six of the eight lines count: TITLE is no keyword, and Bfe lacks the underscore. Keywords
    // match in either case and after leading blanks, and a comma separates values as a blank does.
    const auto f = file_of({"TITLE a structure", "B_Fe 1.5 0.0", "XCOEFF_O 1 2 3 4 5 6 7 8 9", "   delt_Fe -1.25,3.5",
                            "b_fe 1.5 0", "XCOEFF_Fe3+x 1 1 1 1 0 0 0 0 0", "Bfe 2 2", "B_ 0.5 0.25"});
    Scatt_Add_Record rec;
    bool ok = false;
    std::string message;
    Read_Added_Scattering_Factors(f, rec, ok, message);
    ASSERT_TRUE(ok);
    EXPECT_EQ(message, "");
    ASSERT_EQ(rec.Num_Species, 6);
    // Each line makes its own entry, so Fe appears twice and is not merged. Labels keep their case
    // and at most four characters, which turns Fe3+x into Fe3+; a bare B_ gives an empty label.
    EXPECT_EQ(rec.Species_Label, (std::vector<std::string>{"Fe", "O", "Fe", "fe", "Fe3+", ""}));
    // The arrays run in parallel, one element per entry, and the values a line does not give stay
    // zero.
    EXPECT_EQ(rec.B_Real, (std::vector<float>{1.5f, 0, 0, 1.5f, 0, 0.5f}));
    EXPECT_EQ(rec.B_Imag[5], 0.25f);
    EXPECT_EQ(rec.Delta_Fp, (std::vector<float>{0, 0, -1.25f, 0, 0, 0}));
    EXPECT_EQ(rec.Delta_Fpp[2], 3.5f);
    const ET::XrayForm_Record& o = rec.Xray_Coef[1];
    EXPECT_EQ(o.SYMBOL, "O");
    EXPECT_EQ(o.Z, 0);
    // The nine numbers of an XCOEFF_ line are read as four a, four b and then c, so 1 to 4 land in
    // A, 5 to 8 in B and 9 in C.
    EXPECT_EQ(o.A, (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(o.B, (std::array<float, 4>{5, 6, 7, 8}));
    EXPECT_EQ(o.C, 9.0f);
    EXPECT_EQ(rec.Xray_Coef[0].A, (std::array<float, 4>{}));
    EXPECT_EQ(rec.Num_Mag_Species, 0);
    EXPECT_TRUE(rec.Mag_Coef.empty());
}

TEST(StrFactorAdded, LimitsAndReadErrors) {
    Scatt_Add_Record rec;
    bool ok = true;
    std::string message;
    std::vector<std::string> lines(20, "B_Fe 1.5 0.0");
    Read_Added_Scattering_Factors(file_of(lines), rec, ok, message);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rec.Num_Species, 20);

    // This is the twenty-first entry, and its values cannot be read either. The message about the
    // limit shows that the count is checked before the values.
    lines.push_back("DELT_O not a number");
    Read_Added_Scattering_Factors(file_of(lines), rec, ok, message);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "The number of additional scattering factors is limited to  20 !!!");
    EXPECT_TRUE(is_fresh(rec));

    // The message quotes the line without its leading blanks and cuts it at 132 characters: of the
    // 142 in the last case, B_ and 130 x remain.
    const struct {
        std::string line, message;
    } errors[] = {
        {"B_Fe 1.5", "Error reading scattering length on line containing: B_Fe 1.5"},
        {"  DELT_Fe x 1", "Error reading anomalous scattering terms on line containing: DELT_Fe x 1"},
        {"XCOEFF_O 1 2 3 4 5 6 7 8", "Error reading X-ray scattering coefficients on line containing: XCOEFF_O 1 2 3 4 5 6 7 8"},
        {"B_" + std::string(140, 'x'), "Error reading scattering length on line containing: B_" + std::string(130, 'x')},
    };
    for (const auto& e : errors) {
        // The message is emptied for each case because a text that already has a length keeps it,
        // as the 20-character one below does, and would cut or pad the next message.
        Read_Added_Scattering_Factors(file_of({"B_Si 0.4 0", e.line, "B_O 0.5 0"}), rec, ok, message = "");
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, e.message);
        EXPECT_TRUE(is_fresh(rec));
    }

    // A caller's text of fixed length: cut, or blank-padded.
    std::string short_text(20, ' ');
    Read_Added_Scattering_Factors(file_of({"B_Fe 1.5"}), rec, ok, short_text);
    EXPECT_EQ(short_text, "Error reading scatte");
    // A file without such lines is no error: the record is empty, and the blanks overwrite the
    // message left by the call before.
    Read_Added_Scattering_Factors(file_of({"no such lines", ""}), rec, ok, short_text);
    EXPECT_TRUE(ok);
    EXPECT_EQ(short_text, std::string(20, ' '));
    EXPECT_TRUE(is_fresh(rec));
}

TEST(StrFactorAdded, FormFactorAndStructureFactorsFromARecord) {
    const std::array<float, 4> a{1, 2, 3, 4}, b{5, 6, 7, 8};
    // At zero every exponential is 1, so the value is the sum of all a plus c: 1 + 2 + 3 + 4 + 9 =
    // 19.
    EXPECT_FLOAT_EQ(Fit_Form_Factor(0, a, b, 9), 19.0f);
    // The argument is squared inside: 0.5 gives 0.25, and 5 * 0.25 = 1.25 is the first exponent.
    EXPECT_FLOAT_EQ(Fit_Form_Factor(0.5f, a, b, 0),
                    std::exp(-1.25f) + 2 * std::exp(-1.5f) + 3 * std::exp(-1.75f) + 4 * std::exp(-2.0f));

    Scatt_Add_Record rec;
    Make_Scatt_Add_Record(1, rec);
    rec.B_Real[0] = 0.95f;
    rec.B_Imag[0] = -0.1f;
    rec.Delta_Fp[0] = 0.3f;
    rec.Delta_Fpp[0] = 1.2f;
    rec.Xray_Coef[0] = {"o", 8, {1, 2, 3, 1}, {5, 6, 7, 8}, 0.5f};
    Atom_Set at = atoms_of({{"O", "O", {0, 0, 0}, 1, 0}});
    // INDICES[0] is the number of the atom's species in the record, counted from 1. It is set by
    // hand here because the record was not made by Fill_Species_Tabulated, which sets it
    // otherwise.
    at.ATOM[0].INDICES[0] = 1;
    const SpaceGroup_Record p1 = group("P 1");
    Complex Fn, Fx, Fe;
    // This is the square of sin(theta)/lambda, so the matching argument of Fit_Form_Factor below
    // is 0.2.
    const float sn = 0.04f;
    Calc_StrFactor_Added({1, 0, 0}, sn, at, p1, rec, Fn, Fx, Fe);
    const float f0 = Fit_Form_Factor(0.2f, rec.Xray_Coef[0].A, rec.Xray_Coef[0].B, 0.5f);
    EXPECT_NEAR(Fn.real(), 0.95f, 1e-6f);
    EXPECT_NEAR(Fn.imag(), -0.1f, 1e-6f);
    // One fully occupied atom at the origin with no thermal factor has phase 1, so each structure
    // factor equals the scattering factor itself: f0 plus the dispersion terms for X-rays.
    EXPECT_NEAR(Fx.real(), f0 + 0.3f, 1e-5f);
    EXPECT_NEAR(Fx.imag(), 1.2f, 1e-6f);
    // The electron value is Z - f0, here 8 - f0, with no dispersion terms in it.
    EXPECT_NEAR(Fe.real(), 8 - f0, 1e-5f);

    // Every operator is summed (inversion included): P -1 doubles an atom at the origin; an
    // atom whose species is not in the record adds nothing.
    Calc_StrFactor_Added({1, 0, 0}, sn, at, group("P -1"), rec, Fn, Fx, Fe);
    EXPECT_NEAR(Fn.real(), 1.9f, 1e-5f);
    // The record has one species, so number 2 points past its end.
    at.ATOM[0].INDICES[0] = 2;
    Calc_StrFactor_Added({1, 0, 0}, sn, at, p1, rec, Fn, Fx, Fe);
    EXPECT_EQ(Fn, Complex(0, 0));
    EXPECT_EQ(Fx, Complex(0, 0));
    EXPECT_EQ(Fe, Complex(0, 0));
}

// Keys are lower case and padded to four characters as in the table. The row is copied out before
// the table is freed, so the result outlives it; a key that is not found gives a default record.
ET::XrayForm_Record xray(const std::string& key) {
    ET::Fill_XrayForm_Table();
    ET::XrayForm_Record r;
    for (const auto& x : ET::XRAY_FORM)
        if (x.SYMBOL == base::pad(key, 4)) r = x;
    ET::Free_XrayForm_Table();
    return r;
}

TEST(StrFactorAdded, SpeciesRecordFromTheTables) {
    // FE and fe are the same element whatever the case, so four atoms give three species.
    Atom_Set at = atoms_of({{"FE", "Fe+3", {0, 0, 0}, 1, 0}, {"Si", "Siv", {0, 0, 0}, 1, 0}, {"fe", "Fe", {0, 0, 0}, 1, 0},
                            {"Ni", "Ni+2", {0, 0, 0}, 1, 0}});
    Scatt_Add_Record rec;
    bool ok = false;
    std::string message;
    Fill_Species_Tabulated(at, rec, ok, message, 1.5406f);
    ASSERT_TRUE(ok) << message;
    ASSERT_EQ(rec.Num_Species, 3);
    // The label of the iron species comes from its later atom, while its X-ray coefficients,
    // checked next, come from the first one, fe+3.
    EXPECT_EQ(rec.Species_Label, (std::vector<std::string>{"Fe", "Siv", "Ni+2"}));
    EXPECT_EQ(rec.Xray_Coef[0].A, xray("fe+3").A);
    EXPECT_EQ(rec.Xray_Coef[0].SYMBOL, "fe+3");
    EXPECT_EQ(rec.Xray_Coef[1].A, xray("si").A);
    EXPECT_EQ(rec.Xray_Coef[2].A, xray("ni+2").A);
    EXPECT_EQ(rec.Xray_Coef[0].Z, 26);
    EXPECT_EQ(at.ATOM[0].CHEM_SYMBOL, "Fe");
    EXPECT_EQ(at.ATOM[2].CHEM_SYMBOL, "Fe");
    EXPECT_EQ(at.ATOM[2].INDICES[0], 1);
    // Nickel is the fourth atom but the third species, since the third atom shares the iron entry.
    EXPECT_EQ(at.ATOM[3].INDICES[0], 3);
    EXPECT_EQ(at.ATOM[1].Z, 14);
    EXPECT_NEAR(rec.B_Real[0], 0.945f, 0.01f);
    EXPECT_LT(rec.Delta_Fp[0], -1.0f);  // iron at Cu K-alpha
    EXPECT_GT(rec.Delta_Fpp[0], 3.0f);
    EXPECT_TRUE(rec.Mag_Coef.empty());

    // Added values replace the tabulated ones where they are given.
    Scatt_Add_Record added;
    bool rok = false;
    std::string rmsg;
    // The two Ni+2 lines make two entries in the added record, and both are applied to the one
    // nickel species.
    Read_Added_Scattering_Factors(file_of({"DELT_Fe 0.5 0", "XCOEFF_Siv 0 0 0 0 1 1 1 1 7", "B_Ni+2 1.1 0.2",
                                           "XCOEFF_Ni+2 1 1 1 1 2 2 2 2 3"}),
                                  added, rok, rmsg);
    ASSERT_TRUE(rok);
    const float fpp = rec.Delta_Fpp[0], bfe = rec.B_Real[0];
    Fill_Species_Tabulated(at, rec, ok, message, 1.5406f, std::nullopt, &added);
    EXPECT_EQ(rec.Delta_Fp[0], 0.5f);
    // The DELT_Fe line gives 0 for the second term, and a zero counts as not given, so the
    // tabulated value stays.
    EXPECT_EQ(rec.Delta_Fpp[0], fpp);
    EXPECT_EQ(rec.B_Real[0], bfe);
    EXPECT_EQ(rec.Xray_Coef[1].A, xray("si").A);  // sum of a is zero: kept
    EXPECT_EQ(rec.B_Real[2], 1.1f);
    EXPECT_EQ(rec.B_Imag[2], 0.2f);
    EXPECT_EQ(rec.Xray_Coef[2].A, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(rec.Xray_Coef[2].C, 3.0f);
    // The coefficients are replaced, but the symbol of the tabulated row is kept.
    EXPECT_EQ(rec.Xray_Coef[2].SYMBOL, "ni+2");
}

TEST(StrFactorAdded, MagneticSpeciesAndFailures) {
    Atom_Set at = atoms_of({{"O", "O", {0, 0, 0}, 1, 0}, {"Fe", "mfe3", {0, 0, 0}, 1, 0}, {"Fe", "MFE3", {0, 0, 0}, 1, 0}});
    Scatt_Add_Record rec;
    bool ok = false;
    std::string message;
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Fill_Species_Tabulated(at, rec, ok, message, std::nullopt, REPORT, nullptr, true);
    // The report is read before the ASSERT, so the unit is closed even if the test ends there.
    const auto lines = unit_lines(REPORT);
    ASSERT_TRUE(ok) << message;
    ASSERT_EQ(rec.Num_Mag_Species, 1);
    EXPECT_EQ(rec.Mag_Species_Label[0], "MFE3");
    ET::Fill_MagForm_Tables();
    for (const auto& m : ET::MAG_FORM_J0)
        if (m.SYMBOL == "MFE3") {
            EXPECT_EQ(rec.Mag_Coef[0].COEFF, m.COEFF);
        }
    EXPECT_EQ(at.ATOM[0].INDICES[1], 0);
    // The lower-case mfe3 shares the magnetic species that the upper-case MFE3 brings in; alone,
    // as tested further down, it brings in none.
    EXPECT_EQ(at.ATOM[1].INDICES[1], 1);
    EXPECT_EQ(at.ATOM[2].INDICES[1], 1);
    EXPECT_EQ(rec.Species_Label[1], "MFE3");  // the later atom labels the species
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[1], "  WAVELENGTH NOT PROVIDED! ");
    EXPECT_EQ(lines[9], "   Atom     Fermi Length (Br,Bi)[10^(-12) cm]      Atomic Number");
    EXPECT_EQ(lines[10], "     O       0.580300  0.000000                           8");
    EXPECT_TRUE(has_line(lines, "  INFORMATION FROM TABULATED MAGNETIC FORM FACTORS"));
    EXPECT_TRUE(has_line(lines, "  " + std::string(48, '=')));
    EXPECT_TRUE(has_line(lines, "     Atom     a1       b1       a2       b2       a3       b3       c      "));
    EXPECT_FALSE(has_line(lines, "  INFORMATION FROM TABULATED X-RAY SCATTERING FACTORS"));

    // Only a lower-case magnetic-looking symbol: no magnetic species.
    Atom_Set lower = atoms_of({{"Fe", "mfe3", {0, 0, 0}, 1, 0}});
    Fill_Species_Tabulated(lower, rec, ok, message, std::nullopt, std::nullopt, nullptr, true);
    EXPECT_EQ(rec.Num_Mag_Species, 0);

    // The X-ray block without the magnetic switch.
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    // The atoms and the unit are the same as before, but without the last argument the X-ray block
    // is written in place of the magnetic one.
    Fill_Species_Tabulated(at, rec, ok, message, 1.5406f, REPORT);
    const auto x = unit_lines(REPORT);
    EXPECT_EQ(x[1], "  WAVELENGTH:   1.540600 Angstroms");
    EXPECT_TRUE(has_line(x, " Atom(ScF)  Atom(ScFX)           a1       b1       a2       b2       a3       b3       a4       b4        c      Dfp     Dfpp"));
    // The row shows both names of the species: its label MFE3 and the X-ray symbol fe that
    // supplied the coefficients.
    EXPECT_EQ(x[x.size() - 4].substr(0, 28), "  MFE3          fe          ");
    EXPECT_FALSE(has_line(x, "  INFORMATION FROM TABULATED MAGNETIC FORM FACTORS"));

    // Oxygen comes first and has a Fermi length, yet the failure at the second atom must still
    // leave the whole record empty.
    Atom_Set po = atoms_of({{"O", "O", {0, 0, 0}, 1, 0}, {"Po", "Po", {0, 0, 0}, 1, 0}});
    std::string m50(50, ' ');
    Fill_Species_Tabulated(po, rec, ok, m50);
    EXPECT_FALSE(ok);
    EXPECT_EQ(m50, base::pad("The Fermi Length of Species PO   was not found", 50));
    EXPECT_TRUE(is_fresh(rec));

    // Iron has a Fermi length, so this case gets past that search and fails at the X-ray table,
    // which has no row for fe+9. The atom is left without a species number.
    Atom_Set bad = atoms_of({{"Fe", "Fe+9", {0, 0, 0}, 1, 0}});
    Fill_Species_Tabulated(bad, rec, ok, message = "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "Error: X-ray scattering form factor coefficients not found for fe+9");
    EXPECT_EQ(bad.ATOM[0].INDICES[0], 0);
}

}  // namespace
