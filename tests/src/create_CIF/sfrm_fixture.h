// Synthetic frame files: 80-character header records "KEY    :value" filling 15 blocks of
// 512 characters, no line end in the header, then image bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test_support {

using SfrmRecords = std::vector<std::pair<std::string, std::string>>;

// The records of the reference frame: run 1, frame 0 of 360, omega scan of a PHOTON II.
inline SfrmRecords reference_frame_records() {
    return {{"SITE", "TOLVA X-ray laboratory"},
            {"MODEL", "D8 VENTURE"},
            {"RUN", "1"},
            {"NUMBER", "0"},
            {"NFRAMES", "360"},
            {"CREATED", "29-Jan-2021 10:15:02"},
            {"LOWTEMP", "1 -17315 -4000"},
            {"TARGET", "Mo"},
            {"WAVELEN", "0.7107300 0.7093000 0.7135900"},
            {"FILTER", "Parallel, graded multilayer"},
            {"SOURCEK", "50.0"},
            {"SOURCEM", "1.0"},
            {"PROGRAM", "BIS V6.2.12/2019-08-12"},
            {"DETTYPE", "CMOS-PHOTONII 37.037 0.004 1 0.425 5.0"},
            {"AXIS", "2"},
            {"CUMULAT", "10.00"},
            {"RANGE", "0.5000"},
            {"ANGLES", "-25.000 330.000 90.000 54.740"},
            {"ENDING", "-25.000 330.500 90.000 54.740"},
            {"DETPAR", "0.0 0.0 0.0 -0.12 0.34 0.0"},
            {"DISTANC", "5.000 4.000"},
            {"TYPE", "ROTATE FRAME"},
            {"NROWS", "768"},
            {"NCOLS", "1024 32"},
            {"CENTER", "511.83 383.21 512.10 384.00"},
            {"NCOUNTS", "12345 0"},
            {"MINIMUM", "-12"},
            {"MAXIMUM", "65535"},
            {"MAXXY", "100.5 200.7"},
            {"CCDPARM", "1.47 1.00 36.60 64.00 1000000.00"},
            {"AUTORNG", "0.0 0.0 0.0 0.0 65536.0"}};
}

// The records with one value replaced (or the record dropped when value is null).
inline SfrmRecords with_value(SfrmRecords records, const std::string& key, const char* value) {
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->first != key) continue;
        if (value == nullptr)
            records.erase(it);
        else
            it->second = value;
        break;
    }
    return records;
}

// The header text: each record as its 8-character key field and a 72-character value,
// blank-padded to 15 blocks of 512 characters (records beyond them are cut off).
inline std::string sfrm_header(const SfrmRecords& records) {
    std::string header;
    for (const auto& [key, value] : records) {
        std::string field = key;
        field.resize(7, ' ');
        field += ':';
        std::string v = value;
        v.resize(72, ' ');
        header += field + v;
    }
    header.resize(15 * 512, ' ');
    return header;
}

// The full READ_SFRM listing of the reference frame, line by line (76 lines).
inline std::vector<std::string> reference_full_listing() {
    return {
    " > Site:                  TOLVA X-ray laboratory",
    " > Goniometer type:       D8 VENTURE",
    " > Scan #:                1",
    " > Frame number #:        1/360",
    "",
    " > Experiment date:       29-Jan-2021 10:15:02",
    "",
    " > Detector temperature:  -40.00 C",
    "",
    " > Sample temperature:    100.00 K",
    "",
    " > Target:                Mo",
    " > Wavelength:            0.7107300",
    " > Filter:                Parallel, graded multilayer",
    " > Voltage:               50.00 KV",
    " > Current:                1.00 mA",
    " > Power:                 50.00 W",
    " > Program:               BIS V6.2.12/2019-08-12",
    "",
    " > Detector in header:    CMOS-PHOTONII",
    "",
    " > Rotation axis:         Omega",
    "",
    " > Exposition time:        10.00 sec.",
    "",
    " > Frame width:             0.50 deg.",
    "",
    " > Number of frames       360",
    " > Scan width:            180.00 deg.",
    " > Current Theta:         -25.000",
    " > Current Omega:         330.000",
    " > Current Phi:            90.000",
    " > Current Chi:            54.740",
    "",
    " > Current Omega_Kappa  : 304.253",
    " > Current Phi_Kappa:      64.253",
    " > Current Kappa:          73.760",
    "",
    " > Ending Theta:         -25.000",
    " > Ending Omega:         330.500",
    " > Ending Phi:            90.000",
    " > Ending Chi:            54.740",
    "",
    " > Ending Omega_Kappa  : 304.753",
    " > Ending Phi_Kappa:      64.253",
    " > Ending Kappa:          73.760",
    "",
    " > Pitch:                 -0.120",
    " > Roll:                   0.340",
    " > Yaw:                    0.000",
    "",
    " > Distance crystal-detector:    40.00 mm",
    "",
    " > Scan type:            SHUTERLESS frame",
    "",
    " > Frame size:       1024 x 768",
    "",
    " > Pixel size:        0.135 mm",
    " > Pixel density:     73.91 pixel/cm",
    "",
    " > Beam center:         Unwarped: 511.83, 383.21 pixels; Raw: 512.10, 384.00 pixels",
    " > NCOUNTS:                   12345",
    "",
    " > Counts minimum:            -12",
    " > Counts maximum:          65535",
    "",
    " > X MAX_INT:                 100",
    " > Y MAX_INT:                 200",
    "",
    " > Read Noise:               1.47 e",
    " > e /ADU:                   1.00",
    " > e /photon:               36.60",
    " > Bias (ADU)               64.00",
    " > Linear Threshold:   1000000.00",
    " > Dynamic range:        65536.00",
    ""};
}

// A whole frame file: the header, then image bytes holding a line feed.
inline std::string sfrm_file(const SfrmRecords& records) {
    std::string image;
    for (int i = 0; i < 1024; ++i) image += static_cast<char>((i * 37 + 11) % 256);
    image[700] = '\n';
    return sfrm_header(records) + image;
}

}  // namespace test_support
