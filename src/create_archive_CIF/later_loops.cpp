// The loop handlers of the scan that are not built yet: each takes nothing from the input
// and says once per run that it is not available.
#include <set>
#include <string>
#include <string_view>

#include "src/IO_console.h"
#include "src/create_archive_CIF/scan_input.h"

namespace ARCHIVE_BUILDER {

namespace {

std::set<std::string, std::less<>> g_said;

void not_available(std::string_view name) {
    if (g_said.insert(std::string(name)).second)
        IO_MODULE::WRITE_INFO("  > " + std::string(name) + " is not available yet.");
}

}  // namespace

void reset_later_loops() { g_said.clear(); }

void ANISO_LOOP(ScanInput&) { not_available("ANISO_LOOP"); }
void JANA_TENSOR_LOOP(ScanInput&, int) { not_available("JANA_TENSOR_LOOP"); }
void GEOM_BOND_LOOP(ScanInput&) { not_available("GEOM_BOND_LOOP"); }
void GEOM_ANGLE_LOOP(ScanInput&) { not_available("GEOM_ANGLE_LOOP"); }
void GEOM_TORSION_LOOP(ScanInput&) { not_available("GEOM_TORSION_LOOP"); }
bool GEOM_HBOND_LOOP(ScanInput&) {
    not_available("GEOM_HBOND_LOOP");
    return false;
}

}  // namespace ARCHIVE_BUILDER
