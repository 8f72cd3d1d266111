// PGF plot files for the plotting program, and the step that shows them.
//
// A plot file is written whole or not at all: when the file cannot be opened or a line
// cannot be written, the writer says so, removes what it wrote and the run goes on without
// a plot (a plot is never worth stopping the program for).
#include "src/plot_files.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Runner.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

constexpr int PGF_UNIT = 11;

const std::string SEPARATOR = "#" + std::string(70, '-');
const std::string X_Z = "# X LEGEND TEXT   : Atomic number";

// One row of the kind table: the kind words, the lines written after the two first lines,
// the title and the style. The composed rows (rare earths, anodes, f0) are built in place.
struct KindRow {
    std::vector<const char*> words;
    std::vector<std::string> lines;
    const char* title;
    int style;
};

const std::vector<KindRow>& kind_table() {
    static const std::vector<KindRow> rows = {
        {{"sinTheta"},
         {"# MAIN LEGEND TEXT: F2 = f(sinTheta/lambda)", "# X LEGEND TEXT   : sin(Theta)/lambda (A-1)",
          "# Y LEGEND TEXT   : F2"},
         "F2_=_f(sinTheta/lambda)", 0},
        {{"I_sig_Theta"},
         {"# MAIN LEGEND TEXT: I/sig = f(Theta)", "# X LEGEND TEXT   : Theta (deg.)", "# Y LEGEND TEXT   : F2/sig"},
         "I_sig = f(Theta)", 0},
        {{"d_hkl"},
         {"# MAIN LEGEND TEXT: F2 = f(d_hkl)", "# X LEGEND TEXT   : d_hkl(A)", "# Y LEGEND TEXT   : F2"},
         "F2_=_f(d_hkl)", 0},
        {{"theta"},
         {"# MAIN LEGEND TEXT: F2 = f(Theta)", "# X LEGEND TEXT   : Theta(deg)", "# Y LEGEND TEXT   : F2"},
         "F2_=_f(Theta)", 0},
        {{"fcf"},
         {"# X SPACE         : -1  0", "# MAIN LEGEND TEXT: F2_calc = f(F2_obs)", "# X LEGEND TEXT   : F2_obs",
          "# Y LEGEND TEXT   : F2_calc"},
         "F2_c = f(F2_o)", 0},
        {{"fcf_stl"},
         {"# MAIN LEGEND TEXT: F2c - F2o = f(sinTheta/lambda)", "# X LEGEND TEXT   : sinTheta/lambda",
          "# Y LEGEND TEXT   : F2_calc - F2_obs"},
         "F2_c - F2_o = f(SinTheta/lambda)", 0},
        {{"bcoh"},
         {"# MAIN LEGEND TEXT: Neutron coherent scattering length", X_Z, "# Y LEGEND TEXT   : bcoh (10-12 cm)"},
         "bcoh_=_f(element)", 0},
        {{"sedinc"},
         {"# MAIN LEGEND TEXT: Neutron incoherent cross section", X_Z, "# Y LEGEND TEXT   : sed_inc (barns)"},
         "sed_inc_=_f(element)", 1},
        {{"sea"},
         {"# MAIN LEGEND TEXT: Neutron absorption cross section", X_Z, "# Y LEGEND TEXT   : sea (barns)"},
         "sea_=_f(element)", 1},
        {{"radius", "atomic_radius"},
         {"# MAIN LEGEND TEXT: Atomic radius", X_Z, "# Y LEGEND TEXT   : radius (A)"},
         "atomic_radius = f(element)", 1},
        {{"covalent_radius"},
         {"# MAIN LEGEND TEXT: Atomic covalent radius", X_Z, "# Y LEGEND TEXT   : covalent radius (A)"},
         "covalent_radius = f(element)", 1},
        {{"vdw_radius"},
         {"# MAIN LEGEND TEXT: Atomic van der Waals radius", X_Z, "# Y LEGEND TEXT   : Van der Waals radius (A)"},
         "vdw_radius = f(element)", 1},
        {{"volume", "atomic_volume"},
         {"# MAIN LEGEND TEXT: Atomic volume (A3)", X_Z, "# Y LEGEND TEXT   : volume (A3)"},
         "atomic_volume = f(element)", 1},
        {{"density", "atomic_density"},
         {"# MAIN LEGEND TEXT: Atomic density", X_Z, "# Y LEGEND TEXT   : density"},
         "atomic_density = f(element)", 1},
        {{"weight", "atomic_weight"},
         {"# MAIN LEGEND TEXT: Atomic weight", X_Z, "# Y LEGEND TEXT   : weight"},
         "atomic_weight = f(element)", 1},
    };
    return rows;
}


struct Header {
    std::vector<std::string> lines;
    std::string title;
    int style = 0;
    bool fcf = false;
};

bool anode_word(std::string_view w, std::string_view suffix) {
    static const char* const anodes[] = {"Ag", "Mo", "Cu", "Ni", "Co", "Fe", "Cr"};
    if (w.size() != 2 + suffix.size() || w.substr(2) != suffix) return false;
    for (const char* a : anodes)
        if (w.substr(0, 2) == a) return true;
    return false;
}

// The legend lines, title and style of a kind word.
Header header_of(std::string_view X_LEGEND) {
    Header h;
    // The word as a 64-character field, cut just after its first ":" (f0_:FE is f0_:).
    std::string word = base::pad(X_LEGEND, 64);
    if (std::size_t colon = word.find(':'); colon != std::string::npos) word.resize(colon + 1);
    const std::string_view w = base::trim_view(word);
    for (const KindRow& row : kind_table()) {
        for (const char* candidate : row.words) {
            if (w != candidate) continue;
            h.lines = row.lines;
            h.title = row.title;
            h.style = row.style;
            h.fcf = w == "fcf";
            return h;
        }
    }
    if (w == "RE_data_mod" || w == "RE_data_Re" || w == "RE_data_Im") {
        h.lines.assign(RE_DATA_SOURCE_LINES.begin(), RE_DATA_SOURCE_LINES.end());
        h.lines.push_back("# MAIN LEGEND TEXT: Neutron coherent scattering length for " +
                          base::trim(ATOME_MODULE::CURRENT_RE_LABEL));
        h.lines.push_back("# X LEGEND TEXT   : Energy (ev)");
        if (w == "RE_data_mod") h.lines.push_back("# Y LEGEND TEXT   : |b| (10^-12 cm)");
        h.title = w == "RE_data_mod" ? "mod_b = f(energy)" : w == "RE_data_Re" ? "Re_b = f(energy)" : "Im_b = f(energy)";
        h.style = 1;
    } else if (anode_word(w, "_tics") || anode_word(w, "_cam")) {
        const std::string anode(w.substr(0, 2));
        const bool tics = anode_word(w, "_tics");
        h.lines = {std::string(tics ? "# MAIN LEGEND TEXT: Total interaction cross section ("
                                    : "# MAIN LEGEND TEXT: Mass attenuation coefficient (") +
                       anode + " radiation)",
                   X_Z, tics ? "# Y LEGEND TEXT   : barns" : "# Y LEGEND TEXT   : cm2/g"};
        h.title = (tics ? "TICS_X_" : "MAC_X_") + anode + " = f(element)";
        h.style = 1;
    } else if (w == "f0_:") {
        const std::string rest(X_LEGEND.substr(X_LEGEND.find(':') + 1));  // trailing blanks kept
        h.lines = {"# MAIN LEGEND TEXT: X ray scattering factor for " + rest,
                   "# X LEGEND TEXT   : sin(Theta)/lambda (A-1)", "# Y LEGEND TEXT   : f0 "};
        h.title = base::trim(rest);
        h.style = 1;
    }
    return h;  // a word outside the table: no legend, a blank title
}

// Smallest and largest of the first n values that are numbers; 0 and 0 when there is none.
void extremes(std::span<const float> v, int n, float& lo, float& hi) {
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    for (int i = 0; i < n; ++i) {
        const float x = v[static_cast<std::size_t>(i)];
        if (x < lo) lo = x;
        if (x > hi) hi = x;
    }
    if (lo > hi) lo = hi = 0.0f;
}

// The lines of one file, written to the unit; the first failed write ends it.
class LineWriter {
public:
    explicit LineWriter(int unit) : unit_(unit) {}
    void line(std::string_view text) {
        if (status_ == 0) status_ = base::write_line(unit_, text);
    }
    bool ok() const { return status_ == 0; }

private:
    int unit_;
    int status_ = 0;
};

// A number of the file, which the plotting program reads between blanks: one too wide for its
// field takes the width it needs.
std::string whole(float v, int w, int d) { return base::fmt_F_whole(v, w, d, base::NumberLayout::free); }

// The data lines of points 1..n: X (F10.6, or F15.5 for the Fo/Fc plot), a blank, Y F15.5,
// five blanks and the comment at its full length.
void data_lines(LineWriter& out, std::span<const float> X, std::span<const float> Y, const TextColumn& STRING, int n,
                bool wide_x) {
    std::string buf;
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        buf.clear();
        buf += whole(X[k - 1], wide_x ? 15 : 10, wide_x ? 5 : 6);
        buf += ' ';
        buf += whole(Y[k - 1], 15, 5);
        buf += "     ";
        if (k <= STRING.count) buf += STRING(k);
        out.line(buf);
        if (!out.ok()) return;
    }
}

}  // namespace

// The source of the rare-earth scattering lengths, credited in every such plot.
const std::array<std::string_view, 3> RE_DATA_SOURCE_LINES = {
    "# DATA FROM:  Atomic data and nuclear data tables 44, 191-207 (1990)",
    "#             Resonance effects in neutron scattering lengths or rare-earth nuclides",
    "#             J.E. Lynn and P.A. Seeger, Los Alamos National Laboratory",
};

bool CREATE_PGF_FILE(std::span<const float> X, std::span<const float> Y, TextColumn STRING, int N,
                     std::string_view X_LEGEND) {
    using GLOBAL_VARIABLES::PGF_FILE_NAME;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_PGF_file");
    const std::string name = base::trim(PGF_FILE_NAME);
    // Never read past the points given.
    const long long given = std::min<long long>({N, static_cast<long long>(X.size()), static_cast<long long>(Y.size())});
    const int n = given > 0 ? static_cast<int>(given) : 0;
    // A plot file of a fixed name is not written over a file read in this run.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return false;
    if (base::open_unit(PGF_UNIT, name, base::OpenMode::Whole) != 0) {
        IO_MODULE::WRITE_INFO("  >> " + name + " cannot be written !");
        return false;
    }
    const Header h = header_of(X_LEGEND);
    float xmin, xmax, ymin, ymax;
    extremes(X, n, xmin, xmax);
    extremes(Y, n, ymin, ymax);
    if (h.fcf) {
        ymin = xmin;
        ymax = xmax;
    }

    LineWriter out(PGF_UNIT);
    out.line("# .PGF (Quendral Graphics file) created by MIRVANTE");
    out.line("#");
    for (const std::string& l : h.lines) out.line(l);
    std::string m = "#   XMIN XMAX     : ";
    if (h.fcf) {
        m += ' ' + whole(xmin, 15, 5) + ' ' + whole(xmax, 15, 5);
    } else {
        // The axis ends at the first tenth above the largest X.
        const float axis_max = static_cast<float>(base::trunc_int(xmax * 10.0f + 1.0f)) / 10.0f;
        m += ' ' + base::fmt_F(0.0f, 6, 2) + ' ' + whole(axis_max, 6, 2);
    }
    out.line(m);
    out.line("#   YMIN YMAX     : " + (' ' + whole(ymin, 15, 5)) + ' ' + whole(ymax, 15, 5));
    if (h.fcf) out.line("# FRAME FEATURES:           0.50");
    out.line(h.fcf ? "# NUMBER OF PATTERNS: 2" : "# NUMBER OF PATTERNS: 1");
    out.line(SEPARATOR);
    out.line("# >>>>>>>> PATTERN #: 1");
    out.line("#             TITLE : " + h.title);
    out.line("#  NUMBER OF POINTS : " + base::fmt_I(N, 8));
    out.line("#            MARKER : 4");
    out.line("#          RGBCOLOR : RGB(255,  0,  0)");
    out.line("#              SIZE : 1.5");
    out.line("#             STYLE : " + base::fmt_I(h.style, 1));
    out.line("#   DATA: X Y COMM");
    data_lines(out, X, Y, STRING, n, h.fcf);
    if (h.fcf) {
        // The diagonal on which F2 calculated equals F2 observed.
        out.line(SEPARATOR);
        out.line("# >>>>>>>> PATTERN #: 2");
        out.line("#             TITLE : F2_c = F2_o");
        out.line("#  NUMBER OF POINTS : " + base::fmt_I(2, 8));
        out.line("#            MARKER : 4");
        out.line("#          RGBCOLOR : RGB(255,  0,  0)");
        out.line("#              SIZE : 0");
        out.line("#             STYLE : 1");
        out.line("#   DATA: X Y");
        for (const float v : {xmin, xmax}) {
            std::string point;
            base::append_F_free(point, v, 15, 5);
            base::append_F_free(point, v, 15, 5);
            out.line(point);
        }
    }
    out.line("# END OF FILE");
    // Written whole: a failed plot file leaves an earlier one as it was.
    if (base::close_or_discard(PGF_UNIT, out.ok() ? 0 : EIO) != 0) {
        IO_MODULE::WRITE_INFO("  >> " + name + " cannot be written !");
        return false;
    }
    return true;
}

bool CREATE_PGF_FILE_MULTI(int UNIT, std::span<const float> X, std::span<const float> Y, TextColumn STRING, int N) {
    const long long n = std::min<long long>({N, static_cast<long long>(X.size()), static_cast<long long>(Y.size())});
    LineWriter out(UNIT);
    data_lines(out, X, Y, STRING, n > 0 ? static_cast<int>(n) : 0, false);
    return out.ok();
}

void LAUNCH_QUENDRAL(std::string_view warning) {
    if (base::len_trim(MIRVANTE_MODULE::QUENDRAL_EXE) == 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(warning);
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The plot-file name is one argument of the program, whatever characters it holds; the
    // exit status says nothing about the plot and is not looked at.
    base::run_program({"quendral", base::trim(GLOBAL_VARIABLES::PGF_FILE_NAME)});
}
