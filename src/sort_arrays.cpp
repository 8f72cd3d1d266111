// The shared reorder of the reflection list by one key.
//
// Every per-reflection array moves with its reflection: a sort that left D_HKL, THETA_HKL or
// the index texts behind would make the next sort, shell or merge work on keys that belong
// to other reflections. The numeric columns are gathered through one scratch column of
// N_REF entries and copied back; the two text columns (256 and 42 characters a reflection)
// are moved in place along the cycles of the permutation, so that no copy of them is made.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "src/IO_console.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/write_debug.h"

namespace {

std::string_view trimmed(std::string_view s) {
    std::size_t k = s.find_last_not_of(' ');
    return k == std::string_view::npos ? std::string_view{} : s.substr(0, k + 1);
}

std::string_view key_label(std::string_view key) {
    key = trimmed(key);
    if (key == "sort_stl") return "Sintheta/lambda";
    if (key == "sort_d") return "d_hkl";
    if (key == "sort_theta") return "theta(deg)";
    if (key == "sort_int") return "Intensity";
    if (key == "sort_isig") return "I/sig";
    if (key == "sort_F2c") return "F2c";
    return {};
}

// One progress line: position, label, key value and indices of the reflection there.
void progress_line(int i, std::string_view label, float key, int h, int k, int l) {
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    m = "   ...";
    base::append_I(m, i, 6);
    m += " ...   ";
    m += label;
    m += " = ";
    base::append_F(m, key, 10, 2);
    m += "  (";
    base::append_I(m, h, 4);
    base::append_I(m, k, 4);
    base::append_I(m, l, 4);
    m += ")";
    IO_MODULE::WRITE_INFO(trimmed(m));
}

// A column of the list seen as raw elements of `size` bytes (raw, so that columns never
// filled, such as the flags of a list that does not use them, are moved without being read
// as values).
struct Column {
    unsigned char* data;
    std::size_t size;
};

// new[i] = old[src[i]] for i = 0..n-1, through the scratch buffer.
void gather(const Column& c, const std::vector<std::uint32_t>& src, unsigned char* scratch) {
    const std::size_t n = src.size(), s = c.size;
    switch (s) {  // the common element sizes get a fixed-size copy
        case 1:
            for (std::size_t i = 0; i < n; ++i) scratch[i] = c.data[src[i]];
            break;
        case 4:
            for (std::size_t i = 0; i < n; ++i) std::memcpy(scratch + 4 * i, c.data + 4 * std::size_t{src[i]}, 4);
            break;
        case 12:
            for (std::size_t i = 0; i < n; ++i) std::memcpy(scratch + 12 * i, c.data + 12 * std::size_t{src[i]}, 12);
            break;
        case 24:
            for (std::size_t i = 0; i < n; ++i) std::memcpy(scratch + 24 * i, c.data + 24 * std::size_t{src[i]}, 24);
            break;
        default:
            for (std::size_t i = 0; i < n; ++i) std::memcpy(scratch + s * i, c.data + s * std::size_t{src[i]}, s);
    }
    std::memcpy(c.data, scratch, n * s);
}

// True when every element of the column holds the same bytes: the permutation leaves such a
// column as it is (columns the current list never filled are usually in this state), and a
// sequential look costs far less than a gather in reflection order.
bool is_constant(const Column& c, std::size_t n) {
    if (n < 2) return true;
    const unsigned char* p = c.data;
    if (c.size == 4) {
        std::uint32_t first, x;
        std::memcpy(&first, p, 4);
        for (std::size_t i = 1; i < n; ++i) {
            std::memcpy(&x, p + 4 * i, 4);
            if (x != first) return false;
        }
        return true;
    }
    for (std::size_t i = 1; i < n; ++i)
        if (std::memcmp(p, p + c.size * i, c.size) != 0) return false;
    return true;
}

// The same permutation applied in place to the text columns, one cycle at a time.
void permute_in_place(const std::vector<Column>& cols, const std::vector<std::uint32_t>& src) {
    const std::size_t n = src.size();
    if (cols.empty()) return;
    std::vector<bool> done(n, false);
    std::size_t widest = 0;
    for (const Column& c : cols) widest = std::max(widest, c.size);
    std::vector<unsigned char> held(widest);
    for (std::size_t start = 0; start < n; ++start) {
        if (done[start]) continue;
        done[start] = true;
        if (src[start] == start) continue;
        for (const Column& c : cols) {
            std::memcpy(held.data(), c.data + c.size * start, c.size);
            std::size_t j = start;
            for (std::size_t k = src[j]; k != start; j = k, k = src[j])
                std::memcpy(c.data + c.size * j, c.data + c.size * k, c.size);
            std::memcpy(c.data + c.size * j, held.data(), c.size);
        }
        for (std::size_t k = src[start]; k != start; k = src[k]) done[k] = true;
    }
}

template <class A>
void add_column(std::vector<Column>& cols, A& a, std::size_t element_bytes, std::size_t n) {
    if (a.allocated() && a.size() >= n) cols.push_back({reinterpret_cast<unsigned char*>(a.data()), element_bytes});
}

template <std::size_t LEN>
void add_column(std::vector<Column>& cols, MIRVANTE_MODULE::TextArray<LEN>& a, std::size_t, std::size_t n) {
    if (a.allocated() && a.size() >= n && n > 0) cols.push_back({reinterpret_cast<unsigned char*>(a.field(1)), LEN});
}

}  // namespace

void SORT_ARRAYS(std::string_view SORT_KEY, std::string_view SORT_DIRECTION, std::span<const int> ORDERED,
                 std::span<float> Z, std::string_view INPUT_STRING) {
    using namespace HKL_MODULE;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2)
        WRITE_DEBUG_PROC_LEVEL(2, "SORT_ARRAYS (" + std::string(trimmed(SORT_KEY)) + ")");

    const std::string_view direction = trimmed(SORT_DIRECTION);
    const bool increasing = direction == "+";
    if (!increasing && direction != "-") return;  // no order asked for: the list stays as it is
    const std::size_t n = N_REF > 0 ? static_cast<std::size_t>(N_REF) : 0;
    const bool out = INPUT_STRING.substr(0, 3) == "out";
    const std::string_view label = key_label(SORT_KEY);

    // The source of each new position, 0-based.
    std::vector<std::uint32_t> src;
    std::unique_ptr<unsigned char[]> scratch;
    try {
        src.resize(n);
        scratch = std::make_unique_for_overwrite<unsigned char[]>(n * 24 + 1);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("temp_Z");
    }
    for (std::size_t i = 0; i < n; ++i)
        src[i] = static_cast<std::uint32_t>((increasing ? ORDERED[i] : ORDERED[n - 1 - i]) - 1);

    if (out) {
        for (std::size_t i = 1000; i <= n; i += 1000) {
            const std::size_t r = src[i - 1];
            progress_line(static_cast<int>(i), label, Z[r], H.data()[r], K.data()[r], L.data()[r]);
        }
    }

    std::vector<Column> columns;
    add_column(columns, H, 4, n);
    add_column(columns, K, 4, n);
    add_column(columns, L, 4, n);
    add_column(columns, CODE, 4, n);
    add_column(columns, F2, 4, n);
    add_column(columns, F2C, 4, n);
    add_column(columns, SIG_F2, 4, n);
    add_column(columns, SHELX_SIG, 4, n);
    add_column(columns, E, 4, n);
    add_column(columns, E2, 4, n);
    add_column(columns, E3, 4, n);
    add_column(columns, E4, 4, n);
    add_column(columns, E5, 4, n);
    add_column(columns, E6, 4, n);
    add_column(columns, SINTHETA_LAMBDA, 4, n);
    add_column(columns, D_HKL, 4, n);
    add_column(columns, THETA_HKL, 4, n);
    add_column(columns, ISHELL_HKL, 4, n);
    add_column(columns, HKL_IMPAIR, 4, n);
    add_column(columns, HKL_FLAG, 12, n);
    add_column(columns, HKL_GOOD, sizeof(bool), n);
    add_column(columns, COS_DIR, 24, n);
    add_column(columns, I_SIGMA, 4, n);
    add_column(columns, I_, 4, n);
    add_column(columns, HKL_SEARCH_OK, sizeof(bool), n);
    // The key moves once, whether it is one of the columns above or an array of the caller.
    bool key_listed = false;
    for (const Column& c : columns) key_listed = key_listed || c.data == reinterpret_cast<unsigned char*>(Z.data());
    if (!key_listed && n > 0) columns.push_back({reinterpret_cast<unsigned char*>(Z.data()), sizeof(float)});

    std::erase_if(columns, [n](const Column& c) { return is_constant(c, n); });
    for (const Column& c : columns) gather(c, src, scratch.get());
    std::vector<Column> texts;
    // The rest of the input record is held only for JANA lists (the other readers leave it
    // unset): 256 characters a reflection are not worth moving when they hold nothing.
    if (GLOBAL_VARIABLES::HKL_FILE_M91 || GLOBAL_VARIABLES::HKL_FILE_M95) add_column(texts, HKL_LINE, HKL_LINE_LEN, n);
    add_column(texts, HKL_STRING, HKL_STRING_LEN, n);
    std::erase_if(texts, [n](const Column& c) { return is_constant(c, n); });
    // A text column is gathered through a copy of its own when one can be made (independent
    // reads run side by side, where following the cycles waits for every read in turn); the
    // cycles are the fallback that needs no memory.
    std::vector<Column> in_place;
    for (const Column& c : texts) {
        std::unique_ptr<unsigned char[]> copy;
        try {
            copy = std::make_unique_for_overwrite<unsigned char[]>(n * c.size);
        } catch (const std::bad_alloc&) {
            in_place.push_back(c);
            continue;
        }
        gather(c, src, copy.get());
    }
    permute_in_place(in_place, src);

    if (!(increasing && Z.data() == THETA_HKL.data())) GLOBAL_VARIABLES::HKL_THETA_SORTED = false;

    if (out && n > 0) progress_line(static_cast<int>(n), label, Z[n - 1], H(n), K(n), L(n));
}
