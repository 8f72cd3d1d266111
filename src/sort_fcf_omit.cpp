// The OMIT proposal of the Fo/Fc analysis and the instruction file that receives it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <cstdint>
#include <vector>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/sort_fcf_internal.h"

namespace FCF_ANALYSIS_PARTS {

namespace {

constexpr int kNewInsUnit = 22;

}  // namespace

// Joins the four lists in argument order and drops an entry whose trimmed text already stands in
// an earlier list. Repeats inside one list all stay, and entries are copied untrimmed.
std::vector<std::string> merge_omit_lists(const std::vector<std::string>& l100, const std::vector<std::string>& l10,
                                          const std::vector<std::string>& l10_3, const std::vector<std::string>& l2s) {
    // The texts of the earlier lists, as the screens stored them (never the merged list), in
    // an open-addressing table of their positions: one probe sequence per entry.
    std::vector<std::string_view> texts;
    texts.reserve(l100.size() + l10.size() + l10_3.size());
    // A power of two, so that the mask slots - 1 wraps a probe, and more than twice the texts, so
    // that a probe for an absent text always meets a free slot. A capacity of 100 asks for 216 and
    // gives 256.
    std::size_t slots = 16;
    while (slots < 2 * texts.capacity() + 16) slots *= 2;
    std::vector<std::uint32_t> table(slots, 0);  // 0: free, else 1 + position in texts
    const auto hash = [](std::string_view t) {
        std::uint64_t h = 1469598103934665603ull;
        for (const char c : t) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    };
    const auto held = [&](std::string_view t) {
        for (std::size_t i = hash(t) & (slots - 1);; i = (i + 1) & (slots - 1)) {
            if (table[i] == 0) return false;
            if (texts[table[i] - 1] == t) return true;
        }
    };
    const auto insert = [&](std::string_view t) {
        for (std::size_t i = hash(t) & (slots - 1);; i = (i + 1) & (slots - 1)) {
            if (table[i] == 0) {
                // The view points into the caller's strings, which must stay unchanged during the
                // merge.
                texts.push_back(t);
                table[i] = static_cast<std::uint32_t>(texts.size());
                return;
            }
            if (texts[table[i] - 1] == t) return;
        }
    };

    std::vector<std::string> merged;
    merged.reserve(l100.size() + l10.size() + l10_3.size() + l2s.size());
    const std::vector<std::string>* lists[] = {&l100, &l10, &l10_3, &l2s};
    for (int n = 0; n < 4; ++n) {
        const std::vector<std::string>& list = *lists[n];
        // The first list has nothing before it to be compared with.
        for (const std::string& e : list)
            if (n == 0 || !held(base::trim_view(e))) merged.push_back(e);
        // Entered only after the whole list has been tested, otherwise an entry would hide its own
        // repeats. The last list is not entered, since no list follows it.
        if (n < 3)
            for (const std::string& e : list) insert(base::trim_view(e));
    }
    return merged;
}

// Writes lines, with omit after each line that starts with FMAP, to a temporary file that then
// replaces ins. The old content of ins is not read; res serves the messages only.
void update_instruction_file(const std::string& res, const std::string& ins, const std::vector<std::string>& lines,
                             const std::vector<std::string>& omit) {
    // Nothing to build the new file from: the instruction file must not become empty.
    if (lines.empty()) {
        IO_MODULE::WRITE_INFO("  !! " + res + " not read: " + ins + " has not been updated !!");
        return;
    }
    const std::string folder = base::folder_part(ins);
    // Made in the folder of ins, so that the final rename stays within one folder.
    const std::optional<std::string> temp = base::make_temp_file_in(folder, base::file_part(ins) + ".");
    bool ok = temp.has_value() && base::open_unit(kNewInsUnit, *temp, base::OpenMode::Replace) == 0;
    bool fmap_met = false;
    // The first failed write clears ok, which ends both loops and skips the rename.
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        ok = base::write_line(kNewInsUnit, base::trim_view(line)) == 0;
        if (line.starts_with("FMAP")) {
            fmap_met = true;
            for (std::size_t j = 0; ok && j < omit.size(); ++j)
                ok = base::write_line(kNewInsUnit, base::strip(omit[j])) == 0;
        }
    }
    // Buffered text can still fail to be written here, while ins is untouched.
    if (ok) ok = base::flush_unit(kNewInsUnit) == 0;
    base::close_unit(kNewInsUnit);
    if (ok) {
        // The replaced file keeps its permissions (the unique file is made private).
        std::error_code ec;
        const auto st = std::filesystem::status(ins, ec);
        // An error here is not tested: it does not stop the replacement.
        if (!ec && std::filesystem::exists(st)) std::filesystem::permissions(*temp, st.permissions(), ec);
        ok = base::rename_file(*temp, ins);
    }
    if (!ok) {
        if (temp) base::remove_file(*temp);
        IO_MODULE::WRITE_INFO("  !! Unable to write " + ins + ": it has not been updated !!");
        return;
    }
    // The file has been replaced by this point, with the lines alone.
    if (!fmap_met && !omit.empty())
        IO_MODULE::WRITE_INFO("  !! No FMAP line in " + res + ": the OMIT instructions have not been inserted !!");
}

}  // namespace FCF_ANALYSIS_PARTS
