// The atom-type loop of the archive: the header of the beam kind and flavour, and the rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/create_archive_CIF/scan_fixture.h"

using namespace scan_test;
using Lines = std::vector<std::string>;

namespace {

const std::string kSource = "'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'";

const Lines kDispersionLoop = {
    "loop_",
    "    _atom_type_symbol",
    "    _atom_type_description",
    "    _atom_type_scat_dispersion_real",
    "    _atom_type_scat_dispersion_imag",
    "    _atom_type_scat_source",
    "C   C    0.0033  0.0016  " + kSource,
    "H   H    0.0000  0.0000  " + kSource,
    "O   O   -0.0106  0.0060  " + kSource,
    "",
};

// The lines of the first loop written, up to the next loop.
Lines first_loop(const Lines& body) {
    Lines loop;
    std::size_t i = 0;
    while (i < body.size() && body[i] != "loop_") ++i;
    for (; i < body.size() && (loop.empty() || body[i] != "loop_"); ++i) loop.push_back(body[i]);
    return loop;
}

class AtomTypeTest : public ScanTest {};

// The source on the next line (SHELXL) or on the row (Olex2): one archive line per row, the
// quotes of symbol and description taken off, the imaginary term in column 18 whatever the
// sign of the real one, the source from column 26.
TEST_F(AtomTypeTest, DispersionRowsAreLaidOutWhereverTheSourceStands) {
    for (const char* file : {"scan_shelxl15.cif", "scan_olex2.cif"}) {
        SCOPED_TRACE(file);
        copy_fixture(file);
        set_flavour(std::string(file) == "scan_olex2.cif" ? (olex2 | shelxl) : shelxl);
        const Lines body = scan({file, "import.cif"});
        const Lines loop = first_loop(body);
        ASSERT_GE(loop.size(), kDispersionLoop.size());
        EXPECT_EQ(Lines(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(kDispersionLoop.size())),
                  kDispersionLoop);
        EXPECT_EQ(loop[8].find("0.0060"), 17u);
        EXPECT_EQ(loop[8].find(kSource), 25u);
        EXPECT_TRUE(archive_is_valid_cif());
    }
}

TEST_F(AtomTypeTest, HeaderAndRowsFollowBeamKindAndFlavour) {
    struct Case {
        const char* name;
        int flavour;
        std::string input;  // the input loop
        Lines expected;     // the loop written, with its empty lines
    };
    const std::string jana_rows =
        "loop_\n_atom_type_symbol\n_atom_type_scat_dispersion_real\n_atom_type_scat_dispersion_imag\n"
        "_atom_type_scat_source\nc 0.0033 0.0016 'Int Tab C'\no -0.0106 0.0060 'Int Tab C'  \n\n";
    const std::string neutron_rows =
        "loop_\n   _atom_type_symbol\n   _atom_type_scat_length_neutron\n   _atom_type_scat_source\n"
        "   ti -0.3438 Sears\n   o  0.5803 Sears\n\n";
    const Case cases[] = {
        {"Jana X-rays: first character upper-cased, two empty lines", jana, jana_rows,
         {"loop_", "    _atom_type_symbol", "    _atom_type_scat_dispersion_real",
          "    _atom_type_scat_dispersion_imag", "    _atom_type_scat_source", "C 0.0033 0.0016 'Int Tab C'",
          "O -0.0106 0.0060 'Int Tab C'", "", ""}},
        {"KESTRANE neutrons: the neutron header, rows unchanged", kestrane, neutron_rows,
         {"loop_", "    _atom_type_symbol", "    _atom_type_scat_length_neutron", "    _atom_type_scat_source",
          "   ti -0.3438 Sears", "   o  0.5803 Sears", ""}},
        // Kinds without a header of their own keep the input's header over their rows.
        {"SHELXL neutrons: the input's own loop", shelxl, neutron_rows,
         {"loop_", "   _atom_type_symbol", "   _atom_type_scat_length_neutron", "   _atom_type_scat_source",
          "   ti -0.3438 Sears", "   o  0.5803 Sears", ""}},
        {"no flavour, X-rays: the input's own loop", none, jana_rows,
         {"loop_", "_atom_type_symbol", "_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion_imag",
          "_atom_type_scat_source", "c 0.0033 0.0016 'Int Tab C'", "o -0.0106 0.0060 'Int Tab C'", ""}},
        {"items after the source: the input's own loop", olex2,
         "loop_\n _atom_type_symbol\n _atom_type_scat_dispersion_real\n _atom_type_scat_dispersion_imag\n"
         " _atom_type_scat_source\n _atom_type_number_in_cell\n C 0.0033 0.0016 'Int Tab C' 14\n\n",
         {"loop_", " _atom_type_symbol", " _atom_type_scat_dispersion_real", " _atom_type_scat_dispersion_imag",
          " _atom_type_scat_source", " _atom_type_number_in_cell", " C 0.0033 0.0016 'Int Tab C' 14", ""}},
        // A source that stands on the row is taken there whatever its text.
        {"Olex2 row with another source", olex2,
         "loop_\n _atom_type_symbol\n _atom_type_description\n _atom_type_scat_dispersion_real\n"
         " _atom_type_scat_dispersion_imag\n _atom_type_scat_source\n"
         " 'Fe' 'Fe' 0.3463 0.8444 'Brennan and Cowan'\n 'C' 'C' 0.0033 0.0016 'Brennan and Cowan'\n\n",
         {"loop_", "    _atom_type_symbol", "    _atom_type_description", "    _atom_type_scat_dispersion_real",
          "    _atom_type_scat_dispersion_imag", "    _atom_type_scat_source",
          "Fe  Fe   0.3463  0.8444  'Brennan and Cowan'", "C   C    0.0033  0.0016  'Brennan and Cowan'", ""}},
        // Fields too narrow for a value are widened for that row, never cut; a row that is
        // not four plain values and a source is written as read.
        {"long values and odd rows", shelxl,
         "loop_\n _atom_type_symbol\n _atom_type_description\n _atom_type_scat_dispersion_real\n"
         " _atom_type_scat_dispersion_imag\n _atom_type_scat_source\n"
         " 'Fe2+' 'Fe2+' -0.01234567 10.12345678\n 'src'\n 'a b' 'C' 0.1 0.2\n 'src'\n\n",
         {"loop_", "    _atom_type_symbol", "    _atom_type_description", "    _atom_type_scat_dispersion_real",
          "    _atom_type_scat_dispersion_imag", "    _atom_type_scat_source",
          "Fe2+ Fe2+ -0.01234567 10.12345678 'src'", " 'a b' 'C' 0.1 0.2", " 'src'", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("in.cif", "data_t\n\n" + c.input);
        set_flavour(c.flavour);
        GLOBAL_VARIABLES::BEAM_X_RAYS = true;
        GLOBAL_VARIABLES::BEAM_NEUTRONS = false;
        EXPECT_EQ(first_loop(scan({"in.cif"})), c.expected);
        EXPECT_TRUE(archive_is_valid_cif());
    }
}

// A head with no row writes no loop; a SHELXL row whose source line is missing is not written.
TEST_F(AtomTypeTest, LoopWithoutRowsIsNotWritten) {
    set_flavour(shelxl);
    for (const char* input : {
             "loop_\n _atom_type_symbol\n _atom_type_scat_dispersion_real\n _atom_type_scat_source\n\n",
             "loop_\n _atom_type_symbol\n _atom_type_scat_dispersion_real\n _atom_type_scat_source\n",
             "loop_\n _atom_type_symbol\n _atom_type_description\n _atom_type_scat_dispersion_real\n"
             " _atom_type_scat_dispersion_imag\n _atom_type_scat_source\n 'C' 'C' 0.0033 0.0016\n",
         }) {
        write_file("in.cif", std::string("data_t\n") + input);
        const Lines body = scan({"in.cif"});
        EXPECT_EQ(body, Lines{}) << input;
    }
}

TEST_F(AtomTypeTest, DetailsNameTheInput) {
    set_flavour(kestrane);
    GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = true;
    copy_fixture("scan_kestrane.cif");
    const Lines body = scan({"scan_kestrane.cif"});
    const std::string prefix = "  > _atom_type_                            features extracted from ";
    ASSERT_EQ(prefix.size(), 67u);
    EXPECT_NE(console().find(prefix + "scan_kestrane.cif\n"), std::string::npos);
    // The Cromer-Mann header of KESTRANE X-ray data.
    const Lines loop = first_loop(body);
    ASSERT_GE(loop.size(), 14u);
    EXPECT_EQ(loop[2], "    _atom_type_scat_Cromer_Mann_a1");
    EXPECT_EQ(loop[13], "    _atom_type_scat_source");
    EXPECT_EQ(loop[14].substr(0, 10), "Ti 9.7595 ");
}

}  // namespace
