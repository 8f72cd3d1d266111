// Pattern_Tools: one powder diffraction pattern and the loading of pattern files.
//
//   - Pattern_Record, its point arrays and Make_Pattern, which sizes them;
//   - Load_Pattern_File, which opens a data file and hands it to the reader of its mode;
//   - the readers of the free format, the powder CIF, the instrument formats, XY-sigma
//     files, GSAS banks, laboratory X-ray exports, time-variable scans and ISIS banks.
//
// Errors. One error state for the whole module (Pattern_Error, Pattern_Error_Message of 150
// characters, blank-padded). Every public routine clears it at entry, except Make_Pattern,
// which only sets it; on the first failure a routine sets it and returns at once, undoing
// nothing. Nothing here throws; callers test the flag after every call.
//
// Texts of the record are held without trailing blanks and cut to their declared lengths.
// Element i of a point array is [i-1]; an array that is not allocated is empty with its
// allocation flag false.
//
// Point counts come from the files: Make_Pattern refuses more than Max_Pattern_Points, so a
// damaged header never asks for gigabytes.
//
// Single-threaded: the error state is shared by every caller.
//
// Powder-pattern record, error state, loading by mode (`Load.cpp`), the free-format, powder CIF,
// instrument-format and XY-sigma readers, and the one-layout-of-columns and increasing-abscissa
// rules that the column readers share (`Layout.cpp`, over the internal `Reading.h`).
//
// Gsas.cpp (GSAS banks), TimeVariable.cpp (scans with a counting time per point), Xrdml.cpp (XRDML
// measurements), Isis.cpp (time-of-flight banks, Load_Pattern_Set) and LabXray.cpp (CSV, UDF, JCAMP
// and the other laboratory X-ray exports chosen by extension): `Gsas.cpp` (GSAS banks),
// `TimeVariable.cpp` (scans with a counting time per point), `Xrdml.cpp` (XRDML measurements),
// `Isis.cpp` (time-of-flight banks, `Load_Pattern_Set`) and `LabXray.cpp` (CSV, UDF, JCAMP and the
// other laboratory X-ray exports chosen by extension).
//
// zanf/Pattern_Tools/Operations.cpp, Background.cpp, Noisy.cpp, Writers.cpp: Operations on a filled
// pattern (merging, peak width, backgrounds, noisy points, array release) and the profile writers.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pattern_Tools {

inline constexpr std::size_t Pattern_Error_Message_Length = 150;
inline bool Pattern_Error = false;
inline std::string Pattern_Error_Message = std::string(Pattern_Error_Message_Length, ' ');

// Pattern_Error false, Pattern_Error_Message 150 blanks.
void Clear_Pattern_Error();

// Far above any real pattern; a larger size is refused.
inline constexpr int Max_Pattern_Points = 10'000'000;

struct Pattern_Record {
    std::string Title;                // 180
    std::string Probe_Kind;           // 20
    std::string Scattering_Variable;  // 20
    std::string Legend_X;             // 40
    std::string Legend_Y;             // 40
    std::string Instrument;           // 20
    std::string Data_File;            // 512
    std::string Data_Folder;          // 512
    float Xmin = 0.0f;
    float Xmax = 0.0f;
    float Ymin = 0.0f;
    float Ymax = 0.0f;
    float Scale_Factor = 0.0f;
    float Monitor = 0.0f;
    float Norm_Monitor = 0.0f;
    float Counting_Time = 0.0f;
    float Step = 0.0f;
    float TSample = 0.0f;
    float TSetting = 0.0f;
    // Set by no reader; the powder CIF writer subtracts it from the abscissae.
    float Zero_Shift = 0.0f;
    int Npoints = 0;
    bool Fixed_Step = false;
    bool Has_Y = false;
    bool Has_Y_Calc = false;
    bool Has_Background = false;
    bool Has_Sigma = false;
    bool Sigma_Is_Variance = true;
    bool X_Allocated = false;
    bool Y_Allocated = false;
    bool Y_Calc_Allocated = false;
    bool Background_Allocated = false;
    bool Sigma_Allocated = false;
    bool Point_Status_Allocated = false;
    // K-Alpha1 (or Dtt1), K-Alpha2 (or Dtt2), their ratio, K-Beta.
    std::array<float, 4> Wave_Constants{};
    std::vector<float> X;
    std::vector<float> Y;
    std::vector<float> Sigma;
    std::vector<int> Point_Status;
    std::vector<float> Y_Calc;
    std::vector<float> Background;
    std::vector<int> Contributions;
};

inline constexpr std::size_t Title_Length = 180;
inline constexpr std::size_t Kind_Length = 20;
inline constexpr std::size_t Legend_Length = 40;
inline constexpr std::size_t File_Text_Length = 512;

// Sizes the seven arrays to Npoints (Point_Count stored there first when given): Y, Y_Calc,
// Background, X, Sigma and Contributions zero, Point_Status 1, their flags set. A size below 1
// or above Max_Pattern_Points sets the error and leaves the arrays as they were. Does not
// clear the error state.
void Make_Pattern(Pattern_Record& Pattern, std::optional<int> Point_Count = {});

// Reads File_Name into Pattern with the reader of Mode (the free format when absent or
// unknown). Header is handed to the XY-sigma reader only; To_Sigma turns the variances into
// standard deviations after reading.
void Load_Pattern_File(std::string_view File_Name, Pattern_Record& Pattern,
                       std::optional<std::string_view> Mode = {}, std::string* Header = nullptr,
                       bool To_Sigma = false);

// Readers: the unit is open for reading at the start of the file; they never close it.
void Read_Free_Profile(int unit, Pattern_Record& Pattern,
                       std::optional<std::string_view> Extension = {});
void Read_Cif_Profile(int unit, Pattern_Record& Pattern);
void Read_R7M_Profile(int unit, Pattern_Record& Pattern);
void Read_P8V_Profile(int unit, Pattern_Record& Pattern);
void Read_Dmc_Profile(int unit, Pattern_Record& Pattern);
void Read_Uxd_Profile(int unit, Pattern_Record& Pattern);
void Read_R7K_Profile(int unit, Pattern_Record& Pattern);
void Read_Old_R7K_Profile(int unit, Pattern_Record& Pattern);
void Read_Nls_Profile(int unit, Pattern_Record& Pattern);
// Read_XYSigma_Profile: the first data line fixes the columns of every point (a data line with
// another count is refused, naming both lines); it, the CSV, ISIS and background-point readers
// refuse abscissae that do not increase, naming the first point out of order.
void Read_XYSigma_Profile(int unit, Pattern_Record& Pattern, bool GR_Layout = false,
                          std::string* Header = nullptr);

// Laboratory and GSAS readers. Read_GSAS_Profile reads one bank: bank 1, or with Tof_Text
// (four characters, "TOF" and a bank digit) the bank it names, in microseconds. Sigma holds
// variances.
void Read_GSAS_Profile(int unit, Pattern_Record& Pattern,
                       std::optional<std::string_view> Tof_Text = {});
void Read_CSV_Profile(int unit, Pattern_Record& Pattern);
void Read_UDF_Profile(int unit, Pattern_Record& Pattern);
void Read_JCAMP_Profile(int unit, Pattern_Record& Pattern);
// The counts of every scan of the first measurement, summed point by point.
void Read_XRDML_Profile(int unit, Pattern_Record& Pattern);
// Counts normalised to the mean counting time; the abscissae are equally spaced.
void Read_TimeVariable_Profile(int unit, Pattern_Record& Pattern);

// Time-of-flight banks, one record each. Pattern_Count: the banks accepted on entry (at most
// the span's size), the banks found on return.
void Read_Isis_Profile(int unit, std::span<Pattern_Record> Patterns, int& Pattern_Count);
// Opens File_Name, names it in every record and, for the mode "ISIS", reads all its banks.
void Load_Pattern_Set(std::string_view File_Name, std::span<Pattern_Record> Patterns, int& Pattern_Count,
                      std::optional<std::string_view> Mode = {});

namespace detail {
// Pattern_Error true, the message cut or padded to 150 characters.
void set_pattern_error(std::string_view message);
// Ymin and Ymax over Y[0..Npoints-1]; the empty range gives +/-3.4028235E+38.
void set_y_range(Pattern_Record& Pattern);
// Reads n free-format values into out from the unit, going on over the following lines and
// dropping the rest of the last line. 0, > 0 a value that does not read, < 0 the end of the
// file first.
int read_free_values(int unit, float* out, int n);
}  // namespace detail


// ---- Operations on a filled pattern: merging, peak width, backgrounds, array release ----
// Each clears the error state at entry; arrays missing or shorter than Npoints are refused.

// Merges the selected patterns (entries beyond Selected count as not selected) onto the
// smallest step: spline values scaled to Norm_Value (default the largest Ymax), averaged over
// the patterns whose abscissa range covers the point; Sigma holds the variance of that mean.
void Merge_Patterns(std::span<const Pattern_Record> Patterns, int Pattern_Count,
                    const std::vector<bool>& Selected, Pattern_Record& Result,
                    std::optional<float> Norm_Value = {});
// Full width at half height above Background_Level of the peak whose top is at Position;
// -1.0 on failure.
float Measure_Peak_Width(const Pattern_Record& Pattern, float Position, float Peak_Height,
                         float Background_Level, std::optional<float> Search_Width = {});
// Clipped, iterated neighbour-mean background over the points with Lower_Limit <= X <=
// Upper_Limit (default the whole pattern); Background is 0 elsewhere.
void Estimate_Background(Pattern_Record& Pattern, int Iterations, int Half_Window,
                         std::optional<float> Lower_Limit = {},
                         std::optional<float> Upper_Limit = {});

// Background as the polyline through N points (Positions ascending), held at Values[0] before
// the first and at the last value after the last; when the last position is at or below Xmax
// the point (Xmax, last value) is appended to both vectors. Nothing changes when N < 1 or an
// array is shorter than Npoints (or than N). No error state.
void Set_Background_From_Points(Pattern_Record& Pattern, std::vector<float>& Values,
                                std::vector<float>& Positions, int N);
// Background(i) = sum of Coefficients[j] t^j, t = X(i) / Position - 1 (zeros for N <= 0 or a
// zero Position); Background is sized anew to Npoints. No error state.
void Set_Background_Polynomial(Pattern_Record& Pattern, float Position,
                               std::span<const float> Coefficients, int N);
// Reads a background file (lines of two numbers; "!" or "#" as first non-blank starts a
// comment): mode "POL" the first numbers as coefficients about X = 50, "INT" the points.
void Load_Background_Points(std::string_view File_Name, std::string_view Mode,
                            Pattern_Record& Pattern);
// Frees the arrays that the purpose "DATA", "DATAS", "RIETV" or "GRAPH" does not need.
void Release_Pattern_Arrays(Pattern_Record& Pattern, std::string_view Mode);

// Replaces isolated spikes of Y by the mean of their direct neighbours; Noisy_Count is how
// many. With Write_Report the points are listed in "NoisyPoints.inf" (current folder), written
// whole: a failed write keeps an earlier report and sets the error state with its cause.
void Replace_Noisy_Points(Pattern_Record& Pattern, int& Noisy_Count, bool Write_Report = false);

// Profile writers. The range runs from the first point with X >= Range_Min to the last with
// X <= Range_Max (a limit no point meets is ignored). Excluded points (missing entries are
// false) are left out of the XY-sigma file; the other two writers replace the inner ones, in
// Pattern.Y, by the mean of their nearest kept neighbours. Deviations are written as the
// square root of |Sigma| when Sigma holds variances. Each file is written whole: a failed
// open or write sets the error state with its cause and leaves an earlier file as it was.
void Write_XYSigma_Profile(std::string_view Profile_File, const Pattern_Record& Pattern,
                           const std::vector<bool>* Excluded = nullptr,
                           std::optional<float> Range_Min = {}, std::optional<float> Range_Max = {});
void Write_FreeFormat_Profile(std::string_view Profile_File, Pattern_Record& Pattern,
                              const std::vector<bool>* Excluded = nullptr,
                              std::optional<float> Range_Min = {},
                              std::optional<float> Range_Max = {});
void Write_Monitor_Profile(std::string_view Profile_File, Pattern_Record& Pattern,
                           const std::vector<bool>* Excluded = nullptr,
                           std::optional<float> Range_Min = {}, std::optional<float> Range_Max = {},
                           bool With_Sigma = false);

}  // namespace Pattern_Tools
