// Structure factors of a typed reflection (CALCUL_SFAC_HKL, WRITE_STRUCTURE_FACTORS_R) and the
// strongest calculated reflections at low angle (OUTPUT_FC_MAX).
//
// Both build the library atom set from the current model with the occupancy the writers give
// each atom (its chemical occupancy times its site's share). The scattering-table report that
// SCAT asks for is written by the library into a unit held in memory and echoed from there: no
// file is made in the user's folder and no shell runs. A library error while the tables are
// built ends the command with "  !! " and the library's message.
#include <algorithm>
#include <cmath>
#include <complex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/internal.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StrFactor_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Hkl_Tools::Hkl3;
using Hkl_Tools::Refl_List_Record;
using StrFactor_Tools::Atom_Set;

// The unit of the scattering-table report.
constexpr int SFAC_REPORT_UNIT = 22;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim(text)); }
void framed(std::string_view text) {
    info("");
    info(text);
    info("");
}
// framed as a refusal: said, and the step not done.
void refuse_framed(std::string_view text) { IO_MODULE::REFUSE_FRAMED(base::trim(text)); }
// framed as a remark: said, the step's result left alone.
void remark_framed(std::string_view text) { IO_MODULE::REMARK_FRAMED(base::trim(text)); }


// The module error of the structure-factor tables, reported; true when set.
bool tables_failed() {
    if (!StrFactor_Tools::Module_Error_State.Flag) return false;
    refuse_framed("  !! " + base::trim(StrFactor_Tools::Module_Error_State.Message));
    return true;
}

std::string radiation_code() {
    if (base::substr(BEAM_TYPE, 1, 8) == "neutrons") return "NUC";
    if (base::substr(BEAM_TYPE, 1, 9) == "electrons") return "ELE";
    return "XRA";
}

std::optional<float> known_wavelength() {
    if (KEYWORD_WAVE) return WAVELENGTH;
    return std::nullopt;
}

// d = 0.5 / s in F14.5; 0 0 0 (s = 0, an infinite d) fills the field with asterisks.
std::string d_field(float s) { return s > 0.0f ? base::fmt_F(0.5f / s, 14, 5) : std::string(14, '*'); }

// Stores sqrt(sf2), A, B and atan2(B, A) into the reflection.
void store_result(Hkl_Tools::Refl_Record& r, float sf2, const StrFactor_Tools::Complex& fc) {
    r.Fcalc = std::sqrt(sf2);
    r.F_Real = fc.real();
    r.F_Imag = fc.imag();
    r.Phase = Numeric_Tools::Arc_Tan2_Deg(r.F_Imag, r.F_Real);
}

}  // namespace

GenerationReach bounded_stl_max(float stl_min, float stl_max, float volume, bool from_origin) {
    using GLOBAL_VARIABLES::Max_ref;
    const int room = std::max(Max_ref, 1);
    GenerationReach reach;
    reach.stl_max = stl_max;
    const auto capacity_to = [&](float s) { return std::clamp(Hkl_Tools::Max_Refl_Count(s, volume), 0, room); };
    const float low = from_origin ? 0.0f : std::max(stl_min, 0.0f);
    const auto estimate = [&](float s) {
        return low > 0.0f ? Hkl_Tools::Max_Refl_Count(s, volume, low) : Hkl_Tools::Max_Refl_Count(s, volume);
    };
    if (!(volume > 0.0f) || !(stl_max > 0.0f) || estimate(stl_max) <= room) {
        reach.capacity = capacity_to(stl_max);
        return reach;
    }
    // The estimate grows as the cube of the limit: the limit where it meets the room, lowered
    // until the estimate of the program's own rounding is within it.
    const double pi = 3.14159265358979323846;
    const double low3 = 8.0 * static_cast<double>(low) * low * low;
    float s = static_cast<float>(
        std::cbrt((static_cast<double>(room) * 3.0 / (4.0 * pi * static_cast<double>(volume)) + low3) / (8.0 * 1.05)));
    while (s > 0.0f && estimate(s) > room) s *= 0.999f;
    reach.whole = false;
    if (!(s > stl_min)) {
        // Not even the start of the range is within reach.
        reach.none = true;
        reach.stl_max = stl_min;
        refuse_framed("  !! The range from sin(theta)/lambda =" + base::fmt_F_whole(stl_min, 9, 5, base::NumberLayout::free) +
               " on lies beyond the reach of the reflection arrays (" + std::to_string(Max_ref) +
               " reflections, settings: [ARRAYS DIMENSIONS]): none of it is generated !!");
        return reach;
    }
    reach.stl_max = s;
    reach.capacity = capacity_to(s);
    remark_framed("  !! More reflections in the range than the " + std::to_string(Max_ref) +
           " of the reflection arrays (settings: [ARRAYS DIMENSIONS]): they are generated up to sin(theta)/lambda =" +
           base::fmt_F(s, 9, 5) + " only !!");
    return reach;
}

bool generation_filled(const GenerationReach& reach, int count) { return reach.capacity > 0 && count >= reach.capacity; }

namespace {

// The element and scattering symbols of an atom type. An ion type ("O-2", "O2-", "Fe+3",
// "Fe3+") is its element for the dispersion terms and the lengths, and scatters X-rays with
// the ion's own form factor where the table holds one ("fe+3"), else with the element's.
void ion_symbols(std::string_view type, std::string& chem, std::string& scat) {
    const TypeCharge ion = TYPE_CHARGE(type);
    if (ion.charge == 0 || TYPE_ELEMENT_SLOT(type) == 0) {
        chem = base::trim(base::cut(type, 2));
        scat = base::trim(base::cut(type, 4));
        return;
    }
    chem = ELEMENT_CASE(ion.letters);
    scat = ION_FORM_ENTRY(type) == 0 ? chem : chem + (ion.charge < 0 ? "-" : "+") + std::to_string(std::abs(ion.charge));
}

}  // namespace

const StructureFile_Tools::Shx_Sfac_Form* SFAC_CARD_FORM(std::string_view type) {
    for (const StructureFile_Tools::Shx_Sfac_Form& card : SHELX_MODULE::SFAC_FORMS)
        if (base::iequal_trim(base::strip(type), card.Label)) return &card;
    return nullptr;
}

int ION_FORM_ENTRY(std::string_view type) {
    const TypeCharge ion = TYPE_CHARGE(type);
    if (ion.charge == 0 || TYPE_ELEMENT_SLOT(type) == 0) return 0;
    const std::string own =
        ELEMENT_CASE(ion.letters) + (ion.charge < 0 ? "-" : "+") + std::to_string(std::abs(ion.charge));
    if (ElementData_Tables::XRAY_FORM.size() == 0) ElementData_Tables::Fill_XrayForm_Table();
    const std::string key = base::pad(base::to_lower(own), 4);
    for (int e = 1; e <= ElementData_Tables::XRAY_FORM.size(); ++e)
        if (base::pad(ElementData_Tables::XRAY_FORM(e).SYMBOL, 4) == key) return e;
    return 0;
}

// The library atom set of the current model. Occupancy: the chemical one times the share m / M
// of the site, as the writers give it, whatever ATOM_OCC_TYPE says: that setting names how the
// ATOM lines are typed and written, while ATOM_OCC holds what each reader found in its file (a
// site factor from a CIF or SHELX file, a chemical occupancy from a CEL, ACE or PDB file), so
// only ATOM_OCC_PERC means the same after every reader.
StrFactor_Tools::Atom_Set MODEL_ATOM_SET() {
    using namespace GLOBAL_VARIABLES;
    StrFactor_Tools::Atom_Set atm;
    try {
        atm.ATOM.resize(static_cast<std::size_t>(NB_ATOM));
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("Atom%atom");
    } catch (const std::length_error&) {
        WRITE_ALLOC_ERROR("Atom%atom");
    }
    atm.N_ATOMS = NB_ATOM;
    // The species of a long-form SFAC card scatter as the card gives (its Gaussians, its f' and
    // f''), not as the table does.
    StrFactor_Tools::Given_Xray_Forms.clear();
    for (const StructureFile_Tools::Shx_Sfac_Form& card : SHELX_MODULE::SFAC_FORMS) {
        StrFactor_Tools::Given_Xray_Form g;
        g.Label = card.Label;
        g.Form.SYMBOL = base::to_lower(card.Label);
        g.Form.A = card.A;
        g.Form.B = card.B;
        g.Form.C = card.C;
        // The element slot is the atomic number (deuterium's its own).
        const int slot = TYPE_ELEMENT_SLOT(card.Label);
        g.Form.Z = slot == ATOME_MODULE::DEUTERIUM_SLOT ? 1 : slot;
        g.Fp = card.Fp;
        g.Fpp = card.Fpp;
        StrFactor_Tools::Given_Xray_Forms.push_back(std::move(g));
    }
    const float general = static_cast<float>(SPG.GENERAL_MULTIPLICITY);
    for (int i = 1; i <= NB_ATOM; ++i) {
        StrFactor_Tools::Atom_Record& a = atm.ATOM[static_cast<std::size_t>(i - 1)];
        a.LABEL = base::trim(base::cut(ATOM_LABEL(i), 20));
        ion_symbols(ATOM_TYP(i), a.CHEM_SYMBOL, a.SCAT_SYMBOL);
        if (SFAC_CARD_FORM(ATOM_TYP(i))) a.SCAT_SYMBOL = SFAC_CARD_FORM(ATOM_TYP(i))->Label;
        a.X = {ATOM_COORD(i)[0], ATOM_COORD(i)[1], ATOM_COORD(i)[2]};
        a.BISO = ATOM_BISO(i);
        a.MULT = SpaceGroup_Tools::Position_Multiplicity(a.X, SPG);
        a.OCC = ATOM_OCC_PERC(i) * static_cast<float>(a.MULT) / general;
    }
    return atm;
}

void WRITE_STRUCTURE_FACTORS_R(std::string_view label, const Hkl_Tools::Refl_List_Record& reflex, float theta,
                               int line_number, int header_flag) {
    if (reflex.Refl.empty()) return;
    if (header_flag == 1) {
        const char routine = label.empty() ? ' ' : label[0];
        const bool powder = label.size() > 1 && label[1] == 'P';
        std::string title;
        if (routine == '1') {
            title = "    >> Structure factor calculation with ZANF routine #1: Structure_Factors";
        } else if (routine == '2') {
            title = powder ? "    >> Structure factor calculation with ZANF routine #2: Calc_StrFactor (powder)"
                           : "    >> Structure factor calculation with ZANF routine #2: Calc_StrFactor (single crystal)";
        } else if (powder) {
            title = "    >> Structure factor calculation with ZANF routine #3: Calc_hkl_StrFactor (powder)";
        } else if (EXPERT_MODE) {
            title = "    >> Structure factor calculation with ZANF routine #3: Calc_hkl_StrFactor (single crystal)";
        } else {
            title = "    >> Structure factor calculation";
        }
        info("");
        info(title);
        info("");
        if (KEYWORD_WAVE) {
            info("           H   K   L   Mult       Theta     SinTh/Lda          dspc          |Fc|         Phase"
                 "        F-Real        F-Imag        |Fc|^2");
        } else {
            info("           H   K   L   Mult   SinTh/Lda          dspc          |Fc|         Phase         F-Real"
                 "        F-Imag       |Fc|^2");
        }
        info("");
    }
    const Hkl_Tools::Refl_Record& r = reflex.Refl[0];
    std::string line = base::fmt_I(line_number, 5) + base::blanks(3);
    for (int k = 0; k < 3; ++k) line += base::fmt_I(r.Hkl[static_cast<std::size_t>(k)], 4);
    line += base::fmt_I(r.Mult, 5);
    if (KEYWORD_WAVE) line += base::fmt_F(theta, 14, 5);
    line += base::fmt_F(r.Stl, 14, 5) + d_field(r.Stl) + base::fmt_F(r.Fcalc, 14, 5) + base::fmt_F(r.Phase, 14, 5) +
            base::fmt_F(r.F_Real, 14, 5) + base::fmt_F(r.F_Imag, 14, 5) + base::fmt_F(r.Fcalc * r.Fcalc, 14, 3);
    info(line);
}

void CALCUL_SFAC_HKL() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("SF_HKL")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_SFAC_hkl");
    if (NB_ATOM == 0) {
        IO_MODULE::REFUSE_FRAMED("  !! No input atoms !!");
        return;
    }
    if (NB_SF_HKL < 1 || NB_SF_HKL > 500) return;

    SET_SPG_FROM_MODEL_SYMBOL(base::trim(SPACE_GROUP_SYMBOL));
    if (SPG.SG_NUMBER == 0) {
        refuse_framed("  !! No defined space group !!");
        // Without operators the general multiplicity is 0 and every occupancy m / M would be
        // a division by zero: nothing sound can be computed, so the command ends here.
        if (SPG.GENERAL_MULTIPLICITY <= 0) return;
    }
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("out");
    CREATE_CELL_OBJECT();
    CALCUL_CELL_REC();

    info("");
    if (base::substr(BEAM_TYPE, 1, 8) == "neutrons") {
        info("    . Structure factor calculation (neutrons)");
    } else if (base::substr(BEAM_TYPE, 1, 9) == "electrons") {
        info("    . Structure factor calculation (electrons)");
    } else {
        info("    . Structure factor calculation (X-rays)");
    }
    info("      ----------------------------------------");
    info("");
    if (KEYWORD_WAVE) info(base::blanks(5) + ". Wavelength : " + base::fmt_F(WAVELENGTH, 10, 5));

    Atom_Set atm = MODEL_ATOM_SET();

    const MATH_MODULE::Vec3& typed = H_SF_HKL(NB_SF_HKL);
    const std::array<float, 3> hkl = {std::trunc(typed(1)), std::trunc(typed(2)), std::trunc(typed(3))};
    const Hkl_Tools::Vec3 hv{hkl[0], hkl[1], hkl[2]};
    if (Hkl_Tools::Is_Absent_Real_Hkl(hv, SPG)) {
        std::string text = " Reflection (";
        for (float x : hkl) text += base::fmt_I(static_cast<long long>(x), 3);
        framed(text + ") is absent in the current space group !");
        return;
    }

    float d_hkl = 0.0f;
    float stl_hkl = 0.0f;
    CALCUL_D_STL(hkl, d_hkl, stl_hkl);
    float two_theta = 0.0f;
    if (KEYWORD_WAVE) {
        const float pi = 3.1415927f;
        const float z = WAVELENGTH / (2.0f * d_hkl);
        if (!(z * z < 1.0f)) {
            two_theta = 180.0f;
        } else {
            two_theta = 2.0f * std::atan(z / std::sqrt(1.0f - z * z)) * 180.0f / pi;
        }
        const float rad = two_theta * pi / 180.0f;
        two_theta = two_theta + SHIFT_2THETA(1) + SHIFT_2THETA(2) * std::cos(rad) + SHIFT_2THETA(3) * std::sin(rad);
    }
    const float theta = 0.5f * two_theta;

    const Hkl3 h{static_cast<int>(hkl[0]), static_cast<int>(hkl[1]), static_cast<int>(hkl[2])};
    const Hkl3 mate{-h[0], -h[1], -h[2]};
    Refl_List_Record reflex;
    reflex.Refl_Count = 1;
    reflex.Refl.resize(1);
    Hkl_Tools::Refl_Record& r = reflex.Refl[0];
    r.Hkl = h;
    r.Stl = Hkl_Tools::Sin_Theta_Lambda_Real(hv, LIBRARY_CELL);
    r.Mult = Hkl_Tools::Multiplicity_Real_Hkl(hv, SPG, true);
    const float sn = r.Stl * r.Stl;

    const std::string code = radiation_code();
    const std::optional<float> lambda = known_wavelength();
    if (SFAC_HKL_SCAT) {
        if (base::open_memory_unit(SFAC_REPORT_UNIT) == 0) {
            StrFactor_Tools::Make_SF_Tables(reflex, atm, SPG, code, lambda, SFAC_REPORT_UNIT);
            base::rewind_unit(SFAC_REPORT_UNIT);
            std::string line;
            while (base::read_line(SFAC_REPORT_UNIT, line) == 0) info(base::cut(line, 256));
            base::close_unit(SFAC_REPORT_UNIT);
        } else {
            StrFactor_Tools::Make_SF_Tables(reflex, atm, SPG, code, lambda);
        }
    } else {
        StrFactor_Tools::Make_SF_Tables(reflex, atm, SPG, code, lambda);
    }
    if (tables_failed()) return;
    // The full tables describe the indices they were built for; a Friedel-mate run of the
    // table routines needs them built again for -h -k -l (and back again for h).
    Hkl3 tables_hkl = h;
    auto tables_for_list = [&]() {
        if (r.Hkl == tables_hkl) return true;
        StrFactor_Tools::Make_SF_Tables_With_TF(reflex, atm, SPG, code, lambda);
        tables_hkl = r.Hkl;
        return !tables_failed();
    };

    StrFactor_Tools::Complex fc{};
    float sf2 = 0.0f;
    // One routine on h and, with FRIEDEL, on -h -k -l.
    auto run = [&](std::string_view label, auto&& compute) {
        for (int pass = 0; pass < (SFAC_HKL_FRIEDEL ? 2 : 1); ++pass) {
            r.Hkl = pass == 0 ? h : mate;
            if (!compute()) return false;
            WRITE_STRUCTURE_FACTORS_R(label, reflex, theta, NB_SF_HKL, pass == 0 ? 1 : 2);
        }
        return true;
    };
    auto table_sum = [&](std::string_view mode) {
        return [&, mode]() {
            if (!tables_for_list()) return false;
            StrFactor_Tools::Calc_StrFactor(mode, code, 1, sn, atm, SPG, sf2, std::nullopt, &fc);
            store_result(r, sf2, fc);
            return true;
        };
    };
    auto direct = [&](std::string_view mode) {
        return [&, mode]() {
            StrFactor_Tools::Calc_hkl_StrFactor(mode, code, r.Hkl, sn, atm, SPG, sf2, std::nullopt, &fc);
            store_result(r, sf2, fc);
            return true;
        };
    };

    if (EXPERT_MODE) {
        const bool ok = run("1", [&]() {
            if (!tables_for_list()) return false;
            StrFactor_Tools::Structure_Factors(atm, SPG, reflex, code);
            return true;
        });
        if (!ok || !run("2P", table_sum("P")) || !run("2S", table_sum("S"))) return;
    }
    StrFactor_Tools::Make_SF_Tables_Single(atm, code, lambda);
    if (tables_failed()) return;
    if (EXPERT_MODE) run("3P", direct("P"));
    run("3S", direct("S"));
}

void OUTPUT_FC_MAX() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("LIST_HKL_FC_MAX")) return;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "output_FC_MAX");
    if (NB_ATOM == 0) {
        refuse_framed("  !! No input atoms : structure factors can not be calculated !!");
        return;
    }
    if (!KEYWORD_SPGR) {
        refuse_framed(" SPGR parameter (space group) is a mandatory parameter for this calculation !");
        return;
    }
    if (!KEYWORD_CELL) {
        refuse_framed(" CELL parameters (in A) are mandatory parameters for this calculation !");
        return;
    }
    if (!KEYWORD_WAVE) {
        refuse_framed(" WAVE parameter (wavelength in A) is a mandatory parameter for this calculation !");
        return;
    }
    framed("     ... Ouput most intensive hkl reflections ...");

    const float pi = 3.1415927f;
    const float stl_min = std::sin(HKL_RANGE_MIN * pi / 180.0f) / WAVELENGTH;
    float stl_max = std::sin(HKL_RANGE_MAX * pi / 180.0f) / WAVELENGTH;

    CREATE_CELL_OBJECT();
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("no_out");
    const GenerationReach reach = bounded_stl_max(stl_min, stl_max, UNIT_CELL.VOLUME);
    if (reach.none) return;
    stl_max = reach.stl_max;

    int num_ref = reach.capacity;
    std::vector<Hkl_Tools::Hkl_Entry_Record> reflex_hkl;
    try {
        reflex_hkl.resize(static_cast<std::size_t>(std::max(num_ref, 0)));
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("reflex_HKL");
    } catch (const std::length_error&) {
        WRITE_ALLOC_ERROR("reflex_HKL");
    }
    const int capacity = num_ref;
    const bool friedel = SPG.CENTRE_CODE != 1;
    if (friedel) {
        Hkl_Tools::Gen_Asu_Hkl_Range(LIBRARY_CELL, SPG, friedel, stl_min, stl_max, num_ref, reflex_hkl);
    } else {
        Hkl_Tools::Gen_Hkl_Range(LIBRARY_CELL, SPG, stl_min, stl_max, num_ref, reflex_hkl);
    }
    if (capacity <= 0) num_ref = 0;
    if (num_ref == 0) {
        remark_framed("  !! Zero reflection in the scattering range !!");
        return;
    }
    // The candidates only gave the capacity of the unique list.
    reflex_hkl = {};

    Atom_Set atm = MODEL_ATOM_SET();
    Refl_List_Record list;
    Hkl_Tools::Gen_Unique_Hkl_List(LIBRARY_CELL, SPG, true, stl_min, stl_max, "s", num_ref, list);

    std::string letter = "X";
    if (base::substr(BEAM_TYPE, 1, 8) == "neutrons" || base::substr(BEAM_TYPE, 1, 9) == "electrons") {
        const std::string code = BEAM_TYPE[0] == 'n' ? "NUC" : "ELE";
        letter = BEAM_TYPE[0] == 'n' ? "N" : "E";
        StrFactor_Tools::Make_SF_Tables(list, atm, SPG, code);
        if (tables_failed()) return;
        StrFactor_Tools::Structure_Factors(atm, SPG, list, code);
        StrFactor_Tools::Make_SF_Tables_Single(atm, code);
    } else {
        StrFactor_Tools::Make_SF_Tables(list, atm, SPG, "XRA", WAVELENGTH);
        if (tables_failed()) return;
        StrFactor_Tools::Structure_Factors(atm, SPG, list);
        StrFactor_Tools::Make_SF_Tables_Single(atm, "XRA", WAVELENGTH);
    }
    if (tables_failed()) return;

    info("    # index      h   k   l   Mult     SinTh/Lda          dspc          |Fc|         Phase"
         "        F-Real        F-Imag        |Fc|^2");

    const int count = list.Refl_Count;
    std::vector<float> keys(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Hkl_Tools::Refl_Record& r = list.Refl[static_cast<std::size_t>(i)];
        float sf2 = 0.0f;
        StrFactor_Tools::Complex fc{};
        StrFactor_Tools::Calc_hkl_StrFactor("P", letter, r.Hkl, r.Stl * r.Stl, atm, SPG, sf2, std::nullopt, &fc);
        store_result(r, sf2, fc);
        keys[static_cast<std::size_t>(i)] = r.Fcalc * r.Fcalc;
    }
    std::vector<int> ordered(keys.size());
    Numeric_Tools::SORT(keys, count, ordered);
    stop_if_sort_had_no_room("ordered_array");

    if (N_HKL_MAX == -999 || N_HKL_MAX > count) N_HKL_MAX = count;
    int running = 0;
    for (int j = count; j >= count - N_HKL_MAX + 1 && j >= 1; --j) {
        const int indx = ordered[static_cast<std::size_t>(j - 1)];
        const Hkl_Tools::Refl_Record& r = list.Refl[static_cast<std::size_t>(indx - 1)];
        ++running;
        std::string line = base::fmt_I(running, 5) + " " + base::fmt_I(indx, 5) + base::blanks(3);
        for (int k = 0; k < 3; ++k) line += base::fmt_I(r.Hkl[static_cast<std::size_t>(k)], 4);
        line += base::blanks(2) + base::fmt_I(r.Mult, 5) + base::fmt_F(r.Stl, 14, 5) + d_field(r.Stl) +
                base::fmt_F(r.Fcalc, 14, 5) + base::fmt_F(r.Phase, 14, 5) + base::fmt_F(r.F_Real, 14, 5) +
                base::fmt_F(r.F_Imag, 14, 5) + base::fmt_F(r.Fcalc * r.Fcalc, 14, 3);
        info(line);
    }
}
