// Magnetic atom records and their lists.
#include <algorithm>
#include <new>

#include "zanf/Atom_Tools.h"

namespace Atom_Tools {

void Reset_Mag_Atom(Mag_Atom_Record& atom) {
    // The free-variable multipliers and codes are the only fields a reset leaves alone.
    const auto mult = atom.FREE_VAR_MULT;
    const auto code = atom.FREE_VAR_CODE;
    atom = Mag_Atom_Record{};
    atom.FREE_VAR_MULT = mult;
    atom.FREE_VAR_CODE = code;
}

void Make_Mag_Atom_Set(int n, Mag_Atom_Set& set, std::optional<int> value, std::optional<Vec3> axis) {
    set.OPT_FLAG = false;
    set.OPT_VALUE = 0;
    set.AXIS = {0.0f, 0.0f, 1.0f};
    set.N_ATOMS = n;
    std::vector<Mag_Atom_Record>().swap(set.MAG_ATOM);
    try {
        set.MAG_ATOM.resize(static_cast<std::size_t>(std::max(n, 0)));
    } catch (const std::bad_alloc&) {
        std::vector<Mag_Atom_Record>().swap(set.MAG_ATOM);
        set.N_ATOMS = 0;
    } catch (const std::length_error&) {
        std::vector<Mag_Atom_Record>().swap(set.MAG_ATOM);
        set.N_ATOMS = 0;
    }
    if (value) {
        set.OPT_FLAG = true;
        set.OPT_VALUE = *value;
    }
    if (axis) set.AXIS = *axis;
    // Fresh records are in the reset state.
}

void Free_Mag_Atom_Set(Mag_Atom_Set& set) { std::vector<Mag_Atom_Record>().swap(set.MAG_ATOM); }

}  // namespace Atom_Tools
