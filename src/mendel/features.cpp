// MENDEL: the driver over the recorded labels and the three feature blocks of one element
// (the library's element table, the PLATON set, the program's own element table).
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/mendel.h"
#include "src/mendel/data.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/ElementData_Tables.h"

namespace {

using namespace GLOBAL_VARIABLES;
using ATOME_MODULE::ATOM;
using ElementData_Tables::CHEM_INFO;
using MENDEL_DATA::print_line;

// Labels are read at this width and padded back to it before the number and symbol checks.
constexpr int LABEL_LENGTH = 4;
// VERIF_ATOMIC_NUMBER stores this in place of any number above 98 except 201, the number it
// accepts for deuterium.
constexpr int NOT_TABULATED = -999;
constexpr int LAST_ELEMENT_SLOT = 200;  // the slots above hold deuterium only

void literal(std::string_view text) { IO_MODULE::WRITE_INFO(text); }

std::string F(float v, int w, int d) { return base::fmt_F(static_cast<double>(v), w, d); }

// The first slot of the element table holding the symbol; 0 for none (a blank symbol is
// none: the slots without an element hold a blank one).
int element_slot(std::string_view symbol) {
    if (base::is_blank(symbol)) return 0;
    // Slots count from 1, so 0 is free to mean not found. The comparison ignores case, and the
    // scan stops at the first match.
    for (int j = 1; j <= ATOME_MODULE::ATOM_SLOTS; ++j)
        if (base::iequal_trim(ATOM(j).SYMBOL, symbol)) return j;
    return 0;
}

// Position of the symbol in the library's element table, counted from 1, or 0 for none. The table
// must have been filled first; WRITE_ATOMIC_FEATURES does this before its loop.
int library_record(std::string_view symbol) {
    if (base::is_blank(symbol)) return 0;
    for (int j = 1; j <= CHEM_INFO.size(); ++j)
        if (base::iequal_trim(CHEM_INFO(j).SYMBOL, symbol)) return j;
    return 0;
}

// Prints a line only when it was asked for and the value lies strictly above the threshold. A
// value of 0, or one equal to the threshold, drops the whole line without a message.
void print_values(const std::string& label, float v, float threshold, bool wanted) {
    if (wanted && v > threshold) print_line(label + F(v, 8, 4));
}

}  // namespace

// Resolves each recorded label to an element symbol, first as an atomic number and then as a
// symbol, and passes that symbol to the feature blocks. The first label that cannot be resolved
// ends the whole step: earlier labels are already printed and later ones are not looked at.
void WRITE_ATOMIC_FEATURES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_atomic_features");
    // The searches below read these tables, so all four are filled before the first label is
    // handled.
    MENDEL_DATA::fill_element_tables();
    ElementData_Tables::Fill_ChemInfo_Table();
    ElementData_Tables::Fill_XrayForm_Table();
    ElementData_Tables::Fill_Anomalous_Table();

    const int count = NB_MENDEL_ATOM;
    for (int i = 1; i <= count; ++i) {
        // The label as typed is kept apart because the checks rewrite current. The heading and the
        // message for a blank remainder still need the original text.
        const std::string typed = base::cut(MENDEL_ATOM_LABEL(i), LABEL_LENGTH);
        std::string current = base::pad(typed, LABEL_LENGTH);
        // Set for every label: a failed read leaves the number alone, and a -999 of an earlier
        // label must not end this one.
        int atom_number = 0;
        bool ok = false;
        // A label such as 26 is replaced in current by the symbol of slot 26, and ok becomes true.
        // Text that is no number leaves current alone and goes on to the symbol check.
        VERIF_ATOMIC_NUMBER(current, atom_number, ok);
        if (atom_number == NOT_TABULATED) {
            MENDEL_DATA::refuse_line("   !!! Sorry but element with Z = " + base::trim(current) + " is not tabulated !!");
            return;
        }
        if (!ok) {
            // Charge signs and the digits 1 to 9 are blanked out before the symbol search, so Fe3+
            // is looked up as Fe. A number of 0 or below also comes this way and ends in the
            // unknown species message.
            VERIF2_ATOMIC_SYMBOL(current);
            std::string symbol;
            VERIF_ATOMIC_SYMBOL(current, symbol, ok);
            current = symbol;
            if (!ok) {
                // A label of signs and digits only leaves nothing to show: it is named as typed.
                const std::string shown = base::is_blank(current) ? base::trim(typed) : base::trim(current);
                MENDEL_DATA::refuse_line("    " + shown + " species is unknown !");
                return;
            }
        }
        literal("");
        // The heading shows the label as typed, so 26 is headed 26 and FE3+ is headed Fe3+, while
        // the blocks below receive the resolved symbol.
        print_line("  >> " + SYMBOL_TO_WRITE(typed) + ":");
        literal("");
        WRITE_ATOMIC_FEATURES_FROM_ZANF(current);
        WRITE_ATOMIC_FEATURES_FROM_PLATON(current);
        WRITE_ATOMIC_FEATURES_FROM_ATOME_MODULE(current);
        if (MENDEL_X) {
            WRITE_X_RAYS_SCATT_FACTORS(current);
            WRITE_X_RAYS_ANOMALOUS_FACTORS(current);
        }
    }
}

// Looks the symbol up in the library's own table, whose positions are independent of the element
// slots used by the two other blocks. Without a record it still prints its heading, followed by a
// line saying so.
void WRITE_ATOMIC_FEATURES_FROM_ZANF(std::string_view SYMB_CAR) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_atomic_features_from__ZANF");
    const int j = library_record(SYMB_CAR);
    if (j == 0) {
        literal("");
        literal("   . Atomic features [from ZANF]:");
        literal("    . no record in the ZANF element table");
        return;
    }
    const ElementData_Tables::ChemInfo_Record& r = CHEM_INFO(j);
    if (MENDEL_ALL) {
        print_line("     . Symbol                   : " + SYMBOL_TO_WRITE(r.SYMBOL));
        print_line("     . Name                     : " + base::trim(r.NAME));
        print_line("     . Atomic number            : " + base::fmt_I(r.Z, 3));
    }
    literal("");
    literal("   . Atomic features [from ZANF]:");
    constexpr float THRESHOLD = 0.01f;
    // The weight has no threshold, so a stored 0 is printed as it stands, unlike the radii and the
    // volume.
    if (MENDEL_WGT) print_line("    . Atomic weight            : " + F(r.ATOMIC_WEIGHT, 8, 4));
    print_values("    . Covalent radius (A)      : ", r.COV_RADIUS, THRESHOLD, MENDEL_CR);
    print_values("    . van der Waals radius (A) : ", r.VDW_RADIUS, THRESHOLD, MENDEL_VDWR);
    print_values("    . Atomic volume (A3)       : ", r.ATOMIC_VOLUME, THRESHOLD, MENDEL_VOL);
    if (!MENDEL_IR) return;
    int n_ox = 0;
    // Searching from the end finds the last oxidation state that is not 0. With 2, 3, 0, 0, 0
    // stored, n_ox becomes 2 and two states are printed; a 0 standing before a later state is
    // kept. If all five are 0, neither line is printed.
    for (int k = 5; k >= 1; --k)
        if (r.OXID[static_cast<std::size_t>(k - 1)] != 0) {
            n_ox = k;
            break;
        }
    if (n_ox == 0) return;
    std::string states = "    . Oxydation state          : ";
    std::string radii = "    . Ionic radius (A)         : ";
    // State k and radius k describe the same ion, so both lines are built in one pass and keep the
    // same order.
    for (int k = 0; k < n_ox; ++k) {
        states += base::fmt_I(r.OXID[static_cast<std::size_t>(k)], 3);
        radii += F(r.RION[static_cast<std::size_t>(k)], 8, 4);
    }
    print_line(states);
    print_line(radii);
}

// Prints the PLATON values of the element's slot. The heading comes before the slot test, so a
// symbol without a slot leaves the heading alone.
void WRITE_ATOMIC_FEATURES_FROM_PLATON(std::string_view SYMB_CAR) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_atomic_features_from_PLATON");
    const int j = element_slot(SYMB_CAR);
    literal("");
    literal("   . Atomic features [from PLATON]:");
    if (j == 0) return;
    const ATOME_MODULE::ELEMENT_RECORD& e = ATOM(j);
    // The full request prints all four values with their references and no threshold, then
    // returns, so the separate flags below do not print them a second time.
    if (MENDEL_ALL) {
        using MIRVANTE_BUILD::CITED_AUTHOR;
        print_line("    . van der Waals radius (A)   [ref. 1]: " + F(e.R_VDW, 8, 4));
        print_line("    . covalent radius            [ref. 2]: " + F(e.R_COV, 8, 4));
        print_line("    . average atomic volume (A3) [ref. 3]: " + F(e.V_ATOM, 8, 4));
        print_line("    . atomic weight              [ref. 4]: " + F(e.W_REF, 10, 6));
        literal("");
        literal("      - ref. 1: " + std::string(CITED_AUTHOR) + ", J. Chem. Phys.(1964),68,441-451");
        literal("      - ref. 2: " + std::string(CITED_AUTHOR) + " (PLATON.f, 2024)");
        literal("      - ref. 3: " + std::string(CITED_AUTHOR) + " (2002). Acta Cryst. B58, 489-493");
        literal("      - ref. 4: Inorg. Chim. Acta 217 (1994) 217-218");
        literal("");
        return;
    }
    constexpr float THRESHOLD = 0.01f;
    if (MENDEL_WGT) print_line("    . Atomic weight            : " + F(e.W_REF, 8, 4));
    print_values("    . Covalent radius (A)      : ", e.R_COV, THRESHOLD, MENDEL_CR);
    print_values("    . van der Waals radius (A) : ", e.R_VDW, THRESHOLD, MENDEL_VDWR);
    print_values("    . Atomic volume (A3)       : ", e.V_ATOM, THRESHOLD, MENDEL_VOL);
}

// Prints the density, configuration, neutron and X-ray data of the element's slot, each under its
// own flag. A symbol without a slot prints nothing.
void WRITE_ATOMIC_FEATURES_FROM_ATOME_MODULE(std::string_view SYMB_CAR) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_atomic_features_from_atome_module");
    const int j = element_slot(SYMB_CAR);
    if (j == 0) return;
    const ATOME_MODULE::ELEMENT_RECORD& e = ATOM(j);
    if (MENDEL_DENSITY) print_line("    . Atomic density           : " + F(e.DENSITY, 8, 4));
    if (MENDEL_EC) print_line("    . Electronic configuration : " + base::pad(e.CONFIG, 22));
    if (MENDEL_N) {
        literal("");
        literal("   . Neutron data: ");
        // The test is on the size because a coherent scattering length can be negative. Only a
        // value within 1e-5 of zero counts as unknown.
        if (std::abs(e.B_COH) > 1.0e-5f) {
            // B_COH is in units of 10-12 cm and 1 fm is 10-13 cm, hence the factor 10: 0.945 is
            // shown as 9.4500 fm. The closing bracket is part of this text; the opening one is in
            // the line printed next.
            const std::string fm = base::trim(base::adjustl(F(10.0f * e.B_COH, 10, 4) + " fm)"));
            print_line("    . coherent scattering length:           " + F(e.B_COH, 10, 4) + " 10-12 cm (" + fm);
            // The cross section is 4 pi b squared. The square of 10-12 cm is 10-24 cm2, exactly
            // one barn, so no further factor is needed: b = 0.945 gives 11.222 barns.
            const float cross_section = 12.566371f * e.B_COH * e.B_COH;
            print_line("    . coherent scattering cross section:    " + F(cross_section, 10, 3) + " barns");
        } else {
            IO_MODULE::REMARK("    . coherent scattering length:           unknown");
            IO_MODULE::REMARK("    . coherent scattering cross section:    unknown");
        }
        if (e.SIG_INC > 1.0e-4f)
            print_line("    . incoherent scattering cross section:  " + F(e.SIG_INC, 10, 4) + " barns");
        else
            IO_MODULE::REMARK("    . incoherent scattering cross section:  unknown or zero");
        if (e.SIG_ABS > 1.0e-4f)
            print_line("    . absorption cross section (v=2200m/s): " + F(e.SIG_ABS, 10, 4) + " barns");
        else
            IO_MODULE::REMARK("    . absorption cross section (v=2200m/s): unknown or zero");
        literal("");
        if (j > LAST_ELEMENT_SLOT) return;
    }
    if (!MENDEL_X) return;
    literal("   . X-rays data: ");
    literal("      - Mass Attenuation Coefficient:");
    // X_TARGET counts from 1 and CAM from 0. The seven coefficients must stand in the order of the
    // targets, or values would be printed under the wrong anode.
    for (int k = 1; k <= 7; ++k) {
        const std::string head = "        . for " + base::pad(WAVELENGTH_MODULE::X_TARGET(k).label, 2) + " Ka:     ";
        const float v = e.CAM[static_cast<std::size_t>(k - 1)];
        // A coefficient of 0 or below is shown as unknown, so the list keeps its seven lines for
        // every element.
        MENDEL_DATA::remark_line(v > 0.0f ? head + F(v, 8, 3) + " cm2/g" : head + "unknown");
    }
    literal("      - Total interaction cross sections:");
    for (int k = 1; k <= 7; ++k) {
        const std::string head = "        . for " + base::pad(WAVELENGTH_MODULE::X_TARGET(k).label, 2) + " Ka:     ";
        // TICS follows the same target order as CAM and has the same rule for unknown values.
        const float v = e.TICS[static_cast<std::size_t>(k - 1)];
        MENDEL_DATA::remark_line(v > 0.0f ? head + F(v, 10, 3) + " barns" : head + "unknown");
    }
}
