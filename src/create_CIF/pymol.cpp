// The viewer CIF of a structure read: the space group with its operators, the cell and the
// atom sites, in the vocabulary the molecular viewer reads.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int PYMOL_CIF_UNIT = 47;

// Where the last path component of a name begins.
std::size_t component_start(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The block name of a structure without a sample identifier: the viewer CIF's own name, in
// its last path component, up to its "_" + kind part (up to its first "." for a name of
// another form), blanks made "_" so that it stays one word.
std::string block_name_of(std::string_view file_name) {
    std::string_view name = base::trim_view(file_name);
    name.remove_prefix(component_start(name));
    static constexpr std::string_view suffix = "_pml.CIF";
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
        name.remove_suffix(suffix.size());
        const std::size_t kind = name.rfind('_');
        if (kind != std::string_view::npos) name = name.substr(0, kind);
    } else {
        name = name.substr(0, name.find('.'));
    }
    return cif_block_name(name);
}

}  // namespace

void CREATE_CIF_PYMOL_FILE(std::string_view file_name, std::string_view extension) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_CIF_PYMOL_file");
    // Named in the folder of the file read, after its last path component up to the first
    // "." of that component: a dot in a folder name neither cuts the name nor moves the file.
    const std::string_view name = base::trim_view(file_name);
    const std::size_t start = component_start(name);
    const std::size_t dot = name.find('.', start);
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    FILENAME_OUT.CIF_PYMOL = std::string(stem) + "_" + base::strip(extension) + "_pml.CIF";
    CREATE_CIF_FILE_FOR_PYMOL();
}

void CREATE_CIF_FILE_FOR_PYMOL() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_CIF_file_for_PYMOL");
    const std::string file = base::trim(FILENAME_OUT.CIF_PYMOL);
    if (!open_cif_file(PYMOL_CIF_UNIT, file)) return;
    const int unit = CIF_MODULE::CIF_UNIT;
    const std::string rule(55, '#');
    WRITE_CIF(unit, rule);
    // A data block needs a name: a structure read from anything but a CIF has none of its own.
    const std::string_view sample = base::trim_view(CIF_PARAMETER.sample_ID);
    const bool named = !sample.empty() && sample != "?";
    WRITE_CIF(unit, "data_" + (named ? std::string(sample) : block_name_of(file)));
    for (const char* key : {"SPACE_GROUP_PYMOL", "CELL_PARAM_ESD", "ATOMS_PYMOL"}) WRITE_CIF_FILE(key);
    WRITE_CIF(unit, "");
    WRITE_CIF(unit, "#END");
    WRITE_CIF(unit, rule);
    if (const int status = CIF_MODULE::CLOSE_CIF_TARGET(); status != 0) {
        IO_MODULE::WRITE_FILE_ERROR(file, status);
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   >> " + file + " CIF file for Pymol has been created.");
    IO_MODULE::WRITE_INFO("");
}
