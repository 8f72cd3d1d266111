// StrFactor_Tools: the module tables, their set-ups and the scattering factors per radiation.
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/StrFactor_Tools.h"
#include "zanf/StrFactor_Tools/Internal.h"
#include "zanf/Text_Tools.h"

namespace StrFactor_Tools {

namespace ET = ElementData_Tables;

namespace detail {

// Takes the smaller of the stated count and the stored atoms, never below 0: N_ATOMS 5 with 3
// stored gives 3, and -1 gives 0. Table sizes and atom loops both start from this number, so an
// index below it stays inside ATOM.
int atom_count(const Atom_Set& atoms) {
    return std::max(0, std::min(atoms.N_ATOMS, static_cast<int>(atoms.ATOM.size())));
}

// Same clamp as atom_count, for reflections; the result is the number of columns in the
// per-reflection tables.
int refl_count(const Refl_List_Record& reflex) {
    return std::max(0, std::min(reflex.Refl_Count, static_cast<int>(reflex.Refl.size())));
}

// Number of operators the sums run over. With CENTRE_CODE 0 it doubles, so 4 reduced operators
// mean 8 entries read from SYMOP, capped at what SYMOP holds. With CENTRE_CODE 2 it stays at 4,
// and a factor 2 on the scattering terms makes up the rest.
int summed_ops(const SpaceGroup_Record& grp) {
    const int n = grp.CENTRE_CODE == 0 ? 2 * grp.NUM_REDUCED_OPS : grp.NUM_REDUCED_OPS;
    return std::max(0, std::min(n, static_cast<int>(grp.SYMOP.size())));
}

// Weight for the operators that summed_ops leaves out: CENTRE_CODE 2 with NUM_CENTRING 4 gives 2 *
// 4 = 8. Calc_hkl_StrFactor applies it per call, while Fill_SF_Tables scales its tables by the
// same two factors, so a change here must be made there too.
float multiplier(const SpaceGroup_Record& grp) {
    float m = grp.CENTRE_CODE == 2 ? 2.0f : 1.0f;
    if (grp.NUM_CENTRING > 1) m *= static_cast<float>(grp.NUM_CENTRING);
    return m;
}

// Guard for code that indexes the shared tables without further checks: true only when they were
// built for exactly these counts and still have those sizes.
bool full_tables_match(int natoms, int nref, int nops) {
    const SF_Table_Extents& e = SF_Tables_Built;
    // The extents are compared as well as the sizes because a size alone is ambiguous: 2 atoms by
    // 6 reflections and 3 atoms by 4 reflections both need 12 elements, but laid out differently.
    if (!e.Built || e.Natoms != natoms || e.Nref != nref || e.Nops != nops) return false;
    const std::size_t na = static_cast<std::size_t>(natoms), nr = static_cast<std::size_t>(nref),
                      no = static_cast<std::size_t>(nops);
    return AF0.size() == na * nr && TFAC.size() == na * nr && Aj.size() == na * nr && Bj.size() == na * nr &&
           HR.size() == no * nr && HTR.size() == no * nr && AFP.size() == na && AFPP.size() == na;
}

// The message is cut or blank-padded to Error_Message_Length, so it has the same width as the
// blank one left by Clear_SFac_Error.
void set_error(std::string_view message) {
    Module_Error_State.Flag = true;
    Module_Error_State.Message = base::pad(base::cut(message, Error_Message_Length), Error_Message_Length);
}

// Search key for the form factor table: at most four characters, lower case, blank-padded, so "FE"
// becomes "fe" plus two blanks.
std::string scat_key(const Atom_Record& atom) {
    return base::pad(Text_Tools::To_Lower_Case(base::cut(atom.SCAT_SYMBOL, 4)), 4);
}

// Linear search that returns the 1-based row, which leaves 0 free to mean no match. The table must
// have been filled first, and key4 must come padded as scat_key pads it.
int xray_entry(std::string_view key4) {
    for (int e = 1; e <= ET::XRAY_FORM.size(); ++e)
        if (base::pad(ET::XRAY_FORM(e).SYMBOL, 4) == key4) return e;
    return 0;
}

int anode_column(float lambda) {
    // The best distance starts at 1000 A with no anode; a wavelength farther from every anode
    // (or NaN) chooses none, and then no anomalous terms are used.
    float best = 1000.0f;
    int column = 0;
    for (int i = 0; i < 5; ++i) {
        const float d = std::fabs(lambda - ET::ANODE_WAVELENGTHS[static_cast<std::size_t>(i)].KALPHA1);
        // The strict comparison keeps the earlier anode on a tie, and it is false for a NaN
        // distance. The result is i + 1, so 0 remains the mark for no anode and users subtract 1
        // to index FP and FPP.
        if (d < best) {
            best = d;
            column = i + 1;
        }
    }
    return column;
}

namespace {

// A table freed, then allocated zero-filled at n elements; false when it cannot be had.
template <class T>
bool allocate(std::vector<T>& v, std::size_t rows, std::size_t cols) {
    // Swapping with an empty vector gives the old memory back, which clear() need not do. Old and
    // new tables therefore never occupy memory together.
    std::vector<T>().swap(v);
    // Tests by division before the product is formed, since rows * cols could wrap round to a
    // small number. A zero cols would divide by zero, so it is let through first and gives an
    // empty table.
    if (cols != 0 && rows > std::numeric_limits<std::size_t>::max() / cols) return false;
    const std::size_t n = rows * cols;
    // Dividing the limit avoids the overflow that n * sizeof(T) could have.
    if (n > Table_Byte_Limit / sizeof(T)) return false;
    try {
        // The zero fill is relied on later: an atom without a row in the anomalous table keeps f'
        // = f'' = 0, and the electron set-up subtracts an AFP it never fills.
        v.assign(n, T{});
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

// The species of the X-ray-based set-ups: the XRAY_FORM entry of every atom (0 when none),
// the distinct entries in order of first appearance and the first atom of each.
struct Xray_Species {
    // Positive values are table rows, negative ones are given forms, and 0 means neither was
    // found.
    std::vector<int> entry;     // per atom
    std::vector<int> distinct;  // entries
    // The reports take the printed symbol, f' and f'' of a species from this atom.
    std::vector<int> first;     // 0-based atom of each distinct entry
    // For entries 7, 3, 7 the result is distinct {7, 3}, first {0, 1} and slot {0, 1, 0}.
    std::vector<int> slot;      // per atom: 0-based place of its entry in distinct
    int missing = -1;           // first atom without an entry
};

// The given form of an atom's species (Given_Xray_Forms) as a negative entry, -1 for the first;
// 0 when none is given for it.
int given_entry(const Atom_Record& atom) {
    // Place g is returned as -g - 1, so the first form gives -1 and no form can collide with 0.
    // When two labels match, the first one wins.
    for (std::size_t g = 0; g < Given_Xray_Forms.size(); ++g)
        if (base::iequal_trim(Given_Xray_Forms[g].Label, atom.SCAT_SYMBOL)) return -static_cast<int>(g) - 1;
    return 0;
}

// The form factor of an entry: a table row, or a given form for a negative entry.
const ET::XrayForm_Record& form_of(int e) {
    // Undoes the coding of given_entry: -3 leads to place 2. Entry 0 has no form, so callers test
    // for a missing species first. The reference points into the form tables and must not be used
    // once they are freed.
    return e < 0 ? Given_Xray_Forms[static_cast<std::size_t>(-e - 1)].Form : ET::XRAY_FORM(e);
}

Xray_Species xray_species(const Atom_Set& atoms, int natoms) {
    Xray_Species s;
    s.entry.assign(static_cast<std::size_t>(natoms), 0);
    s.slot.assign(static_cast<std::size_t>(natoms), 0);
    for (int j = 0; j < natoms; ++j) {
        const Atom_Record& atom = atoms.ATOM[static_cast<std::size_t>(j)];
        const int given = given_entry(atom);
        // A given form takes precedence over the table row of the same symbol.
        const int e = given != 0 ? given : xray_entry(scat_key(atom));
        s.entry[static_cast<std::size_t>(j)] = e;
        if (e == 0) {
            if (s.missing < 0) s.missing = j;
            // The slot of such an atom stays 0, which looks like the first species. Slots may
            // therefore be read only when missing is still -1.
            continue;
        }
        const auto it = std::find(s.distinct.begin(), s.distinct.end(), e);
        // For a new entry the iterator is at the end, so the distance is the current size, exactly
        // the place push_back fills next. It has to be taken before push_back, which can
        // invalidate the iterator.
        s.slot[static_cast<std::size_t>(j)] = static_cast<int>(it - s.distinct.begin());
        if (it == s.distinct.end()) {
            s.distinct.push_back(e);
            s.first.push_back(j);
        }
    }
    return s;
}

// Names only the first atom without an entry; s.missing must be 0 or more, as it is used as an
// index.
void missing_species_error(const Atom_Set& atoms, const Xray_Species& s) {
    set_error("The Species " + scat_key(atoms.ATOM[static_cast<std::size_t>(s.missing)]) + " was not found");
}

// f' and f'' of every atom at the anode nearest lambda, into AFP and AFPP. False when no anode
// is chosen.
bool anomalous_terms(const Atom_Set& atoms, int natoms, float lambda) {
    const int column = anode_column(lambda);
    // Returns before anything is loaded or written, so AFP and AFPP keep their values.
    if (column == 0) return false;
    ET::Fill_Anomalous_Table();
    for (int j = 0; j < natoms; ++j) {
        // The anomalous table is searched by the two-character CHEM_SYMBOL, whereas form factors
        // are searched by SCAT_SYMBOL.
        const std::string sym =
            base::pad(Text_Tools::To_Lower_Case(base::cut(atoms.ATOM[static_cast<std::size_t>(j)].CHEM_SYMBOL, 2)), 2);
        for (int e = 1; e <= ET::ANOMALOUS_SCFAC.size(); ++e) {
            const ET::Anomalous_Record& r = ET::ANOMALOUS_SCFAC(e);
            if (base::pad(r.SYMBOL, 2) == sym) {
                AFP[static_cast<std::size_t>(j)] = r.FP[static_cast<std::size_t>(column - 1)];
                AFPP[static_cast<std::size_t>(j)] = r.FPP[static_cast<std::size_t>(column - 1)];
                break;
            }
        }
    }
    ET::Free_Anomalous_Table();
    return true;
}

// The f' and f'' of every atom of a given form, into AFP and AFPP: those of its card at any
// wavelength.
void given_terms(const Xray_Species& s) {
    // Has to run after anomalous_terms, so that the values of the card replace those found in the
    // table for the same atom. The size tests keep it inside AFP and AFPP.
    for (std::size_t j = 0; j < s.entry.size() && j < AFP.size() && j < AFPP.size(); ++j) {
        if (s.entry[j] >= 0) continue;
        const Given_Xray_Form& g = Given_Xray_Forms[static_cast<std::size_t>(-s.entry[j] - 1)];
        AFP[j] = g.Fp;
        AFPP[j] = g.Fpp;
    }
}

void write(std::optional<int> unit, std::string_view text) {
    if (unit) base::write_line(*unit, text);
}

const char* const Species_Count_Text = "   Number of chemically different species: ";

void xray_report_head(std::optional<int> unit) {
    write(unit, "");
    write(unit, "  INFORMATION FROM TABULATED X-RAY SCATTERING FACTORS");
    write(unit, "  " + std::string(51, '='));
    write(unit, "");
}

void xray_report_no_lambda(std::optional<int> unit) {
    write(unit, "  Missed lambda, anomalous dipersion corrections not applied   ");
    write(unit, "  The default wavelength is that of Cu-Kalpha1 spectral line  ");
}

void xray_report_table(std::optional<int> unit, const Atom_Set& atoms, const Xray_Species& s) {
    // Without a unit nothing would be written, so the formatting is skipped as well.
    if (!unit) return;
    write(unit, "");
    write(unit, "   ATOMIC SCATTERING FACTOR COEFFICIENTS: {A(i),B(i),I=1,4},C  Dfp  Dfpp ");
    write(unit, "");
    write(unit, Species_Count_Text + base::fmt_I(static_cast<long long>(s.distinct.size()), 3));
    write(unit, "");
    write(unit, "   Atom     a1       b1       a2       b2       a3       b3       a4       b4        c      Dfp     Dfpp");
    std::string line;
    for (std::size_t n = 0; n < s.distinct.size(); ++n) {
        const ET::XrayForm_Record& r = form_of(s.distinct[n]);
        const std::size_t j = static_cast<std::size_t>(s.first[n]);
        line = "     " + base::pad(base::cut(atoms.ATOM[j].CHEM_SYMBOL, 2), 2);
        for (int k = 0; k < 4; ++k) {
            base::append_F(line, r.A[static_cast<std::size_t>(k)], 9, 5);
            base::append_F(line, r.B[static_cast<std::size_t>(k)], 9, 5);
        }
        base::append_F(line, r.C, 9, 5);
        // Falls back to 0 when the array is shorter than the atom list.
        base::append_F(line, j < AFP.size() ? AFP[j] : 0.0f, 9, 5);
        base::append_F(line, j < AFPP.size() ? AFPP[j] : 0.0f, 9, 5);
        write(unit, line);
    }
    write(unit, "");
    write(unit, "");
    write(unit, "");
}

void electron_report_head(std::optional<int> unit) {
    write(unit, "");
    write(unit, "  INFORMATION FROM TABULATED X-RAY SCATTERING FACTORS (For Electron Diffraction)");
    write(unit, "  " + std::string(78, '='));
    write(unit, "");
}

void electron_report_table(std::optional<int> unit, const Atom_Set& atoms, const Xray_Species& s) {
    if (!unit) return;
    write(unit, "");
    write(unit, "   ATOMIC SCATTERING FACTOR COEFFICIENTS: {A(i),B(i),I=1,4},C  and Atomic Number ");
    write(unit, "");
    write(unit, Species_Count_Text + base::fmt_I(static_cast<long long>(s.distinct.size()), 3));
    write(unit, "");
    write(unit, "   Atom     a1       b1       a2       b2       a3       b3       a4       b4        c       Z");
    std::string line;
    for (std::size_t n = 0; n < s.distinct.size(); ++n) {
        const ET::XrayForm_Record& r = form_of(s.distinct[n]);
        line = "     " + base::pad(base::cut(atoms.ATOM[static_cast<std::size_t>(s.first[n])].CHEM_SYMBOL, 2), 2);
        for (int k = 0; k < 4; ++k) {
            base::append_F(line, r.A[static_cast<std::size_t>(k)], 9, 5);
            base::append_F(line, r.B[static_cast<std::size_t>(k)], 9, 5);
        }
        base::append_F(line, r.C, 9, 5);
        base::append_I(line, r.Z, 7);
        write(unit, line);
    }
    write(unit, "");
    write(unit, "");
    write(unit, "");
}

// f0 of an entry at s^2, summed as the design sums it.
float form_factor(const ET::XrayForm_Record& r, float s2) {
    // At s2 = 0 every exponential is 1, so f0 is a1 + a2 + a3 + a4 + c. The order of the additions
    // affects the last bits of the result.
    const float sum = r.A[0] * std::exp(-(r.B[0] * s2)) + r.A[1] * std::exp(-(r.B[1] * s2)) +
                      r.A[2] * std::exp(-(r.B[2] * s2)) + r.A[3] * std::exp(-(r.B[3] * s2));
    return sum + r.C;
}

}  // namespace

// Expects AF0, AFP and AFPP already allocated for these counts, as Make_SF_Tables does. AFP must
// be final before the reflection loop, because f' is added into AF0 there.
void Fill_Species_Xray(const Refl_List_Record& reflex, const Atom_Set& atoms, std::optional<float> lambda,
                       std::optional<int> unit) {
    Clear_SFac_Error();
    const int natoms = atom_count(atoms), nref = refl_count(reflex);
    ET::Fill_XrayForm_Table();
    const Xray_Species s = xray_species(atoms, natoms);
    xray_report_head(unit);
    // The call to anomalous_terms fills AFP and AFPP as a side effect; the short circuit keeps a
    // missing lambda from being read.
    if (!lambda || !anomalous_terms(atoms, natoms, *lambda)) xray_report_no_lambda(unit);
    given_terms(s);
    if (s.missing >= 0) {
        missing_species_error(atoms, s);
    } else {
        // f0 depends on the species and s alone: once per species and reflection.
        const std::size_t na = static_cast<std::size_t>(natoms);
        std::vector<float> f0(s.distinct.size());
        for (int i = 0; i < nref; ++i) {
            const float st = reflex.Refl[static_cast<std::size_t>(i)].Stl;
            const float s2 = st * st;
            for (std::size_t d = 0; d < f0.size(); ++d) f0[d] = form_factor(form_of(s.distinct[d]), s2);
            // Atoms run fastest in AF0: with 3 atoms, 0-based atom 1 of reflection 2 is at 1 + 3 *
            // 2 = 7. The sums in the other routines use the same layout.
            float* col = AF0.data() + na * static_cast<std::size_t>(i);
            // f' joins the real part here, while f'' stays apart in AFPP because it enters the
            // imaginary part of the scattering and is combined with Aj and Bj later.
            for (std::size_t j = 0; j < na; ++j) col[j] = f0[static_cast<std::size_t>(s.slot[j])] + AFP[j];
        }
    }
    // The report reads the rows through form_of, so it must come before the table is freed.
    xray_report_table(unit, atoms, s);
    ET::Free_XrayForm_Table();
}

// Turns X-ray form factors into electron ones through the Mott-Bethe relation, (Z - f0) / s^2
// times a constant. It expects AF0 sized and AFP zero, as Make_SF_Tables leaves them.
void Fill_Species_Electron(const Refl_List_Record& reflex, const Atom_Set& atoms, std::optional<int> unit) {
    Clear_SFac_Error();
    const int natoms = atom_count(atoms), nref = refl_count(reflex);
    ET::Fill_XrayForm_Table();
    const Xray_Species s = xray_species(atoms, natoms);
    electron_report_head(unit);
    if (s.missing >= 0) {
        missing_species_error(atoms, s);
    } else {
        // The exponential sum depends on the species and s alone: once per species and
        // reflection.
        const std::size_t na = static_cast<std::size_t>(natoms);
        std::vector<float> sums(s.distinct.size());
        for (int i = 0; i < nref; ++i) {
            const float st = reflex.Refl[static_cast<std::size_t>(i)].Stl;
            const float s2 = st * st;
            float* col = AF0.data() + na * static_cast<std::size_t>(i);
            // The general formula would divide by zero here.
            if (s2 == 0.0f) {
                // Reflection 000: the s -> 0 limit of the Mott-Bethe relation.
                for (std::size_t j = 0; j < na; ++j) {
                    const ET::XrayForm_Record& r = form_of(s.entry[j]);
                    float ab = 0.0f;
                    // For small s^2 each a * exp(-b * s^2) is close to a - a * b * s^2. When c
                    // plus the four a values equals Z, the difference Z - f0 is then the sum of a
                    // * b * s^2, and dividing by s^2 leaves the sum of a * b.
                    for (int k = 0; k < 4; ++k) ab += r.A[static_cast<std::size_t>(k)] * r.B[static_cast<std::size_t>(k)];
                    col[j] = Mott_Bethe * ab;
                }
                continue;
            }
            for (std::size_t d = 0; d < sums.size(); ++d) {
                const ET::XrayForm_Record& r = form_of(s.distinct[d]);
                sums[d] = r.A[0] * std::exp(-(r.B[0] * s2)) + r.A[1] * std::exp(-(r.B[1] * s2)) +
                          r.A[2] * std::exp(-(r.B[2] * s2)) + r.A[3] * std::exp(-(r.B[3] * s2));
            }
            for (std::size_t j = 0; j < na; ++j) {
                const ET::XrayForm_Record& r = form_of(s.entry[j]);
                col[j] = ((static_cast<float>(r.Z) - r.C) - sums[static_cast<std::size_t>(s.slot[j])] - AFP[j]) *
                         Mott_Bethe / s2;
            }
        }
    }
    electron_report_table(unit, atoms, s);
    ET::Free_XrayForm_Table();
}

// Here AFP holds the Fermi length of each atom instead of f', and Total_AB_Nuclear reads it as
// such. The lengths do not depend on s, so no reflection list is needed and AF0 is not touched.
void Fill_Species_Neutron(const Atom_Set& atoms, std::optional<int> unit) {
    Clear_SFac_Error();
    const int natoms = atom_count(atoms);
    ET::Fill_ChemInfo_Table();
    std::vector<std::string> symbols;
    std::vector<float> lengths;
    for (int j = 0; j < natoms; ++j) {
        const std::string sym =
            base::pad(Text_Tools::To_Upper_Case(base::cut(atoms.ATOM[static_cast<std::size_t>(j)].CHEM_SYMBOL, 2)), 4);
        // Starting from 0 makes a lookup that leaves b alone fail the test below.
        float b = 0.0f;
        ET::Lookup_Fermi_Length(sym, b);
        // The absolute value lets negative lengths through, and the negated comparison also
        // rejects NaN. Any length smaller than 0.0001 in size counts as not found.
        if (!(std::fabs(b) >= 0.0001f)) {
            set_error("The Fermi Length of Species " + sym + " was not found");
            return;
        }
        AFP[static_cast<std::size_t>(j)] = b;
        // Collects each symbol once for the report only; AFP is filled for every atom.
        if (std::find(symbols.begin(), symbols.end(), sym) == symbols.end()) {
            symbols.push_back(sym);
            lengths.push_back(b);
        }
    }
    if (unit) {
        write(unit, "");
        write(unit, "  INFORMATION FROM TABULATED NEUTRON SCATTERING FACTORS");
        write(unit, "  " + std::string(51, '='));
        write(unit, "");
        write(unit, "  FERMI LENGTHS ");
        write(unit, Species_Count_Text + base::fmt_I(static_cast<long long>(symbols.size()), 3));
        write(unit, "");
        write(unit, "   Atom     Fermi Length [10^(-12) cm]");
        for (std::size_t n = 0; n < symbols.size(); ++n) write(unit, "     " + symbols[n] + base::fmt_F(lengths[n], 15, 6));
        write(unit, "");
        write(unit, "");
        write(unit, "");
    }
    ET::Free_ChemInfo_Table();
}

// Stores the coefficients of each species instead of values per reflection, so Calc_hkl_StrFactor
// can evaluate the form factor at whatever sn it is given. AFP and AFPP must already have one
// element per atom.
void Fill_Species_Xray_Elec(const Atom_Set& atoms, std::optional<float> lambda, bool electron,
                            std::optional<int> unit) {
    Clear_SFac_Error();
    const int natoms = atom_count(atoms);
    // Species numbers start at 1, so this 0 means none assigned, and Calc_hkl_StrFactor returns a
    // zero result for such an atom.
    Atom_Species.assign(static_cast<std::size_t>(natoms), 0);
    ET::Fill_XrayForm_Table();
    const Xray_Species s = xray_species(atoms, natoms);
    if (s.missing >= 0) {
        missing_species_error(atoms, s);
        return;
    }
    for (int j = 0; j < natoms; ++j) {
        const auto it = std::find(s.distinct.begin(), s.distinct.end(), s.entry[static_cast<std::size_t>(j)]);
        Atom_Species[static_cast<std::size_t>(j)] = static_cast<int>(it - s.distinct.begin()) + 1;
    }
    Species_Count = static_cast<int>(s.distinct.size());
    Species_A.assign(s.distinct.size(), {});
    Species_B.assign(s.distinct.size(), {});
    Species_C.assign(s.distinct.size(), 0.0f);
    Species_Z.assign(s.distinct.size(), 0.0f);
    for (std::size_t m = 0; m < s.distinct.size(); ++m) {
        const ET::XrayForm_Record& r = form_of(s.distinct[m]);
        Species_A[m] = r.A;
        Species_B[m] = r.B;
        Species_C[m] = r.C;
        // Kept as float for the electron case, where f0 is subtracted from it.
        Species_Z[m] = static_cast<float>(r.Z);
    }
    // The electron branch computes no anomalous terms, so AFP and AFPP keep the zeros of their
    // allocation.
    if (electron) {
        electron_report_head(unit);
        electron_report_table(unit, atoms, s);
    } else {
        xray_report_head(unit);
        if (!lambda || !anomalous_terms(atoms, natoms, *lambda)) xray_report_no_lambda(unit);
        given_terms(s);
        xray_report_table(unit, atoms, s);
    }
    ET::Free_XrayForm_Table();
}

}  // namespace detail

using namespace detail;

void Clear_SFac_Error() {
    Module_Error_State.Flag = false;
    Module_Error_State.Message.assign(Error_Message_Length, ' ');
}

// Only the first three characters count: "neutron" becomes "NEU", and no code means "XRA". A
// shorter code such as "x" is padded with blanks and matches no radiation.
std::string Radiation_Code(std::optional<std::string_view> code) {
    if (!code) return "XRA";
    return Text_Tools::To_Upper_Case(base::pad(base::cut(*code, 3), 3));
}

namespace {

// Fills tables that already have their sizes: first the rotated indices and phase shifts, then the
// scattering terms, then the weights of the operators not summed. The weights come last because
// the species set-ups overwrite the values.
void Fill_SF_Tables(const Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                    const std::string& code, std::optional<float> lambda, std::optional<int> unit) {
    const int nref = refl_count(reflex), nops = summed_ops(grp);
    const std::size_t no = static_cast<std::size_t>(nops);
    for (int i = 0; i < nref; ++i) {
        const Hkl3& h = reflex.Refl[static_cast<std::size_t>(i)].Hkl;
        const float hf = static_cast<float>(h[0]), kf = static_cast<float>(h[1]), lf = static_cast<float>(h[2]);
        for (std::size_t k = 0; k < no; ++k) {
            const SpaceGroup_Tools::SymOp_Record& op = grp.SYMOP[k];
            // Operators run fastest, so those of one reflection lie together and the sums can walk
            // them through a plain pointer.
            HR[k + no * static_cast<std::size_t>(i)] = Hkl_Tools::Hkl_Times_Rot(h, op.ROT_MATRIX);
            // The phase shift is in turns, not radians, and is later added to h'x + k'y + l'z as
            // it stands.
            HTR[k + no * static_cast<std::size_t>(i)] =
                (op.TRANS_VECTOR[0] * hf + op.TRANS_VECTOR[1] * kf) + op.TRANS_VECTOR[2] * lf;
        }
    }
    // With any other code all three are false, so the scattering tables keep their zeros.
    const bool xray = code == "XRA", elec = code == "ELE", neut = code == "NUC" || code == "NEU";
    if (xray)
        Fill_Species_Xray(reflex, atoms, lambda, unit);
    else if (elec)
        Fill_Species_Electron(reflex, atoms, unit);
    else if (neut)
        Fill_Species_Neutron(atoms, unit);

    auto scale = [](std::vector<float>& v, float f) {
        for (float& x : v) x *= f;
    };
    auto apply = [&](float f) {
        if (xray) {
            // AFP is not scaled with it, because f' is already part of AF0.
            scale(AF0, f);
            scale(AFPP, f);
        } else if (elec) {
            scale(AF0, f);
            std::fill(AFPP.begin(), AFPP.end(), 0.0f);
        } else if (neut) {
            // For neutrons the whole scattering term is in AFP, so this is the only table to
            // weight.
            scale(AFP, f);
        }
    };
    // The two factors multiply: CENTRE_CODE 2 with NUM_CENTRING 2 scales the terms by 4, the value
    // multiplier gives for the same group.
    if (grp.CENTRE_CODE == 2) apply(2.0f);
    if (grp.NUM_CENTRING > 1) apply(static_cast<float>(grp.NUM_CENTRING));
}

}  // namespace

// Allocates the eight tables, records their extents and fills them. TFAC, Aj and Bj are only
// zeroed here and get their values from later calls.
void Make_SF_Tables(const Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                    std::optional<std::string_view> code, std::optional<float> lambda, std::optional<int> unit) {
    const std::string rad = Radiation_Code(code);  // before the extents it may refer to are reset
    Clear_SFac_Error();
    // Reset before the first allocation, so a failure part way leaves Built false and
    // full_tables_match refuses the half-made set.
    SF_Tables_Built = SF_Table_Extents{};
    const int natoms = atom_count(atoms), nref = refl_count(reflex), nops = summed_ops(grp);
    const std::size_t na = static_cast<std::size_t>(natoms), nr = static_cast<std::size_t>(nref),
                      no = static_cast<std::size_t>(nops);
    if (!allocate(AF0, na, nr)) return set_error("Error on memory for AF0");
    if (!allocate(AFP, na, 1)) return set_error("Error on memory for AFP");
    if (!allocate(AFPP, na, 1)) return set_error("Error on memory for AFPP");
    if (!allocate(HR, no, nr)) return set_error("Error on memory for HR");
    if (!allocate(HTR, no, nr)) return set_error("Error on memory for HTR");
    if (!allocate(TFAC, na, nr)) return set_error("Error on memory for TFAC");
    if (!allocate(Aj, na, nr)) return set_error("Error in Memory for Aj(h)");
    if (!allocate(Bj, na, nr)) return set_error("Error in Memory for Bj(h)");
    // Recorded once all eight tables have their sizes; rad is kept so that Fill_Aj_Bj_Tables can
    // rebuild for the same radiation.
    SF_Tables_Built = SF_Table_Extents{true, natoms, nref, nops, rad};
    Fill_SF_Tables(reflex, atoms, grp, rad, lambda, unit);
    if (!Module_Error_State.Flag) SF_Tables_Ready = true;
}

// Adds the occupancy and isotropic temperature factors to what Make_SF_Tables prepares; Aj and Bj
// remain zero.
void Make_SF_Tables_With_TF(const Refl_List_Record& reflex, const Atom_Set& atoms, const SpaceGroup_Record& grp,
                            std::optional<std::string_view> code, std::optional<float> lambda,
                            std::optional<int> unit) {
    Make_SF_Tables(reflex, atoms, grp, code, lambda, unit);
    const int natoms = atom_count(atoms), nref = refl_count(reflex);
    if (!full_tables_match(natoms, nref, summed_ops(grp))) return;  // the allocation failed
    const std::size_t na = static_cast<std::size_t>(natoms);
    for (int i = 0; i < nref; ++i) {
        const float s = reflex.Refl[static_cast<std::size_t>(i)].Stl;
        // The factor is OCC * exp(-BISO * s^2): OCC 0.5, BISO 2 and s 0.5 give 0.5 * exp(-0.5),
        // about 0.303. Anisotropic factors are not included, since they differ per operator and
        // enter with Aj and Bj.
        for (std::size_t j = 0; j < na; ++j)
            TFAC[j + na * static_cast<std::size_t>(i)] = atoms.ATOM[j].OCC * std::exp(-(s * s * atoms.ATOM[j].BISO));
    }
}

// Set-up for single reflections given by their indices: only AFP, AFPP and the species tables are
// made, with no per-reflection storage. The values stay unweighted, as Calc_hkl_StrFactor applies
// multiplier itself.
void Make_SF_Tables_Single(const Atom_Set& atoms, std::optional<std::string_view> code, std::optional<float> lambda,
                           std::optional<int> unit) {
    // Copied into a string of its own before any module state is changed, since the code is only a
    // view.
    const std::string rad = Radiation_Code(code);
    Clear_SFac_Error();
    const std::size_t na = static_cast<std::size_t>(atom_count(atoms));
    if (!allocate(AFP, na, 1)) return set_error("Error on memory for AFP");
    if (!allocate(AFPP, na, 1)) return set_error("Error on memory for AFPP");
    if (rad == "XRA")
        Fill_Species_Xray_Elec(atoms, lambda, false, unit);
    else if (rad == "ELE")
        Fill_Species_Xray_Elec(atoms, std::nullopt, true, unit);
    else if (rad == "NUC" || rad == "NEU")
        Fill_Species_Neutron(atoms, unit);
    if (!Module_Error_State.Flag) SF_Tables_Ready = true;
}

}  // namespace StrFactor_Tools
