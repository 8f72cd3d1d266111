// The cell content of the atom list, species by species: each atom counts its site
// multiplicity times its chemical occupancy.
//
// The data-keyword interpreter rebuilds the content after every ATOM line, so a list typed atom
// by atom would cost one multiplicity per atom per line. Each slot therefore keeps the
// multiplicity it last got, with the position it was computed for; the whole cache is dropped
// when the operators or centring vectors of SPG change. Species are found through a hash of
// their type text. The counts are those of recomputing every multiplicity.
#include "src/calculs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

namespace SGT = SpaceGroup_Tools;

constexpr std::size_t TYPE_LENGTH = 8;

// What of a space-group record the site multiplicity depends on.
struct GroupKey {
    int general_multiplicity = -1;
    int num_centring = -1;
    std::vector<SGT::SymOp_Record> ops;
    std::vector<SGT::Vec3> centrings;

    static GroupKey of(const SGT::SpaceGroup_Record& g) {
        GroupKey k;
        k.general_multiplicity = g.GENERAL_MULTIPLICITY;
        k.num_centring = g.NUM_CENTRING;
        k.ops.assign(g.SYMOP.begin(),
                     g.SYMOP.begin() + std::clamp<std::ptrdiff_t>(g.GENERAL_MULTIPLICITY, 0, std::ssize(g.SYMOP)));
        k.centrings.assign(g.LATT_TRANS.begin(),
                           g.LATT_TRANS.begin() + std::clamp<std::ptrdiff_t>(g.NUM_CENTRING, 0, std::ssize(g.LATT_TRANS)));
        return k;
    }
    bool same_as(const SGT::SpaceGroup_Record& g) const {
        if (general_multiplicity != g.GENERAL_MULTIPLICITY || num_centring != g.NUM_CENTRING) return false;
        const std::size_t n = ops.size(), c = centrings.size();
        if (g.SYMOP.size() < n || g.LATT_TRANS.size() < c) return false;
        return std::equal(ops.begin(), ops.end(), g.SYMOP.begin()) &&
               std::equal(centrings.begin(), centrings.end(), g.LATT_TRANS.begin());
    }
};

struct SiteEntry {
    SGT::Vec3 x{};
    int multiplicity = 0;
    bool known = false;
};

struct MultiplicityCache {
    GroupKey group;
    std::vector<SiteEntry> sites;

    int multiplicity(int n, const SGT::Vec3& x, const SGT::SpaceGroup_Record& spg) {
        SiteEntry& e = sites[static_cast<std::size_t>(n - 1)];
        if (!e.known || e.x != x) {
            e.x = x;
            e.multiplicity = SGT::Position_Multiplicity(x, spg);
            e.known = true;
        }
        return e.multiplicity;
    }
    void follow(const SGT::SpaceGroup_Record& spg, int nb_atom) {
        if (!group.same_as(spg)) {
            group = GroupKey::of(spg);
            sites.clear();
        }
        if (std::ssize(sites) < nb_atom) sites.resize(static_cast<std::size_t>(nb_atom));
    }
};

MultiplicityCache& cache() {
    static MultiplicityCache c;
    return c;
}

// Types are the same species when their 8-character, blank-padded texts are equal but for the
// case of their letters (a typed "CL" is a file's "Cl"): the charge counts, trailing blanks do
// not.
std::string_view type_text(std::string_view type) {
    return base::trim_view(type.substr(0, std::min(type.size(), TYPE_LENGTH)));
}

}  // namespace

SiteContent SITE_CONTENT() {
    using namespace GLOBAL_VARIABLES;
    SiteContent content;
    if (NB_ATOM < 1) return content;
    const int nb_atom = std::min(NB_ATOM, static_cast<int>(ATOM_TYP.size()));
    MultiplicityCache& sites = cache();
    sites.follow(SPG, nb_atom);

    // A species is named as its first atom names it.
    std::unordered_map<std::string, std::size_t> species;
    species.reserve(static_cast<std::size_t>(nb_atom));
    for (int n = 1; n <= nb_atom; ++n) {
        const float m = static_cast<float>(sites.multiplicity(n, ATOM_COORD(n), SPG)) * ATOM_OCC_PERC(n);
        const std::string_view text = type_text(ATOM_TYP(n));
        const auto [it, added] = species.try_emplace(base::to_upper(text), content.type.size());
        if (added) {
            content.type.emplace_back(text);
            content.number.push_back(0.0f);
        }
        content.number[it->second] += m;
    }
    return content;
}
