// Whole-program runs of CIFs of several blocks on every road that reads one structure: a block
// that holds atom sites is the structure's block whatever its name (thpp.cif keeps its structure
// in data_global, as a large mineral database writes its CIFs), and a block that lacks an item
// takes none from another block, a global one apart that holds no structure itself; under each
// of an item's names, in either block. Which block holds the atom sites is gemmi's reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "import_reflection_cif.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::holds;
using test_support::lines_of;
using test_support::RunResult;
using test_support::SessionOutcome;
using Folder = test_support::RunFolderWithEmptySettings;
using Values = std::map<std::string, std::string>;

using cif_reader::blocks_of;

// The blocks of a file as gemmi reads them.
std::vector<std::pair<std::string, Values>> gemmi_blocks(const std::string& cif) {
    Folder dir;
    dir.write("x.cif", cif);
    const cif_reader::Reading reading = cif_reader::read(dir.file("x.cif"));
    EXPECT_EQ(reading.status, 0) << reading.out;
    return blocks_of(reading);
}

// The name of the first block gemmi reads atom sites in, with their labels.
std::pair<std::string, std::string> gemmi_sites(const std::string& cif) {
    for (const auto& [block, values] : gemmi_blocks(cif))
        if (const auto it = values.find("_atom_site_label"); it != values.end()) return {block, it->second};
    return {"(none)", ""};
}
using cif_reader::differences;

// READ_CIF of the file with the session CIF kept, then the model's listings and CREATE_INS.
SessionOutcome read_cif(const std::string& cif) {
    return test_support::run_session({{"x.cif", cif}}, {"ACTA", "READ_CIF x.cif"},
                                     {"WRITE_CELL", "WRITE_SG", "LST_ATOMS", "CREATE_INS"});
}

std::string report_of(const std::string& cif) { return test_support::structural_report_of(cif); }

// The settings road: the file named on the command line, the settings asking for its INS; the
// INS written (or what the run said) and the run's status.
std::pair<std::string, int> settings_ins(const std::string& cif) {
    test_support::RunFolder dir;
    dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_INS = 1\n");
    dir.write("x.cif", cif);
    const RunResult r = dir.run({"x.cif"}, "");
    for (const std::string& name : dir.left())
        if (name.size() > 4 && (name.substr(name.size() - 4) == ".INS" || name.substr(name.size() - 4) == ".ins"))
            return {dir.text(name), r.status};
    return {"(no INS)\n" + r.out, r.status};
}

// The one block of the archive CREATE_ARCHIVE writes of the file, as the reader reads it.
Values archive_of(const std::string& cif) {
    Folder dir;
    dir.write("s.cif", cif);
    const RunResult r = dir.run({"CREATE_ARCHIVE", "s.cif"}, "y\n\n\n\n");
    EXPECT_EQ(r.status, 0) << r.out;
    if (!dir.has("mirvante_archive.cif")) {
        ADD_FAILURE() << "no archive\n" << r.out;
        return {};
    }
    EXPECT_TRUE(IsValidCif(dir.file("mirvante_archive.cif")));
    const cif_reader::Reading reading = cif_reader::read(dir.file("mirvante_archive.cif"));
    EXPECT_EQ(reading.status, 0) << reading.out;
    const auto blocks = blocks_of(reading);
    EXPECT_EQ(blocks.size(), 1u) << reading.out;
    if (blocks.empty()) return {};
    // The block's name, the sample's identifier, with its values.
    Values values = blocks.front().second;
    values["(block)"] = blocks.front().first;
    return values;
}

// A block of the six cell items alone, as a cell-refinement program writes one.
const char* const kCellBlock =
    "data_cell_refinement\n_cell_length_a 5.1234\n_cell_length_b 6.2345\n_cell_length_c 7.3456\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 101.5\n_cell_angle_gamma 90\n\n";

TEST(CifStructureBlock, AStructureInAGlobalBlockIsReadBesideOtherBlocksOnEveryRoad) {
    const std::string thpp = test_support::real_cif_text("thpp.cif");
    const std::string batio3 = test_support::real_cif_text("BaTiO3.cif");
    const auto [thpp_block, thpp_labels] = gemmi_sites(thpp);
    ASSERT_EQ(thpp_block, "global");
    ASSERT_TRUE(holds(thpp_labels, "\"C3\"")) << thpp_labels;

    // The file alone: 18 atoms, an INS with them, a report with its atom and geometry tables.
    const SessionOutcome alone = read_cif(thpp);
    ASSERT_EQ(alone.status, 0) << alone.out;
    ASSERT_FALSE(holds(alone.out, "No atoms")) << alone.out;
    ASSERT_TRUE(alone.files.count("x_CIF.INS")) << alone.out;
    const std::string& ins = alone.files.at("x_CIF.INS");
    ASSERT_FALSE(holds(ins, "SFAC ?")) << ins;
    ASSERT_TRUE(holds(ins, "C7B ")) << ins;
    const std::string report = report_of(thpp);
    ASSERT_TRUE(holds(report, "C7B")) << report;
    const auto [settings_alone, settings_status] = settings_ins(thpp);
    ASSERT_EQ(settings_status, 0);
    ASSERT_TRUE(holds(settings_alone, "C7B ")) << settings_alone;
    const Values archive = archive_of(thpp);
    ASSERT_EQ(archive.count("_cell_length_a"), 1u);
    ASSERT_NE(archive.at("_chemical_formula_sum"), R"([""])");

    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a publication block after it", thpp + "data_extra\n_journal_name_full 'x'\n"},
        {"its .fcf joined as a block after it", thpp + test_support::kThppFcf},
        {"a block of the six cell items before it", kCellBlock + thpp},
        {"another structure's block after it", thpp + "\n" + batio3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gemmi reads the atom sites in the global block, as in the file alone.
        EXPECT_EQ(gemmi_sites(c.text), std::make_pair(thpp_block, thpp_labels));
        EXPECT_EQ(test_support::session_differences(read_cif(c.text), alone), "");
        EXPECT_EQ(report_of(c.text), report);
        EXPECT_EQ(settings_ins(c.text), std::make_pair(settings_alone, 0));
        EXPECT_EQ(differences(archive, archive_of(c.text)), "");
    }

    // Before another structure's block the global structure is that file's: BaTiO3's block is
    // read alone, taking nothing of the global block, which holds a structure of its own.
    const std::string before = batio3 + "\n" + thpp;
    const auto [ba_block, ba_labels] = gemmi_sites(batio3);
    EXPECT_EQ(gemmi_sites(before), std::make_pair(ba_block, ba_labels));
    EXPECT_EQ(test_support::session_differences(read_cif(before), read_cif(batio3)), "");
    EXPECT_EQ(report_of(before), report_of(batio3));
    EXPECT_EQ(differences(archive_of(batio3), archive_of(before)), "");
}

// rutile's block with its operator loop left out, its symbol left (gemmi reads no operator loop
// in that block), the operator loop under either name, and a global block with another loop.
TEST(CifStructureBlock, ABlockThatLacksAnItemTakesNoneFromAnotherStructuresBlock) {
    const std::string rutile = test_support::real_cif_text("TiO2_rutile.cif");
    const std::string batio3 = test_support::real_cif_text("BaTiO3.cif");
    const std::size_t from = rutile.find("loop_\n_symmetry_equiv_pos_as_xyz\n");
    const std::size_t to = rutile.find("loop_\n_atom_site_label");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string without = rutile.substr(0, from) + rutile.substr(to);
    const std::string renamed =
        test_support::replaced_once(rutile, "_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz");
    {
        const auto blocks = gemmi_blocks(without + "\n" + batio3);
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[0].second.count("_symmetry_equiv_pos_as_xyz"), 0u);
        EXPECT_EQ(blocks[0].second.at("_symmetry_space_group_name_h-m"), R"(["P 42/m n m"])");
        EXPECT_EQ(blocks[1].second.count("_symmetry_equiv_pos_as_xyz"), 1u);
    }
    // The archive of the block alone: the group's own 16 operators.
    const Values own = archive_of(without);
    ASSERT_EQ(own.count("_space_group_symop_operation_xyz"), 1u);
    const std::string group_ops = own.at("_space_group_symop_operation_xyz");
    EXPECT_EQ(std::count(group_ops.begin(), group_ops.end(), ','), 16 * 2 + 15) << group_ops;
    EXPECT_FALSE(holds(group_ops, "\"-y, x, z\"")) << group_ops;
    const Values listed = archive_of(rutile);

    const std::string global_p1 = "data_global\n_journal_name_full 'x'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n\n";
    const struct {
        const char* name;
        std::string text;
        const Values* want;
    } cases[] = {
        {"without its loop, before BaTiO3's block", without + "\n" + batio3, &own},
        {"without its loop, after BaTiO3's block", batio3 + "\n" + without, nullptr},
        {"its loop under the old name, before BaTiO3's block", rutile + "\n" + batio3, &listed},
        {"its loop under the new name, before BaTiO3's block", renamed + "\n" + batio3, &listed},
        {"its loop under the new name, after a global block's under the old", global_p1 + renamed, &listed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Values got = archive_of(c.text);
        if (c.want == nullptr) {
            // The file is BaTiO3's: its own operators and group.
            EXPECT_EQ(differences(archive_of(batio3), got), "");
            continue;
        }
        EXPECT_EQ(got.count("_space_group_name_h-m_alt") ? got.at("_space_group_name_h-m_alt") : "(none)",
                  R"(["P 42/m n m"])");
        const std::string& ops = c.want->at("_space_group_symop_operation_xyz");
        EXPECT_EQ(got.count("_space_group_symop_operation_xyz") ? got.at("_space_group_symop_operation_xyz") : "(none)", ops);
    }
}

// An item under its current name in the structure's block and under its older name in a global
// block without a structure (or the other way round): READ_CIF, CREATE_INS and the report take
// the structure's own group, crystal system and operators, as of the block alone.
TEST(CifStructureBlock, AStructuresOwnItemUnderOneNameWinsOverAGlobalBlocksUnderTheOther) {
    const std::string nacl = test_support::real_cif_text("NaCl.cif");
    std::string renamed = test_support::replaced_once(nacl, "_symmetry_space_group_name_H-M  \"F m 3 m\"",
                                                      "_space_group_name_H-M_alt  \"F m 3 m\"");
    renamed = test_support::replaced_once(renamed, "_symmetry_cell_setting  cubic", "_space_group_crystal_system  cubic");
    renamed = test_support::replaced_once(renamed, "_symmetry_equiv_pos_as_xyz", "_space_group_symop_operation_xyz");
    const std::string global_old =
        "data_global\n_journal_name_full 'x'\n_symmetry_space_group_name_H-M 'P -1'\n_symmetry_cell_setting triclinic\n"
        "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, -y, -z'\n\n";
    const std::string global_new =
        "data_global\n_journal_name_full 'x'\n_space_group_name_H-M_alt 'P -1'\n_space_group_crystal_system triclinic\n"
        "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n'-x, -y, -z'\n\n";
    const struct {
        const char* name;
        std::string alone, with_global;
    } cases[] = {
        {"the current names in the structure's block, the older in the global block", renamed, global_old + renamed},
        {"the older names in the structure's block, the current in the global block", nacl, global_new + nacl},
        {"the global block after the structure's", renamed, renamed + "\n" + global_old},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionOutcome alone = read_cif(c.alone);
        ASSERT_EQ(alone.status, 0) << alone.out;
        ASSERT_TRUE(holds(alone.out, "F m -3 m")) << alone.out;
        EXPECT_EQ(test_support::session_differences(read_cif(c.with_global), alone), "");
        const std::string report = report_of(c.alone);
        ASSERT_TRUE(holds(report, "cubic, F m 3 m")) << report;
        EXPECT_EQ(report_of(c.with_global), report);
    }
}

}  // namespace
