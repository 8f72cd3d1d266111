// Reading an Fo/Fc file once: the header scan, the reflection lines, the output names.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/sort_fcf_internal.h"

namespace FCF_ANALYSIS_PARTS {

namespace {

constexpr std::size_t kLineLength = 256;

bool is_blank_char(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The next blank-separated token from pos; empty at the end of the line.
std::string_view next_token(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && is_blank_char(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !is_blank_char(line[pos])) ++pos;
    return line.substr(start, pos - start);
}

template <class T>
bool whole_number(std::string_view token, T& v) {
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    const auto r = std::from_chars(token.data(), end, v);
    return r.ec == std::errc() && r.ptr == end;
}

// The plain road: blank-separated tokens that std::from_chars takes whole. Anything else
// (commas, quotes, "/", repeat counts, signs or exponents of the Fortran kinds) goes to the
// free-format reader, which gives the same values for the plain forms.
bool fast_parse(std::string_view line, ListType type, FcfRecord& rec) {
    for (const char c : line)
        if (c == ',' || c == '\'' || c == '"' || c == '/' || c == '*') return false;
    std::size_t pos = 0;
    if (!whole_number(next_token(line, pos), rec.h) || !whole_number(next_token(line, pos), rec.k) ||
        !whole_number(next_token(line, pos), rec.l))
        return false;
    float v[6];
    const int nreal = type == ListType::list8 ? 6 : 4;
    const int nread = type == ListType::list4 ? 3 : nreal;
    for (int i = 0; i < nread; ++i)
        if (!whole_number(next_token(line, pos), v[i])) return false;
    switch (type) {
        case ListType::list4:
            if (next_token(line, pos).empty()) return false;  // the status flag
            rec.f2c = v[0];
            rec.f2 = v[1];
            rec.sig_f2 = v[2];
            break;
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

bool free_parse(std::string_view line, ListType type, FcfRecord& rec) {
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

}  // namespace

bool parse_reflection_line(std::string_view line, ListType type, FcfRecord& rec) {
    if (fast_parse(line, type, rec)) return true;
    rec = FcfRecord{};
    return free_parse(line, type, rec);
}

FcfFile read_fcf_file(const std::string& name) {
    FcfFile f;
    // The whole file in one read: the lines are then taken in place.
    const std::optional<std::string> path = base::resolve_existing(name);
    std::FILE* file = path ? std::fopen(path->c_str(), "rb") : nullptr;
    if (!file) return f;
    f.opened = true;
    std::string text;
    char chunk[1 << 16];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    std::fclose(file);

    std::size_t pos = 0;
    // The next line without its line end (and one trailing CR), cut to 256 characters; false
    // at the end of the text.
    const auto next_line = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        const char* start = text.data() + pos;
        const void* nl = std::memchr(start, '\n', text.size() - pos);
        std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : text.size() - pos;
        pos += len + 1;
        if (len > 0 && start[len - 1] == '\r') --len;
        line = std::string_view(start, std::min(len, kLineLength));
        return true;
    };

    std::string_view line;
    // Header: the first line that, less its leading blanks, begins with one of the items.
    bool any_line = false;
    while (next_line(line)) {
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
            if (!next_line(line)) break;
            ++f.NL;
            f.type = ListType::list6;
        }
        if (f.type != ListType::none) break;
    }
    f.empty = !any_line;
    if (f.type != ListType::none) {
        // About one reflection per 50 characters.
        f.records.reserve((text.size() - std::min(pos, text.size())) / 40 + 1);
        FcfRecord rec;
        while (next_line(line)) {
            if (base::is_blank(line)) break;
            if (parse_reflection_line(line, f.type, rec))
                f.records.push_back(rec);
            else
                ++f.unreadable;
        }
    }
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
    std::string s = "     OMIT  ";
    s += base::fmt_I(h, 4);
    s += base::fmt_I(k, 4);
    s += base::fmt_I(l, 4);
    return base::pad(s, 32);
}

}  // namespace FCF_ANALYSIS_PARTS
