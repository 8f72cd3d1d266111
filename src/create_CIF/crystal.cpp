// The crystal, chemistry, density, wavelength and Z sections of the output CIF, and the
// banners that open the chemistry and the space-group and cell groups.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_CIF/item_line.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

void out(std::string_view line) { base::write_line(CIF_MODULE::CIF_UNIT, line); }

void item(std::string_view name, std::size_t w, std::string_view text) { out(CIF_SECTIONS::item_line(name, w, text)); }

void missing(std::string_view name, std::size_t w) { out(CIF_SECTIONS::missing_line(name, w)); }

// A text of the density section, in its 32 columns.
void text32(std::string_view name, std::string_view text) {
    out(CIF_SECTIONS::field_line(name, 39, text, 32));
}

// The density the session worked out from its content and cell, as it holds Z and F(000);
// without one (and in an archive, which keeps its refinement's), the text a file gave.
std::string density_diffrn_text() {
    if (!CREATE_ARCHIVE_MODE && MOLECULE.DENSITY > 0.0f)
        return base::fmt_F_whole(MOLECULE.DENSITY, 8, 3, base::NumberLayout::free);
    return CRYSTAL.exptl_crystal_density_diffrn;
}

}  // namespace

namespace CIF_SECTIONS {

// The face loop of the crystal's faces held, on the axes of the cell in use (the faces follow
// every change of axes): nothing without faces. The session CIF's follower writes it again
// after each keyword.
void crystal_faces(std::string_view) {
    if (!CIF_SINGLE_CRYSTAL) return;
    const int faces = std::clamp(CRYSTAL.NB_FACE, 0, 100);
    if (faces != 0) {
        out("");
        for (std::string_view name : {"loop_", "_exptl_crystal_face_index_h", "_exptl_crystal_face_index_k",
                                      "_exptl_crystal_face_index_l", "_exptl_crystal_face_perp_dist"})
            out(name);
        // Each row from the face's indices and distance, which every reader of faces stores
        // (a faces file leaves no text of its lines): four values, the distance with the
        // digits it was given.
        std::string row;
        for (int i = 1; i <= faces; ++i) {
            row.clear();
            for (const int h : CRYSTAL.FACE_INDEX(i)) row += base::fmt_I_whole(h, 3);
            row += "  ";
            row += base::fmt_F_given(CRYSTAL.FACE_DISTANCE(i), 0, 3);
            out(row);
        }
    }
}

void crystal_information(std::string_view) {
    if (CIF_SINGLE_CRYSTAL) {
        WRITE_CIF_SECTION("CRYSTAL INFORMATION");
        item("_exptl_crystal_description", 39, CRYSTAL.CRYSTAL_DESCRIPTION);
        item("_exptl_crystal_colour", 39, CRYSTAL.CRYSTAL_COLOUR);
        const std::string_view size_names[3] = {"_exptl_crystal_size_max", "_exptl_crystal_size_mid",
                                                "_exptl_crystal_size_min"};
        const float sizes[3] = {CRYSTAL.SIZE_MAXIMUM, CRYSTAL.SIZE_MID, CRYSTAL.SIZE_MIN};
        for (int i = 0; i < 3; ++i) {
            if (KEYWORD_SIZE)
                out(base::pad(size_names[i], 38) + base::fmt_F_given(sizes[i], 6, 3));
            else
                missing(size_names[i], 40);
        }
        crystal_faces("");
    } else {
        using CIF_POWDER_MODULE::CIF_POWDER;
        WRITE_CIF_SECTION("SPECIMEN INFORMATION");
        item("_pd_spec_size_axial", 38, CIF_POWDER.pd_spec_size_axial);
        item("_pd_spec_size_equat", 38, CIF_POWDER.pd_spec_size_equat);
        item("_pd_spec_size_thick", 38, CIF_POWDER.pd_spec_size_thick);
        item("_pd_spec_mounting", 38, CIF_POWDER.pd_spec_mounting);
        item("_pd_spec_mount_mode", 38, CIF_POWDER.pd_spec_mount_mode);
        item("_pd_spec_shape", 38, CIF_POWDER.pd_spec_shape);
        item("_pd_char_particle_morphology", 38, CIF_POWDER.pd_char_particle_morphology);
        item("_pd_char_colour", 38, CIF_POWDER.pd_char_colour);
    }
    if (!CREATE_ARCHIVE_MODE) out("");
}

// F(000) as the session worked it out; 0 is none (no content, or a neutron sum that lacked a
// species' length), written as unknown.
void f000(std::string_view) {
    constexpr std::string_view name = "_exptl_crystal_F_000";
    if (NB_ATOMS_TYPE <= 0 || F000 == 0.0f) return missing(name, 54);
    out(base::pad(name, 46) + base::fmt_F_whole(F000, 8, 1, base::NumberLayout::free));
}

void chemical_information(std::string_view) { WRITE_CIF_SECTION("CHEMICAL INFORMATION"); }

void chemical_2(std::string_view) {
    // Names and formulas come from typed input and read files: each is quoted as one value.
    const std::string_view name = base::trim_view(MOLECULE.COMMON_NAME);
    if (!base::is_blank(name) && base::strip(name).front() != '?')
        out(base::pad("_chemical_name_common", 39) + cif_value(name));
    const std::string formula = item_value(base::strip(MOLECULE.FORMULA));
    out(base::pad("_chemical_formula_sum", 39) + cif_value(formula));
    if (formula.front() == '?')
        missing("_chemical_formula_weight", 41);
    else
        out(base::pad("_chemical_formula_weight", 40) + base::fmt_F_whole(MOLECULE.WEIGHT, 8, 2, base::NumberLayout::free));
    out(" ");
}

void crystal_density(std::string_view) {
    text32("_exptl_crystal_density_meas", CRYSTAL.exptl_crystal_density_meas);
    text32("_exptl_crystal_density_diffrn", density_diffrn_text());
    text32("_exptl_crystal_density_method", CRYSTAL.exptl_crystal_density_method);
    text32("_exptl_crystal_F_000", CRYSTAL.exptl_crystal_F_000);
    for (std::string_view line : {"_exptl_special_details", ";", " ?", ";"}) out(line);
}

void density_diffrn(std::string_view) { text32("_exptl_crystal_density_diffrn", density_diffrn_text()); }

// The wavelength in use; none known (a structure read gave back a session that had none) is
// unknown.
void wave(std::string_view) {
    constexpr std::string_view name = "_diffrn_radiation_wavelength";
    if (!KEYWORD_WAVE || !(WAVELENGTH > 0.0f)) return missing(name, 50);
    out(base::pad(name, 40) + base::fmt_F(WAVELENGTH, 10, 5));
}

void cell_wave(std::string_view) {
    // The frame headers' wavelength first; without one, a wavelength already read for the
    // cell measurement (a P4P data set) stays, else the settings' one.
    std::string text = item_value(EXPERIMENT.X_RAY_WAVELENGTH);
    if (text == "?") {
        const std::string held = item_value(CIF_CELL_MEASUREMENT.wavelength);
        text = held != "?" ? held : item_value(DEVICE.wave_A);
    }
    CIF_CELL_MEASUREMENT.wavelength = base::cut(text, 64);
    item("_cell_measurement_wavelength", 40, CIF_CELL_MEASUREMENT.wavelength);
}

void zunit(std::string_view) { out(base::pad("_cell_formula_units_Z", 41) + base::fmt_F_whole(Z_UNIT, 4, 1, base::NumberLayout::free)); }

void unit_cell_info(std::string_view) { WRITE_CIF_SECTION("SPACE GROUP AND UNIT CELL INFORMATION"); }

}  // namespace CIF_SECTIONS
