// The pair texts of the distinct-distance lists of a cell's atoms.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "zanf/Atom_Tools.h"

namespace Atom_Tools {
namespace {

// The part of the label before its first "_"; has_stem false when there is no "_".
std::string_view stem_of(std::string_view label, bool& has_stem) {
    const std::size_t u = label.find('_');
    has_stem = u != std::string_view::npos;
    return has_stem ? label.substr(0, u) : label;
}

// The stem equals the leading characters of the 4-character half.
bool leads(std::string_view stem, std::string_view half) {
    return stem.size() <= half.size() && half.substr(0, stem.size()) == stem;
}

}  // namespace

bool Label_Pair_Matches(std::string_view label1, std::string_view label2, std::string_view pair) {
    bool h1 = false, h2 = false;
    const std::string_view s1 = stem_of(label1, h1), s2 = stem_of(label2, h2);
    if (!h1 || !h2) return false;
    const std::string key = base::pad(base::cut(pair, 8), 8);
    const std::string_view first = std::string_view(key).substr(0, 4), second = std::string_view(key).substr(4, 4);
    return (leads(s1, first) && leads(s2, second)) || (leads(s1, second) && leads(s2, first));
}

std::string Label_Pair_Text(std::string_view label1, std::string_view label2) {
    bool has = false;
    const std::string a = base::pad(base::cut(stem_of(label1, has), 4), 4);
    const std::string b = base::pad(base::cut(stem_of(label2, has), 4), 4);
    return a + b;
}

}  // namespace Atom_Tools
