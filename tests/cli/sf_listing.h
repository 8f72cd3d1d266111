// The structure factor that SF_HKL lists for one reflection, for the whole-program tests that
// compare a model with the one a written file gives back.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"

namespace test_support {

// The |Fc| SF_HKL listed for the reflection h k l (a wavelength known), or -1 when it listed none.
inline double listed_f(const std::string& out, const std::string& hkl) {
    const std::vector<std::string> h = words_of(hkl);
    for (const std::string& l : lines_of(out)) {
        const std::vector<std::string> w = words_of(l);
        if (w.size() >= 13 && w[1] == h[0] && w[2] == h[1] && w[3] == h[2]) return std::atof(w[8].c_str());
    }
    return -1.0;
}

}  // namespace test_support
