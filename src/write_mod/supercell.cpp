// The supercell: the enlarged cell, its atoms generated from the current structure, their
// listing and the supercell store read by the PCR and INS writers.
#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/files.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using WRITE_MOD::aw;

constexpr int LIMIT = CREATE_CFL_MODULE::MAX_SUPERCELL_ATOMS;

void limit_message(int limit) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" > Number of atoms in supercell is greater than allowed limit (" + base::fmt_I(limit, 4) + ") !!");
}

// The store: CREATE_CFL_MODULE's supercell lists, emptied or sized for m atoms.
void empty_store() {
    using namespace CREATE_CFL_MODULE;
    std::vector<std::array<float, 3>>().swap(AT_COORD);
    std::vector<std::string>().swap(AT_LABEL);
    std::vector<std::string>().swap(AT_TYP);
    std::vector<float>().swap(AT_BISO);
    std::vector<float>().swap(AT_UEQ);
    NB_ATOMS_SUPERCELL = 0;
}

template <class V>
void allocate(V& list, std::size_t m, const char* what) {
    try {
        list.resize(m);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR(what);
    }
}

void rebuild_store(int m) {
    using namespace CREATE_CFL_MODULE;
    empty_store();
    const auto slots = static_cast<std::size_t>(std::max(m, 0));
    allocate(AT_COORD, slots, "at_coord in SUPERCELL");
    allocate(AT_LABEL, slots, "at_label in SUPERCELL");
    allocate(AT_TYP, slots, "at_typ in SUPERCELL");
    allocate(AT_BISO, slots, "at_biso in SUPERCELL");
    allocate(AT_UEQ, slots, "at_Ueq in SUPERCELL");
    NB_ATOMS_SUPERCELL = static_cast<int>(slots);
}

}  // namespace

namespace WRITE_MOD {

void TEST_NUMBER_OF_ATOMS(long long count, int limit, bool& ok) {
    ok = count <= limit;
    if (ok || !DETAILS_ON_SCREEN) return;
    limit_message(limit);
    IO_MODULE::WRITE_INFO("");
}

void GET_NEW_LABEL(std::string_view label, int running_number, std::string& new_label) {
    new_label = base::trim(label) + "_" + std::to_string(running_number);
}

void GET_FORMAT_(int running_number, std::string_view label, std::string& new_label, ImageLayout& layout,
                 std::string_view style) {
    GET_NEW_LABEL(label, running_number, new_label);
    layout = style == "pcr" || style == "ins" ? ImageLayout::pcr_ins : ImageLayout::plain;
}

void WRITE_SUPERCELL_COORD(int running_number, int image_number, std::string_view label, std::string_view type,
                           int type_width, float occupancy, const std::array<float, 3>& coord, bool store_rebuilt) {
    const std::string_view style = SUPERCELL_PCR ? "pcr" : SUPERCELL_INS ? "ins" : "";
    std::string new_label;
    ImageLayout layout = ImageLayout::plain;
    GET_FORMAT_(running_number, label, new_label, layout, style);
    if ((SUPERCELL_PCR || SUPERCELL_INS) && store_rebuilt) {
        using namespace CREATE_CFL_MODULE;
        const auto k = static_cast<std::size_t>(running_number - 1);
        AT_LABEL[k] = new_label;
        AT_COORD[k] = coord;
        AT_TYP[k] = base::pad(type, 32);
        AT_UEQ[k] = 0.03f;
    }
    if (!DETAILS_ON_SCREEN) return;
    std::string line;
    if (layout == ImageLayout::plain) line = base::blanks(5) + base::fmt_I(image_number, 4) + "  ";
    line += aw(new_label, 12) + base::blanks(5) + aw(type, type_width);
    for (float v : coord) base::append_F(line, v, 10, 5);
    if (SUPERCELL_PCR) {
        line += "  0.25000";
        base::append_F(line, occupancy, 10, 5);
        IO_MODULE::WRITE_INFO(base::trim(line));
        IO_MODULE::WRITE_INFO("                           0.00      0.00      0.00     0.00      0.00");
        return;
    }
    if (layout == ImageLayout::pcr_ins) line += "  0.03000   1.0000";
    IO_MODULE::WRITE_INFO(base::trim(line));
}

void generate_supercell_of_model() {
    if (!KEYWORD_SUPERCELL || NB_ATOM <= 0) return;
    std::vector<MATH_MODULE::Vec3> coord;
    if (NB_GEN_ATOM > 0) {
        // Never more atoms than every list of the site report holds.
        const std::size_t n = std::min({static_cast<std::size_t>(NB_GEN_ATOM), GEN_ATOM.COORD.size(),
                                        GEN_ATOM.LABEL.size(), GEN_ATOM.TYP.size(), GEN_ATOM.BISO.size(),
                                        GEN_ATOM.OCC_PERC.size()});
        coord.resize(n);
        for (std::size_t i = 0; i < n; ++i) std::copy_n(GEN_ATOM.COORD[i].begin(), 3, coord[i].v);
        GENERATE_ATOMS_IN_SUPERCELL(static_cast<int>(n), coord, std::span(GEN_ATOM.LABEL).first(n),
                                    std::span(GEN_ATOM.TYP).first(n), 4, std::span(GEN_ATOM.BISO).first(n),
                                    std::span(GEN_ATOM.OCC_PERC).first(n));
        return;
    }
    const std::size_t n = std::min(static_cast<std::size_t>(NB_ATOM), ATOM_LABEL.a.size());
    coord.resize(n);
    for (std::size_t i = 0; i < n; ++i) std::copy_n(ATOM_COORD.a[i].begin(), 3, coord[i].v);
    GENERATE_ATOMS_IN_SUPERCELL(static_cast<int>(n), coord, std::span(ATOM_LABEL.a).first(n),
                                std::span(ATOM_TYP.a).first(n), 8, std::span(ATOM_BISO.a).first(n),
                                std::span(ATOM_OCC_PERC.a).first(n));
}

}  // namespace WRITE_MOD

void WRITE_SUPERCELL() {
    using WRITE_MOD::SUPERCELL_CELLS;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_SUPERCELL");
    const int coef_vol = SUP_CELL(1) * SUP_CELL(2) * SUP_CELL(3);
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > SUPERCELL: " + base::fmt_I(SUP_CELL(1), 2) + "a * " + base::fmt_I(SUP_CELL(2), 2) +
                              "b * " + base::fmt_I(SUP_CELL(3), 2) + "c");
        IO_MODULE::WRITE_INFO("");
    }
    if (!KEYWORD_CELL) return;
    auto& p = UNIT_CELL.PARAM;
    // The multiples are always of the base cell: while the enlarged cell made last is still the
    // current cell, the base is the cell it was made from; any other cell (a new CELL, a
    // structure read, a reset) is a new base.
    WRITE_MOD::SupercellCells cells;
    if (SUPERCELL_CELLS && SUPERCELL_CELLS->enlarged_param == p && SUPERCELL_CELLS->enlarged_volume == UNIT_CELL.VOLUME) {
        cells.base_param = SUPERCELL_CELLS->base_param;
        cells.base_volume = SUPERCELL_CELLS->base_volume;
    } else {
        cells.base_param = p;
        cells.base_volume = UNIT_CELL.VOLUME;
    }
    p = cells.base_param;
    for (int i = 0; i < 3; ++i) p[static_cast<std::size_t>(i)] *= static_cast<float>(SUP_CELL(i + 1));
    UNIT_CELL.VOLUME = cells.base_volume * static_cast<float>(coef_vol);
    cells.enlarged_param = p;
    cells.enlarged_volume = UNIT_CELL.VOLUME;
    SUPERCELL_CELLS = cells;
    if (DETAILS_ON_SCREEN) {
        const std::pair<std::string_view, std::string_view> rows[] = {
            {"           a = ", " A"},    {"           b = ", " A"},    {"           c = ", " A"},
            {"        alfa = ", " deg."}, {"        beta = ", " deg."}, {"       gamma = ", " deg."},
        };
        for (std::size_t i = 0; i < 6; ++i)
            IO_MODULE::WRITE_INFO(std::string(rows[i].first) + base::fmt_F(p[i], 15, 5) + std::string(rows[i].second));
        IO_MODULE::WRITE_INFO(base::trim("      Volume = " + base::fmt_F(UNIT_CELL.VOLUME, 15, 5) + " A3 "));
    }
    CellMetrics_Tools::SET_CRYSTAL_CELL({p[0], p[1], p[2]}, {p[3], p[4], p[5]}, LIBRARY_CELL);
}

void GENERATE_ATOMS_IN_SUPERCELL(int N, std::span<const MATH_MODULE::Vec3> COORD, std::span<const std::string> LABEL,
                                 std::span<const std::string> TYP, int TYPE_WIDTH, std::span<const float> BISO,
                                 std::span<const float> OCC_PERC) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "Generate_atoms_in_SUPERCELL");
    // Never more atoms than every array holds.
    const int n = static_cast<int>(std::min({static_cast<std::size_t>(std::max(N, 0)), COORD.size(), LABEL.size(),
                                             TYP.size(), BISO.size(), OCC_PERC.size()}));
    const int sa = SUP_CELL(1), sb = SUP_CELL(2), sc = SUP_CELL(3);
    // 64-bit: the orbit lists hold up to 384,000 atoms and the multipliers reach 64 each.
    const long long m = static_cast<long long>(sa) * n * sb * sc;
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > Atoms in SUPERCELL: ");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" Number of atoms in the intial cell: " + base::fmt_I(n, 6));
        IO_MODULE::WRITE_INFO(" Number of atoms in the supercell:   " + base::fmt_I(m, 6));
        IO_MODULE::WRITE_INFO("");
    }
    const bool rebuilt = m <= LIMIT;
    if (rebuilt) {
        rebuild_store(static_cast<int>(m));
    } else {
        IO_MODULE::WRITE_INFO("  Number if atoms in the supercell is too high. PCR file can be be created");
        IO_MODULE::WRITE_INFO("");
        // No store of an earlier supercell is left for the writers to take for this one.
        empty_store();
    }

    const float fa = static_cast<float>(sa), fb = static_cast<float>(sb), fc = static_cast<float>(sc);
    int running = 0;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float qx = COORD[k].v[0] / fa, qy = COORD[k].v[1] / fb, qz = COORD[k].v[2] / fc;
        int image = 0;
        for (int n1 = 1; n1 <= sa; ++n1) {
            for (int n2 = 1; n2 <= sb; ++n2) {
                for (int n3 = 1; n3 <= sc; ++n3) {
                    if (++image > LIMIT) {
                        if (DETAILS_ON_SCREEN) {
                            limit_message(LIMIT);
                            IO_MODULE::WRITE_INFO("   Please reduce the size of the supercell.");
                            IO_MODULE::WRITE_INFO("");
                        }
                        return;
                    }
                    bool ok = true;
                    WRITE_MOD::TEST_NUMBER_OF_ATOMS(++running, LIMIT, ok);
                    if (!ok) return;
                    const std::array<float, 3> x = {qx + static_cast<float>(n1 - 1) / fa,
                                                    qy + static_cast<float>(n2 - 1) / fb,
                                                    qz + static_cast<float>(n3 - 1) / fc};
                    WRITE_MOD::WRITE_SUPERCELL_COORD(running, image, LABEL[k], TYP[k], TYPE_WIDTH, OCC_PERC[k], x,
                                                     rebuilt);
                    if (rebuilt) CREATE_CFL_MODULE::AT_BISO[static_cast<std::size_t>(running - 1)] = BISO[k];
                }
            }
        }
        IO_MODULE::WRITE_INFO("");
    }
}
