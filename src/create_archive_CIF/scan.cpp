// The scan of the input CIFs: the refinement CIF (and the distance CIF of a powder run) read
// line by line, each loop head handed to the handler that copies its loop into the archive.
#include <algorithm>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/scan_input.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file/realign.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

namespace {

// The line names the item: a data name outside quoted values (the scan passes no line of a
// text field).
bool names(std::string_view line, std::string_view item, bool prefix = false) {
    return Text_Tools::Cif_Line_Names(line, item, prefix);
}

std::string_view left_adjusted(std::string_view line) {
    const std::size_t i = line.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : line.substr(i);
}

bool atom_site_head(const std::vector<std::string_view>& names) {
    const auto has = [&](std::string_view name) {
        for (const std::string_view n : names)
            if (base::iequal_trim(n, name)) return true;
        return false;
    };
    return (has("_atom_site_label") || has("_atom_site_type_symbol")) && has("_atom_site_fract_x") &&
           has("_atom_site_fract_y") && has("_atom_site_fract_z");
}

// The handler of the line, in the order of the dispatch (none when no head stands in it);
// true when the file ends with it.
bool dispatch(ScanInput& input, std::string_view line) {
    if (names(line, "_atom_type_scat_source")) {
        ATOM_TYPE_LOOP(input);
    } else if (input.ends_head() && atom_site_head(input.whole_head())) {
        // The atom loop names the atoms and holds their fractional coordinates, whatever
        // its other columns: it is taken on the last line of its header.
        ATOM_SITE_LOOP(input, KS_CIF ? 'K' : JANA_CIF ? 'J' : 'S');
    } else if (names(line, "_atom_site_aniso_label")) {
        ANISO_LOOP(input);
    } else if (JANA_CIF && names(line, "_jana_atom_site_ADP_C_333")) {
        JANA_TENSOR_LOOP(input, 3);
    } else if (JANA_CIF && names(line, "_jana_atom_site_ADP_D_3333")) {
        JANA_TENSOR_LOOP(input, 4);
    } else if (JANA_CIF && names(line, "_jana_atom_site_ADP_E_33333")) {
        JANA_TENSOR_LOOP(input, 5);
    } else if (JANA_CIF && names(line, "_jana_atom_site_ADP_F_333333")) {
        JANA_TENSOR_LOOP(input, 6);
    } else if (input.ends_head()) {
        // A geometry loop names its atoms and its value, whatever its other columns (a
        // database copy often gives no publication flag and no symmetry code): it is taken on
        // the last line of its header.
        switch (geometry_loop_of(input.whole_head())) {
            case 'b': GEOM_BOND_LOOP(input); break;
            case 'a': GEOM_ANGLE_LOOP(input); break;
            case 't': GEOM_TORSION_LOOP(input); break;
            case 'h': return GEOM_HBOND_LOOP(input);
            default: break;
        }
    }
    return false;
}

void scan_file(ScanInput& input) {
    using namespace GLOBAL_VARIABLES;
    int NB_PHASES = 0;
    std::string_view READ_LINE;
    while (input.read(READ_LINE)) {
        // The lines of a text field are its text: a data name or a block they mention is
        // none, whatever the note says.
        if (input.in_text_field() || base::char_at(READ_LINE, 1) == ';') continue;
        const std::string_view LINE = left_adjusted(READ_LINE);
        // The first data block that is not a global block: the next one ends the file.
        if (base::len_trim(READ_LINE) > 5 && base::starts_with(LINE, "data_") && !base::starts_with(LINE, "data_global")) {
            if (++NB_PHASES > 1) return;
        }
        if (names(READ_LINE, "_atom_type_scat_dispersion", true)) {
            BEAM_X_RAYS = true;
            BEAM_NEUTRONS = false;
        }
        if (names(READ_LINE, "_atom_type_scat_length_neutron")) {
            BEAM_NEUTRONS = true;
            BEAM_X_RAYS = false;
        }
        if (dispatch(input, READ_LINE)) return;
    }
}

}  // namespace

bool ScanInput::load(const std::string& file_name) {
    name_ = base::trim(file_name);
    content_.clear();
    lines_.clear();
    next_ = 0;
    loop_ = std::string_view::npos;
    in_text_field_ = false;
    completed_.clear();
    const int status = base::open_unit(INPUT_UNIT, name_, base::OpenMode::Old);
    if (status == 0) base::read_unit_content(INPUT_UNIT, content_);
    base::close_unit(INPUT_UNIT);
    if (status != 0) return false;
    const std::string_view all = content_;
    std::size_t at = 0;
    while (at < all.size()) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.push_back(line);
        at = end + 1;
    }
    return true;
}

bool ScanInput::read(std::string_view& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_];
    if (base::starts_with(left_adjusted(line), "loop_")) loop_ = next_;
    if (!line.empty() && line.front() == ';') in_text_field_ = !in_text_field_;
    ++next_;
    return true;
}

bool ScanInput::ends_head() const {
    if (loop_head().empty()) return false;
    std::string_view line;
    return !peek(line) || left_adjusted(line).substr(0, 1) != "_";
}

std::vector<std::string_view> ScanInput::whole_head() const {
    std::vector<std::string_view> names;
    if (loop_head().empty()) return names;
    for (std::size_t i = loop_ + 1; i < lines_.size(); ++i) {
        const std::string_view t = left_adjusted(lines_[i]);
        if (t.substr(0, 1) != "_") break;
        names.push_back(t.substr(0, t.find_first_of(" \t")));
    }
    return names;
}

bool ScanInput::peek(std::string_view& line) const {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_];
    return true;
}

std::vector<std::string_view> ScanInput::loop_head() const {
    if (loop_ == std::string_view::npos || next_ <= loop_ + 1) return {};
    for (std::size_t i = loop_ + 1; i < next_; ++i)
        if (left_adjusted(lines_[i]).substr(0, 1) != "_") return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(loop_), lines_.begin() + static_cast<std::ptrdiff_t>(next_)};
}

void ScanInput::complete_rows(std::vector<std::string_view>& rows, std::size_t n) {
    // The rows are views into the file's lines, in file order: a row's line is found by its text.
    std::vector<std::size_t> line(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto at = std::lower_bound(lines_.begin(), lines_.end(), rows[i].data(),
                                         [](std::string_view l, const char* p) { return l.data() < p; });
        line[i] = static_cast<std::size_t>(at - lines_.begin()) + 1;
    }
    for (const ARCHIVE_REALIGN::ShortRow& s : ARCHIVE_REALIGN::complete_short_rows(rows, n, completed_))
        ARCHIVE_REALIGN::say_completed(name_, line[s.index], s.count, n);
}

bool is_head_line(std::string_view line) {
    const std::string_view t = left_adjusted(line);
    return !t.empty() && (t.front() == '_' || base::starts_with(t, "loop_"));
}

std::vector<std::string_view> read_rows(ScanInput& input) {
    std::vector<std::string_view> rows;
    std::string_view line;
    // A loop head read inside a text field (the scan looks at every line) has its rows end
    // where that text field does.
    const bool inside = input.in_text_field();
    bool in_text_field = false;
    std::vector<Text_Tools::Cif_Word> words;
    while (input.peek(line)) {
        const bool semicolon = !line.empty() && line.front() == ';';
        if (inside && semicolon) break;
        if (!in_text_field && !semicolon && Text_Tools::Cif_Line_Ends_Loop(line)) break;
        input.read(line);
        if (semicolon) in_text_field = !in_text_field;
        // Blank lines between rows belong to no row.
        if (!in_text_field && !semicolon && base::is_blank(line)) continue;
        if (!in_text_field && !semicolon && !Text_Tools::Cif_Line_Words(line, words)) {
            IO_MODULE::WRITE_INFO("! " + input.name() + " line " + std::to_string(input.line_number()) +
                                  ": a quote never closed; the row is left out of the archive: " +
                                  std::string(base::trim_view(line)));
            continue;
        }
        rows.push_back(line);
    }
    // Comment lines after the last row belong to what follows.
    while (!rows.empty() && !in_text_field && left_adjusted(rows.back()).substr(0, 1) == "#") rows.pop_back();
    return rows;
}

void copy_loop_as_read(ScanInput& input, const std::vector<std::string_view>& head) {
    // Without a header of its own the rows would stand outside any loop: the line is left to
    // the scan as any other.
    if (head.empty()) return;
    std::vector<std::string_view> items = head;
    std::string_view line;
    while (input.peek(line) && left_adjusted(line).substr(0, 1) == "_") {
        input.read(line);
        items.push_back(line);
    }
    std::vector<std::string_view> rows = read_rows(input);
    if (rows.empty()) return;
    input.complete_rows(rows, items.size() - 1);
    for (const std::string_view item : items) write_archive(item);
    for (const std::string_view row : rows) write_archive(row);
    write_archive("");
}

void write_archive(std::string_view line) { WRITE_CIF(CIF_MODULE::CIF_UNIT, line); }

std::string extracted_prefix(std::string_view item, std::string_view tail) {
    return base::pad("  > " + std::string(item), 67 - tail.size()) + std::string(tail);
}

void SCAN_INPUT_CIFS() {
    using namespace GLOBAL_VARIABLES;
    if (ARCHIVE_ON_SCREEN) {
        IO_MODULE::WRITE_INFO(extracted_prefix("_chemical_formula_sum", "extracted from ") +
                              base::trim(INPUT_CIF_FILE(1)) + " [" + base::trim(MOLECULE.FORMULA) + "]");
        IO_MODULE::WRITE_INFO(extracted_prefix("_space group") + base::trim(INPUT_CIF_FILE(1)) + " [" +
                              base::trim(SPACE_GROUP_SYMBOL) + "]");
    }
    WRITE_CIF_FILE("ATOMS_HEADER");
    base::close_unit(INPUT_UNIT);
    ScanInput input;
    for (int K = 1; K <= NB_INPUT_CIF_FILE && K <= 10; ++K) {
        // The refinement CIF, and the distance CIF of a powder run; import.cif and the
        // profile CIF hold no loop of the archive.
        if (K != 1 && K != I_KS_CIF_DIS) continue;
        if (!input.load(INPUT_CIF_FILE(K))) continue;
        input.number = K;
        scan_file(input);
    }
}

}  // namespace ARCHIVE_BUILDER
