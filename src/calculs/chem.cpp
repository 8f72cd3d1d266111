// The composition of the cell content: species identification, molecular weight and the
// composition table, the Friedif estimate, the compound class, F(000), densities, the Z
// estimate and the pseudo-Voigt width residuals. The void estimate lives in
// src/calculs/voids.cpp, the absorption report in src/calculs/absorption.cpp.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/calculs.h"
#include "src/calculs/chem_internal.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"
#include "src/neutrons_mod.h"
#include "src/write_debug.h"
#include "zanf/ElementData_Tables.h"

namespace CALCULS_CHEM {

bool details() { return GLOBAL_VARIABLES::ON_SCREEN && GLOBAL_VARIABLES::DETAILS_ON_SCREEN; }

void say(const std::string& text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    IO_MODULE::WRITE_INFO(std::string_view(text).substr(0, n));
}
// The same line as a remark: said, the step's result left alone.
void remark_say(const std::string& text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    IO_MODULE::REMARK(std::string_view(text).substr(0, n));
}
// The same line as a refusal: said, and the step not done.
void refuse_say(const std::string& text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    IO_MODULE::REFUSE(std::string_view(text).substr(0, n));
}

std::string whole(float v, int w, int d) { return base::fmt_F_whole(v, w, d, base::NumberLayout::free); }

std::string whole(long long v, int w) { return base::fmt_I_whole(v, w); }

void trace(std::string_view name) {
    if (GLOBAL_VARIABLES::DEBUG_MODE || GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, name);
}

char beam_kind() {
    const std::string& beam = GLOBAL_VARIABLES::BEAM_TYPE;
    return beam.empty() ? ' ' : beam[0];
}

void fill_element_table() {
    using namespace GLOBAL_VARIABLES;
    if (!ATOMIC_LABEL_DEFINED) {
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
        ATOMIC_LABEL_DEFINED = true;
    }
    if (!ATOMIC_FEATURES_DEFINED) {
        ATOMIC_DATA::DEF_ATOMIC_FEATURES();
        ATOMIC_FEATURES_DEFINED = true;
    }
}

std::string symbol_of_slot(int slot) { return base::trim(ATOME_MODULE::ATOM(slot).SYMBOL); }

bool no_neutron_data(int slot) {
    const ATOME_MODULE::ELEMENT_RECORD& a = ATOME_MODULE::ATOM(slot);
    return a.B_COH == 0.0f && a.SIG_INC == 0.0f && a.SIG_ABS == 0.0f;
}

int species_slot(int i) { return TYPE_ELEMENT_SLOT(GLOBAL_VARIABLES::SFAC.TYPE(i)); }

std::string species_without_row() {
    std::string list;
    for (int i = 1; i <= GLOBAL_VARIABLES::NB_ATOMS_TYPE; ++i)
        if (species_slot(i) == 0) list += (list.empty() ? "" : " ") + base::trim(GLOBAL_VARIABLES::SFAC.TYPE(i));
    return list;
}

void say_left_out_of(std::string_view sum) {
    const std::string list = species_without_row();
    if (!list.empty()) remark_say("  !! " + list + ": not in the element table: left out of the " + std::string(sum) + " !!");
}

std::string species_of_type(const std::string& type, std::string& species) {
    std::string label = type;
    GET_SPECIES_FROM_LABEL(label, species);
    return label;
}

}  // namespace CALCULS_CHEM

using namespace CALCULS_CHEM;

namespace {

constexpr std::size_t TYPE_LENGTH = 8;
constexpr std::size_t FORMULA_LENGTH = 64;
constexpr std::size_t LABEL_LENGTH = 16;
constexpr std::size_t COMPOUND_LENGTH = 64;
constexpr std::size_t CONTENT_LENGTH = 256;

// The first six characters of a species symbol, blank-padded.
std::string atom_column(const std::string& type) { return base::pad(base::cut(type, 6), 6); }

// A percentage whose denominator may be zero: 0 then.
float percent_of(float part, float whole) { return whole == 0.0f ? 0.0f : part * 100.0f / whole; }

// The label of one species: its symbol and its count per formula unit, written as a whole
// number when it lies within 0.01 above or below it and with two decimals otherwise; "?"
// from 1000 on (and from -1000 down).
std::string species_label(const std::string& type, float sto) {
    const int n = base::trunc_int(sto);
    if (n >= 1000 || n <= -1000) return "?";
    const bool integral = std::fabs(static_cast<float>(n) - sto) < 0.01f;
    // The field holds the count whole, its sign too: a negative occupancy, kept with its
    // warning, gives a negative count, which is written as held rather than as asterisks.
    const int magnitude = n < 0 ? -n : n;
    const int digits = (magnitude < 10 ? 1 : magnitude < 100 ? 2 : 3) + (sto < 0.0f ? 1 : 0);
    const std::string count = base::strip(integral ? base::fmt_I(n, digits) : base::fmt_F(sto, digits + 4, 2));
    return base::cut(base::trim(type) + count, LABEL_LENGTH);
}

// The Friedif estimate for Cu, Mo and Cr (only the P4P source's radiation in P4P import
// mode). False when a species has no anomalous data: the whole report ends then.
bool friedif_block() {
    using namespace GLOBAL_VARIABLES;
    using ElementData_Tables::ANOMALOUS_SCFAC;
    const int n = NB_ATOMS_TYPE;
    std::vector<int> record(static_cast<std::size_t>(std::max(n, 0)), 0);
    for (int i = 1; i <= n; ++i) {
        const std::string key = base::to_upper(base::trim(SFAC.TYPE(i)));
        int found = 0;
        for (int r = 1; r <= ANOMALOUS_SCFAC.size() && r <= ElementData_Tables::Num_Anomalous; ++r) {
            if (!key.empty() && base::to_upper(base::trim(ANOMALOUS_SCFAC(r).SYMBOL)) == key) {
                found = r;
                break;
            }
        }
        if (found == 0 || species_slot(i) == 0) {
            say("");
            say("  . Values of Delta_Fp and Delta_Fpp not tabulated for: " + base::trim(SFAC.TYPE(i)));
            say("");
            return false;
        }
        record[static_cast<std::size_t>(i - 1)] = found;
    }

    struct Radiation {
        const char* name;
        int anode;  // column of the anomalous table: 1 Cr, 2 Fe, 3 Cu, 4 Mo, 5 Ag
    };
    static constexpr Radiation radiations[3] = {{"Cu", 3}, {"Mo", 4}, {"Cr", 1}};
    for (int iw = 1; iw <= 3; ++iw) {
        if (KEYWORD_READ_P4P && iw != FRIEDIF_SOURCE) continue;
        const std::string r = radiations[iw - 1].name;
        const std::size_t nw = static_cast<std::size_t>(radiations[iw - 1].anode - 1);
        say("");
        say("   * " + r + " radiation");
        say("     ------------");
        say("");
        say("    Atom           " + r + "_Fp      " + r + "_Fpp  " + r + "_N*Fpp^2    " + r + "_N*Z*Fpp          " + r +
            "_Y");
        say("");
        std::vector<float> col_k(record.size()), col_h(record.size()), col_n(record.size());
        float total_nfpp2 = 0.0f, total_nfpfpp = 0.0f, total_col_k = 0.0f;
        for (int i = 1; i <= n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            const float z = static_cast<float>(ATOME_MODULE::ATOM(NUM_ATOM(i)).Z);
            const float fpp = ANOMALOUS_SCFAC(record[k]).FPP[nw];
            col_k[k] = STO(i) * (z * z);
            col_h[k] = STO(i) * (fpp * fpp);
            col_n[k] = STO(i) * z * fpp;
            total_nfpp2 += col_h[k];
            total_nfpfpp += col_n[k];
            // The X-ray column, whatever the beam: the estimate is one of the X-ray radiations.
            total_col_k += col_k[k];
        }
        const float total_col_h = total_nfpp2;
        const float total_col_n = total_nfpfpp;
        float total_y = 0.0f;
        for (int i = 1; i <= n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            const float yw = col_k[k] * total_col_h - 2.0f * col_n[k] * total_col_n + col_h[k] * total_col_k;
            total_y += yw;
            const ElementData_Tables::Anomalous_Record& a = ANOMALOUS_SCFAC(record[k]);
            // The sums of many atoms take the width they need, a blank kept before them.
            std::string row = "    " + atom_column(SFAC.TYPE(i)) + "  " + base::fmt_F(a.FP[nw], 12, 4) + base::fmt_F(a.FPP[nw], 12, 4);
            base::append_F_free(row, col_h[k], 12, 4);
            say(row + "  " + whole(col_n[k], 12, 4) + "  " + whole(yw, 12, 4));
        }
        say("");
        say("    Total" + base::blanks(27) + whole(total_nfpp2, 12, 4) + base::blanks(4) + whole(total_nfpfpp, 10, 4) +
            "  " + whole(total_y, 12, 4));
        say("");
        // A single species leaves a rounding residue of either sign instead of 0: a negative
        // sum counts as 0, and so does an empty denominator.
        const float denominator = total_col_k + total_col_h;
        FRIEDIF_VALUE = 0;
        if (total_y > 0.0f && denominator > 0.0f)
            FRIEDIF_VALUE = base::trunc_int(20000.0f * std::sqrt(total_y) / denominator);
        say("      Friedif = " + base::fmt_I(FRIEDIF_VALUE, 4));
        say("");
    }
    say("   . The Friedif values follow the published estimate of the anomalous signal:");
    say("     Acta Cryst. A 2007, 63, 257-265.");
    say(" . A Friedif value of 80 or more indicates only few absolute structure determination problems. ");
    say(" . A Friedif value of 34 or lower indicates difficulties to reach an e.s.d. on the Flack parameter");
    say("   less than 0.1. (Acta Chim. Slov. 2008, 55, 689-691)");
    say("");
    say("   Friedif = 20000.*SQRT(Total_Y) / (N*Z*Fpp + N*Z^2)");
    say("");
    return true;
}

}  // namespace

int ELEMENT_SLOT(std::string_view symbol) {
    fill_element_table();
    const std::string key = base::to_upper(base::strip(base::cut(symbol, TYPE_LENGTH)));
    // A blank symbol names nothing (the slots beyond the elements have blank symbols).
    if (key.empty()) return 0;
    for (int j = 1; j <= ATOME_MODULE::ATOM_SLOTS; ++j)
        if (symbol_of_slot(j) == key) return j;
    return 0;
}

std::string ELEMENT_CASE(std::string_view letters) {
    std::string s = base::to_lower(letters);
    if (!s.empty()) s[0] = base::upper(s[0]);
    return s;
}

TypeCharge TYPE_CHARGE(std::string_view type) {
    const std::string t = base::strip(type);
    TypeCharge plain{t, 0};
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t n = 0;
    while (n < t.size() && letter(t[n])) ++n;
    const std::string_view rest = std::string_view(t).substr(n);
    if (n == 0 || rest.empty() || rest.size() > 3) return plain;
    // The sign first ("+3", "-"), or last ("3+"), with at most two digits.
    const bool sign_first = rest[0] == '+' || rest[0] == '-';
    const char sign = sign_first ? rest[0] : rest.back();
    if (sign != '+' && sign != '-') return plain;
    const std::string_view digits = sign_first ? rest.substr(1) : rest.substr(0, rest.size() - 1);
    if (digits.size() > 2 || (!sign_first && digits.empty())) return plain;
    int charge = 0;
    for (char c : digits) {
        if (!digit(c)) return plain;
        charge = 10 * charge + (c - '0');
    }
    if (digits.empty()) charge = 1;
    if (charge == 0) return plain;
    return {t.substr(0, n), sign == '-' ? -charge : charge};
}

int TYPE_ELEMENT_SLOT(std::string_view type) {
    const int slot = ELEMENT_SLOT(type);
    if (slot != 0) return slot;
    const TypeCharge ion = TYPE_CHARGE(type);
    return ion.charge != 0 ? ELEMENT_SLOT(ion.letters) : 0;
}

void REPORT_INCORRECT_SYMBOL(std::string_view symbol) {
    say("");
    refuse_say("   !!! " + std::string(symbol) + ": incorrect atomic symbol !!!");
}

void ATOMIC_IDENTIFICATION(std::string_view formula) {
    using namespace GLOBAL_VARIABLES;
    trace("atomic_identification");
    fill_element_table();
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
        SFAC.TYPE(i) = base::strip(base::cut(SFAC.TYPE(i), TYPE_LENGTH));
        SPECIES_IDENTIFIED = false;
        // An ion type counts as its element (weight, electrons, cross sections).
        const int slot = TYPE_ELEMENT_SLOT(SFAC.TYPE(i));
        if (slot != 0) {
            NUM_ATOM(i) = slot;
            continue;
        }
        UNKNOWN_SPECIES(SFAC.TYPE(i), formula);
        return;
    }
    SPECIES_IDENTIFIED = true;
}

void UNKNOWN_SPECIES(std::string_view symbol, std::string_view formula, bool may_end_the_run) {
    using namespace GLOBAL_VARIABLES;
    if (base::trim(formula) == "chemical_formula_sum") {
        say("");
        say("   ... Analysing \"chemical_formula_sum\" value ...");
    }
    // A content of a species no table holds is not taken: the refusal fails the step.
    REPORT_INCORRECT_SYMBOL(symbol);
    if (may_end_the_run && (KEYWORD_READ_P4P || HKL_FILE_CIF)) {
        refuse_say("   !!! Please check molecular formula in CIF file !!!");
        refuse_say("   !!! MIRVANTE will be stopped !!!");
        base::stop_on_failure();
    }
}

namespace {

// The integer part of a count summed over the species, taken once: cut at every species, a
// fractional count (an occupancy) gives another number in another order of the species. A whole
// count summed from parts (3 times 1/3) is that whole number.
int whole_part(double v) { return base::trunc_int(v + (v >= 0.0 ? 1e-4 : -1e-4)); }

}  // namespace

void MOLECULAR_WEIGHT() {
    using namespace GLOBAL_VARIABLES;
    using ATOME_MODULE::ATOM;
    trace("molecular_weight");
    if (Z_UNIT <= 0.0f) {
        remark_say("  !! Z must be positive for the molecular weight report !!");
        return;
    }
    const int n = NB_ATOMS_TYPE;
    const bool print = details();
    if (print) {
        say(" ");
        say("    > Molecular features:");
        say("");
    }
    ElementData_Tables::Fill_ChemInfo_Table();
    ElementData_Tables::Fill_XrayForm_Table();
    ElementData_Tables::Fill_Anomalous_Table();

    // The formula's elements in the order of their first species, each with the atoms of all
    // its species: an ion type is its element ("O-2" counts as O, beside the O of a typed atom).
    struct Element {
        std::string symbol;
        float sto = 0.0f;
    };
    std::vector<Element> elements;
    for (int i = 1; i <= n; ++i) {
        std::string& type = SFAC.TYPE(i);
        if (base::len_trim(type) == 2) type[1] = base::lower(type[1]);
        if (!KEYWORD_CHEM) STO(i) = SFAC.NUMBER(i) / Z_UNIT;
        const TypeCharge ion = TYPE_CHARGE(type);
        const std::string symbol = ion.charge == 0 ? base::trim(type) : ELEMENT_CASE(ion.letters);
        const auto same = std::find_if(elements.begin(), elements.end(),
                                       [&symbol](const Element& e) { return base::iequal_trim(e.symbol, symbol); });
        if (same == elements.end()) elements.push_back({symbol, STO(i)});
        else same->sto += STO(i);
    }

    const char beam = beam_kind();
    HEAVY_ATOM = false;
    COMPOUND_TYPE = "?";
    float mol_weight = 0.0f, total_sto = 0.0f;
    // The counts summed over the species, their integer part taken once (whole_part).
    double electrons = 0.0, hydrogens = 0.0, no_h = 0.0;
    // A species of no table row has no weight, electrons or element: it is left out of the
    // sums (said below), and counts only among the atoms of the formula unit.
    for (int i = 1; i <= n; ++i) {
        total_sto += STO(i);
        if (species_slot(i) == 0) continue;
        const ATOME_MODULE::ELEMENT_RECORD& a = ATOM(species_slot(i));
        const float z = static_cast<float>(a.Z);
        mol_weight += a.WEIGHT * STO(i);
        electrons += z * STO(i);
        if (beam == 'x') {
            if (a.Z == 1) hydrogens += z * STO(i);
            if (a.Z >= 14) HEAVY_ATOM = true;
        } else if (beam == 'n') {
            if (base::trim(a.SYMBOL) == "H") hydrogens += z * STO(i);
        }
        // (An ion type is its element here too: "H+" is hydrogen.)
        if (base::trim(a.SYMBOL) != "H") no_h += STO(i) * Z_UNIT;
    }
    say_left_out_of("molecular weight, electrons and composition");
    const int n_electrons = whole_part(electrons), n_h = whole_part(hydrogens);
    NB_ATOMS_NO_H = whole_part(no_h);
    GET_COMPOUND_TYPE();
    MOLECULE.WEIGHT = mol_weight;
    MOLECULE.WEIGHT_WORKED_OUT = true;
    MOLECULE.NB_ELECTRONS = n_electrons;

    std::vector<float> weight_percent(static_cast<std::size_t>(std::max(n, 0))), atomic_percent(weight_percent.size());
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        if (species_slot(i) != 0) weight_percent[k] = percent_of(ATOM(species_slot(i)).WEIGHT * STO(i), mol_weight);
        atomic_percent[k] = total_sto == 0.0f ? 0.0f : STO(i) / total_sto * 100.0f;
    }

    // The formula: the elements' labels separated by one blank, as many whole labels as 64
    // characters hold (a label is never cut in two); an element of no atom is no part of it.
    if (n != 0) {
        std::string formula;
        std::size_t kept = 0;
        for (const Element& e : elements) {
            // (Below 0.01 its label would read as no atom.)
            if (!(std::fabs(e.sto) >= 0.01f)) {
                ++kept;
                continue;
            }
            const std::string label = base::trim(species_label(e.symbol, e.sto));
            const std::string next = formula.empty() ? label : formula + " " + label;
            if (next.size() > FORMULA_LENGTH) break;
            formula = next;
            ++kept;
        }
        MOLECULE.FORMULA = formula.empty() ? std::string("?") : formula;
        if (kept < elements.size())
            remark_say("  !! Formula text longer than 64 characters: cut after species " + std::to_string(kept) + " !!");
    }

    if (print) {
        if (base::trim(MOLECULE.INPUT_FORMULA) != "?") {
            say("     . Input molecular formula:      " + base::trim(MOLECULE.INPUT_FORMULA));
            say("     . Translated molecular formula: " + base::trim(MOLECULE.FORMULA));
        } else {
            say("     . Molecular formula:            " + base::trim(MOLECULE.FORMULA));
        }
        if (!base::starts_with(COMPOUND_TYPE, "?")) say("     . Compound type:                " + base::trim(COMPOUND_TYPE));
        if (HEAVY_ATOM) say("     . Heavy atom present (Z>=14):   yes");
        say("");
        say("     . Molecular weight: " + whole(mol_weight, 8, 2) + " g/mol");
        say("");
        if (beam == 'x') say("     . Total number of electrons in the molecule:      " + whole(n_electrons, 6));
        if (n_h != 0) {
            say("     . Total number of Hydrogen atoms in the molecule: " + whole(n_h, 6));
            say("     . Hydrogen atoms percentage in the molecule:      " +
                base::fmt_F(percent_of(static_cast<float>(n_h), static_cast<float>(n_electrons)), 6, 2) + "%");
        }
        // F(000) of the beam in use: the neutron sum on a neutron beam.
        F000_CALCULATION(beam == 'n' ? "neutrons" : "X");
        say("");
    }

    // The table, totals, thresholds and Friedif need a scattering power: X-rays or neutrons.
    if (print && (beam == 'x' || beam == 'n')) {
        const bool xrays = beam == 'x';
        if (xrays)
            say("    Atom    Species          Z      Atomic weight   Stoechiometry*     Normalized stoechio.    Mass (g/mol)            N*Z          N*Z^2     % N*Z^2    % atomic    % weight");
        else
            say("    Atom    Species          Z      Atomic weight   Stoechiometry*     Normalized stoechio.    Mass (g/mol)          b        N*b      N*b^2     % N*b^2    % atomic    % weight");
        say("");
        if (!xrays) NEUTRONS_DATA::ensure_neutron_data();
        float sto_min = 999.0f;
        for (int i = 1; i <= n; ++i)
            if (STO(i) >= 0.0001f && STO(i) < sto_min) sto_min = STO(i);
        std::vector<float> diff(weight_percent.size());
        float diff_max = 0.0f, total_ndiff = 0.0f, total_ndiff2 = 0.0f;
        std::string species;
        for (int i = 1; i <= n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            if (species_slot(i) == 0) continue;
            species_of_type(SFAC.TYPE(i), species);
            const ATOME_MODULE::ELEMENT_RECORD& a = ATOM(species_slot(i));
            if (xrays) {
                diff[k] = static_cast<float>(a.Z);
                if (a.Z >= 14) HEAVY_ATOM = true;
            } else {
                diff[k] = 10.0f * a.B_COH;
            }
            diff_max = std::max(diff_max, diff[k]);
            total_ndiff += STO(i) * diff[k];
            total_ndiff2 += STO(i) * (diff[k] * diff[k]);
        }
        for (int i = 1; i <= n; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            if (species_slot(i) == 0) continue;
            species_of_type(SFAC.TYPE(i), species);
            const ATOME_MODULE::ELEMENT_RECORD& a = ATOM(species_slot(i));
            const float nd = STO(i) * diff[k];
            const float nd2 = STO(i) * (diff[k] * diff[k]);
            std::string row = "    " + atom_column(SFAC.TYPE(i)) + "  " + base::pad(base::cut(species, 12), 12) + "  " +
                              base::fmt_I(a.Z, 4) + base::blanks(11) + base::fmt_F(a.WEIGHT, 8, 4) + base::blanks(11) +
                              whole(STO(i), 6, 2) + base::blanks(18) + whole(STO(i) / sto_min, 6, 2) +
                              base::blanks(9) + whole(STO(i) * a.WEIGHT, 8, 2);
            if (xrays) row += "   " + whole(nd, 12, 2) + "   " + whole(nd2, 12, 2);
            else row += "   " + base::fmt_F(diff[k], 8, 2) + "   " + whole(nd, 8, 2) + "   " + whole(nd2, 8, 2);
            row += base::blanks(6) + base::fmt_F(percent_of(nd2, total_ndiff2), 6, 2) + base::blanks(6) +
                   base::fmt_F(atomic_percent[k], 6, 2) + base::blanks(6) + base::fmt_F(weight_percent[k], 6, 2);
            say(row);
        }
        say("");
        if (xrays)
            say("    Total" + base::blanks(30) + whole(mol_weight, 10, 2) + base::blanks(59) +
                whole(total_ndiff, 14, 2) + " " + whole(total_ndiff2, 14, 2));
        else
            say("    Total" + base::blanks(30) + whole(mol_weight, 10, 2) + base::blanks(69) + " " +
                whole(total_ndiff, 10, 2) + " " + whole(total_ndiff2, 10, 2));
        say("");
        if (KEYWORD_READ_INS) say("    * Stoechiometry deduced from SFAC/UNIT values");
        else if (KEYWORD_READ_CIF) say("    * Stoechiometry deduced from _chemical_formula_sum CIF item");
        const float threshold = diff_max * 0.1f * 0.75f;
        if (xrays) {
            say("    Z_max = " + base::fmt_I(base::trunc_int(diff_max), 3));
            say("    0.1*Z_max *0.75= " + base::fmt_F(threshold, 5, 1));
        } else {
            say("    Max. of scattering length = " + base::fmt_F(diff_max, 6, 3));
            say("    0.1*scatt_max *0.75= " + base::fmt_F(threshold, 6, 3));
        }
        say("");
        if (FRIEDIF_CALC && !friedif_block()) return;
    }

    if (KEYWORD_ACTA) {
        cif_block("CHEMICAL_INFORMATION");
        cif_block("CHEMICAL_2");
    }
}

void GET_COMPOUND_TYPE() {
    using namespace GLOBAL_VARIABLES;
    std::string species = "?";
    std::string metal_name;
    int n_u19 = 0, n_metal = 0;
    bool metal = false;
    // Presence of the anion-forming elements, by atomic number.
    bool present[101] = {};
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
        species_of_type(SFAC.TYPE(i), species);
        const int k = NUM_ATOM(i);
        if (k < 1 || k > 100) continue;
        present[k] = true;
        const bool is_metal = k == 3 || (k >= 19 && k <= 30) || (k >= 37 && k <= 51) || (k >= 55 && k <= 83);
        if (is_metal) {
            metal = true;
            ++n_metal;
            metal_name = species;
        } else {
            ++n_u19;
        }
    }
    struct Word {
        int z;
        const char* word;
    };
    static constexpr Word single[] = {{1, "hydride"},    {5, "boride"},    {6, "carbide"},    {7, "nitride"},
                                      {8, "oxyde"},      {9, "fluoride"},  {13, "aluminide"}, {14, "silicide"},
                                      {15, "phosphide"}, {16, "sulfide"},  {17, "chloride"},  {32, "germanide"},
                                      {33, "arsenide"},  {34, "selenide"}, {35, "bromide"},   {50, "stanide"},
                                      {52, "telluride"}, {53, "iodide"}};
    struct Pair {
        int z1, z2;
        const char* word;
    };
    static constexpr Pair pairs[] = {{8, 5, "oxy-boride"},     {8, 6, "oxy-carbide"},    {8, 7, "oxy-nitride"},
                                     {8, 9, "oxy-fluoride"},   {8, 17, "oxy-chloride"},  {8, 35, "oxy-bromide"},
                                     {5, 6, "boro-carbide"},   {5, 7, "boro-nitride"},   {5, 9, "boro-fluoride"},
                                     {5, 17, "boro-chloride"}, {5, 35, "boro-bromide"},  {7, 6, "nitro-carbide"},
                                     {7, 9, "nitro-fluoride"}, {7, 17, "nitro-chloride"}, {7, 35, "nitro-bromide"}};
    if (present[6]) COMPOUND_TYPE = "organic";
    if (metal) {
        if (n_u19 <= 2) {
            COMPOUND_TYPE = "mineral";
            if (n_u19 == 1) {
                bool applied = false;
                for (const Word& w : single) {
                    if (!present[w.z]) continue;
                    // Tin is a metal here, so its word only names the anion when no real
                    // anion did.
                    if (w.z == 50 && applied) continue;
                    COMPOUND_TYPE = w.word;
                    applied = true;
                }
            } else if (n_u19 == 2) {
                for (const Pair& p : pairs)
                    if (present[p.z1] && present[p.z2]) COMPOUND_TYPE = p.word;
            }
            if (n_u19 != 0) {
                if (n_metal == 1) COMPOUND_TYPE = base::trim(metal_name) + " " + base::trim(COMPOUND_TYPE);
                else COMPOUND_TYPE = "metal " + base::trim(COMPOUND_TYPE);
            }
        } else {
            COMPOUND_TYPE = "molecular " + base::trim(metal_name) + " complex";
        }
    }
    if (!metal && !present[6]) COMPOUND_TYPE = "molecular";
    COMPOUND_TYPE = base::cut(COMPOUND_TYPE, COMPOUND_LENGTH);
}

void F000_CALCULATION(std::string_view beam) {
    using namespace GLOBAL_VARIABLES;
    using ATOME_MODULE::ATOM;
    F000 = 0.0f;
    double hydrogen_part = 0.0;
    const bool electrons = !beam.empty() && beam[0] == 'X';
    // The neutron sum reads the scattering lengths, whichever road asks for it first.
    if (!electrons) NEUTRONS_DATA::ensure_neutron_data();
    // The species the neutron table has no length for: a sum without them is not the crystal's.
    std::string left_out;
    // A species of no table row has neither electrons nor a length: the sum is partial.
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        const int slot = species_slot(j);
        if (slot == 0) {
            left_out += (left_out.empty() ? "" : " ") + base::trim(SFAC.TYPE(j));
            continue;
        }
        const ATOME_MODULE::ELEMENT_RECORD& a = ATOM(slot);
        if (electrons) {
            const float term = SFAC.NUMBER(j) * static_cast<float>(a.Z);
            F000 += term;
            if (a.Z == 1) hydrogen_part += term;
        } else {
            if (no_neutron_data(slot)) left_out += (left_out.empty() ? "" : " ") + base::trim(SFAC.TYPE(j));
            const float term = 10.0f * SFAC.NUMBER(j) * a.B_COH;
            F000 += term;
            if (base::trim(a.SYMBOL) == "H") hydrogen_part += term;
        }
    }
    const int f000_h = whole_part(hydrogen_part);
    // Said as a partial mu is; no F(000) of the crystal is kept (0: "?" in the CIF).
    if (!left_out.empty()) {
        if (details()) say("");
        say("   >> F000: " + base::strip(whole(F000, 8, 1)) + (electrons ? " e-" : " fm") + " is a partial F(000), without " +
            left_out + (electrons ? " (not in the element table)" : " (no scattering length tabulated)") +
            ": no F(000) of the crystal is given");
        if (details()) say("");
        F000 = 0.0f;
    } else if (details()) {
        const std::string unit = electrons ? " e-" : " fm";
        say("");
        if (f000_h != 0) {
            say("     . F000                            = " + whole(F000, 8, 1) + unit);
            say("     . Hydrogen part     F000_H        = " + whole(static_cast<float>(f000_h), 8, 1) + unit);
            // No contrast for a zero F(000).
            if (F000 != 0.0f)
                say("     . Hydrogen contrast F000_H / F000 = " +
                    whole(std::fabs(100.0f * static_cast<float>(f000_h) / F000), 8, 2) + "%");
        } else {
            say("     . F000 = " + whole(F000, 8, 1) + unit);
        }
        say("");
    }
    if (KEYWORD_ACTA) cif_block("F000");
}

void ATOMIC_DENSITY_CALCULATION() {
    using namespace GLOBAL_VARIABLES;
    trace("atomic_density_calculation");
    const bool print = details();
    const float v = UNIT_CELL.VOLUME;
    if (print) {
        say("");
        say("          Atomic density ");
        say("          --------------");
        say("");
        say("    Atom     nb atoms/cm3 E22");
        say("");
    }
    float total = 0.0f;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
        // No cell volume, no density.
        NB_AT(i) = v > 0.0f ? SFAC.NUMBER(i) / v * 1.0e24f : 0.0f;
        if (print) say(base::fmt_A(base::trim(SFAC.TYPE(i)), 8) + base::blanks(10) + whole(NB_AT(i) / 1.0e22f, 9, 2));
        total += NB_AT(i);
    }
    if (print) {
        say("");
        say("     " + std::string("           => Atomic density = ") + whole(total / 1.0e22f, 9, 2) + " E22 atoms/cm3");
        say("");
    }
}

void DENSITY_CALCULATION() {
    using namespace GLOBAL_VARIABLES;
    trace("density_calculation");
    const float v = UNIT_CELL.VOLUME;
    if (v <= 0.0f || MOLECULE.WEIGHT <= 0.0f) {
        remark_say("  !! Cell volume or formula weight is zero: density not computed !!");
        return;
    }
    if (!(Z_UNIT > 0.0f)) {
        remark_say("  !! Z must be positive: density not computed !!");
        return;
    }
    // The Z of the content, whole or not, as F(000) and mu take it.
    MOLECULE.DENSITY = Z_UNIT * MOLECULE.WEIGHT / (0.6022f * v);
    if (details()) {
        say("");
        say("   >> Density (g/cm3)                                     = " + whole(MOLECULE.DENSITY, 9, 3));
        if (NB_ATOMS_NO_H != 0) {
            say("   >> Number of atoms in the unit cell (H atoms excluded) = " + whole(NB_ATOMS_NO_H, 5));
            say("   >> Mean atomic volume (H atoms excluded)               = " +
                whole(v / static_cast<float>(NB_ATOMS_NO_H), 9, 3) + " A3");
        }
        say("");
    }
    if (KEYWORD_ACTA) cif_block("CRYSTAL_DENSITY");
}

void COMPACITY_CALCULATION() {
    trace("compacity_calculation");
    ElementData_Tables::Fill_ChemInfo_Table();
}

void ESTIMATE_ZUNIT() {
    using namespace GLOBAL_VARIABLES;
    const float v = UNIT_CELL.VOLUME;
    if (v <= 0.0f || MOLECULE.WEIGHT <= 0.0f) {
        remark_say("  !! Cell volume or formula weight is zero: density not computed !!");
        return;
    }
    const float estimated_z = 0.90345f * v / MOLECULE.WEIGHT;
    Z_UNIT = static_cast<float>(base::nint(estimated_z + 0.5f));
    CELL_CONTENT::counts_for_z();
    KEYWORD_ZUNIT = true;
}

float FETA(float q) { return ETA_PV - (1.36603f - 0.47719f * q + 0.11116f * q * q) * q; }

float FGAU(float x) {
    const float l = L_PV;
    const float sum = std::pow(x, 5.0f) + 2.69269f * std::pow(x, 4.0f) * l + 2.42843f * std::pow(x, 3.0f) * l * l +
                      4.47163f * x * x * std::pow(l, 3.0f) + 0.07842f * x * std::pow(l, 4.0f) + std::pow(l, 5.0f);
    return GAMMA_PV - std::pow(sum, 0.2f);
}

float ZBRENT(float (*f)(float), float x1, float x2, float tol) {
    constexpr int ITMAX = 100;
    constexpr float EPS = 3.0e-8f;
    float a = x1, b = x2, c = x2, d = 0.0f, e = 0.0f;
    float fa = f(a), fb = f(b);
    ZBRENT_BRACKETED = !((fa > 0.0f && fb > 0.0f) || (fa < 0.0f && fb < 0.0f));
    float fc = fb;
    for (int iter = 1; iter <= ITMAX; ++iter) {
        if ((fb > 0.0f && fc > 0.0f) || (fb < 0.0f && fc < 0.0f)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const float tol1 = 2.0f * EPS * std::fabs(b) + 0.5f * tol;
        const float xm = 0.5f * (c - b);
        if (std::fabs(xm) <= tol1 || std::fabs(fb) < EPS) return b;
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const float s = fb / fa;
            float p, q;
            if (std::fabs(a - c) < EPS) {
                p = 2.0f * xm * s;
                q = 1.0f - s;
            } else {
                const float qa = fa / fc;
                const float r = fb / fc;
                p = s * (2.0f * xm * qa * (qa - r) - (b - a) * (r - 1.0f));
                q = (qa - 1.0f) * (r - 1.0f) * (s - 1.0f);
            }
            if (p > 0.0f) q = -q;
            p = std::fabs(p);
            const float min1 = 3.0f * xm * q - std::fabs(tol1 * q);
            const float min2 = std::fabs(e * q);
            if (2.0f * p < std::min(min1, min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1) b += d;
        else b += (xm >= 0.0f ? std::fabs(tol1) : -std::fabs(tol1));
        fb = f(b);
    }
    return b;
}

void GET_CONTENT() {
    using namespace GLOBAL_VARIABLES;
    std::string content;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
        content = base::cut(base::trim(content) + " " + base::trim(SFAC.TYPE(i)) + " " + whole(SFAC.NUMBER(i), 8, 2),
                            CONTENT_LENGTH);
    }
    MOLECULE.CONTENT = content;
}
