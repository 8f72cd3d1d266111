// The three descriptions of one group of the database: annotated, binary records, terse text.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/MagGroupDB_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace MagGroupDB_Tools {

namespace {

using SpaceGroup_Tools::Rot3;
using SpaceGroup_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;

// Writes one magnetic group from the loaded tables in three forms: an annotated listing, a run of
// binary records and a terse text. Each writer first passes usable, then holds a FamilyNames
// object while it formats, which picks hexagonal names for BNS numbers 143 to 194, the trigonal
// and hexagonal groups. All three take their strings from the same helpers. Type 4 groups get a
// second, OG description; other types are written once. Only the annotated listing can carry the
// Wyckoff positions to another setting. Table numbers are 1-based, while local matrices and
// vectors are 0-based.
bool hexagonal_family(int g) { return bns_number_pair(1, g) >= 143 && bns_number_pair(1, g) <= 194; }

// The operator numbers of a group index its own family's name list, so the names must not
// follow whatever group the space-group module built last: the flag is set for the call
// and given back afterwards.
class FamilyNames {
public:
    // Saves the module-wide flag before the body changes it, so the destructor can restore it on
    // every way out of the scope. The object has to outlive each call that formats an operator.
    explicit FamilyNames(int g) : saved_(SpaceGroup_Tools::Hexagonal_Axes) {
        SpaceGroup_Tools::Hexagonal_Axes = hexagonal_family(g);
    }
    ~FamilyNames() { SpaceGroup_Tools::Hexagonal_Axes = saved_; }
    // A copy would restore the flag a second time, possibly after another group had set it.
    FamilyNames(const FamilyNames&) = delete;
    FamilyNames& operator=(const FamilyNames&) = delete;

private:
    bool saved_;
};

// Counts within their extents, so that no list runs past its array (a read that stopped
// part-way leaves the later groups unwritten).
bool counts_fit(int g) {
    // The site count has to be checked before the loop below uses it as an index limit.
    if (n_ops(g) > Max_Ops || n_bns_lattice(g) > Max_Lattice || n_wyckoff(g) > Max_Sites) return false;
    // The OG lattice is read for type 4 groups only, so its count is tested only for them.
    if (magtype(g) == 4 && n_og_lattice(g) > Max_Lattice) return false;
    for (int j = 1; j <= n_wyckoff(g); ++j)
        if (wyckoff_npos(j, g) > Max_Pos) return false;
    return true;
}

// The gate of all three writers. On refusal the message goes to unit 6, not to the caller's unit,
// and nothing else is written.
bool usable(int g, const char* routine) {
    // The order matters: counts_fit indexes the tables with g, so the loaded flag and the range
    // 1..Num_Groups are tested first.
    if (magdb_loaded && g >= 1 && g <= Num_Groups && counts_fit(g)) return true;
    base::write_line(6, std::string(" => Magnetic group number out of range in ") + routine + "!");
    return false;
}

// Three numerators share one denominator: (1, 0, 1, 2) gives (0.5, 0, 0.5). The casts come before
// the division, which would otherwise truncate 1/2 to 0.
Vec3 fraction(int a, int b, int c, int d) {
    const float den = static_cast<float>(d);
    return {static_cast<float>(a) / den, static_cast<float>(b) / den, static_cast<float>(c) / den};
}

// Cutting comes before trimming, so blanks left at the end by the cut are removed too.
std::string cut_trim(const std::string& s, std::size_t n) { return base::trim(base::cut(s, n)); }

// Names one operator from its point number, time reversal and translation. The result depends on
// the axis flag, so the caller must hold a FamilyNames object.
std::string seitz(int point, int time_rev, const Vec3& t) {
    // The hexagonal list has 24 names and the other 48, so number 30 is valid without hexagonal
    // axes and unnamed with them.
    const int limit = SpaceGroup_Tools::Hexagonal_Axes ? 24 : 48;
    if (point >= 1 && point <= limit) return cut_trim(SpaceGroup_Tools::Seitz_Symbol_Text(point, time_rev, t), 30);
    // A number outside the list has no name.
    std::string s = SpaceGroup_Tools::Seitz_Symbol_Text(1, time_rev, t);
    // The text of operator 1 serves as a template: its first two characters become "(?", and the
    // rest still shows the time reversal and translation of the real operator.
    return cut_trim("(?" + s.substr(2), 30);
}

struct Labels {
    std::string bns, og, uni;  // trimmed
};

// Full: the 12-character number fields as stored; otherwise trimmed.
Labels labels(int g, bool full) {
    Labels l;
    const std::string bn = full ? base::pad(bns_number(g), 12) : base::trim(bns_number(g));
    const std::string on = full ? base::pad(og_number(g), 12) : base::trim(og_number(g));
    l.bns = base::cut("BNS:" + bn + " " + base::trim(bns_symbol(g)), 34);
    l.og = base::cut(" OG:" + on + " " + base::trim(og_symbol(g)), 34);
    l.uni = base::cut("UNI:" + base::trim(uni_symbol(g)), 34);
    return l;
}

// One position of a Wyckoff site written as an operator: rot and t give the coordinates, mom the
// matrix that acts on the moment.
struct Item {
    Rot3 rot{}, mom{};
    Vec3 t{};
};

// Both settings share the count n_ops(g), so k runs over the same range whichever table is read.
std::string op_text(bool og, int k, int g) {
    if (og)
        return seitz(og_op_point(k, g), og_op_time_rev(k, g),
                     fraction(og_op_transl(1, k, g), og_op_transl(2, k, g), og_op_transl(3, k, g),
                              og_op_transl_denom(k, g)));
    return seitz(bns_op_point(k, g), bns_op_time_rev(k, g),
                 fraction(bns_op_transl(1, k, g), bns_op_transl(2, k, g), bns_op_transl(3, k, g),
                          bns_op_transl_denom(k, g)));
}

// Each lattice vector has its own denominator; the tables take the component first, then the
// vector, then the group.
Vec3 lattice_vector(bool og, int v, int g) {
    if (og) return fraction(og_lattice(1, v, g), og_lattice(2, v, g), og_lattice(3, v, g), og_lattice_denom(v, g));
    return fraction(bns_lattice(1, v, g), bns_lattice(2, v, g), bns_lattice(3, v, g), bns_lattice_denom(v, g));
}

int lattice_count(bool og, int g) { return og ? n_og_lattice(g) : n_bns_lattice(g); }

// Reads position p of site j from the BNS or the OG tables. The references pick the tables once,
// so both settings go through the same index shift from 1-based tables to 0-based matrices.
Item position(bool og, int p, int j, int g) {
    Item it;
    auto& rot = og ? og_wyck_rot : bns_wyck_rot;
    auto& mom = og ? og_wyck_moment : bns_wyck_moment;
    auto& tr = og ? og_wyck_transl : bns_wyck_transl;
    auto& den = og ? og_wyck_transl_denom : bns_wyck_transl_denom;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            it.rot[r - 1][c - 1] = rot(r, c, p, j, g);
            it.mom[r - 1][c - 1] = mom(r, c, p, j, g);
        }
    it.t = fraction(tr(1, p, j, g), tr(2, p, j, g), tr(3, p, j, g), den(p, j, g));
    return it;
}

std::string position_text(const Item& it) {
    return cut_trim(SpaceGroup_Tools::Mag_SymOp_To_Text(it.rot, it.mom, it.t), 35);
}

// The stored link between the two settings of a group. The writers ask for it for type 4 only,
// where the two descriptions are listed separately.
std::string transformation_text(int g) {
    Rot3 m{};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) m[r - 1][c - 1] = bnsog_point_op(r, c, g);
    const Vec3 o = fraction(bnsog_origin(1, g), bnsog_origin(2, g), bnsog_origin(3, g), bnsog_origin_denom(g));
    return cut_trim(SpaceGroup_Tools::Rot_Trans_Text(m, o), 30);
}

// Shared by the listing and the terse text. Site 2 with 4 positions, multiplicity 8 and letter f
// shows 2, 4 and 8f in fields of 3, 4 and 4 characters, the letter directly after the
// multiplicity.
std::string site_head(int j, int g) {
    return base::fmt_I(j, 3) + ": " + base::fmt_I(wyckoff_npos(j, g), 4) +
           base::fmt_I(wyckoff_multiplicity(j, g), 4) + base::cut(wyckoff_letter(j, g), 1);
}

// ---- Annotated description -----------------------------------------------------------

int round_half_away(float v) { return static_cast<int>(std::lround(v)); }

Mat3 mul(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 3; ++k) s += a[i][k] * b[k][j];
            r[i][j] = s;
        }
    return r;
}

// Takes v as a column vector, the convention in which x_std = T x + o is written; this is why the
// caller's matrix is transposed before use.
Vec3 mul(const Mat3& a, const Vec3& v) {
    Vec3 r{};
    for (int i = 0; i < 3; ++i) r[i] = a[i][0] * v[0] + a[i][1] * v[1] + a[i][2] * v[2];
    return r;
}

Mat3 to_real(const Rot3& m) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = static_cast<float>(m[i][j]);
    return r;
}

// Rounds to the nearest integer instead of casting, because products with an inverted matrix carry
// float noise: 0.9999998 must become 1, and a cast would make it 0.
Rot3 rounded(const Mat3& m) {
    Rot3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = round_half_away(m[i][j]);
    return r;
}

// "(b,a,c; 1/4,0,0)". An integral matrix keeps the shared text; a coefficient with a fraction
// is written as that fraction before its letter ("1/2a+1/2b"), never rounded away.
std::string setting_text(const Mat3& m, const Vec3& o) {
    bool integral = true;
    for (const auto& row : m)
        for (float v : row)
            if (std::fabs(v - std::nearbyint(v)) > 1e-4f) integral = false;
    // The tolerance above lets float noise through as integral, so rounding here only removes that
    // noise.
    if (integral) return cut_trim(SpaceGroup_Tools::Rot_Trans_Text(rounded(m), o, true), 30);
    std::string basis;
    for (int i = 0; i < 3; ++i) {
        std::string row;
        for (int j = 0; j < 3; ++j) {
            const float v = m[i][j];
            if (std::fabs(v) < 1e-4f) continue;
            const char letter = "abc"[j];
            // A coefficient of one shows only its sign: the row (1, -1, 0) builds "+a-b", and the
            // leading plus is dropped below to give "a-b".
            if (std::fabs(std::fabs(v) - 1.0f) < 1e-4f)
                row += (v > 0 ? "+" : "-");
            else
                row += base::trim(Text_Tools::Real_To_Fraction_Text(v));
            row += letter;
        }
        if (!row.empty() && row[0] == '+') row.erase(0, 1);
        // A row whose coefficients were all skipped still needs an entry, or the commas would no
        // longer separate three axes.
        if (row.empty()) row = "0";
        basis += (i ? "," : "") + row;
    }
    // The shared routine formats the origin; its text for the unit matrix is made only to take the
    // part from the semicolon on, so the origin looks the same in both branches.
    const std::string full = SpaceGroup_Tools::Rot_Trans_Text(Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, o, true);
    const std::size_t semi = full.find(';');
    return "(" + basis + full.substr(semi);
}

// Writes to one unit keeping track of the open line, as the listing's closing-line rules
// need it.
class Listing {
public:
    explicit Listing(int unit) : unit_(unit) {}
    void line(const std::string& s) {
        base::write_line(unit_, s);
        open_ = false;
    }
    // Leaves the line unfinished so that further items can follow on it; a later closing() or
    // line() ends it.
    void open(const std::string& s) {
        base::write_no_advance(unit_, s);
        open_ = true;
    }
    void closing() { line("  "); }
    // The caller counts the dashes to suit the title, for example 35 for "Belov-Neronova-Smirnova
    // Description".
    void heading(int dashes, const std::string& title) {
        const std::string rule = "   " + std::string(static_cast<std::size_t>(dashes), '-') + " ";
        line("");
        line(rule);
        line(title);
        line(rule);
        line("");
    }

private:
    int unit_;
    bool open_ = false;
};

// A text in a field of n: right-aligned when shorter, its first n characters when longer.
std::string field(const std::string& s, std::size_t n) {
    const std::string t = base::trim(s);
    return t.size() >= n ? t.substr(0, n) : std::string(n - t.size(), ' ') + t;
}

// The requested change of setting. T, Ti and o are meaningful only when present is true, and Ti is
// the inverse of T.
struct Setting {
    bool present = false;
    // True when T takes new coordinates to standard ones, false when it takes standard coordinates
    // to new ones.
    bool direction = true;
    Mat3 T{}, Ti{};
    Vec3 o{};
};

void operator_list(Listing& out, int g, bool og, const char* label) {
    out.line(label + base::fmt_I(n_ops(g), 3));
    for (int k = 1; k <= n_ops(g); ++k) {
        out.open("   #" + base::fmt_I(k, 3) + ": " + field(op_text(og, k, g), 25));
        // Four operators share a line. With 6 operators this closes after #4 and the call after
        // the loop closes the rest; with 8 that last call still runs, after a line already closed.
        if (k % 4 == 0) out.closing();
    }
    out.closing();
}

// With a unit given each vector has its own line with decimals added; otherwise four share a line.
// A partly filled last line stays open, so the caller has to call closing() afterwards.
void lattice_list(Listing& out, int g, bool og, const char* label, bool unit_given) {
    const int l = lattice_count(og, g);
    out.line(label + base::fmt_I(l, 3));
    for (int k = 1; k <= l; ++k) {
        const Vec3 v = lattice_vector(og, k, g);
        const std::string head =
            "   #" + base::fmt_I(k, 3) + ": " + field(cut_trim(SpaceGroup_Tools::Vector_Fraction_Text(v), 30), 20);
        if (unit_given) {
            out.line(head + "    " + base::fmt_F(v[0], 8, 4) + base::fmt_F(v[1], 8, 4) + base::fmt_F(v[2], 8, 4));
        } else {
            out.open(head);
            if (k % 4 == 0) out.closing();
        }
    }
}

// Lists the positions of every site, carried to the new setting first when s.present is true. The
// stored tables are not changed, since each position is worked on in a local Item.
void wyckoff_list(Listing& out, int g, bool og, const char* label, bool unit_given, const Setting& s) {
    out.line(label + base::fmt_I(n_wyckoff(g), 3));
    const Mat3 I{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int j = 1; j <= n_wyckoff(g); ++j) {
        // Also ends the partly filled line that the lattice list or the previous site may have
        // left open.
        out.closing();
        out.line("   Wyckoff site #" + site_head(j, g));
        for (int p = 1; p <= wyckoff_npos(j, g); ++p) {
            Item it = position(og, p, j, g);
            if (s.present) {
                // x_std = T x + o: the operator (W, t) of the standard setting reads
                // (T^-1 W T, T^-1 (t - (I - W) o)) in the new one, and the reverse for a
                // transformation given from the new setting to the standard one.
                const Mat3 W = to_real(it.rot), M = to_real(it.mom);
                Vec3 t{};
                if (s.direction) {
                    it.rot = rounded(mul(mul(s.Ti, W), s.T));
                    it.mom = rounded(mul(mul(s.Ti, M), s.T));
                    Vec3 d{};
                    for (int i = 0; i < 3; ++i) {
                        float acc = 0.0f;
                        for (int k = 0; k < 3; ++k) acc += (I[i][k] - W[i][k]) * s.o[k];
                        // With T the unit matrix, W the inversion, t = 0 and o = (1/4, 0, 0), acc
                        // is 2 * 1/4 = 1/2 for x, so t becomes (-1/2, 0, 0) before the cell
                        // reduction.
                        d[i] = it.t[i] - acc;
                    }
                    t = mul(s.Ti, d);
                } else {
                    it.rot = rounded(mul(mul(s.T, W), s.Ti));
                    it.mom = rounded(mul(mul(s.T, M), s.Ti));
                    // In this direction o is measured in the new setting, so the shift needs the
                    // already transformed rotation. For the inversion with T the unit matrix and o
                    // = (1/4, 0, 0), it adds 1/2 to x.
                    const Mat3 Wn = to_real(it.rot);
                    const Vec3 tt = mul(s.T, it.t);
                    for (int i = 0; i < 3; ++i) {
                        float acc = 0.0f;
                        for (int k = 0; k < 3; ++k) acc += (I[i][k] - Wn[i][k]) * s.o[k];
                        t[i] = tt[i] + acc;
                    }
                }
                // BNS translations are brought back into the cell; OG translations are kept as
                // calculated and may lie outside it.
                it.t = og ? t : Vec3{Numeric_Tools::Reduce_Into_Cell(t[0]), Numeric_Tools::Reduce_Into_Cell(t[1]),
                                     Numeric_Tools::Reduce_Into_Cell(t[2])};
            }
            const std::string text = position_text(it);
            const std::string head = "   #" + base::fmt_I(p, 3) + ": ";
            if (!unit_given) {
                out.open(head + field(text, 35));
                if (p % 3 == 0) out.closing();
            } else if (og) {
                // OG texts are right-aligned in 35 characters, whereas BNS texts start straight
                // after the number.
                out.line(head + field(text, 35));
            } else {
                out.line(head + text);
            }
        }
    }
}

}  // namespace

// Without a transformation both lattices and operator lists are written; with one, only the
// Wyckoff positions are. A null matrix or a null origin means no transformation, even if the other
// is given.
void write_magnetic_data(int g, std::optional<int> unit, const std::array<std::array<float, 3>, 3>* matrix,
                         const std::array<float, 3>* origin, std::optional<bool> direction,
                         std::optional<std::string_view> setting_text_arg) {
    if (!usable(g, "write_magnetic_data")) return;
    Setting s;
    s.present = matrix != nullptr && origin != nullptr;
    if (s.present) {
        // The caller's rows are the new axes; transposing puts them in columns, so that T acts on
        // column coordinates.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) s.T[i][j] = (*matrix)[j][i];
        int singular = 0;
        Vector3D_Tools::Invert_Matrix_3x3(s.T, s.Ti, singular);
        // A singular matrix is refused here, before the first line goes to the unit and before the
        // axis flag is touched.
        if (singular) {
            base::write_line(6, " => Inversion Matrix Failed in: write_magnetic_data!");
            return;
        }
        s.o = *origin;
    }
    s.direction = direction.value_or(true);
    const bool type4 = magtype(g) == 4;
    std::string code = "BNS";
    // The text counts for type 4 only; other types keep "BNS" and so list their positions. "OG" is
    // padded to "OG " to match below. The comparison is case-sensitive, and a text matching
    // neither code leaves out the Wyckoff lists.
    if (setting_text_arg && type4) code = base::pad(base::cut(*setting_text_arg, 3), 3);
    const bool code_bns = code == "BNS", code_og = code == "OG ";
    // The layout depends on whether a unit was passed, not on its value: passing 6 explicitly
    // gives one item per line, while leaving it out writes several per line to the same unit.
    const bool unit_given = unit.has_value();
    Listing out(unit.value_or(6));
    const FamilyNames names(g);
    const Labels l = labels(g, true);

    out.line(" ");
    out.line("");
    out.line(" Group Ordering Number (BNS): " + base::fmt_I(g, 4));
    out.line("         Magnetic Group type: " + base::fmt_I(magtype(g), 4));
    out.line("      Magnetic Group Symbols: " + base::pad(l.bns, 34) + base::pad(l.og, 34));
    out.line("  UNI Magnetic Group Symbol : " + base::pad(l.uni, 34));

    if (!s.present) {
        if (type4) out.line("       OG-BNS transformation: " + transformation_text(g));
        if (type4)
            out.heading(35, "   Belov-Neronova-Smirnova Description ");
        else
            out.heading(25, "   Common BNS-OG Description ");
        operator_list(out, g, false, type4 ? "   Number of BNS operators: " : "   Number of operators: ");
        lattice_list(out, g, false, type4 ? "  Number of BNS lattice translations: " : "  Number of lattice translations: ",
                     unit_given);
        if (code_bns) {
            out.closing();
            wyckoff_list(out, g, false, type4 ? "  Number of BNS Wyckoff positions: " : "  Number of Wyckoff positions: ",
                         unit_given, s);
        }
        // The setting text selects only the Wyckoff list; the operators and lattice vectors of
        // both settings are written for every type 4 group.
        if (type4) {
            out.closing();
            out.heading(31, "   Opechowski-Guccione Description ");
            operator_list(out, g, true, "   Number of OG operators: ");
            lattice_list(out, g, true, "  Number of OG lattice translations: ", unit_given);
            if (code_og) {
                out.closing();
                wyckoff_list(out, g, true, "  Number of OG Wyckoff positions: ", unit_given, s);
            }
            out.closing();
        }
        return;
    }

    // The line states the transformation applied: (P, o), or for the reverse direction its
    // inverse (T^-1 transposed, -T^-1 o).
    Mat3 shown{};
    Vec3 shown_o = s.o;
    if (s.direction) {
        // In the forward direction the caller's matrix already has the new axes in its rows, as
        // setting_text expects.
        shown = *matrix;
    } else {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) shown[i][j] = s.Ti[j][i];
        const Vec3 v = mul(s.Ti, s.o);
        // Adding 0.0f turns a negative zero into a plain zero before it is formatted. With T the
        // unit matrix and o = (1/4, 0, 0), the origin shown is (-1/4, 0, 0).
        shown_o = {-v[0] + 0.0f, -v[1] + 0.0f, -v[2] + 0.0f};
    }
    const std::string transformation =
        "   The operators are transformed from the standard setting to: " + setting_text(shown, shown_o);
    if (code_bns) {
        out.heading(59, type4 ? "   Belov-Neronova-Smirnova Description in non-standard setting "
                              : "   Common BNS/OG Description in non-standard setting ");
        out.line(transformation);
        out.closing();
        wyckoff_list(out, g, false, type4 ? "  Number of BNS Wyckoff positions: " : "  Number of Wyckoff positions: ",
                     unit_given, s);
    }
    if (type4) {
        if (code_og) {
            out.heading(57, "   Opechowski-Guccione Description in a non-standard setting ");
            out.line(transformation);
            out.closing();
            wyckoff_list(out, g, true, "  Number of OG Wyckoff positions: ", unit_given, s);
        }
        out.closing();
    }
}

// The record order is the format: number, type, three labels, the transformation for type 4, then
// operators, lattice vectors and sites, each list preceded by its count. A reader needs the type
// to know whether the second pass follows.
void Write_Mag_Group_Entry_Binary(int g, int unit) {
    if (!usable(g, "Write_Mag_Group_Entry_Binary")) return;
    const FamilyNames names(g);
    const auto integer = [&](int v) { base::write_record(unit, &v, 4); };
    // Cut and then padded, so each text of a kind has one width: 34 for labels, 30 for operators
    // and vectors, 35 for positions.
    const auto text = [&](const std::string& s, std::size_t n) {
        const std::string f = base::pad(base::cut(s, n), n);
        base::write_record(unit, f.data(), f.size());
    };
    const auto site = [&](int j) {
        // Two 4-byte integers and the letter are packed by hand; a struct with the same members
        // would normally be padded to 12 bytes. An empty letter is stored as a blank.
        unsigned char b[9];
        const int np = wyckoff_npos(j, g), m = wyckoff_multiplicity(j, g);
        std::memcpy(b, &np, 4);
        std::memcpy(b + 4, &m, 4);
        b[8] = static_cast<unsigned char>(wyckoff_letter(j, g).empty() ? ' ' : wyckoff_letter(j, g)[0]);
        base::write_record(unit, b, 9);
    };
    const Labels l = labels(g, true);
    const bool type4 = magtype(g) == 4;
    integer(g);
    integer(magtype(g));
    text(l.bns, 34);
    text(l.og, 34);
    text(l.uni, 34);
    if (type4) {
        const std::string t = transformation_text(g);
        base::write_record(unit, t.data(), t.size());
    }
    // Pass 0 writes the BNS tables and pass 1 the OG tables, which only type 4 reaches.
    for (int d = 0; d < (type4 ? 2 : 1); ++d) {
        const bool og = d == 1;
        integer(n_ops(g));
        for (int k = 1; k <= n_ops(g); ++k) text(op_text(og, k, g), 30);
        integer(lattice_count(og, g));
        for (int v = 1; v <= lattice_count(og, g); ++v)
            text(cut_trim(SpaceGroup_Tools::Vector_Fraction_Text(lattice_vector(og, v, g)), 30), 30);
        integer(n_wyckoff(g));
        for (int j = 1; j <= n_wyckoff(g); ++j) {
            site(j);
            for (int p = 1; p <= wyckoff_npos(j, g); ++p) text(position_text(position(og, p, j, g)), 35);
        }
    }
}

// Follows the same order as the binary records, with a heading and count before each list and one
// item per line. The "(OG)" headings mark the second pass of a type 4 group.
void Write_Mag_Group_Entry(int g, int unit) {
    if (!usable(g, "Write_Mag_Group_Entry")) return;
    const FamilyNames names(g);
    // Trimmed numbers are used here, so the label widths vary from group to group.
    const Labels l = labels(g, false);
    const bool type4 = magtype(g) == 4;
    base::write_line(unit, "Group Number:" + base::fmt_I(g, 5) + " " + base::trim(l.bns) + " " + base::trim(l.og) +
                               base::trim(l.uni));
    base::write_line(unit, "Group Type:" + base::fmt_I(magtype(g), 5));
    if (type4) base::write_line(unit, transformation_text(g));
    for (int d = 0; d < (type4 ? 2 : 1); ++d) {
        const bool og = d == 1;
        base::write_line(unit, std::string(og ? "# Operators (OG) :" : "# Operators:") + base::fmt_I(n_ops(g), 4));
        for (int k = 1; k <= n_ops(g); ++k) base::write_line(unit, op_text(og, k, g));
        base::write_line(unit, std::string(og ? "# Lattice vectors (OG):" : "# Lattice vectors:") +
                                   base::fmt_I(lattice_count(og, g), 4));
        for (int v = 1; v <= lattice_count(og, g); ++v)
            base::write_line(unit, cut_trim(SpaceGroup_Tools::Vector_Fraction_Text(lattice_vector(og, v, g)), 30));
        base::write_line(unit, std::string(og ? "# Wyckoff sites (OG):" : "# Wyckoff sites:") + base::fmt_I(n_wyckoff(g), 4));
        for (int j = 1; j <= n_wyckoff(g); ++j) {
            base::write_line(unit, "Wyckoff site #" + site_head(j, g));
            for (int p = 1; p <= wyckoff_npos(j, g); ++p) base::write_line(unit, position_text(position(og, p, j, g)));
        }
    }
}

}  // namespace MagGroupDB_Tools
