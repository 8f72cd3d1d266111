// The simulated powder pattern of a structure read in batch: the pattern request of the PDP
// keyword, over the range and at the wavelength of the pattern settings of the beam kind.
#include <string>

#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"

using namespace GLOBAL_VARIABLES;

void CREATE_PAT_PRF() {
    using namespace PATTERN_PROFILE_MODULE;
    KEYWORD_GEN_HKL = true;
    HKL_2THETA = true;
    HKL_LIST_OUT = true;
    PATTERN_MODE = true;
    BEAM_TYPE = base::cut(PDP_SIMU.pdp_beam, 16);
    // Only the lower-case word selects the neutron settings.
    const PATTERN_PARAMETERS& pattern = PDP_SIMU.pdp_beam.substr(0, 8) == "neutrons" ? N_PATTERN : X_PATTERN;
    HKL_RANGE_MIN = pattern.XMIN;
    HKL_RANGE_MAX = pattern.XMAX;
    WAVELENGTH = pattern.WAVE;
    PDP_SIMU.pdp_wave = pattern.WAVE;
    for (int k = 1; k <= 3; ++k) SHIFT_2THETA(k) = pattern.SHIFTS[static_cast<std::size_t>(k - 1)];
    GENERATE_HKL();
}
