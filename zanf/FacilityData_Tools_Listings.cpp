// The numor listings: the numor information record and the two powder numor listings. Each
// writes whole lines to the caller's unit (6, the console, by default) and touches no state.
#include <algorithm>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/FacilityData_Tools.h"

namespace FacilityData_Tools {

namespace {

// Headings of the parameter lists of a K65 record, in their order.
struct Real_Section {
    const char* heading;
    // A pointer to member names which list of a record belongs to the heading. It holds no data of
    // its own, so one table serves any record passed in.
    Real_Values_List Numor_Info_Record::*list;
};
// The table order is the print order. A further section needs one more row here and the array size
// raised to match; a size larger than the rows would leave null headings and null member pointers,
// which the loop in Write_Numor_Info uses without a test.
const std::array<Real_Section, 6> K65_SECTIONS{{
    {"#---- Diffractometer Optics and Reactor Parameters ----#", &Numor_Info_Record::Optics_Reactor_Params},
    {"#---- Monochromator Motor Parameters ----#", &Numor_Info_Record::Mono_Motor_Params},
    {"#---- Diffractometer Motor Parameters ----#", &Numor_Info_Record::Diff_Motor_Params},
    {"#---- Detector and DAS Parameters ----#", &Numor_Info_Record::Detector_DAS_Params},
    {"#---- Data Acquisition Parameters ----#", &Numor_Info_Record::Acquisition_Params},
    {"#---- Sample Status ----#", &Numor_Info_Record::Sample_Status},
}};
// Shared by the K65 and K7Q branches, which print different things below it.
constexpr const char* COUNTS_HEADING = "#---- Counts Information ----#";

// An index past the names gives an empty text instead of a read out of range, so a count without a
// name still prints, as ": " and its value.
std::string name_at(const std::vector<std::string>& names, int i) {
    return std::size_t(i) < names.size() ? base::trim(names[std::size_t(i)]) : std::string();
}

// Entries the list holds, however many it announces.
template <class List>
int held(const List& l) {
    // Num_Values is raised to 0 before the cast, because a negative number turned into size_t
    // would be huge and would no longer limit anything. With Num_Values 5, four names and three
    // values the result is 3; with Num_Values -1 it is 0.
    return int(std::min<std::size_t>(std::size_t(std::max(l.Num_Values, 0)), std::min(l.Names.size(), l.Values.size())));
}

}  // namespace

// The general and sample lines are written for every instrument; the sections after them depend on
// the instrument name, and a name other than K65 or K7Q ends the listing after the sample block.
void Write_Numor_Info(const Numor_Info_Record& Num, std::optional<int> Unit) {
    const int u = Unit.value_or(6);
    auto out = [u](const std::string& line) { base::write_line(u, line); };
    out("#### Numor Information ####");
    out("Numor: " + base::fmt_I(Num.Numor, 6, 6));
    // "Instrument: " takes 12 characters, so a name of up to 37 fits in the 49 and the date label
    // starts in column 50.
    out(base::pad("Instrument: " + base::trim(Num.Instrument), 49) + "Date: " + base::trim(Num.Date));
    out("Experimental Name: " + base::trim(Num.Experiment_Name));
    out(" ");
    out("#---- Sample Information ----#");
    // Unlike the parameter lists further down, this one does not skip blank names: such an entry
    // prints as ": " and its value.
    for (int i = 0; i < held(Num.Sample_Info); ++i)
        out(name_at(Num.Sample_Info.Names, i) + ": " + base::trim(Num.Sample_Info.Values[std::size_t(i)]));
    out(" ");
    // Trimmed first, since trailing blanks would make both comparisons fail. They are exact, so
    // case matters.
    const std::string inst = base::trim(Num.Instrument);
    if (inst == "K65") {
        for (const auto& section : K65_SECTIONS) {
            out(section.heading);
            const Real_Values_List& l = Num.*section.list;
            // An entry with a blank name is dropped together with its value. The heading and the
            // closing blank line are written even when the list is empty.
            for (int i = 0; i < held(l); ++i)
                if (!base::is_blank(l.Names[std::size_t(i)]))
                    out(name_at(l.Names, i) + ": " + base::fmt_G(l.Values[std::size_t(i)], 15, 8));
            out(" ");
        }
        out(COUNTS_HEADING);
        // For K65 only the announced number of counts is printed, as it stands in the record and
        // not limited by held; the count values themselves are not listed.
        out(name_at(Num.Counts_Info.Names, 0) + ": " + base::fmt_I(Num.Counts_Info.Num_Values, 8));
        out(" ");
    } else if (inst == "K7Q") {
        out("#---- Data Acquisition Flags ----#");
        for (int i = 0; i < held(Num.Acquisition_Flags); ++i)
            if (!base::is_blank(Num.Acquisition_Flags.Names[std::size_t(i)]))
                out(name_at(Num.Acquisition_Flags.Names, i) + ": " +
                    base::fmt_I(Num.Acquisition_Flags.Values[std::size_t(i)], 6));
        out(" ");
        out("#---- Data Acquisition Parameters ----#");
        for (int i = 0; i < held(Num.Acquisition_Params); ++i)
            if (!base::is_blank(Num.Acquisition_Params.Names[std::size_t(i)]))
                out(name_at(Num.Acquisition_Params.Names, i) + ": " +
                    base::fmt_G(Num.Acquisition_Params.Values[std::size_t(i)], 15, 4));
        out(" ");
        out(COUNTS_HEADING);
        const auto& c = Num.Counts_Info;
        // The limit is the number of values present, at most three. Num_Values is not consulted
        // here, and names may be fewer because name_at covers a missing one.
        const int n = int(std::min<std::size_t>(c.Values.size(), 3));
        for (int i = 0; i < n; ++i) {
            // The scaling depends on the position in the list: the first value prints unchanged, a
            // second value of 90000 prints as 1.5 and a third of 2500 as 2.5.
            float v = float(c.Values[std::size_t(i)]);
            if (i == 1) v /= 60000.0f;
            if (i == 2) v *= 0.001f;
            out(name_at(c.Names, i) + ": " + base::fmt_G(v, 15, 4));
        }
        out(" ");
    }
}

namespace {

constexpr const char* RULE = " ---------------------------------------------------------------------------";

std::string title_line(const char* heading, const Powder_Numor_Record& num) {
    return heading + base::fmt_I(num.Numor, 6) + " of instrument " + base::trim(num.Instrument);
}

// One width and three decimals for the real values of both powder listings keep the numbers under
// labels of equal length aligned.
std::string f14(float v) { return base::fmt_F(v, 14, 3); }

}  // namespace

// The short form: texts are trimmed, only the first two scan values are shown, and Conditions[3]
// is left out, so the magnetic field comes from index 4.
void Write_Powder_Numor_Header(const Powder_Numor_Record& Num, std::optional<int> Unit) {
    const int u = Unit.value_or(6);
    auto out = [u](const std::string& line) { base::write_line(u, line); };
    out(RULE);
    out(title_line(" ---  Header Information about the NUMOR: ", Num));
    out(RULE);
    out(" ");
    out("         HEADER: " + base::trim(Num.Header));
    out("          TITLE: " + base::trim(Num.Title));
    out("      INTRUMENT: " + base::trim(Num.Instrument));
    out("      SCAN_TYPE: " + base::trim(Num.Scan_Type));
    out("     SCAN_START: " + f14(Num.Scan_Values[0]));
    out("     SCAN_STEP : " + f14(Num.Scan_Values[1]));
    out("      MONITOR: " + f14(Num.Monitor));
    out("    TIME(seg): " + f14(Num.Count_Time));
    out("    Temp-SETPNT: " + f14(Num.Conditions[0]) + " Kelvin");
    out("    Temp-REGUL.: " + f14(Num.Conditions[1]) + " Kelvin");
    out("    Temp-SAMPLE: " + f14(Num.Conditions[2]) + " Kelvin");
    out(" Magnetic Field: " + f14(Num.Conditions[4]));
    out(" ");
}

void Write_Powder_Numor_Info(const Powder_Numor_Record& Num, std::optional<int> Unit) {
    const int u = Unit.value_or(6);
    auto out = [u](const std::string& line) { base::write_line(u, line); };
    out(RULE);
    out(title_line(" ---  Information about the NUMOR: ", Num));
    out(RULE);
    out(" ");
    // The texts are padded to fixed widths here, where the header listing trims them.
    out("         HEADER: " + base::pad(Num.Header, 32));
    out("          TITLE: " + base::pad(Num.Title, 32));
    out("      INTRUMENT: " + base::pad(Num.Instrument, 12));
    out("      SCAN_TYPE: " + base::pad(Num.Scan_Type, 8));
    // Labels and Angles are matched by index alone, so their orders must agree: Angles[3] prints
    // as ANGLE_GAMMA.
    const std::array<const char*, 5> angle_labels{"      ANGLE_PHI: ", "      ANGLE_CHI: ", "    ANGLE_OMEGA: ",
                                                  "    ANGLE_GAMMA: ", "      ANGLE_PSI: "};
    for (int i = 0; i < 5; ++i) out(angle_labels[std::size_t(i)] + f14(Num.Angles[std::size_t(i)]));
    const std::array<const char*, 3> scan_labels{"     SCAN_START: ", "     SCAN_STEP : ", "     SCAN_WIDTH: "};
    for (int i = 0; i < 3; ++i) out(scan_labels[std::size_t(i)] + f14(Num.Scan_Values[std::size_t(i)]));
    out("      MONITOR: " + f14(Num.Monitor));
    out("    TIME(min): " + f14(Num.Count_Time));
    out("    Temp-SETPNT: " + f14(Num.Conditions[0]) + " Kelvin");
    out("    Temp-REGUL.: " + f14(Num.Conditions[1]) + " Kelvin");
    out("    Temp-SAMPLE: " + f14(Num.Conditions[2]) + " Kelvin");
    out("      VOLTMETER: " + f14(Num.Conditions[3]));
    out(" Magnetic Field: " + f14(Num.Conditions[4]));
    out(" ");
    out("  Calc. angl. type: " + base::fmt_I(Num.Angle_Calc_Type, 6));
    out("  Principal  angle: " + base::fmt_I(Num.Principal_Angle, 6));
    out("  Number of frames: " + base::fmt_I(Num.N_Frames, 6));
    out("  Number of angles: " + base::fmt_I(Num.N_Angles, 6));
    out("  Number of pixels: " + base::fmt_I(Num.N_Pixels, 6));
    out(" ");
    out("  Profile with all counts in detector: ");
    const Real_Array_2D& c = Num.Counts;
    // Without an allocated array the listing ends after the profile heading.
    if (!c.Allocated) return;
    // Only the elements the array holds.
    const int pixels = std::min(Num.N_Pixels, c.Rows), frames = std::min(Num.N_Frames, c.Cols);
    // The array is indexed from 1, with the pixel first and the frame second. Frames follow one
    // another without a separator, each starting on a new line.
    for (int j = 1; j <= frames; ++j) {
        // Ten counts go on a line, so 25 pixels give lines of 10, 10 and 5. A pixel number of zero
        // or less writes nothing.
        for (int k = 1; k <= pixels; k += 10) {
            std::string line;
            for (int i = k; i <= std::min(k + 9, pixels); ++i) {
                line += base::fmt_I(base::nint(c(i, j)), 8);
            }
            out(line);
        }
    }
}

}  // namespace FacilityData_Tools
