// The data-collection CIF of the diffractometer files: the opening keys P4P and IMPORT and the
// driver CREATE_CIF_P4P_IMPORT, which hands the section keys to WRITE_CIF_FILE in their order.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

// "P4P.cif" has a unit of its own, so that "mirvante.cif" stays open and untouched on the
// output unit while it is written.
constexpr int P4P_CIF_UNIT = 43;
constexpr const char* P4P_CIF_NAME = "P4P.cif";

void key(std::string_view k) {
    if (P4P_IMPORT_KEY_WRITER != nullptr)
        P4P_IMPORT_KEY_WRITER(k);
    else
        WRITE_CIF_FILE(k);
}

// The six cell items hold the texts a file gave (none is unknown).
bool cell_texts_given() {
    const CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
    for (const std::string* t : {&p.cell_length_a, &p.cell_length_b, &p.cell_length_c, &p.cell_angle_alpha,
                                 &p.cell_angle_beta, &p.cell_angle_gamma}) {
        const std::string v = base::trim(*t);
        if (v.empty() || v.front() == '?') return false;
    }
    return true;
}

// What "P4P.cif" states of the group, as this run last wrote it: the cell it describes, the
// symbol the file gave and the two item lines written.
struct StatedGroup {
    bool written = false;
    std::array<float, 6> cell{};
    std::string file_symbol;
    std::array<std::string, 2> lines;
};
StatedGroup& stated_group() {
    static StatedGroup stated;
    return stated;
}

}  // namespace

void P4P_CIF_FOLLOWS_THE_GROUP() {
    StatedGroup& stated = stated_group();
    if (!stated.written) return;
    // Another cell is no longer the data collection's: the file stays as it was written.
    if (UNIT_CELL.PARAM != stated.cell) {
        stated.written = false;
        return;
    }
    const std::array<std::string, 2> lines = CIF_SECTIONS::crystal_system_lines(stated.file_symbol);
    if (lines == stated.lines) return;
    std::vector<std::string> text;
    if (base::open_unit(P4P_CIF_UNIT, P4P_CIF_NAME, base::OpenMode::Old) != 0) {
        stated.written = false;
        return;
    }
    int found = 0;
    for (std::string line; base::read_line(P4P_CIF_UNIT, line) == 0;) {
        for (std::size_t k = 0; k < 2; ++k) {
            if (base::trim(line) != base::trim(stated.lines[k])) continue;
            line = lines[k];
            ++found;
        }
        text.push_back(line);
    }
    base::close_unit(P4P_CIF_UNIT);
    // A file changed since (by hand, or another file of the name) is not this run's any more.
    stated.written = found == 2;
    if (!stated.written) return;
    if (base::open_unit(P4P_CIF_UNIT, P4P_CIF_NAME, base::OpenMode::Whole) != 0) return;
    for (const std::string& line : text) base::write_line(P4P_CIF_UNIT, base::trim_view(line));
    const int status = base::close_unit(P4P_CIF_UNIT);
    if (status != 0) {
        IO_MODULE::WRITE_FILE_ERROR(P4P_CIF_NAME, status);
        return;
    }
    stated.lines = lines;
}

namespace CIF_SECTIONS {

void p4p(std::string_view) {
    if (!open_cif_file(P4P_CIF_UNIT, P4P_CIF_NAME)) return;
    const int unit = CIF_MODULE::CIF_UNIT;
    for (const std::string& line : TEXT_MODULE::CIF_TITLE_LINE) base::write_line(unit, base::trim_view(line));
    base::write_line(unit, "");
    base::write_line(unit, "data_P4P");
    base::write_line(unit, "");
}

void import(std::string_view) { CREATE_IMPORT_CIF(); }

}  // namespace CIF_SECTIONS

void CREATE_CIF_P4P_IMPORT(std::string_view section) {
    const std::string s = base::trim(section);
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_CIF_P4P_import (" + s + ")");
    const int before = CIF_MODULE::CIF_UNIT;
    const bool opening = s == "P4P" || s == "IMPORT";
    // The data-collection CIF is not written over a file the structure or reflections came from.
    if (s == "P4P" && MACROS_MODULE::OUTPUT_IS_A_FILE_READ(P4P_CIF_NAME)) return;
    if (opening) {
        key(s);
        // The file could not be opened: its sections must not go to the CIF still open.
        if (CIF_MODULE::CIF_UNIT == before) return;
    }
    if (s == "IMPORT") {
        key(DIFFRACTOMETER_SYNERGY ? "MATRIX_CRYSALIS" : "MATRIX_SAINT");
        key("CHEMICAL_INFORMATION");
        key("CHEMICAL_2");
    }
    key("UNIT_CELL_INFO");
    key("CRYSTAL_SYSTEM");
    // The cell a file gave as texts is written whole (the section with the uncertainties writes
    // them), whether or not the file gave uncertainties: its digits are those its matrix is held
    // to when the file is read back.
    key(CELL_ESD_KNOWN || cell_texts_given() ? "CELL_PARAM_ESD" : "CELL_PARAM");
    key("CIF_THMIN,CIF_THMAX");
    if (KEYWORD_WAVE) key("CELL_WAVE");
    key("CRYSTAL_INFORMATION");
    key("ABSORPTION");
    key(DIFFRACTOMETER_SYNERGY ? "ABSPACK" : "SADABS");
    key("TMIN");
    key("TMAX");
    if (DIFFRACTOMETER_APEX || DIFFRACTOMETER_X2S)
        key("APEX");
    else if (DIFFRACTOMETER_D8V)
        key("D8V");
    else if (DIFFRACTOMETER_SYNERGY)
        key("SYNERGY");
    else
        key("OTHERS");
    // import.cif stays the CIF target, open whole: the reflection loop goes on after its head,
    // and the file takes its name only when the loop writer closes it complete.
    if (s == "IMPORT") return;
    if (opening) {
        const std::string name = base::unit_file_name(CIF_MODULE::CIF_UNIT);
        const int status = CIF_MODULE::CLOSE_CIF_TARGET();
        if (status != 0) {
            IO_MODULE::WRITE_FILE_ERROR(name, status);
            return;
        }
    }
    if (s == "P4P") {
        IO_MODULE::WRITE_INFO_FRAMED(" > P4P.cif file has been created.");
        StatedGroup& stated = stated_group();
        stated.written = true;
        stated.cell = UNIT_CELL.PARAM;
        stated.file_symbol = UNIT_CELL.HM_SYMBOL;
        stated.lines = CIF_SECTIONS::crystal_system_lines(stated.file_symbol);
    }
}
