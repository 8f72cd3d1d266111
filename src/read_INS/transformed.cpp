// The instruction files of a structure re-expressed in a new cell by the current matrix: the
// one in the new space group ("_trans.ins") and the one whose operators are transformed here
// ("MIRVANT_new.ins"). Both carry the card layout of the first; each is written whole to a
// new file renamed over its name, so an old file of that name survives a failed write.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/math_mod.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/read_INS/files.h"
#include "src/read_INS/services.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace SHELX_MODULE;

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// A cell the new axes make larger than the fields (a supercell edge of 1000 A or more) is
// written whole, apart from the number before it.
std::string cell_card() {
    std::string s = "CELL " + base::fmt_F(INS_WAVELENGTH(), 8, 5);
    for (const float p : UNIT_CELL.NEW_PARAM) base::append_F_free(s, p, 9, 4);
    return s;
}

std::string zerr_card() {
    std::string s = "ZERR " + base::fmt_F(Z_UNIT, 8, 2);
    for (const float p : UNIT_CELL.NEW_PARAM_ESD) base::append_F_free(s, p, 9, 4);
    return s;
}

// A matrix that gives no cell (a degenerate cell carried to new axes) gives no file of the new
// setting: said, naming the file; true then.
bool no_new_cell(const std::string& name) {
    if (NEW_CELL_IS_A_CELL()) return false;
    framed("   >> " + name + " not created: the matrix gives no cell on the new axes (an edge of zero, or an angle that is no number).");
    return true;
}

std::string latt_card(int code) { return "LATT " + base::fmt_I(code, 4); }

// More species than an atom card's two-column SFAC number names, and than the reader takes back:
// said, naming the file; true then.
bool too_many_species(const std::string& name, const InsSpecies& species) {
    if (species.type.size() <= static_cast<std::size_t>(MAX_SFAC)) return false;
    IO_MODULE::REFUSE_FRAMED("   >> " + name + " not created: more than " + std::to_string(MAX_SFAC) +
                             " species, which no SFAC number of an atom card names.");
    return true;
}

// SFAC and UNIT of the model's species, as CREATE_INS writes them: a species or a count typed
// since the file was read is the model's, on the new axes (a cell of another volume has its
// content scaled with it).
void append_content_cards(std::vector<std::string>& out, const InsSpecies& species) {
    for (const std::string& card : INS_CONTENT_CARDS(species)) out.push_back(card);
}

// The free variables read, with the digits the file gave them, within SHELX's 80 columns.
std::vector<std::string> fvar_card() {
    std::vector<std::string> values;
    std::string s = "FVAR ";
    for (int i = 1; i <= N_FVAR; ++i) {
        std::string v = base::fmt_F_given(FVAR_VALUES(i), 8, 4);
        if (v.front() != ' ') v.insert(v.begin(), ' ');
        s += v;
        values.push_back(base::strip(v));
    }
    if (s.size() <= 80) return {s};
    return SHELX_CARD_LINES("FVAR", values);
}

// One atom line at its transformed coordinates, after the label field given, with the SFAC
// number of its species in the list of the SFAC card written, and the atom's occupancy times the
// share of its site in the group the file's cards give (the share of a site is the same on
// any axes), as CREATE_INS writes it.
std::string atom_line(int i, const std::string& label, const InsSpecies& species,
                      const SpaceGroup_Tools::SpaceGroup_Record& group) {
    std::string s;
    INS_ISO_ATOM_CARD(s, label, species.order[static_cast<std::size_t>(i - 1)], NEW_ATOM_COORD(i),
                      ATOM_OCC_PERC(i) * site_share(NEW_ATOM_COORD(i), group), INS_WRITTEN_U(i));
    return s;
}

void append_hklf_and_end(std::vector<std::string>& out) {
    if (SHELX_HKLF4) out.emplace_back("HKLF  4");
    else if (SHELX_HKLF5) out.emplace_back("HKLF  5");
    out.emplace_back("END");
}

// The name of the file in the new space group: the last component of the file read cut at
// its first "." with "_trans.ins", in the folder of that file ("MIRVANTE_trans.ins" there
// when the component has no ".").
std::string trans_name(std::string_view file_in) {
    const std::string name = base::trim(file_in);
    const std::string file = base::file_part(name);
    const std::size_t dot = file.find('.');
    const std::string stem = dot == std::string::npos ? std::string("MIRVANTE") : file.substr(0, dot);
    const std::string folder = base::folder_part(name);
    return folder.empty() ? stem + "_trans.ins" : base::join_path(folder, stem + "_trans.ins");
}

// An operator of the file in the basis of the matrix M (Mti its coordinate matrix), with its
// translation brought into [0, 1), as "x,y,z" components without a leading "+".
MATH_MODULE::OneBased<std::string, 3> new_operator(std::string_view text, const MATH_MODULE::Mat3& M,
                                                   const MATH_MODULE::Mat3& mti) {
    MATH_MODULE::Mat3 R{};
    MATH_MODULE::Vec3 t{};
    transformed_operator(text, M, mti, R, t);
    for (int i = 1; i <= 3; ++i) {
        t(i) -= std::floor(t(i));
        // A translation a hair below a whole cell is none.
        if (t(i) > 0.999f) t(i) = 0.0f;
    }
    MATH_MODULE::OneBased<std::string, 3> comp;
    GET_OP_STRING(R, t, comp);
    for (int i = 1; i <= 3; ++i) {
        std::string c = base::trim(comp(i));
        if (!c.empty() && c[0] == '+') c.erase(0, 1);
        comp(i) = c;
    }
    return comp;
}

bool identified(const SpaceGroup_Tools::SpaceGroup_Record& spg) {
    return spg.SG_NUMBER != 0 && !base::starts_with(base::to_lower(base::adjustl(spg.HM_SYMBOL)), "unknown");
}

}  // namespace

void CREATE_TRANSF_INS() {
    if (DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "create_TRANSF_INS");
    const std::string name = trans_name(FILENAME_IN.INS);
    // Cards of the old group over the new cell would describe another structure.
    if (!NEW_GROUP_FOUND) {
        framed("   >> " + name + " not created: the space group in the new cell is not identified.");
        return;
    }
    if (no_new_cell(name)) return;
    std::vector<std::string> out;
    out.push_back(SHELX_TITLE_CARD("TITL new space group: ", SPG.HM_SYMBOL));
    // The cards of the file read that this one leaves out, said in it and below.
    const std::string not_carried = SHELX_CARDS_NOT_CARRIED(SHELX_FVAR_INDEX);
    const std::string read = base::file_part(base::trim(FILENAME_IN.INS));
    if (!not_carried.empty())
        for (const std::string& rem : SHELX_REMARK_CARDS("Not carried: " + not_carried)) out.push_back(rem);
    out.push_back(cell_card());
    out.push_back(zerr_card());
    GET_SHELX_NLATT();
    out.push_back(latt_card(SHELX_NLATT));
    for (const std::string& op : shelx_symmetry_cards(SPG).symm)
        out.push_back("SYMM " + base::pad(STRINGS_MODULE::U_CASE(op), 50));
    const InsSpecies species = INS_SPECIES(false);
    if (too_many_species(name, species)) return;
    append_content_cards(out, species);
    std::vector<std::string> dropped;
    // Card by card, each with its continuation lines (a card continued over FVAR's line stops
    // before it). This file writes its own FVAR card, of every free variable read: an FVAR card
    // of the store before the last one goes, or SHELX would read its values twice.
    const StructureFile_Tools::Lines stored = STORED_SHELX_LINES();
    const StructureFile_Tools::Lines before =
        stored.first(static_cast<std::size_t>(std::clamp(SHELX_FVAR_INDEX - 1, 0, static_cast<int>(stored.size()))));
    for (int i = 1; i <= static_cast<int>(before.size()); ++i) {
        const int first = i;
        const std::vector<std::string> lines = StructureFile_Tools::Shx_Card_Lines(before, first, &i);
        if (base::is_blank(base::cut(lines.front(), 4)) || base::starts_with(lines.front(), "FVAR")) continue;
        // A matrix that updates nothing leaves the store on the old axes: this file's OMIT
        // indices are those of the new ones.
        const std::string joined = StructureFile_Tools::Shx_Card(before, first);
        const std::optional<std::string> card =
            update_parameters ? std::optional<std::string>(joined) : OMIT_CARD_ON_NEW_AXES(joined, MAT);
        if (!card)
            dropped.push_back(base::trim(joined));
        else if (*card == joined)
            out.insert(out.end(), lines.begin(), lines.end());
        else
            out.emplace_back(base::trim(*card));
    }
    for (std::string& line : fvar_card()) out.push_back(std::move(line));
    for (int i = 1; i <= NB_ATOM; ++i)
        out.push_back(atom_line(i, base::pad(base::cut(ATOM_LABEL(i), 4), 4), species, SPG));
    append_hklf_and_end(out);
    if (!READ_INS_FILES::replace_file(name, out)) return;
    for (const std::string& d : dropped) SAY_OMIT_LEFT_OUT(d);
    framed("   >> The " + name + " file has been created.");
    if (!not_carried.empty()) IO_MODULE::WRITE_INFO("        . not carried from " + read + ": " + not_carried);
}

void CREATE_NEW_INS() {
    if (DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "create_NEW_ins");
    const std::string name = "MIRVANT_new.ins";
    if (no_new_cell(name)) return;
    const MATH_MODULE::Mat3 M = MAT;
    MATH_MODULE::Mat3 mti{};
    if (MATRIX_MODULE::GET_MIT(M, mti) != 0) {
        IO_MODULE::REFUSE_FRAMED("  !!! matrix determinant equal to zero !!!");
        return;
    }

    // The matrix on a REM card of its own: after the title it would pass SHELX's 80 columns.
    const std::string title = "TITL  after transformation with matrix:";
    std::string matrix = "REM";
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) matrix += "  ";
        for (int j = 1; j <= 3; ++j) matrix += " " + base::fmt_F(M(i, j), 7, 4);
    }

    // Every operator of the file, its SYMM cards first, in the new basis.
    const int n = std::min(SHELX_NB_SYMM, CAR_SYMOP.size());
    std::vector<std::string> texts;
    for (int op = 1; op <= n; ++op) {
        const MATH_MODULE::OneBased<std::string, 3> c = new_operator(base::trim(CAR_SYMOP(op)), M, mti);
        if (op == 1) {
            std::string latt = "  LATT: " + base::fmt_I(SHELX_NLATT, 2) + " (" + base::trim(LATT_CENTRIC_TEXT);
            latt += std::abs(SHELX_NLATT) == 1 ? " )" : " / " + base::trim(LATT_CENTRING_TEXT);
            IO_MODULE::WRITE_INFO(latt);
        }
        texts.push_back(c(1) + "," + c(2) + "," + c(3));
        IO_MODULE::WRITE_INFO("  SYMM# " + base::fmt_I(op, 2) + " : " + c(1) + ",  " + c(2) + ",  " + c(3));
    }
    for (int op = 1; op <= n; ++op)
        IO_MODULE::WRITE_INFO("     " + base::fmt_I(op, 3) + "  " + texts[static_cast<std::size_t>(op - 1)]);

    // The group of the transformed list, in a record of its own: SPG is that of the current
    // setting, which the space-group search of the same run transforms in its turn.
    SpaceGroup_Tools::SpaceGroup_Record group;
    SpaceGroup_Tools::Set_SpaceGroup("", group, std::span<const std::string>(texts), n, "gen");
    const bool known = identified(group);
    if (known) {
        const std::string built = group.HM_SYMBOL;
        SpaceGroup_Tools::Find_Hall_Symbol(group);
        if (base::iequal_trim(built, group.HM_SYMBOL)) group.HM_SYMBOL = built;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > New Space group: " + base::trim(base::cut(group.HM_SYMBOL, 20)));

    // An identified group: its lattice in the LATT card (the sign as read) and the file's own
    // SYMM cards, since LATT already implies the inversion and the centring translations.
    int latt = SHELX_NLATT;
    int cards = n;
    if (known) {
        latt = (SHELX_NLATT < 0 ? -1 : 1) * std::abs(shelx_latt_code(group));
        cards = std::clamp(SHELX_NB_SYMM_CARDS, 0, n);
    }
    std::vector<std::string> out = {title, matrix, cell_card(), zerr_card(), latt_card(latt)};
    for (int op = 1; op <= cards; ++op) out.push_back("SYMM " + texts[static_cast<std::size_t>(op - 1)]);
    const InsSpecies species = INS_SPECIES(false);
    if (too_many_species(name, species)) return;
    append_content_cards(out, species);
    for (std::string& line : fvar_card()) out.push_back(std::move(line));
    for (int i = 1; i <= NB_ATOM; ++i) {
        const std::string label = base::trim(ATOM_LABEL(i));
        out.push_back(atom_line(i, label.size() < 4 ? base::pad(label, 4) : label, species, group));
    }
    append_hklf_and_end(out);
    if (!READ_INS_FILES::replace_file(name, out)) return;

    for (int op = 1; op <= n; ++op) CAR_SYMOP(op) = texts[static_cast<std::size_t>(op - 1)];
    if (!KEYWORD_SPGR && known) SPG = group;
    framed("  MIRVANT_new.INS file has been created ");
}
