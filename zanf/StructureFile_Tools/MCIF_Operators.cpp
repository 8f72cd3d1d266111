// The magnetic CIF reader: operator and centring rows into the group's operator list.
#include <cmath>
#include <iostream>
#include <string>

#include "base/Round.h"

#include "zanf/Numeric_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"

namespace StructureFile_Tools {

using namespace mcif_detail;
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;

namespace {

// Removes the row's leading word, which is not part of the operator. A row with nothing after it
// gives an empty string, which the callers then report as a missing time inversion.
std::string drop_first_word(std::string_view row) {
    std::string t = ltrim(row);
    std::size_t b = t.find(' ');
    return b == std::string::npos ? std::string() : ltrim(t.substr(b));
}

// Turns a moment text into one the position reader understands: "mx,-my,mz" becomes "x,-y,z".
std::string no_m(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != 'm' && c != ' ') r += c;
    return r;
}

// For a symmetry operator the result is 1 for a proper rotation and -1 when it includes an
// inversion or a mirror.
int det3(const Rot3& r) {
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

int nearest(float v) { return base::nint(v); }

std::string cut40(std::string_view s) { return std::string(s.substr(0, std::min<std::size_t>(40, s.size()))); }

bool time_error(std::string_view row) {
    Set_StructureFile_Error(" Error reading the time inversion in line: " + rtrim(row));
    return false;
}

// The position part read into a rotation and translation; a rejected text stops the stage.
bool read_position(std::string_view text, std::string_view row, Rot3& rot, Vec3& trans) {
    // The reader reports through the Err_SpaceGroup flag, so the flag has to be looked at right
    // after the call.
    SpaceGroup_Tools::Read_SymOp_Text_Check(text, 1, rot, trans);
    if (SpaceGroup_Tools::Err_SpaceGroup) {
        Set_StructureFile_Error(" Error reading the symmetry operator in line: " + rtrim(row));
        return false;
    }
    return true;
}

// The counterpart of read_position for moment texts, which have a matrix but no translation. The
// text must have lost its "m" letters beforehand.
bool read_moment(std::string_view text, std::string_view row, Rot3& rot) {
    SpaceGroup_Tools::Read_SymOp_Text_Check(text, 1, rot, false);
    if (SpaceGroup_Tools::Err_SpaceGroup) {
        Set_StructureFile_Error(" Error reading the symmetry operator in line: " + rtrim(row));
        return false;
    }
    return true;
}

Rot3 scaled(const Rot3& r, int f) {
    Rot3 m = r;
    for (auto& row : m)
        for (int& v : row) v *= f;
    return m;
}

}  // namespace

// The moment text of a matrix: the position text of the matrix with each letter after "m".
std::string mcif_moment_text(const Rot3& m) {
    // The zero translation keeps numbers for shifts out of the text: a matrix written "-x,y,-z"
    // comes out as "-mx,my,-mz".
    std::string t = rtrim(SpaceGroup_Tools::SymOp_To_Text(m, Vec3{}));
    std::string r;
    for (char c : t) {
        if (c == 'x' || c == 'y' || c == 'z') r += 'm';
        r += c;
    }
    return cut40(r);
}

// Fills the four parallel operator lists, from which Complete_MCIF_Group later works. Rows with
// the time sign after the last comma are split there; moment matrices come from the file or are
// derived from the rotation. The operators of the first centring come first, followed by one block
// for each further centring. An unreadable row reports an error and returns, leaving Multiplicity
// and the rows decoded so far in the record.
void Decode_MCIF_Operators(const MCIF_Scan_Record& scan, Mag_Group_Record& group) {
    const int n_cent = static_cast<int>(scan.Cent_Rows.size());
    // In this case the rows contain only position and time sign, and with fewer than two centring
    // rows there is nothing to multiply by.
    const bool simple = scan.Cent_Without_Moment && n_cent < 2 && scan.Num_Symop_Rows > 0;
    if (simple) {
        const int n = scan.Num_Symop_Rows;
        group.Multiplicity = n;
        group.SYMOPSYMB.assign(static_cast<std::size_t>(n), std::string());
        group.SYMOP.assign(static_cast<std::size_t>(n), {});
        group.Moment_Op_Texts.assign(static_cast<std::size_t>(n), std::string());
        group.Moment_Ops.assign(static_cast<std::size_t>(n), {});
        std::cout << "  Decoding symmetry operators 1" << std::endl;
        for (int i = 0; i < n; ++i) {
            const std::string& row = scan.Op_Rows[static_cast<std::size_t>(i)];
            std::string line = rtrim(drop_first_word(row));
            // The last comma separates the time sign from the position: "-x,y+1/2,-z,-1" gives
            // "-x,y+1/2,-z" and -1.
            std::size_t c = line.rfind(',');
            int s = 0;
            if (c == std::string::npos || !read_int(line.substr(c + 1), s)) {
                time_error(row);
                return;
            }
            auto& op = group.SYMOP[static_cast<std::size_t>(i)];
            auto& mop = group.Moment_Ops[static_cast<std::size_t>(i)];
            mop.Time_Sign = static_cast<float>(s);
            group.SYMOPSYMB[static_cast<std::size_t>(i)] = cut40(line.substr(0, c));
            group.Moment_Op_Texts[static_cast<std::size_t>(i)] = cut40(line);
            if (!read_position(line.substr(0, c), row, op.ROT_MATRIX, op.TRANS_VECTOR)) return;
            // A moment is an axial vector: its matrix carries det(R) and the time inversion.
            mop.Rotation = scaled(op.ROT_MATRIX, s * det3(op.ROT_MATRIX));
        }
        return;
    }
    // Rows of the magnetic operator loop take precedence; the plain ones are used when there are
    // none.
    const int n = scan.Num_Magn_Op_Rows != 0 ? scan.Num_Magn_Op_Rows : scan.Num_Symop_Rows;
    // The lists are sized for all centrings at once, 4 operators and 2 centrings giving 8 places.
    // Without centring rows the factor is 1, not 0.
    group.Multiplicity = n_cent != 0 ? n * n_cent : n;
    const auto total = static_cast<std::size_t>(group.Multiplicity);
    group.SYMOPSYMB.assign(total, std::string());
    group.SYMOP.assign(total, {});
    group.Moment_Op_Texts.assign(total, std::string());
    group.Moment_Ops.assign(total, {});
    for (int i = 0; i < n; ++i) {
        const std::string& row = scan.Op_Rows[static_cast<std::size_t>(i)];
        std::string line = drop_first_word(row);
        std::size_t w = line.find(' ');
        // The first word holds position and time sign; whatever follows the blank is the moment
        // part.
        std::string pos = cut40(line.substr(0, w));
        std::size_t c = pos.rfind(',');
        int s = 0;
        if (c == std::string::npos || !read_int(pos.substr(c + 1), s)) {
            time_error(row);
            return;
        }
        auto& op = group.SYMOP[static_cast<std::size_t>(i)];
        auto& mop = group.Moment_Ops[static_cast<std::size_t>(i)];
        mop.Time_Sign = static_cast<float>(s);
        pos = pos.substr(0, c);
        group.SYMOPSYMB[static_cast<std::size_t>(i)] = pos;
        if (!read_position(pos, row, op.ROT_MATRIX, op.TRANS_VECTOR)) return;
        std::string moment = w == std::string::npos ? std::string() : ltrim(line.substr(w));
        if (!is_blank(moment)) {
            // A moment text from the file is used as it stands. Its matrix is not multiplied by
            // the time sign, because it already describes the complete action on the moment.
            std::string word = moment.substr(0, moment.find(' '));
            group.Moment_Op_Texts[static_cast<std::size_t>(i)] = cut40(word);
            if (!read_moment(no_m(word), row, mop.Rotation)) return;
        } else {
            // Without a moment text the matrix follows from the rotation, as in the simple case,
            // and the text is then written from the matrix so that the two agree.
            mop.Rotation = scaled(op.ROT_MATRIX, nearest(mop.Time_Sign) * det3(op.ROT_MATRIX));
            group.Moment_Op_Texts[static_cast<std::size_t>(i)] = mcif_moment_text(mop.Rotation);
        }
    }
    // The first centring row is taken to be the identity, whose operators are the n already
    // decoded. A single row therefore needs no further work.
    if (n_cent < 2) return;
    // k runs on through all centrings: with n = 4, the second centring fills places 4 to 7 and the
    // third 8 to 11.
    int k = n;
    for (int j = 1; j < n_cent; ++j) {
        const std::string& row = scan.Cent_Rows[static_cast<std::size_t>(j)];
        std::string line = drop_first_word(row);
        line = line.substr(0, line.find(' '));
        std::size_t c = line.rfind(',');
        int tc = 0;
        if (c == std::string::npos || !read_int(line.substr(c + 1), tc)) {
            time_error(row);
            return;
        }
        Rot3 rot{};
        Vec3 t{};
        // Only the translation of the centring is used below; the rotation is read because the
        // reader delivers both.
        if (!read_position(line.substr(0, c), row, rot, t)) return;
        for (int m = 0; m < n; ++m, ++k) {
            auto& op = group.SYMOP[static_cast<std::size_t>(k)];
            auto& mop = group.Moment_Ops[static_cast<std::size_t>(k)];
            const auto& src = group.SYMOP[static_cast<std::size_t>(m)];
            const auto& msrc = group.Moment_Ops[static_cast<std::size_t>(m)];
            op.ROT_MATRIX = src.ROT_MATRIX;
            // The sum can leave the cell and is brought back: 3/4 + 1/2 is stored as 1/4.
            for (int q = 0; q < 3; ++q) op.TRANS_VECTOR[q] = Numeric_Tools::Reduce_Into_Cell(src.TRANS_VECTOR[q] + t[q]);
            // The centring's time sign has to act on the matrix and on Time_Sign alike. With tc =
            // -1 an operator of sign -1 becomes one of sign 1, and its moment matrix is reversed.
            mop.Rotation = scaled(msrc.Rotation, tc);
            mop.Time_Sign = static_cast<float>(tc) * msrc.Time_Sign;
            // The translation and possibly the moment differ from the source operator, so both
            // texts are written anew instead of copied.
            group.SYMOPSYMB[static_cast<std::size_t>(k)] = cut40(SpaceGroup_Tools::SymOp_To_Text(op.ROT_MATRIX, op.TRANS_VECTOR));
            group.Moment_Op_Texts[static_cast<std::size_t>(k)] = mcif_moment_text(mop.Rotation);
        }
    }
}

}  // namespace StructureFile_Tools
