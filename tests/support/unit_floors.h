// The include floors of the layers: the units of base/, zanf/ and src/ stand in one order from
// the ground up, written in the "## Floors" section of ARCHITECTURE.md, and a unit includes only
// itself and units listed before it. This check reads a source tree and that text and names
// every include that runs against the order, every cycle of includes, and every unit that is
// missing from the list or listed without existing; the suite runs it on the project's tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace unit_floors {

// A unit as the floors list it: its floor (numbered from 1, with its name) and its place in the
// whole list of its layer (0 for the first unit of floor 1).
struct Listed {
    std::string unit;
    int floor = 0;
    std::string floor_name;
    int rank = 0;
};

// The floors of one layer ("base", "zanf", "src") as the "## Floors" section of the text lists
// them under "### <layer>/": numbered lines "N. **Name.** ... Units: `A`, `B`.", whose units after
// "Units:" are taken in order. Faults of the list itself (no section, no floors for the layer, a
// floor out of sequence or without units, a unit listed twice) go to faults.
std::vector<Listed> read_floors(std::string_view architecture, std::string_view layer,
                                std::vector<std::string>& faults);

// The unit of a file of a layer, by its path from the root ("zanf/SpaceGroup_Tools/Ops.h" and
// "zanf/SpaceGroup_Tools.h" are unit SpaceGroup_Tools): the folder under the layer for a file in
// one, else the file's name without its extension.
std::string unit_of(std::string_view path);

// Every fault of one layer of the tree at root against the floors of the architecture text:
// those of the list, a unit of the tree not listed, a listed unit that has no file, an
// `#include "<layer>/..."` of another unit not listed before the including one (naming the file,
// the header and both units' floors), and each cycle of includes between units (naming its
// units and one include of each of its edges). Empty when the layer keeps its floors.
std::vector<std::string> floor_faults(const std::filesystem::path& root, std::string_view architecture,
                                      std::string_view layer);

}  // namespace unit_floors
