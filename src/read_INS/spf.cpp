// The input file of the charge-flipping programs (SUPERFLIP, EDMA): cell, wavelength, the
// symmetry operators and centring vectors, and the space group they generate.
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/read_INS/services.h"
#include "src/transf.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Op_Text_Fault.h"

namespace {

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == ',' || text[p] == '\t')) ++p;
        std::size_t e = p;
        while (e < text.size() && text[e] != ' ' && text[e] != ',' && text[e] != '\t') ++e;
        if (e > p) words.emplace_back(text.substr(p, e - p));
        p = e;
    }
    return words;
}

std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::len_trim(s)))); }

// The value of a component text: a plain number or any fraction p/q.
bool component_value(const std::string& text, float& v) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return base::read_free(text, v) == 0 && text.find_first_of("0123456789") != std::string::npos;
    float p = 0, q = 0;
    if (base::read_free(text.substr(0, slash), p) != 0 || base::read_free(text.substr(slash + 1), q) != 0 || q == 0)
        return false;
    v = p / q;
    return std::isfinite(v);
}

// The operator text of a translation component: "0", or n/2, n/3, n/4, n/6 within 1e-4 of the
// value reduced into [0, 1); empty when it is none of these.
std::string component_text(float v) {
    float r = v - std::floor(v);
    if (std::fabs(r) < 1e-4f || std::fabs(r - 1.0f) < 1e-4f) return "0";
    for (int q : {2, 3, 4, 6}) {
        const int n = static_cast<int>(std::lround(r * static_cast<float>(q)));
        if (std::fabs(r - static_cast<float>(n) / static_cast<float>(q)) < 1e-4f)
            return std::to_string(n) + "/" + std::to_string(q);
    }
    return {};
}

// The three blank-separated component texts of a centring line and their values; false when
// one of them is not a number or a fraction.
bool TRANSF_FRACTION_TO_REAL(std::string_view INPUT_LINE, std::array<float, 3>& values) {
    const std::vector<std::string> w = words_of(INPUT_LINE);
    if (w.size() < 3) return false;
    for (int k = 0; k < 3; ++k)
        if (!component_value(w[k], values[k])) return false;
    return true;
}

}  // namespace

bool READ_SPF_INPUT_FILE() {
    using namespace GLOBAL_VARIABLES;
    constexpr int unit = SPF_INPUT_UNIT;
    // The symmetry and the centring operators are kept apart and joined once the file is read.
    std::vector<std::string> OP_STRING, OPS, TRANSLAT, CENTRING_OPS;
    // Why the first symmetry line that is no operator is refused; empty while each one is.
    std::string operator_fault;
    std::string READ_LINE;
    // Reads one block up to its end line (lower case, from column 1) or the end of the file.
    auto block = [&](std::string_view end, auto&& entry) {
        while (base::read_line(unit, READ_LINE) == 0) {
            const std::string line = base::cut(READ_LINE, 256);
            if (line.compare(0, end.size(), end) == 0) return;
            entry(line);
        }
    };
    while (true) {
        const int status = base::read_line(unit, READ_LINE);
        if (status < 0) break;
        if (status > 0) continue;
        const std::string line = base::adjustl(base::cut(READ_LINE, 256));
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = words_of(line);
        if (fields.empty()) continue;
        const std::string key = base::to_upper(base::cut(fields[0], 16));
        if (key == "CELL") {
            const CellLine taken = take_cell_line(line, FILENAME_IN.SPF);
            if (taken == CellLine::unread) MACROS_MODULE::ERROR_MESSAGE("CELL");
            if (taken == CellLine::taken) VOLUME_CALCULATION("out");
        } else if (key == "LAMBDA") {
            float wave = 0.0f;
            if ((IER = base::read_free(base::substr_from(line, 8), wave)) != 0) {
                MACROS_MODULE::ERROR_MESSAGE("LAMBDA");
                continue;
            }
            if (!take_wavelength(wave, "LAMBDA", WaveRoad::given)) continue;
            IO_MODULE::WRITE_INFO("     >> Wavelength : " + base::fmt_F(WAVELENGTH, 10, 5) + " A");
        } else if (key == "SYMMETRY") {
            OP_STRING.clear();
            OPS.clear();
            block("endsymmetry", [&](const std::string& entry) {
                OP_STRING.push_back(base::cut(entry, 60));
                std::vector<std::string> c = words_of(base::adjustl(entry));
                // The line's own words, three or not, are what the operator check reads: a part
                // left out or one more would otherwise be taken as some other operator.
                std::string whole;
                for (std::size_t k = 0; k < c.size(); ++k) whole += (k > 0 ? "," : "") + c[k];
                if (!c.empty() && operator_fault.empty())
                    if (const std::string why = SpaceGroup_Tools::SymOp_Text_Fault(whole); !why.empty())
                        operator_fault = "the symmetry line " + trimmed(base::adjustl(entry)) +
                                         " is no symmetry operator (" + why + ")";
                c.resize(3);
                std::string op;
                for (int k = 0; k < 3; ++k) {
                    if (k > 0) op += ", ";
                    op += base::trim(base::cut(c[k], 8));
                }
                // A part longer than the operator's field would be cut into another operator.
                if (!c.empty() && operator_fault.empty())
                    for (const std::string& part : c)
                        if (base::trim(part).size() > 8) {
                            operator_fault = "the symmetry line " + trimmed(base::adjustl(entry)) +
                                             " is no symmetry operator (a part longer than 8 characters)";
                            break;
                        }
                OPS.push_back(op);
            });
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("     >> Symmetry operators list:");
            for (const std::string& s : OP_STRING) IO_MODULE::WRITE_INFO("        " + trimmed(s));
            IO_MODULE::WRITE_INFO("");
        } else if (key == "CENTERS") {
            TRANSLAT.clear();
            CENTRING_OPS.clear();
            block("endcenters", [&](const std::string& entry) {
                std::array<float, 3> v{};
                std::array<std::string, 3> text;
                bool understood = TRANSF_FRACTION_TO_REAL(base::adjustl(entry), v);
                if (understood && std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) < 1e-4f) return;
                for (int k = 0; understood && k < 3; ++k) {
                    text[k] = component_text(v[k]);
                    understood = !text[k].empty();
                }
                if (!understood) {
                    IO_MODULE::REMARK_FRAMED("  !! Centring vector not understood: " + trimmed(entry) + " !!");
                    return;
                }
                TRANSLAT.push_back(base::cut(entry, 60));
                const char axis[3] = {'x', 'y', 'z'};
                std::string op;
                for (int k = 0; k < 3; ++k) {
                    if (k > 0) op += ',';
                    op += axis[k];
                    if (text[k] != "0") op += "+" + text[k];
                }
                CENTRING_OPS.push_back(op);
            });
            if (!TRANSLAT.empty()) {
                IO_MODULE::WRITE_INFO("     >> Lattice translations:");
                for (const std::string& s : TRANSLAT) IO_MODULE::WRITE_INFO("        " + trimmed(s));
                IO_MODULE::WRITE_INFO("");
            }
        }
    }
    // A file whose operators are not all operators deduces no group: the current group stays.
    if (!operator_fault.empty()) {
        IO_MODULE::REMARK_FRAMED("  !! " + base::trim(FILENAME_IN.SPF) + ": " + operator_fault + " !!");
        IO_MODULE::REMARK("     >> Space group can not be deduced from symmetry operators list !!");
        return false;
    }
    OPS.insert(OPS.end(), CENTRING_OPS.begin(), CENTRING_OPS.end());
    // The group is built aside: one that cannot be deduced leaves the current group.
    SpaceGroup_Tools::SpaceGroup_Record group;
    if (!OPS.empty())
        SpaceGroup_Tools::Set_SpaceGroup("", group, std::span<const std::string>(OPS), static_cast<int>(OPS.size()), "gen");
    SpaceGroup_Tools::Clear_Sym_Error();
    IO_MODULE::WRITE_INFO("");
    if (group.SG_NUMBER == 0) {
        IO_MODULE::REMARK("     >> Space group can not be deduced from symmetry operators list !!");
        return false;
    }
    IO_MODULE::WRITE_INFO("     >> Space group deduced from symmetry operators list and lattice translations: " +
                          base::trim(group.HM_SYMBOL));
    IO_MODULE::WRITE_INFO("");
    // The file's group is the model's, as a typed one is: its symbol, operators, system and
    // sites, for every listing and writer at once.
    TAKE_CARRIED_GROUP(std::move(group));
    KEYWORD_SPGR = true;
    GROUP_GIVEN();
    return true;
}
