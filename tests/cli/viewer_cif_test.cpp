// The viewer CIF written after a structure file is read at the prompt with PYMOL.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_fixtures.h"

namespace {

using test_support::kNaClCel;
using Folder = test_support::RunFolderWithEmptySettings;
using Lines = std::vector<std::string>;
using test_support::in_order;
using test_support::lines_of;

const std::string kRule(55, '#');

TEST(ViewerCif, PowderCellFileReadWithPymol) {
    Folder dir;
    dir.write("nacl.cel", kNaClCel);
    const auto r = dir.run({}, "READ_CEL nacl.cel PYMOL\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, test_support::framed("   >> nacl_cel_pml.CIF CIF file for Pymol has been created.")))
        << r.out;
    ASSERT_TRUE(dir.has("nacl_cel_pml.CIF"));
    EXPECT_TRUE(IsValidCif(dir.file("nacl_cel_pml.CIF")));
    const Lines lines = lines_of(dir.text("nacl_cel_pml.CIF"));
    ASSERT_GT(lines.size(), 200u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 10),
              (Lines{kRule, "data_nacl", "_symmetry_cell_setting                   Cubic",
                     "_symmetry_space_group_name_H-M          'F m -3 m'",
                     "_symmetry_space_group_name_Hall         '-F 4 2 3'",
                     "_symmetry_Int_Tables_number              225", "loop_", "_symmetry_equiv_pos_site_id",
                     "_symmetry_equiv_pos_as_xyz", "1 'x, y, z'"}));
    EXPECT_EQ(lines[9 + 191].substr(0, 4), "192 ");
    EXPECT_EQ(lines[9 + 192].substr(0, 14), "_cell_length_a");
    EXPECT_TRUE(in_order(dir.text("nacl_cel_pml.CIF"),
                         {"_cell_length_a                            5.6402",
                          "_cell_volume                             179.425", "_cell_formula_units_Z                  ?",
                          "loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x",
                          "_atom_site_fract_y", "_atom_site_fract_z"}));
    EXPECT_EQ(Lines(lines.end() - 5, lines.end()),
              (Lines{"Na1  NA     0.00000  0.00000  0.00000", "Cl1  CL     0.50000  0.50000  0.50000", "", "#END", kRule}));
}

// With CIF output on, the output CIF keeps receiving the sections of later keywords.
TEST(ViewerCif, OutputCifGoesOnAfterTheViewerCif) {
    Folder dir;
    dir.write("nacl.cel", kNaClCel);
    const auto r = dir.run({}, "ACTA\nREAD_CEL nacl.cel PYMOL\nZ 4\nxx\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("nacl_cel_pml.CIF"));
    EXPECT_FALSE(test_support::holds(dir.text("nacl_cel_pml.CIF"), "_cell_formula_units_Z                  4"));
    EXPECT_TRUE(test_support::holds(dir.text("mirvante.cif"), "_cell_formula_units_Z")) << dir.text("mirvante.cif");
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
}

// A file that does not read, is missing, not text or cut gives its reader's message and no
// viewer CIF, alone or after a good read: a CIF of a zero cell with loops of no rows is
// refused by every CIF reader, and the viewer CIF of the earlier read stays as it was.
TEST(ViewerCif, NoViewerCifAfterAFailedRead) {
    static constexpr char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x03\0\x3e\0";
    const std::string binary(kBinary, sizeof kBinary - 1);  // every byte of the literal, no more
    const std::string data = MIRVANTE_TEST_DATA;
    const std::string corundum = test_support::read_file(data + "/pcr/corundum.pcr");
    const std::string thpp = test_support::read_file(data + "/shelx/thpp.ins");
    // READ_PCR takes no option: the viewer CIF is asked for beforehand.
    const std::string pymol = "CREATE_CIF_PYMOL\n";
    struct Case {
        std::string file, content, keyword, message;
        bool missing;
        std::string before;  // the keywords that come first
        std::string good;    // a file of the kind that reads, for a good read first
    } cases[] = {
        {"nacl.cel", binary, "READ_CEL", " Error reading nacl.cel at line 1 (CELL).", false, "", kNaClCel},
        {"norg.cel", "CELL 5.6402 5.6402 5.6402 90 90 90\nnatom 1\nNa1 11 0.0 0.0 0.0 1.0 0.5\n", "READ_CEL",
         " Error reading norg.cel (rgnr).", false, "", ""},
        {"nacl.ace", binary, "READ_ACE", " Error reading nacl.ace: no cell lengths, no cell angles, no space group, no atoms.", false,
         "", ""},
        {"nogroup.ace", "a=5.64 b=5.64 c=5.64\nalpha=90 beta=90 gamma=90\n", "READ_ACE",
         " Error reading nogroup.ace: no space group, no atoms.", false, "", ""},
        {"nacl.cif", binary, "READ_CIF", "!! nacl.cif is not a CIF file: it is not text (a NUL byte in line 1) !!", false,
         "", ""},
        {"gone.pcr", "", "READ_PCR", "      >>> gone.pcr does not exist !", true, pymol, ""},
        {"bin.pcr", binary, "READ_PCR", " Error reading bin.pcr: no cell parameters, no space group, no atoms.", false, pymol,
         corundum},
        // Cut after the wavelength, before the atoms, the group and the cell.
        {"cut.pcr", corundum.substr(0, corundum.find("!Nat")), "READ_PCR",
         " Error reading cut.pcr: no cell parameters, no space group, no atoms.", false, pymol, corundum},
        {"gone.ins", "", "READ_INS", "      >>> gone.ins does not exist !", true, "", ""},
        {"bin.ins", binary, "READ_INS",
         "  !! No valid CELL card in bin.ins (wavelength and six cell parameters expected) !!", false, "", thpp},
        {"cut.ins", thpp.substr(0, thpp.find("CELL") + 20), "READ_INS",
         "  !! No valid CELL card in cut.ins (wavelength and six cell parameters expected) !!", false, "", thpp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Folder dir;
        const std::string kind = c.file.substr(c.file.rfind('.') + 1);
        std::string script = c.before;
        if (!c.good.empty()) {
            // The good file is read under the failing file's name first, in a run of its own.
            dir.write(c.file, c.good);
            const int status = dir.run({}, c.before + c.keyword + " " + c.file + " PYMOL\nxx\n").status;
            ASSERT_EQ(status, 0);
            dir.write("good." + kind, c.good);
            script += c.keyword + " good." + kind + " PYMOL\n";
        }
        const std::string stem = c.file.substr(0, c.file.rfind('.'));
        const std::string earlier_name = stem + "_" + kind + "_pml.CIF";
        const std::string earlier = dir.has(earlier_name) ? dir.text(earlier_name) : std::string();
        ASSERT_EQ(earlier.empty(), c.good.empty());
        if (c.missing) {
            std::filesystem::remove(dir.file(c.file));
        } else {
            dir.write(c.file, c.content);
        }
        const auto r = dir.run({}, script + c.keyword + " " + c.file + " PYMOL\nxx\n");
        EXPECT_EQ(r.status, c.message.find("is not a CIF file") != std::string::npos ? base::FAILED_RUN_STATUS : 0);
        EXPECT_TRUE(test_support::holds(r.out, c.message)) << r.out;
        // What the failing line printed: the run echoes it in capitals.
        std::string line = c.keyword + " " + c.file;
        for (char& ch : line) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::size_t at = r.out.rfind("Input command: " + line);
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_FALSE(test_support::holds(r.out.substr(at), "has been created")) << r.out;
        for (const std::string& name : dir.left()) {
            if (name.find("_pml") == std::string::npos) continue;
            EXPECT_TRUE(name == earlier_name || name == "good_" + kind + "_pml.CIF") << name;
        }
        if (!earlier.empty()) {
            EXPECT_EQ(dir.text(earlier_name), earlier);
        }
    }
}

// A CIF with a cell and a group but no atom sites gives a viewer CIF without the atom loop;
// odd labels and a title come out as values that read back the same.
TEST(ViewerCif, EmptyAndOddModelsGiveReadableCifs) {
    Folder dir;
    dir.write("empty.cif",
              "data_empty\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
              "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n");
    dir.write("odd.cel",
              "CELL 5.6402 5.6402 5.6402 90 90 90\nnatom 3\n_Na 11 0.0 0.0 0.0 1.0 0.5\n#Cl 17 0.5 0.5 0.5 1.0 0.6\n"
              "Cl' 17 0.25 0.25 0.25 1.0 0.6\nrgnr 225\n");
    const auto r = dir.run({}, "READ_CIF empty.cif PYMOL\nREAD_CEL odd.cel PYMOL\nxx\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("empty_cif_pml.CIF")) << r.out;
    EXPECT_TRUE(IsValidCif(dir.file("empty_cif_pml.CIF")));
    EXPECT_FALSE(test_support::holds(dir.text("empty_cif_pml.CIF"), "_atom_site_label"));
    EXPECT_TRUE(test_support::holds(dir.text("empty_cif_pml.CIF"), "_cell_length_b"));

    ASSERT_TRUE(dir.has("odd_cel_pml.CIF")) << r.out;
    EXPECT_TRUE(IsValidCif(dir.file("odd_cel_pml.CIF")));
    const cif_reader::Reading read = cif_reader::read(dir.file("odd_cel_pml.CIF"));
    if (read.status == 77) MIRVANTE_READER_MISSING("CIF readers");
    ASSERT_EQ(read.status, 0) << read.out;
    EXPECT_EQ(read.values.at("_atom_site_label"), R"(["_Na", "#Cl", "Cl'"])") << read.out;
}

}  // namespace
