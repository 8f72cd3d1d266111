// The program-wide state modules: one namespace per module, its data as inline variables
// with their start values. Including this header gives every state module (the built-in
// tables of transformation matrices, fractions, Laue classes and reflection rules come
// with it, at the end).
//
// Fixed-length texts are std::string; where a field's declared length is observable the
// users apply it with base::pad / base::cut. Array fields of records (PARAM and the like)
// are std::array: element [0] is the first element of the design's 1-based list; the
// design's 1-based lists of texts and numbers are MATH_MODULE::OneBased, A(k) for k = 1..N.
//
// Program-wide state modules, built-in tables, shell state, the file-name length of the keywords
// (`READ_KEYW::FILE_NAME_LENGTH`), the library-cell rebuild `CREATE_CELL_OBJECT`
// (`cell_object.cpp`).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Blocks.h"
#include "src/math_mod.h"
#include "src/mirvante_build_settings.h"
#include "zanf/Atom_Tools.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/StructureFile_Tools.h"

// The declared length of a file name: a typed name is cut to it, as are the names the program
// builds for the files it writes (the 256-character fields below).
namespace READ_KEYW {
inline constexpr std::size_t FILE_NAME_LENGTH = 256;
}  // namespace READ_KEYW

// ---------------------------------------------------------------------------------------
// Storage of the reflection and plot-data arrays: created uninitialised, indexed from 1.
// A default-constructed array does not exist (allocated() is false, size() is 0).
namespace MIRVANTE_MODULE {

// Storage for n elements, not initialised, laid out for huge pages when it is long (see
// base/Blocks.h); advise_huge_pages asks for them for the columns of a long list about to be
// filled.
using base::advise_huge_pages;
using base::Block;
using base::BlockDelete;
using base::HUGE_PAGE;
using base::LARGE_BLOCK;
using base::uninitialised_array;
using base::uninitialised_array_on_huge_pages;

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
        p_ = uninitialised_array<T>(n, std::is_same_v<T, std::int8_t> ? base::LARGE_SHELLS : base::LARGE_BLOCK);
        n_ = n;
    }
    void release() {
        p_.reset();
        n_ = 0;
    }

private:
    Block<T> p_;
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
        p_ = uninitialised_array<T>(n * NCOL);
        n_ = n;
    }
    void release() {
        p_.reset();
        n_ = 0;
    }

private:
    Block<T> p_;
    std::size_t n_ = 0;
};

// Fixed-length texts of LEN characters each, held as one contiguous block. An element
// holds whatever was stored last (a set() pads with blanks); a fresh array holds garbage.
//
// A stretch of fields may be left to be formed later (defer): their texts follow from data
// held elsewhere, and forming 1.5 million of them while a file is read (with the first
// touch of their pages) costs a third of the read, although most runs never look at them.
// The first access to any field forms the whole stretch; whoever changes the data they are
// formed from settles them first.
template <std::size_t LEN>
class TextArray {
public:
    static constexpr std::size_t length = LEN;
    // Forms fields first..last (1-based) of the block that starts at `fields`.
    using Former = void (*)(char* fields, std::size_t first, std::size_t last);
    bool allocated() const { return static_cast<bool>(p_); }
    std::size_t size() const { return n_; }
    // The whole field i (LEN characters, trailing blanks included).
    std::string_view operator()(std::size_t i) const {
        settle();
        return {p_.get() + (i - 1) * LEN, LEN};
    }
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
    char* field(std::size_t i) {
        settle();
        return p_.get() + (i - 1) * LEN;
    }
    // Field i (1..size()) is to be formed by `form` when first needed. It joins the waiting
    // stretch when it touches it and `form` is the same; otherwise the waiting fields are
    // formed now and i starts a new stretch.
    void defer(std::size_t i, Former form) {
        if (form_ == form && i + 1 >= first_ && i <= last_ + 1) {
            if (i < first_) first_ = i;
            if (i > last_) last_ = i;
            return;
        }
        settle();
        form_ = form;
        first_ = last_ = i;
    }
    // True when fields first..last all wait to be formed.
    bool deferred(std::size_t first, std::size_t last) const {
        return form_ != nullptr && first_ <= first && last <= last_;
    }
    // Forms the waiting fields.
    void settle() const {
        if (form_ != nullptr) settle_now();
    }
    void create(std::size_t n) {
        release();
        p_ = uninitialised_array<char>(n * LEN);
        n_ = n;
    }
    void release() {
        form_ = nullptr;
        p_.reset();
        n_ = 0;
    }

private:
    void settle_now() const {
        const Former form = form_;
        form_ = nullptr;
        form(p_.get(), first_, last_);
    }
    Block<char> p_;
    std::size_t n_ = 0;
    mutable Former form_ = nullptr;
    mutable std::size_t first_ = 0, last_ = 0;
};

// Test hook: the n-th array creation from now on (counted over the reflection and the
// plot-data arrays) fails as if memory were exhausted; 0 switches the hook off.
void fail_array_creation_for_test(int n);

// What a failed array creation calls with the array's name: the program's report and stop
// (WRITE_ALLOC_ERROR), set at start-up. The globals sit below the console and the ends of
// the program, so they cannot call the report themselves; until it is set a failure still
// stops, after the same line on the console alone.
inline void (*ARRAY_CREATION_FAILED)(std::string_view name) = nullptr;

}  // namespace MIRVANTE_MODULE

// ---------------------------------------------------------------------------------------
// Defaulted state.
//
// Every item that MIRVANTE_INIT gives a default lives in a block record, one per step of
// that routine; the record's member initialisers are the start values, and the routine
// assigns each block whole (a default-constructed record, then the values that need the
// program's own tables), so no member can be left out of a reset. The design's names are
// references to the members and are read and written as plain variables. A member added
// to a block later (a keyword flag, a working text) is reset with it; long label lists
// are the exception to keep out of the blocks, because a whole-record assignment builds a
// temporary copy.
//
// Texts hold their value without trailing blanks ("?" is the marker of a text not yet set,
// "" a text filled during a run); the users apply the declared length where it shows.
namespace MIRVANTE_MODULE {

// N copies of one value, for the member initialisers of 1-based arrays.
template <class T, int N>
MATH_MODULE::OneBased<T, N> filled(const T& value) {
    MATH_MODULE::OneBased<T, N> a;
    a.a.fill(value);
    return a;
}
template <int N>
MATH_MODULE::OneBased<std::string, N> filled_text(std::string_view value) {
    return filled<std::string, N>(std::string(value));
}

// A 1-based list of texts that grows as texts are stored, so that a file of any length is
// held whole: A(k) for k = 1, 2, ...; storing element k makes room up to k, and an element
// never stored reads "?", the start value of every element.
class GrowingTexts {
public:
    std::string& operator()(int k) {
        if (static_cast<std::size_t>(k) > a_.size()) a_.resize(static_cast<std::size_t>(k), "?");
        return a_[static_cast<std::size_t>(k - 1)];
    }
    const std::string& operator()(int k) const {
        static const std::string unset = "?";
        return static_cast<std::size_t>(k) > a_.size() ? unset : a_[static_cast<std::size_t>(k - 1)];
    }
    // Element by element, an element not stored being "?".
    bool operator==(const GrowingTexts& other) const {
        const std::size_t n = std::max(a_.size(), other.a_.size());
        for (std::size_t k = 1; k <= n; ++k)
            if ((*this)(static_cast<int>(k)) != other(static_cast<int>(k))) return false;
        return true;
    }

private:
    std::vector<std::string> a_;
};

// The program identity record (256-character texts).
struct MIRVANTE_RECORD {
    std::string version = "26.06";
    std::string server_version = "?";
    std::string year = "2026";
    std::string compile_date = "?";
    std::string author = std::string(MIRVANTE_BUILD::AUTHOR);
    std::string email = std::string(MIRVANTE_BUILD::EMAIL);
    std::string web = std::string(MIRVANTE_BUILD::WEB_HOST) + "/mirvante";
    std::string ini_file;         // settings file found
    std::string css_file;         // style sheet of the HTML guide
    std::string report_css_file;  // style sheet of the HTML report
    std::string folder;           // installation folder (environment variable MIRVANTE)
    std::string url_exe = std::string(MIRVANTE_BUILD::WEB_HOST) + "/zarud/mirvante/mirvante.exe";
    std::string url_exe_temp = std::string(MIRVANTE_BUILD::WEB_HOST) + "/zarud/mirvante/temp/mirvante.exe";
    std::string url_zip = std::string(MIRVANTE_BUILD::WEB_HOST) + "/zarud/mirvante/mirvante.zip";
    std::string url_exe_beta = std::string(MIRVANTE_BUILD::WEB_HOST) + "/zarud/mirvante/beta/mirvante.exe";
    std::string url_news = std::string(MIRVANTE_BUILD::WEB_HOST) + "/zarud/mirvante/MIRVANTE_news.txt";
    std::string compiler = "?";
    std::string option = "?";
    std::string login = "?";
    float server_version_value = 0.0f;
    float version_value = 26.06f;
    std::string os_version = "?";
    // Run counter and update check.
    std::string inst_file;
    int inst_numor = 0;
    bool download_temp = false;
    bool download_zip = false;
    bool download_beta = false;
    // Build description.
    std::string architecture;
    bool operator==(const MIRVANTE_RECORD&) const = default;
};

// One outside program: its command (full path, possibly in double quotes; "?" when none),
// the options placed after it, and whether the program file exists.
struct APPLICATION_RECORD {
    std::string COMMAND = "?";
    std::string OPTIONS;
    bool EXIST = false;
    bool operator==(const APPLICATION_RECORD&) const = default;
};

// Block 1: identity, log and journal switches.
struct IdentityBlock {
    MIRVANTE_RECORD MIRVANTE;
    bool CREATE_LOG_file = true;
    bool CREATE_CFL_file = true;
    bool CFL_FILE_APPEND = false;
    bool CREATE_OOL = false;  // journal the typed lines into the one-line journal
    bool WARNING_BELL = false;
    bool CHECK_UPDATE = false;
    std::string QUENDRAL_PATH_NAME;
    std::string QUENDRAL_EXE;  // the plotting program; blank: not installed
    // Two switches of the main program and the build description.
    bool start_up_flag_1 = false;
    bool start_up_flag_2 = false;
    std::string SO_XXX_STRING = "?";
    bool operator==(const IdentityBlock&) const = default;
};
inline IdentityBlock IDENTITY;
inline MIRVANTE_RECORD& MIRVANTE = IDENTITY.MIRVANTE;
inline bool& CREATE_LOG_file = IDENTITY.CREATE_LOG_file;
inline bool& CREATE_CFL_file = IDENTITY.CREATE_CFL_file;
inline bool& CFL_FILE_APPEND = IDENTITY.CFL_FILE_APPEND;
inline bool& CREATE_OOL = IDENTITY.CREATE_OOL;
inline bool& WARNING_BELL = IDENTITY.WARNING_BELL;
inline bool& CHECK_UPDATE = IDENTITY.CHECK_UPDATE;
inline std::string& QUENDRAL_PATH_NAME = IDENTITY.QUENDRAL_PATH_NAME;
inline std::string& QUENDRAL_EXE = IDENTITY.QUENDRAL_EXE;
inline std::string& SO_XXX_STRING = IDENTITY.SO_XXX_STRING;

// Block 2: the outside programs (the commands are the settings of the installation this
// program was first written for; the settings file replaces them).
struct ExternalProgramsBlock {
    APPLICATION_RECORD MY_EDITOR{"\"C:\\Program Files (x86)\\Notepad++\\notepad++.exe\"", "", false};
    APPLICATION_RECORD MY_BROWSER{"\"C:\\Program Files (x86)\\Mozilla Firefox\\firefox.exe\"", "", false};
    APPLICATION_RECORD MY_WORD;
    APPLICATION_RECORD MY_PDFLATEX;
    APPLICATION_RECORD MY_CONVERT{"C:\\Program Files (x86)\\ImageMagick-5.5.6-Q16\\convert.exe",
                                  " -bordercolor rgb(255,255,255) -border 1 ", false};
    APPLICATION_RECORD MY_CIF_VIEWER;
    APPLICATION_RECORD MY_INS_VIEWER;
    APPLICATION_RECORD MY_XYZ_VIEWER;
    bool operator==(const ExternalProgramsBlock&) const = default;
};
inline ExternalProgramsBlock EXTERNAL_PROGRAMS;
inline APPLICATION_RECORD& MY_EDITOR = EXTERNAL_PROGRAMS.MY_EDITOR;
inline APPLICATION_RECORD& MY_BROWSER = EXTERNAL_PROGRAMS.MY_BROWSER;
inline APPLICATION_RECORD& MY_WORD = EXTERNAL_PROGRAMS.MY_WORD;
inline APPLICATION_RECORD& MY_PDFLATEX = EXTERNAL_PROGRAMS.MY_PDFLATEX;
inline APPLICATION_RECORD& MY_CONVERT = EXTERNAL_PROGRAMS.MY_CONVERT;
inline APPLICATION_RECORD& MY_CIF_VIEWER = EXTERNAL_PROGRAMS.MY_CIF_VIEWER;
inline APPLICATION_RECORD& MY_INS_VIEWER = EXTERNAL_PROGRAMS.MY_INS_VIEWER;
inline APPLICATION_RECORD& MY_XYZ_VIEWER = EXTERNAL_PROGRAMS.MY_XYZ_VIEWER;

}  // namespace MIRVANTE_MODULE

// ---------------------------------------------------------------------------------------
namespace GLOBAL_VARIABLES {


// Unit of the debug file, fixed for the whole run.
inline constexpr int DEBUG_UNIT = 10;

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
    // The parameters the group tied when VOLUME_ESD was worked out (CellMetrics_Tools::Cell_Ties).
    std::array<int, 6> VOLUME_TIES{0, 1, 2, 3, 4, 5};
    float REC_VOLUME = 0.0f;               // reciprocal cell volume
    // The volume a file gave with its uncertainty, and the parameters with their
    // uncertainties it came with: while they stand, it stands over the one worked out of
    // them, as the file wrote it.
    float GIVEN_VOLUME = 0.0f, GIVEN_VOLUME_ESD = 0.0f;
    std::array<float, 12> GIVEN_VOLUME_CELL{};
    std::string SYSTEM_NAME = "?";         // crystal-system name (64 characters)
    std::string LATTICE = "P";             // Bravais lattice letter (2 characters)
    std::string NIGGLI_SYSTEM = "?";       // crystal-system word of the Niggli cell (32)
    std::string second_lattice = "?";      // second lattice text (2 characters)
    std::string HM_SYMBOL = "?";           // Hermann-Mauguin symbol as the last data file gave it (32)
    std::string BRAVAIS_SYSTEM;            // crystal-system word of a P4P file, lower case (64)
    bool operator==(const UNIT_CELL_RECORD&) const = default;
};

// The Cartesian frame convention of the library cell: a two-character code, whose first
// character selects the frame, and its 48-character description.
struct CartesianFrame {
    std::string code = "AB";
    std::string description = "x // a; z is in the ac-plane; y is x ^ z = b*";
    bool operator==(const CartesianFrame&) const = default;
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
    bool operator==(const COLOR_RECORD&) const = default;
};

// Readiness flags of the element-data fills (neutron data with the rare-earth tables, X-ray
// attenuation data, magnetic-ion tables): true once filled; MIRVANTE_INIT clears them.
inline bool NEUTRON_DATA_DEFINED = false;
inline bool XRAY_DATA_DEFINED = false;
inline bool MAG_DATA_DEFINED = false;

// ---- State that MIRVANTE_INIT leaves alone ----------------------------------------------

// Message buffer (512 characters): a routine composes a message here and passes it trimmed
// to IO_MODULE::WRITE_INFO.
inline std::string MESSAGE_TEXT;
// Status of the last read, open, log write or array creation; 0 means success.
inline int IER = 0;
// The manual text file is being written (set by the HELP first word).
inline bool MANUAL_OUTPUT = false;
// The structural report is being written as HTML / as LaTeX.
inline bool HTML_REPORT = false;
inline bool LATEX_REPORT = false;
// The plain-text report (or one of its summaries) is being written.
inline bool TEXT_REPORT = false;
// The archive CIF of the structural report: its data-block name (32 characters) and its
// symmetry operators in loop order, quotes removed (N_OP of at most 192 texts of 256).
inline std::string CIF_BLOCK_NAME;
inline MATH_MODULE::OneBased<std::string, 192> OP_STRING{};
inline int N_OP = 0;
inline FileFeatures FILE_FEATURES;
// The current cell as the library's record; rebuilt by CREATE_CELL_OBJECT.
inline CellMetrics_Tools::Cell_Type LIBRARY_CELL;
// The current space group of the library; cleared whole by SPG_INIT (RESET).
inline SpaceGroup_Tools::SpaceGroup_Record SPG;
// The command line (filled by the main program): the line (1024 characters), the line
// rebuilt without option words (256), the words (100 texts of 256, entry 1 first), the
// first word upper-cased and the input file name (256).
inline std::string CMD_LINE;
inline std::string NEW_CMD_LINE;
inline MATH_MODULE::OneBased<std::string, 100> CMD_ARG;
inline std::string INPUT_ARG;
inline std::string INPUT_FILENAME;
// The keyword loop reads the keyboard; only then are typed lines journaled.
inline bool KEYBOARD_SESSION = false;
// The user confirmed at start-up that the archive CIF is to be completed (set by the main
// program; the end of the run names the archive CIF then).
inline bool ARCHIVE_COMPLETION = false;
// A powder pattern was requested (command line or a pattern keyword); launch the plotting
// program on the simulated pattern.
inline bool PATTERN_MODE = false;
inline bool PAT_PLOT = false;
// Options of the update check (UPDATE TMP or TEMP, ZIP, BETA), of WATER (EDIT: open the
// written file in the editor) and of the formal charges (DETAILS).
inline bool UPDATE_TMP = false;
inline bool UPDATE_ZIP = false;
inline bool UPDATE_BETA = false;
inline bool WATER_EDIT = false;
inline bool FORMAL_CHARGES_DETAILS = false;

// ---- Block 2: web addresses, user, laboratory staff, device -----------------------------

// The named web addresses of the settings section [WEB ADDRESS].
struct WEB_RECORD {
    int NB = 0;
    MATH_MODULE::OneBased<std::string, 10> NAME = MIRVANTE_MODULE::filled_text<10>("?");      // 16 characters
    MATH_MODULE::OneBased<std::string, 10> ADDRESS = MIRVANTE_MODULE::filled_text<10>("?");   // 256 characters
    bool operator==(const WEB_RECORD&) const = default;
};

// The user of the settings section [USER] (256-character texts).
struct USER_RECORD {
    std::string value_text = "?";  // work field of the settings reader
    std::string name = "?";
    std::string first_name = "?";
    std::string derived_name = "?";
    std::string address = "?";
    std::string address_2 = "?";
    std::string address_3 = "?";
    std::string email = "?";
    std::string web = "?";
    std::string team = "?";
    std::string orcid = "?";
    std::string CSD_affiliation = "?";
    std::string CSD_country = "?";
    bool operator==(const USER_RECORD&) const = default;
};

// The laboratory's diffractometer of the settings section [DEVICE] (256-character texts).
struct DEVICE_RECORD {
    std::string value_text = "?";  // work field of the settings reader
    std::string diffractometer = "?";
    std::string lab = "?";
    std::string radiation = "?";
    std::string wave_A = "?";
    std::string holder = "?";
    std::string beam_stop_limit = "?";
    std::string diffrn_measurement_device_type = "?";
    MATH_MODULE::OneBased<std::string, 3> diffrn_measurement_method = MIRVANTE_MODULE::filled_text<3>("?");
    std::string diffrn_radiation_wavelength = "?";
    std::string diffrn_radiation_type = "?";
    std::string diffrn_radiation_probe = "?";
    std::string diffrn_radiation_source = "?";
    std::string diffrn_radiation_monochromator = "?";
    std::string diffrn_source_current = "?";
    std::string diffrn_source_voltage = "?";
    std::string diffrn_detector = "?";
    std::string diffrn_detector_area_resol_mean = "?";
    bool operator==(const DEVICE_RECORD&) const = default;
};

struct SiteBlock {
    WEB_RECORD WEB;
    USER_RECORD USER;
    // The configured user is the first, second or third person of the installation's staff
    // list; STAFF_USER: any of them. A preference for staff conveniences, not an access
    // control.
    bool LAB_USER = false;
    bool lab_user_2 = false;
    bool lab_user_3 = false;
    bool STAFF_USER = false;
    DEVICE_RECORD DEVICE;
    // Raised by the preset selection of the settings reader, one per preset family.
    bool DIFFRACTOMETER_APEX = false;
    bool DIFFRACTOMETER_D8V = false;
    bool DIFFRACTOMETER_D8V_MO = false;  // Mo or Ag anode
    bool DIFFRACTOMETER_D8V_CU = false;
    bool DIFFRACTOMETER_KCCD = false;
    bool DIFFRACTOMETER_X2S = false;
    bool DIFFRACTOMETER_XCALIBUR = false;
    bool DIFFRACTOMETER_SUPERNOVA = false;
    bool DIFFRACTOMETER_CAD4 = false;
    bool DIFFRACTOMETER_STOE = false;
    bool DIFFRACTOMETER_SYNERGY = false;
    bool operator==(const SiteBlock&) const = default;
};
inline SiteBlock SITE;
inline WEB_RECORD& WEB = SITE.WEB;
inline USER_RECORD& USER = SITE.USER;
inline bool& LAB_USER = SITE.LAB_USER;
inline bool& STAFF_USER = SITE.STAFF_USER;
inline DEVICE_RECORD& DEVICE = SITE.DEVICE;
inline bool& DIFFRACTOMETER_APEX = SITE.DIFFRACTOMETER_APEX;
inline bool& DIFFRACTOMETER_D8V = SITE.DIFFRACTOMETER_D8V;
inline bool& DIFFRACTOMETER_D8V_MO = SITE.DIFFRACTOMETER_D8V_MO;
inline bool& DIFFRACTOMETER_D8V_CU = SITE.DIFFRACTOMETER_D8V_CU;
inline bool& DIFFRACTOMETER_KCCD = SITE.DIFFRACTOMETER_KCCD;
inline bool& DIFFRACTOMETER_X2S = SITE.DIFFRACTOMETER_X2S;
inline bool& DIFFRACTOMETER_XCALIBUR = SITE.DIFFRACTOMETER_XCALIBUR;
inline bool& DIFFRACTOMETER_SUPERNOVA = SITE.DIFFRACTOMETER_SUPERNOVA;
inline bool& DIFFRACTOMETER_CAD4 = SITE.DIFFRACTOMETER_CAD4;
inline bool& DIFFRACTOMETER_STOE = SITE.DIFFRACTOMETER_STOE;
inline bool& DIFFRACTOMETER_SYNERGY = SITE.DIFFRACTOMETER_SYNERGY;
// The same flags under the names of the settings reader.
inline bool& DEVICE_APEX = SITE.DIFFRACTOMETER_APEX;
inline bool& DEVICE_CAD4 = SITE.DIFFRACTOMETER_CAD4;
inline bool& DEVICE_D8V = SITE.DIFFRACTOMETER_D8V;
inline bool& DEVICE_D8V_CU = SITE.DIFFRACTOMETER_D8V_CU;
inline bool& DEVICE_D8V_MO = SITE.DIFFRACTOMETER_D8V_MO;
inline bool& DEVICE_KCCD = SITE.DIFFRACTOMETER_KCCD;
inline bool& DEVICE_XCALIBUR = SITE.DIFFRACTOMETER_XCALIBUR;
inline bool& DEVICE_SYNERGY = SITE.DIFFRACTOMETER_SYNERGY;
inline bool& DEVICE_SUPERNOVA = SITE.DIFFRACTOMETER_SUPERNOVA;
inline bool& DEVICE_STOE = SITE.DIFFRACTOMETER_STOE;
inline bool& DEVICE_X2S = SITE.DIFFRACTOMETER_X2S;

// ---- Block 3: the programs that solved, refined and corrected the data -------------------

// Name, literature reference, short CIF citation and DOI of a program (256 characters).
struct CITATION_RECORD {
    std::string name = "?";
    std::string reference = "?";
    std::string cif_ref = "?";
    std::string doi = "?";
    bool operator==(const CITATION_RECORD&) const = default;
};

struct CitationBlock {
    CITATION_RECORD STRUCTURE_SOLUTION;
    CITATION_RECORD STRUCTURE_REFINEMENT;
    CITATION_RECORD ABSORPTION_CORRECTION;
    std::string SHELXL_97_REFERENCE;
    std::string SHELXL_2014_REFERENCE;
    bool operator==(const CitationBlock&) const = default;
};
inline CitationBlock CITATIONS;
inline CITATION_RECORD& STRUCTURE_SOLUTION = CITATIONS.STRUCTURE_SOLUTION;
inline CITATION_RECORD& STRUCTURE_REFINEMENT = CITATIONS.STRUCTURE_REFINEMENT;
inline CITATION_RECORD& ABSORPTION_CORRECTION = CITATIONS.ABSORPTION_CORRECTION;
inline std::string& SHELXL_97_REFERENCE = CITATIONS.SHELXL_97_REFERENCE;
inline std::string& SHELXL_2014_REFERENCE = CITATIONS.SHELXL_2014_REFERENCE;

// ---- Block 4: debug and screen switches, distance and connectivity options --------------

struct SwitchesBlock {
    bool DEBUG_MODE = false;
    bool DEBUG_LEVEL_1 = false;
    bool DEBUG_LEVEL_2 = false;
    bool DEBUG_LEVEL_3 = false;
    bool ON_SCREEN = true;
    bool CIF_author = false;
    bool CIF_audit = false;
    // Switches of the keyword-file driver, set for each input file. FILE_ARGUMENT: the file was
    // named on the command line and runs line by line (DIST and DIFF requests then replace the
    // held ones; typed at the prompt they add up). KEYWORDS_RUN_ONE_BY_ONE: no command file has
    // been recorded for the fixed-order run (BARY groups then replace the held ones).
    bool FILE_ARGUMENT = false;
    bool KEYWORDS_RUN_ONE_BY_ONE = true;
    // Distance and connectivity options.
    float DIST_MULT_COEF = 1.0f;
    float DIST_DHA_VALUE = 0.9f;   // colinearity criteria of the DIST_COL requests
    float DIST_NEW_VALUE = 0.95f;
    float conn_angle_limit = 30.0f;
    std::string CONN_ATOM_LABEL = "?";
    std::string conn_atom_text_2 = "?";
    std::string conn_atom_text_3 = "?";
    std::string CONN_ATOM_SPECIES = "?";
    std::string conn_ligand = "?";
    std::string conn_requested_species = "?";
    // Switches of the CIF readers. EXTRACTED_CIF_ON_SCREEN: every value taken from a CIF is
    // echoed in one line (the CREATE_ARCHIVE road sets it in place of ON_SCREEN).
    // H_ATOMS_PRESENT: the atom-site loop of the last CIF read for its hydrogen treatment
    // holds hydrogen atoms.
    bool EXTRACTED_CIF_ON_SCREEN = false;
    bool H_ATOMS_PRESENT = false;
    bool operator==(const SwitchesBlock&) const = default;
};
inline SwitchesBlock SWITCHES;
inline bool& DEBUG_MODE = SWITCHES.DEBUG_MODE;
inline bool& DEBUG_LEVEL_1 = SWITCHES.DEBUG_LEVEL_1;
inline bool& DEBUG_LEVEL_2 = SWITCHES.DEBUG_LEVEL_2;
inline bool& DEBUG_LEVEL_3 = SWITCHES.DEBUG_LEVEL_3;
inline bool& ON_SCREEN = SWITCHES.ON_SCREEN;
inline bool& CIF_author = SWITCHES.CIF_author;
inline bool& CIF_audit = SWITCHES.CIF_audit;
inline bool& FILE_ARGUMENT = SWITCHES.FILE_ARGUMENT;
inline bool& KEYWORDS_RUN_ONE_BY_ONE = SWITCHES.KEYWORDS_RUN_ONE_BY_ONE;
inline float& DIST_MULT_COEF = SWITCHES.DIST_MULT_COEF;
inline float& DIST_DHA_VALUE = SWITCHES.DIST_DHA_VALUE;
inline float& DIST_NEW_VALUE = SWITCHES.DIST_NEW_VALUE;
inline std::string& CONN_ATOM_LABEL = SWITCHES.CONN_ATOM_LABEL;
inline std::string& CONN_ATOM_SPECIES = SWITCHES.CONN_ATOM_SPECIES;
inline bool& EXTRACTED_CIF_ON_SCREEN = SWITCHES.EXTRACTED_CIF_ON_SCREEN;
inline bool& H_ATOMS_PRESENT = SWITCHES.H_ATOMS_PRESENT;

// ---- Block 5: working records of files, experiment, absorption correction, requests ------

// One 256-character name per file kind.
struct FILE_NAME_FIELDS {
    std::string P4P, HKL, ABS, RAW, CN, SEQ, CIF, INS, PCR, CEL, ACE;
    std::string LS;  // a SAINT "._ls" listing
    std::string CIF_PYMOL;
    // Names recorded by the command keywords: structure and data files, the Fo/Fc file, the
    // two files compared by HKL_DIFF, the name given with FILE= and the tidying output.
    std::string EXP, FACES, LST, SFRM, SPF, XYZ, FCF, PDB, NAME, TIDY;
    MATH_MODULE::OneBased<std::string, 2> HKL_DIFF;
    bool operator==(const FILE_NAME_FIELDS&) const = default;
};
// The names with the second name of one field: the table of a sequential refinement is
// FILENAME_OUT.SEQ to the READ_SEQ keyword and FILENAME_OUT.SEQ_TABLE to the SEQ= word of the
// command line. Copies and comparisons are those of the fields.
struct FILE_NAME_RECORD : FILE_NAME_FIELDS {
    std::string& SEQ_TABLE = SEQ;
    FILE_NAME_RECORD() = default;
    FILE_NAME_RECORD(const FILE_NAME_RECORD& other) : FILE_NAME_FIELDS(other) {}
    FILE_NAME_RECORD& operator=(const FILE_NAME_RECORD& other) {
        FILE_NAME_FIELDS::operator=(other);
        return *this;
    }
    bool operator==(const FILE_NAME_RECORD& other) const { return FILE_NAME_FIELDS::operator==(other); }
};

// The data-collection description read from frame headers and experiment files.
struct EXPERIMENT_RECORD {
    // 48-character texts of the frame headers, then the 256-character program text.
    std::string EXPERIMENT_DATE = "?";
    std::string EXPERIMENT_TEMPERATURE = "?";
    std::string X_RAY_TARGET = "?";
    std::string X_RAY_WAVELENGTH = "?";
    std::string X_RAY_VOLTAGE = "?";
    std::string X_RAY_CURRENT = "?";
    std::string X_RAY_POWER = "?";
    std::string DETECTOR_TYPE = "?";
    std::string DETECTOR_RESOLUTION = "?";
    std::string EXPERIMENT_SITE = "?";
    std::string GONIOMETER_MODEL = "?";
    std::string RUN_NUMBER = "?";
    std::string FRAME_COUNTS = "?";
    std::string FRAME_NUMBER = "?";
    std::string SCAN_FRAME_COUNT = "?";
    std::string X_RAY_FILTER = "?";
    std::string DETECTOR_TEMPERATURE = "?";
    std::string SOFTWARE = "?";
    std::string text_64 = "?";
    std::string lab_id = "?";                                   // 16: laboratory identifier
    MATH_MODULE::OneBased<std::string, 2> more_text_64 = MIRVANTE_MODULE::filled_text<2>("?");
    MATH_MODULE::OneBased<std::string, 2> text_256 = MIRVANTE_MODULE::filled_text<2>("?");
    bool operator==(const EXPERIMENT_RECORD&) const = default;
};

// Integration (data reduction) description.
struct SAINT_RECORD {
    std::string ABS_PROGRAM = "SADABS";  // 16
    std::string ABS_VERSION;             // 16
    std::string SAINT_VERSION;           // 16
    std::string SAMPLE_ID;               // the sample ID of the P4P file's FILEID line
    std::string REDUCTION_DATE;
    std::string ANODE;
    bool INPUT_0M = false;
    int NB_SCAN_REDUCTION = 0;
    // The run-list pair (run of each input file or run-table row, run-number table) and the
    // input files the absorption listing names (256 characters each).
    MATH_MODULE::OneBased<int, 50> RUN_I{};
    MATH_MODULE::OneBased<int, 50> RUN_NUMOR{};
    MATH_MODULE::OneBased<std::string, 50> INPUT_FILE;
    // The runs the absorption listing took into the data reduction, and its own fast-scan
    // flags: apart from the scan table's EFF and FAST_SCAN, which the integration listings
    // and the frame headers fill.
    MATH_MODULE::OneBased<bool, 50> SCAN_EFF{};
    MATH_MODULE::OneBased<bool, 50> FAST_SCAN{};
    // Initial, refined and current X, Y, Z spot sizes of the integration listings, 12
    // characters: entry (x, run) is 3 (run - 1) + x.
    MATH_MODULE::OneBased<std::string, 150> BOX_SIZE_INI = MIRVANTE_MODULE::filled_text<150>("?");
    MATH_MODULE::OneBased<std::string, 150> BOX_SIZE_END = MIRVANTE_MODULE::filled_text<150>("?");
    MATH_MODULE::OneBased<std::string, 150> BOX_SIZE_CURRENT = MIRVANTE_MODULE::filled_text<150>("?");
    bool SPOT_SIZE_EXTRACTED = false;
    bool operator==(const SAINT_RECORD&) const = default;
};

// Absorption-correction values of the SADABS or TWINABS listing, with the citation texts
// written into the CIF.
struct SADABS_RECORD {
    bool TWINABS_OUTPUT = false;
    bool HKLF4_OUTPUT = false;
    std::string VERSION;
    std::string RATIO_LINE = "?";
    std::string TRANSMISSION_LINE = "?";
    std::string MU = "?";
    std::string POINT_GROUP = "?";
    float T_MIN = -999.0f;
    float T_MAX = -999.0f;
    float T_RATIO = -999.0f;
    int NB_CORRECTED = 0, NB_REPLACED = 0, NTOT_INI = 0, NUNIQUE_INI = 0, NTOT_LEFT = 0,
        NUNIQUE_LEFT = 0, HKLF4_NTOT = 0, HKLF4_NUNIQUE = 0, NB_OBS = 0, NB_OBS_3S = 0;
    float REJECTED_TOT = -99.0f;
    float REJECTED_UNIQUE = -0.99f;
    float WR2_INI = -99.0f;
    float WR2_FINAL = -99.0f;
    float RINT_ALL = 0.0f;
    bool RINT_ALL_READ = false;  // a listing gave RINT_ALL
    float RINT_3S = 0.0f;
    float MU_R = -99.0f;
    // Per run, 50 entries.
    MATH_MODULE::OneBased<float, 50> RINT_S = MIRVANTE_MODULE::filled<float, 50>(-99.0f);
    MATH_MODULE::OneBased<int, 50> NTOT{};
    MATH_MODULE::OneBased<int, 50> NTOT_2{};
    MATH_MODULE::OneBased<int, 50> RUN_I{};
    MATH_MODULE::OneBased<int, 50> RUN_NUMOR{};
    // Citation texts (80, 8 x 256, 8 x 256).
    std::string correction_type_line = "?";
    MATH_MODULE::OneBased<std::string, 8> DETAILS = MIRVANTE_MODULE::filled_text<8>("?");
    MATH_MODULE::OneBased<std::string, 8> TW_DETAILS = MIRVANTE_MODULE::filled_text<8>("?");
    bool operator==(const SADABS_RECORD&) const = default;
};

// A literature entry of the reference listing: name (16), a second text (16), a CIF
// correction-type line (80) and 28 lines of 256 characters.
struct LITERATURE_RECORD {
    std::string name = "?";
    std::string second = "?";
    std::string correction_type_line = "?";
    MATH_MODULE::OneBased<std::string, 28> DETAILS = MIRVANTE_MODULE::filled_text<28>("?");
    bool operator==(const LITERATURE_RECORD&) const = default;
};

// The proposer of the sample, taken from the folder path by the experiment description:
// name and research group (256 characters, "?" when unknown) and whether the group is one of
// the institute's.
struct PROPOSER_RECORD {
    std::string name = "?";
    std::string group = "?";
    bool ORVE = false;
    bool operator==(const PROPOSER_RECORD&) const = default;
};

struct WorkingBlock {
    FILE_NAME_RECORD FILENAME_IN;
    FILE_NAME_RECORD FILENAME_OUT;
    bool RAW_INPUT = false;
    bool SEQ_INPUT = false;
    bool P4P_INPUT = false;
    // Archive files.
    MATH_MODULE::OneBased<std::string, 10> INPUT_CIF_FILE;
    int NB_INPUT_CIF_FILE = 0;
    std::string ARCHIVE_CIF;
    std::string ARCHIVE_NAME;
    std::string MULTI_CIF_FILE;
    std::string HKL_CIF_FILE;
    std::string CIF_BUFFER;
    std::string HKL_FILE;
    // Size (bytes, progress step) and creation, modification and access dates of HKL_FILE
    // when it was last loaded.
    std::array<std::int64_t, 2> HKL_FILE_SIZE{};
    std::array<std::string, 3> HKL_FILE_DATES;
    // The reflection file written by the last matrix transformation of HKL_FILE.
    std::string HKL_FILE_TRANS;
    // Reflection files written by the selection lists (units 31 and 32).
    std::string HKL_OUT_FILE, HKL_SUPPRESS_FILE;
    EXPERIMENT_RECORD EXPERIMENT;
    MATH_MODULE::OneBased<std::string, 50> ACQ_LINE;  // 80 characters
    int ACQ_LINES_NB = 0;
    MATH_MODULE::OneBased<std::string, 2> proposer = MIRVANTE_MODULE::filled_text<2>("?");
    int nb_proposer = 0;
    PROPOSER_RECORD PROPOSER;
    // Staff and team table, filled only from the staff file.
    MATH_MODULE::OneBased<std::string, 50> staff_name = MIRVANTE_MODULE::filled_text<50>("?");
    MATH_MODULE::OneBased<std::string, 50> staff_team = MIRVANTE_MODULE::filled_text<50>("?");
    std::string staff_text = "?";
    int nb_staff = 0;
    // Scans of the data collection.
    MATH_MODULE::OneBased<std::string, 50> AXIS = MIRVANTE_MODULE::filled_text<50>("?");  // 32 characters
    MATH_MODULE::OneBased<float, 50> EXPOSITION_TIME{}, FRAME_WIDTH{}, TT{}, OMEGA{}, PHI{}, CHI{}, DX{},
        SWEEP_RANGE{}, TK{};
    MATH_MODULE::OneBased<int, 50> NB_FRAMES{};
    MATH_MODULE::OneBased<bool, 50> EFF{}, SFRM_EXIST{}, FAST_SCAN{}, FAST_SCAN_ATTENUATED{};
    int NB_SCANS = 0;
    int NB_SCANS_USED = 0;
    bool FAST_SCAN_INCLUDED = false;
    bool SHUTTERLESS_MODE = false;
    bool ATTENUATED_BEAM = false;
    SAINT_RECORD SAINT;
    // Absorption listing: the program, TWINABS and its HKLF 4 part are those of SAINT and
    // SADABS below.
    MATH_MODULE::OneBased<std::string, 50> abs_run_line = MIRVANTE_MODULE::filled_text<50>("?");
    SADABS_RECORD SADABS;
    float HIGHEST_RESOLUTION = -9.99f;
    // Clone fragment.
    float clone_ueq = 0.03f;
    float clone_occ = 1.0f;
    // References of the literature listing.
    LITERATURE_RECORD SHELX_REFERENCE;
    LITERATURE_RECORD SIR_REFERENCE;
    LITERATURE_RECORD SUPERFLIP_REFERENCE;
    LITERATURE_RECORD PLATON_REFERENCE;
    LITERATURE_RECORD SQUEEZE_REFERENCE;
    LITERATURE_RECORD KESTRANE_REFERENCE;
    LITERATURE_RECORD QUENDRAL_REFERENCE;
    // Request lists: DIST labels (8 characters) and the request counts.
    MATH_MODULE::OneBased<std::string, 500> ATOM1_DIST;
    MATH_MODULE::OneBased<std::string, 500> ATOM2_DIST;
    MATH_MODULE::OneBased<std::string, 500> ATOM3_DIST;
    int NB_DIST_CALC = 0;
    int NB_DIFF_CALC = 0;
    int NB_ANG_CALC = 0;
    int NB_DIR_ANG_CALC = 0;
    int NB_REC_ANG_CALC = 0;
    int NB_PLANE_CALC = 0;
    int NB_BARY_CALC = 0;
    int NB_TOLMAN_CALC = 0;
    // Requests of the difference, clone, bond-valence, angle, plane, centroid, cone-angle and
    // site keywords. Labels are held as given (at most 32 characters).
    MATH_MODULE::OneBased<std::string, 500> ATOM1_DIFF, ATOM2_DIFF;
    int NB_MODEL_ATOM = 0;
    MATH_MODULE::OneBased<std::string, 15> MODEL_LABEL;
    std::string CLONE_START;
    int NB_BVPARM = 0;
    MATH_MODULE::OneBased<std::string, 15> BVPARM;  // 80: cation anion d0 B0
    MATH_MODULE::OneBased<std::string, 500> ATOM1_ANG, ATOM2_ANG, ATOM3_ANG, ATOM4_ANG;
    MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50> U1_DA{}, U2_DA{}, U1_RA{}, U2_RA{};
    MATH_MODULE::OneBased<int, 500> ATOM_PLANE_NB{};
    MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 20>, 500> ATOM_PLANE;  // plane k: ATOM_PLANE(k)(i)
    // Centroid groups: group k holds NB_ATOM_BARY(k) labels, as many as the model may have.
    MATH_MODULE::OneBased<int, 100> NB_ATOM_BARY{};
    MATH_MODULE::OneBased<std::vector<std::string>, 100> ATOM_BARY;
    // The cone angle: metal, centred atom and three ligands, and the van der Waals radii of the
    // ligands; a radius of 0 was not given and is taken from the element table by the action.
    MATH_MODULE::OneBased<std::string, 5> ATOM_TOLMAN;
    MATH_MODULE::OneBased<float, 3> TOLMAN_R_VDW{};
    int NB_SITE_INFO_LABEL = 0;
    MATH_MODULE::OneBased<std::string, 500> SITE_INFO_LABEL;
    bool operator==(const WorkingBlock&) const = default;
};
inline WorkingBlock WORKING;
inline FILE_NAME_RECORD& FILENAME_IN = WORKING.FILENAME_IN;
inline FILE_NAME_RECORD& FILENAME_OUT = WORKING.FILENAME_OUT;
inline bool& RAW_INPUT = WORKING.RAW_INPUT;
inline bool& SEQ_INPUT = WORKING.SEQ_INPUT;
inline bool& P4P_INPUT = WORKING.P4P_INPUT;
inline MATH_MODULE::OneBased<std::string, 10>& INPUT_CIF_FILE = WORKING.INPUT_CIF_FILE;
inline int& NB_INPUT_CIF_FILE = WORKING.NB_INPUT_CIF_FILE;
inline std::string& ARCHIVE_CIF = WORKING.ARCHIVE_CIF;
inline std::string& ARCHIVE_NAME = WORKING.ARCHIVE_NAME;
inline std::string& MULTI_CIF_FILE = WORKING.MULTI_CIF_FILE;
inline std::string& HKL_CIF_FILE = WORKING.HKL_CIF_FILE;
inline std::string& CIF_BUFFER = WORKING.CIF_BUFFER;
inline std::string& CIF_BUFFER_FILE = WORKING.CIF_BUFFER;  // the buffer file of a deposition
inline std::string& HKL_FILE = WORKING.HKL_FILE;
inline std::array<std::int64_t, 2>& HKL_FILE_SIZE = WORKING.HKL_FILE_SIZE;
inline std::array<std::string, 3>& HKL_FILE_DATES = WORKING.HKL_FILE_DATES;
inline std::string& HKL_FILE_TRANS = WORKING.HKL_FILE_TRANS;
inline std::string& HKL_OUT_FILE = WORKING.HKL_OUT_FILE;
inline std::string& HKL_SUPPRESS_FILE = WORKING.HKL_SUPPRESS_FILE;
inline EXPERIMENT_RECORD& EXPERIMENT = WORKING.EXPERIMENT;
inline MATH_MODULE::OneBased<std::string, 50>& ACQ_LINE = WORKING.ACQ_LINE;
inline int& ACQ_LINES_NB = WORKING.ACQ_LINES_NB;
inline PROPOSER_RECORD& PROPOSER = WORKING.PROPOSER;
inline MATH_MODULE::OneBased<std::string, 50>& AXIS = WORKING.AXIS;
inline MATH_MODULE::OneBased<bool, 50>& EFF = WORKING.EFF;
inline int& NB_SCANS = WORKING.NB_SCANS;
inline int& NB_SCANS_USED = WORKING.NB_SCANS_USED;
inline bool& FAST_SCAN_INCLUDED = WORKING.FAST_SCAN_INCLUDED;
inline SAINT_RECORD& SAINT = WORKING.SAINT;
inline std::string& ABS_CORRECTION_PROGRAM = WORKING.SAINT.ABS_PROGRAM;
inline std::string& ABS_PROGRAM = WORKING.SAINT.ABS_PROGRAM;
inline std::string& ABS_PROGRAM_VERSION = WORKING.SAINT.ABS_VERSION;
inline bool& MERGED_RAW_INPUT = WORKING.SAINT.INPUT_0M;
inline int& NB_EFF_SCANS = WORKING.SAINT.NB_SCAN_REDUCTION;
inline MATH_MODULE::OneBased<std::string, 50>& RAW_INPUT_FILE = WORKING.SAINT.INPUT_FILE;
inline MATH_MODULE::OneBased<bool, 50>& SCAN_EFF = WORKING.SAINT.SCAN_EFF;
inline bool& SAINT_SPOT_SIZES = WORKING.SAINT.SPOT_SIZE_EXTRACTED;
inline bool& TWINABS_DATA = WORKING.SADABS.TWINABS_OUTPUT;
inline bool& TWINABS_HKLF4 = WORKING.SADABS.HKLF4_OUTPUT;
inline std::string& MERGING_POINT_GROUP = WORKING.SADABS.POINT_GROUP;
inline int& NB_CORRECTED_REFLECTIONS = WORKING.SADABS.NB_CORRECTED;
inline int& NB_REPLACED_OVERLOADS = WORKING.SADABS.NB_REPLACED;
inline int& NB_OBS_ALL = WORKING.SADABS.NB_OBS;
inline int& NB_OBS_3SIG = WORKING.SADABS.NB_OBS_3S;
inline float& RINT_ALL = WORKING.SADABS.RINT_ALL;
inline float& RINT_3SIG = WORKING.SADABS.RINT_3S;
// The names of the data set's files as the data-set readers know them.
inline std::string& ABS_FILE = WORKING.FILENAME_IN.ABS;
inline std::string& CN_FILE = WORKING.FILENAME_IN.CN;
inline std::string& LS_FILE = WORKING.FILENAME_IN.LS;
// The scan table as the data-set readers name it: the runs examined (NB_RUN) and those taken
// (NB_SCAN), the runs whose integration listing exists, their frames and the shutter mode.
inline MATH_MODULE::OneBased<bool, 50>& FAST_SCAN = WORKING.FAST_SCAN;
inline MATH_MODULE::OneBased<float, 50>& TWOTHETA = WORKING.TT;
inline MATH_MODULE::OneBased<float, 50>& EXPOSITION_TIME = WORKING.EXPOSITION_TIME;
inline MATH_MODULE::OneBased<float, 50>& FRAME_WIDTH = WORKING.FRAME_WIDTH;
inline MATH_MODULE::OneBased<int, 50>& NB_FRAMES = WORKING.NB_FRAMES;
inline bool& SHUTTERLESS_MODE = WORKING.SHUTTERLESS_MODE;
inline bool& SHUTTERLESS = WORKING.SHUTTERLESS_MODE;
inline int& NB_RUN = WORKING.NB_SCANS;
inline int& NB_SCAN = WORKING.NB_SCANS_USED;
inline SADABS_RECORD& SADABS = WORKING.SADABS;
inline float& HIGHEST_RESOLUTION = WORKING.HIGHEST_RESOLUTION;
inline LITERATURE_RECORD& SHELX_REFERENCE = WORKING.SHELX_REFERENCE;
inline LITERATURE_RECORD& SIR_REFERENCE = WORKING.SIR_REFERENCE;
inline LITERATURE_RECORD& SUPERFLIP_REFERENCE = WORKING.SUPERFLIP_REFERENCE;
inline LITERATURE_RECORD& PLATON_REFERENCE = WORKING.PLATON_REFERENCE;
inline LITERATURE_RECORD& SQUEEZE_REFERENCE = WORKING.SQUEEZE_REFERENCE;
inline LITERATURE_RECORD& KESTRANE_REFERENCE = WORKING.KESTRANE_REFERENCE;
inline LITERATURE_RECORD& QUENDRAL_REFERENCE = WORKING.QUENDRAL_REFERENCE;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM1_DIST = WORKING.ATOM1_DIST;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM2_DIST = WORKING.ATOM2_DIST;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM3_DIST = WORKING.ATOM3_DIST;
inline int& NB_DIST_CALC = WORKING.NB_DIST_CALC;
inline int& NB_DIFF_CALC = WORKING.NB_DIFF_CALC;
inline int& NB_ANG_CALC = WORKING.NB_ANG_CALC;
inline int& NB_DIR_ANG_CALC = WORKING.NB_DIR_ANG_CALC;
inline int& NB_REC_ANG_CALC = WORKING.NB_REC_ANG_CALC;
inline int& NB_PLANE_CALC = WORKING.NB_PLANE_CALC;
inline int& NB_BARY_CALC = WORKING.NB_BARY_CALC;
inline int& NB_TOLMAN_CALC = WORKING.NB_TOLMAN_CALC;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM1_DIFF = WORKING.ATOM1_DIFF;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM2_DIFF = WORKING.ATOM2_DIFF;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM1_ANG = WORKING.ATOM1_ANG;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM2_ANG = WORKING.ATOM2_ANG;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM3_ANG = WORKING.ATOM3_ANG;
inline MATH_MODULE::OneBased<std::string, 500>& ATOM4_ANG = WORKING.ATOM4_ANG;
inline MATH_MODULE::OneBased<std::string, 500>& SITE_INFO_LABEL = WORKING.SITE_INFO_LABEL;
inline int& NB_MODEL_ATOM = WORKING.NB_MODEL_ATOM;
inline MATH_MODULE::OneBased<std::string, 15>& MODEL_LABEL = WORKING.MODEL_LABEL;
inline std::string& CLONE_START = WORKING.CLONE_START;
inline int& NB_BVPARM = WORKING.NB_BVPARM;
inline MATH_MODULE::OneBased<std::string, 15>& BVPARM = WORKING.BVPARM;
inline MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>& U1_DA = WORKING.U1_DA;
inline MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>& U2_DA = WORKING.U2_DA;
inline MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>& U1_RA = WORKING.U1_RA;
inline MATH_MODULE::OneBased<MATH_MODULE::Vec3, 50>& U2_RA = WORKING.U2_RA;
inline MATH_MODULE::OneBased<int, 500>& ATOM_PLANE_NB = WORKING.ATOM_PLANE_NB;
inline MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 20>, 500>& ATOM_PLANE = WORKING.ATOM_PLANE;
inline MATH_MODULE::OneBased<int, 100>& NB_ATOM_BARY = WORKING.NB_ATOM_BARY;
inline MATH_MODULE::OneBased<std::vector<std::string>, 100>& ATOM_BARY = WORKING.ATOM_BARY;
inline MATH_MODULE::OneBased<std::string, 5>& ATOM_TOLMAN = WORKING.ATOM_TOLMAN;
inline MATH_MODULE::OneBased<float, 3>& TOLMAN_R_VDW = WORKING.TOLMAN_R_VDW;
inline int& NB_SITE_INFO_LABEL = WORKING.NB_SITE_INFO_LABEL;
// The request counts under the names of the keywords that fill them.
inline int& NB_DA = WORKING.NB_DIR_ANG_CALC;
inline int& NB_RA = WORKING.NB_REC_ANG_CALC;
inline int& NB_PLANE = WORKING.NB_PLANE_CALC;
inline int& NB_TOLMAN = WORKING.NB_TOLMAN_CALC;

// ---- Block 6: options, limits, formats and report settings ------------------------------

struct OptionsBlock {
    bool EXPERT_MODE = false;
    bool SHOW_SETUP = false;
    bool SKIP_START_MENU = true;
    bool NEWS_EXPERT_ONLY = false;  // expert-only entries in the news and help listings
    int ATOM_OCC_TYPE = 0;
    int ATOM_ADP_MODE = 0;
    // Limits and criteria.
    int Max_ref = 1500000;
    int Max_scans = 1000;
    int MAX_GEOM = 2000;
    float I_SIG = 3.0f;
    float THRESHOLD = 0.03f;
    int RINT_SHELL_NUMBER = 4;
    float D_MAX_A = 3.0f;
    float CONN_DMAX = 3.0f;
    float D_MIN_A = 0.5f;
    float CONN_DMIN = 0.5f;
    float LOCK_wave_value = 0.02f;
    float temperature = -999.0f;
    float U_threshold = -9.0f;
    std::string SAMPLE_JOB = "job";
    bool SAMPLE_ID_FROM_FOLDER = false;
    std::string TOLVA_ID = "?";
    MATH_MODULE::OneBased<std::string, 2> ins_text = MIRVANTE_MODULE::filled_text<2>("?");  // 256
    std::string ins_short_text = "?";                         // 8
    // Reflection-file formats and reading switches (32-character formats).
    std::string HKL_FORMAT = "(3I4,2F8.2,I4,6F8.5)";
    std::string HKL_FORMAT_DEFAULT = "(3I4,2F8.2,I4,6F8.5)";
    std::string HKL_FORMAT_KS = "(3I4,I6, 2F15.3, 2F13.5)";
    bool FREE_FORMAT = false;
    bool SEMIFREE_FORMAT = false;
    bool hkl_statistics = true;
    bool Update_parameters = true;
    bool default_hklf_card = true;
    // The bond report of the connectivity keyword is kept after use (expert mode only).
    bool KEEP_TARVELON_OUT = false;
    // Column separator of the sequential-refinement table (tab, blank or comma) and its name
    // (8 characters: "tab", "space" or "comma").
    char SEQ_SEPARATOR = '\t';
    std::string SEQ_SEPARATOR_NAME = "tab";
    CartesianFrame CARTESIAN_FRAME;
    // Tolerance factor (percent) of the bond-valence calculation of the connectivity keyword.
    float BVS_TOLERANCE = 30.0f;
    // Archive CIF and CIF options.
    bool CIF_SINGLE_CRYSTAL = true;
    bool CIF_powder = false;
    bool CIF_format80 = true;
    float CIF_torsion_limit = 170.0f;
    float Hbond_limit = 2.6f;
    bool Include_RES_file = false;
    bool Include_HKL_file = false;
    bool Include_FCF_file = false;
    bool Include_VRF = false;
    bool Include_experimenter = false;
    bool include_res_requested = false;
    bool include_hkl_requested = false;
    int INCLUDE_HKL_FIXED = 0;
    int INCLUDE_RES_FIXED = 0;
    bool ARCHIVE_ACTA_TEXT = false;
    // Structural report.
    bool Report_header = true;
    bool Report_details = false;
    bool Report_diffraction_frame = false;
    bool Report_crystal_picture = false;
    bool Report_structure_ortep = false;
    bool Report_ccdc = false;
    bool Report_acq = false;
    // The structural report asked for on the command line or by REPORT: its kind, form,
    // tables 1 to 7 of the text report, the symmetry-code footnote and the pictures (256).
    bool REPORT_KIND_HTML = false, REPORT_KIND_TXT = false, REPORT_KIND_SUMM = false,
         REPORT_KIND_VSS = false, REPORT_KIND_LATEX = false, LONG_REPORT = false;
    MATH_MODULE::OneBased<bool, 7> REPORT_TABLE{};
    bool REPORT_SYMM_FOOTNOTE = false;
    std::string REPORT_ORTEP_FILE, REPORT_FRAME_FILE, REPORT_PICTURE_FILE;
    MATH_MODULE::OneBased<std::string, 5> LOGO = {{{"TOLVA_logo.jpg", std::string(MIRVANTE_BUILD::REPORT_LOGO_INSTITUTE),
                                       "vide.png", std::string(MIRVANTE_BUILD::REPORT_LOGO_ORGANISATION),
                                       std::string(MIRVANTE_BUILD::REPORT_LOGO_UNIVERSITY)}}};
    int NB_LOGO = 5;
    MATH_MODULE::OneBased<std::string, 3> report_header_text = MIRVANTE_MODULE::filled_text<3>("?");
    bool latex_cmb = false;
    bool latex_sans_serif = false;
    bool latex_title1_text_center = false;
    // The cited author of the data-reduction and structure programs in the benchtop
    // diffractometer's paragraph: a short form (initial and surname) and a full form.
    std::string report_author_short = "?";
    std::string report_author_full = "?";
    COLOR_RECORD LATEX_TITLE_BACK_COLOR{0, "cccfe2", "rgb(204,207,226)", "{rgb}{0.800,   0.812,   0.886}", 0, 0, 0};
    COLOR_RECORD LATEX_TITLE_TEXT_COLOR{0, "483963", "rgb(72, 57,99)", "{rgb}{0.28125, 0.22266, 0.38672}", 0, 0, 0};
    COLOR_RECORD LATEX_TITLE_BORDER_COLOR{0, "483963", "rgb(72, 57,99)", "{rgb}{0.28125, 0.22266, 0.38672}", 0, 0, 0};
    COLOR_RECORD LATEX_TITLE1_BACK_COLOR{0, "f5f5f5", "rgb(245,245,245)", "{rgb}{0.96078, 0.96078, 0.96078}", 0, 0, 0};
    COLOR_RECORD LATEX_TITLE1_TEXT_COLOR{0, "800080", "rgb(128,0,128)", "{rgb}{0.5,     0,       0.5}", 0, 0, 0};
    COLOR_RECORD LATEX_TITLE1_BORDER_COLOR{0, "800080", "rgb(128,0,128)", "{rgb}{0.5,     0,       0.5}", 0, 0, 0};
    bool operator==(const OptionsBlock&) const = default;
};
inline OptionsBlock OPTIONS;
inline bool& EXPERT_MODE = OPTIONS.EXPERT_MODE;
inline bool& SHOW_SETUP = OPTIONS.SHOW_SETUP;
inline bool& SKIP_START_MENU = OPTIONS.SKIP_START_MENU;
inline bool& NEWS_EXPERT_ONLY = OPTIONS.NEWS_EXPERT_ONLY;
inline int& ATOM_OCC_TYPE = OPTIONS.ATOM_OCC_TYPE;
inline int& ATOM_ADP_MODE = OPTIONS.ATOM_ADP_MODE;
// Capacity of the reflection arrays.
inline int& Max_ref = OPTIONS.Max_ref;
inline int& Max_scans = OPTIONS.Max_scans;
inline int& MAX_GEOM = OPTIONS.MAX_GEOM;
inline float& I_SIG = OPTIONS.I_SIG;
inline float& THRESHOLD = OPTIONS.THRESHOLD;
inline int& RINT_SHELL_NUMBER = OPTIONS.RINT_SHELL_NUMBER;
inline float& D_MAX_A = OPTIONS.D_MAX_A;
inline float& CONN_DMAX = OPTIONS.CONN_DMAX;
inline float& D_MIN_A = OPTIONS.D_MIN_A;
inline float& CONN_DMIN = OPTIONS.CONN_DMIN;
inline float& LOCK_wave_value = OPTIONS.LOCK_wave_value;
inline float& temperature = OPTIONS.temperature;
inline float& U_threshold = OPTIONS.U_threshold;
// The instruction-file choices under the names of the settings reader.
inline float& INS_TEMPERATURE = OPTIONS.temperature;
inline float& INS_U_THRESHOLD = OPTIONS.U_threshold;
inline std::string& SAMPLE_JOB = OPTIONS.SAMPLE_JOB;
inline bool& SAMPLE_ID_FROM_FOLDER = OPTIONS.SAMPLE_ID_FROM_FOLDER;
inline std::string& TOLVA_ID = OPTIONS.TOLVA_ID;
// Format of the reflection files to read (32 characters).
inline std::string& HKL_FORMAT = OPTIONS.HKL_FORMAT;
inline std::string& HKL_FORMAT_DEFAULT = OPTIONS.HKL_FORMAT_DEFAULT;
inline std::string& HKL_FORMAT_KS = OPTIONS.HKL_FORMAT_KS;
inline bool& FREE_FORMAT = OPTIONS.FREE_FORMAT;
inline bool& SEMIFREE_FORMAT = OPTIONS.SEMIFREE_FORMAT;
inline bool& hkl_statistics = OPTIONS.hkl_statistics;
inline bool& Update_parameters = OPTIONS.Update_parameters;
inline CartesianFrame& CARTESIAN_FRAME = OPTIONS.CARTESIAN_FRAME;
inline bool& KEEP_TARVELON_OUT = OPTIONS.KEEP_TARVELON_OUT;
inline char& SEQ_SEPARATOR = OPTIONS.SEQ_SEPARATOR;
inline std::string& SEQ_SEPARATOR_NAME = OPTIONS.SEQ_SEPARATOR_NAME;
inline float& BVS_TOLERANCE = OPTIONS.BVS_TOLERANCE;
inline bool& CIF_SINGLE_CRYSTAL = OPTIONS.CIF_SINGLE_CRYSTAL;
inline bool& CIF_powder = OPTIONS.CIF_powder;
inline bool& CIF_format80 = OPTIONS.CIF_format80;
inline float& CIF_torsion_limit = OPTIONS.CIF_torsion_limit;
inline float& Hbond_limit = OPTIONS.Hbond_limit;
inline bool& Include_RES_file = OPTIONS.Include_RES_file;
inline bool& Include_HKL_file = OPTIONS.Include_HKL_file;
inline bool& Include_FCF_file = OPTIONS.Include_FCF_file;
inline bool& Include_VRF = OPTIONS.Include_VRF;
inline bool& INCLUDE_VRF = OPTIONS.Include_VRF;
inline bool& Include_experimenter = OPTIONS.Include_experimenter;
inline int& INCLUDE_HKL_FIXED = OPTIONS.INCLUDE_HKL_FIXED;
inline int& INCLUDE_RES_FIXED = OPTIONS.INCLUDE_RES_FIXED;
inline bool& ARCHIVE_ACTA_TEXT = OPTIONS.ARCHIVE_ACTA_TEXT;
inline bool& Report_header = OPTIONS.Report_header;
inline bool& Report_details = OPTIONS.Report_details;
inline bool& Report_diffraction_frame = OPTIONS.Report_diffraction_frame;
inline bool& Report_crystal_picture = OPTIONS.Report_crystal_picture;
inline bool& Report_structure_ortep = OPTIONS.Report_structure_ortep;
inline bool& Report_ccdc = OPTIONS.Report_ccdc;
inline bool& Report_acq = OPTIONS.Report_acq;
inline bool& REPORT_KIND_HTML = OPTIONS.REPORT_KIND_HTML;
inline bool& REPORT_KIND_TXT = OPTIONS.REPORT_KIND_TXT;
inline bool& REPORT_KIND_SUMM = OPTIONS.REPORT_KIND_SUMM;
inline bool& REPORT_KIND_VSS = OPTIONS.REPORT_KIND_VSS;
inline bool& REPORT_KIND_LATEX = OPTIONS.REPORT_KIND_LATEX;
inline bool& LONG_REPORT = OPTIONS.LONG_REPORT;
inline MATH_MODULE::OneBased<bool, 7>& REPORT_TABLE = OPTIONS.REPORT_TABLE;
inline bool& REPORT_SYMM_FOOTNOTE = OPTIONS.REPORT_SYMM_FOOTNOTE;
inline std::string& REPORT_ORTEP_FILE = OPTIONS.REPORT_ORTEP_FILE;
inline std::string& REPORT_FRAME_FILE = OPTIONS.REPORT_FRAME_FILE;
inline std::string& REPORT_PICTURE_FILE = OPTIONS.REPORT_PICTURE_FILE;
inline MATH_MODULE::OneBased<std::string, 5>& LOGO = OPTIONS.LOGO;
inline int& NB_LOGO = OPTIONS.NB_LOGO;
inline bool& latex_cmb = OPTIONS.latex_cmb;
inline bool& latex_sans_serif = OPTIONS.latex_sans_serif;
inline bool& latex_title1_text_center = OPTIONS.latex_title1_text_center;
inline std::string& report_author_short = OPTIONS.report_author_short;
inline std::string& report_author_full = OPTIONS.report_author_full;
inline COLOR_RECORD& LATEX_TITLE_BACK_COLOR = OPTIONS.LATEX_TITLE_BACK_COLOR;
inline COLOR_RECORD& LATEX_TITLE_TEXT_COLOR = OPTIONS.LATEX_TITLE_TEXT_COLOR;
inline COLOR_RECORD& LATEX_TITLE_BORDER_COLOR = OPTIONS.LATEX_TITLE_BORDER_COLOR;
inline COLOR_RECORD& LATEX_TITLE1_BACK_COLOR = OPTIONS.LATEX_TITLE1_BACK_COLOR;
inline COLOR_RECORD& LATEX_TITLE1_TEXT_COLOR = OPTIONS.LATEX_TITLE1_TEXT_COLOR;
inline COLOR_RECORD& LATEX_TITLE1_BORDER_COLOR = OPTIONS.LATEX_TITLE1_BORDER_COLOR;

// ---- Block 7: current model, keyword flags and their options ----------------------------

// The cell content: species and atoms per cell, 2000 entries.
struct SFAC_RECORD {
    MATH_MODULE::OneBased<std::string, 2000> TYPE = MIRVANTE_MODULE::filled_text<2000>("?");  // 8 characters
    MATH_MODULE::OneBased<float, 2000> NUMBER{};
    bool operator==(const SFAC_RECORD&) const = default;
};

// Section switches of the READ_LST keyword: every section is read until the keyword's
// arguments select some.
struct ReadLstOptions {
    bool afix = true, atoms = true, conn = true, flack = true, hkl = true, hkl_stat = true,
         unit = true, ls = true, h = true, adp = true, split = true, var = true, mdr = true,
         dist = true, torsion = true, htab = true, mpla = true, rho = true, all = true;
    bool split_edit = false;
    bool mdr_omit = false;
    float error_over_sigma = 3.0f;  // most disagreeable reflections above it are listed
    bool operator==(const ReadLstOptions&) const = default;
};

// Kind and values of the displacement parameters given with THERM.
struct THERM_RECORD {
    bool U_ISO = false, B_ISO = false, U_IJ = false, B_IJ = false, BETA_IJ = false, ANISO = false;
    bool ATOM_B = true;  // the isotropic ADPs of the atom list are B values
    MATH_MODULE::OneBased<float, 100> VALUES{};
    int NB_VALUES = 0;
    bool operator==(const THERM_RECORD&) const = default;
};

// The reflection class of FIND_HKL_LIST: rule 1..35 (violation wording), -1..-35 (presence
// wording), 0 none; and its options.
// The section words of CIF_EXTRACT; DIST, ANG and TORS also tell whether the word was the
// only argument of the line.
struct CIF_EXTRACT_SECTION_RECORD {
    bool DIST = false, ANG = false, TORS = false, SID = false, ACQ = false, PELMOX = false,
         CELL = false, CRYSTAL = false, DEVICE = false, ATOMS = false, ADP = false, CHEM = false,
         SG = false;
    bool DIST_ONLY = false, ANG_ONLY = false, TORS_ONLY = false;
    bool operator==(const CIF_EXTRACT_SECTION_RECORD&) const = default;
};

struct HKL_LIST_SELECTION_RECORD {
    int RULE = 0;
    bool ALL = false, OUT = false, WRITE = false, SUPPRESS = false;
    bool operator==(const HKL_LIST_SELECTION_RECORD&) const = default;
};

// How the space group in use was left behind on the old cell (see src/transf.h): not at all;
// by a cell of another metric under the group and the atoms' fractions (a cell typed, read or
// deduced, a matrix the atoms could not follow either), which a cell typed next ends when its
// metric holds the group; by axes the cell and atoms went to without it (a setting change),
// which no cell ends. An atom typed ends neither: only a group given or a structure read does.
enum class OldCellGroup { none, under_a_new_cell, off_the_new_axes };

struct ModelBlock {
    std::string SPACE_GROUP_SYMBOL = "???";  // 20
    float WAVELENGTH = 0.0f;
    std::string MAIN_TITLE;                  // 80
    int NB_ATOM = 0;
    // The labels of the current atom list (32 characters).
    MATH_MODULE::OneBased<std::string, 2000> ATOM_LABEL;
    // The rest of each atom: species as typed (8), fractional coordinates, isotropic B, U and
    // equivalent U, crystallographic and chemical occupancies; and the reference factor of
    // the multiplicity-weighted occupancy convention (atom 1's occupancy x M / m).
    MATH_MODULE::OneBased<std::string, 2000> ATOM_TYP;
    MATH_MODULE::OneBased<std::array<float, 3>, 2000> ATOM_COORD{};
    MATH_MODULE::OneBased<float, 2000> ATOM_BISO{}, ATOM_UISO{}, ATOM_UEQ{}, ATOM_OCC{}, ATOM_OCC_PERC{};
    float OCC_REF_FACTOR = 1.0f;
    // How many of the first atoms have their chemical occupancy scaled to OCC_REF_FACTOR: a
    // later atom of a fuller site takes the reference and rescales them.
    int OCC_REF_ATOMS = 0;
    SFAC_RECORD SFAC;
    MATH_MODULE::OneBased<std::string, 2000> ATOM_ADP_TYPE = MIRVANTE_MODULE::filled_text<2000>("isotr");  // 5
    MATH_MODULE::OneBased<float, 1500> R_VDW = MIRVANTE_MODULE::filled<float, 1500>(-1.0f);
    int nb_r_vdw = 0;
    float atom_default_occ = 1.0f;   // occupancy of an ATOM line that gives none
    int CIF_FIRST_ATOM = 1;
    int writer_switch_2 = 1;
    // One slot per slot of the operator store; the readers fill at most 192.
    MATH_MODULE::OneBased<std::string, 200> CAR_SYMOP;  // 60
    int nb_car_symop = 0;
    // Keyword flags: set when the keyword is read, never cleared by the actions.
    bool KEYWORD_CELL = false;
    bool KEYWORD_WAVE = false;
    bool KEYWORD_SPGR = false;
    bool KEYWORD_ZUNIT = false;
    bool KEYWORD_SFAC_UNIT = false;
    bool KEYWORD_CONT = false;
    bool KEYWORD_CHEM = false;
    // The cell's uncertainties are known; where the cell of the last CELL line comes from (a
    // file of one of twelve kinds, its name, and whether only a summary is shown); the P4P
    // file to be made from it.
    bool KEYWORD_CELL_ESD = false;
    // The beam was last given by its energy (BEAM_ENERGY).
    bool KEYWORD_ENERGY = false;
    bool KEYWORD_CELL_FILE = false, KEYWORD_CELL_SUMMARY = false;
    bool KEYWORD_CELL_P4P = false, KEYWORD_CELL_M50 = false, KEYWORD_CELL_CIF = false,
         KEYWORD_CELL_INS = false, KEYWORD_CELL_PCR = false, KEYWORD_CELL_CN = false,
         KEYWORD_CELL_LS = false, KEYWORD_CELL_X = false, KEYWORD_CELL_RMAT = false,
         KEYWORD_CELL_RED = false, KEYWORD_CELL_SUM = false, KEYWORD_CELL_SCA = false;
    std::string P4P_FILE_NAME, M50_FILE_NAME, CIF_FILE_NAME, INS_FILE_NAME, PCR_FILE_NAME,
        CN_FILE_NAME, LS_FILE_NAME, X_FILE_NAME, RMAT_FILE_NAME, RED_FILE_NAME, SUM_FILE_NAME,
        SCA_FILE_NAME;  // 256 each
    bool KEYWORD_CREATE_P4P = false, KEYWORD_EDIT_P4P = false;
    // The angles of the loaded reflections are up to date.
    bool THETA_HKL_DONE = false;
    // The listing options of the space-group information.
    bool KEYWORD_SG_INFO = false, KEYWORD_SG_ALL = false, KEYWORD_SG_EXTI = false,
         KEYWORD_SG_SUB = false;
    // The cell content: species 1..NB_ATOMS_TYPE of SFAC (and STO), formula units per cell,
    // the absorption request, the result of the last species look-up or formula decoding, the
    // Friedif request of the formula analysis (never cleared once set), the P4P handling and
    // the fill of the element symbols.
    int NB_ATOMS_TYPE = 0;
    float Z_UNIT = 1.0f;
    int Z_UNIT_INT = 1;  // Z_UNIT truncated toward zero
    bool KEYWORD_MU = false;
    bool SPECIES_OK = false;
    bool FRIEDIF_CALC = false;
    bool P4P_MODE = false;
    bool ATOMIC_LABEL_DEFINED = false;
    bool KEYWORD_SIZE = false;
    bool KEYWORD_FILE = false;
    bool KEYWORD_ACTA = false;
    // The reference keyword asked for its items in the output CIF as well.
    bool WRITE_REF_CIF = false;
    bool KEYWORD_READ_INS = false;
    bool KEYWORD_READ_PCR = false;
    bool KEYWORD_READ_CIF = false;
    bool KEYWORD_READ_CEL = false;
    bool KEYWORD_READ_ACE = false;
    // The keyword of a transformation a part of the model could not follow, or the file of a
    // read that gave no structure where none was held; blank while the structure is whole (see
    // src/kept_model.h).
    std::string FAILED_STRUCTURE_FILE;
    // Set with FAILED_STRUCTURE_FILE by the transformations that leave a part of the model
    // behind; clear when it names a file.
    bool FAILED_BY_TRANSFORMATION = false;
    // Set with FAILED_BY_TRANSFORMATION when the atoms' fractions stayed those of the old cell:
    // a typed group then leaves them behind still, and the atoms typed next start a new list
    // (see src/kept_model.h).
    bool ATOMS_OF_THE_OLD_CELL = false;
    // Set with FAILED_BY_TRANSFORMATION when the space group stayed that of the old cell or
    // setting: how (OldCellGroup), so that an atom typed does not end the refusal.
    OldCellGroup GROUP_OF_THE_OLD_CELL = OldCellGroup::none;
    // While ATOMS_OF_THE_OLD_CELL holds: the factor by which the transformations that left the
    // atoms behind multiplied the content and Z (their cells' volumes over the old one). A cell
    // given next gives the atoms a cell of theirs again, with the content and Z they make in it.
    float OLD_CELL_CONTENT_SCALE = 1.0f;
    // The keyword of a transformation the space group could not follow while the cell or the
    // reflections went to the new axes: the group no longer fits their indices, and the
    // reflection keywords that use it refuse until a group is given again (see src/transf.h).
    // Blank when the group fits.
    std::string GROUP_OFF_THE_INDICES;
    bool KEYWORD_UPDATE = false;
    // Keywords of the shell, data-listing, output and structure-file groups of the dispatcher:
    // RESET, WEB (its address, 256), WATER_H, VERSION, SIR, WRITE_SUPERCELL, WRITE_CELL's CART,
    // DATA_NEUTRONS' rare-earth and PLOT_ALL words, DATA_ATOMIC's ALL and EC words, the ions
    // of SHAN, READ_LST, CIF_EXTRACT (its sections), ABIN and REMOVE_511.
    bool KEYWORD_RESET = false, KEYWORD_WEB = false, KEYWORD_WATER_H = false, KEYWORD_VERSION = false,
         KEYWORD_SIR = false, KEYWORD_WRITE_SUPERCELL = false, CART_OPTION = false,
         NEUTRON_RE_OPTION = false, NEUTRON_PLOT_ALL_OPTION = false, DATA_ATOMIC_ALL = false,
         DATA_ATOMIC_ELECTR_CONFIG = false, KEYWORD_READ_LST = false, KEYWORD_CIF_EXTRACT = false,
         KEYWORD_ABIN = false, KEYWORD_REMOVE_511 = false;
    std::string WEB_ADDRESS;
    int NB_SHANNON_ION = 0;
    CIF_EXTRACT_SECTION_RECORD CIF_EXTRACT_SECTION;
    // The line given to the data-keyword / command-keyword interpreter was not one of theirs
    // (cleared by every caller before each line).
    bool UNKNOWN_CFL_KEYWORD = false;
    bool UNKNOWN_KEYWORD = false;
    // NO_DETAILS was given: reduced screen output for the rest of the run.
    bool KEYWORD_NO_DETAILS = false;
    // Result of the last matrix check: all elements whole numbers, and the determinant.
    bool MAT_INTEGER = false;
    float MAT_DET = 0.0f;
    // The current transformation or twin matrix, MAT(i, j) = row i, column j.
    MATH_MODULE::Mat3 MAT{};
    // Actions chosen by the first command-line word (some are also set by keywords).
    bool KEYWORD_HELP = false, KEYWORD_KEY = false, KEYWORD_MAN_HTML = false, BROWSE_HTML = false,
         KEYWORD_MAN_PDF = false, KEYWORD_REPORT = false, ARG_NEWS = false, ARG_CLA = false,
         ARG_EXTRACT = false, ARG_EXTRACT_OLEX = false, ARG_EXTRACT_CIF = false,
         ARG_ADD_HKL = false, ARG_GLOBAL_CIF = false, ARG_CIF_BUFFER = false,
         ARG_ARCHIVE_CIF = false, ARG_CREATE_ARCHIVE = false, ARG_SOLVE_TO_INS = false,
         ARCHIVE_ON_SCREEN = false, SOLVE_ANIS = false, SOLVE_FIRST = false;
    std::string SOLVE_ANIS_TEXT;  // 8: the ANIS option word as typed
    // Command keywords whose actions the fixed-order runner carries out, the options those
    // actions are chosen by, and the references asked for with WRITE_REF.
    // Settings, report and space-group listing requests; the filters of the space-group list
    // (crystal systems, lattice letters P A B C I F R, centric/acentric, Laue classes).
    bool KEYWORD_SET = false, KEYWORD_SAVE_SETTING = false, LIST_SG_MULT = false,
         LIST_SG_ENANTIO = false, LIST_SG_CHIRAL = false, LIST_SG_POLAR = false;
    MATH_MODULE::OneBased<bool, 7> LIST_SG_SYSTEM{}, LIST_SG_BRAVAIS{};
    MATH_MODULE::OneBased<bool, 2> LIST_SG_CENTRIC{};
    MATH_MODULE::OneBased<bool, 14> LIST_SG_LAUE{};
    bool KEYWORD_SETTING = false, KEYWORD_HEADER = false, KEYWORD_NIGGLI = false,
         KEYWORD_WRITE_CELL = false, KEYWORD_WRITE_QVEC = false, KEYWORD_WRITE_WAVE = false,
         KEYWORD_WRITE_BEAM = false, KEYWORD_WRITE_DEVICE = false, KEYWORD_WRITE_SG = false,
         KEYWORD_WRITE_Z = false, KEYWORD_LIST_SG = false, KEYWORD_MAT = false,
         KEYWORD_LST_MAT = false, KEYWORD_LST_MAT_USER = false, KEYWORD_TRANSLATION = false,
         KEYWORD_INSIDE = false, KEYWORD_LST_ATOMS = false, KEYWORD_WRITE_ADP = false,
         KEYWORD_THERM = false, KEYWORD_GEN_HKL = false, KEYWORD_BARY = false,
         KEYWORD_DIFF = false, KEYWORD_CONN = false, KEYWORD_STL = false, KEYWORD_D_HKL = false,
         KEYWORD_D_STAR = false, KEYWORD_Q_HKL = false, KEYWORD_THETA = false,
         KEYWORD_2THETA = false, KEYWORD_DIR_ANG = false, KEYWORD_REC_ANG = false,
         KEYWORD_TRICLINIC = false, KEYWORD_MONOCLINIC = false, KEYWORD_RHOMB_HEX = false,
         KEYWORD_HEX_RHOMB = false, KEYWORD_PERMUT = false, KEYWORD_HEXA_TWIN = false,
         KEYWORD_TWIN_PSEUDO_HEXA = false, KEYWORD_SYST = false, KEYWORD_MENDEL = false,
         KEYWORD_DATA_NEUTRONS = false, KEYWORD_DATA_XRAYS = false, KEYWORD_DATA_ATOMIC = false,
         KEYWORD_XRAYS_WAVELENGTH = false, KEYWORD_PAUSE = false, KEYWORD_RINT = false,
         KEYWORD_SEARCH_EXTI = false, KEYWORD_SEARCH_SPGR = false, KEYWORD_FIND_HKL = false,
         KEYWORD_FIND_HKL_LIST = false, KEYWORD_HKL_POS = false, KEYWORD_HKL_NEG = false,
         KEYWORD_HKL_ABSENT = false, KEYWORD_OBV_REV = false, KEYWORD_SEARCH_TETRA = false,
         KEYWORD_SEARCH_MONO = false, CALC_VOIDS = false, DATA_ATOMIC_RADIUS = false,
         DATA_ATOMIC_CR = false, DATA_ATOMIC_VDWR = false, DATA_ATOMIC_VOL = false,
         DATA_ATOMIC_DENSITY = false, DATA_ATOMIC_WGT = false, REF_KCCD = false, REF_APEX = false,
         REF_D8V = false, REF_D8V_MO = false, REF_D8V_CU = false, REF_X2S = false,
         REF_SUPERNOVA = false, REF_XCALIBUR = false, REF_EVAL = false, REF_DENZO = false,
         REF_SHELX = false, REF_SIR = false, REF_SPF = false, REF_SADABS = false,
         REF_ABS_CRYSALIS = false, REF_KESTRANE = false, REF_QUENDRAL = false, REF_PLATON = false,
         REF_SQUEEZE = false;
    // Data keywords that other actions test.
    bool KEYWORD_BEAM = false, KEYWORD_SYMM = false, KEYWORD_SFAC_HKL = false,
         KEYWORD_STAR_K = false, KEYWORD_SUPERCELL = false;
    // Request counts: reflections given with HKL and SF_HKL, values of STL, D_HKL, D_STAR,
    // Q_HKL, THETA and 2THETA, elements of MENDEL, SHELL requests.
    int NB_HKL = 0, NB_SF_HKL = 0, NB_STL_VALUE = 0, NB_DHKL_VALUE = 0, NB_DSTAR_VALUE = 0,
        NB_QHKL_VALUE = 0, NB_THETA_VALUE = 0, NB_TWO_THETA_VALUE = 0, NB_MENDEL_ATOM = 0, NB_SHELL = 0;
    // The index triples typed with HKL (entries 1..NB_HKL of H) and with SF_HKL (entries
    // 1..NB_SF_HKL of H_SF_HKL): one table each, so that the two lists never overwrite each
    // other. The SF_HKL options: Friedel pairs, scattering-factor tables written out.
    MATH_MODULE::OneBased<MATH_MODULE::Vec3, 500> H{}, H_SF_HKL{};
    bool SFAC_HKL_FRIEDEL = false, SFAC_HKL_SCAT = false;
    // The propagation vector (QVEC), the star request (STAR_K, VQ: the program's own star
    // routine), the supercell multipliers along a, b, c and the supercell files wanted.
    MATH_MODULE::OneBased<float, 3> QVEC{};
    bool KEYWORD_QVEC = false, STAR_K_VQ_OPTION = false;
    MATH_MODULE::OneBased<int, 3> SUP_CELL{};
    bool SUPERCELL_PCR = false, SUPERCELL_INS = false;
    std::string SYST_COMMAND;         // 256: the command line of SYST, left-adjusted
    THERM_RECORD THERM;
    HKL_LIST_SELECTION_RECORD HKL_LIST_SELECTION;
    // State of the readers and drivers.
    bool INPUT_INS = false;
    bool INPUT_PCR = false;
    bool INPUT_CFL = false;
    bool CHECK_OK = false;
    bool ATOMIC_IDENTIFICATION_OK = false;
    bool CIF_EXTRACT_ON_READ = false;
    bool BROWSE_LOCAL_FILE = false;
    // Creation requests of the settings section [COMMAND LINE ARGUMENTS].
    bool CLA_CREATE_ACE = false, CLA_CREATE_CEL = false, CLA_CREATE_CFL = false,
         CLA_CREATE_CIF = false, CLA_CREATE_CIF_PYMOL = false, CLA_CREATE_FST = false,
         CLA_CREATE_INS = false, CLA_CREATE_PCR = false, CLA_CREATE_PAT_PRF = false,
         CLA_CREATE_PAT_PDPF = false, CLA_CREATE_XYZ = false, CLA_CREATE_PDB = false,
         CLA_CREATE_REPORT_TXT = false, CLA_CREATE_REPORT_LATEX = false,
         CLA_CREATE_REPORT_HTML = false;
    // Keyword options whose start value is not false.
    ReadLstOptions read_lst;
    bool read_xyz_sort = true;
    bool SEARCH_SPGR_CENTRED = true;  // default search mode of SEARCH_SPGR
    std::string reduce_lattice = "P";
    bool read_sfrm_long_header = true;
    float MULT_F2_FACTOR = 1.0f;      // multiplier of F2 and sigma of the FILE keyword
    // Settings-level extraction switch and the CREATE_PCR options (cleared here, not by
    // INIT_CREATE).
    bool CLA_EXTRACT_RES_HKL = false;
    // The settings-file requests of the Z-matrix file and of the two summary reports.
    bool CLA_CREATE_FHZ = false, CLA_CREATE_REPORT_SUMM = false, CLA_CREATE_REPORT_VSS = false;
    // An extraction of the files embedded in a CIF is under way (the CIF reader keeps quiet).
    bool EXTRACT_RUNNING = false;
    bool create_pcr_multi_pattern = false;
    bool create_pcr_refinement = false;
    bool create_pcr_multi_output = false;
    bool create_pcr_no_h = false;
    // The command keywords that name files: HFIX, the reflection file (FILE and its
    // shortcuts), the Fo/Fc file, HKL_DIFF, the data-file names and the structure readers.
    bool KEYWORD_HFIX = false;
    bool HKL_TYPE_HKL = false, HKL_TYPE_CIF = false, HKL_TYPE_KS = false, HKL_TYPE_SCA = false,
         HKL_TYPE_RAW = false, HKL_TYPE_MUL = false, HKL_TYPE_M91 = false, HKL_TYPE_M95 = false,
         HKL_TYPE_INT = false, HKL_TYPE_COL = false;
    // A final.y file: no keyword or file name sets it; only the start-up state and the
    // reflection-file keywords clear it.
    bool HKL_TYPE_FINAL_Y = false;
    bool HKL_PLOT = false, HKL_PLOT_ISIG = false, HKL_NEG_KEEP = false, HKL_NEG_EXCLUDE = false,
         HKL_OUT = false, HKL_OUT_MAX = false, HKLF5_MULT_GIVEN = false, HKL_NORM = false,
         P4P_CREATE = false, P4P_EDIT = false, HKL_FILE_LOADED = false, HKL_THETA_SORTED = false,
         KEYWORD_FILE_HKLF5 = false;
    int HKL_OUT_STEP = 1;
    int N_HKL_MAX = 10;  // -999: all
    int NB_SORT = 0;
    bool KEYWORD_FCF_FILE = false, FCF_PLOT = false, FCF_PLOT_STL = false, FCF_OMIT = false,
         FCF_OMIT_UPDATE = false, FCF_DETAILS = false, FCF_CREATE_HKL = false,
         FCF_CREATE_HKL_FREE = false, KEYWORD_HKL_DIFF = false;
    bool KEYWORD_READ_P4P = false, KEYWORD_READ_PDB = false, KEYWORD_READ_SEQ = false,
         KEYWORD_EDIT = false;
    std::string EDIT_FILE_NAME;  // 256
    bool KEYWORD_READ_EXP = false, KEYWORD_READ_FACES = false, KEYWORD_READ_RES_WGHT = false,
         KEYWORD_READ_SPF = false, KEYWORD_READ_XYZ = false, KEYWORD_READ_TIDY_OUT = false,
         KEYWORD_READ_SFRM = false, KEYWORD_READ_NREPORT = false;
    bool CIF_CLEAR = false, CIF_CRYSTAL_FEATURES = false, INS_Q_PEAKS = false, INS_WGHT = false,
         INS_HFIX = false, INS_NO_H = false, XYZ_H = false, XYZ_COMPARE = false,
         NREPORT_BROWSE = false;
    // The matrix keywords: the slot of TRANSF_MAT copied into MAT (0 for a typed matrix), the
    // name of a user matrix (256), the origin shift x, y, z with its sign, and the UB matrix.
    int MATRIX_NUMOR = 0;
    std::string USER_MAT_NAME = "?";
    MATH_MODULE::OneBased<float, 4> TRANSLATION_VECTOR{};
    bool KEYWORD_DIAG = false, KEYWORD_MATMUL = false, KEYWORD_GET_TRANSF_MAT = false, KEYWORD_REDUCE = false;
    // The last search for a matrix between two cells found one.
    bool TRANSF_MAT_FOUND = false;
    MATH_MODULE::Mat3 ORIENT_MATRIX_UB{};
    // Half a unit of the last decimal each element of the UB matrix is written with in the file
    // it was read from (row i, column j at [i - 1][j - 1]; seven decimals until a file gives
    // one): what its test against the file's cell allows, and the decimals the data-collection
    // CIF writes it with, so that no digit the file did not write is added.
    std::array<std::array<float, 3>, 3> ORIENT_MATRIX_UB_ROUNDING = {
        {{5e-8f, 5e-8f, 5e-8f}, {5e-8f, 5e-8f, 5e-8f}, {5e-8f, 5e-8f, 5e-8f}}};
    bool KEYWORD_UB_MAT = false, UB_FROM_CIF = false, UB_CIF_COMPLETE = false;
    bool KEYWORD_CREATE_HKLF5 = false, HKLF5_OUT = false, HKLF5_ANA = false, HKLF5_ANA_OUT = false,
         HKLF5_NOR = false, HKLF5_ONLY_1 = false;
    // Distance, connectivity, angle and plane keywords.
    bool KEYWORD_DIST_MULT = false, KEYWORD_DIST_NEW = false, KEYWORD_DIST_PLUS = false,
         KEYWORD_DIST_DHA = false, KEYWORD_DIST_COL = false, KEYWORD_CREATE_CLONE = false;
    float DIST_PLUS_INCREMENT = 0.0f;
    bool CONN_ALL = false, CONN_ALL_X = false, CONN_ONLY_X = false, CONN_SELF = false, CONN_ANG = false,
         CONN_CONDENSED = false, CONN_NO_X = false, CONN_BD = false, CONN_BVS = false, CONN_BVS_SUMM = false,
         CONN_SHAPE = false, CONN_VOL = false, CONN_WITH_LIGAND = false;
    std::string CONN_NO_SPECIES;
    int NB_CIF_DIST = 0;
    bool KEYWORD_PLANE = false;
    // Value lists (100 values each), the 2theta shift and the ADP conversion.
    MATH_MODULE::OneBased<float, 100> STL_VALUE{}, DHKL_VALUE{}, DSTAR_VALUE{}, QHKL_VALUE{}, THETA_VALUE{},
        TWO_THETA_VALUE{}, DIM_TRANSMISSION{};
    bool KEYWORD_TRANSMISSION = false;
    int NB_DIM_TRANSMISSION = 0;
    bool KEYWORD_SHIFT_2TH = false;
    MATH_MODULE::OneBased<float, 3> SHIFT_2THETA{};
    // SHIFT_2THETA holds the values of the SHIFT_2TH keyword (not the pattern shifts of a beam).
    bool SHIFT_2TH_GIVEN = false;
    bool KEYWORD_THERM_SHELX = false;
    // Centroid and cone-angle options.
    bool BARY_ALL = false, BARY_NO_H = false, KEYWORD_TOLMAN_CONE_ANGLE = false, R_VDW_GIVEN = false;
    // Space-group information and symmetry-operator keywords.
    bool WRITE_SPG_INFO = false, WRITE_SPG_INFO_FULL = false, WRITE_SPG_EXTI = false,
         WRITE_SPG_SUBGROUPS = false, WRITE_SPG_WYCKOFF = false, KEYWORD_SO_XXX = false,
         KEYWORD_WRITE_SYM_OP = false, SYM_OP_CONDENSED = false, SYM_OP_SHELX = false, SYM_OP_SHELX_1 = false,
         SYM_OP_SPF = false, SYM_OP_SPF_X = false, SYM_OP_ONE_LINE = false, KEYWORD_APPLY_OP = false,
         APPLY_OP_P1 = false, KEYWORD_SITE_INFO = false, SITE_INFO_ALL = false, SITE_INFO_PCR = false,
         SITE_INFO_PCR_MAG = false;
    // The atoms generated over all equivalent positions by the site information (orbit atoms,
    // types of 4 characters), read by SUPERCELL; none until it ran.
    int NB_ATOM_ORBIT = 0;
    std::vector<MATH_MODULE::Vec3> ATOM_ORBIT_COORD;
    std::vector<std::string> ATOM_ORBIT_LABEL, ATOM_ORBIT_TYP;
    std::vector<float> ATOM_ORBIT_BISO, ATOM_ORBIT_OCC_PERC;
    // The formal-charges keyword was accepted.
    bool KEYWORD_FORMAL_CHARGES = false;
    // Twin law of the obverse/reverse test (1 or 2) and the goniometer angles of KAPPA/EULER.
    int OBV_REV_TWIN_LAW = 1;
    MATH_MODULE::OneBased<float, 3> MOTOR{};
    // Structure-file creation and refinement-input options, atom listings and the cell
    // uncertainties (ATOM_LIST_ONLY_TYPE: 4 characters).
    bool ECHO_CREATED_FILE = false, CREATE_CIF_VIEW = false, CREATE_FST_VIEW = false, CREATE_XYZ_VIEW = false,
         FST_POLY = false, FST_MOLE = false, FST_NO_H = false, FHZ_PCR = false, ATOM_LIST_NO_H = false,
         INS_PURGE = false, ATOM_LIST_ISO = false, INS_ANIS = false, INS_SIMU = false, INS_FLACK = false,
         CREATE_INS_VIEW = false, INS_P1 = false, PCR_MPO = false, SOLVE_SIR = false, SOLVE_SXT = false,
         SOLVE_SPF = false, SOLVE_SPF_PROT = false, SOLVE_SPF_JANA = false;
    bool ATOM_LIST_CART = false, ATOM_LIST_IN_A = false, ATOM_LIST_ONLY = false, WRITE_ADP_DETAILS = false;
    std::string ATOM_LIST_ONLY_TYPE;
    bool CELL_ESD_KNOWN = false;
    // Extinction, space-group and Laue-symmetry searches.
    float RATIO_CRITERIA = 0.03f;
    bool SEARCH_SPGR_GET = false, SEARCH_SPGR_ALL_LATTICES = false, SEARCH_SPGR_ONLY_CENTRED = false,
         SEARCH_SPGR_ONLY_CENTRIC = false, SEARCH_SPGR_ONLY_ACENTRIC = false, SEARCH_SPGR_ONLY_MONO = false;
    // The last SEARCH_SPGR line gave an option word (ALL, P, NO_P, OMA, CENTRIC, ACENTRIC...):
    // its restrictions are the user's, not only those of the symbol then in use.
    bool SEARCH_SPGR_RESTRICTED = false;
    // A SEARCH_SPGR line has set the restrictions since the start (or the last reset): GSG keeps
    // them; before one, GSG starts from those a SEARCH_SPGR line starts from.
    bool SEARCH_SPGR_RESTRICTIONS_SET = false;
    bool KEYWORD_SEARCH_P3P6 = false, KEYWORD_SEARCH_SYMM = false, SEARCH_SYMM_ALL = false,
         SEARCH_SYMM_TRICLINIC = false;
    // Reflection lookup (REQUESTED_H_STRING: 4 characters each), selection lists, merging.
    MATH_MODULE::OneBased<std::string, 3> REQUESTED_H_STRING;
    MATH_MODULE::OneBased<int, 3> REQUESTED_HKL{};
    bool FIND_HKL_PATTERN = false, FIND_HKL_EQUIV = false, FIND_HKL_FRIEDEL = false, KEYWORD_EQUIV = false,
         KEYWORD_MULT_HKL = false;
    bool ABSENT_HKL_ALL = false, ABSENT_HKL_OUT = false, HKL_NEG_OUT = false, HKL_POS_OUT = false,
         ABSENT_HKL_WRITE = false, HKL_NEG_WRITE = false, HKL_POS_WRITE = false, KEYWORD_LIST_HKL_FO_MAX = false;
    bool KEYWORD_MERGE = false, KEYWORD_FRIEDEL = false;
    // Internal agreement (percent) of the last merging calculation, and the centric-group pass
    // of R_INT asked for (kept until RESET; the completeness calculations read it).
    float LAST_RINT = 0.0f;
    bool CENTRIC_RINT_PASS = false;
    // Sort and shell requests (types: 6 characters).
    MATH_MODULE::OneBased<std::string, 100> SORT_TYPE, SHELL_TYPE;
    MATH_MODULE::OneBased<bool, 100> SORT_PLOT{}, SORT_OUT{}, SHELL_PLOT{};
    MATH_MODULE::OneBased<float, 100> SHELL_MIN{}, SHELL_MAX{};
    bool SHELL_MIN_MAX = false, SHELL_OUT = false;
    // Reflection generation and the powder pattern (SF_MODE: one character).
    bool KEYWORD_D_HKL_MAX = false, KEYWORD_LIST_HKL_FC_MAX = false, HKL_2THETA = false, HKL_THETA = false,
         HKL_STL = false, HKL_D = false, HKL_Q = false, HKL_LIST_OUT = false, HKL_PM2K = false,
         PAT_OUTPUT = false, CREATE_PAT_OUT = false, PAT_NORMA = false;
    float HKL_RANGE_MIN = 0.0f, HKL_RANGE_MAX = 0.0f;
    int N_DHKL_MAX = 0;
    std::string SF_MODE = "S";
    // The structure CIF reader: the anisotropic U (11, 22, 33, 12, 13, 23) and the equivalent
    // isotropic B of each atom; no atom of the list is anisotropic (short listing headers);
    // the cell's uncertainties are known; the on-screen option of CREATE_PAT_PRF ("_1" or
    // "_out"); the silent extraction of the refinement files is running; an Fo/Fc file is
    // being opened (the reader's "no atoms" message is then left out).
    MATH_MODULE::OneBased<std::array<float, 6>, 2000> ATOM_ADP_ANISO{};
    MATH_MODULE::OneBased<float, 2000> ATOM_ADP_EQUIV{};
    bool ALL_ATOMS_ISOTROPIC = true;
    // The SHELX reader: no atom of the model read last is isotropic (only ever cleared there).
    bool ALL_ATOMS_ANISO = true;
    bool PAT_PRF_OUT = false;
    bool EXTRACT_RES_HKL_QUIET = false;
    bool KEYWORD_OPEN_FCF = false;
    bool operator==(const ModelBlock&) const = default;
};
inline ModelBlock MODEL;
inline std::string& SPACE_GROUP_SYMBOL = MODEL.SPACE_GROUP_SYMBOL;
inline float& WAVELENGTH = MODEL.WAVELENGTH;
inline std::string& MAIN_TITLE = MODEL.MAIN_TITLE;
inline int& NB_ATOM = MODEL.NB_ATOM;
inline MATH_MODULE::OneBased<std::string, 2000>& ATOM_LABEL = MODEL.ATOM_LABEL;
inline MATH_MODULE::OneBased<std::string, 2000>& ATOM_TYP = MODEL.ATOM_TYP;
inline MATH_MODULE::OneBased<std::array<float, 3>, 2000>& ATOM_COORD = MODEL.ATOM_COORD;
inline MATH_MODULE::OneBased<float, 2000>& ATOM_BISO = MODEL.ATOM_BISO;
inline MATH_MODULE::OneBased<float, 2000>& ATOM_UISO = MODEL.ATOM_UISO;
inline MATH_MODULE::OneBased<float, 2000>& ATOM_UEQ = MODEL.ATOM_UEQ;
inline MATH_MODULE::OneBased<float, 2000>& ATOM_OCC = MODEL.ATOM_OCC;
inline MATH_MODULE::OneBased<float, 2000>& ATOM_OCC_PERC = MODEL.ATOM_OCC_PERC;
inline float& OCC_REF_FACTOR = MODEL.OCC_REF_FACTOR;
inline int& OCC_REF_ATOMS = MODEL.OCC_REF_ATOMS;
inline SFAC_RECORD& SFAC = MODEL.SFAC;
inline MATH_MODULE::OneBased<std::string, 2000>& ATOM_ADP_TYPE = MODEL.ATOM_ADP_TYPE;
inline MATH_MODULE::OneBased<float, 1500>& R_VDW = MODEL.R_VDW;
inline int& CIF_FIRST_ATOM = MODEL.CIF_FIRST_ATOM;
inline int& FIRST_ATOM_CIF = MODEL.CIF_FIRST_ATOM;  // first atom the CIF writer's "ATOM" block writes
inline MATH_MODULE::OneBased<std::string, 200>& CAR_SYMOP = MODEL.CAR_SYMOP;
inline bool& KEYWORD_CELL = MODEL.KEYWORD_CELL;
inline bool& KEYWORD_WAVE = MODEL.KEYWORD_WAVE;
inline bool& KEYWORD_SPGR = MODEL.KEYWORD_SPGR;
inline bool& KEYWORD_ZUNIT = MODEL.KEYWORD_ZUNIT;
inline bool& KEYWORD_SFAC_UNIT = MODEL.KEYWORD_SFAC_UNIT;
inline bool& KEYWORD_CONT = MODEL.KEYWORD_CONT;
inline bool& KEYWORD_CHEM = MODEL.KEYWORD_CHEM;
inline bool& KEYWORD_CELL_ESD = MODEL.KEYWORD_CELL_ESD;
inline bool& KEYWORD_ENERGY = MODEL.KEYWORD_ENERGY;
inline bool& KEYWORD_CELL_FILE = MODEL.KEYWORD_CELL_FILE;
inline bool& KEYWORD_CELL_SUMMARY = MODEL.KEYWORD_CELL_SUMMARY;
inline bool& KEYWORD_CELL_P4P = MODEL.KEYWORD_CELL_P4P;
inline bool& KEYWORD_CELL_M50 = MODEL.KEYWORD_CELL_M50;
inline bool& KEYWORD_CELL_CIF = MODEL.KEYWORD_CELL_CIF;
inline bool& KEYWORD_CELL_INS = MODEL.KEYWORD_CELL_INS;
inline bool& KEYWORD_CELL_PCR = MODEL.KEYWORD_CELL_PCR;
inline bool& KEYWORD_CELL_CN = MODEL.KEYWORD_CELL_CN;
inline bool& KEYWORD_CELL_LS = MODEL.KEYWORD_CELL_LS;
inline bool& KEYWORD_CELL_X = MODEL.KEYWORD_CELL_X;
inline bool& KEYWORD_CELL_RMAT = MODEL.KEYWORD_CELL_RMAT;
inline bool& KEYWORD_CELL_RED = MODEL.KEYWORD_CELL_RED;
inline bool& KEYWORD_CELL_SUM = MODEL.KEYWORD_CELL_SUM;
inline bool& KEYWORD_CELL_SCA = MODEL.KEYWORD_CELL_SCA;
inline bool& KEYWORD_CREATE_P4P = MODEL.KEYWORD_CREATE_P4P;
inline bool& KEYWORD_EDIT_P4P = MODEL.KEYWORD_EDIT_P4P;
inline bool& THETA_HKL_DONE = MODEL.THETA_HKL_DONE;
// A cell or a wavelength has just been given: the angles of the loaded reflections belong to
// the ones before, so the next user of theta has CALCUL_THETA compute them again. Every road
// that sets the cell or the wavelength calls it.
inline void reflection_angles_outdated() { MODEL.THETA_HKL_DONE = false; }
inline bool& KEYWORD_SG_INFO = MODEL.KEYWORD_SG_INFO;
inline bool& KEYWORD_SG_ALL = MODEL.KEYWORD_SG_ALL;
inline bool& KEYWORD_SG_EXTI = MODEL.KEYWORD_SG_EXTI;
inline bool& KEYWORD_SG_SUB = MODEL.KEYWORD_SG_SUB;
inline std::string& P4P_FILE_NAME = MODEL.P4P_FILE_NAME;
inline std::string& M50_FILE_NAME = MODEL.M50_FILE_NAME;
inline std::string& CIF_FILE_NAME = MODEL.CIF_FILE_NAME;
inline std::string& INS_FILE_NAME = MODEL.INS_FILE_NAME;
inline std::string& PCR_FILE_NAME = MODEL.PCR_FILE_NAME;
inline std::string& CN_FILE_NAME = MODEL.CN_FILE_NAME;
inline std::string& LS_FILE_NAME = MODEL.LS_FILE_NAME;
inline std::string& X_FILE_NAME = MODEL.X_FILE_NAME;
inline std::string& RMAT_FILE_NAME = MODEL.RMAT_FILE_NAME;
inline std::string& RED_FILE_NAME = MODEL.RED_FILE_NAME;
inline std::string& SUM_FILE_NAME = MODEL.SUM_FILE_NAME;
inline std::string& SCA_FILE_NAME = MODEL.SCA_FILE_NAME;
inline int& NB_ATOMS_TYPE = MODEL.NB_ATOMS_TYPE;
inline float& Z_UNIT = MODEL.Z_UNIT;
inline int& Z_UNIT_INT = MODEL.Z_UNIT_INT;
inline bool& KEYWORD_MU = MODEL.KEYWORD_MU;
inline bool& SPECIES_OK = MODEL.SPECIES_OK;
inline bool& FRIEDIF_CALC = MODEL.FRIEDIF_CALC;
inline bool& P4P_MODE = MODEL.P4P_MODE;
inline bool& ATOMIC_LABEL_DEFINED = MODEL.ATOMIC_LABEL_DEFINED;
inline bool& KEYWORD_SIZE = MODEL.KEYWORD_SIZE;
inline bool& KEYWORD_FILE = MODEL.KEYWORD_FILE;
inline bool& KEYWORD_ACTA = MODEL.KEYWORD_ACTA;
inline bool& WRITE_REF_CIF = MODEL.WRITE_REF_CIF;
inline bool& KEYWORD_READ_INS = MODEL.KEYWORD_READ_INS;
inline bool& KEYWORD_READ_PCR = MODEL.KEYWORD_READ_PCR;
inline bool& KEYWORD_READ_CIF = MODEL.KEYWORD_READ_CIF;
inline bool& KEYWORD_READ_CEL = MODEL.KEYWORD_READ_CEL;
inline bool& KEYWORD_READ_ACE = MODEL.KEYWORD_READ_ACE;
inline std::string& FAILED_STRUCTURE_FILE = MODEL.FAILED_STRUCTURE_FILE;
inline bool& FAILED_BY_TRANSFORMATION = MODEL.FAILED_BY_TRANSFORMATION;
inline bool& ATOMS_OF_THE_OLD_CELL = MODEL.ATOMS_OF_THE_OLD_CELL;
inline OldCellGroup& GROUP_OF_THE_OLD_CELL = MODEL.GROUP_OF_THE_OLD_CELL;
inline float& OLD_CELL_CONTENT_SCALE = MODEL.OLD_CELL_CONTENT_SCALE;
inline std::string& GROUP_OFF_THE_INDICES = MODEL.GROUP_OFF_THE_INDICES;
inline bool& KEYWORD_UPDATE = MODEL.KEYWORD_UPDATE;
inline bool& KEYWORD_RESET = MODEL.KEYWORD_RESET;
inline bool& KEYWORD_WEB = MODEL.KEYWORD_WEB;
inline bool& KEYWORD_WATER_H = MODEL.KEYWORD_WATER_H;
inline bool& KEYWORD_VERSION = MODEL.KEYWORD_VERSION;
inline bool& KEYWORD_SIR = MODEL.KEYWORD_SIR;
inline bool& KEYWORD_WRITE_SUPERCELL = MODEL.KEYWORD_WRITE_SUPERCELL;
inline bool& CART_OPTION = MODEL.CART_OPTION;
inline bool& NEUTRON_RE_OPTION = MODEL.NEUTRON_RE_OPTION;
inline bool& NEUTRON_PLOT_ALL_OPTION = MODEL.NEUTRON_PLOT_ALL_OPTION;
inline bool& DATA_ATOMIC_ALL = MODEL.DATA_ATOMIC_ALL;
inline bool& DATA_ATOMIC_ELECTR_CONFIG = MODEL.DATA_ATOMIC_ELECTR_CONFIG;
inline bool& KEYWORD_READ_LST = MODEL.KEYWORD_READ_LST;
inline bool& KEYWORD_CIF_EXTRACT = MODEL.KEYWORD_CIF_EXTRACT;
inline bool& KEYWORD_ABIN = MODEL.KEYWORD_ABIN;
inline bool& KEYWORD_REMOVE_511 = MODEL.KEYWORD_REMOVE_511;
inline std::string& WEB_ADDRESS = MODEL.WEB_ADDRESS;
inline int& NB_SHANNON_ION = MODEL.NB_SHANNON_ION;
inline CIF_EXTRACT_SECTION_RECORD& CIF_EXTRACT_SECTION = MODEL.CIF_EXTRACT_SECTION;
inline bool& UNKNOWN_CFL_KEYWORD = MODEL.UNKNOWN_CFL_KEYWORD;
inline bool& UNKNOWN_KEYWORD = MODEL.UNKNOWN_KEYWORD;
inline bool& KEYWORD_NO_DETAILS = MODEL.KEYWORD_NO_DETAILS;
inline bool& MAT_INTEGER = MODEL.MAT_INTEGER;
inline float& MAT_DET = MODEL.MAT_DET;
inline MATH_MODULE::Mat3& MAT = MODEL.MAT;
inline bool& KEYWORD_HELP = MODEL.KEYWORD_HELP;
inline bool& KEYWORD_KEY = MODEL.KEYWORD_KEY;
inline bool& KEYWORD_MAN_HTML = MODEL.KEYWORD_MAN_HTML;
inline bool& BROWSE_HTML = MODEL.BROWSE_HTML;
inline bool& KEYWORD_MAN_PDF = MODEL.KEYWORD_MAN_PDF;
inline bool& KEYWORD_REPORT = MODEL.KEYWORD_REPORT;
inline bool& ARG_NEWS = MODEL.ARG_NEWS;
inline bool& ARG_CLA = MODEL.ARG_CLA;
inline bool& ARG_EXTRACT = MODEL.ARG_EXTRACT;
inline bool& ARG_EXTRACT_OLEX = MODEL.ARG_EXTRACT_OLEX;
inline bool& ARG_EXTRACT_CIF = MODEL.ARG_EXTRACT_CIF;
inline bool& ARG_ADD_HKL = MODEL.ARG_ADD_HKL;
inline bool& ARG_GLOBAL_CIF = MODEL.ARG_GLOBAL_CIF;
inline bool& ARG_CIF_BUFFER = MODEL.ARG_CIF_BUFFER;
inline bool& ARG_ARCHIVE_CIF = MODEL.ARG_ARCHIVE_CIF;
inline bool& ARG_CREATE_ARCHIVE = MODEL.ARG_CREATE_ARCHIVE;
inline bool& ARG_SOLVE_TO_INS = MODEL.ARG_SOLVE_TO_INS;
inline bool& ARCHIVE_ON_SCREEN = MODEL.ARCHIVE_ON_SCREEN;
inline bool& SOLVE_ANIS = MODEL.SOLVE_ANIS;
inline bool& SOLVE_FIRST = MODEL.SOLVE_FIRST;
inline std::string& SOLVE_ANIS_TEXT = MODEL.SOLVE_ANIS_TEXT;
inline bool& KEYWORD_SETTING = MODEL.KEYWORD_SETTING;
inline bool& KEYWORD_SET = MODEL.KEYWORD_SET;
inline bool& KEYWORD_SAVE_SETTING = MODEL.KEYWORD_SAVE_SETTING;
inline bool& LIST_SG_MULT = MODEL.LIST_SG_MULT;
inline bool& LIST_SG_ENANTIO = MODEL.LIST_SG_ENANTIO;
inline bool& LIST_SG_CHIRAL = MODEL.LIST_SG_CHIRAL;
inline bool& LIST_SG_POLAR = MODEL.LIST_SG_POLAR;
inline MATH_MODULE::OneBased<bool, 7>& LIST_SG_SYSTEM = MODEL.LIST_SG_SYSTEM;
inline MATH_MODULE::OneBased<bool, 7>& LIST_SG_BRAVAIS = MODEL.LIST_SG_BRAVAIS;
inline MATH_MODULE::OneBased<bool, 2>& LIST_SG_CENTRIC = MODEL.LIST_SG_CENTRIC;
inline MATH_MODULE::OneBased<bool, 14>& LIST_SG_LAUE = MODEL.LIST_SG_LAUE;
inline bool& KEYWORD_HEADER = MODEL.KEYWORD_HEADER;
inline bool& KEYWORD_NIGGLI = MODEL.KEYWORD_NIGGLI;
inline bool& KEYWORD_WRITE_CELL = MODEL.KEYWORD_WRITE_CELL;
inline bool& KEYWORD_WRITE_QVEC = MODEL.KEYWORD_WRITE_QVEC;
inline bool& KEYWORD_WRITE_WAVE = MODEL.KEYWORD_WRITE_WAVE;
inline bool& KEYWORD_WRITE_BEAM = MODEL.KEYWORD_WRITE_BEAM;
inline bool& KEYWORD_WRITE_DEVICE = MODEL.KEYWORD_WRITE_DEVICE;
inline bool& KEYWORD_WRITE_SG = MODEL.KEYWORD_WRITE_SG;
inline bool& KEYWORD_WRITE_Z = MODEL.KEYWORD_WRITE_Z;
inline bool& KEYWORD_LIST_SG = MODEL.KEYWORD_LIST_SG;
inline bool& KEYWORD_MAT = MODEL.KEYWORD_MAT;
inline bool& KEYWORD_LST_MAT = MODEL.KEYWORD_LST_MAT;
inline bool& KEYWORD_LST_MAT_USER = MODEL.KEYWORD_LST_MAT_USER;
inline bool& KEYWORD_TRANSLATION = MODEL.KEYWORD_TRANSLATION;
inline bool& KEYWORD_INSIDE = MODEL.KEYWORD_INSIDE;
inline bool& KEYWORD_LST_ATOMS = MODEL.KEYWORD_LST_ATOMS;
inline bool& KEYWORD_WRITE_ADP = MODEL.KEYWORD_WRITE_ADP;
inline bool& KEYWORD_THERM = MODEL.KEYWORD_THERM;
inline bool& KEYWORD_GEN_HKL = MODEL.KEYWORD_GEN_HKL;
inline bool& KEYWORD_BARY = MODEL.KEYWORD_BARY;
inline bool& KEYWORD_DIFF = MODEL.KEYWORD_DIFF;
inline bool& KEYWORD_CONN = MODEL.KEYWORD_CONN;
inline bool& KEYWORD_STL = MODEL.KEYWORD_STL;
inline bool& KEYWORD_D_HKL = MODEL.KEYWORD_D_HKL;
inline bool& KEYWORD_D_STAR = MODEL.KEYWORD_D_STAR;
inline bool& KEYWORD_Q_HKL = MODEL.KEYWORD_Q_HKL;
inline bool& KEYWORD_THETA = MODEL.KEYWORD_THETA;
inline bool& KEYWORD_2THETA = MODEL.KEYWORD_2THETA;
inline bool& KEYWORD_DIR_ANG = MODEL.KEYWORD_DIR_ANG;
inline bool& KEYWORD_REC_ANG = MODEL.KEYWORD_REC_ANG;
inline bool& KEYWORD_TRICLINIC = MODEL.KEYWORD_TRICLINIC;
inline bool& KEYWORD_MONOCLINIC = MODEL.KEYWORD_MONOCLINIC;
inline bool& KEYWORD_RHOMB_HEX = MODEL.KEYWORD_RHOMB_HEX;
inline bool& KEYWORD_HEX_RHOMB = MODEL.KEYWORD_HEX_RHOMB;
inline bool& KEYWORD_PERMUT = MODEL.KEYWORD_PERMUT;
inline bool& KEYWORD_HEXA_TWIN = MODEL.KEYWORD_HEXA_TWIN;
inline bool& KEYWORD_TWIN_PSEUDO_HEXA = MODEL.KEYWORD_TWIN_PSEUDO_HEXA;
inline bool& KEYWORD_SYST = MODEL.KEYWORD_SYST;
inline bool& KEYWORD_MENDEL = MODEL.KEYWORD_MENDEL;
inline bool& KEYWORD_DATA_NEUTRONS = MODEL.KEYWORD_DATA_NEUTRONS;
inline bool& KEYWORD_DATA_XRAYS = MODEL.KEYWORD_DATA_XRAYS;
inline bool& KEYWORD_DATA_ATOMIC = MODEL.KEYWORD_DATA_ATOMIC;
inline bool& KEYWORD_XRAYS_WAVELENGTH = MODEL.KEYWORD_XRAYS_WAVELENGTH;
inline bool& KEYWORD_PAUSE = MODEL.KEYWORD_PAUSE;
inline bool& KEYWORD_RINT = MODEL.KEYWORD_RINT;
inline bool& KEYWORD_SEARCH_EXTI = MODEL.KEYWORD_SEARCH_EXTI;
inline bool& KEYWORD_SEARCH_SPGR = MODEL.KEYWORD_SEARCH_SPGR;
inline bool& KEYWORD_FIND_HKL = MODEL.KEYWORD_FIND_HKL;
inline bool& KEYWORD_FIND_HKL_LIST = MODEL.KEYWORD_FIND_HKL_LIST;
inline bool& KEYWORD_HKL_POS = MODEL.KEYWORD_HKL_POS;
inline bool& KEYWORD_HKL_NEG = MODEL.KEYWORD_HKL_NEG;
inline bool& KEYWORD_HKL_ABSENT = MODEL.KEYWORD_HKL_ABSENT;
inline bool& KEYWORD_OBV_REV = MODEL.KEYWORD_OBV_REV;
inline bool& KEYWORD_SEARCH_TETRA = MODEL.KEYWORD_SEARCH_TETRA;
inline bool& KEYWORD_SEARCH_MONO = MODEL.KEYWORD_SEARCH_MONO;
inline bool& CALC_VOIDS = MODEL.CALC_VOIDS;
inline bool& DATA_ATOMIC_RADIUS = MODEL.DATA_ATOMIC_RADIUS;
inline bool& DATA_ATOMIC_CR = MODEL.DATA_ATOMIC_CR;
inline bool& DATA_ATOMIC_VDWR = MODEL.DATA_ATOMIC_VDWR;
inline bool& DATA_ATOMIC_VOL = MODEL.DATA_ATOMIC_VOL;
inline bool& DATA_ATOMIC_DENSITY = MODEL.DATA_ATOMIC_DENSITY;
inline bool& DATA_ATOMIC_WGT = MODEL.DATA_ATOMIC_WGT;
inline bool& REF_KCCD = MODEL.REF_KCCD;
inline bool& REF_APEX = MODEL.REF_APEX;
inline bool& REF_D8V = MODEL.REF_D8V;
inline bool& REF_D8V_MO = MODEL.REF_D8V_MO;
inline bool& REF_D8V_CU = MODEL.REF_D8V_CU;
inline bool& REF_X2S = MODEL.REF_X2S;
inline bool& REF_SUPERNOVA = MODEL.REF_SUPERNOVA;
inline bool& REF_XCALIBUR = MODEL.REF_XCALIBUR;
inline bool& REF_EVAL = MODEL.REF_EVAL;
inline bool& REF_DENZO = MODEL.REF_DENZO;
inline bool& REF_SHELX = MODEL.REF_SHELX;
inline bool& REF_SIR = MODEL.REF_SIR;
inline bool& REF_SPF = MODEL.REF_SPF;
inline bool& REF_SADABS = MODEL.REF_SADABS;
inline bool& REF_ABS_CRYSALIS = MODEL.REF_ABS_CRYSALIS;
inline bool& REF_KESTRANE = MODEL.REF_KESTRANE;
inline bool& REF_QUENDRAL = MODEL.REF_QUENDRAL;
inline bool& REF_PLATON = MODEL.REF_PLATON;
inline bool& REF_SQUEEZE = MODEL.REF_SQUEEZE;
inline bool& KEYWORD_BEAM = MODEL.KEYWORD_BEAM;
inline bool& KEYWORD_SYMM = MODEL.KEYWORD_SYMM;
inline bool& KEYWORD_SFAC_HKL = MODEL.KEYWORD_SFAC_HKL;
inline bool& KEYWORD_STAR_K = MODEL.KEYWORD_STAR_K;
inline bool& KEYWORD_SUPERCELL = MODEL.KEYWORD_SUPERCELL;
inline int& NB_HKL = MODEL.NB_HKL;
inline int& NB_SF_HKL = MODEL.NB_SF_HKL;
inline MATH_MODULE::OneBased<MATH_MODULE::Vec3, 500>& H = MODEL.H;
inline MATH_MODULE::OneBased<MATH_MODULE::Vec3, 500>& H_SF_HKL = MODEL.H_SF_HKL;
inline bool& SFAC_HKL_FRIEDEL = MODEL.SFAC_HKL_FRIEDEL;
inline bool& SFAC_HKL_SCAT = MODEL.SFAC_HKL_SCAT;
inline MATH_MODULE::OneBased<float, 3>& QVEC = MODEL.QVEC;
inline bool& KEYWORD_QVEC = MODEL.KEYWORD_QVEC;
inline bool& STAR_K_VQ_OPTION = MODEL.STAR_K_VQ_OPTION;
inline MATH_MODULE::OneBased<int, 3>& SUP_CELL = MODEL.SUP_CELL;
inline bool& SUPERCELL_PCR = MODEL.SUPERCELL_PCR;
inline bool& SUPERCELL_INS = MODEL.SUPERCELL_INS;
inline int& NB_STL_VALUE = MODEL.NB_STL_VALUE;
inline int& NB_DHKL_VALUE = MODEL.NB_DHKL_VALUE;
inline int& NB_DSTAR_VALUE = MODEL.NB_DSTAR_VALUE;
inline int& NB_QHKL_VALUE = MODEL.NB_QHKL_VALUE;
inline int& NB_THETA_VALUE = MODEL.NB_THETA_VALUE;
inline int& NB_TWO_THETA_VALUE = MODEL.NB_TWO_THETA_VALUE;
inline int& NB_MENDEL_ATOM = MODEL.NB_MENDEL_ATOM;
inline int& NB_SHELL = MODEL.NB_SHELL;
inline std::string& SYST_COMMAND = MODEL.SYST_COMMAND;
inline THERM_RECORD& THERM = MODEL.THERM;
inline HKL_LIST_SELECTION_RECORD& HKL_LIST_SELECTION = MODEL.HKL_LIST_SELECTION;
inline bool& INPUT_INS = MODEL.INPUT_INS;
inline bool& INPUT_PCR = MODEL.INPUT_PCR;
inline bool& INPUT_CFL = MODEL.INPUT_CFL;
inline bool& CHECK_OK = MODEL.CHECK_OK;
// The result of the species identification, under its other name (one flag).
inline bool& ATOMIC_IDENTIFICATION_OK = MODEL.SPECIES_OK;
inline bool& CIF_EXTRACT_ON_READ = MODEL.CIF_EXTRACT_ON_READ;
inline bool& BROWSE_LOCAL_FILE = MODEL.BROWSE_LOCAL_FILE;
inline bool& CLA_CREATE_ACE = MODEL.CLA_CREATE_ACE;
inline bool& CLA_CREATE_CEL = MODEL.CLA_CREATE_CEL;
inline bool& CLA_CREATE_CFL = MODEL.CLA_CREATE_CFL;
inline bool& CLA_CREATE_CIF = MODEL.CLA_CREATE_CIF;
inline bool& CLA_CREATE_CIF_PYMOL = MODEL.CLA_CREATE_CIF_PYMOL;
inline bool& CLA_CREATE_FST = MODEL.CLA_CREATE_FST;
inline bool& CLA_CREATE_INS = MODEL.CLA_CREATE_INS;
inline bool& CLA_CREATE_PCR = MODEL.CLA_CREATE_PCR;
inline bool& CLA_CREATE_PAT_PRF = MODEL.CLA_CREATE_PAT_PRF;
inline bool& CLA_CREATE_PAT_PDPF = MODEL.CLA_CREATE_PAT_PDPF;
inline bool& CLA_CREATE_XYZ = MODEL.CLA_CREATE_XYZ;
inline bool& CLA_CREATE_PDB = MODEL.CLA_CREATE_PDB;
inline bool& CLA_CREATE_REPORT_TXT = MODEL.CLA_CREATE_REPORT_TXT;
inline bool& CLA_CREATE_REPORT_LATEX = MODEL.CLA_CREATE_REPORT_LATEX;
inline bool& CLA_CREATE_REPORT_HTML = MODEL.CLA_CREATE_REPORT_HTML;
inline bool& SEARCH_SPGR_CENTRED = MODEL.SEARCH_SPGR_CENTRED;
inline float& MULT_F2_FACTOR = MODEL.MULT_F2_FACTOR;
inline bool& CLA_EXTRACT_RES_HKL = MODEL.CLA_EXTRACT_RES_HKL;
inline bool& CLA_CREATE_FHZ = MODEL.CLA_CREATE_FHZ;
inline bool& CLA_CREATE_REPORT_SUMM = MODEL.CLA_CREATE_REPORT_SUMM;
inline bool& CLA_CREATE_REPORT_VSS = MODEL.CLA_CREATE_REPORT_VSS;
inline bool& EXTRACT_RUNNING = MODEL.EXTRACT_RUNNING;
// The CREATE_PCR options under the names of the settings reader: multi-pattern layout,
// refinement rather than simulation.
inline bool& CREATE_PCR_MP = MODEL.create_pcr_multi_pattern;
inline bool& CREATE_PCR_REF = MODEL.create_pcr_refinement;
inline bool& KEYWORD_HFIX = MODEL.KEYWORD_HFIX;
inline bool& HKL_TYPE_HKL = MODEL.HKL_TYPE_HKL;
inline bool& HKL_TYPE_CIF = MODEL.HKL_TYPE_CIF;
inline bool& HKL_TYPE_KS = MODEL.HKL_TYPE_KS;
inline bool& HKL_TYPE_SCA = MODEL.HKL_TYPE_SCA;
inline bool& HKL_TYPE_RAW = MODEL.HKL_TYPE_RAW;
inline bool& HKL_TYPE_MUL = MODEL.HKL_TYPE_MUL;
inline bool& HKL_TYPE_M91 = MODEL.HKL_TYPE_M91;
inline bool& HKL_TYPE_M95 = MODEL.HKL_TYPE_M95;
inline bool& HKL_TYPE_INT = MODEL.HKL_TYPE_INT;
inline bool& HKL_TYPE_COL = MODEL.HKL_TYPE_COL;
inline bool& HKL_TYPE_FINAL_Y = MODEL.HKL_TYPE_FINAL_Y;
inline bool& HKL_PLOT = MODEL.HKL_PLOT;
inline bool& HKL_PLOT_ISIG = MODEL.HKL_PLOT_ISIG;
inline bool& HKL_NEG_KEEP = MODEL.HKL_NEG_KEEP;
inline bool& HKL_NEG_EXCLUDE = MODEL.HKL_NEG_EXCLUDE;
inline bool& HKL_OUT = MODEL.HKL_OUT;
inline bool& HKL_OUT_MAX = MODEL.HKL_OUT_MAX;
inline bool& HKLF5_MULT_GIVEN = MODEL.HKLF5_MULT_GIVEN;
inline bool& HKL_NORM = MODEL.HKL_NORM;
inline bool& P4P_CREATE = MODEL.P4P_CREATE;
inline bool& P4P_EDIT = MODEL.P4P_EDIT;
inline bool& HKL_FILE_LOADED = MODEL.HKL_FILE_LOADED;
inline bool& HKL_THETA_SORTED = MODEL.HKL_THETA_SORTED;
inline bool& KEYWORD_FILE_HKLF5 = MODEL.KEYWORD_FILE_HKLF5;
inline int& HKL_OUT_STEP = MODEL.HKL_OUT_STEP;
inline int& N_HKL_MAX = MODEL.N_HKL_MAX;
inline int& NB_SORT = MODEL.NB_SORT;
inline bool& KEYWORD_FCF_FILE = MODEL.KEYWORD_FCF_FILE;
inline bool& FCF_PLOT = MODEL.FCF_PLOT;
inline bool& FCF_PLOT_STL = MODEL.FCF_PLOT_STL;
inline bool& FCF_OMIT = MODEL.FCF_OMIT;
inline bool& FCF_OMIT_UPDATE = MODEL.FCF_OMIT_UPDATE;
inline bool& FCF_DETAILS = MODEL.FCF_DETAILS;
inline bool& FCF_CREATE_HKL = MODEL.FCF_CREATE_HKL;
inline bool& FCF_CREATE_HKL_FREE = MODEL.FCF_CREATE_HKL_FREE;
inline bool& KEYWORD_HKL_DIFF = MODEL.KEYWORD_HKL_DIFF;
inline bool& KEYWORD_READ_P4P = MODEL.KEYWORD_READ_P4P;
inline bool& KEYWORD_READ_PDB = MODEL.KEYWORD_READ_PDB;
inline bool& KEYWORD_READ_SEQ = MODEL.KEYWORD_READ_SEQ;
inline bool& KEYWORD_EDIT = MODEL.KEYWORD_EDIT;
inline std::string& EDIT_FILE_NAME = MODEL.EDIT_FILE_NAME;
inline bool& KEYWORD_READ_EXP = MODEL.KEYWORD_READ_EXP;
inline bool& KEYWORD_READ_FACES = MODEL.KEYWORD_READ_FACES;
inline bool& KEYWORD_READ_RES_WGHT = MODEL.KEYWORD_READ_RES_WGHT;
inline bool& KEYWORD_READ_SPF = MODEL.KEYWORD_READ_SPF;
inline bool& KEYWORD_READ_XYZ = MODEL.KEYWORD_READ_XYZ;
inline bool& KEYWORD_READ_TIDY_OUT = MODEL.KEYWORD_READ_TIDY_OUT;
inline bool& KEYWORD_READ_SFRM = MODEL.KEYWORD_READ_SFRM;
inline bool& KEYWORD_READ_NREPORT = MODEL.KEYWORD_READ_NREPORT;
inline bool& CIF_CLEAR = MODEL.CIF_CLEAR;
inline bool& CIF_CRYSTAL_FEATURES = MODEL.CIF_CRYSTAL_FEATURES;
inline bool& INS_Q_PEAKS = MODEL.INS_Q_PEAKS;
inline bool& INS_WGHT = MODEL.INS_WGHT;
inline bool& INS_HFIX = MODEL.INS_HFIX;
inline bool& INS_NO_H = MODEL.INS_NO_H;
inline bool& XYZ_H = MODEL.XYZ_H;
inline bool& XYZ_COMPARE = MODEL.XYZ_COMPARE;
inline bool& NREPORT_BROWSE = MODEL.NREPORT_BROWSE;
inline int& MATRIX_NUMOR = MODEL.MATRIX_NUMOR;
inline std::string& USER_MAT_NAME = MODEL.USER_MAT_NAME;
inline MATH_MODULE::OneBased<float, 4>& TRANSLATION_VECTOR = MODEL.TRANSLATION_VECTOR;
inline MATH_MODULE::Mat3& ORIENT_MATRIX_UB = MODEL.ORIENT_MATRIX_UB;
inline float& DIST_PLUS_INCREMENT = MODEL.DIST_PLUS_INCREMENT;
inline std::string& CONN_NO_SPECIES = MODEL.CONN_NO_SPECIES;
inline int& NB_CIF_DIST = MODEL.NB_CIF_DIST;
inline MATH_MODULE::OneBased<float, 100>& STL_VALUE = MODEL.STL_VALUE;
inline MATH_MODULE::OneBased<float, 100>& DHKL_VALUE = MODEL.DHKL_VALUE;
inline MATH_MODULE::OneBased<float, 100>& DSTAR_VALUE = MODEL.DSTAR_VALUE;
inline MATH_MODULE::OneBased<float, 100>& QHKL_VALUE = MODEL.QHKL_VALUE;
inline MATH_MODULE::OneBased<float, 100>& THETA_VALUE = MODEL.THETA_VALUE;
inline MATH_MODULE::OneBased<float, 100>& TWO_THETA_VALUE = MODEL.TWO_THETA_VALUE;
inline MATH_MODULE::OneBased<float, 100>& DIM_TRANSMISSION = MODEL.DIM_TRANSMISSION;
inline int& NB_DIM_TRANSMISSION = MODEL.NB_DIM_TRANSMISSION;
inline MATH_MODULE::OneBased<float, 3>& SHIFT_2THETA = MODEL.SHIFT_2THETA;
inline int& OBV_REV_TWIN_LAW = MODEL.OBV_REV_TWIN_LAW;
inline int& OBV_REV_MATRIX = MODEL.OBV_REV_TWIN_LAW;  // the same twin law, as the test names it
inline MATH_MODULE::OneBased<float, 3>& MOTOR = MODEL.MOTOR;
inline bool& ECHO_CREATED_FILE = MODEL.ECHO_CREATED_FILE;
inline bool& CREATE_CIF_VIEW = MODEL.CREATE_CIF_VIEW;
inline bool& CREATE_FST_VIEW = MODEL.CREATE_FST_VIEW;
inline bool& CREATE_XYZ_VIEW = MODEL.CREATE_XYZ_VIEW;
inline bool& FST_POLY = MODEL.FST_POLY;
inline bool& FST_MOLE = MODEL.FST_MOLE;
inline bool& FST_NO_H = MODEL.FST_NO_H;
inline bool& FHZ_PCR = MODEL.FHZ_PCR;
inline bool& ATOM_LIST_NO_H = MODEL.ATOM_LIST_NO_H;
inline bool& INS_PURGE = MODEL.INS_PURGE;
inline bool& ATOM_LIST_ISO = MODEL.ATOM_LIST_ISO;
inline bool& INS_ANIS = MODEL.INS_ANIS;
inline bool& INS_SIMU = MODEL.INS_SIMU;
inline bool& INS_FLACK = MODEL.INS_FLACK;
inline bool& CREATE_INS_VIEW = MODEL.CREATE_INS_VIEW;
inline bool& INS_P1 = MODEL.INS_P1;
inline bool& PCR_MPO = MODEL.PCR_MPO;
inline bool& SOLVE_SIR = MODEL.SOLVE_SIR;
inline bool& SOLVE_SXT = MODEL.SOLVE_SXT;
inline bool& SOLVE_SPF = MODEL.SOLVE_SPF;
inline bool& SOLVE_SPF_PROT = MODEL.SOLVE_SPF_PROT;
inline bool& SOLVE_SPF_JANA = MODEL.SOLVE_SPF_JANA;
inline bool& ATOM_LIST_CART = MODEL.ATOM_LIST_CART;
inline bool& ATOM_LIST_IN_A = MODEL.ATOM_LIST_IN_A;
inline bool& ATOM_LIST_ONLY = MODEL.ATOM_LIST_ONLY;
inline bool& WRITE_ADP_DETAILS = MODEL.WRITE_ADP_DETAILS;
inline std::string& ATOM_LIST_ONLY_TYPE = MODEL.ATOM_LIST_ONLY_TYPE;
inline bool& CELL_ESD_KNOWN = MODEL.CELL_ESD_KNOWN;
inline float& RATIO_CRITERIA = MODEL.RATIO_CRITERIA;
inline bool& SEARCH_SPGR_GET = MODEL.SEARCH_SPGR_GET;
inline bool& SEARCH_SPGR_ALL_LATTICES = MODEL.SEARCH_SPGR_ALL_LATTICES;
inline bool& SEARCH_SPGR_ONLY_CENTRED = MODEL.SEARCH_SPGR_ONLY_CENTRED;
inline bool& SEARCH_SPGR_ONLY_CENTRIC = MODEL.SEARCH_SPGR_ONLY_CENTRIC;
inline bool& SEARCH_SPGR_ONLY_ACENTRIC = MODEL.SEARCH_SPGR_ONLY_ACENTRIC;
inline bool& SEARCH_SPGR_ONLY_MONO = MODEL.SEARCH_SPGR_ONLY_MONO;
inline bool& SEARCH_SPGR_RESTRICTED = MODEL.SEARCH_SPGR_RESTRICTED;
inline bool& SEARCH_SPGR_RESTRICTIONS_SET = MODEL.SEARCH_SPGR_RESTRICTIONS_SET;
inline bool& KEYWORD_SEARCH_P3P6 = MODEL.KEYWORD_SEARCH_P3P6;
inline bool& KEYWORD_SEARCH_SYMM = MODEL.KEYWORD_SEARCH_SYMM;
inline bool& SEARCH_SYMM_ALL = MODEL.SEARCH_SYMM_ALL;
inline bool& SEARCH_SYMM_TRICLINIC = MODEL.SEARCH_SYMM_TRICLINIC;
inline MATH_MODULE::OneBased<std::string, 3>& REQUESTED_H_STRING = MODEL.REQUESTED_H_STRING;
inline MATH_MODULE::OneBased<int, 3>& REQUESTED_HKL = MODEL.REQUESTED_HKL;
inline bool& FIND_HKL_PATTERN = MODEL.FIND_HKL_PATTERN;
inline bool& FIND_HKL_EQUIV = MODEL.FIND_HKL_EQUIV;
inline bool& FIND_HKL_FRIEDEL = MODEL.FIND_HKL_FRIEDEL;
inline bool& KEYWORD_EQUIV = MODEL.KEYWORD_EQUIV;
inline bool& KEYWORD_MULT_HKL = MODEL.KEYWORD_MULT_HKL;
inline bool& ABSENT_HKL_ALL = MODEL.ABSENT_HKL_ALL;
inline bool& ABSENT_HKL_OUT = MODEL.ABSENT_HKL_OUT;
inline bool& HKL_NEG_OUT = MODEL.HKL_NEG_OUT;
inline bool& HKL_POS_OUT = MODEL.HKL_POS_OUT;
inline bool& ABSENT_HKL_WRITE = MODEL.ABSENT_HKL_WRITE;
inline bool& HKL_NEG_WRITE = MODEL.HKL_NEG_WRITE;
inline bool& HKL_POS_WRITE = MODEL.HKL_POS_WRITE;
inline bool& KEYWORD_LIST_HKL_FO_MAX = MODEL.KEYWORD_LIST_HKL_FO_MAX;
inline bool& KEYWORD_MERGE = MODEL.KEYWORD_MERGE;
inline bool& KEYWORD_FRIEDEL = MODEL.KEYWORD_FRIEDEL;
inline float& LAST_RINT = MODEL.LAST_RINT;
inline bool& CENTRIC_RINT_PASS = MODEL.CENTRIC_RINT_PASS;
inline MATH_MODULE::OneBased<std::string, 100>& SORT_TYPE = MODEL.SORT_TYPE;
inline MATH_MODULE::OneBased<std::string, 100>& SHELL_TYPE = MODEL.SHELL_TYPE;
inline MATH_MODULE::OneBased<bool, 100>& SORT_PLOT = MODEL.SORT_PLOT;
inline MATH_MODULE::OneBased<bool, 100>& SORT_OUT = MODEL.SORT_OUT;
inline MATH_MODULE::OneBased<bool, 100>& SHELL_PLOT = MODEL.SHELL_PLOT;
inline MATH_MODULE::OneBased<float, 100>& SHELL_MIN = MODEL.SHELL_MIN;
inline MATH_MODULE::OneBased<float, 100>& SHELL_MAX = MODEL.SHELL_MAX;
inline bool& SHELL_MIN_MAX = MODEL.SHELL_MIN_MAX;
inline bool& SHELL_OUT = MODEL.SHELL_OUT;
inline bool& KEYWORD_D_HKL_MAX = MODEL.KEYWORD_D_HKL_MAX;
inline bool& KEYWORD_LIST_HKL_FC_MAX = MODEL.KEYWORD_LIST_HKL_FC_MAX;
inline bool& HKL_2THETA = MODEL.HKL_2THETA;
inline bool& HKL_THETA = MODEL.HKL_THETA;
inline bool& HKL_STL = MODEL.HKL_STL;
inline bool& HKL_D = MODEL.HKL_D;
inline bool& HKL_Q = MODEL.HKL_Q;
inline bool& HKL_LIST_OUT = MODEL.HKL_LIST_OUT;
inline bool& HKL_PM2K = MODEL.HKL_PM2K;
inline bool& PAT_OUTPUT = MODEL.PAT_OUTPUT;
inline bool& CREATE_PAT_OUT = MODEL.CREATE_PAT_OUT;
inline bool& PAT_NORMA = MODEL.PAT_NORMA;
inline float& HKL_RANGE_MIN = MODEL.HKL_RANGE_MIN;
inline float& HKL_RANGE_MAX = MODEL.HKL_RANGE_MAX;
inline int& N_DHKL_MAX = MODEL.N_DHKL_MAX;
inline std::string& SF_MODE = MODEL.SF_MODE;
// The same values under the names of the output, search and reflection keywords.
inline bool& PCR_MULTI_PATTERN = MODEL.create_pcr_multi_pattern;
inline bool& PCR_REFINEMENT = MODEL.create_pcr_refinement;
inline bool& PCR_NO_H = MODEL.create_pcr_no_h;
inline bool& SEARCH_SPGR_ALLOW_CENTRED = MODEL.SEARCH_SPGR_CENTRED;
inline bool& KEYWORD_ABSENT_HKL = MODEL.KEYWORD_HKL_ABSENT;
inline int& RINT_SHELL_NB = OPTIONS.RINT_SHELL_NUMBER;
inline bool& KEYWORD_DIAG = MODEL.KEYWORD_DIAG;
inline bool& KEYWORD_MATMUL = MODEL.KEYWORD_MATMUL;
inline bool& KEYWORD_GET_TRANSF_MAT = MODEL.KEYWORD_GET_TRANSF_MAT;
inline bool& KEYWORD_REDUCE = MODEL.KEYWORD_REDUCE;
inline bool& TRANSF_MAT_FOUND = MODEL.TRANSF_MAT_FOUND;
inline bool& KEYWORD_UB_MAT = MODEL.KEYWORD_UB_MAT;
inline bool& UB_FROM_CIF = MODEL.UB_FROM_CIF;
inline bool& UB_CIF_COMPLETE = MODEL.UB_CIF_COMPLETE;
inline bool& KEYWORD_CREATE_HKLF5 = MODEL.KEYWORD_CREATE_HKLF5;
inline bool& HKLF5_OUT = MODEL.HKLF5_OUT;
inline bool& HKLF5_ANA = MODEL.HKLF5_ANA;
inline bool& HKLF5_ANA_OUT = MODEL.HKLF5_ANA_OUT;
inline bool& HKLF5_NOR = MODEL.HKLF5_NOR;
inline bool& HKLF5_ONLY_1 = MODEL.HKLF5_ONLY_1;
inline bool& KEYWORD_DIST_MULT = MODEL.KEYWORD_DIST_MULT;
inline bool& KEYWORD_DIST_NEW = MODEL.KEYWORD_DIST_NEW;
inline bool& KEYWORD_DIST_PLUS = MODEL.KEYWORD_DIST_PLUS;
inline bool& KEYWORD_DIST_DHA = MODEL.KEYWORD_DIST_DHA;
inline bool& KEYWORD_DIST_COL = MODEL.KEYWORD_DIST_COL;
inline bool& KEYWORD_CREATE_CLONE = MODEL.KEYWORD_CREATE_CLONE;
inline bool& CONN_ALL = MODEL.CONN_ALL;
inline bool& CONN_ALL_X = MODEL.CONN_ALL_X;
inline bool& CONN_ONLY_X = MODEL.CONN_ONLY_X;
inline bool& CONN_SELF = MODEL.CONN_SELF;
inline bool& CONN_ANG = MODEL.CONN_ANG;
inline bool& CONN_CONDENSED = MODEL.CONN_CONDENSED;
inline bool& CONN_NO_X = MODEL.CONN_NO_X;
inline bool& CONN_BD = MODEL.CONN_BD;
inline bool& CONN_BVS = MODEL.CONN_BVS;
inline bool& CONN_BVS_SUMM = MODEL.CONN_BVS_SUMM;
inline bool& CONN_SHAPE = MODEL.CONN_SHAPE;
inline bool& CONN_VOL = MODEL.CONN_VOL;
inline bool& CONN_WITH_LIGAND = MODEL.CONN_WITH_LIGAND;
inline bool& KEYWORD_PLANE = MODEL.KEYWORD_PLANE;
inline bool& KEYWORD_TRANSMISSION = MODEL.KEYWORD_TRANSMISSION;
inline bool& KEYWORD_SHIFT_2TH = MODEL.KEYWORD_SHIFT_2TH;
inline bool& SHIFT_2TH_GIVEN = MODEL.SHIFT_2TH_GIVEN;
inline bool& KEYWORD_THERM_SHELX = MODEL.KEYWORD_THERM_SHELX;
inline bool& BARY_ALL = MODEL.BARY_ALL;
inline bool& BARY_NO_H = MODEL.BARY_NO_H;
inline bool& KEYWORD_TOLMAN_CONE_ANGLE = MODEL.KEYWORD_TOLMAN_CONE_ANGLE;
inline bool& R_VDW_GIVEN = MODEL.R_VDW_GIVEN;
inline bool& WRITE_SPG_INFO = MODEL.WRITE_SPG_INFO;
inline bool& WRITE_SPG_INFO_FULL = MODEL.WRITE_SPG_INFO_FULL;
inline bool& WRITE_SPG_EXTI = MODEL.WRITE_SPG_EXTI;
inline bool& WRITE_SPG_SUBGROUPS = MODEL.WRITE_SPG_SUBGROUPS;
inline bool& WRITE_SPG_WYCKOFF = MODEL.WRITE_SPG_WYCKOFF;
inline bool& KEYWORD_SO_XXX = MODEL.KEYWORD_SO_XXX;
inline bool& KEYWORD_WRITE_SYM_OP = MODEL.KEYWORD_WRITE_SYM_OP;
inline bool& SYM_OP_CONDENSED = MODEL.SYM_OP_CONDENSED;
inline bool& SYM_OP_SHELX = MODEL.SYM_OP_SHELX;
inline bool& SYM_OP_SHELX_1 = MODEL.SYM_OP_SHELX_1;
inline bool& SYM_OP_SPF = MODEL.SYM_OP_SPF;
inline bool& SYM_OP_SPF_X = MODEL.SYM_OP_SPF_X;
inline bool& SYM_OP_ONE_LINE = MODEL.SYM_OP_ONE_LINE;
inline bool& KEYWORD_APPLY_OP = MODEL.KEYWORD_APPLY_OP;
inline bool& APPLY_OP_P1 = MODEL.APPLY_OP_P1;
inline bool& KEYWORD_SITE_INFO = MODEL.KEYWORD_SITE_INFO;
inline bool& SITE_INFO_ALL = MODEL.SITE_INFO_ALL;
inline bool& SITE_INFO_PCR = MODEL.SITE_INFO_PCR;
inline bool& SITE_INFO_PCR_MAG = MODEL.SITE_INFO_PCR_MAG;
inline int& NB_ATOM_ORBIT = MODEL.NB_ATOM_ORBIT;
inline std::vector<MATH_MODULE::Vec3>& ATOM_ORBIT_COORD = MODEL.ATOM_ORBIT_COORD;
inline std::vector<std::string>& ATOM_ORBIT_LABEL = MODEL.ATOM_ORBIT_LABEL;
inline std::vector<std::string>& ATOM_ORBIT_TYP = MODEL.ATOM_ORBIT_TYP;
inline std::vector<float>& ATOM_ORBIT_BISO = MODEL.ATOM_ORBIT_BISO;
inline std::vector<float>& ATOM_ORBIT_OCC_PERC = MODEL.ATOM_ORBIT_OCC_PERC;
inline bool& KEYWORD_FORMAL_CHARGES = MODEL.KEYWORD_FORMAL_CHARGES;
// The same values under the names of the matrix, distance and connectivity keywords.
inline bool& update_parameters = OPTIONS.Update_parameters;
inline std::string& REDUCE_LATTICE = MODEL.reduce_lattice;
inline float& DIST_MULT_FACTOR = SWITCHES.DIST_MULT_COEF;
inline float& DIST_DHA_H = SWITCHES.DIST_DHA_VALUE;
inline float& d_min_A = OPTIONS.D_MIN_A;
inline float& d_max_A = OPTIONS.D_MAX_A;
inline float& CONN_DIST_MIN = OPTIONS.CONN_DMIN;
inline float& CONN_DIST_MAX = OPTIONS.CONN_DMAX;
inline std::string& CONN_LABEL = SWITCHES.CONN_ATOM_LABEL;
inline std::string& CONN_SPECIES_X = SWITCHES.CONN_ATOM_SPECIES;
inline std::string& CONN_LIGAND_L = SWITCHES.conn_ligand;
// The same switches under the names of the command keywords.
inline bool& XYZ_SORT = MODEL.read_xyz_sort;
inline bool& SFRM_FULL_HEADER = MODEL.read_sfrm_long_header;
inline float& HKLF5_MULT = MODEL.MULT_F2_FACTOR;
inline std::string& DEFAULT_HKL_FORMAT = OPTIONS.HKL_FORMAT_DEFAULT;
inline std::string& KS_HKL_FORMAT = OPTIONS.HKL_FORMAT_KS;
inline bool& HKL_FREE = OPTIONS.FREE_FORMAT;
inline bool& HKL_SEMIFREE = OPTIONS.SEMIFREE_FORMAT;
inline bool& HKL_STATISTICS = OPTIONS.hkl_statistics;

// The create-file flags that INIT_CREATE clears, and nothing else: the settings-level set
// (section [COMMAND LINE ARGUMENTS]) and the keyword-level set (CREATE_ keywords).
struct CreateFlags {
    bool create_ACE = false, create_CEL = false, create_CFL = false, create_CIF = false,
         create_FST = false, create_FHZ = false, create_CIF_PYMOL = false, create_INS = false,
         create_PCR = false, create_PAT_PRF = false, create_PAT_PDPF = false,
         create_XYZ = false, create_PDB = false, create_report_TXT = false,
         create_report_SUMM = false, create_report_VSS = false, create_report_LATEX = false,
         create_report_HTML = false;
    bool extract_RES_HKL = false, KEYWORD_CREATE_ACE = false, KEYWORD_CREATE_CEL = false,
         KEYWORD_CREATE_CFL = false, KEYWORD_CREATE_CIF = false, KEYWORD_CREATE_FST = false,
         KEYWORD_CREATE_FHZ = false, KEYWORD_CREATE_PAT_PRF = false,
         KEYWORD_CREATE_PAT_PDPF = false, KEYWORD_CREATE_PCR = false,
         KEYWORD_CREATE_INS = false, KEYWORD_CREATE_XYZ = false, KEYWORD_CREATE_PDB = false,
         KEYWORD_CREATE_TIDY = false, KEYWORD_CREATE_SOLVE = false,
         KEYWORD_CREATE_REPORT_TXT = false, KEYWORD_CREATE_REPORT_SUMM = false,
         KEYWORD_CREATE_REPORT_VSS = false, KEYWORD_CREATE_REPORT_LATEX = false,
         KEYWORD_CREATE_REPORT_HTML = false;
    bool operator==(const CreateFlags&) const = default;
};
inline CreateFlags CREATE_FLAGS;
inline bool& create_ACE = CREATE_FLAGS.create_ACE;
inline bool& create_CEL = CREATE_FLAGS.create_CEL;
inline bool& create_CFL = CREATE_FLAGS.create_CFL;
inline bool& create_CIF = CREATE_FLAGS.create_CIF;
inline bool& create_FST = CREATE_FLAGS.create_FST;
inline bool& create_FHZ = CREATE_FLAGS.create_FHZ;
inline bool& create_CIF_PYMOL = CREATE_FLAGS.create_CIF_PYMOL;
inline bool& create_INS = CREATE_FLAGS.create_INS;
inline bool& create_PCR = CREATE_FLAGS.create_PCR;
inline bool& create_PAT_PRF = CREATE_FLAGS.create_PAT_PRF;
inline bool& create_PAT_PDPF = CREATE_FLAGS.create_PAT_PDPF;
inline bool& create_XYZ = CREATE_FLAGS.create_XYZ;
inline bool& create_PDB = CREATE_FLAGS.create_PDB;
inline bool& create_report_TXT = CREATE_FLAGS.create_report_TXT;
inline bool& create_report_SUMM = CREATE_FLAGS.create_report_SUMM;
inline bool& create_report_VSS = CREATE_FLAGS.create_report_VSS;
inline bool& create_report_LATEX = CREATE_FLAGS.create_report_LATEX;
inline bool& create_report_HTML = CREATE_FLAGS.create_report_HTML;
inline bool& extract_RES_HKL = CREATE_FLAGS.extract_RES_HKL;
inline bool& KEYWORD_CREATE_ACE = CREATE_FLAGS.KEYWORD_CREATE_ACE;
inline bool& KEYWORD_CREATE_CEL = CREATE_FLAGS.KEYWORD_CREATE_CEL;
inline bool& KEYWORD_CREATE_CFL = CREATE_FLAGS.KEYWORD_CREATE_CFL;
inline bool& KEYWORD_CREATE_CIF = CREATE_FLAGS.KEYWORD_CREATE_CIF;
inline bool& KEYWORD_CREATE_FST = CREATE_FLAGS.KEYWORD_CREATE_FST;
inline bool& KEYWORD_CREATE_FHZ = CREATE_FLAGS.KEYWORD_CREATE_FHZ;
inline bool& KEYWORD_CREATE_PAT_PRF = CREATE_FLAGS.KEYWORD_CREATE_PAT_PRF;
inline bool& KEYWORD_CREATE_PAT_PDPF = CREATE_FLAGS.KEYWORD_CREATE_PAT_PDPF;
inline bool& KEYWORD_CREATE_PCR = CREATE_FLAGS.KEYWORD_CREATE_PCR;
inline bool& KEYWORD_CREATE_INS = CREATE_FLAGS.KEYWORD_CREATE_INS;
inline bool& KEYWORD_CREATE_XYZ = CREATE_FLAGS.KEYWORD_CREATE_XYZ;
inline bool& KEYWORD_CREATE_PDB = CREATE_FLAGS.KEYWORD_CREATE_PDB;
inline bool& KEYWORD_CREATE_TIDY = CREATE_FLAGS.KEYWORD_CREATE_TIDY;
inline bool& KEYWORD_CREATE_SOLVE = CREATE_FLAGS.KEYWORD_CREATE_SOLVE;
inline bool& KEYWORD_CREATE_REPORT_TXT = CREATE_FLAGS.KEYWORD_CREATE_REPORT_TXT;
inline bool& KEYWORD_CREATE_REPORT_SUMM = CREATE_FLAGS.KEYWORD_CREATE_REPORT_SUMM;
inline bool& KEYWORD_CREATE_REPORT_VSS = CREATE_FLAGS.KEYWORD_CREATE_REPORT_VSS;
inline bool& KEYWORD_CREATE_REPORT_LATEX = CREATE_FLAGS.KEYWORD_CREATE_REPORT_LATEX;
inline bool& KEYWORD_CREATE_REPORT_HTML = CREATE_FLAGS.KEYWORD_CREATE_REPORT_HTML;

// ---- Block 8: CIF descriptions, citation texts, last keyword state, keyword table -------

// A diffractometer description as written into CIFs (256-character texts).
struct CIF_DEVICE_RECORD {
    // Read group: as found in a CIF that is read.
    std::string diffracto_device_type;
    std::string diffracto_radiation_type;
    std::string diffracto_radiation_source;
    std::string diffracto_radiation_wavelength;
    std::string diffracto_radiation_probe;
    std::string diffracto_radiation_monochromator;
    std::string diffracto_temperature;
    // _diffrn_ambient_temperature as the structural report read it ("?" when absent).
    std::string diffrn_ambient_temperature = "?";
    // Written group.
    std::string diffrn_source;
    std::string diffrn_source_type;
    std::string diffrn_source_current;
    std::string diffrn_source_voltage;
    std::string diffrn_source_power;
    std::string diffrn_source_target;
    std::string diffrn_radiation_wavelength;
    std::string diffrn_radiation_type;
    std::string diffrn_radiation_source;
    std::string diffrn_radiation_monochromator;
    std::string diffrn_radiation_collimation;
    std::string diffrn_radiation_probe;
    std::string diffrn_measurement_device;
    std::string diffrn_measurement_device_type;
    std::string diffrn_measurement_method;
    std::string diffrn_measurement_specimen_support;
    std::string diffrn_detector;
    std::string diffrn_detector_type;
    std::string diffrn_detector_area_resol_mean;
    std::string computing_data_collection;
    std::string computing_cell_refinement;
    MATH_MODULE::OneBased<std::string, 10> COMPUTING_DATA_COLLECTION_STRING;
    MATH_MODULE::OneBased<std::string, 10> COMPUTING_CELL_REFINEMENT_STRING;
    int NB_COMPUTING_DATA_COLLECTION = 0;
    int NB_COMPUTING_CELL_REFINEMENT = 0;
    std::string computing_data_reduction;
    std::string computing_structure_solution;
    std::string computing_structure_refinement;
    std::string computing_molecular_graphics;
    MATH_MODULE::OneBased<std::string, 2> computing_publication_material;
    bool operator==(const CIF_DEVICE_RECORD&) const = default;
};

// The CIF items of the experiment and refinement description (256-character texts, "?"
// until read) and the symmetry-operator texts. The CIF readers and writers add their
// items here, each with the start value "?".
struct CIF_PARAMETER_RECORD {
    MATH_MODULE::OneBased<std::string, 192> SYM_OP = MIRVANTE_MODULE::filled_text<192>("?");
    // The operator loop of the refinement CIF carried a _space_group_symop_id column (set
    // only while an archive is built).
    bool space_group_symop_id = false;
    // That column's ids, as the refinement CIF gives them (the symmetry codes name them).
    std::vector<std::string> symop_ids;
    // _atom_sites_solution_primary and _atom_sites_solution_secondary.
    std::string atom_sites_solution_primary = "direct";
    std::string atom_sites_solution_secondary = "difmap";
    std::string sample_ID = "?";                     // the sample identifier (first item)
    std::string audit_creation_date = "?";
    std::string cell_measurement_temperature = "?";
    std::string chemical_formula_sum = "?";          // "?" when the CIF gives none
    std::string chemical_formula_moiety = "?";       // the publication text's formula
    std::string chemical_name_mineral = "?";
    std::string database_code_ICSD = "?";
    // Items the structural report reads from the archive CIF (and the moiety formula above).
    std::string space_group_name_H_M_alt = "?";
    std::string space_group_crystal_system = "?";
    std::string exptl_crystal_colour = "?";
    std::string exptl_crystal_size_min = "?";
    std::string exptl_crystal_size_mid = "?";
    std::string exptl_crystal_size_max = "?";
    std::string cell_measurement_reflns_used = "?";
    std::string cell_measurement_theta_min = "?";
    std::string cell_measurement_theta_max = "?";
    std::string exptl_absorpt_correction_T_min = "?";
    std::string exptl_absorpt_correction_T_max = "?";
    // The experiment and refinement items of a structure CIF (READ_CIF_INPUT_FILE_VQ), each
    // named by its item ("/" written "_"), and the lines of "_refine_ls_abs_structure_details"
    // (a one-line value, or a text field with its ";" lines) with their count.
    std::string cell_length_a = "?";
    std::string cell_length_b = "?";
    std::string cell_length_c = "?";
    std::string cell_angle_alpha = "?";
    std::string cell_angle_beta = "?";
    std::string cell_angle_gamma = "?";
    std::string cell_volume = "?";
    std::string cell_formula_units_Z = "?";
    std::string chemical_formula_weight = "?";
    std::string audit_creation_method = "?";
    std::string exptl_absorpt_coefficient_mu = "?";
    std::string diffrn_reflns_av_R_equivalents = "?";
    std::string diffrn_reflns_av_sigmaI_netI = "?";
    std::string diffrn_reflns_av_unetI_netI = "?";
    std::string diffrn_reflns_number = "?";
    std::string diffrn_reflns_limit_h_min = "?";
    std::string diffrn_reflns_limit_h_max = "?";
    std::string diffrn_reflns_limit_k_min = "?";
    std::string diffrn_reflns_limit_k_max = "?";
    std::string diffrn_reflns_limit_l_min = "?";
    std::string diffrn_reflns_limit_l_max = "?";
    std::string diffrn_reflns_theta_min = "?";
    std::string diffrn_reflns_theta_max = "?";
    std::string diffrn_reflns_theta_full = "?";
    std::string diffrn_measured_fraction_theta_full = "?";
    std::string diffrn_measured_fraction_theta_max = "?";
    std::string reflns_number_total = "?";
    std::string reflns_number_gt = "?";
    std::string reflns_Friedel_coverage = "?";
    std::string reflns_Friedel_fraction_full = "?";
    std::string reflns_Friedel_fraction_max = "?";
    std::string atom_sites_solution_hydrogens = "?";
    std::string refine_ls_hydrogen_treatment = "?";
    // The hydrogen treatment the structural report and the publication texts test for
    // "mixed" (set by the archive completion and the report's reading of the archive).
    std::string report_hydrogen_treatment = "?";
    std::string refine_ls_weighting_details = "?";
    std::string refine_ls_extinction_method = "?";
    std::string refine_ls_extinction_coef = "?";
    std::string refine_ls_R_I_factor = "?";
    std::string refine_ls_number_reflns = "?";
    std::string refine_ls_number_parameters = "?";
    std::string refine_ls_number_restraints = "?";
    std::string refine_ls_R_factor_all = "?";
    std::string refine_ls_R_factor_gt = "?";
    std::string refine_ls_wR_factor_ref = "?";
    std::string refine_ls_wR_factor_gt = "?";
    std::string refine_ls_goodness_of_fit_ref = "?";
    std::string refine_ls_restrained_S_all = "?";
    std::string refine_ls_shift_su_max = "?";
    std::string refine_ls_shift_su_mean = "?";
    std::string refine_ls_abs_structure_Flack = "?";
    std::string refine_diff_density_max = "?";
    std::string refine_diff_density_min = "?";
    std::string refine_diff_density_rms = "?";
    std::string shelx_res_checksum = "?";
    std::string shelx_hkl_checksum = "?";
    std::string shelx_fab_checksum = "?";
    MATH_MODULE::OneBased<std::string, 5> ABS_STRUCTURE_DETAILS = MIRVANTE_MODULE::filled_text<5>("?");
    int ABS_STRUCTURE_DETAILS_NB = 1;
    bool operator==(const CIF_PARAMETER_RECORD&) const = default;
};

// The four cell-measurement items and the settings' temperature and wavelength texts
// (64 characters).
struct CIF_CELL_MEASUREMENT_RECORD {
    std::string theta_min = "?";
    std::string theta_max = "?";
    std::string reflns_used = "?";
    std::string temperature = "?";
    std::string wavelength = "?";
    bool operator==(const CIF_CELL_MEASUREMENT_RECORD&) const = default;
};

// The CrysAlisPro absorption-correction texts (80 characters).
struct CRYSALIS_ABSORPTION_RECORD {
    std::string correction_type_line;
    MATH_MODULE::OneBased<std::string, 6> DETAILS;
    bool operator==(const CRYSALIS_ABSORPTION_RECORD&) const = default;
};

// The crystal: sizes in mm, faces, descriptive texts (32 characters).
struct CRYSTAL_RECORD {
    std::string CRYSTAL_DESCRIPTION = "?";
    std::string CRYSTAL_COLOUR = "?";
    MATH_MODULE::OneBased<std::string, 4> other_text = MIRVANTE_MODULE::filled_text<4>("?");
    std::array<float, 3> SIZE{};
    // SIZE sorted (GET_CRYSTAL_SIZE_MIN_MAX), its product (cubic mm) and the radius of the
    // sphere of that volume (CRYSTAL_VOLUME_CALCULATION). The largest size is the design's
    // SIZE_MAX, a name the C library takes for a macro.
    float SIZE_MIN = 0.0f, SIZE_MAXIMUM = 0.0f, SIZE_MID = 0.0f;
    float VOLUME = 0.0f, EQUIV_RADIUS = 0.0f;
    int NB_FACE = 0;
    MATH_MODULE::OneBased<std::string, 100> FACE_LINE = MIRVANTE_MODULE::filled_text<100>("?");  // 256
    MATH_MODULE::OneBased<std::array<int, 3>, 100> FACE_INDEX{};
    MATH_MODULE::OneBased<float, 100> FACE_DISTANCE{};
    std::array<float, 2> MOSAICITY = {-1.0f, -1.0f};
    float other_value = -1.0f;
    std::array<float, 3> TRANSMISSION{};
    // The density and F(000) texts of a structure CIF (32 characters).
    std::string exptl_crystal_density_meas = "?";
    std::string exptl_crystal_density_diffrn = "?";
    std::string exptl_crystal_density_method = "?";
    std::string exptl_crystal_F_000 = "?";
    bool operator==(const CRYSTAL_RECORD&) const = default;
};

// The formula unit.
struct MOLECULE_RECORD {
    std::string INPUT_FORMULA = "?";  // 64: as typed
    std::string FORMULA = "?";        // 64: as checked
    std::string FORMULA_SAVE = "?";   // 64: saved copy
    std::string COMMON_NAME;          // 64: the name of a P4P TITLE line
    std::string CONTENT = "?";        // 256: cell content
    float WEIGHT = 0.0f;
    // WEIGHT was worked out from the content (MOLECULAR_WEIGHT): a content whose species all
    // cancel weighs nothing and is worked out all the same.
    bool WEIGHT_WORKED_OUT = false;
    float DENSITY = 0.0f;
    int NB_ELECTRONS = 0;
    int Z_UNIT = 1;                   // formula units per cell
    int p4p_integer = 4;              // molecular-weight routine and P4P reader
    std::string text_64 = "?";
    bool operator==(const MOLECULE_RECORD&) const = default;
};

struct LastStateBlock {
    // Experiment-description CIF blocks.
    CIF_DEVICE_RECORD CIF_PARAMETER_DEVICE;
    CIF_PARAMETER_RECORD CIF_PARAMETER;
    // Presets, never changed after start-up.
    CIF_DEVICE_RECORD CIF_parameter_DEVICE_APEX, CIF_parameter_DEVICE_KCCD,
        CIF_parameter_DEVICE_SUPERNOVA, CIF_parameter_DEVICE_X2S, CIF_parameter_DEVICE_SYNERGY,
        CIF_parameter_DEVICE_XCALIBUR, CIF_parameter_DEVICE_D8V_CU, CIF_parameter_DEVICE_D8V_MO,
        CIF_parameter_DEVICE_D8V_AG, CIF_parameter_DEVICE_D8V, CIF_parameter_DEVICE_CAD4,
        CIF_parameter_DEVICE_STOE;
    // Citation texts of methods.
    CRYSALIS_ABSORPTION_RECORD CRYSALIS_ABSORPTION;
    MATH_MODULE::OneBased<std::string, 3> COMPUTING_EVAL;  // 80
    MATH_MODULE::OneBased<std::string, 3> REPORT_DOI;      // references [3], [4], [5] of the report
    // Switches and values of the last block.
    bool INCLUDE_SQUEEZE = true;
    bool DETAILS_ON_SCREEN = true;
    bool MESSAGES_ON_SCREEN = true;
    bool BEAM_X_RAYS = true;
    bool BEAM_NEUTRONS = false;
    bool BEAM_SYNCHROTRON = false;
    bool BEAM_ELECTRONS = false;
    std::string BEAM_TYPE = "x-rays";  // 32
    float BEAM_ENERGY = -999.0f;
    std::string NEWS_YEAR = "all";     // 4
    int obv_rev_option = 1;
    bool therm_adp_switch = true;
    MOLECULE_RECORD MOLECULE;
    MATH_MODULE::OneBased<float, 2000> STO = [] {
        MATH_MODULE::OneBased<float, 2000> s{};
        s(1) = 1.0f;
        return s;
    }();
    int INS_SFAC_NUMBER = 1;
    MATH_MODULE::OneBased<int, 100> SORT_OUT_N = MIRVANTE_MODULE::filled<int, 100>(1);
    int OUT_N = 1;
    int conn_count_limit = 2000;
    int conn_count = 0;
    std::array<float, 2> SEARCH_MONO_CRITERIA{2.5f, 0.2f};
    std::array<float, 3> SEARCH_TETRA_CRITERIA{0.5f, 2.5f, 0.2f};
    std::array<float, 2> SEARCH_P3P6_CRITERIA{0.2f, 10.0f};
    std::array<float, 2> SEARCH_SYMM_CRITERIA{0.5f, 10.0f};
    float BAD_RINT_CRITERIA = 25.0f;
    float COMPLETENESS_C1 = -99.0f;
    float COMPLETENESS_C2 = -99.0f;
    std::string SG_C = "?";   // 20
    std::string SG_AC = "?";  // 20
    float REF_OVERLAP_CRITERIA = 0.1f;
    UNIT_CELL_RECORD UNIT_CELL;
    CRYSTAL_RECORD CRYSTAL;
    std::string CRYSTAL_SYSTEM = "?";  // 16
    CIF_CELL_MEASUREMENT_RECORD CIF_CELL_MEASUREMENT;
    bool UB_MATRIX_KNOWN = false;
    // The lines of the "_diffrn_measurement_details" text field of a data-collection CIF,
    // both ";" lines included: line k is DIFFRN_SCAN_LINES(k), for k = 1 to
    // DIFFRN_SCAN_LINES_NB. The store grows with the field, so a long field is never cut.
    MIRVANTE_MODULE::GrowingTexts DIFFRN_SCAN_LINES;
    int DIFFRN_SCAN_LINES_NB = 0;
    // The data are twinned, and their refinement used a non-split (HKLF 4) reflection file:
    // the archive builder sets both from its twinning test, the import-CIF writer together.
    bool TWINNED_DATA = false;
    bool HKLF4_DATA = false;
    int NB_SYMM_OP = 0;
    MATH_MODULE::OneBased<MATH_MODULE::Mat3, 200> SYMM_OP_ROT{};
    MATH_MODULE::OneBased<MATH_MODULE::Vec3, 200> SYMM_OP_TRANS{};
    // The x, y and z texts of each operator: SYMM_OP_STRING(n)(i), 12 characters each.
    MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 3>, 200> SYMM_OP_STRING{};
    bool SYMM_OP_AS_TEXT = false;
    bool SYMM_OP_AS_MATRIX = false;
    // Comment frames of CIF files (80 characters).
    std::string CIF_SEP_LINE = std::string(1, '#').append(78, '-').append(1, '#');
    std::string CIF_HASH_LINE = std::string(80, '#');
    std::string CIF_BLANK_LINE = std::string(1, '#').append(78, ' ').append(1, '#');
    std::string CIF_DOT_LINE = std::string(1, '#').append(78, '.').append(1, '#');
    // Store of the solvent-masking results.
    // The lines of the results file, each cut to 256 characters, as many as the file holds.
    MIRVANTE_MODULE::GrowingTexts SQUEEZE_FILE_LINES;
    int SQUEEZE_FILE_LINES_NB = 0;
    bool SQUEEZE_APPLIED = false;
    int SQUEEZE_UNIT = 61;
    std::string SQUEEZE_FILE_NAME = "platon.sqf";
    std::string squeeze_volume_text = "?";
    std::string squeeze_electrons_text = "?";
    float SOLVENT_VOLUME = 0.0f;
    float SOLVENT_ELECTRONS = 0.0f;
    // Keyword flags of the last block (all false).
    bool KEYWORD_CREATE_CIF_PYMOL = false;
    bool SEARCH_SG_ONLY_MONO = false;
    bool RINT_CENTRIC = false;
    bool RINT_MISSING_REFLECTIONS = false;
    bool RINT_SHELL = false;
    // The settings value of SEARCH_SG_ONLY_MONO, which the MONO option of the search takes over.
    bool SEARCH_SG_ONLY_MONO_INI = false;
    bool operator==(const LastStateBlock&) const = default;
};
inline LastStateBlock LAST_STATE;
inline CIF_DEVICE_RECORD& CIF_PARAMETER_DEVICE = LAST_STATE.CIF_PARAMETER_DEVICE;
inline CIF_PARAMETER_RECORD& CIF_PARAMETER = LAST_STATE.CIF_PARAMETER;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_APEX = LAST_STATE.CIF_parameter_DEVICE_APEX;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_KCCD = LAST_STATE.CIF_parameter_DEVICE_KCCD;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_SUPERNOVA = LAST_STATE.CIF_parameter_DEVICE_SUPERNOVA;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_X2S = LAST_STATE.CIF_parameter_DEVICE_X2S;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_SYNERGY = LAST_STATE.CIF_parameter_DEVICE_SYNERGY;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_XCALIBUR = LAST_STATE.CIF_parameter_DEVICE_XCALIBUR;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_D8V_CU = LAST_STATE.CIF_parameter_DEVICE_D8V_CU;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_D8V_MO = LAST_STATE.CIF_parameter_DEVICE_D8V_MO;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_D8V_AG = LAST_STATE.CIF_parameter_DEVICE_D8V_AG;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_D8V = LAST_STATE.CIF_parameter_DEVICE_D8V;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_CAD4 = LAST_STATE.CIF_parameter_DEVICE_CAD4;
inline CIF_DEVICE_RECORD& CIF_parameter_DEVICE_STOE = LAST_STATE.CIF_parameter_DEVICE_STOE;
inline CRYSALIS_ABSORPTION_RECORD& CRYSALIS_ABSORPTION = LAST_STATE.CRYSALIS_ABSORPTION;
inline MATH_MODULE::OneBased<std::string, 3>& COMPUTING_EVAL = LAST_STATE.COMPUTING_EVAL;
inline MATH_MODULE::OneBased<std::string, 3>& REPORT_DOI = LAST_STATE.REPORT_DOI;
inline bool& INCLUDE_SQUEEZE = LAST_STATE.INCLUDE_SQUEEZE;
inline bool& DETAILS_ON_SCREEN = LAST_STATE.DETAILS_ON_SCREEN;
inline bool& MESSAGES_ON_SCREEN = LAST_STATE.MESSAGES_ON_SCREEN;
inline bool& BEAM_X_RAYS = LAST_STATE.BEAM_X_RAYS;
inline bool& BEAM_NEUTRONS = LAST_STATE.BEAM_NEUTRONS;
inline bool& BEAM_SYNCHROTRON = LAST_STATE.BEAM_SYNCHROTRON;
inline bool& BEAM_ELECTRONS = LAST_STATE.BEAM_ELECTRONS;
inline std::string& BEAM_TYPE = LAST_STATE.BEAM_TYPE;
inline float& BEAM_ENERGY = LAST_STATE.BEAM_ENERGY;
inline std::string& NEWS_YEAR = LAST_STATE.NEWS_YEAR;
inline MOLECULE_RECORD& MOLECULE = LAST_STATE.MOLECULE;
inline MATH_MODULE::OneBased<float, 2000>& STO = LAST_STATE.STO;
inline int& INS_SFAC_NUMBER = LAST_STATE.INS_SFAC_NUMBER;
inline MATH_MODULE::OneBased<int, 100>& SORT_OUT_N = LAST_STATE.SORT_OUT_N;
inline int& OUT_N = LAST_STATE.OUT_N;
// How many of the most intense reflections LIST_HKL_MAX lists: the count its keyword, the
// MAX_ option of FILE and the generation keywords store.
inline int& N_LIST_MAX = MODEL.N_HKL_MAX;
inline std::array<float, 2>& SEARCH_MONO_CRITERIA = LAST_STATE.SEARCH_MONO_CRITERIA;
inline std::array<float, 3>& SEARCH_TETRA_CRITERIA = LAST_STATE.SEARCH_TETRA_CRITERIA;
inline std::array<float, 2>& SEARCH_P3P6_CRITERIA = LAST_STATE.SEARCH_P3P6_CRITERIA;
inline std::array<float, 2>& SEARCH_SYMM_CRITERIA = LAST_STATE.SEARCH_SYMM_CRITERIA;
// The ratio criterion of the Laue-symmetry search, under the name of its keyword.
inline float& SEARCH_SYMM_CRITERION = LAST_STATE.SEARCH_SYMM_CRITERIA[0];
inline float& BAD_RINT_CRITERIA = LAST_STATE.BAD_RINT_CRITERIA;
inline float& COMPLETENESS_C1 = LAST_STATE.COMPLETENESS_C1;
inline float& COMPLETENESS_C2 = LAST_STATE.COMPLETENESS_C2;
inline std::string& SG_C = LAST_STATE.SG_C;
inline std::string& SG_AC = LAST_STATE.SG_AC;
inline float& REF_OVERLAP_CRITERIA = LAST_STATE.REF_OVERLAP_CRITERIA;
inline UNIT_CELL_RECORD& UNIT_CELL = LAST_STATE.UNIT_CELL;
inline CRYSTAL_RECORD& CRYSTAL = LAST_STATE.CRYSTAL;
inline std::string& CRYSTAL_SYSTEM = LAST_STATE.CRYSTAL_SYSTEM;
inline CIF_CELL_MEASUREMENT_RECORD& CIF_CELL_MEASUREMENT = LAST_STATE.CIF_CELL_MEASUREMENT;
// The UB orientation matrix: one matrix under both names of the design (the UB_MAT keyword
// stores it as ORIENT_MATRIX_UB, the UB report and the readers know it as UB_MATRIX).
inline MATH_MODULE::Mat3& UB_MATRIX = MODEL.ORIENT_MATRIX_UB;
inline MATH_MODULE::Mat3& UB_MATRIX_VALUES = MODEL.ORIENT_MATRIX_UB;
inline std::array<std::array<float, 3>, 3>& UB_MATRIX_ROUNDING = MODEL.ORIENT_MATRIX_UB_ROUNDING;
// The crystal and cell fields under the data-set readers' names.
inline std::array<float, 3>& CRYSTAL_SIZE = LAST_STATE.CRYSTAL.SIZE;
inline MATH_MODULE::OneBased<float, 100>& FACE_DIM = LAST_STATE.CRYSTAL.FACE_DISTANCE;
inline std::array<float, 2>& MOSAICITY = LAST_STATE.CRYSTAL.MOSAICITY;
inline std::string& BRAVAIS_LATTICE = LAST_STATE.UNIT_CELL.LATTICE;
inline std::string& BRAVAIS_SPG = LAST_STATE.UNIT_CELL.HM_SYMBOL;
inline std::string& BRAVAIS_SYSTEM = LAST_STATE.UNIT_CELL.BRAVAIS_SYSTEM;
inline bool& UB_MATRIX_KNOWN = LAST_STATE.UB_MATRIX_KNOWN;
inline MIRVANTE_MODULE::GrowingTexts& DIFFRN_SCAN_LINES = LAST_STATE.DIFFRN_SCAN_LINES;
inline int& DIFFRN_SCAN_LINES_NB = LAST_STATE.DIFFRN_SCAN_LINES_NB;
inline bool& TWINNED_DATA = LAST_STATE.TWINNED_DATA;
inline bool& HKLF4_DATA = LAST_STATE.HKLF4_DATA;
// The CIF writers' names of the same two flags.
inline bool& TWINNED_CRYSTAL = LAST_STATE.TWINNED_DATA;
inline bool& TWIN_HKLF4_REFINEMENT = LAST_STATE.HKLF4_DATA;
inline int& NB_SYMM_OP = LAST_STATE.NB_SYMM_OP;
inline MATH_MODULE::OneBased<MATH_MODULE::Mat3, 200>& SYMM_OP_ROT = LAST_STATE.SYMM_OP_ROT;
inline MATH_MODULE::OneBased<MATH_MODULE::Vec3, 200>& SYMM_OP_TRANS = LAST_STATE.SYMM_OP_TRANS;
inline MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 3>, 200>& SYMM_OP_STRING = LAST_STATE.SYMM_OP_STRING;
inline bool& SYMM_OP_AS_TEXT = LAST_STATE.SYMM_OP_AS_TEXT;
inline bool& SYMM_OP_AS_MATRIX = LAST_STATE.SYMM_OP_AS_MATRIX;
inline std::string& CIF_SEP_LINE = LAST_STATE.CIF_SEP_LINE;
inline std::string& CIF_DASH_LINE = LAST_STATE.CIF_SEP_LINE;  // the same rule, another name
inline std::string& CIF_HASH_LINE = LAST_STATE.CIF_HASH_LINE;
inline std::string& CIF_BLANK_LINE = LAST_STATE.CIF_BLANK_LINE;
inline std::string& CIF_DOT_LINE = LAST_STATE.CIF_DOT_LINE;
inline MIRVANTE_MODULE::GrowingTexts& SQUEEZE_FILE_LINES = LAST_STATE.SQUEEZE_FILE_LINES;
inline int& SQUEEZE_FILE_LINES_NB = LAST_STATE.SQUEEZE_FILE_LINES_NB;
inline bool& SQUEEZE_APPLIED = LAST_STATE.SQUEEZE_APPLIED;
inline int& SQUEEZE_UNIT = LAST_STATE.SQUEEZE_UNIT;
inline std::string& SQUEEZE_FILE_NAME = LAST_STATE.SQUEEZE_FILE_NAME;
inline float& SOLVENT_VOLUME = LAST_STATE.SOLVENT_VOLUME;
inline float& SOLVENT_ELECTRONS = LAST_STATE.SOLVENT_ELECTRONS;
inline bool& KEYWORD_CREATE_CIF_PYMOL = LAST_STATE.KEYWORD_CREATE_CIF_PYMOL;
inline bool& SEARCH_SG_ONLY_MONO = LAST_STATE.SEARCH_SG_ONLY_MONO;
inline bool& RINT_CENTRIC = LAST_STATE.RINT_CENTRIC;
inline bool& RINT_MISSING_REFLECTIONS = LAST_STATE.RINT_MISSING_REFLECTIONS;
inline bool& RINT_SHELL = LAST_STATE.RINT_SHELL;
inline bool& SEARCH_SG_ONLY_MONO_INI = LAST_STATE.SEARCH_SG_ONLY_MONO_INI;

// The keyword-name table: entry i is the display name (20 characters, blank-padded) of the
// keyword whose help number is i. Its order is fixed: the help texts follow it.
inline constexpr int NB_HELP_KEYWORDS = 172;
struct KeywordTableBlock {
    MATH_MODULE::OneBased<std::string, NB_HELP_KEYWORDS> HELP_STRING;
    MATH_MODULE::OneBased<int, NB_HELP_KEYWORDS> HELP_NUMBER{};  // help number of entry i
    MATH_MODULE::OneBased<bool, NB_HELP_KEYWORDS> WRITE_KEYS{};  // entry written by the keyword list
    MATH_MODULE::OneBased<std::string, NB_HELP_KEYWORDS> HELP_ARG;  // keywords whose help is asked for (20)
    int NB_HELP_ARG = 0;
    MATH_MODULE::OneBased<std::string, NB_HELP_KEYWORDS> HELP_LATEX_STRING;  // 24
    bool operator==(const KeywordTableBlock&) const = default;
};
inline KeywordTableBlock KEYWORD_TABLE;
inline MATH_MODULE::OneBased<std::string, NB_HELP_KEYWORDS>& HELP_STRING = KEYWORD_TABLE.HELP_STRING;
inline MATH_MODULE::OneBased<int, NB_HELP_KEYWORDS>& HELP_NUMBER = KEYWORD_TABLE.HELP_NUMBER;
inline MATH_MODULE::OneBased<bool, NB_HELP_KEYWORDS>& WRITE_KEYS = KEYWORD_TABLE.WRITE_KEYS;
inline MATH_MODULE::OneBased<std::string, NB_HELP_KEYWORDS>& HELP_ARG = KEYWORD_TABLE.HELP_ARG;
inline int& NB_HELP_ARG = KEYWORD_TABLE.NB_HELP_ARG;
inline MATH_MODULE::OneBased<std::string, NB_HELP_KEYWORDS>& HELP_LATEX_STRING = KEYWORD_TABLE.HELP_LATEX_STRING;

// ---- reflection-file reading ----
struct ReflectionReadingBlock {
    bool OK = false;                 // the shared success flag of the reflection readers
    bool COS_DIR_PRESENT = false;    // the reflections held carry direction cosines
    bool THETA_HKL_COMPUTED = false; // THETA_HKL holds theta for the reflections held
    int NB_DOMAINS = 1;              // twin domains of the reflection data held
    int M95_COMMENT_LINES_NB = 0;    // header lines kept from a JANA .m95 file
    std::string HKL_EXTENSION;       // extension of the sorted and shell files (4)
    // Output names of the five kinds of sort or shell request: d, stl, theta, int, isig.
    std::string SORTED_FILE_D, SORTED_FILE_STL, SORTED_FILE_THETA, SORTED_FILE_I, SORTED_FILE_ISIG;
    bool operator==(const ReflectionReadingBlock&) const = default;
};
inline ReflectionReadingBlock REFLECTION_READING;
inline bool& OK = REFLECTION_READING.OK;
inline bool& COS_DIR_PRESENT = REFLECTION_READING.COS_DIR_PRESENT;
inline bool& HKL_WITH_COS_DIR = REFLECTION_READING.COS_DIR_PRESENT;
// The import road's name for it: the data-collection reflections carry direction cosines.
inline bool& HKL_COSINES = REFLECTION_READING.COS_DIR_PRESENT;
// One flag with the model's THETA_HKL_DONE (see reflection_angles_outdated).
inline bool& THETA_HKL_COMPUTED = MODEL.THETA_HKL_DONE;
inline int& NB_DOMAINS = REFLECTION_READING.NB_DOMAINS;
inline int& M95_COMMENT_LINES_NB = REFLECTION_READING.M95_COMMENT_LINES_NB;
inline std::string& HKL_EXTENSION = REFLECTION_READING.HKL_EXTENSION;
inline std::string& SORTED_FILE_D = REFLECTION_READING.SORTED_FILE_D;
inline std::string& SORTED_FILE_STL = REFLECTION_READING.SORTED_FILE_STL;
inline std::string& SORTED_FILE_THETA = REFLECTION_READING.SORTED_FILE_THETA;
inline std::string& SORTED_FILE_I = REFLECTION_READING.SORTED_FILE_I;
inline std::string& SORTED_FILE_ISIG = REFLECTION_READING.SORTED_FILE_ISIG;
// The reading state under the reflection readers' names: one variable each.
inline bool& FORMAT_HKL = MODEL.HKL_TYPE_HKL;
inline bool& FORMAT_CIF = MODEL.HKL_TYPE_CIF;
inline bool& FORMAT_KS = MODEL.HKL_TYPE_KS;
inline bool& FORMAT_SCA = MODEL.HKL_TYPE_SCA;
inline bool& FORMAT_RAW = MODEL.HKL_TYPE_RAW;
inline bool& FORMAT_MUL = MODEL.HKL_TYPE_MUL;
inline bool& FORMAT_M91 = MODEL.HKL_TYPE_M91;
inline bool& FORMAT_M95 = MODEL.HKL_TYPE_M95;
inline bool& FORMAT_INT = MODEL.HKL_TYPE_INT;
inline bool& FORMAT_COL = MODEL.HKL_TYPE_COL;
inline bool& FORMAT_FINAL_Y = MODEL.HKL_TYPE_FINAL_Y;
inline bool& HKL_DATA_READ = MODEL.HKL_FILE_LOADED;
inline bool& NEG_F2_AS_IS = MODEL.HKL_NEG_KEEP;
inline bool& EXCLUDE_NEG_F2 = MODEL.HKL_NEG_EXCLUDE;
inline bool& OUT_EVERY_N = MODEL.HKL_OUT;
inline bool& LIST_MOST_INTENSE = MODEL.HKL_OUT_MAX;
inline int& LIST_MOST_INTENSE_N = MODEL.N_HKL_MAX;
inline bool& MULT_F2 = MODEL.HKLF5_MULT_GIVEN;
inline bool& NORM_F2 = MODEL.HKL_NORM;
inline int& NB_SORT_TYPE = MODEL.NB_SORT;
inline int& NB_SHELL_TYPE = MODEL.NB_SHELL;
inline int& MAX_SCANS = OPTIONS.Max_scans;

// ---- symmetry-operator keywords and propagation vectors ----
struct SymmetryKeywordsBlock {
    // The SHELX lattice number last computed (LATT card), 1 P ... 7 C, negative when acentric.
    int NLATT = 1;
    // The Laue class of the centric group for RINT, with blanks between its elements (8).
    std::string SG_LAUE;
    // The signed difference of the last two images of k compared by the own star listing.
    MATH_MODULE::OneBased<float, 3> DELTA_K{};
    bool operator==(const SymmetryKeywordsBlock&) const = default;
};
inline SymmetryKeywordsBlock SYMMETRY_KEYWORDS;
inline int& NLATT = SYMMETRY_KEYWORDS.NLATT;
inline std::string& SG_LAUE = SYMMETRY_KEYWORDS.SG_LAUE;
inline MATH_MODULE::OneBased<float, 3>& DELTA_K = SYMMETRY_KEYWORDS.DELTA_K;

// ---- transformation reports, cells, indices, coordinates and families ----
struct TransformationBlock {
    // M^-1 and (M^-1)^T of the current matrix as last computed; the second acts on fractional
    // coordinates.
    MATH_MODULE::Mat3 MAT_INV{};
    MATH_MODULE::Mat3 Mti{};
    // The coordinates of every atom after the last coordinate transformation.
    MATH_MODULE::OneBased<std::array<float, 3>, 2000> NEW_ATOM_COORD{};
    // Column k: the cell given by monoclinic matrix 27 + k in the last monoclinic run.
    MATH_MODULE::OneBased<std::array<float, 6>, 8> TCP{};
    // Set by a built-in family while its series runs: the cell is shown, never replaced.
    bool FAMILY_RUN = false;
    // Set by the rhombohedral/hexagonal keyword while it runs: the lattice letter its typed
    // matrix reaches ('R' or 'P'), blank otherwise.
    char SETTING_RUN_LATTICE = ' ';
    bool operator==(const TransformationBlock&) const = default;
};
inline TransformationBlock TRANSFORMATION;
inline MATH_MODULE::Mat3& MAT_INV = TRANSFORMATION.MAT_INV;
inline MATH_MODULE::Mat3& Mti = TRANSFORMATION.Mti;
inline MATH_MODULE::OneBased<std::array<float, 3>, 2000>& NEW_ATOM_COORD = TRANSFORMATION.NEW_ATOM_COORD;
inline MATH_MODULE::OneBased<std::array<float, 6>, 8>& TCP = TRANSFORMATION.TCP;

// ---- transformed files, faces, twin-law files, cell-to-cell matrices and reduction ----
struct TransformedFilesBlock {
    // The current reflection file in SHELX HKLF 4 form (256 characters): the file the matrix
    // transformation of the reflection file reads; blank until the reflection reader names it.
    std::string HKL_FILE_SHELX;
    bool operator==(const TransformedFilesBlock&) const = default;
};
inline TransformedFilesBlock TRANSFORMED_FILES;
inline std::string& HKL_FILE_SHELX = TRANSFORMED_FILES.HKL_FILE_SHELX;

// ---- distances, differences and clones ----
struct DistancesBlock {
    // The fragment copy of the last CLONE run: labels of the copied atoms (model label + "b"),
    // their fractional coordinates, the restraint heads of the pair (i, i + 1) (kinds 1 to 4,
    // 32 characters each), and the Ueq and occupancy of the starting atom.
    MATH_MODULE::OneBased<std::string, 15> CLONE_LABEL;
    MATH_MODULE::OneBased<std::array<float, 3>, 15> CLONE_COORD{};
    MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 4>, 15> CLONE_RESTRAINTS;
    float CLONE_START_UEQ = 0.0f;
    float CLONE_START_OCC = 0.0f;
    // The second atom's position under the operator last tried by GENERATE_EQUIV_ATOM.
    std::array<float, 3> OP_ATOM_COORD{};
    bool operator==(const DistancesBlock&) const = default;
};
inline DistancesBlock DISTANCES;
inline MATH_MODULE::OneBased<std::string, 15>& CLONE_LABEL = DISTANCES.CLONE_LABEL;
inline MATH_MODULE::OneBased<std::array<float, 3>, 15>& CLONE_COORD = DISTANCES.CLONE_COORD;
inline MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 4>, 15>& CLONE_RESTRAINTS = DISTANCES.CLONE_RESTRAINTS;
inline float& CLONE_START_UEQ = DISTANCES.CLONE_START_UEQ;
inline float& CLONE_START_OCC = DISTANCES.CLONE_START_OCC;
inline std::array<float, 3>& OP_ATOM_COORD = DISTANCES.OP_ATOM_COORD;

// ---- other reflection-file formats and twinned data ----
struct OtherFormatsBlock {
    // The header block of the last JANA .m95 file read with one (256 characters each; lines
    // 1 to 8 after the "import_report_begin" marker), counted by M95_COMMENT_LINES_NB.
    MATH_MODULE::OneBased<std::string, 10> M95_COMMENT_LINE;
    bool operator==(const OtherFormatsBlock&) const = default;
};
inline OtherFormatsBlock OTHER_FORMATS;
inline MATH_MODULE::OneBased<std::string, 10>& M95_COMMENT_LINE = OTHER_FORMATS.M95_COMMENT_LINE;

// ---- help, news and element-data requests ----
inline constexpr int NB_ELEMENT_LABELS = 50;  // slots of the MENDEL and SHAN label lists
struct HelpElementBlock {
    bool KEYWORD_NEWS = false;
    // HELP for the whole keyword list switched the log off and the manual output on: the
    // switches as they were, given back by the next line the interpreter receives.
    bool HELP_LOG_SUSPENDED = false, HELP_SAVED_CREATE_LOG = false, HELP_SAVED_MANUAL_OUTPUT = false;
    // MENDEL: the elements or ions as typed (4 characters each), the plot and the output parts.
    MATH_MODULE::OneBased<std::string, NB_ELEMENT_LABELS> MENDEL_ATOM_LABEL;
    bool MENDEL_PLOT = false, MENDEL_ALL = false, MENDEL_VOL = false, MENDEL_IR = false, MENDEL_CR = false,
         MENDEL_VDWR = false, MENDEL_WGT = false, MENDEL_N = false, MENDEL_X = false, MENDEL_EC = false,
         MENDEL_DENSITY = false;
    // SHAN: the ions (4 characters each, count in NB_SHANNON_ION); MAG: one ion, blank for all.
    MATH_MODULE::OneBased<std::string, NB_ELEMENT_LABELS> SHANNON_ATOM_LABEL;
    std::string MAG_ATOM_LABEL;
    // Plot files of the element-data listings.
    bool DATA_NEUTRONS_PLOT = false, DATA_XRAYS_PLOT = false, DATA_ATOMIC_PLOT = false;
    bool operator==(const HelpElementBlock&) const = default;
};
inline HelpElementBlock HELP_ELEMENT;
inline bool& KEYWORD_NEWS = HELP_ELEMENT.KEYWORD_NEWS;
inline bool& HELP_LOG_SUSPENDED = HELP_ELEMENT.HELP_LOG_SUSPENDED;
inline bool& HELP_SAVED_CREATE_LOG = HELP_ELEMENT.HELP_SAVED_CREATE_LOG;
inline bool& HELP_SAVED_MANUAL_OUTPUT = HELP_ELEMENT.HELP_SAVED_MANUAL_OUTPUT;
inline MATH_MODULE::OneBased<std::string, NB_ELEMENT_LABELS>& MENDEL_ATOM_LABEL = HELP_ELEMENT.MENDEL_ATOM_LABEL;
inline bool& MENDEL_PLOT = HELP_ELEMENT.MENDEL_PLOT;
inline bool& MENDEL_ALL = HELP_ELEMENT.MENDEL_ALL;
inline bool& MENDEL_VOL = HELP_ELEMENT.MENDEL_VOL;
inline bool& MENDEL_IR = HELP_ELEMENT.MENDEL_IR;
inline bool& MENDEL_CR = HELP_ELEMENT.MENDEL_CR;
inline bool& MENDEL_VDWR = HELP_ELEMENT.MENDEL_VDWR;
inline bool& MENDEL_WGT = HELP_ELEMENT.MENDEL_WGT;
inline bool& MENDEL_N = HELP_ELEMENT.MENDEL_N;
inline bool& MENDEL_X = HELP_ELEMENT.MENDEL_X;
inline bool& MENDEL_EC = HELP_ELEMENT.MENDEL_EC;
inline bool& MENDEL_DENSITY = HELP_ELEMENT.MENDEL_DENSITY;
inline MATH_MODULE::OneBased<std::string, NB_ELEMENT_LABELS>& SHANNON_ATOM_LABEL = HELP_ELEMENT.SHANNON_ATOM_LABEL;
inline std::string& MAG_ATOM_LABEL = HELP_ELEMENT.MAG_ATOM_LABEL;
inline bool& DATA_NEUTRONS_PLOT = HELP_ELEMENT.DATA_NEUTRONS_PLOT;
inline bool& DATA_XRAYS_PLOT = HELP_ELEMENT.DATA_XRAYS_PLOT;
inline bool& DATA_ATOMIC_PLOT = HELP_ELEMENT.DATA_ATOMIC_PLOT;
// The design's names of switches held elsewhere: the news view, the browse option of the
// HTML guide, the SHAN count, the rare-earth selection and the configuration listing.
inline bool& NEWS_EXPERT = NEWS_EXPERT_ONLY;
inline bool& MAN_HTML_BROWSE = BROWSE_HTML;
inline int& NB_SHANNON_ATOM = NB_SHANNON_ION;
inline bool& DATA_NEUTRONS_RE_SELECTED = NEUTRON_RE_OPTION;
inline bool& DATA_NEUTRONS_PLOT_ALL = NEUTRON_PLOT_ALL_OPTION;
inline bool& DATA_ATOMIC_EC = DATA_ATOMIC_ELECTR_CONFIG;

// ---- listing, CIF-extraction and reference requests ----
struct ExtractionBlock {
    // READ_LST: the sections of the refinement listing to show (all at start-up), how many
    // were named, the threshold of the most-disagreeable list and its OMIT form, and the
    // editing of the atoms to split (kept from one READ_LST to the next).
    int LST_NB_ITEMS = 0;
    bool LST_AFIX = true, LST_ATOMS = true, LST_CONN = true, LST_FLACK = true, LST_HKL = true,
         LST_HKL_STAT = true, LST_UNIT = true, LST_LS = true, LST_H = true, LST_ADP = true, LST_SPLIT = true,
         LST_VAR = true, LST_MDR = true, LST_DIST = true, LST_TORSION = true, LST_HTAB = true, LST_MPLA = true,
         LST_RHO = true;
    bool LST_SPLIT_EDIT = false, LST_MDR_OMIT = false;
    float LST_MDR_CRIT = 3.0f;
    // CIF_EXTRACT: the atoms of the one distance, angle and torsion angle, whole labels (the
    // sections chosen are in CIF_EXTRACT_SECTION).
    MATH_MODULE::OneBased<std::string, 2> CIF_EXTRACT_DIST_ATOM;
    MATH_MODULE::OneBased<std::string, 3> CIF_EXTRACT_ANG_ATOM;
    MATH_MODULE::OneBased<std::string, 4> CIF_EXTRACT_TORS_ATOM;
    // LIST_EXTI: the built-in reflection-condition rules asked for.
    bool KEYWORD_LIST_EXTI = false;
    bool operator==(const ExtractionBlock&) const = default;
};
inline ExtractionBlock EXTRACTION;
inline int& LST_NB_ITEMS = EXTRACTION.LST_NB_ITEMS;
inline bool& LST_AFIX = EXTRACTION.LST_AFIX;
inline bool& LST_ATOMS = EXTRACTION.LST_ATOMS;
inline bool& LST_CONN = EXTRACTION.LST_CONN;
inline bool& LST_FLACK = EXTRACTION.LST_FLACK;
inline bool& LST_HKL = EXTRACTION.LST_HKL;
inline bool& LST_HKL_STAT = EXTRACTION.LST_HKL_STAT;
inline bool& LST_UNIT = EXTRACTION.LST_UNIT;
inline bool& LST_LS = EXTRACTION.LST_LS;
inline bool& LST_H = EXTRACTION.LST_H;
inline bool& LST_ADP = EXTRACTION.LST_ADP;
inline bool& LST_SPLIT = EXTRACTION.LST_SPLIT;
inline bool& LST_VAR = EXTRACTION.LST_VAR;
inline bool& LST_MDR = EXTRACTION.LST_MDR;
inline bool& LST_DIST = EXTRACTION.LST_DIST;
inline bool& LST_TORSION = EXTRACTION.LST_TORSION;
inline bool& LST_HTAB = EXTRACTION.LST_HTAB;
inline bool& LST_MPLA = EXTRACTION.LST_MPLA;
inline bool& LST_RHO = EXTRACTION.LST_RHO;
inline bool& LST_SPLIT_EDIT = EXTRACTION.LST_SPLIT_EDIT;
inline bool& LST_MDR_OMIT = EXTRACTION.LST_MDR_OMIT;
inline float& LST_MDR_CRIT = EXTRACTION.LST_MDR_CRIT;
inline MATH_MODULE::OneBased<std::string, 2>& CIF_EXTRACT_DIST_ATOM = EXTRACTION.CIF_EXTRACT_DIST_ATOM;
inline MATH_MODULE::OneBased<std::string, 3>& CIF_EXTRACT_ANG_ATOM = EXTRACTION.CIF_EXTRACT_ANG_ATOM;
inline MATH_MODULE::OneBased<std::string, 4>& CIF_EXTRACT_TORS_ATOM = EXTRACTION.CIF_EXTRACT_TORS_ATOM;
inline bool& KEYWORD_LIST_EXTI = EXTRACTION.KEYWORD_LIST_EXTI;

// ---- cell report, UB matrix, d-spacings and crystal size ----
struct CellReportBlock {
    // The reciprocal cell kept by CALCUL_CELL_REC for CALCUL_D_STL and CALCUL_Q_D_STL: a*, b*,
    // c* (1/angstrom) and the cosines of alpha*, beta*, gamma*.
    std::array<float, 3> CELL_REC_ABC{};
    std::array<float, 3> CELL_REC_COS{};
    // The expert-mode matrices of the UB report (inverse, transpose, transpose x UB), kept
    // from call to call.
    MATH_MODULE::Mat3 UB_INVERSE{}, UB_TRANSPOSED{}, UB_PRODUCT{};
    bool operator==(const CellReportBlock&) const = default;
};
inline CellReportBlock CELL_REPORT;
inline std::array<float, 3>& CELL_REC_ABC = CELL_REPORT.CELL_REC_ABC;
inline std::array<float, 3>& CELL_REC_COS = CELL_REPORT.CELL_REC_COS;
// The crystal-system name (64 characters, "?" undetermined) and the Bravais-lattice letter
// (2 characters, "P" by default, "?" undetermined) of the current cell.
inline std::string& CELL_SYSTEM = UNIT_CELL.SYSTEM_NAME;
inline std::string& CELL_LATTICE = UNIT_CELL.LATTICE;

// ---- labelled-atom geometry ----
struct AtomGeometryBlock {
    // The fractional position of the last label resolved by GET_LABEL_ATOM_COORD (after its
    // symmetry operator); kept from the last success.
    std::array<float, 3> LABEL_ATOM_COORD{};
    // Standard uncertainties of ATOM_COORD, atom by atom; zero when the model gave none.
    MATH_MODULE::OneBased<std::array<float, 3>, 2000> ATOM_COORD_S{};
    bool operator==(const AtomGeometryBlock&) const = default;
};
inline AtomGeometryBlock ATOM_GEOMETRY;
inline std::array<float, 3>& LABEL_ATOM_COORD = ATOM_GEOMETRY.LABEL_ATOM_COORD;
inline MATH_MODULE::OneBased<std::array<float, 3>, 2000>& ATOM_COORD_S = ATOM_GEOMETRY.ATOM_COORD_S;

// ---- value conversions, displacement parameters, Niggli cell and goniometer angles ----
struct ValuesBlock {
    // The answer typed at a question of an action (256 characters).
    std::string INPUT_STRING;
    // Comment of the last displacement-tensor analysis: blank, or that the tensor is not
    // positive definite (48 characters).
    std::string ADP_COMMENT_TEXT;
    // The matrix of the last library Niggli reduction: row i is the i-th Niggli axis on the
    // input axes.
    CellMetrics_Tools::Mat3 NIGGLI_MATRIX{};
    bool operator==(const ValuesBlock&) const = default;
};
inline ValuesBlock VALUES_STATE;
inline std::string& INPUT_STRING = VALUES_STATE.INPUT_STRING;
inline std::string& ADP_COMMENT_TEXT = VALUES_STATE.ADP_COMMENT_TEXT;
inline CellMetrics_Tools::Mat3& NIGGLI_MATRIX = VALUES_STATE.NIGGLI_MATRIX;

// ---- composition, densities and absorption ----
struct CompositionBlock {
    // Element-table slot (ATOME_MODULE::ATOM) of each species of the cell content, set by
    // ATOMIC_IDENTIFICATION; sized to the species capacity of SFAC.
    MATH_MODULE::OneBased<int, 2000> NUM_ATOM{};
    // Atoms of each species per cm3 (ATOMIC_DENSITY_CALCULATION).
    MATH_MODULE::OneBased<float, 2000> NB_AT{};
    // Results of the molecular-weight report: an X-ray beam and a species of Z >= 14, the
    // non-hydrogen atoms per cell, the compound class (64 characters, "?" unclassified).
    bool HEAVY_ATOM = false;
    int NB_ATOMS_NO_H = 0;
    std::string COMPOUND_TYPE = "?";
    // The Friedif estimate: radiation of a P4P source (1 Cu, 2 Mo, 0 other) and the last value.
    int FRIEDIF_SOURCE = 4;
    // Anode of the last P4P SOURCE line: 1 copper, 2 molybdenum, 0 other.
    int ANODE_INDEX = 0;
    int FRIEDIF_VALUE = 0;
    // Absorption coefficient (cm-1), expected transmissions and F(000) of the last calculation.
    float ABSORPTION_MU = 0.0f;
    float ABSORPTION_TMIN = 0.0f;
    float ABSORPTION_TMAX = 0.0f;
    float F000 = 0.0f;
    // The atomic-features part of the element table is filled.
    bool ATOMIC_FEATURES_DEFINED = false;
    // The cell content in use was typed (CHEM, CONT, SFAC with UNIT) since the last structure
    // read: an atom typed after it leaves it as given (see CELL_CONTENT::atom_typed).
    bool CONTENT_TYPED = false;
    // Species k is one that typed atoms joined a content given apart from them with (CHEM,
    // CONT, SFAC with UNIT): it counts what the atoms put in the cell, and follows them; beside
    // a formula's species it counts per cell, not per formula unit (a Z given later leaves it).
    // Cleared by every content typed or decoded.
    MATH_MODULE::OneBased<bool, 2000> FROM_ATOMS{};
    bool operator==(const CompositionBlock&) const = default;
};
inline CompositionBlock COMPOSITION;
inline MATH_MODULE::OneBased<int, 2000>& NUM_ATOM = COMPOSITION.NUM_ATOM;
inline MATH_MODULE::OneBased<float, 2000>& NB_AT = COMPOSITION.NB_AT;
inline bool& HEAVY_ATOM = COMPOSITION.HEAVY_ATOM;
inline int& NB_ATOMS_NO_H = COMPOSITION.NB_ATOMS_NO_H;
inline std::string& COMPOUND_TYPE = COMPOSITION.COMPOUND_TYPE;
inline int& FRIEDIF_SOURCE = COMPOSITION.FRIEDIF_SOURCE;
inline int& ANODE_INDEX = COMPOSITION.ANODE_INDEX;
inline int& FRIEDIF_VALUE = COMPOSITION.FRIEDIF_VALUE;
inline float& ABSORPTION_MU = COMPOSITION.ABSORPTION_MU;
inline float& ABSORPTION_TMIN = COMPOSITION.ABSORPTION_TMIN;
inline float& ABSORPTION_TMAX = COMPOSITION.ABSORPTION_TMAX;
inline float& F000 = COMPOSITION.F000;
inline bool& ATOMIC_FEATURES_DEFINED = COMPOSITION.ATOMIC_FEATURES_DEFINED;
inline bool& CONTENT_TYPED = COMPOSITION.CONTENT_TYPED;
inline MATH_MODULE::OneBased<bool, 2000>& FROM_ATOMS = COMPOSITION.FROM_ATOMS;
// Other names of flags kept elsewhere: every species was identified; the archive-building
// road of the command line; the reflection file is a CIF; the two D8 Venture references.
inline bool& SPECIES_IDENTIFIED = MODEL.SPECIES_OK;
inline bool& CREATE_ARCHIVE_MODE = MODEL.ARG_CREATE_ARCHIVE;
// The names the CIF readers give to flags kept elsewhere: the archive-building road, the
// XtaLAB diffractometer of the settings, the CRYSTAL word of READ_CIF; and the line count of
// the absolute-structure details.
inline bool& KEYWORD_CREATE_ARCHIVE = MODEL.ARG_CREATE_ARCHIVE;
inline bool& XTALAB_DEVICE = SITE.DIFFRACTOMETER_SYNERGY;
inline bool& READ_CIF_CRYSTAL = MODEL.CIF_CRYSTAL_FEATURES;
inline int& ABS_STRUCTURE_DETAILS_NB = LAST_STATE.CIF_PARAMETER.ABS_STRUCTURE_DETAILS_NB;
inline bool& HKL_FILE_CIF = MODEL.HKL_TYPE_CIF;
inline bool& REF_D8VCU = MODEL.REF_D8V_CU;
inline bool& REF_D8VMO = MODEL.REF_D8V_MO;

// ---- operator store and space-group classification ----
struct OperatorStoreBlock {
    bool operator==(const OperatorStoreBlock&) const = default;
};
inline OperatorStoreBlock OPERATOR_STORE;

// ---- space-group and site reports ----
struct SiteReportBlock {
    // Site multiplicity of each atom, stored by the site reports.
    MATH_MODULE::OneBased<int, 2000> ATOM_MULT{};
    bool operator==(const SiteReportBlock&) const = default;
};
inline SiteReportBlock SITE_REPORT;
inline MATH_MODULE::OneBased<int, 2000>& ATOM_MULT = SITE_REPORT.ATOM_MULT;
// What the space-group report prints, under the report's names: the flags that the
// command-keyword interpreter sets for SG_INFO, SG_ALL, SG_EXTI and SG_SUB.
inline bool& SHOW_SG_INFO = MODEL.WRITE_SPG_INFO;
inline bool& SHOW_SG_ALL = MODEL.WRITE_SPG_INFO_FULL;
inline bool& SHOW_SG_EXTI = MODEL.WRITE_SPG_EXTI;
inline bool& SHOW_SG_SUBGROUPS = MODEL.WRITE_SPG_SUBGROUPS;
inline bool& SHOW_SG_WYCKOFF = MODEL.WRITE_SPG_WYCKOFF;

// The generated-atom list: every orbit position the site report produced, in order, for the
// supercell keyword. Empty at start-up and never emptied afterwards (RESET leaves it), so a
// second site report appends its positions again. Its storage grows as positions arrive,
// up to MAX_GEN_ATOM entries; entries 1..NB_GEN_ATOM are element 0..NB_GEN_ATOM-1.
inline constexpr int MAX_GEN_ATOM = 384000;
struct GeneratedAtomList {
    std::vector<std::string> LABEL;             // 32: atom label, "_" and the orbit index
    std::vector<std::array<float, 3>> COORD;    // fractional coordinates
    std::vector<std::string> TYP;               // 4: the first four characters of ATOM_TYP
    std::vector<float> BISO;
    std::vector<float> OCC_PERC;
};
inline int NB_GEN_ATOM = 0;
inline GeneratedAtomList GEN_ATOM;


// ---- reflection loops of the import CIF ----
struct ImportLoopsBlock {
    // The reflection file actually used by the import road: the SHELX file read, or the
    // SHELX-format file written from a raw file.
    std::string IMPORT_HKL_FILE;
    bool operator==(const ImportLoopsBlock&) const = default;
};
inline ImportLoopsBlock IMPORT_LOOPS;
inline std::string& IMPORT_HKL_FILE = IMPORT_LOOPS.IMPORT_HKL_FILE;

// ---- ordered sorts of reflection columns ----
struct SortListsBlock {
    // The progress-line labels of the increasing and the decreasing exchange sort (32
    // characters), each kept from the routine's last call that recognised its sort type.
    std::string ASCENDING_SORT_LABEL;
    std::string DESCENDING_SORT_LABEL;
    bool operator==(const SortListsBlock&) const = default;
};
inline SortListsBlock SORT_LISTS;
inline std::string& ASCENDING_SORT_LABEL = SORT_LISTS.ASCENDING_SORT_LABEL;
inline std::string& DESCENDING_SORT_LABEL = SORT_LISTS.DESCENDING_SORT_LABEL;

// ---- connectivity: options, bond report, statistics, angles and summaries ----
struct ConnectivityBlock {
    // The library's atom list of the current model, rebuilt by each CONN request and left for
    // later actions (the formal charges among them).
    Atom_Tools::Atom_Set Atm_list;
    // One mark per atom of the model: -1 for the atoms chosen by the ALL_ form of CONN.
    MATH_MODULE::OneBased<int, 2000> CONN_OUT{};
    // The private temporary files of one CONN request: the bond report and the base name
    // handed to the bond-valence routine, whose summary is CONN_SUMMARY_FILE (base +
    // "_sum.bvs"). Empty outside a request.
    std::string CONN_REPORT_FILE;
    std::string CONN_SUMMARY_BASE;
    std::string CONN_SUMMARY_FILE;
    bool operator==(const ConnectivityBlock&) const = default;
};
inline ConnectivityBlock CONNECTIVITY;
inline Atom_Tools::Atom_Set& Atm_list = CONNECTIVITY.Atm_list;
inline MATH_MODULE::OneBased<int, 2000>& CONN_OUT = CONNECTIVITY.CONN_OUT;
inline std::string& CONN_REPORT_FILE = CONNECTIVITY.CONN_REPORT_FILE;
inline std::string& CONN_SUMMARY_BASE = CONNECTIVITY.CONN_SUMMARY_BASE;
inline std::string& CONN_SUMMARY_FILE = CONNECTIVITY.CONN_SUMMARY_FILE;
// The species field of the CONN central atom (9 characters), set by the action from the
// atom's type; the request's ALL_/ONLY_ species is CONN_ATOM_SPECIES (CONN_SPECIES_X).
inline std::string& ATOM_CONN_SPECIES = SWITCHES.conn_requested_species;

// ---- connectivity: bond valence, bond distributions and the neighbour search ----
struct ConnectShapeBlock {
    // The coordination polyhedron of the last CALCUL_CONNECT call: slot 1 the central atom,
    // then the neighbours in the order found (fractional and Cartesian positions, labels).
    int POLY_ATOM_NUMBER = 0;
    std::vector<std::array<float, 3>> POLY_ATOM_COORD;
    std::vector<std::array<float, 3>> POLY_ATOM_COORD_CART;
    std::vector<std::string> POLY_ATOM_LABEL;
    float POLY_VOL = 0.0f;
    // The CIF bond rows of one CALCUL_CONNECT call (NB_CIF_DIST of them): it writes each bond
    // once; the "DIST_values" key of WRITE_CIF_FILE writes the rows as they stand.
    std::vector<std::string> CIF_DIST_TEXT;
    bool operator==(const ConnectShapeBlock&) const = default;
};
inline ConnectShapeBlock CONNECT_SHAPE;
inline int& POLY_ATOM_NUMBER = CONNECT_SHAPE.POLY_ATOM_NUMBER;
inline std::vector<std::array<float, 3>>& POLY_ATOM_COORD = CONNECT_SHAPE.POLY_ATOM_COORD;
inline std::vector<std::array<float, 3>>& POLY_ATOM_COORD_CART = CONNECT_SHAPE.POLY_ATOM_COORD_CART;
inline std::vector<std::string>& POLY_ATOM_LABEL = CONNECT_SHAPE.POLY_ATOM_LABEL;
inline float& POLY_VOL = CONNECT_SHAPE.POLY_VOL;
inline std::vector<std::string>& CIF_DIST_TEXT = CONNECT_SHAPE.CIF_DIST_TEXT;

// ---- distances: value texts, bond-report readers, CIF rows, equivalents ----
struct DistanceTextsBlock {
    bool operator==(const DistanceTextsBlock&) const = default;
};
inline DistanceTextsBlock DISTANCE_TEXTS;

// ---- sorting and shells of the reflection list ----
struct SortShellsBlock {
    std::string PGF_FILE_NAME;     // the plot file written by CREATE_PGF_FILE (256)
    float SIGMA_DIVIDER = 1.0f;    // every sigma written to a sorted or shell file is divided by it
    std::string SHELX_HKL_FORMAT = "(3I4,2F8.2,I4,6F8.5)";  // the fixed SHELX reflection line (32)
    bool operator==(const SortShellsBlock&) const = default;
};
inline SortShellsBlock SORT_SHELLS;
inline std::string& PGF_FILE_NAME = SORT_SHELLS.PGF_FILE_NAME;
inline float& SIGMA_DIVIDER = SORT_SHELLS.SIGMA_DIVIDER;
inline std::string& SHELX_HKL_FORMAT = SORT_SHELLS.SHELX_HKL_FORMAT;
// The sort and shell step's names for state kept elsewhere: one variable each.
inline bool& HKL_FILE_M91 = MODEL.HKL_TYPE_M91;
inline bool& HKL_FILE_M95 = MODEL.HKL_TYPE_M95;
inline bool& FILE_PLOT_STL = MODEL.HKL_PLOT;
inline bool& FILE_PLOT_ISIG = MODEL.HKL_PLOT_ISIG;
inline bool& SHELL_LIMITS_GIVEN = MODEL.SHELL_MIN_MAX;
inline bool& HKL_SORTED_BY_THETA = MODEL.HKL_THETA_SORTED;
// The output names of the five keys, slot 1 d, 2 sin(theta)/lambda, 3 theta, 4 intensity,
// 5 I/sigma (any other slot: the I/sigma name).
inline std::string& SORTED_FILE_NAME(int slot) {
    switch (slot) {
        case 1: return REFLECTION_READING.SORTED_FILE_D;
        case 2: return REFLECTION_READING.SORTED_FILE_STL;
        case 3: return REFLECTION_READING.SORTED_FILE_THETA;
        case 4: return REFLECTION_READING.SORTED_FILE_I;
        default: return REFLECTION_READING.SORTED_FILE_ISIG;
    }
}

// ---- Fo/Fc analysis of a finished refinement ----
struct FcfAnalysisBlock {
    // The lines of the last refinement result file read by READ_FCF (every line, each cut to
    // 256 characters); kept until the next READ_FCF run.
    std::vector<std::string> SX_LINE;
    int SX_LINES_NB = 0;
    std::string HKL_OUT_FILE_NAME;  // the reflection file READ_FCF wrote last (256)
    bool operator==(const FcfAnalysisBlock&) const = default;
};
inline FcfAnalysisBlock FCF_ANALYSIS;
inline std::vector<std::string>& SX_LINE = FCF_ANALYSIS.SX_LINE;
inline int& SX_LINES_NB = FCF_ANALYSIS.SX_LINES_NB;
inline std::string& HKL_OUT_FILE_NAME = FCF_ANALYSIS.HKL_OUT_FILE_NAME;

// ---- internal agreement and merging ----
struct RintBlock {
    float RSIGMA_RESULT = 0.0f;    // Rsigma of the last merging run, percent
    float F2_MEAN = 0.0f;          // merged intensity of the group just merged
    std::string MERGED_HKL_FILE;   // the merged reflection file written last (256)
    // The completeness pair: figures of the last acentric and centric runs.
    int N_VALID_ACENTRIC = 0, N_VALID_CENTRIC = 0, N_EXPECTED_ACENTRIC = 0, N_EXPECTED_CENTRIC = 0;
    int LEN_SG_C = 0, LEN_SG_AC = 0, LEN_SG_MAX = 0;
    // What the centric figures were computed from (reflection file and its load, cell,
    // wavelength, Laue class): the pair is printed only for the same data.
    std::string CENTRIC_STAMP;
    // The answers to the listing question of the overall and the per-shell completeness (4).
    std::string MISSING_ANSWER, MISSING_ANSWER_SHELL;
    bool operator==(const RintBlock&) const = default;
};
inline RintBlock RINT_STATE;
inline float& RSIGMA_RESULT = RINT_STATE.RSIGMA_RESULT;
inline float& F2_MEAN = RINT_STATE.F2_MEAN;
inline std::string& MERGED_HKL_FILE = RINT_STATE.MERGED_HKL_FILE;
inline int& N_VALID_ACENTRIC = RINT_STATE.N_VALID_ACENTRIC;
inline int& N_VALID_CENTRIC = RINT_STATE.N_VALID_CENTRIC;
inline int& N_EXPECTED_ACENTRIC = RINT_STATE.N_EXPECTED_ACENTRIC;
inline int& N_EXPECTED_CENTRIC = RINT_STATE.N_EXPECTED_CENTRIC;
inline int& LEN_SG_C = RINT_STATE.LEN_SG_C;
inline int& LEN_SG_AC = RINT_STATE.LEN_SG_AC;
inline int& LEN_SG_MAX = RINT_STATE.LEN_SG_MAX;
// The merging routines' names for state kept elsewhere: one variable each.
inline float& RINT_RESULT = MODEL.LAST_RINT;
inline bool& CHECKCIF_COMPLETENESS = MODEL.CENTRIC_RINT_PASS;
inline bool& RINT_SHELL_OPTION = LAST_STATE.RINT_SHELL;

// ---- intensity statistics and extinction rules ----
struct IntensityStatsBlock {
    // Counts and F2 sums of the obeying and the violating reflections of the last rule test.
    int N_EVEN = 0, N_ODD = 0;
    float SUM_F2_EVEN = 0.0f, SUM_F2_ODD = 0.0f;
    // <I_even>, <I_odd> and their ratio, each kept from the last rule that computed it.
    float MEAN_F2_EVEN = 0.0f, MEAN_F2_ODD = 0.0f, RATIO_ODD_EVEN = 0.0f;
    bool operator==(const IntensityStatsBlock&) const = default;
};
inline IntensityStatsBlock INTENSITY_STATS;
inline int& N_EVEN = INTENSITY_STATS.N_EVEN;
inline int& N_ODD = INTENSITY_STATS.N_ODD;
inline float& SUM_F2_EVEN = INTENSITY_STATS.SUM_F2_EVEN;
inline float& SUM_F2_ODD = INTENSITY_STATS.SUM_F2_ODD;
inline float& MEAN_F2_EVEN = INTENSITY_STATS.MEAN_F2_EVEN;
inline float& MEAN_F2_ODD = INTENSITY_STATS.MEAN_F2_ODD;
inline float& RATIO_ODD_EVEN = INTENSITY_STATS.RATIO_ODD_EVEN;
// "No intensity criteria" of the rule test: one flag for SEARCH_EXTI ALL and FIND_HKL_LIST ALL.
inline bool& HKL_SEARCH_ALL = HKL_LIST_SELECTION.ALL;

// ---- reflection generation ----
struct GenHklBlock {
    // Progress and summary lines of the generation are printed.
    bool SHOW_PROGRESS = true;
    // A pattern run keeps ON_SCREEN; the batch creation of a PDPF pattern is quiet.
    bool PATTERN_ON_SCREEN = false;
    bool AUTO_CREATE_PDPF = false;
    bool operator==(const GenHklBlock&) const = default;
};
inline GenHklBlock GEN_HKL_STATE;
inline bool& SHOW_PROGRESS = GEN_HKL_STATE.SHOW_PROGRESS;
inline bool& PATTERN_ON_SCREEN = GEN_HKL_STATE.PATTERN_ON_SCREEN;
inline bool& AUTO_CREATE_PDPF = GEN_HKL_STATE.AUTO_CREATE_PDPF;

// ---- simulated-pattern files ----
struct PatternFilesBlock {
    // Names of the output files, kept until a later simulation writes files of that kind.
    std::string PRF_FILE_NAME, XY_FILE_NAME, PDPF_FILE_NAME;
    // The reflection list of the PDPF file, held from the intensity listing to the
    // simulation that copies it: its two header lines and one line per reflection.
    std::vector<std::string> PDPF_REFLECTION_LINES;
    bool PDPF_LIST_KEPT = false;  // a listing started the list and no simulation took it yet
    // Compound name of the PDPF identification header ("?" until an input gives it).
    std::string COMPOUND_NAME = "?";
    bool operator==(const PatternFilesBlock&) const = default;
};
inline PatternFilesBlock PATTERN_FILES;
inline std::string& PRF_FILE_NAME = PATTERN_FILES.PRF_FILE_NAME;
inline std::string& XY_FILE_NAME = PATTERN_FILES.XY_FILE_NAME;
inline std::string& PDPF_FILE_NAME = PATTERN_FILES.PDPF_FILE_NAME;
inline std::string& COMPOUND_NAME = PATTERN_FILES.COMPOUND_NAME;

// ---- Laue-group search ----
struct LaueSearchBlock {
    // Rint (percent) of each of the 14 candidate Laue groups in its last calculation: a
    // candidate not tested in a call keeps its value; 100 until it is first computed.
    MATH_MODULE::OneBased<float, 14> LAUE_R_INT = MIRVANTE_MODULE::filled<float, 14>(100.0f);
    bool operator==(const LaueSearchBlock&) const = default;
};
inline LaueSearchBlock LAUE_SEARCH_STATE;
inline MATH_MODULE::OneBased<float, 14>& LAUE_R_INT = LAUE_SEARCH_STATE.LAUE_R_INT;

// ---- means of the reflections a lookup or rule-class listing selected ----
// (the plain mean of the set is F2_MEAN above, which CALCUL_RINT reads; the Rint is LAST_RINT)
struct SelectionMeansBlock {
    float F2_WEIGHTED_MEAN = 0.0f;  // sum of F2/sig^2 over sum of 1/sig^2: "<F2>"
    float SIG_MEAN = 0.0f;          // sqrt(1 / sum of 1/sig^2): "<sig>"
    float RATIO_MEAN = 0.0f;        // mean F2/sig: "<F2/sig>"
    bool operator==(const SelectionMeansBlock&) const = default;
};
inline SelectionMeansBlock SELECTION_MEANS;
inline float& F2_WEIGHTED_MEAN = SELECTION_MEANS.F2_WEIGHTED_MEAN;
inline float& SIG_MEAN = SELECTION_MEANS.SIG_MEAN;
inline float& RATIO_MEAN = SELECTION_MEANS.RATIO_MEAN;
// The plain mean F2_MEAN and the three means above from the sums over a selection of n
// reflections: of F2, of F2/sig^2, of 1/sig^2 and of F2/sig.
inline void SET_SELECTION_MEANS(float n, float f2, float wf2, float weight, float ratio) {
    F2_MEAN = f2 / n;
    F2_WEIGHTED_MEAN = wf2 / weight;
    SIG_MEAN = std::sqrt(1.0f / weight);
    RATIO_MEAN = ratio / n;
}

// ---- resolution-shell statistics ----
// The sums of one shell table, slot k for shell k (the sin(theta)/lambda table uses 15, the
// theta table 12 and the d table 10); each table keeps its own set from run to run.
struct ShellTableSums {
    MATH_MODULE::OneBased<int, 15> NB_SHELL{};
    MATH_MODULE::OneBased<float, 15> F2_MEAN_SHELL{}, F2_SIG_MEAN_SHELL{}, F2_MIN_SHELL{}, F2_MAX_SHELL{};
    MATH_MODULE::OneBased<float, 15> RMERGE_SHELL{}, RMEAS_SHELL{}, RPIM_SHELL{};
    bool operator==(const ShellTableSums&) const = default;
};
struct ShellStatsBlock {
    ShellTableSums STL_SHELLS, THETA_SHELLS, D_SHELLS;
    MATH_MODULE::OneBased<float, 12> THETA_SHELL{};  // upper theta limits of shells 1..11
    // The d range printed for each d shell: the smallest and the largest d it received.
    MATH_MODULE::OneBased<float, 10> D_SHELL_MIN{}, D_SHELL_MAX{};
    bool operator==(const ShellStatsBlock&) const = default;
};
inline ShellStatsBlock SHELL_STATS;
inline ShellTableSums& STL_SHELLS = SHELL_STATS.STL_SHELLS;
inline ShellTableSums& THETA_SHELLS = SHELL_STATS.THETA_SHELLS;
inline ShellTableSums& D_SHELLS = SHELL_STATS.D_SHELLS;
inline MATH_MODULE::OneBased<float, 12>& THETA_SHELL = SHELL_STATS.THETA_SHELL;
inline MATH_MODULE::OneBased<float, 10>& D_SHELL_MIN = SHELL_STATS.D_SHELL_MIN;
inline MATH_MODULE::OneBased<float, 10>& D_SHELL_MAX = SHELL_STATS.D_SHELL_MAX;

// The structure CIF reader's names: the atoms as the library's atom reader gave them, the
// fields of the model block above, and the names the reader uses for fields kept elsewhere.
inline Atom_Tools::Atom_Set LIBRARY_ATOMS;
inline MATH_MODULE::OneBased<std::array<float, 6>, 2000>& ATOM_ADP_ANISO = MODEL.ATOM_ADP_ANISO;
inline MATH_MODULE::OneBased<float, 2000>& ATOM_ADP_EQUIV = MODEL.ATOM_ADP_EQUIV;
inline bool& ALL_ATOMS_ISOTROPIC = MODEL.ALL_ATOMS_ISOTROPIC;
// The cell uncertainties are known: one flag under the readers' name and the report's.
inline bool& CELL_ESD_GIVEN = MODEL.CELL_ESD_KNOWN;
inline bool& PAT_PRF_OUT = MODEL.PAT_PRF_OUT;
inline bool& EXTRACT_RES_HKL_QUIET = MODEL.EXTRACT_RES_HKL_QUIET;
inline bool& KEYWORD_OPEN_FCF = MODEL.KEYWORD_OPEN_FCF;
inline bool& HEAVY_ATOM_PRESENT = COMPOSITION.HEAVY_ATOM;
inline bool& THERM_UIJ = MODEL.THERM.U_IJ;
inline bool& THERM_BIJ = MODEL.THERM.B_IJ;
inline bool& THERM_BETA = MODEL.THERM.BETA_IJ;

// The SHELX reader's names for flags and records kept elsewhere.
inline bool& STATUS_OK = MODEL.CHECK_OK;
// The data-set readers' success flag.
inline bool& READ_OK = MODEL.CHECK_OK;
inline bool& SHELX_INPUT_FILE = MODEL.INPUT_INS;
inline bool& KEYWORD_Q_PEAKS = MODEL.INS_Q_PEAKS;
inline bool& KEYWORD_WGHT = MODEL.INS_WGHT;
inline bool& KEYWORD_RELOCATE_HFIX = MODEL.INS_HFIX;
inline bool& KEYWORD_REMOVE_H = MODEL.INS_NO_H;
inline bool& KEYWORD_READ_RES = MODEL.KEYWORD_READ_RES_WGHT;
inline Atom_Tools::Atom_Set& ATM_LIST = LIBRARY_ATOMS;
inline bool& ADP_UIJ = MODEL.THERM.U_IJ;
inline bool& ADP_BIJ = MODEL.THERM.B_IJ;
inline bool& ADP_BETA = MODEL.THERM.BETA_IJ;
inline bool& ALL_ATOMS_ANISO = MODEL.ALL_ATOMS_ANISO;

}  // namespace GLOBAL_VARIABLES

// ---------------------------------------------------------------------------------------
namespace WAVELENGTH_MODULE {

// One X-ray tube anode; wavelengths in angstrom.
struct X_TARGET_RECORD {
    bool selected = false;  // the current X-ray source; at most one entry is
    bool listed = true;     // printed by the X-ray wavelength listing
    float ka1 = 0.0f;
    float ka2 = 0.0f;
    float kb1 = 0.0f;
    std::string label;      // 2 characters, "Ag", "Mo", ...
    std::string tics_file;  // plot files at this anode's line (256)
    std::string mac_file;
    bool operator==(const X_TARGET_RECORD&) const = default;
};

// The seven anodes in the order Ag, Mo, Cu, Ni, Co, Fe, Cr: the index is shared with the
// per-anode columns of the element table.
inline constexpr int NB_X_TARGET = 7;
inline MATH_MODULE::OneBased<X_TARGET_RECORD, NB_X_TARGET> X_TARGET;
// The selected anode applies to the current wavelength. The defaults leave it alone.
inline bool X_TARGET_KNOWN = false;
inline bool& ANODE_KNOWN = X_TARGET_KNOWN;

}  // namespace WAVELENGTH_MODULE

// ---------------------------------------------------------------------------------------
namespace PATTERN_PROFILE_MODULE {

// A peak-shape set: pseudo-Voigt (U, V, W, ETA0, ETA1) or Thompson-Cox-Hastings (U to Z).
struct PROFILE_PARAMETERS {
    float U = 0.0f, V = 0.0f, W = 0.0f, X = 0.0f, Y = 0.0f, Z = 0.0f, ETA0 = 0.0f, ETA1 = 0.0f;
    bool operator==(const PROFILE_PARAMETERS&) const = default;
};

// The pattern set of one beam kind (2theta in degrees).
struct PATTERN_PARAMETERS {
    float XMIN = 0.0f;
    float XMAX = 0.0f;
    float STEP = 0.0f;
    float PEAK_RANGE = 20.0f;   // a peak counts within this factor times twice its width
    float BACKGROUND = 50.0f;   // working value, overwritten at every point
    std::array<float, 8> BACK_COEF{50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    int NB_BACK_COEF = 1;
    float SCALE = 0.0f;
    int JOB_TYPE = 0;           // code of the Rietveld input writer
    float WAVE = 0.0f;
    std::array<float, 3> SHIFTS{};
    int NB_SHIFTS = 0;
    float CTHM = 0.0f;
    float RPOLAR = 0.0f;
    bool operator==(const PATTERN_PARAMETERS&) const = default;
};

// Beam and plot switches of the powder-pattern keywords.
struct PDP_SIMU_RECORD {
    std::string pdp_beam = "x-rays";  // 16: "x-rays", "synchrotron" or "neutrons"
    bool pdp_cu = true;               // the pattern keywords simulate an X-ray pattern
    float pdp_wave = 1.5406f;         // Cu K-alpha 1
    float pdp_norma = 0.0f;
    bool normalize = false;
    bool plot_DSF = false;
    bool plot_PRF = false;
    bool plot_XY = false;
    bool PRF_header = false;
    bool auto_scaling = false;
    bool operator==(const PDP_SIMU_RECORD&) const = default;
};

struct PatternBlock {
    PROFILE_PARAMETERS X_PROFILE{0.0055f, -0.0015f, 0.0036f, 0.0f, 0.0f, 0.0f, 0.3f, 0.0f};
    PROFILE_PARAMETERS S_PROFILE{0.0055f, -0.0015f, 0.0036f, 0.0f, 0.0f, 0.0f, 0.3f, 0.0f};
    PROFILE_PARAMETERS N_PROFILE{0.0146f, -0.0375f, 0.0475f, 0.0f, 0.0f, 0.0f, 0.01f, 0.0f};
    PROFILE_PARAMETERS X_PROFILE_TCH{0.0046f, -0.001462f, 0.002734f, 0.0f, 0.014f, 0.0f, 0.0f, 0.0f};
    PROFILE_PARAMETERS S_PROFILE_TCH{0.0046f, -0.001462f, 0.002734f, 0.0f, 0.014f, 0.0f, 0.0f, 0.0f};
    PROFILE_PARAMETERS N_PROFILE_TCH{0.0097f, -0.0356f, 0.0493f, 0.0f, 0.0089f, 0.0f, 0.0f, 0.0f};
    PATTERN_PARAMETERS X_PATTERN{0.0f, 120.0f, 0.01f, 20.0f, 50.0f, {50.0f}, 1, 0.01f, 2, 1.5406f, {}, 0, 0.79f, 0.5f};
    PATTERN_PARAMETERS S_PATTERN{0.0f, 120.0f, 0.01f, 20.0f, 50.0f, {50.0f}, 1, 0.01f, 2, 0.68964f, {}, 0, 1.0f, 0.1f};
    PATTERN_PARAMETERS N_PATTERN{0.0f, 140.0f, 0.025f, 20.0f, 50.0f, {50.0f}, 1, 100.0f, 3, 1.23f, {}, 0, 1.0f, 0.0f};
    // The sets in use by the simulation.
    PROFILE_PARAMETERS CURRENT_PROFILE;
    PROFILE_PARAMETERS CURRENT_PROFILE_TCH;
    PATTERN_PARAMETERS CURRENT_PATTERN;
    std::string PROFILE_FUNCTION = "PV";  // 6: "PV" or "TCH"
    PDP_SIMU_RECORD PDP_SIMU;
    // Size and strain broadening.
    float PARTICLE_SIZE = 9999.0f;
    float STRAIN = 0.0f;
    bool SIZE_BROADENING = false;
    bool SIZE_FROM_Y = false;
    bool STRAIN_BROADENING = false;
    bool STRAIN_FROM_U = false;
    float SIZE_Y = 0.0f;
    float STRAIN_U = 0.0f;
    float FWHM = 0.0f;
    float ETA = 0.0f;
    // The current reflection generation writes the Debye-Scherrer film plot (set from
    // PDP_SIMU.plot_DSF for each run).
    bool DSF_PLOT_REQUESTED = false;
    // The simulation writes a .PRF / a .PDPF file; the command-line simulation is quiet.
    bool PATTERN_PRF_FILE = false;
    bool PATTERN_PDPF_FILE = false;
    bool PATTERN_QUIET = false;
    bool operator==(const PatternBlock&) const = default;
};
inline PatternBlock PATTERN;
inline PROFILE_PARAMETERS& X_PROFILE = PATTERN.X_PROFILE;
inline PROFILE_PARAMETERS& S_PROFILE = PATTERN.S_PROFILE;
inline PROFILE_PARAMETERS& N_PROFILE = PATTERN.N_PROFILE;
inline PROFILE_PARAMETERS& X_PROFILE_TCH = PATTERN.X_PROFILE_TCH;
inline PROFILE_PARAMETERS& S_PROFILE_TCH = PATTERN.S_PROFILE_TCH;
inline PROFILE_PARAMETERS& N_PROFILE_TCH = PATTERN.N_PROFILE_TCH;
inline PATTERN_PARAMETERS& X_PATTERN = PATTERN.X_PATTERN;
inline PATTERN_PARAMETERS& S_PATTERN = PATTERN.S_PATTERN;
inline PATTERN_PARAMETERS& N_PATTERN = PATTERN.N_PATTERN;
inline PROFILE_PARAMETERS& CURRENT_PROFILE = PATTERN.CURRENT_PROFILE;
inline PROFILE_PARAMETERS& CURRENT_PROFILE_TCH = PATTERN.CURRENT_PROFILE_TCH;
inline PATTERN_PARAMETERS& CURRENT_PATTERN = PATTERN.CURRENT_PATTERN;
inline std::string& PROFILE_FUNCTION = PATTERN.PROFILE_FUNCTION;
inline PDP_SIMU_RECORD& PDP_SIMU = PATTERN.PDP_SIMU;
inline float& PARTICLE_SIZE = PATTERN.PARTICLE_SIZE;
inline float& STRAIN = PATTERN.STRAIN;
inline bool& SIZE_BROADENING = PATTERN.SIZE_BROADENING;
inline bool& SIZE_FROM_Y = PATTERN.SIZE_FROM_Y;
inline bool& STRAIN_BROADENING = PATTERN.STRAIN_BROADENING;
inline bool& STRAIN_FROM_U = PATTERN.STRAIN_FROM_U;
inline float& SIZE_Y = PATTERN.SIZE_Y;
inline float& STRAIN_U = PATTERN.STRAIN_U;
inline float& FWHM = PATTERN.FWHM;
inline float& ETA = PATTERN.ETA;
inline bool& DSF_PLOT_REQUESTED = PATTERN.DSF_PLOT_REQUESTED;
inline bool& PATTERN_PRF_FILE = PATTERN.PATTERN_PRF_FILE;
inline bool& PATTERN_PDPF_FILE = PATTERN.PATTERN_PDPF_FILE;
inline bool& PATTERN_QUIET = PATTERN.PATTERN_QUIET;
// The same values under the names of the reflection-generation keyword.
inline float& particle_size = PATTERN.PARTICLE_SIZE;
inline float& strains = PATTERN.STRAIN;
inline bool& SIZE_Y_MODE = PATTERN.SIZE_FROM_Y;
inline bool& STRAIN_U_MODE = PATTERN.STRAIN_FROM_U;
inline bool& PAT_DSF = PATTERN.DSF_PLOT_REQUESTED;
inline bool& PAT_PDPF = PATTERN.PATTERN_PDPF_FILE;

}  // namespace PATTERN_PROFILE_MODULE

// ---------------------------------------------------------------------------------------
namespace CIF_POWDER_MODULE {

// The powder-diffraction items of the CIF (256-character texts, "?" until known).
struct CIF_POWDER_RECORD {
    std::string pd_meas_number_of_points = "?";
    std::string pd_meas_2theta_range_min = "?";
    std::string pd_meas_2theta_range_max = "?";
    std::string pd_meas_2theta_range_inc = "?";
    std::string pd_meas_scan_method = "?";
    std::string pd_meas_special_details = "?";
    std::string pd_proc_ls_prof_R_factor = "?";
    std::string pd_proc_ls_prof_wR_factor = "?";
    std::string pd_proc_ls_prof_wR_expected = "?";
    std::string pd_proc_ls_prof_cR_factor = "?";
    std::string pd_proc_ls_prof_cwR_factor = "?";
    std::string pd_proc_ls_prof_cwR_expected = "?";
    std::string pd_proc_ls_prof_chi2 = "?";
    std::string pd_proc_ls_prof_echi2 = "?";
    std::string pd_proc_ls_profile_function = "?";
    std::string pd_proc_ls_background_function = "?";
    std::string pd_proc_ls_pref_orient_corr = "?";
    std::string pd_proc_ls_peak_cutoff = "?";
    std::string pd_proc_2theta_range_min = "?";
    std::string pd_proc_2theta_range_max = "?";
    std::string pd_proc_2theta_range_inc = "?";
    std::string pd_proc_wavelength = "?";
    std::string pd_proc_number_of_points = "?";
    std::string pd_proc_info_excluded_regions = "?";
    std::string pd_proc_info_data_reduction = "?";
    std::string pd_spec_size_axial = "?";
    std::string pd_spec_size_equat = "?";
    std::string pd_spec_size_thick = "?";
    std::string pd_spec_mounting = "?";
    std::string pd_spec_mount_mode = "?";
    std::string pd_spec_shape = "?";
    std::string pd_char_particle_morphology = "?";
    std::string pd_char_colour = "?";
    std::string pd_instr_location = "?";
    std::string pd_calibration_special_details = "?";
    std::string pd_calc_method = "?";
    bool operator==(const CIF_POWDER_RECORD&) const = default;
};
inline CIF_POWDER_RECORD CIF_POWDER;

}  // namespace CIF_POWDER_MODULE

// ---------------------------------------------------------------------------------------
namespace TWIN_MODULE {

struct TwinBlock {
    float TWIN_BASF = -9999.0f;  // twin-component fraction of the archive and report
    // Twin domains 1 to 5: the domain last read, the rotation and reciprocal-axis lines of
    // each domain (256 characters) and its twin law, MAT(domain)(row, column).
    int NB_DOMAIN = 0;
    MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 2>, 5> STR;
    MATH_MODULE::OneBased<MATH_MODULE::Mat3, 5> MAT{};
    // Matrix 1 holds a twin law read whole from the merged integration listing.
    bool TWIN_LAW_READ = false;
    // The twin-description lines (80 characters) read back from the "# Twin law:" block of an
    // experiment-description CIF, LINE(1) to LINE(NB_LINE).
    MATH_MODULE::OneBased<std::string, 20> LINE;
    int NB_LINE = 0;
    bool operator==(const TwinBlock&) const = default;
};
inline TwinBlock TWIN;
inline float& TWIN_BASF = TWIN.TWIN_BASF;
inline int& NB_DOMAIN = TWIN.NB_DOMAIN;
inline MATH_MODULE::OneBased<MATH_MODULE::OneBased<std::string, 2>, 5>& STR = TWIN.STR;
inline MATH_MODULE::OneBased<MATH_MODULE::Mat3, 5>& MAT = TWIN.MAT;
inline bool& TWIN_LAW_READ = TWIN.TWIN_LAW_READ;

}  // namespace TWIN_MODULE

// ---------------------------------------------------------------------------------------
namespace MIRVANTE_MODULE {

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
namespace CHIRAL_MODULE {

// The chiral centres listed by the saved validation page (at most 25, in page order): atom
// labels and stereo descriptors (32 characters each, blank beyond NB_CHIRAL_C).
inline constexpr int MAX_CHIRAL_C = 25;
inline MATH_MODULE::OneBased<std::string, MAX_CHIRAL_C> CHIRAL_C_LABEL{};
inline MATH_MODULE::OneBased<std::string, MAX_CHIRAL_C> CHIRAL_C_STEREO{};
inline int NB_CHIRAL_C = 0;
// At least one chirality line was read by the last reading of the page.
inline bool CHIRAL_C_FOUND = false;
// The space group of the structure is one of the 65 Sohncke groups (set by the report body).
inline bool CHIRAL_SPACE_GROUP = false;

}  // namespace CHIRAL_MODULE
namespace ATOME_MODULE {

// One element of the element table. Texts are held at their declared lengths; before any
// fill every byte is zero (texts too, not blanks). Each group of fields is written by its
// own fill (src/atome_mod.h, src/neutrons_mod.h, src/xrays_mod.h); the work fields belong
// to their users. CAM and TICS: element [0] is anode 1 (Ag, Mo, Cu, Ni, Co, Fe, Cr).
struct ELEMENT_RECORD {
    std::string SYMBOL = std::string(4, '\0');
    std::string NAME = std::string(13, '\0');
    int Z = 0;
    float B_COH = 0.0f;    // 10^-12 cm
    float SIG_INC = 0.0f;  // barns
    float SIG_ABS = 0.0f;  // barns, 2200 m/s
    float XS_COH = 0.0f;
    float XS_INC = 0.0f;
    float XS_ABS = 0.0f;
    std::array<float, 7> CAM{};   // cm2/g, -1.0 where not tabulated
    std::array<float, 7> TICS{};  // barns/atom, -1.0 where not tabulated
    float TICS_USED = 0.0f;
    float WEIGHT = 0.0f;  // g/mol
    std::string CONFIG = std::string(22, '\0');
    float DENSITY = 0.0f;  // g/cm3, gases g/L
    float ELECTRONEG = 0.0f;
    float DATA_VALUE = 0.0f;
    std::string DATA_TEXT = std::string(22, '\0');
    float RADIUS = 0.0f;  // A
    float R_VDW = 0.0f;
    float R_COV = 0.0f;
    float V_ATOM = 0.0f;  // A3
    float W_REF = 0.0f;
    float REF_VALUE = 0.0f;
    int REF_Z = 0;
    std::string REF_SYMBOL = std::string(2, '\0');
    std::string COLOR_NAME = std::string(16, '\0');
    std::array<int, 3> RGB{};
    std::array<float, 3> RGB_FRAC{};

    bool operator==(const ELEMENT_RECORD&) const = default;
};

// Slot Z: element Z = 1..110; slots 111..200: no element; slot 201: deuterium.
inline constexpr int ATOM_SLOTS = 201;
inline constexpr int DEUTERIUM_SLOT = 201;
inline MATH_MODULE::OneBased<ELEMENT_RECORD, ATOM_SLOTS> ATOM;

}  // namespace ATOME_MODULE
// The SHELX data of the instruction or result file read last, kept until the next one: the
// writers of new instruction files and the SFAC-number look-up read them.
namespace SHELX_MODULE {

// Species of the SFAC cards of a file read: as many as an atom card's two-column SFAC number
// names, the most an instruction file written here holds (CREATE_INS refuses more), so that
// every file written is read back.
inline constexpr int MAX_SFAC = 99;
// Free variables of the FVAR cards of a file read, all its cards joined (SHELX numbers them
// over every card): a file giving more is refused.
inline constexpr int MAX_FVAR = 999;

// The cards and values of the SHELX file read last, one block so that a reset is one
// assignment (MIRVANTE_INIT): nothing of a file read before a RESET reaches a file written
// after it.
struct ShelxCardsBlock {
    // SFAC symbols (2 characters, card order), their count and the UNIT numbers.
    int N_ELEM_ATM = 0;
    MATH_MODULE::OneBased<std::string, MAX_SFAC> ELEM_ATM;
    MATH_MODULE::OneBased<float, MAX_SFAC> N_ELEM{};
    // Free variables: their count and values (1.0 where not given).
    int N_FVAR = 1;
    MATH_MODULE::OneBased<float, MAX_FVAR> FVAR_VALUES = MIRVANTE_MODULE::filled<float, MAX_FVAR>(1.0f);
    // Z of the ZERR card, the operator count after the LATT completion (how many of those
    // operators came from the file's own SYMM cards: the first ones), the LATT wording, the
    // HKLF code.
    int SHELX_Z = 1;
    int SHELX_NB_SYMM = 0;
    int SHELX_NB_SYMM_CARDS = 0;
    std::string LATT_CENTRIC_TEXT;   // 12
    std::string LATT_CENTRING_TEXT;  // 12
    bool SHELX_HKLF4 = true;
    bool SHELX_HKLF5 = false;
    // Cards found by READ_INS_TO_DETECT_KW in the file scanned last.
    bool INS_HAS_FVAR = false, INS_HAS_LS = false, INS_HAS_PATT = false, INS_HAS_ACTA = false, INS_HAS_LIST6 = false;
    // A TEMP card was met in a solution file turned into refinement input (cleared by a reset
    // only).
    bool INS_HAS_TEMP = false;
    // The line store: the upper-cased lines (80 characters at most) of the instruction file
    // read by READ_INS, but for its TITL, CELL, ZERR, LATT, SYMM, SFAC and UNIT cards, in file
    // order; SHELX_LINE_COUNT of them, every one kept however long the file. SHELX_FVAR_INDEX
    // is the position (1-based) of the last stored FVAR card before the first atom card, the end
    // of the head the writers copy (an FVAR card among the atoms is no part of it), 0 when there
    // is none.
    std::vector<std::string> SHELX_LINE;
    int SHELX_LINE_COUNT = 0;
    int SHELX_FVAR_INDEX = 0;
    // The species of the long-form SFAC cards of the file read, each with its card's values (its
    // label as ELEM_ATM holds it): their atoms scatter, and the instruction files write them, as
    // the card gives.
    std::vector<StructureFile_Tools::Shx_Sfac_Form> SFAC_FORMS;
};
inline ShelxCardsBlock SHELX_CARDS;
inline int& N_ELEM_ATM = SHELX_CARDS.N_ELEM_ATM;
inline MATH_MODULE::OneBased<std::string, MAX_SFAC>& ELEM_ATM = SHELX_CARDS.ELEM_ATM;
inline MATH_MODULE::OneBased<float, MAX_SFAC>& N_ELEM = SHELX_CARDS.N_ELEM;
inline int& N_FVAR = SHELX_CARDS.N_FVAR;
inline MATH_MODULE::OneBased<float, MAX_FVAR>& FVAR_VALUES = SHELX_CARDS.FVAR_VALUES;
inline int& SHELX_Z = SHELX_CARDS.SHELX_Z;
inline int& SHELX_NLATT = GLOBAL_VARIABLES::NLATT;
inline int& SHELX_NB_SYMM = SHELX_CARDS.SHELX_NB_SYMM;
inline int& SHELX_NB_SYMM_CARDS = SHELX_CARDS.SHELX_NB_SYMM_CARDS;
inline std::string& LATT_CENTRIC_TEXT = SHELX_CARDS.LATT_CENTRIC_TEXT;
inline std::string& LATT_CENTRING_TEXT = SHELX_CARDS.LATT_CENTRING_TEXT;
inline bool& SHELX_HKLF4 = SHELX_CARDS.SHELX_HKLF4;
inline bool& SHELX_HKLF5 = SHELX_CARDS.SHELX_HKLF5;
inline bool& INS_HAS_FVAR = SHELX_CARDS.INS_HAS_FVAR;
inline bool& INS_HAS_LS = SHELX_CARDS.INS_HAS_LS;
inline bool& INS_HAS_PATT = SHELX_CARDS.INS_HAS_PATT;
inline bool& INS_HAS_ACTA = SHELX_CARDS.INS_HAS_ACTA;
inline bool& INS_HAS_LIST6 = SHELX_CARDS.INS_HAS_LIST6;
inline bool& INS_HAS_TEMP = SHELX_CARDS.INS_HAS_TEMP;
inline std::vector<std::string>& SHELX_LINE = SHELX_CARDS.SHELX_LINE;
inline int& SHELX_LINE_COUNT = SHELX_CARDS.SHELX_LINE_COUNT;
inline int& SHELX_FVAR_INDEX = SHELX_CARDS.SHELX_FVAR_INDEX;
inline std::vector<StructureFile_Tools::Shx_Sfac_Form>& SFAC_FORMS = SHELX_CARDS.SFAC_FORMS;

// The stored lines, 1..SHELX_LINE_COUNT, as the lines of a file: the cards the writers copy
// are taken from them whole (StructureFile_Tools::Shx_Card_Lines).
inline StructureFile_Tools::Lines STORED_SHELX_LINES() {
    return StructureFile_Tools::Lines(SHELX_LINE.data(),
                                      std::min(SHELX_LINE.size(), static_cast<std::size_t>(std::max(SHELX_LINE_COUNT, 0))));
}
// Stored line i (1-based); blank beyond the lines stored.
inline std::string_view STORED_SHELX_LINE(int i) {
    return i >= 1 && i <= SHELX_LINE_COUNT && static_cast<std::size_t>(i) <= SHELX_LINE.size()
               ? std::string_view(SHELX_LINE[static_cast<std::size_t>(i - 1)])
               : std::string_view();
}

}  // namespace SHELX_MODULE
namespace USER_MODULE {}
namespace USER_MODULE {

// The user shortcuts of the settings section "[USER SHORTCUTS]": NB_SHORTCUTS (0 to 10) words
// SHORTCUT_KW(i) and the keyword lines SHORTCUT_DETAILS(i) they stand for (64 characters
// each). Filled by the settings reader only; the defaults leave them alone.
inline constexpr int MAX_SHORTCUTS = 10;
inline int NB_SHORTCUTS = 0;
inline MATH_MODULE::OneBased<std::string, MAX_SHORTCUTS> SHORTCUT_KW;
inline MATH_MODULE::OneBased<std::string, MAX_SHORTCUTS> SHORTCUT_DETAILS;

}  // namespace USER_MODULE

// ---------------------------------------------------------------------------------------
// The reflection list: 28 parallel arrays of extent Max_ref, elements 1..N_REF meaningful.
namespace HKL_MODULE {

using GLOBAL_VARIABLES::Max_ref;

inline constexpr std::size_t HKL_STRING_LEN = 42;
inline constexpr std::size_t HKL_LINE_LEN = 256;

// Number of reflections held, at most Max_ref.
inline int N_REF = 0;
// Counters of the last read: negative (rejected or kept as read), zero, at 2 and 3 sigma,
// and sigmas raised to 0.01.
inline int N_REF_NEG = 0, N_REF_ZERO = 0, N_REF_ISIG_2 = 0, N_REF_ISIG_3 = 0, N_REF_SIG_LOW = 0;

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
// The shell of each reflection in the last shell table (a few tens of shells at most): one
// byte a reflection.
inline MIRVANTE_MODULE::Array1D<std::int8_t> ISHELL_HKL;
inline MIRVANTE_MODULE::Array1D<std::int32_t> HKL_IMPAIR;
// The text of each reflection stored by the checks: "(   h   k   l)   F2= " and the F2 of
// the read in F15.5, blank-padded. A read leaves it to be formed from H, K, L and I_ (the F2
// as read) at the first look; a writer of H, K, L or I_ other than the checks and the
// reorder calls HKL_STRING.settle() first.
inline MIRVANTE_MODULE::TextArray<HKL_STRING_LEN> HKL_STRING;
// False: the checks form HKL_STRING as each reflection is stored (tests compare the two).
inline bool HKL_STRING_DEFERRED = true;
inline MIRVANTE_MODULE::TextArray<HKL_LINE_LEN> HKL_LINE;
inline MIRVANTE_MODULE::Array2D<int, 3> HKL_FLAG;
inline MIRVANTE_MODULE::Array1D<bool> HKL_GOOD;
inline MIRVANTE_MODULE::Array2D<float, 6> COS_DIR;
inline MIRVANTE_MODULE::Array1D<float> I_SIGMA;
inline MIRVANTE_MODULE::Array1D<float> I_;
inline MIRVANTE_MODULE::Array1D<bool> HKL_SEARCH_OK;
// Whether a search has written the marks of HKL_GOOD (the space-group search) or of
// HKL_SEARCH_OK (the extinction and reflection searches) since the arrays were created. Marks
// never written hold nothing, and the reorder leaves them as they are: read, the untouched
// pages of a long list would each be mapped and then copied at the search's first write.
// Every writer of the marks sets its flag first.
inline bool HKL_GOOD_WRITTEN = false;
inline bool HKL_SEARCH_OK_WRITTEN = false;

// Creates the 28 arrays with extent Max_ref (0 when Max_ref <= 0), releasing the old ones;
// writes IER. A failed creation reports and stops the program.
void ALLOCATE_HKL_ARRAYS();
// Releases them, and the list holds no reflection (N_REF and the counters of the read 0).
void DEALLOCATE_HKL_ARRAYS();
// Asks for huge pages over the numeric reflection arrays (advise_huge_pages): before a read
// that will fill a large part of them.
void ADVISE_HUGE_PAGES();

// The reflections 1..N_REF that every array a routine reads holds (their sizes given): none
// when the list is empty or one of them does not exist, so that a count left behind by a
// failed read never reaches a slot that is not there.
inline std::size_t HELD_REFLECTIONS(std::initializer_list<std::size_t> extents) {
    if (N_REF < 1) return 0;
    std::size_t n = static_cast<std::size_t>(N_REF);
    for (const std::size_t e : extents) n = e < n ? e : n;
    return n;
}
// True when the two index triples are identical.
bool EQUIV_REF(const std::array<int, 3>& h1, const std::array<int, 3>& h2);

}  // namespace HKL_MODULE

// ---------------------------------------------------------------------------------------
namespace CIF_MODULE {

// The unit of the output CIF of the calculations, "mirvante.cif".
inline constexpr int OUTPUT_CIF_UNIT = 41;
// The unit of "import.cif", the data-collection CIF: its experiment description and its
// reflection loop are written on it, beside the output CIF.
inline constexpr int IMPORT_CIF_UNIT = 42;
// The unit the CIF writers write on (the current CIF target): OUTPUT_CIF_UNIT, or while a
// driver writes a CIF of its own, that file's unit (OPEN_CIF_TARGET / CLOSE_CIF_TARGET).
// A write while nothing is connected to it is dropped.
inline int CIF_UNIT = OUTPUT_CIF_UNIT;

// Opens the file on the driver's own unit, not OUTPUT_CIF_UNIT, and makes it the current
// target; the target before it is kept. Without append the file is written whole
// (base::OpenMode::Whole): it takes its name at CLOSE_CIF_TARGET, and only when complete; a
// run stopped before leaves the earlier file. With append it is written at its end as it
// comes. Returns the status of the open (0 or > 0; on a failure the target is unchanged).
int OPEN_CIF_TARGET(int unit, const std::string& file_name, bool append = false);
// The same as OPEN_CIF_TARGET without append.
int OPEN_WHOLE_CIF_TARGET(int unit, const std::string& file_name);
// Closes the current target's file and makes the target before it current again (the
// output CIF's unit when no other driver's file is open). Nothing happens while the target
// is the output CIF itself. Returns the status of the close (base::close_unit).
int CLOSE_CIF_TARGET();

// One framed comment line of exactly 80 columns on the current target: "#", one blank, the
// text and blanks, "#" (a text beginning "===END" starts in column 2). A longer text goes on
// on further framed lines, cut at the last blank that fits (else at the width).
void WRITE_CIF_LINE(std::string_view text);
// "#", (80 - L) / 2 - 1 blanks, the text (L characters, at most 76), blanks, "#" in column 80.
void CENTER_CIF_LINE(std::string_view text);

}  // namespace CIF_MODULE

// ---------------------------------------------------------------------------------------
namespace MIRVANTE_UTIL {

// Seeds the process's random generator: SEED(1) /= 0 takes SEED(1), SEED(2) (SEED[0],
// SEED[1]) as the seed; SEED(1) = 0 seeds from the clock.
void INIT_RANDOM(std::span<const std::int32_t> SEED);

}  // namespace MIRVANTE_UTIL

// Rebuilds LIBRARY_CELL from PARAM, PARAM_ESD and the first character of the Cartesian
// frame code, and sets VOLUME and VOLUME_ESD of UNIT_CELL. Call it after PARAM, PARAM_ESD
// or CARTESIAN_FRAME may have changed, before using any of the three results.
void CREATE_CELL_OBJECT();
// The volume and uncertainty of UNIT_CELL are the cell's own, worked out of its parameters and
// their uncertainties. Those a file gave stand beside them for the CIF writers while the cell
// is the file's, so that the file's volume is written whatever rebuilt the library cell before:
// GIVE_CELL_VOLUME records them for the cell held now, CELL_VOLUME_GIVEN tells whether that
// cell is still held, CELL_VOLUME_WRITTEN gives the file's then, else the cell's.
bool CELL_VOLUME_GIVEN();
void GIVE_CELL_VOLUME(float volume, float esd);
struct CellVolume {
    float value = 0.0f, esd = 0.0f;
};
CellVolume CELL_VOLUME_WRITTEN();
// The volume of UNIT_CELL's parameters and its uncertainty from theirs, the lengths and angles
// that the group in use ties (those the cell holds equal, at their value) varying as one: the
// one volume rule (CREATE_CELL_OBJECT takes it). Its uncertainty is left out (0) where
// parameters the group makes one carry different uncertainties.
CellVolume CELL_VOLUME_OF_THE_CELL();
// UNIT_CELL's VOLUME and VOLUME_ESD as CREATE_CELL_OBJECT worked them out, or worked out again
// when the group in use (or the one the cell states) ties the parameters otherwise since: the
// volume the writers write (CELL_VOLUME_WRITTEN, the P4P file).
CellVolume CELL_VOLUME_HELD();

// The built-in tables of the state modules.
#include "src/mirvante_mod/tables.h"
