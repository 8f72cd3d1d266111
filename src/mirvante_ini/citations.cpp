// The settings section "[STRUCTURE PROGRAMS]" (written "[PROGRAMS]" by the settings writer):
// the structure-solution, refinement and absorption-correction programs with their
// citations, and the CIF texts for molecular graphics and publication material. A known
// solution program also names the primary solution method, a SHELXL refinement the
// secondary one.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

using namespace GLOBAL_VARIABLES;

// The primary solution method of a program known by its whole name.
void set_primary_method(std::string_view name) {
    const std::string program = base::to_lower(base::trim(name));
    if (program == "sir" || program == "sir92" || program == "sir97") {
        CIF_PARAMETER.atom_sites_solution_primary = "direct";
    } else if (program == "shelxt") {
        CIF_PARAMETER.atom_sites_solution_primary = "dual";
    } else if (program == "superflip") {
        CIF_PARAMETER.atom_sites_solution_primary = "iterative";
    }
}

// Any SHELXL version locates the remaining atoms on difference maps.
void set_secondary_method(std::string_view name) {
    const std::string program = base::trim(name);
    if (program.size() >= 6 && base::to_lower(program.substr(0, 6)) == "shelxl")
        CIF_PARAMETER.atom_sites_solution_secondary = "difmap";
}

// The graphics text is a CIF value: quoted unless it already begins or ends with a quote; an
// empty value becomes the empty CIF text ''.
std::string quoted_cif_text(const std::string& value) {
    if (value.empty()) return "''";
    if (value.front() == '\'' || value.back() == '\'') return value;
    return "'" + value + "'";
}

bool apply_programs_key(const KeyLine& k) {
    const std::string value = base::trim(base::cut(INI_STRING, INI_LINE_LENGTH));
    CIF_DEVICE_RECORD& device = CIF_PARAMETER_DEVICE;
    if (key_is(k, "StructureSolutionName")) {
        STRUCTURE_SOLUTION.name = value;
        set_primary_method(value);
    } else if (key_is(k, "StructureSolutionReference")) {
        STRUCTURE_SOLUTION.reference = value;
    } else if (key_is(k, "StructureSolutionDOI")) {
        STRUCTURE_SOLUTION.doi = value;
    } else if (key_is(k, "StructureSolutionCIFREF")) {
        STRUCTURE_SOLUTION.cif_ref = value;
        device.computing_structure_solution = value;
    } else if (key_is(k, "StructureRefinementName")) {  // structure_refinement_name, normalised
        STRUCTURE_REFINEMENT.name = value;
        set_secondary_method(value);
    } else if (key_is(k, "StructureRefinementReference")) {
        STRUCTURE_REFINEMENT.reference = value;
    } else if (key_is(k, "StructureRefinementDOI")) {
        STRUCTURE_REFINEMENT.doi = value;
    } else if (key_is(k, "StructureRefinementCIFREF")) {
        STRUCTURE_REFINEMENT.cif_ref = value;
        device.computing_structure_refinement = value;
    } else if (key_is(k, "AbsorptionCorrectionName")) {
        ABSORPTION_CORRECTION.name = value;
    } else if (key_is(k, "AbsorptionCorrectionReference")) {
        ABSORPTION_CORRECTION.reference = value;
    } else if (key_is(k, "AbsorptionCorrectionDOI")) {
        ABSORPTION_CORRECTION.doi = value;
    } else if (key_is(k, "AbsorptionCorrectionCIFREF")) {
        ABSORPTION_CORRECTION.cif_ref = value;
    } else if (key_is(k, "ComputingMolecularGraphics")) {
        device.computing_molecular_graphics = quoted_cif_text(value);
    } else if (key_is(k, "ComputingPublicationMaterial")) {
        // The settings give the second line of the item, the program's own citation.
        device.computing_publication_material(2) = value;
    }
    return true;
}

}  // namespace

void programs_key_block() { run_key_block(apply_programs_key); }

void programs_end() {
    if (!dumping()) return;
    const CIF_DEVICE_RECORD& device = CIF_PARAMETER_DEVICE;
    write_citation_lines(dump);
    dump("Computing_molecular_graphics", device.computing_molecular_graphics);
    dump("computing_publication_material", device.computing_publication_material(2));
}

}  // namespace SETTINGS_FILE
