// The absorption report of the cell content: the MU keyword, the X-ray coefficient at the anode
// line in use from the tabulated total cross sections (at another wavelength none is known: the
// values at the seven anode lines are listed, none as the crystal's), the neutron cross
// sections and coefficient, and the transmission report with its CIF sections.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/calculs/chem_internal.h"
#include "src/cif_writing.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/neutrons_mod.h"
#include "src/xrays_mod.h"

using namespace CALCULS_CHEM;

namespace {

constexpr std::size_t HEADER_WIDTH = 52;

// The species the last mu calculation had no cross section for: a mu without them is not the
// crystal's.
std::string left_out;

void leave_out(int species) {
    if (!left_out.empty()) left_out += ' ';
    left_out += base::trim(GLOBAL_VARIABLES::SFAC.TYPE(species));
}

// While the values at the seven anode lines are listed (the wavelength in use is none of them),
// WRITE_MU prints each anode's block and keeps and writes nothing: none is the crystal's.
bool listing_anode_lines = false;

const char* const CELL_MESSAGE =
    " Cell parameters are mandatory for a absorption coefficient calculation. Please enter CELL keyword to input "
    "cell parameters.";
const char* const WAVE_MESSAGE =
    " Wavelength value of incident beam is mandatory for a absorption coefficient calculation. Please enter WAVE "
    "keyword to input incident wavelength.";

bool any_device_reference() {
    using namespace GLOBAL_VARIABLES;
    return REF_APEX || REF_X2S || REF_D8VCU || REF_D8VMO;
}

// The TMIN and TMAX sections (outside the archive road) after the SADABS one.
void transmission_sections() {
    using namespace GLOBAL_VARIABLES;
    if (any_device_reference()) cif_block("SADABS");
    if (!CREATE_ARCHIVE_MODE) {
        cif_block("TMIN");
        cif_block("TMAX");
    }
}

// The X-ray cross sections are tabulated at the seven anode lines only: at another wavelength
// no mu is known, and none of another wavelength stands for it.
void mu_not_tabulated() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_WAVE && WAVELENGTH > 0.0f)
        say("   >> MU: the tables hold X-ray cross sections at the anode K-alpha1 lines only (Ag Mo Cu Ni Co Fe Cr): "
            "no mu is known at " + base::strip(base::fmt_F(WAVELENGTH, 10, 5)) + " A");
    else if (details())
        say("   >> MU: no wavelength is known yet: no mu is computed");
    ABSORPTION_MU = 0.0f;
    left_out.clear();
    WRITE_MU("yes");
}

// The mu of the content at each anode line, for the user to choose a radiation: said to be at
// the lines and not at the wavelength in use. Detailed output only, as every block of the report.
void list_anode_lines() {
    using namespace GLOBAL_VARIABLES;
    using namespace WAVELENGTH_MODULE;
    if (!details()) return;
    const std::string in_use = KEYWORD_WAVE && WAVELENGTH > 0.0f
                                   ? "not at the wavelength in use (" + base::strip(base::fmt_F(WAVELENGTH, 10, 5)) + " A)"
                                   : "no wavelength is in use";
    say("   >> MU at the seven anode K-alpha1 lines (Ag Mo Cu Ni Co Fe Cr), to choose a radiation: " + in_use +
        ", and none is written as the crystal's mu");
    say("");
    listing_anode_lines = true;
    for (int i = 1; i <= NB_X_TARGET; ++i) {
        CALCUL_X_MU(X_TARGET(i).label);
        say("");
    }
    listing_anode_lines = false;
}

void anode_loop() {
    using namespace WAVELENGTH_MODULE;
    if (ANODE_KNOWN) {
        for (int i = 1; i <= NB_X_TARGET; ++i) {
            if (X_TARGET(i).selected) {
                CALCUL_X_MU(X_TARGET(i).label);
                return;
            }
        }
    }
    list_anode_lines();
    mu_not_tabulated();
}

}  // namespace

void ABSORPTION_ROUTINE() {
    using namespace GLOBAL_VARIABLES;
    trace("absorption_routine");
    if (!KEYWORD_CELL) {
        refuse_say(CELL_MESSAGE);
        say("");
        return;
    }
    if (!KEYWORD_WAVE) {
        refuse_say(WAVE_MESSAGE);
        say("");
        return;
    }
    // Without a content there is nothing that absorbs: no mu is a result.
    float atoms = 0.0f;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) atoms += SFAC.NUMBER(i);
    if (NB_ATOMS_TYPE <= 0 || !(atoms > 0.0f)) {
        refuse_say(" Cell content is mandatory for a absorption coefficient calculation. Please enter CONT, SFAC/UNIT, "
            "CHEM and ZUNIT or ATOM keywords: no mu is computed.");
        say("");
        return;
    }
    ATOMIC_IDENTIFICATION("");
    if (!SPECIES_IDENTIFIED) return;
    ATOMIC_DENSITY_CALCULATION();
    ABSORPTION_CALCULATION();
}

AbsorptionInputs absorption_inputs_now() {
    using namespace GLOBAL_VARIABLES;
    AbsorptionInputs c;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) {
        c.types.push_back(base::trim(SFAC.TYPE(i)));
        c.counts.push_back(SFAC.NUMBER(i));
    }
    c.z = Z_UNIT;
    c.volume = UNIT_CELL.VOLUME;
    c.wavelength = WAVELENGTH;
    c.wave_known = KEYWORD_WAVE;
    c.neutrons = KEYWORD_BEAM && BEAM_NEUTRONS;
    return c;
}

void ABSORPTION_CALCULATION() {
    using namespace GLOBAL_VARIABLES;
    using namespace WAVELENGTH_MODULE;
    trace("absorption_calculation");
    LAST_ABSORPTION_INPUTS = absorption_inputs_now();
    const bool print = details();
    if (print) {
        for (const char* line : {"", "         Absorption coefficient calculation  (mu)",
                                 "         ----------------------------------------", "              mu = Si Ni.siT",
                                 "         with:   Ni: number of atoms i/cm3",
                                 "                siT: Total interaction cross section", ""})
            IO_MODULE::WRITE_INFO(base::pad(line, HEADER_WIDTH));
    }
    if (KEYWORD_BEAM) {
        if (BEAM_NEUTRONS) {
            // Without a wavelength in use there is no neutron velocity: no mu is known, and none
            // is worked out at a wavelength nobody gave.
            const bool wave_known = KEYWORD_WAVE && WAVELENGTH > 0.0f;
            if (print) {
                say("");
                say("  > Incident beam radiation: neutrons");
                if (wave_known) say(" " + std::string("            Wavelength (A): ") + base::fmt_F(WAVELENGTH, 10, 6));
            }
            // F(000) of neutrons reads the scattering lengths: fill them first.
            NEUTRONS_DATA::ensure_neutron_data();
            F000_CALCULATION("neutrons");
            if (!wave_known) {
                refuse_say(WAVE_MESSAGE);
                say("");
                ABSORPTION_MU = 0.0f;
                left_out.clear();
                WRITE_MU("yes");
                return;
            }
            NEUTRON_CROSS_SECTION();
            NEUTRON_ABSORPTION();
            WRITE_MU("yes");
            return;
        }
        if (BEAM_X_RAYS) {
            F000_CALCULATION("X");
            if (print) {
                say("");
                say("  > Incident beam radiation: X_rays");
            }
            if (!ANODE_KNOWN) INCIDENT_BEAM();
            anode_loop();
        }
        return;
    }
    F000_CALCULATION("X");
    if (print) {
        say("");
        say("  > Incident beam radiation: X_rays");
    }
    anode_loop();
}

void CALCUL_X_MU(std::string_view anode) {
    using namespace WAVELENGTH_MODULE;
    trace("calcul_X_mu (" + base::trim(anode) + ")");
    int k = 0;
    for (int i = 1; i <= NB_X_TARGET && k == 0; ++i)
        if (base::trim(anode) == base::trim(X_TARGET(i).label)) k = i;
    if (k == 0) return;
    if (details())
        say("      ----  Wavelength Ka_" + base::trim(X_TARGET(k).label) + " = " + base::fmt_F(X_TARGET(k).ka1, 10, 5) +
            " A ");
    XRAYS_DATA::ensure_xray_data();
    X_ATTENUATION_CALCULATION(k);
    WRITE_MU("yes");
}

void X_ATTENUATION_CALCULATION(int anode) {
    using namespace GLOBAL_VARIABLES;
    using ATOME_MODULE::ATOM;
    const std::size_t column = static_cast<std::size_t>(anode - 1);
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j)
        if (species_slot(j) != 0) ATOM(species_slot(j)).TICS_USED = ATOM(species_slot(j)).TICS[column];
    const bool print = details();
    if (print) {
        say("");
        say(" Atom          Z     nb of at.   Total cross section (barns)");
        say(" ");
    }
    ABSORPTION_MU = 0.0f;
    left_out.clear();
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        // A species of no table row has no cross section: left out, as an untabulated one is.
        if (species_slot(j) == 0) {
            remark_say("   !! Xrays cross section not tabulated for " + base::trim(SFAC.TYPE(j)) + " (not in the element table) !!");
            leave_out(j);
            continue;
        }
        const ATOME_MODULE::ELEMENT_RECORD& a = ATOM(species_slot(j));
        if (print)
            say("  " + base::pad(base::cut(SFAC.TYPE(j), 8), 8) + base::fmt_I(a.Z, 8) + base::blanks(4) +
                base::fmt_F(SFAC.NUMBER(j), 8, 2) + base::blanks(10) + base::fmt_F(a.TICS_USED, 12, 3));
        // A value that is not tabulated (-1) is no cross section: the species is left out.
        if (a.TICS_USED < 0.0f) {
            remark_say("   !! Xrays cross section not tabulated for " + base::trim(SFAC.TYPE(j)) + " (" +
                base::trim(WAVELENGTH_MODULE::X_TARGET(anode).label) + ") !!");
            leave_out(j);
            continue;
        }
        ABSORPTION_MU += NB_AT(j) * a.TICS_USED * 1.0e-24f;
    }
}

void NEUTRON_CROSS_SECTION() {
    using namespace GLOBAL_VARIABLES;
    using ATOME_MODULE::ATOM;
    trace("neutron_cross_section");
    const float velocity = 3952.0f / WAVELENGTH;
    const bool print = details();
    if (print) {
        say(" " + std::string("    neutron velocity (m/s): ") + whole(velocity, 7, 2));
        say(" ");
        say(" Atom          Z   nb of atoms     coh_scat.     inc_scat.      abs. (2200m/s)            abs. ");
        say(" ");
    }
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        // A species of no table row has no cross sections (NEUTRON_ABSORPTION leaves it out).
        const int s = species_slot(j);
        if (s == 0) continue;
        ATOME_MODULE::ELEMENT_RECORD& a = ATOM(s);
        a.XS_COH = a.B_COH * a.B_COH * 4.0f * 3.14159f;
        a.XS_INC = a.SIG_INC;
        a.XS_ABS = a.SIG_ABS * 2200.0f / velocity;
        if (print)
            say("  " + base::pad(base::cut(SFAC.TYPE(j), 8), 8) + base::fmt_I(s, 8) + base::blanks(6) +
                base::fmt_F(SFAC.NUMBER(j), 8, 2) + base::blanks(6) + base::fmt_F(a.XS_COH, 8, 3) + base::blanks(6) +
                base::fmt_F(a.XS_INC, 8, 3) + base::blanks(12) + base::fmt_F(a.SIG_ABS, 8, 3) + base::blanks(8) +
                base::fmt_F(a.XS_ABS, 8, 3));
    }
}

void NEUTRON_ABSORPTION() {
    using namespace GLOBAL_VARIABLES;
    using ATOME_MODULE::ATOM;
    float n_absorption = 0.0f, n_diff_coh = 0.0f, n_diff_incoh = 0.0f;
    ABSORPTION_MU = 0.0f;
    left_out.clear();
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) {
        if (species_slot(j) == 0) {
            leave_out(j);
            continue;
        }
        const ATOME_MODULE::ELEMENT_RECORD& a = ATOM(species_slot(j));
        if (no_neutron_data(species_slot(j))) leave_out(j);
        n_absorption += NB_AT(j) * a.XS_ABS * 1.0e-24f;
        n_diff_coh += NB_AT(j) * a.XS_COH * 1.0e-24f;
        n_diff_incoh += NB_AT(j) * a.XS_INC * 1.0e-24f;
    }
    ABSORPTION_MU = (n_absorption + n_diff_coh) + n_diff_incoh;
}

void WRITE_MU(std::string_view input) {
    using namespace GLOBAL_VARIABLES;
    trace("write_mu (" + base::trim(input) + ")");
    const bool screen = details() && !CREATE_ARCHIVE_MODE;
    const bool calculated = base::trim(input) == "yes";
    // A calculation that left species out gives their share of mu only: said, and no mu and no
    // transmission of the crystal follow from it.
    if (calculated && !left_out.empty()) {
        say("   >> MU: " + base::strip(base::fmt_F(ABSORPTION_MU, 10, 5)) + " cm-1 is a partial mu, without " +
            left_out + " (no cross section tabulated): no mu of the crystal is given");
        ABSORPTION_MU = 0.0f;
    }
    // A block of the anode-line listing is printed only: it is not the crystal's.
    const bool kept = !listing_anode_lines;
    if (calculated && !(ABSORPTION_MU > 0.0f)) {
        if (!kept) return;
        ABSORPTION_TMIN = ABSORPTION_TMAX = 0.0f;
        if (KEYWORD_ACTA) cif_block("ABSORPTION");
        if (KEYWORD_SIZE && KEYWORD_ACTA) transmission_sections();
        return;
    }
    const float mu_mm = 0.1f * ABSORPTION_MU;
    if (screen) {
        say(" ");
        say("   > mu:   " + base::fmt_F_whole(ABSORPTION_MU, 10, 5, base::NumberLayout::free) + " cm-1");
        say(base::blanks(11) + base::fmt_F_whole(mu_mm, 10, 5, base::NumberLayout::free) + " mm-1");
    }
    if (KEYWORD_ACTA && kept) cif_block("ABSORPTION");
    if (KEYWORD_SIZE) {
        const float radius = CRYSTAL.EQUIV_RADIUS;
        if (screen && radius > 0.001f) {
            say(" ");
            say("   > <R>   : " + whole(radius, 10, 5) + " mm");
            say("   > mu*<R>: " + whole(mu_mm * radius, 10, 5));
            say(" ");
        }
        const float d_min = std::min({CRYSTAL.SIZE[0], CRYSTAL.SIZE[1], CRYSTAL.SIZE[2]});
        const float d_max = std::max({CRYSTAL.SIZE[0], CRYSTAL.SIZE[1], CRYSTAL.SIZE[2]});
        const float t_min = MATH_MODULE::TRANSMISSION(mu_mm, d_max);
        const float t_max = MATH_MODULE::TRANSMISSION(mu_mm, d_min);
        if (kept) {
            ABSORPTION_TMIN = t_min;
            ABSORPTION_TMAX = t_max;
        }
        if (screen) {
            say("");
            say("    . Min of transmission (for x =  " + whole(d_max, 7, 4) + " mm) = " + base::fmt_F(t_min, 10, 4));
            say("    . Max of transmission (for x =  " + whole(d_min, 7, 4) + " mm) = " + base::fmt_F(t_max, 10, 4));
        }
        if (kept && (CREATE_ARCHIVE_MODE || KEYWORD_ACTA)) {
            if (any_device_reference()) cif_block("SADABS");
            GET_SADABS_RATIO();
            const float ratio = SADABS.T_RATIO;
            if (CREATE_ARCHIVE_MODE) {
                ABSORPTION_TMIN = ratio > 0.0f ? ABSORPTION_TMAX * ratio : 0.0f;
            } else {
                cif_block("TMIN");
                cif_block("TMAX");
            }
            if (screen) {
                say("");
                say("   Tmax and Tmin values correspond to EXPECTED values calculated from crystal size.");
                if (ratio > 0.0f) {
                    say("   If SADABS program has been used for absorption correction, it provided one ");
                    say("   'relative-correction-factor'. In such a case, Tmax should be given as");
                    say("   Tmax_expected and Tmin = Tmax * 'relative-correction-factor'");
                    say("   " + std::string(" Tmin = Tmax * ") + base::fmt_F(ratio, 8, 4) + " = " +
                        base::fmt_F(ABSORPTION_TMAX * ratio, 8, 4));
                } else if (SADABS.T_MIN > 0.0f && SADABS.T_MAX > 0.0f) {
                    const float listing_ratio = SADABS.T_MIN / SADABS.T_MAX;
                    say("   " + std::string(" Tmin = Tmax * ") + base::fmt_F(listing_ratio, 8, 4) + " = " +
                        base::fmt_F(ABSORPTION_TMAX * listing_ratio, 8, 4));
                }
                say("");
            }
        }
    }
    if (KEYWORD_TRANSMISSION && NB_DIM_TRANSMISSION != 0 && details()) {
        say("");
        say("      dimension (mm)             transmission coefficient");
        const int n = std::min(NB_DIM_TRANSMISSION, 100);
        for (int k = 1; k <= n; ++k) {
            const float t = MATH_MODULE::TRANSMISSION(mu_mm, DIM_TRANSMISSION(k));
            say(base::blanks(10) + whole(DIM_TRANSMISSION(k), 7, 4) + base::blanks(20) + base::fmt_F(t, 10, 4));
        }
        say("");
    }
    if (base::trim(input) == "yes" && details()) {
        if (BEAM_X_RAYS) {
            say(" ");
            say("  Xrays total interaction cross sections values (in barns) are extracted from: ");
            say("    Crystallographic Internationales Tables vol.C  1995, p.193-199 ");
            say(" ");
        } else if (BEAM_NEUTRONS) {
            say(" ");
            say("  Neutron cross-sections values (in barns) are extracted from:");
            say("    V.F. Sears, Neutron News, Vol. 3, No. 3 (1992), pp. 26-37");
            say(" ");
        }
    }
}

void INCIDENT_BEAM() {
    using namespace GLOBAL_VARIABLES;
    BEAM_X_RAYS = true;
    BEAM_NEUTRONS = false;
    lock_wavelength_to_anode("X-ray beam");
}
