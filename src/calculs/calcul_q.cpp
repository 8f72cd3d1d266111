// 1/d**2 of a reflection from the six cell parameters.
#include <cmath>

#include "src/calculs.h"

namespace {

constexpr float PI = 3.1415927f;

// The single-precision functions, correctly rounded: evaluated in double and rounded once
// (the float versions of the C library are a unit in the last place off for some arguments,
// which shows in the printed digits).
float sin_f(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cos_f(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }

}  // namespace

QTerms q_terms_of_cell(const std::array<float, 6>& cell) {
    const float a = cell[0], b = cell[1], c = cell[2];
    const float alpha = cell[3] * PI / 180.0f, beta = cell[4] * PI / 180.0f, gamma = cell[5] * PI / 180.0f;
    const float ca = cos_f(alpha), cb = cos_f(beta), cg = cos_f(gamma);
    const float sa = sin_f(alpha), sb = sin_f(beta), sg = sin_f(gamma);
    const float v = a * b * c * std::sqrt(1.0f - ca * ca - cb * cb - cg * cg + 2.0f * ca * cb * cg);
    const float as = b * c * sa / v, bs = c * a * sb / v, cs = a * b * sg / v;
    const float cas = (cb * cg - ca) / (sb * sg);
    const float cbs = (cg * ca - cb) / (sg * sa);
    const float cgs = (ca * cb - cg) / (sa * sb);
    QTerms t;
    t.A11 = as * as;
    t.A22 = bs * bs;
    t.A33 = cs * cs;
    t.A12 = 2.0f * as * bs * cgs;
    t.A23 = 2.0f * bs * cs * cas;
    t.A31 = 2.0f * cs * as * cbs;
    return t;
}

void CALCUL_Q(float h, float k, float l, const std::array<float, 6>& cell, float& Q) {
    Q = q_of_terms(h, k, l, q_terms_of_cell(cell));
}
