// The OMIT proposal of the Fo/Fc analysis and the instruction file that receives it.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/sort/fcf_internal.h"

namespace FCF_ANALYSIS_PARTS {

namespace {

constexpr int kNewInsUnit = 22;

}  // namespace

std::vector<std::string> merge_omit_lists(const std::vector<std::string>& l100, const std::vector<std::string>& l10,
                                          const std::vector<std::string>& l10_3, const std::vector<std::string>& l2s) {
    // The texts of the earlier lists, as the screens stored them (never the merged list), in
    // an open-addressing table: each slot holds 32 bits of the text's hash and 1 + the
    // position of the text in `held` (0: free), so a probe reads one slot and the texts are
    // compared only when those bits agree.
    std::vector<std::string_view> held;
    held.reserve(l100.size() + l10.size() + l10_3.size());
    std::size_t slots = 16;
    while (slots < held.capacity() + held.capacity() / 2 + 16) slots *= 2;
    const std::size_t mask = slots - 1;
    std::vector<std::uint64_t> table(slots, 0);
    // Eight characters at a time, each word mixed in by a multiplication, then a final mix.
    const auto hash = [](std::string_view t) {
        const auto mix = [](std::uint64_t x) {
            x ^= x >> 31;
            x *= 0xBF58476D1CE4E5B9ull;
            x ^= x >> 29;
            return x;
        };
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ t.size();
        std::size_t i = 0;
        for (; i + 8 <= t.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, t.data() + i, 8);
            h = mix((h ^ w) * 0x94D049BB133111EBull);
        }
        if (i < t.size()) {
            std::uint64_t w = 0;
            std::memcpy(&w, t.data() + i, t.size() - i);
            h = mix((h ^ w) * 0x94D049BB133111EBull);
        }
        return mix(h * 0x9E3779B97F4A7C15ull);
    };
    // The slot that holds t, or the free slot where it belongs.
    const auto find = [&](std::string_view t, std::uint64_t h) {
        const std::uint64_t tag = h >> 32;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const std::uint64_t s = table[i];
            if (s == 0 || ((s >> 32) == tag && held[(s & 0xFFFFFFFFull) - 1] == t)) return i;
        }
    };

    std::vector<std::string> merged;
    merged.reserve(l100.size() + l10.size() + l10_3.size() + l2s.size());
    const std::vector<std::string>* lists[] = {&l100, &l10, &l10_3, &l2s};
    // The entries of the list at hand without their trailing blanks, and their hashes.
    std::vector<std::string_view> texts;
    std::vector<std::uint64_t> hashes;
    // The slots of the entries a little ahead are asked for before they are probed: the
    // table is far larger than the caches and its probes would otherwise wait one by one.
    constexpr std::size_t ahead = 16;
    const auto prefetch = [&](std::size_t j, std::size_t count) {
#if defined(__GNUC__)
        if (j + ahead < count) __builtin_prefetch(table.data() + (hashes[j + ahead] & mask));
#else
        (void)j;
        (void)count;
#endif
    };
    for (int n = 0; n < 4; ++n) {
        const std::vector<std::string>& list = *lists[n];
        texts.resize(list.size());
        hashes.resize(list.size());
        for (std::size_t j = 0; j < list.size(); ++j) {
            texts[j] = base::trim_view(list[j]);
            hashes[j] = hash(texts[j]);
        }
        if (n == 0) {
            merged.insert(merged.end(), list.begin(), list.end());
        } else {
            for (std::size_t j = 0; j < list.size(); ++j) {
                prefetch(j, list.size());
                if (table[find(texts[j], hashes[j])] == 0) merged.push_back(list[j]);
            }
        }
        if (n == 3) break;
        for (std::size_t j = 0; j < list.size(); ++j) {
            prefetch(j, list.size());
            const std::size_t i = find(texts[j], hashes[j]);
            if (table[i] != 0) continue;
            held.push_back(texts[j]);
            table[i] = (hashes[j] >> 32 << 32) | static_cast<std::uint64_t>(held.size());
        }
    }
    return merged;
}

void update_instruction_file(const std::string& res, const std::string& ins, const std::vector<std::string>& lines,
                             const std::vector<std::string>& omit) {
    // Nothing to build the new file from: the instruction file must not become empty.
    if (lines.empty()) {
        IO_MODULE::REFUSE("  !! " + res + " not read: " + ins + " has not been updated !!");
        return;
    }
    // Written whole: the earlier file and its mode stay until the new one is complete.
    int status = base::open_unit(kNewInsUnit, ins, base::OpenMode::Whole);
    bool fmap_met = false;
    for (std::size_t i = 0; status == 0 && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        status = base::write_line(kNewInsUnit, base::trim_view(line));
        if (line.starts_with("FMAP")) {
            fmap_met = true;
            for (std::size_t j = 0; status == 0 && j < omit.size(); ++j)
                status = base::write_line(kNewInsUnit, base::strip(omit[j]));
        }
    }
    status = base::close_or_discard(kNewInsUnit, status);
    if (status != 0) {
        IO_MODULE::REFUSE("  !! Unable to write " + ins + ": it has not been updated !!");
        return;
    }
    if (!fmap_met && !omit.empty())
        IO_MODULE::REFUSE("  !! No FMAP line in " + res + ": the OMIT instructions have not been inserted !!");
}

}  // namespace FCF_ANALYSIS_PARTS
