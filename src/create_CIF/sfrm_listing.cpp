// The READ_SFRM listing: one frame header in readable form, its values kept in the
// experiment description.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sfrm_records.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"

using namespace GLOBAL_VARIABLES;

namespace {

using SFRM_RECORDS::first_word;
using SFRM_RECORDS::numbers;
using SFRM_RECORDS::whole_text;

void show(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim(text)); }

bool holds(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// The keys the listing knows: a first record holding none of them is no frame header.
constexpr std::string_view LISTING_KEYS[] = {
    "SITE   :", "MODEL  :", "RUN    :", "NUMBER :", "NFRAMES:", "CREATED:", "LOWTEMP:", "TARGET :",
    "WAVELEN:", "FILTER :", "SOURCEK:", "SOURCEM:", "PROGRAM:", "DETTYPE:", "AXIS   :", "CUMULAT:",
    "RANGE  :", "ANGLES :", "ENDING :", "DETPAR :", "DISTANC:", "TYPE   :", "NROWS  :", "NCOLS  :",
    "CENTER :", "NCOUNTS:", "MINIMUM:", "MAXIMUM:", "MAXXY  :", "CCDPARM:", "AUTORNG:"};

// The header values that could not be read or that do not fit their field, by key, each
// named once and all said in one line at the end of the listing.
class Faults {
public:
    // ok, recorded against the key when false.
    bool read(std::string_view key, bool ok) {
        // Handing the result back lets the call stand last in a condition: value_at comes first
        // there, so an absent key stops the test before anything is recorded.
        if (!ok) add(key);
        return ok;
    }
    // A field of the listing, recorded against the key when it came out as asterisks.
    std::string field(std::string_view key, std::string text) {
        // The text goes back unchanged, asterisks included, so the line is still shown and only
        // the closing report names the key.
        if (text.find('*') != std::string::npos) add(key);
        return text;
    }
    std::string F(std::string_view key, double x, int w, int d) { return field(key, base::fmt_F(x, w, d)); }
    std::string I(std::string_view key, long long v, int w) { return field(key, base::fmt_I(v, w)); }
    void report(const std::string& file) const {
        if (names_.empty()) return;
        std::string list;
        for (const std::string& n : names_) list += (list.empty() ? "" : ", ") + n;
        IO_MODULE::REFUSE("  !! Header values of " + file + " not read or too wide for their field: " + list + " !!");
        show("");
    }

private:
    void add(std::string_view key) {
        // Names stay in the order of their first failure. A key with several bad fields, such as
        // ANGLES with two angles too wide, is entered once.
        if (std::find(names_.begin(), names_.end(), key) == names_.end()) names_.emplace_back(key);
    }
    std::vector<std::string> names_;
};

// The four angle lines of a goniometer setting and their empty line.
void angle_lines(Faults& faults, std::string_view key, const double* x, const char* const labels[4]) {
    show(std::string(labels[0]) + faults.F(key, x[0], 8, 3));
    std::string omega = std::string(labels[1]) + faults.F(key, x[1], 8, 3);
    // An omega within 0.01 of a full turn also gets its zero equivalent: 359.995 is shown as
    // "359.995 (0.00)".
    if (std::abs(x[1] - 360.0) < 0.01) omega += " (0.00)";
    show(omega);
    show(std::string(labels[2]) + faults.F(key, x[2], 8, 3));
    std::string chi = std::string(labels[3]) + faults.F(key, x[3], 8, 3);
    // A chi above 180 is also given as its negative equivalent: 305.3 adds "(-54.700)". Exactly
    // 180 gets no second value.
    if (x[3] > 180.0) chi += " (" + faults.F(key, x[3] - 360.0, 8, 3) + ")";
    show(chi);
    show("");
}

// The kappa-goniometer equivalents of omega, phi, chi and their empty line.
void kappa_lines(Faults& faults, std::string_view key, const double* x, const char* const labels[3]) {
    // Theta, x[0], takes no part in the conversion. The array is one-based, so omega, phi and chi
    // go in as angles(1) to angles(3), and the printed values are read back from those same
    // places.
    MATH_MODULE::OneBased<float, 3> angles{{static_cast<float>(x[1]), static_cast<float>(x[2]),
                                            static_cast<float>(x[3])}};
    float delta = 0.0f;
    EULER_KAPPA(angles, "E_to_K", delta);
    for (int i = 1; i <= 3; ++i) show(std::string(labels[i - 1]) + faults.F(key, angles(i), 8, 3));
    show("");
}

}  // namespace

// Works on the first record of the file only. Each block looks for its key, takes the value and
// shows it, several also storing it in EXPERIMENT or AXIS. A key that is absent or cannot be read
// leaves the stored value as it was. The order of the blocks matters, because later ones use the
// frame count, voltage and detector type taken by earlier ones.
void READ_SFRM_HEADER() {
    // Without the full header only RUN, NFRAMES, AXIS, CUMULAT, RANGE, ANGLES, DISTANC and TYPE
    // are looked at.
    const bool full = SFRM_FULL_HEADER;
    // "?" marks a dimension this header did not give; the frame size is shown only when both have
    // been replaced.
    std::string row_text = "?";
    std::string column_text = "?";
    const std::string name = base::trim(FILENAME_IN.SFRM);
    SFRM_RECORDS::FrameFile file(name);
    if (!file.is_open()) {
        IO_MODULE::REFUSE("  !! " + name + " cannot be opened !!");
        show("");
        return;
    }
    std::string line;
    IER = file.next(line);
    bool header = IER == 0;
    if (header) {
        header = false;
        // One known key anywhere in the record is enough, so a header may lack any of the others.
        for (std::string_view key : LISTING_KEYS) header = header || SFRM_RECORDS::key_position(line, key) != 0;
    }
    if (!header) {
        IO_MODULE::REFUSE("  !! " + name + " holds no frame header !!");
        show("");
        // A record that was read but holds no key would leave IER at 0, which means success, so it
        // is set to 1. An end of file or read error keeps its own status.
        if (IER == 0) IER = 1;
        return;
    }
    Faults faults;

    // The value position of a key, 0 when its record is absent.
    auto value_at = [&](std::string_view key, bool last = false) {
        const int pos = SFRM_RECORDS::key_position(line, key, last);
        // The 0 of an absent key has to be kept apart, since adding the key length would turn it
        // into position 8. A key found at 81 gives 89, and a 0 ends the caller's condition.
        return pos == 0 ? 0 : SFRM_RECORDS::value_position(pos);
    };
    EXPERIMENT_RECORD& E = EXPERIMENT;
    // Scratch space shared by all blocks, sized for the longest list asked for, five numbers. A
    // failed reading leaves the previous block's numbers in it, so x may be used only after a
    // successful reading in the same condition.
    double x[5] = {};
    int v = 0;
    std::string word;

    // Texts that may contain blanks are taken as a fixed 48 characters; first_word would take a
    // single item only.
    if (full && (v = value_at("SITE   :"))) {
        E.EXPERIMENT_SITE = base::trim(whole_text(line, v, 48));
        show(" > Site:                  " + E.EXPERIMENT_SITE);
    }
    if (full && (v = value_at("MODEL  :"))) {
        E.GONIOMETER_MODEL = base::trim(whole_text(line, v, 48));
        show(" > Goniometer type:       " + E.GONIOMETER_MODEL);
    }
    if ((v = value_at("RUN    :")) && faults.read("RUN", first_word(line, v, word) == 0)) {
        E.RUN_NUMBER = word;
        show(" > Scan #:                " + word);
    }
    // The frame number of the header plus one, known only when this header gives it.
    bool numor_known = false;
    int frame_numor = 0;
    if (full && (v = value_at("NUMBER :")) && faults.read("NUMBER", first_word(line, v, word) == 0)) {
        E.FRAME_NUMBER = word;
        // The same value is read a second time as an integer. EXPERIMENT keeps the header's own
        // text, while the listing counts from one: a header value of 0 is shown as frame 1.
        if (faults.read("NUMBER", SFRM_RECORDS::integer(line, v, frame_numor))) {
            // The largest int is left as it is, because adding one to it would overflow.
            frame_numor = frame_numor < 2147483647 ? frame_numor + 1 : frame_numor;
            numor_known = true;
        }
    }
    bool nf_known = false;
    int nf = 0;
    if ((v = value_at("NFRAMES:")) && faults.read("NFRAMES", first_word(line, v, word) == 0)) {
        E.SCAN_FRAME_COUNT = word;
        nf_known = faults.read("NFRAMES", SFRM_RECORDS::integer(line, v, nf));
        // At this point word holds the frame count, no longer the frame number. With a header
        // number of 0 and a count of 120 the line shows "1/120".
        if (full && numor_known)
            show(" > Frame number #:        " + base::adjustl(faults.I("NUMBER", frame_numor, 4) + "/" + word));
    }
    if (full && (v = value_at("CREATED:"))) {
        E.EXPERIMENT_DATE = base::trim(whole_text(line, v, 48));
        show("");
        show(" > Experiment date:       " + E.EXPERIMENT_DATE);
        show("");
    }
    // The second and third numbers are hundredths of a degree Celsius, for sample and detector;
    // the first is read but not used. -17315 gives -173.15 + 273.15, shown as "100.00 K", and
    // -6000 gives "-60.00 C".
    if (full && (v = value_at("LOWTEMP:")) && faults.read("LOWTEMP", numbers(line, v, x, 3))) {
        std::string t = base::adjustl(faults.F("LOWTEMP", x[1] / 100.0 + 273.15, 8, 2));
        // The comparison looks at the first four characters, so it depends on adjustl having
        // removed the leading blanks of the field. A sample temperature that prints as 0.00, as
        // -27315 does, is replaced by 295.00.
        E.EXPERIMENT_TEMPERATURE = t.compare(0, 4, "0.00") == 0 ? "295.00" : base::trim(t) + " K";
        E.DETECTOR_TEMPERATURE = base::strip(faults.F("LOWTEMP", x[2] / 100.0, 8, 2)) + " C";
        show(" > Detector temperature:  " + E.DETECTOR_TEMPERATURE);
        show("");
        show(" > Sample temperature:    " + E.EXPERIMENT_TEMPERATURE);
        show("");
    }
    if (full && (v = value_at("TARGET :")) && faults.read("TARGET", first_word(line, v, word) == 0)) {
        E.X_RAY_TARGET = word;
        show(" > Target:                " + word);
    }
    if (full && (v = value_at("WAVELEN:")) && faults.read("WAVELEN", first_word(line, v, word) == 0)) {
        E.X_RAY_WAVELENGTH = word;
        show(" > Wavelength:            " + word);
    }
    if (full && (v = value_at("FILTER :"))) {
        E.X_RAY_FILTER = base::trim(whole_text(line, v, 48));
        show(" > Filter:                " + E.X_RAY_FILTER);
    }
    // The power needs the voltage of this header.
    bool voltage_read = false;
    double voltage = 0.0;
    if (full && (v = value_at("SOURCEK:")) && faults.read("SOURCEK", numbers(line, v, x, 1))) {
        // Copied out of x, which later blocks overwrite, so that the power can still be worked out
        // after the current is read.
        voltage = x[0];
        voltage_read = true;
        E.X_RAY_VOLTAGE = faults.F("SOURCEK", voltage, 5, 2) + " KV";
        show(" > Voltage:               " + E.X_RAY_VOLTAGE);
    }
    if (full && (v = value_at("SOURCEM:")) && faults.read("SOURCEM", numbers(line, v, x + 1, 1))) {
        E.X_RAY_CURRENT = faults.F("SOURCEM", x[1], 5, 2) + " mA";
        show(" > Current:               " + E.X_RAY_CURRENT);
        if (voltage_read && !base::equal_trim(E.X_RAY_VOLTAGE, "?")) {
            // Kilovolts times milliamperes give watts directly: 50 kV and 0.6 mA make 30.00 W. A
            // product too wide for the six characters is recorded against SOURCEM.
            E.X_RAY_POWER = faults.F("SOURCEM", voltage * x[1], 6, 2) + " W";
            show(" > Power:                " + E.X_RAY_POWER);
        }
    }
    if (full && (v = value_at("PROGRAM:"))) {
        // Stored with its blank padding to 53 characters, unlike the site, model and filter texts,
        // which are trimmed.
        E.SOFTWARE = whole_text(line, v, 53);
        show(" > Program:               " + E.SOFTWARE);
        show("");
    }
    if (full && (v = value_at("DETTYPE:")) && faults.read("DETTYPE", first_word(line, v, word) == 0)) {
        // The scan type and pixel size blocks further down test this stored type, so it has to be
        // set before them. In a short listing, or when the key is absent, they see the type stored
        // earlier.
        E.DETECTOR_TYPE = word;
        if (holds(word, "CMOS-PHOTON70")) show(" > Detector:              PHOTON-III");
        show(" > Detector in header:    " + word);
        show("");
    }
    if ((v = value_at("AXIS   :")) && faults.read("AXIS", first_word(line, v, word, 32) == 0)) {
        AXIS(1) = word;
        // The axis code counts in the same order as the four angles of ANGLES. Any other code is
        // stored in AXIS(1) but shows no axis line.
        if (word == "1") show(" > Rotation axis:         Theta");
        if (word == "2") show(" > Rotation axis:         Omega");
        if (word == "3") show(" > Rotation axis:         Phi");
        if (word == "4") show(" > Rotation axis:         Chi");
        show("");
    }
    if ((v = value_at("CUMULAT:")) && faults.read("CUMULAT", numbers(line, v, x, 1))) {
        show(" > Exposition time:     " + faults.F("CUMULAT", x[0], 8, 2) + " sec.");
        show("");
    }
    if ((v = value_at("RANGE  :")) && faults.read("RANGE", numbers(line, v, x, 1))) {
        show(" > Frame width:         " + faults.F("RANGE", x[0], 8, 2) + " deg.");
        show("");
        // The total needs a frame count from this same header, not one left in EXPERIMENT by an
        // earlier listing. A width of 0.5 over 360 frames gives 180.00 degrees.
        if (nf_known) {
            show(" > Number of frames    " + faults.I("NFRAMES", nf, 6));
            const float scan_width = static_cast<float>(x[0] * nf);
            show(" > Scan width:            " + faults.F("RANGE", scan_width, 6, 2) + " deg.");
        }
    }
    // All four angles must be present; a shorter list shows none of them and records ANGLES. Their
    // order is theta, omega, phi, chi, which the labels follow.
    if ((v = value_at("ANGLES :")) && faults.read("ANGLES", numbers(line, v, x, 4))) {
        static const char* const start[4] = {" > Current Theta:        ", " > Current Omega:        ",
                                             " > Current Phi:          ", " > Current Chi:          "};
        static const char* const kappa[3] = {" > Current Omega_Kappa  :", " > Current Phi_Kappa:    ",
                                             " > Current Kappa:        "};
        angle_lines(faults, "ANGLES", x, start);
        if (full) kappa_lines(faults, "ANGLES", x, kappa);
    }
    if (full && (v = value_at("ENDING :")) && faults.read("ENDING", numbers(line, v, x, 4))) {
        static const char* const end[4] = {" > Ending Theta:        ", " > Ending Omega:        ",
                                           " > Ending Phi:          ", " > Ending Chi:          "};
        static const char* const kappa[3] = {" > Ending Omega_Kappa  :", " > Ending Phi_Kappa:    ",
                                             " > Ending Kappa:        "};
        angle_lines(faults, "ENDING", x, end);
        kappa_lines(faults, "ENDING", x, kappa);
    }
    // The first DETPAR record must supply five numbers, of which only the fourth and fifth are
    // shown.
    if (full && (v = value_at("DETPAR :")) && faults.read("DETPAR", numbers(line, v, x, 5))) {
        show(" > Pitch:               " + faults.F("DETPAR", x[3], 8, 3));
        show(" > Roll:                " + faults.F("DETPAR", x[4], 8, 3));
    }
    // The yaw is the first number of the last DETPAR record. If the key occurs only once, both
    // searches find the same record.
    if (full && (v = value_at("DETPAR :", true)) && faults.read("DETPAR", numbers(line, v, x, 1))) {
        show(" > Yaw:                 " + faults.F("DETPAR", x[0], 8, 3));
        show("");
    }
    if ((v = value_at("DISTANC:")) && faults.read("DISTANC", numbers(line, v, x, 2))) {
        // The second number is in centimetres, hence the factor ten: 5.0 is shown as 50.00 mm. The
        // first is required but not shown.
        show(" > Distance crystal-detector: " + faults.F("DISTANC", x[1] * 10.0, 8, 2) + " mm");
        show("");
    }
    if ((v = value_at("TYPE   :"))) {
        const std::string type = whole_text(line, v, 32);
        AXIS(1) = base::trim(type);
        // The two flags are only ever raised here. The scan type line below follows
        // ATTENUATED_BEAM, so it also reflects a flag that was already set.
        if (holds(type, "ATTENUATED")) {
            WORKING.FAST_SCAN_ATTENUATED(1) = true;
            WORKING.ATTENUATED_BEAM = true;
        }
        // For these detectors a fixed wording replaces the header's own scan type. The test looks
        // for part of the name, so a type containing "CMOS-PHOTONIII" matches as well, while
        // "CMOS-PHOTONIV" does not.
        if (holds(E.DETECTOR_TYPE, "CMOS-PHOTON70") || holds(E.DETECTOR_TYPE, "CMOS-PHOTONII"))
            show(WORKING.ATTENUATED_BEAM ? " > Scan type:            SHUTERLESS frame (attenuated beam)"
                                 : " > Scan type:            SHUTERLESS frame");
        else
            show(" > Scan type:            " + type);
        show("");
    }
    // Read as a real number and truncated, so a dimension written with decimals is still accepted.
    if (full && (v = value_at("NROWS  :")) && faults.read("NROWS", numbers(line, v, x, 1)))
        row_text = faults.I("NROWS", base::trunc_int(x[0]), 8);
    if (full && (v = value_at("NCOLS  :")) && faults.read("NCOLS", numbers(line, v, x, 1)))
        column_text = faults.I("NCOLS", base::trunc_int(x[0]), 8);
    if (full && row_text != "?" && column_text != "?") {
        // Columns come first: 768 columns and 1024 rows are shown as "768 x 1024".
        show(" > Frame size:       " + base::strip(column_text) + " x " + base::strip(row_text));
        show("");
        float pixel_size = 0.0f;
        if (holds(E.DETECTOR_TYPE, "CMOS-PHOTON70") || holds(E.DETECTOR_TYPE, "CMOS-PHOTONII"))
            pixel_size = 0.13529296f;
        else if (holds(E.DETECTOR_TYPE, "CMOS-PHOTONIV"))
            pixel_size = 0.1f;
        // Zero means that the detector type has no known pixel size, and skipping it also avoids
        // the division by zero. The density is 10 mm over the size: 0.13529296 mm gives 73.91
        // pixels per cm, 0.1 mm gives 100.00.
        if (pixel_size > 0.0f) {
            show(" > Pixel size:       " + base::fmt_F(pixel_size, 6, 3) + " mm");
            show(" > Pixel density:    " + base::fmt_F(10.0f / pixel_size, 6, 2) + " pixel/cm");
            show("");
        }
    }
    if (full && (v = value_at("CENTER :")) && faults.read("CENTER", numbers(line, v, x, 4))) {
        show(" > Beam center:         Unwarped: " + faults.F("CENTER", x[0], 6, 2) + ", " + faults.F("CENTER", x[1], 6, 2) +
             " pixels; Raw: " + faults.F("CENTER", x[2], 6, 2) + ", " + faults.F("CENTER", x[3], 6, 2) + " pixels");
    }
    // The value is read twice, as a number for the listing and as text for FRAME_COUNTS, which so
    // keeps the header's own digits. Failure of either reading skips both.
    if (full && (v = value_at("NCOUNTS:")) &&
        faults.read("NCOUNTS", numbers(line, v, x, 1) && first_word(line, v, word) == 0)) {
        E.FRAME_COUNTS = word;
        const std::string output = faults.F("NCOUNTS", x[0], 12, 0);
        // A field without decimals still ends in a point, which is cut off here: "1234567."
        // becomes "1234567". Asterisks were already looked for when the field was made, so the cut
        // does not hide them.
        show(" > NCOUNTS:             " + output.substr(0, static_cast<std::size_t>(base::len_trim(output) - 1)));
        show("");
    }
    if (full && (v = value_at("MINIMUM:")) && faults.read("MINIMUM", numbers(line, v, x, 1)))
        show(" > Counts minimum:     " + faults.I("MINIMUM", base::trunc_int(x[0]), 10));
    if (full && (v = value_at("MAXIMUM:")) && faults.read("MAXIMUM", numbers(line, v, x, 1))) {
        show(" > Counts maximum:     " + faults.I("MAXIMUM", base::trunc_int(x[0]), 10));
        show("");
    }
    if (full && (v = value_at("MAXXY  :")) && faults.read("MAXXY", numbers(line, v, x, 2))) {
        show(" > X MAX_INT:          " + faults.I("MAXXY", base::trunc_int(x[0]), 10));
        show(" > Y MAX_INT:          " + faults.I("MAXXY", base::trunc_int(x[1]), 10));
        show("");
    }
    if (full && (v = value_at("CCDPARM:")) && faults.read("CCDPARM", numbers(line, v, x, 5))) {
        show(" > Read Noise:           " + faults.F("CCDPARM", x[0], 8, 2) + " e");
        show(" > e /ADU:               " + faults.F("CCDPARM", x[1], 8, 2));
        show(" > e /photon:            " + faults.F("CCDPARM", x[2], 8, 2));
        show(" > Bias (ADU)            " + faults.F("CCDPARM", x[3], 8, 2));
        show(" > Linear Threshold:   " + faults.F("CCDPARM", x[4], 10, 2));
    }
    // Only the fifth number is shown, but the record must hold all five for it to be accepted.
    if (full && (v = value_at("AUTORNG:")) && faults.read("AUTORNG", numbers(line, v, x, 5))) {
        show(" > Dynamic range:      " + faults.F("AUTORNG", x[4], 10, 2));
        show("");
    }
    faults.report(name);
}
