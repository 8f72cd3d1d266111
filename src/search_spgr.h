// The space-group search from the systematic absences.
//
// Space-group search from absences.
#pragma once

#include <string_view>

// Tests every tabulated setting of the crystal system CRYSTAL_SYSTEM against the reflections
// read and lists the groups that no good, strong reflection contradicts, most explained
// absences first ("out": the full report; any other text: only the warnings and the result
// line). With SEARCH_SPGR_GET the first listed group becomes SPACE_GROUP_SYMBOL and SPG
// ("?" when none is listed); otherwise SPG is left alone. Marks HKL_GOOD.
// (Code: search_spgr/search_spgr.cpp, search_spgr/absences.cpp.)
//
// Where the group found is the group held (a structure read, SPGR) in another origin or setting
// and the setting held fits the reflections as well (absences cannot tell an origin), GET keeps
// the setting held and says so. Where the setting held forbids strong reflections that the
// setting found allows, the reflections stand on other axes than the structure held, which GET
// does not move (the absences cannot tell which of several bases they stand on): it says so,
// the model stays as it is and the step is refused. Where the group found is a subgroup or a
// supergroup of the group held on the same axes whose table origin lies elsewhere in the
// coordinates held (F 41 3 2 for F d -3 m in origin choice 2), the atoms follow that origin,
// said with it.
void SEARCH_SPGR(std::string_view output);

// The restrictions of the search as the symbol in use (UNIT_CELL.HM_SYMBOL) implies them, the
// start of every SEARCH_SPGR line: centred groups allowed, no centric, acentric or monoclinic
// axis filter, every lattice listed while no lattice is known ("?"), only centred groups on a
// centred lattice. SEARCH_SPGR_GET is not touched.
void SEARCH_SPGR_RESTRICTIONS_OF_THE_SYMBOL();

// The restrictions a search run by another search (the tetragonal-axis search) starts from: the
// option words of the last SEARCH_SPGR line stand (SEARCH_SPGR_RESTRICTED); without any, those
// of the symbol in use now, whatever a search before left. The restrictions found are given
// back when the object goes.
class SearchRestrictionsOfTheModel {
public:
    SearchRestrictionsOfTheModel();
    ~SearchRestrictionsOfTheModel();
    SearchRestrictionsOfTheModel(const SearchRestrictionsOfTheModel&) = delete;
    SearchRestrictionsOfTheModel& operator=(const SearchRestrictionsOfTheModel&) = delete;

private:
    bool centred_, all_lattices_, only_centred_, only_centric_, only_acentric_, only_mono_;
};
