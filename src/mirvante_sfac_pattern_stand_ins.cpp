// Stand-ins for the powder-pattern simulation and the Debye-Scherrer film plot file until
// they are built: the two entries say once per call that they are not available, the
// per-reflection writers and the closing steps do nothing.
#include <string_view>
#include <vector>

#include "src/IO_console.h"
#include "src/mirvante_sfac.h"

void CREATE_DIFFRACTION_PATTERN(std::string_view, float, float, float, const Hkl_Tools::Refl_List_Record&,
                                const std::vector<float>&, const std::vector<float>&,
                                const StrFactor_Tools::Atom_Set&) {
    IO_MODULE::WRITE_INFO("> CREATE_DIFFRACTION_PATTERN is not available yet.");
}

void CREATE_DSF_HEADER(float, float, int) { IO_MODULE::WRITE_INFO("> CREATE_DSF_HEADER is not available yet."); }

void OPEN_PDPF_REFLECTION_LIST() {}
void WRITE_PDPF_REFLECTION_LINE(const Hkl_Tools::Hkl3&, float, float, float) {}
void CLOSE_PDPF_REFLECTION_LIST() {}
void WRITE_DSF_POINT_LINE(const Hkl_Tools::Hkl_Entry_Record&, float) {}
void WRITE_DSF_END_LINE() {}
void CLOSE_DSF_FILE() {}
