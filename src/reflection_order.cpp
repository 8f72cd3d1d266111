// The shared reorder of the reflection list by one key.
//
// Every per-reflection array moves with its reflection: a sort that left D_HKL, THETA_HKL or
// the index texts behind would make the next sort, shell or merge work on keys that belong
// to other reflections. A column small enough for the cache is gathered straight into its new
// order (see gather_direct), a larger one moves in narrow rows through one exchange buffer
// (see gather_rows); the long input records of JANA lists move on their own.
#include "src/reflection_order.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Parallel.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/Numeric_Tools.h"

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

// One progress line: position, label, key value and indices of the reflection there. A key
// that is no number (the angle of a reflection the wavelength cannot reach) has no line: the
// statistics count those reflections.
void progress_line(int i, std::string_view label, float key, int h, int k, int l) {
    if (std::isnan(key)) return;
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

// The source of each new position (0-based) as the caller's 1-based order gives it, read in
// either direction: the order is read where it is, with no copy of the list's size.
struct Order {
    std::span<const int> ordered;
    bool increasing;
    std::size_t size() const { return ordered.size(); }
    std::uint32_t operator[](std::size_t i) const {
        return static_cast<std::uint32_t>((increasing ? ordered[i] : ordered[size() - 1 - i]) - 1);
    }
};

// Elements of a column this long or longer are moved on several threads.
constexpr std::size_t SHARED_GRAIN = std::size_t{1} << 15;

void copy_back(unsigned char* to, const unsigned char* from, std::size_t bytes) {
    base::run_pieces(bytes, SHARED_GRAIN * 4, [to, from](std::size_t a, std::size_t b) { std::memcpy(to + a, from + a, b - a); });
}

// new[i] = old[src[i]] for i = 0..n-1 of elements of S bytes, through the scratch buffer.
// The order's place and direction are read once into locals: the element copies write
// through character pointers, which could otherwise alias them and make every step load
// them again.
template <std::size_t S>
void gather_sized(unsigned char* col, const Order& src, unsigned char* scratch) {
    const int* const ord = src.ordered.data();
    const std::size_t n = src.size();
    const bool increasing = src.increasing;
    // A long column is gathered and written back on several threads, each a stretch of new
    // positions (the second pass waits for the first: it overwrites what the first reads).
    // Each read at a scattered place is asked for some steps ahead, so that many are under
    // way at once.
    base::run_pieces(n, SHARED_GRAIN, [col, ord, n, increasing, scratch](std::size_t from, std::size_t to) {
        const auto at = [col](int p) { return col + S * static_cast<std::size_t>(p - 1); };  // 1-based
        constexpr std::size_t AHEAD = 32;
        std::size_t i = from;
        if (increasing) {
            for (; i + AHEAD < to; ++i) {
                __builtin_prefetch(at(ord[i + AHEAD]));
                std::memcpy(scratch + S * i, at(ord[i]), S);
            }
            for (; i < to; ++i) std::memcpy(scratch + S * i, at(ord[i]), S);
        } else {
            for (; i + AHEAD < to; ++i) {
                __builtin_prefetch(at(ord[n - 1 - i - AHEAD]));
                std::memcpy(scratch + S * i, at(ord[n - 1 - i]), S);
            }
            for (; i < to; ++i) std::memcpy(scratch + S * i, at(ord[n - 1 - i]), S);
        }
    });
    copy_back(col, scratch, n * S);
}

void gather(const Column& c, const Order& src, unsigned char* scratch) {
    switch (c.size) {  // the common element sizes get a fixed-size copy
        case 1: gather_sized<1>(c.data, src, scratch); return;
        case 4: gather_sized<4>(c.data, src, scratch); return;
        case 12: gather_sized<12>(c.data, src, scratch); return;
        case 24: gather_sized<24>(c.data, src, scratch); return;
        default: break;
    }
    const std::size_t n = src.size(), s = c.size;
    base::run_pieces(n, SHARED_GRAIN, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) std::memcpy(scratch + s * i, c.data + s * std::size_t{src[i]}, s);
    });
    copy_back(c.data, scratch, n * s);
}

// True when the bytes from a and from b are the same; a long stretch is compared a piece at a
// time on several threads (the pieces together make the one comparison).
bool same_bytes(const unsigned char* a, const unsigned char* b, std::size_t bytes) {
    std::atomic<bool> differs{false};
    base::run_pieces(bytes, SHARED_GRAIN * 16, [&](std::size_t x, std::size_t y) {
        if (!differs.load(std::memory_order_relaxed) && std::memcmp(a + x, b + x, y - x) != 0)
            differs.store(true, std::memory_order_relaxed);
    });
    return !differs.load();
}

// True when every element of the column holds the same bytes: the permutation leaves such a
// column as it is (columns the current list never filled are usually in this state), and a
// sequential look costs far less than a gather in reflection order. The elements are all equal
// exactly when the bytes repeat with the element size as period, one comparison of the column
// with itself shifted by one element.
bool is_constant(const Column& c, std::size_t n) {
    return n < 2 || same_bytes(c.data, c.data + c.size, (n - 1) * c.size);
}

// The reorder moves every column in use through one exchange buffer in two streaming passes,
// so that no element is fetched from a scattered place in memory (for a column far larger
// than the caches, a gather in the new order misses the cache for almost every element):
//   1. the reflections are read in their old order, and each is written into the part of the
//      buffer that holds its block of new positions (each block holds exactly BLOCK
//      reflections, the last one the rest);
//   2. block by block, the buffer is written back to the columns at the new positions, within
//      a stretch of the columns small enough to stay in the cache.
// Where a reflection goes is the same for every row of columns, so it is worked out once: the
// block of each old position, and the place within its block of each entry of the buffer
// (two 16-bit numbers a reflection, where a 32-bit new position stored with every row of
// every exchange would be read and written once per row).
// The buffers live for one reorder: the passes that follow a sort (the grouping of
// equivalents, the searches) need room of their own, and a buffer kept for the next sort
// would add to the peak of every one of them, where fresh pages cost a sort a few
// milliseconds.

constexpr unsigned BLOCK_BITS = 12;
constexpr std::size_t BLOCK = std::size_t{1} << BLOCK_BITS;
constexpr std::size_t TILE = 512;  // reflections read or written per pass over the columns
// The block numbers are 16-bit: longer lists move column by column (see SORT_ARRAYS).
constexpr std::size_t MAX_BLOCKS = std::size_t{1} << 16;

template <std::size_t S>
void put_column(unsigned char* entries, std::size_t width, std::size_t offset, const unsigned char* col,
                const std::size_t* slot, std::size_t i0, std::size_t i1) {
    for (std::size_t i = i0; i < i1; ++i) std::memcpy(entries + width * slot[i - i0] + offset, col + S * i, S);
}

template <std::size_t S>
void take_column(const unsigned char* entries, std::size_t width, std::size_t offset, unsigned char* col,
                 const std::size_t* to, std::size_t e0, std::size_t e1) {
    for (std::size_t e = e0; e < e1; ++e) std::memcpy(col + S * to[e - e0], entries + width * e + offset, S);
}

void put_any(unsigned char* entries, std::size_t width, std::size_t offset, const Column& c, const std::size_t* slot,
             std::size_t i0, std::size_t i1) {
    switch (c.size) {
        case 1: put_column<1>(entries, width, offset, c.data, slot, i0, i1); break;
        case 4: put_column<4>(entries, width, offset, c.data, slot, i0, i1); break;
        case 12: put_column<12>(entries, width, offset, c.data, slot, i0, i1); break;
        case 24: put_column<24>(entries, width, offset, c.data, slot, i0, i1); break;
        case HKL_MODULE::HKL_STRING_LEN:
            put_column<HKL_MODULE::HKL_STRING_LEN>(entries, width, offset, c.data, slot, i0, i1);
            break;
        default:
            for (std::size_t i = i0; i < i1; ++i)
                std::memcpy(entries + width * slot[i - i0] + offset, c.data + c.size * i, c.size);
    }
}

void take_any(const unsigned char* entries, std::size_t width, std::size_t offset, const Column& c,
              const std::size_t* to, std::size_t e0, std::size_t e1) {
    switch (c.size) {
        case 1: take_column<1>(entries, width, offset, c.data, to, e0, e1); break;
        case 4: take_column<4>(entries, width, offset, c.data, to, e0, e1); break;
        case 12: take_column<12>(entries, width, offset, c.data, to, e0, e1); break;
        case 24: take_column<24>(entries, width, offset, c.data, to, e0, e1); break;
        case HKL_MODULE::HKL_STRING_LEN:
            take_column<HKL_MODULE::HKL_STRING_LEN>(entries, width, offset, c.data, to, e0, e1);
            break;
        default:
            for (std::size_t e = e0; e < e1; ++e)
                std::memcpy(c.data + c.size * to[e - e0], entries + width * e + offset, c.size);
    }
}

// The widest row of columns moved in one exchange: wider rows would cost a buffer of that
// many bytes per reflection, where a few passes of narrow rows move the same bytes through a
// buffer a fraction of the list's size. One 4-byte column a row keeps the buffer as small as
// the columns allow: the buffer stands beside the sort's order and the routes at the peak of
// a sort of the whole list, and the extra passes over the routes (4 bytes a reflection, read
// in order) cost no time a list of this size shows.
constexpr std::size_t ROW_BYTES = 4;

// Where the reflections go: the block of new positions of each old position, and the place
// within its block of each entry of the exchange buffer.
struct Routes {
    std::unique_ptr<std::uint16_t[]> block;  // per old position
    std::unique_ptr<std::uint16_t[]> place;  // per entry
};

// new[i] = old[src[i]] for the columns of one row, through the buffer.
void exchange_row(const Column* cols, std::size_t count, const Routes& routes, unsigned char* entries, std::size_t n) {
    std::size_t width = 0;
    for (std::size_t c = 0; c < count; ++c) width += cols[c].size;
    const std::size_t blocks = (n + BLOCK - 1) / BLOCK;
    std::vector<std::size_t> fill(blocks);
    for (std::size_t k = 0; k < blocks; ++k) fill[k] = k * BLOCK;
    std::size_t slot[TILE];
    for (std::size_t i0 = 0; i0 < n; i0 += TILE) {
        const std::size_t i1 = std::min(n, i0 + TILE);
        for (std::size_t i = i0; i < i1; ++i) slot[i - i0] = fill[routes.block[i]]++;
        std::size_t offset = 0;
        for (std::size_t c = 0; c < count; ++c) {
            put_any(entries, width, offset, cols[c], slot, i0, i1);
            offset += cols[c].size;
        }
    }
    // Entry e lies in block e / BLOCK, whose new positions start at the same multiple of BLOCK.
    std::size_t to[TILE];
    for (std::size_t e0 = 0; e0 < n; e0 += TILE) {
        const std::size_t e1 = std::min(n, e0 + TILE);
        for (std::size_t e = e0; e < e1; ++e) to[e - e0] = (e & ~(BLOCK - 1)) | routes.place[e];
        std::size_t offset = 0;
        for (std::size_t c = 0; c < count; ++c) {
            take_any(entries, width, offset, cols[c], to, e0, e1);
            offset += cols[c].size;
        }
    }
}

// new[i] = old[src[i]] for every column, in rows of at most ROW_BYTES (a wider column makes a
// row of its own). False (nothing moved) when the buffers cannot be had or the list is too
// long for 16-bit block numbers.
bool gather_rows(const std::vector<Column>& cols, const Order& src) {
    const std::size_t n = src.size();
    if (cols.empty() || n == 0) return true;
    const std::size_t blocks = (n + BLOCK - 1) / BLOCK;
    if (blocks > MAX_BLOCKS) return false;
    std::size_t widest = 0;
    for (const Column& c : cols) widest = std::max(widest, c.size);
    Routes routes;
    std::unique_ptr<unsigned char[]> entries;  // per reflection: the elements of one row
    try {
        // Allocated without being filled (the passes below write every element used).
        routes.block = std::make_unique_for_overwrite<std::uint16_t[]>(n);
        routes.place = std::make_unique_for_overwrite<std::uint16_t[]>(n);
        {
            // The new position of each old one, only while the routes are made from it.
            const std::unique_ptr<std::uint32_t[]> destination = std::make_unique_for_overwrite<std::uint32_t[]>(n);
            for (std::size_t i = 0; i < n; ++i) destination[src[i]] = static_cast<std::uint32_t>(i);
            std::vector<std::size_t> fill(blocks);
            for (std::size_t k = 0; k < blocks; ++k) fill[k] = k * BLOCK;
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t d = destination[i];
                routes.block[i] = static_cast<std::uint16_t>(d >> BLOCK_BITS);
                routes.place[fill[d >> BLOCK_BITS]++] = static_cast<std::uint16_t>(d & (BLOCK - 1));
            }
        }
        entries = std::make_unique_for_overwrite<unsigned char[]>(n * std::max(widest, ROW_BYTES));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t first = 0; first < cols.size();) {
        std::size_t last = first + 1, bytes = cols[first].size;
        while (last < cols.size() && bytes + cols[last].size <= ROW_BYTES) bytes += cols[last++].size;
        exchange_row(cols.data() + first, last - first, routes, entries.get(), n);
        first = last;
    }
    return true;
}

// A column of at most DIRECT_BYTES is gathered straight in the new order through one scratch
// column: its reads land at scattered places, but in a block that the last-level cache keeps
// once it has been read, so that one pass over the order costs less than the two passes of
// the exchange and the making of its routes (about 3 ms against 7 ms for a 4-byte column of
// 1.5M reflections), and the scratch column is all the memory it needs. A larger column
// misses the cache at almost every read and goes through the exchange.
constexpr std::size_t DIRECT_BYTES = std::size_t{8} << 20;
std::size_t direct_limit = DIRECT_BYTES;

// Gathers the columns that fit and takes them out of cols; with no room for the scratch
// column, they all stay for the exchange.
void gather_direct(std::vector<Column>& cols, const Order& src) {
    const std::size_t n = src.size();
    const auto fits = [n](const Column& c) { return c.size * n <= direct_limit; };
    std::size_t widest = 0;
    for (const Column& c : cols)
        if (fits(c)) widest = std::max(widest, c.size);
    if (widest == 0 || n == 0) return;
    MIRVANTE_MODULE::Block<unsigned char> scratch;
    try {
        scratch = MIRVANTE_MODULE::uninitialised_array_on_huge_pages<unsigned char>(n * widest);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (const Column& c : cols)
        if (fits(c)) gather(c, src, scratch.get());
    std::erase_if(cols, fits);
}

// The same permutation applied in place to the text columns, one cycle at a time.
void permute_in_place(const std::vector<Column>& cols, const Order& src) {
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

// A column that is, bit for bit, a function of columns that move (the intensity as read is
// a copy of F2 until F2 is changed, d is 1 / (2 sin(theta)/lambda) as the geometry makes it,
// I/sigma is F2 / sigma as the read stores it) is made again from them after the move
// instead of being moved: one sequential pass over its sources costs far less than its share
// of the exchange. Whether it still is such a function is tested on the whole column before
// the move, so a column changed since (a scaled F2, a d from a list file) moves as any other.
enum class Make { copy, d_of_stl, ratio };

struct Derived {
    float* target;
    const float* a;
    const float* b;
    Make make;
};

float d_of_stl(float s, float) { return 1.0f / (2.0f * s); }
float ratio_of(float f2, float sig) { return f2 / sig; }

bool same_bits(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The passes of one kind of derived column, its function known where the loop is compiled
// (a call through a pointer for every element would keep the loop from working on several
// elements at a time).
template <float (*F)(float, float)>
bool derives_as(const Derived& d, std::size_t n) {
    // A long column is tested a stretch at a time on several threads; a stretch that differs
    // stops the others at their next look.
    constexpr std::size_t STRETCH = 1024;  // a column that is not derived shows it early
    std::atomic<bool> differs{false};
    base::run_pieces(n, SHARED_GRAIN, [&](std::size_t from, std::size_t to) {
        for (std::size_t i0 = from; i0 < to && !differs.load(std::memory_order_relaxed); i0 += STRETCH) {
            const std::size_t i1 = std::min(to, i0 + STRETCH);
            bool same = true;
            for (std::size_t i = i0; i < i1; ++i) same &= same_bits(d.target[i], F(d.a[i], d.b ? d.b[i] : 0.0f));
            if (!same) differs.store(true, std::memory_order_relaxed);
        }
    });
    return !differs.load();
}

template <float (*F)(float, float)>
void make_as(const Derived& d, std::size_t n) {
    base::run_pieces(n, SHARED_GRAIN, [&d](std::size_t from, std::size_t to) {
        float* const target = d.target;
        const float *const a = d.a, *const b = d.b;
        if (b) {
            for (std::size_t i = from; i < to; ++i) target[i] = F(a[i], b[i]);
        } else {
            for (std::size_t i = from; i < to; ++i) target[i] = F(a[i], 0.0f);
        }
    });
}

bool derives(const Derived& d, std::size_t n) {
    switch (d.make) {
        case Make::copy:
            return same_bytes(reinterpret_cast<const unsigned char*>(d.target), reinterpret_cast<const unsigned char*>(d.a),
                              n * sizeof(float));
        case Make::d_of_stl: return derives_as<d_of_stl>(d, n);
        case Make::ratio: return derives_as<ratio_of>(d, n);
    }
    return false;
}

void make_derived(const Derived& d, std::size_t n) {
    switch (d.make) {
        case Make::copy:
            copy_back(reinterpret_cast<unsigned char*>(d.target), reinterpret_cast<const unsigned char*>(d.a),
                      n * sizeof(float));
            return;
        case Make::d_of_stl: make_as<d_of_stl>(d, n); return;
        case Make::ratio: make_as<ratio_of>(d, n); return;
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

std::size_t SORT_ARRAYS_direct_limit_for_test(std::size_t bytes) { return std::exchange(direct_limit, bytes); }

void SORT_ARRAYS(std::string_view SORT_KEY, std::string_view SORT_DIRECTION, std::span<const int> ORDERED,
                 std::span<float> Z, std::string_view INPUT_STRING, bool KEY_IN_NEW_ORDER) {
    using namespace HKL_MODULE;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2)
        WRITE_DEBUG_PROC_LEVEL(2, "SORT_ARRAYS (" + std::string(trimmed(SORT_KEY)) + ")");

    const std::string_view direction = trimmed(SORT_DIRECTION);
    const bool increasing = direction == "+";
    if (!increasing && direction != "-") return;  // no order asked for: the list stays as it is
    const std::size_t n = N_REF > 0 ? static_cast<std::size_t>(N_REF) : 0;
    const bool out = INPUT_STRING.substr(0, 3) == "out";
    const std::string_view label = key_label(SORT_KEY);

    const Order src{std::span<const int>(ORDERED.data(), n), increasing};

    if (out) {
        for (std::size_t i = 1000; i <= n; i += 1000) {
            const std::size_t r = src[i - 1];
            progress_line(static_cast<int>(i), label, KEY_IN_NEW_ORDER ? Z[i - 1] : Z[r], H.data()[r], K.data()[r],
                          L.data()[r]);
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
    add_column(columns, ISHELL_HKL, sizeof(std::int8_t), n);
    add_column(columns, HKL_IMPAIR, 4, n);
    add_column(columns, HKL_FLAG, 12, n);
    if (HKL_GOOD_WRITTEN) add_column(columns, HKL_GOOD, sizeof(bool), n);
    add_column(columns, COS_DIR, 24, n);
    add_column(columns, I_SIGMA, 4, n);
    add_column(columns, I_, 4, n);
    if (HKL_SEARCH_OK_WRITTEN) add_column(columns, HKL_SEARCH_OK, sizeof(bool), n);
    // The key moves once, whether it is one of the columns above or an array of the caller.
    // Columns made again from others after the move leave the list of columns that move.
    std::vector<Derived> derived;
    auto derive = [&](MIRVANTE_MODULE::Array1D<float>& target, const MIRVANTE_MODULE::Array1D<float>& a,
                      const MIRVANTE_MODULE::Array1D<float>* b, Make make) {
        const auto held = [n](const MIRVANTE_MODULE::Array1D<float>& c) { return c.allocated() && c.size() >= n; };
        if (n == 0 || !held(target) || !held(a) || (b && !held(*b))) return;
        const Derived d{target.data(), a.data(), b ? b->data() : nullptr, make};
        if (!derives(d, n)) return;
        derived.push_back(d);
        std::erase_if(columns, [&](const Column& c) { return c.data == reinterpret_cast<unsigned char*>(d.target); });
    };
    derive(I_, F2, nullptr, Make::copy);
    derive(D_HKL, SINTHETA_LAMBDA, nullptr, Make::d_of_stl);
    derive(I_SIGMA, F2, &SIG_F2, Make::ratio);
    bool key_listed = false;
    for (const Column& c : columns) key_listed = key_listed || c.data == reinterpret_cast<unsigned char*>(Z.data());
    for (const Derived& d : derived) key_listed = key_listed || d.target == Z.data();
    if (!key_listed && n > 0) columns.push_back({reinterpret_cast<unsigned char*>(Z.data()), sizeof(float)});
    // A key the sort has already put in its new order stays where it is.
    if (KEY_IN_NEW_ORDER) {
        std::erase_if(columns, [&](const Column& c) { return c.data == reinterpret_cast<unsigned char*>(Z.data()); });
        std::erase_if(derived, [&](const Derived& d) { return d.target == Z.data(); });
    }

    std::vector<Column> texts;
    // The rest of the input record is held only for JANA lists (the other readers leave it
    // unset): 256 characters a reflection are not worth moving when they hold nothing.
    if (GLOBAL_VARIABLES::HKL_FILE_M91 || GLOBAL_VARIABLES::HKL_FILE_M95) add_column(texts, HKL_LINE, HKL_LINE_LEN, n);
    // Index texts still waiting to be formed from the columns that move follow them by
    // themselves; any others move with their reflections.
    if (!HKL_STRING.deferred(1, n)) add_column(texts, HKL_STRING, HKL_STRING_LEN, n);
    std::erase_if(columns, [n](const Column& c) { return is_constant(c, n); });
    std::erase_if(texts, [n](const Column& c) { return is_constant(c, n); });
    // The numeric columns and the short index texts move together as rows; the long input
    // records (JANA lists only) would make the rows too wide and move on their own.
    std::vector<Column> long_texts;
    for (const Column& c : texts) (c.size > 64 ? long_texts : columns).push_back(c);
    gather_direct(columns, src);
    if (!gather_rows(columns, src)) {
        // No room for the rows, or a list too long for them: each numeric column through the
        // one scratch column, the texts along the cycles of the permutation.
        std::unique_ptr<unsigned char[]> scratch;
        try {
            scratch = std::make_unique_for_overwrite<unsigned char[]>(n * 24 + 1);
        } catch (const std::bad_alloc&) {
            WRITE_ALLOC_ERROR("temp_Z");
        }
        for (const Column& c : columns)
            if (c.size <= 24) gather(c, src, scratch.get());
            else long_texts.push_back(c);
        permute_in_place(long_texts, src);
        long_texts.clear();
    }
    // A long text column is gathered through a copy of its own when one can be made
    // (independent reads run side by side, where following the cycles waits for every read in
    // turn); the cycles are the fallback that needs no memory.
    std::vector<Column> in_place;
    for (const Column& c : long_texts) {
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
    for (const Derived& d : derived) make_derived(d, n);

    if (!(increasing && Z.data() == THETA_HKL.data())) GLOBAL_VARIABLES::HKL_THETA_SORTED = false;

    if (out && n > 0) progress_line(static_cast<int>(n), label, Z[n - 1], H(n), K(n), L(n));
}

void SORT_LIST_BY_KEY(std::string_view word, std::string_view direction, MIRVANTE_MODULE::Array1D<float>& key,
                      std::string_view output, std::string_view order_name) {
    const int n = std::max(HKL_MODULE::N_REF, 0);
    // On huge pages where the system has them: the sort writes all of it at once.
    MIRVANTE_MODULE::Block<int> ordered;
    try {
        ordered = MIRVANTE_MODULE::uninitialised_array_on_huge_pages<int>(static_cast<std::size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        GLOBAL_VARIABLES::IER = 1;
        WRITE_ALLOC_ERROR(order_name);
    }
    GLOBAL_VARIABLES::IER = 0;
    const std::span<int> order(ordered.get(), static_cast<std::size_t>(n));
    const std::span<float> keys(key.data(), static_cast<std::size_t>(n));
    // An increasing sort on theta leaves the angles in their new order as it goes, so that the
    // reorder does not move them again (theta is no source of a column the reorder makes
    // again from others, whose test would then see its sources already moved).
    const bool increasing = base::trim_view(direction) == "+";
    bool keys_moved = false;
    if (increasing && key.data() == HKL_MODULE::THETA_HKL.data())
        keys_moved = Numeric_Tools::sort_keys_along(keys, n, order);
    else
        Numeric_Tools::SORT(keys, n, order);
    stop_if_sort_had_no_room(order_name);
    SORT_ARRAYS(word, direction, order, keys, output, keys_moved);
}

namespace SEARCH_HKL_INTERNAL {

void sort_by_theta(std::string_view out_word) {
    SORT_LIST_BY_KEY("sort_theta", "+", HKL_MODULE::THETA_HKL, out_word, "ordered_array");
    GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = true;
}

}  // namespace SEARCH_HKL_INTERNAL
