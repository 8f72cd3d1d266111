// The star of the propagation vector (the library's listing and the program's own) and the
// centrosymmetric group of the current group for the internal-agreement statistics.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/KVector_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr float TOLERANCE = 1e-4f;
// The unit of the library's listing; it is held in memory, so no file of the user's folder is
// written or removed.
constexpr int STAR_K_UNIT = 22;
constexpr std::size_t STAR_K_LINE_LENGTH = 256;

void say(const std::string& text) {
    MESSAGE_TEXT = text;
    IO_MODULE::WRITE_INFO(std::string_view(MESSAGE_TEXT).substr(0, static_cast<std::size_t>(base::len_trim(MESSAGE_TEXT))));
}

// The number followed by blanks up to 3 characters, so that what follows stays in one column.
std::string number_in_3(int n) {
    std::string t = std::to_string(n);
    if (t.size() < 3) t.append(3 - t.size(), ' ');
    return t;
}

// The three components in 8 columns with 5 decimals, one blank between them: "[ 0.50000  0.00000  0.00000]".
std::string vector_8_5(const std::array<float, 3>& v) {
    std::string out;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) out += ' ';
        base::append_F(out, v[i], 8, 5);
    }
    return out;
}

// Within 1e-4 of a whole number, on either side.
bool near_integer(double v) { return std::fabs(v - std::nearbyint(v)) < TOLERANCE; }

}  // namespace

void STAR_K_ZANF() {
    // A command file reaches this routine whatever was given: without k and a group there is
    // nothing to list.
    if (!KEYWORD_QVEC || !KEYWORD_SPGR) return;
    KVector_Tools::Group_K_Record record;
    const KVector_Tools::Vec3 k = {QVEC(1), QVEC(2), QVEC(3)};
    KVector_Tools::K_Star(k, SPG, record);
    if (base::open_memory_unit(STAR_K_UNIT) != 0) return;
    KVector_Tools::List_Propagation_Group(record, STAR_K_UNIT);
    base::rewind_unit(STAR_K_UNIT);
    std::string line;
    while (true) {
        IER = base::read_line(STAR_K_UNIT, line);
        if (IER != 0) break;
        say(base::cut(line, STAR_K_LINE_LENGTH));
    }
    base::close_unit(STAR_K_UNIT);
}

void CHECK_EQUIV_K(const MATH_MODULE::OneBased<float, 3>& D, bool /*K_ALONG_AXIS*/, bool& SAME) {
    // D is a vector of the reciprocal lattice when it is integral and has an integral scalar
    // product with every centring vector of the group: this holds for every lattice letter,
    // and the sign of each component counts.
    std::array<double, 3> n{};
    for (int i = 1; i <= 3; ++i) {
        if (!near_integer(D(i))) return;
        n[static_cast<std::size_t>(i - 1)] = std::nearbyint(static_cast<double>(D(i)));
    }
    for (const SpaceGroup_Tools::Vec3& t : SPG.LATT_TRANS) {
        const double product = n[0] * t[0] + n[1] * t[1] + n[2] * t[2];
        if (!near_integer(product)) return;
    }
    SAME = true;
}

void STAR_K_VQ() {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "star_K");
    IO_MODULE::WRITE_INFO("");
    say(" * Qvect : " + base::fmt_F(QVEC(1), 8, 4) + base::fmt_F(QVEC(2), 8, 4) + base::fmt_F(QVEC(3), 8, 4));
    if (NB_SYMM_OP == 0) return;
    IO_MODULE::WRITE_INFO("");
    say("  > List of K vectors:");
    IO_MODULE::WRITE_INFO("");
    say("    [K vectors components are obtained after applying rotationnal components of the");
    say("     symmetry operators of the current space group on input K vector components.]");
    IO_MODULE::WRITE_INFO("");

    const int NB_SYMM_OP_RED = SPG.CENTRE_CODE == 1 ? SPG.NUM_REDUCED_OPS : 2 * SPG.NUM_REDUCED_OPS;
    const int n = std::min({NB_SYMM_OP_RED, NB_SYMM_OP, SYMM_OP_ROT.size()});
    std::vector<std::array<float, 3>> NEW_COORD(static_cast<std::size_t>(std::max(n, 0)));
    for (int NUM = 1; NUM <= n; ++NUM) {
        const MATH_MODULE::Mat3& R = SYMM_OP_ROT(NUM);
        // k is a reciprocal vector: its image is the row vector k R.
        std::array<float, 3>& image = NEW_COORD[static_cast<std::size_t>(NUM - 1)];
        for (int i = 1; i <= 3; ++i)
            image[static_cast<std::size_t>(i - 1)] = QVEC(1) * R(1, i) + QVEC(2) * R(2, i) + QVEC(3) * R(3, i);
        std::string matrix = "     (";
        for (int i = 1; i <= 3; ++i) {
            if (i > 1) matrix += "  ";
            for (int j = 1; j <= 3; ++j) matrix += base::fmt_I(static_cast<long long>(std::trunc(R(i, j))), 3);
        }
        matrix += ")";
        say(std::string(10, ' ') + ". K" + number_in_3(NUM) + " = [" + vector_8_5(image) + "]" + matrix);
    }

    const std::string BRAVAIS = base::adjustl(SPG.CENTRING_TEXT);
    const char letter = BRAVAIS.empty() ? ' ' : BRAVAIS.front();
    const bool k1 = std::fabs(QVEC(1)) > TOLERANCE, k2 = std::fabs(QVEC(2)) > TOLERANCE,
               k3 = std::fabs(QVEC(3)) > TOLERANCE;
    const bool K_ALONG_AXIS = (letter == 'A' && k1 && !k2 && !k3) || (letter == 'B' && !k1 && k2 && !k3) ||
                              (letter == 'C' && !k1 && !k2 && k3);

    IO_MODULE::WRITE_INFO("");
    say("  > Arms of the K star:");
    IO_MODULE::WRITE_INFO("");
    int NB_K = 0;
    for (int NUM = 1; NUM <= n; ++NUM) {
        bool SAME = false;
        const std::array<float, 3>& image = NEW_COORD[static_cast<std::size_t>(NUM - 1)];
        for (int J = 1; J < NUM && !SAME; ++J) {
            const std::array<float, 3>& earlier = NEW_COORD[static_cast<std::size_t>(J - 1)];
            for (int i = 1; i <= 3; ++i)
                DELTA_K(i) = earlier[static_cast<std::size_t>(i - 1)] - image[static_cast<std::size_t>(i - 1)];
            CHECK_EQUIV_K(DELTA_K, K_ALONG_AXIS, SAME);
        }
        if (SAME) continue;
        ++NB_K;
        say(std::string(10, ' ') + ". arm #" + number_in_3(NB_K) + ": K = [" + vector_8_5(image) + "]   (K" +
            std::to_string(NUM) + ")");
    }
    IO_MODULE::WRITE_INFO("");
}

namespace {

struct Respelling {
    std::string_view laue, spaced;
};
constexpr std::array<Respelling, 8> LAUE_RESPELLING = {{
    {"mmm", "m m m"},
    {"4/mmm", "4/m m m"},
    {"-3m", "-3 m"},
    {"-31m", "-3 1 m"},
    {"-3m1", "-3 m 1"},
    {"6/mmm", "6/m m m"},
    {"m-3", "m -3"},
    {"m-3m", "m -3 m"},
}};

// The monoclinic symbol of the lattice letter with 2/m on the unique axis of the current
// symbol: the one of its three axis fields that is not "1" (b for a short symbol).
std::string monoclinic_symbol(const std::string& letter) {
    std::vector<std::string> words;
    const std::string hm = base::trim(SPG.HM_SYMBOL);
    for (std::size_t i = 0; i < hm.size();) {
        while (i < hm.size() && hm[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < hm.size() && hm[i] != ' ') ++i;
        if (i > start) words.push_back(hm.substr(start, i - start));
    }
    if (words.size() == 4) {
        if (words[1] != "1") return letter + " 2/m 1 1";
        if (words[3] != "1" && words[2] == "1") return letter + " 1 1 2/m";
    }
    return letter + " 1 2/m 1";
}

}  // namespace

void CREATE_CENTRIC_SG(std::string_view laue_class) {
    const std::string laue = base::trim(laue_class);
    SG_LAUE = base::cut(laue, 8);
    for (const Respelling& r : LAUE_RESPELLING)
        if (laue == r.laue) SG_LAUE = std::string(r.spaced);
    const std::string letter = base::trim(UNIT_CELL.LATTICE);
    std::string symbol = base::trim(SPG.HM_SYMBOL);
    if (letter != "R") {
        // Every monoclinic group would otherwise become b unique ("L 2/m").
        symbol = SG_LAUE == "2/m" ? monoclinic_symbol(letter) : letter + " " + base::trim(SG_LAUE);
        symbol = base::cut(symbol, 20);
    }
    // Built apart: a refused symbol leaves the current group as it was.
    SpaceGroup_Tools::SpaceGroup_Record group;
    SpaceGroup_Tools::Clear_Sym_Error();
    SpaceGroup_Tools::Set_SpaceGroup(base::trim(symbol), group);
    if (SpaceGroup_Tools::Err_SpaceGroup || group.GENERAL_MULTIPLICITY <= 0) {
        const std::string message = base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess);
        if (!message.empty()) say(" " + message);
    } else {
        SPG = group;
    }
    IO_MODULE::WRITE_INFO("");
    say("    > Calculation of Rint and completeness for a centric space group:");
    IO_MODULE::WRITE_INFO("");
}
