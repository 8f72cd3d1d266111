// StrFactor_Tools: added scattering data and the species scattering record from the tables.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/StrFactor_Tools.h"
#include "zanf/StrFactor_Tools/Internal.h"
#include "zanf/Text_Tools.h"

namespace StrFactor_Tools {

namespace ET = ElementData_Tables;
using namespace detail;

namespace {

// The caller's message: a non-empty text keeps its length.
void set_message(std::string& message, std::string_view text) {
    // An empty string and a string of blanks behave differently here. The first grows to the whole
    // text, while a caller's 20-character buffer gets the first 20 characters, or a shorter text
    // followed by blanks.
    if (message.empty())
        message = std::string(text);
    else
        message = base::pad(base::cut(text, message.size()), message.size());
}

void reset(Scatt_Add_Record& rec) { rec = Scatt_Add_Record{}; }

// One entry of the reader's working storage.
struct Added_Entry {
    // Keeps the letter case of the input line, because just the prefix test works on an
    // upper-cased copy.
    std::string label;  // 4
    // Holds b real and b imaginary from a "B_" line. The fields that a line's own kind does not
    // fill stay zero, and Fill_Species_Tabulated reads zero as "not given".
    float b[2] = {0.0f, 0.0f};
    float d[2] = {0.0f, 0.0f};
    std::array<float, 4> a{};
    std::array<float, 4> bb{};
    float c = 0.0f;
};

}  // namespace

// Sizes the six per-species arrays together so that one index addresses the same species in each.
// Num_Species takes n as passed, even when negative, while the arrays are then empty, which is why
// the readers of a record clamp the count.
void Make_Scatt_Add_Record(int n, Scatt_Add_Record& rec) {
    reset(rec);
    rec.Num_Species = n;
    rec.Num_Mag_Species = 0;
    const std::size_t m = static_cast<std::size_t>(std::max(n, 0));
    rec.Species_Label.assign(m, std::string());
    rec.B_Real.assign(m, 0.0f);
    rec.B_Imag.assign(m, 0.0f);
    rec.Delta_Fp.assign(m, 0.0f);
    rec.Delta_Fpp.assign(m, 0.0f);
    rec.Xray_Coef.assign(m, ET::XrayForm_Record{});
}

void Read_Added_Scattering_Factors(const StructureFile_Tools::File_Lines& lines, Scatt_Add_Record& rec, bool& ok,
                                   std::string& message) {
    reset(rec);
    ok = true;
    // Blanks any text left from an earlier call but keeps the buffer length, so a later failure
    // text is still cut or padded to the size the caller passed in.
    set_message(message, "");
    std::vector<Added_Entry> entries;
    entries.reserve(Max_Added_Species);
    // Takes the smaller of the declared count and the lines held, so a count that is too large or
    // negative cannot index outside the vector.
    const int nlines = std::max(0, std::min(lines.nlines, static_cast<int>(lines.line.size())));
    bool too_many = false;
    for (int i = 0; i < nlines; ++i) {
        // Padding to 132 characters keeps the fixed-width prefix test in range for short or empty
        // lines. It also gives a short line a blank after its last word, so the search for a blank
        // fails just when all 132 characters are filled.
        const std::string line = base::pad(base::cut(base::adjustl(lines.line[static_cast<std::size_t>(i)]), 132), 132);
        const std::string head = Text_Tools::To_Upper_Case(line.substr(0, 7));
        int kind = 0;
        std::size_t plen = 0;
        if (head.compare(0, 2, "B_") == 0) {
            kind = 1;
            plen = 2;
        } else if (head.compare(0, 5, "DELT_") == 0) {
            kind = 2;
            plen = 5;
        } else if (head.compare(0, 7, "XCOEFF_") == 0) {
            kind = 3;
            plen = 7;
        } else {
            // Lines with another beginning are skipped without an error, so the scattering lines
            // may stand among unrelated input.
            continue;
        }
        // Tested before the line is parsed: the 20th recognised line is still stored, and the 21st
        // ends the reading whether or not its values are readable.
        if (entries.size() == static_cast<std::size_t>(Max_Added_Species)) {
            too_many = true;
            break;
        }
        // Indexed by kind - 1, so the order of the texts must follow the kind numbers assigned
        // above.
        static const char* const errors[] = {"Error reading scattering length on line containing: ",
                                             "Error reading anomalous scattering terms on line containing: ",
                                             "Error reading X-ray scattering coefficients on line containing: "};
        auto fail = [&] {
            reset(rec);
            ok = false;
            set_message(message, std::string(errors[kind - 1]) + base::trim(line));
        };
        // Positions count from 1, and 0 means no blank was found. For "B_FE 0.945 0.0", p is 5 and
        // the prefix length is 2, so the label is characters 3 to 4, "FE", and the values start at
        // character 5.
        const int p = base::index(line, " ");
        if (p == 0) return fail();
        Added_Entry e;
        e.label = base::trim(base::cut(base::substr(line, static_cast<int>(plen) + 1, p - 1), 4));
        const std::string values = base::substr(line, p, 132);
        int status = 0;
        // The nine X-ray values are read as all four a, then all four b, then c. The report of
        // Fill_Species_Tabulated prints them as a, b pairs instead, so a printed row is not in
        // input order.
        switch (kind) {
            case 1: status = base::read_free(values, e.b[0], e.b[1]); break;
            case 2: status = base::read_free(values, e.d[0], e.d[1]); break;
            default:
                status = base::read_free(values, e.a[0], e.a[1], e.a[2], e.a[3], e.bb[0], e.bb[1], e.bb[2], e.bb[3], e.c);
                break;
        }
        if (status != 0) return fail();
        // Entries are not merged by label: a "B_FE" line and a "DELT_FE" line give two entries
        // with the same label. Fill_Species_Tabulated later combines them, since it ignores the
        // zeros each one carries.
        entries.push_back(e);
    }
    // The record is still empty at this point because it is filled after the whole input has been
    // accepted, so a failure never leaves part of the entries behind.
    if (too_many) {
        ok = false;
        set_message(message, "The number of additional scattering factors is limited to " +
                                 base::fmt_I(Max_Added_Species, 3) + " !!!");
        return;
    }
    // Input without any scattering line is a success with an empty record, not an error.
    if (entries.empty()) return;
    Make_Scatt_Add_Record(static_cast<int>(entries.size()), rec);
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const Added_Entry& e = entries[j];
        rec.Species_Label[j] = e.label;
        rec.B_Real[j] = e.b[0];
        rec.B_Imag[j] = e.b[1];
        rec.Delta_Fp[j] = e.d[0];
        rec.Delta_Fpp[j] = e.d[1];
        ET::XrayForm_Record& x = rec.Xray_Coef[j];
        x.SYMBOL = e.label;
        // The input lines carry no atomic number. When these coefficients replace tabulated ones,
        // Fill_Species_Tabulated copies A, B and C and keeps the Z of its own species.
        x.Z = 0;
        x.A = e.a;
        x.B = e.bb;
        x.C = e.c;
    }
}

// Takes s itself and squares it, unlike the sn arguments elsewhere, which are already squared. At
// s = 0 every exponential is 1 and the result is a1 + a2 + a3 + a4 + c.
float Fit_Form_Factor(float s, const std::array<float, 4>& a, const std::array<float, 4>& b, float c) {
    const float s2 = s * s;
    float f = 0.0f;
    for (int m = 0; m < 4; ++m) f += a[static_cast<std::size_t>(m)] * std::exp(-b[static_cast<std::size_t>(m)] * s2);
    return f + c;
}

// Forms one geometric sum C + iS per atom and multiplies it by three different scattering factors,
// so the costly operator loop runs once for all three results. The operators run up to the general
// multiplicity, and no multiplier for centring or an inversion centre is applied. INDICES[0] of
// the atoms must refer to this same record, as Fill_Species_Tabulated leaves it.
void Calc_StrFactor_Added(const Vec3& h, float sn, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                          const Scatt_Add_Record& rec, Complex& Fn, Complex& Fx, Complex& Fe) {
    Fn = Fx = Fe = Complex(0.0f, 0.0f);
    const int natoms = atom_count(atoms);
    const int nops = std::max(0, std::min(grp.GENERAL_MULTIPLICITY, static_cast<int>(grp.SYMOP.size())));
    // Uses the shortest of the arrays read below, so a partly filled record makes an atom
    // contribute nothing instead of reading past an array.
    const int ns = std::max(0, std::min({rec.Num_Species, static_cast<int>(rec.B_Real.size()),
                                         static_cast<int>(rec.B_Imag.size()), static_cast<int>(rec.Delta_Fp.size()),
                                         static_cast<int>(rec.Delta_Fpp.size()), static_cast<int>(rec.Xray_Coef.size())}));
    for (int j = 0; j < natoms; ++j) {
        const Atom_Record& at = atoms.ATOM[static_cast<std::size_t>(j)];
        const int K = at.INDICES[0];
        if (K < 1 || K > ns) continue;  // no species: no contribution
        const std::size_t k0 = static_cast<std::size_t>(K - 1);
        const bool aniso = is_aniso(at);
        float C = 0.0f, S = 0.0f;
        for (int k = 0; k < nops; ++k) {
            const SpaceGroup_Tools::SymOp_Record& op = grp.SYMOP[static_cast<std::size_t>(k)];
            // Uses h.(R x + t) = (h R).x + h.t, so the rotated indices serve both the phase and
            // the anisotropic factor while the position stays as it is.
            const Vec3 hp = Hkl_Tools::Real_Hkl_Times_Rot(h, op.ROT_MATRIX);
            // The anisotropic factor depends on the rotated indices and differs between operators,
            // so it has to weight each term inside this loop. The isotropic factor is common to
            // all operators and is applied once afterwards.
            const float T = aniso ? beta_factor(at.U, hp[0], hp[1], hp[2]) : 1.0f;
            float c, s;
            // The angle is passed in turns, not radians. With h = (1,0,0), x = 0 and a translation
            // of 1/2 along a, it is 0.5, giving cosine -1 and sine 0.
            cos_sin_turns(hp[0] * at.X[0] + hp[1] * at.X[1] + hp[2] * at.X[2] +
                              (h[0] * op.TRANS_VECTOR[0] + h[1] * op.TRANS_VECTOR[1] + h[2] * op.TRANS_VECTOR[2]),
                          c, s);
            C += T * c;
            S += T * s;
        }
        // sn is already the square of sin theta / lambda, so it is not squared again. This factor
        // also applies to anisotropic atoms, on top of their beta factor.
        const float L = at.OCC * std::exp(-sn * at.BISO);
        const ET::XrayForm_Record& x = rec.Xray_Coef[k0];
        float f0 = x.C;
        for (int m = 0; m < 4; ++m) f0 += x.A[static_cast<std::size_t>(m)] * std::exp(-x.B[static_cast<std::size_t>(m)] * sn);
        const Complex g(C, S);
        Fn += L * Complex(rec.B_Real[k0], rec.B_Imag[k0]) * g;
        Fx += L * Complex(f0 + rec.Delta_Fp[k0], rec.Delta_Fpp[k0]) * g;
        // Electrons see the nuclear charge less the X-ray form factor: Z = 26 with f0 = 20 leaves
        // 6. The anomalous terms do not enter, and x.Z must therefore be set in the record.
        Fe += L * (static_cast<float>(x.Z) - f0) * g;
    }
}

// Works in passes whose order matters. The distinct species are collected first and fix the size
// of the record, then the anomalous and X-ray tables are read, then the atoms receive their
// species numbers and the species their labels. The added values come after that because they are
// matched by those labels, and the report comes last. message is written on failure only.
void Fill_Species_Tabulated(Atom_Set& atoms, Scatt_Add_Record& rec, bool& ok, std::string& message,
                            std::optional<float> lambda, std::optional<int> unit, const Scatt_Add_Record* added,
                            std::optional<bool> magnetic) {
    reset(rec);
    ET::Fill_ChemInfo_Table();
    ok = true;
    const int natoms = atom_count(atoms);
    std::vector<std::string> species;  // 4 characters, upper case
    std::vector<std::string> first_scat;
    std::vector<float> fermi;
    for (int j = 0; j < natoms; ++j) {
        Atom_Record& at = atoms.ATOM[static_cast<std::size_t>(j)];
        // The species key is the first two characters in upper case, padded to four, so "Fe" and
        // "FE" both become "FE  " and count as one species.
        const std::string s = base::pad(Text_Tools::To_Upper_Case(base::cut(at.CHEM_SYMBOL, 2)), 4);
        std::string chem(2, ' ');
        ET::Label_To_Element_Symbol(s, chem, at.Z);
        at.CHEM_SYMBOL = base::trim(chem);
        float b = 0.0f;
        ET::Lookup_Fermi_Length(s, b);
        // Written as a negated comparison so that a NaN is refused as well as a length below
        // 0.0001 in magnitude, which stands for "not found". Atoms handled so far have already had
        // CHEM_SYMBOL and Z rewritten when this returns.
        if (!(std::fabs(b) >= 0.0001f)) {
            ok = false;
            set_message(message, "The Fermi Length of Species " + s + " was not found");
            return;
        }
        // species, fermi and first_scat grow together and share one index. The scattering symbol
        // of the first atom of a species decides which X-ray coefficients the whole species gets.
        if (std::find(species.begin(), species.end(), s) == species.end()) {
            species.push_back(s);
            fermi.push_back(b);
            first_scat.push_back(at.SCAT_SYMBOL);
        }
    }
    ET::Free_ChemInfo_Table();
    const int n = static_cast<int>(species.size());
    Make_Scatt_Add_Record(n, rec);
    // Tabulated lengths supply the real part alone; the imaginary part stays zero unless added
    // data provide one.
    for (std::size_t j = 0; j < species.size(); ++j) rec.B_Real[j] = fermi[j];

    if (lambda) {
        ET::Fill_Anomalous_Table();
        const int column = anode_column(*lambda);
        // No anode within reach of the wavelength: no anomalous terms.
        for (std::size_t j = 0; column > 0 && j < species.size(); ++j) {
            // One-letter symbols keep their trailing blank, "o " for oxygen, to compare equal with
            // the padded table symbol. A species absent from the table keeps zero terms and is not
            // an error.
            const std::string sym = Text_Tools::To_Lower_Case(species[j].substr(0, 2));
            for (int e = 1; e <= ET::ANOMALOUS_SCFAC.size(); ++e) {
                const ET::Anomalous_Record& r = ET::ANOMALOUS_SCFAC(e);
                if (base::pad(r.SYMBOL, 2) == sym) {
                    rec.Delta_Fp[j] = r.FP[static_cast<std::size_t>(column - 1)];
                    rec.Delta_Fpp[j] = r.FPP[static_cast<std::size_t>(column - 1)];
                    break;
                }
            }
        }
        ET::Free_Anomalous_Table();
    }

    ET::Fill_XrayForm_Table();
    for (std::size_t j = 0; j < species.size(); ++j) {
        std::string x = base::pad(Text_Tools::To_Lower_Case(base::cut(first_scat[j], 4)), 4);
        // A symbol with a charge sign is looked up as it stands, "Fe+3" as "fe+3". One of three or
        // more characters without a sign, such as "MFE3", is not used as an X-ray symbol, and the
        // element "fe" is looked up instead.
        if (x.find_first_of("+-") == std::string::npos && base::len_trim(x) >= 3)
            x = Text_Tools::To_Lower_Case(species[j]);
        const int e = xray_entry(x);
        if (e == 0) {
            ok = false;
            set_message(message, "Error: X-ray scattering form factor coefficients not found for " + x);
            return;
        }
        // Copies the entry, so the record stays valid after the table is freed below.
        rec.Xray_Coef[j] = ET::XRAY_FORM(e);
    }
    ET::Free_XrayForm_Table();

    for (int j = 0; j < natoms; ++j) {
        Atom_Record& at = atoms.ATOM[static_cast<std::size_t>(j)];
        // Rebuilds the key from the symbol written back in the first pass; it must be formed the
        // same way as there for the search to succeed.
        const std::string s = base::pad(Text_Tools::To_Upper_Case(base::cut(at.CHEM_SYMBOL, 2)), 4);
        const auto it = std::find(species.begin(), species.end(), s);
        if (it == species.end()) continue;
        const std::size_t m = static_cast<std::size_t>(it - species.begin());
        // Species numbers start at 1, which leaves 0 free to mean "no species" in
        // Calc_StrFactor_Added.
        at.INDICES[0] = static_cast<int>(m) + 1;
        rec.Xray_Coef[m].Z = at.Z;
        rec.Species_Label[m] = base::trim(base::cut(at.SCAT_SYMBOL, Species_Label_Length));
    }

    if (added) {
        const std::size_t ng = std::min({static_cast<std::size_t>(std::max(added->Num_Species, 0)),
                                         added->Species_Label.size(), added->B_Real.size(), added->B_Imag.size(),
                                         added->Delta_Fp.size(), added->Delta_Fpp.size(), added->Xray_Coef.size()});
        for (std::size_t g = 0; g < ng; ++g) {
            for (std::size_t o = 0; o < species.size(); ++o) {
                if (!base::equal_trim(rec.Species_Label[o], added->Species_Label[g])) continue;
                auto take = [](float& target, float v) {
                    // A value of magnitude 0.00001 or less counts as not given, so added data can
                    // replace a tabulated value but cannot set it to zero. When several entries
                    // match one label, the last usable value wins.
                    if (std::fabs(v) > 0.00001f) target = v;
                };
                take(rec.B_Real[o], added->B_Real[g]);
                take(rec.B_Imag[o], added->B_Imag[g]);
                take(rec.Delta_Fp[o], added->Delta_Fp[g]);
                take(rec.Delta_Fpp[o], added->Delta_Fpp[g]);
                const ET::XrayForm_Record& ax = added->Xray_Coef[g];
                // The nine coefficients describe one curve and are replaced together, never
                // singly. An entry made from a "B_" or "DELT_" line has all four a at zero and
                // leaves the tabulated curve in place.
                if (std::fabs(ax.A[0] + ax.A[1] + ax.A[2] + ax.A[3]) > 0.00001f) {
                    rec.Xray_Coef[o].A = ax.A;
                    rec.Xray_Coef[o].B = ax.B;
                    rec.Xray_Coef[o].C = ax.C;
                }
            }
        }
    }

    if (magnetic) {
        ET::Fill_MagForm_Tables();
        // Parallel lists: the table entry of each magnetic species and the atom that introduced
        // it. The position in them plus 1 becomes the magnetic species number.
        std::vector<int> entry, first;
        for (int j = 0; j < natoms; ++j) {
            const std::string& sc = atoms.ATOM[static_cast<std::size_t>(j)].SCAT_SYMBOL;
            // A quick filter on the first letter, in upper case only. An ordinary symbol such as
            // "Mn" passes it too, and the table search below then decides whether a magnetic
            // species results.
            if (sc.empty() || (sc[0] != 'M' && sc[0] != 'J')) continue;
            const std::string key = base::pad(base::cut(sc, 4), 4);
            for (int e = 1; e <= ET::MAG_FORM_J0.size(); ++e) {
                if (base::pad(ET::MAG_FORM_J0(e).SYMBOL, 4) != key) continue;
                if (std::find(entry.begin(), entry.end(), e) == entry.end()) {
                    entry.push_back(e);
                    first.push_back(j);
                }
                break;
            }
        }
        rec.Num_Mag_Species = static_cast<int>(entry.size());
        rec.Mag_Species_Label.assign(entry.size(), std::string());
        rec.Mag_Coef.assign(entry.size(), ET::MagForm_Record{});
        for (std::size_t m = 0; m < entry.size(); ++m) {
            rec.Mag_Coef[m] = ET::MAG_FORM_J0(entry[m]);
            rec.Mag_Species_Label[m] =
                base::trim(base::cut(atoms.ATOM[static_cast<std::size_t>(first[m])].SCAT_SYMBOL, Species_Label_Length));
        }
        for (int j = 0; j < natoms; ++j) {
            Atom_Record& at = atoms.ATOM[static_cast<std::size_t>(j)];
            const std::string up = Text_Tools::To_Upper_Case(base::trim(base::cut(at.SCAT_SYMBOL, Species_Label_Length)));
            for (std::size_t m = 0; m < entry.size(); ++m) {
                if (base::equal_trim(up, rec.Mag_Species_Label[m])) {
                    at.INDICES[1] = static_cast<int>(m) + 1;
                    break;
                }
            }
        }
    }

    // Everything computed is complete before this point, so the report shows the final values,
    // with any added data already applied.
    if (!unit) return;
    auto out = [&](std::string_view t) { base::write_line(*unit, t); };
    const std::string count_text = "   Number of chemically different species: ";
    out("");
    if (lambda)
        out("  WAVELENGTH: " + base::fmt_F(*lambda, 10, 6) + " Angstroms");
    else
        out("  WAVELENGTH NOT PROVIDED! ");
    out("");
    out("  INFORMATION FROM TABULATED NEUTRON SCATTERING FACTORS");
    out("  " + std::string(51, '='));
    out("");
    out("  FERMI LENGTHS ");
    out(count_text + base::fmt_I(n, 3));
    out("");
    out("   Atom     Fermi Length (Br,Bi)[10^(-12) cm]      Atomic Number");
    std::string line;
    for (std::size_t j = 0; j < species.size(); ++j) {
        line = "     " + base::pad(rec.Species_Label[j], Species_Label_Length);
        base::append_F(line, rec.B_Real[j], 10, 6);
        base::append_F(line, rec.B_Imag[j], 10, 6);
        line += std::string(20, ' ');
        base::append_I(line, rec.Xray_Coef[j].Z, 8);
        out(line);
    }
    if (magnetic) {
        out("");
        out("  INFORMATION FROM TABULATED MAGNETIC FORM FACTORS");
        out("  " + std::string(48, '='));
        out("");
        out("");
        out("   MAGNETIC FORM FACTOR COEFFICIENTS: {A(i),B(i),I=1,3},C  ");
        out("");
        out(count_text + base::fmt_I(rec.Num_Mag_Species, 3));
        out("");
        out("     Atom     a1       b1       a2       b2       a3       b3       c      ");
        for (std::size_t m = 0; m < rec.Mag_Coef.size(); ++m) {
            line = "     " + base::pad(rec.Mag_Species_Label[m], Species_Label_Length);
            for (float v : rec.Mag_Coef[m].COEFF) base::append_F(line, v, 9, 5);
            out(line);
        }
        out("");
        out("");
        out("");
        // With the magnetic table written, the report ends here and the X-ray table below is left
        // out.
        return;
    }
    out("");
    out("");
    out("");
    out("");
    out("  INFORMATION FROM TABULATED X-RAY SCATTERING FACTORS");
    out("  " + std::string(51, '='));
    out("");
    out("");
    out("   ATOMIC SCATTERING FACTOR COEFFICIENTS: {A(i),B(i),I=1,4},C  Dfp  Dfpp ");
    out("");
    out(count_text + base::fmt_I(n, 3));
    out("");
    out(" Atom(ScF)  Atom(ScFX)           a1       b1       a2       b2       a3       b3       a4       b4        c      Dfp     Dfpp");
    for (std::size_t j = 0; j < species.size(); ++j) {
        const ET::XrayForm_Record& x = rec.Xray_Coef[j];
        // Prints the species label beside the symbol of the X-ray entry actually used; the two can
        // differ when the element replaced a longer scattering symbol.
        line = "  " + base::pad(rec.Species_Label[j], Species_Label_Length) + std::string(8, ' ') +
               base::pad(base::cut(x.SYMBOL, 4), 4) + std::string(8, ' ');
        for (int k = 0; k < 4; ++k) {
            base::append_F(line, x.A[static_cast<std::size_t>(k)], 9, 5);
            base::append_F(line, x.B[static_cast<std::size_t>(k)], 9, 5);
        }
        base::append_F(line, x.C, 9, 5);
        base::append_F(line, rec.Delta_Fp[j], 9, 5);
        base::append_F(line, rec.Delta_Fpp[j], 9, 5);
        out(line);
    }
    out("");
    out("");
    out("");
}

}  // namespace StrFactor_Tools
