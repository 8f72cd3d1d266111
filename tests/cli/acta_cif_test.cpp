// A session at the prompt with CIF output on: the cell, the space group and the wavelength
// reach "mirvante.cif" as items a CIF reader takes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/reader_missing.h"

TEST(ActaCif, CellSpaceGroupAndWavelengthOfAPromptSession) {
    test_support::RunFolderWithEmptySettings dir;
    const test_support::RunResult r =
        dir.run({}, "ACTA\nCELL 5.4321 6.1234 7.3456 90 95.12 90\nSPGR P 21/c\nWAVE 0.71073\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_TRUE(test_support::in_order(
        cif, {"data_mirvante", "_cell_length_a                         5.43210", "_cell_angle_beta                      95.12000",
              "_cell_measurement_temperature           ?", "_space_group_crystal_system              monoclinic",
              "_space_group_name_H-M_alt                'P 1 21/c 1'", "_space_group_name_Hall                   '-P 2ybc'",
              "_space_group_IT_number                    14", "loop_", "  _space_group_symop_operation_xyz", "'x,y,z'",
              "'-x,y+1/2,-z+1/2'", "'-x,-y,-z'", "'x,-y+1/2,z+1/2'", "", "_diffrn_radiation_wavelength               0.71073"}));
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
}

// Keywords that write into the output CIF, each asked twice or more in one session: the data
// block keeps each data name once, with the later value, the later model loop, or the rows of
// every request added to its bond loop; the independent readers take the file.
TEST(ActaCif, EachDataNameOnceInTheBlockWhateverTheRequests) {
    struct Case {
        std::string name, script;
        std::map<std::string, std::string> values;  // data name: its values as the reader prints them
        std::string said;                           // a console line, when one is expected
    };
    const std::string kFeO = "CELL 5.0356 5.0356 13.7489 90 90 120\nSPGR R -3 c\n";
    const std::string kFe = "ATOM FE1 FE+3 0 0 0.3553\nATOM O1 O-2 0.3059 0 0.25\n";
    const Case cases[] = {
        {"space group twice and bonds of the same atoms again",
         kFeO + "SPGR R -3 c\n" + kFe + "CONN\nCONN FE1\nCONN FE1\nCONN O1 ANG\nATOM O2 O-2 0.1 0.1 0.1\n",
         // The ten bonds of FE1 once, then the twelve of O1; the atom typed last joins its loop.
         {{"_space_group_it_number", R"(["167"])"},
          {"_geom_bond_site_symmetry_2",
           R"(["10_555", "31_445", "31_545", "31_555", "", "2_555", "3_555", "28_555", "29_545", "30_445",)"
           R"( "", "10_555", "16_554", "31_545", "2_555", "3_555", "16_554", "17_554", "18_444", "28_555",)"
           R"( "29_545", "30_545"])"},
          {"_atom_site_label", R"(["FE1", "O1", "O2"])"}},
         ""},
        {"a SHELX file, twice", "READ_INS thpp.ins\nREAD_INS thpp.ins\n",
         {{"_exptl_crystal_f_000", R"(["464.0"])"}}, ""},
        {"later values replace earlier ones",
         "CELL 5 6 7 90 95 90\nCELL 5.1 6 7 90 95 90\nWAVE 0.71073\nWAVE 1.54\nZUNIT 4\nZUNIT 2\n"
         "SIZE 0.1 0.2 0.3\nSIZE 0.2 0.2 0.3\n",
         {{"_cell_length_a", R"(["5.10000"])"},
          {"_diffrn_radiation_wavelength", R"(["1.54000"])"},
          {"_exptl_crystal_size_min", R"(["0.200"])"}},
         ""},
        {"structure files and a reflection file, twice",
         "READ_CIF thpp.cif\nREAD_CIF thpp.cif\nREAD_PCR corundum.pcr\nREAD_PCR corundum.pcr\n"
         "CELL 10.512 8.934 16.287 90 103.45 90\nFILE mono.hkl\nFILE mono.hkl\n",
         {},
         ""},
        {"composition, absorption and references, twice",
         "CELL 5 6 7 90 95 90\nSPGR P 21/c\nCHEM C6 H6\nCHEM C6 H6\nZUNIT 4\nWAVE 0.71073\nMU\nMU\n"
         "WRITE_REF APEX\nWRITE_REF APEX\nWRITE_DEVICE\nWRITE_REF SHELX\n",
         {},
         ""},
        {"atoms, their displacements and angles after a SHELX file",
         "READ_INS thpp.ins\nLST_ATOMS\nWRITE_ADP\nWRITE_ADP\nCONN F1 ANG\nCONN F1 ANG\n", {}, ""},
        // The images of the atoms have a column more than the atom loop already written: they
        // stay in the listing, and a later atom still joins the loop.
        {"images of the atoms beside their loop",
         "CELL 5 6 7 90 95 90\nSPGR P 21/c\nATOM C1 C 0.1 0.2 0.3\nAPPLY_OP\nATOM C2 C 0.3 0.2 0.3\n",
         {{"_atom_site_label", R"(["C1", "C2"])"}},
         "     >> mirvante.cif already holds _atom_site_label in another form: these values are in the listing only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, fixture] : std::vector<std::pair<std::string, std::string>>{
                 {"thpp.ins", "shelx/thpp.ins"}, {"thpp.cif", "cif/thpp.cif"}, {"corundum.pcr", "pcr/corundum.pcr"},
                 {"mono.hkl", "mono.hkl"}})
            dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + fixture));
        const test_support::RunResult r = dir.run({}, "ACTA\n" + c.script + "END\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        if (!c.said.empty()) {
            EXPECT_TRUE(test_support::holds(r.out, c.said)) << r.out;
        }
        const cif_reader::Reading reading = cif_reader::read(dir.file("mirvante.cif"));
        if (reading.status == 77) continue;  // no independent reader installed
        EXPECT_EQ(reading.status, 0) << reading.out;
        for (const auto& [name, values] : c.values) {
            const auto found = reading.values.find(name);
            if (found == reading.values.end()) {
                ADD_FAILURE() << name << " not read\n" << reading.out;
                continue;
            }
            EXPECT_EQ(found->second, values) << name;
        }
    }
}

// Every CIF a session writes, with an empty model or after a structure file that did not
// read, is one the CIF readers take: no loop without rows, no file from a failed read, and
// labels that are no bare values quoted so that they read back as they were.
TEST(ActaCif, EveryCifOfASessionReadsWhateverTheModel) {
    static constexpr char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x03\0\x3e\0";
    const std::string binary(kBinary, sizeof kBinary - 1);  // every byte of the literal, no more
    const std::map<std::string, std::string> files = {
        {"bin.cel", binary},
        {"bin.ace", binary},
        {"bin.cif", binary},
        {"empty.cif",
         "data_empty\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
         "_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"},
        {"odd.cel", "CELL 5.6402 5.6402 5.6402 90 90 90\nnatom 3\n_Na 11 0.0 0.0 0.0 1.0 0.5\n"
                    "#Cl 17 0.5 0.5 0.5 1.0 0.6\nCl' 17 0.25 0.25 0.25 1.0 0.6\nrgnr 225\n"},
    };
    struct Case {
        std::string name, script;
        std::vector<std::string> written;  // the CIFs the session leaves
        std::string labels;                // the atom labels as the reader gives them, when any
    } cases[] = {
        {"failed reads", "READ_CEL bin.cel PYMOL\nREAD_ACE bin.ace PYMOL\nREAD_CIF bin.cif PYMOL\nLST_ATOMS\n",
         {"mirvante.cif"}, ""},
        {"no model", "LST_ATOMS\nSPGR P 1\nLST_ATOMS\n", {"mirvante.cif"}, ""},
        {"a cell and a group without atoms", "READ_CIF empty.cif PYMOL\nLST_ATOMS\n",
         {"empty_cif_pml.CIF", "mirvante.cif"}, ""},
        {"a failed read after a model", "READ_CEL odd.cel PYMOL\nREAD_CEL bin.cel PYMOL\nLST_ATOMS\n",
         {"mirvante.cif", "odd_cel_pml.CIF"}, R"(["_Na", "#Cl", "Cl'"])"},
    };
    for (const Case& c : cases) {
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, content] : files) dir.write(name, content);
        const test_support::RunResult r = dir.run({}, "ACTA\n" + c.script + "xx\n");
        EXPECT_EQ(r.status, 0) << c.name;
        std::vector<std::string> cifs;
        for (const std::string& name : dir.left()) {
            const std::string ext = name.substr(name.rfind('.') + 1);
            if ((ext == "cif" || ext == "CIF") && files.count(name) == 0) cifs.push_back(name);
        }
        EXPECT_EQ(cifs, c.written) << c.name << "\n" << r.out;
        for (const std::string& name : cifs) {
            EXPECT_TRUE(IsValidCif(dir.file(name))) << c.name << ": " << name;
            const cif_reader::Reading read = cif_reader::read(dir.file(name));
            if (read.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no CIF reader";
            ASSERT_EQ(read.status, 0) << c.name << ": " << name << "\n" << read.out;
            if (c.labels.empty()) continue;
            const auto found = read.values.find("_atom_site_label");
            ASSERT_NE(found, read.values.end()) << c.name << ": " << name << "\n" << read.out;
            EXPECT_EQ(found->second, c.labels) << c.name << ": " << name;
        }
    }
}
