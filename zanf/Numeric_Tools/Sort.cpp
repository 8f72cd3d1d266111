// The index sort, the text sort and the swaps.
//
// SORT is a quicksort of a permutation with a median-of-three pivot, straight insertion for
// ranges of at most seven entries and an explicit stack that always holds the larger part. Its
// order of equal keys shows in listings of reflections with equal sin(theta)/lambda, so the
// partitioning must stay exactly as it is: std::sort and std::stable_sort order equals
// differently.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

#include "base/Blocks.h"
#include "base/Parallel.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"

namespace Numeric_Tools {

namespace {

constexpr int NSTACK = 50;

// The sort proper on positions 1..n of the entries (entry p - 1 is position p, holding a key
// and its 1-based index; the key travels with its index so that a comparison reads the
// entry itself, not the key array at a scattered place: the moves and comparisons are
// those of a sort of the indices alone, so the order is the same). The keys of these
// positions must be comparable (no NaN): the median of three then puts keys at l+1 and ir
// that stop both partition scans, and the insertion walk never leaves its range. The scans
// are bounded by the range all the same.
template <class T>
struct KeyedIndex {
    T key;
    int index;
};

// The partition of positions l..ir around the key a held at l, with the same exchanges as the
// two scans of the plain loop in quicksort_index (the i scan up from l + 1 stopping at a key
// >= a, the j scan down from ir stopping at a key <= a, an exchange while j >= i), but with
// the keys classified a block at a time without a branch on each comparison, which a sort of
// a long list of scattered keys would mispredict half the time. e is 1-based (e[p] is
// position p); i and j come back where the plain scans stop.
//
// Why it is the same: before each exchange, every position strictly between the last
// exchanged pair (pi, pj) still holds its original entry, so the next stop of the i scan is
// the first position after pi whose key is >= a, or else pj itself (its entry came from the
// left and stops the scan; at the start pj = ir, whose key is >= a after the median of
// three), and the next stop of the j scan is the last position before pj whose key is <= a,
// or else pi (at the start l + 1, whose key is <= a). Positions are classified once, in order
// from each end, and never after they were exchanged. When both scans stop on one entry equal
// to a, it is exchanged with itself and the next scans stop on its two neighbours (the one
// above was passed by the j scan as > a, or is pj; the one below was passed by the i scan as
// < a, or is pi), which ends the partition.
constexpr int BLOCK_PARTITION_FROM = 16;

template <class T>
void partition_in_blocks(KeyedIndex<T>* e, int l, int ir, T a, int& i_out, int& j_out) {
    constexpr int BS = 64;
    int left[BS], right[BS];
    int lh = 0, ln = 0, rh = 0, rn = 0;  // head and count of the classified candidates
    int ls = l + 2, rs = ir - 1;          // next positions to classify from each end
    int pi = l + 1, pj = ir;              // the last pair exchanged (the start values above)
    for (;;) {
        int i;
        for (;;) {
            if (lh < ln) {
                i = std::min(left[lh], pj);
                break;
            }
            if (ls >= pj) {
                i = pj;
                break;
            }
            const int end = std::min(pj, ls + BS);
            lh = ln = 0;
            for (int p = ls; p < end; ++p) {
                left[ln] = p;
                ln += !(e[p].key < a);
            }
            ls = end;
        }
        int j;
        for (;;) {
            if (rh < rn) {
                j = std::max(right[rh], pi);
                break;
            }
            if (rs <= pi) {
                j = pi;
                break;
            }
            const int end = std::max(pi, rs - BS);
            rh = rn = 0;
            for (int q = rs; q > end; --q) {
                right[rn] = q;
                rn += !(e[q].key > a);
            }
            rs = end;
        }
        if (j < i) {
            i_out = i;
            j_out = j;
            return;
        }
        if (i == j) {
            i_out = i + 1;
            j_out = j - 1;
            return;
        }
        std::swap(e[i], e[j]);
        ++lh;
        ++rh;
        pi = i;
        pj = j;
    }
}

// The same partition by several threads together, for the first partitions of a long list,
// which would otherwise leave the other threads waiting. The plain scans exchange the k-th
// entry >= a counted up from l + 2 with the k-th entry <= a counted down from ir - 1, each
// classified by its original key, for as long as the first lies below the second (see
// partition_in_blocks): so the number m of exchanges is the largest k for which some
// position x has k such entries up to x and k such entries after it, the pairs are then
// exchanged at once (every first of a pair lies below every second), and the scans stop
// where the pair after the m-th puts them.
template <class T>
void partition_shared(KeyedIndex<T>* e, int l, int ir, T a, int& i_out, int& j_out) {
    constexpr int CHUNK = 1 << 11;
    const int lo = l + 2, hi = ir - 1;  // the positions the scans classify
    const std::size_t chunks = static_cast<std::size_t>((hi - lo + CHUNK) / CHUNK);
    const auto chunk_from = [lo](std::size_t c) { return lo + static_cast<int>(c) * CHUNK; };
    const auto chunk_end = [&](std::size_t c) { return std::min(hi + 1, chunk_from(c) + CHUNK); };
    const auto stops_up = [e, a](int p) { return !(e[p].key < a); };
    const auto stops_down = [e, a](int p) { return !(e[p].key > a); };
    // Entries >= a and <= a before each chunk.
    std::vector<int> ge(chunks + 1, 0), le(chunks + 1, 0);
    base::run_pieces(chunks, 2, [&](std::size_t c0, std::size_t c1) {
        for (std::size_t c = c0; c < c1; ++c) {
            int g = 0, s = 0;
            for (int p = chunk_from(c); p < chunk_end(c); ++p) {
                g += stops_up(p);
                s += stops_down(p);
            }
            ge[c + 1] = g;
            le[c + 1] = s;
        }
    });
    for (std::size_t c = 1; c <= chunks; ++c) {
        ge[c] += ge[c - 1];
        le[c] += le[c - 1];
    }
    const int ge_total = ge[chunks], le_total = le[chunks];
    // Up to x, up(x) entries >= a; after it, down(x) entries <= a. up - down grows with x:
    // x_last, the last x with up <= down, gives m = max(up(x_last), down(x_last + 1)).
    std::size_t c = 0;
    while (c < chunks && ge[c + 1] <= le_total - le[c + 1]) ++c;
    int up = ge[c], down = le_total - le[c];
    int x = std::min(chunk_from(c), hi + 1) - 1;
    while (x < hi) {
        const int up_next = up + stops_up(x + 1), down_next = down - stops_down(x + 1);
        if (up_next > down_next) break;
        ++x;
        up = up_next;
        down = down_next;
    }
    const int m = std::max(up, x < hi ? down - stops_down(x + 1) : 0);
    // The k-th entry >= a from lo, and the k-th entry <= a from hi down (both 0-based).
    const auto kth_up = [&](int k) {
        const std::size_t at = static_cast<std::size_t>(std::upper_bound(ge.begin(), ge.end(), k) - ge.begin()) - 1;
        int seen = ge[at];
        for (int p = chunk_from(at);; ++p)
            if (stops_up(p) && seen++ == k) return p;
    };
    const auto kth_down = [&](int k) {
        // Chunk at holds the entry when le_total - le[at + 1] <= k < le_total - le[at].
        const std::size_t at = static_cast<std::size_t>(std::upper_bound(le.begin(), le.end(), le_total - k - 1) - le.begin()) - 1;
        int seen = le_total - le[at + 1];
        for (int p = chunk_end(at) - 1;; --p)
            if (stops_down(p) && seen++ == k) return p;
    };
    // Where the scans stop after the m-th exchange, found before any exchange (the look-ups
    // read the keys where they were).
    const int pi = m > 0 ? kth_up(m - 1) : l + 1, pj = m > 0 ? kth_down(m - 1) : ir;
    const int i = m < ge_total ? std::min(kth_up(m), pj) : pj;
    const int j = m < le_total ? std::max(kth_down(m), pi) : pi;
    // The exchanges, a run of pairs on each thread: positions between the firsts (or the
    // seconds) of its pairs belong to no pair, so no other thread touches them. The first
    // pair of each run is found before any exchange.
    const std::size_t runs = static_cast<std::size_t>(m) / (std::size_t{1} << 12) + 1;
    const auto run_from = [m, runs](std::size_t t) { return static_cast<int>(static_cast<std::size_t>(m) * t / runs); };
    std::vector<std::pair<int, int>> run_start(runs);
    base::run_tasks(runs, [&](std::size_t t) {
        if (run_from(t) < run_from(t + 1)) run_start[t] = {kth_up(run_from(t)), kth_down(run_from(t))};
    });
    base::run_tasks(runs, [&](std::size_t t) {
        // The pairs of the run, found a block at a time from each end without a branch on
        // each key (see partition_in_blocks), among the positions before the next run's
        // first pair.
        constexpr int BS = 64;
        int left[BS], right[BS];
        int todo = run_from(t + 1) - run_from(t);
        if (todo == 0) return;
        auto [p, q] = run_start[t];
        const int p_end = t + 1 < runs ? run_start[t + 1].first : pi + 1;
        const int q_end = t + 1 < runs ? run_start[t + 1].second : pj - 1;
        int lh = 0, ln = 0, rh = 0, rn = 0;
        while (todo > 0) {
            if (lh == ln) {
                lh = ln = 0;
                for (int b = 0; b < BS && p < p_end; ++b, ++p) {
                    left[ln] = p;
                    ln += stops_up(p);
                }
            }
            if (rh == rn) {
                rh = rn = 0;
                for (int b = 0; b < BS && q > q_end; ++b, --q) {
                    right[rn] = q;
                    rn += stops_down(q);
                }
            }
            const int pairs = std::min({ln - lh, rn - rh, todo});
            for (int k = 0; k < pairs; ++k) std::swap(e[left[lh + k]], e[right[rh + k]]);
            lh += pairs;
            rh += pairs;
            todo -= pairs;
        }
    });
    if (j < i) {
        i_out = i;
        j_out = j;
    } else {  // both stop on one entry equal to a
        i_out = i + 1;
        j_out = j - 1;
    }
}

// The partitions of a range may stay lopsided level after level (a list in decreasing order
// splits into its middle and one entry at every level after the first), which makes the
// quicksort quadratic: 21 s for 434,614 reflections listed in decreasing order. A range
// reached through more partitions than a balanced sort of the whole list could need is
// finished by a stable merge sort of its entries as the partitions left them, so the
// order is still fixed by the keys' order alone. The limit lies far above the depths a
// median-of-three sort meets on any ordinary list (shuffled, sorted, grouped into runs of
// equals: at most 37 for 1,500,000 keys), which keep their order exactly; so does every
// list of at most 4096 keys, whose worst case costs a few milliseconds.
constexpr int PLAIN_SORT_UP_TO = 4096;

// The least b with 2^b >= n (at most 31).
int ceil_log2(int n) {
    int b = 0;
    while (b < 31 && (1 << b) < n) ++b;
    return b;
}

int partition_depth_limit(int n) {
    if (n <= PLAIN_SORT_UP_TO) return n;
    return 3 * ceil_log2(n) + 16;
}

template <class T>
void merge_sort_range(KeyedIndex<T>* first, KeyedIndex<T>* last) {
    std::stable_sort(first, last, [](const KeyedIndex<T>& x, const KeyedIndex<T>& y) { return x.key < y.key; });
}

// The median-of-three partition of positions l..ir (at least eight of them): the pivot ends
// at a position between the two parts, l..j - 1 and i..ir, that are left to sort.
template <class T>
void split_range(KeyedIndex<T>* ord, int l, int ir, int& i, int& j, bool shared = false) {
    auto key = [ord](int p) { return ord[p - 1].key; };
    auto compare_exchange = [&](int p, int q) {
        if (key(p) > key(q)) std::swap(ord[p - 1], ord[q - 1]);
    };
    const int k = (l + ir) / 2;
    std::swap(ord[k - 1], ord[l]);
    compare_exchange(l + 1, ir);
    compare_exchange(l, ir);
    compare_exchange(l + 1, l);
    i = l + 1;
    j = ir;
    const KeyedIndex<T> t = ord[l - 1];
    const T a = t.key;
    if (shared) {
        partition_shared(ord - 1, l, ir, a, i, j);
    } else if (ir - l >= BLOCK_PARTITION_FROM) {
        partition_in_blocks(ord - 1, l, ir, a, i, j);
    } else {
        for (;;) {
            do ++i;
            while (i < ir && key(i) < a);
            do --j;
            while (j > l && key(j) > a);
            if (j < i) break;
            std::swap(ord[i - 1], ord[j - 1]);
        }
    }
    ord[l - 1] = ord[j - 1];
    ord[j - 1] = t;
}

// A range that is not partitioned: too short, wholly before position first (no part of the
// sort of the other ranges depends on it, so positions first..n come out as the whole sort
// leaves them), or reached through too many partitions.
template <class T>
void finish_range(KeyedIndex<T>* ord, int l, int ir, int first) {
    if (ir < first) return;
    if (ir - l >= 7) {
        merge_sort_range(ord + (l - 1), ord + ir);
        return;
    }
    for (int j = l + 1; j <= ir; ++j) {
        const KeyedIndex<T> t = ord[j - 1];
        const T a = t.key;
        int i = j - 1;
        for (; i >= l && ord[i - 1].key > a; --i) ord[i] = ord[i - 1];
        ord[i] = t;
    }
}

bool partitioned(int l, int ir, int depth, int first, int depth_limit) {
    return ir - l >= 7 && ir >= first && depth <= depth_limit;
}

// The sort of positions l..ir, reached through depth partitions. The explicit stack always
// holds the larger part; more than nstack entries stop the sort with the message.
template <class T>
void sort_range(KeyedIndex<T>* ord, int l, int ir, int depth, int nstack, int first, int depth_limit) {
    int stack[NSTACK];
    int depth_of[NSTACK / 2];  // the partition depth of each pending range
    int js = 0;
    for (;;) {
        if (!partitioned(l, ir, depth, first, depth_limit)) {
            finish_range(ord, l, ir, first);
            if (js == 0) return;
            ir = stack[js - 1];
            l = stack[js - 2];
            depth = depth_of[js / 2 - 1];
            js -= 2;
        } else {
            int i, j;
            split_range(ord, l, ir, i, j);
            js += 2;
            if (js > nstack) {
                Numeric_Error = true;
                Numeric_Error_Message = base::pad(NSTACK_TOO_SMALL_MESSAGE, Numeric_Error_Message_Length);
                return;
            }
            ++depth;
            depth_of[js / 2 - 1] = depth;
            if (ir - i + 1 >= j - l) {
                stack[js - 2] = i;
                stack[js - 1] = ir;
                ir = j - 1;
            } else {
                stack[js - 2] = l;
                stack[js - 1] = j - 1;
                l = i;
            }
        }
    }
}

// A long list is sorted on several threads. Each range ends in the order that its own entries
// and its depth fix, whatever was sorted before it or beside it, so that handing ranges to
// threads as they come out of the partitions gives the order of the sort on one thread. Only
// where that sort's stack cannot overflow: with the larger part always on the stack, a range
// met with s entries pending holds at most n / 2^s entries, so it never holds more than
// log2(n) of them.
constexpr int SHARED_SORT_FROM = 1 << 17;

// The entries of a list this long or longer are made and read on several threads.
constexpr std::size_t SHARED_PASS_GRAIN = std::size_t{1} << 16;

struct PendingRange {
    int l, ir, depth;
};

template <class T>
void sort_on_threads(KeyedIndex<T>* ord, int n, int nstack, int first, int depth_limit, unsigned threads) {
    // A range this long or shorter is sorted by one thread from start to end.
    const int alone = std::max(1 << 14, n / static_cast<int>(8 * threads));
    std::mutex m;
    std::condition_variable changed;
    std::vector<PendingRange> queue{{1, n, 0}};
    const auto longest_of = [&queue] {
        return std::max_element(queue.begin(), queue.end(),
                                [](const PendingRange& x, const PendingRange& y) { return x.ir - x.l < y.ir - y.l; });
    };
    // The first partitions, of half the list or more, by all threads together.
    const int together = std::max(static_cast<int>(base::shared_from(SHARED_SORT_FROM)), n / 2);
    for (;;) {
        const auto longest = longest_of();
        const PendingRange r = *longest;
        if (r.ir - r.l + 1 < together || !partitioned(r.l, r.ir, r.depth, first, depth_limit)) break;
        queue.erase(longest);
        int i, j;
        split_range(ord, r.l, r.ir, i, j, true);
        queue.push_back({r.l, j - 1, r.depth + 1});
        queue.push_back({i, r.ir, r.depth + 1});
    }
    int unfinished = static_cast<int>(queue.size());  // ranges queued or being worked on
    base::run_on_threads(threads, [&] {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            changed.wait(lock, [&] { return !queue.empty() || unfinished == 0; });
            if (queue.empty()) return;
            // The longest range first, so that the last ones to end are short.
            const auto longest = longest_of();
            const PendingRange r = *longest;
            queue.erase(longest);
            lock.unlock();
            if (r.ir - r.l >= alone && partitioned(r.l, r.ir, r.depth, first, depth_limit)) {
                int i, j;
                split_range(ord, r.l, r.ir, i, j);
                lock.lock();
                queue.push_back({r.l, j - 1, r.depth + 1});
                queue.push_back({i, r.ir, r.depth + 1});
                ++unfinished;
                changed.notify_all();
            } else {
                sort_range(ord, r.l, r.ir, r.depth, nstack, first, depth_limit);
                lock.lock();
                if (--unfinished == 0) changed.notify_all();
            }
        }
    });
}

template <class T>
void quicksort_index(KeyedIndex<T>* ord, int n, int nstack, int first = 1) {
    const int depth_limit = partition_depth_limit(n);
    const unsigned threads = base::worker_count();
    if (n >= SHARED_SORT_FROM && threads > 1 && 2 * ceil_log2(n) < nstack) {
        sort_on_threads(ord, n, nstack, first, depth_limit, threads);
        return;
    }
    sort_range(ord, 1, n, 0, nstack, first, depth_limit);
}

// With sorted, the keys are also written there in their new order when every key compares
// and the sort ends (the return value says whether they were).
template <class T>
bool index_sort(std::span<const T> keys, int n, std::span<int> order, int nstack, int first = 1,
                T* sorted = nullptr) {
    Clear_Numeric_Error();
    if (n < 1) return false;
    if (static_cast<std::size_t>(n) > keys.size()) n = static_cast<int>(keys.size());
    if (static_cast<std::size_t>(n) > order.size()) n = static_cast<int>(order.size());
    if (n < 1) return false;
    int* ord = order.data();
    // The entries are made in the same pass that looks for NaN keys, in their index order;
    // the order itself is written only where it is needed before the sort's end.
    // A long list's entries go on huge pages where the system has them. Without room for
    // them the order is left a permutation (the indices in their order) and the error says so.
    base::Block<KeyedIndex<T>> entries;
    try {
        entries = base::uninitialised_array_on_huge_pages<KeyedIndex<T>>(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        for (int p = 1; p <= n; ++p) ord[p - 1] = p;
        Numeric_Error = true;
        Numeric_Error_Message = base::pad(SORT_NO_ROOM_MESSAGE, Numeric_Error_Message_Length);
        return false;
    }
    // A long list's entries are made on several threads, which also share the first touch of
    // their pages.
    std::atomic<bool> nan_seen{false};
    base::run_pieces(static_cast<std::size_t>(n), SHARED_PASS_GRAIN, [&](std::size_t from, std::size_t to) {
        bool any = false;
        for (std::size_t p = from; p < to; ++p) {
            entries[p] = {keys[p], static_cast<int>(p) + 1};
            if constexpr (std::is_floating_point_v<T>) any = any || std::isnan(keys[p]);
        }
        if (any) nan_seen.store(true, std::memory_order_relaxed);
    });
    const bool any_nan = nan_seen.load();
    int comparable = n;
    if constexpr (std::is_floating_point_v<T>) {
        if (any_nan) {
            // A NaN key compares with nothing: such keys go last, in their index order, and the
            // others are sorted among themselves.
            int w = 0;
            for (int p = 1; p <= n; ++p)
                if (!std::isnan(keys[p - 1])) {
                    entries[w] = {keys[p - 1], p};
                    ord[w++] = p;
                }
            comparable = w;
            for (int p = 1; p <= n; ++p)
                if (std::isnan(keys[p - 1])) ord[w++] = p;
        }
    }
    if (comparable < n) sorted = nullptr;
    if (comparable < 2 || first > comparable) {
        if (!any_nan)
            for (int p = 1; p <= n; ++p) ord[p - 1] = p;
        if (sorted && n == 1) sorted[0] = keys[0];
        return sorted != nullptr && n == 1;
    }
    quicksort_index(entries.get(), comparable, nstack, first);
    if (Numeric_Error) sorted = nullptr;
    base::run_pieces(static_cast<std::size_t>(comparable), SHARED_PASS_GRAIN, [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to; ++p) ord[p] = entries[p].index;
        if (sorted)
            for (std::size_t p = from; p < to; ++p) sorted[p] = entries[p].key;
    });
    return sorted != nullptr;
}

// Comparison of two texts as if both were blank-padded to the longer length, by unsigned
// character code.
int compare_padded(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char ca = k < a.size() ? static_cast<unsigned char>(a[k]) : ' ';
        const unsigned char cb = k < b.size() ? static_cast<unsigned char>(b[k]) : ' ';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

// Quicksort with the first element as pivot. Both parts of a split are sorted on their own, so
// the result does not depend on which is done first: the smaller part recurses and the larger
// one is taken by the loop, which bounds the depth by log2(n) even on sorted input.
void sort_texts(std::string* x, int n) {
    while (n >= 2) {
        const std::string pivot = x[0];
        int up = 0, down = n + 1;
        for (;;) {
            do --down;
            while (compare_padded(x[down - 1], pivot) > 0);
            do ++up;
            while (compare_padded(x[up - 1], pivot) < 0);
            if (up < down)
                std::swap(x[up - 1], x[down - 1]);
            else
                break;
        }
        const int m = up == down ? up + 1 : up;
        const int left = m - 1, right = n - m + 1;
        if (left < right) {
            sort_texts(x, left);
            x += m - 1;
            n = right;
        } else {
            sort_texts(x + m - 1, right);
            n = left;
        }
    }
}

template <class T>
void swap_spans(std::span<T> a, std::span<T> b) {
    if (a.size() != b.size()) return;
    std::swap_ranges(a.begin(), a.end(), b.begin());
}

template <class T>
void swap_matrices(MatrixRef<T> a, MatrixRef<T> b) {
    if (a.rows() != b.rows() || a.cols() != b.cols()) return;
    std::swap_ranges(a.data(), a.data() + static_cast<std::size_t>(a.rows()) * static_cast<std::size_t>(a.cols()),
                     b.data());
}

template <class T>
void swap_masked(T* a, T* b, const bool* mask, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        if (mask[k]) std::swap(a[k], b[k]);
}

}  // namespace

void SORT(std::span<const float> keys, int n, std::span<int> order) { index_sort(keys, n, order, NSTACK); }
void SORT(std::span<const int> keys, int n, std::span<int> order) { index_sort(keys, n, order, NSTACK); }
bool sort_keys_along(std::span<float> keys, int n, std::span<int> order) {
    return index_sort(std::span<const float>(keys), n, order, NSTACK, 1, keys.data());
}
void sort_tail(std::span<const float> keys, int n, std::span<int> order, int m) {
    // Where the stack of the whole sort could overflow (far beyond any list held), the whole
    // sort, so that its message and unfinished order stay those of SORT.
    const std::size_t held = std::min(keys.size(), order.size());
    const int cut = n > 0 && static_cast<std::size_t>(n) > held ? static_cast<int>(held) : n;
    const int first = m >= cut || n > (1 << 24) ? 1 : cut - std::max(m, 0) + 1;
    index_sort(keys, n, order, NSTACK, first);
}

namespace detail {
void sort_with_stack(std::span<const float> keys, int n, std::span<int> order, int nstack) {
    index_sort(keys, n, order, std::clamp(nstack, 0, NSTACK));
}
}  // namespace detail

void Sort_Text_Array(std::span<std::string> texts) { sort_texts(texts.data(), static_cast<int>(texts.size())); }

void Swap_Values(int& a, int& b) { std::swap(a, b); }
void Swap_Values(float& a, float& b) { std::swap(a, b); }
void Swap_Values(double& a, double& b) { std::swap(a, b); }
void Swap_Values(std::complex<float>& a, std::complex<float>& b) { std::swap(a, b); }
void Swap_Values(std::span<int> a, std::span<int> b) { swap_spans(a, b); }
void Swap_Values(std::span<float> a, std::span<float> b) { swap_spans(a, b); }
void Swap_Values(std::span<double> a, std::span<double> b) { swap_spans(a, b); }
void Swap_Values(std::span<std::complex<float>> a, std::span<std::complex<float>> b) { swap_spans(a, b); }
void Swap_Values(MatrixRef<int> a, MatrixRef<int> b) { swap_matrices(a, b); }
void Swap_Values(MatrixRef<float> a, MatrixRef<float> b) { swap_matrices(a, b); }
void Swap_Values(MatrixRef<double> a, MatrixRef<double> b) { swap_matrices(a, b); }
void Swap_Values(MatrixRef<std::complex<float>> a, MatrixRef<std::complex<float>> b) { swap_matrices(a, b); }
void Swap_Values(int& a, int& b, bool mask) {
    if (mask) std::swap(a, b);
}
void Swap_Values(float& a, float& b, bool mask) {
    if (mask) std::swap(a, b);
}
void Swap_Values(std::span<int> a, std::span<int> b, std::span<const bool> mask) {
    if (a.size() == b.size() && a.size() == mask.size()) swap_masked(a.data(), b.data(), mask.data(), a.size());
}
void Swap_Values(std::span<float> a, std::span<float> b, std::span<const bool> mask) {
    if (a.size() == b.size() && a.size() == mask.size()) swap_masked(a.data(), b.data(), mask.data(), a.size());
}
void Swap_Values(MatrixRef<int> a, MatrixRef<int> b, MatrixRef<const bool> mask) {
    if (a.rows() == b.rows() && a.cols() == b.cols() && a.rows() == mask.rows() && a.cols() == mask.cols())
        swap_masked(a.data(), b.data(), mask.data(),
                    static_cast<std::size_t>(a.rows()) * static_cast<std::size_t>(a.cols()));
}
void Swap_Values(MatrixRef<float> a, MatrixRef<float> b, MatrixRef<const bool> mask) {
    if (a.rows() == b.rows() && a.cols() == b.cols() && a.rows() == mask.rows() && a.cols() == mask.cols())
        swap_masked(a.data(), b.data(), mask.data(),
                    static_cast<std::size_t>(a.rows()) * static_cast<std::size_t>(a.cols()));
}

}  // namespace Numeric_Tools
