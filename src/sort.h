// Reflection-file reading, sorting and shells.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The action of FILE, SORT and SHELL (INPUT_STRING "sort" or "shell"; OUTPUT_MODE "out" or
// "no_out"): checks the file named by HKL_FILE, shows its facts, builds the names of the
// sorted and shell files beside it, reads it through READ_DATA_FILE unless HKL_DATA_READ
// says its data are held, and hands them to CLASSEMENT once per request of the mode (the
// general report when there is none). A shell in d needs a cell; SHELL is refused for
// twinned data. (Code: sort_read_file.cpp.)
void READ_AND_SORT_HKL(std::string_view INPUT_STRING, std::string_view OUTPUT_MODE);

// Reads the HKLF 5 file of twinned data named by HKL_FILE (READ_HKLF5, or the reader frame
// after twinned data): single and overlapping reflections per twin component, the report,
// and with the READ_HKLF5 options the cluster listing (OUT), the non-overlapping files (NOR),
// the file of component 1 (ONLY_1) and the redundancy analysis (ANA, ANA_OUT). The
// reflection arrays and N_REF are left as they are; OK is cleared when the file ends before
// its terminator. (Code: sort_read_hklf5.cpp.)
void READ_HKLF5_FILE();
// Looks in the HKLF 5 file named by HKL_FILE for reflections given more than once for one
// twin component (same h, k, l and |m|) among its first nr_lines reflection lines (the lines
// the reader counted: lines that do not decode are passed over), lists each repeat with
// HKLF5_ANA_OUT and ends with the verdict. OK is cleared when the file has fewer lines.
void ANALYSE_HKLF5_2(int nr_lines);

// Reads the Fo/Fc file named with READ_FCF into the (allocated) reflection arrays: R1, wR2
// and goodness of fit with the weights of the matching result file, analyses and files.
void READ_FCF_FILE();

// Writes the differences of the two reflection files named with HKL_DIFF to "HKL_diff.hkl".
void HKL_DIFF_ROUTINE();

// Lists the most intense reflections of the loaded data.
void LIST_HKL_MAX();

// The reciprocal-cell terms of 1/d**2 for one cell, computed once so that a pass over many
// reflections does not rebuild them: Q = h h A11 + k k A22 + l l A33 + h k A12 + k l A23 +
// l h A31, with A11 = a*^2, A12 = 2 a* b* cos(gamma*) and the others cyclically. CALCUL_Q
// is this same arithmetic made at every call, so both give identical bits. (Code:
// sort_calcul_q.cpp.)
struct QTerms {
    float A11 = 0.0f, A22 = 0.0f, A33 = 0.0f, A12 = 0.0f, A23 = 0.0f, A31 = 0.0f;
};
QTerms q_terms_of_cell(const std::array<float, 6>& cell);
inline float q_of_terms(float h, float k, float l, const QTerms& t) {
    return h * h * t.A11 + k * k * t.A22 + l * l * t.A33 + h * k * t.A12 + k * l * t.A23 + l * h * t.A31;
}

// Q = 1/d**2 of the reflection (h, k, l) in the cell (a, b, c in angstrom; alpha, beta,
// gamma in degrees), the reciprocal cell being rebuilt from the six parameters at each call.
// No check of the cell, no message.
void CALCUL_Q(float h, float k, float l, const std::array<float, 6>& cell, float& Q);

// ---- Reading a reflection file (code: sort_read_*.cpp) ----------------------------------

// The capacity guard: the first four characters of INPUT_STRING, exactly, select the
// capacity: "nref" Max_ref, "scan" MAX_SCANS, "dist", "angl", "tors", "htab" MAX_GEOM. A
// count above it writes the advice (which setting to raise) and stops the program; a count
// within it, or any other name, returns.
void CHECK_MAX(int count, std::string_view INPUT_STRING);
// A negative intensity under the option NEG: F2 below 0.0001 becomes 0.0001, then a sigma
// below 0.00001 becomes sqrt(|F2|).
void CHECK_F2(float& F2, float& SIG_F2);
// Stores one reflection in slot N_REF + 1, or rejects it (option EXCLUDE_NEG): the negative
// intensity policy (F2 and sig may be replaced and the caller sees it), the counters, the
// geometry from the cell and wavelength (NaN where they are not known, theta only for a d
// the wavelength can use), sigma floored at 0.01 with its line, code, cosines, the text of
// the reflection and the progress marks or the OUT_n listing.
void CHECK_HKL(int h, int k, int l, float& F2, float& SIG_F2, int code, const std::array<float, 6>& cosines);
// True when the direction cosines of a line carry data: one of them at least 1e-6 in size
// (six negative cosines count as well). The branches that read cosines set COS_DIR_PRESENT
// from it after their first stored reflection.
bool COSINES_GIVEN(const std::array<float, 6>& cosines);
// The same for a KESTRANE file: theta as read, no code, no cosines, no sin(theta)/lambda or d.
void CHECK_HKL_KS(int h, int k, int l, float& F2, float& SIG_F2, float theta);

// What one read shares between the frame and its format branches: the fields of the line
// being read and the twin domains met in the data.
namespace REFLECTION_READER {
inline std::array<float, 6> COS_DIR_{};  // direction cosines of the line (zero unless read)
inline int N_DOMAINS = 1;                // twin domains met; only the CIF branch raises it
}  // namespace REFLECTION_READER

// Name of an output file of the reflection readers: the part of the last path component of
// the name before its first "." (the whole name when it has none), its folder kept, then the
// suffix: "data.hkl" and "_SX.hkl" give "data_SX.hkl", "run.1/x.hkl" "run.1/x_SX.hkl".
std::string REFLECTION_OUTPUT_NAME(std::string_view hkl_file, std::string_view suffix);
// Reads the reflection file open on unit 12 (HKL_FILE) into the reflection arrays with the
// branch of its format flag, prints the statistics (unless OUTPUT_MODE is "no_out") and the
// ending (the copy written, the most intense reflections, the CIF items, twinned data handed
// to the HKLF 5 reader). OK tells whether the data can be used.
void READ_DATA_FILE(bool& OK, std::string_view OUTPUT_MODE);
// The format branches of READ_DATA_FILE. Each returns false after a failure it has reported
// (the frame then returns at once, OK false); otherwise it has set OK and HKL_DATA_READ and
// tells in copy_written whether it wrote a copy on unit 31 (named in HKL_OUT_FILE).
bool READ_SHELX_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_CIF_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_KS_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_SCA_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_RAW_MUL_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_M91_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_M95_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_INT_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_COL_REFLECTIONS(bool& OK, bool& copy_written);
// Sorts or splits the reflections held for request n of the kind ("sort_d" ... "shell_isig")
// and writes the result on unit 12; with "no_sort" and 0 the general report of a newly read
// file.
void CLASSEMENT(int n, std::string_view kind);
