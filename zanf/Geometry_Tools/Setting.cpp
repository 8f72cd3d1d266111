// An atom list described in another setting of its group: positions transformed, completed
// by lattice translations in a larger cell, split into orbits of the new group.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

namespace Geometry_Tools {
namespace {

constexpr std::string_view INVERSION_FAILED_MESSAGE = "Inversion Matrix Failed on: Change_Setting_SG";
// Letters appended to the label for the second and later orbits into which one old site splits.
constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz";
const std::string DEBUG_FILE = "similar_debug.lis";

// One position line of the debug listing (101 characters).
std::string position_line(int j, const std::string& base_label, const Vec3& from, const Vec3& to) {
    std::string out = base::fmt_I(j, 4) + "  Atom: " + base::pad(base_label, Atom_Tools::Label_Length) + " at (";
    detail::append_f3(out, from, 8, 4);
    out += ") trasform to (";
    detail::append_f3(out, to, 8, 4);
    out += ")";
    return out;
}

// The debug listing, when asked for: the listing of one call, created anew and written whole,
// put in place on every return (it ends where the call ends). One that cannot be written
// keeps an earlier listing and, when the call reported nothing else, sets the error state.
class Debug_Listing {
public:
    explicit Debug_Listing(bool on) {
        if (!on) return;
        const int u = Text_Tools::Free_Logical_Unit();
        // Having no free unit is reported as EMFILE, so it takes the same path as a failed open.
        const int status = u <= 0 ? EMFILE : base::open_unit(u, DEBUG_FILE, base::OpenMode::Whole);
        if (status != 0) {
            failed(status);
            return;
        }
        // Set only after a successful open. While it is 0, write does nothing and the destructor
        // has nothing to close, so callers need not test whether the listing is on.
        unit_ = u;
        write("  Debugging SIMILAR calculations  ");
        write("  ============================== ");
        write("");
    }
    ~Debug_Listing() {
        if (unit_ <= 0) return;
        if (const int status = base::close_unit(unit_); status != 0) failed(status);
    }
    // A copy would close the same unit a second time.
    Debug_Listing(const Debug_Listing&) = delete;
    Debug_Listing& operator=(const Debug_Listing&) = delete;
    void write(std::string_view line) const {
        if (unit_ > 0) base::write_line(unit_, line);
    }

private:
    static void failed(int status) {
        // The first error wins: a listing that fails must not hide the reason why the calculation
        // itself failed.
        if (!Geom_Error_Flag) set_geom_error(" Error writing the file: " + DEBUG_FILE + " (" + base::status_text(status) + ")");
    }
    int unit_ = 0;
};

// Atoms are gathered in this form first, because their number is known only after all sites have
// been split, and the atom list is allocated once with the final size.
struct New_Atom {
    std::string label;
    Vec3 x{};
};

}  // namespace

// Each position x becomes Si (x - origin), reduced into the cell. The output list is emptied
// before anything else, so a return on error leaves no atoms from an earlier call.
void Change_Setting_SG(const SpaceGroup_Record& group, const Atom_Tools::Site_Orbit_Set& sites, const Mat3& matrix,
                       const Vec3& origin, Atom_Set& atoms, std::optional<std::string_view> convention,
                       std::optional<bool> debug) {
    atoms.ATOM.clear();
    atoms.ATOM.shrink_to_fit();
    atoms.N_ATOMS = 0;

    // "IT"/"it": the columns of the matrix are the new basis vectors; otherwise its rows.
    const std::string code = convention ? base::cut(*convention, 2) : std::string();
    // From here on the columns of S are the new basis vectors, whichever convention came in. Only
    // the first two characters count and mixed case such as "It" is not recognised, so it is read
    // as rows.
    const Mat3 S = code == "it" || code == "IT" ? matrix : Vector3D_Tools::mat_transpose(matrix);
    Mat3 Si{};
    int singular = 0;
    Vector3D_Tools::Invert_Matrix_3x3(S, Si, singular);
    if (singular != 0) {
        set_geom_error(INVERSION_FAILED_MESSAGE);
        return;
    }
    // Created after the singularity test, so that error return leaves an earlier listing
    // untouched.
    const Debug_Listing listing(debug.has_value());
    // The determinant is the volume of the new cell in units of the old one: 2 means a doubled
    // cell, which needs extra positions to fill it.
    const float d = std::fabs(Vector3D_Tools::Determinant_3x3(S));

    std::vector<Vec3> translations;
    // The margin keeps rounding in the determinant from making a cell of equal volume look larger.
    if (d > 1.0001f) {
        int nc[3];
        for (int c = 0; c < 3; ++c) {
            const float big = std::max({std::fabs(S[0][c]), std::fabs(S[1][c]), std::fabs(S[2][c])});
            // At least one step is taken along each axis. A matrix diag(2, 1, 1) gives nc = (1, 1,
            // 1), hence 2 * 2 * 2 - 1 = 7 translations; the zero vector is left out because the
            // untranslated positions are already there. Surplus translations do no harm, as
            // repeated positions are dropped later.
            nc[c] = std::max(base::nint(big) - 1, 1);
        }
        for (int i = 0; i <= nc[0]; ++i)
            for (int j = 0; j <= nc[1]; ++j)
                for (int k = 0; k <= nc[2]; ++k)
                    if (i != 0 || j != 0 || k != 0) translations.push_back({float(i), float(j), float(k)});
    }
    const int m = static_cast<int>(translations.size());

    // The stated number of positions is limited to those stored, so that loops over POS stay in
    // range.
    auto count_of = [](const Atom_Tools::Site_Orbit& site) {
        return std::clamp(site.N_POS, 0, static_cast<int>(site.POS.size()));
    };
    int m_max = 0;
    for (const Atom_Tools::Site_Orbit& site : sites.SITE) m_max = std::max(m_max, count_of(site));
    // The upper limit of positions per site for the filling step: with at most 4 positions per
    // site and a doubled cell it is 2 * 4 * 2 = 16.
    const int K = base::trunc_int(static_cast<float>(2 * m_max) * d);
    const int n_sites = std::clamp(sites.N_SITES, 0, static_cast<int>(sites.SITE.size()));
    const long long N = static_cast<long long>(n_sites) * K;
    if (N < 1) {
        set_geom_error(" Error allocating PL for " + base::fmt_I(K, 8) + " values");
        return;
    }

    const int GM = std::clamp(group.GENERAL_MULTIPLICITY, 0, static_cast<int>(group.SYMOP.size()));
    std::vector<New_Atom> found;
    try {
        // The positions of one site and their orbit numbers; they grow as a site needs (a
        // site can hold more positions than K when the new cell is less than half the old).
        std::vector<Vec3> pos;
        std::vector<int> tag;
        for (int s = 0; s < n_sites; ++s) {
            const Atom_Tools::Site_Orbit& site = sites.SITE[s];
            const int n = count_of(site);
            // A site without positions has no label and nothing to transform.
            if (n < 1) continue;
            // The label of the first position without its suffix serves for the whole site:
            // "Fe1_3" gives "Fe1".
            const std::string first = site.LABELS.empty() ? std::string() : base::trim(site.LABELS[0]);
            const std::size_t u = first.find('_');
            const std::string base_label =
                base::cut(u == std::string::npos ? first : first.substr(0, u), Atom_Tools::Label_Length);

            pos.clear();
            for (int j = 0; j < n; ++j) {
                const Vec3 p = detail::mat_vec(Si, detail::sub(site.POS[j], origin));
                // The listing shows the transformed position before it is reduced into the cell;
                // the reduced one is stored.
                listing.write(position_line(j + 1, base_label, site.POS[j], p));
                pos.push_back(Numeric_Tools::Reduce_Into_Cell(p));
            }
            if (d > 1.0f && m > 0) {
                bool full = static_cast<int>(pos.size()) >= K;
                for (int j = 0; j < n && !full; ++j)
                    for (int t = 0; t < m && !full; ++t) {
                        // The translation is applied in the old axes, before the matrix, so the
                        // result is Si (x + t - origin), the same formula as above for a shifted
                        // atom.
                        const Vec3 v = detail::sub(translations[t], origin);
                        const Vec3 vx = {v[0] + site.POS[j][0], v[1] + site.POS[j][1], v[2] + site.POS[j][2]};
                        const Vec3 w = Numeric_Tools::Reduce_Into_Cell(detail::mat_vec(Si, vx));
                        bool dup = false;
                        // Different translations often lead to the same point of the new cell.
                        // Points whose coordinate differences add up to less than 0.002 count as
                        // one.
                        for (const Vec3& q : pos)
                            if (std::fabs(w[0] - q[0]) + std::fabs(w[1] - q[1]) + std::fabs(w[2] - q[2]) < 0.002f) {
                                dup = true;
                                break;
                            }
                        if (dup) continue;
                        pos.push_back(w);
                        listing.write(position_line(static_cast<int>(pos.size()), base_label, site.POS[j], w));
                        full = static_cast<int>(pos.size()) >= K;
                    }
            }
            const int count = static_cast<int>(pos.size());
            // The first position represents orbit 1 and keeps the plain label.
            found.push_back({base_label, pos[0]});

            tag.assign(static_cast<std::size_t>(count), 0);
            int orbit = 0;
            // Every position without a number opens a new orbit and passes its number on to all
            // positions that the group's operators reach from it, up to a lattice vector. Orbits
            // are thus numbered in the order of their first members, which the loop below depends
            // on.
            for (int p = 0; p < count; ++p) {
                if (tag[p] != 0) continue;
                tag[p] = ++orbit;
                for (int k = 0; k < GM; ++k) {
                    const Vec3 y = Numeric_Tools::Reduce_Into_Cell(SpaceGroup_Tools::Apply_SymOp(group.SYMOP[k], pos[p]));
                    for (int q = 0; q < count; ++q)
                        if (tag[q] == 0 &&
                            SpaceGroup_Tools::Is_Lattice_Vector_Letter(detail::sub(pos[q], y), group.LATTICE_LETTER))
                            tag[q] = orbit;
                }
            }
            int seen = 1, letter = 0;
            for (int p = 1; p < count; ++p) {
                // The first tag above seen marks the first member of the next orbit. Tags 1, 1, 2,
                // 2, 3 for "Fe1" give Fe1 from the first position, Fe1a from the third and Fe1b
                // from the fifth.
                if (tag[p] <= seen) continue;
                const std::string label = base::cut(base_label + std::string(1, LETTERS[letter]), Atom_Tools::Label_Length);
                found.push_back({label, pos[p]});
                letter = (letter + 1) % 26;
                ++seen;
            }
        }
    } catch (const std::bad_alloc&) {
        base::stop_program();
    }

    const int A = static_cast<int>(found.size());
    bool failed = false;
    Atom_Tools::Allocate_Atom_List(A, atoms, &failed);
    if (failed) {
        listing.write("  Error on Allocate_Atom_List for " + base::fmt_I(A, 4) + " atoms");
        return;
    }
    std::vector<Vec3> orbit(192);
    for (int k = 0; k < A; ++k) {
        Atom_Tools::Atom_Record& atom = atoms.ATOM[k];
        atom.LABEL = base::trim(found[k].label);
        atom.X = found[k].x;
        int mult = 0;
        SpaceGroup_Tools::Point_Orbit(atom.X, group, mult, orbit);
        atom.MULT = mult;
        // The occupancy is the site multiplicity over the general one, for example 4 / 8 = 0.5. It
        // is worked out anew for the new group; the sites passed in supply only positions and
        // labels.
        atom.OCC = static_cast<float>(mult) / static_cast<float>(group.GENERAL_MULTIPLICITY);
    }
}

}  // namespace Geometry_Tools
