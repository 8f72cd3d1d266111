// The items of the output CIF that follow from the session's model, written again after each
// keyword through the output CIF's filter (src/cif_writing). (Declared in create_CIF.h.)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/cif_writing.h"
#include "src/create_CIF.h"
#include "src/create_CIF/item_line.h"
#include "src/mirvante_mod.h"

namespace CIF_OUTPUT {

namespace {

const int OUT = CIF_MODULE::OUTPUT_CIF_UNIT;
// The memory unit a section is written on to be compared with what the output CIF holds.
constexpr int RENDER_UNIT = 96;

// The text the writers give for the keys, as they would write it into the output CIF now.
std::string rendered(const std::vector<std::string_view>& keys) {
    std::string text;
    if (base::open_memory_unit(RENDER_UNIT) != 0) return text;
    const int target = CIF_MODULE::CIF_UNIT;
    CIF_MODULE::CIF_UNIT = RENDER_UNIT;
    for (std::string_view key : keys) WRITE_CIF_FILE(key);
    CIF_MODULE::CIF_UNIT = target;
    if (base::read_unit_content(RENDER_UNIT, text) != 0) text.clear();
    base::close_unit(RENDER_UNIT);
    return text;
}

struct Followed {
    std::vector<std::string> texts;  // the last text of each followed section
    std::uint64_t version = 0;       // of the output CIF once they were written
    AbsorptionInputs composition;
    // The session held no whole structure at the last look: the group and the atoms were
    // taken out of the file, and go back in whole with the next structure.
    bool withdrawn = false;
    // The content known at the last look: a formula, density or Z that a structure read
    // replaced with none goes from the file as unknown, never standing beside the new one.
    bool formula_known = false, density_known = false, z_known = false;
    // The crystal held faces at the last look: faces a change of axes could not carry go from
    // the file, never standing on axes of another cell.
    bool faces_known = false;
    // The output CIF was open at the last look.
    bool open = false;
};

// A text of the model that holds a value: neither blank nor "?".
bool known_text(std::string_view text) {
    const std::string_view t = base::trim_view(text);
    return !t.empty() && t.front() != '?';
}

Followed& followed() {
    static Followed f;
    return f;
}

}  // namespace

void follow_model() {
    using namespace GLOBAL_VARIABLES;
    if (following) return;
    // After a structure read, every section the file holds is written again (the items of the
    // new structure, even those equal to the ones before, are the read's), then what the
    // structure before wrote and this one did not goes.
    struct ReadEnd {
        ~ReadEnd() { structure_read_ends(); }
    } read_end;
    const bool read_ended = structure_read_under_way();
    if (read_ended) followed().texts.clear();
    // A file opened after a structure read (ACTA after READ_CIF) takes the items written now as
    // that read's: the next structure read replaces them as it replaces its own.
    const bool open = gated();
    if (open && !followed().open) file_opened();
    followed().open = open;
    // A keyword's frame with nothing under it is no section of the file.
    drop_frame_left_empty();
    if (!gated() || CREATE_ARCHIVE_MODE) return;
    struct Following {
        Following() { following = true; }
        ~Following() { following = false; }
    } scope;
    Followed& f = followed();

    // F(000) and mu are worked out again, quietly, once what they come from has changed: the
    // calculators write their own items.
    const AbsorptionInputs now = absorption_inputs_now();
    if (now != f.composition) {
        // The report a keyword ran for what they now come from has written mu and F(000) and
        // said what it had to: not worked out and said again.
        const bool reported = now == LAST_ABSORPTION_INPUTS;
        f.composition = now;
        const std::optional<std::string> content = file_content();
        if (!content) return;
        const BlockNames file(*content);
        const bool screen = ON_SCREEN, details = DETAILS_ON_SCREEN;
        ON_SCREEN = DETAILS_ON_SCREEN = false;
        // As the MU keyword works them out (F(000) with mu). A mu the file holds is of the
        // content, cell and beam held, or unknown: that of a structure a read replaced (whose
        // values the read cleared) never stays beside the new one.
        bool f000_done = reported;
        if (!reported && file.holds("_exptl_absorpt_coefficient_mu")) {
            bool computed = false;
            if (NB_ATOMS_TYPE > 0 && KEYWORD_CELL) {
                ATOMIC_IDENTIFICATION("");
                if (SPECIES_OK) {
                    ATOMIC_DENSITY_CALCULATION();
                    ABSORPTION_CALCULATION();
                    computed = f000_done = true;
                }
            }
            if (!computed) {
                ABSORPTION_MU = ABSORPTION_TMIN = ABSORPTION_TMAX = 0.0f;
                WRITE_CIF_FILE("ABSORPTION");
                if (file.holds("_exptl_absorpt_correction_t_min")) {
                    WRITE_CIF_FILE("TMIN");
                    WRITE_CIF_FILE("TMAX");
                }
            }
        }
        if (!f000_done && file.holds("_exptl_crystal_F_000")) {
            // (The element of every species held now, not only at the last identification.)
            if (SPECIES_IDENTIFIED && CELL_CONTENT::elements_known()) {
                F000_CALCULATION(KEYWORD_BEAM && BEAM_NEUTRONS ? "neutrons" : "X");
            } else {
                F000 = 0.0f;
                WRITE_CIF_FILE("F000");
            }
        } else if (f000_done && F000 == 0.0f && file.holds("_exptl_crystal_F_000")) {
            // None known now (a partial sum): an earlier F(000) goes, which only the follower's
            // "?" replaces.
            WRITE_CIF_FILE("F000");
        }
        ON_SCREEN = screen;
        DETAILS_ON_SCREEN = details;
    }

    // The reflections' theta range is that of the cell and wavelength held.
    if (HKL_MODULE::N_REF > 0 && KEYWORD_CELL && KEYWORD_WAVE && !THETA_HKL_COMPUTED) {
        const bool screen = ON_SCREEN;
        ON_SCREEN = false;
        CALCUL_THETA();
        ON_SCREEN = screen;
    }

    CELL_TEXTS_OF_THE_CELL_HELD();

    struct Section {
        std::vector<std::string_view> keys;
        std::string_view held_name;  // written when the CIF holds this name
        bool with_atoms;             // or when it holds the atoms
        bool wanted;
        bool always = false;         // or whatever it holds
        std::string fixed = {};      // its text, when it is not rendered from the keys
        bool with_group = false;     // or when it holds the group
    };
    const bool cell = KEYWORD_CELL && UNIT_CELL.VOLUME > 0.0f;
    // A transformation the atoms or the group could not follow leaves no whole structure
    // until the next one: the file is then the cell, its content and the measurement, with
    // no group and no atoms (which would describe another content in that cell), as no
    // structure file is written.
    const bool whole = !(FAILED_BY_TRANSFORMATION && !FAILED_STRUCTURE_FILE.empty());
    const bool group_held = SPG.SG_NUMBER != 0 || NB_SYMM_OP > 0;
    // The cell's section with uncertainties writes Z as a file gave it; the first value of a
    // data name in one section is the one taken: Z first unless the file's text gives it.
    const std::string z_text = base::trim(CIF_PARAMETER.cell_formula_units_Z);
    const auto z_given = number_of(z_text);
    const bool file_z = CELL_ESD_KNOWN && z_given && std::fabs(z_given->first - Z_UNIT) < 1e-4;
    const bool formula_known = known_text(MOLECULE.FORMULA);
    const bool density_known = MOLECULE.DENSITY > 0.0f || known_text(CRYSTAL.exptl_crystal_density_diffrn);
    // Z is known once a road gave it: the start value 1 is none.
    const bool z_known = KEYWORD_ZUNIT && Z_UNIT > 0.0f;
    const bool formula_gone = f.formula_known && !formula_known, density_gone = f.density_known && !density_known,
               z_gone = f.z_known && !z_known;
    f.formula_known = formula_known;
    f.density_known = density_known;
    f.z_known = z_known;
    const bool faces_known = CIF_SINGLE_CRYSTAL && CRYSTAL.NB_FACE > 0;
    const bool faces_gone = f.faces_known && !faces_known;
    f.faces_known = faces_known;
    // What a read replaced with none is written unknown, once.
    using CIF_SECTIONS::missing_line;
    const Section z_section{{"ZUNIT"}, "_cell_formula_units_z", true, z_known || z_gone, false,
                            z_known ? std::string() : missing_line("_cell_formula_units_Z", 42)};
    const bool wave_known = KEYWORD_WAVE && WAVELENGTH > 0.0f;
    // A wavelength only a device description gave, while none is in use, is left as it stands.
    const bool wave_written = !f.texts.empty() && !f.texts.back().empty();
    // The cell goes with the group too: a structure read that gave no atoms leaves no group without
    // its cell.
    const Section cell_section{{CELL_ESD_KNOWN ? "CELL_PARAM_ESD" : "CELL_PARAM"}, "_cell_length_a", true, cell, false, {}, true};
    const Section sections[] = {
        file_z ? cell_section : z_section,
        file_z ? z_section : cell_section,
        {{"SPACE_GROUP"}, "_space_group_name_h-m_alt", true, whole && group_held},
        // The atoms of a structure just read go in whole, their tensors too where the file held none.
        {{"ATOMS_HEADER_LOOP", "ATOM"}, "_atom_site_label", false, whole && NB_ATOM > 0, read_ended},
        {{"ATOMS_ANISO_HEADER", "ATOMS_ANISO"}, "_atom_site_aniso_label", false, whole && NB_ATOM > 0, read_ended},
        {{"DATA_LIMITS"}, "_diffrn_reflns_number", false, HKL_MODULE::N_REF > 0},
        // The faces on the axes of the cell in use.
        {{"CRYSTAL_FACES"}, "_exptl_crystal_face_index_h", false, faces_known},
        {{"DENSITY_DIFFRN"}, "_exptl_crystal_density_diffrn", true, MOLECULE.DENSITY > 0.0f || density_gone, false,
         MOLECULE.DENSITY > 0.0f ? std::string() : missing_line("_exptl_crystal_density_diffrn", 40)},
        {{}, "_chemical_formula_sum", false, formula_gone, false,
         missing_line("_chemical_formula_sum", 40) + '\n' + missing_line("_chemical_formula_weight", 40)},
        // The wavelength in use; one the session wrote and no longer holds (a structure read
        // gave back a session that had none) is written unknown. (Last of the sections.)
        {{"WAVE"}, "_diffrn_radiation_wavelength", false, wave_known || wave_written, wave_known},
    };
    constexpr std::size_t count = std::size(sections);
    if (f.texts.size() != count) f.texts.assign(count, std::string());
    std::vector<std::string> texts(count);
    bool changed = false;
    const int first_atom = CIF_FIRST_ATOM;
    CIF_FIRST_ATOM = 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (sections[i].wanted)
            texts[i] = sections[i].fixed.empty() ? rendered(sections[i].keys) : sections[i].fixed + '\n';
        changed = changed || texts[i] != f.texts[i];
    }
    CIF_FIRST_ATOM = first_atom;
    // Nothing to do when neither the values nor the file changed since the last look.
    if (!changed && f.version == base::unit_version(OUT)) return;
    f.texts = texts;
    std::optional<std::string> content = file_content();
    if (!content) return;
    if (!whole) {
        if (!withdraw_structure(*content)) return;
        f.withdrawn = true;
        content = file_content();
        if (!content) return;
    }
    // The file says what the model holds: a group or atoms it no longer holds (a structure read
    // that gave a cell without a group, or a group without atoms) are not left on the new cell
    // beside what the model does hold, which is written again whole.
    bool rewritten = false;
    if (whole) {
        const BlockNames held(*content);
        const bool group_gone = !group_held && held.holds_group();
        const bool atoms_gone = NB_ATOM == 0 && held.holds_atoms();
        if (group_gone || atoms_gone) {
            if (!withdraw_structure(*content, group_gone, atoms_gone)) return;
            rewritten = true;
            content = file_content();
            if (!content) return;
        }
    }
    if (faces_gone && BlockNames(*content).holds("_exptl_crystal_face_index_h")) {
        if (!withdraw_faces(*content)) return;
        content = file_content();
        if (!content) return;
    }
    const BlockNames file(*content);
    const bool atoms = file.holds("_atom_site_label"), group = file.holds_group();
    // The structure that follows one the file had to give up is written whole.
    const bool restore = (whole && f.withdrawn) || rewritten;
    // What was taken out stays to be written back until the model holds a whole structure again.
    f.withdrawn = !whole || rewritten || (restore && !(group_held && NB_ATOM > 0));
    // One section of all that the file holds (or goes with its atoms): one look at the file.
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const Section& s = sections[i];
        if (!s.wanted || texts[i].empty()) continue;
        if (!s.always && !restore && !file.holds(s.held_name) && !(s.with_atoms && atoms) && !(s.with_group && group))
            continue;
        add_lines(text, texts[i]);
    }
    if (!text.empty()) write_section(text);
    f.version = base::unit_version(OUT);
}

void forget_followed() { followed() = Followed{}; }

}  // namespace CIF_OUTPUT
