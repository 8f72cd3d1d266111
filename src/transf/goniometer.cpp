// Goniometer settings between the Eulerian (phi, omega, chi) and the kappa (phi, omega,
// kappa) geometry, with the kappa axis inclined at 50 degrees to the omega axis.
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"

namespace {

constexpr float PI = 3.1415927f;
// The inclination of the kappa axis, 50 degrees, in radians.
constexpr float ALPHA = 0.87266463f;

// The single-precision functions, correctly rounded: evaluated in double and rounded once
// (the float versions of the C library are a unit in the last place off for some arguments,
// which shows in the printed digits).
float sin_f(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cos_f(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float tan_f(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float asin_f(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
float acos_f(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }

using Angles = MATH_MODULE::OneBased<float, 3>;

// 16 blanks, then each value after one blank in a field of 12 with 3 decimals.
void write_row(std::initializer_list<float> values) {
    std::string& line = GLOBAL_VARIABLES::MESSAGE_TEXT;
    line = std::string(16, ' ');
    for (float v : values) {
        line += ' ';
        base::append_F(line, v, 12, 3);
    }
    IO_MODULE::WRITE_INFO(base::trim_view(line));
}

// The question for the three angles when none came with the keyword. A short answer, or one
// whose later item is no number, leaves the angles it does not give as they were. False,
// after saying so, at the end of the input or for an answer whose first item is no number:
// no angle was given, so nothing is computed.
bool ask_angles(std::string_view question, Angles& angles) {
    using namespace GLOBAL_VARIABLES;
    IO_MODULE::WRITE_INFO(question);
    IO_MODULE::READ_INPUT_LINE(INPUT_STRING);
    if (IER != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("   > End of input: no angles given, nothing is computed.");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    Angles read = angles;
    base::FreeReader reader(INPUT_STRING);
    int given = 0;
    while (given < 3 && reader.read(read(given + 1)) == 0) ++given;
    IER = reader.status();
    if (given == 0 && IER > 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("   !! The angles have to be numbers: nothing is computed !!");
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    angles = read;
    return true;
}

}  // namespace

void EULER_KAPPA(Angles& angles, std::string_view mode, float& delta) {
    if (mode == "E_to_K") {
        const float PHI_E = angles(1), OM_E = angles(2);
        float CHI = angles(3);
        if (CHI > 180.0f) CHI = 360.0f - CHI;
        const float c = CHI * PI / 180.0f;
        const float SIN_DELTA = tan_f(c / 2.0f) / tan_f(ALPHA);
        delta = asin_f(SIN_DELTA) * 180.0f / PI;
        const float OM_K = OM_E - delta;
        const float PHI_K = PHI_E - delta;
        const float SIN_KAPPA = sin_f(c / 2.0f) / sin_f(ALPHA);
        const float KAPPA = 2.0f * asin_f(SIN_KAPPA) * 180.0f / PI;
        angles(1) = PHI_K;
        angles(2) = OM_K;
        angles(3) = KAPPA;
    } else if (mode == "K_to_E") {
        const float PHI_K = angles(1), OM_K = angles(2), KAPPA = angles(3);
        const float k = KAPPA * PI / 180.0f;
        const float SIN_CHI = sin_f(ALPHA) * sin_f(k / 2.0f);
        const float c = 2.0f * asin_f(SIN_CHI);
        const float COS_DELTA = cos_f(k / 2.0f) / cos_f(c / 2.0f);
        delta = acos_f(COS_DELTA) * 180.0f / PI;
        angles(1) = PHI_K + delta;
        angles(2) = OM_K + delta;
        angles(3) = c * 180.0f / PI;
    }
}

void DIFFRACTOMETER_GEOMETRY(std::string_view mode, Angles& angles) {
    const std::string_view word = mode.substr(0, 5);
    const bool kappa = word == "KAPPA";
    if (!kappa && word != "EULER") return;
    const bool INPUT_VALUES =
        !(std::fabs(angles(1)) < 0.001f && std::fabs(angles(2)) < 0.001f && std::fabs(angles(3)) < 0.001f);
    float DELTA = 0.0f;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(kappa ? " Diffractometer geometry : KAPPA" : " Diffractometer geometry : EULER");
    IO_MODULE::WRITE_INFO("");
    if (kappa) {
        if (!INPUT_VALUES && !ask_angles("   > Enter Phi, Omega and Kappa (in deg.) : ", angles)) return;
        const float PHI_K = angles(1), OM_K = angles(2), KAPPA = angles(3);
        EULER_KAPPA(angles, "K_to_E", DELTA);
        IO_MODULE::WRITE_INFO("     Kappa geometry:      Phi           Om        Kappa        Delta");
        IO_MODULE::WRITE_INFO("     ----------------- ");
        write_row({PHI_K, OM_K, KAPPA, DELTA});
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" =>> Eulerian geometry:   Phi           Om          Chi");
        IO_MODULE::WRITE_INFO("     ----------------- ");
        write_row({angles(1), angles(2), angles(3)});
        IO_MODULE::WRITE_INFO("");
        return;
    }
    if (!INPUT_VALUES && !ask_angles("   > Enter Phi, Omega and Chi (in deg.) : ", angles)) return;
    const float PHI_E = angles(1), OM_E = angles(2), CHI = angles(3);
    EULER_KAPPA(angles, "E_to_K", DELTA);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("     Eulerian geometry:   Phi           Om          Chi        Delta");
    IO_MODULE::WRITE_INFO("     ----------------- ");
    write_row({PHI_E, OM_E, CHI, DELTA});
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" =>> Kappa geometry:      Phi           Om        Kappa");
    IO_MODULE::WRITE_INFO("     ----------------- ");
    write_row({angles(1), angles(2), angles(3)});
    IO_MODULE::WRITE_INFO("");
}
