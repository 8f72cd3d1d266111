// Reflection-file reading, sorting and shells.
//
// Reflection-file reading (CIF reflection loops and the final.y road included; a cell or group a
// file's header gives that the metric cannot hold is left behind after FILE in the reader frame,
// `read_file.cpp`), sorting (the reorder itself in `src/reflection_order`), shells, Fo/Fc analysis;
// the decimals and format of written reflection fields (`writing_fmt.cpp`); the smallest and
// largest value of a column with the bits of a pass in order (a long column a stretch on each
// thread), for the reading summary, the limits of a sort and the theta range of the completeness
// (`COLUMN_EXTREMES`, over the internal `extremes.h`).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "src/reflection_order.h"

// The action of FILE, SORT and SHELL (INPUT_STRING "sort" or "shell"; OUTPUT_MODE "out" or
// "no_out"): checks the file named by HKL_FILE, shows its facts, builds the names of the
// sorted and shell files beside it, reads it through READ_DATA_FILE unless HKL_DATA_READ
// says its data are held, and hands them to CLASSEMENT once per request of the mode (the
// general report when there is none). A shell in d needs a cell; SHELL is refused for
// twinned data. A read that fails or stores no reflection leaves none held and forgets the
// file (KEYWORD_FILE false, HKL_FILE blank), as a file that does not exist is forgotten.
// (Code: sort/read_file.cpp.)
void READ_AND_SORT_HKL(std::string_view INPUT_STRING, std::string_view OUTPUT_MODE);
// Whether the reflection file named (of the kind the format flags say) gives a reflection: the
// reader READ_DATA_FILE would take for it runs on it up to the first reflection it would store,
// storing none, and false, after the reader's own lines and "  !! <file> gives no reflection:
// nothing is read from it !!" framed, when it refuses the file or comes to its end first.
// Nothing of the model or of the reflections held changes and no file is written; the lines
// the reader writes meanwhile are shown only when the file is refused. True, trying nothing,
// for a final.y file (its reader writes as it reads), while unit 12 or 31 is in use, or when
// the file cannot be opened (the read then says so). A reader that stops the program stops it
// here, its lines shown. A FILE line asks it, while reflections are held, before they give way.
// (Code: sort/read_file.cpp.)
bool REFLECTION_FILE_GIVES_A_REFLECTION(const std::string& file);
// Whether the reflections of the current file are held: its last read neither failed nor
// found none. What is built on the file waits for this. (Code: sort/read_file.cpp.)
bool REFLECTIONS_HELD();

// Reads the HKLF 5 file of twinned data named by HKL_FILE (READ_HKLF5, or the reader frame
// after twinned data): single and overlapping reflections per twin component, the report,
// and with the READ_HKLF5 options the cluster listing (OUT), the non-overlapping files (NOR),
// the file of component 1 (ONLY_1) and the redundancy analysis (ANA, ANA_OUT). The
// reflection arrays and N_REF are left as they are; OK is cleared when the file ends before
// its terminator. (Code: sort/read_hklf5.cpp.)
void READ_HKLF5_FILE();
// Looks in the HKLF 5 file named by HKL_FILE for reflections given more than once for one
// twin component (same h, k, l and |m|) among its first nr_lines reflection lines (the lines
// the reader counted: lines that do not decode are passed over), lists each repeat with
// HKLF5_ANA_OUT and ends with the verdict. OK is cleared when the file has fewer lines.
void ANALYSE_HKLF5_2(int nr_lines);

// The Fo/Fc analysis of READ_FCF (FILENAME_IN.FCF, the FCF_ options): reads the file once,
// then into reflection arrays made afresh (Max_ref), takes the weighting scheme of the matching result
// file, lists the outliers of five screens, proposes OMIT instructions (OMIT) and writes them
// into the instruction file (OMIT_UPDATE), reports R1, wR2 and the agreement in ten groups of
// Fc squared and of d, and writes the reflection and plot files asked for. The list is left
// in increasing d. An empty file, one without a reflection list or without reflections, or
// one holding more than Max_ref reflections gives one message and nothing else: the list
// held before stays, whole. (Code:
// sort/fcf*.cpp.)
void READ_FCF_FILE();

// Writes the differences of the two reflection files named with HKL_DIFF to "HKL_diff.hkl".
void HKL_DIFF_ROUTINE();

// Lists the most intense reflections of the loaded data.
void LIST_HKL_MAX();

// ---- Reading a reflection file (code: sort/read_*.cpp) ----------------------------------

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
// the reflection and the progress marks or the OUT_n listing. The indices 0 0 0 are no
// reflection: passed over, only counted (REFLECTION_READER::ORIGIN_ENTRIES_PASSED).
void CHECK_HKL(int h, int k, int l, float& F2, float& SIG_F2, int code, const std::array<float, 6>& cosines);
// A reflection with its satellite order m: stored as CHECK_HKL stores it, with its main
// indices h, k, l (no code, no cosines), those of a satellite (m not 0) 0 0 0 too; m itself
// is not kept.
void CHECK_HKLM(int h, int k, int l, int m, float& F2, float& SIG_F2);
// True when the direction cosines of a line carry data: one of them at least 1e-6 in size
// (six negative cosines count as well). The branches that read cosines set COS_DIR_PRESENT
// from it after their first stored reflection.
bool COSINES_GIVEN(const std::array<float, 6>& cosines);
// CHECK_HKL for a KESTRANE file, without code or cosines: sin(theta)/lambda and d from the
// cell when one is known, theta from the cell and the wavelength when both are, else theta as
// read.
void CHECK_HKL_KS(int h, int k, int l, float& F2, float& SIG_F2, float theta);

// What one read shares between the frame and its format branches: the fields of the line
// being read and the twin domains met in the data.
namespace REFLECTION_READER {
inline std::array<float, 6> COS_DIR_{};  // direction cosines of the line (zero unless read)
inline int N_DOMAINS = 1;                // twin domains met; only the CIF branch raises it
}  // namespace REFLECTION_READER

// The name of an output file of the reflection readers, REFLECTION_OUTPUT_NAME, is in
// src/macros.h.

// The format text of one written reflection line: F2 and sigma each in an 8-column field
// with as many decimals as their seven significant digits need (at most 6), framed by the
// mode: "nocos" (3I4,F8.a,F8.b,I4), "cos" (3I4,F8.a,F8.b, I4, 6F8.5), "nocos_cif"
// (I4,2I5,F8.a,F8.b,I5), "cos_cif" (I4,2I5,F8.a,F8.b,I4, 6F8.5), "nocos_F2_sig"
// (1x,2I8,2x, 3I4,3F8.2); any other mode (case counts, trailing blanks do not) gives the
// bare pair "F8.a,F8.b". The text is at most 28 characters.
void GET_WRITING_FMT(float F2, float SIG, std::string_view mode, std::string& FMT_);
// The decimal count GET_WRITING_FMT chooses for one value (0 to 6), for writers that put the
// fields directly: the 7-significant-digit form of the value with its last one (values of 1
// and more) or two (the others) characters dropped and trailing zeros stripped; values below
// 0.1 in magnitude (zero too) are taken with 6 decimals, 10**7 and more get 0.
int WRITING_DECIMALS(float x);  // (Code: sort/writing_fmt.cpp.)

// Reads the reflection file open on unit 12 (HKL_FILE) into the reflection arrays with the
// branch of its format flag, prints the statistics (unless OUTPUT_MODE is "no_out") and the
// ending (the copy written, the most intense reflections, the CIF items, twinned data handed
// to the HKLF 5 reader). OK tells whether the data can be used. A read that ends with no
// reflection stored (a branch that refused the file, or one that stored none, in either mode:
// no ending then) gives back all that the file's header and items gave the model (the cell,
// wavelength, UB matrix, group, experiment, crystal and formula items), so that a refused file
// changes nothing of it.
void READ_DATA_FILE(bool& OK, std::string_view OUTPUT_MODE);
// The format branches of READ_DATA_FILE. Each returns false after a failure it has reported
// (the frame then returns at once, OK false); otherwise it has set OK and HKL_DATA_READ and
// tells in copy_written whether it wrote a copy on unit 31 (named in HKL_OUT_FILE).
bool READ_SHELX_REFLECTIONS(bool& OK, bool& copy_written);
// Whether the first record of the SHELX-form reflection file (read as READ_SHELX_REFLECTIONS
// reads it, by HKL_FORMAT, free or semifree) decodes: false, after the reader's own message
// ("Error reading line <n> ! ...", or the free format's want of five columns), when it does not.
// A file whose data end before a reflection (0 0 0, the end of the file) is left to the reader.
// Reads the file on unit 12 and closes it; changes nothing else. True, looking at nothing,
// while unit 12 is in use. (Code: sort/read_shelx.cpp.)
bool SHELX_FIRST_RECORD_READS(const std::string& file);
bool READ_CIF_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_KS_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_SCA_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_RAW_MUL_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_M91_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_M95_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_INT_REFLECTIONS(bool& OK, bool& copy_written);
bool READ_COL_REFLECTIONS(bool& OK, bool& copy_written);
// The final.y branch, taken only when FORMAT_FINAL_Y is set: source, cell and modulation
// vectors of the header, then the reflections, written as they are read to "final_y.HKL"
// (h, k, l, F2, sigma; a reflection 0 0 0 ends a plain file) or, with vectors,
// "final_y_mod.HKL" (h, k, l, m, F2, sigma) in the current folder. (Code:
// sort/read_final_y.cpp.)
bool READ_FINAL_Y_REFLECTIONS(bool& OK, bool& copy_written);
// The anode of an X-ray wavelength (angstrom): the first of Cr 2.29, Fe 1.93, Cu 1.54, Mo 0.71
// and Ag 0.556 within 0.01 (strictly, in single precision) fills the first 16 characters of
// SOURCE, blank-padded, and what lies beyond them stays; any other wavelength leaves SOURCE
// as it was. (Code: sort/read_cif.cpp, with the CIF branch.)
void GET_TARGET(float wavelength, std::string& SOURCE);
// Sorts or splits the reflections held for request n of the kind ("sort_d" ... "shell_isig")
// and writes the result on unit 12; with "no_sort" and 0 the general report of a newly read
// file. A named output is opened (written whole) only once the range questions have been
// answered, and closed here; its success line follows the checked close. A reversed range of
// d, sin(theta)/lambda or theta, or a key column that no reflection gives a value, refuses the
// run (said, nothing written) and the program goes on.
void CLASSEMENT(int n, std::string_view kind, std::string_view output = {});

// Writes reflection I (1..N_REF) on unit 12 in the layout of the list: SHELX "(3I4,2F8.2,I4)"
// (h, k, l, F2, sigma, code), with the six direction cosines when HKL_WITH_COS_DIR is set
// (the layout "(3I4,2F8.2,I4,6F8.5)", stored in HKL_FORMAT at every call), the M91 line
// (3I4, 2F9.1 and the rest of the input line) or the two M95 lines. Every sigma is divided by
// SIGMA_DIVIDER. OK is false after a failed write, which is reported; IER holds its status.
void WRITE_SORTED_FILE(int I, bool& OK);

// ---- Extremes of a column ----------------------------------------------------------------
// (The reorder of the list by one key, SORT_ARRAYS and SORT_LIST_BY_KEY, is in
// src/reflection_order.h, which this header includes.)

// The least and the largest of the n values of v as the pass in list order finds them from
// lo_start and hi_start (a value taken where it is below, above, the one held: the first of
// equal values kept, a NaN never taken); a long column a stretch on each thread, the same bits.
void COLUMN_EXTREMES(const float* v, std::size_t n, float lo_start, float hi_start, float& lo, float& hi);

