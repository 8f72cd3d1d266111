// Diffractometer_Tools: single-crystal diffractometer geometry.
//
//   - the UB matrix from reflections and its listing (Diffractometer_Tools/UB.cpp);
//   - four-circle angle geometry, d-spacings and Bragg angles (Diffractometer_Tools/Angles.cpp);
//   - twin laws: record, file reader and listing (Diffractometer_Tools/Twin.cpp);
//   - azimuthal (psi) rotations and psi scans (Diffractometer_Tools/Psi.cpp);
//   - normal-beam, lifted-detector and Laue geometry (Diffractometer_Tools/NormalBeam.cpp);
//   - area-detector pixels (Diffractometer_Tools/Detector.cpp).
//
// Conventions. Reals are single precision, angles in degrees, reciprocal vectors in 1/angstrom,
// wavelengths in angstrom; vectors and matrices as in Vector3D_Tools (a matrix by rows). The
// UB matrix has the reciprocal axes a*, b*, c* as columns in the diffractometer frame with
// all angles zero: z1 = UB . h. Frames: z2 = Phi(phi) z1, z3 = X(chi) z2, z4 = Omega(omega) z3
// (laboratory: X horizontal, Y along the incident beam, Z up).
//
// Statuses: the geometry routines report through an int status (0 success unless stated);
// the UB builders through ok and a message. The module error state (Err_Diffr,
// Err_Diffr_Mess) belongs to the twin-law routines, which clear it at entry;
// Clear_Diffractometer_Error clears it too.
//
// Module state (single-threaded program): the error state, the current area detector
// (Current_Detector) and the time-of-flight detector (Current_Tof_Detector).
//
// Diffractometer geometry: UB, angles, twin laws, psi.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zanf/CellMetrics_Tools.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace Diffractometer_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;
using CellMetrics_Tools::Cell_Type;
using CellMetrics_Tools::Zone_Record;

inline constexpr std::size_t Err_Diffr_Mess_Length = 150;
inline bool Err_Diffr = false;
inline std::string Err_Diffr_Mess = std::string(Err_Diffr_Mess_Length, ' ');
void Clear_Diffractometer_Error();

// ---------------------------------------------------------------------------------------
// UB matrix.

inline constexpr std::string_view UB_COLINEAR_MESSAGE =
    "The two provided reflections are co-linear, no UB-matrix can be calculated";
inline constexpr std::string_view UB_FAILED_MESSAGE = "Error in the calculation of UB-matrix ";
inline constexpr std::string_view UB_PLANE_FAILED_MESSAGE = "Error in the calculation of reflection plane ";
inline constexpr std::string_view UB_UNREACHABLE_MESSAGE =
    "A reflection cannot reach the diffracting position at this wavelength (lambda/2d > 1)";

// The Busing-Levy matrix of the cell (upper triangular).
void BL_B_Matrix(const Cell_Type& cell, Mat3& B);
// Columns t1 = p/|p|, t3 = p x q/|p x q|, t2 = t3 x t1; ierr -1 (T untouched) when p is zero
// or parallel to q, else 0.
void Orthonormal_Triad(const Vec3& p, const Vec3& q, Mat3& T, int& ierr);
// UB from the pairs (h1, u1), (h2, u2), u the observed diffraction vectors; UB zero and
// ierr -1 for a degenerate triad.
void UB_From_Vector_Pairs(const Mat3& B, const Vec3& h1, const Vec3& h2, const Vec3& u1, const Vec3& u2, Mat3& UB,
                          int& ierr);
// UB from two reflections in the equatorial plane, h2 in reflecting position at omega and h1
// the angle between them further on. message blank on success. A reflection beyond the
// limiting sphere (lambda |h*| / 2 > 1) is refused with UB_UNREACHABLE_MESSAGE.
void UB_From_Two_Reflections(float lambda, const Cell_Type& cell, const Vec3& h1, const Vec3& h2, float omega,
                             Mat3& UB, bool& ok, std::string& message);
// UB from one reflection (in reflecting position at omega) and the zone axis in zone.Axis;
// zone.Vector_1 and Vector_2 are filled.
void UB_From_Reflection_And_Zone(float lambda, const Cell_Type& cell, Zone_Record& zone, const Vec3& h, float omega,
                                 Mat3& UB, bool& ok, std::string& message);
// The cells of a UB matrix (direct: a, b, c, alpha, beta, gamma; reciprocal likewise) and,
// with a unit, the listing of the matrix, its inverse and the angles between the reciprocal
// and the diffractometer axes. A singular UB gives a zero direct cell and zero angles
// wherever a length is zero.
void Print_UB_Matrix(const Mat3& UB, std::optional<int> unit = std::nullopt, std::array<float, 6>* direct = nullptr,
                     std::array<float, 6>* reciprocal = nullptr);

// ---------------------------------------------------------------------------------------
// Four-circle geometry.

// x into [-180, 180] by steps of 360 (+-180 kept).
float Normalize_Angle(float x);
// [[cos a, sin a, 0], [-sin a, cos a, 0], [0, 0, 1]]: Phi(phi) and Omega(omega).
Mat3 Phi_Matrix(float a);
// [[cos a, 0, sin a], [0, 1, 0], [-sin a, 0, cos a]]: X(chi).
Mat3 Chi_Matrix(float a);
// [[1, 0, 0], [0, cos a, -sin a], [0, sin a, cos a]].
Mat3 Psi_Matrix(float a);
// v / |v|; ierr -1 and v unchanged when |v|^2 is not positive.
void Normalize_Vector(Vec3& v, int& ierr);
// azimuth atan2(vy, vx), elevation atan2(vz, rho); on the z axis azimuth 0, elevation +-90.
void Polar_Angles(const Vec3& v, float& elevation, float& azimuth);
Vec3 Z3_From_Z1(const Vec3& z1, float chi, float phi);
Vec3 Z4_From_Z1(const Vec3& z1, float omega, float chi, float phi);
Vec3 Z1_From_Z3(const Vec3& z3, float chi, float phi);
Vec3 Z1_From_Z4(const Vec3& z4, float omega, float chi, float phi);
Vec3 Phi_Rotate(const Vec3& v, float a);
Vec3 Phi_Unrotate(const Vec3& v, float a);
// z1 of a four-circle setting, through the laboratory vector, and by the closed form.
Vec3 Z1_From_Four_Circle(float lambda, float tth, float omega, float chi, float phi);
Vec3 Z1_From_Angles(float lambda, float tth, float omega, float chi, float phi);
// Bisecting setting of z1: ierr 1 for |z1| <= 1e-4, 2 beyond the limiting sphere (angles 0).
void Angles_From_Z1(float lambda, const Vec3& z1, float& tth, float& omega, float& chi, float& phi, int& ierr);
// Setting of h for an instrument geometry code (1, 2: Eulerian, 2 with the high-chi cradle; 3,
// 4: chi at -90 or +90); lambda, UB and the code default to the current orientation and
// instrument. ierr 1 beyond the limiting sphere or outside the 2theta limits.
void Four_Circle_Angles(const Vec3& h, float& tth, float& omega, float& chi, float& phi, int& ierr,
                        std::optional<float> lambda = std::nullopt, const Mat3* UB = nullptr,
                        std::optional<int> mode = std::nullopt);
// d = 1/|z| and the Bragg angle: ierr 1 for |z| <= 1e-4 (d = theta = 0), 2 beyond the sphere.
void D_Theta_From_Z(float lambda, const Vec3& z, float& d, float& theta, int& ierr);
// d of h in the cell (a, b, c, alpha, beta, gamma) and the Bragg angle. ierr 0, or -1 for a
// cell without volume and 1 when 1/d^2 is not positive (d and theta 0), 2 beyond the sphere
// (d kept, theta 0).
void D_Theta_From_Cell(float lambda, const Vec3& h, const std::array<float, 6>& cellp, float& d, float& theta,
                       int& ierr);

// ---------------------------------------------------------------------------------------
// Twin laws.

inline constexpr int Max_Twin_Domains = 48;
inline constexpr std::size_t Twin_Name_Length = 80;
inline constexpr std::size_t Twin_Line_Length = 132;

struct Twin_Law_Record {
    std::string Name = " No-name ";  // up to 80 characters
    int Twin_Typ = 0;                // 1..4, 0 when not given
    int N_Twins = 0;                 // number of domains
    std::array<Mat3, Max_Twin_Domains> Twin_Mat{};
    std::array<Mat3, Max_Twin_Domains> Twin_Matinv{};
    std::array<Vec3, Max_Twin_Domains> Twin_Axis{};
    std::array<float, Max_Twin_Domains> Twin_Ang{};
};

inline constexpr std::string_view TWIN_TYPE_UNKNOWN_MESSAGE =
    " => Error: The type of twin is unknown! TWIN_typ not given!";
inline constexpr std::string_view TWIN_ILLEGAL_TYPE_MESSAGE = " => Illegal TWIN_typ: It should be 1, 2, 3 or 4!";
inline constexpr std::string_view TWIN_TOO_MANY_MESSAGE = " => Error: more than 48 domains in the TWIN law";
inline constexpr std::string_view TWIN_NO_SOURCE_MESSAGE = " => Error: no unit and no lines to read the TWIN law";
inline constexpr std::string_view TWIN_CELL_NEEDED_MESSAGE = " => Error: fow TWIN_typ=3, cell must be given!";

// Reads the twin law from the unit (an open text file) when given, else from the lines.
// Clears the module error state first. ok false on any error (the state says which): a read
// error of the unit, a bad argument list, an illegal type, a 49th domain, two or more
// domains without a type, or no source at all.
void Read_Twin_Law(Twin_Law_Record& twin, bool& ok, std::optional<int> unit = std::nullopt,
                   const StructureFile_Tools::File_Lines* lines = nullptr);
// Lists the law on the unit and turns the matrices of types 1 to 3 into the final ones acting
// on (h, k, l); type 3 needs the cell. Clears the module error state first.
void Write_Twin_Law(Twin_Law_Record& twin, int unit, const Cell_Type* cell = nullptr);

// ---------------------------------------------------------------------------------------
// Azimuthal rotations.

// M . w with w = (0, 0, 1), or (0, 1, 0) when v is along (0, 0, 1); lab = (0, 0, 1). ierr -1
// when |v| (sum of absolute components) is below 1e-4.
void Psi_Reference_Pair(const Vec3& v, const Mat3& M, Vec3& crystal_ref, Vec3& lab_ref, int& ierr);
// The setting at azimuth psi that keeps the diffraction vector where the input angles put it.
void Angles_At_Psi(const Vec3& v, const Vec3& z1, float psi, const Mat3& M, float& omega, float& chi, float& phi,
                   int& ierr);
// The azimuth of a setting.
void Psi_Of_Setting(const Vec3& v, const Vec3& z1, float omega, float chi, float phi, const Mat3& M, float& psi,
                    int& ierr);
// limits[0] the lower and limits[1] the upper limits of omega, chi, phi.
using Angle_Limits = std::array<std::array<float, 3>, 2>;
// n settings turning z onto t = (0, sin p, cos p) and about it from psi_start to psi_end;
// each point within the limits (directly or as its equivalent setting) gets its flag. One
// point is psi_start. Arrays shorter than n limit the scan.
void Psi_Scan(const Vec3& z, float p, float psi_start, float psi_end, int n, const Angle_Limits& limits,
              std::span<float> psi, std::span<float> omega, std::span<float> chi, std::span<float> phi,
              std::span<bool> flag, Mat3* alignment = nullptr);
// A setting in which the direction n (crystal frame, turned to the positive side of z1) is
// held: psi, chi, phi, the detector angles delta and epsilon, and omega.
void Angles_Fixed_Direction(float lambda, const Vec3& z1, const Mat3& M, Vec3& n, float& psi, float& chi, float& phi,
                            float& delta, float& omega, float& epsilon, int& ierr);

// ---------------------------------------------------------------------------------------
// Normal-beam, lifted-detector and Laue geometry.

// (sin g cos n, cos g cos n - 1, sin n) / lambda.
Vec3 Q_Lab_Normal_Beam(float lambda, float gamma, float nu);
Vec3 Z_From_Normal_Beam(float lambda, float gamma, float omega, float nu);
Vec3 Z1_From_Normal_Beam(float lambda, float chi, float phi, float gamma, float omega, float nu);
void Normal_Beam_Angles(float lambda, const Vec3& z, float& gamma, float& omega, float& nu, int& ierr);
void Normal_Beam_Angles_Z1(float lambda, const Vec3& z1, float chi, float phi, float& gamma, float& omega, float& nu,
                           int& ierr);
// result[0..3] = gamma, omega, nu, side * theta (offsets added to the first three); side 0
// becomes 1; vertical factor s defaults to 1.
void Normal_Beam_Setting(float lambda, const Mat3& UB, const Vec3& h, int& side, std::span<float> result, int& ierr,
                         const Vec3* offsets = nullptr, std::optional<int> vertical = std::nullopt);
void Angles_Lifted_Detector(float lambda, const Vec3& z, float nu, float& chi, float& phi, float& gamma, float& omega,
                            int& ierr);
// White-beam setting of a laboratory vector; ierr (written only on failure) 1 when none.
void Laue_Angles(const Vec3& z, float& lambda, float& gamma, float& nu, int& ierr);
void Four_Circle_To_Normal_Beam(float tth, float omega, float chi, float phi, float& gamma, float& omega_nb,
                                float& nu, int& ierr);
void Normal_Beam_To_Four_Circle(float gamma, float omega_nb, float nu, float& tth, float& theta, float& chi,
                                float& phi);

// ---------------------------------------------------------------------------------------
// Area detectors.

struct Detector_Geometry {
    float D1 = 0.0f;  // horizontal offset of the centre
    float D2 = 0.0f;  // vertical offset
    float D3 = 0.0f;  // sample-detector distance (radius of a curved detector)
    float D4 = 0.0f;  // offset along the beam
    float D5 = 0.0f;  // pixel width
    float D6 = 0.0f;  // pixel height
    int N1 = 0;       // pixels horizontally
    int N2 = 0;       // pixels vertically
    int Type = 0;     // 1 curved vertically, 2 flat, 3 curved horizontally
};
inline Detector_Geometry Current_Detector{};

struct Tof_Detector_Geometry {
    float L1 = 0.0f;  // primary flight path
    float L = 0.0f;   // sample-detector distance
    float W = 0.0f;   // width
    float H = 0.0f;   // height
    float xo = 0.0f, yo = 0.0f, zo = 0.0f;  // offsets
    float t0 = 0.0f;  // time offset
    float k = 0.0f;   // conversion constant
    int N1 = 0, N2 = 0;
};
inline Tof_Detector_Geometry Current_Tof_Detector{};
void Set_Tof_Detector_Geometry(const Tof_Detector_Geometry& geometry);

// With all six values the detector is set from them (offsets 0); with any missing, from the
// current instrument.
void Set_Detector_Geometry(std::optional<float> distance = std::nullopt, std::optional<float> pixel_width = std::nullopt,
                           std::optional<float> pixel_height = std::nullopt, std::optional<int> n1 = std::nullopt,
                           std::optional<int> n2 = std::nullopt, std::optional<int> type = std::nullopt);
// direction >= 0: pixel (px, pz) to angles (gamma, nu) and in-plane offsets (x, z); < 0 the
// reverse. ierr -1 when the pixel is not inside the detector.
void Pixel_Angles(int direction, float gamma_det, float& gamma, float& nu, float& x, float& z, float& px, float& pz,
                  int& ierr);
void Pixel_Angles_Arc(int direction, float& a1, float& a2, float& px, float& pz, int& ierr);
// z1 of a pixel; ierr (when given) -1 for a detector type other than 1, 2, 3 (z1 then 0).
Vec3 Z1_From_Pixel(float lambda, int px, int pz, float gamma_det, float omega, float chi, float phi,
                   int* ierr = nullptr);
Vec3 Z1_From_Frame_Pixel(int px, int pz, int frame, const FacilityData_Tools::SXTAL_Numor_Record& scan,
                         int* ierr = nullptr);
// ierr written only on failure (-1); a detector without parameters fails too.
void Tof_Pixel_Angles(int direction, float gamma_det, float& lambda, float& nu, float& gamma, float& x, float& z,
                      float& px, float& tof, float& pz, int& ierr);

}  // namespace Diffractometer_Tools
