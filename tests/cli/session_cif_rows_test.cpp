// The session CIF of a run that writes many bond and angle rows, with sections, listings, a
// refused read and a refused request between them: the file the run leaves is the one the build
// that wrote each row into the file as it came made, item for item as the independent readers
// take it (names in their order, every value of every loop).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"

namespace {

// The data names of a reading in the order the reader gives them (the file's).
std::vector<std::string> names_in_order(const cif_reader::Reading& reading) {
    std::vector<std::string> names;
    for (std::size_t at = reading.out.find("\n\"_"); at != std::string::npos; at = reading.out.find("\n\"_", at + 1))
        names.push_back(reading.out.substr(at + 2, reading.out.find('"', at + 2) - at - 2));
    return names;
}

}  // namespace

// tests/data/session_cif/mixed_geometry.cif is the session CIF the build before the rows were
// held (7dde74cc) wrote for this script in a folder of these files (that build left the first
// structure's items beside the second's).
TEST(SessionCifRows, AMixedRunWritesTheItemsOfTheBuildBefore) {
    test_support::RunFolderWithEmptySettings dir;
    const std::string data = std::string(MIRVANTE_TEST_DATA);
    dir.write("NaCl.cif", test_support::read_file(data + "/cif/NaCl.cif"));
    dir.write("thpp.cif", test_support::read_file(data + "/cif/thpp.cif"));
    // A CIF whose cell lacks five parameters: the read is refused and the model stays.
    dir.write("broken.cif", "data_x\n_cell_length_a 5\nloop_\n_atom_site_label\n_atom_site_fract_x\nC1 0.1 0.2\n");
    const test_support::RunResult r =
        dir.run({}, "ACTA\nREAD_CIF NaCl.cif\nCONN ANG\nCONN\nDIST NA1 CL1\nANG CL1 NA1 CL1\nCONN ALL VOL\nAPPLY_OP\n"
                    "READ_CIF thpp.cif\nCONN C1 ANG\nCONN ANG\nREAD_CIF broken.cif\nCONN XX9 ANG\nLST_ATOMS\nCONN ALL\n"
                    "CONN N3 ANG\nWRITE_ADP\nCONN F1 ANG\nXX\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, "!! No structure read from broken.cif: the model is left as it was !!"));
    EXPECT_TRUE(test_support::holds(r.out, "Wrong atom for connectivity calculations !"));
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));

    const cif_reader::Reading now = cif_reader::read(dir.file("mirvante.cif"));
    const cif_reader::Reading before = cif_reader::read(data + "/session_cif/mixed_geometry.cif");
    if (now.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
    ASSERT_EQ(now.status, 0) << now.out;
    ASSERT_EQ(before.status, 0) << before.out;
    // Where the file of the build before differs, the second structure read (thpp) replaced
    // the items of the first (NaCl) whole: its own aniso loop stands (the build before had none
    // of it after NaCl's atoms without tensors), the geometry rows of NaCl's atoms are gone, the
    // cell angles are in thpp's text and NaCl's special details are unknown.
    std::vector<std::string> names = names_in_order(now);
    std::erase_if(names, [](const std::string& n) { return n.rfind("_atom_site_aniso_", 0) == 0; });
    EXPECT_EQ(names, names_in_order(before));
    EXPECT_EQ(cif_reader::texts(now, "_atom_site_aniso_label").size(), 16u);
    const std::map<std::string, std::string> replaced = {
        {"_cell_angle_alpha", R"(["90.000"])"}, {"_cell_angle_gamma", R"(["90.000"])"}, {"_exptl_special_details", R"([""])"}};
    // The rows of a geometry loop whose atoms are all of thpp.
    const auto of_thpp = [](const cif_reader::Reading& reading, const std::string& loop,
                            const std::vector<std::string>& label_columns, const std::string& column) {
        std::vector<std::string> rows;
        const std::vector<std::string> values = cif_reader::texts(reading, column);
        for (std::size_t r = 0; r < values.size(); ++r) {
            bool nacl = false;
            for (const std::string& label : label_columns) {
                const std::string atom = cif_reader::texts(reading, loop + label).at(r);
                nacl = nacl || atom == "NA1" || atom == "CL1" || atom == "CL2";
            }
            if (!nacl) rows.push_back(values[r]);
        }
        return rows;
    };
    for (const auto& [name, values] : before.values) {
        const auto found = now.values.find(name);
        if (found == now.values.end()) {
            ADD_FAILURE() << name << " not in the session CIF";
            continue;
        }
        if (const auto r = replaced.find(name); r != replaced.end()) {
            EXPECT_EQ(found->second, r->second) << name;
        } else if (name.rfind("_geom_bond", 0) == 0) {
            const std::vector<std::string> labels = {"atom_site_label_1", "atom_site_label_2"};
            EXPECT_EQ(cif_reader::texts(now, name), of_thpp(before, "_geom_bond_", labels, name)) << name;
        } else if (name.rfind("_geom_angle", 0) == 0) {
            const std::vector<std::string> labels = {"atom_site_label_1", "atom_site_label_2", "atom_site_label_3"};
            EXPECT_EQ(cif_reader::texts(now, name), of_thpp(before, "_geom_angle_", labels, name)) << name;
        } else {
            EXPECT_EQ(found->second, values) << name;
        }
    }
    // The loops that the requests fill.
    EXPECT_GT(cif_reader::texts(now, "_geom_bond_atom_site_label_1").size(), 20u);
    EXPECT_GT(cif_reader::texts(now, "_geom_angle_atom_site_label_1").size(), 100u);
}
