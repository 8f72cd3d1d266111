// The scan of a CIF's tokens on an outside text: every name's item, every loop read whole and
// to its first row, the structure's loops, the blocks of the reflection loop and of the matrix,
// the blocks and text fields asked line by line, and the item rule asked of each line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "zanf/Text_Tools/CifScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text_Tools::Cif_Scanned cif(fuzz_support::text_of(data, size));
    const Text_Tools::Cif_Scan& scan = cif.scan();
    for (std::size_t k = 0; k < scan.names().size(); ++k) {
        const Text_Tools::Cif_Item item = scan.item(k);
        Text_Tools::Cif_Text_Trimmed(item.value);
        scan.find_with_global(scan.names()[k].name, scan.names()[k].block);
    }
    for (std::size_t l = 0; l < scan.loops().size(); ++l) {
        scan.read_loop(l);
        scan.read_loop(l, false, true);
        scan.read_loop(l, true);
    }
    scan.find_for_structure("_cell_length_a");
    // The blocks of the reflection loop and of the matrix, the loop read to its first row.
    if (const std::size_t l = scan.reflection_loop(); l != Text_Tools::Cif_Scan::none) scan.read_loop(l, false, true);
    scan.reflection_block();
    scan.matrix_block();
    // The structure's loops, a one-row loop written as pairs among them, over the whole file and
    // from each block's line on.
    Text_Tools::Cif_Loop loop;
    scan.loop_for_structure({"_atom_site_label", "_atom_site_fract_x"}, loop);
    for (const Text_Tools::Cif_Scan_Block& b : scan.blocks())
        scan.loop_for_structure({"_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz"}, loop, false, false,
                                b.line);
    for (std::size_t i = 0; i < cif.lines().size(); ++i) {
        scan.in_text_field(i);
        scan.block_of_line(i);
        Text_Tools::Cif_Item item;
        Text_Tools::Cif_Item_Value(scan, i, "_cell_length", item, true);
    }
    return 0;
}
