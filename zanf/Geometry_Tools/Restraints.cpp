// The restraints file and the CIF geometry loops of the distance and angle report.
#include <algorithm>
#include <cmath>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifValue.h"

namespace Geometry_Tools::detail {
namespace {

// Records kept for later comparison all have this exact width, so substr calls at fixed columns
// stay inside the string and equal content gives equal strings.
constexpr std::size_t LINE = 132;

std::string line132(std::string_view s) { return base::pad(base::cut(s, LINE), LINE); }

// Cutting as well as padding keeps the following columns in place when a label is longer than its
// field.
std::string field(std::string_view s, std::size_t w) { return base::pad(base::cut(s, w), w); }

// Blank-padded to at least w characters, never cut.
std::string widen(std::string s, std::size_t w) {
    if (s.size() < w) s.resize(w, ' ');
    return s;
}

std::string setnum12(float value, float sigma) { return field(Text_Tools::SetNum_Std(value, sigma), 12); }

// " jjj_klm": the operator in three columns and the digits of nint(t) + 5 ("*" outside 0-9).
std::string cif_code(int j, const Vec3& T) {
    // For example, j = 2 with T = (0, 1, -1) gives the digits 5, 6 and 4, so the code ends in
    // "2_564". No translation reads 555. A component of 5 would need the digit 10 and becomes "*",
    // so each component takes exactly one character.
    std::string code = join({" ", base::fmt_I(j, 3), "_"});
    for (int c = 0; c < 3; ++c) {
        const int digit = base::nint(T[c]) + 5;
        code += digit >= 0 && digit <= 9 ? static_cast<char>('0' + digit) : '*';
    }
    return code;
}

// A label as one CIF value, written as the label itself.
std::string cif_token(std::string_view label) { return Text_Tools::Cif_Value(base::trim(base::adjustl(label)), true); }

// The label in the design's short-label shape (one blank in front, two for a single
// character), never cut, at least w characters.
std::string cif_label_field(std::string_view label, std::size_t w) {
    // A CIF loop separates its values by blanks, so a long label may push the later columns to the
    // right but must not lose characters. With w = 4, "O" becomes "  O " and "Fe1" becomes " Fe1".
    const std::string token = cif_token(label);
    return widen(join({token.size() == 1 ? "  " : " ", token}), w);
}

std::string symmetry_code(int j, const Vec3& T) { return base::trim(SpaceGroup_Tools::Symmetry_Code_Text(j, T)); }

}  // namespace

// Adds the operator's own translation to the extra translation T, because the tables print the
// total shift that goes with the rotation number. With t = (0.5, 0, 0.5) and T = (1, 0, -1) the
// result is (1.5, 0, -0.5). The operator number j counts from 1 and must lie within SYMOP; group_
// must have been set by setup.
Vec3 Report_Extras::full_translation(int j, const Vec3& T) const {
    const Vec3& t = group_->SYMOP[j - 1].TRANS_VECTOR;
    return {T[0] + t[0], T[1] + t[1], T[2] + t[2]};
}

// Prepares either output, both or none, depending on which unit numbers are given; the later calls
// test restraints_ and cif_ to see what to do. Only the address of group is kept, so the record
// must stay alive while neighbour and angle are still being called.
void Report_Extras::setup(const SpaceGroup_Record& group, std::optional<int> restraints_unit,
                          std::optional<int> cif_unit, std::optional<std::string_view> restraints_file,
                          float restraint_dmax, float restraint_min_angle) {
    group_ = &group;
    rdmax_ = restraint_dmax;
    rmin_ = restraint_min_angle;
    // The multiplicity is limited to the operators really stored, which keeps SYMOP[j - 1] in
    // range in the loop below.
    const int m = std::min(group.GENERAL_MULTIPLICITY, static_cast<int>(group.SYMOP.size()));
    if (restraints_unit) {
        ru_ = *restraints_unit;
        const std::string name =
            restraints_file ? base::trim(*restraints_file) : std::string("ZANF_Restraints.tpcr");
        // Written whole: an earlier file stays as it was until the complete file replaces it.
        if (const int status = base::open_unit(ru_, name, base::OpenMode::Whole); status != 0) {
            // A failed open leaves an error message but does not end setup: restraints_ is not
            // switched on here, and the CIF part below still runs.
            set_geom_error(std::string(RESTRAINTS_OPEN_MESSAGE) + name + " (" + base::status_text(status) + ")");
        } else {
            restraints_ = true;
            for (const char* text :
                 {" FILE with lines for soft distance and angle constraints (restraints).",
                  " It is intended to help editing PCR files with restraints by pasting, ",
                  " after correcting the values as wished, to the appropriate lines.  ",
                  " Lines with repeated identical distances have been excluded because symmetry ",
                  " already force a hard constraint.",
                  " Accidental coincidences have also been excluded, check that in list of distances! ", "",
                  " Warning! ", " Symmetry constrained angles have not been eliminated,",
                  " this has to be performed by hand!", ""})
                base::write_line(ru_, text);
            // The rotation numbers are looked up once per operator and reused for each distance
            // and angle. The table has m entries, so the operator numbers passed to neighbour and
            // angle must not exceed m while restraints are on.
            itnum_.assign(static_cast<std::size_t>(std::max(m, 0)), 0);
            // The search range depends on the axes: entries 25 to 36 for hexagonal axes, 1 to 24
            // otherwise.
            const int first = group.HEXAGONAL_AXES ? 25 : 1, last = group.HEXAGONAL_AXES ? 36 : 24;
            for (int j = 1; j <= m; ++j) SpaceGroup_Tools::SEARCHOP(group.SYMOP[j - 1].ROT_MATRIX, first, last, itnum_[j - 1]);
        }
    }
    if (cif_unit) {
        // The CIF unit is only written to. It is neither opened nor closed in this class, so the
        // caller must have it open from here until finish has returned.
        cif_ = true;
        cu_ = *cif_unit;
        const std::string rule = "#=============================================================================#";
        base::write_line(cu_, " ");
        base::write_line(cu_, rule);
        base::write_line(cu_, "#                      UNIT CELL INFORMATION                                  #");
        base::write_line(cu_, rule);
        base::write_line(cu_, "_symmetry_cell_setting                " + Text_Tools::Cif_Value(base::trim_view(group.CRYS_SYSTEM)));
        const auto quoted = [](std::string_view t) { return Text_Tools::Cif_Quoted_Value(base::trim_view(t)); };
        base::write_line(cu_, "_symmetry_space_group_name_H-M       " + quoted(group.HM_SYMBOL));
        base::write_line(cu_, "_symmetry_space_group_name_Hall      " + quoted(group.HALL_SYMBOL));
        base::write_line(cu_, " ");
        // A loop needs rows: without operators the item is left out.
        const int ops = std::min(m, static_cast<int>(group.SYMOPSYMB.size()));
        if (ops > 0) {
            base::write_line(cu_, "loop_");
            base::write_line(cu_, "    _symmetry_equiv_pos_as_xyz   #<--must include 'x,y,z'");
            for (int j = 1; j <= ops; ++j) base::write_line(cu_, quoted(group.SYMOPSYMB[j - 1]));
            base::write_line(cu_, " ");
        }
        base::write_line(cu_, rule);
        base::write_line(cu_, "#                       MOLECULAR GEOMETRY                                    #");
        base::write_line(cu_, rule);
    }
}

// Takes one contact between Li and the image of Lk under operator j and translation T. Nothing is
// written yet: the lines are collected and finish prints them, since the totals that precede the
// lists are known only then.
void Report_Extras::neighbour(std::string_view Li, std::string_view Lk, int j, const Vec3& T, float d, float sigma) {
    if (restraints_ && d <= rdmax_) {
        // The columns are fixed because the duplicate test cuts the record by position: labels at
        // 0-3 and 6-9, rotation number to 14, three translations to 44, five blanks to 49, then
        // distance and sigma from 50. Changing a width here means changing the substr offsets
        // below as well.
        std::string work = field(Li, 4) + "  " + field(Lk, 4);
        base::append_I(work, itnum_[j - 1], 5);
        const Vec3 Tp = full_translation(j, T);
        for (int c = 0; c < 3; ++c) base::append_F(work, Tp[c], 10, 5);
        work += "     ";
        base::append_F(work, d, 7, 4);
        base::append_F(work, sigma, 7, 4);
        work = line132(work);
        const std::string_view a = std::string_view(work).substr(0, 4), b = std::string_view(work).substr(6, 4);
        // Comparing the printed text sets the tolerance: distances count as equal when they agree
        // in four decimals, so 2.01234 and 2.01231 both read 2.0123. The rotation number and the
        // translations are left out of the comparison, which is how symmetry-equivalent contacts
        // drop out.
        const std::string_view tail = std::string_view(work).substr(50);
        bool duplicate = false;
        for (const std::string& stored : dist_) {
            const std::string_view sa = std::string_view(stored).substr(0, 4), sb = std::string_view(stored).substr(6, 4);
            // The pair is matched in both orders, because the same contact turns up once from each
            // of its atoms.
            if (((sa == a && sb == b) || (sa == b && sb == a)) && std::string_view(stored).substr(50) == tail) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate) {
            dist_.push_back(work);
            // One DFIX line goes with each stored distance, so dist_ and dfix_ grow together. The
            // symmetry code follows directly on the second label, the atom that was moved.
            std::string dfix = "DFIX " + base::fmt_F(d, 9, 5) + base::fmt_F(sigma, 9, 5) + "  " + std::string(Li) + "  " +
                               std::string(Lk) + symmetry_code(j, T);
            dfix_.push_back(line132(dfix));
        }
    }
    // The CIF bond list has no distance limit and no duplicate test of its own: each call adds a
    // row. The values must keep the order of the _geom_bond_ names written in finish.
    if (cif_) {
        std::string entry = widen(cif_token(Li), 4) + "  " + widen(cif_token(Lk), 4) + " " + setnum12(d, sigma) +
                            cif_code(j, T) + " ?";
        bonds_.push_back(base::trim(entry));
    }
}

// The heading goes straight to the file, as do the table lines of angle, so it has to be called
// before the angles of that atom.
void Report_Extras::atom_angles(std::string_view Li) {
    if (restraints_)
        base::write_line(ru_, "=> Help for possible angle restraints around atom " + field(Li, Atom_Tools::Label_Length));
}

// Handles the three angles of the triangle formed by Li, A and B. Table lines are written at once,
// while AFIX and CIF lines are held back for finish. aA is listed as Li A B, aB as Li B A, and aO
// with Li in the middle.
void Report_Extras::angle(const Angle_Pair& p) {
    if (restraints_) {
        const int ITA = itnum_[p.jA - 1], ITB = itnum_[p.jB - 1];
        const Vec3 TAp = full_translation(p.jA, p.TA), TBp = full_translation(p.jB, p.TB);
        // True when the atom stands where the list gives it: rotation number 1 and a total shift
        // of practically zero. A shift of (1, 0, 0) sums to 1 and fails the test.
        auto untransformed = [](int it, const Vec3& t) {
            return it == 1 && std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) < 0.001f;
        };
        const bool A_plain = untransformed(ITA, TAp), B_plain = untransformed(ITB, TBp);
        auto line = [&](std::string_view t1, std::string_view t2, std::string_view t3, int i1, int i2, const Vec3& u,
                        const Vec3& v, float angle, float sigma) {
            std::string out = field(t1, 6) + " " + field(t2, 6) + " " + field(t3, 6) + " ";
            base::append_I(out, i1, 3);
            base::append_I(out, i2, 4);
            out += ' ';
            for (int c = 0; c < 3; ++c) base::append_F(out, u[c], 8, 4);
            out += ' ';
            for (int c = 0; c < 3; ++c) base::append_F(out, v[c], 8, 4);
            base::append_F(out, angle, 7, 2);
            base::append_F(out, sigma, 7, 2);
            base::write_line(ru_, out);
        };
        // Keeps a candidate only if no stored line agrees with it up to the first underscore, or
        // over its whole trimmed length if it has none. Angle, sigma and the leading labels
        // therefore decide, and lines that differ only behind that underscore are kept once, in
        // the form that came first.
        auto afix = [&](float angle, float sigma, const std::string& text) {
            const std::string candidate = line132("AFIX " + base::fmt_F(angle, 9, 3) + base::fmt_F(sigma, 9, 3) + text);
            const int u = base::index(candidate, "_");
            const std::size_t L = static_cast<std::size_t>(u > 0 ? u : base::len_trim(candidate));
            for (const std::string& stored : afix_)
                if (stored.compare(0, L, candidate, 0, L) == 0) return;
            afix_.push_back(candidate);
        };
        const std::string Li = base::trim(p.Li);
        const std::string A = base::trim(p.A), B = base::trim(p.B);
        const std::string codeA = symmetry_code(p.jA, p.TA), codeB = symmetry_code(p.jB, p.TB);
        if (p.aA >= rmin_) {
            line(p.Li, p.A, p.B, ITA, ITB, TAp, TBp, p.aA, p.sA);
            afix(p.aA, p.sA, "  " + Li + " " + A + codeA + " " + B + codeB);
        }
        if (p.aB >= rmin_) {
            line(p.Li, p.B, p.A, ITB, ITA, TBp, TAp, p.aB, p.sB);
            afix(p.aB, p.sB, "  " + Li + " " + B + codeB + " " + A + codeA);
        }
        // The first atom of an AFIX line is written here without a symmetry code, so the line is
        // valid only if that atom is untransformed. When A and B both qualify, the angle is listed
        // from either end; when neither does, it is left out of the restraints.
        if (p.aO >= rmin_ && A_plain) {
            line(base::adjustl(p.A), p.Li, p.B, ITA, ITB, TAp, TBp, p.aO, p.sO);
            afix(p.aO, p.sO, " " + A + "  " + Li + " " + B + codeB);
        }
        if (p.aO >= rmin_ && B_plain) {
            line(base::adjustl(p.B), join({" ", p.Li}), p.A, ITB, ITA, TBp, TAp, p.aO, p.sO);
            afix(p.aO, p.sO, " " + B + "  " + Li + " " + A + codeA);
        }
    }
    // The CIF list has its own fixed limit, independent of rmin_: an angle of exactly 45 degrees
    // is not listed. Only the angle with Li in the middle is reported.
    if (cif_ && p.aO > 45.0f) {
        const std::string entry = cif_label_field(p.A_label, 4) + " " + cif_label_field(p.Li, 4) + " " +
                                  cif_label_field(p.B_label, 6) + setnum12(p.aO, p.sO) + " " +
                                  base::trim(cif_code(p.jA, p.TA)) + " " + base::pad(cif_code(p.jB, p.TB), 12) + " ?";
        angles_.push_back(base::trim(entry));
    }
}

// Writes everything collected, with the restraints file first and the CIF loops after it. Each
// part switches its flag off at the end, so a second call does nothing.
void Report_Extras::finish() {
    if (restraints_) {
        auto w = [&](std::string_view s) { base::write_line(ru_, s); };
        w("");
        w("=> Total number of independent distances: " + base::fmt_I(static_cast<long long>(dist_.size()), 5));
        w("   List of possible restraints: ");
        w("");
        w(" At1   At2  ITnum     T1        T2        T3          DIST   SIGMA");
        for (const std::string& s : dist_) w("  " + base::trim(s));
        w("");
        w("   ========================================= ");
        w("   List of possible restraints in CFL format ");
        w("   ========================================= ");
        w("");
        w("");
        w("=> Total number of independent distance restraints: " + base::fmt_I(static_cast<long long>(dfix_.size()), 5));
        for (const std::string& s : dfix_) w(base::trim(s));
        w("");
        w("=> Total number of possible angle restraints: " + base::fmt_I(static_cast<long long>(afix_.size()), 5));
        for (const std::string& s : afix_) w(base::trim(s));
        // The name is fetched while the unit is still open, because the message below is made
        // after the close.
        const std::string name = base::unit_file_name(ru_);
        if (const int status = base::close_unit(ru_); status != 0)
            set_geom_error(std::string(RESTRAINTS_WRITE_MESSAGE) + name + " (" + base::status_text(status) + ")");
        restraints_ = false;
    }
    if (cif_) {
        auto w = [&](std::string_view s) { base::write_line(cu_, s); };
        // An empty list writes no loop header at all, since a CIF loop without values is not
        // valid.
        if (!bonds_.empty()) {
            for (const char* s : {"loop_", "   _geom_bond_atom_site_label_1", "   _geom_bond_atom_site_label_2",
                                  "   _geom_bond_distance", "   _geom_bond_site_symmetry_2", "   _geom_bond_publ_flag"})
                w(s);
            for (const std::string& s : bonds_) w(s);
        }
        if (!angles_.empty()) {
            w("");
            for (const char* s : {"loop_", "   _geom_angle_atom_site_label_1", "   _geom_angle_atom_site_label_2",
                                  "   _geom_angle_atom_site_label_3", "   _geom_angle", "   _geom_angle_site_symmetry_1",
                                  "   _geom_angle_site_symmetry_3", "   _geom_angle_publ_flag"})
                w(s);
            for (const std::string& s : angles_) w(s);
        }
        cif_ = false;
    }
}

// Ends the report without its lists. CIF lines that setup has already written stay in the caller's
// unit, and a later finish finds both flags off.
void Report_Extras::abort() {
    // A file without its summary is not put in place of an earlier one.
    if (restraints_) base::discard_unit(ru_);
    restraints_ = false;
    cif_ = false;
}

}  // namespace Geometry_Tools::detail
