/*
 * Exports density grids as binary .pgrid or .ggrid files or as VTK structured grids, and writes
 * the symmetry-expanded contents of a cell as a PDB file. Each writer adds the extension to the
 * trimmed name, opens an Output_File, sends the content strictly from front to back and ends with
 * finish, which puts the file in place. Grid sizes are checked before the file is opened, because
 * the formats store counts as 32-bit integers. Failures are not returned but left in
 * Module_Error_State; the writers do not reset it, so a caller clears it beforehand and looks at
 * it afterwards.
 */
#include "zanf/GridExport_Tools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools/Basics.h"

namespace GridExport_Tools {

static_assert(std::endian::native == std::endian::little, "the grid files are written little-endian as in memory");

void Clear_Error() {
    Module_Error_State.Flag = false;
    Module_Error_State.Message.assign(Error_Message_Length, ' ');
}

// The message always has the full fixed length, blank-padded, and a new message replaces the one
// before.
void set_error(std::string_view message) {
    Module_Error_State.Flag = true;
    Module_Error_State.Message = base::pad(base::cut(message, Error_Message_Length), Error_Message_Length);
}

namespace {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;

constexpr std::size_t Buffer_Bytes = 1 << 20;

// Some failures set no errno; EIO then stands in, so that a failure never yields status 0. Callers
// set errno to 0 before the operation, otherwise an old value could be reported as the cause.
int cause() { return errno > 0 ? errno : EIO; }

// One output file written whole: the bytes go front to back, through a large buffer, into a
// new file beside the target, which is renamed over it only once every write, the flush, the
// sync and the close succeeded; until then an earlier file stays as it was. A target that is
// a device or a pipe is written as it comes. Any failure removes the new file and reports
// "Error writing the file: " with its cause.
class Output_File {
public:
    explicit Output_File(std::string name) : name_(std::move(name)) {}
    // Clears up whatever finish has not completed. After a successful finish both f_ and temp_ are
    // empty and nothing happens; in other cases the stream is closed and the temporary file
    // removed.
    ~Output_File() {
        if (f_) std::fclose(f_);
        if (!temp_.empty()) base::remove_file(temp_);
    }
    bool open() {
        struct stat st {};
        mode_t mode = 0;
        int status = 0;
        // An existing target that is not a regular file gets no temporary file, since a rename
        // would replace the device or pipe itself. A directory is refused.
        if (::stat(name_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            // Renaming needs write permission for the folder only, so a write-protected file would
            // be replaced without complaint. This test refuses it before anything is created.
            status = S_ISDIR(st.st_mode) ? EISDIR : 0;
        } else if (::access(name_.c_str(), F_OK) == 0 && ::access(name_.c_str(), W_OK) != 0) {
            status = cause();
        } else {
            // The finished file takes the earlier file's mode, or the one a new file gets.
            mode = base::replacement_mode(name_);
            errno = 0;
            // The temporary file lies in the target's own folder because a rename works only
            // within one file system. For "map.vts" its name begins with ".map.vts.".
            std::string prefix(1, '.');
            prefix.append(base::file_part(name_)).push_back('.');
            const auto temp = base::make_temp_file_in(base::folder_part(name_), prefix);
            if (!temp || ::chmod(temp->c_str(), mode) != 0) status = cause();
            // Recorded even if chmod failed, so that the destructor removes the file in that case
            // too.
            if (temp) temp_ = *temp;
        }
        if (status == 0) {
            errno = 0;
            f_ = std::fopen(temp_.empty() ? name_.c_str() : temp_.c_str(), "wb");
            if (!f_) status = cause();
        }
        if (status != 0) {
            set_error("Error opening the file: " + name_ + " (" + base::status_text(status) + ")");
            return false;
        }
        buffer_ = std::make_unique<char[]>(Buffer_Bytes);
        // setvbuf has to come before the first write, and the buffer must live as long as the
        // stream uses it. It is a member, and the destructor closes the stream before the members
        // are released.
        std::setvbuf(f_, buffer_.get(), _IOFBF, Buffer_Bytes);
        return true;
    }
    // After the first failure all further writes are skipped and status_ keeps the first cause.
    // Writers can therefore send everything without checking and learn the outcome from finish.
    // open must have succeeded before.
    void bytes(const void* p, std::size_t n) {
        errno = 0;
        if (status_ == 0 && n > 0 && std::fwrite(p, 1, n, f_) != n) status_ = cause();
    }
    void text(std::string_view s) { bytes(s.data(), s.size()); }
    void line(std::string_view s) {
        text(s);
        text("\n");
    }
    // Writes the bytes of v as they lie in memory, so the argument type fixes the width in the
    // file. This is why callers spell out std::int32_t or float.
    template <class T>
    void value(T v) {
        bytes(&v, sizeof v);
    }
    // Closes the file and puts it in place; on any failure the target stays as it was and the
    // error state names the cause.
    void finish() {
        errno = 0;
        // The order matters: buffered data must reach the system before fsync can force it to
        // disk, and only a complete, closed file may take the target's name. fsync is left out
        // when writing directly to a device or pipe, which need not support it.
        if (status_ == 0 && std::fflush(f_) != 0) status_ = cause();
        if (status_ == 0 && !temp_.empty() && ::fsync(fileno(f_)) != 0) status_ = cause();
        errno = 0;
        // The stream is closed even after an earlier failure, but the earlier cause is kept.
        // fclose ends the stream whatever it returns, so f_ is reset to keep the destructor from
        // closing it again.
        if (std::fclose(f_) != 0 && status_ == 0) status_ = cause();
        f_ = nullptr;
        errno = 0;
        if (status_ == 0 && !temp_.empty() && !base::rename_file(temp_, name_)) status_ = cause();
        // After the rename nothing is left to remove. On failure the name stays set and the
        // destructor deletes the temporary file.
        if (status_ == 0) temp_.clear();
        if (status_ != 0) set_error("Error writing the file: " + name_ + " (" + base::status_text(status_) + ")");
    }

private:
    std::string name_;
    std::string temp_;  // the new file beside the target ("" for a device or a pipe)
    std::FILE* f_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    int status_ = 0;
};

// Negative extents count as zero, which makes the grid empty instead of giving negative sizes.
int extent(int n) { return n < 0 ? 0 : n; }

// The grid values in element order, first index fastest, written in blocks.
template <class T>
void write_values(Output_File& out, const Grid_View<T>& g) {
    const int n1 = extent(g.n1), n2 = extent(g.n2), n3 = extent(g.n3);
    if (n1 == 0 || n2 == 0 || n3 == 0) return;
    // With strides 1, n1 and n1 * n2 the values lie in memory exactly in file order and go out in
    // one call. Any other stride needs the gathering loop below.
    if (g.s1 == 1 && g.s2 == n1 && g.s3 == static_cast<std::ptrdiff_t>(n1) * n2) {
        out.bytes(g.data, sizeof(T) * static_cast<std::size_t>(n1) * n2 * n3);
        return;
    }
    // Counted in elements: 2^20 / 4 / 4 = 65536 for float, which makes 256 KiB a block. clear
    // keeps the reserved memory, so the vector is not allocated again.
    constexpr std::size_t chunk = Buffer_Bytes / sizeof(T) / 4;
    std::vector<T> gathered;
    gathered.reserve(chunk);
    for (int k = 0; k < n3; ++k)
        for (int j = 0; j < n2; ++j)
            for (int i = 0; i < n1; ++i) {
                gathered.push_back(g(i, j, k));
                if (gathered.size() == chunk) {
                    out.bytes(gathered.data(), sizeof(T) * gathered.size());
                    gathered.clear();
                }
            }
    // Writes the last, partly filled block; if the count came out even, bytes does nothing for
    // zero length.
    out.bytes(gathered.data(), sizeof(T) * gathered.size());
}

// Common writer for both value types. The header is 16 bytes of integers, 80 bytes of title with
// its newline, 32 bytes of integers and 24 bytes of cell data, so the values begin at byte 152.
// Readers rely on these positions, so the title is always cut or padded to 79 characters.
template <class T>
void save_grid(const Grid_View<T>& grid, const CellMetrics_Tools::Cell_Type& cell, std::string_view title,
               std::string_view name, std::string_view code) {
    const std::string_view kind_code = base::trim_view(code);
    // Only "P" or "p" selects .pgrid; any other code, an empty one included, gives .ggrid. The
    // same choice sets the first integer after the title.
    const bool pgrid = kind_code == "P" || kind_code == "p";
    const std::string file = std::string(base::trim_view(name)) + (pgrid ? ".pgrid" : ".ggrid");
    const int n1 = extent(grid.n1), n2 = extent(grid.n2), n3 = extent(grid.n3);
    const long long n = static_cast<long long>(n1) * n2 * n3;
    // The element count is stored as a 32-bit integer. Testing it before open means that a grid
    // that is too large touches no file.
    if (n > std::numeric_limits<std::int32_t>::max()) {
        set_error("Error: grid too large for the file: " + file);
        return;
    }
    Output_File out(file);
    if (!out.open()) return;
    for (std::int32_t v : {3, 0, 0, 0}) out.value(v);
    out.text(base::pad(base::cut(title, 79), 79));
    out.text("\n");
    for (std::int32_t v : {pgrid ? 1 : 0, 0, 1, 3, n1, n2, n3, static_cast<int>(n)}) out.value(v);
    for (int i = 0; i < 3; ++i) out.value(static_cast<float>(cell.cell[i]));
    for (int i = 0; i < 3; ++i) out.value(static_cast<float>(cell.ang[i]));
    write_values(out, grid);
    out.finish();
}

// Real(w.d) and Integer(w): the house fixed-point and integer fields (w asterisks when the
// number does not fit).
std::string real_field(float v, int w, int d) {
    std::string s;
    base::append_F(s, v, w, d);
    return s;
}

// Text(w): right-justified, a longer text keeps its first w characters.
std::string text_field(std::string_view s, std::size_t w) {
    if (s.size() >= w) return std::string(s.substr(0, w));
    return std::string(w - s.size(), ' ') + std::string(s);
}

// Component r is row r of the matrix times (x, y, z). It serves the grid points and the PDB atoms
// alike, both with Cr_Orth_cel, which takes cell fractions to Cartesian coordinates.
Vec3 cartesian(const Mat3& m, float x, float y, float z) {
    return {(m[0][0] * x + m[0][1] * y) + m[0][2] * z, (m[1][0] * x + m[1][1] * y) + m[1][2] * z,
            (m[2][0] * x + m[2][1] * y) + m[2][2] * z};
}

}  // namespace

void Save_Density_Grid(const Density_Grid& values, const CellMetrics_Tools::Cell_Type& cell, std::string_view title,
                       std::string_view name, std::string_view code) {
    // The view is a local copy, so setting its extents to zero leaves the caller's grid as it is.
    // The result is then a file with a header, zero extents and no values.
    Grid_View<float> v = values.view();
    // A vector shorter than its extents cannot back the view.
    if (static_cast<long long>(extent(v.n1)) * extent(v.n2) * extent(v.n3) >
        static_cast<long long>(values.values.size()))
        v.n1 = v.n2 = v.n3 = 0;
    save_grid(v, cell, title, name, code);
}

void Save_Density_Grid(const Grid_View<float>& grid, const CellMetrics_Tools::Cell_Type& cell, std::string_view title,
                       std::string_view name, std::string_view code) {
    save_grid(grid, cell, title, name, code);
}

void Save_Density_Grid_dp(const Grid_View<double>& grid, const CellMetrics_Tools::Cell_Type& cell,
                          std::string_view title, std::string_view name, std::string_view code) {
    save_grid(grid, cell, title, name, code);
}

// Writes an XML header followed by two raw blocks, first the points and then the densities. Each
// block is preceded by its length in bytes as a 32-bit integer.
void Write_Grid_VTK(const Grid_View<float>& grid, const CellMetrics_Tools::Cell_Type& cell, float xmin, float xmax,
                    float ymin, float ymax, float zmin, float zmax, std::string_view name) {
    const std::string file = std::string(base::trim_view(name)) + ".vts";
    const int na = extent(grid.n1), nb = extent(grid.n2), nc = extent(grid.n3);
    const long long n = static_cast<long long>(na) * nb * nc;
    // The largest number in the file is the density offset 12 * n + 4, so the limit is n =
    // 178956970. The byte counts 12 * n and 4 * n are smaller and then fit as well.
    if (12 * n + 4 > std::numeric_limits<std::int32_t>::max()) {
        set_error("Error: grid too large for the file: " + file);
        return;
    }
    Output_File out(file);
    if (!out.open()) return;
    // Extents are first and last point index, not counts: ten points along an axis read "0 9".
    const std::string ext = "0 " + std::to_string(na - 1) + " 0 " + std::to_string(nb - 1) + " 0 " +
                            std::to_string(nc - 1) + "\">";
    out.line("<?xml version=\"1.0\"?>");
    out.line("<VTKFile byte_order=\"LittleEndian\" version=\"0.1\" type=\"StructuredGrid\">");
    out.line("<StructuredGrid WholeExtent=\"" + ext);
    out.line("<Piece Extent=\"" + ext);
    out.line("<Points>");
    out.line("<DataArray NumberOfComponents=\"3\" offset=\"0\" type=\"Float32\" Name=\"points\" format=\"appended\"/>");
    out.line("</Points>");
    // "Scalars" (capital S) is the attribute name readers take the active scalars from.
    out.line("<PointData Scalars=\"density\">");
    // Offsets count from the byte after the underscore. The points take 4 bytes of length and 12
    // per point, so a grid of 10 * 10 * 10 has its density at offset 12004.
    out.line("<DataArray NumberOfComponents=\"1\" offset=\"" + std::to_string(12 * n + 4) +
             "\" type=\"Float32\" Name=\"density\" format=\"appended\"/>");
    out.line("</PointData>");
    out.line("</Piece>");
    out.line("</StructuredGrid>");
    out.line("<AppendedData encoding=\"raw\">");
    // The underscore marks where the raw data start. No line break may be written between it and
    // the data, or all offsets would be wrong.
    out.text("_");
    out.value(static_cast<std::int32_t>(12 * n));
    const float dx = xmax - xmin, dy = ymax - ymin, dz = zmax - zmin;
    const float fa = static_cast<float>(na), fb = static_cast<float>(nb), fc = static_cast<float>(nc);
    const Mat3& m = cell.Cr_Orth_cel;
    // The first index runs fastest, in the same order as in write_values, so that the n-th point
    // belongs to the n-th density.
    for (int k = 0; k < nc; ++k) {
        // The range is divided by the number of points, not by the number of intervals, so the
        // upper limit itself is not reached: 0 to 1 with four points gives 0, 0.25, 0.5 and 0.75.
        const float z = zmin + (static_cast<float>(k) * dz) / fc;
        for (int j = 0; j < nb; ++j) {
            const float y = ymin + (static_cast<float>(j) * dy) / fb;
            for (int i = 0; i < na; ++i) {
                const float x = xmin + (static_cast<float>(i) * dx) / fa;
                const Vec3 p = cartesian(m, x, y, z);
                out.bytes(p.data(), sizeof(float) * 3);
            }
        }
    }
    out.value(static_cast<std::int32_t>(4 * n));
    write_values(out, grid);
    out.text("\n");
    out.line("</AppendedData>");
    out.line("</VTKFile>");
    out.finish();
}

void Write_PDB_File(const CellMetrics_Tools::Cell_Type& cell, const SpaceGroup_Tools::SpaceGroup_Record& group,
                    const Atom_Tools::Atom_Set& atoms, std::string_view name) {
    const std::string file = std::string(base::trim_view(name)) + ".pdb";
    Output_File out(file);
    if (!out.open()) return;
    out.line("TITLE     pdb (protein data bank) file generated by ZANFLIB");
    // The symbol goes to columns 56-66 after a blank, and m to 67-70, where readers take them.
    out.line("CRYST1" + real_field(cell.cell[0], 9, 3) + real_field(cell.cell[1], 9, 3) +
             real_field(cell.cell[2], 9, 3) + real_field(cell.ang[0], 7, 2) + real_field(cell.ang[1], 7, 2) +
             real_field(cell.ang[2], 7, 2) + " " + text_field(base::trim_view(base::cut(group.HM_SYMBOL, 11)), 11) +
             base::fmt_I(group.GENERAL_MULTIPLICITY, 4));
    out.line("ORIGX1      1.000000  0.000000  0.000000        0.00000");
    out.line("ORIGX2      0.000000  1.000000  0.000000        0.00000");
    out.line("ORIGX3      0.000000  0.000000  1.000000        0.00000");
    // SCALE holds the inverse direction, from Cartesian coordinates to cell fractions, hence
    // Orth_Cr_cel here and Cr_Orth_cel for the atoms. The shift column is zero because both
    // systems share their origin.
    for (int r = 0; r < 3; ++r)
        out.line("SCALE" + std::to_string(r + 1) + "    " + real_field(cell.Orth_Cr_cel[r][0], 10, 6) +
                 real_field(cell.Orth_Cr_cel[r][1], 10, 6) + real_field(cell.Orth_Cr_cel[r][2], 10, 6) + "     " +
                 real_field(0.0f, 10, 5));

    // Operators used: the identity stands first and is represented by the reduced position.
    const int m = std::max(1, std::min<int>(group.GENERAL_MULTIPLICITY, static_cast<int>(group.SYMOP.size())));
    std::vector<Vec3> kept;
    kept.reserve(static_cast<std::size_t>(m));
    // Limited to the atoms really stored, whatever N_ATOMS says.
    const int n_atoms = std::min<int>(atoms.N_ATOMS, static_cast<int>(atoms.ATOM.size()));
    long long serial = 0;
    std::string rec;
    for (int a = 0; a < n_atoms; ++a) {
        const Atom_Tools::Atom_Record& atom = atoms.ATOM[static_cast<std::size_t>(a)];
        kept.clear();
        const Vec3 p1 = Numeric_Tools::Reduce_Into_Cell(atom.X);
        kept.push_back(p1);
        for (int k = 1; k < m; ++k) {
            const Vec3 q =
                Numeric_Tools::Reduce_Into_Cell(SpaceGroup_Tools::Apply_SymOp(group.SYMOP[static_cast<std::size_t>(k)], p1));
            // An atom on a special position is reached by several operators but must appear once.
            // At the origin, for example, an inversion leads back to the same point and the image
            // is dropped. The comparison is made on reduced fractions.
            const bool seen = std::any_of(kept.begin(), kept.end(), [&](const Vec3& p) {
                const float d = std::fabs(q[0] - p[0]) + std::fabs(q[1] - p[1]) + std::fabs(q[2] - p[2]);
                return d < 1.0e-6f;
            });
            if (!seen) kept.push_back(q);
        }
        const std::string symbol = base::pad(atom.CHEM_SYMBOL, 2);
        // Right-justified in five columns after the serial number, "Fe" ends in column 16; the 14
        // blanks that follow bring x to column 31, where the format expects it.
        const std::string atom_name = text_field(base::trim_view(symbol), 5);
        for (const Vec3& p : kept) {
            const Vec3 c = cartesian(cell.Cr_Orth_cel, p[0], p[1], p[2]);
            rec.assign("ATOM  ");
            // The serial number runs on over all atoms and their images, starting from 1.
            base::append_I(rec, ++serial, 5);
            rec += atom_name;
            rec.append(14, ' ');
            base::append_F(rec, c[0], 8, 3);
            base::append_F(rec, c[1], 8, 3);
            base::append_F(rec, c[2], 8, 3);
            // Occupancy 1.00 and temperature factor 0.00 are fixed text; the atom's own values are
            // not exported. The ten blanks that follow put the symbol in columns 77-78.
            rec += "  1.00  0.00";
            rec.append(10, ' ');
            rec += symbol;
            out.line(rec);
        }
    }
    // Without this call the destructor would discard the temporary file and the target would not
    // change.
    out.finish();
}

}  // namespace GridExport_Tools
