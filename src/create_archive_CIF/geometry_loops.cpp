// The geometry loops of the archive: bonds, angles, torsion angles and hydrogen bonds, each
// under the builder's header with its rows laid out in columns, hydrogen bonds beyond the
// configured limit left out. A loop the header would not describe keeps its own.
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/loop_rows.h"
#include "src/create_archive_CIF/scan_input.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

namespace {

using ARCHIVE_REALIGN::Field;
using Rows = std::vector<std::string_view>;

constexpr Field kBlank{0, 1, false};

const Names kBond = {"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance",
                     "_geom_bond_site_symmetry_2", "_geom_bond_publ_flag"};
const Names kAngle = {"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2",
                      "_geom_angle_atom_site_label_3", "_geom_angle",
                      "_geom_angle_site_symmetry_1",   "_geom_angle_site_symmetry_3",
                      "_geom_angle_publ_flag"};
const Names kTorsionShelxl = {"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2",
                              "_geom_torsion_atom_site_label_3", "_geom_torsion_atom_site_label_4",
                              "_geom_torsion",                   "_geom_torsion_site_symmetry_1",
                              "_geom_torsion_site_symmetry_2",   "_geom_torsion_site_symmetry_3",
                              "_geom_torsion_site_symmetry_4",   "_geom_torsion_publ_flag"};
const Names kTorsionKestrane = {"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2",
                                "_geom_torsion_atom_site_label_3", "_geom_torsion_atom_site_label_4",
                                "_geom_torsion_site_symmetry_1",   "_geom_torsion_site_symmetry_2",
                                "_geom_torsion_site_symmetry_3",   "_geom_torsion_site_symmetry_4",
                                "_geom_torsion",                   "_geom_torsion_publ_flag"};
const Names kHbondShelxl = {"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H",
                            "_geom_hbond_atom_site_label_A", "_geom_hbond_distance_DH",
                            "_geom_hbond_distance_HA",       "_geom_hbond_distance_DA",
                            "_geom_hbond_angle_DHA",         "_geom_hbond_site_symmetry_A"};
const Names kHbondShelxlFlag = {"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H",
                                "_geom_hbond_atom_site_label_A", "_geom_hbond_distance_DH",
                                "_geom_hbond_distance_HA",       "_geom_hbond_distance_DA",
                                "_geom_hbond_angle_DHA",         "_geom_hbond_site_symmetry_A",
                                "_geom_hbond_publ_flag"};
const Names kHbondKestrane = {"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H",
                              "_geom_hbond_atom_site_label_A", "_geom_hbond_site_symmetry_D",
                              "_geom_hbond_site_symmetry_H",   "_geom_hbond_site_symmetry_A",
                              "_geom_hbond_distance_DH",       "_geom_hbond_distance_HA",
                              "_geom_hbond_distance_DA",       "_geom_hbond_angle_DHA",
                              "_geom_hbond_publ_flag"};

const char* const kHbondBox[] = {
    "#",
    "# Hydrogen bonding scheme",
    "# -----------------------",
    "#",
    "# D      H       A       D-H         H...A       D...A       D-H...A   symm publ",
};

bool shelxl_like() { return SHELXL_CIF || OLEX2_CIF; }

// A powder archive takes its geometry from the distance CIF only.
bool copied_from(const ScanInput& input) {
    using namespace GLOBAL_VARIABLES;
    return CIF_SINGLE_CRYSTAL || (KS_CIF_DIS && input.number == I_KS_CIF_DIS);
}

void show_extracted(std::string_view loop, const ScanInput& input) {
    if (GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN) IO_MODULE::WRITE_INFO(extracted_prefix(loop) + input.name());
}

// Writes the row, counting it when it is over 80 columns.
void write_row(std::string_view line, int& n80) {
    write_archive(line);
    if (base::len_trim(line) > 80) ++n80;
}

void warn_wide_rows(int n80, std::string_view loop) {
    if (GLOBAL_VARIABLES::CIF_format80 && n80 > 0)
        IO_MODULE::WRITE_INFO("   Warning: " + base::fmt_I(n80, 4) + " CIF lines exceed 80 characters in the " +
                              std::string(loop) + " loop!");
}

// Angle, torsion and hydrogen-bond rows that begin with "?" are copied without their
// leading blanks.
bool question_row(std::string_view row) { return Text_Tools::Cif_Left_Adjusted(row).substr(0, 1) == "?"; }

// The loop under the header given, each row laid out by `fields` when it holds exactly the
// header's values and copied as read otherwise.
template <class Layout>
void write_laid_out(const Names& names, const Rows& rows, bool question_rule, std::string_view loop,
                    Layout fields) {
    write_header(names, "    ");
    int n80 = 0;
    std::vector<std::string_view> values;
    for (const std::string_view row : rows) {
        if (question_rule && question_row(row))
            write_row(Text_Tools::Cif_Left_Adjusted(row), n80);
        else if (plain_values(row, names.size(), values))
            write_row(ARCHIVE_REALIGN::lay_out(fields(values), values), n80);
        else
            write_row(row, n80);
    }
    write_archive("");
    warn_wide_rows(n80, loop);
}

// The rest of the input loop: its header lines (up to the head, then those after it) and
// its rows.
struct InputLoop {
    std::vector<std::string_view> head, more;
    Rows rows;
    explicit InputLoop(ScanInput& input)
        : head(input.loop_head()), more(input.take_item_lines()), rows(read_rows(input)) {
        input.complete_rows(rows, item_count(head, more));
        join_split_rows(rows, item_count(head, more), store_);
    }
    // The item names of the input's header, in order.
    std::vector<std::string_view> names() const { return head_names(head, more); }
    bool has(std::string_view name) const {
        for (const std::string_view n : names())
            if (base::iequal_trim(n, name)) return true;
        return false;
    }
    // The rows can stand under the header given: the input's header names its items in that
    // order, or names some of them in any order and each row holds its values on one line.
    // The rows of the second kind are then put in the header's order, a column the input
    // lacks given the atom as listed ("." for a symmetry code) or "?" (unknown); a loop with
    // an item the header does not name keeps its own header, so that no column is lost.
    bool fits(const Names* target) {
        if (target == nullptr || head.empty()) return false;
        if (head_is(head, more, *target)) return true;
        const std::vector<std::string_view> own = names();
        std::vector<int> from(target->size(), -1);
        for (std::size_t k = 0; k < own.size(); ++k) {
            std::size_t t = 0;
            while (t < target->size() && !base::iequal_trim(own[k], (*target)[t])) ++t;
            if (t == target->size() || from[t] >= 0) return false;
            from[t] = static_cast<int>(k);
        }
        std::vector<std::string> laid;
        for (const std::string_view row : rows) {
            const std::string_view t = Text_Tools::Cif_Left_Adjusted(row);
            // A comment among the rows stays as it stands.
            if (!t.empty() && t.front() == '#') {
                laid.emplace_back(row);
                continue;
            }
            if (t.empty() || t.front() == ';') return false;
            const std::vector<ARCHIVE_REALIGN::Value> values = ARCHIVE_REALIGN::split_values(row);
            if (values.size() != own.size()) return false;
            std::string line;
            for (std::size_t c = 0; c < target->size(); ++c) {
                if (c > 0) line += ' ';
                if (from[c] >= 0) line += values[static_cast<std::size_t>(from[c])].text;
                else line += (*target)[c].find("_site_symmetry_") != std::string_view::npos ? "." : "?";
            }
            laid.push_back(std::move(line));
        }
        rows.clear();
        for (std::string& line : laid) rows.push_back(store_.emplace_back(std::move(line)));
        return true;
    }

private:
    std::deque<std::string> store_;  // the rows put in the header's order
};

std::vector<Field> bond_fields(const std::vector<std::string_view>&) {
    return {{0, 6, true}, kBlank, {0, 6, true}, kBlank, {0, 12, true}, {0, 12, true}, {0, 12, true}};
}

std::vector<Field> angle_fields(const std::vector<std::string_view>& values) {
    std::vector<Field> f = {{0, 6, true}, kBlank, {0, 6, true}, kBlank, {0, 6, true}, kBlank};
    add_cells(f, values, 3, 1, 100);
    for (const Field& t : text_fields({8, 8, 8})) f.push_back(t);
    return f;
}

std::vector<Field> torsion_fields_shelxl(const std::vector<std::string_view>& values) {
    std::vector<Field> f = text_fields({6, 6, 6, 6});
    add_cells(f, values, 4, 1, -100);
    f.push_back(kBlank);
    for (const Field& t : text_fields({8, 8, 8, 8, 8})) f.push_back(t);
    return f;
}

std::vector<Field> torsion_fields_kestrane(const std::vector<std::string_view>& values) {
    std::vector<Field> f = text_fields({6, 6, 6, 6, 8, 8, 8, 8});
    add_cells(f, values, 8, 1, -100);
    f.push_back(kBlank);
    f.push_back({0, 8, true});
    return f;
}

// The D-H...A angle as written: without an uncertainty, the nearest whole degree in three
// columns (a quoted number is the same number); a text that is no number stays as it is.
std::string dha_text(std::string_view text) {
    if (text.find('(') != std::string_view::npos || text.find(')') != std::string_view::npos) return std::string(text);
    float value = 0.0f;
    if (!Text_Tools::Cif_Is_Number(text) || !Text_Tools::Cif_Number(text, value)) return std::string(text);
    const std::string whole = std::to_string(std::lround(value));
    return whole.size() < 3 ? std::string(3 - whole.size(), ' ') + whole : whole;
}

const std::vector<Field> kHbondShelxlFields = {{1, 8, true},  {0, 8, true}, {0, 8, true},
                                               {0, 11, true}, {0, 11, true}, {0, 11, true},
                                               {2, 9, true},  {1, 6, true},  {1, 3, true}};
const std::vector<Field> kHbondKestraneFields = {{1, 8, true},  {0, 8, true},  {0, 8, true},  {0, 6, true},
                                                 {0, 6, true},  {0, 6, true},  {0, 12, true}, {0, 12, true},
                                                 {0, 12, true}, {0, 9, true},  {0, 6, true}};

std::string_view unquoted(const ARCHIVE_REALIGN::Value& v) {
    return v.quoted && v.text.size() >= 2 ? v.text.substr(1, v.text.size() - 2) : v.text;
}

}  // namespace

char geometry_loop_of(const std::vector<std::string>& names) {
    const auto has_all = [&](std::initializer_list<std::string_view> wanted) {
        for (const std::string_view w : wanted) {
            bool found = false;
            for (const std::string& n : names) found = found || base::iequal_trim(n, w);
            if (!found) return false;
        }
        return true;
    };
    if (has_all({"_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance"})) return 'b';
    if (has_all({"_geom_angle_atom_site_label_1", "_geom_angle_atom_site_label_2", "_geom_angle_atom_site_label_3",
                 "_geom_angle"}))
        return 'a';
    if (has_all({"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2",
                 "_geom_torsion_atom_site_label_3", "_geom_torsion_atom_site_label_4", "_geom_torsion"}))
        return 't';
    if (has_all({"_geom_hbond_atom_site_label_D", "_geom_hbond_atom_site_label_H", "_geom_hbond_atom_site_label_A"}) &&
        (has_all({"_geom_hbond_distance_DH"}) || has_all({"_geom_hbond_distance_HA"}) ||
         has_all({"_geom_hbond_distance_DA"}) || has_all({"_geom_hbond_angle_DHA"})))
        return 'h';
    return 0;
}

void GEOM_BOND_LOOP(ScanInput& input) {
    show_extracted("_geom_bond_", input);
    if (!copied_from(input)) return;
    WRITE_CIF_FILE("MOLECULAR_GEOMETRY");
    InputLoop loop(input);
    if (loop.rows.empty()) return;
    if (!loop.fits(&kBond)) return write_own_loop(loop.head, loop.more, loop.rows);
    // A bond row of "?" is laid out like any other.
    write_laid_out(kBond, loop.rows, false, "_geom_bond_", bond_fields);
}

void GEOM_ANGLE_LOOP(ScanInput& input) {
    show_extracted("_geom_angle_", input);
    if (!copied_from(input)) return;
    InputLoop loop(input);
    if (loop.rows.empty()) return;
    if (!loop.fits(&kAngle)) return write_own_loop(loop.head, loop.more, loop.rows);
    write_laid_out(kAngle, loop.rows, true, "_geom_angle_", angle_fields);
}

void GEOM_TORSION_LOOP(ScanInput& input) {
    show_extracted("_geom_torsion_", input);
    if (!copied_from(input)) {
        write_archive("");
        return;
    }
    const Names* names = shelxl_like() ? &kTorsionShelxl : KS_CIF ? &kTorsionKestrane : nullptr;
    InputLoop loop(input);
    if (loop.rows.empty()) return;
    // Jana and unknown flavours have no torsion layout: their loop keeps its own header.
    if (!loop.fits(names)) return write_own_loop(loop.head, loop.more, loop.rows);
    if (names == &kTorsionShelxl)
        write_laid_out(*names, loop.rows, true, "_geom_torsion_", torsion_fields_shelxl);
    else
        write_laid_out(*names, loop.rows, true, "_geom_torsion_", torsion_fields_kestrane);
}

bool GEOM_HBOND_LOOP(ScanInput& input) {
    using namespace GLOBAL_VARIABLES;
    // A head followed by an empty line ends the file's scan.
    std::string_view next;
    if (!input.peek(next) || base::is_blank(next)) {
        input.read(next);
        return true;
    }
    show_extracted("_geom_hbond_", input);
    if (!copied_from(input)) {
        write_archive("");
        return false;
    }
    InputLoop loop(input);
    const Names* names = nullptr;
    if (shelxl_like()) {
        // The flag column is written when the input gives one.
        const Names* shelxl = loop.has("_geom_hbond_publ_flag") ? &kHbondShelxlFlag : &kHbondShelxl;
        if (loop.fits(shelxl)) names = shelxl;
    } else if (KS_CIF && loop.fits(&kHbondKestrane)) {
        names = &kHbondKestrane;
    }
    if (names == nullptr) {
        write_own_loop(loop.head, loop.more, loop.rows);
        return false;
    }
    const bool kestrane = names == &kHbondKestrane;
    const std::size_t ha = kestrane ? 7 : 4, dha = kestrane ? 9 : 6;
    // The H...A distance against the limit (one equal to it stays), named on the console
    // when beyond.
    const auto beyond_limit = [&](const std::vector<ARCHIVE_REALIGN::Value>& all) {
        float value = 0.0f, esd = 0.0f;
        MACROS_MODULE::GET_VALUE_ESD(unquoted(all[ha]), value, esd);
        if (!(value > Hbond_limit)) return false;
        IO_MODULE::WRITE_INFO("");
        std::string message = "   H bond (";
        for (std::size_t k = 0; k < 3; ++k) message += base::pad(base::cut(unquoted(all[k]), 16), 16);
        message += base::fmt_F(value, 8, 4) + ") exceeds H_bond_limit (" + base::fmt_F(Hbond_limit, 6, 2) +
                   " A): excluded from archive.CIF file";
        IO_MODULE::WRITE_INFO(base::trim(message));
        return true;
    };
    // The rows kept, laid out; the bonds beyond the limit are named on the console.
    std::vector<std::string> kept;
    std::vector<std::string_view> values;
    for (const std::string_view row : loop.rows) {
        if (question_row(row)) {
            kept.emplace_back(Text_Tools::Cif_Left_Adjusted(row));
            continue;
        }
        // A bond beyond the limit is left out however its row is laid out.
        const std::vector<ARCHIVE_REALIGN::Value> all = ARCHIVE_REALIGN::split_values(row);
        if (all.size() == names->size() && beyond_limit(all)) continue;
        if (!plain_values(row, names->size(), values)) {
            kept.emplace_back(row);
            continue;
        }
        const std::string angle = dha_text(values[dha]);
        values[dha] = angle;
        const std::vector<Field>& fields = kestrane ? kHbondKestraneFields : kHbondShelxlFields;
        kept.push_back(ARCHIVE_REALIGN::lay_out(
            std::vector<Field>(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(values.size())), values));
    }
    // Every bond beyond the limit: no loop.
    if (kept.empty()) return false;
    write_header(*names, "    ");
    if (!kestrane) {
        for (const char* line : kHbondBox) write_archive(line);
        write_archive("#" + std::string(79, '-'));
    }
    int n80 = 0;
    for (const std::string& line : kept) write_row(line, n80);
    write_archive("");
    warn_wide_rows(n80, "_geom_hbond_");
    return false;
}

}  // namespace ARCHIVE_BUILDER
