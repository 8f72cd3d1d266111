// Whole-program runs of FILE and UB_MAT on CIFs of several blocks: the reflection loop is read
// from the block that holds it, with that block's cell, wavelength, formula and matrix (and what
// a block named global without a structure gives it), whatever blocks stand before or after it:
// a database's structure block, a publication block, another reflection block, another structure;
// the orientation matrix from the block that holds it. Each file is run against its reflection
// (or matrix) block alone, and the rows the copy holds are those gemmi reads in that block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "import_reflection_cif.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::holds;
using test_support::lines_of;
using test_support::RunResult;
using test_support::SessionOutcome;
using Folder = test_support::RunFolderWithEmptySettings;

// h, k, l, F2 and sigma of one reflection.
using Row = std::vector<double>;

// The measured rows gemmi reads in the block named `block` of the text.
std::vector<Row> gemmi_rows(const std::string& cif, const std::string& block) {
    Folder dir;
    dir.write("x.cif", cif);
    const cif_reader::Reading reading = cif_reader::read(dir.file("x.cif"));
    EXPECT_EQ(reading.status, 0) << reading.out;
    std::vector<Row> rows;
    for (const auto& [name, values] : cif_reader::blocks_of(reading)) {
        if (name != block) continue;
        cif_reader::Reading one;
        one.values = values;
        for (const std::vector<std::string>& r :
             cif_reader::rows(one, {"_refln_index_h", "_refln_index_k", "_refln_index_l", "_refln_f_squared_meas",
                                    "_refln_f_squared_sigma"})) {
            Row row;
            for (const std::string& v : r) row.push_back(std::stod(v));
            rows.push_back(row);
        }
    }
    return rows;
}

// The rows of the SHELX copy FILE wrote (3I4, 2F8, I4).
std::vector<Row> copy_rows(const std::string& copy) {
    std::vector<Row> rows;
    for (const std::string& l : lines_of(copy)) {
        if (l.size() < 28) continue;
        Row row;
        for (const auto& [from, width] : {std::pair{0, 4}, {4, 4}, {8, 4}, {12, 8}, {20, 8}})
            row.push_back(std::stod(l.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(width))));
        rows.push_back(row);
    }
    return rows;
}

// The copy holds the rows, each value to the digits the copy writes.
void expect_rows(const std::vector<Row>& got, const std::vector<Row>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        for (std::size_t c = 0; c < 5; ++c)
            ASSERT_LE(std::fabs(got[i][c] - want[i][c]), std::max(0.006, 1e-4 * std::fabs(want[i][c])))
                << "row " << i << " column " << c;
}

// The keyword on the file x.cif, then the cell, the group and the session CIF it leaves.
SessionOutcome session_of(const std::string& cif, const std::string& keyword) {
    return test_support::run_session({{"x.cif", cif}}, {}, {keyword, "WRITE_CELL", "WRITE_SG", "CREATE_CIF"});
}

// The copy a session of FILE wrote.
std::string copy_of(const SessionOutcome& s) {
    const auto it = s.files.find("import.hkl");
    return it == s.files.end() ? "(no copy)" : it->second;
}

// A structure of another formula (C2 H6 O, 26 electrons), its own block.
const char* const kOtherStructure =
    "data_ethanol\n"
    "_chemical_formula_sum 'C2 H6 O'\n"
    "_diffrn_radiation_wavelength 1.54184\n"
    "_cell_length_a 7.0\n_cell_length_b 8.0\n_cell_length_c 9.0\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 100\n_cell_angle_gamma 90\n"
    "_symmetry_space_group_name_H-M 'P 1'\n"
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "C1 C 0.10 0.10 0.10\nC2 C 0.25 0.12 0.10\nO1 O 0.32 0.24 0.11\n";

// A publication block not named global: it gives nothing, its wavelength included.
const char* const kPaperBlock = "data_paper\n_journal_name_full 'Acta Cryst. E'\n_diffrn_radiation_wavelength 1.54184\n";

TEST(CifReflectionBlock, TheDatabasesReflectionBlockIsReadBesideItsStructureAndOtherBlocks) {
    const std::string fobs = test_support::real_cif_text("paracetamol_monomethanolate_data_single_crystal.cif");
    const std::string structure = test_support::real_cif_text("paracetamol_monomethanolate.cif");
    const std::string cu6 = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/ub_digits/cu6.cif");
    const std::vector<Row> want = gemmi_rows(fobs, "2201530_Fobs");
    ASSERT_EQ(want.size(), 1650u);

    // The block alone, read by the loop's names: its 1,650 rows, its cell, no wavelength.
    const SessionOutcome alone = session_of(fobs, "FILE x.cif FREE");
    ASSERT_EQ(alone.status, 0) << alone.out;
    ASSERT_TRUE(holds(alone.out, "Total number of reflections                    :       1650")) << alone.out;
    ASSERT_TRUE(holds(alone.out, "No wavelength")) << alone.out;
    expect_rows(copy_rows(copy_of(alone)), want);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"before its structure", fobs + "\n" + structure},
        {"after its structure", structure + "\n" + fobs},
        {"after a publication block", kPaperBlock + fobs},
        {"before another structure", fobs + "\n" + kOtherStructure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gemmi_rows(c.text, "2201530_Fobs").size(), want.size());
        EXPECT_EQ(test_support::session_differences(session_of(c.text, "FILE x.cif FREE"), alone), "");
    }

    // Beside another reflection block, the first is read and the other said to be left unread.
    for (const auto& [text, read, left] :
         {std::tuple{fobs + "\n" + cu6, "2201530_Fobs", "cu6"}, std::tuple{cu6 + "\n" + fobs, "cu6", "2201530_Fobs"}}) {
        SCOPED_TRACE(read);
        const SessionOutcome s = session_of(text, "FILE x.cif FREE");
        EXPECT_EQ(s.status, 0) << s.out;
        EXPECT_TRUE(holds(s.out, std::string("x.cif: the reflections of block data_") + left +
                                     " are left unread; those of block data_" + read + " are read"))
            << s.out;
        expect_rows(copy_rows(copy_of(s)), gemmi_rows(text, read));
    }

    // A global block without a structure gives what the block lacks, before it or after, beside
    // the structure's block too: the wavelength, as if the block held it.
    const std::string wavelength = "_diffrn_radiation_wavelength 0.71073\n";
    const std::string global = "data_global\n_journal_name_full 'Acta Cryst. E'\n" + wavelength;
    const std::string own = test_support::replaced_once(fobs, "_cell_angle_alpha", wavelength + "_cell_angle_alpha");
    const SessionOutcome given = session_of(own, "FILE x.cif FREE");
    ASSERT_FALSE(holds(given.out, "No wavelength")) << given.out;
    for (const std::string& text : {global + fobs, structure + "\n" + fobs + "\n" + global})
        EXPECT_EQ(test_support::session_differences(session_of(text, "FILE x.cif FREE"), given), "");
}

// cu6.cif (an import block with its matrix and six rows) before or after thpp.cif (a structure in
// data_global), and an import block of four rows beside another structure: FILE in both layouts
// reads the import block as alone, UB_MAT its matrix.
TEST(CifReflectionBlock, AnImportBlockBesideAStructureGivesItsRowsCellAndMatrix) {
    const std::string cu6 = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/ub_digits/cu6.cif");
    const std::string thpp = test_support::real_cif_text("thpp.cif");
    const std::string four = test_support::import_reflection_cif(
        "   1    0    0   123.45     1.25    1\n   0    1    0    45.60     0.80    1\n"
        "   0    0    1   321.00     2.50    1\n   1    1    1    10.00     0.50    1\n");
    const struct {
        const char* name;
        std::string block, other, block_name;
        std::vector<std::string> keywords;
    } files[] = {
        {"cu6.cif and thpp.cif", cu6, thpp, "cu6", {"FILE x.cif", "FILE x.cif FREE", "UB_MAT x.cif"}},
        {"an import block and another structure", four, kOtherStructure, "import", {"FILE x.cif", "FILE x.cif FREE"}},
    };
    for (const auto& f : files) {
        const std::vector<Row> want = gemmi_rows(f.block, f.block_name);
        ASSERT_FALSE(want.empty());
        for (const std::string& keyword : f.keywords) {
            SCOPED_TRACE(std::string(f.name) + ", " + keyword);
            const SessionOutcome alone = session_of(f.block, keyword);
            ASSERT_EQ(alone.status, 0) << alone.out;
            ASSERT_FALSE(holds(alone.out, "incomplete")) << alone.out;
            if (keyword[0] == 'F') {
                expect_rows(copy_rows(copy_of(alone)), want);
                EXPECT_FALSE(holds(alone.out, "No wavelength")) << alone.out;
            }
            for (const std::string& text : {f.block + "\n" + f.other, f.other + "\n" + f.block}) {
                EXPECT_EQ(gemmi_rows(text, f.block_name).size(), want.size());
                const SessionOutcome s = session_of(text, keyword);
                EXPECT_FALSE(holds(s.out, "C2 H6 O")) << s.out;
                EXPECT_EQ(test_support::session_differences(s, alone), "");
            }
        }
    }

    // A block of the nine matrix items alone, before or after a structure without them.
    const std::size_t from = cu6.find("_diffrn_orient_matrix_UB_11");
    const std::size_t to = cu6.find("loop_");
    const std::string matrix = "data_orientation\n" + cu6.substr(from, to - from);
    const SessionOutcome alone = session_of(matrix, "UB_MAT x.cif");
    ASSERT_FALSE(holds(alone.out, "incomplete")) << alone.out;
    for (const std::string& text : {matrix + thpp, thpp + "\n" + matrix})
        EXPECT_EQ(test_support::session_differences(session_of(text, "UB_MAT x.cif"), alone), "");
}

// thpp.cif with its .fcf joined as a block: read by the loop's names, the .fcf's three rows with
// its cell; read by fixed columns, the row line the columns cannot read is named and the file
// refused, a command file that holds it failing; as of the .fcf block alone.
TEST(CifReflectionBlock, AJoinedFcfBlockGivesItsRows) {
    const std::string thpp = test_support::real_cif_text("thpp.cif");
    const std::string fcf = test_support::kThppFcf;
    const std::string joined = thpp + fcf;
    const std::vector<Row> want = gemmi_rows(joined, "thpp_fcf");
    ASSERT_EQ(want.size(), 3u);
    const SessionOutcome free = session_of(joined, "FILE x.cif FREE");
    ASSERT_EQ(free.status, 0) << free.out;
    expect_rows(copy_rows(copy_of(free)), want);
    EXPECT_TRUE(holds(free.out, "6.9211")) << free.out;
    EXPECT_EQ(test_support::session_differences(free, session_of(fcf, "FILE x.cif FREE")), "");

    // The line named is the joined file's line of the .fcf's first row.
    const std::string first_row = "   0   2   0    101.37";
    const std::size_t before_row = joined.substr(0, joined.find(first_row)).size();
    const auto line_of_row = std::count(joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(before_row), '\n') + 1;
    const SessionOutcome fixed = session_of(joined, "FILE x.cif");
    EXPECT_TRUE(holds(fixed.out, "!! x.cif line " + std::to_string(line_of_row) + ": the values do not stand in the columns"))
        << fixed.out;
    EXPECT_FALSE(holds(fixed.out, "Total number of reflections")) << fixed.out;
    Folder dir;
    dir.write("x.cif", joined);
    dir.write("x.cfl", "FILE x.cif\nEND\n");
    EXPECT_EQ(dir.run({"x.cfl"}, "").status, base::FAILED_RUN_STATUS);
}

// A CIF without a reflection loop in any block, or whose loop has no row, is refused by name: no
// reflections counted, no copy, and a command file that holds it fails.
TEST(CifReflectionBlock, ACifWithoutAReflectionLoopIsRefusedByName) {
    const std::string thpp = test_support::real_cif_text("thpp.cif");
    const std::string batio3 = test_support::real_cif_text("BaTiO3.cif");
    const std::string no_rows = test_support::import_reflection_cif("") + "\n" + kOtherStructure;
    for (const std::string& text : {thpp, thpp + "\n" + batio3, no_rows}) {
        Folder dir;
        dir.write("x.cif", text);
        dir.write("x.cfl", "FILE x.cif FREE\nEND\n");
        const RunResult r = dir.run({"x.cfl"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, "No reflection loop (_refln_F_squared_sigma and its rows) in x.cif")) << r.out;
        EXPECT_FALSE(holds(r.out, "Total number of reflections")) << r.out;
        EXPECT_FALSE(dir.has("import.hkl"));
    }
}

}  // namespace
