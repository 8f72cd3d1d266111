// The CIF item getters. A CIF is read once as its tokens (Text_Tools::Cif_Scan): an item is a
// data name outside text fields, quoted values and comments, wherever it stands on its line, in
// the block the unit's road reads (CIF_ROAD: the block the file's structure stands in,
// Cif_Scan::structure_block, or that of its reflection loop or matrix), else in a block that
// gives what it lacks (Cif_Scan::gives_to: one named global that holds no structure); the first
// such name wins. Archive CIFs embed result and reflection files of many megabytes and a reader fetches up to about ninety items, so the file of a unit is read and
// scanned once, and its names are kept in a map; a fetch is a look-up. The scan is dropped when
// the unit lets go of its file and made again when the unit has been written since.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

// A line is read whole up to the longest CIF 1.1 allows (the check of every CIF reader refuses
// a file with a longer one).
constexpr std::size_t kLineLength = Text_Tools::Cif_Line_Length;
constexpr std::size_t kEchoNameWidth = 48;

bool is_blank_char(char c) { return c == ' '; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Leading blanks removed (only blanks: a tab stays, as a value line keeps its tabs).
std::string_view skip_blanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && is_blank_char(s[i])) ++i;
    return s.substr(i);
}

std::string_view trim_blanks(std::string_view s) {
    s = skip_blanks(s);
    std::size_t n = s.size();
    while (n > 0 && is_blank_char(s[n - 1])) --n;
    return s.substr(0, n);
}

// Not blank and not beginning with "?".
bool usable(std::string_view value) {
    const std::string_view v = trim_blanks(value);
    return !v.empty() && v.front() != '?';
}

std::string tabs_to_blanks(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\t') c = ' ';
    return out;
}

// A data name as the maps hold it: "/" and "_" are one character, and the case is dropped
// for the getters that ignore it.
std::string name_key(std::string_view name, bool lower) {
    std::string key(name);
    for (char& c : key) {
        if (c == '/') c = '_';
        else if (c == '\t') c = ' ';
        else if (lower) c = base::lower(c);
    }
    return key;
}

// One line as the search sees it: where its text begins (blanks and tabs before it are white
// space, for every getter: the one rule of Text_Tools::Cif_Left_Adjusted), without the blanks and
// tabs that end it, a leading apostrophe without a closing one at the end dropped. Empty when the
// line is blank.
std::string_view search_line(std::string_view line) {
    std::string_view s = Text_Tools::Cif_Left_Adjusted(line);
    std::size_t to = s.size();
    while (to > 0 && (s[to - 1] == ' ' || s[to - 1] == '\t')) --to;
    if (to == 0) return {};
    s = s.substr(0, to);
    if (s.front() == '\'' && s.back() != '\'') s.remove_prefix(1);
    return s;
}

// Length of the first word of a search line: it ends at a blank, tab or comma; a word that
// begins with a quote runs to its closing mark (a doubled mark inside stands for one). A
// quote that is not closed, or closed without a separator after it, gives the text up to
// the first blank: such a word is no data name, and the search goes on.
std::size_t first_word_length(std::string_view s) {
    if (s.empty()) return 0;
    const char q = s.front();
    if (q == '\'' || q == '"') {
        std::size_t n = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            if (s[i] != q) {
                ++n;
                continue;
            }
            if (i + 1 < s.size() && s[i + 1] == q) {
                ++n;
                ++i;
                continue;
            }
            if (i + 1 == s.size() || is_space(s[i + 1]) || s[i + 1] == ',') return n;
            break;
        }
        std::size_t i = 0;
        while (i < s.size() && !is_space(s[i])) ++i;
        return i;
    }
    std::size_t i = 0;
    while (i < s.size() && !is_space(s[i]) && s[i] != ',') ++i;
    return i;
}

// The line matches a name when the first word is as long as the name and the line begins
// with the name: the key of a line is its beginning, as long as its first word.
std::string_view line_key(std::string_view s) { return s.substr(0, first_word_length(s)); }

// The block a road reads (CIF_ROAD): the reflection loop's or the matrix's for the roads that read
// them, the structure's otherwise and in a file without what the road reads.
std::size_t road_block(const Text_Tools::Cif_Scan& scan, CIF_ROAD road) {
    std::size_t b = Text_Tools::Cif_Scan::none;
    if (road == CIF_ROAD::reflections) b = scan.reflection_block();
    if (road == CIF_ROAD::matrix) b = scan.matrix_block();
    return b != Text_Tools::Cif_Scan::none ? b : scan.structure_block();
}

// The road of each unit that reads another than the structure's (CIF_ROAD_OF_UNIT).
std::unordered_map<int, CIF_ROAD>& roads() {
    static std::unordered_map<int, CIF_ROAD> held;
    return held;
}

CIF_ROAD road_of(int unit) {
    const auto it = roads().find(unit);
    return it == roads().end() ? CIF_ROAD::structure : it->second;
}

struct CifImage {
    std::uint64_t version = 0;
    std::uint64_t size = 0;               // the file's length
    std::string content;                  // the lines as kept, each with its line end
    std::vector<std::string_view> lines;  // each cut to Cif_Line_Length characters
    std::vector<std::uint64_t> after;     // offset of the record that follows line i
    Text_Tools::Cif_Scan scan;            // the tokens of the lines
    std::size_t block = Text_Tools::Cif_Scan::none;  // the block the getters read
    // Each data name (name_key, any case): its places in scan.names(), in file order.
    std::unordered_map<std::string, std::vector<std::size_t>> lower;
    // The first line of each first word that begins with "/" of a line outside the text fields
    // (name_key, "/" read "_"): made at the first look-up that needs it.
    mutable std::optional<std::unordered_map<std::string, int>> words;
    // CIF_LINES::names_for_structure, made at the first call that asks.
    mutable std::optional<std::vector<std::size_t>> ordered;

    // Reads the unit's file a piece at a time and keeps what the lines hold: a file of any
    // length, with or without line ends, takes no more than Cif_Line_Length characters a line. Each line
    // kept is followed by its line end, so that the content of a file without longer lines
    // is the file itself, taken without a move. False when the file cannot be read.
    bool read(int unit) {
        struct stat st {};
        const std::string path = base::unit_written_path(unit);
        if (!path.empty() && ::stat(path.c_str(), &st) == 0 && st.st_size > 0)
            content.reserve(static_cast<std::size_t>(std::min<off_t>(st.st_size, off_t{1} << 28)));
        std::vector<std::pair<std::size_t, std::size_t>> kept;  // start and length in content
        std::size_t start = 0, record = 0;  // the open record: where it is kept, its length
        bool open = false;
        // At most one character more than a line holds: a CR that ends it is not kept.
        const auto end_record = [&](std::size_t w) {
            std::size_t len = w - start;
            if (record <= kLineLength + 1 && len > 0 && content[start + len - 1] == '\r') --len;
            kept.emplace_back(start, std::min(len, kLineLength));
            after.push_back(size);
            record = 0;
            open = false;
        };
        const int status = base::read_unit_pieces(unit, [&](std::string_view piece) {
            std::size_t w = content.size();  // where the next byte kept goes
            std::size_t r = w;               // the next byte of the piece
            content.append(piece);
            const std::size_t n = content.size();
            while (r < n) {
                const auto* nl = static_cast<const char*>(std::memchr(content.data() + r, '\n', n - r));
                const std::size_t end = nl == nullptr ? n : static_cast<std::size_t>(nl - content.data());
                const std::size_t keep = std::min(end - r, kLineLength + 1 - std::min(record, kLineLength + 1));
                if (w != r && keep > 0) std::memmove(content.data() + w, content.data() + r, keep);
                w += keep;
                record += end - r;
                size += end - r;
                open = true;
                if (nl == nullptr) break;
                size += 1;
                end_record(w);
                content[w++] = '\n';
                start = w;
                r = end + 1;
            }
            content.resize(w);
        });
        if (status != 0) return false;
        if (open) end_record(content.size());
        lines.reserve(kept.size());
        for (const auto& [from, len] : kept) lines.emplace_back(content.data() + from, len);
        return true;
    }

    void build(CIF_ROAD road) {
        scan = Text_Tools::Cif_Scan(lines);
        block = road_block(scan, road);
        for (std::size_t k = 0; k < scan.names().size(); ++k)
            lower[name_key(scan.names()[k].name, true)].push_back(k);
    }
};

std::unordered_map<int, CifImage>& images() {
    static std::unordered_map<int, CifImage> held;
    return held;
}

void drop_image(int unit) { images().erase(unit); }

// The image of the unit's file, read now when the unit changed since it was made. A unit
// that cannot be read gives an image without lines.
const CifImage& image_of(int unit) {
    static const bool hooked = [] {
        base::add_unit_release_hook(drop_image);
        return true;
    }();
    (void)hooked;
    const std::uint64_t version = base::unit_version(unit);
    CifImage& image = images()[unit];
    if (image.version != version || version == 0) {
        image = CifImage{};
        image.version = version;
        if (!image.read(unit)) {
            image = CifImage{};
            image.version = version;
        }
        image.build(road_of(unit));
    }
    return image;
}

// The unit's road changed: an image held reads the road's block from now on.
void take_road(int unit) {
    const auto it = images().find(unit);
    if (it == images().end()) return;
    it->second.block = road_block(it->second.scan, road_of(unit));
    it->second.ordered.reset();
}

// What the getters found for an item: a data name of the scan, or a line whose first word only
// the getters' own search takes for the name (a word that CIF reads as a value: "row2", "/half").
struct Found {
    int name = -1;  // index in the scan's names
    int line = -1;  // the line of the name, or of the word
    explicit operator bool() const { return line >= 0; }
};

// The item named `item` in any case: the first data name in the getters' block, else the first
// in a block that gives to it (Cif_Scan::gives_to). A word that is no data name for CIF is sought as the first word of a
// line outside the text fields, as the getters have always found it; a data name never so.
Found find_item(const CifImage& image, std::string_view item) {
    const std::string_view name = base::trim_view(item);
    if (name.empty()) return {};
    const std::string key = name_key(name, true);
    if (const auto it = image.lower.find(key); it != image.lower.end() && image.block != Text_Tools::Cif_Scan::none) {
        const auto take = [&](std::size_t k) { return Found{static_cast<int>(k), static_cast<int>(image.scan.names()[k].line)}; };
        for (const std::size_t k : it->second)
            if (image.scan.names()[k].block == image.block) return take(k);
        for (const std::size_t k : it->second)
            if (image.scan.gives_to(image.scan.names()[k].block, image.block)) return take(k);
    }
    // The lines outside the text fields, in order, to `take` until it says true.
    const auto each_line = [&image](auto&& take) {
        const auto& fields = image.scan.fields();
        std::size_t f = 0;
        for (std::size_t i = 0; i < image.lines.size(); ++i) {
            while (f < fields.size() && fields[f].close < i) ++f;
            if (f < fields.size() && fields[f].open <= i) {
                i = fields[f].close;
                continue;
            }
            if (take(i, line_key(search_line(image.lines[i])))) return static_cast<int>(i);
        }
        return -1;
    };
    if (key.front() != '_') {
        // Not a data name: the lines are searched one by one.
        const int i = each_line([&key](std::size_t, std::string_view t) { return !t.empty() && name_key(t, true) == key; });
        return i < 0 ? Found{} : Found{-1, i};
    }
    // A data name written with "/" for its "_": the first words that begin with "/", kept once.
    if (!image.words) {
        image.words.emplace();
        each_line([&image](std::size_t i, std::string_view t) {
            if (!t.empty() && t.front() == '/') image.words->try_emplace(name_key(t, true), static_cast<int>(i));
            return false;
        });
    }
    const auto w = image.words->find(key);
    return w == image.words->end() ? Found{} : Found{-1, w->second};
}

// The unit stands after line `last` (0-based); -1 for the end of the file.
void stand_after(int unit, const CifImage& image, int last) {
    const std::uint64_t offset = last < 0 ? image.size : image.after[static_cast<std::size_t>(last)];
    base::position_unit(unit, offset);
}

int line_count(const CifImage& image) { return static_cast<int>(image.lines.size()); }

void trace(std::string_view routine, std::string_view item) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_3)
        WRITE_DEBUG_PROC_LEVEL(3, std::string(routine) + " (" + name_key(base::trim_view(item), false) + ")");
}

// The value once cleaned: left-adjusted; "#..." becomes "?"; a comment after the values and
// the tabs around them are dropped; a leading ";" is dropped.
std::string cleaned(std::string_view raw) {
    std::string_view v = trim_blanks(raw);
    if (!v.empty() && v.front() == '#') return "?";
    if (!v.empty() && v.front() != ';') v = Text_Tools::Cif_Line_Before_Comment(v);
    if (!v.empty() && v.front() == ';') v = trim_blanks(v.substr(1));
    return std::string(v);
}

// The echo of a value: the name as the file writes it, "/" written "_"; a name found on a
// "loop_" line is echoed as it was asked for.
void echo(const CifImage& image, const Found& at, std::string_view source, std::string_view value,
          std::string_view item = {}) {
    if (!GLOBAL_VARIABLES::EXTRACTED_CIF_ON_SCREEN) return;
    std::string_view word = line_key(search_line(image.lines[static_cast<std::size_t>(at.line)]));
    if (at.name >= 0) {
        const Text_Tools::Cif_Scan_Name& nm = image.scan.names()[static_cast<std::size_t>(at.name)];
        const bool on_loop_line = nm.loop != Text_Tools::Cif_Scan::none && image.scan.loops()[nm.loop].line == nm.line;
        word = on_loop_line ? base::trim_view(item) : nm.name;
    }
    WRITE_EXTRACTED_CIF_PARAMETER(base::pad(name_key(word, false), kEchoNameWidth), source, value);
}

// The item the getters found, read by the one item rule: a data name as the scan reads it
// (Text_Tools::Cif_Scan::item: its value on its line, on a later one over blank and comment
// lines, a text field, or its column in a loop's first row); a word that only the getters take
// for a name by the same rule from its line. False when that word is no item the rule reads.
bool item_at(const CifImage& image, const Found& at, Text_Tools::Cif_Item& out) {
    if (at.name >= 0) {
        out = image.scan.item(static_cast<std::size_t>(at.name));
        return true;
    }
    const std::string_view line = image.lines[static_cast<std::size_t>(at.line)];
    return Text_Tools::Cif_Item_Value(image.lines, static_cast<std::size_t>(at.line), line_key(search_line(line)), out);
}

// The item has no value because the file ends after its name: no line that follows holds a word.
bool ends_file(const CifImage& image, const Text_Tools::Cif_Item& it) {
    if (it.looped) return false;
    std::vector<Text_Tools::Cif_Word> words;
    for (std::size_t j = it.name_line + 1; j < image.lines.size(); ++j)
        if (Text_Tools::Cif_Text_Field_Delimiter(image.lines[j]) || !Text_Tools::Cif_Line_Words(image.lines[j], words) ||
            !words.empty())
            return false;
    return true;
}

bool has_value(const Text_Tools::Cif_Item& it) { return it.value_line != it.name_line || !it.value.empty() || it.quoted; }

// The line the getter's unit stands after once the item is read: the item's last line, or the
// end of the file for a text field never closed.
int item_end(const CifImage& image, const Text_Tools::Cif_Item& it) {
    return it.end_line < image.lines.size() ? static_cast<int>(it.end_line) : -1;
}

// The value of an item as the getters hand it back: a text field's text trimmed
// (Text_Tools::Cif_Text_Trimmed) (`field` then set), else the value as written (quotes kept), tabs as blanks.
std::string getter_value(const CifImage& image, const Text_Tools::Cif_Item& it, bool& field) {
    field = it.text_field;
    // A field of one line whose text ends with blanks: they are the value's, so it is handed back
    // as the same text between quotes gives it, quotes kept (its leading blanks dropped, as ever).
    if (it.text_field && !it.looped && it.value.find('\n') == std::string::npos && !base::is_blank(it.value) &&
        it.value.back() == ' ') {
        const std::string_view text = skip_blanks(it.value);
        for (const char q : {'\'', '"'})
            if (text.find(std::string{q, ' '}) == std::string_view::npos) {
                field = false;
                return q + std::string(text) + q;
            }
    }
    if (it.text_field) return Text_Tools::Cif_Text_Trimmed(it.value);
    return tabs_to_blanks(Text_Tools::Cif_Item_Written(image.lines, it));
}

// GET_CHAMP_VALUE: the item's value as written; none where it has none (a data name or reserved
// word follows it, or its loop has no row); the value left alone when the file ends after its name.
void champ_value(int unit, std::string_view item, std::string& STRING_VALUE, bool& found) {
    trace("GET_CHAMP_VALUE", item);
    found = false;
    const CifImage& image = image_of(unit);
    const Found i = find_item(image, item);
    if (!i) return stand_after(unit, image, -1);
    Text_Tools::Cif_Item it;
    if (!item_at(image, i, it) || (!has_value(it) && ends_file(image, it))) return stand_after(unit, image, -1);
    bool field = false;
    STRING_VALUE = getter_value(image, it, field);
    found = usable(STRING_VALUE);
    stand_after(unit, image, item_end(image, it));
}

}  // namespace

const std::vector<std::string_view>& CIF_LINES::lines_of(int unit) { return image_of(unit).lines; }

const Text_Tools::Cif_Scan& CIF_LINES::scan_of(int unit) { return image_of(unit).scan; }

std::size_t CIF_LINES::block_of(int unit) { return image_of(unit).block; }

bool CIF_LINES::block_holds(int unit, std::string_view name) {
    const CifImage& image = image_of(unit);
    const auto it = image.lower.find(name_key(base::trim_view(name), true));
    if (it == image.lower.end() || image.block == Text_Tools::Cif_Scan::none) return false;
    for (const std::size_t k : it->second)
        if (image.scan.names()[k].block == image.block) return true;
    return false;
}

const std::vector<std::size_t>& CIF_LINES::names_for_structure(int unit) {
    const CifImage& image = image_of(unit);
    if (!image.ordered) {
        image.ordered.emplace();
        const auto& names = image.scan.names();
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k].block == image.block) image.ordered->push_back(k);
        for (std::size_t k = 0; k < names.size(); ++k)
            if (names[k].block != image.block && image.scan.gives_to(names[k].block, image.block) &&
                !block_holds(unit, names[k].name))
                image.ordered->push_back(k);
    }
    return *image.ordered;
}

CIF_ROAD_OF_UNIT::CIF_ROAD_OF_UNIT(int unit, CIF_ROAD road) : unit_(unit), before_(road_of(unit)) {
    roads()[unit] = road;
    take_road(unit);
}

CIF_ROAD_OF_UNIT::~CIF_ROAD_OF_UNIT() {
    if (before_ == CIF_ROAD::structure) roads().erase(unit_);
    else roads()[unit_] = before_;
    take_road(unit_);
}

void CIF_LINES::stand_after(int unit, int line) { ::stand_after(unit, image_of(unit), line); }

void CIF_LINES::stand_at(int unit, int line, std::size_t column) {
    const CifImage& image = image_of(unit);
    if (line < 0 || line >= line_count(image)) return ::stand_after(unit, image, -1);
    const std::uint64_t start = line == 0 ? 0 : image.after[static_cast<std::size_t>(line - 1)];
    base::position_unit(unit, start + std::min(column, image.lines[static_cast<std::size_t>(line)].size()));
}

void GET_CHAMP_VALUE(int unit, std::string_view item, std::string& STRING_VALUE, bool& found) {
    champ_value(unit, item, STRING_VALUE, found);
}

void GET_CHAMP_CIF_TEXT(int unit, std::string_view item, std::string& value, bool& found) {
    GET_CHAMP_VALUE(unit, item, value, found);
}

void GET_CHAMP_VALUE_NEW(int unit, std::string_view item, std::string& field, std::size_t width,
                         std::string_view source) {
    trace("GET_CHAMP_VALUE", item);
    const CifImage& image = image_of(unit);
    const Found i = find_item(image, item);
    if (!i) return stand_after(unit, image, -1);
    Text_Tools::Cif_Item it;
    if (!item_at(image, i, it)) return stand_after(unit, image, -1);
    bool text_field = false;
    std::string value = getter_value(image, it, text_field);
    if (!text_field) value = cleaned(value);
    if (usable(value)) {
        field = base::trim(base::cut(value, width));
        echo(image, i, source, value, item);
    }
    stand_after(unit, image, has_value(it) ? item_end(image, it) : i.line);
}

void GET_CHAMP_CIF_VALUE(int unit, std::string_view item, MATH_MODULE::OneBased<std::string, 10>& CIF_STRING_VALUE,
                         int& count, std::string_view source, std::size_t width) {
    trace("GET_CHAMP_CIF_VALUE", item);
    const CifImage& image = image_of(unit);
    const Found i = find_item(image, item);
    if (!i) return stand_after(unit, image, -1);
    Text_Tools::Cif_Item it;
    if (!item_at(image, i, it) || !has_value(it)) return stand_after(unit, image, -1);
    if (it.text_field && !it.looped) {
        // A text field: its lines as read, both ";" lines included, up to the ";" line that
        // closes it (a text line that merely ends in ";" is text).
        if (static_cast<int>(it.end_line) >= line_count(image)) return stand_after(unit, image, -1);
        int stored = 0;
        for (int j = static_cast<int>(it.value_line); j <= static_cast<int>(it.end_line); ++j) {
            if (++stored > 10) {
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::REFUSE(" !!! Number of CIF line for this CIF field exceeds size of array. !!!");
                IO_MODULE::REFUSE(" !!!                    MIRVANTE will be stopped                  !!!");
                IO_MODULE::WRITE_INFO("");
                IO_MODULE::WRITE_INFO("");
                base::stop_on_failure();
            }
            const std::string_view text = skip_blanks(image.lines[static_cast<std::size_t>(j)]);
            CIF_STRING_VALUE(stored) = base::trim(base::cut(text, width));
        }
        count = stored;
        return stand_after(unit, image, static_cast<int>(it.end_line));
    }
    bool text_field = false;
    std::string value = getter_value(image, it, text_field);
    if (!text_field) value = cleaned(value);
    if (usable(value)) {
        count = 1;
        for (std::string& element : CIF_STRING_VALUE) element = base::trim(base::cut(value, width));
        echo(image, i, source, value, item);
    } else if (!it.looped && it.value_line != it.name_line) {
        // A value on a line of its own that is not usable ("?") is handed back as it stands.
        count = 1;
        CIF_STRING_VALUE(1) = base::trim(base::cut(value, width));
    }
    stand_after(unit, image, item_end(image, it));
}

void WRITE_EXTRACTED_CIF_PARAMETER(std::string_view item_field, std::string_view source, std::string_view value) {
    // A text of several lines is shown on one.
    std::string shown = base::trim(value);
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    IO_MODULE::WRITE_INFO("  > " + std::string(item_field) + "extracted from " + base::trim(source) + " [" + shown +
                          "]");
}
