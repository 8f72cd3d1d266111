/*
 * Gives the atoms of a list names that no two of them share, in two passes. The first keeps each
 * label the rule accepts; the second makes a name for the others from the element symbol and a
 * number or mark. Both passes enter names, upper-cased, in one set, so a made name cannot repeat a
 * kept one that stands later in the list. The CIF labels come from the same procedure over the
 * whole model, and the console list prints the pairs it gathered.
 */
#include "src/atome_mod/atom_names.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Reads at most two leading letters and stops at the first other character: "FE+3" gives "Fe",
// "O2-" gives "O", and a type that does not begin with a letter gives "X".
std::string element_symbol(std::string_view type) {
    const std::string_view t = base::trim_view(type);
    std::string symbol;
    for (const char c : t) {
        if (!is_ascii_letter(c) || symbol.size() == 2) break;
        symbol += symbol.empty() ? base::upper(c) : base::lower(c);
    }
    return symbol.empty() ? std::string("X") : symbol;
}

std::string label_of(int i, ATOM_NAMES::NameRule rule) {
    const std::string label = base::trim(GLOBAL_VARIABLES::ATOM_LABEL(i));
    return rule.width == 0 ? label : base::cut(label, rule.width);
}

}  // namespace

namespace ATOM_NAMES {

// The atom numbers must lie in 1..NB_ATOM, since they index the name list unchecked; entry 0
// exists only so that atom i sits at index i.
UniqueNames unique(const std::vector<int>& atoms, NameRule rule) {
    using GLOBAL_VARIABLES::NB_ATOM;
    UniqueNames out;
    out.name.resize(static_cast<std::size_t>(std::max(NB_ATOM, 0)) + 1);
    std::unordered_set<std::string> taken;
    std::vector<int> to_rename;
    for (const int i : atoms) {
        const std::string cut = label_of(i, rule);
        const bool digit = !cut.empty() && cut[0] >= '0' && cut[0] <= '9';
        const bool underscore = cut.find('_') != std::string::npos;
        // The insertion comes last, so a label refused by an earlier test reserves nothing in the
        // set.
        if (cut.empty() || (digit && !rule.leading_digit) || (underscore && !rule.underscore) ||
            !taken.insert(base::to_upper(cut)).second) {
            to_rename.push_back(i);
            continue;
        }
        out.name[static_cast<std::size_t>(i)] = cut;
    }
    static constexpr std::string_view kDigits = "0123456789";
    static constexpr std::string_view kMarks = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const int i : to_rename) {
        const std::string symbol = element_symbol(GLOBAL_VARIABLES::ATOM_TYP(i));
        std::string found;
        // Tests and reserves a candidate in one step; setting found is what ends the loops below.
        const auto free = [&](const std::string& candidate) {
            if (!taken.insert(base::to_upper(candidate)).second) return false;
            found = candidate;
            return true;
        };
        // With width 4, "Fe" leaves room for 2 characters (Fe1 to Fe99) and "C" for 3. The inner
        // minimum keeps the unsigned subtraction from wrapping when the symbol is wider than the
        // rule.
        const std::size_t room =
            rule.width == 0 ? std::numeric_limits<std::size_t>::max() : rule.width - std::min(rule.width, symbol.size());
        for (int n = 1; found.empty() && std::to_string(n).size() <= room; ++n) free(symbol + std::to_string(n));
        // Beyond the numbers: every mark of letters and digits that fits, shortest first.
        for (std::size_t length = 1; found.empty() && length <= room; ++length) {
            std::string mark(length, '0');
            std::vector<std::size_t> at(length, 0);
            for (;;) {
                for (std::size_t k = 0; k < length; ++k) mark[k] = kMarks[at[k]];
                // Marks of digits alone are passed over, as plain numbers were tried above: after
                // Fe99 come FeA to FeZ, then Fe0A.
                if (mark.find_first_not_of(kDigits) != std::string::npos && free(symbol + mark)) break;
                // Counts up like an odometer in base 36, last place fastest: places 0,35 ("0Z")
                // become 1,0 ("10"). k reaches 0 only when every place has rolled over, which ends
                // this length.
                std::size_t k = length;
                while (k > 0 && ++at[k - 1] == kMarks.size()) at[--k] = 0;
                if (k == 0) break;
            }
        }
        if (found.empty()) found = label_of(i, rule);  // no name is left
        out.name[static_cast<std::size_t>(i)] = found;
        out.renamed.emplace_back(base::trim(GLOBAL_VARIABLES::ATOM_LABEL(i)), found);
    }
    return out;
}

UniqueNames cif_site_labels() {
    using namespace GLOBAL_VARIABLES;
    // The smaller of the two bounds keeps every index within both the label array and the name
    // list.
    const int last = std::min(NB_ATOM, ATOM_LABEL.size());
    std::vector<int> all;
    for (int i = 1; i <= last; ++i) all.push_back(i);
    return unique(all, kCifLabels);
}

void say_renamed(const UniqueNames& names, std::string_view what) {
    if (names.renamed.empty()) return;
    IO_MODULE::WRITE_INFO("        . " + std::to_string(names.renamed.size()) + " atom names changed to " +
                          std::string(what) + " (old name -> new name):");
    for (const auto& [old_name, new_name] : names.renamed)
        IO_MODULE::WRITE_INFO("            " + base::pad(old_name, 8) + " -> " + new_name);
}

}  // namespace ATOM_NAMES
