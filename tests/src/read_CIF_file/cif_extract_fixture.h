// What the tests of CIF_EXTRACT and the geometry listings share: a CIF written into the test's
// folder as the CIF that READ_CIF accepted, and the console lines as the program writes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"

namespace test_support {

class CifExtractTest : public AppTest {
protected:
    // The lines written as job.cif, the current input CIF.
    void cif(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        write_file("job.cif", text);
        GLOBAL_VARIABLES::FILENAME_IN.CIF = "job.cif";
        GLOBAL_VARIABLES::KEYWORD_READ_CIF = true;
        STRUCTURE_READ::cif_read_for_items("job.cif");
    }
    // The console lines expected for these texts (an empty text: an empty line).
    static std::string lines(const std::vector<std::string>& texts) {
        std::string out;
        for (const std::string& t : texts) out += info(t);
        return out;
    }
};

// The header of a bond loop as SHELXL writes it.
inline std::vector<std::string> bond_loop_head() {
    return {"loop_", " _geom_bond_atom_site_label_1", " _geom_bond_atom_site_label_2", " _geom_bond_distance",
            " _geom_bond_site_symmetry_2", " _geom_bond_publ_flag"};
}
inline std::vector<std::string> angle_loop_head() {
    return {"loop_", " _geom_angle_atom_site_label_1", " _geom_angle_atom_site_label_2",
            " _geom_angle_atom_site_label_3", " _geom_angle", " _geom_angle_site_symmetry_1",
            " _geom_angle_site_symmetry_3", " _geom_angle_publ_flag"};
}
inline std::vector<std::string> torsion_loop_head() {
    return {"loop_", " _geom_torsion_atom_site_label_1", " _geom_torsion_atom_site_label_2",
            " _geom_torsion_atom_site_label_3", " _geom_torsion_atom_site_label_4", " _geom_torsion",
            " _geom_torsion_site_symmetry_1", " _geom_torsion_site_symmetry_2", " _geom_torsion_site_symmetry_3",
            " _geom_torsion_site_symmetry_4", " _geom_torsion_publ_flag"};
}

// A loop: its head, its rows and the blank line that ends them.
inline std::vector<std::string> loop(std::vector<std::string> head, const std::vector<std::string>& rows) {
    head.insert(head.end(), rows.begin(), rows.end());
    head.push_back("");
    return head;
}

// Lines joined in order.
inline std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace test_support
