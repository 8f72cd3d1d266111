// Whole-program runs of the reflection files MAT writes for itself and reads back: the "_trans"
// file in the fixed columns of the SHELX layout, whatever layout the file before it was read in,
// with F2 that fills its eight columns (10,000 and more) up to 99,999,999; every reflection is
// read back, with its batch, and cctbx reads each file MAT writes as the reflections it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

struct Row {
    int h, k, l;
    double f2, sig;
    int batch;
};

// Intensities from a few counts to 99,999,999: eight columns hold 12345.67, not 123456.78.
const std::vector<Row> kRows = {
    {1, 0, 0, 123.45, 3.47, 1},      {0, 2, 0, 12345.67, 40.10, 2},      {1, 1, 1, 99999.99, 310.5, 3},
    {2, 0, 0, 123456.78, 1234.5, 4}, {0, 0, 2, 9999999.0, 12345.0, 5},   {1, 2, 3, 12345678.0, 99999.0, 6},
    {3, 2, 1, 99999999.0, 999999.0, 7}, {2, 2, 0, 0.5, 0.25, 8},        {-1, 2, 3, 11707.20, 114.68, 9},
};

std::string free_file() {
    std::string t;
    char line[128];
    for (const Row& r : kRows) {
        std::snprintf(line, sizeof line, "%d %d %d %.2f %.2f\n", r.h, r.k, r.l, r.f2, r.sig);
        t += line;
    }
    return t;
}

// A value in eight columns as a program writing (3I4,2F8.2,I4) fits it: two decimals, or as many
// as fit ("123456.8", "9999999.").
std::string f8(double v) {
    char text[32];
    for (int d = 2; d >= 1; --d) {
        std::snprintf(text, sizeof text, "%8.*f", d, v);
        if (std::string(text).size() == 8) return text;
    }
    std::snprintf(text, sizeof text, "%7.0f.", v);
    return text;
}

// The rows after the first whose F2 fits eight columns: the one whose F2 fills them first.
std::vector<Row> fixed_input() {
    std::vector<Row> rows;
    for (std::size_t i = 1; i < kRows.size(); ++i)
        if (kRows[i].f2 < 1.0e7) rows.push_back(kRows[i]);
    return rows;
}

// A SHELX file of fixed columns with batches, and its end record.
std::string fixed_file() {
    std::string t;
    char line[64];
    for (const Row& r : fixed_input()) {
        std::snprintf(line, sizeof line, "%4d%4d%4d", r.h, r.k, r.l);
        char batch[8];
        std::snprintf(batch, sizeof batch, "%4d", r.batch);
        t += line + f8(r.f2) + f8(r.sig) + batch + "\n";
    }
    return t + "   0   0   0    0.00    0.00   0\n";
}

// How near eight columns hold a value: two decimals, fewer from 100,000 on ("123456.8",
// "9999999."), and from 10,000,000 on the exponent form of three digits ("1.23E+07").
double in_eight_columns(double v) { return v >= 1.0e7 ? 0.005 * v : v >= 1.0e5 ? 0.5 : 0.006; }

// The rows of a file of the fixed SHELX columns: h, k, l, F2, sigma, batch.
std::vector<std::vector<double>> fixed_rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    for (const std::string& l : test_support::lines_of(text)) {
        if (l.size() < 28) continue;
        std::vector<double> v = {std::stod(l.substr(0, 4)), std::stod(l.substr(4, 4)), std::stod(l.substr(8, 4)),
                                 std::stod(l.substr(12, 8)), std::stod(l.substr(20, 8))};
        v.push_back(l.size() >= 32 ? std::stod(l.substr(28, 4)) : 0.0);
        if (v[0] == 0 && v[1] == 0 && v[2] == 0) break;
        rows.push_back(v);
    }
    return rows;
}

// The number of reflections the reflection reader says it read last.
long last_total(const std::string& out) {
    const std::string mark = ">> Total number of reflections";
    const std::size_t at = out.rfind(mark);
    if (at == std::string::npos) return -1;
    const std::size_t colon = out.find(':', at);
    return std::stol(out.substr(colon + 1));
}

}  // namespace

// The two rows of the report, and rows up to 99,999,999, read in the free layout (FILE ... FREE)
// and by MAT with the unit matrix and with c, a, b: the "_trans" file holds every reflection in
// its fixed columns, MAT reads it back whole (no line refused), and cctbx reads it with every
// reflection, each F2 the input's within the single precision the program keeps.
TEST(TransformedReflections, MatReadsBackEveryReflectionItWrote) {
    const struct {
        std::string name, text, file_line;
        std::vector<Row> rows;
        bool batches;
    } inputs[] = {
        {"bigf.hkl", "1 0 0 123.45 3.47\n0 2 0 12345.67 40.10\n", "FILE bigf.hkl FREE",
         {kRows[0], kRows[1]}, false},
        {"free.hkl", free_file(), "FILE free.hkl FREE", kRows, false},
        {"fixed.hkl", fixed_file(), "FILE fixed.hkl", fixed_input(), true},
    };
    for (const auto& in : inputs) {
        for (const std::string matrix : {"MAT I", "MAT 0 0 1 1 0 0 0 1 0"}) {
            SCOPED_TRACE(in.name + " / " + matrix);
            Folder dir;
            dir.write(in.name, in.text);
            const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\n" + in.file_line + "\n" + matrix + "\nEND\n");
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_FALSE(holds(r.out, "Error reading")) << r.out;
            EXPECT_FALSE(holds(r.out, "is not read !!")) << r.out;
            const std::string stem = in.name.substr(0, in.name.find('.'));
            const std::string trans = stem + "_trans.HKL";
            ASSERT_TRUE(dir.has(trans)) << r.out;
            EXPECT_TRUE(holds(r.out, ". HKL file name     : " + trans)) << r.out;
            EXPECT_EQ(last_total(r.out), static_cast<long>(in.rows.size())) << r.out;

            const std::vector<std::vector<double>> rows = fixed_rows(dir.text(trans));
            ASSERT_EQ(rows.size(), in.rows.size()) << dir.text(trans);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const Row& want = in.rows[i];
                EXPECT_NEAR(rows[i][3], want.f2, in_eight_columns(want.f2)) << i;
                EXPECT_NEAR(rows[i][4], want.sig, in_eight_columns(want.sig)) << i;
                if (in.batches) {
                    EXPECT_EQ(rows[i][5], want.batch) << i;
                }
            }
            const std::vector<model_reader::Model> cctbx = model_reader::read({"hkl", dir.file(trans)});
            if (cctbx[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
            ASSERT_EQ(cctbx[0].status, 0) << cctbx[0].text;
            EXPECT_EQ(cctbx[0].reflections, static_cast<long>(in.rows.size())) << cctbx[0].text;
        }
    }
}

// A matrix that is not integral splits the input into the "even" and "odd" files, in the same
// columns: cctbx reads the two with every reflection between them, and the "_trans" file read
// back holds the even ones.
TEST(TransformedReflections, TheSplitFilesOfANonIntegralMatrixReadWhole) {
    Folder dir;
    dir.write("free.hkl", free_file());
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nFILE free.hkl FREE\nMAT 0.5 0.5 0 -0.5 0.5 0 0 0 1\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("free_ini_1.HKL") && dir.has("free_ini_2.HKL")) << r.out;
    const std::size_t even = fixed_rows(dir.text("free_ini_1.HKL")).size();
    const std::size_t odd = fixed_rows(dir.text("free_ini_2.HKL")).size();
    EXPECT_EQ(even + odd, kRows.size());
    EXPECT_EQ(fixed_rows(dir.text("free_trans.HKL")).size(), even);
    EXPECT_EQ(last_total(r.out), static_cast<long>(even)) << r.out;
    const std::vector<model_reader::Model> cctbx =
        model_reader::read({"hkl", dir.file("free_ini_1.HKL"), "hkl", dir.file("free_ini_2.HKL")});
    if (cctbx[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(cctbx[0].status, 0) << cctbx[0].text;
    EXPECT_EQ(cctbx[0].reflections + cctbx[1].reflections, static_cast<long>(kRows.size()));
}

// The real case: paracetamol's reflection block read in the free layout, MAT with the unit
// matrix, then RINT: every reflection of the block is read back from the "_trans" file, as cctbx
// reads that file.
TEST(TransformedReflections, ARealReflectionBlockReadsBackWholeAfterMat) {
    Folder dir;
    const std::string name = "paracetamol_monomethanolate_data_single_crystal.cif";
    dir.write(name, test_support::real_cif_text(name));
    const RunResult r = dir.run({}, "FILE " + name + " FREE\nMAT I\nRINT\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(holds(r.out, "Error reading")) << r.out;
    const std::string trans = "paracetamol_monomethanolate_data_single_crystal_trans.HKL";
    ASSERT_TRUE(dir.has(trans)) << r.out;
    const std::size_t rows = fixed_rows(dir.text(trans)).size();
    EXPECT_EQ(rows, 1650u);
    EXPECT_EQ(last_total(r.out), 1650) << r.out;
    const std::vector<model_reader::Model> cctbx = model_reader::read({"hkl", dir.file(trans)});
    if (cctbx[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(cctbx[0].status, 0) << cctbx[0].text;
    EXPECT_EQ(cctbx[0].reflections, 1650);
}
