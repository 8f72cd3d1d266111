// The READ_SFRM listing: one frame header in readable form, its values kept in the
// experiment description.
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Round.h"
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

// The four angle lines of a goniometer setting and their empty line.
void angle_lines(const double* x, const char* const labels[4]) {
    show(std::string(labels[0]) + base::fmt_F(x[0], 8, 3));
    std::string omega = std::string(labels[1]) + base::fmt_F(x[1], 8, 3);
    if (std::abs(x[1] - 360.0) < 0.01) omega += " (0.00)";
    show(omega);
    show(std::string(labels[2]) + base::fmt_F(x[2], 8, 3));
    std::string chi = std::string(labels[3]) + base::fmt_F(x[3], 8, 3);
    if (x[3] > 180.0) chi += " (" + base::fmt_F(x[3] - 360.0, 8, 3) + ")";
    show(chi);
    show("");
}

// The kappa-goniometer equivalents of omega, phi, chi and their empty line.
void kappa_lines(const double* x, const char* const labels[3]) {
    MATH_MODULE::OneBased<float, 3> angles{{static_cast<float>(x[1]), static_cast<float>(x[2]),
                                            static_cast<float>(x[3])}};
    float delta = 0.0f;
    EULER_KAPPA(angles, "E_to_K", delta);
    for (int i = 1; i <= 3; ++i) show(std::string(labels[i - 1]) + base::fmt_F(angles(i), 8, 3));
    show("");
}

}  // namespace

void READ_SFRM_HEADER() {
    const bool full = SFRM_FULL_HEADER;
    std::string row_text = "?";
    std::string column_text = "?";
    SFRM_RECORDS::FrameFile file(base::trim(FILENAME_IN.SFRM));
    if (!file.is_open()) return;
    std::string line;
    IER = file.next(line);
    if (IER != 0) return;

    // The value position of a key, 0 when its record is absent.
    auto value_at = [&](std::string_view key, bool last = false) {
        const int pos = SFRM_RECORDS::key_position(line, key, last);
        return pos == 0 ? 0 : SFRM_RECORDS::value_position(pos);
    };
    EXPERIMENT_RECORD& E = EXPERIMENT;
    double x[5] = {};
    int v = 0;
    std::string word;

    if (full && (v = value_at("SITE   :"))) {
        E.EXPERIMENT_SITE = base::trim(whole_text(line, v, 48));
        show(" > Site:                  " + E.EXPERIMENT_SITE);
    }
    if (full && (v = value_at("MODEL  :"))) {
        E.GONIOMETER_MODEL = base::trim(whole_text(line, v, 48));
        show(" > Goniometer type:       " + E.GONIOMETER_MODEL);
    }
    if ((v = value_at("RUN    :")) && first_word(line, v, word) == 0) {
        E.RUN_NUMBER = word;
        show(" > Scan #:                " + word);
    }
    // The frame number of the header plus one, known only when this header gives it.
    bool numor_known = false;
    int frame_numor = 0;
    if (full && (v = value_at("NUMBER :")) && first_word(line, v, word) == 0) {
        E.FRAME_NUMBER = word;
        if (SFRM_RECORDS::integer(line, v, frame_numor)) {
            frame_numor = frame_numor < 2147483647 ? frame_numor + 1 : frame_numor;
            numor_known = true;
        }
    }
    bool nf_known = false;
    int nf = 0;
    if ((v = value_at("NFRAMES:")) && first_word(line, v, word) == 0) {
        E.SCAN_FRAME_COUNT = word;
        nf_known = SFRM_RECORDS::integer(line, v, nf);
        if (full && numor_known)
            show(" > Frame number #:        " + base::adjustl(base::fmt_I(frame_numor, 4) + "/" + word));
    }
    if (full && (v = value_at("CREATED:"))) {
        E.EXPERIMENT_DATE = base::trim(whole_text(line, v, 48));
        show("");
        show(" > Experiment date:       " + E.EXPERIMENT_DATE);
        show("");
    }
    if (full && (v = value_at("LOWTEMP:")) && numbers(line, v, x, 3)) {
        std::string t = base::adjustl(base::fmt_F(x[1] / 100.0 + 273.15, 8, 2));
        E.EXPERIMENT_TEMPERATURE = t.compare(0, 4, "0.00") == 0 ? "295.00" : base::trim(t) + " K";
        E.DETECTOR_TEMPERATURE = base::strip(base::fmt_F(x[2] / 100.0, 8, 2)) + " C";
        show(" > Detector temperature:  " + E.DETECTOR_TEMPERATURE);
        show("");
        show(" > Sample temperature:    " + E.EXPERIMENT_TEMPERATURE);
        show("");
    }
    if (full && (v = value_at("TARGET :")) && first_word(line, v, word) == 0) {
        E.X_RAY_TARGET = word;
        show(" > Target:                " + word);
    }
    if (full && (v = value_at("WAVELEN:")) && first_word(line, v, word) == 0) {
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
    if (full && (v = value_at("SOURCEK:")) && numbers(line, v, x, 1)) {
        voltage = x[0];
        voltage_read = true;
        E.X_RAY_VOLTAGE = base::fmt_F(voltage, 5, 2) + " KV";
        show(" > Voltage:               " + E.X_RAY_VOLTAGE);
    }
    if (full && (v = value_at("SOURCEM:")) && numbers(line, v, x + 1, 1)) {
        E.X_RAY_CURRENT = base::fmt_F(x[1], 5, 2) + " mA";
        show(" > Current:               " + E.X_RAY_CURRENT);
        if (voltage_read && !base::equal_trim(E.X_RAY_VOLTAGE, "?")) {
            E.X_RAY_POWER = base::fmt_F(voltage * x[1], 6, 2) + " W";
            show(" > Power:                " + E.X_RAY_POWER);
        }
    }
    if (full && (v = value_at("PROGRAM:"))) {
        E.SOFTWARE = whole_text(line, v, 53);
        show(" > Program:               " + E.SOFTWARE);
        show("");
    }
    if (full && (v = value_at("DETTYPE:")) && first_word(line, v, word) == 0) {
        E.DETECTOR_TYPE = word;
        if (holds(word, "CMOS-PHOTON70")) show(" > Detector:              PHOTON-III");
        show(" > Detector in header:    " + word);
        show("");
    }
    if ((v = value_at("AXIS   :")) && first_word(line, v, word, 32) == 0) {
        AXIS(1) = word;
        if (word == "1") show(" > Rotation axis:         Theta");
        if (word == "2") show(" > Rotation axis:         Omega");
        if (word == "3") show(" > Rotation axis:         Phi");
        if (word == "4") show(" > Rotation axis:         Chi");
        show("");
    }
    if ((v = value_at("CUMULAT:")) && numbers(line, v, x, 1)) {
        show(" > Exposition time:     " + base::fmt_F(x[0], 8, 2) + " sec.");
        show("");
    }
    if ((v = value_at("RANGE  :")) && numbers(line, v, x, 1)) {
        show(" > Frame width:         " + base::fmt_F(x[0], 8, 2) + " deg.");
        show("");
        if (nf_known) {
            show(" > Number of frames    " + base::fmt_I(nf, 6));
            const float scan_width = static_cast<float>(x[0] * nf);
            show(" > Scan width:            " + base::fmt_F(scan_width, 6, 2) + " deg.");
        }
    }
    if ((v = value_at("ANGLES :")) && numbers(line, v, x, 4)) {
        static const char* const start[4] = {" > Current Theta:        ", " > Current Omega:        ",
                                             " > Current Phi:          ", " > Current Chi:          "};
        static const char* const kappa[3] = {" > Current Omega_Kappa  :", " > Current Phi_Kappa:    ",
                                             " > Current Kappa:        "};
        angle_lines(x, start);
        if (full) kappa_lines(x, kappa);
    }
    if (full && (v = value_at("ENDING :")) && numbers(line, v, x, 4)) {
        static const char* const end[4] = {" > Ending Theta:        ", " > Ending Omega:        ",
                                           " > Ending Phi:          ", " > Ending Chi:          "};
        static const char* const kappa[3] = {" > Ending Omega_Kappa  :", " > Ending Phi_Kappa:    ",
                                             " > Ending Kappa:        "};
        angle_lines(x, end);
        kappa_lines(x, kappa);
    }
    if (full && (v = value_at("DETPAR :")) && numbers(line, v, x, 5)) {
        show(" > Pitch:               " + base::fmt_F(x[3], 8, 3));
        show(" > Roll:                " + base::fmt_F(x[4], 8, 3));
    }
    if (full && (v = value_at("DETPAR :", true)) && numbers(line, v, x, 1)) {
        show(" > Yaw:                 " + base::fmt_F(x[0], 8, 3));
        show("");
    }
    if ((v = value_at("DISTANC:")) && numbers(line, v, x, 2)) {
        show(" > Distance crystal-detector: " + base::fmt_F(x[1] * 10.0, 8, 2) + " mm");
        show("");
    }
    if ((v = value_at("TYPE   :"))) {
        const std::string type = whole_text(line, v, 32);
        AXIS(1) = base::trim(type);
        if (holds(type, "ATTENUATED")) {
            WORKING.FAST_SCAN_ATTENUATED(1) = true;
            WORKING.ATTENUATED_BEAM = true;
        }
        if (holds(E.DETECTOR_TYPE, "CMOS-PHOTON70") || holds(E.DETECTOR_TYPE, "CMOS-PHOTONII"))
            show(WORKING.ATTENUATED_BEAM ? " > Scan type:            SHUTERLESS frame (attenuated beam)"
                                 : " > Scan type:            SHUTERLESS frame");
        else
            show(" > Scan type:            " + type);
        show("");
    }
    if (full && (v = value_at("NROWS  :")) && numbers(line, v, x, 1)) row_text = base::fmt_I(base::trunc_int(x[0]), 8);
    if (full && (v = value_at("NCOLS  :")) && numbers(line, v, x, 1))
        column_text = base::fmt_I(base::trunc_int(x[0]), 8);
    if (full && row_text != "?" && column_text != "?") {
        show(" > Frame size:       " + base::strip(column_text) + " x " + base::strip(row_text));
        show("");
        float pixel_size = 0.0f;
        if (holds(E.DETECTOR_TYPE, "CMOS-PHOTON70") || holds(E.DETECTOR_TYPE, "CMOS-PHOTONII"))
            pixel_size = 0.13529296f;
        else if (holds(E.DETECTOR_TYPE, "CMOS-PHOTONIV"))
            pixel_size = 0.1f;
        if (pixel_size > 0.0f) {
            show(" > Pixel size:       " + base::fmt_F(pixel_size, 6, 3) + " mm");
            show(" > Pixel density:    " + base::fmt_F(10.0f / pixel_size, 6, 2) + " pixel/cm");
            show("");
        }
    }
    if (full && (v = value_at("CENTER :")) && numbers(line, v, x, 4)) {
        show(" > Beam center:         Unwarped: " + base::fmt_F(x[0], 6, 2) + ", " + base::fmt_F(x[1], 6, 2) +
             " pixels; Raw: " + base::fmt_F(x[2], 6, 2) + ", " + base::fmt_F(x[3], 6, 2) + " pixels");
    }
    if (full && (v = value_at("NCOUNTS:")) && numbers(line, v, x, 1) && first_word(line, v, word) == 0) {
        E.FRAME_COUNTS = word;
        const std::string output = base::fmt_F(x[0], 12, 0);
        show(" > NCOUNTS:             " + output.substr(0, static_cast<std::size_t>(base::len_trim(output) - 1)));
        show("");
    }
    if (full && (v = value_at("MINIMUM:")) && numbers(line, v, x, 1))
        show(" > Counts minimum:     " + base::fmt_I(base::trunc_int(x[0]), 10));
    if (full && (v = value_at("MAXIMUM:")) && numbers(line, v, x, 1)) {
        show(" > Counts maximum:     " + base::fmt_I(base::trunc_int(x[0]), 10));
        show("");
    }
    if (full && (v = value_at("MAXXY  :")) && numbers(line, v, x, 2)) {
        show(" > X MAX_INT:          " + base::fmt_I(base::trunc_int(x[0]), 10));
        show(" > Y MAX_INT:          " + base::fmt_I(base::trunc_int(x[1]), 10));
        show("");
    }
    if (full && (v = value_at("CCDPARM:")) && numbers(line, v, x, 5)) {
        show(" > Read Noise:           " + base::fmt_F(x[0], 8, 2) + " e");
        show(" > e /ADU:               " + base::fmt_F(x[1], 8, 2));
        show(" > e /photon:            " + base::fmt_F(x[2], 8, 2));
        show(" > Bias (ADU)            " + base::fmt_F(x[3], 8, 2));
        show(" > Linear Threshold:   " + base::fmt_F(x[4], 10, 2));
    }
    if (full && (v = value_at("AUTORNG:")) && numbers(line, v, x, 5)) {
        show(" > Dynamic range:      " + base::fmt_F(x[4], 10, 2));
        show("");
    }
}
