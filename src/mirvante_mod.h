// The program-wide state modules: one namespace per module, its data as inline variables
// with their start values. Including this header gives every state module (the built-in
// tables of transformation matrices, fractions, Laue classes and reflection rules come
// with it, at the end).
//
// Fixed-length texts are std::string; where a field's declared length is observable the
// users apply it with base::pad / base::cut. Array fields of records (PARAM and the like)
// are std::array: element [0] is the first element of the design's 1-based list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "zanf/CellMetrics_Tools.h"

// ---------------------------------------------------------------------------------------
// Storage of the reflection and plot-data arrays: created uninitialised, indexed from 1.
// A default-constructed array does not exist (allocated() is false, size() is 0).
namespace MIRVANTE_MODULE {

// One value per element: a(i), i = 1..size().
template <class T>
class Array1D {
public:
    bool allocated() const { return static_cast<bool>(p_); }
    std::size_t size() const { return n_; }
    T& operator()(std::size_t i) { return p_[i - 1]; }
    const T& operator()(std::size_t i) const { return p_[i - 1]; }
    T* data() { return p_.get(); }
    const T* data() const { return p_.get(); }
    T* begin() { return p_.get(); }
    T* end() { return p_.get() + n_; }
    const T* begin() const { return p_.get(); }
    const T* end() const { return p_.get() + n_; }
    // Releases the old storage first, then creates n uninitialised elements (throws
    // std::bad_alloc; the array then does not exist).
    void create(std::size_t n) {
        release();
        p_ = std::make_unique_for_overwrite<T[]>(n);
        n_ = n;
    }
    void release() {
        p_.reset();
        n_ = 0;
    }

private:
    std::unique_ptr<T[]> p_;
    std::size_t n_ = 0;
};

// NCOL values per element, the NCOL values of one element contiguous: a(i, c), c = 1..NCOL.
template <class T, std::size_t NCOL>
class Array2D {
public:
    static constexpr std::size_t columns = NCOL;
    bool allocated() const { return static_cast<bool>(p_); }
    std::size_t size() const { return n_; }  // extent of the first dimension
    T& operator()(std::size_t i, std::size_t c) { return p_[(i - 1) * NCOL + (c - 1)]; }
    const T& operator()(std::size_t i, std::size_t c) const { return p_[(i - 1) * NCOL + (c - 1)]; }
    // The NCOL values of element i.
    T* row(std::size_t i) { return p_.get() + (i - 1) * NCOL; }
    const T* row(std::size_t i) const { return p_.get() + (i - 1) * NCOL; }
    T* data() { return p_.get(); }
    void create(std::size_t n) {
        release();
        p_ = std::make_unique_for_overwrite<T[]>(n * NCOL);
        n_ = n;
    }
    void release() {
        p_.reset();
        n_ = 0;
    }

private:
    std::unique_ptr<T[]> p_;
    std::size_t n_ = 0;
};

// Fixed-length texts of LEN characters each, held as one contiguous block. An element
// holds whatever was stored last (a set() pads with blanks); a fresh array holds garbage.
template <std::size_t LEN>
class TextArray {
public:
    static constexpr std::size_t length = LEN;
    bool allocated() const { return static_cast<bool>(p_); }
    std::size_t size() const { return n_; }
    // The whole field i (LEN characters, trailing blanks included).
    std::string_view operator()(std::size_t i) const { return {p_.get() + (i - 1) * LEN, LEN}; }
    // The field without its trailing blanks.
    std::string_view trimmed(std::size_t i) const {
        std::string_view s = (*this)(i);
        std::size_t k = s.find_last_not_of(' ');
        return k == std::string_view::npos ? std::string_view{} : s.substr(0, k + 1);
    }
    // Assignment to field i: cut at LEN, padded with blanks.
    void set(std::size_t i, std::string_view s) {
        char* d = field(i);
        std::size_t n = s.size() < LEN ? s.size() : LEN;
        if (n > 0) std::memcpy(d, s.data(), n);
        std::memset(d + n, ' ', LEN - n);
    }
    // Direct access to the LEN characters of field i (for readers that fill in place).
    char* field(std::size_t i) { return p_.get() + (i - 1) * LEN; }
    void create(std::size_t n) {
        release();
        p_ = std::make_unique_for_overwrite<char[]>(n * LEN);
        n_ = n;
    }
    void release() {
        p_.reset();
        n_ = 0;
    }

private:
    std::unique_ptr<char[]> p_;
    std::size_t n_ = 0;
};

// Test hook: the n-th array creation from now on (counted over the reflection and the
// plot-data arrays) fails as if memory were exhausted; 0 switches the hook off.
void fail_array_creation_for_test(int n);

}  // namespace MIRVANTE_MODULE

// ---------------------------------------------------------------------------------------
namespace GLOBAL_VARIABLES {

// The current cell.
struct UNIT_CELL_RECORD {
    std::array<float, 6> PARAM{};          // a, b, c (angstrom), alpha, beta, gamma (degrees)
    std::array<float, 6> PARAM_ESD{};      // their standard uncertainties
    std::array<float, 6> REC_PARAM{};      // a*, b*, c* (1/angstrom), alpha*, beta*, gamma*
    std::array<float, 6> NEW_PARAM{};      // the cell of the last cell transformation
    std::array<float, 6> NEW_PARAM_ESD{};  // its uncertainties
    std::array<float, 6> NIGGLI{};         // the Niggli cell of the last reduction
    std::array<float, 6> PARAM_SAVE{};     // copy of PARAM kept during a reduction
    std::array<float, 6> SECOND_CELL{};    // second cell of the matrix search
    float VOLUME = 0.0f;                   // cubic angstrom
    float VOLUME_ESD = 0.0f;               // its standard uncertainty
    float REC_VOLUME = 0.0f;               // reciprocal cell volume
    std::string SYSTEM_NAME = "?";         // crystal-system name (64 characters)
    std::string LATTICE = "P";             // Bravais lattice letter (2 characters)
    std::string NIGGLI_SYSTEM = "?";       // crystal-system word of the Niggli cell (32)
};

// The Cartesian frame convention of the library cell: a two-character code, whose first
// character selects the frame, and its 48-character description.
struct CartesianFrame {
    std::string code = "AB";
    std::string description = "x // a; z is in the ac-plane; y is x ^ z = b*";
};

// Results of the last file-size and file-date query.
struct FileFeatures {
    std::string NAME;                  // the file name (256 characters)
    std::int64_t SIZE = 0;             // size in bytes (0 when it cannot be read)
    int STEP = 100;                    // progress-mark step: 100, 250, 500, 1000 or 5000
    std::array<std::string, 3> DATES;  // creation, last modification, last access
};

// One colour setting of the reports.
struct COLOR_RECORD {
    int INT_VALUE = 0;         // 65536 x red + 256 x green + blue
    std::string HEXA_STRING;   // hexadecimal text without "#" (12 characters)
    std::string HTML_STRING;   // "rgb(r,g,b)" (40 characters)
    std::string LATEX_STRING;  // LaTeX colour definition (40 characters)
    int RED = 0;
    int GREEN = 0;
    int BLUE = 0;
};

// Message buffer (512 characters): a routine composes a message here and passes it trimmed
// to IO_MODULE::WRITE_INFO.
inline std::string MESSAGE_TEXT;
// Status of the last read, open, log write or array creation; 0 means success.
inline int IER = 0;
inline bool MANUAL_OUTPUT = false;
inline bool ON_SCREEN = true;
inline bool DETAILS_ON_SCREEN = true;
inline bool DEBUG_LEVEL_2 = false;
inline bool DEBUG_LEVEL_3 = false;
// The structural report is being written as HTML / as LaTeX.
inline bool HTML_REPORT = false;
inline bool LATEX_REPORT = false;
// Capacity of the reflection arrays.
inline int Max_ref = 1500000;
// Format of the reflection files to read (32 characters).
inline std::string HKL_FORMAT = "(3I4,2F8.2,I4,6F8.5)";
inline FileFeatures FILE_FEATURES;
inline UNIT_CELL_RECORD UNIT_CELL;
// The current cell as the library's record; rebuilt by CREATE_CELL_OBJECT.
inline CellMetrics_Tools::Cell_Type LIBRARY_CELL;
inline CartesianFrame CARTESIAN_FRAME;

}  // namespace GLOBAL_VARIABLES

// ---------------------------------------------------------------------------------------
namespace MIRVANTE_MODULE {

// Logging is on for this run.
inline bool CREATE_LOG_file = true;

// The points of one plot file, indexed 1..n.
struct PGF_DATA_RECORD {
    Array1D<float> X;
    Array1D<float> Y;
    Array1D<int> H;
    Array1D<int> K;
    Array1D<int> L;
    TextArray<64> STRING;
};
inline PGF_DATA_RECORD PGF_DATA;

// Creates the six components with extent n (0 when n <= 0); writes IER. A failed creation
// reports and stops the program.
void ALLOCATE_PGF_DATA_ARRAYS(int n);
void DEALLOCATE_PGF_DATA_ARRAYS();

}  // namespace MIRVANTE_MODULE

// ---------------------------------------------------------------------------------------
namespace CHIRAL_MODULE {}
namespace PATTERN_PROFILE_MODULE {}
namespace ATOME_MODULE {}
namespace WAVELENGTH_MODULE {}
namespace SHELX_MODULE {}
namespace CIF_POWDER_MODULE {}
namespace USER_MODULE {}
namespace TWIN_MODULE {}

// ---------------------------------------------------------------------------------------
// The reflection list: 28 parallel arrays of extent Max_ref, elements 1..N_REF meaningful.
namespace HKL_MODULE {

using GLOBAL_VARIABLES::Max_ref;

inline constexpr std::size_t HKL_STRING_LEN = 42;
inline constexpr std::size_t HKL_LINE_LEN = 256;

// Number of reflections held, at most Max_ref.
inline int N_REF = 0;

inline MIRVANTE_MODULE::Array1D<int> H;
inline MIRVANTE_MODULE::Array1D<int> K;
inline MIRVANTE_MODULE::Array1D<int> L;
inline MIRVANTE_MODULE::Array1D<int> CODE;
inline MIRVANTE_MODULE::Array1D<int> N_REF_CODE;
inline MIRVANTE_MODULE::Array1D<float> F2;
inline MIRVANTE_MODULE::Array1D<float> F2C;
inline MIRVANTE_MODULE::Array1D<float> SIG_F2;
inline MIRVANTE_MODULE::Array1D<float> SHELX_SIG;
inline MIRVANTE_MODULE::Array1D<float> E;
inline MIRVANTE_MODULE::Array1D<float> E2;
inline MIRVANTE_MODULE::Array1D<float> E3;
inline MIRVANTE_MODULE::Array1D<float> E4;
inline MIRVANTE_MODULE::Array1D<float> E5;
inline MIRVANTE_MODULE::Array1D<float> E6;
inline MIRVANTE_MODULE::Array1D<float> SINTHETA_LAMBDA;
inline MIRVANTE_MODULE::Array1D<float> D_HKL;
inline MIRVANTE_MODULE::Array1D<float> THETA_HKL;
inline MIRVANTE_MODULE::Array1D<int> ISHELL_HKL;
inline MIRVANTE_MODULE::Array1D<std::int32_t> HKL_IMPAIR;
inline MIRVANTE_MODULE::TextArray<HKL_STRING_LEN> HKL_STRING;
inline MIRVANTE_MODULE::TextArray<HKL_LINE_LEN> HKL_LINE;
inline MIRVANTE_MODULE::Array2D<int, 3> HKL_FLAG;
inline MIRVANTE_MODULE::Array1D<bool> HKL_GOOD;
inline MIRVANTE_MODULE::Array2D<float, 6> COS_DIR;
inline MIRVANTE_MODULE::Array1D<float> I_SIGMA;
inline MIRVANTE_MODULE::Array1D<float> I_;
inline MIRVANTE_MODULE::Array1D<bool> HKL_SEARCH_OK;

// Creates the 28 arrays with extent Max_ref (0 when Max_ref <= 0), releasing the old ones;
// writes IER. A failed creation reports and stops the program.
void ALLOCATE_HKL_ARRAYS();
void DEALLOCATE_HKL_ARRAYS();
// True when the two index triples are identical.
bool EQUIV_REF(const std::array<int, 3>& h1, const std::array<int, 3>& h2);

}  // namespace HKL_MODULE

// ---------------------------------------------------------------------------------------
namespace CIF_MODULE {

// Output CIF unit.
inline constexpr int CIF_UNIT = 41;

// One framed comment line of 80 columns on the output CIF: "#", the text, "#".
void WRITE_CIF_LINE(std::string_view text);
void CENTER_CIF_LINE(std::string_view text);

}  // namespace CIF_MODULE

// ---------------------------------------------------------------------------------------
namespace MIRVANTE_UTIL {

// Seeds the process's random generator: SEED(1) /= 0 takes SEED(1), SEED(2) (SEED[0],
// SEED[1]) as the seed; SEED(1) = 0 seeds from the clock.
void INIT_RANDOM(std::span<const std::int32_t> SEED);

}  // namespace MIRVANTE_UTIL

// The built-in tables of the state modules.
#include "src/mirvante_mod_tables.h"
