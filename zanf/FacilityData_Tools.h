// FacilityData_Tools: the neutron-facility data files. The current instrument and orientation
// (as far as the diffractometer geometry reads them), the numor records, the blocks of numor
// files (_Blocks.cpp), the record initialisers (_Numors.cpp), the powder numor readers and
// their dispatcher (_Powder.cpp) and the numor listings (_Listings.cpp).
//
// Module state (single-threaded, not reentrant): Current_Instrm, Current_Orient, the error
// state, the block data and Read_Header_Only, all zero/false at the start of the run.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Vector3D_Tools.h"

namespace FacilityData_Tools {

using Vec3 = Vector3D_Tools::Vec3;
using Mat3 = Vector3D_Tools::Mat3;

inline constexpr int Max_Angular_Motors = 15;

// The fields of the instrument description that the geometry uses.
struct Instrument_Record {
    int IGEOM = 0;                  // 2: four-circle with the high-chi Eulerian cradle
    int IPSD = 0;                       // detector kind
    float DIST_DET = 0.0f;  // sample-detector distance
    Vec3 DET_OFFSET{};                 // detector offsets
    float ANODE_GAP = 0.0f;             // horizontal pixel size
    float CATHODE_GAP = 0.0f;           // vertical pixel size
    int HORIZ_PXEL = 0;
    int VERT_PXEL = 0;
    int NUM_ANG = 0;
    // ANG_LIMITS[m][0] the minimum, [m][1] the maximum of angular motor m + 1 (motor 1 is
    // 2theta, motor 3 chi).
    std::array<std::array<float, 2>, Max_Angular_Motors> ANG_LIMITS{};
};

struct Orientation_Record {
    bool ORIENT_SET = false;
    float WAVE = 0.0f;  // angstrom
    Mat3 UB{};
    Mat3 UBINV{};
    Mat3 Setting_Matrix{};
};

inline Instrument_Record Current_Instrm{};
inline Orientation_Record Current_Orient{};

// Current_Orient: WAVE, Setting_Matrix (the identity when absent), UB = setting . ub and its
// inverse (zero when singular); ORIENT_SET true.
void Set_Current_Orient(float wave, const Mat3& ub, const Mat3* setting = nullptr);
void Set_Current_UB(float wave, const Mat3& ub);

// Module error state: the flag and its 150-character blank-padded message. The numor
// readers and the block readers clear only the flag, so the message may hold an earlier text.
inline bool FacilityData_Error = false;
inline std::string FacilityData_Error_Mess(150, ' ');
void Clear_FacilityData_Error();

// An owned two-dimensional real array, indexed from 1 in both dimensions, first index
// fastest; either unallocated or allocated with its extents.
struct Real_Array_2D {
    bool Allocated = false;
    int Rows = 0;
    int Cols = 0;
    std::vector<float> Data;
    // Extents below 0 count as 0; every element 0.
    void allocate(int rows, int cols);
    void release();
    float& operator()(int i, int j) { return Data[std::size_t(j - 1) * std::size_t(Rows) + std::size_t(i - 1)]; }
    float operator()(int i, int j) const { return Data[std::size_t(j - 1) * std::size_t(Rows) + std::size_t(i - 1)]; }
};

// Texts: a reset record holds empty texts; the initialisers blank-pad them to their widths
// (Header 32, Instrument 12, Title 32, Scan_Type 8).
struct Powder_Numor_Record {
    int Numor = 0;
    int Principal_Angle = 0;
    int Angle_Calc_Type = 0;
    std::string Header;
    std::string Instrument;
    std::string Title;
    std::string Scan_Type;
    std::array<float, 5> Angles{};       // phi, chi, omega, gamma, psi
    std::array<float, 3> Scan_Values{};  // start, step, width
    float Monitor = 0.0f;
    float Count_Time = 0.0f;
    float Wavelength = 0.0f;
    // set-point, regulation and sample temperatures, voltmeter, magnetic field
    std::array<float, 5> Conditions{};
    int N_Pixels = 0;
    int N_Frames = 0;
    int N_Angles = 0;
    std::array<int, 11> Control_Values{};
    Real_Array_2D Frame_Values;  // (rows, N_Frames)
    Real_Array_2D Counts;        // (N_Pixels, N_Frames)
};

// A single-crystal scan as recorded, frame by frame (File_Name 512, Title 60 characters).
struct SXTAL_Numor_Record {
    std::string File_Name;
    int Numor = 0;
    int Principal_Angle = 0;
    int Angle_Calc_Type = 0;
    std::string Header;
    std::string Instrument;
    std::string Title;
    std::string Scan_Type;  // "omega", "phi", "q-scan", ...
    std::array<float, 3> HKL_Min{};
    std::array<float, 3> HKL_Max{};
    std::array<float, 5> Angles{};  // phi, chi, omega, gamma, psi
    Mat3 UB{};
    std::array<float, 3> Delta_HKL{};
    std::array<float, 3> Scan_Values{};
    float Preset = 0.0f;
    float Wavelength = 0.0f;
    float Aux_Value = 0.0f;
    float Coupling_Factor = 0.0f;
    std::array<float, 5> Conditions{};
    int N_Pixels = 0;
    int N_Frames = 0;
    int N_Angles = 0;
    std::array<int, 11> Control_Values{};
    int Header_Lines = 0;
    int Frame_Lines = 0;
    bool Selected_Frames_Allocated = false;
    std::vector<int> Selected_Frames;
    // Frame_Values(k, f): entry k of frame f; entries 4.. hold the motor values.
    Real_Array_2D Frame_Values;
    Real_Array_2D Counts;
};

using SXtal_Numor_Record = SXTAL_Numor_Record;

// Releases the arrays, blanks the texts, zeroes the numbers, stores the dimensions given and,
// when N_Frames is given, allocates Frame_Values (N_Angles, N_Frames) and Counts (N_Pixels,
// N_Frames) where both extents are positive.
void Init_Powder_Numor(Powder_Numor_Record& Num, std::optional<int> N_Angles = std::nullopt,
                       std::optional<int> N_Pixels = std::nullopt, std::optional<int> N_Frames = std::nullopt);
void Init_SXTAL_Numor(SXTAL_Numor_Record& Num, std::optional<int> N_Angles = std::nullopt,
                      std::optional<int> N_Pixels = std::nullopt, std::optional<int> N_Frames = std::nullopt);
inline void Init_SXtal_Numor(SXTAL_Numor_Record& Num, std::optional<int> N_Angles = std::nullopt,
                             std::optional<int> N_Pixels = std::nullopt,
                             std::optional<int> N_Frames = std::nullopt) {
    Init_SXTAL_Numor(Num, N_Angles, N_Pixels, N_Frames);
}
// max(n, 0) records (element 1 at index 0), each blank with the sizes stored and its arrays
// allocated as the initialisers do (Frame_Values with n_angles rows).
void Allocate_Powder_Numors(int n, int n_pixels, int n_angles, int n_frames, std::vector<Powder_Numor_Record>& numors);
void Allocate_SXtal_Numors(int n, int n_pixels, int n_angles, int n_frames, std::vector<SXTAL_Numor_Record>& numors);

// ---- Blocks of a numor file ---------------------------------------------------------------
// A numor file is held as Lines (line i at index i - 1). Kinds by index: 1 R, 2 A, 3 S, 4 F,
// 5 I, 6 J, 7 V.
inline std::array<int, 7> Block_Counts{};
// Block_Positions(k, n, 1) the marker line and (k, n, 2) the last line of block n of kind k.
struct Block_Position_Table {
    bool Allocated = false;
    int C = 0;
    std::vector<int> Data;  // (7, C, 2), first index fastest
    int& at(int k, int n, int e) { return Data[std::size_t((e - 1) * C + (n - 1)) * 7 + std::size_t(k - 1)]; }
};
inline Block_Position_Table Block_Positions;
inline std::vector<std::string> Block_Texts;  // 80 characters each
inline int N_Block_Texts = 0;
// The values an F (reals) or I/J (integers) block holds; the counts are those its header
// announced. A damaged block holds no more values than its lines give.
inline std::vector<float> Block_Reals;
inline int N_Block_Reals = 0;
inline std::vector<int> Block_Ints;
inline int N_Block_Ints = 0;
// Value k (from 1) of the block read last; 0 where the block holds none.
float Block_Real(int k);
int Block_Int(int k);
// Line of block n of kind k (e = 1 the marker, 2 the last line); 0 for a block the file lacks.
int Block_Line(int k, int n, int e);

void Count_Block_Markers(const std::vector<std::string>& Lines, int N_Lines);
void Locate_Blocks(const std::vector<std::string>& Lines, int N_Lines);
void Read_Block_R(const std::vector<std::string>& Lines, int First_Line, int Last_Line, int& Numor,
                  int& R_Third_Value);
// Text is blank-padded (or cut) to text_length characters.
void Read_Block_A(const std::vector<std::string>& Lines, int First_Line, int Last_Line, int& N_Chars,
                  std::string& Text, std::size_t text_length = 80);
void Read_Block_S(const std::vector<std::string>& Lines, int First_Line, int Last_Line, int& S_Value_1,
                  int& S_Value_2, int& S_Value_3, int& S_Value_4, int& S_Value_6);
void Read_Block_F(const std::vector<std::string>& Lines, int First_Line, int Last_Line);
void Read_Block_I(const std::vector<std::string>& Lines, int First_Line, int Last_Line);
void Read_Block_J(const std::vector<std::string>& Lines, int First_Line, int Last_Line);
void Read_Block_V(const std::vector<std::string>& Lines, int First_Line, int Last_Line);

// ---- Powder numors ------------------------------------------------------------------------
// True for one dispatcher call with Header_Only: the readers then fill header fields only.
inline bool Read_Header_Only = false;
// The dispatcher's working texts of its last call.
inline std::string Numor_Directory_Part;  // 512
inline std::string Numor_File_Part;       // 80
inline std::string Numor_Instrument_Key;  // 4

void Read_Numor_K7P(std::string_view File_Name, Powder_Numor_Record& Num);
void Read_Numor_K7Q(std::string_view File_Name, Powder_Numor_Record& Num);
void Read_Numor_K8Q(std::string_view File_Name, Powder_Numor_Record& Num);
void Read_Numor_K5(std::string_view File_Name, Powder_Numor_Record& Num);
void Read_Numor_K65(std::string_view File_Name, Powder_Numor_Record& Num);
void Read_Powder_Numor(std::string_view File_Name, std::string_view Instrument_Name, Powder_Numor_Record& Num,
                       std::optional<bool> Header_Only = std::nullopt);

// ---- Numor information --------------------------------------------------------------------
struct Text_Values_List {
    int Num_Values = 0;
    std::vector<std::string> Names;   // 40 characters
    std::vector<std::string> Values;  // 80 characters
};
struct Real_Values_List {
    int Num_Values = 0;
    std::vector<std::string> Names;
    std::vector<float> Values;
};
struct Int_Values_List {
    int Num_Values = 0;
    std::vector<std::string> Names;
    std::vector<int> Values;
};
struct Numor_Info_Record {
    int Numor = 0;
    std::string Instrument;       // 4
    std::string Experiment_Name;  // 10
    std::string Date;             // 20
    std::string Title;            // 80
    Text_Values_List Sample_Info;
    Real_Values_List Optics_Reactor_Params;
    Real_Values_List Mono_Motor_Params;
    Real_Values_List Diff_Motor_Params;
    Real_Values_List Detector_DAS_Params;
    Int_Values_List Acquisition_Flags;
    Real_Values_List Acquisition_Params;
    Real_Values_List Sample_Status;
    Int_Values_List Counts_Info;
    Real_Values_List Spare_Values;
};

void Read_Numor_Info_K65(std::string_view File_Name, Numor_Info_Record& Info);

// ---- Listings (unit 6, the console, when no unit is given) ------------------------------
void Write_Numor_Info(const Numor_Info_Record& Num, std::optional<int> Unit = std::nullopt);
void Write_Powder_Numor_Header(const Powder_Numor_Record& Num, std::optional<int> Unit = std::nullopt);
void Write_Powder_Numor_Info(const Powder_Numor_Record& Num, std::optional<int> Unit = std::nullopt);

}  // namespace FacilityData_Tools

// ---- Powder detector calibrations and numors merged into patterns -------------------------
// Calibration readers: _Calibration.cpp; summing and patterns: _Patterns.cpp.
#include <span>

#include "zanf/Pattern_Tools.h"

namespace FacilityData_Tools {

// An owned two-dimensional array of flags, indexed like Real_Array_2D.
struct Logical_Array_2D {
    bool Allocated = false;
    int Rows = 0;
    int Cols = 0;
    std::vector<char> Data;
    // Extents below 0 count as 0; every element set to value.
    void allocate(int rows, int cols, bool value);
    void release();
    char& operator()(int i, int j) { return Data[std::size_t(j - 1) * std::size_t(Rows) + std::size_t(i - 1)]; }
    bool operator()(int i, int j) const { return Data[std::size_t(j - 1) * std::size_t(Rows) + std::size_t(i - 1)] != 0; }
};

// The detector calibration of a powder instrument. Position(d) at index d - 1; Efficiency and
// Active are (N_Cells, N_Detectors), the cell index first. Instrument is 12 characters,
// blank-padded, once a reader has set it.
struct Powder_Calibration_Record {
    std::string Instrument;
    int N_Detectors = 0;
    int N_Cells = 0;
    std::vector<float> Position;
    Real_Array_2D Efficiency;
    Logical_Array_2D Active;
};

// True after the last calibration read succeeded completely; each reader sets it false first.
inline bool Calibration_Loaded = false;
// The K65 cells by increasing position (entry k the cell of the k-th smallest), from the K65
// reader's last run that got past the cell count.
inline std::vector<int> K65_Cell_Order;

// Each reader empties the record and clears the error state first.
void Read_Calibration_K7P(std::string_view File_Name, Powder_Calibration_Record& Calibration);
void Read_Calibration_K8Q(std::string_view File_Name, Powder_Calibration_Record& Calibration);
void Read_Calibration_K5(std::string_view File_Name, Powder_Calibration_Record& Calibration);
void Read_Calibration_K65(std::string_view File_Name, Powder_Calibration_Record& Calibration);
// The reader of the instrument named "K7P", "K8Q", "K5" or "K65" (any case, the whole name).
void Read_Calibration_File(std::string_view File_Name, std::string_view Instrument_Name,
                           Powder_Calibration_Record& Calibration);

// Numor lists: Numors[i - 1] is numor i; Active[i - 1] its flag (flags past N_Numors are not
// looked at, missing ones count as false). Sigma of the patterns holds variances.

// Chooses by the instrument of the first active numor: "M5X" and "G9F" are summed and made
// into one pattern of the pixels, "K3R" and "W6" are interpolated onto a grid; then appends
// the numbers of the first and the last active numor to the Title.
void PowderNumors_To_Pattern(std::span<const Powder_Numor_Record> Numors, int N_Numors,
                             const std::vector<bool>& Active, Pattern_Tools::Pattern_Record& Pattern,
                             std::optional<float> Normalise_To = std::nullopt,
                             std::optional<int> Bank = std::nullopt,
                             const Powder_Calibration_Record* Calibration = nullptr, bool Cal_Positions = false,
                             bool Cal_Order = false);
// The active numors added into Sum: monitors, times and the first frames of the counts
// (divided by the efficiencies when a calibration is given), the rest from the first active.
void Add_Powder_Numors(std::span<const Powder_Numor_Record> Numors, int N_Numors, const std::vector<bool>& Active,
                       Powder_Numor_Record& Sum, const Powder_Calibration_Record* Calibration = nullptr);
// One point per pixel of the first frame. Normalise_To >= 0 is a monitor, < 0 minus a time.
// With a calibration, Cal_Positions places the pixels by position in K65_Cell_Order, and
// Cal_Order takes them in that order on the numor's own steps.
void PowderNumor_To_Pattern(const Powder_Numor_Record& Source_Numor, Pattern_Tools::Pattern_Record& Pattern,
                            std::optional<float> Normalise_To = std::nullopt,
                            const Powder_Calibration_Record* Calibration = nullptr, bool Cal_Positions = false,
                            bool Cal_Order = false);
// Cubic-spline merging onto a 2theta grid: W6 (9 banks of 64 cells, step 0.125; Bank keeps
// the intensities of one bank) and K3R (single detectors 6 degrees apart scanning over the
// frames; the step of the first active numor's first two frames).
void W6_Numors_To_Pattern(std::span<const Powder_Numor_Record> Numors, int N_Numors, const std::vector<bool>& Active,
                          Pattern_Tools::Pattern_Record& Pattern, std::optional<float> Normalise_To = std::nullopt,
                          std::optional<int> Bank = std::nullopt,
                          const Powder_Calibration_Record* Calibration = nullptr);
void K3R_Numors_To_Pattern(std::span<const Powder_Numor_Record> Numors, int N_Numors, const std::vector<bool>& Active,
                           Pattern_Tools::Pattern_Record& Pattern, std::optional<float> Normalise_To = std::nullopt,
                           const Powder_Calibration_Record* Calibration = nullptr);

}  // namespace FacilityData_Tools
