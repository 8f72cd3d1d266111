/*
 * Four atom-list entry points that each pass their own name to one shared helper, which writes a
 * notice to unit 6, and return with their arguments unchanged.
 */
#include "zanf/Atom_Tools.h"

#include <string_view>

#include "base/Units.h"

namespace Atom_Tools {
namespace {

void not_available(std::string_view name) {
    base::write_line(6, "  > " + std::string(name) + " is not available yet.");
}

}  // namespace

// The bool is not written, so a caller that reads it afterwards must initialise it first.
void Allocate_Atom_List(int, Atom_Set&, bool*) { not_available("Allocate_Atom_List"); }
void Free_Atom_Set(Atom_Set&) { not_available("Free_Atom_Set"); }
void Reset_Atom(Atom_Record&) { not_available("Reset_Atom"); }
void Expand_Atom_Set_To_Cell(const SpaceGroup_Tools::SpaceGroup_Record&, const Atom_Set&, Atom_Set&, bool) {
    not_available("Expand_Atom_Set_To_Cell");
}

}  // namespace Atom_Tools
