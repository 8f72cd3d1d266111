// The powder-profile CIF block: banner, audit items, the instrument and specimen template,
// radiation, agreement factors, refinement descriptions and the data loop.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Units.h"
#include "zanf/PathDate_Tools.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/Writer_Lines.h"
#include "zanf/StructureFile_Tools/Writers.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifValue.h"

namespace StructureFile_Tools {
namespace {

// Removes blanks only, not tabs, and gives an empty view for an all-blank text. The result points
// into the argument, which must outlive it.
std::string_view trim_right(std::string_view s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// The width is a minimum: a longer text comes back whole, never cut.
std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    if (line.size() < width) line.append(width - line.size(), ' ');
    return line;
}

// A line with the length it is padded to on output, so that tables can leave out trailing blanks.
struct Fixed_Line {
    std::string_view text;
    std::size_t length;
};

// Sections 9 and 10: every line 92 characters.
constexpr std::string_view Instrument_Template[] = {
    "#==============================================================================",
    "# 9. INSTRUMENT CHARACTERIZATION",
    "",
    "_exptl_special_details",
    "; ?",
    ";",
    "",
    "# if regions of the data are excluded, the reasons are to be given here",
    "_pd_proc_info_excluded_regions",
    "; ?",
    ";",
    "",
    "# The following item is used to identify the equipment used to record",
    "# the powder pattern when the diffractogram was measured at a laboratory",
    "# other than the authors' home institution, e.g. when neutron or synchrotron",
    "# radiation is used.",
    "",
    "_pd_instr_location",
    "; ?",
    ";",
    "_pd_calibration_special_details           # description of the method used",
    "                                          # to calibrate the instrument",
    "; ?",
    ";",
    "",
    "_diffrn_ambient_temperature    ?",
    "_diffrn_source                 ?",
    "_diffrn_source_target          ?",
    "_diffrn_source_type            ?",
    "_diffrn_measurement_device_type ?",
    "_diffrn_detector               ?",
    "_diffrn_detector_type          ? # make or model of detector",
    "",
    "_pd_meas_scan_method           ? # options are 'step', 'cont',",
    "                                 # 'tof', 'fixed' or",
    "                                 # 'disp' (= dispersive)",
    "_pd_meas_special_details",
    ";  ?",
    ";",
    "",
    "# The following two items identify the program(s) used (if appropriate).",
    "_computing_data_collection        ?",
    "_computing_data_reduction         ?",
    "",
    "# Describe any processing performed on the data, prior to refinement.",
    "# For example: a manual Lp correction or a precomputed absorption correction",
    "_pd_proc_info_data_reduction      ?",
    "",
    "# The following item is used for angular dispersive measurements only.",
    "",
    "_diffrn_radiation_monochromator   ?",
    "",
    "# The following items are used to define the size of the instrument.",
    "# Not all distances are appropriate for all instrument types.",
    "",
    "_pd_instr_dist_src/mono           ?",
    "_pd_instr_dist_mono/spec          ?",
    "_pd_instr_dist_src/spec           ?",
    "_pd_instr_dist_spec/anal          ?",
    "_pd_instr_dist_anal/detc          ?",
    "_pd_instr_dist_spec/detc          ?",
    "",
    "# 10. Specimen size and mounting information",
    "",
    "# The next three fields give the specimen dimensions in mm.  The equatorial",
    "# plane contains the incident and diffracted beam.",
    "",
    "_pd_spec_size_axial               ?       # perpendicular to",
    "                                          # equatorial plane",
    "",
    "_pd_spec_size_equat               ?       # parallel to",
    "                                          # scattering vector",
    "                                          # in transmission",
    "",
    "_pd_spec_size_thick               ?       # parallel to",
    "                                          # scattering vector",
    "                                          # in reflection",
    "",
    "_pd_spec_mounting                         # This field should be",
    "                                          # used to give details of the",
    "                                          # container.",
    "; ?",
    ";",
    "",
    "_pd_spec_mount_mode               ?       # options are 'reflection'",
    "                                          # or 'transmission'",
    "",
    "_pd_spec_shape                    ?       # options are 'cylinder'",
    "                                          # 'flat_sheet' or 'irregular'",
    "",
};

// Written only when agreement factors are passed, just ahead of their values.
constexpr Fixed_Line Agreement_Comments[] = {
    {"#  The following profile R-factors are NOT CORRECTED for background", 67},
    {"#  The sum is extended to all non-excluded points.", 50},
    {"#  These are the current CIF standard", 37},
};

// The order matters: a data name is followed by its value, and a semicolon in the first column
// opens or closes a CIF text field. Indenting such a line, or dropping one of a pair, would make
// the following items part of the text.
constexpr Fixed_Line Refinement_Descriptions[] = {
    {"  ", 2},
    {"_pd_proc_ls_background_function", 34},
    {";   Background function description", 37},
    {";", 79},
    {"", 79},
    {"_exptl_absorpt_process_details", 79},
    {";   Absorption/surface roughness correction description", 59},
    {" No correction is applied ?.", 79},
    {";", 79},
    {"", 79},
    {"_pd_proc_ls_profile_function", 79},
    {";   Profile function description", 78},
    {";", 79},
    {"_pd_proc_ls_peak_cutoff 0.00500", 79},
    {"_pd_calc_method  \"   Rietveld Refinement\"", 42},
    {"", 79},
    {"#---- raw/calc data loop -----", 33},
};

// Apart from the two blank lines these are comments, so a CIF reader passes over them; they close
// each block.
constexpr Fixed_Line Trailer[] = {
    {"", 1},
    {"", 1},
    {"# The following lines are used to test the character set of files sent by", 78},
    {"# network email or other means. They are not part of the CIF data set.", 78},
    {"# abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 78},
    {"# !@#$%^&*()_+{}:\"~<>?|\\-=[];'`,./ ", 35},
};

// How many blocks this run has written into each file since it was last replaced.
std::map<std::string, int>& block_counts() {
    // Kept for the whole run, since the blocks of one file come from separate calls. The key is
    // the name as given, less trailing blanks, so two spellings of one path are counted apart.
    static std::map<std::string, int> counts;
    return counts;
}

// Selects both the loop's abscissa column and the formula for its values. None leaves out the
// column name, and the data lines then hold blanks in its place.
enum class Abscissa { Two_Theta, Tof, Energy, None };

// Remembers the first failed write and skips every later line, so the code that builds the block
// need not test each call. It neither opens nor closes the unit; that stays with the caller, who
// must look at status() at the end.
class Profile_Writer {
public:
    Profile_Writer(int unit) : unit_(unit) {}
    void line(std::string_view text) {
        if (status_ == 0) status_ = base::write_line(unit_, text);
    }
    void line(std::string_view text, std::size_t length) { line(padded(text, length)); }
    int status() const { return status_; }

private:
    int unit_;
    int status_ = 0;
};

}  // namespace

// Appends one data block to the file. The first call for a name creates the file and, on success,
// leaves it open; a later call finds it open and adds a numbered block. A failed write is undone
// as far as possible before the error is set, so that complete earlier blocks survive.
void Write_CIF_Powder_Profile(std::string_view File_Name, const Pattern_Tools::Pattern_Record& Pattern,
                              std::optional<std::array<float, 4>> R_Factors) {
    const std::string name(trim_right(File_Name));
    const auto failure = [&name](int status) {
        Set_StructureFile_Error("Error writing the file: " + name + " (" + base::status_text(status) + ")");
    };

    // The unit: the file's own when it is open (a later block, appended), else a free one (the
    // first block, written whole so that an earlier file stays until the block is complete).
    const bool appending = base::unit_of_file(name) > 0;
    int unit = 0;
    int status = writer_lines::open_writer_unit(name, appending ? base::OpenMode::Append : base::OpenMode::Whole, unit);
    // The length of the blocks before this one, complete on disk since the unit was closed.
    const std::optional<std::int64_t> earlier_size = appending ? base::file_size(name) : std::nullopt;
    // A file that is not open starts again at 1, even if an earlier count for that name remains;
    // an open one gets the next number.
    const int block = appending ? ++block_counts()[name] : (block_counts()[name] = 1);
    // Nothing has been written yet, so dropping the count is the only clean-up needed.
    if (status != 0) {
        block_counts().erase(name);
        failure(status);
        return;
    }

    Profile_Writer out(unit);

    // Banner and audit items.
    std::string stamp(30, ' ');
    PathDate_Tools::Date_Time_Stamp(std::nullopt, &stamp);
    const std::string rule = "#" + std::string(27, '=');
    out.line(" ");
    out.line(rule);
    out.line("# Powder diffraction pattern ");
    out.line(rule);
    out.line("#  " + std::string(trim_right(stamp)));
    out.line(" ");
    // Block names must differ within one CIF: the first is data_profile, the second
    // data_profile_2.
    out.line(block == 1 ? std::string("data_profile") : "data_profile_" + std::to_string(block));
    {
        const auto from = stamp.find("Date:");
        const auto to = stamp.find("Time:");
        std::string date;
        // Takes what stands between the two labels. The test makes sure that "Time:" comes after
        // "Date:" with at least one character between, since the unsigned length would otherwise
        // wrap.
        if (from != std::string::npos && to != std::string::npos && to > from + 5)
            date = stamp.substr(from + 5, to - from - 5);
        out.line("_audit_creation_date " + date);
    }
    out.line("_audit_creation_method  \"ZANFLIB\"");
    out.line(" ");
    out.line("_pd_block_id      ?");
    for (std::string_view text : Instrument_Template) out.line(text, 92);

    // Radiation. A blank kind would leave the data name without a value.
    const std::string_view probe = trim_right(Pattern.Probe_Kind);
    out.line("     ");
    std::string probe_line = "_diffrn_radiation_probe   ";
    // In CIF a question mark stands for an unknown value. A kind that is present goes through
    // Cif_Value before it is written.
    probe_line += probe.empty() ? std::string("?") : Text_Tools::Cif_Value(probe);
    out.line(probe_line);
    const std::string_view variable_exact = trim_right(Pattern.Scattering_Variable);
    if (variable_exact == "2theta") {
        std::string text = "_diffrn_radiation_wavelength ";
        base::append_F(text, Pattern.Wave_Constants[0], 12, 6);
        out.line(text);
    }

    // The four factors are matched to the names by position, so the caller must pass R, wR,
    // expected wR and chi2 in that order.
    if (R_Factors) {
        static constexpr std::string_view names[] = {"_pd_proc_ls_prof_R_factor", "_pd_proc_ls_prof_wR_factor",
                                                     "_pd_proc_ls_prof_wR_expected", "_pd_proc_ls_prof_chi2"};
        out.line("     ");
        for (const auto& comment : Agreement_Comments) out.line(comment.text, comment.length);
        out.line(" ");
        for (int k = 0; k < 4; ++k) {
            std::string text = padded(names[k], 35);
            base::append_F(text, (*R_Factors)[k], 12, 4);
            out.line(text);
        }
    }
    for (const auto& fixed : Refinement_Descriptions) out.line(fixed.text, fixed.length);

    // Case is folded, so "TOF" and "tof" select the same abscissa; any other name falls to None.
    const std::string variable = Text_Tools::To_Lower_Case(variable_exact);
    const Abscissa kind = variable == "2theta" ? Abscissa::Two_Theta
                          : variable == "tof"  ? Abscissa::Tof
                          : variable == "energy" ? Abscissa::Energy
                                                 : Abscissa::None;
    // Range and step are written as 2theta items, so the other abscissas get none. The names have
    // 25 characters, and padding to 26 keeps one blank before the number field.
    if (kind == Abscissa::Two_Theta) {
        const std::pair<std::string_view, float> ranges[] = {{"_pd_meas_2theta_range_min", Pattern.Xmin},
                                                             {"_pd_meas_2theta_range_max", Pattern.Xmax},
                                                             {"_pd_meas_2theta_range_inc", Pattern.Step}};
        for (const auto& [item, value] : ranges) {
            std::string text = padded(item, 26);
            base::append_F(text, value, 14, 6);
            out.line(text);
        }
    }

    out.line(" ");
    // The names that follow fix the order of the values in each data line: point number, abscissa
    // if there is one, observed, calculated, background. A column added or moved here needs the
    // same change in the loop below.
    out.line("loop_");
    out.line("_pd_proc_point_id");
    switch (kind) {
        case Abscissa::Two_Theta: out.line("_pd_proc_2theta_corrected", 28); break;
        case Abscissa::Tof: out.line("_pd_proc_d_spacing", 19); break;
        case Abscissa::Energy: out.line("_pd_proc_energy_incident", 26); break;
        case Abscissa::None: break;
    }
    out.line("_pd_proc_intensity_total");
    out.line("_pd_calc_intensity_total");
    out.line("_pd_proc_intensity_bkg_calc");
    out.line(" ");

    // Data lines, one per active point, 180 characters each.
    const float zero = Pattern.Zero_Shift;
    // For time of flight this constant is the divisor that turns the shifted abscissa into a d
    // spacing; the same element is written as the wavelength for 2theta data.
    const float dtt1 = Pattern.Wave_Constants[0];
    const auto size_of = [](const auto& v) { return static_cast<long long>(v.size()); };
    // The shortest array sets the limit, so no index runs past an end: Npoints 1000 with only 900
    // sigmas gives 900 points. An empty array gives a loop without data lines.
    long long n = Pattern.Npoints;
    for (const auto* v : {&Pattern.X, &Pattern.Y, &Pattern.Sigma, &Pattern.Y_Calc, &Pattern.Background})
        n = std::min(n, size_of(*v));
    n = std::min(n, size_of(Pattern.Point_Status));
    int written = 0;
    std::string text;
    text.reserve(200);
    for (long long i = 0; i < n && out.status() == 0; ++i) {
        // Status 0 marks an excluded point. The number written is the position in the full
        // pattern, so leaving out the second of three points gives 1 and 3, while written ends at
        // 2.
        if (Pattern.Point_Status[i] == 0) continue;
        text.clear();
        base::append_I(text, i + 1, 6);
        // Every case fills 14 characters, 3 + 8 + 3 or 1 + 13 or 14 blanks, so the later columns
        // line up as long as the numbers fit their fields.
        switch (kind) {
            case Abscissa::Two_Theta:
                text += "   ";
                base::append_F(text, Pattern.X[i] - zero, 8, 4);
                text += "   ";
                break;
            case Abscissa::Tof:
                text += "   ";
                // With X 15010, zero 10 and a constant of 7500 this gives 2.0000.
                base::append_F(text, (Pattern.X[i] - zero) / dtt1, 8, 4);
                text += "   ";
                break;
            case Abscissa::Energy:
                text += ' ';
                base::append_F(text, (Pattern.X[i] - zero) * 1000.0f, 13, 4);
                break;
            case Abscissa::None: text.append(14, ' '); break;
        }
        // The intensity is written with a standard deviation, so a stored variance is rooted
        // first: 4 becomes 2. A negative variance is taken as 0, which keeps NaN out of the file.
        const float sigma = Pattern.Sigma_Is_Variance ? std::sqrt(std::max(Pattern.Sigma[i], 0.0f)) : Pattern.Sigma[i];
        text += ' ';
        text += trim_right(Text_Tools::SetNum_Std(Pattern.Y[i], sigma));
        base::append_F(text, Pattern.Y_Calc[i], 18, 4);
        base::append_F(text, Pattern.Background[i], 18, 4);
        if (text.size() < 180) text.append(180 - text.size(), ' ');
        out.line(text);
        ++written;
    }

    {
        // Comes after the loop because the number of active points is known only then; the new
        // data name also ends the loop for a CIF reader.
        std::string count = "_pd_proc_number_of_points";
        base::append_I(count, written, 7);
        out.line(count);
    }
    for (const auto& fixed : Trailer) out.line(fixed.text, fixed.length);

    // A caller that reads the file at once sees it whole; the file stays open for more blocks.
    if (appending) {
        // An earlier write error takes precedence; the flush is tried only when every line went
        // out.
        status = out.status() != 0 ? out.status() : base::flush_unit(unit);
        if (status != 0) {
            // The failed block is cut off again: the blocks before it stay as they were, and
            // the file stays open for the next one.
            base::close_unit(unit);
            // Cutting back needs the size noted before the block was begun; without it nothing is
            // truncated and the file is not reopened here.
            const bool cut = earlier_size && ::truncate(name.c_str(), static_cast<off_t>(*earlier_size)) == 0;
            // The number is given back only if the file was both cut and reopened: after a failed
            // third block the count is 2, and the next call writes data_profile_3. Otherwise the
            // name is forgotten.
            if (cut && base::open_unit(unit, name, base::OpenMode::Append) == 0) --block_counts()[name];
            else block_counts().erase(name);
        }
    } else {
        status = base::close_or_discard(unit, out.status());
        // Reopening for append is what makes the next call see the file as open and add to it
        // rather than replace it.
        if (status == 0) status = base::open_unit(unit, name, base::OpenMode::Append);
        if (status != 0) block_counts().erase(name);
    }
    // Reported once, after the clean-up, with the status of the step that failed.
    if (status != 0) failure(status);
}

}  // namespace StructureFile_Tools
