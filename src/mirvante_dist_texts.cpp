// Bond-report line readers, CIF bond and angle rows and ligand operator texts.
// (Stand-ins until their bodies land: each leaves its outputs as they were.)
#include "src/mirvante_dist.h"

#include <limits>

void GET_DISTANCE(std::string_view, float&) {}
void GET_ANGLE(std::string_view, float&) {}
float GET_ESD_R(std::string_view) { return 0.0f; }
void GET_MIN_MAX(std::span<const float>, std::span<const float>, int, float& X_MIN, float& X_MAX,
                 std::string& X_MIN_STRING, std::string& X_MAX_STRING) {
    X_MIN = std::numeric_limits<float>::max();
    X_MAX = -std::numeric_limits<float>::max();
    X_MIN_STRING.clear();
    X_MAX_STRING.clear();
}
void TEST_EXCLUDED_LINE(std::string_view, bool&) {}
void WRITE_DIST_CIF(std::string_view) {}
void WRITE_ANG_CIF(std::string_view) {}
void GET_SYM_OP_LIGAND(std::string_view, std::string& SYMOP_LIGAND) { SYMOP_LIGAND.clear(); }
