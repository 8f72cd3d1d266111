// The atom-site loop of the archive: the header of each flavour, the rows laid out in columns
// or copied, and the warning on rows over 80 columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/create_archive_CIF/scan_fixture.h"

using namespace scan_test;
using Lines = std::vector<std::string>;

namespace {

// The atom-site loop written: from its "loop_" to the empty line after its rows.
Lines site_loop(const Lines& body) {
    std::size_t i = 0;
    while (i + 1 < body.size() && !(body[i] == "loop_" && body[i + 1].find("_atom_site_label") != std::string::npos)) ++i;
    Lines loop;
    for (; i < body.size(); ++i) {
        loop.push_back(body[i]);
        if (body[i].empty()) break;
    }
    return loop;
}

Lines with_indent(const std::string& indent, const Lines& names) {
    Lines lines = {"loop_"};
    for (const std::string& n : names) lines.push_back(indent + n);
    return lines;
}

Lines joined(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Lines kShelxl15 = with_indent(
    "    ", {"_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
            "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "_atom_site_adp_type", "_atom_site_occupancy",
            "_atom_site_site_symmetry_order", "_atom_site_calc_flag", "_atom_site_refinement_flags_posn",
            "_atom_site_refinement_flags_adp", "_atom_site_refinement_flags_occupancy",
            "_atom_site_disorder_assembly", "_atom_site_disorder_group"});
const Lines kShelxl13 = with_indent(
    "    ", {"_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
            "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "_atom_site_adp_type", "_atom_site_occupancy",
            "_atom_site_symmetry_multiplicity", "_atom_site_calc_flag", "_atom_site_refinement_flags",
            "_atom_site_disorder_assembly", "_atom_site_disorder_group"});
const Lines kKestrane = with_indent(
    "   ", {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
           "_atom_site_U_iso_or_equiv", "_atom_site_occupancy", "_atom_site_adp_type", "_atom_site_type_symbol"});
const Lines kJana = with_indent(
    " ", {"_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
         "_atom_site_fract_z", "_atom_site_adp_type", "_atom_site_U_iso_or_equiv",
         "_atom_site_site_symmetry_multiplicity", "_atom_site_occupancy", "_atom_site_calc_flag",
         "_atom_site_refinement_flags", "_atom_site_disorder_assembly", "_atom_site_disorder_group"});

class AtomSiteTest : public ScanTest {};

// Each flavour's header over the rows, laid out (CIF_format80 on) or as read (off).
TEST_F(AtomSiteTest, EachFlavourGetsItsHeaderAndRowLayout) {
    struct Case {
        const char* file;
        int flavour;
        Lines header;
        Lines laid_out;
        Lines as_read;
    };
    const Case cases[] = {
        {"scan_shelxl15.cif", shelxl, kShelxl15,
         {"O1 O   0.12345(12)  0.23456(13)  0.34567(14)  0.0234(3)   Uani 1 1 d    . . . . .",
          "O2 O  -0.0512(2)    0.4123(2)    0.2811(1)    0.0301(4)   Uani 1 1 d    . . . . .",
          "H1 H   0.3712       0.1201       0.4388       0.024       Uiso 1 1 calc R U . . ."},
         {"O1 O 0.12345(12) 0.23456(13) 0.34567(14) 0.0234(3) Uani 1 1 d . . . . .",
          "O2 O -0.0512(2) 0.4123(2) 0.2811(1) 0.0301(4) Uani 1 1 d . . . . .",
          "H1 H 0.3712 0.1201 0.4388 0.024 Uiso 1 1 calc R U . . ."}},
        // The rows end at the end of the file here.
        {"scan_olex2.cif", olex2 | shelxl, kShelxl13,
         {"C1  C   0.123(1)     0.234(1)    -0.012(1)     0.023(1)    Uani 1 1 d . . .",
          "O11 O   0.5          0.25         0.75         0.030(2)    Uani 1 1 d . . ."},
         {"C1 C 0.123(1) 0.234(1) -0.012(1) 0.023(1) Uani 1 1 d . . .",
          "O11 O 0.5 0.25 0.75 0.030(2) Uani 1 1 d . . ."}},
        {"scan_kestrane.cif", kestrane, kKestrane,
         {"Ti1   0.00000      0.00000      0.00000      0.0052(3)   1.0         Uiso  Ti",
          "O1    0.30479(12) -0.30479(12)  0.00000      0.0071(4)   1.0         Uiso  O"},
         {"Ti1 0.00000 0.00000 0.00000 0.0052(3) 1.0 Uiso Ti", "O1 0.30479(12) -0.30479(12) 0.00000 0.0071(4) 1.0 Uiso O"}},
        {"scan_jana.cif", jana, kJana,
         {"C1      C    0.12345(12)  0.23456(13) -0.34567(14) Uani  0.0234(3)   1   1           d   .   .   .",
          "O1      O    0.5          0.25         0.75        Uiso  0.030(2)    2   0.5         d   .   .   ."},
         {"C1 C 0.12345(12) 0.23456(13) -0.34567(14) Uani 0.0234(3) 1 1 d . . .",
          "O1 O 0.5 0.25 0.75 Uiso 0.030(2) 2 0.5 d . . ."}},
    };
    for (const Case& c : cases) {
        for (const bool format80 : {true, false}) {
            SCOPED_TRACE(std::string(c.file) + (format80 ? " laid out" : " as read"));
            copy_fixture(c.file);
            set_flavour(c.flavour);
            GLOBAL_VARIABLES::CIF_format80 = format80;
            const Lines body = scan({c.file, "import.cif"});
            EXPECT_EQ(site_loop(body), joined(joined(c.header, format80 ? c.laid_out : c.as_read), {""}));
            EXPECT_TRUE(archive_is_valid_cif());
            if (!format80) {
                EXPECT_EQ(console().find("Warning"), std::string::npos);
            }
            console();
        }
    }
}

// Without the detail messages, rows over 80 columns are counted once the loop is written; with
// them, the extraction is named instead.
TEST_F(AtomSiteTest, RowsOverEightyColumnsAreReportedWithoutDetails) {
    copy_fixture("scan_shelxl15.cif");
    set_flavour(shelxl);
    scan({"scan_shelxl15.cif"});
    // An empty message line, then the warning (the console puts two blanks before each).
    const std::string warning = "   Warning:    3 CIF lines exceed 80 characters in the _atom_site_ loop !\n";
    const std::string quiet = console();
    EXPECT_NE(quiet.find("   \n  " + warning), std::string::npos) << quiet;

    GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = true;
    scan({"scan_shelxl15.cif"});
    const std::string out = console();
    EXPECT_EQ(out.find("Warning"), std::string::npos);
    const std::string prefix = "  > _atom_site_                            features extracted from ";
    ASSERT_EQ(prefix.size(), 67u);
    EXPECT_NE(out.find(prefix + "scan_shelxl15.cif\n"), std::string::npos);
}

// A value that fills its field gets one blank more in its row, never a cut; a row that cannot
// be laid out without changing what it says is written as read.
TEST_F(AtomSiteTest, LongValuesWidenTheirRowAndOddRowsStayAsRead) {
    set_flavour(shelxl);
    write_file("in.cif",
               "data_t\nloop_\n" +
                   [] {
                       std::string h;
                       for (std::size_t i = 1; i < kShelxl13.size(); ++i) h += kShelxl13[i].substr(3) + "\n";
                       return h;
                   }() +
                   "C1 C 0.1 0.2 0.3 0.01 Uani 1 1 d . . .\n"
                   "ABCDEFGHIJKLMNOP C 0.1 0.2 0.3 0.01 Uani 1 1 d . . .\n"
                   "C2 C 0.1 0.2 0.3 0.01 Uaniso 1 1 d . 12 .\n"
                   "'C 3' C 0.1 0.2 0.3 0.01 Uani 1 1 d . . .\n"
                   "C4 C 0.1 0.2 0.3 0.01 Uani 1 1 d . .\n"
                   "  .\n"
                   "ABCDEFGHIJKLMNOPQ C 0.1 0.2 0.3 0.01 Uani 1 1 d . . .\n\n");
    const Lines loop = site_loop(scan({"in.cif"}));
    // The longest label, 16 characters, gives a field of 17: every laid-out row begins with a
    // blank, and the longest label is still followed by one.
    EXPECT_EQ(loop, joined(kShelxl13, {
                                          " C1              C   0.1          0.2          0.3          0.01        Uani 1 1 d . . .",
                                          " ABCDEFGHIJKLMNOP C   0.1          0.2          0.3          0.01        Uani 1 1 d . . .",
                                          " C2              C   0.1          0.2          0.3          0.01        Uaniso 1 1 d . 12 .",
                                          "'C 3' C 0.1 0.2 0.3 0.01 Uani 1 1 d . . .",
                                          "C4 C 0.1 0.2 0.3 0.01 Uani 1 1 d . .",
                                          "  .",
                                          "ABCDEFGHIJKLMNOPQ C 0.1 0.2 0.3 0.01 Uani 1 1 d . . .",
                                          "",
                                      }));
    EXPECT_TRUE(archive_is_valid_cif());
}

// A loop of another length than its flavour's header keeps its own header; a loop without
// rows is not written.
TEST_F(AtomSiteTest, LoopsWithoutAHeaderOfTheirShapeOrWithoutRows) {
    set_flavour(shelxl);
    const std::string head14 =
        "loop_\n _atom_site_label\n _atom_site_type_symbol\n _atom_site_fract_x\n _atom_site_fract_y\n"
        " _atom_site_fract_z\n _atom_site_U_iso_or_equiv\n _atom_site_adp_type\n _atom_site_occupancy\n"
        " _atom_site_site_symmetry_order\n _atom_site_calc_flag\n _atom_site_refinement_flags_posn\n"
        " _atom_site_refinement_flags_adp\n _atom_site_disorder_assembly\n _atom_site_disorder_group\n";
    write_file("in.cif", "data_t\n" + head14 + "O1 O 0.1 0.2 0.3 0.02 Uani 1 1 d . . . .   \n\n");
    Lines expected = split_lines(head14);
    expected.push_back("O1 O 0.1 0.2 0.3 0.02 Uani 1 1 d . . . .");
    expected.push_back("");
    EXPECT_EQ(site_loop(scan({"in.cif"})), expected);
    EXPECT_TRUE(archive_is_valid_cif());

    // The same for a KESTRANE loop of nine items.
    set_flavour(kestrane);
    const std::string head9 =
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
        "_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n_atom_site_adp_type\n_atom_site_B_iso_or_equiv\n"
        "_atom_site_type_symbol\n";
    write_file("in.cif", "data_t\n" + head9 + "Ti1 0 0 0 0.005 1.0 Uiso 0.4 Ti\n");
    expected = split_lines(head9);
    expected.push_back("Ti1 0 0 0 0.005 1.0 Uiso 0.4 Ti");
    expected.push_back("");
    EXPECT_EQ(site_loop(scan({"in.cif"})), expected);

    set_flavour(shelxl);
    std::string head15 = head14;
    head15.insert(head15.find(" _atom_site_disorder_assembly"), " _atom_site_refinement_flags_occupancy\n");
    write_file("in.cif", "data_t\n" + head15 + "\n");
    EXPECT_EQ(scan({"in.cif"}), Lines{});
}

}  // namespace
