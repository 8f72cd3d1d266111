// The molecule and free-atom blocks of a keyword file: the block read from the file's lines
// and from the file itself, the free atoms read from the file, and the listings of what was
// read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "fuzz/support.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/Molecule_Tools/Readers.h"

namespace {

constexpr int UNIT = 61;
constexpr int LISTING = 62;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    const std::string text = fuzz_support::text_of(data, size);
    fuzz_support::write_file("block.cfl", text);
    base::open_memory_unit(LISTING);

    const std::vector<std::string> lines = lines_of(text);
    Molecule_Tools::Molecule_Record m;
    int first = 1;
    Molecule_Tools::Scan_Molecule_Block(lines, first, static_cast<int>(lines.size()), m);
    Molecule_Tools::Print_Molecule(m, LISTING);
    // The file form allocates the header's count before it can know the lines that follow;
    // it is read only where the lines of the input can hold that count.
    const bool count_refused =
        base::starts_with(Molecule_Tools::Err_Molec_Mess, "Error reading the number of atoms in a molecule");
    if (!count_refused && base::open_unit(UNIT, "block.cfl", base::OpenMode::Old) == 0) {
        Molecule_Tools::Read_Molecule_Block(UNIT, m);
        Molecule_Tools::Print_Molecule(m, LISTING);
        base::rewind_unit(UNIT);
        std::vector<Atom_Tools::Atom_Record> atoms;
        int count = 0;
        Molecule_Tools::Read_Free_Atoms(UNIT, atoms, count);
        Molecule_Tools::Print_Free_Atoms(atoms, count, LISTING);
        base::close_unit(UNIT);
    }
    base::close_unit(LISTING);
    return 0;
}
