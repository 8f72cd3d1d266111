// Twin laws: the keyword file reader and the listing that makes the final matrices.
#include <cmath>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Diffractometer_Tools.h"
#include "zanf/Diffractometer_Tools/Internal.h"
#include "zanf/Geometry_Tools.h"

namespace Diffractometer_Tools {
namespace {

using Vector3D_Tools::Inverse_3x3;
using Vector3D_Tools::mat_product;
using Vector3D_Tools::mat_transpose;

// Where the lines of the law come from: a unit or a line image.
class Line_Source {
public:
    // Reads a twin law from keyword lines into a Twin_Law_Record, then lists it and turns the
    // input matrices into the final ones acting on (hkl). Line_Source hides whether lines come
    // from a unit or from memory. Read_Twin_Law fills the record and must come first;
    // Write_Twin_Law then replaces the matrices of types 2 and 3 in place, so the record differs
    // before and after the listing. Errors are left in the module's error flag and message, which
    // both functions clear on entry.
    Line_Source(std::optional<int> unit, const StructureFile_Tools::File_Lines* lines) : unit_(unit), lines_(lines) {}
    // 0 with a line, < 0 at the end, > 0 on a read error.
    int next(std::string& line) {
        // The unit wins when both sources are given.
        if (unit_) {
            ++count_;
            return base::read_line(*unit_, line);
        }
        // The smaller of the stated and the actual number of lines, so a too large nlines cannot
        // index past the vector.
        const int n = std::min<int>(lines_->nlines, static_cast<int>(lines_->line.size()));
        if (index_ >= n) return -1;
        line = lines_->line[index_++];
        return 0;
    }
    // Lines requested from the unit, including the one that failed, for the error message. Lines
    // from memory are not counted, as they cannot give a read error.
    int count() const { return count_; }

private:
    std::optional<int> unit_;
    // Not owned: the line image must outlive this object.
    const StructureFile_Tools::File_Lines* lines_;
    int index_ = 0;
    int count_ = 0;
};

std::string row_text(const Mat3& m, int i) {
    std::string s;
    for (int j = 0; j < 3; ++j) s += base::fmt_F(m[i][j], 10, 5);
    return s;
}

}  // namespace

void Read_Twin_Law(Twin_Law_Record& twin, bool& ok, std::optional<int> unit,
                   const StructureFile_Tools::File_Lines* lines) {
    // ok stays false until the very end, so each early return reports failure without setting it.
    // Errors raised inside the loop, apart from a read error, also leave N_Twins at its previous
    // value.
    Clear_Diffractometer_Error();
    ok = false;
    if (!unit && !lines) {
        detail::set_error(TWIN_NO_SOURCE_MESSAGE);
        return;
    }
    twin.Name = " No-name ";
    twin.Twin_Typ = 0;
    // Domains that get no line of their own keep the identity; type 4 relies on this for its first
    // domain.
    for (Mat3& m : twin.Twin_Mat) m = Vector3D_Tools::IDENTITY_3;
    int n = 0;
    Line_Source source(unit, lines);
    std::string raw;
    bool read_error = false;
    for (;;) {
        const int st = source.next(raw);
        // Running out of lines ends the law just as TWIN_end does.
        if (st < 0) break;
        if (st > 0) {
            // The domains read so far are kept and counted, but the law is incomplete.
            detail::set_error(" => Error reading in the input file, at line: " + base::fmt_I(source.count(), 5));
            read_error = true;
            break;
        }
        const std::string line = base::adjustl(base::cut(raw, Twin_Line_Length));
        if (line.empty() || line[0] == '!' || line[0] == '#') continue;
        // Keywords are matched on exactly eight characters, with case; the arguments start at the
        // ninth. "TWIN_rot 0 0 1 120" gives the key TWIN_rot and the arguments " 0 0 1 120".
        const std::string key = line.substr(0, std::min<std::size_t>(8, line.size()));
        const std::string args = line.size() > 8 ? line.substr(8) : std::string();
        if (key == "TWIN_end") break;
        if (key == "TWIN_nam") {
            twin.Name = base::trim(base::cut(args, Twin_Name_Length));
            continue;
        }
        const bool domain_line = key == "TWIN_rot" || key == "TWIN_uma" || key == "TWIN_mat";
        if (key == "TWIN_typ") {
            int typ = 0;
            if (base::read_free(args, typ) != 0) {
                detail::set_error(" => Error reading the TWIN law file, item: TWIN_typ");
                return;
            }
            if (typ < 1 || typ > 4) {
                detail::set_error(TWIN_ILLEGAL_TYPE_MESSAGE);
                return;
            }
            twin.Twin_Typ = typ;
            // Domain 1 is the reference and has no line, so the next domain read becomes number 2:
            // two TWIN_rot lines give N_Twins = 3. The type line must therefore come before the
            // domain lines, whose count it would otherwise reset.
            if (typ == 4) n = 1;
            continue;
        }
        // Unknown keywords are passed over without an error.
        if (!domain_line) continue;
        // Tested before n is raised, which keeps the index n - 1 inside the arrays below.
        if (n >= Max_Twin_Domains) {
            detail::set_error(TWIN_TOO_MANY_MESSAGE);
            return;
        }
        const std::string item_error = " => Error reading the TWIN law file, item: " + key;
        if (key == "TWIN_rot") {
            float v[4] = {};
            if (base::read_free_array(args, v, 4) != 0) {
                detail::set_error(item_error);
                return;
            }
            // n is raised after the numbers have been read, so a bad line does not claim a domain.
            ++n;
            twin.Twin_Axis[n - 1] = {v[0], v[1], v[2]};
            twin.Twin_Ang[n - 1] = v[3];
            twin.Twin_Mat[n - 1] = CellMetrics_Tools::Axis_Rotation_Matrix(twin.Twin_Axis[n - 1], v[3]);
            // The inverse of a rotation is its transpose.
            twin.Twin_Matinv[n - 1] = mat_transpose(twin.Twin_Mat[n - 1]);
        } else if (key == "TWIN_uma") {
            float v[3] = {};
            if (base::read_free_array(args, v, 3) != 0) {
                detail::set_error(item_error);
                return;
            }
            ++n;
            Geometry_Tools::Rotation_XYZ_Angles({v[0], v[1], v[2]}, twin.Twin_Mat[n - 1]);
            twin.Twin_Matinv[n - 1] = mat_transpose(twin.Twin_Mat[n - 1]);
            // The axis and angle are derived from the matrix, so this form also fills what the
            // type 4 listing prints.
            Geometry_Tools::Rotation_Axis_Angle(twin.Twin_Mat[n - 1], twin.Twin_Axis[n - 1], twin.Twin_Ang[n - 1]);
        } else {
            float v[9] = {};
            if (base::read_free_array(args, v, 9) != 0) {
                detail::set_error(item_error);
                return;
            }
            ++n;
            Mat3& m = twin.Twin_Mat[n - 1];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) m[i][j] = v[3 * i + j];
            // A general matrix need not be a rotation, so a true inverse is needed. The axis and
            // angle are not set for this form.
            twin.Twin_Matinv[n - 1] = Inverse_3x3(m);
        }
    }
    twin.N_Twins = n;
    if (read_error) return;
    // A single domain is accepted without a type; with two or more, the type decides how the
    // matrices are to be read.
    if (twin.Twin_Typ == 0 && n >= 2) {
        detail::set_error(TWIN_TYPE_UNKNOWN_MESSAGE);
        return;
    }
    ok = true;
}

void Write_Twin_Law(Twin_Law_Record& twin, int unit, const Cell_Type* cell) {
    // The input is printed before the second switch overwrites the matrices, so the listing shows
    // both forms. For type 3, call this once per law read: a second call would take the final
    // matrices for axis directions.
    Clear_Diffractometer_Error();
    auto put = [unit](std::string_view s) { base::write_line(unit, s); };
    put("");
    put("    INFORMATION GIVEN IN THE TWIN-LAW COMMANDS");
    put("    ------------------------------------------");
    put("");
    put(" => Name of the twin-law: " + base::trim(twin.Name));
    switch (twin.Twin_Typ) {
        case 1:
            put(" => Type of the twin-law:  TWIN_typ=1 ");
            put("         The domains contributing to an observation have indices      ");
            put("         obtained from the input (h,k,l) by multiplying the vector    ");
            put("         (hkl) by the matrix P, so (hkl)n = P (hkl) {n=1, ndomains}   ");
            put("         The domains contributing to each observation are those that  ");
            put("         give integer indices (hkl)n after applying the matrix P.     ");
            put("         The new indices are (hkl)n.                                  ");
            break;
        case 2:
            put(" => Type of the twin-law:  TWIN_typ=2 ");
            put("         The input indices are given w.r.t. the super-lattice. It is   ");
            put("         supposed that a sub-lattice exist and the orientation of the  ");
            put("         superlattice could have different orientational domains.      ");
            put("         Each domain is entered as a matrix relating the superlattice  ");
            put("         direct cell to the parent sub-lattice.                        ");
            break;
        case 3:
            put(" => Type of the twin-law:  TWIN_typ=3 ");
            put("         The input indices correspond to the first domain. The orientation ");
            put("         of the first domain with respect to a cartesian frame is given    ");
            put("         by the user as well as for the other domains.                     ");
            put("         Each domain is given by the orientation in the Cartesian frame    ");
            put("         of each cell parameter a, b, c. Only the direction is needed.      ");
            break;
        case 4:
            put(" => Type of the twin-law:  TWIN_typ=4 ");
            put("         The input indices correspond to the first domain. The orientation       ");
            put("         of the n-domain (n/=1) is obtained by a rotation matrix for which       ");
            put("         only the direction in the Busing-Levy cartesian frame attached to the   ");
            put("         crystal and the value of the angle are given. The program calculates    ");
            put("         the Cartesian vectors  z1(n)= U R(n) B h for h indices corresponding to ");
            put("         all equivalent reflections plus those that have a close value of        ");
            put("         d-spacing. If |z1(n)-z1(1)| < delta the corresponding indices may       ");
            put("         contribute to the total intensity.                                      ");
            put("          ");
            break;
        default:
            break;
    }
    put(" => Number of matrices describing the twin-law: " + base::fmt_I(twin.N_Twins, 3));
    // The printed count is the one in the record, but the loops stop at the size of the arrays.
    const int n = std::min(twin.N_Twins, Max_Twin_Domains);
    const std::string pad19(19, ' ');
    if (twin.Twin_Typ == 4) {
        // Starts at 2 because the first domain is the reference. Type 4 then returns with its
        // matrices unchanged.
        for (int k = 2; k <= n; ++k) {
            put("");
            put(" => Input axis and angle for domain Number: " + base::fmt_I(k, 3));
            std::string l = "            [uvw]=[";
            for (float x : twin.Twin_Axis[k - 1]) l += base::fmt_F(x, 10, 5);
            put(l + "]   ang=" + base::fmt_F(twin.Twin_Ang[k - 1], 10, 5));
            put("    Rotation matrix: ");
            for (int i = 0; i < 3; ++i) put(pad19 + row_text(twin.Twin_Mat[k - 1], i));
        }
        return;
    }
    for (int k = 1; k <= n; ++k) {
        put(" => Input matrix for domain Number: " + base::fmt_I(k, 3));
        for (int i = 0; i < 3; ++i) put(pad19 + row_text(twin.Twin_Mat[k - 1], i));
    }
    switch (twin.Twin_Typ) {
        case 1:
            // Type 1 matrices already act on (hkl); just the inverses are computed.
            for (int k = 0; k < n; ++k) twin.Twin_Matinv[k] = Inverse_3x3(twin.Twin_Mat[k]);
            break;
        case 2: {
            // Taken before the loop, whose first pass turns Twin_Mat[0] into the identity. Each
            // domain becomes its matrix times the inverse of the first: diag(2,1,1) followed by
            // diag(1,2,1) gives diag(0.5,2,1) for domain 2.
            const Mat3 q = Inverse_3x3(twin.Twin_Mat[0]);
            for (int k = 0; k < n; ++k) {
                twin.Twin_Mat[k] = mat_product(twin.Twin_Mat[k], q);
                twin.Twin_Matinv[k] = Inverse_3x3(twin.Twin_Mat[k]);
            }
            break;
        }
        case 3: {
            // Cell lengths and metric tensors are needed here; without them the input has been
            // listed but the matrices are left as read.
            if (!cell) {
                detail::set_error(TWIN_CELL_NEEDED_MESSAGE);
                return;
            }
            Mat3 t{};
            for (int k = 0; k < n; ++k) {
                // Row j: the cell length of axis j along the given direction of that axis.
                Mat3 a{};
                for (int j = 0; j < 3; ++j) {
                    const Vec3 row = twin.Twin_Mat[k][j];
                    const float l = Vector3D_Tools::norm(row);
                    // Just the direction of the row counts: (0,0,2) for an axis of 5 becomes
                    // (0,0,5). A zero row stays zero instead of being divided by its length.
                    for (int c = 0; c < 3; ++c) a[j][c] = l > 0.0f ? cell->cell[j] * row[c] / l : 0.0f;
                }
                // The rows of t are the reciprocal axes of the first domain. They are set in the
                // first pass and used for the later domains, so domain 0 must come first.
                if (k == 0) t = mat_product(cell->GR, a);
                // Element (i, j) is direct axis i of domain k times reciprocal axis j of the first
                // domain. Multiplying by the indices in the first domain gives those of the same
                // reciprocal vector in domain k, and for k = 0 the identity if the given
                // directions agree with the cell angles.
                twin.Twin_Mat[k] = mat_product(mat_product(cell->GD, mat_transpose(Inverse_3x3(a))), mat_transpose(t));
                twin.Twin_Matinv[k] = Inverse_3x3(twin.Twin_Mat[k]);
            }
            break;
        }
        // A single domain without a type is listed with the matrices as read.
        default:
            break;
    }
    put(" => Final direct and inverse matrices acting on (hkl): ");
    for (int k = 1; k <= n; ++k) {
        put(" => Matrices for domain Number: " + base::fmt_I(k, 3));
        for (int i = 0; i < 3; ++i)
            put("         " + row_text(twin.Twin_Mat[k - 1], i) + "     " + row_text(twin.Twin_Matinv[k - 1], i));
    }
}

}  // namespace Diffractometer_Tools
