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
#include "src/create_archive_CIF/plain_loops.h"
#include "src/create_archive_CIF/scan_input.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file/realign.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

struct PairLoop {
    std::string_view key, category, other;
};

namespace {

// The line holds no word: blank, or a comment alone, which may stand between the names of a
// loop's header as between its rows.
bool no_words(std::string_view line) {
    const std::string_view t = Text_Tools::Cif_Left_Adjusted(line);
    return t.empty() || t.front() == '#';
}

// The loops the scan hands its handlers, when a file writes one of a single row as pairs (one
// atom, one anisotropic row, one bond): the name each is found by, the start of its names, and
// the start of the names of another loop whose pairs stand among them.
constexpr PairLoop kPairLoops[] = {
    {"_atom_site_fract_x", "_atom_site_", "_atom_site_aniso_"},
    {"_atom_site_aniso_label", "_atom_site_aniso_", ""},
    {"_atom_type_symbol", "_atom_type_", ""},
    {"_geom_bond_distance", "_geom_bond_", ""},
    {"_geom_angle", "_geom_angle", ""},
    {"_geom_torsion", "_geom_torsion", ""},
    {"_geom_hbond_atom_site_label_D", "_geom_hbond_", ""},
    {"_jana_atom_site_ADP_C_label", "_jana_atom_site_ADP_C_", ""},
    {"_jana_atom_site_ADP_D_label", "_jana_atom_site_ADP_D_", ""},
    {"_jana_atom_site_ADP_E_label", "_jana_atom_site_ADP_E_", ""},
    {"_jana_atom_site_ADP_F_label", "_jana_atom_site_ADP_F_", ""},
};

bool begins(std::string_view name, std::string_view start) {
    return !start.empty() && name.size() >= start.size() && base::to_lower(name.substr(0, start.size())) == base::to_lower(start);
}

// One pair of a one-row loop: its lines (the name's to the value's last) and the value as
// written, quotes kept.
struct Pair {
    std::size_t from = 0, to = 0;
    std::string_view name, value;
    bool field = false;        // the value is a text field, on lines field_at..to
    std::size_t field_at = 0;
};

// The pairs of the one-row loop `loop` (as Text_Tools::Cif_Find_Loop gives it) whose names
// begin with the category, each found on its lines; false when one of them shares a line with
// anything else, so that its lines cannot be given over to a loop whole.
bool pairs_of(const std::vector<std::string_view>& lines, const Text_Tools::Cif_Loop& loop, const PairLoop& kind,
              std::vector<Pair>& pairs) {
    std::vector<Text_Tools::Cif_Word> words;
    for (std::size_t k = 0; k < loop.names.size(); ++k) {
        const std::string_view name = loop.names[k];
        if (!begins(name, kind.category) || begins(name, kind.other)) continue;
        Pair p;
        p.name = name;
        const std::size_t at = loop.value_lines[k];
        std::size_t line = at;
        while (line > loop.first_line && !Text_Tools::Cif_Line_Names(lines[line], name)) --line;
        if (!Text_Tools::Cif_Line_Words(lines[line], words) || words.empty() || words.front().quoted ||
            base::to_lower(words.front().text) != base::to_lower(name))
            return false;
        p.from = line;
        if (line == at) {
            if (words.size() != 2) return false;
            const Text_Tools::Cif_Word& v = words[1];
            p.value = v.quoted ? std::string_view(v.text.data() - 1, v.text.size() + 2) : v.text;
            p.to = at;
        } else {
            if (words.size() != 1) return false;
            for (std::size_t i = line + 1; i < at; ++i)
                if (!no_words(lines[i])) return false;
            if (Text_Tools::Cif_Text_Field_Delimiter(lines[at])) {
                p.field = true;
                p.field_at = at;
                p.to = at + static_cast<std::size_t>(std::count(loop.values[k].begin(), loop.values[k].end(), '\n')) + 1;
                if (p.to >= lines.size()) return false;
            } else {
                if (!Text_Tools::Cif_Line_Words(lines[at], words) || words.size() != 1) return false;
                const Text_Tools::Cif_Word& v = words.front();
                p.value = v.quoted ? std::string_view(v.text.data() - 1, v.text.size() + 2) : v.text;
                p.to = at;
            }
        }
        pairs.push_back(p);
    }
    return !pairs.empty();
}

bool atom_site_head(const std::vector<std::string>& names) {
    const auto has = [&](std::string_view name) {
        for (const std::string& n : names)
            if (base::iequal_trim(n, name)) return true;
        return false;
    };
    return (has("_atom_site_label") || has("_atom_site_type_symbol")) && has("_atom_site_fract_x") &&
           has("_atom_site_fract_y") && has("_atom_site_fract_z");
}

// The handler of the line, in the order of the dispatch (none when no head stands in it);
// true when the file ends with it.
bool dispatch(ScanInput& input) {
    if (input.names("_atom_type_scat_source")) {
        ATOM_TYPE_LOOP(input);
    } else if (input.ends_head() && atom_site_head(input.whole_head())) {
        // The atom loop names the atoms and holds their fractional coordinates, whatever
        // its other columns: it is taken on the last line of its header.
        ATOM_SITE_LOOP(input, KS_CIF ? 'K' : JANA_CIF ? 'J' : 'S');
    } else if (input.names("_atom_site_aniso_label")) {
        ANISO_LOOP(input);
    } else if (JANA_CIF && input.names("_jana_atom_site_ADP_C_333")) {
        JANA_TENSOR_LOOP(input, 3);
    } else if (JANA_CIF && input.names("_jana_atom_site_ADP_D_3333")) {
        JANA_TENSOR_LOOP(input, 4);
    } else if (JANA_CIF && input.names("_jana_atom_site_ADP_E_33333")) {
        JANA_TENSOR_LOOP(input, 5);
    } else if (JANA_CIF && input.names("_jana_atom_site_ADP_F_333333")) {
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
    std::string_view READ_LINE;
    while (input.read(READ_LINE)) {
        // The lines of a text field are its text: a data name or a block they mention is
        // none, whatever the note says.
        if (input.in_text_field()) continue;
        // The structure's block and the blocks that give to it (a global one without a structure)
        // alone: another structure's loops, or a joined .fcf's, are none of this one's.
        if (!input.for_structure()) continue;
        if (input.names("_atom_type_scat_dispersion", true)) {
            BEAM_X_RAYS = true;
            BEAM_NEUTRONS = false;
        }
        if (input.names("_atom_type_scat_length_neutron")) {
            BEAM_NEUTRONS = true;
            BEAM_X_RAYS = false;
        }
        if (dispatch(input)) return;
    }
}

}  // namespace

bool ScanInput::load(const std::string& file_name) {
    name_ = base::trim(file_name);
    content_.clear();
    lines_.clear();
    origin_.clear();
    made_.clear();
    next_ = 0;
    loop_ = std::string_view::npos;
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
        origin_.push_back(lines_.size());
        at = end + 1;
    }
    for (const PairLoop& kind : kPairLoops) pairs_as_loop(kind);
    // The handlers walk the lines of a loop: each loop is laid out as the one loop rule reads it,
    // every line keeping the number of the line it comes from.
    PlainLayout plain = plain_loop_layout(lines_, made_);
    std::vector<std::size_t> origin(plain.from.size());
    for (std::size_t k = 0; k < plain.from.size(); ++k) origin[k] = origin_[plain.from[k]];
    lines_ = std::move(plain.lines);
    origin_ = std::move(origin);
    loops_ = std::move(plain);
    scan_ = Text_Tools::Cif_Scan(lines_);
    structure_ = named_block(scan_.structure_block());
    return true;
}

void ScanInput::pairs_as_loop(const PairLoop& kind) {
    Text_Tools::Cif_Loop loop;
    if (!Text_Tools::Cif_Find_Loop(lines_, kind.key, loop)) return;
    // The structure's own loop (Cif_Scan::loop_for_structure), of its block or of a block that
    // gives to it: another block's pairs stay as they are.
    if (!Text_Tools::Cif_Scan(lines_).loop_for_structure({kind.key}, loop) ||
        Text_Tools::Cif_Line_Opens_Loop(lines_[loop.first_line]))
        return;
    std::vector<Pair> pairs;
    if (!pairs_of(lines_, loop, kind, pairs)) return;
    // The loop stands where its first pair stood: "loop_", its names, then its row, a text
    // field on lines of its own; each line keeps the number of the line it comes from.
    std::vector<std::string_view> lines;
    std::vector<std::size_t> origin;
    std::vector<bool> taken(lines_.size(), false);
    for (const Pair& p : pairs)
        for (std::size_t i = p.from; i <= p.to; ++i) taken[i] = true;
    const std::size_t first = pairs.front().from;
    const auto add = [&](std::string_view line, std::size_t from) {
        lines.push_back(line);
        origin.push_back(origin_[from]);
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i == first) {
            add(made_.emplace_back("loop_"), first);
            for (const Pair& p : pairs) add(made_.emplace_back(p.name), p.from);
            std::string row;
            for (const Pair& p : pairs) {
                if (!p.field) {
                    row += (row.empty() ? "" : " ") + std::string(p.value);
                    continue;
                }
                if (!row.empty()) add(made_.emplace_back(std::move(row)), first);
                row.clear();
                for (std::size_t j = p.field_at; j <= p.to; ++j) add(lines_[j], j);
            }
            if (!row.empty()) add(made_.emplace_back(std::move(row)), first);
        }
        if (!taken[i]) add(lines_[i], i);
    }
    lines_ = std::move(lines);
    origin_ = std::move(origin);
}

bool ScanInput::read(std::string_view& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_];
    if (loops_.loop_at(next_) != nullptr) loop_ = next_;
    ++next_;
    return true;
}

bool ScanInput::in_text_field() const { return next_ > 0 && scan_.in_text_field(next_ - 1); }

std::size_t ScanInput::named_block(std::size_t b) const {
    // A bare "data_" names no block: its lines go on with the block before it, as this scan has
    // always read them.
    while (b != Text_Tools::Cif_Scan::none && b > 0 && scan_.blocks()[b].opened && scan_.blocks()[b].name.empty()) --b;
    return b;
}

bool ScanInput::for_structure() const {
    const std::size_t b = named_block(next_ == 0 ? Text_Tools::Cif_Scan::none : scan_.block_of_line(next_ - 1));
    return b == Text_Tools::Cif_Scan::none || scan_.gives_to(b, structure_);
}

bool ScanInput::names(std::string_view item, bool prefix) const {
    if (in_text_field()) return false;
    const auto [first, last] = scan_.names_on_line(next_ - 1);
    for (std::size_t k = first; k < last; ++k) {
        const std::string_view n = scan_.names()[k].name;
        if (prefix ? n.size() >= item.size() && base::iequal_trim(n.substr(0, item.size()), item) : base::iequal_trim(n, item))
            return true;
    }
    return false;
}

bool ScanInput::opens_head(std::size_t i) const {
    if (loops_.loop_at(i) != nullptr) return true;
    if (scan_.in_text_field(i)) return false;
    const auto [first, last] = scan_.names_on_line(i);
    return first < last;
}

std::size_t ScanInput::line_number() const { return next_ == 0 ? 0 : origin_[next_ - 1]; }

std::size_t ScanInput::header_end() const {
    if (loop_ == std::string_view::npos) return 0;
    const LoopSpan* span = loops_.loop_at(loop_);
    return span == nullptr ? loop_ + 1 : span->header_end;
}

bool ScanInput::head_goes_on() const {
    // Before any row: more of the header's names, or (the header ended) a name or "loop_".
    if (next_ < header_end()) return true;
    for (std::size_t i = next_; i < lines_.size(); ++i)
        if (!no_words(lines_[i])) return opens_head(i);
    return false;
}

std::vector<std::string_view> ScanInput::take_item_lines() {
    std::vector<std::string_view> items;
    std::string_view line;
    for (const std::size_t end = header_end(); next_ < end && read(line);) items.push_back(line);
    return items;
}

bool ScanInput::ends_head() const { return !loop_head().empty() && next_ == header_end(); }

std::vector<std::string> ScanInput::whole_head() const {
    if (loop_head().empty()) return {};
    const LoopSpan* span = loops_.loop_at(loop_);
    return span == nullptr ? std::vector<std::string>{} : span->names;
}

bool ScanInput::peek(std::string_view& line) const {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_];
    return true;
}

std::vector<std::string_view> ScanInput::loop_head() const {
    // The line read last stands in the header, as the one loop rule reads it.
    if (loop_ == std::string_view::npos || next_ <= loop_ + 1 || next_ > header_end()) return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(loop_), lines_.begin() + static_cast<std::ptrdiff_t>(next_)};
}

void ScanInput::complete_rows(std::vector<std::string_view>& rows, std::size_t n) {
    // The rows are views of the input's lines, in their order: a row's line is found by its
    // text, from the line of the row before.
    std::vector<std::size_t> line(rows.size());
    std::size_t j = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        while (j < lines_.size() && lines_[j].data() != rows[i].data()) ++j;
        line[i] = j < lines_.size() ? origin_[j] : 0;
        if (j == lines_.size()) j = 0;
    }
    for (const ARCHIVE_REALIGN::ShortRow& s : ARCHIVE_REALIGN::complete_short_rows(rows, n, completed_))
        ARCHIVE_REALIGN::say_completed(name_, line[s.index], s.count, n);
}

std::vector<std::string_view> head_names(const std::vector<std::string_view>& head,
                                         const std::vector<std::string_view>& more) {
    std::vector<std::string_view> names;
    for (std::size_t i = 1; i < head.size(); ++i)
        for (const std::string_view name : Text_Tools::Cif_Line_Data_Names(head[i])) names.push_back(name);
    for (const std::string_view line : more)
        for (const std::string_view name : Text_Tools::Cif_Line_Data_Names(line)) names.push_back(name);
    return names;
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
        // A comment after a row's values is none of them: the row is laid out as without it.
        const std::string_view values = in_text_field || semicolon ? line : Text_Tools::Cif_Line_Before_Comment(line);
        rows.push_back(values.empty() ? line : line.substr(0, static_cast<std::size_t>(values.data() - line.data()) + values.size()));
    }
    // Comment lines after the last row belong to what follows.
    while (!rows.empty() && !in_text_field && Text_Tools::Cif_Left_Adjusted(rows.back()).substr(0, 1) == "#") rows.pop_back();
    return rows;
}

void copy_loop_as_read(ScanInput& input, const std::vector<std::string_view>& head) {
    // Without a header of its own the rows would stand outside any loop: the line is left to
    // the scan as any other.
    if (head.empty()) return;
    std::vector<std::string_view> items = head;
    for (const std::string_view line : input.take_item_lines()) items.push_back(line);
    std::vector<std::string_view> rows = read_rows(input);
    if (rows.empty()) return;
    input.complete_rows(rows, item_count(items, {}));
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
