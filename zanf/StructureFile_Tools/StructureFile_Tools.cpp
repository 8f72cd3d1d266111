// StructureFile_Tools: the error state, the text-file image and the item search shared by the
// CIF readers.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools {

void Clear_StructureFile_Error() {
    Err_StructureFile = false;
    Err_StructureFile_Mess.assign(Err_StructureFile_Mess_Length, ' ');
}

void Set_StructureFile_Error(std::string_view message) {
    Err_StructureFile = true;
    Err_StructureFile_Mess = base::pad(base::cut(message, Err_StructureFile_Mess_Length), Err_StructureFile_Mess_Length);
}

void Load_File_Lines(std::string_view file_name, File_Lines& image) {
    image.line.clear();
    image.line.shrink_to_fit();
    image.nlines = 0;
    const std::string name = base::trim(file_name);
    const int count = Text_Tools::Count_File_Lines(name);
    if (count <= 0) {
        Set_StructureFile_Error("The file " + name + " contains nothing");
        return;
    }
    // Read_File_Lines clears the Text_Tools state only; this module's flag is left as it was.
    Text_Tools::Read_File_Lines(name, count, image.line, File_Line_Length);
    image.line.resize(static_cast<std::size_t>(count));
    image.nlines = count;
}

namespace detail {

namespace {

// The first position of key (lower case) in text, without regard to case; npos when absent.
std::size_t ifind(std::string_view text, std::string_view key) {
    if (key.empty()) return 0;
    if (text.size() < key.size()) return std::string_view::npos;
    const char k0 = key[0];
    const char k0u = base::upper(k0);
    for (std::size_t p = 0; p + key.size() <= text.size(); ++p) {
        const char c = text[p];
        if (c != k0 && c != k0u) continue;
        std::size_t q = 1;
        while (q < key.size() && base::lower(text[p + q]) == key[q]) ++q;
        if (q == key.size()) return p;
    }
    return std::string_view::npos;
}

// The first line of first..last holding key (lower case) anywhere, as the card search finds it
// (blank lines and lines beginning with "!" skipped); rest receives the text after the word that
// holds it.
int find_anywhere(Lines lines, int first, int last, const std::string& key, std::string& rest) {
    rest.clear();
    const long long end = std::min<long long>(last, static_cast<long long>(lines.size()));
    for (long long i = std::max(first, 1); i <= end; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i - 1)];
        const std::size_t lead = line.find_first_not_of(' ');
        if (lead == std::string_view::npos || line[lead] == '!') continue;
        const std::string_view text = line.substr(lead);
        const std::size_t at = ifind(text, key);
        if (at == std::string_view::npos) continue;
        // The word holding the keyword goes; the rest, case kept, is the card's text.
        std::string_view tail = text.substr(at);
        const std::size_t blank = tail.find(' ');
        tail = blank == std::string_view::npos ? std::string_view() : tail.substr(blank);
        rest = base::strip(tail);
        return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

namespace {

// The live scans of whole line spans (Cif_Lines_Scan), the latest last.
std::vector<const Cif_Lines_Scan*>& live_scans() {
    static std::vector<const Cif_Lines_Scan*> held;
    return held;
}

}  // namespace

const Text_Tools::Cif_Scan& scan_of(Lines lines, int first, int last, std::unique_ptr<Range_Scan>& own, int& offset) {
    for (auto it = live_scans().rbegin(); it != live_scans().rend(); ++it)
        if ((*it)->lines().data() == lines.data() && (*it)->lines().size() == lines.size()) {
            offset = 1;
            return (*it)->scan();
        }
    own = std::make_unique<Range_Scan>();
    own->views = line_views(lines, first, last);
    own->scan = Text_Tools::Cif_Scan(own->views);
    offset = std::max(first, 1);
    return own->scan;
}

namespace {

// The scan's lines (0-based) of first..last.
std::pair<std::size_t, std::size_t> scan_range(Lines lines, int first, int last, int offset) {
    const long long from = std::max(first, 1);
    const long long to = std::min<long long>(last, static_cast<long long>(lines.size()));
    if (to < from) return {1, 0};
    return {static_cast<std::size_t>(from - offset), static_cast<std::size_t>(to - offset)};
}

// The first item of first..last named `name` (the whole name, in any case) as the scan reads it:
// a data name outside text fields, quoted values and comments, wherever it stands on its line,
// in the range's structure block, else in a block that gives to it (Cif_Scan::gives_to: one named
// global that holds no structure). With `item_names`, the names of one item that `name` is one
// of, the name in the block that gives the item under any of them: a block's own item under one
// name wins over another block's under the other. 0 when there is none; otherwise its line.
// `item` receives it, its lines those of the scan; `written` its value as written.
int cif_item(Lines lines, int first, int last, std::string_view name, Text_Tools::Cif_Item& item,
             std::string* written = nullptr, int* line_offset = nullptr,
             std::initializer_list<std::string_view> item_names = {}) {
    std::unique_ptr<Range_Scan> own;
    int offset = 1;
    const Text_Tools::Cif_Scan& scan = scan_of(lines, first, last, own, offset);
    const auto [from, to] = scan_range(lines, first, last, offset);
    if (to < from) return 0;
    std::size_t k = Text_Tools::Cif_Scan::none;
    if (item_names.size() == 0) {
        k = scan.find_for_structure(base::trim_view(name), from, to);
    } else if (const std::size_t given = scan.find_for_structure(item_names, from, to); given != Text_Tools::Cif_Scan::none) {
        const std::size_t block = scan.names()[given].block;
        for (k = scan.find(base::trim_view(name), block); k != Text_Tools::Cif_Scan::none;
             k = scan.find_next(k, base::trim_view(name), block))
            if (scan.names()[k].line >= from && scan.names()[k].line <= to) break;
    }
    if (k == Text_Tools::Cif_Scan::none) return 0;
    item = scan.item(k);
    if (line_offset) *line_offset = offset;
    if (written) {
        // A text field is given by its ";" line, for the reader to take the field's lines.
        *written = item.text_field ? std::string(base::trim_view(scan.lines()[item.value_line]))
                                   : std::string(Text_Tools::Cif_Item_Written(scan.lines(), item));
    }
    return offset + static_cast<int>(item.name_line);
}

}  // namespace

std::pair<int, int> structure_lines(Lines lines, int first, int last) {
    std::unique_ptr<Range_Scan> own;
    int offset = 1;
    const Text_Tools::Cif_Scan& scan = scan_of(lines, first, last, own, offset);
    const auto [from, to] = scan_range(lines, first, last, offset);
    const std::size_t b = to < from ? Text_Tools::Cif_Scan::none : scan.structure_block(from, to);
    if (b == Text_Tools::Cif_Scan::none) return {first, last};
    const Text_Tools::Cif_Scan_Block& block = scan.blocks()[b];
    const int begin = block.opened ? offset + static_cast<int>(block.line) : 1;
    const int end = offset + static_cast<int>(block.end_line) - 1;
    return {std::max(first, begin), std::min(last, end)};
}

int item_value(Lines lines, int first, int last, std::string_view name, std::string& text, int* value_line) {
    text.clear();
    Text_Tools::Cif_Item item;
    int offset = 1;
    const int at = cif_item(lines, first, last, name, item, &text, &offset);
    if (value_line) *value_line = at;
    if (at == 0) return 0;
    if (value_line && (item.value_line != item.name_line || !item.value.empty()))
        *value_line = offset + static_cast<int>(item.value_line);
    return at;
}

int item_word(Lines lines, int first, int last, std::string_view name, std::string& value, bool* quoted,
              Text_Tools::Cif_Item* found, std::initializer_list<std::string_view> item_names) {
    value.clear();
    if (quoted) *quoted = false;
    Text_Tools::Cif_Item item;
    const int at = cif_item(lines, first, last, name, item, nullptr, nullptr, item_names);
    if (at == 0) return 0;
    value = item.value;
    if (item.text_field) {
        const std::size_t from = item.value.find_first_not_of(" \t\r\n");
        const std::size_t to = item.value.find_last_not_of(" \t\r\n");
        value = from == std::string::npos ? std::string() : item.value.substr(from, to - from + 1);
    }
    if (quoted) *quoted = item.quoted;
    if (found) *found = item;
    return at;
}

int find_card(Lines lines, int first, int last, std::string_view keyword, Card_Rule rule, std::string& rest,
              std::string_view more_comments) {
    if (rule == Card_Rule::Anywhere && more_comments.empty())
        return find_anywhere(lines, first, last, base::to_lower(base::trim(keyword)), rest);
    rest.clear();
    const std::string key = base::to_lower(base::trim(keyword));
    const long long end = std::min<long long>(last, static_cast<long long>(lines.size()));
    for (long long i = std::max(first, 1); i <= end; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i - 1)];
        const std::size_t lead = line.find_first_not_of(' ');
        if (lead == std::string_view::npos || line[lead] == '!' ||
            more_comments.find(line[lead]) != std::string_view::npos)
            continue;
        const std::string_view text = line.substr(lead);
        std::size_t at = 0;
        if (rule == Card_Rule::First_Word) {
            if (text.size() < key.size()) continue;
            std::size_t q = 0;
            while (q < key.size() && base::lower(text[q]) == key[q]) ++q;
            if (q < key.size()) continue;
        } else {
            at = ifind(text, key);
            if (at == std::string_view::npos) continue;
        }
        // The word holding the keyword goes; the rest, case kept, is the card's text.
        std::string_view tail = text.substr(at);
        const std::size_t blank = tail.find(' ');
        rest = blank == std::string_view::npos ? std::string() : base::strip(tail.substr(blank));
        return static_cast<int>(i);
    }
    return 0;
}

int read_numbers(std::string_view text, std::vector<float>& values, std::vector<int>& ints, bool& ok) {
    // A text of n characters holds at most n / 2 + 1 words.
    const std::size_t room = std::max<std::size_t>(text.size() / 2 + 2, 16);
    if (values.size() < room) values.resize(room);
    if (ints.size() < room) ints.resize(room);
    int count = 0;
    Text_Tools::GETNUM(text, values, ints, count);
    ok = !Text_Tools::Err_Text;
    return count;
}

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when the element table has a row of that symbol (upper case, one or two letters).
bool names_element(std::string_view upper_symbol) {
    if (!ElementData_Tables::CHEM_INFO.allocated()) ElementData_Tables::Fill_ChemInfo_Table();
    const std::string key = base::pad(upper_symbol, 2);
    for (const ElementData_Tables::ChemInfo_Record& row : ElementData_Tables::CHEM_INFO)
        if (row.SYMBOL == key) return true;
    return false;
}

}  // namespace

std::string chemical_symbol(std::string_view word) {
    if (word.empty()) return {};
    const char first = word[0];
    const char second = word.size() > 1 ? word[1] : ' ';
    // The leading letters that name an element, whatever follows them: S(1) is sulfur, OW1 an
    // oxygen, CL1 a chlorine.
    if (is_letter(first)) {
        const std::string two{base::upper(first), base::upper(second)};
        if (is_letter(second) && names_element(two)) return std::string{base::upper(first), base::lower(second)};
        if (names_element(std::string(1, base::upper(first)))) return std::string(1, base::upper(first));
    }
    // A word whose letters name no element keeps the letters it begins with.
    std::string s(1, base::upper(first));
    if ((second >= '0' && second <= '9') || second == '+' || second == '-') return s;
    if (second != ' ') s += base::lower(second);
    return s;
}

std::string_view line_text(Lines lines, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > lines.size()) return {};
    const std::string_view line = lines[static_cast<std::size_t>(k - 1)];
    const std::size_t lead = line.find_first_not_of(' ');
    return lead == std::string_view::npos ? std::string_view() : base::trim_view(line.substr(lead));
}

std::string quoted_part(std::string_view text, bool& quoted) {
    quoted = false;
    for (const char q : {'\'', '"'}) {
        const std::size_t a = text.find(q);
        const std::size_t b = text.rfind(q);
        if (a != std::string_view::npos && b != a) {
            quoted = true;
            return std::string(text.substr(a + 1, b - a - 1));
        }
    }
    return {};
}

std::vector<std::string_view> line_views(Lines lines, int first, int last) {
    const long long from = std::max(first, 1);
    const long long to = std::min<long long>(last, static_cast<long long>(lines.size()));
    std::vector<std::string_view> views;
    if (to >= from) views.reserve(static_cast<std::size_t>(to - from + 1));
    for (long long k = from; k <= to; ++k) views.emplace_back(lines[static_cast<std::size_t>(k - 1)]);
    return views;
}

std::string loop_fault(const Text_Tools::Cif_Loop& loop, int first_line) {
    const std::string name = loop.names.empty() ? std::string("loop_") : loop.names.front();
    const std::string where = "the loop of " + name + " at line " + std::to_string(first_line + static_cast<int>(loop.first_line));
    if (loop.quote_error)
        return where + " holds a quoted value that is never closed (line " +
               std::to_string(first_line + static_cast<int>(loop.error_line)) + ")";
    const std::size_t left = loop.left_over();
    if (left == 0) return {};
    const std::size_t short_by = loop.names.size() - left;
    return where + " ends " + std::to_string(short_by) + (short_by == 1 ? " value" : " values") +
           " short of its last row of " + std::to_string(loop.names.size());
}

bool cif_number(std::string_view value, float& v, float& e) {
    v = 0.0f;
    e = 0.0f;
    const std::string_view t = base::trim_view(value);
    // The form of a CIF number: a sign, digits with a point (before or after them or none), an
    // exponent, and the uncertainty in parentheses; the number reader takes more ("0.1.2").
    const auto digit = [&](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t mantissa = i;
    while (digit(i)) ++i;
    bool digits = i > mantissa;
    if (i < t.size() && t[i] == '.') {
        ++i;
        const std::size_t fraction = i;
        while (digit(i)) ++i;
        digits = digits || i > fraction;
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    if (i < t.size() && t[i] == '(') {
        ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
        if (i >= t.size() || t[i] != ')') return false;
        ++i;
    }
    if (i != t.size()) return false;
    std::array<float, 2> values{}, esds{};
    int count = 0;
    // The number reader takes no "+" before the digits.
    Text_Tools::Read_Values_With_Esd(t.substr(t.front() == '+' ? 1 : 0), values, esds, count);
    if (count != 1 || Text_Tools::Err_Text) return false;
    v = values[0];
    e = esds[0];
    return true;
}

}  // namespace detail

Cif_Lines_Scan::Cif_Lines_Scan(Lines lines)
    : lines_(lines), views_(detail::line_views(lines, 1, static_cast<int>(lines.size()))), scan_(views_) {
    detail::live_scans().push_back(this);
}

Cif_Lines_Scan::~Cif_Lines_Scan() {
    auto& held = detail::live_scans();
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

std::pair<int, int> Cif_Block_Lines(Lines lines, int k, int last) {
    // The blocks as the scan reads them: a data_ word inside a text field opens none.
    const int at = std::max(k, 1);
    const int end = static_cast<int>(std::min<long long>(std::max(last, at), static_cast<long long>(lines.size())));
    std::unique_ptr<detail::Range_Scan> own;
    int offset = 1;
    const Text_Tools::Cif_Scan& scan = detail::scan_of(lines, 1, end, own, offset);
    const auto& blocks = scan.blocks();
    const std::size_t b = at - offset < 0 ? Text_Tools::Cif_Scan::none
                                          : scan.block_of_line(static_cast<std::size_t>(at - offset));
    const int first = b == Text_Tools::Cif_Scan::none || !blocks[b].opened ? 1 : offset + static_cast<int>(blocks[b].line);
    const std::size_t next = b == Text_Tools::Cif_Scan::none ? 0 : b + 1;
    if (next < blocks.size() && blocks[next].opened && offset + static_cast<int>(blocks[next].line) <= end)
        return {first, offset + static_cast<int>(blocks[next].line) - 1};
    return {first, std::max(last, at)};
}

}  // namespace StructureFile_Tools
