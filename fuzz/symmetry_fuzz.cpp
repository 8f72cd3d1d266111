// The symmetry texts: operator, magnetic-operator and symmetry-code texts, Hall and
// Hermann-Mauguin symbols, and the space-group constructor on the text as a symbol (every
// road) and on its lines as generators.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support.h"
#include "zanf/SpaceGroup_Tools.h"

namespace sg = SpaceGroup_Tools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::text_of(data, size);
    // The false skips writing and reading mirvante.ini; MIRVANTE_INIT still runs.
    fuzz_support::Run run("", false);

    sg::Rot3 rot{};
    sg::Vec3 tr{};
    sg::Read_SymOp_Text_Check(text, 1, rot, tr);
    sg::Read_SymOp_Text(text, 1, rot);
    int time_inversion = 0;
    sg::Read_Mag_Op_Text(text, rot, time_inversion, true);
    int number = 0;
    sg::Read_Symmetry_Code(text, number, tr);

    // 48 is the greatest order of a crystallographic point group, so each operator has a slot
    // without its lattice or centring copies.
    std::array<sg::Rot3, 48> rots{};
    std::array<sg::Vec3, 48> trs{};
    int crystal_system = 0, centric = 0, lattice = 0, n = 0, generators = 0;
    std::string bravais;
    sg::Vec3 centre{};
    sg::Group_From_Hall_Symbol(crystal_system, centric, lattice, n, rots, trs, bravais, centre, generators, text);
    std::string lattice_symbol;
    sg::HM_Symbol_To_Generators(crystal_system, centric, lattice, n, rots, trs, lattice_symbol, text);

    sg::SpaceGroup_Record spg;
    sg::Set_SpaceGroup(text, spg);
    // The same record is filled again by each call, so a later call starts from what the one
    // before left in it.
    for (const char* mode : {"HMS", "ITC", "HAL"}) sg::Set_SpaceGroup(text, spg, std::nullopt, std::nullopt, mode);
    sg::Set_SpaceGroup(text, spg, std::nullopt, std::nullopt, std::nullopt, "hall");

    std::vector<std::string> lines;
    // Cuts the text at line ends and semicolons into at most 48 pieces. With "x,y,z;-x,-y,-z" the
    // first cut is at 5, the next piece starts at 6, and two lines result. Two separators in a row
    // give an empty line, while one at the very end adds none.
    for (std::size_t at = 0; at < text.size() && lines.size() < 48;) {
        const std::size_t end = text.find_first_of("\n;", at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    const int count = static_cast<int>(lines.size());
    sg::Set_SpaceGroup("", spg, lines, count, "GEN");
    sg::Set_SpaceGroup("", spg, lines, count, "FIX");
    return 0;
}
