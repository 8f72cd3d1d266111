// The raw road of the real program: a SAINT raw file named as the only argument becomes a
// SHELX-format reflection file; the raw file of a P4P import and of FILE is read by its columns,
// whatever the width of its batch numbers; a raw file that is missing or holds a row that
// cannot be read stops the import.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using Folder = test_support::RunFolderWithEmptySettings;

// A SAINT raw row as the integration program writes it, (3I4,2F8.2,I4,6F8.5): a batch of four
// characters follows sigma with no blank.
std::string raw_row(int h, int k, int l, double f2, double sig, int batch) {
    char text[96];
    std::snprintf(text, sizeof text, "%4d%4d%4d%8.2f%8.2f%4d%8.5f%8.5f%8.5f%8.5f%8.5f%8.5f", h, k, l, f2, sig, batch,
                  -0.5, 0.3, 0.8, 0.4, -0.6, 0.7);
    return text;
}

struct RawRow {
    int h, k, l;
    double f2, sig;
    int batch;
};

// Batches of one to four characters, negative ones among them, beside intensities that fill
// their eight columns.
const std::vector<RawRow> kRows = {{0, 1, 1, 45.60, 2.30, 1234}, {1, 0, 0, 12345.67, 1234.56, 9999},
                                   {2, -1, 3, 0.85, 0.40, -999}, {-3, 2, 1, 7.25, 1.10, 1},
                                   {1, 1, 1, 99.99, 9.99, 12},   {4, 0, -2, 3.50, 0.75, -9},
                                   {0, 0, 4, 150.00, 5.25, 123}, {5, 5, 5, -1.25, 0.80, -99},
                                   {3, 3, 0, 12345.67, 10000.50, 5}};

// The batch of a row; within FILE's scan capacity of the default settings (nb_scans, 1000), 1000
// in place of a larger one: four characters still.
int batch_of(const RawRow& r, bool within_capacity) { return within_capacity && r.batch > 1000 ? 1000 : r.batch; }

std::string raw_file(bool within_capacity = false) {
    std::string text;
    for (const RawRow& r : kRows) text += raw_row(r.h, r.k, r.l, r.f2, r.sig, batch_of(r, within_capacity)) + "\n";
    return text;
}

// The rows of a SHELX-format copy by its columns: h, k, l, F2, sigma, batch.
std::vector<std::vector<double>> copy_rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    for (const std::string& l : lines_of(text)) {
        if (l.size() < 32) continue;
        rows.push_back({std::stod(l.substr(0, 4)), std::stod(l.substr(4, 4)), std::stod(l.substr(8, 4)),
                        std::stod(l.substr(12, 8)), std::stod(l.substr(20, 8)), std::stod(l.substr(28, 4))});
    }
    return rows;
}

std::vector<std::vector<double>> expected_rows(bool within_capacity) {
    std::vector<std::vector<double>> rows;
    for (const RawRow& r : kRows)
        rows.push_back({double(r.h), double(r.k), double(r.l), r.f2, r.sig, double(batch_of(r, within_capacity))});
    return rows;
}

void expect_rows(const std::vector<std::vector<double>>& got, bool within_capacity = false) {
    const std::vector<std::vector<double>> want = expected_rows(within_capacity);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        for (std::size_t c = 0; c < want[i].size(); ++c) EXPECT_NEAR(got[i][c], want[i][c], 0.051) << i << " " << c;
}

void write_collection(const test_support::RunFolder& dir) {
    for (const char* name : {"sample_0m.p4p", "sample.abs", "sample_01._ls", "sample_02._ls"})
        dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/" + name));
}

TEST(ImportLoopsRun, RawFileGivesItsShelxFile) {
    Folder f;
    f.write("sample.raw",
            "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891\n"
            "  -4   0   5    0.85    0.40   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\n");
    const test_support::RunResult r = f.run({"sample.raw"}, "");
    EXPECT_EQ(r.status, 0);
    // The routine banner's frame, then the message.
    EXPECT_TRUE(in_order(r.out, {"      " + std::string(65, '.'), "   >> sample_raw.HKL file (SHELX format) has been created."}))
        << r.out;
    EXPECT_EQ(f.text("sample_raw.HKL"),
              "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891\n"
              "  -4   0   5    0.85     0.4   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\n");
}

TEST(ImportLoopsRun, MissingRawFileStops) {
    Folder f;
    const test_support::RunResult r = f.run({"absent.raw"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"   ", "    !! absent.raw does not exist. Program is stopped !!", "   "})) << r.out;
    EXPECT_FALSE(f.has("absent_raw.HKL"));
}

// Each road that reads a raw file takes every row from its columns: the SHELX file of the raw
// road, import.cif of a P4P import (as gemmi reads it) and FILE's copy.
TEST(ImportLoopsRun, RawRowsAreReadByTheirColumnsWhateverTheBatchWidth) {
    {
        Folder f;
        f.write("s.raw", raw_file());
        const test_support::RunResult r = f.run({"s.raw"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        expect_rows(copy_rows(f.text("s_raw.HKL")));
    }
    {
        Folder f;
        write_collection(f);
        f.write("s.raw", raw_file());
        const test_support::RunResult r = f.run({"sample_0m.p4p", "RAW=s.raw"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(holds(r.out, "    >>> import.cif file has been created.")) << r.out;
        READ_WITH_INDEPENDENT_READER(reading, f.file("import.cif"));
        std::vector<std::vector<double>> rows;
        for (const std::vector<std::string>& row :
             cif_reader::rows(reading, {"_refln_index_h", "_refln_index_k", "_refln_index_l", "_refln_f_squared_meas",
                                        "_refln_f_squared_sigma", "_refln_scale_group_code"})) {
            std::vector<double> v;
            for (const std::string& t : row) v.push_back(std::stod(t));
            rows.push_back(v);
        }
        expect_rows(rows);
    }
    {
        // FILE takes batches up to the scan capacity of the settings (nb_scans, 1000 unless the
        // settings give another): the rows of batches 1 to 999 and negative ones, each read from
        // its columns.
        Folder f;
        f.write("s.raw", raw_file(true));
        const test_support::RunResult r = f.run({}, "FILE s.raw\nxx\n");
        EXPECT_EQ(r.status, 0) << r.out;
        expect_rows(copy_rows(f.text("s_raw.hkl")), true);
    }
    {
        // A batch above the capacity stops the read, naming the setting to raise; the settings
        // take it up to 9999, the largest batch of four columns, and FILE then reads every row.
        Folder f;
        f.write("s.raw", raw_file());
        test_support::RunResult r = f.run({}, "FILE s.raw\nxx\n");
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_TRUE(in_order(r.out, {"    >> Number of scans larger than array dimension.",
                                     "       Change the \"nb_scans\" value in the mirvante.ini setting file",
                                     "       if lower than     1000 or contact the author of MIRVANTE"}))
            << r.out;
        f.write("mirvante.ini", "[ARRAYS DIMENSIONS]\nnb_scans = 9999\n");
        r = f.run({}, "FILE s.raw\nxx\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_FALSE(holds(r.out, "refused")) << r.out;
        expect_rows(copy_rows(f.text("s_raw.hkl")));
    }
}

// A row that cannot be read in its columns, or a raw file named and missing, stops the import by
// name with the failed status: no import.cif, no SHELX file, no line saying one was made.
TEST(ImportLoopsRun, AnUnreadableRowOrAMissingRawFileStopsTheImport) {
    const std::string bad = raw_file() + "   1   x   3    5.00    1.00   1\n";
    struct Case {
        const char* what;
        std::vector<std::string> words;
        std::string raw;
        std::string said;
        std::string hkl = "";  // the collection's SHELX reflection file, when the case writes one
    };
    const std::string unreadable = "!! Line 10 of s.raw is no raw reflection row: nothing is written !!";
    const std::vector<Case> cases = {
        {"raw road, unreadable row", {"s.raw"}, bad, unreadable},
        {"import, unreadable row", {"sample_0m.p4p", "RAW=s.raw"}, bad, unreadable},
        {"import, missing raw file", {"sample_0m.p4p", "RAW=mycrystal.RAW"}, raw_file(), ">>> mycrystal.RAW does not exist !"},
        {"import, missing absorption listing", {"sample_0m.p4p", "RAW=s.raw", "ABS=none.abs"}, raw_file(),
         ">>> none.abs does not exist !"},
        {"import of a SHELX file, unreadable row", {"sample_0m.p4p"}, raw_file(),
         "!! Line 2 of sample_0m.hkl cannot be read with the layout (3I4,2F8.2,I4,6F8.5): import.cif is not written !!",
         "   1   0   0  123.40    5.60   1\n   0   1   1   45.6x    2.30   2\n   0   0   0    0.00    0.00   0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        write_collection(f);
        f.write("s.raw", c.raw);
        if (!c.hkl.empty()) f.write("sample_0m.hkl", c.hkl);
        const test_support::RunResult r = f.run(c.words, "");
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
        EXPECT_TRUE(holds(r.out, c.said)) << r.out;
        EXPECT_FALSE(holds(r.out, "has been created")) << r.out;
        EXPECT_FALSE(f.has("import.cif"));
        EXPECT_FALSE(f.has("s_raw.HKL"));
    }
    // FILE of it in a command file: the line named, no copy, the list run on and ended failed.
    Folder f;
    f.write("s.raw", raw_file(true) + "   1   x   3    5.00    1.00   1\n");
    f.write("j.cfl", "FILE s.raw\nWAVE 0.71073\n");
    const test_support::RunResult r = f.run({"j.cfl"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS) << r.out;
    const std::size_t said = r.out.find("Error reading line 10 ! Program will stop reading file.");
    EXPECT_NE(said, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(">> Input command: WAVE 0.71073", said), std::string::npos) << r.out;
    EXPECT_FALSE(f.has("s_raw.hkl"));
}

}  // namespace
