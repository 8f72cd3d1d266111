// The library's PCR, CFL and magnetic CIF structure readers and a cell no crystal can have: the
// module error names the record and the fault, and no cell is built from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/base/temp_folder.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"

namespace SF = StructureFile_Tools;

namespace {

// There is no trailing slash, so the code below puts its own "/" before the subfolder name.
const std::string kData = MIRVANTE_TEST_DATA;

// One replacement in a file that reads well. The first entry of each table has from equal to to,
// so the same loop also proves that the unchanged file still reads.
struct Variant {
    std::string from, to, message;  // an empty message: the file reads
};

// When nothing matches, the unchanged lines come back so the loop can go on to the other variants;
// ADD_FAILURE is not fatal but already marks the test as failed.
std::vector<std::string> changed(const std::vector<std::string>& lines, const Variant& v) {
    std::vector<std::string> out = test_support::changed_lines(lines, v.from, v.to);
    if (!out.empty()) return out;
    ADD_FAILURE() << "no line holds " << v.from;
    return lines;
}

// The loader gives the line count apart from the vector. Cutting the vector to nlines makes size()
// that count, and the tests pass size() on as the number of lines.
std::vector<std::string> lines_of(const std::string& name) {
    SF::File_Lines image;
    SF::Load_File_Lines(kData + "/" + name, image);
    image.line.resize(static_cast<std::size_t>(image.nlines));
    return image.line;
}

std::string message() { return base::strip(SF::Err_StructureFile_Mess); }

}  // namespace

TEST(ImpossibleCellReaders, PcrPhase) {
    const std::vector<std::string> pcr = lines_of("pcr/two_phases.pcr");
    const std::string corundum = "   4.758900   4.758900  12.991000  90.000000  90.000000 120.000000";
    // In the last entry each angle is in range on its own, but the three cannot close a cell: with
    // cos 120 = -0.5 the squared volume factor is 1 - 3 * 0.25 + 2 * (-0.125) = 0.
    const std::vector<Variant> variants = {
        {corundum, corundum, ""},
        {corundum, "   4.758900   0.000000  12.991000  90.000000  90.000000 120.000000",
         "=> The Cell line of the PCR file, b = 0: a length must be above 0"},
        {corundum, "   4.758900   4.758900  12.991000  90.000000  90.000000 190.000000",
         "=> The Cell line of the PCR file, gamma = 190: an angle must lie between 0 and 180 degrees"},
        {corundum, "   4.758900   4.758900  12.991000 120.000000 120.000000 120.000000",
         "=> The Cell line of the PCR file, alpha, beta, gamma = 120 120 120: the angles leave no volume"},
    };
    for (const Variant& v : variants) {
        const std::vector<std::string> lines = changed(pcr, v);
        // Fresh in each pass, so a cell from an earlier variant cannot pass for this one's. In the
        // gamma and 120 120 120 variants the lengths stay at 4.7589, so a value above 4 would show
        // that a refused cell was stored.
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record spg;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        // The last argument picks the phase: 2 is the one whose Cell line was edited, while the
        // call with 1 reads the untouched phase.
        SF::Read_Pcr_Structure(lines, static_cast<int>(lines.size()), cell, spg, atoms, std::nullopt, 2);
        EXPECT_EQ(SF::Err_StructureFile, !v.message.empty()) << v.to;
        EXPECT_EQ(message(), v.message);
        // The cell is built only from a possible one.
        EXPECT_EQ(cell.cell[1] > 4.0f, v.message.empty()) << v.to;
        // The other phase of the file still reads.
        SF::Clear_StructureFile_Error();
        SF::Read_Pcr_Structure(lines, static_cast<int>(lines.size()), cell, spg, atoms, std::nullopt, 1);
        EXPECT_FALSE(SF::Err_StructureFile) << message();
    }
}

TEST(ImpossibleCellReaders, CflCellKeyword) {
    const std::vector<std::string> cfl = lines_of("cfl/garnet_corundum.cfl");
    // The zero angle sits exactly on the lower bound, which shows that the bound itself is
    // refused.
    const std::vector<Variant> variants = {
        {"CELL 4.7589 4.7589 12.991 90 90 120", "CELL 4.7589 4.7589 12.991 90 90 120", ""},
        {"CELL 4.7589 4.7589 12.991 90 90 120", "CELL 4.7589 -4.5 12.991 90 90 120",
         "The CELL keyword, b = -4.5: a length must be above 0"},
        {"CELL 4.7589 4.7589 12.991 90 90 120", "CELL 4.7589 4.7589 12.991 0 90 120",
         "The CELL keyword, alpha = 0: an angle must lie between 0 and 180 degrees"},
    };
    for (const Variant& v : variants) {
        const std::vector<std::string> lines = changed(cfl, v);
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::SpaceGroup_Record group;
        Atom_Tools::Atom_Set atoms;
        SF::Clear_StructureFile_Error();
        SF::Read_Cfl_Structure(lines, static_cast<int>(lines.size()), cell, group, atoms, std::nullopt, 2);
        EXPECT_EQ(SF::Err_StructureFile, !v.message.empty()) << v.to;
        EXPECT_EQ(message(), v.message);
        // A refused cell must also leave the atom list empty, although the atom lines of the file
        // are unchanged.
        EXPECT_EQ(atoms.N_ATOMS > 0, v.message.empty()) << v.to;
    }
}

TEST(ImpossibleCellReaders, MagneticCifCellItems) {
    std::ifstream in(kData + "/mcif/pnma_prime.mcif");
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string mcif((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Here beta = 180 tests the upper bound, which is refused just as 0 is.
    const std::vector<Variant> variants = {
        {"_cell_length_b 7.6929(3)", "_cell_length_b 7.6929(3)", ""},
        {"_cell_length_b 7.6929(3)", "_cell_length_b 0", "The _cell items, b = 0: a length must be above 0"},
        {"_cell_angle_beta 90", "_cell_angle_beta 180", "The _cell items, beta = 180: an angle must lie between 0 and 180 degrees"},
    };
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("impossible_cell_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".mcif");
    for (const Variant& v : variants) {
        const std::string text = test_support::changed_text(mcif, v.from, v.to);
        ASSERT_FALSE(text.empty()) << v.from;
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before the reader opens it. Opening truncates, so each variant
        // replaces the one before.
        std::ofstream(path) << text;
        CellMetrics_Tools::Cell_Type cell;
        SpaceGroup_Tools::Mag_Group_Record group;
        Atom_Tools::Atom_Set atoms;
        SF::Read_MCIF_Structure(path.string(), cell, group, atoms);
        EXPECT_EQ(SF::Err_StructureFile, !v.message.empty()) << v.to;
        EXPECT_EQ(message(), v.message);
        EXPECT_EQ(atoms.N_ATOMS > 0, v.message.empty()) << v.to;
    }
    std::filesystem::remove(path);
}
