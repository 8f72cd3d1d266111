// The deposition road of a real refinement CIF, and ARCHIVE.CIF's completion of a real CIF, whatever
// layout the file gives an item's value: below its name after a blank or a comment line, quoted, or
// as a text field. Each layout gives the files the plain file gives, as the independent reader
// reads them, and the values the plain file states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using Values = std::map<std::string, std::string>;

std::string real(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + name);
}

// The text with its one `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text with the value of each item moved below its name, after the line `between`: a value
// on the name's line goes to a line of its own, a text field stays where it is.
std::string values_below(const std::string& text, const std::vector<std::string>& names, const std::string& between) {
    std::string out;
    for (const std::string& line : test_support::lines_of(text)) {
        const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
        bool moved = false;
        for (const std::string& name : names) {
            if (line.substr(0, end) != name) continue;
            const std::size_t value = line.find_first_not_of(" \t", end);
            out += name + "\n" + between + "\n" + (value == std::string::npos ? "" : line.substr(value) + "\n");
            moved = true;
        }
        if (!moved) out += line + "\n";
    }
    return out;
}

// Every data name of a written CIF with its values, as the independent reader reads it; the
// dates of the run left out.
void read_values(const std::string& path, Values& values) {
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    values.clear();
    for (const auto& [name, read] : reading.values)
        if (name.find("date") == std::string::npos) values[name] = read;
}

// Each name whose values differ, with both.
std::string differences(const Values& want, const Values& got) {
    std::string said;
    for (const auto& [name, value] : want) {
        const auto found = got.find(name);
        if (found == got.end()) said += name + ": " + value + " | (none)\n";
        else if (found->second != value) said += name + ": " + value + " | " + found->second + "\n";
    }
    for (const auto& [name, value] : got)
        if (!want.count(name)) said += name + ": (none) | " + value + "\n";
    return said;
}

// The text with the values of the cell's lengths, angles and volume between double quotes.
std::string cell_quoted(const std::string& text) {
    std::string out;
    for (const std::string& line : test_support::lines_of(text)) {
        const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
        const std::string name = line.substr(0, end);
        const std::size_t value = line.find_first_not_of(" \t", end);
        const bool cell = name.rfind("_cell_length_", 0) == 0 || name.rfind("_cell_angle_", 0) == 0 || name == "_cell_volume";
        out += cell && value != std::string::npos ? line.substr(0, value) + "\"" + line.substr(value) + "\"\n" : line + "\n";
    }
    return out;
}

struct Layout {
    std::string name;
    std::string plain;   // the file as written
    std::string relaid;  // the same file in the layout
    Values stated;       // values the plain file's archive holds, as the reader reads them
};

// The cu3182 file with no group item but its Hermann-Mauguin symbol, quoted: the group is the
// symbol's alone.
std::string cu3182_symbol_only() {
    std::string text = replaced(real("cu3182sup1.cif"), "_symmetry_space_group_name_Hall     'P 2ac 2ab'\n", "");
    return replaced(text,
                    "loop_\n    _symmetry_equiv_pos_as_xyz\n    'x, y, z'\n    '-x+1/2, -y, z+1/2'\n"
                    "    '-x, y+1/2, -z+1/2'\n    'x+1/2, -y+1/2, -z'\n",
                    "");
}

}  // namespace

// The experiment items a crystallographer's edit leaves below their names, after a blank or a
// comment line (a text field too); a text field for a text of two words and for the group's
// symbol; the Flack value and mu quoted. The archive, its completion and the global CIF hold what
// they hold for the plain file.
TEST(ArchiveItemLayouts, TheArchiveOfAnItemIsThatOfThePlainFileWhateverItsLayout) {
    const std::vector<std::string> below = {"_exptl_crystal_colour",          "_diffrn_measurement_device_type",
                                            "_refine_ls_R_factor_gt",         "_diffrn_reflns_number",
                                            "_exptl_absorpt_coefficient_mu",  "_computing_data_collection"};
    const std::string cu3182 = real("cu3182sup1.cif");
    const std::string batio3 = real("BaTiO3.cif");
    const std::string symbol_only = cu3182_symbol_only();
    const std::string hall_only = real("SiO2_high_quartz_hall_only.cif");
    const Values below_stated = {{"_exptl_crystal_colour", R"(["colourless"])"},
                                 {"_diffrn_measurement_device_type", R"(["Bruker APEXII CCD"])"},
                                 {"_refine_ls_r_factor_gt", R"(["0.0453"])"},
                                 {"_diffrn_reflns_number", R"(["91832"])"},
                                 {"_exptl_absorpt_coefficient_mu", R"(["0.109"])"}};
    const std::vector<Layout> layouts = {
        {"values after a blank line", cu3182, values_below(cu3182, below, ""), below_stated},
        {"values after a comment line", cu3182, values_below(cu3182, below, "# the value follows"), below_stated},
        {"a text of two words as a text field", cu3182,
         replaced(cu3182, "_exptl_crystal_density_method     'not measured'",
                  "_exptl_crystal_density_method\n;\nnot measured\n;"),
         {{"_exptl_crystal_density_method", R"(["not measured"])"}}},
        // P 2ac 2ab has four operators (cctbx: sgtbx.space_group_info('P 21 21 21').group().order_z()).
        {"the group's symbol as a text field", symbol_only,
         replaced(symbol_only, "_symmetry_space_group_name_H-M     'P 21 21 21'",
                  "_symmetry_space_group_name_H-M\n;\nP 21 21 21\n;"),
         {{"_space_group_name_h-m_alt", R"(["P 21 21 21"])"},
          {"_space_group_symop_operation_xyz", R"(["x,y,z", "x+1/2,-y+1/2,-z", "-x,y+1/2,-z+1/2", "-x+1/2,-y,z+1/2"])"}}},
        {"the Hall symbol as a text field", hall_only,
         replaced(hall_only, "_symmetry_space_group_name_Hall    'P 62 2 (0 0 4)'",
                  "_symmetry_space_group_name_Hall\n;\nP 62 2 (0 0 4)\n;"),
         {{"_space_group_name_h-m_alt", R"(["P 62 2 2"])"}}},
        // 0.8 is not below 0.2: the rule states no absolute structure; mu gives the transmission.
        {"the Flack value and mu quoted", batio3,
         replaced(replaced(batio3, "_refine_ls_abs_structure_Flack   0.8(7)", "_refine_ls_abs_structure_Flack   \"0.8(7)\""),
                  "_exptl_absorpt_coefficient_mu    18.037", "_exptl_absorpt_coefficient_mu    '18.037'"),
         {{"_chemical_absolute_configuration", R"(["rm/ad/rmad/syn/unk/."])"},
          {"_exptl_absorpt_correction_t_max", R"(["0.995"])"}}},
        // The cell as the file writes its digits, the length the symmetry makes equal to a
        // without its uncertainty as for the plain file.
        {"the cell quoted", batio3, cell_quoted(batio3),
         {{"_cell_length_b", R"(["3.9905"])"}, {"_cell_angle_alpha", R"(["90.00"])"}, {"_cell_volume", R"v(["64.35(4)"])v"}}},
        {"the cell quoted", cu3182, cell_quoted(cu3182),
         {{"_cell_length_a", R"v(["7.2057(3)"])v"}, {"_cell_angle_beta", R"(["90.00"])"}, {"_cell_volume", R"v(["3291.9(2)"])v"}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        test_support::RunFolderWithEmptySettings plain, dir;
        plain.write("job.cif", layout.plain);
        dir.write("job.cif", layout.relaid);
        const test_support::DepositionRun want = test_support::run_deposition_road(plain);
        const test_support::DepositionRun got = test_support::run_deposition_road(dir);
        EXPECT_EQ(got.archive.status, want.archive.status);
        EXPECT_EQ(got.completion.status, want.completion.status);
        for (const char* written : test_support::kDepositionFiles) {
            SCOPED_TRACE(written);
            ASSERT_TRUE(plain.has(written)) << want.archive.out << want.completion.out;
            ASSERT_TRUE(dir.has(written)) << got.archive.out << got.completion.out;
            Values from_plain, from_relaid;
            read_values(plain.file(written), from_plain);
            read_values(dir.file(written), from_relaid);
            EXPECT_EQ(differences(from_plain, from_relaid), "");
            if (std::string(written) == "mirvante_archive.cif") cif_reader::expect_values(cif_reader::read(plain.file(written)), layout.stated);
        }
    }
}

// ARCHIVE.CIF given a CIF whose replaced items have their values below their names, after a
// comment line or before a text field after a blank line: the completed archive is a CIF, with
// the items the plain file's completion holds, the old value nowhere.
TEST(ArchiveItemLayouts, ArchiveCifReplacesAnItemWithItsValueWhereverTheValueStands) {
    const std::string batio3 = real("BaTiO3.cif");
    const std::string cu3182 = real("cu3182sup1.cif");
    const std::vector<Layout> layouts = {
        {"a comment line before the value", batio3,
         replaced(batio3, "_computing_structure_solution    'SHELXS-97 (Sheldrick, 1990)'",
                  "_computing_structure_solution\n# the value follows\n'SHELXS-97 (Sheldrick, 1990)'"),
         {}},
        {"a blank line before the text field", cu3182,
         replaced(cu3182, "_computing_publication_material\n;", "_computing_publication_material\n\n;"), {}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        test_support::RunFolderWithEmptySettings plain, dir;
        plain.write("ARCHIVE.CIF", layout.plain);
        dir.write("ARCHIVE.CIF", layout.relaid);
        const test_support::RunResult want = plain.run({"ARCHIVE.CIF"}, "y\n");
        const test_support::RunResult got = dir.run({"ARCHIVE.CIF"}, "y\n");
        ASSERT_EQ(want.status, 0) << want.out;
        EXPECT_EQ(got.status, 0) << got.out;
        ASSERT_TRUE(dir.has("archive_mirvante.cif")) << got.out;
        Values from_plain, from_relaid;
        read_values(plain.file("archive_mirvante.cif"), from_plain);
        read_values(dir.file("archive_mirvante.cif"), from_relaid);
        EXPECT_EQ(differences(from_plain, from_relaid), "");
    }
}
