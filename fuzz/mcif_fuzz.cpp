// The magnetic CIF reader: the input read as a magnetic CIF file, group and atoms in full.
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("m.mcif", fuzz_support::text_of(data, size));
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::Mag_Group_Record group;
    Atom_Tools::Atom_Set atoms;
    StructureFile_Tools::Read_MCIF_Structure("m.mcif", cell, group, atoms);
    return 0;
}
