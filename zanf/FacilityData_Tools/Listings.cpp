// The listings: the numor information record, the two powder and the two single-crystal numor
// listings, and the current instrument with its orientation. Each writes whole lines to the
// caller's unit (6, the console, by default) and touches no state.
#include <algorithm>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/FacilityData_Tools/Instrument.h"

namespace FacilityData_Tools {

namespace {

// Headings of the parameter lists of a K65 record, in their order.
struct Real_Section {
    // A pointer to member rather than a reference, so the constant table below can name lists
    // without a record at hand; Write_Numor_Info binds each one to its own record with
    // Num.*section.list.
    const char* heading;
    Real_Values_List Numor_Info_Record::*list;
};
// The table order is the output order. A new section needs its heading and list paired here and
// the array size raised with it.
const std::array<Real_Section, 6> K65_SECTIONS{{
    {"#---- Diffractometer Optics and Reactor Parameters ----#", &Numor_Info_Record::Optics_Reactor_Params},
    {"#---- Monochromator Motor Parameters ----#", &Numor_Info_Record::Mono_Motor_Params},
    {"#---- Diffractometer Motor Parameters ----#", &Numor_Info_Record::Diff_Motor_Params},
    {"#---- Detector and DAS Parameters ----#", &Numor_Info_Record::Detector_DAS_Params},
    {"#---- Data Acquisition Parameters ----#", &Numor_Info_Record::Acquisition_Params},
    {"#---- Sample Status ----#", &Numor_Info_Record::Sample_Status},
}};
constexpr const char* COUNTS_HEADING = "#---- Counts Information ----#";

// An index at or past the end of names gives an empty string, so a value without a name still gets
// its line, with nothing before the colon.
std::string name_at(const std::vector<std::string>& names, int i) {
    return std::size_t(i) < names.size() ? base::trim(names[std::size_t(i)]) : std::string();
}

// Entries the list holds, however many it announces.
template <class List>
int held(const List& l) {
    // The smallest of the announced count and the two vector lengths, so Names and Values can both
    // be indexed below it unchecked. A list announcing 12 with 10 names and 8 values gives 8. A
    // negative Num_Values is raised to 0 before the cast, since as size_t it would turn into a
    // huge number and no longer limit anything.
    return int(std::min<std::size_t>(std::size_t(std::max(l.Num_Values, 0)), std::min(l.Names.size(), l.Values.size())));
}

}  // namespace

void Write_Numor_Info(const Numor_Info_Record& Num, std::optional<int> Unit) {
    const int u = Unit.value_or(6);
    auto out = [u](const std::string& line) { base::write_line(u, line); };
    out("#### Numor Information ####");
    out("Numor: " + base::fmt_I(Num.Numor, 6, 6));
    // Padding the left part to 49 columns puts Date at column 50 whenever the instrument text is
    // shorter than that, so dates line up from one record to the next.
    out(base::pad("Instrument: " + base::trim(Num.Instrument), 49) + "Date: " + base::trim(Num.Date));
    out("Experimental Name: " + base::trim(Num.Experiment_Name));
    out(" ");
    out("#---- Sample Information ----#");
    // Entries with a blank name are written here too, unlike in the parameter and flag lists
    // further down, which skip them.
    for (int i = 0; i < held(Num.Sample_Info); ++i)
        out(name_at(Num.Sample_Info.Names, i) + ": " + base::trim(Num.Sample_Info.Values[std::size_t(i)]));
    out(" ");
    const std::string inst = base::trim(Num.Instrument);
    // The match is exact and case-sensitive after trimming. A record of an instrument other than
    // the two tested ends after the sample information.
    if (inst == "K65") {
        for (const auto& section : K65_SECTIONS) {
            // Heading and closing blank line are written even when the list is empty, so a K65
            // record shows the six sections in the same order whatever it holds.
            out(section.heading);
            const Real_Values_List& l = Num.*section.list;
            for (int i = 0; i < held(l); ++i)
                if (!base::is_blank(l.Names[std::size_t(i)]))
                    out(name_at(l.Names, i) + ": " + base::fmt_G(l.Values[std::size_t(i)], 15, 8));
            out(" ");
        }
        out(COUNTS_HEADING);
        // The figure is the announced number of values, not the values themselves; name_at copes
        // with an empty Names.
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
        // At most the first three values are listed. The limit comes from Values alone, so a
        // shorter Names only leaves labels empty.
        const int n = int(std::min<std::size_t>(c.Values.size(), 3));
        for (int i = 0; i < n; ++i) {
            // The scaling goes by position: the first value is shown as stored, the second divided
            // by 60000 and the third multiplied by 0.001. Stored values 5000, 120000 and 45000 are
            // listed as 5000, 2 and 45.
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

// The heading is joined directly to the six-column number, so it has to bring its own trailing
// blank.
std::string title_line(const char* heading, const Powder_Numor_Record& num) {
    return heading + base::fmt_I(num.Numor, 6) + " of instrument " + base::trim(num.Instrument);
}

// One width for the real values of the numor listings keeps their decimal points in a single
// column: 1.5 becomes nine blanks and 1.500.
std::string f14(float v) { return base::fmt_F(v, 14, 3); }

// The scan's kind and sizes and the heading of the counts, as powder and single-crystal
// numor listings show them.
template <class Numor>
void write_count_lines(const Numor& Num, int u) {
    auto out = [u](const std::string& line) { base::write_line(u, line); };
    out("  Calc. angl. type: " + base::fmt_I(Num.Angle_Calc_Type, 6));
    out("  Principal  angle: " + base::fmt_I(Num.Principal_Angle, 6));
    out("  Number of frames: " + base::fmt_I(Num.N_Frames, 6));
    out("  Number of angles: " + base::fmt_I(Num.N_Angles, 6));
    out("  Number of pixels: " + base::fmt_I(Num.N_Pixels, 6));
    out(" ");
    // This heading comes last because the caller writes the counts straight after it. With no
    // counts to show, it ends the listing.
    out("  Profile with all counts in detector: ");
}

}  // namespace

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
    // Slot 4 follows slot 2 here because slot 3 is the voltmeter reading, which this short header
    // leaves out and Write_Powder_Numor_Info shows.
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
    // Texts are padded to fixed widths here, where Write_Powder_Numor_Header trims them, so these
    // lines keep their trailing blanks.
    out("         HEADER: " + base::pad(Num.Header, 32));
    out("          TITLE: " + base::pad(Num.Title, 32));
    out("      INTRUMENT: " + base::pad(Num.Instrument, 12));
    out("      SCAN_TYPE: " + base::pad(Num.Scan_Type, 8));
    // The labels pair with Num.Angles by index, so their order must stay that of the record: phi,
    // chi, omega, gamma, psi.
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
    write_count_lines(Num, u);
    const Real_Array_2D& c = Num.Counts;
    // Without a counts array the listing stops here, just after the profile heading.
    if (!c.Allocated) return;
    // Only the elements the array holds.
    const int pixels = std::min(Num.N_Pixels, c.Rows), frames = std::min(Num.N_Frames, c.Cols);
    // Counts is indexed from 1 as (pixel, frame). Each frame starts on a new line and nothing
    // marks the change of frame, so a reader needs the pixel number printed above to tell them
    // apart.
    for (int j = 1; j <= frames; ++j) {
        // Ten counts a line at 8 columns each, the last line taking what remains: 25 pixels give
        // lines of 10, 10 and 5.
        for (int k = 1; k <= pixels; k += 10) {
            std::string line;
            for (int i = k; i <= std::min(k + 9, pixels); ++i) {
                line += base::fmt_I(base::nint(c(i, j)), 8);
            }
            out(line);
        }
    }
}

// ---- Single-crystal numors ------------------------------------------------------------------

namespace {

// The qualifier is needed: the held template in this file takes a whole list, while this one reads
// a single element and gives 0 where the table lacks it.
float frame_value(const Real_Array_2D& a, int i, int j) { return instrument_forms::held(a, i, j); }

// Both single-crystal listings come from here. With full false the coupling factor, DELTA-hkl, the
// angles and the preset are left out, and the output ends after the UB matrix.
void write_sxtal_listing(const SXTAL_Numor_Record& Num, int u, bool full) {
    auto out = [u](const std::string& line) { base::write_line(u, line); };
    // The header listing drops the trailing blanks that the full one keeps.
    auto text = [full](const std::string& s, std::size_t width) { return full ? base::pad(s, width) : base::trim(s); };
    auto f8 = [](const std::array<float, 3>& v) {
        std::string l;
        for (float x : v) base::append_F(l, x, 8, 3);
        return l;
    };
    // The unit comes from the current instrument, not from the numor record, so the labels are
    // right only if the instrument that belongs to this numor is the one loaded.
    const std::string angle_unit = " " + base::pad(Current_Instrm.ANGL_UNITS, 4);
    const std::string scan_unit = base::equal_trim(Num.Scan_Type, "phi") ? " r.l.u." : angle_unit;

    out(RULE);
    out(" ---  Information about the NUMOR: " + base::fmt_I(Num.Numor, 6) + " of instrument " + base::trim(Num.Instrument));
    out(RULE);
    out(" ");
    out("         HEADER: " + text(Num.Header, 32));
    out("          TITLE: " + base::trim(Num.Title));
    out("      INTRUMENT: " + text(Num.Instrument, 12));
    out("      SCAN_TYPE: " + text(Num.Scan_Type, 8));
    if (full) out("  COUPLING_FACT: " + base::fmt_F(Num.Coupling_Factor, 8, 3));
    out("      HKL(Min.): " + f8(Num.HKL_Min));
    out("      HKL(Max.): " + f8(Num.HKL_Max));
    if (full) {
        out("      DELTA-hkl: " + f8(Num.Delta_HKL));
        const std::array<const char*, 5> labels{"      ANGLE_PHI: ", "      ANGLE_CHI: ", "    ANGLE_OMEGA: ",
                                                "    ANGLE_GAMMA: ", "      ANGLE_PSI: "};
        for (std::size_t i = 0; i < 5; ++i) out(labels[i] + f14(Num.Angles[i]) + angle_unit);
    }
    const std::array<const char*, 3> scan_labels{"     SCAN_START: ", "     SCAN_STEP : ", "     SCAN_WIDTH: "};
    for (std::size_t i = 0; i < 3; ++i) out(scan_labels[i] + f14(Num.Scan_Values[i]) + scan_unit);
    if (full) out("         PRESET: " + f14(Num.Preset));
    out("    Temp-SETPNT: " + f14(Num.Conditions[0]) + " Kelvin");
    out("    Temp-REGUL.: " + f14(Num.Conditions[1]) + " Kelvin");
    out("    Temp-SAMPLE: " + f14(Num.Conditions[2]) + " Kelvin");
    out("      VOLTMETER: " + f14(Num.Conditions[3]));
    out(" Magnetic Field: " + f14(Num.Conditions[4]));
    out(" ");
    out("       ORIENTATION MATRIX  UB");
    out(" --------------------------------------");
    out(" ");
    for (const auto& row : Num.UB) {
        std::string l = "  ";
        for (float v : row) base::append_F(l, v, 12, 7);
        out(l);
    }
    out(" ");
    // The header form ends here; frames and counts belong to the full listing only.
    if (!full) return;
    write_count_lines(Num, u);
    const Real_Array_2D& fv = Num.Frame_Values;
    const Real_Array_2D& c = Num.Counts;
    // Frame lines only for the frames the record holds values of.
    const int frames = fv.Allocated ? std::min(Num.N_Frames, fv.Cols) : 0;
    std::string l;
    for (int j = 1; j <= frames; ++j) {
        l.clear();
        // Rows 1, 2, 4 and 5 go out as reals, then row 3 as a rounded integer, so the printed
        // order differs from the storage order. A row the table lacks shows as 0 and the columns
        // stay in place.
        for (int row : {1, 2, 4, 5}) base::append_F(l, frame_value(fv, row, j), 12, 2);
        base::append_I(l, base::nint(frame_value(fv, 3, j)), 8);
        // The total over all rows of Counts is added as a last column only if there is a counts
        // array. A frame past its last column gets 0, so the lines keep equal length.
        if (c.Allocated) {
            float sum = 0.0f;
            if (j <= c.Cols)
                for (int i = 1; i <= c.Rows; ++i) sum += c(i, j);
            base::append_I(l, base::nint(sum), 8);
        }
        out(l);
    }
}

}  // namespace

void Write_SXTAL_Numor_Info(const SXTAL_Numor_Record& Num, std::optional<int> Unit) {
    write_sxtal_listing(Num, Unit.value_or(6), true);
}

void Write_SXTAL_Numor_Header(const SXTAL_Numor_Record& Num, std::optional<int> Unit) {
    write_sxtal_listing(Num, Unit.value_or(6), false);
}

// ---- The current instrument ---------------------------------------------------------------

void instrument_forms::write_listing(int u) {
    // Both are references to the shared current records, so the listing shows whatever they hold
    // at the time of the call.
    const Instrument_Record& r = Current_Instrm;
    const Orientation_Record& o = Current_Orient;
    // Decides how wavelengths appear: a Laue instrument shows its LAMBDA_MIN and LAMBDA_MAX,
    // others show the single WAVE of the orientation, and that only once an orientation is set.
    const bool laue = is_laue(r);
    auto out = [u](const std::string& line) { base::write_line(u, line); };
    const std::string units = " " + base::pad(r.DIST_UNITS, 4);
    auto f = [](float v, int w, int d) { return base::fmt_F(v, w, d); };

    out(RULE);
    out(" ---   INFORMATION ABOUT THE CURRENT INSTRUMENT AND ORIENTATION MATRIX   ---");
    out(RULE);
    out(" ");
    out("        INFO: " + base::pad(r.INFO, 80));
    out("        NAME: " + base::pad(r.NAME, 12));
    out("        GEOM: " + base::pad(r.GEOM, 15));
    out("    BL_FRAME: " + base::pad(r.BL_FRAME, 6));
    out("  DIST_UNITS: " + base::pad(r.DIST_UNITS, 4));
    out("  ANGL_UNITS: " + base::pad(r.ANGL_UNITS, 4));
    out("    DET_TYPE: " + base::pad(r.DET_TYPE, 30));
    out("  DIST_SDETR: " + f(r.DIST_DET, 8, 3) + units);
    if (laue) {
        out("  LAMBDA_MIN: " + f(r.LAMBDA_MIN, 8, 3) + " Angstroms");
        out("  LAMBDA_MAX: " + f(r.LAMBDA_MAX, 8, 3) + " Angstroms");
    }
    out("  HORIZ_SIZE: " + f(r.HORIZ_SIZE, 8, 3) + units);
    out("   VERT_SIZE: " + f(r.VERT_SIZE, 8, 3) + units);
    out("   ANODE_GAP: " + f(r.ANODE_GAP, 8, 3) + units);
    out(" CATHODE_GAP: " + f(r.CATHODE_GAP, 8, 3) + units);
    out("  HORIZ_PXEL: " + base::fmt_I(r.HORIZ_PXEL, 5));
    out("   VERT_PXEL: " + base::fmt_I(r.VERT_PXEL, 5));
    out("   GN_CENTRE: " + f(r.GN_CENTRE[0], 9, 3) + f(r.GN_CENTRE[1], 9, 3));
    // NUM_ANG is printed as announced, but the rows stop at the capacity of the record, so the
    // number can exceed the rows below it. With no motors the whole block is left out.
    if (r.NUM_ANG >= 1) {
        out("  NUMBER_ANG: " + base::fmt_I(r.NUM_ANG, 5));
        out("  Names of Angular Motors, Limits (Min-Max), Offsets and velocities (deg/s):   ");
        for (std::size_t m = 0; m < std::size_t(shown_angular_motors(r)); ++m)
            out(base::blanks(9) + base::pad(r.ANG_NAMES[m], 12) + f(r.ANG_LIMITS[m][0], 9, 3) +
                f(r.ANG_LIMITS[m][1], 9, 3) + f(r.ANG_OFFSETS[m], 9, 3) + f(r.ANG_VELOCITY[m], 9, 3));
    }
    // Same scheme as the angular motors, without a velocity column.
    if (r.NUM_DISP >= 1) {
        out("  NUMBER_DISP: " + base::fmt_I(r.NUM_DISP, 5));
        out("  Names of Displacement Motors, Limits (Min-Max) and Offsets:   ");
        for (std::size_t m = 0; m < std::size_t(shown_displacement_motors(r)); ++m)
            out(base::blanks(9) + base::pad(r.DISP_NAMES[m], 12) + f(r.DISP_LIMITS[m][0], 9, 3) +
                f(r.DISP_LIMITS[m][1], 9, 3) + f(r.DISP_OFFSETS[m], 9, 3));
    }
    out("  DET_OFFSET: " + f(r.DET_OFFSET[0], 8, 2) + f(r.DET_OFFSET[1], 8, 2) + f(r.DET_OFFSET[2], 8, 2));
    const std::array<const char*, 3> setting_labels{"   e1_COMPNT: ", "   e2_COMPNT: ", "   e3_COMPNT: "};
    // Each line holds c fixed and runs over the first index: the e2 line shows SETTING[0][1],
    // SETTING[1][1] and SETTING[2][1].
    for (std::size_t c = 0; c < 3; ++c)
        out(setting_labels[c] + f(r.SETTING[0][c], 8, 3) + f(r.SETTING[1][c], 8, 3) + f(r.SETTING[2][c], 8, 3));
    if (o.ORIENT_SET) {
        out(" ");
        out("       ORIENTATION MATRIX  UB                       INVERSE OF UB-MATRIX");
        out(RULE);
        out(" ");
        // UBINV is printed as stored, not computed from UB here, so code that changes UB has to
        // renew it too. A row takes 2 + 33 columns for UB, 8 blanks and 33 for the inverse, 76 in
        // all.
        for (std::size_t i = 0; i < 3; ++i) {
            std::string l = "  ";
            for (float v : o.UB[i]) base::append_F(l, v, 11, 6);
            l += base::blanks(8);
            for (float v : o.UBINV[i]) base::append_F(l, v, 11, 5);
            out(l);
        }
        out(" ");
        if (!laue) out("  WAVELENGTH:" + f(o.WAVE, 8, 4) + " angstroms");
    }
    if (r.RANGE_TIME_SET) {
        out("RANGE_TIME:");
        // h counts from 1, as range_time_pairs and held expect, while ANG_NAMES counts from 0,
        // hence h - 1.
        for (int h = 1; h <= shown_angular_motors(r); ++h) {
            // Slots 1 to n are printed, so the filled pairs have to stand at the front of the
            // table. A motor with n = 0 still gets its name line, with no pairs under it.
            const int n = range_time_pairs(r, h);
            out(base::blanks(12) + base::pad(r.ANG_NAMES[std::size_t(h - 1)], 12) + base::fmt_I(n, 4));
            for (int k = 1; k <= n; ++k)
                out(base::blanks(12) + f(held(r.RANGE_TIME, 1, k, h), 10, 4) + f(held(r.RANGE_TIME, 2, k, h), 10, 4));
        }
    }
    out("");
    if (r.RESOL_SURF_SET) {
        out("RESOLUTION SURFACE OF THE INSTRUMENT: " + base::trim(r.NAME));
        // The rows come from the shared writer, so a change to their layout there also reaches
        // this listing.
        write_surface_rows(u, r);
    } else {
        out(" => No resolution surface has been provided");
    }
}

}  // namespace FacilityData_Tools
