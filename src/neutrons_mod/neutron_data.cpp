// Neutron data of the elements 1-100, constants of the program.
//
// Bound coherent scattering lengths (real part, 10^-12 cm) and absorption cross-sections
// (barns, 2200 m/s): Neutron News 3 (1992) 26-37, as cctbx 2022.9 carries it (Debian
// python3-cctbx, cctbx.eltbx.neutron.neutron_news_1992_table(symbol, True):
// bound_coh_scatt_length().real / 10 and abs_cross_sect()). Incoherent cross-sections
// (barns): periodictable 1.6.0 (Debian python3-periodictable, elements[z].neutron.incoherent).
// The rows of H, He, Li, B, C, N, O, Si, Ti, V, Mn, Fe, Ni, Cu, Tc, Cd, Pm, Sm, Eu, Gd, Dy, Pb,
// Bi, Po, Ra, Ac, Th-Bk and the elements without a tabulated value (0) are the program's own.
// Extracted by a one-off script; do not edit by hand.
#include "src/neutrons_mod.h"

namespace NEUTRONS_DATA::tables {

const std::array<float, TABULATED_SLOTS> BCOH = {{
    -0.3739f, 0.326f, -0.19f, 0.779f, 0.53f, 0.6646f, 0.936f, 0.5803f,
    0.5654f, 0.4566f, 0.363f, 0.5375f, 0.3449f, 0.41491f, 0.513f, 0.2847f,
    0.9577f, 0.1909f, 0.367f, 0.47f, 1.229f, -0.3438f, -0.03824f, 0.3635f,
    -0.373f, 0.945f, 0.249f, 1.03f, 0.7718f, 0.568f, 0.7288f, 0.8185f,
    0.658f, 0.797f, 0.6795f, 0.781f, 0.709f, 0.702f, 0.775f, 0.716f,
    0.7054f, 0.6715f, 0.68f, 0.703f, 0.588f, 0.591f, 0.5922f, 0.487f,
    0.4065f, 0.6225f, 0.557f, 0.58f, 0.528f, 0.492f, 0.542f, 0.507f,
    0.824f, 0.484f, 0.458f, 0.769f, 1.26f, 0.08f, 0.722f, 0.65f,
    0.738f, 1.69f, 0.801f, 0.779f, 0.707f, 1.243f, 0.721f, 0.77f,
    0.691f, 0.486f, 0.92f, 1.07f, 1.06f, 0.96f, 0.763f, 1.2692f,
    0.8776f, 0.9405f, 0.8532f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
    0.0f, 1.031f, 0.91f, 0.8417f, 1.055f, 1.41f, 0.83f, 0.95f,
    0.0f, 0.0f, 0.0f, 0.0f,
}};

const std::array<float, TABULATED_SLOTS> SEDINC = {{
    80.26f, 0.0f, 0.92f, 0.0018f, 1.7f, 0.001f, 0.5f, 0.0f,
    0.0008f, 0.008f, 1.62f, 0.08f, 0.0082f, 0.004f, 0.005f, 0.007f,
    5.3f, 0.225f, 0.27f, 0.05f, 4.5f, 2.87f, 5.08f, 1.83f,
    0.4f, 0.4f, 4.8f, 5.2f, 0.55f, 0.077f, 0.16f, 0.18f,
    0.06f, 0.32f, 0.1f, 0.01f, 0.5f, 0.06f, 0.15f, 0.02f,
    0.0024f, 0.04f, 0.5f, 0.4f, 0.3f, 0.093f, 0.58f, 3.46f,
    0.54f, 0.022f, 0.0f, 0.09f, 0.31f, 0.0f, 0.21f, 0.15f,
    1.13f, 0.0f, 0.015f, 9.2f, 1.3f, 39.0f, 2.5f, 0.0f,
    0.004f, 54.4f, 0.36f, 1.1f, 0.1f, 4.0f, 0.7f, 2.6f,
    0.01f, 1.63f, 0.9f, 0.3f, 0.0f, 0.13f, 0.43f, 6.6f,
    0.21f, 0.003f, 0.0084f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
    0.0f, 0.0f, 0.1f, 0.005f, 0.5f, 0.0f, 0.3f, 0.0f,
    0.0f, 0.0f, 0.0f, 0.0f,
}};

const std::array<float, TABULATED_SLOTS> SEA = {{
    0.3326f, 0.00747f, 70.5f, 0.0076f, 767.0f, 0.0035f, 1.9f, 0.00019f,
    0.0096f, 0.039f, 0.53f, 0.063f, 0.231f, 0.171f, 0.172f, 0.53f,
    33.5f, 0.675f, 2.1f, 0.43f, 27.5f, 6.09f, 5.08f, 3.05f,
    13.3f, 2.56f, 37.18f, 4.49f, 3.78f, 1.11f, 2.75f, 2.2f,
    4.5f, 11.7f, 6.9f, 25.0f, 0.38f, 1.28f, 1.28f, 0.185f,
    1.15f, 2.48f, 20.0f, 2.56f, 144.8f, 6.9f, 63.3f, 2520.0f,
    193.8f, 0.626f, 4.91f, 4.7f, 6.15f, 23.9f, 29.0f, 1.1f,
    8.97f, 0.63f, 11.5f, 50.5f, 168.4f, 5922.0f, 4530.0f, 49700.0f,
    23.4f, 994.0f, 64.7f, 159.0f, 100.0f, 34.8f, 74.0f, 104.1f,
    20.6f, 18.3f, 89.7f, 16.0f, 425.0f, 10.3f, 98.65f, 372.3f,
    3.43f, 0.171f, 0.0338f, 0.0f, 0.0f, 0.0f, 0.0f, 12.8f,
    0.0f, 7.37f, 200.6f, 7.57f, 175.9f, 558.0f, 75.3f, 16.2f,
    0.0f, 0.0f, 0.0f, 0.0f,
}};

}  // namespace NEUTRONS_DATA::tables
