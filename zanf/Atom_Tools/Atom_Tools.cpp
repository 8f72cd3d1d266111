#include "zanf/Atom_Tools.h"

#include <algorithm>
#include <new>

namespace Atom_Tools {
namespace {

// n default atoms in place of the held ones; false when the storage cannot be had (the set
// is then left without atoms).
bool fresh_atoms(int n, Atom_Set& atoms) {
    std::vector<Atom_Record>().swap(atoms.ATOM);
    try {
        atoms.ATOM.resize(static_cast<std::size_t>(std::max(n, 0)));
    } catch (const std::bad_alloc&) {
        std::vector<Atom_Record>().swap(atoms.ATOM);
        return false;
    } catch (const std::length_error&) {
        std::vector<Atom_Record>().swap(atoms.ATOM);
        return false;
    }
    return true;
}

// The atoms of a set that loops may read: N_ATOMS, but never past what is held.
std::size_t atoms_in_use(const Atom_Set& atoms) {
    return std::min(static_cast<std::size_t>(std::max(atoms.N_ATOMS, 0)), atoms.ATOM.size());
}

}  // namespace

void Clear_Atom_Error() {
    Module_Error_State.Flag = false;
    Module_Error_State.Message.assign(Error_Message_Length, ' ');
}

void Reset_Atom(Atom_Record& atom) { atom = Atom_Record{}; }

void Allocate_Atom_List(int n, Atom_Set& atoms, bool* failed) {
    atoms.N_ATOMS = n;
    if (failed != nullptr) *failed = false;
    if (!fresh_atoms(n, atoms)) {
        atoms.N_ATOMS = 0;
        if (failed != nullptr) *failed = true;
    }
    // A fresh vector holds default-constructed records, which are the reset state.
}

void Free_Atom_Set(Atom_Set& atoms) { std::vector<Atom_Record>().swap(atoms.ATOM); }

void Copy_Atom_Set(const Atom_Set& source, Atom_Set& target) {
    if (&source == &target) return;
    target.N_ATOMS = 0;
    const int n = source.N_ATOMS;
    if (!fresh_atoms(n, target)) return;
    target.N_ATOMS = n;
    const std::size_t copied = std::min(target.ATOM.size(), source.ATOM.size());
    std::copy_n(source.ATOM.begin(), copied, target.ATOM.begin());
}

void Set_Atom_Ueq(const CellMetrics_Tools::Cell_Type& cell, Atom_Set& atoms) {
    const std::size_t n = atoms_in_use(atoms);
    for (std::size_t i = 0; i < n; ++i) atoms.ATOM[i].UEQ = CellMetrics_Tools::U_EQUIV(cell, atoms.ATOM[i].U);
}

}  // namespace Atom_Tools
