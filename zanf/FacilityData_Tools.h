// FacilityData_Tools: the current instrument and orientation of the neutron-facility data
// files, and the single-crystal scan record, as far as the diffractometer geometry reads
// them. The instrument-definition file reader and the numor readers that fill them belong to
// the rest of this module; until then a program (or a test) sets them directly.
//
// Module state (single-threaded program): Current_Instrm and Current_Orient, all zero at the
// start of the run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "zanf/Vector3D_Tools.h"

namespace FacilityData_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;

inline constexpr int Max_Angular_Motors = 15;

// The fields of the instrument description that the geometry uses.
struct Instrument_Record {
    int Geom_Code = 0;                  // 2: four-circle with the high-chi Eulerian cradle
    int Ipsd = 0;                       // detector kind
    float Dist_Sample_Detector = 0.0f;  // sample-detector distance
    Vec3 Det_Offsets{};                 // detector offsets
    float Anode_Gap = 0.0f;             // horizontal pixel size
    float Cathode_Gap = 0.0f;           // vertical pixel size
    int Horiz_Pixels = 0;
    int Vert_Pixels = 0;
    int Num_Ang = 0;
    // Ang_Limits[m][0] the minimum, [m][1] the maximum of angular motor m + 1 (motor 1 is
    // 2theta, motor 3 chi).
    std::array<std::array<float, 2>, Max_Angular_Motors> Ang_Limits{};
};

struct Orientation_Record {
    bool Orient_Set = false;
    float Wave = 0.0f;  // angstrom
    Mat3 UB{};
    Mat3 UB_Inverse{};
    Mat3 Setting_Matrix{};
};

inline Instrument_Record Current_Instrm{};
inline Orientation_Record Current_Orient{};

// Current_Orient: Wave, Setting_Matrix (the identity when absent), UB = setting . ub and its
// inverse (zero when singular); Orient_Set true.
void Set_Current_Orient(float wave, const Mat3& ub, const Mat3* setting = nullptr);
void Set_Current_UB(float wave, const Mat3& ub);

// A single-crystal scan as recorded, frame by frame.
struct SXtal_Numor_Record {
    std::string Scan_Type;   // text of 8: "omega", "phi", "q-scan", ...
    std::array<float, 5> Angles{};  // phi, chi, omega, gamma, psi
    // Per_Frame_Values[f - 1][k - 1]: entry k of frame f; entries 4.. hold the motor values.
    std::vector<std::vector<float>> Per_Frame_Values;
};

}  // namespace FacilityData_Tools
