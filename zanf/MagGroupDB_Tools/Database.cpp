// Making and releasing the database arrays, and reading the database text file.
#include <charconv>
#include <string>
#include <string_view>

#include "base/Env.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/MagGroupDB_Tools.h"
#include "zanf/Text_Tools.h"

namespace MagGroupDB_Tools {

namespace {

// Hands each of the 44 arrays to f with its text width, so that making and releasing work from one
// list. The arrays have different types, hence f must be generic. The width is 0 for integer
// arrays, which ignore it; for texts it must equal the width used in the reader below and in
// Cache.cpp. An array left out of this list would still have null storage once magdb_loaded is
// true, and its first use would go through that null pointer.
template <class F>
void each_array(F&& f) {
    f(nonhex_op_name, 8);
    f(nonhex_op_text, 10);
    f(nonhex_op_rot, 0);
    f(hex_op_name, 8);
    f(hex_op_text, 10);
    f(hex_op_rot, 0);
    f(bns_number, 12);
    f(bns_number_pair, 0);
    f(bns_symbol, 14);
    f(og_number, 12);
    f(og_number_triple, 0);
    f(og_symbol, 14);
    f(uni_symbol, 27);
    f(magtype, 0);
    f(bnsog_point_op, 0);
    f(bnsog_origin, 0);
    f(bnsog_origin_denom, 0);
    f(n_ops, 0);
    f(n_wyckoff, 0);
    f(wyckoff_npos, 0);
    f(wyckoff_multiplicity, 0);
    f(wyckoff_letter, 1);
    f(n_bns_lattice, 0);
    f(bns_lattice, 0);
    f(bns_lattice_denom, 0);
    f(bns_op_point, 0);
    f(bns_op_transl, 0);
    f(bns_op_transl_denom, 0);
    f(bns_op_time_rev, 0);
    f(bns_wyck_transl, 0);
    f(bns_wyck_transl_denom, 0);
    f(bns_wyck_rot, 0);
    f(bns_wyck_moment, 0);
    f(n_og_lattice, 0);
    f(og_lattice, 0);
    f(og_lattice_denom, 0);
    f(og_op_point, 0);
    f(og_op_transl, 0);
    f(og_op_transl_denom, 0);
    f(og_op_time_rev, 0);
    f(og_wyck_transl, 0);
    f(og_wyck_transl_denom, 0);
    f(og_wyck_rot, 0);
    f(og_wyck_moment, 0);
}

// Free-format records over the whole file held in memory: each record starts on a new line,
// its values may run over several lines, and what follows its last value is skipped.
class Records {
public:
    // Keeps only a view, and the words handed out point into the same characters, so the text must
    // outlive this object and stay unchanged.
    explicit Records(std::string_view text) : s_(text) {}

    // Moves to the start of the next line unless the cursor already stands on one.
    void next_record() {
        // Only the first call stays where it is. Any later call gives up the rest of the current
        // line, even if nothing of it was read, so two calls in a row pass over one whole line.
        if (started_) {
            while (p_ < s_.size() && s_[p_] != '\n') ++p_;
            // A last line without a newline leaves the cursor at the end, where the next word
            // fails.
            if (p_ < s_.size()) ++p_;
        }
        started_ = true;
    }
    // Gives the next value, crossing line ends when needed. Runs of separators count as one, so
    // "1,,2" gives two values and no empty one between them. False means the end of the text or a
    // quote that is never closed.
    bool word(std::string_view& out) {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == ',' || s_[p_] == '\t' ||
                                  s_[p_] == '\n' || s_[p_] == '\r'))
            ++p_;
        if (p_ >= s_.size()) return false;
        const char c = s_[p_];
        // A quoted value may hold blanks and commas and may be empty; it ends at the next quote of
        // the same kind, so the other kind can stand inside it.
        if (c == '"' || c == '\'') {
            const std::size_t end = s_.find(c, p_ + 1);
            if (end == std::string_view::npos) return false;
            out = s_.substr(p_ + 1, end - p_ - 1);
            p_ = end + 1;
            return true;
        }
        const std::size_t b = p_;
        while (p_ < s_.size() && s_[p_] != ' ' && s_[p_] != ',' && s_[p_] != '\t' &&
               s_[p_] != '\n' && s_[p_] != '\r')
            ++p_;
        out = s_.substr(b, p_ - b);
        return true;
    }
    bool integer(int& v) {
        std::string_view w;
        if (!word(w)) return false;
        // from_chars accepts a minus sign but no plus sign.
        if (!w.empty() && w.front() == '+') w.remove_prefix(1);
        const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be the number: "12" passes, while "1.5", "3/4", an empty word and a
        // value too large for int fail.
        return r.ec == std::errc{} && r.ptr == w.data() + w.size();
    }
    // Stores exactly width characters, the same form that allocate gives the unread fields.
    bool text(std::string& field, std::size_t width) {
        std::string_view w;
        if (!word(w)) return false;
        field = base::pad(base::cut(w, width), width);
        return true;
    }
    // Nine integers of a matrix, row by row (rows true) or column by column.
    template <class M>
    bool matrix(M&& at, bool rows) {
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) {
                // Read into a local first, so a bad value leaves its element of the matrix
                // untouched. The second of the nine values goes to (1,2) when rows is true and to
                // (2,1) when it is false.
                int v;
                if (!integer(v)) return false;
                (rows ? at(a, b) : at(b, a)) = v;
            }
        return true;
    }

private:
    std::string_view s_;
    std::size_t p_ = 0;
    bool started_ = false;
};

// Right-aligned to at least two characters for the messages: 7 gives " 7", 1651 stays "1651".
std::string group_number(int g) {
    std::string s = std::to_string(g);
    return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
}

void set_error(std::string message) {
    magdb_error = true;
    magdb_error_message = base::cut(message, 256);
}

// Kept apart because a value that cannot be read and a count above its extent lead to different
// messages.
enum class Step { Ok, Unreadable, OutOfRange };

}  // namespace

// The four arrays of one description are indexed by the same p, j and g, so they are reserved
// together with the same count.
void reserve_positions(bool og, int j, int g, int count) {
    if (og) {
        og_wyck_transl.reserve(j, g, count);
        og_wyck_transl_denom.reserve(j, g, count);
        og_wyck_rot.reserve(j, g, count);
        og_wyck_moment.reserve(j, g, count);
    } else {
        bns_wyck_transl.reserve(j, g, count);
        bns_wyck_transl_denom.reserve(j, g, count);
        bns_wyck_rot.reserve(j, g, count);
        bns_wyck_moment.reserve(j, g, count);
    }
}

namespace {

// One description (operators, lattice, sites with positions) of group g.
template <class Op, class Lat, class Pos>
Step read_description(Records& r, int g, bool og, Op&& op, Lat&& lat, int& lattice_count, Pos&& pos) {
    // n_ops, n_wyckoff, wyckoff_npos, wyckoff_multiplicity and wyckoff_letter exist once per
    // group, not once per description. For a type-4 group the OG pass therefore replaces what the
    // BNS pass stored in them.
    r.next_record();
    if (!r.integer(n_ops(g))) return Step::Unreadable;
    const int n = n_ops(g);
    // Each count is checked before its loop, so nothing is stored past an extent; 96 operators
    // pass, 97 end the read.
    if (n > Max_Ops) return Step::OutOfRange;
    // All operators form one record: there is no move to a new line between them, so they may
    // share lines or run over several.
    r.next_record();
    for (int k = 1; k <= n; ++k)
        if (!op(k)) return Step::Unreadable;
    r.next_record();
    if (!r.integer(lattice_count)) return Step::Unreadable;
    const int l = lattice_count;
    if (l > Max_Lattice) return Step::OutOfRange;
    // With a count of 0 this call and the one after the loop still pass over one line, so the file
    // needs a line here, if only a blank one, before the number of sites.
    r.next_record();
    for (int v = 1; v <= l; ++v)
        if (!lat(v)) return Step::Unreadable;
    r.next_record();
    if (!r.integer(n_wyckoff(g))) return Step::Unreadable;
    const int w = n_wyckoff(g);
    if (w > Max_Sites) return Step::OutOfRange;
    for (int j = 1; j <= w; ++j) {
        r.next_record();
        int p = 0;
        if (!r.integer(p)) return Step::Unreadable;
        if (p > Max_Pos) return Step::OutOfRange;
        wyckoff_npos(j, g) = p;
        // Must come before the first pos call: a store into an unreserved site would take all 96
        // slots instead of p.
        reserve_positions(og, j, g, p);
        if (!r.integer(wyckoff_multiplicity(j, g)) || !r.text(wyckoff_letter(j, g), 1))
            return Step::Unreadable;
        // Unlike operators and lattice vectors, each position starts its own record.
        for (int q = 1; q <= p; ++q) {
            r.next_record();
            if (!pos(q, j)) return Step::Unreadable;
        }
    }
    return Step::Ok;
}

}  // namespace

// Sets up storage only; the texts are blank and the integers undefined until a reader fills them.
// uni_symbol is not in the binary cache, so it stays blank if only the cache is read.
void Make_Mag_Database() {
    if (magdb_loaded) return;
    each_array([](auto& a, std::size_t width) { a.allocate(width); });
    magdb_loaded = true;
}

// References into the arrays dangle after this call.
void Free_Mag_Database() {
    if (!magdb_loaded) return;
    each_array([](auto& a, std::size_t) { a.release(); });
    magdb_loaded = false;
}

// Errors are reported only through magdb_error. A failure before parsing leaves the arrays as they
// were; one during parsing leaves the groups already read in place and magdb_loaded true, so
// callers must test magdb_error and not magdb_loaded.
void Read_Mag_Database() {
    magdb_error = false;
    magdb_error_message.clear();
    const int unit = Text_Tools::Free_Logical_Unit();
    const std::string root = base::trim(base::get_env("KESTRANE"));
    if (base::is_blank(root)) {
        set_error(" => The KESTRANE environment variable is not defined! \r\n"
                  "    This is needed for localizing the data base: magnetic_data.txt\r\n"
                  "    that should be within the %KESTRANE%/Databases directory");
        return;
    }
    // A value already ending in a separator gets no second one.
    const char last = root.back();
    const std::string name =
        root + ((last == '/' || last == '\\') ? "" : "/") + "Databases/magnetic_data.txt";
    std::string content;
    // The test for a negative unit comes first, so open_unit is not called without a usable unit.
    if (unit < 0 || base::open_unit(unit, name, base::OpenMode::Old) != 0) {
        set_error("     Error opening the data base: " + name);
        return;
    }
    const int status = base::read_unit_content(unit, content);
    // Closed before the status is tested and before parsing starts, so none of the returns below
    // has a unit to close.
    base::close_unit(unit);
    if (status != 0) {
        set_error("     Error opening the data base: " + name);
        return;
    }
    if (!magdb_loaded) Make_Mag_Database();
    magdb_error = false;

    Records r(content);
    for (int hex = 0; hex < 2; ++hex) {
        const int count = hex ? 24 : 48;
        const std::string kind = hex ? "hexagonal" : "nonhexagonal";
        for (int n = 1; n <= count; ++n) {
            r.next_record();
            int number = 0;
            std::string& name8 = hex ? hex_op_name(n) : nonhex_op_name(n);
            std::string& text10 = hex ? hex_op_text(n) : nonhex_op_text(n);
            const bool ok = r.integer(number) && r.text(name8, 8) && r.text(text10, 10) &&
                            r.matrix([&](int a, int b) -> int& {
                                return hex ? hex_op_rot(a, b, n) : nonhex_op_rot(a, b, n);
                            }, true);
            if (!ok) {
                set_error("Error reading " + kind + " point operators for i = " + group_number(n));
                return;
            }
            // The position in the file serves as the index, so the number printed there must agree
            // with it; a line lost after operator 4 would show up as 6 where 5 is expected.
            if (number != n) {
                set_error("Error in numbering of " + kind + " point operators");
                return;
            }
        }
    }

    for (int g = 1; g <= Num_Groups; ++g) {
        r.next_record();
        // The && chain reads from left to right and so fixes the field order of the record; the
        // UNI label stands between the BNS number and the BNS symbol.
        if (!(r.integer(bns_number_pair(1, g)) && r.integer(bns_number_pair(2, g)) &&
              r.text(bns_number(g), 12) && r.text(uni_symbol(g), 27) && r.text(bns_symbol(g), 14) &&
              r.integer(og_number_triple(1, g)) && r.integer(og_number_triple(2, g)) &&
              r.integer(og_number_triple(3, g)) && r.text(og_number(g), 12) &&
              r.text(og_symbol(g), 14))) {
            set_error("Error reading labels for MSG = " + group_number(g));
            return;
        }
        r.next_record();
        if (!r.integer(magtype(g))) {
            set_error("Error reading magtype for MSG = " + group_number(g));
            return;
        }
        // Only type 4 has the BNS-to-OG record and a second description in the file, so this flag
        // also keeps the reader in step with the records.
        const bool type4 = magtype(g) == 4;
        if (type4) {
            r.next_record();
            if (!(r.matrix([&](int a, int b) -> int& { return bnsog_point_op(a, b, g); }, false) &&
                  r.integer(bnsog_origin(1, g)) && r.integer(bnsog_origin(2, g)) &&
                  r.integer(bnsog_origin(3, g)) && r.integer(bnsog_origin_denom(g)))) {
                set_error("Error reading bnsog_point_op, bnsog_origin and bnsog_origin_denom for MSG = " +
                          group_number(g));
                return;
            }
        }
        // Returns true when the caller must stop. The description is named only for unreadable
        // values; a count out of range gives the same message for both.
        const auto report = [&](Step s, const char* which) {
            if (s == Step::Ok) return false;
            if (s == Step::OutOfRange)
                set_error("Count out of range in the data base for MSG = " + group_number(g));
            else
                set_error(std::string("Error reading the ") + which + " description for MSG = " +
                          group_number(g));
            return true;
        };
        // The lambdas choose the target arrays and the field order: 6 integers per operator, 4 per
        // lattice vector, and 22 per position, being 3 + 1 for the translation and 9 for each of
        // the two matrices. n_bns_lattice(g) is passed by reference, so the count lands in the
        // array itself.
        Step s = read_description(
            r, g, false,
            [&](int k) {
                return r.integer(bns_op_point(k, g)) && r.integer(bns_op_transl(1, k, g)) &&
                       r.integer(bns_op_transl(2, k, g)) && r.integer(bns_op_transl(3, k, g)) &&
                       r.integer(bns_op_transl_denom(k, g)) && r.integer(bns_op_time_rev(k, g));
            },
            [&](int v) {
                return r.integer(bns_lattice(1, v, g)) && r.integer(bns_lattice(2, v, g)) &&
                       r.integer(bns_lattice(3, v, g)) && r.integer(bns_lattice_denom(v, g));
            },
            n_bns_lattice(g),
            [&](int p, int j) {
                return r.integer(bns_wyck_transl(1, p, j, g)) && r.integer(bns_wyck_transl(2, p, j, g)) &&
                       r.integer(bns_wyck_transl(3, p, j, g)) && r.integer(bns_wyck_transl_denom(p, j, g)) &&
                       r.matrix([&](int a, int b) -> int& { return bns_wyck_rot(a, b, p, j, g); }, false) &&
                       r.matrix([&](int a, int b) -> int& { return bns_wyck_moment(a, b, p, j, g); }, false);
            });
        if (report(s, "BNS")) return;
        // For the other types the OG lattice, operator and position arrays are not written here,
        // so their contents must not be used without checking magtype.
        if (!type4) continue;
        s = read_description(
            r, g, true,
            [&](int k) {
                return r.integer(og_op_point(k, g)) && r.integer(og_op_transl(1, k, g)) &&
                       r.integer(og_op_transl(2, k, g)) && r.integer(og_op_transl(3, k, g)) &&
                       r.integer(og_op_transl_denom(k, g)) && r.integer(og_op_time_rev(k, g));
            },
            [&](int v) {
                return r.integer(og_lattice(1, v, g)) && r.integer(og_lattice(2, v, g)) &&
                       r.integer(og_lattice(3, v, g)) && r.integer(og_lattice_denom(v, g));
            },
            n_og_lattice(g),
            [&](int p, int j) {
                return r.integer(og_wyck_transl(1, p, j, g)) && r.integer(og_wyck_transl(2, p, j, g)) &&
                       r.integer(og_wyck_transl(3, p, j, g)) && r.integer(og_wyck_transl_denom(p, j, g)) &&
                       r.matrix([&](int a, int b) -> int& { return og_wyck_rot(a, b, p, j, g); }, false) &&
                       r.matrix([&](int a, int b) -> int& { return og_wyck_moment(a, b, p, j, g); }, false);
            });
        if (report(s, "OG")) return;
    }
    magdb_error = false;
}

}  // namespace MagGroupDB_Tools
