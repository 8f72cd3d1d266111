// Whole-program runs of the atom and displacement listings of a CIF with anisotropic tensors
// and no U_iso: the read's summary gives each U_eq from its tensor, a tensor with a principal
// value of zero gets one verdict, and each listing's options hold for that listing alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::answer_to;
using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }

// A P 21/c structure as a refinement program writes it: the tensors in their own loop, no
// U_iso column; O2's tensor has a principal value of exactly zero.
const std::string kCif =
    "data_fe_oxide\n"
    "_cell_length_a                    5.1020(3)\n"
    "_cell_length_b                    6.2140(4)\n"
    "_cell_length_c                    7.3310(5)\n"
    "_cell_angle_alpha                 90\n"
    "_cell_angle_beta                  101.52(1)\n"
    "_cell_angle_gamma                 90\n"
    "_symmetry_space_group_name_H-M    'P 21/c'\n"
    "loop_\n"
    "_symmetry_equiv_pos_as_xyz\n"
    "'x, y, z'\n"
    "'-x, y+1/2, -z+1/2'\n"
    "'-x, -y, -z'\n"
    "'x, -y+1/2, z+1/2'\n"
    "loop_\n"
    "_atom_site_label\n"
    "_atom_site_type_symbol\n"
    "_atom_site_fract_x\n"
    "_atom_site_fract_y\n"
    "_atom_site_fract_z\n"
    "_atom_site_adp_type\n"
    "_atom_site_occupancy\n"
    "Fe1 Fe 0.12340(4) 0.21560(3) 0.31280(3) Uani 1\n"
    "O1 O 0.3310(2) 0.0870(2) 0.4420(2) Uani 1\n"
    "O2 O 0.2480(2) 0.3560(2) 0.1470(2) Uani 1\n"
    "loop_\n"
    "_atom_site_aniso_label\n"
    "_atom_site_aniso_U_11\n"
    "_atom_site_aniso_U_22\n"
    "_atom_site_aniso_U_33\n"
    "_atom_site_aniso_U_23\n"
    "_atom_site_aniso_U_13\n"
    "_atom_site_aniso_U_12\n"
    "Fe1 0.0110(2) 0.0132(2) 0.0121(2) -0.0006(1) 0.0021(1) 0.0009(1)\n"
    "O1 0.0152(5) 0.0181(6) 0.0163(5) 0.0011(4) 0.0034(4) 0.0002(4)\n"
    "O2 0.010 0.010 0.000 0 0 0\n";

// The Ueq column of a site's line in the read's summary (label, type, x, y, z, occupancy,
// multiplicity, Ueq, the tensor).
double summary_ueq(const std::string& out, const std::string& label) {
    for (const std::string& l : test_support::lines_of(out)) {
        std::istringstream in(l);
        std::string first, type;
        double x = 0, y = 0, z = 0, occ = 0, ueq = -1;
        int mult = 0;
        if (in >> first >> type >> x >> y >> z >> occ >> mult >> ueq && first == label && l.find("   " + label + " ") == 2)
            return ueq;
    }
    return -1;
}

}  // namespace

// The summary gives U_eq from the tensor (a third of the trace of U_cart), as cctbx does; the
// atom list gives the same.
TEST(AdpListings, TheReadSummaryGivesEachUeqFromItsTensor) {
    Folder dir;
    dir.write("fe.cif", kCif);
    const RunResult r = dir.run({}, "READ_CIF fe.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<model_reader::Model> m = model_reader::read_near({"cif", dir.file("fe.cif")}, 0.5);
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    ASSERT_EQ(m[0].sites.size(), 3u) << m[0].text;
    for (const model_reader::Site& s : m[0].sites) {
        SCOPED_TRACE(s.label);
        const double cctbx = (s.principal[0] + s.principal[1] + s.principal[2]) / 3.0;
        EXPECT_GT(cctbx, 0.005);
        // Five decimals each side, the reference's principal values rounded to five.
        EXPECT_NEAR(summary_ueq(r.out, s.label), cctbx, 2e-5) << r.out;
    }
    EXPECT_TRUE(holds(r.out, "   Fe1    Fe         0.12340   0.21560   0.31280   1.00000   4   0.01213   0.01100")) << r.out;
}

// A principal value of exactly zero is no displacement: the detail block, the atom's line and
// the closing count say one thing, non-positive definite, and no ratio is formed.
TEST(AdpListings, ATensorWithAZeroPrincipalValueHasOneVerdict) {
    Folder dir;
    dir.write("fe.cif", kCif);
    const RunResult r = dir.run({}, "READ_CIF fe.cif\nWRITE_ADP DETAILS\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string details = answer_to(r.out, "WRITE_ADP DETAILS");
    const std::size_t o2 = details.find(line("   O2       O        0.01000   0.01000   0.00000"));
    ASSERT_NE(o2, std::string::npos) << details;
    const std::string block = details.substr(o2);
    EXPECT_TRUE(in_order(block, {line("        0.00000          ----    0.00000    0.00000    1.00000"),
                                 line("   -> Matrix U non-positive definite!"),
                                 line("   O2       O        0.01000   0.01000   0.00000   0.00000   0.00000   0.00000   -> Matrix U "
                                      "non-positive definite!"),
                                 line("   ** Warning:        1 atom NPD ")}))
        << block;
    EXPECT_FALSE(holds(block, "<U1>/<U3> =")) << block;
    EXPECT_FALSE(holds(r.out, "Infinity")) << r.out;
    EXPECT_FALSE(holds(details, "****")) << details;
    // The other atoms keep their analysis and their ratio.
    EXPECT_TRUE(holds(details, line("   Fe1      Fe       0.01100   0.01320   0.01210  -0.00060   0.00210   0.00090    0.0139"
                                    "    0.0118    0.0107     1.30\n")))
        << details;
}

// A listing changes nothing: the species filter, the hydrogen choice and the angstrom columns of
// one listing do not reach the next one.
TEST(AdpListings, EachListingsOptionsHoldForThatListing) {
    Folder dir;
    dir.write("fe.cif", kCif);
    const RunResult r = dir.run({}, "READ_CIF fe.cif\nLST_ATOMS ONLY_FE IN_A\nWRITE_ADP\nLST_ATOMS\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string only = answer_to(r.out, "LST_ATOMS ONLY_FE IN_A");
    EXPECT_TRUE(holds(only, "Fe1")) << only;
    EXPECT_FALSE(holds(only, "O1")) << only;
    const std::string adp = answer_to(r.out, "WRITE_ADP");
    EXPECT_TRUE(test_support::texts_in_order(adp, {"\n" + line("   Fe1      Fe       0.01100"), "\n" + line("   O1       O        0.01520"),
                                  "\n" + line("   O2       O        0.01000")}))
        << adp;
    EXPECT_FALSE(holds(adp, "Number of FE")) << adp;
    const std::string all = answer_to(r.out, "LST_ATOMS");
    EXPECT_TRUE(in_order(all, {line("         LABEL     NAME          x         y         z      Biso       Occ    Occ(%)   Mult")}))
        << all;
    EXPECT_TRUE(test_support::texts_in_order(all, {"   1   Fe1      Fe ", "   2   O1       O  ", "   3   O2       O  "})) << all;
    EXPECT_FALSE(holds(all, "x(A)")) << all;
    EXPECT_EQ(count_of(all, "Stoech."), 0) << all;
}
