/*
 * Computes scalar products and distances between fractional positions from the cell parameters,
 * and reduces an atom label to its letters to find the element it names. The product is handed
 * over through the global SCALAR_PRODUCT_VALUE, which the distance reads back, so each distance
 * overwrites an earlier product. UNIT_CELL.PARAM has to hold the three lengths and then the three
 * angles in degrees before either is called.
 */
#include "src/mirvante_dist.h"

#include <cmath>
#include <cstdlib>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/mirvante_mod.h"

void SCALAR_PRODUCT(const std::array<float, 3>& P1, const std::array<float, 3>& P2,
                    const std::array<float, 3>& P3, const std::array<float, 3>& P4) {
    const auto& p = GLOBAL_VARIABLES::UNIT_CELL.PARAM;
    const float a = p[0], b = p[1], c = p[2];
    const float pi = 3.1415927f;
    const float cos_gamma = std::cos(p[5] * pi / 180.0f);
    const float cos_beta = std::cos(p[4] * pi / 180.0f);
    const float cos_alpha = std::cos(p[3] * pi / 180.0f);
    const float u1 = P2[0] - P1[0], u2 = P2[1] - P1[1], u3 = P2[2] - P1[2];
    const float v1 = P4[0] - P3[0], v2 = P4[1] - P3[1], v3 = P4[2] - P3[2];
    float s = u1 * v1 * (a * a);
    s = s + u2 * v2 * (b * b);
    s = s + u3 * v3 * (c * c);
    // The mixed terms account for angles other than 90 degrees. With a = b = 10, gamma = 120 and
    // both vectors (0.1,0.1,0), the squares give 2 and this term -1, so the result is 1.
    s = s + (u1 * v2 + v1 * u2) * a * b * cos_gamma;
    s = s + (u1 * v3 + v1 * u3) * a * c * cos_beta;
    s = s + (u2 * v3 + v2 * u3) * b * c * cos_alpha;
    SCALAR_PRODUCT_VALUE = s;
}

void DISTANCE_CALCULATION(const std::array<float, 3>& X1, const std::array<float, 3>& X2, float& D) {
    // Passing the same pair twice gives the vector's product with itself, the square of its
    // length.
    SCALAR_PRODUCT(X1, X2, X1, X2);
    D = std::sqrt(SCALAR_PRODUCT_VALUE);
}

// "Cu12" becomes "Cu" in the caller's string. A label without a leading letter becomes empty, and
// SPECIES stays empty for it as for letters that match no symbol.
void GET_SPECIES_FROM_LABEL(std::string& LABEL, std::string& SPECIES) {
    constexpr std::size_t LABEL_LENGTH = 8;
    constexpr std::size_t SPECIES_LENGTH = 12;
    const std::string label = base::cut(LABEL, LABEL_LENGTH);
    std::size_t letters = 0;
    while (letters < label.size() && ((label[letters] >= 'A' && label[letters] <= 'Z') ||
                                      (label[letters] >= 'a' && label[letters] <= 'z')))
        ++letters;
    // A label made of letters and trailing blanks keeps all its letters.
    if (letters < label.size() && !base::is_blank(label.substr(letters))) LABEL = label.substr(0, letters);
    else LABEL = base::trim(label.substr(0, letters));
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    SPECIES.clear();
    // A blank label names no element (the slots without a symbol are blank too).
    if (LABEL.empty()) return;
    const std::string key = base::to_upper(LABEL);
    for (int j = 1; j <= ATOME_MODULE::ATOM_SLOTS; ++j) {
        const ATOME_MODULE::ELEMENT_RECORD& slot = ATOME_MODULE::ATOM(j);
        if (base::to_upper(base::trim(slot.SYMBOL)) == key) {
            SPECIES = base::trim(base::cut(slot.NAME, SPECIES_LENGTH));
            return;
        }
    }
}
