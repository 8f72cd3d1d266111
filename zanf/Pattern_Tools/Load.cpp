// Load_Pattern_File: the mode table and the steps around the reader call.
#include <cmath>
#include <string>

#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Text_Tools.h"

namespace Pattern_Tools {

namespace {

// Loads one pattern file: it opens the file, records its name and folder, picks a reader from the
// mode and completes the labels. The normalised mode word is looked up in a table whose rows pair
// a reader with the texts to set; a missing or unknown mode goes to the free-format reader.
// Failures are left in the shared pattern error, cleared at entry, so callers test it after the
// call. The unit opened here is also closed here, once the reader returns. The square roots of
// Sigma come last because they need the values that were read.
enum class Reader { Cif, R7M, Nls, P8V, R7K, OldR7K, Dmc, Uxd, XYSigma, Gsas, Isis, GsasTof, Panalytical, TimeVar, Free };

// A null text leaves the field as the reader left it; Fixed_Step likewise when fixed < 0.
struct ModeRow {
    // Up to four spellings select the same reader; a shorter list leaves empty views, which the
    // lookup has to skip.
    std::array<std::string_view, 4> words;
    Reader reader;
    const char* probe;
    const char* variable;
    const char* legend_x;
    const char* legend_y;
    // Prefix of the Instrument text; the mode as the caller wrote it is appended.
    const char* code;
    // 1 sets Fixed_Step to true and 0 to false; -1 keeps what the reader found.
    int fixed;
};

constexpr const char* kInt = "Intensity (arb. units)";
constexpr const char* k2t = "2theta";
constexpr const char* k2tl = "2theta(degrees)";

const std::array<ModeRow, 14>& mode_table() {
    static const std::array<ModeRow, 14> rows = {{
        {{"CIF"}, Reader::Cif, nullptr, nullptr, nullptr, kInt, "  XY  - ", 0},
        {{"R7M", "R9T"}, Reader::R7M, "neutrons_cw", k2t, k2tl, kInt, "  3  - ", 1},
        {{"NLS"}, Reader::Nls, "xrays_cw", k2t, k2tl, kInt, "  4  - ", 1},
        {{"P8V"}, Reader::P8V, "neutrons_cw", k2t, k2tl, kInt, "  5  - ", 1},
        {{"R7K", "R5K", "W6H", "P8W"}, Reader::R7K, "neutrons_cw", k2t, k2tl, kInt, "  6  - ", 1},
        {{"R7KOLD", "R5KOLD", "OLDR7K", "OLDR5K"}, Reader::OldR7K, "neutrons_cw", k2t, k2tl, kInt, "  1  - ", 1},
        {{"DMC", "HRPT"}, Reader::Dmc, "neutrons_cw", k2t, k2tl, kInt, "  8  - ", 1},
        {{"SOCABIM"}, Reader::Uxd, "xrays_cw", k2t, k2tl, kInt, "  9  - ", 1},
        {{"XYSIGMA"}, Reader::XYSigma, nullptr, nullptr, nullptr, nullptr, nullptr, -1},
        {{"GSAS"}, Reader::Gsas, "constant_wavelength", k2t, k2tl, kInt, " 12  - ", -1},
        {{"ISIS"}, Reader::Isis, "neutrons_tof", "TOF", "TOF(micro-seconds)", kInt, " 14  - ", -1},
        {{"GSASTOF"}, Reader::GsasTof, "neutrons_tof", "TOF", "TOF(micro-seconds)", kInt, " 12  - ", -1},
        {{"PANALYTICAL"}, Reader::Panalytical, "xrays_cw", k2t, k2tl, kInt, " 13  - ", -1},
        {{"TIMEVARIABLE"}, Reader::TimeVar, "xrays_cw", k2t, k2tl, kInt, " 11  - ", -1},
    }};
    return rows;
}

void set_row_texts(const ModeRow& row, Pattern_Record& p, std::string_view mode) {
    if (row.probe) p.Probe_Kind = row.probe;
    if (row.variable) p.Scattering_Variable = row.variable;
    if (row.legend_x) p.Legend_X = row.legend_x;
    if (row.legend_y) p.Legend_Y = row.legend_y;
    // The cut comes after the join, so the prefix is kept first and a long mode loses its tail.
    if (row.code) p.Instrument = base::trim(base::cut(std::string(row.code) + std::string(mode), Kind_Length));
    if (row.fixed >= 0) p.Fixed_Step = row.fixed == 1;
}

// True for time of flight: the last abscissa beyond 180.
std::optional<bool> last_abscissa_is_tof(const Pattern_Record& p) {
    // No answer is given when the count is below 1 or exceeds the stored abscissae, which also
    // keeps the index below in range.
    if (p.Npoints < 1 || static_cast<std::size_t>(p.Npoints) > p.X.size()) return std::nullopt;
    return p.X[static_cast<std::size_t>(p.Npoints) - 1] > 180.0f;
}

// The extension of the file's own name (a point in a folder does not count), upper-cased and
// cut to 6.
std::string extension_text(std::string_view name) {
    std::string ext = Text_Tools::To_Upper_Case(Text_Tools::Extension_Of_Path(name));
    return base::trim(base::cut(ext, 6));
}

}  // namespace

void Load_Pattern_File(std::string_view File_Name, Pattern_Record& Pattern,
                       std::optional<std::string_view> Mode, std::string* Header, bool To_Sigma) {
    Clear_Pattern_Error();
    const std::string name = base::trim(File_Name);
    if (!base::file_exists(name)) {
        detail::set_pattern_error(" The file " + name + " doesn't exist");
        return;
    }
    const int unit = Text_Tools::Free_Logical_Unit();
    if (unit < 0 || base::open_unit(unit, name, base::OpenMode::Old) != 0) {
        detail::set_pattern_error(" Error opening the file: " + name);
        return;
    }
    // Folders end at the last "/" or "\"; the folder keeps its separator.
    const std::size_t sep = name.find_last_of("/\\");
    // "data/run.dat" splits into the folder "data/" and the file "run.dat"; a bare name gets the
    // folder "./".
    if (sep == std::string::npos) {
        Pattern.Data_File = base::cut(name, File_Text_Length);
        Pattern.Data_Folder = "./";
    } else {
        Pattern.Data_File = base::cut(name.substr(sep + 1), File_Text_Length);
        Pattern.Data_Folder = base::cut(name.substr(0, sep + 1), File_Text_Length);
    }

    // Kept apart from mode_text, which is upper-cased and cut, so that Instrument shows the
    // caller's own spelling.
    const std::string_view mode_arg = Mode ? *Mode : std::string_view{};
    std::string mode_text = "DEFAULT";
    std::string tof_text;
    if (Mode) {
        // Twelve characters just hold the longest table word, TIMEVARIABLE; the padding lets the
        // fixed positions below be read even for a short mode.
        mode_text = base::pad(base::cut(Text_Tools::To_Upper_Case(*Mode), 12), 12);
        if (mode_text.compare(0, 7, "GSASTOF") == 0) {
            if (base::len_trim(mode_text) > 7) {
                // The character after GSASTOF goes to the reader as part of a label: "GSASTOF2"
                // gives "TOF2" and the mode GSASTOF, which then matches its row.
                tof_text = std::string("TOF") + mode_text[7];
                mode_text = "GSASTOF";
            } else {
                tof_text = "TOF ";
            }
        }
    }
    // The padding must go again, because the table words are compared in full.
    const std::string mode_key = base::trim(mode_text);

    // Stays null when no word matches, and null is what selects the free format below.
    const ModeRow* row = nullptr;
    for (const ModeRow& r : mode_table()) {
        // Without the test for empty words, a blank mode would match the unused slots of the first
        // row.
        for (std::string_view w : r.words)
            if (!w.empty() && w == mode_key) row = &r;
        if (row) break;
    }

    if (!row) {
        Read_Free_Profile(unit, Pattern, extension_text(name));
        base::close_unit(unit);
        // The unit is already closed here; a failed read leaves before any default label or the
        // Sigma conversion is applied.
        if (Pattern_Error) return;
        Pattern.Probe_Kind = "unknown";
        Pattern.Instrument = "  0  - Free format";
        Pattern.Fixed_Step = true;
        // Legends are filled in only when blank, so those supplied by the file survive.
        if (base::is_blank(Pattern.Legend_Y)) Pattern.Legend_Y = kInt;
        if (base::is_blank(Pattern.Legend_X)) {
            // The range of the abscissa decides the unit: a last value of 19500 is taken as time
            // of flight, one of 150 as 2theta, and a pattern without a usable point as 2theta.
            const bool tof = last_abscissa_is_tof(Pattern).value_or(false);
            Pattern.Scattering_Variable = tof ? "TOF" : "2theta";
            Pattern.Legend_X = tof ? "TOF(micro-seconds)" : "2theta(degrees)";
        } else if (base::is_blank(Pattern.Scattering_Variable)) {
            Pattern.Scattering_Variable = "2theta";
        }
    } else {
        switch (row->reader) {
        case Reader::Cif: Read_Cif_Profile(unit, Pattern); break;
        case Reader::R7M: Read_R7M_Profile(unit, Pattern); break;
        case Reader::Nls: Read_Nls_Profile(unit, Pattern); break;
        case Reader::P8V: Read_P8V_Profile(unit, Pattern); break;
        case Reader::R7K: Read_R7K_Profile(unit, Pattern); break;
        case Reader::OldR7K: Read_Old_R7K_Profile(unit, Pattern); break;
        case Reader::Dmc: Read_Dmc_Profile(unit, Pattern); break;
        case Reader::Uxd: Read_Uxd_Profile(unit, Pattern); break;
        case Reader::Gsas: Read_GSAS_Profile(unit, Pattern); break;
        // Both GSAS modes share one reader; only the time-of-flight mode passes the label built
        // from the mode.
        case Reader::GsasTof: Read_GSAS_Profile(unit, Pattern, tof_text); break;
        case Reader::TimeVar: Read_TimeVariable_Profile(unit, Pattern); break;
        case Reader::XYSigma: {
            const std::string& file = Pattern.Data_File;
            const std::size_t dot = file.rfind('.');
            // For a name such as run.gr the flag goes to the reader, and Probe_Kind and Instrument
            // then stay as the reader left them.
            const bool gr = dot != std::string::npos && file.compare(dot, 3, ".gr") == 0;
            Read_XYSigma_Profile(unit, Pattern, gr, Header);
            if (!gr) {
                Pattern.Probe_Kind = "unknown";
                Pattern.Instrument = base::trim(base::cut(" 10  - " + std::string(mode_arg), Kind_Length));
            }
            if (base::is_blank(Pattern.Scattering_Variable)) {
                // With no point the variable stays blank.
                if (auto tof = last_abscissa_is_tof(Pattern)) Pattern.Scattering_Variable = *tof ? "TOF" : "2theta";
            }
            break;
        }
        case Reader::Isis: {
            // This reader fills a list of patterns, so a list of one stands in for the single
            // record.
            std::vector<Pattern_Record> list(1);
            int count = 1;
            Read_Isis_Profile(unit, list, count);
            // The move assignment replaces the whole record, so the file and folder set earlier
            // are taken out first and put back after it.
            std::string file = std::move(Pattern.Data_File), folder = std::move(Pattern.Data_Folder);
            Pattern = std::move(list[0]);
            Pattern.Data_File = std::move(file);
            Pattern.Data_Folder = std::move(folder);
            break;
        }
        case Reader::Panalytical: {
            const std::string ext = extension_text(name);
            // The texts are set before the reader runs here, so whatever the reader writes to
            // those fields stands.
            set_row_texts(*row, Pattern, mode_arg);
            if (ext == ".CSV") Read_CSV_Profile(unit, Pattern);
            else if (ext == ".UDF") Read_UDF_Profile(unit, Pattern);
            else if (ext == ".JCP") Read_JCAMP_Profile(unit, Pattern);
            else if (ext == ".XRDML") Read_XRDML_Profile(unit, Pattern);
            // A load that read nothing must not pass for a success.
            else detail::set_pattern_error(" Unknown extension for a PANALYTICAL file: " + ext);
            break;
        }
        case Reader::Free: break;
        }
        // For the other readers the row's texts come after the read and replace the reader's; null
        // entries leave them alone. The two exceptions have dealt with their labels in their own
        // cases.
        if (row->reader != Reader::Panalytical && row->reader != Reader::XYSigma) set_row_texts(*row, Pattern, mode_arg);
        base::close_unit(unit);
    }
    if (To_Sigma) {
        // A negative variance (a negative intensity taken as its own variance) gives the
        // square root of its magnitude, never a NaN.
        for (float& s : Pattern.Sigma) s = std::sqrt(std::fabs(s));
        // The flag must change with the values: a variance of 400 is now stored as 20.
        Pattern.Sigma_Is_Variance = false;
    }
}

}  // namespace Pattern_Tools
