// Readers of this module whose formats are still to be built; each says so.
#include "zanf/Pattern_Tools.h"

namespace Pattern_Tools {

namespace {
void pending(std::string_view name) {
    Clear_Pattern_Error();
    detail::set_pattern_error("  > " + std::string(name) + " is not available yet.");
}
}  // namespace

void Read_XYSigma_Profile(int, Pattern_Record&, bool, std::string*) { pending("Read_XYSigma_Profile"); }

}  // namespace Pattern_Tools
