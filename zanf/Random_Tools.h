// Random deviates of many distributions, built on the process's one uniform source
// (base/Random.h). Every deviate draws its uniforms one at a time, in a fixed order, so a
// fixed seed gives the same deviates for the same calls.
//
// Each routine stores its result in its last argument. Deviates and parameters are single
// precision reals or 32-bit integers; Log_Gamma and the quadrature work in double.
//
// The generators that take a logical argument `first` keep a saved set-up between calls:
// a call with first = true computes and saves it, a call with first = false reuses it and
// re-reads the parameters only in part. Gamma_Deviate and Chi_Square_Deviate share the
// set-ups of Gamma_Deviate_Large_Shape and Gamma_Deviate_Small_Shape, so a first call of any
// of these four replaces what the others read with first = false.
//
// Error state: the checking generators clear Random_Error and Random_Error_Message on entry
// and set them (message blank-padded to 150 characters) before an early return; the output
// argument is then left as it was. Nothing here throws.
//
// Random deviates on `base/Random.h`.
#pragma once

#include <string>

namespace Random_Tools {

inline constexpr int RANDOM_ERROR_MESSAGE_LENGTH = 150;

// Module error state.
inline bool Random_Error = false;
inline std::string Random_Error_Message(RANDOM_ERROR_MESSAGE_LENGTH, ' ');

// ---- Saved set-ups of the generators with a first argument (and of Student_T_Deviate).
// `valid` is false until a first call has made the set-up, and again after a first call
// that failed: a call with first = false then makes the set-up as a first call would,
// instead of running on an empty one.

struct Gamma_Large_Shape_Setup_Type {
    bool valid = false;
    float b = 0.0f, c = 0.0f;
};
struct Gamma_Small_Shape_Setup_Type {
    bool valid = false;
    float a = 0.0f, p = 0.0f, c = 0.0f, uf = 0.0f, vr = 0.0f, d = 0.0f;
};
struct Beta_Setup_Type {
    bool valid = false;
    bool swap = false;
    float t = 0.0f, d = 0.0f, f = 0.0f, h = 0.0f, c = 0.0f;
};
struct Student_T_Setup_Type {
    int last_m = 0;
    float s = 0.0f, c = 0.0f, a = 0.0f, f = 0.0f, b = 0.0f;
};
struct Inverse_Gaussian_Setup_Type {
    bool valid = false;
    float c = 0.0f, d = 0.0f, e = 0.0f, f = 0.0f;
};
struct Von_Mises_Setup_Type {
    bool valid = false;
    int nk = 0;
    float theta[21] = {};  // theta(0..20)
    float p[21] = {};      // p(1..20); p[0] unused
};
struct Multivariate_Normal_Setup_Type {
    int n2 = 0;  // 2n of the last first call; the caller keeps the Cholesky factor itself
};
struct Binomial_Mode_Search_Setup_Type {
    bool valid = false;
    int r0 = 0;
    float pr = 0.0f, odds = 0.0f;
};
struct Binomial_Setup_Type {
    bool valid = false;
    float p = 0.0f, q = 0.0f, np = 0.0f;
    // np <= 30 (inversion)
    float qn = 0.0f, r = 0.0f, g = 0.0f;
    // np > 30 (BTPE)
    int m = 0;
    float fm = 0.0f, npq = 0.0f, xm = 0.0f, xl = 0.0f, xr = 0.0f, c = 0.0f, xll = 0.0f,
          xlr = 0.0f, p1 = 0.0f, p2 = 0.0f, p3 = 0.0f, p4 = 0.0f;
};

inline Gamma_Large_Shape_Setup_Type Gamma_Deviate_Large_Shape_Setup;
inline Gamma_Small_Shape_Setup_Type Gamma_Deviate_Small_Shape_Setup;
inline Beta_Setup_Type Beta_Deviate_Setup;
inline Student_T_Setup_Type Student_T_Deviate_Setup;
inline Inverse_Gaussian_Setup_Type Inverse_Gaussian_Deviate_Setup;
inline Von_Mises_Setup_Type random_von_Mises_Setup;
inline Multivariate_Normal_Setup_Type Multivariate_Normal_Deviate_Setup;
inline Binomial_Mode_Search_Setup_Type Binomial_Deviate_Mode_Search_Setup;
inline Binomial_Setup_Type Binomial_Deviate_Setup;

// ---- Simple deviates (no saved set-up, no error state).

// Standard normal deviate (ratio of uniforms with quadratic bounds).
void Normal_Deviate(float& z);
// Standard normal deviate: method 2 Box-Muller (cosine branch), method 3 ratio of uniforms.
// Any other method leaves z unchanged and draws nothing.
void Normal_Deviate_Method(int method, float& z);
// Poisson deviate; the method is chosen by the mean. A negative mean gives int(mean) with no
// draw; a count too large for 32 bits saturates at 2147483647.
void Poisson_Deviate(float mean, int& k);
// Poisson deviate by products of uniforms.
void Poisson_Small_Mean(float mean, int& k);
// Poisson deviate by a normal approximation: mode <= 0 nint(mean + sqrt(mean) z), mode >= 1
// nint((sqrt(mean) + z/2)^2 - 0.33); negative counts become 0.
void Poisson_From_Normal(float mean, int method, int mode, int& k);
void Exponential_Deviate(float& x);
void Weibull_Deviate(float a, float& x);
void Cauchy_Deviate(float& x);
// order[0..n-1] receives the numbers 1..n in random order.
void Random_Permutation(int* order, int n);
// Seeding dialogue: prompts on the console, reads the seed integers free-format from in_unit
// and echoes them to out_unit. Input that does not give the integers (a bad number, end of
// input) leaves the generator as it was and says so on out_unit.
void Read_Random_Seeds(int in_unit = 5, int out_unit = 6);
void Clear_Random_Error();

// ---- Parameterised deviates.

void Gamma_Deviate(float s, bool first, float& x);
void Gamma_Deviate_Large_Shape(float s, bool first, float& x);
void Gamma_Deviate_Small_Shape(float s, bool first, float& x);
void Chi_Square_Deviate(int ndf, bool first, float& x);
void Beta_Deviate(float aa, float bb, bool first, float& x);
void Student_T_Deviate(int m, float& x);
// Density proportional to x^(h-1) exp(-b (x + 1/x) / 2).
void Inverse_Gaussian_Deviate(float h, float b, bool first, float& x);
// Angle in [-pi, pi] with density proportional to exp(k cos x).
void random_von_Mises(float k, bool first, float& x);
// h[0..n-1] mean; d packed covariance (lower triangle row by row, n(n+1)/2 elements);
// f packed Cholesky factor (lower triangle column by column), written when first is true,
// read otherwise; x[0..n-1] the deviate; ier 1 for a negative pivot, else 0.
void Multivariate_Normal_Deviate(int n, const float* h, const float* d, float* f, bool first,
                                 float* x, int& ier);
void Binomial_Deviate_Mode_Search(int n, float p, bool first, int& ival);
void Binomial_Deviate(int n, float pp, bool first, int& ival);
void Negative_Binomial_Deviate(float sk, float p, int& ival);

// ---- Numerical helpers.

void Binomial_Probability(int n, float p, int r, float& prob);
// ln |Gamma(x)|; 0 at zero and the negative integers.
void Log_Gamma(double x, double& y);
// Integral of exp(k cos t) from a to b (six-point Gauss-Legendre).
void Von_Mises_Integral(float a, float b, float& y, double k);

}  // namespace Random_Tools
