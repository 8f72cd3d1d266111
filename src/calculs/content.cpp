// The cell content as it follows the model (see src/calculs.h).
#include "src/calculs.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"

namespace CELL_CONTENT {

namespace {

using namespace GLOBAL_VARIABLES;

// A content as species (upper case: the panels write "Cu" for a typed "CU") and numbers per
// cell, in their order.
using Species = std::vector<std::pair<std::string, float>>;

Species content_held() {
    Species s;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) s.emplace_back(base::to_upper(base::trim(SFAC.TYPE(i))), SFAC.NUMBER(i));
    return s;
}

Species species_of(const SiteContent& sites) {
    Species s;
    for (std::size_t k = 0; k < sites.type.size(); ++k)
        s.emplace_back(base::to_upper(base::trim(sites.type[k])), sites.number[k]);
    return s;
}

// What the formula unit, its weight and the density are made of.
struct Figures {
    Species content;
    float z = 0.0f, volume = 0.0f;
    bool from_formula = false;
    bool operator==(const Figures&) const = default;
};

Figures figures_now() { return {content_held(), Z_UNIT, UNIT_CELL.VOLUME, KEYWORD_CHEM}; }

// The figures themselves: a keyword that made them (a content keyword, a read) made them of
// what it gave, and they stand as it left them.
struct Made {
    std::string formula;
    float weight = 0.0f, density = 0.0f;
    bool operator==(const Made&) const = default;
};

Made made_now() { return {MOLECULE.FORMULA, MOLECULE.WEIGHT, MOLECULE.DENSITY}; }

// The formula unit's weight has been worked out: a content with a negative occupancy weighs
// below nothing, and one whose species all cancel weighs nothing, and each is worked out all
// the same, so that the species typed after it still reach the formula and its weight.
bool weight_made() { return MOLECULE.WEIGHT != 0.0f || MOLECULE.WEIGHT_WORKED_OUT; }

// What the last look saw.
struct Seen {
    Species sites;
    bool sites_known = false;
    // The content then, and whether it was what the sites made (element by element).
    Species content;
    bool content_of_sites = false;
    Figures figures;
    Made made;
    bool figures_known = false;
    // The density had been worked out when the weight fell to nothing or below (a negative
    // occupancy), which no density follows: it is worked out again once the weight is positive.
    bool density_wanted = false;
};

Seen& seen() {
    static Seen s;
    return s;
}

// The formula unit the figures were made of, species by species (atoms per formula unit).
Species formula_unit_held() {
    Species s;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) s.emplace_back(base::to_upper(base::trim(SFAC.TYPE(i))), STO(i));
    return s;
}

// A content element by element, in the order of their symbols: an ion type counts as its
// element (the sites' "O2-" is the formula's "O") and the order of the species is no part of
// it.
Species by_element(const Species& species) {
    Species elements;
    for (const auto& [type, n] : species) {
        const std::string element = base::to_upper(TYPE_CHARGE(type).letters);
        const auto same =
            std::find_if(elements.begin(), elements.end(), [&element](const auto& e) { return e.first == element; });
        if (same == elements.end()) elements.emplace_back(element, n);
        else same->second += n;
    }
    std::sort(elements.begin(), elements.end());
    return elements;
}

// Two contents are one: the same elements with the same numbers (to the sums of occupancies'
// last digits).
bool same_content(const Species& a, const Species& b) {
    const Species x = by_element(a), y = by_element(b);
    if (x.size() != y.size()) return false;
    for (std::size_t k = 0; k < x.size(); ++k)
        if (x[k].first != y[k].first || std::fabs(x[k].second - y[k].second) > 1e-4f * std::max(1.0f, std::fabs(y[k].second)))
            return false;
    return true;
}

// The number of formula units the sites hold: the same for every element, whole and at least
// one; 0 when the sites are no whole number of them.
float units_in(const Species& formula_unit, const Species& site_species) {
    const Species unit = by_element(formula_unit), sites = by_element(site_species);
    if (unit.empty() || unit.size() != sites.size()) return 0.0f;
    float z = 0.0f;
    for (const auto& site : sites) {
        const auto in_unit =
            std::find_if(unit.begin(), unit.end(), [&site](const auto& u) { return u.first == site.first; });
        if (in_unit == unit.end() || !(in_unit->second > 0.0f)) return 0.0f;
        const float r = site.second / in_unit->second;
        if (z == 0.0f) z = r;
        else if (std::fabs(r - z) > 1e-3f * z) return 0.0f;
    }
    const float whole = std::nearbyint(z);
    return whole >= 1.0f && std::fabs(z - whole) <= 1e-3f * whole ? whole : 0.0f;
}

// The largest whole number that divides every count of the sites into whole counts; 1 when a
// count is not whole.
float common_divisor(const Species& sites) {
    long long g = 0;
    for (const auto& entry : sites) {
        const float m = std::nearbyint(entry.second);
        if (!(m >= 1.0f) || std::fabs(entry.second - m) > 1e-3f || m > 1e9f) return 1.0f;
        g = std::gcd(g, static_cast<long long>(m));
    }
    return g > 0 ? static_cast<float>(g) : 1.0f;
}

// The entry of a content that a species of the sites counts in (CELL_CONTENT::entry_of).
int entry_of(const Species& content, const std::string& species) {
    std::vector<std::string> types;
    for (const auto& entry : content) types.push_back(entry.first);
    return CELL_CONTENT::entry_of(types, species);
}

// The atoms of the sites that count in entry k of the content.
float count_of(const Species& sites, const Species& content, int k) {
    float n = 0.0f;
    for (const auto& site : sites)
        if (entry_of(content, site.first) == k) n += site.second;
    return n;
}

// Z and the formula unit of the sites now: Z times the formula unit is what they hold. The
// formula unit made before stays where the sites are a whole number of it; else it is the
// sites' content in its lowest whole terms, and the formula as a file or a keyword gave it is
// no longer the model's.
void formula_unit_of_sites(const Species& unit) {
    const Species sites = content_held();
    float z = units_in(unit, sites);
    if (z == 0.0f) {
        z = common_divisor(sites);
        MOLECULE.INPUT_FORMULA.assign(1, '?');
    }
    KEYWORD_ZUNIT = true;
    STRUCTURE_READ::take_z(z);
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) STO(k) = SFAC.NUMBER(k) / z;
}

// Species k of the content: its type, its number per cell and its element (an ion type is its
// element's), so that every figure made of the content (F(000), mu, the weight) reads the
// element of the species it holds now, whichever keyword works it out next.
void take_species(int k, const std::string& type, float number) {
    SFAC.TYPE(k) = type;
    SFAC.NUMBER(k) = number;
    NUM_ATOM(k) = TYPE_ELEMENT_SLOT(type);
    // A species of no element (a file's "Xx" site): the content is no longer one whose every
    // species is identified, until the identification says again.
    if (NUM_ATOM(k) == 0) SPECIES_IDENTIFIED = false;
    FROM_ATOMS(k) = false;
}

// The content becomes the sites' whole, species by species.
void take_all(const SiteContent& sites) {
    NB_ATOMS_TYPE = static_cast<int>(sites.type.size());
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k)
        take_species(k, sites.type[static_cast<std::size_t>(k - 1)], sites.number[static_cast<std::size_t>(k - 1)]);
}

void take_sites(const SiteContent& sites, bool formula_unit_made) {
    const Species unit = formula_unit_held(), held = content_held(), now = species_of(sites);
    // The content keeps its species, as named and ordered as a file or a keyword gave them, when
    // each of the sites' counts in one of them ("O2-" atoms in a formula's "O") and each keeps
    // atoms; else it becomes the sites' species.
    bool kept = std::all_of(now.begin(), now.end(), [&held](const auto& site) { return entry_of(held, site.first) >= 0; });
    for (int k = 1; k <= NB_ATOMS_TYPE && kept; ++k) kept = count_of(now, held, k - 1) > 0.0f;
    if (kept) {
        // (Every species is the sites' now, a formula's as much as the rest.)
        FROM_ATOMS = {};
        for (int k = 1; k <= NB_ATOMS_TYPE; ++k) SFAC.NUMBER(k) = count_of(now, held, k - 1);
    } else {
        take_all(sites);
    }
    if (formula_unit_made) formula_unit_of_sites(unit);
    if (base::char_at(MOLECULE.CONTENT, 1) != '?') GET_CONTENT();
}

// The species typed atoms brought into a content given apart from them (FROM_ATOMS) count what
// those atoms put in the cell now, whatever the rest of the content does: per cell, and per
// formula unit over the Z in use. True when one of them changed.
bool joined_species_recounted(const Species& sites) {
    const Species held = content_held();
    bool changed = false;
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
        if (!FROM_ATOMS(k)) continue;
        const float n = count_of(sites, held, k - 1);
        if (n == SFAC.NUMBER(k)) continue;
        SFAC.NUMBER(k) = n;
        STO(k) = Z_UNIT > 0.0f ? n / Z_UNIT : 0.0f;
        changed = true;
    }
    return changed;
}

// The formula unit, its weight and (when it had been worked out) the density again, without a
// line on the screen.
void figures_again() {
    if (!(Z_UNIT > 0.0f) || !CELL_CONTENT::elements_known()) return;
    const bool screen = ON_SCREEN, details = DETAILS_ON_SCREEN;
    ON_SCREEN = DETAILS_ON_SCREEN = false;
    bool& wanted = seen().density_wanted;
    const bool density = MOLECULE.DENSITY > 0.0f || wanted;
    ATOMIC_IDENTIFICATION("");
    if (SPECIES_IDENTIFIED) {
        MOLECULAR_WEIGHT();
        if (density && KEYWORD_CELL && UNIT_CELL.VOLUME > 0.0f) {
            // (The density of the weight before would stand beside a weight it is not made of.)
            wanted = !(MOLECULE.WEIGHT > 0.0f);
            if (wanted) MOLECULE.DENSITY = 0.0f;
            else DENSITY_CALCULATION();
        }
    }
    ON_SCREEN = screen;
    DETAILS_ON_SCREEN = details;
}

}  // namespace

void scale(float times) {
    // Whole counts stay whole: 6 times 1/3 in single precision is not quite 2.
    const auto scaled = [times](float n) {
        const float m = n * times;
        return std::fabs(m - std::nearbyint(m)) < 1e-4f ? std::nearbyint(m) : m;
    };
    for (int j = 1; j <= NB_ATOMS_TYPE; ++j) SFAC.NUMBER(j) = scaled(SFAC.NUMBER(j));
    // Every place that shows or uses Z takes the new cell's.
    STRUCTURE_READ::take_z(scaled(Z_UNIT));
    // The content text of the panels is the new cell's too.
    if (NB_ATOMS_TYPE > 0) GET_CONTENT();
}

void follow_model() {
    Seen& s = seen();
    // Fractions of an old cell, or atoms beside a group a change of setting left on the old
    // axes, make no content in the cell held: the content stays as the transformation left it
    // until the structure is whole again.
    const bool whole = !(GLOBAL_VARIABLES::FAILED_BY_TRANSFORMATION && !GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE.empty());
    if (NB_ATOM > 0 && whole) {
        const SiteContent sites = SITE_CONTENT();
        const Species now = species_of(sites);
        // The figures made of the content (formula unit, weight, density) follow it when they
        // stand as they were made: Z times the formula unit is then the atoms' content.
        const bool made = s.figures_known && made_now() == s.made && weight_made() && Z_UNIT > 0.0f;
        // A content the keyword left as it was, that was the sites' at the last look: a keyword
        // that changed it (a read, a cell of another volume scaling it) made it what it is.
        const bool of_sites = s.sites_known && s.content_of_sites && content_held() == s.content;
        if (of_sites && !same_content(now, s.sites)) take_sites(sites, made);
        // (Another group, a site moved: a content given apart from the atoms stays, but for the
        // species the atoms brought into it.)
        else if (joined_species_recounted(now) && base::char_at(MOLECULE.CONTENT, 1) != '?') GET_CONTENT();
        s.sites = now;
        s.sites_known = true;
        s.content = content_held();
        s.content_of_sites = same_content(s.content, now);
    } else if (NB_ATOM <= 0) {
        s.sites_known = false;
    }

    const Figures now = figures_now();
    // Figures a keyword made itself hold a density of their own, or none.
    if (made_now() != s.made) s.density_wanted = false;
    if (s.figures_known && now != s.figures && made_now() == s.made && weight_made()) figures_again();
    s.figures = figures_now();
    s.made = made_now();
    s.figures_known = true;
}

bool elements_known() {
    if (NB_ATOMS_TYPE <= 0) return false;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i)
        if (TYPE_ELEMENT_SLOT(SFAC.TYPE(i)) == 0) return false;
    for (int i = 1; i <= NB_ATOMS_TYPE; ++i) NUM_ATOM(i) = TYPE_ELEMENT_SLOT(SFAC.TYPE(i));
    return true;
}

int entry_of(const std::vector<std::string>& types, std::string_view species) {
    for (std::size_t k = 0; k < types.size(); ++k)
        if (base::iequal_trim(types[k], species)) return static_cast<int>(k);
    const std::string element = base::to_upper(TYPE_CHARGE(species).letters);
    for (std::size_t k = 0; k < types.size(); ++k)
        if (base::to_upper(TYPE_CHARGE(types[k]).letters) == element) return static_cast<int>(k);
    return -1;
}

void counts_for_z() {
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
        if (FROM_ATOMS(k)) STO(k) = Z_UNIT > 0.0f ? SFAC.NUMBER(k) / Z_UNIT : 0.0f;
        else SFAC.NUMBER(k) = STO(k) * Z_UNIT;
    }
    if (NB_ATOMS_TYPE > 0) GET_CONTENT();
}

void atom_typed(const SiteContent& before, bool anew) {
    const SiteContent after = SITE_CONTENT();
    const Species held = content_held(), was = species_of(before), now = species_of(after);
    const bool typed = CONTENT_TYPED;
    // The species the atoms joined a typed content with count what the atoms put in the cell.
    bool changed = typed && joined_species_recounted(now), whole = false;
    if (!typed && (anew || NB_ATOMS_TYPE <= 0 || held == was)) {
        take_all(after);
        changed = whole = true;
    } else if (!typed) {
        // What the new atom adds to each species the file counted.
        for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
            const float n_now = count_of(now, held, k - 1), n_was = count_of(was, held, k - 1);
            if (n_now == n_was) continue;
            const float n = SFAC.NUMBER(k) + (n_now - n_was);
            SFAC.NUMBER(k) = n >= 0.0f ? n : n_now;
            changed = true;
        }
    }
    // The species of the atoms that the content does not name, with what the atoms put in the
    // cell.
    for (std::size_t j = 0; j < now.size() && !whole; ++j) {
        if (entry_of(held, now[j].first) >= 0 || NB_ATOMS_TYPE >= SFAC.NUMBER.size()) continue;
        // Atoms of a type that names no element (a file's "Xx" site; a typed one is refused)
        // stay counted as the file's content counts them: they join no content given apart from
        // the atoms, every figure of which needs the element of each species.
        if (TYPE_ELEMENT_SLOT(after.type[j]) == 0) {
            IO_MODULE::REMARK_FRAMED("   !! " + base::trim(after.type[j]) +
                                         " names no chemical element: its atoms are not counted in the cell content !!");
            continue;
        }
        ++NB_ATOMS_TYPE;
        take_species(NB_ATOMS_TYPE, after.type[j], after.number[j]);
        FROM_ATOMS(NB_ATOMS_TYPE) = true;
        STO(NB_ATOMS_TYPE) = Z_UNIT > 0.0f ? after.number[j] / Z_UNIT : 0.0f;
        changed = true;
    }
    if (!changed) return;
    if (!typed) {
        // The content counts per cell now, as SFAC and UNIT give one: a Z given later divides
        // it, the files written carry it so, and the file's formula is no longer the model's.
        if (KEYWORD_CHEM) {
            KEYWORD_CHEM = false;
            KEYWORD_SFAC_UNIT = true;
        }
        MOLECULE.INPUT_FORMULA.assign(1, '?');
        for (int k = 1; k <= NB_ATOMS_TYPE; ++k) STO(k) = Z_UNIT > 0.0f ? SFAC.NUMBER(k) / Z_UNIT : 0.0f;
    }
    if (base::char_at(MOLECULE.CONTENT, 1) != '?') GET_CONTENT();
}

}  // namespace CELL_CONTENT
