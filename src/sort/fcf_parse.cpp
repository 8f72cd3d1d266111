// Reading an Fo/Fc file once: the header scan, the reflection lines, the output names.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/sort/fcf_internal.h"
#include "src/sort/read_shared.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace FCF_ANALYSIS_PARTS {

namespace {

// The file is read in blocks of this size and its lines are taken where they lie.
constexpr std::size_t kBlock = std::size_t{1} << 18;

bool is_blank_char(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The next blank-separated token from pos: its start, with pos left at its end (pos == start
// at the end of the line).
std::size_t next_token(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && is_blank_char(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !is_blank_char(line[pos])) ++pos;
    return start;
}

bool int_token(std::string_view line, std::size_t& pos, int& v) {
    const std::size_t start = next_token(line, pos);
    return pos > start && REFLECTION_READER::quick_int_field(line, start, pos - start, v);
}

bool real_token(std::string_view line, std::size_t& pos, float& v) {
    const std::size_t start = next_token(line, pos);
    return pos > start && REFLECTION_READER::quick_real_field(line, start, pos - start, 0, v);
}

// The lines of an open file, read in large blocks and handed out in place, whole (without the
// line end and one trailing CR); a line longer than a block grows it.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file), buffer_(kBlock) {}

    // False at the end of the file.
    bool next(std::string_view& line) {
        for (;;) {
            const char* start = buffer_.data() + begin_;
            const std::size_t held = end_ - begin_;
            std::size_t len = held;
            if (const void* nl = std::memchr(start, '\n', held)) {
                len = static_cast<std::size_t>(static_cast<const char*>(nl) - start);
                begin_ += len + 1;
            } else if (at_end_) {
                if (held == 0) return false;
                begin_ = end_;  // the last line has no line end
            } else {
                refill();
                continue;
            }
            consumed_ += held - (end_ - begin_);
            if (len > 0 && start[len - 1] == '\r') --len;
            line = std::string_view(start, len);
            return true;
        }
    }

    // Bytes of the file handed out so far.
    std::size_t consumed() const { return consumed_; }

private:
    void refill() {
        const std::size_t held = end_ - begin_;
        if (begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, held);
        begin_ = 0;
        end_ = held;
        if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
        const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        if (got == 0) at_end_ = true;
        end_ += got;
    }

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0, consumed_ = 0;
    bool at_end_ = false;
};

}  // namespace

// The plain road: blank-separated tokens of the plain forms (an optional sign and digits; reals
// with at most 8 digits and one point), decoded by the fixed-field decoders of the reflection
// readers, which give the free-format reader's values for them. Anything else (commas, quotes,
// "/", repeat counts, exponents, "?", ".") is left to the free-format reader.
bool fast_parse_reflection_line(std::string_view line, ListType type, FcfRecord& rec) {
    std::size_t pos = 0;
    if (!int_token(line, pos, rec.h) || !int_token(line, pos, rec.k) || !int_token(line, pos, rec.l)) return false;
    float v[6];
    const int nread = type == ListType::list8 ? 6 : type == ListType::list6 ? 4 : 3;
    for (int i = 0; i < nread; ++i)
        if (!real_token(line, pos, v[i])) return false;
    switch (type) {
        case ListType::list4: {
            // The status flag: any text the free-format reader takes whole as one item.
            const std::size_t start = next_token(line, pos);
            if (pos == start) return false;
            for (std::size_t i = start; i < pos; ++i) {
                const char c = line[i];
                if (c == ',' || c == '\'' || c == '"' || c == '/' || c == '*') return false;
            }
            rec.f2c = v[0];
            rec.f2 = v[1];
            rec.sig_f2 = v[2];
            break;
        }
        case ListType::list6:
            rec.f2 = v[0];
            rec.sig_f2 = v[1];
            rec.f2c = v[2] * v[2];
            break;
        case ListType::list8:
            rec.f2 = v[0];
            rec.sig_f2 = v[1];
            rec.f2c = v[2];
            rec.d = v[4];
            rec.shelx_sig = v[5];
            break;
        case ListType::none: return false;
    }
    return true;
}

bool free_parse_reflection_line(std::string_view line, ListType type, FcfRecord& rec) {
    base::FreeReader r(line, base::FreeReader::InPlace{});
    r.read(rec.h);
    r.read(rec.k);
    r.read(rec.l);
    float v[6] = {};
    std::string flag;
    switch (type) {
        case ListType::list4:
            for (int i = 0; i < 3; ++i) r.read(v[i]);
            r.read(flag);
            if (r.status() != 0 || r.ended_by_slash()) return false;
            rec.f2c = v[0];
            rec.f2 = v[1];
            rec.sig_f2 = v[2];
            return true;
        case ListType::list6:
            for (int i = 0; i < 4; ++i) r.read(v[i]);
            if (r.status() != 0 || r.ended_by_slash()) return false;
            rec.f2 = v[0];
            rec.sig_f2 = v[1];
            rec.f2c = v[2] * v[2];
            return true;
        case ListType::list8:
            for (int i = 0; i < 6; ++i) r.read(v[i]);
            if (r.status() != 0 || r.ended_by_slash()) return false;
            rec.f2 = v[0];
            rec.sig_f2 = v[1];
            rec.f2c = v[2];
            rec.d = v[4];
            rec.shelx_sig = v[5];
            return true;
        case ListType::none: return false;
    }
    return false;
}

bool parse_reflection_line(std::string_view line, ListType type, FcfRecord& rec) {
    if (fast_parse_reflection_line(line, type, rec)) return true;
    rec = FcfRecord{};
    return free_parse_reflection_line(line, type, rec);
}

namespace {

// The loop items of each list type in the order the reflection lines give their values.
constexpr std::string_view kItems4[] = {"_refln_index_h", "_refln_index_k", "_refln_index_l",
                                        "_refln_F_squared_calc", "_refln_F_squared_meas", "_refln_F_squared_sigma",
                                        "_refln_observed_status"};
constexpr std::string_view kItems6[] = {"_refln_index_h", "_refln_index_k", "_refln_index_l",
                                        "_refln_F_squared_meas", "_refln_F_squared_sigma", "_refln_F_calc",
                                        "_refln_phase_calc"};
constexpr std::string_view kItems8[] = {"_refln_index_h", "_refln_index_k", "_refln_index_l",
                                        "_refln_F_squared_meas", "_refln_F_squared_sigma", "_refln_F_squared_calc",
                                        "_shelx_F_squared_multiplier", "_refln_d_spacing", "_shelx_refinement_sigma"};

std::span<const std::string_view> items_of(ListType type) {
    switch (type) {
        case ListType::list4: return kItems4;
        case ListType::list6: return kItems6;
        case ListType::list8: return kItems8;
        case ListType::none: break;
    }
    return {};
}

bool finite_values(const FcfRecord& r) {
    return std::isfinite(r.f2) && std::isfinite(r.sig_f2) && std::isfinite(r.f2c) && std::isfinite(r.d) &&
           std::isfinite(r.shelx_sig);
}

// The text of word `index` (0-based) of the line.
std::string_view word_at(std::string_view line, std::size_t index) {
    std::size_t pos = 0, start = 0;
    for (std::size_t i = 0; i <= index; ++i) start = next_token(line, pos);
    return line.substr(start, pos - start);
}

}  // namespace

std::string weightless_value(std::string_view line, ListType type, const FcfRecord& rec) {
    const std::span<const std::string_view> items = items_of(type);
    const std::size_t sigma = type == ListType::list4 ? 5 : 4;
    const auto said = [&](std::size_t i) {
        return std::string(items[i]) + " \"" + std::string(word_at(line, i)) +
               "\" is not above 0: the reflection has no weight";
    };
    if (!(rec.sig_f2 > 0.0f)) return said(sigma);
    if (type == ListType::list8 && !(rec.shelx_sig > 0.0f)) return said(8);
    return {};
}

std::string unreadable_value(std::string_view line, ListType type) {
    const std::span<const std::string_view> items = items_of(type);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t start = next_token(line, pos);
        if (pos == start) return "the line ends before " + std::string(items[i]);
        const std::string_view word = line.substr(start, pos - start);
        const bool last_word = type == ListType::list4 && i + 1 == items.size();  // the status flag is a word
        if (last_word) break;
        // Separators and repeat counts of the free format: the words are no values of their own.
        if (word.find_first_of(",/*'\"") != std::string_view::npos) return {};
        bool ok = false;
        if (i < 3) {
            int v = 0;
            ok = base::read_free(word, v) == 0;
        } else {
            float v = 0.0f;
            ok = base::read_free(word, v) == 0 && std::isfinite(v);
        }
        if (!ok) return std::string(items[i]) + " \"" + std::string(word) + "\" is no number";
    }
    return {};
}

FcfFile read_fcf_file(const std::string& name) {
    FcfFile f;
    const std::optional<std::string> path = base::resolve_existing(name);
    std::FILE* file = path ? std::fopen(path->c_str(), "rb") : nullptr;
    if (!file) return f;
    f.opened = true;
    LineReader lines(file);

    std::string_view line;
    // Header: the first line that, less its leading blanks, begins with one of the items.
    bool any_line = false;
    while (lines.next(line)) {
        any_line = true;
        ++f.NL;
        const std::size_t first = line.find_first_not_of(' ');
        const std::string_view s = first == std::string_view::npos ? std::string_view() : line.substr(first);
        if (s.starts_with("_refln_observed_status")) {
            f.type = ListType::list4;
        } else if (s.starts_with("_shelx_refinement_sigma")) {
            f.type = ListType::list8;
        } else if (s.starts_with("_refln_F_calc")) {
            // One more header line, whatever it holds.
            if (!lines.next(line)) break;
            ++f.NL;
            f.type = ListType::list6;
        }
        if (f.type != ListType::none) break;
    }
    f.empty = !any_line;
    if (f.type != ListType::none) {
        // Room for one reflection per 40 characters after the header (the refinement
        // program's lines are longer), so that the records are placed once.
        const std::optional<std::int64_t> size = base::file_size(*path);
        const std::size_t rest = size && static_cast<std::size_t>(*size) > lines.consumed()
                                     ? static_cast<std::size_t>(*size) - lines.consumed()
                                     : 0;
        f.records.reserve(rest / 40 + 1);
        FcfRecord rec;
        int line_number = f.NL;
        bool rows = false;
        while (lines.next(line)) {
            ++line_number;
            // A row begins with its h; any other line is looked at as CIF: blank lines and
            // comments are white space among the rows, and the loop ends at the next item, loop
            // or block (names of the header before the first row aside).
            const std::size_t first = line.find_first_not_of(" \t");
            const char c = first == std::string_view::npos ? ' ' : line[first];
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+')) {
                if (Text_Tools::Cif_Line_Before_Comment(line).empty()) continue;
                if (Text_Tools::Cif_Line_Ends_Loop(line) && (rows || c != '_')) break;
                if (!rows && c == '_') continue;
            }
            rows = true;
            if (parse_reflection_line(line, f.type, rec) && finite_values(rec)) {
                std::string why = weightless_value(line, f.type, rec);
                if (why.empty()) {
                    f.records.push_back(rec);
                    continue;
                }
                ++f.weightless;
                if (f.unreadable_lines.size() < FcfFile::kUnreadableNamed)
                    f.unreadable_lines.push_back({line_number, std::move(why)});
                continue;
            }
            ++f.unreadable;
            if (f.unreadable_lines.size() < FcfFile::kUnreadableNamed) {
                std::string why = unreadable_value(line, f.type);
                // A line whose words each read but not as one reflection (a "/" or a
                // repeat count among them).
                if (why.empty()) why = "its values cannot be read as one reflection";
                f.unreadable_lines.push_back({line_number, std::move(why)});
            }
        }
    }
    std::fclose(file);
    return f;
}

std::string fcf_output_name(std::string_view name, std::string_view tail) {
    const std::string_view n = base::trim_view(name);
    const std::size_t slash = n.rfind('/');
    const std::size_t from = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = n.find('.', from);
    std::string out(dot == std::string_view::npos ? n : n.substr(0, dot));
    out += tail;
    return out;
}

std::string omit_entry(int h, int k, int l) {
    // Built in place: a screen of a bad refinement makes one entry per reflection.
    std::string s;
    s.reserve(32);
    s = "     OMIT  ";
    base::append_I(s, h, 4);
    base::append_I(s, k, 4);
    base::append_I(s, l, 4);
    s.resize(32, ' ');
    return s;
}

}  // namespace FCF_ANALYSIS_PARTS
