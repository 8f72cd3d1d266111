// StructureFile_Tools: one phase of a PCR file (the cell, the space group and the atoms), and
// the phase count and phase starts that the PCR phase-block locator shares with it.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Pcr.h"
#include "zanf/StructureFile_Tools/Search.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {

using detail::read_numbers;

namespace detail {

namespace {

// The numbers GETNUM reads from text (up to the first word that is not one).
int count_numbers(std::string_view text, std::vector<float>& values, std::vector<int>& ints) {
    bool ok = false;
    return read_numbers(text, values, ints, ok);
}

}  // namespace

std::string_view pcr_text(Lines lines, int k) {
    if (k < 1 || static_cast<std::size_t>(k) > lines.size()) return {};
    std::string_view line = lines[static_cast<std::size_t>(k - 1)];
    const std::size_t lead = line.find_first_not_of(' ');
    if (lead == std::string_view::npos) return {};
    line = line.substr(lead);
    return line.substr(0, std::min<std::size_t>(line.size(), 180));
}

bool pcr_data_line(std::string_view text) { return !text.empty() && text[0] != '!'; }

std::string pcr_phase_starts(Lines lines, int n_lines, int& n_phases, std::vector<int>& starts) {
    n_phases = 0;
    starts.clear();
    n_lines = std::min<int>(n_lines, static_cast<int>(lines.size()));
    std::vector<float> v;
    std::vector<int> n;
    bool multi = false;
    for (int k = 1; k <= n_lines && !multi; ++k) {
        const std::string_view t = pcr_text(lines, k);
        // "NPATT " with its blank: a line ending in NPATT counts, as a blank-padded line would.
        multi = pcr_data_line(t) && (std::string(t) + ' ').find("NPATT ") != std::string::npos;
    }
    int count = 0;
    if (multi) {
        for (int k = 1; k < n_lines; ++k) {
            if (!base::starts_with(pcr_text(lines, k), "!Nph")) continue;
            if (count_numbers(pcr_text(lines, k + 1), v, n) >= 2) {
                count = n[0];
                break;
            }
        }
    } else {
        for (int k = 2; k <= n_lines; ++k) {
            const std::string_view t = pcr_text(lines, k);
            if (pcr_data_line(t) && count_numbers(t, v, n) >= 4) {
                count = n[2];
                break;
            }
        }
    }
    if (count <= 0) return " No Phase information was found in this PCR file. Please, check it! ";
    n_phases = count;
    for (int k = 1; k <= n_lines && static_cast<int>(starts.size()) < count; ++k) {
        if (std::string_view(lines[static_cast<std::size_t>(k - 1)]).find("Data for PHASE") == std::string_view::npos)
            continue;
        int j = k + 1;
        while (j <= n_lines && base::starts_with(pcr_text(lines, j), "!")) ++j;
        if (j > n_lines) break;
        starts.push_back(j);
        k = j - 1;  // the look-out resumes on the line after this phase's first line
    }
    if (static_cast<int>(starts.size()) < count) return " Locating Phases failed in this PCR. Please, check it!";
    return {};
}

}  // namespace detail

namespace {

using detail::pcr_data_line;
using detail::pcr_text;

// The text before the first "#", unless "#" is its first character.
std::string_view before_hash(std::string_view text) {
    const std::size_t hash = text.find('#');
    return hash == std::string_view::npos || hash == 0 ? text : text.substr(0, hash);
}

}  // namespace

void Read_Pcr_Structure(Lines lines, int n_lines, CellMetrics_Tools::Cell_Type& cell,
                        SpaceGroup_Tools::SpaceGroup_Record& spg, Atom_Tools::Atom_Set& atoms,
                        std::optional<std::string_view> frame, int phase) {
    Atom_Tools::Free_Atom_Set(atoms);
    atoms.N_ATOMS = 0;
    spg = SpaceGroup_Tools::SpaceGroup_Record{};
    n_lines = std::clamp(n_lines, 0, static_cast<int>(lines.size()));

    int n_phases = 0;
    std::vector<int> starts;
    const std::string failure = detail::pcr_phase_starts(lines, n_lines, n_phases, starts);
    if (!failure.empty()) {
        Set_StructureFile_Error(failure);
        return;
    }
    // Phase n runs from its first line to the next phase's first line, both included; a phase
    // number outside 1..n_phases gives the last line only.
    int from = n_lines, to = n_lines;
    if (phase >= 1 && phase <= n_phases) {
        from = starts[static_cast<std::size_t>(phase - 1)];
        to = phase < n_phases ? starts[static_cast<std::size_t>(phase)] : n_lines;
    }
    auto stored = [&](int k) -> std::string_view {
        return k >= 1 && k <= n_lines ? std::string_view(lines[static_cast<std::size_t>(k - 1)]) : std::string_view();
    };
    std::vector<float> v;
    std::vector<int> n;
    bool ok = false;

    // Cell.
    for (int k = from; k <= to; ++k) {
        const std::string_view s = stored(k);
        if (s.find("alpha") == std::string_view::npos || s.find("gamma") == std::string_view::npos) continue;
        if (k == to) break;
        int j = k + 1;
        while (j <= to && !pcr_data_line(pcr_text(lines, j))) ++j;
        const int count = j <= to ? read_numbers(before_hash(pcr_text(lines, j)), v, n, ok) : 0;
        if (count != 6) {
            Set_StructureFile_Error(" => Problems reading Cell Parameters on PCR file ");
            return;
        }
        // A cell no crystal can have builds no frame: the phase is refused with the reason.
        const CellMetrics_Tools::Cell_Fault fault = CellMetrics_Tools::Impossible_Cell({v[0], v[1], v[2], v[3], v[4], v[5]});
        if (fault.parameter >= 0) {
            Set_StructureFile_Error(" => The Cell line of the PCR file, " + fault.reason);
            return;
        }
        const CellMetrics_Tools::Vec3 abc{v[0], v[1], v[2]}, ang{v[3], v[4], v[5]};
        CellMetrics_Tools::SET_CRYSTAL_CELL(abc, ang, cell, frame);
        break;
    }

    // Space group.
    for (int k = from; k <= to; ++k) {
        const std::string_view s = stored(k);
        const std::size_t at = s.find("<--Space");
        if (!pcr_data_line(pcr_text(lines, k)) || at == std::string_view::npos) continue;
        const std::string symbol = base::cut(base::trim(s.substr(0, at)), 20);
        if (symbol.empty()) {
            Set_StructureFile_Error(" => Problems reading Space group on PCR file ");
            return;
        }
        SpaceGroup_Tools::Set_SpaceGroup(symbol, spg);
        break;
    }

    // Number of atoms, from the line after "!Nat".
    long long announced = 0;
    for (int k = from; k <= to; ++k) {
        if (!base::starts_with(pcr_text(lines, k), "!Nat")) continue;
        int j = k + 1;
        while (j <= to && !pcr_data_line(pcr_text(lines, j))) ++j;
        if (j <= to && read_numbers(pcr_text(lines, j), v, n, ok) >= 1) announced = n[0];
        break;
    }
    if (announced < 1) return;
    // An atom takes at least one line of the block, so the block bounds the records made.
    const int n_atoms = static_cast<int>(std::min<long long>(announced, to - from + 1));
    Atom_Tools::Allocate_Atom_List(n_atoms, atoms);

    int header = 0;
    for (int k = from; k <= to && header == 0; ++k) {
        const std::string_view s = stored(k);
        if (s.find("!Atom") != std::string_view::npos && s.find("Typ") != std::string_view::npos) header = k;
    }
    if (header == 0 || header == to) return;

    int read = 0;
    bool code_line = false;
    for (int k = header + 1; k <= to && read < n_atoms; ++k) {
        const std::string_view t = pcr_text(lines, k);
        if (!pcr_data_line(t)) continue;
        if (code_line) {
            code_line = false;
            continue;
        }
        code_line = true;
        std::string rest(before_hash(t));
        std::string label, type;
        Text_Tools::Cut_First_Word(rest, nullptr, &label);
        Text_Tools::Cut_First_Word(rest, nullptr, &type);
        if (read_numbers(rest, v, n, ok) < 5) continue;
        Atom_Tools::Atom_Record& a = atoms.ATOM[static_cast<std::size_t>(read++)];
        a.LABEL = base::cut(base::trim(label), 20);
        a.CHEM_SYMBOL = detail::chemical_symbol(base::trim(type));
        a.X = {v[0], v[1], v[2]};
        a.MULT = SpaceGroup_Tools::Position_Multiplicity(a.X, spg);
        a.BISO = v[3];
        a.OCC = v[4];
        a.ADP_KIND = "isotr";
        a.U_KIND = "beta";
        if (n[7] == 2) {
            a.ADP_KIND = "aniso";
            read_numbers(stored(k + 2), v, n, ok);
            a.U = {v[0], v[1], v[2], v[3], v[4], v[5]};
        }
    }
}

}  // namespace StructureFile_Tools
