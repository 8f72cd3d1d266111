// The instruction file of a structure re-expressed in a new cell by the current matrix, in
// the new space group ("_trans.ins"). It is written whole to a new file renamed over its
// name, so an old file of that name survives a failed write.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/macros.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/files.h"
#include "src/read_INS/services.h"
#include "src/transf.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace SHELX_MODULE;

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

std::string cell_card() {
    std::string s = "CELL " + base::fmt_F(WAVELENGTH, 8, 5);
    for (const float p : UNIT_CELL.NEW_PARAM) base::append_F(s, p, 9, 4);
    return s;
}

std::string zerr_card() {
    std::string s = "ZERR " + base::fmt_F(Z_UNIT, 8, 2);
    for (const float p : UNIT_CELL.NEW_PARAM_ESD) base::append_F(s, p, 9, 4);
    return s;
}

std::string latt_card(int code) { return "LATT " + base::fmt_I(code, 4); }

// SFAC, UNIT and FVAR of the file read.
void append_content_cards(std::vector<std::string>& out) {
    std::string sfac = "SFAC ", unit = "UNIT ";
    for (int i = 1; i <= N_ELEM_ATM; ++i) {
        sfac += "  " + base::pad(base::cut(ELEM_ATM(i), 2), 2);
        base::append_F(unit, N_ELEM(i), 6, 1);
    }
    out.push_back(sfac);
    out.push_back(unit);
}

std::string fvar_card() {
    std::string s = "FVAR ";
    for (int i = 1; i <= N_FVAR; ++i) base::append_F(s, FVAR_VALUES(i), 8, 4);
    return s;
}

// One atom line at its transformed coordinates, after the label field given.
std::string atom_line(int i, const std::string& label) {
    int order = 0;
    GET_ATOM_ORDER(ATOM_TYP(i), order);
    std::string s = label + " " + base::fmt_I(order, 4);
    for (const float x : NEW_ATOM_COORD(i)) base::append_F(s, x, 10, 5);
    base::append_F(s, ATOM_OCC(i) + 10.0f, 10, 5);
    base::append_F(s, ATOM_UEQ(i), 10, 5);
    return s;
}

void append_hklf_and_end(std::vector<std::string>& out) {
    if (SHELX_HKLF4) out.emplace_back("HKLF  4");
    else if (SHELX_HKLF5) out.emplace_back("HKLF  5");
    out.emplace_back("END");
}

// The name of the file in the new space group: the last component of the file read cut at
// its first "." with "_trans.ins", in the folder of that file ("MIRVANTE_trans.ins" there
// when the component has no ".").
std::string trans_name(std::string_view file_in) {
    const std::string name = base::trim(file_in);
    const std::string file = base::file_part(name);
    const std::size_t dot = file.find('.');
    const std::string stem = dot == std::string::npos ? std::string("MIRVANTE") : file.substr(0, dot);
    const std::string folder = base::folder_part(name);
    return folder.empty() ? stem + "_trans.ins" : base::join_path(folder, stem + "_trans.ins");
}

}  // namespace

void CREATE_TRANSF_INS() {
    if (DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "create_TRANSF_INS");
    const std::string name = trans_name(FILENAME_IN.INS);
    // Cards of the old group over the new cell would describe another structure.
    if (!NEW_GROUP_FOUND) {
        framed("   >> " + name + " not created: the space group in the new cell is not identified.");
        return;
    }
    std::vector<std::string> out;
    out.push_back("TITL new space group: " + base::trim(SPG.HM_SYMBOL));
    out.push_back(cell_card());
    out.push_back(zerr_card());
    GET_SHELX_NLATT();
    out.push_back(latt_card(SHELX_NLATT));
    const int reduced = std::min<int>(SPG.NUM_REDUCED_OPS, static_cast<int>(SPG.SYMOPSYMB.size()));
    for (int op = 2; op <= reduced; ++op)
        out.push_back("SYMM " + base::pad(STRINGS_MODULE::U_CASE(SPG.SYMOPSYMB[static_cast<std::size_t>(op - 1)]), 50));
    append_content_cards(out);
    for (int i = 1; i < SHELX_FVAR_INDEX; ++i) {
        const std::string_view stored = STORED_SHELX_LINE(i);
        if (base::is_blank(base::cut(stored, 4))) continue;
        out.emplace_back(base::trim(stored));
    }
    out.push_back(fvar_card());
    for (int i = 1; i <= NB_ATOM; ++i) out.push_back(atom_line(i, base::pad(base::cut(ATOM_LABEL(i), 4), 4)));
    append_hklf_and_end(out);
    if (!READ_INS_FILES::replace_file(name, out)) return;
    framed("   >> The " + name + " file has been created.");
}
