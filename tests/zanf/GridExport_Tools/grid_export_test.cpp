// The binary .pgrid/.ggrid writers and the VTK structured-grid writer: every field read back
// from the bytes, the kind codes, strided views, refusals and failed writes.
#include <cmath>
#include <cstdlib>

#include "tests/zanf/GridExport_Tools/grid_export_support.h"
#include "tests/support/reader_missing.h"

namespace {

using namespace grid_export_test;
using GridExport_Tools::Grid_View;
using CellMetrics_Tools::Cell_Type;

// A monoclinic cell with a different length on each axis, so a swapped axis or a lost off-diagonal
// term shows up in the header or in the points.
Cell_Type map_cell() {
    Cell_Type c;
    c.cell = {5.4f, 6.1f, 11.5f};
    c.ang = {90.0f, 95.5f, 90.0f};
    // Rows give x, y and z. With the 95.5 degree angle, the third axis adds 11.5 * cos(95.5) =
    // -1.1022 to x and 11.5 * sin(95.5) = 11.447 to z.
    c.Cr_Orth_cel = {{{5.4f, 0.0f, -1.1022261f}, {0.0f, 6.1f, 0.0f}, {0.0f, 0.0f, 11.447056f}}};
    return c;
}

// Element i holds step * i, so a value read back tells which element it came from. The steps used
// here, 1 and 0.5, are exact in float, which lets the tests compare with plain equality.
std::vector<float> ramp(int n, float step = 1.0f) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = step * static_cast<float>(i);
    return v;
}

// Checks the 152-byte header of a 2x3x4 map of the map cell.
void expect_header(const std::string& b, int kind, int n1, int n2, int n3) {
    // read_at returns zero past the end of the bytes, so a short file would pass the checks for
    // zero fields. The size is therefore asserted first.
    ASSERT_GE(b.size(), 152u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read_at<std::int32_t>(b, 4 * i), i == 0 ? 3 : 0);
    EXPECT_EQ(b.substr(16, 16), "Bond Valence Map");
    // The title field is 80 bytes from offset 16: 16 characters of title, 63 blanks, and a line
    // feed as its last byte at 95.
    EXPECT_EQ(b.substr(32, 63), std::string(63, ' '));
    EXPECT_EQ(b[95], '\n');
    EXPECT_EQ(read_at<std::int32_t>(b, 96), kind);
    EXPECT_EQ(read_at<std::int32_t>(b, 100), 0);
    EXPECT_EQ(read_at<std::int32_t>(b, 104), 1);
    EXPECT_EQ(read_at<std::int32_t>(b, 108), 3);
    EXPECT_EQ(read_at<std::int32_t>(b, 112), n1);
    EXPECT_EQ(read_at<std::int32_t>(b, 116), n2);
    EXPECT_EQ(read_at<std::int32_t>(b, 120), n3);
    EXPECT_EQ(read_at<std::int32_t>(b, 124), n1 * n2 * n3);
    // These are the bytes of 5.4f, lowest byte first. read_at uses the byte order of the host, so
    // this literal is what pins the order in the file.
    EXPECT_EQ(b.substr(128, 4), std::string("\xcd\xcc\xac\x40", 4));
    const float cellv[6] = {5.4f, 6.1f, 11.5f, 90.0f, 95.5f, 90.0f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(read_at<float>(b, 128 + 4 * i), cellv[i]);
}

using PGridTest = ScratchDir;

// The sizes follow from the 152-byte header plus 24 values: 152 + 24 * 4 = 248 for float and 152 +
// 24 * 8 = 344 for double.
TEST_F(PGridTest, SingleAndDoubleFilesHoldHeaderAndValuesInElementOrder) {
    const std::vector<float> v = ramp(24);
    GridExport_Tools::Save_Density_Grid(GridExport_Tools::Contiguous_View(v.data(), 2, 3, 4), map_cell(),
                                        "Bond Valence Map", "map", "P");
    const std::string b = file_bytes("map.pgrid");
    ASSERT_EQ(b.size(), 248u);
    expect_header(b, 1, 2, 3, 4);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(read_at<float>(b, 152 + 4 * i), static_cast<float>(i));

    std::vector<double> d(v.begin(), v.end());
    GridExport_Tools::Save_Density_Grid_dp(GridExport_Tools::Contiguous_View(d.data(), 2, 3, 4), map_cell(),
                                           "Bond Valence Map", "map_dp", "P");
    const std::string bd = file_bytes("map_dp.pgrid");
    ASSERT_EQ(bd.size(), 344u);
    // The double file carries the same header, kind code included, so nothing in the first 152
    // bytes tells the two precisions apart.
    EXPECT_EQ(bd.substr(0, 152), b.substr(0, 152));
    for (int i = 0; i < 24; ++i) EXPECT_EQ(read_at<double>(bd, 152 + 8 * i), static_cast<double>(i));

    // The contiguous-array form writes the same bytes.
    GridExport_Tools::Density_Grid g{2, 3, 4, v};
    GridExport_Tools::Save_Density_Grid(g, map_cell(), "Bond Valence Map", "map_g", "P");
    EXPECT_EQ(file_bytes("map_g.pgrid"), b);
    EXPECT_FALSE(GridExport_Tools::Module_Error_State.Flag);
}

TEST_F(PGridTest, CodeSelectsExtensionAndKind) {
    const std::vector<float> v = ramp(24);
    // Case and trailing blanks in the code do not matter, but a leading blank or further letters
    // do: "P " gives .pgrid with kind 1, while " P" and "PX" give .ggrid with kind 0, as do the
    // empty and blank codes.
    const struct {
        const char* code;
        bool pgrid;
    } cases[] = {{"P", true},   {"P ", true}, {"p", true}, {" P", false}, {"PX", false}, {"pgrid", false},
                 {"g", false},  {"X", false}, {"", false}, {"   ", false}};
    for (const auto& c : cases) {
        // Both files go before each case, otherwise one left by the previous code would satisfy or
        // break the existence checks. The name "map  " also shows that trailing blanks are dropped
        // before the extension is added.
        fs::remove_all("map.pgrid");
        fs::remove_all("map.ggrid");
        GridExport_Tools::Save_Density_Grid(GridExport_Tools::Contiguous_View(v.data(), 2, 3, 4), map_cell(),
                                            "Bond Valence Map", "map  ", c.code);
        const std::string name = c.pgrid ? "map.pgrid" : "map.ggrid";
        EXPECT_TRUE(fs::exists(name)) << '"' << c.code << '"';
        EXPECT_FALSE(fs::exists(c.pgrid ? "map.ggrid" : "map.pgrid")) << '"' << c.code << '"';
        EXPECT_EQ(read_at<std::int32_t>(file_bytes(name), 96), c.pgrid ? 1 : 0) << '"' << c.code << '"';
    }
}

TEST_F(PGridTest, EmptyExtentStridedViewLongTitleAndReplacedFile) {
    // A longer file of the same name is replaced.
    std::ofstream("map.pgrid") << std::string(5000, 'x');
    const std::vector<float> v = ramp(24);
    // A zero second extent makes the value count 2 * 0 * 4 = 0. The file then ends right after the
    // header, which still records the extents 2, 0 and 4.
    GridExport_Tools::Save_Density_Grid(Grid_View<float>{v.data(), 2, 0, 4, 1, 2, 0}, map_cell(), "Bond Valence Map",
                                        "map", "P");
    std::string b = file_bytes("map.pgrid");
    ASSERT_EQ(b.size(), 152u);
    expect_header(b, 1, 2, 0, 4);

    // Every second point along the first index of a 4x3x4 array.
    const std::vector<float> big = ramp(48);
    // The strides count elements, not bytes: point (i, j, k) is big[2i + 4j + 12k]. The last point
    // (1, 2, 3) is element 2 + 8 + 36 = 46, inside the 48 values.
    const Grid_View<float> every_second{big.data(), 2, 3, 4, 2, 4, 12};
    GridExport_Tools::Save_Density_Grid(every_second, map_cell(), std::string(100, 't'), "strided", "P");
    b = file_bytes("strided.pgrid");
    ASSERT_EQ(b.size(), 248u);
    // A title of 100 characters is cut to 79, which keeps the line feed at byte 95 and the header
    // length unchanged.
    EXPECT_EQ(b.substr(16, 80), std::string(79, 't') + "\n");
    // n is the position in the file and advances with the first index fastest, so the section must
    // be written packed, without the skipped elements.
    int n = 0;
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 2; ++i, ++n)
                EXPECT_EQ(read_at<float>(b, 152 + 4 * static_cast<std::size_t>(n)), big[2 * i + 4 * j + 12 * k]);
}

TEST_F(PGridTest, FailuresReachTheModuleState) {
    const std::vector<float> v = ramp(24);
    // The writer takes the name as an argument because the helper calls it with a missing folder,
    // with "good", and with a 120-character path. For the last, the 24-character message prefix
    // plus the path exceeds 132, so the message is cut inside the path.
    expect_open_failure_kept(
        "pgrid",
        [&](std::string_view name) {
            GridExport_Tools::Save_Density_Grid(GridExport_Tools::Contiguous_View(v.data(), 2, 3, 4), map_cell(),
                                                "Bond Valence Map", name, "P");
        },
        "good", ".pgrid");

    // 100 * 100 * 10 floats need 400152 bytes with the header, far beyond the 4096-byte limit of
    // the child. The earlier file "full.pgrid" has 248 bytes and is written before the limit
    // applies.
    const std::vector<float> big = ramp(100000);
    expect_failed_write_keeps(
        ".pgrid",
        [&] {
            GridExport_Tools::Save_Density_Grid(GridExport_Tools::Contiguous_View(v.data(), 2, 3, 4), map_cell(), "t",
                                                "full", "P");
        },
        [&] {
            GridExport_Tools::Save_Density_Grid(GridExport_Tools::Contiguous_View(big.data(), 100, 100, 10),
                                                map_cell(), "t", "full", "P");
        });

    // More values than the 32-bit count holds: refused before anything is written.
    GridExport_Tools::Clear_Error();
    // Zero strides map each point to this one float, so a grid of 2000 * 2000 * 1000 =
    // 4,000,000,000 points needs no memory. That count exceeds the signed 32-bit maximum of
    // 2,147,483,647.
    const float one = 1.0f;
    GridExport_Tools::Save_Density_Grid(Grid_View<float>{&one, 2000, 2000, 1000, 0, 0, 0}, map_cell(), "t", "huge",
                                        "g");
    EXPECT_EQ(GridExport_Tools::Module_Error_State.Message,
              base::pad("Error: grid too large for the file: huge.ggrid", 132));
    EXPECT_FALSE(fs::exists("huge.ggrid"));
}

// ---- VTK structured grid ------------------------------------------------------------------

struct Vts {
    std::vector<std::string> lines;  // the text lines before the appended data
    std::string points, values;      // the two raw blocks
    // The start value -1 marks a block that was not reached, as distinct from the length 0 of an
    // empty grid.
    std::int32_t point_bytes = -1, value_bytes = -1;
    std::string tail;                // everything after the values
    std::size_t after_mark = 0;      // bytes between "_" and the final line feed of the data
};

// Parses the file as lines up to the "_" mark, then the two counted blocks.
Vts parse_vts(const std::string& b) {
    Vts v;
    std::size_t pos = 0;
    // The mark is looked for at line starts, so an underscore inside a line does not end the text
    // part. The search must stop there because the raw blocks may contain line feed bytes.
    while (pos < b.size() && b[pos] != '_') {
        const std::size_t e = b.find('\n', pos);
        if (e == std::string::npos) break;
        v.lines.push_back(b.substr(pos, e - pos));
        pos = e + 1;
    }
    if (pos >= b.size()) return v;
    // The offsets in the XML count from the byte after the mark, so start is taken once the mark
    // has been stepped over.
    const std::size_t start = ++pos;
    v.point_bytes = read_at<std::int32_t>(b, pos);
    pos += 4;
    // A negative length is taken as zero and substr clips at the end of the file. Advancing by the
    // size really obtained keeps pos in step with the bytes.
    v.points = b.substr(pos, static_cast<std::size_t>(std::max(0, v.point_bytes)));
    pos += v.points.size();
    v.value_bytes = read_at<std::int32_t>(b, pos);
    pos += 4;
    v.values = b.substr(pos, static_cast<std::size_t>(std::max(0, v.value_bytes)));
    pos += v.values.size();
    v.after_mark = pos - start;
    v.tail = b.substr(pos);
    return v;
}

// The exit status is zero when this interpreter exists and can import the module; its output is
// discarded to keep the test log quiet.
bool have_vtk() { return std::system("/usr/bin/python3 -c 'import vtk' >/dev/null 2>&1") == 0; }

using VtsTest = ScratchDir;

// Each block is a 4-byte length followed by its data. Points take 120 * 3 * 4 = 1440 bytes and
// values 120 * 4 = 480, so the second block starts at offset 4 + 1440 = 1444. Extents are
// inclusive index ranges, hence "0 3" for four points.
TEST_F(VtsTest, FourByFiveBySixGridLinesBlocksAndPoints) {
    const std::vector<float> v = ramp(120, 0.5f);
    GridExport_Tools::Write_Grid_VTK(GridExport_Tools::Contiguous_View(v.data(), 4, 5, 6), map_cell(), 0, 1, 0, 1, 0, 1,
                                     "dens");
    const std::string b = file_bytes("dens.vts");
    EXPECT_EQ(b.size(), 2434u);
    const Vts f = parse_vts(b);
    const std::vector<std::string> head = {
        "<?xml version=\"1.0\"?>",
        "<VTKFile byte_order=\"LittleEndian\" version=\"0.1\" type=\"StructuredGrid\">",
        "<StructuredGrid WholeExtent=\"0 3 0 4 0 5\">",
        "<Piece Extent=\"0 3 0 4 0 5\">",
        "<Points>",
        "<DataArray NumberOfComponents=\"3\" offset=\"0\" type=\"Float32\" Name=\"points\" format=\"appended\"/>",
        "</Points>",
        "<PointData Scalars=\"density\">",
        "<DataArray NumberOfComponents=\"1\" offset=\"1444\" type=\"Float32\" Name=\"density\" format=\"appended\"/>",
        "</PointData>",
        "</Piece>",
        "</StructuredGrid>",
        "<AppendedData encoding=\"raw\">"};
    EXPECT_EQ(f.lines, head);
    EXPECT_EQ(f.point_bytes, 1440);
    EXPECT_EQ(f.value_bytes, 480);
    EXPECT_EQ(f.tail, "\n</AppendedData>\n</VTKFile>\n");
    ASSERT_EQ(f.points.size(), 1440u);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(read_at<float>(f.values, 4 * i), 0.5f * i);
    // n is the point number counted from 1 and c the component; a point takes 12 bytes.
    auto point = [&](int n, int c) { return read_at<float>(f.points, 12 * (n - 1) + 4 * c); };
    EXPECT_EQ(point(1, 0), 0.0f);
    // The step is the range divided by the number of points, not by one less: x of the second
    // point is 5.4 * 1/4 = 1.35. The upper limit itself is therefore not a grid point.
    EXPECT_FLOAT_EQ(point(2, 0), 1.35f);
    EXPECT_EQ(point(2, 1), 0.0f);
    EXPECT_EQ(point(2, 2), 0.0f);
    // The last point has fractions 3/4, 4/5 and 5/6, so x = 5.4 * 0.75 - 1.1022261 * 5/6 =
    // 3.13148, y = 6.1 * 0.8 = 4.88 and z = 11.447056 * 5/6 = 9.53921.
    EXPECT_FLOAT_EQ(point(120, 0), 3.1314783f);
    EXPECT_FLOAT_EQ(point(120, 1), 4.88f);
    EXPECT_FLOAT_EQ(point(120, 2), 9.5392132f);
}

TEST_F(VtsTest, SinglePointEmptyExtentNamesAndReversedLimits) {
    const float one = 7.0f;
    Cell_Type unit;
    // With the identity matrix, the points in the file equal the fractions given by the limits.
    unit.Cr_Orth_cel = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    GridExport_Tools::Write_Grid_VTK(Grid_View<float>{&one, 1, 1, 1, 0, 0, 0}, unit, 0.25f, 1, 0.5f, 1, 0.75f, 1,
                                     "map.vts  ");
    // Trailing blanks of the name are dropped, but an extension already present is kept and a
    // second one is added.
    Vts f = parse_vts(file_bytes("map.vts.vts"));
    EXPECT_EQ(f.lines[2], "<StructuredGrid WholeExtent=\"0 0 0 0 0 0\">");
    EXPECT_EQ(f.lines[8].substr(0, 45), "<DataArray NumberOfComponents=\"1\" offset=\"16\"");
    // Two 4-byte lengths, one point of 12 bytes and one value of 4 bytes: 8 + 12 + 4 = 24.
    EXPECT_EQ(f.after_mark, 24u);
    EXPECT_EQ(read_at<float>(f.points, 0), 0.25f);
    EXPECT_EQ(read_at<float>(f.points, 4), 0.5f);
    EXPECT_EQ(read_at<float>(f.points, 8), 0.75f);
    EXPECT_EQ(read_at<float>(f.values, 0), 7.0f);

    GridExport_Tools::Write_Grid_VTK(Grid_View<float>{&one, 3, 0, 2, 0, 0, 0}, unit, 0, 1, 0, 1, 0, 1, "empty");
    f = parse_vts(file_bytes("empty.vts"));
    // An extent of zero gives the range "0 -1". Both lengths are then written as 0, and the second
    // block starts at offset 4, right after the first length.
    EXPECT_EQ(f.lines[2], "<StructuredGrid WholeExtent=\"0 2 0 -1 0 1\">");
    EXPECT_EQ(f.lines[3], "<Piece Extent=\"0 2 0 -1 0 1\">");
    EXPECT_EQ(f.lines[8].substr(0, 44), "<DataArray NumberOfComponents=\"1\" offset=\"4\"");
    EXPECT_EQ(f.point_bytes, 0);
    EXPECT_EQ(f.value_bytes, 0);
    EXPECT_EQ(f.tail, "\n</AppendedData>\n</VTKFile>\n");

    // Xmax below Xmin: x decreases; a strided view gives the section's values.
    const std::vector<float> big = ramp(48);
    GridExport_Tools::Write_Grid_VTK(Grid_View<float>{big.data(), 2, 3, 4, 2, 4, 12}, unit, 1, 0, 0, 1, 0, 1, "down");
    f = parse_vts(file_bytes("down.vts"));
    EXPECT_EQ(read_at<float>(f.points, 0), 1.0f);
    // The step is (0 - 1) / 2 = -0.5, so the second x is 0.5.
    EXPECT_EQ(read_at<float>(f.points, 12), 0.5f);
    for (int k = 0, n = 0; k < 4; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 2; ++i, ++n) EXPECT_EQ(read_at<float>(f.values, 4 * n), big[2 * i + 4 * j + 12 * k]);
    EXPECT_FALSE(GridExport_Tools::Module_Error_State.Flag);
}

TEST_F(VtsTest, FailuresReachTheModuleState) {
    const std::vector<float> v = ramp(120);
    const auto view = GridExport_Tools::Contiguous_View(v.data(), 4, 5, 6);
    expect_open_failure_kept(
        "vts", [&](std::string_view name) { GridExport_Tools::Write_Grid_VTK(view, map_cell(), 0, 1, 0, 1, 0, 1, name); },
        "good", ".vts");

    expect_failed_write_keeps(
        ".vts", [&] { GridExport_Tools::Write_Grid_VTK(view, map_cell(), 0, 1, 0, 1, 0, 1, "full"); },
        [&] {
            // One float seen through zero strides stands for 100000 values; the points alone take
            // 1,200,000 bytes, well over the limit.
            const float one = 1.0f;
            GridExport_Tools::Write_Grid_VTK(Grid_View<float>{&one, 100, 100, 10, 0, 0, 0}, map_cell(), 0, 1, 0, 1,
                                             0, 1, "full");
        });

    GridExport_Tools::Clear_Error();
    // The 600 * 600 * 600 = 216,000,000 points would fit a 32-bit count, but their 12 bytes each
    // make 2,592,000,000, more than the signed 32-bit block length can hold.
    const float one = 1.0f;
    GridExport_Tools::Write_Grid_VTK(Grid_View<float>{&one, 600, 600, 600, 0, 0, 0}, map_cell(), 0, 1, 0, 1, 0, 1,
                                     "huge");
    EXPECT_EQ(GridExport_Tools::Module_Error_State.Message,
              base::pad("Error: grid too large for the file: huge.vts", 132));
    EXPECT_FALSE(fs::exists("huge.vts"));
}

// VTK's own reader, where it is installed: dimensions, points, the active scalars.
TEST_F(VtsTest, VtkReaderTakesTheFile) {
    if (!have_vtk()) MIRVANTE_READER_MISSING("python3-vtk9") << "python3-vtk9 is not installed; VTK read-back skipped";
    const std::vector<float> v = ramp(120, 0.5f);
    GridExport_Tools::Write_Grid_VTK(GridExport_Tools::Contiguous_View(v.data(), 4, 5, 6), map_cell(), 0, 1, 0, 1, 0, 1,
                                     "dens");
    const float one = 1.0f;
    // The inclusive range "0 -1" must also be understood by a real reader, which has to report no
    // points for it.
    GridExport_Tools::Write_Grid_VTK(Grid_View<float>{&one, 3, 0, 2, 0, 0, 0}, map_cell(), 0, 1, 0, 1, 0, 1, "empty");
    std::ofstream("check.py") << R"(import vtk
r = vtk.vtkXMLStructuredGridReader(); r.SetFileName("dens.vts"); r.Update()
g = r.GetOutput(); s = g.GetPointData().GetScalars()
assert tuple(g.GetDimensions()) == (4, 5, 6), g.GetDimensions()
assert g.GetNumberOfPoints() == 120
assert s is not None and s.GetName() == "density"
assert [s.GetValue(i) for i in range(120)] == [0.5 * i for i in range(120)]
e = vtk.vtkXMLStructuredGridReader(); e.SetFileName("empty.vts"); e.Update()
assert e.GetOutput().GetNumberOfPoints() == 0
)";
    // A failed assert ends the script with a nonzero status. The relative file names resolve
    // because the fixture made the scratch folder the working directory, which the child process
    // inherits.
    EXPECT_EQ(std::system("/usr/bin/python3 check.py"), 0);
}

}  // namespace
