// Reflection-list tools: the most intense reflections (LIST_HKL_MAX), the difference of two
// reflection files (HKL_DIFF), and the ordered sorts and copies that nothing calls yet.
#include "src/sort/lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <cstdint>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FormatRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"
#include "src/write_debug.h"

namespace {

// ---- ordered sorts ------------------------------------------------------------------------

struct LabelRule {
    std::string_view prefix;
    std::string_view label;
};
constexpr std::array<LabelRule, 5> ASCENDING_LABELS = {
    {{"stl", "Sintheta/lambda"}, {"d", "d_hkl"}, {"theta", "theta"}, {"isig", "I/sig"}, {"i", "intensity"}}};
constexpr std::array<LabelRule, 2> DESCENDING_LABELS = {{{"int", "Intensity"}, {"isig ", "I/sig"}}};

template <std::size_t N>
void choose_label(std::string_view sort_type, const std::array<LabelRule, N>& rules, std::string& label) {
    // Up to five leading characters take part; a shorter type is taken as blank-padded.
    std::string head(sort_type.substr(0, std::min<std::size_t>(5, sort_type.size())));
    head.resize(5, ' ');
    for (const LabelRule& r : rules)
        if (head.compare(0, r.prefix.size(), r.prefix) == 0) {
            label = base::cut(r.label, 32);
            return;
        }
}

void progress_line(int step, const std::string& label, float key, const int* hkl) {
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    m = "   ...";
    base::append_I(m, step, 6);
    m += " ...   ";
    m += base::trim(label);
    m += " = ";
    base::append_F(m, key, 10, 5);
    if (hkl != nullptr) {
        m += "  (";
        for (int c = 0; c < 3; ++c) base::append_I(m, hkl[c], 4);
        m += ')';
    }
    IO_MODULE::WRITE_INFO(base::trim(m));
}

template <class Before>
void ordered_sort(std::string_view routine, std::string_view sort_type, int n, const ORDERED_SORT_COLUMNS& c,
                  std::string& label, bool ascending, Before before) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, routine);
    if (ascending) choose_label(sort_type, ASCENDING_LABELS, label);
    else choose_label(sort_type, DESCENDING_LABELS, label);
    // Rows beyond a column given cannot take part.
    std::size_t rows = static_cast<std::size_t>(std::max(n, 0));
    for (std::size_t len : {c.Z.size(), c.INDICE_H.size(), c.INDICE_K.size(), c.INDICE_L.size(), c.COL4.size(),
                            c.COL5.size(), c.I_CODE.size()})
        rows = std::min(rows, len);
    for (const auto& cos : c.COS)
        if (!cos.empty()) rows = std::min(rows, cos.size());
    if (rows == 0) return;
    const auto exchange = [&](std::size_t i, std::size_t j) {
        std::swap(c.Z[i], c.Z[j]);
        std::swap(c.INDICE_H[i], c.INDICE_H[j]);
        std::swap(c.INDICE_K[i], c.INDICE_K[j]);
        std::swap(c.INDICE_L[i], c.INDICE_L[j]);
        std::swap(c.COL4[i], c.COL4[j]);
        std::swap(c.COL5[i], c.COL5[j]);
        std::swap(c.I_CODE[i], c.I_CODE[j]);
        for (const auto& cos : c.COS)
            if (!cos.empty()) std::swap(cos[i], cos[j]);
    };
    const auto line = [&](std::size_t row, int step) {
        const int hkl[3] = {c.INDICE_H[row], c.INDICE_K[row], c.INDICE_L[row]};
        progress_line(step, label, c.Z[row], ascending ? hkl : nullptr);
    };
    for (std::size_t i = 0; i + 1 < rows; ++i) {
        for (std::size_t j = i + 1; j < rows; ++j)
            if (before(c.Z[j], c.Z[i])) exchange(i, j);
        if ((i + 1) % 1000 == 0) line(i, static_cast<int>(i + 1));
    }
    line(rows - 1, static_cast<int>(rows));
}

template <class T>
void ordered_array(int n, std::span<T> array, std::span<const int> ordered, std::string_view direction) {
    if (n <= 0) return;
    const std::string_view d = base::trim_view(direction);
    const bool forward = d == "+";
    if (!forward && d != "-") return;
    const std::size_t count = static_cast<std::size_t>(n);
    if (array.size() < count || ordered.size() < count) return;
    for (std::size_t i = 0; i < count; ++i)
        if (ordered[i] < 1 || ordered[i] > n) return;
    std::vector<T> work(count);
    for (std::size_t i = 0; i < count; ++i)
        work[i] = array[static_cast<std::size_t>(ordered[forward ? i : count - 1 - i] - 1)];
    std::copy(work.begin(), work.end(), array.begin());
}

// ---- difference of two reflection files ----------------------------------------------------

constexpr std::size_t LINE_LEN = 256;
const std::string DIFF_FILE = "HKL_diff.hkl";

struct HklKey {
    int h, k, l;
    bool operator==(const HklKey&) const = default;
};

// One reflection line as HKL_DIFF uses it.
struct DiffReflection {
    HklKey hkl;
    float f2, sig;
};

// The position in `list` of the first occurrence of each reflection of the second file, by
// open addressing on the indices, the table kept at most half full. Serves where the indices
// spread too wide for the box of PartnerIndex.
class PartnerTable {
public:
    void insert_first(const HklKey& key, int at) {
        if (slots_.empty()) rehash(1u << 16);
        if (2 * (used_ + 1) > slots_.size()) rehash(2 * slots_.size());
        Slot& s = find(key);
        if (s.at >= 0) return;  // later occurrences are never used
        s = Slot{key, at};
        ++used_;
    }
    int lookup(const HklKey& key) const {
        return slots_.empty() ? -1 : const_cast<PartnerTable*>(this)->find(key).at;
    }

private:
    struct Slot {
        HklKey key{};
        int at = -1;
    };
    static std::size_t hash(const HklKey& x) {
        // The three indices folded into one word, then the splitmix64 finaliser.
        std::uint64_t v = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x.h)) << 32 |
                           static_cast<std::uint32_t>(x.k)) ^
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(x.l)) * 0xC2B2AE3D27D4EB4FULL;
        v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ULL;
        v = (v ^ (v >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<std::size_t>(v ^ (v >> 31));
    }
    Slot& find(const HklKey& key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask)
            if (slots_[i].at < 0 || slots_[i].key == key) return slots_[i];
    }
    void rehash(std::size_t n) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(n, Slot{});
        for (const Slot& s : old)
            if (s.at >= 0) find(s.key) = s;
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// The reflections of the second file, found by their indices: the first occurrence of each
// wins. Indices of real files fill a small box, so a dense array over the box of the indices
// met (h running fastest, as files list them) answers with one look-up near the previous one;
// indices spread too wide for it take the hash table.
class PartnerIndex {
public:
    explicit PartnerIndex(std::vector<DiffReflection> list) : list_(std::move(list)) {
        if (list_.empty()) return;
        HklKey lo = list_.front().hkl, hi = lo;
        for (const DiffReflection& r : list_) {
            lo = {std::min(lo.h, r.hkl.h), std::min(lo.k, r.hkl.k), std::min(lo.l, r.hkl.l)};
            hi = {std::max(hi.h, r.hkl.h), std::max(hi.k, r.hkl.k), std::max(hi.l, r.hkl.l)};
        }
        const auto span = [](int a, int b) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1; };
        const std::uint64_t nh = span(lo.h, hi.h), nk = span(lo.k, hi.k), nl = span(lo.l, hi.l);
        const std::uint64_t limit = 4 * static_cast<std::uint64_t>(list_.size()) + (1u << 16);
        if (nh <= limit && nk <= limit && nl <= limit && nh * nk <= limit && nh * nk * nl <= limit) {
            lo_ = lo;
            nh_ = nh;
            nk_ = nk;
            nl_ = nl;
            box_.assign(static_cast<std::size_t>(nh * nk * nl), 0);
            std::size_t at = 0;
            for (std::size_t i = 0; i < list_.size(); ++i)
                if (cell_of(list_[i].hkl, at) && box_[at] == 0) box_[at] = static_cast<std::int32_t>(i) + 1;
        } else {
            hashed_ = true;
            for (std::size_t i = 0; i < list_.size(); ++i) table_.insert_first(list_[i].hkl, static_cast<int>(i));
        }
    }
    const DiffReflection* find(const HklKey& key) const {
        if (list_.empty()) return nullptr;
        if (hashed_) {
            const int at = table_.lookup(key);
            return at < 0 ? nullptr : &list_[static_cast<std::size_t>(at)];
        }
        std::size_t at = 0;
        if (!cell_of(key, at) || box_[at] == 0) return nullptr;
        return &list_[static_cast<std::size_t>(box_[at] - 1)];
    }

private:
    // The cell of the indices in the box; false outside it (a difference below the box's
    // start wraps to a large unsigned value).
    bool cell_of(const HklKey& key, std::size_t& at) const {
        const std::uint64_t dh = static_cast<std::uint64_t>(static_cast<std::int64_t>(key.h) - lo_.h);
        const std::uint64_t dk = static_cast<std::uint64_t>(static_cast<std::int64_t>(key.k) - lo_.k);
        const std::uint64_t dl = static_cast<std::uint64_t>(static_cast<std::int64_t>(key.l) - lo_.l);
        if (dh >= nh_ || dk >= nk_ || dl >= nl_) return false;
        at = static_cast<std::size_t>((dl * nk_ + dk) * nh_ + dh);
        return true;
    }
    std::vector<DiffReflection> list_;
    HklKey lo_{};
    std::uint64_t nh_ = 0, nk_ = 0, nl_ = 0;
    std::vector<std::int32_t> box_;  // position in list_ + 1, 0 for none
    bool hashed_ = false;
    PartnerTable table_;
};

// True for the layouts whose first five fields are h, k, l (I4) and F2, sigma (F8.2) in
// columns 1-28: the lines of those are decoded by the quick fields.
bool is_plain_layout(std::string_view fmt) {
    const std::string t = base::to_upper(base::trim(fmt));
    return t == "(3I4,2F8.2)" || t == "(3I4,2F8.2,I4)" || t == "(3I4,2F8.2,I4,6F8.5)";
}

// One input file of HKL_DIFF: open on its unit, its header skipped, its reflection layout.
class DiffInput {
public:
    DiffInput(int unit, const std::string& name) : unit_(unit) {
        ok_ = base::open_unit(unit, name, base::OpenMode::Old) == 0;
        std::string fmt = GLOBAL_VARIABLES::SHELX_HKL_FORMAT;
        if (ok_ && base::index(STRINGS_MODULE::L_CASE(name), ".int") > 0) {
            // The ".int" layout: a title, the layout of the reflection lines, one more line. A
            // blank layout line leaves the SHELX layout.
            std::string header;
            read_header(header);
            if (read_header(header) == 0 && !base::is_blank(header)) fmt = base::cut(header, 32);
            read_header(header);
        }
        int status = 0;
        layout_ = base::compile_layout(base::trim(fmt), status);
        plain_ = layout_ != nullptr && is_plain_layout(fmt);
    }
    DiffInput(const DiffInput&) = delete;
    DiffInput& operator=(const DiffInput&) = delete;
    ~DiffInput() { base::close_unit(unit_); }
    bool opened() const { return ok_; }
    // The next reflection: false at the end of the file, a blank line or zero indices. Lines
    // whose five values do not decode are passed over.
    bool next(DiffReflection& r) {
        for (;;) {
            std::string_view line;
            const int s = base::read_line_view(unit_, line);
            GLOBAL_VARIABLES::IER = s;
            if (s != 0) return false;
            if (line.size() > LINE_LEN) line = line.substr(0, LINE_LEN);
            if (base::is_blank(line)) return false;
            if (!decode(line, r)) continue;
            return !(r.hkl.h == 0 && r.hkl.k == 0 && r.hkl.l == 0);
        }
    }

private:
    // The five values of the line; false when they do not decode. A line holding the five
    // plain fields whole is decoded directly (the formatted reader's values, its status 0);
    // any other goes to the formatted reader.
    bool decode(std::string_view line, DiffReflection& r) {
        if (plain_ && line.size() >= 28 && quick_line(line, r)) return true;
        return general_line(line, r);
    }
    // (Flattened: the quick fields are then specialised for their fixed columns.)
    [[gnu::flatten]] static bool quick_line(std::string_view line, DiffReflection& r) {
        using REFLECTION_READER::quick_int_field, REFLECTION_READER::quick_real_field;
        return quick_int_field(line, 0, 4, r.hkl.h) && quick_int_field(line, 4, 4, r.hkl.k) &&
               quick_int_field(line, 8, 4, r.hkl.l) && quick_real_field(line, 12, 8, 2, r.f2) &&
               quick_real_field(line, 20, 8, 2, r.sig);
    }
    [[gnu::noinline]] bool general_line(std::string_view line, DiffReflection& r) {
        if (layout_ == nullptr) return false;
        base::FormattedReader reader(*layout_, line);
        r = DiffReflection{{0, 0, 0}, 0.0f, 0.0f};
        reader.read(r.hkl.h);
        reader.read(r.hkl.k);
        reader.read(r.hkl.l);
        reader.read(r.f2);
        reader.read(r.sig);
        GLOBAL_VARIABLES::IER = reader.status();
        return reader.status() <= 0;
    }
    int read_header(std::string& line) {
        const int s = base::read_line(unit_, line);
        GLOBAL_VARIABLES::IER = s;
        if (s == 0 && line.size() > LINE_LEN) line.resize(LINE_LEN);
        return s;
    }
    int unit_;
    bool ok_ = false;
    bool plain_ = false;
    const base::FormatLayout* layout_ = nullptr;
};

bool is_the_output(const std::string& name) { return base::same_file(name, DIFF_FILE); }

}  // namespace

void CLASSEMENT_PAR_ORDRE_CROISSANT(std::string_view SORT_TYPE, int n, const ORDERED_SORT_COLUMNS& columns) {
    ordered_sort("CLASSEMENT_PAR_ORDRE_CROISSANT", SORT_TYPE, n, columns, GLOBAL_VARIABLES::ASCENDING_SORT_LABEL, true,
                 [](float a, float b) { return a < b; });
}

void CLASSEMENT_PAR_ORDRE_DECROISSANT(std::string_view SORT_TYPE, int n, const ORDERED_SORT_COLUMNS& columns) {
    ordered_sort("CLASSEMENT_PAR_ORDRE_DECROISSANT", SORT_TYPE, n, columns, GLOBAL_VARIABLES::DESCENDING_SORT_LABEL,
                 false, [](float a, float b) { return a > b; });
}

void ORDERED_REAL_ARRAY(int n, std::span<float> ARRAY, std::span<const int> ORDERED, std::string_view direction) {
    ordered_array(n, ARRAY, ORDERED, direction);
}

void ORDERED_INT_ARRAY(int n, std::span<int> ARRAY, std::span<const int> ORDERED, std::string_view direction) {
    ordered_array(n, ARRAY, ORDERED, direction);
}

void LIST_HKL_MAX() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "List_hkl_max");
    // Only a list read whole from the named file is listed.
    if (!KEYWORD_FILE || !HKL_DATA_READ) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! FILE keyword mandatory for the most intensive reflections search procedure !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    REFLECTION_READER::WRITE_MOST_INTENSE("   List of most intensive reflections:", N_LIST_MAX);
}

void HKL_DIFF_ROUTINE() {
    using namespace GLOBAL_VARIABLES;
    const std::string first = base::trim(FILENAME_IN.HKL_DIFF(1));
    const std::string second = base::trim(FILENAME_IN.HKL_DIFF(2));
    // Creating the output must never empty one of the files it is made from.
    if (is_the_output(first) || is_the_output(second)) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  >> " + DIFF_FILE + " cannot be one of the compared files !");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The second file is read once: its reflections up to its end, found by their indices.
    std::vector<DiffReflection> list;
    {
        DiffInput in2(12, second);
        DiffReflection r{};
        while (in2.opened() && in2.next(r)) list.push_back(r);
    }
    // Nor the file the reflections held were read from.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(DIFF_FILE)) return;
    const PartnerIndex partners(std::move(list));
    DiffInput in1(11, first);
    if (base::open_unit(13, DIFF_FILE, base::OpenMode::Whole) != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  !! Unable to create the file " + DIFF_FILE + " !!");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The lines go out in blocks: each block but its last line end is one record write.
    constexpr std::size_t BLOCK = 1u << 16, LINE = 28;
    std::string block(BLOCK + LINE + 1, ' ');
    char* const start = block.data();
    char* p = start;
    const auto flush = [&] {
        if (p == start) return;
        base::write_line(13, std::string_view(start, static_cast<std::size_t>(p - start) - 1));
        p = start;
    };
    DiffReflection r{};
    while (in1.opened() && in1.next(r)) {
        const DiffReflection* partner = partners.find(r.hkl);
        if (partner == nullptr) continue;
        const float diff = r.f2 - partner->f2;
        const float sig_diff = std::sqrt(r.sig * r.sig + partner->sig * partner->sig);
        p = base::put_I(p, r.hkl.h, 4);
        p = base::put_I(p, r.hkl.k, 4);
        p = base::put_I(p, r.hkl.l, 4);
        p = base::put_F_whole(p, diff, 8, 2);
        p = base::put_F_whole(p, sig_diff, 8, 2);
        *p++ = '\n';
        if (static_cast<std::size_t>(p - start) >= BLOCK) flush();
    }
    flush();
    // Only a complete file takes the name (an input of that name is read to its end first).
    if (!IO_MODULE::CLOSE_OUTPUT_FILE(13, DIFF_FILE)) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  >> " + DIFF_FILE + " file has been created.");
    IO_MODULE::WRITE_INFO("");
}
