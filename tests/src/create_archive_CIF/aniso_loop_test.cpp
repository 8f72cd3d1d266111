// The anisotropic displacement loop of the archive: the header of each flavour over its rows
// laid out or copied, the placeholder row, and loops that keep their own header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "tests/src/create_archive_CIF/loop_fixture.h"
#include "tests/src/create_archive_CIF/scan_fixture.h"

using namespace scan_test;
using Lines = std::vector<std::string>;

namespace {

Lines header(const Lines& suffixes) {
    Lines lines = {"loop_"};
    for (const std::string& s : suffixes) lines.push_back("    _atom_site_aniso_" + s);
    return lines;
}

Lines joined(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The input's rows, the lines after its last item line.
Lines input_rows(const std::string& file) {
    const Lines all = split_lines([&] {
        std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/archive_build/" + file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }());
    std::size_t at = all.size();
    while (at > 0 && all[at - 1].find("_atom_site_aniso_") == std::string::npos) --at;
    return {all.begin() + static_cast<std::ptrdiff_t>(at), all.end()};
}

class AnisoLoopTest : public ScanTest {};

TEST_F(AnisoLoopTest, EachFlavourGetsItsHeaderAndRowLayout) {
    struct Case {
        const char* file;
        int flavour;
        Lines header;
        Lines laid_out;
    };
    const Case cases[] = {
        // The negative last value makes an 81-column row; a row of seven "?" is laid out; a
        // label that would touch the minus sign after it gets one blank more.
        {"loops_aniso.cif", shelxl, header({"label", "U_11", "U_22", "U_33", "U_23", "U_13", "U_12"}),
         {"O1     0.0223(6)    0.0245(6)    0.0231(6)   -0.0012(5)    0.0031(5)    0.0004(5)",
          "F1     0.0223(6)    0.0245(6)    0.0231(6)    0.0012(5)    0.0031(5)   -0.0030(7)",
          "C1234AB -0.0101(8)    0.0201(8)    0.0205(8)    0.0008(7)    0.0021(6)    0.0011(7)",
          "?      ?            ?            ?            ?            ?            ?"}},
        // The row of eight "?" is copied as it stands.
        {"loops_aniso_kestrane.cif", kestrane,
         header({"label", "U_11", "U_22", "U_33", "U_12", "U_13", "U_23", "type_symbol"}),
         {"Ti1  0.0052(3)    0.0052(3)    0.0061(4)   -0.0011(2)    0.00000      0.00000     Ti",
          "?  ?  ?  ?  ?  ?  ?  ?"}},
        {"loops_aniso_jana.cif", jana, header({"label", "type_symbol", "U_11", "U_22", "U_33", "U_12", "U_13", "U_23"}),
         {"C1  C    0.0187(8)    0.0201(8)    0.0205(8)    0.0011(7)   -0.0021(6)    0.0008(7)",
          "?  ?  ?  ?  ?  ?  ?  ?"}},
    };
    for (const Case& c : cases) {
        for (const bool format80 : {true, false}) {
            SCOPED_TRACE(std::string(c.file) + (format80 ? " laid out" : " as read"));
            copy_fixture(c.file);
            set_flavour(c.flavour);
            GLOBAL_VARIABLES::CIF_format80 = format80;
            const Lines body = scan({c.file});
            EXPECT_EQ(loop_naming(body, "_atom_site_aniso_label"),
                      joined(joined(c.header, format80 ? c.laid_out : input_rows(c.file)), {""}));
            EXPECT_TRUE(archive_is_valid_cif());
            // This loop is never reported for its width.
            EXPECT_EQ(console().find("Warning"), std::string::npos);
        }
    }
    GLOBAL_VARIABLES::CIF_format80 = true;
}

TEST_F(AnisoLoopTest, DetailsNameTheInput) {
    copy_fixture("loops_aniso.cif");
    set_flavour(shelxl);
    GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = true;
    scan({"loops_aniso.cif"});
    EXPECT_NE(console().find("  > _atom_type_aniso_                      features extracted from loops_aniso.cif\n"),
              std::string::npos);
}

// A header the flavour's would not describe (other items, another order, no flavour) is
// written as the input holds it, rows unchanged; a loop without rows is not written.
TEST_F(AnisoLoopTest, LoopsTheFlavourHeaderDoesNotDescribe) {
    const std::string jana_head =
        "loop_\n_atom_site_aniso_label\n_atom_site_aniso_type_symbol\n_atom_site_aniso_U_11\n"
        "_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
        "_atom_site_aniso_U_23\n";
    const std::string row = "C1 C 0.0187(8) 0.0201(8) 0.0205(8) 0.0011(7) -0.0021(6) 0.0008(7)";
    Lines own = split_lines(jana_head);
    own.push_back(row);
    own.push_back("");
    write_file("in.cif", "data_t\n" + jana_head + row + "\n\n");
    for (const int flavour : {shelxl, kestrane, none}) {
        SCOPED_TRACE(flavour);
        set_flavour(flavour);
        EXPECT_EQ(loop_naming(scan({"in.cif"}), "_atom_site_aniso_label"), own);
        EXPECT_TRUE(archive_is_valid_cif());
    }
    // The header met with its rows missing.
    set_flavour(jana);
    write_file("in.cif", "data_t\n" + jana_head + "\n");
    EXPECT_TRUE(loop_naming(scan({"in.cif"}), "_atom_site_aniso_").empty());
}

}  // namespace
