// The library's PDB writer fed by a structure typed at the keyword loop: the cell, the group
// and the atoms as the program holds them after CELL, SPGR and ATOM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/Text.h"
#include "src/interactive.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/src/app_fixture.h"
#include "zanf/GridExport_Tools.h"
#include "tests/support/reader_missing.h"

namespace {

using namespace GLOBAL_VARIABLES;

class PdbFromKeywords : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        KEYBOARD_SESSION = false;
        ARCHIVE_COMPLETION = false;
        // Clearing the error here means the Flag checked after the write can only come from this
        // test's own calls.
        READ_CFL::reset_working_storage();
        GridExport_Tools::Clear_Error();
    }
};

// "NA" as typed, "Na" as an element symbol.
std::string element(std::string typ) {
    // Only letters after the first are lowered, so "NA" gives "Na", while a one-letter type is
    // padded to two characters. The unsigned char cast matters because tolower is undefined for
    // negative values.
    typ = base::trim(typ);
    for (std::size_t i = 1; i < typ.size(); ++i) typ[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(typ[i])));
    return base::pad(typ, 2);
}

TEST_F(PdbFromKeywords, RockSaltCellIsExpandedToEightSites) {
    type("CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM NA1 NA 0 0 0\nATOM CL1 CL 0.5 0.5 0.5\nEND\n");
    ASSERT_FALSE(test_support::ends_program([] { INTERACTIVE_MODE("keyboard"); }));
    ASSERT_EQ(NB_ATOM, 2);
    Atom_Tools::Atom_Set atoms;
    for (int i = 1; i <= NB_ATOM; ++i) {
        Atom_Tools::Atom_Record a;
        a.LABEL = ATOM_LABEL(i);
        a.CHEM_SYMBOL = element(ATOM_TYP(i));
        a.X = ATOM_COORD(i);
        atoms.ATOM.push_back(a);
    }
    atoms.N_ATOMS = NB_ATOM;
    // Only the two typed atoms go in; the writer makes the other six sites from SPG.
    GridExport_Tools::Write_PDB_File(LIBRARY_CELL, SPG, atoms, "nacl");
    EXPECT_FALSE(GridExport_Tools::Module_Error_State.Flag);

    std::ifstream in("nacl.pdb");
    std::vector<std::string> l;
    for (std::string s; std::getline(in, s);) l.push_back(s);
    // Eight lines precede the atoms, at indices 8 to 15, so nothing may follow them.
    ASSERT_EQ(l.size(), 16u);
    // Cutting to 11 keeps the subtraction below from wrapping; an 8-character symbol gets 3 blanks
    // before it.
    const std::string symbol = base::trim(SPG.HM_SYMBOL).substr(0, 11);
    EXPECT_EQ(l[1], "CRYST1    5.640    5.640    5.640  90.00  90.00  90.00 " + std::string(11 - symbol.size(), ' ') +
                        symbol + " 192");
    std::set<std::tuple<std::string, std::string, std::string>> na, cl;
    for (int n = 0; n < 8; ++n) {
        const std::string& r = l[static_cast<std::size_t>(8 + n)];
        ASSERT_EQ(r.size(), 78u) << r;
        EXPECT_EQ(std::stoi(r.substr(6, 5)), n + 1);
        auto xyz = [&](std::size_t c) {
            std::string v = base::strip(r.substr(c, 8));
            // A negative zero is folded into zero because positions are compared as text.
            return v == "-0.000" ? std::string("0.000") : v;
        };
        // Sets drop repeats, so eight rows filling four sites each proves that no site is written
        // twice.
        const auto pos = std::make_tuple(xyz(30), xyz(38), xyz(46));
        (r.substr(76, 2) == "Na" ? na : cl).insert(pos);
        EXPECT_TRUE(r.substr(76, 2) == "Na" || r.substr(76, 2) == "Cl") << r;
    }
    const std::string o = "0.000", h = "2.820";
    EXPECT_EQ(na, (std::set<std::tuple<std::string, std::string, std::string>>{{o, o, o}, {o, h, h}, {h, o, h}, {h, h, o}}));
    // Centring wraps into the cell: 0.5 0.5 0.5 plus 0 0.5 0.5 gives 0.5 0 0, or 2.820 0.000
    // 0.000.
    EXPECT_EQ(cl, (std::set<std::tuple<std::string, std::string, std::string>>{{h, h, h}, {h, o, o}, {o, h, o}, {o, o, h}}));

    if (std::system("/usr/bin/python3 -c 'import gemmi' >/dev/null 2>&1") != 0)
        MIRVANTE_READER_MISSING("python3-gemmi") << "python3-gemmi is not installed; gemmi read-back skipped";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // python runs it.
    std::ofstream("check.py") << R"(import gemmi
st = gemmi.read_structure("nacl.pdb")
assert sum(1 for _ in st[0].all()) == 8
assert st.info["_cell.Z_PDB"] == "192", st.info
)";
    // A failed assert in the script makes python exit non-zero.
    EXPECT_EQ(std::system("/usr/bin/python3 check.py"), 0);
}

}  // namespace
