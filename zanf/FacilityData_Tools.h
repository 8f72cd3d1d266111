// FacilityData_Tools: the neutron-facility data files. The current instrument and orientation,
// their definition file, built-in instruments and detector images
// (FacilityData_Tools/Instrument.cpp), the numor records, the blocks of numor files
// (FacilityData_Tools/Blocks.cpp), the record initialisers (FacilityData_Tools/Numors.cpp), the
// powder numor readers and their dispatcher (FacilityData_Tools/Powder.cpp) and the numor and
// instrument listings (FacilityData_Tools/Listings.cpp).
//
// Module state (single-threaded, not reentrant): Current_Instrm (at its defaults),
// Current_Instrm_Set, Current_Orient, the error state, the block data and Read_Header_Only,
// zero/false at the start of the run.
//
// Neutron-facility data files: the current instrument and orientation, its definition file read,
// written in keyword form and updated whole, the built-in instruments and detector images
// (`Instrument.cpp`, with the internal `Instrument.h` it shares with `Listings.cpp`); numor
// records, file blocks, the powder numor readers and their dispatcher (`Numors.cpp`, `Blocks.cpp`,
// `Powder.cpp`); numor and instrument listings; the single-crystal numor readers, the data,
// temporary, instrument and geometry folders and the data tree (interface part `SXtal.h` with
// `SXtal.cpp`, `Directories.cpp`, `DataTree.cpp`); the K7P, K8Q, K5 and K65 detector calibrations
// and powder numors summed or merged by splines into a `Pattern_Tools` pattern (`Calibration.cpp`,
// `Patterns.cpp`).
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

// ---- Current instrument and orientation (FacilityData_Tools/Instrument.cpp) ------------
// The record's texts hold their declared widths, blank-padded; its defaults are those a load
// starts from. The three tables are owned by the record and kept by every reset: only their
// own keyword releases and allocates them again.

inline constexpr int Max_Angular_Motors = 15;
inline constexpr int Max_Displacement_Motors = 10;
inline constexpr int Max_Range_Time_Pairs = 10;

// An owned three-dimensional real array, indexed from 1, first index fastest.
struct Real_Array_3D {
    bool Allocated = false;
    int N1 = 0, N2 = 0, N3 = 0;
    std::vector<float> Data;
    // Extents below 0 count as 0; every element 0.
    void allocate(int n1, int n2, int n3);
    void release();
    float& operator()(int i, int j, int k) {
        return Data[(std::size_t(k - 1) * std::size_t(N2) + std::size_t(j - 1)) * std::size_t(N1) + std::size_t(i - 1)];
    }
    float operator()(int i, int j, int k) const {
        return Data[(std::size_t(k - 1) * std::size_t(N2) + std::size_t(j - 1)) * std::size_t(N1) + std::size_t(i - 1)];
    }
};

namespace instrument_detail {
inline std::string padded(const char* text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}
template <std::size_t N>
std::array<std::string, N> blank_names() {
    std::array<std::string, N> a;
    a.fill(std::string(12, ' '));
    return a;
}
template <std::size_t N>
std::array<float, N> ones() {
    std::array<float, N> a;
    a.fill(1.0f);
    return a;
}
}  // namespace instrument_detail

struct Instrument_Record {
    std::string INFO = instrument_detail::padded("Current_Instrument", 80);
    std::string NAME = std::string(12, ' ');
    std::string GEOM = instrument_detail::padded("Eulerian_4C", 15);  // "Laue" anywhere: a Laue geometry
    std::string BL_FRAME = instrument_detail::padded("z-up", 6);
    std::string DIST_UNITS = instrument_detail::padded("mm", 4);
    std::string ROT_ORDER = "xyz";
    std::string ANGL_UNITS = instrument_detail::padded("deg", 4);
    std::string DET_TYPE = std::string(30, ' ');
    float DIST_DET = 0.0f;  // sample-detector distance
    float WAVE = 0.5f;      // angstrom, as read
    float LAMBDA_MIN = 0.5f;
    float LAMBDA_MAX = 0.5f;
    float VERT_SIZE = 0.0f;
    float HORIZ_SIZE = 0.0f;
    float ANODE_GAP = 0.0f;    // horizontal pixel size
    float CATHODE_GAP = 0.0f;  // vertical pixel size
    int VERT_PXEL = 0;
    int HORIZ_PXEL = 0;
    bool TILTED = false;
    Mat3 TILT_MATRIX = Vector3D_Tools::IDENTITY_3;
    std::array<float, 2> GN_CENTRE{};  // gamma, nu of the detector centre
    Vec3 TILT_ANGLES{};
    int IGEOM = 0;  // 2: four-circle with the high-chi Eulerian cradle, 3: Laue
    int IPSD = 0;   // detector kind
    Mat3 SETTING = Vector3D_Tools::IDENTITY_3;  // columns e1, e2, e3
    bool LIMITS_SET = false;
    std::array<float, 2> GAM_POS_LIMITS{0.0f, 140.0f};
    std::array<float, 2> GAM_NEG_LIMITS{0.0f, 0.0f};
    std::array<float, 2> NU_LIMITS{-15.0f, 15.0f};
    float RESOL = 0.5f;  // d_min
    std::array<float, 2> X_LIMITS{0.0f, 40.0f};
    std::array<float, 2> Z_LIMITS{0.0f, 40.0f};
    int NUM_ANG = 0;
    std::array<std::string, Max_Angular_Motors> ANG_NAMES = instrument_detail::blank_names<Max_Angular_Motors>();
    // ANG_LIMITS[m][0] the minimum, [m][1] the maximum of angular motor m + 1 (motor 1 is
    // 2theta, motor 3 chi).
    std::array<std::array<float, 2>, Max_Angular_Motors> ANG_LIMITS{};
    std::array<float, Max_Angular_Motors> ANG_OFFSETS{};
    std::array<float, Max_Angular_Motors> ANG_VELOCITY = instrument_detail::ones<Max_Angular_Motors>();  // deg/s
    int NUM_DISP = 0;
    std::array<std::string, Max_Displacement_Motors> DISP_NAMES = instrument_detail::blank_names<Max_Displacement_Motors>();
    std::array<std::array<float, 2>, Max_Displacement_Motors> DISP_LIMITS{};
    std::array<float, Max_Displacement_Motors> DISP_OFFSETS{};
    float Extra_Value = 0.0f;  // set by nothing
    Vec3 DET_OFFSET{};         // detector offsets
    bool RANGE_TIME_SET = false;
    Real_Array_3D RANGE_TIME;  // (2, 10, motors): 1 the range, 2 the time of each pair
    Real_Array_2D DET_ALPHAS;  // (vertical row, horizontal column): pixel efficiencies
    bool ALPHAS_SET = false;
    std::string ALPHA_FILE = std::string(512, ' ');
    bool RESOL_SURF_SET = false;
    int RS_NCOL = 0;
    int RS_NROW = 0;
    Real_Array_2D RESOLUTION_SURFACE;  // (RS_NROW, RS_NCOL)
};

struct Orientation_Record {
    bool ORIENT_SET = false;
    float WAVE = 0.0f;  // angstrom
    Mat3 UB{};
    Mat3 UBINV{};
    Mat3 Setting_Matrix{};
};

inline Instrument_Record Current_Instrm{};
// True once a load or a built-in instrument has set Current_Instrm; never set back to false.
inline bool Current_Instrm_Set = false;
inline Orientation_Record Current_Orient{};

// Current_Orient: WAVE, Setting_Matrix (the identity when absent), UB = setting . ub and its
// inverse (zero when singular); ORIENT_SET true. The four names are one operation.
void Set_Current_Orient(float wave, const Mat3& ub, const Mat3* setting = nullptr);
void Set_Current_UB(float wave, const Mat3& ub);
inline void Set_Current_Orient_Setting(float wave, const Mat3& ub, const Mat3* setting = nullptr) {
    Set_Current_Orient(wave, ub, setting);
}

// Loads an instrument-definition file into Current_Instrm (and its UB matrix, when it has
// one, into Current_Orient). Does not clear the error state; a failure sets it and leaves
// Current_Orient and Current_Instrm_Set as they were.
void Read_Current_Instrm(std::string_view File_Name);
// The neutral instrument: every field but the three tables and the surface sizes.
void Init_Current_Instrm();
// Selects the built-in Laue diffractometer by its presence.
struct Laue_Instrument {};
inline constexpr Laue_Instrument Laue{};
// The built-in four-circle (or, with Laue, Laue) diffractometer with its default orientation.
void Set_Default_Instrm(std::optional<Laue_Instrument> Laue_Choice = std::nullopt,
                        std::optional<std::array<float, 2>> Wave_Limits = std::nullopt);
// Selects the keyword form of Write_Current_Instrm by its presence.
struct Keyword_Form_Choice {};
inline constexpr Keyword_Form_Choice Keyword_Form{};
// The current instrument and orientation as a listing, or with Keyword_Form as an
// instrument-definition file, on the unit (6, the console, by default).
void Write_Current_Instrm(std::optional<int> Unit = std::nullopt,
                          std::optional<Keyword_Form_Choice> Form = std::nullopt);
// Stores a new wavelength and UB matrix in an instrument-definition file (its old lines kept in
// File_Name + ".bak") and sets Current_Orient with the instrument's SETTING. The file is
// replaced whole, or not at all.
void Update_Instrm_File(std::string_view File_Name, const Mat3& UB, float Wave);

// ---- Detector images of single-crystal numors and their listings ---------------------------
struct SXTAL_Numor_Record;

// An owned two-dimensional integer array, indexed from 1, first index fastest.
struct Int_Array_2D {
    bool Allocated = false;
    int Rows = 0;
    int Cols = 0;
    std::vector<int> Data;
    // Extents below 0 count as 0; every element 0.
    void allocate(int rows, int cols);
    int& operator()(int i, int j) { return Data[std::size_t(j - 1) * std::size_t(Rows) + std::size_t(i - 1)]; }
    int operator()(int i, int j) const { return Data[std::size_t(j - 1) * std::size_t(Rows) + std::size_t(i - 1)]; }
};

// Frame Frame of the numor laid out over the caller's Rows x Cols array in the order of the
// machine that recorded it. Counts are zeroed first; a refused call leaves them zero and sets
// the error state, which a success leaves as it was.
void Get_Counts(int Frame, const SXTAL_Numor_Record& Numor, std::string_view Machine, Int_Array_2D& Counts);
void Get_Counts(int Frame, const SXTAL_Numor_Record& Numor, std::string_view Machine, Real_Array_2D& Counts);
// Frame Frame laid out over the current instrument's HORIZ_PXEL x VERT_PXEL pixels (image
// position (i, j), i horizontal) in orientation 1..4, optionally multiplied by the pixel
// efficiencies DET_ALPHAS(j, i). Positions not written keep their values.
void Get_Frame_Image(int Frame, int Orientation, const SXTAL_Numor_Record& Numor, Real_Array_2D& Image,
                     std::optional<bool> Use_Efficiencies = std::nullopt);

// Listings of a single-crystal numor (unit 6, the console, when no unit is given): the full
// one, and the header part alone.
void Write_SXTAL_Numor_Info(const SXTAL_Numor_Record& Num, std::optional<int> Unit = std::nullopt);
void Write_SXTAL_Numor_Header(const SXTAL_Numor_Record& Num, std::optional<int> Unit = std::nullopt);

// Module error state: the flag and its 150-character blank-padded message. The numor
// readers and the block readers clear only the flag, so the message may hold an earlier text.
inline bool FacilityData_Error = false;
inline std::string FacilityData_Error_Mess(150, ' ');
void Clear_FacilityData_Error();
// Sets the flag and the message (cut or blank-padded to 150 characters).
void Set_FacilityData_Error(const std::string& message);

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
// Calibration readers: FacilityData_Tools/Calibration.cpp; summing and patterns:
// FacilityData_Tools/Patterns.cpp.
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

// Chooses by the instrument of the first active numor: "M5X", "G9F" and "K65" are summed and
// made into one pattern of the pixels, "K3R", "W6" and "K5" are interpolated onto a grid; then
// appends the numbers of the first and the last active numor to the Title. Any other
// instrument is an error, and the pattern stays empty.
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
