// The written instruction files read by an independent SHELX reader (the Debian python3-cctbx
// package): cell, group, positions, displacements and occupancies as written. Skipped where
// the system python3 cannot import it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Runner.h"
#include "base/Text.h"
#include "src/create_CFL.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"
#include "tests/support/reader_missing.h"

using namespace GLOBAL_VARIABLES;
using test_support::lines_of;

namespace {

const char* const kPython = "/usr/bin/python3";

// Prints, per file: the cell, the group symbol, then per atom its label, position, occupancy
// and either U_iso or the six u_cif values (U11 U22 U33 U12 U13 U23).
const char* const kScript = R"(import sys
from cctbx import adptbx, xray
out = []
for path in sys.argv[1:]:
    s = xray.structure.from_shelx(filename=path)
    out.append("cell " + " ".join("%.4f" % v for v in s.unit_cell().parameters()))
    out.append("group " + str(s.space_group_info()))
    for sc in s.scatterers():
        line = "%s %.4f %.4f %.4f occ %.4f" % ((sc.label,) + tuple(sc.site) + (sc.occupancy,))
        if sc.flags.use_u_aniso():
            u = adptbx.u_star_as_u_cif(s.unit_cell(), sc.u_star)
            line += " u_cif " + " ".join("%.4f" % v for v in u)
        else:
            line += " u_iso %.4f" % sc.u_iso
        out.append(line)
open("read.txt", "w").write("\n".join(out) + "\n")
)";

bool reader_installed() {
    return std::filesystem::exists(kPython) && base::run_program({kPython, "-c", "import cctbx.xray"}) == 0;
}

class IndependentReaderTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (!reader_installed()) MIRVANTE_READER_MISSING("python3-cctbx") << "python3-cctbx is not installed";
        test_support::write_file("read.py", kScript);
    }
    void model(const char* group, std::array<float, 6> cell) {
        KEYWORD_CELL = KEYWORD_SPGR = KEYWORD_ZUNIT = true;
        MAIN_TITLE = "example";
        WAVELENGTH = 0.71073f;
        Z_UNIT = 2.0f;
        UNIT_CELL.PARAM = cell;
        SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
        NB_ATOMS_TYPE = 2;
        SFAC.TYPE(1) = "C";
        SFAC.TYPE(2) = "O";
        SFAC.NUMBER(1) = 8.0f;
        SFAC.NUMBER(2) = 4.0f;
        NB_ATOM = 2;
        ATOM_LABEL(1) = "C1";
        ATOM_TYP(1) = "C";
        ATOM_COORD(1) = {0.1f, 0.2f, 0.3f};
        ATOM_UEQ(1) = 0.025f;
        ATOM_ADP_TYPE(1) = "isotr";
        ATOM_LABEL(2) = "O1";
        ATOM_TYP(2) = "O";
        ATOM_COORD(2) = {0.25f, 0.1f, 0.4f};
        ATOM_UEQ(2) = 0.025f;
        ATOM_ADP_TYPE(2) = "aniso";
        ATOM_ADP_ANISO(2) = {0.02f, 0.03f, 0.025f, 0.001f, 0.002f, 0.003f};
        // Full sites, as a reader gives them.
        for (int i = 1; i <= 2; ++i) ATOM_OCC(i) = ATOM_OCC_PERC(i) = 1.0f;
    }
    std::vector<std::string> read_back(const std::vector<std::string>& files) {
        std::vector<std::string> argv = {kPython, "read.py"};
        argv.insert(argv.end(), files.begin(), files.end());
        EXPECT_EQ(base::run_program(argv), 0);
        return lines_of(test_support::read_file("read.txt"));
    }
};

TEST_F(IndependentReaderTest, GroupFileGivesTheModel) {
    model("P -1", {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f});
    CREATE_INS_FILE("a.cif", "CIF");
    EXPECT_EQ(read_back({"a_CIF.INS"}),
              (std::vector<std::string>{
                  "cell 5.6000 7.2000 9.1000 90.0000 101.5000 90.0000", "group P -1",
                  "C1 0.1000 0.2000 0.3000 occ 1.0000 u_iso 0.0250",
                  "O1 0.2500 0.1000 0.4000 occ 1.0000 u_cif 0.0200 0.0300 0.0250 0.0010 0.0020 0.0030"}));
}

TEST_F(IndependentReaderTest, GroupsReadBackAsWritten) {
    // A centre off the origin must not turn P n n n :1 into P m m m.
    for (const auto& [group, read] : {std::pair{"P 21 21 21", "group P 21 21 21"}, std::pair{"P n n n :1", "group P n n n :1"},
                                      std::pair{"C 2/c", "group C 1 2/c 1"}}) {
        const bool mono = std::string(group) == "C 2/c";
        model(group, {5.6f, 7.2f, 9.1f, 90.0f, mono ? 101.5f : 90.0f, 90.0f});
        CREATE_INS_FILE("b.cif", "CIF");
        const std::vector<std::string> got = read_back({"b_CIF.INS"});
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[1], read) << group;
    }
}

TEST_F(IndependentReaderTest, P1FileHoldsEveryImage) {
    model("P -1", {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f});
    NB_SYMM_OP = 2;
    SYMM_OP_ROT(1) = MATH_MODULE::Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    SYMM_OP_ROT(2) = MATH_MODULE::Mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    SYMM_OP_TRANS(1) = {};
    SYMM_OP_TRANS(2) = {};
    CREATE_INS_FILE_P1("c.cif", "CIF");
    // That reader takes one label in one residue only, and "RESI n" without a class not at all:
    // the labels are made unique per residue and the RESI cards dropped.
    std::string text;
    int residue = 0;
    for (const std::string& l : lines_of(test_support::read_file("c_CIF.INS"))) {
        if (base::starts_with(l, "RESI")) {
            ++residue;
            continue;
        }
        if (residue > 0 && !base::starts_with(l, "HKLF") && !base::starts_with(l, "END"))
            text += l.substr(0, 2) + static_cast<char>('A' + residue - 1) + l.substr(3) + "\n";
        else
            text += l + "\n";
    }
    test_support::write_file("p1.ins", text);
    EXPECT_EQ(read_back({"p1.ins"}),
              (std::vector<std::string>{"cell 5.6000 7.2000 9.1000 90.0000 101.5000 90.0000", "group P 1",
                                        "C1A 0.1000 0.2000 0.3000 occ 1.0000 u_iso 0.0250",
                                        "O1A 0.2500 0.1000 0.4000 occ 1.0000 u_iso 0.0250",
                                        "C1B 0.9000 0.8000 0.7000 occ 1.0000 u_iso 0.0250",
                                        "O1B 0.7500 0.9000 0.6000 occ 1.0000 u_iso 0.0250"}));
}

}  // namespace
