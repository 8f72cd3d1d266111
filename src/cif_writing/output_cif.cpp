// The output CIF that ACTA keeps open: every section and loop row written into it passes
// here, so that its data block holds each data name once. (Declared in src/cif_writing.h.)
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"
#include "zanf/Text_Tools.h"

namespace {

constexpr const char* OUTPUT_CIF = "mirvante.cif";
// The memory unit that holds a section while it is checked.
constexpr int SECTION_UNIT = 97;
// A section for the output CIF is being held on SECTION_UNIT.
bool capturing = false;

// ---- Reading CIF text ------------------------------------------------------------------

struct Token {
    std::size_t begin = 0, end = 0;  // the raw token, quotes and text-field marks included
    std::string_view value;          // without them, in the text the token was read from
    bool bare = true;                // neither quoted nor a text field
};

bool blank_char(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Each token of the text, in order, handed to take.
template <class Take>
void scan_tokens(std::string_view t, Take&& take) {
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n) {
        const char c = t[i];
        if (blank_char(c)) {
            ++i;
            continue;
        }
        Token k;
        k.begin = i;
        if (c == '#') {
            while (i < n && t[i] != '\n') ++i;
            continue;
        }
        if (c == ';' && (i == 0 || t[i - 1] == '\n')) {
            // A text field: up to the next line that begins with ";".
            std::size_t close = t.find("\n;", i);
            const std::size_t stop = close == std::string_view::npos ? n : close + 2;
            k.value = t.substr(i + 1, (close == std::string_view::npos ? n : close) - i - 1);
            k.bare = false;
            i = stop;
        } else if (c == '\'' || c == '"') {
            std::size_t j = i + 1;
            while (j < n && !(t[j] == c && (j + 1 == n || blank_char(t[j + 1]))) && t[j] != '\n') ++j;
            k.value = t.substr(i + 1, j - i - 1);
            k.bare = false;
            i = j < n && t[j] == c ? j + 1 : j;
        } else {
            std::size_t j = i;
            while (j < n && !blank_char(t[j])) ++j;
            k.value = t.substr(i, j - i);
            i = j;
        }
        k.end = i;
        take(k);
    }
}

std::vector<Token> tokens_of(std::string_view t) {
    std::vector<Token> out;
    // About one token in six characters of a written CIF: few reallocations of a long file.
    out.reserve(t.size() / 6 + 1);
    scan_tokens(t, [&](const Token& k) { out.push_back(k); });
    return out;
}

bool is_name(const Token& k) { return k.bare && !k.value.empty() && k.value[0] == '_'; }

bool starts_lower(const Token& k, std::string_view word) {
    // (Letter by letter: every token of the file is looked at, and no lower-case copy is made.)
    if (!k.bare || k.value.size() < word.size()) return false;
    for (std::size_t c = 0; c < word.size(); ++c)
        if (base::lower(k.value[c]) != word[c]) return false;
    return true;
}

// A token that ends the values of a loop.
bool ends_values(const Token& k) {
    return is_name(k) || starts_lower(k, "loop_") || starts_lower(k, "data_") || starts_lower(k, "save_") ||
           starts_lower(k, "global_") || starts_lower(k, "stop_");
}

bool is_null(const Token& k) { return k.bare && (k.value == "?" || k.value == "."); }

}  // namespace

std::optional<std::pair<double, std::string>> CIF_OUTPUT::number_of(const std::string& text) {
    const std::size_t open = text.find('(');
    const std::string number = text.substr(0, open);
    if (number.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(v)) return std::nullopt;
    std::string su;
    if (open != std::string::npos) {
        const std::size_t close = text.find(')', open);
        if (close != text.size() - 1) return std::nullopt;
        su = text.substr(open + 1, close - open - 1);
        su.erase(0, std::min(su.find_first_not_of('0'), su.size()));
    }
    return std::make_pair(v, su);
}

namespace {

// Two texts of one number written another way (4 and 4.0): the value stands as written.
bool same_number(const std::string& a, const std::string& b) {
    const auto x = CIF_OUTPUT::number_of(a), y = CIF_OUTPUT::number_of(b);
    if (!x || !y || x->second.empty() != y->second.empty()) return false;
    const double scale = std::max({1.0, std::fabs(x->first), std::fabs(y->first)});
    return std::fabs(x->first - y->first) <= 1e-6 * scale && (x->second.empty() || a.size() == b.size());
}

// An item, a loop, or values that no header precedes (the rows of a loop written before).
struct Element {
    enum class Kind { pair, loop, rows } kind = Kind::pair;
    std::vector<std::string> names;  // lower case
    std::size_t begin = 0, end = 0;  // whole lines, the line end included
    std::vector<std::size_t> values;  // token indices
};

struct Parsed {
    std::vector<Token> tokens;
    std::vector<Element> elements;  // of the last data block (of the whole text when it has none)
    bool has_block = false;
};

std::size_t line_begin(std::string_view t, std::size_t at) {
    const std::size_t nl = at == 0 ? std::string_view::npos : t.rfind('\n', at - 1);
    return nl == std::string_view::npos ? 0 : nl + 1;
}

std::size_t line_end(std::string_view t, std::size_t at) {
    const std::size_t nl = t.find('\n', at);
    return nl == std::string_view::npos ? t.size() : nl + 1;
}

Parsed parse(std::string_view t) {
    Parsed p;
    p.tokens = tokens_of(t);
    const std::vector<Token>& k = p.tokens;
    std::size_t i = 0;
    while (i < k.size()) {
        Element e;
        e.begin = line_begin(t, k[i].begin);
        if (starts_lower(k[i], "data_")) {
            p.elements.clear();
            p.has_block = true;
            ++i;
            continue;
        }
        if (starts_lower(k[i], "loop_")) {
            e.kind = Element::Kind::loop;
            std::size_t last = i++;
            while (i < k.size() && is_name(k[i])) e.names.push_back(base::to_lower(k[last = i++].value));
            while (i < k.size() && !ends_values(k[i])) e.values.push_back(last = i++);
            e.end = line_end(t, k[last].end);
        } else if (is_name(k[i])) {
            e.names.push_back(base::to_lower(k[i].value));
            std::size_t last = i++;
            if (i < k.size() && !ends_values(k[i])) e.values.push_back(last = i++);
            e.end = line_end(t, k[last].end);
        } else if (ends_values(k[i])) {
            ++i;  // save_, global_, stop_: nothing this writer keeps apart
            continue;
        } else {
            e.kind = Element::Kind::rows;
            std::size_t last = i;
            while (i < k.size() && !ends_values(k[i])) e.values.push_back(last = i++);
            e.end = line_end(t, k[last].end);
        }
        p.elements.push_back(std::move(e));
    }
    return p;
}

// The rows of a loop, each its values without quotes, for telling equal rows apart; without
// the value of column skip when one is given.
std::vector<std::string> rows_of(const Parsed& p, const Element& e, std::size_t skip = std::string::npos) {
    std::vector<std::string> rows;
    const std::size_t width = std::max<std::size_t>(1, e.names.size());
    for (std::size_t r = 0; r + width <= e.values.size(); r += width) {
        std::string row;
        for (std::size_t c = 0; c < width; ++c)
            if (c != skip) (row += p.tokens[e.values[r + c]].value) += '\x1f';
        rows.push_back(std::move(row));
    }
    return rows;
}

// The key of a row given as its tokens, as rows_of makes it.
std::string key_of(const std::vector<Token>& k, std::size_t skip = std::string::npos) {
    std::string key;
    for (std::size_t c = 0; c < k.size(); ++c)
        if (c != skip) (key += k[c].value) += '\x1f';
    return key;
}

// The column of a loop that holds what was measured (a bond's distance, an angle): an entry
// seen from its other end names the same atoms and sites, but its value was measured and
// rounded on its own.
std::size_t measured_column(const std::vector<std::string>& names) {
    for (std::size_t c = 0; c < names.size(); ++c)
        if (names[c] == "_geom_bond_distance" || names[c] == "_geom_angle") return c;
    return std::string::npos;
}

// Loops whose rows add up request after request (the bonds and angles of each atom asked
// for); every other loop lists the model, and a later one replaces it.
bool accumulates(const Element& e) {
    return !e.names.empty() &&
           (e.names[0] == "_geom_bond_atom_site_label_1" || e.names[0] == "_geom_angle_atom_site_label_1");
}

// ---- The output CIF --------------------------------------------------------------------

// A set of row keys kept in one stretch of text, with their hashes in an open table: no
// allocation for each key, where a request for many atoms holds some hundred thousand.
class KeySet {
public:
    bool contains(std::string_view key) const { return slots_.empty() ? false : slots_[slot(key, hash(key))] != 0; }
    void insert(std::string_view key) {
        if (2 * (hashes_.size() + 1) > slots_.size()) grow();
        const std::size_t h = hash(key);
        std::uint32_t& at = slots_[slot(key, h)];
        if (at != 0) return;
        starts_.push_back(text_.size());
        text_ += key;
        hashes_.push_back(h);
        at = static_cast<std::uint32_t>(hashes_.size());
    }
    std::size_t size() const { return hashes_.size(); }
    std::string_view key(std::size_t i) const {
        const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
        return std::string_view(text_).substr(starts_[i], end - starts_[i]);
    }

private:
    static std::size_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    // The slot that holds the key, or the empty one where it would go.
    std::size_t slot(std::string_view key, std::size_t h) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = h & mask;; at = (at + 1) & mask) {
            const std::uint32_t k = slots_[at];
            if (k == 0 || (hashes_[k - 1] == h && this->key(k - 1) == key)) return at;
        }
    }
    void grow() {
        slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t k = 0; k < hashes_.size(); ++k) {
            std::size_t at = hashes_[k] & mask;
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = static_cast<std::uint32_t>(k + 1);
        }
    }
    std::string text_;
    std::vector<std::size_t> starts_, hashes_;
    std::vector<std::uint32_t> slots_;  // a key's number + 1, 0 for none
};

// A loop of the file that rows are added to: its first data name, its names and width, its
// rows, each as rows_of gives it, and, once asked for (entries_of), the same rows without their
// measured value (the column of that value given): a bond seen from its other atom is looked
// for among them, while the angles, many more, are never.
struct LoopRows {
    std::string first;
    std::vector<std::string> names;
    std::size_t width = 0;
    std::size_t measured = std::string::npos;
    KeySet rows, entries;
    bool entries_known = false;
};

// A row's key (rows_of's) without the value of the column given.
std::string without_column(std::string_view key, std::size_t column) {
    if (column == std::string::npos) return std::string(key);
    std::size_t begin = 0;
    for (std::size_t c = 0; c < column; ++c) {
        const std::size_t mark = key.find('\x1f', begin);
        if (mark == std::string::npos) return std::string(key);
        begin = mark + 1;
    }
    const std::size_t end = key.find('\x1f', begin);
    if (end == std::string::npos) return std::string(key);
    return std::string(key.substr(0, begin)) + std::string(key.substr(end + 1));
}

const KeySet& entries_of(LoopRows& l) {
    if (!l.entries_known) {
        for (std::size_t r = 0; r < l.rows.size(); ++r) l.entries.insert(without_column(l.rows.key(r), l.measured));
        l.entries_known = true;
    }
    return l.entries;
}

LoopRows loop_rows(const Parsed& p, const Element& e) {
    LoopRows l;
    l.first = e.names.empty() ? std::string() : e.names[0];
    l.names = e.names;
    l.width = e.names.size();
    l.measured = measured_column(e.names);
    for (const std::string& r : rows_of(p, e)) l.rows.insert(r);
    return l;
}

// Rows held for their loop while a step writes them (HeldRows): the loop as the file holds it
// with the rows held since, whether it was the file's last element then, and the rows held, in
// the order given, each on its line.
struct HeldLoop {
    LoopRows loop;
    bool at_end = false;
    std::string text;
};

struct State {
    // The loop at the end of the file, for rows that follow it without a new look at the file
    // (first empty: none); valid while the unit's version is the one recorded after the last
    // write here.
    std::uint64_t version = 0;
    LoopRows tail;
    // The loops of the rows held, in the order of their last rows (the last written last), as
    // the file stood at the unit's version held_version; the HeldRows alive.
    std::vector<HeldLoop> held;
    std::uint64_t held_version = 0;
    int holding = 0;
    // The loops whose rows were said to be in the listing only (said once).
    std::set<std::string> said;
    // A frame (a section banner, blank lines) that a section of its own wrote at the end of the
    // file, with nothing under it yet: its text as the file ends with it, and the unit's
    // version once it was written. The section meant to follow it may add nothing (a refused
    // line, a report of values the file holds): the frame then goes again.
    std::string frame;
    std::uint64_t frame_version = 0;
    // The data names the last structure read wrote (with the model's follower after it), each
    // with its values as the read left them, and the names the read under way writes: a read
    // replaces the items of the one before whole.
    std::map<std::string, std::string> read_values;
    std::set<std::string> reading_names;
    // Of the items the read under way writes, those it gives a value and those it gives only as
    // unknown ("?" or "."): an unknown item does not replace a value where it stands, so the
    // value the read before left would stay beside this structure.
    std::set<std::string> reading_valued, reading_unknown;
    bool reading = false;
    // A structure read has given the model (a later file opened takes what the follower then
    // writes as that read's items); the items being taken are those of a file just opened.
    bool read_held = false, opening = false;
};

State& state() {
    static State s;
    return s;
}

const int OUT = CIF_MODULE::OUTPUT_CIF_UNIT;

std::string file_name() { return base::unit_file_name(OUT); }

}  // namespace

namespace {

// The whole output CIF as the unit has written it, the rows held not among them.
std::optional<std::string> read_back() {
    std::ifstream in;
    if (base::flush_unit(OUT) == 0) in.open(file_name(), std::ios::binary);
    std::string content(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
        IO_MODULE::REMARK_FRAMED("  !! " + file_name() +
                                     " cannot be read back: these values are in the listing only !!");
        return std::nullopt;
    }
    return content;
}

void say(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// A section whose data name stands in the block in another form.
void listing_only(std::string_view name) {
    say("   >> " + std::string(OUTPUT_CIF) + " already holds " + std::string(name) +
        " in another form: these values are in the listing only.");
}

// Rows whose loop is not in the block (once per loop).
void rows_in_listing_only(std::string_view loop) {
    if (!state().said.insert(base::to_lower(loop)).second) return;
    say("   >> " + std::string(OUTPUT_CIF) + " holds no " + std::string(loop) +
        " loop of these columns: these rows are in the listing only.");
}

// Writes the text, line by line, on the unit (a last line without its line end too).
void append(std::string_view text, int unit = OUT) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        base::write_line(unit, text.substr(at, nl - at));
        at = nl + 1;
    }
}

// The whole output CIF replaced by content: written whole beside it (every write, the flush,
// the sync checked; the file keeps its mode) and renamed over it only complete, the unit that
// appends to it connected to the new file only then. False (the file and its unit as they
// were, said with what it costs) when that cannot be done: the file goes on taking what is
// appended to it.
bool rewrite(const std::string& content, std::string_view cost = "these values are in the listing only") {
    const std::string name = file_name();
    std::string text = content;
    if (!text.empty() && text.back() != '\n') text += '\n';
    const int status = base::rewrite_appended_file(OUT, text);
    if (status == 0) return true;
    IO_MODULE::REMARK_FRAMED("  !! " + name + " cannot be rewritten (" + base::status_text(status) + "): " +
                                 std::string(cost) + " !!");
    return false;
}

}  // namespace

void CIF_OUTPUT::add_lines(std::string& to, std::string_view text) {
    if (text.empty()) return;
    if (!to.empty() && to.back() != '\n') to += '\n';
    to += text;
    if (to.back() != '\n') to += '\n';
}

namespace {

// True while the file (its content given) still ends with the frame written last, nothing
// written after it.
bool frame_at_end(std::string_view content) {
    const State& s = state();
    return !s.frame.empty() && s.frame_version == base::unit_version(OUT) && content.ends_with(s.frame);
}

void remember_tail(const Parsed& p);
void write_held();

// The frame written last taken out of the file again when nothing came under it; the frame is
// forgotten either way.
void drop_empty_frame() {
    State& s = state();
    if (s.frame.empty()) return;
    if (s.frame_version == base::unit_version(OUT)) {
        if (const std::optional<std::string> content = CIF_OUTPUT::file_content(); content && frame_at_end(*content)) {
            const std::string next = content->substr(0, content->size() - s.frame.size());
            if (rewrite(next)) remember_tail(parse(next));
        }
    }
    s.frame.clear();
}

void remember_tail(const Parsed& p) {
    State& s = state();
    s.tail = !p.elements.empty() && p.elements.back().kind == Element::Kind::loop ? loop_rows(p, p.elements.back())
                                                                                  : LoopRows{};
    s.version = base::unit_version(OUT);
}

const Element* loop_named(const Parsed& p, std::string_view first) {
    for (const Element& e : p.elements)
        if (e.kind == Element::Kind::loop && !e.names.empty() && e.names[0] == first) return &e;
    return nullptr;
}

// The rows held written into the file: each loop held, in the order of its last rows, goes to
// the end of the block unless it is there, its rows after it, as writing them row by row would
// have left the file; in one rewrite, or appended when they all follow the file's last loop.
// Nothing is held afterwards.
void write_held() {
    State& s = state();
    if (s.held.empty()) return;
    std::vector<HeldLoop> held = std::move(s.held);
    s.held.clear();
    if (base::unit_of_file(OUTPUT_CIF) != OUT) return;
    const bool unchanged = s.held_version == base::unit_version(OUT);
    if (held.size() == 1 && held.front().at_end && unchanged) {
        append(held.front().text);
        s.tail = std::move(held.front().loop);
        s.version = base::unit_version(OUT);
        return;
    }
    const std::optional<std::string> content = read_back();
    if (!content) return;
    std::string next = *content;
    bool all = true;
    for (const HeldLoop& h : held) {
        const Parsed p = parse(next);
        const Element* e = loop_named(p, h.loop.first);
        // A loop that what was written since took away keeps its rows in the listing.
        if (e == nullptr) {
            rows_in_listing_only(h.loop.first);
            all = false;
            continue;
        }
        if (e != &p.elements.back()) {
            // Other items followed the loop: it moves to the end of the block, where its rows go on.
            std::string moved = next.substr(0, e->begin) + next.substr(e->end);
            CIF_OUTPUT::add_lines(moved, "\n");
            CIF_OUTPUT::add_lines(moved, std::string_view(next).substr(e->begin, e->end - e->begin));
            next = std::move(moved);
        }
        CIF_OUTPUT::add_lines(next, h.text);
    }
    if (next == *content || !rewrite(next)) return;
    // The loop held last ends the file now, with the rows held for it.
    if (unchanged && all) {
        s.tail = std::move(held.back().loop);
        s.version = base::unit_version(OUT);
    } else {
        remember_tail(parse(next));
    }
}

// The rows held go with the file that the unit lets go of.
void forget_held(int unit) {
    if (unit == OUT) state().held.clear();
}
[[maybe_unused]] const bool held_follow_the_file = (base::add_unit_release_hook(forget_held), true);

}  // namespace

namespace CIF_OUTPUT {

bool gated() {
    return CIF_MODULE::CIF_UNIT == OUT && base::unit_of_file(OUTPUT_CIF) == OUT;
}

bool for_output_cif() { return gated() || (capturing && CIF_MODULE::CIF_UNIT == SECTION_UNIT); }

namespace {

// The data names a structure read writes are its own.
void note_written(const std::vector<std::string>& names) {
    State& s = state();
    if (s.reading) s.reading_names.insert(names.begin(), names.end());
}

// The items of a section a structure read writes: given a value, or only as unknown.
void note_values(const Parsed& section) {
    State& s = state();
    if (!s.reading) return;
    for (const Element& e : section.elements) {
        note_written(e.names);
        if (e.kind != Element::Kind::pair) continue;
        const std::string& name = e.names.front();
        if (e.values.empty() || is_null(section.tokens[e.values.front()])) {
            if (!s.reading_valued.contains(name)) s.reading_unknown.insert(name);
        } else {
            s.reading_valued.insert(name);
            s.reading_unknown.erase(name);
        }
    }
}

// The read under way begins again with nothing written.
void reading_anew(State& s) {
    s.reading_names.clear();
    s.reading_valued.clear();
    s.reading_unknown.clear();
}

}  // namespace

void write_rows(std::string_view loop, std::string_view text, std::span<const std::string> same_as) {
    state().frame.clear();
    if (!gated()) {
        append(text, CIF_MODULE::CIF_UNIT);
        return;
    }
    State& s = state();
    // What was written into the file since the rows held were taken goes before them.
    if (!s.held.empty() && s.held_version != base::unit_version(OUT)) write_held();
    const std::string first = base::to_lower(loop);
    note_written({first});
    auto h = std::find_if(s.held.begin(), s.held.end(), [&](const HeldLoop& l) { return l.loop.first == first; });
    if (h != s.held.end()) {
        // Its rows are the last written: the loop goes after the others held.
        std::rotate(h, h + 1, s.held.end());
    } else {
        HeldLoop next;
        if (s.version == base::unit_version(OUT) && s.tail.first == first && !first.empty()) {
            next.loop = s.tail;
            next.at_end = true;
        } else {
            const std::optional<std::string> content = read_back();
            if (!content) return;
            const Parsed p = parse(*content);
            const Element* e = loop_named(p, first);
            if (e == nullptr) {
                rows_in_listing_only(loop);
                return;
            }
            next.loop = loop_rows(p, *e);
            next.at_end = e == &p.elements.back();
        }
        if (s.held.empty()) s.held_version = base::unit_version(OUT);
        s.held.push_back(std::move(next));
    }
    HeldLoop& held = s.held.back();
    LoopRows& l = held.loop;
    // The entries that stand for the rows' own: when the loop holds one, nothing is written.
    for (const std::string& other : same_as) {
        const std::vector<Token> k = tokens_of(other);
        if (k.size() == l.width && entries_of(l).contains(key_of(k, l.measured))) {
            if (s.holding == 0) write_held();
            return;
        }
    }
    // Each row on its line, its values filling the loop's row; a row written already is not
    // repeated. Lines of another width are no rows of this loop: nothing is written.
    std::string rows;
    std::vector<std::string> keys, entries;
    bool fit = true;
    for (std::size_t at = 0; at < text.size() && fit;) {
        const std::size_t end = line_end(text, at);
        const std::string_view line = text.substr(at, end - at);
        at = end;
        const std::vector<Token> k = tokens_of(line);
        if (k.empty()) continue;
        if (k.size() != l.width) {
            rows_in_listing_only(loop);
            fit = false;
            break;
        }
        std::string key = key_of(k);
        if (l.rows.contains(key) || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(std::move(key));
        if (l.entries_known) entries.push_back(key_of(k, l.measured));
        add_lines(rows, line);
    }
    if (fit) {
        for (const std::string& k : keys) l.rows.insert(k);
        for (const std::string& k : entries) l.entries.insert(k);
        add_lines(held.text, rows);
    }
    if (s.holding == 0) write_held();
}

void write_section(std::string_view text, std::string_view loop) {
    if (!gated()) {
        append(text, CIF_MODULE::CIF_UNIT);
        return;
    }
    const Parsed section = parse(text);
    note_values(section);
    bool named = false, rows = false;
    for (const Element& e : section.elements) {
        named = named || e.kind != Element::Kind::rows;
        rows = rows || e.kind == Element::Kind::rows;
    }
    // Rows go on their loop.
    if (!section.has_block && !named && rows && !loop.empty()) {
        state().frame.clear();
        write_rows(loop, text);
        return;
    }
    // The header of a loop whose rows are held adds nothing to the file: the loop's rows are
    // the last written (each atom of a request writes the header before its bonds).
    if (section.elements.size() == 1 && section.elements[0].kind == Element::Kind::loop &&
        section.elements[0].values.empty() && accumulates(section.elements[0])) {
        State& s = state();
        const auto h = std::find_if(s.held.begin(), s.held.end(), [&](const HeldLoop& l) {
            return l.loop.names == section.elements[0].names;
        });
        if (h != s.held.end() && s.held_version == base::unit_version(OUT)) {
            std::rotate(h, h + 1, s.held.end());
            return;
        }
    }
    // What this section writes follows the rows held.
    write_held();
    if (section.has_block || !named) {
        // A new block, blank lines and comments go as they are.
        if (section.has_block || rows) {
            state().frame.clear();
            append(text);
            return;
        }
        // A frame: it stays only with something under it. A frame after one that had nothing
        // takes its place; blank lines go with the frame before them.
        State& s = state();
        const bool banner = text.find('#') != std::string_view::npos;
        if (banner) drop_empty_frame();
        if (s.frame_version != base::unit_version(OUT)) s.frame.clear();
        append(text);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t nl = text.find('\n', at);
            if (nl == std::string_view::npos) nl = text.size();
            s.frame += std::string(text.substr(at, nl - at)) + '\n';
            at = nl + 1;
        }
        s.frame_version = base::unit_version(OUT);
        return;
    }
    const std::optional<std::string> content = file_content();
    if (!content) return;
    const Parsed file = parse(*content);

    // Where each data name of the block stands.
    auto find = [&](const std::string& name) -> const Element* {
        for (const Element& e : file.elements)
            if (std::find(e.names.begin(), e.names.end(), name) != e.names.end()) return &e;
        return nullptr;
    };
    struct Edit {
        std::size_t begin, end;
        std::string text;
    };
    std::vector<Edit> edits;      // on the file, none overlapping
    std::string moved;            // loops taken to the end of the block
    std::vector<bool> keep(section.elements.size(), true);
    std::set<std::string> seen;   // the names this section writes
    std::string refused;
    const Element* tail = file.elements.empty() ? nullptr : &file.elements.back();
    bool tail_moved = false;      // a loop now follows the former last element

    for (std::size_t i = 0; i < section.elements.size() && refused.empty(); ++i) {
        const Element& e = section.elements[i];
        if (e.kind == Element::Kind::rows) continue;
        bool repeated = false;
        for (const std::string& n : e.names) repeated = repeated || seen.count(n) != 0;
        if (repeated) {
            keep[i] = false;
            continue;
        }
        seen.insert(e.names.begin(), e.names.end());
        std::vector<const Element*> met;
        for (const std::string& n : e.names)
            if (const Element* f = find(n); f != nullptr && std::find(met.begin(), met.end(), f) == met.end())
                met.push_back(f);
        if (met.empty()) continue;
        const Element& f = *met.front();
        if (met.size() > 1 || f.kind != e.kind || f.names != e.names) {
            refused = e.names.front();
            break;
        }
        keep[i] = false;
        if (e.kind == Element::Kind::pair) {
            // A later value replaces the earlier one where it stands; no value keeps the one given.
            if (e.values.empty() || f.values.empty()) continue;
            const Token& now = section.tokens[e.values[0]];
            const Token& was = file.tokens[f.values[0]];
            // So does a computed absorption item that is no longer known (another wavelength
            // or content): the earlier value is not the crystal's now; and, as the model's
            // follower writes them, an F(000), a wavelength or a content (formula, weight,
            // density, Z) the session no longer holds (a structure read replaced the one they
            // were of).
            const std::string& name = e.names.front();
            const bool null_replaces = (following && (name.rfind("_space_group", 0) == 0 ||
                                                      name.rfind("_symmetry_space_group", 0) == 0 ||
                                                      name == "_exptl_crystal_f_000" ||
                                                      name == "_diffrn_radiation_wavelength" ||
                                                      name == "_chemical_formula_sum" ||
                                                      name == "_chemical_formula_weight" ||
                                                      name == "_exptl_crystal_density_diffrn" ||
                                                      name == "_cell_formula_units_z")) ||
                                       name == "_exptl_absorpt_coefficient_mu" ||
                                       name == "_exptl_absorpt_correction_t_min" ||
                                       name == "_exptl_absorpt_correction_t_max";
            if ((is_null(now) && !null_replaces) || (now.value == was.value && now.bare == was.bare)) continue;
            // (After a structure read the new structure's text stands, not the form the one before
            // gave its number.)
            if (following && !state().reading && same_number(std::string(now.value), std::string(was.value)))
                continue;
            edits.push_back({was.begin, was.end, std::string(text.substr(now.begin, now.end - now.begin))});
            continue;
        }
        const std::vector<std::string> rows_now = rows_of(section, e), rows_was = rows_of(file, f);
        if (!accumulates(e)) {
            if (!rows_now.empty() && rows_now == rows_was) continue;
            // The loop lists the model anew: the earlier one goes, this one is written.
            edits.push_back({f.begin, f.end, std::string()});
            keep[i] = true;
            continue;
        }
        // Rows add to the loop, which is taken to the end of the block unless it is there.
        std::string rows;
        std::set<std::string> known(rows_was.begin(), rows_was.end());
        const std::size_t w = e.names.size();
        for (std::size_t r = 0; r < rows_now.size(); ++r) {
            if (!known.insert(rows_now[r]).second) continue;
            const Token& a = section.tokens[e.values[r * w]];
            const Token& b = section.tokens[e.values[r * w + w - 1]];
            add_lines(rows, text.substr(line_begin(text, a.begin), line_end(text, b.end) - line_begin(text, a.begin)));
        }
        if (&f != tail || tail_moved) {
            edits.push_back({f.begin, f.end, std::string()});
            add_lines(moved, "\n");
            add_lines(moved, std::string_view(*content).substr(f.begin, f.end - f.begin));
            tail_moved = true;
        }
        add_lines(moved, rows);
    }
    if (!refused.empty()) {
        drop_empty_frame();
        listing_only(refused);
        if (!loop.empty()) state().said.insert(base::to_lower(loop));
        return;
    }

    // A loop written anew has its rows placed again, and said again when they cannot be.
    for (std::size_t i = 0; i < section.elements.size(); ++i)
        if (keep[i] && section.elements[i].kind == Element::Kind::loop && !section.elements[i].names.empty())
            state().said.erase(section.elements[i].names[0]);

    // What this section adds: its lines but those of the elements already in the block (its
    // blank lines and comments only along with something new).
    std::string added;
    bool anything = false;
    std::size_t at = 0;
    for (std::size_t i = 0; i < section.elements.size(); ++i) {
        const Element& e = section.elements[i];
        if (keep[i]) {
            anything = anything || e.kind != Element::Kind::rows;
            continue;
        }
        added += text.substr(at, e.begin - at);
        at = e.end;
    }
    added += text.substr(std::min(at, text.size()));
    if (!anything) added.clear();

    // A frame written for this section stays with what the section adds, and goes without it
    // (it follows every element of the file, so the edits stand before it).
    const bool adds = !moved.empty() || !added.empty();
    const std::size_t empty_frame = !adds && frame_at_end(*content) ? state().frame.size() : 0;
    state().frame.clear();
    if (edits.empty() && empty_frame == 0) {
        // Nothing before the end changes: the rows of the last loop and what is new follow it.
        append(moved);
        append(added);
        return;
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    std::string next = content->substr(0, content->size() - empty_frame);
    for (const Edit& d : edits) next.replace(d.begin, d.end - d.begin, d.text);
    add_lines(next, moved);
    add_lines(next, added);
    if (rewrite(next)) remember_tail(parse(next));
}

void drop_frame_left_empty() {
    if (!gated()) {
        state().frame.clear();
        return;
    }
    drop_empty_frame();
}

void close_output_cif() {
    write_held();
    if (base::unit_of_file(OUTPUT_CIF) == OUT) base::close_unit(OUT);
    state() = State{};
}

std::optional<std::string> file_content() {
    write_held();
    return read_back();
}

// ---- HeldRows -------------------------------------------------------------------------

HeldRows::HeldRows() { ++state().holding; }

HeldRows::~HeldRows() {
    State& s = state();
    if (--s.holding > 0) return;
    // A step that ends on an exception adds nothing of its rows.
    if (std::uncaught_exceptions() > 0) {
        s.held.clear();
        return;
    }
    write_held();
}

// ---- KeptFile -------------------------------------------------------------------------

KeptFile::KeptFile() {
    if (base::unit_of_file(OUTPUT_CIF) != OUT) return;
    // The rows held so far are of the steps before this one.
    write_held();
    version_ = base::unit_version(OUT);
    const State& s = state();
    frame_open_ = !s.frame.empty() && s.frame_version == version_;
    if (frame_open_) frame_ = s.frame;
    content_ = file_content();
}

void KeptFile::put_back() const {
    // The rows the step left held go with it, and a read refused replaces nothing.
    state().held.clear();
    structure_read_given_up();
    if (!content_ || base::unit_of_file(OUTPUT_CIF) != OUT || base::unit_version(OUT) == version_) return;
    // A file that cannot be given back keeps the refused step's lines, said, and nothing more:
    // it goes on taking the items of the later steps.
    if (!rewrite(*content_, "the lines of the refused step stay in it")) return;
    remember_tail(parse(*content_));
    State& s = state();
    s.frame = frame_open_ ? frame_ : std::string();
    s.frame_version = base::unit_version(OUT);
}

// ---- Capture --------------------------------------------------------------------------

Capture::Capture(std::string_view loop) : loop_(loop) {
    if (!gated() || base::open_memory_unit(SECTION_UNIT) != 0) return;
    CIF_MODULE::CIF_UNIT = SECTION_UNIT;
    active_ = true;
    capturing = true;
}

Capture::~Capture() {
    if (!active_) return;
    capturing = false;
    CIF_MODULE::CIF_UNIT = OUT;
    std::string text;
    const bool read = base::read_unit_content(SECTION_UNIT, text) == 0;
    base::close_unit(SECTION_UNIT);
    if (!read || std::uncaught_exceptions() > 0) return;
    write_section(text, loop_);
}


// ---- What the model follower asks of the file -----------------------------------------

BlockNames::BlockNames(std::string_view text) {
    // The names of parse's elements, without the elements: every name token ends the values
    // before it and heads an element (an item or a loop's column), and a data block begins anew.
    scan_tokens(text, [&](const Token& k) {
        if (starts_lower(k, "data_")) names_.clear();
        else if (is_name(k)) names_.push_back(base::to_lower(k.value));
    });
}

bool BlockNames::holds(std::string_view name) const {
    const std::string lower = base::to_lower(name);
    return std::find(names_.begin(), names_.end(), lower) != names_.end();
}

namespace {

// The items of a structure that the cell and its content do not give: the group and its
// operators, and the atoms with the geometry measured between them.
bool group_item(const std::string& name) { return name.starts_with("_space_group_") || name.starts_with("_symmetry_"); }
bool atom_item(const std::string& name) { return name.starts_with("_atom_site_") || name.starts_with("_geom_"); }
bool structure_item(const std::string& name) { return group_item(name) || atom_item(name); }

}  // namespace

bool BlockNames::holds_group() const { return std::any_of(names_.begin(), names_.end(), group_item); }

bool BlockNames::holds_atoms() const { return std::any_of(names_.begin(), names_.end(), atom_item); }

namespace {

// The items of the crystal's faces.
bool face_item(const std::string& name) { return name.starts_with("_exptl_crystal_face_"); }

// The elements of the content with a name that `taken` picks taken out of the file, and `said`
// said when there were any; true when the file holds none afterwards.
bool withdraw(const std::string& content, bool (*taken)(const std::string&), const std::string& said) {
    const Parsed file = parse(content);
    std::string next;
    std::size_t at = 0;
    bool any = false;
    for (const Element& e : file.elements) {
        if (std::none_of(e.names.begin(), e.names.end(), taken)) continue;
        // An element on the line of the one before goes with that line.
        next += std::string_view(content).substr(at, std::max(e.begin, at) - at);
        at = std::max(e.end, at);
        any = true;
    }
    if (!any) return true;
    next += std::string_view(content).substr(at);
    if (!rewrite(next)) return false;
    remember_tail(parse(next));
    say(said);
    return true;
}

}  // namespace

bool withdraw_structure(const std::string& content, bool group, bool atoms) {
    const std::string file = "   >> " + std::string(OUTPUT_CIF);
    if (group && atoms)
        return withdraw(content, structure_item,
                        file + " holds no space group and no atoms until the next structure: the cell and its content stay.");
    if (group)
        return withdraw(content, group_item,
                        file + " holds no space group until the next one: the cell, its atoms and its content stay.");
    if (atoms)
        return withdraw(content, atom_item,
                        file + " holds no atoms until the next ones: the cell, its group and its content stay.");
    return true;
}

bool withdraw_faces(const std::string& content) {
    return withdraw(content, face_item, "   >> " + std::string(OUTPUT_CIF) + " holds no crystal faces.");
}

void structure_read_begins() {
    State& s = state();
    s.reading = true;
    s.opening = false;
    reading_anew(s);
}

void file_opened() {
    State& s = state();
    if (!s.read_held || s.reading) return;
    s.reading = true;
    s.opening = true;
    reading_anew(s);
    s.read_values.clear();
}

bool structure_read_under_way() { return state().reading; }

void structure_read_given_up() {
    state().reading = false;
    state().opening = false;
    reading_anew(state());
}

void structure_read_ends() {
    State& s = state();
    if (!s.reading) return;
    s.reading = false;
    s.read_held = true;
    const bool opening = std::exchange(s.opening, false);
    const std::set<std::string> written = std::move(s.reading_names);
    const std::set<std::string> unknown = std::move(s.reading_unknown);
    reading_anew(s);
    const std::map<std::string, std::string> before = std::move(s.read_values);
    s.read_values.clear();
    if (!gated()) return;
    const std::optional<std::string> content = file_content();
    if (!content) return;
    // What the structure before wrote and this one does not, or writes only as unknown, as that
    // read left it (a value typed since, such as a crystal's size, is the user's and stays), and
    // the geometry measured between the atoms before, are no items of this structure: they go
    // from the file.
    static std::set<std::string> gone;
    gone.clear();
    const Parsed file = parse(*content);
    for (const Element& e : file.elements) {
        std::string values;
        for (const std::size_t v : e.values) {
            values += file.tokens[v].value;
            values += '\x1f';
        }
        for (const std::string& name : e.names) {
            const auto was = before.find(name);
            const bool of_before = was != before.end() && was->second == values;
            if (written.contains(name)) {
                // This read's own "?" in place of the value the one before left.
                const bool replaced = of_before && unknown.contains(name) && e.kind == Element::Kind::pair;
                if (replaced) gone.insert(name);
                s.read_values[name] = replaced ? std::string("?\x1f") : values;
                continue;
            }
            if (of_before || (!opening && name.starts_with("_geom_"))) gone.insert(name);
        }
    }
    if (gone.empty()) return;
    // An item goes unknown ("?") where it stands, a loop goes whole.
    std::string next;
    std::size_t at = 0;
    for (const Element& e : file.elements) {
        if (std::none_of(e.names.begin(), e.names.end(), [](const std::string& n) { return gone.contains(n); })) continue;
        if (e.kind == Element::Kind::pair) {
            if (e.values.empty()) continue;
            const Token& value = file.tokens[e.values.front()];
            if (value.bare && value.value == "?") continue;
            next += std::string_view(*content).substr(at, value.begin - at);
            next += '?';
            at = value.end;
            continue;
        }
        // An element on the line of the one before goes with that line.
        next += std::string_view(*content).substr(at, std::max(e.begin, at) - at);
        at = std::max(e.end, at);
    }
    if (at == 0) return;
    next += std::string_view(*content).substr(at);
    if (!rewrite(next)) return;
    remember_tail(parse(next));
    say("   >> " + std::string(OUTPUT_CIF) + " holds no item of the structure read before that this one lacks.");
}

}  // namespace CIF_OUTPUT
