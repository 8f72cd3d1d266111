// The summaries the structure readers print once a model is read: sites, species, cell content
// and reduced formula; the range of Ueq among the carbon atoms.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"

namespace {

void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_say(std::string_view text) { IO_MODULE::REMARK(base::trim_view(text)); }

// The chemical symbol of atom i (1-based) of ATM_LIST, 2 characters at most; blank when the
// list holds no such atom.
std::string symbol_of(int i) {
    const auto& atoms = GLOBAL_VARIABLES::ATM_LIST.ATOM;
    if (i < 1 || static_cast<std::size_t>(i) > atoms.size()) return {};
    return base::trim(base::cut(atoms[static_cast<std::size_t>(i - 1)].CHEM_SYMBOL, 2));
}

// The element of atom i of the model, written as the element table writes it ("Cl"): the
// symbol the reader found for it, or, for an atom the reader's list does not hold (one typed
// after the read), the element its type names ("CL", "Cl-" and "Cl" are one species).
std::string element_of(int i) {
    using namespace GLOBAL_VARIABLES;
    const auto& atoms = ATM_LIST.ATOM;
    const bool listed = i >= 1 && static_cast<std::size_t>(i) <= atoms.size() &&
                        base::equal_trim(atoms[static_cast<std::size_t>(i - 1)].LABEL, base::cut(ATOM_LABEL(i), 20));
    return ELEMENT_CASE(listed ? symbol_of(i) : base::trim(base::cut(TYPE_CHARGE(ATOM_TYP(i)).letters, 2)));
}

// A relative count: two decimals, or the digits alone for a whole number ("1.50", "3").
std::string count_text(float value) {
    std::string s = base::fmt_F(value, 8, 2);
    if (const std::size_t p = s.find(".00"); p != std::string::npos) s.erase(p);
    return base::strip(s);
}

}  // namespace

void GET_UEQ_C_MIN_MAX() {
    using namespace GLOBAL_VARIABLES;
    float ueq_min = 999.0f;
    float ueq_max = -999.0f;
    std::string label_min = "?", label_max = "?";
    for (int i = 1; i <= NB_ATOM; ++i) {
        if (symbol_of(i) != "C") continue;
        const float u = ATM_LIST.ATOM[static_cast<std::size_t>(i - 1)].UEQ;
        if (u < ueq_min) {
            ueq_min = u;
            label_min = base::trim(base::cut(ATOM_LABEL(i), 16));
        }
        if (u > ueq_max) {
            ueq_max = u;
            label_max = base::trim(base::cut(ATOM_LABEL(i), 16));
        }
    }
    if (DETAILS_ON_SCREEN && MESSAGES_ON_SCREEN) {
        if (ueq_min > 0.0f && ueq_min < 999.0f) {
            say("");
            say("   Ueq_min = " + base::fmt_F(ueq_min, 8, 5) + "  for atom " + label_min);
        }
        if (ueq_max > 0.0f) say("   Ueq_max = " + base::fmt_F(ueq_max, 8, 5) + "  for atom " + label_max);
        if (label_min != "?" && label_max != "?" && ueq_min > 0.0f) {
            const float ratio = ueq_max / ueq_min;
            const std::string field = base::fmt_F(ratio, 5, 2);
            IER = field.find('*') != std::string::npos ? 1 : 0;
            if (IER != 0) {
                say("");
                remark_say("   !! Strange value for Ueq_max or Ueq_min !!");
            } else {
                IO_MODULE::WRITE_INFO_NO_ADVANCE("     Ueq_max / Ueq_min = " + field);
                IO_MODULE::REMARK(ratio > 15.0f ? " !!!!!!" : ratio > 10.0f ? " !!!!" : ratio > 5.0f ? " !!" : "");
            }
        }
    }
    say("");
}

void GET_DIFFERENT_SPECIES() {
    using namespace GLOBAL_VARIABLES;
    if (NB_ATOM == 0) return;

    // Species in the order of their first atom, found through a map from symbols.
    std::vector<std::string> species;
    std::vector<int> sites;
    std::vector<float> sto;
    std::unordered_map<std::string, std::size_t> index_of;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const std::string symbol = element_of(i);
        auto [it, added] = index_of.try_emplace(symbol, species.size());
        if (added) {
            species.push_back(symbol);
            sites.push_back(0);
            sto.push_back(0.0f);
        }
        ++sites[it->second];
        sto[it->second] += static_cast<float>(ATOM_MULT(i)) * ATOM_OCC_PERC(i);
    }
    const std::size_t n = species.size();
    const float sto_min = *std::min_element(sto.begin(), sto.end());
    // A model whose sites carry no multiplicity (a group that was not identified), or whose
    // group a transformation left behind (its multiplicities are those of other sites on the
    // new coordinates), has no relative counts to give.
    const bool counted = sto_min > 0.0f && !STRUCTURE_LEFT_BEHIND();

    say("");
    say(" >> Number of different atomic sites in the compound:     " + base::fmt_I(NB_ATOM, 3));
    say(" >> Number of different chemical species in the compound: " + base::fmt_I(static_cast<long long>(n), 3));
    say("");
    say("   Cell content: ");

    std::vector<std::string> names(n);
    for (std::size_t k = 0; k < n; ++k) {
        GET_SPECIES_FROM_LABEL(species[k], names[k]);
        const std::string site = sites[k] == 1 ? " site  occuped by " : " sites occuped by ";
        std::string line = "     . " + base::fmt_I(sites[k], 3) + site + base::pad(base::cut(names[k], 12), 12) + " atom";
        if (KEYWORD_SPGR && counted)
            line += "    [sto = " + base::fmt_F(sto[k], 8, 2) + " / " + base::fmt_F(sto[k] / sto_min, 8, 2) + "]";
        say(line);
    }

    bool atom_c = false, atom_h = false;
    float sto_c = 0.0f, sto_h = 0.0f;
    std::vector<char> ok(n, 1);
    for (std::size_t k = 0; k < n; ++k) {
        if (base::starts_with(names[k], "Carbon")) {
            atom_c = true;
            sto_c = counted ? sto[k] / sto_min : 0.0f;
            ok[k] = 0;
        } else if (base::starts_with(names[k], "Hydrogen")) {
            atom_h = true;
            sto_h = counted ? sto[k] / sto_min : 0.0f;
            ok[k] = 0;
        }
    }
    // The exchange order of the listing: each entry still to be written is compared with every
    // later one and exchanged with a smaller symbol.
    for (std::size_t k = 0; k < n; ++k) {
        if (!ok[k]) continue;
        for (std::size_t l = k + 1; l < n; ++l) {
            if (base::pad(species[l], 8) < base::pad(species[k], 8)) {
                std::swap(species[k], species[l]);
                std::swap(sto[k], sto[l]);
                std::swap(ok[k], ok[l]);
            }
        }
    }

    std::string formula;
    auto part = [&](const std::string& symbol, float count) {
        if (!formula.empty()) formula += ' ';
        formula += symbol + count_text(count);
    };
    if (!counted) {
        formula = "?";
    } else {
        if (atom_c) part("C", sto_c);
        if (atom_h) part("H", sto_h);
        for (std::size_t k = 0; k < n; ++k) {
            if (!ok[k]) continue;
            std::string symbol = species[k];
            std::erase(symbol, ' ');
            part(symbol, sto[k] / sto_min);
        }
    }
    say("");
    say("   Reduced chemical formula (deduced from structural model): " + formula);
}
