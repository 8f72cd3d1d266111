// The supercell: the enlarged cell, its atoms generated from the current structure, their
// listing and the supercell store read by the PCR and INS writers.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/files.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using WRITE_MOD::aw;

// One ceiling used three ways: it decides whether the store is rebuilt, and it stops both the
// running count and the image count during generation.
constexpr int LIMIT = CREATE_CFL_MODULE::MAX_SUPERCELL_ATOMS;

void limit_message(int limit) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(" > Number of atoms in supercell is greater than allowed limit (" + base::fmt_I(limit, 4) + ") !!");
}

// The store: CREATE_CFL_MODULE's supercell lists, emptied or sized for m atoms.
void empty_store() {
    using namespace CREATE_CFL_MODULE;
    // Swapping with an empty temporary gives the memory back, which clear() need not do. The count
    // at the end has to go to 0 together with the lists, because generate_supercell_of_model reads
    // it to decide whether the files can be written.
    std::vector<std::array<float, 3>>().swap(AT_COORD);
    std::vector<std::string>().swap(AT_LABEL);
    std::vector<std::string>().swap(AT_TYP);
    std::vector<float>().swap(AT_BISO);
    std::vector<float>().swap(AT_UEQ);
    std::vector<float>().swap(AT_OCC);
    NB_ATOMS_SUPERCELL = 0;
}

// Resizes one list and turns a failed allocation into a report that names the list through what.
template <class V>
void allocate(V& list, std::size_t m, const char* what) {
    try {
        list.resize(m);
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR(what);
    }
}

// Emptying first means that every slot starts from zero or an empty string, with nothing kept from
// an earlier supercell. A negative m gives no slots. The count is set to the full size here,
// before GENERATE_ATOMS_IN_SUPERCELL has filled any slot.
void rebuild_store(int m) {
    using namespace CREATE_CFL_MODULE;
    empty_store();
    const auto slots = static_cast<std::size_t>(std::max(m, 0));
    allocate(AT_COORD, slots, "at_coord in SUPERCELL");
    allocate(AT_LABEL, slots, "at_label in SUPERCELL");
    allocate(AT_TYP, slots, "at_typ in SUPERCELL");
    allocate(AT_BISO, slots, "at_biso in SUPERCELL");
    allocate(AT_UEQ, slots, "at_Ueq in SUPERCELL");
    allocate(AT_OCC, slots, "at_occ in SUPERCELL");
    NB_ATOMS_SUPERCELL = static_cast<int>(slots);
}

}  // namespace

namespace WRITE_MOD {

// A count equal to the limit still passes. The verdict in ok is set in every case, but the refusal
// is shown only with details on, so callers must test ok and not rely on the message.
void TEST_NUMBER_OF_ATOMS(long long count, int limit, bool& ok) {
    ok = count <= limit;
    if (ok || !DETAILS_ON_SCREEN) return;
    limit_message(limit);
    IO_MODULE::WRITE_INFO("");
}

// The suffix is the running number over the whole supercell, not the image number. With two atoms
// C1 and O1 doubled along a, the labels are C1_1, C1_2, O1_3 and O1_4, so images that share a
// parent label still get different names.
void GET_NEW_LABEL(std::string_view label, int running_number, std::string& new_label) {
    new_label = base::trim(label) + "_" + std::to_string(running_number);
}

void GET_FORMAT_(int running_number, std::string_view label, std::string& new_label, ImageLayout& layout,
                 std::string_view style) {
    GET_NEW_LABEL(label, running_number, new_label);
    layout = style == "pcr" || style == "ins" ? ImageLayout::pcr_ins : ImageLayout::plain;
}

// Handles one generated atom: stores it for the file writers, then lists it on screen.
// running_number counts from 1, and store_rebuilt may be true only when the store has at least
// that many slots, since the index is not checked here.
void WRITE_SUPERCELL_COORD(int running_number, int image_number, std::string_view label, std::string_view type,
                           int type_width, float occupancy, const std::array<float, 3>& coord, bool store_rebuilt) {
    // PCR wins when both outputs are requested, and the listing follows the same choice.
    const std::string_view style = SUPERCELL_PCR ? "pcr" : SUPERCELL_INS ? "ins" : "";
    std::string new_label;
    ImageLayout layout = ImageLayout::plain;
    GET_FORMAT_(running_number, label, new_label, layout, style);
    // Storing comes before the screen test below, so the writers get their atoms even when details
    // are off. AT_BISO is not set here: the caller fills it.
    if ((SUPERCELL_PCR || SUPERCELL_INS) && store_rebuilt) {
        using namespace CREATE_CFL_MODULE;
        const auto k = static_cast<std::size_t>(running_number - 1);
        AT_LABEL[k] = new_label;
        AT_COORD[k] = coord;
        AT_TYP[k] = base::pad(type, 32);
        AT_UEQ[k] = 0.03f;
        AT_OCC[k] = occupancy;
    }
    if (!DETAILS_ON_SCREEN) return;
    std::string line;
    // Only the plain layout starts with the image number; the pcr and ins layouts start directly
    // with the label.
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

// Works on a copy, so UNIT_CELL is left unchanged. Only the three lengths and their esds are
// multiplied, the angles staying as they are. For a 2 x 1 x 3 supercell, a doubles, c triples and
// the volume is multiplied by 6.
SupercellCell supercell_cell() {
    SupercellCell cell;
    cell.param = UNIT_CELL.PARAM;
    cell.esd = UNIT_CELL.PARAM_ESD;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto m = static_cast<float>(SUP_CELL(static_cast<int>(i) + 1));
        cell.param[i] *= m;
        cell.esd[i] *= m;
    }
    cell.volume = UNIT_CELL.VOLUME * static_cast<float>(SUP_CELL(1) * SUP_CELL(2) * SUP_CELL(3));
    return cell;
}

// Expands the atom list to the full content of one cell, passes it to GENERATE_ATOMS_IN_SUPERCELL,
// then calls the file writer. Does nothing without the SUPERCELL keyword or without atoms.
void generate_supercell_of_model() {
    if (!KEYWORD_SUPERCELL || NB_ATOM <= 0) return;
    // The fractions are those of a cell the model has left.
    if (GLOBAL_VARIABLES::NB_ATOM > 0 && ATOMS_LEFT_BEHIND("SUPERCELL")) return;
    // Every atom of the cell: each atom of the list with its images under the group, all in
    // the cell, so that no site report is needed first.
    const bool group = SPG.GENERAL_MULTIPLICITY > 0 && (KEYWORD_SPGR || SPG.SG_NUMBER != 0);
    std::vector<MATH_MODULE::Vec3> coord;
    std::vector<std::string> label, type;
    std::vector<float> biso, occ;
    // At least one slot, so that orbit[0] exists even when no group is known. The buffer is reused
    // for each atom, and only its first m entries count.
    std::vector<SpaceGroup_Tools::Vec3> orbit(static_cast<std::size_t>(std::max(SPG.GENERAL_MULTIPLICITY, 1)));
    const int n = std::min(NB_ATOM, static_cast<int>(ATOM_LABEL.a.size()));
    for (int i = 1; i <= n; ++i) {
        const std::array<float, 3>& x = ATOM_COORD(i);
        // Without a group m stays 1 and the atom is taken alone, at its own position.
        int m = 1;
        orbit[0] = SpaceGroup_Tools::Vec3{x[0], x[1], x[2]};
        // Each position of the site once, as its multiplicity counts it: images that differ
        // only by the rounding of a file's coordinates (0.3333 for 1/3) are one atom.
        if (group) SpaceGroup_Tools::Site_Orbit(orbit[0], SPG, m, orbit);
        for (int j = 0; j < m; ++j) {
            MATH_MODULE::Vec3 y;
            for (int k = 0; k < 3; ++k) {
                const float c = orbit[static_cast<std::size_t>(j)][k];
                // Brings the fraction back into the cell: -0.25 becomes 0.75 and 1.25 becomes
                // 0.25. A value that is not finite is passed on unchanged.
                y.v[k] = std::isfinite(c) ? c - std::floor(c) : c;
            }
            coord.push_back(y);
            label.push_back(ATOM_LABEL(i));
            type.push_back(ATOM_TYP(i));
            biso.push_back(ATOM_BISO(i));
            occ.push_back(ATOM_OCC_PERC(i));
        }
    }
    GENERATE_ATOMS_IN_SUPERCELL(static_cast<int>(coord.size()), coord, label, type, 8, biso, occ);
    using namespace CREATE_CFL_MODULE;
    // The count is 0 when the supercell was over the limit, because the store was then emptied, so
    // no file is written from a partial list.
    if ((SUPERCELL_PCR || SUPERCELL_INS) && NB_ATOMS_SUPERCELL > 0 && KEYWORD_CELL && SUPERCELL_FILES_WRITER != nullptr)
        SUPERCELL_FILES_WRITER();
}

}  // namespace WRITE_MOD

void WRITE_SUPERCELL() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_SUPERCELL");
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > SUPERCELL: " + base::fmt_I(SUP_CELL(1), 2) + "a * " + base::fmt_I(SUP_CELL(2), 2) +
                              "b * " + base::fmt_I(SUP_CELL(3), 2) + "c");
        IO_MODULE::WRITE_INFO("");
    }
    if (!KEYWORD_CELL || !DETAILS_ON_SCREEN) return;
    // The supercell is told and written to its own files; the model keeps its cell, so that
    // its group and atoms stay one structure with it.
    const WRITE_MOD::SupercellCell cell = WRITE_MOD::supercell_cell();
    // The rows must keep the order of cell.param: three lengths, then three angles.
    const std::pair<std::string_view, std::string_view> rows[] = {
        {"           a = ", " A"},    {"           b = ", " A"},    {"           c = ", " A"},
        {"        alfa = ", " deg."}, {"        beta = ", " deg."}, {"       gamma = ", " deg."},
    };
    for (std::size_t i = 0; i < 6; ++i)
        IO_MODULE::WRITE_INFO(std::string(rows[i].first) + base::fmt_F(cell.param[i], 15, 5) + std::string(rows[i].second));
    IO_MODULE::WRITE_INFO(base::trim("      Volume = " + base::fmt_F(cell.volume, 15, 5) + " A3 "));
}

// Each atom is repeated over all cells of the supercell before the next one is taken. Coordinates
// are expected as fractions of the original cell and come out as fractions of the supercell.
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
    // Decided once for the whole supercell, before any atom is generated. When it is true, running
    // never exceeds m and each index falls inside the store. When it is false, the loops still
    // list atoms until the limit stops them.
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
        // Rescales to the larger cell: x = 0.5 with sa = 2 gives 0.25, and the shifts added below
        // place the two images at 0.25 and 0.75.
        const float qx = COORD[k].v[0] / fa, qy = COORD[k].v[1] / fb, qz = COORD[k].v[2] / fc;
        int image = 0;
        // The c index runs fastest. For 2 x 1 x 2 the images are cells (1,1,1), (1,1,2), (2,1,1)
        // and (2,1,2), and the store keeps that order.
        for (int n1 = 1; n1 <= sa; ++n1) {
            for (int n2 = 1; n2 <= sb; ++n2) {
                for (int n3 = 1; n3 <= sc; ++n3) {
                    // Reached only when the first atom alone has more images than the limit, as
                    // running is ahead of image for later atoms and the test below stops those
                    // first.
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
                    // Filled whenever the store was rebuilt, whereas the other lists are filled
                    // only for PCR or INS output.
                    if (rebuilt) CREATE_CFL_MODULE::AT_BISO[static_cast<std::size_t>(running - 1)] = BISO[k];
                }
            }
        }
        IO_MODULE::WRITE_INFO("");
    }
}
