// The experiment features of import.cif taken from the frame files of the data collection:
// the first frame of the first scan for the experiment, the first frame of every effective
// scan for the scan table. The frames lie in the parent folder of the current folder.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sfrm_records.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

using SFRM_RECORDS::first_word;
using SFRM_RECORDS::numbers;

// Caps the scan loop of GET_EXPERIMENT_FEATURES. The remark printed there spells out 50 in its
// text, so the two have to change together.
constexpr int SCAN_SLOTS = 50;

void show(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_show(std::string_view text) { IO_MODULE::REMARK(base::trim(text)); }

// Scan and month numbers (1 to 50) on two digits, "05".
std::string two_digits(int n) { return base::fmt_I(n, 2, 2); }

// The stem of the frame names: the sample ID, after the source prefix on a D8 Venture.
std::string frame_stem() {
    const std::string id = base::trim(CIF_PARAMETER.sample_ID);
    // With ANODE "mo" and ID "abc" the stem is "mo_abc" on a D8 Venture and "abc" otherwise.
    return DIFFRACTOMETER_D8V ? base::trim(SAINT.ANODE) + "_" + id : id;
}

// Builds a name only: stem "abc" and scan 3 give "../abc_03_0001.sfrm". Whether the file exists is
// for the caller to test.
std::string first_frame(std::string_view stem, int scan) {
    return "../" + base::trim(stem) + "_" + two_digits(scan) + "_0001.sfrm";
}

// The value position of the key in the line, 0 when its record is absent.
int value_at(std::string_view line, std::string_view key) {
    // Positions count from 1, which leaves 0 free to mean absent. Callers can therefore assign and
    // test in one condition, and must subtract 1 before indexing the line.
    const int pos = SFRM_RECORDS::key_position(line, key);
    return pos == 0 ? 0 : SFRM_RECORDS::value_position(pos);
}

// The first frame of the parent folder that matches the pattern, sorted by name.
void first_matching_frame(const std::string& pattern, std::string& sfrm_file) {
    // On both early returns sfrm_file keeps the name the caller passed in, so callers test
    // file_exists again instead of expecting a blank.
    if (!base::folder_exists("..")) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Error opening dir_sfrm.txt file !");
        return;
    }
    const std::vector<std::string> names = base::list_folder("..", pattern);
    if (names.empty()) {
        IO_MODULE::REMARK_FRAMED(" !! No .sfrm files present in the current folder !! ");
        return;
    }
    // The listing's names get the same "../" prefix as those of first_frame;
    // GET_EXPERIMENT_FEATURES relies on it when it drops three characters to recover the sample
    // ID.
    sfrm_file = "../" + names.front();
}

// A date word of the header: from the first non-blank character to the next blank or comma.
bool date_word(std::string_view line, int value_pos, std::string& word) {
    std::size_t at = static_cast<std::size_t>(value_pos - 1);
    while (at < line.size() && line[at] == ' ') ++at;
    // Nothing but blanks after the key: the word is left untouched and the caller skips the
    // record.
    if (at >= line.size()) return false;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != ',') ++end;
    word = base::cut(line.substr(at, end - at), 48);
    return true;
}

// The sample and detector temperatures of a LOWTEMP record.
void temperatures(const float* b) {
    // The record holds hundredths of a degree Celsius: -17315 gives -173.15 + 273.15 = 100.00 K. A
    // result at or below zero kelvin is taken as no reading and becomes 295 K on the next line.
    float t = b[1] / 100.0f + 273.15f;
    if (t < 0.001f) t = 295.0f;
    const std::string text = base::fmt_F(t, 8, 2);
    CIF_CELL_MEASUREMENT.temperature = text;
    const std::string left = base::adjustl(text);
    EXPERIMENT.EXPERIMENT_TEMPERATURE = left.compare(0, 4, "0.00") == 0 ? "295.00" : base::trim(left) + " K";
    // The detector temperature stays in Celsius: -6000 gives "-60.00 C".
    EXPERIMENT.DETECTOR_TEMPERATURE = base::strip(base::fmt_F(b[2] / 100.0f, 8, 2)) + " C";
}

// The experiment values of the first frame; reading stops after the detector record.
void header_of_first_frame(const std::string& sfrm_file) {
    SFRM_RECORDS::FrameFile file(sfrm_file);
    std::string line;
    EXPERIMENT_RECORD& E = EXPERIMENT;
    float b[4] = {};
    std::string word;
    int v = 0;
    // The reading status goes into the global IER, so its value after the loop is visible outside
    // this function.
    while ((IER = file.next(line)) == 0) {
        if ((v = value_at(line, "CREATED:")) && date_word(line, v, word)) {
            E.EXPERIMENT_DATE = word;
            // A hyphen marks a date with a month name: "15-Jan-2020" becomes "15/01/2020".
            // Otherwise the word is taken as month/day/two-digit year and its parts are swapped by
            // position, the century being fixed at 20: "01/15/20" also becomes "15/01/2020".
            if (word.find('-') != std::string::npos)
                REPLACE_MONTH_NUMOR(E.EXPERIMENT_DATE);
            else
                E.EXPERIMENT_DATE = base::trim(base::substr(word, 4, 5) + "/" + base::substr(word, 1, 2) + "/20" +
                                               base::substr(word, 7, 8));
        }
        // All three numbers must be read, since temperatures() uses the second and the third.
        if ((v = value_at(line, "LOWTEMP:")) && numbers(line, v, b, 3)) temperatures(b);
        if ((v = value_at(line, "TARGET :")) && first_word(line, v, word) == 0) E.X_RAY_TARGET = word;
        if ((v = value_at(line, "WAVELEN:")) && first_word(line, v, word) == 0) E.X_RAY_WAVELENGTH = word;
        // The CIF item takes the bare number and the experiment record the same text with its
        // unit: 50 gives "50.00" and "50.00 KV". The current below follows the same pattern.
        if ((v = value_at(line, "SOURCEK:")) && numbers(line, v, b, 1)) {
            CIF_PARAMETER_DEVICE.diffrn_source_voltage = base::fmt_F(b[0], 5, 2);
            E.X_RAY_VOLTAGE = CIF_PARAMETER_DEVICE.diffrn_source_voltage + " KV";
        }
        if ((v = value_at(line, "SOURCEM:")) && numbers(line, v, b, 1)) {
            CIF_PARAMETER_DEVICE.diffrn_source_current = base::fmt_F(b[0], 5, 2);
            E.X_RAY_CURRENT = CIF_PARAMETER_DEVICE.diffrn_source_current + " mA";
        }
        if ((v = value_at(line, "PROGRAM:"))) E.SOFTWARE = SFRM_RECORDS::whole_text(line, v, 53);
        if ((v = value_at(line, "DETTYPE:"))) {
            if (first_word(line, v, word) == 0) {
                E.DETECTOR_TYPE = word;
                CIF_PARAMETER_DEVICE.diffrn_detector = word;
                // The resolution is the number after the type word.
                base::FreeReader reader(std::string_view(line).substr(static_cast<std::size_t>(v - 1)),
                                        base::FreeReader::InPlace{});
                std::string type;
                float p = 0.0f;
                // The type word has to be read first to bring the reader to the number behind it.
                reader.read(type);
                reader.read(p);
                IER = reader.status();
                // Without a usable number both resolution fields keep what they held, rather than
                // taking the starting 0 of p.
                if (IER == 0 && !reader.ended_by_slash()) {
                    // The number is divided by ten, from per centimetre to the pixels per
                    // millimetre of the CIF item: 102.4 gives "10.24".
                    E.DETECTOR_RESOLUTION = base::fmt_F(p / 10.0f, 5, 2);
                    CIF_PARAMETER_DEVICE.diffrn_detector_area_resol_mean = E.DETECTOR_RESOLUTION;
                }
                if (word.find("CMOS-PHOTON70") != std::string::npos ||
                    word.find("CMOS-PHOTONIII-C14") != std::string::npos)
                    SHUTTERLESS = true;
            }
            // Leaves the loop even when no type word could be read. A record wanted from this
            // header must therefore stand before DETTYPE, or the break has to move.
            break;
        }
    }
}

// One-sided, so a negative angle passes too, whereas at() accepts only values within 0.01 on
// either side.
bool below(float v) { return v < 0.01f; }
bool at(float v, float c) { return std::fabs(v - c) < 0.01f; }

// A fast scan of a D8 Venture: a half-turn at chi 54.74 from one of seven settings.
bool is_fast_scan(int i) {
    // Works on the stored values of scan i, so it can succeed only once the angles, frame width
    // and frame count have been read.
    const float tt = WORKING.TT(i), phi = WORKING.PHI(i), omega = WORKING.OMEGA(i);
    if (!(std::fabs(WORKING.SWEEP_RANGE(i) - 180.0f) < 0.2f && at(WORKING.CHI(i), 54.74f))) return false;
    // The settings are theta 0 with phi 0, 180 or 360 and omega 0 or 360, plus theta 55 with phi
    // and omega 0. scan_features stores an omega of 360 as 0 but leaves phi as read, so phi 360
    // needs its own terms.
    return (below(tt) && below(phi) && at(omega, 360.0f)) || (below(tt) && below(phi) && below(omega)) ||
           (below(tt) && at(phi, 180.0f) && at(omega, 360.0f)) || (below(tt) && at(phi, 180.0f) && below(omega)) ||
           (below(tt) && at(phi, 360.0f) && at(omega, 360.0f)) || (below(tt) && at(phi, 360.0f) && below(omega)) ||
           (at(tt, 55.0f) && below(phi) && below(omega));
}

// The scan values of the first frame of scan i, read to the end of the file.
void scan_features(const std::string& sfrm_file, int i) {
    SFRM_RECORDS::FrameFile file(sfrm_file);
    std::string line;
    std::string word;
    float a[4] = {};
    int v = 0;
    while ((IER = file.next(line)) == 0) {
        if ((v = value_at(line, "AXIS   :")) && first_word(line, v, word, 32) == 0) {
            // The guard keeps front() from being called on an empty word, which would be
            // undefined.
            const char code = word.empty() ? ' ' : word.front();
            // Only the first character chooses the axis name; a word starting with none of the
            // four digits is kept as it is.
            AXIS(i) = code == '1' ? "Theta" : code == '2' ? "Omega" : code == '3' ? "Phi" : code == '4' ? "Chi" : word;
        }
        if ((v = value_at(line, "CUMULAT:")) && numbers(line, v, a, 1)) EXPOSITION_TIME(i) = a[0];
        if ((v = value_at(line, "RANGE  :")) && numbers(line, v, a, 1)) FRAME_WIDTH(i) = a[0];
        // The four numbers come in the order theta, omega, phi, chi. Omega 360 is folded to 0, and
        // chi is brought to 180 or less: 305.26 becomes -54.74.
        if ((v = value_at(line, "ANGLES :")) && numbers(line, v, a, 4)) {
            if (std::fabs(a[1] - 360.0f) < 0.01f) a[1] = 0.0f;
            if (a[3] > 180.0f) a[3] -= 360.0f;
            WORKING.TT(i) = a[0];
            WORKING.OMEGA(i) = a[1];
            WORKING.PHI(i) = a[2];
            WORKING.CHI(i) = a[3];
        }
        // The second number of the record is the one used, multiplied by ten: 5.0 is stored as
        // 50.0.
        if ((v = value_at(line, "DISTANC:")) && numbers(line, v, a, 2)) WORKING.DX(i) = 10.0f * a[1];
        if ((v = value_at(line, "NFRAMES:")) && numbers(line, v, a, 1)) NB_FRAMES(i) = base::trunc_int(a[0]);
        // Worked out again after each line, so the order of the RANGE and NFRAMES records does not
        // matter: a width of 0.5 and 360 frames end as 180.
        WORKING.SWEEP_RANGE(i) = FRAME_WIDTH(i) * static_cast<float>(NB_FRAMES(i));
        if (DIFFRACTOMETER_D8V) {
            // The flag is only ever raised here. The test is repeated on each line because its
            // inputs arrive on different records.
            if (is_fast_scan(i)) FAST_SCAN(i) = true;
            if ((v = value_at(line, "TYPE   :")) &&
                std::string_view(line).substr(static_cast<std::size_t>(v - 1)).find("ATTENUATED") !=
                    std::string_view::npos)
                WORKING.FAST_SCAN_ATTENUATED(i) = true;
        }
        // Same conversion as in temperatures(), but without the 295 K replacement.
        if ((v = value_at(line, "LOWTEMP:")) && numbers(line, v, a, 3)) WORKING.TK(i) = a[1] / 100.0f + 273.15f;
    }
}

}  // namespace

// Rewrites the date in place. Month names are matched with their case, as "Jan"; with no match
// only the hyphens change to slashes.
void REPLACE_MONTH_NUMOR(std::string& date) {
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Only the first 24 characters are searched and changed; anything longer is put back behind
    // them unchanged.
    std::string head = base::pad(date, 24).substr(0, 24);
    const std::string rest = date.size() > 24 ? date.substr(24) : std::string();
    head = STRINGS_MODULE::REPLACE_CAR(head, "-", "/");
    for (int m = 0; m < 12; ++m) {
        if (head.find(months[m]) != std::string::npos) {
            head = STRINGS_MODULE::REPLACE_CAR(head, months[m], two_digits(m + 1));
            break;
        }
    }
    date = base::trim(head + rest);
}

void GET_FIRST_SFRM(std::string_view stem, std::string& sfrm_file) {
    first_matching_frame(base::trim(stem) + "_*.sfrm", sfrm_file);
}

void GET_FIRST_SFRM_SCAN(std::string_view stem, int scan, std::string& sfrm_file) {
    // Any frame number is accepted for the scan: stem "abc" and scan 7 search for "abc_07_*.sfrm",
    // which finds "abc_07_0002.sfrm" when frame 0001 is absent.
    const std::string number = scan < 10 ? "_0" + std::to_string(scan) : "_" + std::to_string(scan);
    first_matching_frame(base::trim(stem) + number + "_*.sfrm", sfrm_file);
}

// Tries three names for the header frame in turn: the expected one, any frame with the same stem,
// then one made from the .abs file name. The last two also change the sample ID, which the scan
// loop then builds its names from.
void GET_EXPERIMENT_FEATURES() {
    std::string sfrm_file = first_frame(frame_stem(), 1);
    bool read_header = true;
    if (!base::file_exists(sfrm_file)) {
        IO_MODULE::WRITE_INFO_FRAMED(" > " + sfrm_file +
                                     " does not exist. Searching for first frame present in the current folder.");
        GET_FIRST_SFRM(frame_stem(), sfrm_file);
        if (base::file_exists(sfrm_file)) {
            IO_MODULE::WRITE_INFO_FRAMED(" > Mismatch between sample ID and .sfrm data files name !");
            std::string sid = sfrm_file.substr(3);
            const std::size_t cut = sfrm_file.rfind('_');
            // Takes off "../" and the frame number: "../abc_12_0001.sfrm" gives "abc_12", and the
            // next cut gives "abc". Cutting at the last underscore keeps those inside the sample
            // name. The test on 3 stops the unsigned length from wrapping round.
            if (cut != std::string::npos && cut >= 3) sid = sfrm_file.substr(3, cut - 3);
            const std::size_t cut2 = sid.rfind('_');
            CIF_PARAMETER.sample_ID = cut2 == std::string::npos ? sid : sid.substr(0, cut2);
        } else {
            const std::size_t abs = FILENAME_IN.ABS.find(".abs");
            if (abs == std::string::npos) {
                // With no .abs name to try, only the header is skipped; the scan loop below still
                // runs.
                read_header = false;
            } else {
                // Only the last path component names the sample: a folder part would send the
                // frame search, and later the CIF names, elsewhere.
                CIF_PARAMETER.sample_ID = base::file_part(FILENAME_IN.ABS.substr(0, abs));
                sfrm_file = first_frame(CIF_PARAMETER.sample_ID, 1);
                if (!base::file_exists(sfrm_file)) {
                    show("");
                    remark_show(" > " + sfrm_file + " does not exist! Scan features can not be extracted !!!");
                    remark_show(" > Some defaults values will be used !!!");
                    show("");
                    // The header names what the items say: the wavelength, voltage and current
                    // written (a diffractometer file's own, else the settings' and preset's).
                    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
                    // Blank and "?", the CIF mark for an unknown value, both count as not given.
                    const auto given = [](const std::string& text) {
                        const std::string value = base::strip(text);
                        return !value.empty() && value != "?";
                    };
                    EXPERIMENT.X_RAY_WAVELENGTH = base::trim(base::cut(
                        given(d.diffrn_radiation_wavelength) ? base::strip(d.diffrn_radiation_wavelength) : DEVICE.wave_A, 48));
                    EXPERIMENT.X_RAY_TARGET = base::trim(base::cut(DEVICE.radiation, 48));
                    if (given(d.diffrn_source_voltage))
                        EXPERIMENT.X_RAY_VOLTAGE = base::strip(d.diffrn_source_voltage) + " KV";
                    if (given(d.diffrn_source_current))
                        EXPERIMENT.X_RAY_CURRENT = base::strip(d.diffrn_source_current) + " mA";
                    // Leaves before the scan loop too, so no scan values are read in this case.
                    return;
                }
            }
        }
    }
    if (read_header) header_of_first_frame(sfrm_file);

    if (NB_SCANS <= 0) return;
    show("");
    show("  . Scans features:");
    if (NB_SCANS > SCAN_SLOTS) remark_show("  !! Only the first 50 scans are read !!");
    const int last = std::min(NB_SCANS, SCAN_SLOTS);
    // Built only now, because the search above may have replaced the sample ID.
    const std::string stem = frame_stem();
    for (int i = 1; i <= last; ++i) {
        if (!EFF(i)) continue;
        sfrm_file = first_frame(stem, i);
        if (!base::file_exists(sfrm_file)) {
            // If nothing matches, sfrm_file still holds the expected name, which the remark below
            // then reports.
            GET_FIRST_SFRM_SCAN(stem, i, sfrm_file);
        }
        if (!base::file_exists(sfrm_file)) {
            WORKING.SFRM_EXIST(i) = false;
            remark_show(" > " + sfrm_file + " does not exist! Scan features can not be extracted !!!");
            show("");
            // The first effective scan without a frame ends the whole loop: later scans are not
            // looked at and their SFRM_EXIST keeps its earlier value.
            return;
        }
        WORKING.SFRM_EXIST(i) = true;
        // The blank after a one-digit number keeps the lines aligned: "7 : " is as wide as "12: ".
        MESSAGE_TEXT = "    . Scan #" + (i < 10 ? std::to_string(i) + " : " : two_digits(i) + ": ") +
                       "features extracted from " + sfrm_file;
        show(MESSAGE_TEXT);
        scan_features(sfrm_file, i);
    }
    show("");
}
