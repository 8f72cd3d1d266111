/*
 * Walks the lines of a CIF once with a small state machine and notes where its blocks, names,
 * loops and text fields lie; lookups by name, line or structure are then answered from those
 * tables. The tables refer to each other by index, with none for no entry, and hold views and
 * positions, so the lines scanned have to outlive the scan. The constructor runs scan(), which
 * cuts lines into words, sorts them by kind_of and links equal names into chains for find_next.
 * Loop rows are not kept: read_loop and item go back to the lines for them.
 */
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifChars.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Text_Tools {
namespace {

using cif_chars::blank;
using cif_chars::equal_ci;
using cif_chars::fold;
using cif_chars::lower;
using cif_chars::starts_ci;

// The kinds from kind_of are those of single words; field is set by scan() alone, for a run of
// lines opened by a ";" in the first column.
enum class Kind { name, loop, data, save, reserved, value, field };

struct Token {
    Kind kind = Kind::value;
    std::string_view text;  // a quoted word without its quotes
    bool quoted = false;
    std::size_t line = 0, column = 0, end = 0;  // end: one past its last character, a closing quote included
    std::size_t field = Cif_Scan::none;
};

// The quotes are tested first, so a quoted '_cell' or 'loop_' is a value. "loop_", "global_" and
// "stop_" must be the whole word, while "data_" and "save_" carry a name behind them: "data_abc"
// opens a block, "loop_abc" is a plain value.
Kind kind_of(const Cif_Word& w) {
    if (w.quoted || w.text.empty()) return Kind::value;
    const std::string_view t = w.text;
    if (t.front() == '_') return Kind::name;
    if (equal_ci(t, "loop_")) return Kind::loop;
    if (starts_ci(t, "data_")) return Kind::data;
    if (starts_ci(t, "save_")) return Kind::save;
    if (equal_ci(t, "global_") || equal_ci(t, "stop_")) return Kind::reserved;
    return Kind::value;
}

// A line of loop values that holds no quote, comment or word that could be a name or a reserved
// word (all of them hold "_"): its words are only counted.
bool plain_values(std::string_view line, std::size_t& count) {
    std::size_t n = 0;
    bool in_word = false;
    for (const char c : line) {
        if (c == '\'' || c == '"' || c == '#' || c == '_') return false;
        const bool b = blank(c);
        // A word is counted at its first character, so any run of blanks parts two words: "C1  0.5
        // 0.25" gives 3.
        if (!b && !in_word) ++n;
        in_word = !b;
    }
    // Written only when the line was counted to its end; on false the caller's count is untouched
    // and the line is cut into words instead.
    count = n;
    return true;
}

// The line holds none of the characters that open a quote, a comment or a name ("_" is in every
// reserved word too), looked at eight at a time: a row of a loop past its first whole row is
// passed over so, uncounted. A "$", "%" or "&" sends the line the long way, which reads it right.
bool no_token_marks(std::string_view line) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL, low7 = 0x7F7F7F7F7F7F7F7FULL;
    const auto marks = [](std::uint64_t w) {
        // A byte strictly between 0x21 and 0x28 ('"', '#', '$', '%', '&', '\''), or an '_'.
        const std::uint64_t x = w & low7;
        // Works on the low seven bits, so neither the subtraction nor the addition carries into
        // the next byte. The high bit of 167 - x is set for x up to 39, that of x + 94 for x from
        // 34 on, and ~w drops bytes above 127. For the double quote, 34, they give 133 and 128,
        // both with the high bit; for "!", 33, the sum is 127 and the byte is passed.
        const std::uint64_t between = ((ones * (127 + 0x28)) - x) & ~w & (x + ones * (127 - 0x21)) & high;
        const std::uint64_t v = w ^ (ones * '_');
        // The second part is the usual test for a zero byte in v, which is zero where w has an
        // underscore. A borrow can mark a neighbour of such a byte too, so the result says only
        // whether there is a mark, not where.
        return between | ((v - ones) & ~v & high);
    };
    const std::size_t n = line.size();
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t w = 0;
        // The copy reads eight bytes at any alignment, and the byte order does not matter because
        // the result is only compared with zero.
        std::memcpy(&w, line.data() + k, 8);
        if (marks(w) != 0) return false;
    }
    // The last bytes, fewer than eight, are tested for the same set as marks(), so the answer does
    // not depend on where in the line a character stands.
    for (; k < n; ++k) {
        const char c = line[k];
        if (c == '\'' || c == '"' || c == '#' || c == '_' || c == '$' || c == '%' || c == '&') return false;
    }
    return true;
}

}  // namespace

// The lines are views into `text` and live no longer than it. "a\r\n\nb\n" gives "a", "" and "b":
// one carriage return before the line end is dropped, an empty line is kept, and a final line end
// adds no line. Empty text gives no lines.
std::vector<std::string_view> Cif_Split_Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find('\n', from);
        const std::size_t next = to == std::string_view::npos ? text.size() : to + 1;
        if (to == std::string_view::npos) to = text.size();
        std::string_view line = text.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = next;
    }
    return lines;
}

// The lines view the member text_, not the argument, and the scan points at lines_. Members are
// initialised in the order the class declares them, so text_ must be declared before lines_ and
// lines_ before scan_.
Cif_Scanned::Cif_Scanned(std::string text) : text_(std::move(text)), lines_(Cif_Split_Lines(text_)), scan_(lines_) {}

// Only the address of the vector is kept. It must stay alive and unchanged as long as the scan is
// used, so a temporary must not be passed.
Cif_Scan::Cif_Scan(const std::vector<std::string_view>& lines) : lines_(&lines) { scan(); }

void Cif_Scan::scan() {
    const std::vector<std::string_view>& lines = *lines_;
    const std::size_t n = lines.size();
    // after_name waits for the value of a pair, on the name's line or a later one; pair_rest has
    // read a bare value and joins the further words of that line to it; loop_names and loop_values
    // are the two halves of an open loop; top is everything else.
    enum class State { top, after_name, pair_rest, loop_names, loop_values };
    State state = State::top;
    std::size_t pair = none;   // the pair whose value is read
    std::size_t loop = none;   // the open loop
    std::size_t block = none;  // the open block
    std::vector<bool> gap;     // of the open loop's names: a line without a word before it
    bool gap_now = false;
    // Where the reading goes on after a loop that hands its names on (restart).
    bool restart = false;
    std::size_t restart_line = 0, restart_column = 0;

    // Names or a loop before the first data_ word get a head block marked as not opened, so each
    // name has a block to index. No block exists as long as `block` is none, which is why the new
    // one is number 0.
    const auto ensure_block = [&] {
        if (block != none) return;
        Cif_Scan_Block head;
        head.opened = false;
        blocks_.push_back(head);
        block = 0;
    };
    const auto new_name = [&](const Token& t) {
        Cif_Scan_Name nm;
        nm.name = t.text;
        nm.block = block;
        // The value's lines start out as the name's own, so a name that never gets a value still
        // has a place in the text.
        nm.line = nm.value_line = nm.end_line = t.line;
        nm.column = t.column;
        names_.push_back(nm);
        return names_.size() - 1;
    };
    // The loop ends at the token's place (line n at the end of the lines). A loop without a whole
    // row hands the names after a line without words, from one of another category than its first
    // name on, to what follows (Cif_Own_Names): the reading goes on from that name.
    const auto end_loop = [&](std::size_t line, std::size_t column) {
        Cif_Scan_Loop& l = loops_[loop];
        l.end_line = line;
        l.end_column = column;
        // The loop ended before a value came, so its rows are an empty span at its end.
        if (state == State::loop_names) {
            l.rows_line = line;
            l.rows_column = column;
        }
        state = State::top;
        const std::size_t count = l.name_count;
        if (count == 0 || l.values >= count) return;
        const std::string category = Cif_Category_Of(names_[l.first_name].name);
        // Begins at the second name, as the first gives the category. With two names of one
        // category and, after an empty line, a third of another, k is 2: the loop keeps two names
        // and the third is read again as a pair. The place gone back to lies behind the loop word,
        // so this loop is not opened a second time.
        for (std::size_t k = 1; k < count; ++k) {
            const Cif_Scan_Name& nm = names_[l.first_name + k];
            if (!gap[k] || Cif_Category_Of(nm.name) == category) continue;
            restart = true;
            restart_line = nm.line;
            restart_column = nm.column;
            l.name_count = k;
            l.values = 0;
            l.end_line = l.rows_line = nm.line;
            l.end_column = l.rows_column = nm.column;
            // The names handed on are read again from the restart place and would stand in the
            // table twice if they stayed. The text fields opened after that line are taken off for
            // the same reason.
            names_.resize(l.first_name + k);
            while (!fields_.empty() && fields_.back().open > restart_line) fields_.pop_back();
            return;
        }
    };
    const auto set_value = [&](const Token& t) {
        Cif_Scan_Name& nm = names_[pair];
        nm.has_value = true;
        // A text field counts as quoted as well, so its text is never mistaken for a bare word.
        nm.quoted = t.quoted || t.kind == Kind::field;
        nm.text_field = t.kind == Kind::field;
        nm.field = t.field;
        nm.value_line = t.line;
        nm.value_column = t.column;
        nm.value_end = t.end;
        nm.end_line = t.kind == Kind::field ? fields_[t.field].close : t.line;
    };
    // One token in the state of the reading; false when the reading goes on elsewhere (restart).
    const auto take = [&](const Token& t, auto& self) -> void {
        // A token that ends a state is handed to take again after the state has changed, so
        // nothing is lost between states: a name after loop values first closes the loop and is
        // then taken at top as the start of a pair.
        switch (state) {
            case State::top:
                // Stray values, text fields, save_ words and the reserved words fall through here
                // without effect. Names inside a save frame therefore belong to the block that is
                // open.
                if (t.kind == Kind::name) {
                    ensure_block();
                    pair = new_name(t);
                    state = State::after_name;
                } else if (t.kind == Kind::loop) {
                    ensure_block();
                    Cif_Scan_Loop l;
                    l.block = block;
                    l.line = t.line;
                    l.column = t.column;
                    l.first_name = names_.size();
                    loops_.push_back(l);
                    loop = loops_.size() - 1;
                    gap.clear();
                    gap_now = false;
                    state = State::loop_names;
                } else if (t.kind == Kind::data) {
                    Cif_Scan_Block b;
                    // Skips the five characters of "data_"; a bare "data_" gives a block with an
                    // empty name.
                    b.name = t.text.substr(5);
                    b.line = t.line;
                    blocks_.push_back(b);
                    block = blocks_.size() - 1;
                }
                return;
            case State::after_name:
                if (t.kind == Kind::value || t.kind == Kind::field) {
                    set_value(t);
                    // Only a bare word can be continued. For "_a 0.71 A" the end of the value
                    // moves on to the end of "A", and item() cuts "0.71 A" as one value; a quoted
                    // word or a text field is complete as it is.
                    state = t.kind == Kind::value && !t.quoted ? State::pair_rest : State::top;
                    return;
                }
                // A name followed by anything but a value stays without one, and the token is read
                // on its own account.
                state = State::top;
                return self(t, self);
            case State::pair_rest:
                if (t.kind == Kind::value && t.line == names_[pair].value_line) {
                    names_[pair].value_end = t.end;
                    return;
                }
                state = State::top;
                return self(t, self);
            case State::loop_names:
                if (t.kind == Kind::name) {
                    const std::size_t k = new_name(t);
                    names_[k].loop = loop;
                    ++loops_[loop].name_count;
                    gap.push_back(gap_now);
                    gap_now = false;
                    return;
                }
                // A loop without names is closed at once, which also keeps name_count above zero
                // in loop_values, where it is a divisor.
                if (loops_[loop].name_count == 0) {
                    end_loop(t.line, t.column);
                    return self(t, self);
                }
                loops_[loop].rows_line = t.line;
                loops_[loop].rows_column = t.column;
                state = State::loop_values;
                return self(t, self);
            case State::loop_values:
                if (t.kind == Kind::value || t.kind == Kind::field) {
                    ++loops_[loop].values;
                    return;
                }
                end_loop(t.line, t.column);
                // The token lies behind the place gone back to and will be met again there, so it
                // must not be taken now.
                if (restart) return;
                return self(t, self);
        }
    };

    std::vector<Cif_Word> words;
    std::size_t i = 0, from_column = 0;
    while (true) {
        if (restart) {
            restart = false;
            i = restart_line;
            from_column = restart_column;
        }
        // The end of the lines closes an open loop as a token would. That may hand names on too,
        // and then the reading continues from an earlier line instead of stopping.
        if (i >= n) {
            if (state == State::loop_names || state == State::loop_values) {
                end_loop(n, 0);
                if (restart) continue;
            }
            break;
        }
        const std::string_view line = lines[i];
        // A ";" opens a text field only as the first character of a line. This is tested before
        // the words are cut, in each state, so names and quotes inside the field are never read as
        // tokens.
        if (from_column == 0 && !line.empty() && line.front() == ';') {
            Cif_Scan_Field f;
            f.open = i;
            std::size_t j = i + 1;
            while (j < n && !(!lines[j].empty() && lines[j].front() == ';')) ++j;
            f.close = j;
            fields_.push_back(f);
            Token t;
            t.kind = Kind::field;
            t.quoted = true;
            t.line = i;
            t.column = 0;
            t.end = line.size();
            t.field = fields_.size() - 1;
            take(t, take);
            i = j + 1;  // a word after the closing ";" is not read
            continue;
        }
        std::size_t count = 0;
        if (state == State::loop_values && from_column == 0) {
            // Past the first whole row the rows are not counted (read_loop reads them).
            Cif_Scan_Loop& l = loops_[loop];
            // Until a whole row is reached the words are counted, since end_loop needs to know
            // whether there is one. After that `count` stays 0 for the lines skipped here, so
            // `values` tells that a whole row exists but not how many rows there are.
            if (l.values >= l.name_count ? no_token_marks(line) : plain_values(line, count)) {
                l.values += count;
                ++i;
                continue;
            }
        }
        const bool whole = Cif_Line_Words(line, words);
        // A value awaited from an earlier line is not taken from a line with an unclosed quote;
        // the name stays without a value.
        if (!whole && state == State::after_name && names_[pair].line != i) state = State::top;
        const std::size_t values_before = loop != none ? loops_[loop].values : 0;
        // The mark waits for the next name of the loop, which stores it in `gap` and clears it.
        if (words.empty() && whole && state == State::loop_names) gap_now = true;
        for (const Cif_Word& w : words) {
            Token t;
            t.kind = kind_of(w);
            t.text = w.text;
            t.quoted = w.quoted;
            t.line = i;
            // The column comes from the distance between the two views, so the word has to be a
            // view into this line. A quoted word's text starts behind its quote: in "_a 'x y'" it
            // starts at 4 with 3 characters, so column is 3 and end is 3 + 3 + 2 = 8.
            t.column = static_cast<std::size_t>(w.text.data() - line.data()) - (w.quoted ? 1 : 0);
            t.end = t.column + w.text.size() + (w.quoted ? 2 : 0);
            // After a restart the words before the name gone back to belong to the loop already
            // closed.
            if (t.column < from_column) continue;
            take(t, take);
            if (restart) break;
        }
        from_column = 0;
        if (restart) continue;
        if (!whole) {
            // Looks for the open quote behind the last word that was cut, past that word's own
            // closing quote, so a closed quote earlier in the line is not taken for it.
            std::size_t quote = words.empty() ? 0 : words.back().text.data() - line.data() + words.back().text.size();
            if (!words.empty() && words.back().quoted) ++quote;
            while (quote < line.size() && line[quote] != '\'' && line[quote] != '"') ++quote;
            // A quote never closed after a name on its line: the rest of the line is its value.
            if ((state == State::after_name || state == State::pair_rest) && names_[pair].line == i) {
                // Replaces a value that the words before the quote may already have given. It is
                // marked unquoted, so item() keeps the stray quote character as part of the text.
                Cif_Scan_Name& nm = names_[pair];
                const std::size_t after = nm.column + nm.name.size();
                const std::string_view rest = Cif_Line_Before_Comment(line.substr(after));
                nm.has_value = !rest.empty();
                nm.quoted = nm.text_field = false;
                nm.value_line = nm.end_line = i;
                nm.value_column = rest.empty() ? 0 : static_cast<std::size_t>(rest.data() - line.data());
                nm.value_end = nm.value_column + rest.size();
                state = State::top;
            } else if (state == State::loop_names) {
                Cif_Scan_Loop& l = loops_[loop];
                l.quote_error = true;
                if (l.name_count == 0) {
                    end_loop(i, quote);
                } else {
                    // The names are complete and the rows begin at the quote itself; no value of
                    // this line is counted.
                    l.rows_line = i;
                    l.rows_column = quote;
                    state = State::loop_values;
                }
            } else if (state == State::loop_values) {
                // The row of the broken line is left out whole, the values it began on earlier
                // lines too.
                Cif_Scan_Loop& l = loops_[loop];
                l.quote_error = true;
                // Goes back to the last whole row: with 3 names and 7 values before this line, 7 -
                // 7 % 3 leaves 6, and the next line starts a new row.
                l.values = values_before - values_before % l.name_count;
            }
        }
        ++i;
    }

    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        // end_line is exclusive, the line of the next data_ word or the number of lines.
        // first_name starts at the end of the table, so a block without names has an empty range
        // there.
        blocks_[b].end_line = b + 1 < blocks_.size() ? blocks_[b + 1].line : n;
        blocks_[b].first_name = names_.size();
        blocks_[b].name_count = 0;
    }
    // Runs backwards so that the last write to first_name is the lowest index. A block is never
    // returned to once the next has opened, so its names stand together and first_name with
    // name_count describes them fully.
    for (std::size_t k = names_.size(); k-- > 0;) {
        Cif_Scan_Block& b = blocks_[names_[k].block];
        b.first_name = k;
        ++b.name_count;
    }
    next_same_.assign(names_.size(), none);
    std::unordered_map<std::string, std::size_t> last;
    // first_ holds the first place of a name and next_same_ leads from each place to the next. For
    // _a, _b, _A, first_ of "_a" is 0, next_same_[0] is 2 and next_same_[2] is none.
    for (std::size_t k = 0; k < names_.size(); ++k) {
        std::string key = lower(names_[k].name);
        const auto [it, fresh] = first_.try_emplace(key, k);
        if (!fresh) next_same_[last[key]] = k;
        last[std::move(key)] = k;
    }
    // Has to come last: the choice uses the block ranges and the name chains filled in above.
    structure_ = structure_block();
}

// `after` itself is excluded, and none starts from the beginning; a `block` of none searches the
// whole text. Feeding each result back in as `after` visits the matches in rising order until none
// comes back. A prefix search has to compare name by name, a full name goes through the hash
// table.
std::size_t Cif_Scan::find_next(std::size_t after, std::string_view name, std::size_t block, bool prefix) const {
    const std::size_t from = after == none ? 0 : after + 1;
    if (prefix) {
        std::size_t k = from, to = names_.size();
        if (block != none) {
            if (block >= blocks_.size()) return none;
            k = std::max(k, blocks_[block].first_name);
            to = blocks_[block].first_name + blocks_[block].name_count;
        }
        for (; k < to; ++k)
            if (starts_ci(names_[k].name, name)) return k;
        return none;
    }
    const auto it = first_.find(lower(name));
    if (it == first_.end()) return none;
    // The chain rises in index and so in block number, which lets the search stop at the first
    // place in a later block instead of following the chain to its end.
    std::size_t k = it->second;
    while (k != none && after != none && k <= after) k = next_same_[k];
    while (k != none && block != none && names_[k].block != block) k = names_[k].block > block ? none : next_same_[k];
    return k;
}

std::size_t Cif_Scan::find(std::string_view name, std::size_t block, bool prefix) const {
    return find_next(none, name, block, prefix);
}

// The block's own name comes first; only then are the global blocks asked that hold no atom sites
// (gives_to). Without a block find() has already searched everything.
std::size_t Cif_Scan::find_with_global(std::string_view name, std::size_t block, bool prefix) const {
    const std::size_t k = find(name, block, prefix);
    if (k != none || block == none) return k;
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (b != block && gives_to(b, block))
            if (const std::size_t g = find(name, b, prefix); g != none) return g;
    return none;
}

// The names stand in the order of their lines, which the binary search needs. The result is a
// half-open range of indices, with both ends equal for a line without names.
std::pair<std::size_t, std::size_t> Cif_Scan::names_on_line(std::size_t line) const {
    const auto lo = std::lower_bound(names_.begin(), names_.end(), line,
                                     [](const Cif_Scan_Name& nm, std::size_t l) { return nm.line < l; });
    auto hi = lo;
    while (hi != names_.end() && hi->line == line) ++hi;
    return {static_cast<std::size_t>(lo - names_.begin()), static_cast<std::size_t>(hi - names_.begin())};
}

std::size_t Cif_Scan::block_of_line(std::size_t line) const {
    const auto it = std::upper_bound(blocks_.begin(), blocks_.end(), line,
                                     [](std::size_t l, const Cif_Scan_Block& b) { return l < b.line; });
    if (it == blocks_.begin()) return none;
    return static_cast<std::size_t>(it - blocks_.begin()) - 1;
}

// The head block before the first data_ is not found even by an empty name; of several blocks with
// the same name the first is given.
std::size_t Cif_Scan::block_named(std::string_view name) const {
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (blocks_[b].opened && equal_ci(blocks_[b].name, name)) return b;
    return none;
}

std::size_t Cif_Scan::block_holding(std::string_view name, bool prefix) const {
    const std::size_t k = find(name, none, prefix);
    return k == none ? none : names_[k].block;
}

bool Cif_Scan::global(std::size_t block) const {
    return block < blocks_.size() && blocks_[block].opened && equal_ci(blocks_[block].name, "global");
}

// Either of the two names is enough. The further places of a name are tried as well, since its
// first one may lie outside the lines asked for; both ends of the range are inclusive.
bool Cif_Scan::holds_structure(std::size_t block, std::size_t from_line, std::size_t to_line) const {
    if (block >= blocks_.size()) return false;
    for (const std::string_view name : {"_atom_site_label", "_atom_site_fract_x"})
        for (std::size_t k = find(name, block); k != none; k = find_next(k, name, block))
            if (names_[k].line >= from_line && names_[k].line <= to_line) return true;
    return false;
}

// Among the blocks with a name in the range, the first with atom sites wins, then the first with a
// cell length, then the first not named global, then any. With data_global, data_a without a cell
// and data_b with one, and no atom sites, `first` is 0, `plain` 1 and `cell` 2, so data_b is
// chosen.
std::size_t Cif_Scan::structure_block(std::size_t from_line, std::size_t to_line) const {
    const auto in_range = [&](std::size_t k) { return names_[k].line >= from_line && names_[k].line <= to_line; };
    const auto holds = [&](std::size_t b, std::string_view name) {
        for (std::size_t k = find(name, b); k != none; k = find_next(k, name, b))
            if (in_range(k)) return true;
        return false;
    };
    std::size_t cell = none, plain = none, first = none;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Cif_Scan_Block& block = blocks_[b];
        bool named = false;
        for (std::size_t k = block.first_name; k < block.first_name + block.name_count && !named; ++k) named = in_range(k);
        if (!named) continue;
        // Atom sites make a structure's block, whatever the block is named.
        if (holds_structure(b, from_line, to_line)) return b;
        if (first == none) first = b;
        // A global block is remembered only as `first`, the last resort, so its cell data never
        // makes it the structure's block.
        if (global(b)) continue;
        if (plain == none) plain = b;
        if (cell == none && holds(b, "_cell_length_a")) cell = b;
    }
    if (cell != none) return cell;
    if (plain != none || first != none) return plain != none ? plain : first;
    // No names there: the first block the lines reach, one not named global first.
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (blocks_[b].line <= to_line && blocks_[b].end_line > from_line && !global(b)) return b;
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (blocks_[b].line <= to_line && blocks_[b].end_line > from_line) return b;
    return none;
}

// A block serves its own structure, and a global block serves the others too, unless it has atom
// sites and is thus a structure itself.
bool Cif_Scan::gives_to(std::size_t block, std::size_t structure, std::size_t from_line, std::size_t to_line) const {
    if (block >= blocks_.size() || structure == none) return false;
    return block == structure || (global(block) && !holds_structure(block, from_line, to_line));
}

bool Cif_Scan::for_structure(std::size_t k) const {
    return k < names_.size() && gives_to(names_[k].block, structure_);
}

// Pass the last result as `after` to get the next such loop. The name is compared as a prefix, so
// longer names that begin with it count too.
std::size_t Cif_Scan::reflection_loop(std::size_t after) const {
    static constexpr std::string_view sigma = "_refln_F_squared_sigma";
    for (std::size_t l = after == none ? 0 : after + 1; l < loops_.size(); ++l) {
        const Cif_Scan_Loop& loop = loops_[l];
        for (std::size_t k = loop.first_name; k < loop.first_name + loop.name_count; ++k)
            if (starts_ci(names_[k].name, sigma)) return l;
    }
    return none;
}

std::size_t Cif_Scan::reflection_block() const {
    const std::size_t l = reflection_loop();
    return l == none ? none : loops_[l].block;
}

std::size_t Cif_Scan::matrix_block() const {
    static constexpr std::string_view elements[] = {
        "_diffrn_orient_matrix_UB_11", "_diffrn_orient_matrix_UB_12", "_diffrn_orient_matrix_UB_13",
        "_diffrn_orient_matrix_UB_21", "_diffrn_orient_matrix_UB_22", "_diffrn_orient_matrix_UB_23",
        "_diffrn_orient_matrix_UB_31", "_diffrn_orient_matrix_UB_32", "_diffrn_orient_matrix_UB_33"};
    std::size_t part = none;
    // A block qualifies if it has at least one element itself and the global blocks supply the
    // rest: three here and six in data_global are enough. If no block gets all nine, the first
    // that holds some is given.
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        bool whole = true, own = false;
        for (const std::string_view name : elements) {
            own = own || find(name, b) != none;
            whole = whole && find_with_global(name, b) != none;
        }
        if (own && whole) return b;
        if (own && part == none) part = b;
    }
    return part;
}

std::size_t Cif_Scan::find_for_structure(std::string_view name, std::size_t from_line, std::size_t to_line,
                                         bool prefix) const {
    return find_for_structure({name}, from_line, to_line, prefix);
}

std::size_t Cif_Scan::find_for_structure(std::initializer_list<std::string_view> names, std::size_t from_line,
                                         std::size_t to_line, bool prefix) const {
    // The block for the whole text was chosen during the scan; only a narrower range needs a new
    // choice.
    const std::size_t block = from_line == 0 && to_line == none ? structure_ : structure_block(from_line, to_line);
    if (block == none) return none;
    const auto in_range = [&](std::size_t k) { return names_[k].line >= from_line && names_[k].line <= to_line; };
    const auto in_block = [&](std::size_t b) {
        for (const std::string_view name : names)
            for (std::size_t k = find(name, b, prefix); k != none; k = find_next(k, name, b, prefix))
                if (in_range(k)) return k;
        return none;
    };
    // The names are tried in the order given, but the block ranks above that order: a later name
    // in the structure's own block wins over an earlier one in a global block.
    if (const std::size_t k = in_block(block); k != none) return k;
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        if (b != block && gives_to(b, block, from_line, to_line))
            if (const std::size_t k = in_block(b); k != none) return k;
    return none;
}

bool Cif_Scan::loop_for_structure(std::initializer_list<std::string_view> names, Cif_Loop& loop, bool header_only,
                                  bool prefix, std::size_t from_line, std::size_t to_line) const {
    const std::size_t k = find_for_structure(names, from_line, to_line, prefix);
    if (k == none) return false;
    const Cif_Scan_Name& nm = names_[k];
    // The range of lines limits only where the name may stand; the loop it belongs to is read to
    // its own end.
    if (nm.loop != none) {
        loop = read_loop(nm.loop, header_only);
        return true;
    }
    // A pair: the one-row loop of the pairs of its run, in its block's lines alone.
    const Cif_Scan_Block& b = blocks_[nm.block];
    const std::size_t begin = b.opened ? b.line : 0;
    // to_line is inclusive, hence the + 1, which would wrap round to 0 if it were added to none.
    const std::size_t end = std::min(b.end_line, std::min(to_line == none ? lines_->size() : to_line + 1, lines_->size()));
    const std::size_t from = std::max(begin, std::min(from_line, end));
    const std::vector<std::string_view> part(lines_->begin() + static_cast<std::ptrdiff_t>(from),
                                             lines_->begin() + static_cast<std::ptrdiff_t>(end));
    Cif_Loop found;
    if (!Cif_Find_Loop(part, nm.name, found, false, header_only)) return false;
    // Cif_Find_Loop counted lines from the start of `part`. It filled a local loop, so the
    // caller's loop is unchanged when nothing is found.
    found.shift_lines(from);
    loop = std::move(found);
    return true;
}

// Only the last field opened at or before the line can hold it, as fields do not overlap. The
// lines of both ";" count as inside.
bool Cif_Scan::in_text_field(std::size_t line) const {
    const auto it = std::upper_bound(fields_.begin(), fields_.end(), line,
                                     [](std::size_t l, const Cif_Scan_Field& f) { return l < f.open; });
    if (it == fields_.begin()) return false;
    return line <= (it - 1)->close;
}

std::vector<bool> Cif_Scan::text_field_lines() const {
    std::vector<bool> in(lines_->size(), false);
    // The check against the size is needed for a field never closed, whose close is one past the
    // last line.
    for (const Cif_Scan_Field& f : fields_)
        for (std::size_t l = f.open; l <= f.close && l < in.size(); ++l) in[l] = true;
    return in;
}

std::string Cif_Scan::field_text(const Cif_Scan_Field& field) const {
    std::size_t closing = 0;
    return Cif_Text_Field_Value(*lines_, field.open, closing);
}

// Reads the loop again from its own lines, as far as the caller needs: the names, the first row or
// everything. The reader sees a copy that begins at the loop word, so its lines and columns are
// turned back into those of the text afterwards.
Cif_Loop Cif_Scan::read_loop(std::size_t index, bool header_only, bool first_row) const {
    const std::vector<std::string_view>& lines = *lines_;
    const Cif_Scan_Loop& l = loops_[index];
    const std::size_t n = lines.size();
    // The line where the loop ends is included, because values may stand on it before the token
    // that ended the loop.
    const std::size_t end = std::min(n, l.end_line + 1);
    std::vector<std::string_view> part;
    Cif_Loop loop;
    const auto read = [&](std::size_t to) {
        part.assign(lines.begin() + static_cast<std::ptrdiff_t>(l.line), lines.begin() + static_cast<std::ptrdiff_t>(to));
        part[0] = part[0].substr(l.column);
        loop = Cif_Read_Loop(part, 0, header_only);
    };
    if (header_only && l.line < n) {
        read(std::min(end, std::max(l.rows_line, l.line) + 1));
    } else if (first_row && l.line < n) {
        // Reads a growing piece so that a long loop is not read whole for one row. If the rows
        // begin 10 lines below the loop word, 74 lines are tried, then 296, then 1184, until a row
        // is found, the loop ends within the piece or its last line is reached.
        for (std::size_t span = l.rows_line - l.line + 64;; span *= 4) {
            const std::size_t to = std::min(end, l.line + span);
            read(to);
            if (loop.rows() > 0 || loop.end_line < part.size() || to == end) break;
        }
    } else if (l.line < n) {
        read(end);
    }
    for (std::size_t k = 0; k < loop.value_lines.size(); ++k)
        if (loop.value_lines[k] == 0) loop.value_columns[k] += l.column;
    if (loop.rows_line == 0 && !part.empty()) loop.rows_column += l.column;
    for (std::size_t& x : loop.value_lines) x += l.line;
    for (std::size_t& x : loop.name_lines) x += l.line;
    for (std::size_t& x : loop.broken_lines) x += l.line;
    loop.first_line += l.line;
    // A loop read over part of the lines ends where the loop does (the lines at the end).
    loop.rows_line = loop.rows_line >= part.size() ? l.rows_line : loop.rows_line + l.line;
    // An end at or past the end of the part means that the reader ran out of lines, so the place
    // found by the scan is used. A first-row read keeps the end of the piece it read.
    loop.end_line = loop.end_line >= part.size() ? (first_row ? loop.end_line + l.line : l.end_line)
                                                 : loop.end_line + l.line;
    loop.error_line += l.line;
    // The names a loop without a whole row hands on are none of its own.
    if (loop.names.size() > l.name_count) {
        loop.names.resize(l.name_count);
        loop.name_lines.resize(l.name_count);
    }
    return loop;
}

// For a looped name this gives the value in the first row. Without a value the item is returned
// with an empty text and its places on the name's line; k must be a valid index.
Cif_Item Cif_Scan::item(std::size_t k) const {
    const std::vector<std::string_view>& lines = *lines_;
    const Cif_Scan_Name& nm = names_[k];
    Cif_Item it;
    it.name_line = it.value_line = it.end_line = nm.line;
    if (nm.loop != none) {
        it.looped = true;
        const Cif_Scan_Loop& l = loops_[nm.loop];
        if (l.rows() == 0) return it;
        const Cif_Loop loop = read_loop(nm.loop, false, true);
        const std::size_t c = k - l.first_name;
        if (loop.rows() == 0 || c >= loop.names.size()) return it;
        const std::size_t v = loop.value_lines[c];
        const std::size_t col = loop.value_columns[c];
        it.value_line = it.end_line = v;
        it.value_column = col;
        if (col == 0 && Cif_Text_Field_Delimiter(lines[v])) {
            it.quoted = it.text_field = true;
            // The fields are in the order of their opening lines, so the one opened at the value's
            // line is found by halving.
            const auto f = std::lower_bound(fields_.begin(), fields_.end(), v,
                                            [](const Cif_Scan_Field& x, std::size_t o) { return x.open < o; });
            if (f != fields_.end() && f->open == v) {
                it.value = field_text(*f);
                it.end_line = f->close;
            }
            return it;
        }
        it.quoted = col < lines[v].size() && (lines[v][col] == '\'' || lines[v][col] == '"');
        it.value = loop.values[c];
        return it;
    }
    if (!nm.has_value) return it;
    it.value_line = nm.value_line;
    it.value_column = nm.value_column;
    it.end_line = nm.end_line;
    it.quoted = nm.quoted;
    it.text_field = nm.text_field;
    if (nm.text_field) {
        it.value = field_text(fields_[nm.field]);
        return it;
    }
    const std::string_view line = lines[nm.value_line];
    // Drops both quotes: in "_a 'x y'" the value runs from 3 to 8, so the cut starts at 4 and
    // takes 8 - 3 - 2 = 3 characters.
    if (nm.quoted) it.value.assign(line.substr(nm.value_column + 1, nm.value_end - nm.value_column - 2));
    else it.value.assign(line.substr(nm.value_column, nm.value_end - nm.value_column));
    return it;
}

// Takes the first matching name on the line; when there is none, `item` is left as it was.
bool Cif_Item_Value(const Cif_Scan& scan, std::size_t at, std::string_view name, Cif_Item& item, bool prefix) {
    const auto [from, to] = scan.names_on_line(at);
    for (std::size_t k = from; k < to; ++k) {
        const std::string_view n = scan.names()[k].name;
        if (prefix ? starts_ci(n, name) : equal_ci(n, name)) {
            item = scan.item(k);
            return true;
        }
    }
    return false;
}

std::string Cif_Text_Trimmed(std::string_view text) {
    std::vector<std::string_view> kept;
    // The comparison includes the size so that the part after a final line end, or an empty text,
    // is still one (empty) line; from then passes the size and the loop ends.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t to = text.find('\n', from);
        if (to == std::string_view::npos) to = text.size();
        std::string_view part = text.substr(from, to - from);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        kept.push_back(part);
        from = to + 1;
    }
    const auto is_blank = [](std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; };
    while (!kept.empty() && is_blank(kept.back())) kept.pop_back();
    std::size_t first = 0;
    while (first < kept.size() && is_blank(kept[first])) ++first;
    std::string value;
    for (std::size_t k = first; k < kept.size(); ++k) {
        if (k > first) value += '\n';
        value += kept[k];
    }
    // Indentation is removed only if a single line is left: "\n  abc  \n" becomes "abc", while
    // "a\n  b" keeps the blanks before "b", where they may be layout. That line is not blank, so a
    // character to stop at is found.
    if (kept.size() - first == 1) value.erase(0, value.find_first_not_of(' '));
    return value;
}

}  // namespace Text_Tools
