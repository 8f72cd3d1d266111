// What the data-collection import writes, FILE reads back: import.cif from each road (a SADABS
// reflection file, a SAINT one with direction cosines, a SAINT raw file, the automatic collection
// of an XtaLAB, the first word P4P) holds reflection rows in the columns the reader takes, whatever
// width their batch codes, intensities and sigmas take, the same rows gemmi reads, and the cell at
// the digits the P4P file gave beside the matrix of that cell, which FILE of import.cif takes again
// over random orientations of three cells (numpy's, tests/tools/make_import_cell_orientations.py).
// A value those columns cannot carry is named and the import refused, nothing written.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::holds;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kUbReport = "Parameters deduced from the UB matrix";
const std::string kNotTaken = "the matrix is not taken";
const std::string kCreated = "    >>> import.cif file has been created.";

// One line of tests/data/import_cells/orientations.txt: a cell as a P4P file writes it and a
// matrix of that cell (its rows, seven decimals).
struct Orientation {
    std::string name;
    std::array<std::string, 6> cell;
    std::array<std::string, 9> ub;
};

const std::vector<Orientation>& orientations() {
    static const std::vector<Orientation> all = [] {
        std::vector<Orientation> out;
        std::ifstream in(std::string(MIRVANTE_TEST_DATA) + "/import_cells/orientations.txt");
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            Orientation o;
            words >> o.name;
            for (std::string& c : o.cell) words >> c;
            for (std::string& u : o.ub) words >> u;
            if (words) out.push_back(o);
        }
        return out;
    }();
    return all;
}

// The cell's volume, for the CELL line.
double volume(const std::array<std::string, 6>& cell) {
    double v[6];
    for (int i = 0; i < 6; ++i) v[i] = std::stod(cell[static_cast<std::size_t>(i)]);
    const double d = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(v[3] * d), cb = std::cos(v[4] * d), cg = std::cos(v[5] * d);
    return v[0] * v[1] * v[2] * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
}

// The uncertainties of the CELLSD line: an angle of 90 has none.
const char* const kLengthSu[3] = {"0.0003", "0.0004", "0.0005"};

std::string su_of(const Orientation& o, std::size_t i) {
    if (i < 3) return kLengthSu[i];
    return o.cell[i] == "90.000" ? "0.000" : "0.010";
}

// A SAINT P4P file of the orientation.
std::string p4p_of(const Orientation& o, const std::string& stem) {
    char vol[32];
    std::snprintf(vol, sizeof vol, "%.1f", volume(o.cell));
    std::string text = "FILEID SAINT  V8.40A " + stem + "                 11/21/19 14:23:05 " + stem + "\nCELL  ";
    for (const std::string& c : o.cell) text += "  " + c;
    text += "  " + std::string(vol) + "\nCELLSD ";
    for (std::size_t i = 0; i < 6; ++i) text += "  " + su_of(o, i);
    text += "     0.3\n";
    for (int r = 0; r < 3; ++r) {
        text += "ORT" + std::to_string(r + 1) + "  ";
        for (int c = 0; c < 3; ++c) text += "  " + o.ub[static_cast<std::size_t>(3 * r + c)];
        text += "\n";
    }
    return text + "SOURCE MO 0.71073 0.70930 0.71359 0.5 50.0 30.0\nCSIZE  0.120 0.310 0.250\nCHEM   C12 H10 N2 O\n"
                  "REF05  1.0 0.0 0.0\n";
}

// The cell items import.cif is to give: the CELL line's texts with the CELLSD line's
// uncertainties in units of their last digit, as gemmi reads them.
std::string cell_item(const Orientation& o, std::size_t i) {
    const std::string su = su_of(o, i);
    const double units = std::stod(su) * (i < 3 ? 1e4 : 1e3);
    return units > 0 ? o.cell[i] + "(" + std::to_string(std::lround(units)) + ")" : o.cell[i];
}

// One reflection of the collection's files: the widths the fields of a SHELX line allow (batch
// codes of four characters, an intensity and a sigma of eight).
struct Reflection {
    int h, k, l;
    double f2, sig;
    int code;
    std::array<double, 6> cosines;
};

const std::vector<Reflection>& reflections() {
    static const std::vector<Reflection> all = {
        {1, 0, 0, 123.45, 3.47, 1, {0.12345, -0.23456, 0.34567, -0.45678, 0.56789, -0.67891}},
        {0, 1, 1, 99999.95, 999.99, 1234, {-0.5, 0.5, -0.25, 0.25, -0.125, 0.125}},
        {-2, 1, 3, -999.99, 0.01, 9999, {0.99999, -0.99999, 0.0, 0.00001, -0.00001, 0.5}},
        {3, -4, 5, 1.5, 99999.99, 12, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}},
        {-99, 999, -999, 12345.67, 123.4, 2, {-0.1, -0.2, -0.3, -0.4, -0.5, -0.6}},
    };
    return all;
}

// The cosines of a reflection in F8.5.
std::string cosine_fields(const Reflection& r) {
    std::string text;
    char field[16];
    for (double c : r.cosines) {
        std::snprintf(field, sizeof field, "%8.5f", c);
        text += field;
    }
    return text;
}

// The reflections in SHELX columns, (3I4,2F8.2,I4) and with cosines (3I4,2F8.2,I4,6F8.5).
std::string shelx_lines(bool with_cosines, bool end_record) {
    std::string text;
    char line[128];
    for (const Reflection& r : reflections()) {
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.2f%8.2f%4d", r.h, r.k, r.l, r.f2, r.sig, r.code);
        text += line + (with_cosines ? cosine_fields(r) : std::string()) + "\n";
    }
    if (end_record) text += "   0   0   0    0.00    0.00   0\n";
    return text;
}

// The reflections as a SAINT raw file: h, k, l (3I4), F2 and sigma as free numbers in columns
// 13-28, a blank between them and before the batch number of columns 29-32, the cosines (6F8.5).
std::string raw_lines() {
    std::string text;
    char line[128], values[32];
    for (const Reflection& r : reflections()) {
        std::snprintf(values, sizeof values, "%.2f %.2f", r.f2, r.sig);
        std::snprintf(line, sizeof line, "%4d%4d%4d%15s %4d", r.h, r.k, r.l, values, r.code);
        text += line + cosine_fields(r) + "\n";
    }
    return text;
}

const std::string& absorption_listing() {
    static const std::string text = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample.abs");
    return text;
}

// The collection CIF of an XtaLAB's automatic collection: its cell (with uncertainties) and matrix.
std::string collection_cif(const Orientation& o) {
    static const char* const names[6] = {"_cell_length_a", "_cell_length_b", "_cell_length_c",
                                         "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
    std::string text = "data_x\n_audit_creation_date 2024-05-06\n_diffrn_radiation_type 'Mo K\\a'\n"
                       "_diffrn_radiation_wavelength 0.71073\n_space_group_crystal_system triclinic\n";
    for (std::size_t i = 0; i < 6; ++i) text += std::string(names[i]) + "  " + cell_item(o, i) + "\n";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            text += "_diffrn_orient_matrix_UB_" + std::to_string(r + 1) + std::to_string(c + 1) + "  " +
                    o.ub[static_cast<std::size_t>(3 * r + c)] + "\n";
    return text;
}

// A road of the import: the files it is given, the command-line words and the settings.
struct Road {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> words;
    std::string settings;
    bool cosines;
};

std::vector<Road> roads(const Orientation& o) {
    return {
        {"a SADABS reflection file", {{"x_0m.p4p", p4p_of(o, "x_0m")}, {"x_0m.hkl", shelx_lines(false, true)}, {"x.abs", absorption_listing()}},
         {"x_0m.p4p"}, "", false},
        {"a SAINT reflection file with cosines", {{"x_0m.p4p", p4p_of(o, "x_0m")}, {"x_0m.hkl", shelx_lines(true, false)}},
         {"x_0m.p4p"}, "", true},
        {"a SAINT raw file", {{"x_0m.p4p", p4p_of(o, "x_0m")}, {"s.raw", raw_lines()}},
         {"x_0m.p4p", "RAW=s.raw"}, "", true},
        {"the automatic collection of an XtaLAB",
         {{"x_auto.p4p", p4p_of(o, "x_auto")}, {"x_auto.hkl", shelx_lines(false, true)}, {"x_auto.cif", collection_cif(o)}},
         {"x_auto.p4p"}, "[DEVICE]\ndiffractometer = XtaLAB Synergy\n", false},
        {"the first word P4P", {{"x_0m.p4p", p4p_of(o, "x_0m")}, {"x_0m.hkl", shelx_lines(false, true)}, {"x.abs", absorption_listing()}},
         {"P4P"}, "", false},
    };
}

// The reflections of FILE's SHELX-format copy, read by its columns (3I4,2F8,I4[,6F8]).
std::vector<std::vector<double>> copy_rows(const std::string& text, bool with_cosines) {
    std::vector<std::vector<double>> rows;
    for (const std::string& l : lines_of(text)) {
        if (l.size() < 32) continue;
        std::vector<double> v;
        for (std::size_t at : {0, 4, 8}) v.push_back(std::stod(l.substr(at, 4)));
        v.push_back(std::stod(l.substr(12, 8)));
        v.push_back(std::stod(l.substr(20, 8)));
        v.push_back(std::stod(l.substr(28, 4)));
        for (std::size_t c = 0; with_cosines && c < 6; ++c) v.push_back(std::stod(l.substr(32 + 8 * c, 8)));
        rows.push_back(v);
    }
    return rows;
}

const std::vector<std::string> kRowNames = {"_refln_index_h", "_refln_index_k", "_refln_index_l", "_refln_f_squared_meas",
                                            "_refln_f_squared_sigma", "_refln_scale_group_code"};
const std::vector<std::string> kCosineNames = {
    "_refln_nonius_incident_cos_astar",   "_refln_nonius_incident_cos_bstar",   "_refln_nonius_incident_cos_cstar",
    "_refln_nonius_diffracted_cos_astar", "_refln_nonius_diffracted_cos_bstar", "_refln_nonius_diffracted_cos_cstar"};

// The rows gemmi reads from the reflection loop, as numbers.
std::vector<std::vector<double>> reader_rows(const cif_reader::Reading& reading, bool with_cosines) {
    std::vector<std::string> names = kRowNames;
    if (with_cosines) names.insert(names.end(), kCosineNames.begin(), kCosineNames.end());
    std::vector<std::vector<double>> out;
    for (const std::vector<std::string>& r : cif_reader::rows(reading, names)) {
        std::vector<double> v;
        for (const std::string& t : r) {
            char* end = nullptr;
            v.push_back(std::strtod(t.c_str(), &end));
            if (end == t.c_str() || *end != '\0') ADD_FAILURE() << "not a number: " << t;
        }
        out.push_back(v);
    }
    return out;
}

}  // namespace

// Every road writes rows FILE takes as gemmi does: the five reflections (batch codes 1234, -123 and
// 9999, an intensity and a sigma of 99999.95 and 99999.99, a negative intensity, five-digit index
// fields) come back with their indices, batch codes and cosines as given, and the intensities and
// sigmas at the decimals the import writes (99999.95 as 100000.0, 12345.67 as 12345.7: six
// significant digits), the same values for both readers. The cell items are the P4P file's texts
// with its uncertainties, the matrix its ORT lines, and FILE of import.cif takes that matrix.
TEST(ImportRoundTrip, EveryRoadWritesRowsTheReaderTakesBackWithTheMatrix) {
    const Orientation& o = orientations().at(2 * 12 + 3);  // a triclinic cell
    ASSERT_EQ(o.name, "tric");
    for (const Road& road : roads(o)) {
        SCOPED_TRACE(road.what);
        Folder dir;
        if (!road.settings.empty()) dir.write("mirvante.ini", road.settings);
        for (const auto& [name, text] : road.files) dir.write(name, text);
        const RunResult r = dir.run(road.words, "\n");
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(holds(r.out, kCreated)) << r.out;
        EXPECT_FALSE(holds(r.out, kNotTaken)) << r.out;
        READ_WITH_INDEPENDENT_READER(cif, dir.file("import.cif"));
        for (std::size_t i = 0; i < 6; ++i)
            cif_reader::expect_values(cif, {{"_cell_" + std::string(i < 3 ? "length_" : "angle_") +
                                                 std::string(i < 3 ? std::string(1, "abc"[i]) : std::string(i == 3 ? "alpha" : i == 4 ? "beta" : "gamma")),
                                             "[\"" + cell_item(o, i) + "\"]"}});
        for (int c = 0; c < 3; ++c)
            for (int rr = 0; rr < 3; ++rr)
                cif_reader::expect_values(cif, {{"_diffrn_orient_matrix_ub_" + std::to_string(rr + 1) + std::to_string(c + 1),
                                                 "[\"" + o.ub[static_cast<std::size_t>(3 * rr + c)] + "\"]"}});
        const std::vector<std::vector<double>> written = reader_rows(cif, road.cosines);
        ASSERT_EQ(written.size(), reflections().size());
        for (std::size_t n = 0; n < written.size(); ++n) {
            const Reflection& s = reflections()[n];
            const double given[6] = {double(s.h), double(s.k), double(s.l), s.f2, s.sig, double(s.code)};
            for (std::size_t c = 0; c < 6; ++c)
                EXPECT_NEAR(written[n][c], given[c], c == 3 || c == 4 ? 0.0501 : 0.0) << "row " << n + 1 << " column " << c + 1;
            for (std::size_t c = 0; road.cosines && c < 6; ++c) EXPECT_NEAR(written[n][6 + c], s.cosines[c], 1e-9);
        }
        const RunResult back = dir.run({}, "\nFILE import.cif\nWRITE_CELL\nEND\n");
        EXPECT_EQ(back.status, 0);
        EXPECT_FALSE(holds(back.out, " !! ")) << back.out;
        EXPECT_TRUE(holds(back.out, kUbReport)) << back.out;
        EXPECT_TRUE(holds(back.out, "  >> Total number of reflections                    :          5")) << back.out;
        const std::string copy = road.cosines ? "import_cos.hkl" : "import.hkl";
        ASSERT_TRUE(dir.has(copy)) << back.out;
        const std::vector<std::vector<double>> read = copy_rows(dir.text(copy), road.cosines);
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t n = 0; n < read.size(); ++n)
            for (std::size_t c = 0; c < read[n].size(); ++c)
                EXPECT_NEAR(read[n][c], written[n][c], 1e-9) << "row " << n + 1 << " column " << c + 1;
    }
}

// Over twelve random orientations of each of paracetamol's, thpp's and a triclinic cell (the true
// cell anywhere within half a unit of the P4P's digits: numpy refuses 29 of the 36 when the angles
// get a fourth decimal, as import.cif wrote them, 101.2300(100)), the one-shot import takes the
// matrix and FILE of its import.cif takes it again: none is refused on either.
TEST(ImportRoundTrip, TheMatrixOfItsCellIsTakenBackOverRandomOrientations) {
    ASSERT_EQ(orientations().size(), 36u);
    for (const Orientation& o : orientations()) {
        SCOPED_TRACE(o.name + " " + o.ub[0]);
        Folder dir;
        dir.write("x_0m.p4p", p4p_of(o, "x_0m"));
        dir.write("x_0m.hkl", shelx_lines(false, true));
        dir.write("x.abs", absorption_listing());
        const RunResult r = dir.run({"x_0m.p4p"}, "");
        ASSERT_TRUE(holds(r.out, kCreated)) << r.out;
        EXPECT_FALSE(holds(r.out, kNotTaken)) << r.out;
        const std::string cif = dir.text("import.cif");
        const std::size_t beta = cif.find("\n_cell_angle_beta ");
        ASSERT_NE(beta, std::string::npos) << cif;
        const std::string item = cif.substr(beta + 1, cif.find('\n', beta + 1) - beta - 1);
        EXPECT_EQ(item.substr(item.find_last_of(' ') + 1), cell_item(o, 4)) << cif;
        const RunResult back = dir.run({}, "\nFILE import.cif\nWRITE_CELL\nEND\n");
        EXPECT_FALSE(holds(back.out, kNotTaken)) << back.out;
        EXPECT_TRUE(holds(back.out, kUbReport)) << back.out;
    }
}

// A value the columns of the rows cannot carry (an intensity of 10^7 or of -10^6 and more from a
// raw file's free fields, a cosine of two integer digits and a sign from a SAINT reflection file)
// is named with its reflection and file: the run fails, "import.cif" is not written and an
// earlier one stays as it was.
TEST(ImportRoundTrip, AValueTheColumnsCannotCarryRefusesTheImport) {
    const Orientation& o = orientations().front();
    const std::string cosines = " 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\n";
    const struct {
        const char* what;
        const char* file;
        std::string text;
        std::string said;
    } cases[] = {
        {"an intensity of 10^7", "s.raw", raw_lines() + "   1   2   3 12345678.0 1.0    1" + cosines,
         "!! s.raw, reflection 1 2 3: its F2 12345678. (columns 15-23) cannot stand in the (i4,2i5,2F9.2,I5) rows of "
         "import.cif, the columns its reader takes: import.cif is not written !!"},
        {"an intensity of -1234567", "s.raw", "   1   2   3 -1234567 1.00    1" + cosines + raw_lines(),
         "!! s.raw, reflection 1 2 3: its F2 -1234567. (columns 15-23) cannot stand in the (i4,2i5,2F9.2,I5) rows of "
         "import.cif, the columns its reader takes: import.cif is not written !!"},
        {"a cosine of -12.3456", "x_0m.hkl",
         shelx_lines(true, false) + "   1   2   3  100.00    1.00   1 0.10000 0.20000-12.3456 0.40000 0.50000 0.60000\n",
         "!! x_0m.hkl, reflection 1 2 3: its direction cosine 3 -12.3456 (columns 18-26) cannot stand in the "
         "(F8.5,5F9.5) rows of import.cif, the columns its reader takes: import.cif is not written !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        dir.write("x_0m.p4p", p4p_of(o, "x_0m"));
        dir.write(c.file, c.text);
        dir.write("import.cif", "data_earlier\n");
        const bool raw = std::string(c.file) == "s.raw";
        const RunResult r = dir.run(raw ? std::vector<std::string>{"x_0m.p4p", "RAW=s.raw"} : std::vector<std::string>{"x_0m.p4p"}, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, "    " + c.said)) << r.out;
        EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
        EXPECT_EQ(dir.text("import.cif"), "data_earlier\n");
        EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.ini", "mirvante.log", "x_0m.p4p", c.file, "import.cif"}))
            << r.out;
    }
}

// A batch code of -123 (four characters in a SHELX file) stands in its columns and FILE of
// import.cif reads every row: a negative code is then a twin domain, as FILE takes it of any
// import CIF, and the data go on to the HKLF 5 reading.
TEST(ImportRoundTrip, ANegativeBatchCodeOfFourCharactersIsReadBack) {
    Folder dir;
    dir.write("x_0m.p4p", p4p_of(orientations().front(), "x_0m"));
    dir.write("x_0m.hkl", "   1   0   0  123.45    3.47-123\n  -2   1   3  999.99    0.01   1\n   0   0   0    0.00    0.00   0\n");
    dir.write("x.abs", absorption_listing());
    const RunResult r = dir.run({"x_0m.p4p"}, "");
    ASSERT_TRUE(holds(r.out, kCreated)) << r.out;
    EXPECT_TRUE(holds(dir.text("import.cif"), "\n   1    0    0   123.45     3.47 -123\n")) << dir.text("import.cif");
    const RunResult back = dir.run({}, "\nFILE import.cif\nEND\n");
    EXPECT_FALSE(holds(back.out, "  !! import.cif line")) << back.out;
    EXPECT_TRUE(holds(back.out, "  >> Total number of reflections                    :          2")) << back.out;
    EXPECT_TRUE(holds(back.out, "import.hkl file has been created (HKLF5 SHELX format).")) << back.out;
}
