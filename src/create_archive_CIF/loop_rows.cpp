// The pieces the loop handlers of the scan share: plain rows, GET_FMT cells, and the test of
// an input loop header against the header a handler would write.
#include "src/create_archive_CIF/loop_rows.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "src/read_CIF_file.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace ARCHIVE_BUILDER {

using ARCHIVE_REALIGN::Field;

// The count is tested before values is cleared, so a row of the wrong length leaves values as it
// was, while a quoted or overlong value leaves it partly filled. Use values only after a true
// result.
bool plain_values(std::string_view row, std::size_t n, std::vector<std::string_view>& values) {
    const std::vector<ARCHIVE_REALIGN::Value> all = ARCHIVE_REALIGN::split_values(row);
    if (all.size() != n) return false;
    values.clear();
    for (const ARCHIVE_REALIGN::Value& v : all) {
        if (v.quoted || v.text.size() > kLongestValue) return false;
        values.push_back(v.text);
    }
    return true;
}

// The result is built in joined and replaces rows only at the very end, so each early return
// leaves the caller's rows untouched. Joined lines live in store, which must outlive rows; a deque
// is used because appending to it does not move the strings that earlier views point at.
void join_split_rows(std::vector<std::string_view>& rows, std::size_t n, std::deque<std::string>& store) {
    if (n == 0) return;
    std::vector<std::string_view> joined;
    std::vector<Text_Tools::Cif_Word> words;
    std::string pending;
    // The comment lines met inside the row being joined: they follow it.
    std::vector<std::string_view> comments;
    std::size_t count = 0, parts = 0;
    for (const std::string_view row : rows) {
        const std::string_view t = Text_Tools::Cif_Left_Adjusted(row);
        if (!t.empty() && t.front() == ';') return;
        if (!t.empty() && t.front() == '#') {
            (count > 0 ? comments : joined).push_back(row);
            continue;
        }
        // A blank line gives no words, so it too leaves the whole loop unjoined.
        if (!Text_Tools::Cif_Line_Words(row, words) || words.empty()) return;
        count += words.size();
        // With n = 3, lines of 2 and 1 values make one row, but lines of 2 and 2 reach 4: a line
        // that ends one row and starts the next cannot be joined whole.
        if (count > n) return;
        if (parts++ > 0) pending += ' ';
        // The comment at the end of a part is cut off, since it would otherwise swallow the values
        // joined after it.
        pending += base::trim_view(Text_Tools::Cif_Line_Before_Comment(row));
        if (count < n) continue;
        // A row already on one line keeps its own view, with its spacing and end comment.
        joined.push_back(parts == 1 ? row : std::string_view(store.emplace_back(std::move(pending))));
        joined.insert(joined.end(), comments.begin(), comments.end());
        comments.clear();
        pending.clear();
        count = parts = 0;
    }
    // The last row is short of values.
    if (count > 0) return;
    rows = std::move(joined);
}

void add_cells(std::vector<Field>& fields, const std::vector<std::string_view>& values, std::size_t from, int n,
               int mode) {
    std::vector<std::string> texts;
    // Never past the row's values: a row shorter than its fields gets the cells it has.
    for (int k = 0; k < n && from + static_cast<std::size_t>(k) < values.size(); ++k)
        texts.emplace_back(values[from + static_cast<std::size_t>(k)]);
    std::vector<FmtCell> cells;
    GET_FMT(n, texts, cells, mode);
    for (const FmtCell& c : cells) fields.push_back({c.b, c.w, true});
}

std::vector<Field> text_fields(std::initializer_list<int> widths) {
    std::vector<Field> fields;
    for (const int w : widths) fields.push_back({0, w, true});
    return fields;
}

bool head_is(const std::vector<std::string_view>& head, const std::vector<std::string_view>& more,
             const Names& names) {
    if (head.empty()) return false;
    const std::vector<std::string_view> own = head_names(head, more);
    // Comparing the sizes first keeps own[i] in range and rejects a loop that has the expected
    // names plus further ones.
    if (own.size() != names.size()) return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!base::iequal_trim(own[i], names[i])) return false;
    return true;
}

void write_own_loop(const std::vector<std::string_view>& head, const std::vector<std::string_view>& more,
                    const std::vector<std::string_view>& rows) {
    // A CIF loop needs values, so a header is not written without rows.
    if (head.empty() || rows.empty()) return;
    for (const std::string_view line : head) write_archive(line);
    for (const std::string_view line : more) write_archive(line);
    for (const std::string_view row : rows) write_archive(row);
    write_archive("");
}

// Unlike write_own_loop, this leaves the rows and the closing empty line to the caller.
void write_header(const Names& names, std::string_view indent) {
    write_archive("loop_");
    for (const std::string_view name : names) write_archive(std::string(indent) + std::string(name));
}

}  // namespace ARCHIVE_BUILDER
