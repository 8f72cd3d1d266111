// The CONN action: the species and charge of an atom type, the choice of the central atoms,
// the library records rebuilt from the model, the bond report written into a private
// temporary file, the opening lines, and the end of the action (the bond-valence summary on
// request, the report files kept only as copies when asked). The report reader is in
// mirvante_dist/conn_read.cpp. (Declared in mirvante_dist.h.)
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/atome_mod.h"
#include "src/cif_writing.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/macros/strings.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_dist/conn_internal.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "zanf/Atom_Tools.h"
#include "zanf/Geometry_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

// ---- Species and charge of an atom type ----------------------------------------------------

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A sign that ends the type: the digits right before it are the charge (1 when there are
// none) and the text before those digits is the species.
struct SignLast {
    std::string species;
    int charge = 1;
};
SignLast split_sign_last(std::string_view type, int sign_position) {
    int start = sign_position;  // 1-based position of the first charge digit (the sign: none)
    while (start > 1 && is_digit(type[static_cast<std::size_t>(start - 2)])) --start;
    SignLast out;
    out.species = std::string(type.substr(0, static_cast<std::size_t>(start - 1)));
    const std::string_view digits =
        type.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(sign_position - start));
    if (!digits.empty()) {
        out.charge = 0;
        for (char c : digits) out.charge = out.charge > 9999 ? out.charge : out.charge * 10 + (c - '0');
    }
    return out;
}

// Format (I1) of the one character at a 1-based position: a blank (also past the end) reads
// as 0, a digit as itself, anything else fails. IER takes the status.
bool read_one_digit(std::string_view type, int position, int& value) {
    const char c = base::char_at(type, position);
    if (c == ' ') {
        value = 0;
        IER = 0;
    } else if (is_digit(c)) {
        value = c - '0';
        IER = 0;
    } else {
        IER = 1;
    }
    return IER == 0;
}

// The charge digit of a sign in second, third or fourth place (the same reads for "+" and
// "-").
void charge_by_sign_place(std::string_view type, int sign, int& charge) {
    int v = 0;
    if (sign == 2) {
        charge = read_one_digit(type, 3, v) ? v : 0;
    } else if (sign == 3) {
        if (read_one_digit(type, 2, v) || read_one_digit(type, 4, v)) charge = v;
        else charge = 0;
    } else if (sign == 4) {
        charge = read_one_digit(type, 3, v) ? v : 0;
    }
}

}  // namespace

std::string GET_SPECIE_FROM_TYPE(std::string_view TYPE, std::size_t length) {
    const std::string type = base::trim(TYPE);
    const int L = base::len_trim(type);
    std::string species = type;
    const int p = base::index(type, "+");
    const int m = base::index(type, "-");
    if (p > 0) {
        species = p == L ? split_sign_last(type, p).species : base::substr(type, 1, p - 1);
    } else if (m > 0) {
        species = m == L ? split_sign_last(type, m).species : base::substr(type, 1, m - 1);
    }
    return base::trim(base::cut(species, length));
}

void GET_CHARGE_FROM_SPECIE(std::string_view TYPE, int& CHARGE) {
    const std::string type = base::trim(TYPE);
    const int L = base::len_trim(type);
    const int p = base::index(type, "+");
    if (p > 0 && p == L) {
        CHARGE = split_sign_last(type, p).charge;
        IER = 0;
        return;
    }
    if (p >= 2) {
        charge_by_sign_place(type, p, CHARGE);
        return;
    }
    const int m = base::index(type, "-");
    if (m > 0 && m == L) {
        CHARGE = -split_sign_last(type, m).charge;
        IER = 0;
        return;
    }
    if (m <= 1) CHARGE = 0;
    else charge_by_sign_place(type, m, CHARGE);
    CHARGE = -CHARGE;
}

// ---- The action ------------------------------------------------------------------------------

namespace CONN_DETAIL {

std::string label_species(std::string_view label) {
    return base::to_upper(base::trim(STRINGS_MODULE::STRING_LABEL(base::adjustl(label))));
}

}  // namespace CONN_DETAIL

namespace {

using CONN_DETAIL::REPORT_UNIT;
using CONN_DETAIL::Road;

void blank() { IO_MODULE::WRITE_INFO(""); }

// The scratch files of one request. Whatever way the action ends, the unit is closed, the
// files are copied to "tarvelon.out" and "summary.bvs" in the current folder when the user
// keeps them (expert setting), and removed: nothing of the request stays in the private
// folder, and a user's own files of those names are touched only when keeping was asked.
class ScratchFiles {
public:
    ScratchFiles() = default;
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;
    ~ScratchFiles() {
        // A report left half-written by a stopped request is dropped, not completed.
        base::discard_unit(REPORT_UNIT);
        if (KEEP_TARVELON_OUT) {
            if (!CONN_REPORT_FILE.empty() && base::file_exists(CONN_REPORT_FILE))
                base::copy_file(CONN_REPORT_FILE, "tarvelon.out");
            if (!CONN_SUMMARY_FILE.empty() && base::file_exists(CONN_SUMMARY_FILE))
                base::copy_file(CONN_SUMMARY_FILE, "summary.bvs");
        }
        for (const std::string* name : {&CONN_REPORT_FILE, &CONN_SUMMARY_BASE, &CONN_SUMMARY_FILE})
            if (!name->empty() && base::file_exists(*name)) base::remove_file(*name);
        CONN_REPORT_FILE.clear();
        CONN_SUMMARY_BASE.clear();
        CONN_SUMMARY_FILE.clear();
    }
    // The two private files of the request; false when the temporary folder cannot be used.
    bool create() {
        const std::optional<std::string> report = base::make_temp_file("tarvelon");
        const std::optional<std::string> summary = base::make_temp_file("summary");
        if (report) CONN_REPORT_FILE = *report;
        if (summary) {
            CONN_SUMMARY_BASE = *summary;
            CONN_SUMMARY_FILE = *summary + "_sum.bvs";
        }
        return report && summary;
    }
};

// The type of an atom, as the ALL_ form compares it with the requested species.
bool type_is_requested_species(int i) {
    return base::to_upper(base::trim(ATOM_TYP(i))) == base::to_upper(base::trim(CONN_SPECIES_X));
}

// The polyhedron road (SHAPE, VOL): the neighbour search around each chosen atom.
void polyhedron_road() {
    if (CONN_ALL) {
        for (int i = 1; i <= NB_ATOM; ++i) {
            CONN_ATOM_LABEL = base::trim(base::cut(ATOM_LABEL(i), 8));
            CALCUL_CONNECT();
        }
    } else if (CONN_ALL_X) {
        for (int i = 1; i <= NB_ATOM; ++i) {
            if (!type_is_requested_species(i)) continue;
            CONN_ATOM_LABEL = base::trim(base::cut(ATOM_LABEL(i), 8));
            CONN_OUT(i) = -1;
            CALCUL_CONNECT();
        }
    } else {
        CALCUL_CONNECT();
    }
}

// The central atoms of the single-atom and ALL_ forms: false (after the message) when the
// requested atom is not in the model. The ONLY_ form takes its species from the request and
// names no central atom, so that nothing of an earlier request's atom is shown.
bool choose_central_atoms() {
    if (CONN_ONLY_X) {
        ATOM_CONN_SPECIES = base::trim(base::cut(CONN_SPECIES_X, 9));
        CONN_ATOM_LABEL.clear();
        return true;
    }
    if (CONN_ALL) return true;
    bool atom_ok = false;
    for (int i = 1; i <= NB_ATOM; ++i) {
        if (CONN_ALL_X) {
            if (!type_is_requested_species(i)) continue;
            CONN_ATOM_LABEL = base::trim(base::cut(ATOM_LABEL(i), 8));
            CONN_OUT(i) = -1;
        }
        const std::string species = GET_SPECIE_FROM_TYPE(ATOM_TYP(i), 9);
        if (base::equal_trim(base::to_upper(base::cut(CONN_ATOM_LABEL, 8)), base::to_upper(ATOM_LABEL(i)))) {
            ATOM_CONN_SPECIES = species;
            atom_ok = true;
            if (!CONN_ALL_X) break;
        }
    }
    if (!atom_ok) {
        blank();
        IO_MODULE::REFUSE(" Wrong atom for connectivity calculations !");
        blank();
    }
    return atom_ok;
}

// LIBRARY_CELL, SPG and Atm_list from the current model; false (after the library's message)
// when the space group is refused, before anything is written.
bool build_library_records() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "construct SPG");
    CREATE_CELL_OBJECT();
    SET_SPG_FROM_MODEL_SYMBOL(base::trim(base::cut(SPACE_GROUP_SYMBOL, 20)));
    if (SpaceGroup_Tools::Err_SpaceGroup || SPG.GENERAL_MULTIPLICITY <= 0) {
        blank();
        IO_MODULE::REFUSE(base::trim_view(SpaceGroup_Tools::Err_SpaceGroup_Mess));
        blank();
        return false;
    }
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "construct Atm_list");
    Atom_Tools::Allocate_Atom_List(NB_ATOM, Atm_list);
    const float general = static_cast<float>(SPG.GENERAL_MULTIPLICITY);
    for (int i = 1; i <= NB_ATOM && i <= static_cast<int>(Atm_list.ATOM.size()); ++i) {
        if (static_cast<float>(ATOM_MULT(i)) < 0.0001f)
            ATOM_MULT(i) = SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(i), SPG);
        Atom_Tools::Atom_Record& atom = Atm_list.ATOM[static_cast<std::size_t>(i - 1)];
        MODEL_ATOM_RECORD(i, general, atom);
        int charge = 0;
        GET_CHARGE_FROM_SPECIE(ATOM_TYP(i), charge);
        atom.CHARGE = static_cast<float>(charge);
        atom.INFO = std::string(Atom_Tools::Info_Length, ' ');
    }
    return true;
}

// The bond report of the request: distances (and angles with ANG), bond-type distributions
// and, with BVS, the bond-valence section. end_action when the bond-valence set-up failed
// (its own message is written) or the private file cannot be made.
Road write_report(ScratchFiles& files) {
    const auto not_created = [](std::string_view cause) {
        blank();
        IO_MODULE::REFUSE(" !! The bond report of the connectivity calculation cannot be created" +
                              std::string(cause) + ".");
        blank();
        return Road::end_action;
    };
    base::close_unit(REPORT_UNIT);
    if (!files.create() || base::open_unit(REPORT_UNIT, CONN_REPORT_FILE, base::OpenMode::Whole) != 0)
        return not_created("");
    // The angles are those of the bonds the distance half lists: one range for both.
    Geometry_Tools::Distance_Angle_Report(CONN_DIST_MAX, CONN_ANG ? CONN_DIST_MAX : 0.0f, LIBRARY_CELL, SPG, Atm_list,
                                          REPORT_UNIT, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                          std::nullopt, CONN_DIST_MIN);
    CALC_PDB(Atm_list, CONN_DIST_MAX, REPORT_UNIT);
    if (CONN_BVS && !conn_bvs_calculation()) return Road::end_action;
    // A report cut by a failed write is not read back as if it were complete.
    const int status = base::close_or_discard(REPORT_UNIT, base::unit_status(REPORT_UNIT));
    if (status != 0) return not_created(" (" + base::status_text(status) + ")");
    return Road::go_on;
}

// With BVS_SUMM: the summary of this request's bond-valence calculation (the title alone
// when none was made).
void show_bvs_summary() {
    blank();
    IO_MODULE::WRITE_INFO("   >>> SUMMARY OF BVS CALCULATION <<<<");
    blank();
    if (!CONN_SUMMARY_FILE.empty() && base::file_exists(CONN_SUMMARY_FILE) &&
        base::open_unit(REPORT_UNIT, CONN_SUMMARY_FILE, base::OpenMode::Old) == 0) {
        std::string line;
        while (base::read_line(REPORT_UNIT, line) == 0) IO_MODULE::WRITE_INFO(base::trim_view(line));
    }
    blank();
    base::close_unit(REPORT_UNIT);
}

}  // namespace

void MODEL_ATOM_RECORD(int i, float general_multiplicity, Atom_Tools::Atom_Record& atom) {
    atom.LABEL = base::trim(base::cut(ATOM_LABEL(i), 20));
    atom.CHEM_SYMBOL = GET_SPECIE_FROM_TYPE(ATOM_TYP(i), 2);
    atom.X = ATOM_COORD(i);
    atom.X_STD = ATOM_COORD_S(i);
    atom.BISO = ATOM_BISO(i);
    atom.MULT = ATOM_MULT(i);
    atom.OCC = static_cast<float>(atom.MULT) / general_multiplicity;
}

namespace CONN_DETAIL {

Road opening_messages() {
    blank();
    blank();
    IO_MODULE::WRITE_INFO("   >> Atomic connectivity calculation (distances from the ZANF routine Distance_Angle_Report) : ");
    blank();
    if (CONN_NO_X) {
        IO_MODULE::REMARK("    !! " + base::trim(CONN_NO_SPECIES) + " atoms are excluded from distances analysis !!");
        blank();
    }
    if (CONN_SELF) {
        IO_MODULE::REMARK("    !! Only distances between identical labels are output !!");
        blank();
    }
    // The English names of the requested species and ligand (blank when none is an element).
    const auto species_name = [](const std::string& text) {
        std::string label = base::trim(text);
        std::string name;
        GET_SPECIES_FROM_LABEL(label, name);
        return base::trim(name);
    };
    if (CONN_ALL_X) {
        const std::string S = species_name(CONN_SPECIES_X);
        if (CONN_WITH_LIGAND)
            IO_MODULE::REMARK("    !! Only distances between " + S + " and " + species_name(CONN_LIGAND_L) +
                                  " atoms are output !!");
        else
            IO_MODULE::REMARK("    !! Only distances between " + S + " atoms and ligands are output !!");
        blank();
    } else if (CONN_ONLY_X) {
        const std::string S = species_name(CONN_SPECIES_X);
        if (S.empty()) {
            IO_MODULE::REMARK("    !! " + base::trim(CONN_SPECIES_X) + " atoms are not present in the structure !!");
            return Road::end_action;
        }
        IO_MODULE::REMARK("    !! Only distances between " + S + " atoms are output !!");
        blank();
    } else if (CONN_WITH_LIGAND) {
        IO_MODULE::REMARK("    !! Only distances with " + species_name(CONN_LIGAND_L) + " ligand are output !!");
        blank();
    }
    MESSAGE_TEXT = "    Min. distance (A) : " + base::fmt_F(CONN_DIST_MIN, 8, 3);
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
    MESSAGE_TEXT = "    Max. distance (A) : " + base::fmt_F(CONN_DIST_MAX, 8, 3);
    IO_MODULE::WRITE_INFO(base::trim_view(MESSAGE_TEXT));
    blank();
    return Road::go_on;
}

}  // namespace CONN_DETAIL

void CALCUL_CONNECTIVITY_ATOM() {
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("CONN")) return;
    // The bond and angle rows of every atom asked for go into the output CIF once, loop by loop.
    const CIF_OUTPUT::HeldRows rows;
    for (int i = 1; i <= CONN_OUT.size(); ++i) CONN_OUT(i) = 0;
    ScratchFiles files;

    if (CONN_SHAPE || CONN_VOL) polyhedron_road();
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_connectivity_atom");
    if (!choose_central_atoms()) return;
    if (!build_library_records()) return;
    if (write_report(files) == Road::end_action) return;
    if (CONN_DETAIL::opening_messages() == Road::end_action) return;

    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "Atom connectivity");
    if (base::open_unit(REPORT_UNIT, CONN_REPORT_FILE, base::OpenMode::Old) == 0) {
        if (CONN_DETAIL::read_distance_blocks() == Road::end_action) return;
        if (CONN_BD && !CONN_ALL && !conn_bond_distributions()) return;
        if (CONN_BVS && !CONN_ALL && !conn_bvs_read_back()) return;
    }
    base::close_unit(REPORT_UNIT);
    if (CONN_BVS_SUMM) show_bvs_summary();
    CIF_DIST_TEXT.clear();
    CIF_DIST_TEXT.shrink_to_fit();
}
