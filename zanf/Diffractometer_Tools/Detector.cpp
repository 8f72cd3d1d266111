// Area-detector pixels: the current detector, pixels and detector angles, the diffraction
// vector of a pixel, and the time-of-flight detector.
#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"

#include "zanf/Diffractometer_Tools.h"
#include "zanf/Diffractometer_Tools/Internal.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/Numeric_Tools.h"

namespace Diffractometer_Tools {
namespace {

using Numeric_Tools::Arc_Tan2_Deg;
using Numeric_Tools::Tan_Deg;

constexpr float PI = 3.1415927f;

// Pixel coordinates start at 0, so the centre of 256 pixels is 127.5, between pixels 127 and 128.
struct Centre {
    float cx, cz;
};
Centre centre_of(const Detector_Geometry& d) {
    return {float(d.N1 - 1) / 2.0f, float(d.N2 - 1) / 2.0f};
}

// The bounds are strict: the outermost pixels, 0 and N - 1, count as outside. A coordinate that is
// not a number fails the comparisons and is outside too.
bool inside(const Detector_Geometry& d, float px, float pz) {
    return px > 0.0f && px < float(d.N1 - 1) && pz > 0.0f && pz < float(d.N2 - 1);
}

// The laboratory point of a pixel (relative to the sample, detector arm at zero); false for
// a detector type without a model.
bool forward(const Detector_Geometry& d, float px, float pz, float& x, float& y, float& z) {
    const Centre c = centre_of(d);
    switch (d.Type) {
        case 1: {
            x = (c.cx - px) * d.D5 + d.D1;
            // Rows are spaced along the arc, so arc length over radius is the angle in radians: 20
            // rows of height 2 at radius 400 give 0.1, hence a height of 39.93 rather than 40.
            const float beta = (c.cz - pz) * d.D6 / d.D3;
            y = d.D3 * std::cos(beta) + d.D4;
            z = d.D3 * std::sin(beta) + d.D2;
            return true;
        }
        case 2:
            x = (c.cx - px) * d.D5 + d.D1;
            y = d.D3 + d.D4;
            // Height grows with pz on the flat detector but falls with pz on both curved ones; the
            // reverse mapping in Pixel_Angles repeats these signs and must change with them.
            z = (pz - c.cz) * d.D6 + d.D2;
            return true;
        case 3: {
            const float beta = (c.cx - px) * d.D5 / d.D3;
            x = d.D3 * std::sin(beta) + d.D1;
            y = d.D3 * std::cos(beta) + d.D4;
            z = (c.cz - pz) * d.D6 + d.D2;
            return true;
        }
        default:
            return false;
    }
}

// The point is taken with the arm at zero, so turning the arm about the vertical just adds
// gamma_det to gamma and leaves nu alone. gamma is not wrapped into +-180.
void angles_of_point(float gamma_det, float x, float y, float z, float& gamma, float& nu) {
    gamma = gamma_det + Arc_Tan2_Deg(x, y);
    nu = Arc_Tan2_Deg(z, std::sqrt(x * x + y * y));
}

}  // namespace

void Set_Tof_Detector_Geometry(const Tof_Detector_Geometry& geometry) { Current_Tof_Detector = geometry; }

void Set_Detector_Geometry(std::optional<float> distance, std::optional<float> pixel_width,
                           std::optional<float> pixel_height, std::optional<int> n1, std::optional<int> n2,
                           std::optional<int> type) {
    Detector_Geometry& d = Current_Detector;
    // All or nothing: if one value is missing, those that were given are ignored and the whole
    // detector comes from the instrument.
    if (distance && pixel_width && pixel_height && n1 && n2 && type) {
        d = {0.0f, 0.0f, *distance, 0.0f, *pixel_width, *pixel_height, *n1, *n2, *type};
        return;
    }
    const FacilityData_Tools::Instrument_Record& inst = FacilityData_Tools::Current_Instrm;
    // The instrument's offsets are ordered x, y, z (horizontal, along the beam, vertical), hence
    // D1, D4, D2. The values are copied, so a later change of instrument needs another call.
    d.D1 = inst.DET_OFFSET[0];
    d.D4 = inst.DET_OFFSET[1];
    d.D2 = inst.DET_OFFSET[2];
    d.D3 = inst.DIST_DET;
    d.D5 = inst.ANODE_GAP;
    d.D6 = inst.CATHODE_GAP;
    d.N1 = inst.HORIZ_PXEL;
    d.N2 = inst.VERT_PXEL;
    d.Type = inst.IPSD;
}

void Pixel_Angles(int direction, float gamma_det, float& gamma, float& nu, float& x, float& z, float& px, float& pz,
                  int& ierr) {
    ierr = 0;
    const Detector_Geometry& d = Current_Detector;
    const Centre c = centre_of(d);
    if (direction >= 0) {
        float xl = 0.0f, yl = 0.0f, zl = 0.0f;
        if (!forward(d, px, pz, xl, yl, zl)) return;
        // These offsets are measured on the detector surface from its centre, leaving out D1 and
        // D2; along a curved direction they are arc lengths.
        x = (c.cx - px) * d.D5;
        z = d.Type == 2 ? (pz - c.cz) * d.D6 : (c.cz - pz) * d.D6;
        angles_of_point(gamma_det, xl, yl, zl, gamma, nu);
        return;
    }
    const float g = gamma - gamma_det;
    const float tg = Tan_Deg(g), tn = Tan_Deg(nu);
    switch (d.Type) {
        case 1: {
            // tw is the height of the ray over its distance y along the arm. Putting the arc's y
            // and z into z = tw * y gives D3 sin(beta - atan(tw)) = a / sqrt(1 + tw^2), so beta is
            // cc + dd.
            const float tw = tn * std::sqrt(1.0f + tg * tg);
            const float a = d.D4 * tw - d.D2;
            const float cc = std::atan(tw);
            const float dd = std::asin(a / (d.D3 * std::sqrt(tw * tw + 1.0f)));
            z = d.D3 * (cc + dd);
            x = tg * (d.D4 + d.D3 * std::cos(z / d.D3)) - d.D1;
            px = c.cx - x / d.D5;
            pz = c.cz - z / d.D6;
            break;
        }
        case 2: {
            const float y = d.D3 + d.D4;
            x = tg * y - d.D1;
            // y / cos(g) is the horizontal distance from the sample to the point, and tan(nu)
            // times that is the height.
            z = tn * y / Numeric_Tools::Cos_Deg(g) - d.D2;
            px = c.cx - x / d.D5;
            pz = c.cz + z / d.D6;
            break;
        }
        case 3: {
            const float y = d.D3 + d.D4;
            // Treats the surface as a cylinder of radius D3 + D4 around the sample, so the
            // horizontal offset is an arc length, radius times angle in radians.
            x = y * g * PI / 180.0f - d.D1;
            z = tn * y - d.D2;
            px = c.cx - x / d.D5;
            pz = c.cz - z / d.D6;
            break;
        }
        default:
            break;
    }
    if (!inside(d, px, pz)) ierr = -1;
}

// Uses the vertically curved model whatever the detector Type. In the reverse direction a1 is not
// read: px is the column where the horizontal offset x is zero.
void Pixel_Angles_Arc(int direction, float& a1, float& a2, float& px, float& pz, int& ierr) {
    ierr = 0;
    const Detector_Geometry& d = Current_Detector;
    const Centre c = centre_of(d);
    if (direction < 0) {
        px = c.cx + d.D1 / d.D5;
        // With x = 0 the arc equation reduces to beta = a2 - t, where t corrects for the offsets
        // D2 and D4 and is zero without them.
        const float t = std::asin((d.D2 * Numeric_Tools::Cos_Deg(a2) - d.D4 * Numeric_Tools::Sin_Deg(a2)) / d.D3);
        pz = c.cz - d.D3 * (a2 * PI / 180.0f - t) / d.D6;
        if (!inside(d, px, pz)) ierr = -1;
        return;
    }
    const float x = d.D1 + d.D5 * (c.cx - px);
    const float beta = (c.cz - pz) * d.D6 / d.D3;
    const float y = d.D3 * std::cos(beta) + d.D4;
    const float z = d.D3 * std::sin(beta) + d.D2;
    // a1 goes in as the arm angle and comes out as the pixel's angle, so it must be set again
    // before each call or the offsets add up.
    a1 = a1 + Arc_Tan2_Deg(x, y);
    a2 = Arc_Tan2_Deg(z, std::sqrt(x * x + y * y));
}

Vec3 Z1_From_Pixel(float lambda, int px, int pz, float gamma_det, float omega, float chi, float phi, int* ierr) {
    if (ierr) *ierr = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (!forward(Current_Detector, float(px), float(pz), x, y, z)) {
        if (ierr) *ierr = -1;
        return {0.0f, 0.0f, 0.0f};
    }
    float gamma = 0.0f, nu = 0.0f;
    angles_of_point(gamma_det, x, y, z, gamma, nu);
    const Vec3 q = Q_Lab_Normal_Beam(lambda, gamma, nu);
    // The laboratory vector is carried back through omega, chi and phi to the frame with all
    // angles zero, the same steps as Z1_From_Z4.
    return Z1_From_Z3(Phi_Unrotate(q, omega), chi, phi);
}

Vec3 Z1_From_Frame_Pixel(int px, int pz, int frame, const FacilityData_Tools::SXTAL_Numor_Record& scan, int* ierr) {
    float phi = scan.Angles[0], chi = scan.Angles[1], omega = scan.Angles[2], gamma = scan.Angles[3];
    const std::string type = base::trim(scan.Scan_Type);
    const auto& fv = scan.Frame_Values;
    const bool known_frame = fv.Allocated && frame >= 1 && frame <= fv.Cols;
    // The rows needed follow from the highest one read below: v(6) is row 7 and v(3) is row 4.
    // Other scan types need none and use the fixed angles of the record for whatever frame is
    // asked.
    const int needed = type == "q-scan" ? 7 : (type == "omega" || type == "phi") ? 4 : 0;
    if ((known_frame ? fv.Rows : 0) < needed) {
        // A frame the record does not hold has no motor values.
        if (ierr) *ierr = -1;
        return {0.0f, 0.0f, 0.0f};
    }
    auto v = [&](int k) { return fv(k + 1, frame); };
    if (type == "omega") {
        omega = v(3);
    } else if (type == "phi") {
        phi = v(3);
    } else if (type == "q-scan") {
        gamma = v(3);
        omega = v(4);
        chi = v(5);
        phi = v(6);
    }
    return Z1_From_Pixel(FacilityData_Tools::Current_Orient.WAVE, px, pz, gamma, omega, chi, phi, ierr);
}

void Tof_Pixel_Angles(int direction, float gamma_det, float& lambda, float& nu, float& gamma, float& x, float& z,
                      float& px, float& tof, float& pz, int& ierr) {
    const Tof_Detector_Geometry& t = Current_Tof_Detector;
    // Without its size and conversion constant the detector maps nothing.
    if (t.N1 <= 0 || t.N2 <= 0 || !(t.W > 0.0f) || !(t.H > 0.0f) || t.k == 0.0f) {
        ierr = -1;
        return;
    }
    // Here px and pz count from the detector centre, not from a corner. The halves use integer
    // division, so 255 pixels allow -127 to 127.
    const float h1 = float(t.N1 / 2), h2 = float(t.N2 / 2);
    if (direction < 0) {
        const float g = gamma - gamma_det;
        // At 90 degrees or more from the arm the ray never meets the detector plane, and the
        // tangent would give a false point.
        if (std::fabs(g) >= 90.0f) {
            ierr = -1;
            return;
        }
        const float tg = Tan_Deg(g);
        const float yd = t.L + t.yo;
        const float xl = yd * tg;
        x = xl - t.xo;
        px = x * float(t.N1) / t.W;
        const float zl = std::sqrt(tg * tg + 1.0f) * yd * Tan_Deg(nu);
        z = zl - t.zo;
        pz = z * float(t.N2) / t.H;
        if (std::fabs(px) > h1 || std::fabs(pz) > h2) {
            ierr = -1;
            return;
        }
        // Inverts the wavelength formula at the end: with a total path of 10, k = 0.4 and t0 = 0,
        // lambda 4 gives a tof of 100.
        tof = (std::sqrt(xl * xl + yd * yd + zl * zl) + t.L1) * lambda / t.k - t.t0;
        return;
    }
    if (std::fabs(px) > h1 || std::fabs(pz) > h2) {
        ierr = -1;
        return;
    }
    x = px * t.W / float(t.N1);
    z = pz * t.H / float(t.N2);
    const float xl = t.xo + x, yl = t.L + t.yo, zl = t.zo + z;
    angles_of_point(gamma_det, xl, yl, zl, gamma, nu);
    // The flight time covers the primary path as well as the way from sample to pixel, so both
    // lengths enter the wavelength.
    const float path = std::sqrt(zl * zl + xl * xl + yl * yl) + t.L1;
    if (!(path > 0.0f)) {
        ierr = -1;
        return;
    }
    lambda = (t.t0 + tof) * t.k / path;
}

}  // namespace Diffractometer_Tools
