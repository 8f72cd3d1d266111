// The settings section "[ARCHIVE_AND_REPORT]": the choices of the CIF writers, the archive
// builder and the structural report (CIF kind and line format, geometry limits, embedded
// files, archive name, report parts, logos, LaTeX fonts and title colours).
//
// A yes-key only switches its setting on, a no-key (CifFormat80, ReportHeader) only off. A
// number outside its range is named and passed over; a value that answers the other way and a
// colour that is no colour are passed over; a value that is no number ends the block.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/macros/typo.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

using namespace GLOBAL_VARIABLES;

constexpr float TORSION_LIMIT = 180.0f;
constexpr float HBOND_LIMIT = 4.0f;
constexpr int MAX_GEOM_LIMIT = 2000;

// A limit taken when its absolute value is below the bound (an infinity or a NaN is not).
bool read_limit(const KeyLine& k, float bound, float& target) {
    return read_checked(k, target, [bound](float v) { return std::fabs(v) < bound; },
                        "above -" + value_text(bound) + " and below " + value_text(bound));
}

// A colour, "#" and six hexadecimal digits or one decimal number 65536 red + 256 green +
// blue (held to 16777215). The hexadecimal text is always the one of the colour taken, so
// that the LaTeX preamble, the HTML report and the saved settings show the same colour: a
// shorthand "#fff" (which would read as 000FFF), any other length and a negative number are
// refused and leave the colour as it was.
void read_colour(std::string_view value, COLOR_RECORD& target) {
    COLOR_RECORD colour = target;
    bool ok = false;
    if (value.starts_with("#")) {
        const std::string hexa = base::trim(value.substr(1));
        if (hexa.size() != 6) return;
        MACROS_MODULE::RGB("hexa", hexa, colour, ok);
    } else {
        long long number = 0;
        if (base::read_free(value, number) == 0 && number < 0) return;
        MACROS_MODULE::RGB("int_", value, colour, ok);
    }
    if (!ok) return;
    colour.HEXA_STRING = base::to_lower(base::fmt_Z(static_cast<std::uint64_t>(colour.INT_VALUE), 6, 6));
    colour.HTML_STRING = base::trim(colour.HTML_STRING);
    // The fractions of 255 in single precision.
    const auto fraction = [](int c) { return base::fmt_F(static_cast<float>(c) / 255.0f, 7, 4); };
    colour.LATEX_STRING =
        "{rgb}{" + fraction(colour.RED) + "," + fraction(colour.GREEN) + "," + fraction(colour.BLUE) + "}";
    target = colour;
}

bool apply_archive_key(const KeyLine& k) {
    const std::string& value = INI_STRING;
    const bool yes = value_is_yes(value);
    const bool no = value_is_no(value);

    if (key_is(k, "CifPowder")) {
        if (yes) {
            CIF_powder = true;
            CIF_SINGLE_CRYSTAL = false;
        }
    } else if (key_is(k, "CifFormat80")) {
        if (no) CIF_format80 = false;
    } else if (key_is(k, "CifAuthor")) {
        if (yes) CIF_author = true;
    } else if (key_is(k, "CifAudit")) {
        if (yes) CIF_audit = true;
    } else if (key_is(k, "CifTorsionLimit")) {
        return read_limit(k, TORSION_LIMIT, CIF_torsion_limit);
    } else if (key_is(k, "HbondLimit")) {
        return read_limit(k, HBOND_LIMIT, Hbond_limit);
    } else if (key_is(k, "MaxGeom")) {
        // Whole, at least one, at most the lists' capacity.
        return read_capacity(k, static_cast<float>(MAX_GEOM_LIMIT + 1), MAX_GEOM);
    } else if (key_is(k, "IncludeResFile")) {
        // The command line's NO_RES / INCLUDE_RES has the last word.
        if (yes && INCLUDE_RES_FIXED == 0) Include_RES_file = true;
    } else if (key_is(k, "IncludeHKLFile")) {
        if (yes && INCLUDE_HKL_FIXED == 0) Include_HKL_file = true;
    } else if (key_is(k, "IncludeFCFFile")) {
        if (yes) Include_FCF_file = true;
    } else if (key_is(k, "IncludeVRF")) {
        if (yes) Include_VRF = true;
    } else if (key_is(k, "IncludeExperimenter")) {
        if (yes) Include_experimenter = true;
    } else if (key_is(k, "ArchiveNAME")) {
        // A name in single quotes loses them; an empty value gives back the built-in names.
        std::string name = value;
        if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
        ARCHIVE_NAME = base::trim(base::cut(name, INI_LINE_LENGTH));
    } else if (key_is(k, "ReportHeader")) {
        if (no) Report_header = false;
    } else if (key_is(k, "ReportDetails")) {
        if (yes) Report_details = true;
    } else if (key_is(k, "ReportDiffractionFrame")) {
        if (yes) Report_diffraction_frame = true;
    } else if (key_is(k, "ReportCrystalPicture")) {
        if (yes) Report_crystal_picture = true;
    } else if (key_is(k, "ReportStructureOrtep")) {
        if (yes) Report_structure_ortep = true;
    } else if (key_is(k, "ReportCCDC")) {
        if (yes) Report_ccdc = true;
    } else if (key_is(k, "ReportACQ")) {
        if (yes) Report_acq = true;
    } else if (key_is(k, "ReportAuthorShort")) {
        // The cited author of the benchtop diffractometer's programs, as written.
        report_author_short = base::trim(base::cut(value, INI_LINE_LENGTH));
    } else if (key_is(k, "ReportAuthorFull")) {
        report_author_full = base::trim(base::cut(value, INI_LINE_LENGTH));
    } else if (key_is(k, "LatexCMB")) {
        if (yes) latex_cmb = true;
    } else if (key_is(k, "LatexSansSerif")) {
        if (yes) {
            latex_sans_serif = true;
            latex_cmb = false;
        }
    } else if (key_is(k, "LatexTitleBackColor")) {
        read_colour(value, LATEX_TITLE_BACK_COLOR);
    } else if (key_is(k, "LatexTitleTextColor")) {
        read_colour(value, LATEX_TITLE_TEXT_COLOR);
    } else if (key_is(k, "LatexTitleBorderColor")) {
        read_colour(value, LATEX_TITLE_BORDER_COLOR);
    } else if (key_is(k, "LatexTitle1BackColor")) {
        read_colour(value, LATEX_TITLE1_BACK_COLOR);
    } else if (key_is(k, "LatexTitle1TextColor")) {
        read_colour(value, LATEX_TITLE1_TEXT_COLOR);
    } else if (key_is(k, "LatexTitle1BorderColor")) {
        read_colour(value, LATEX_TITLE1_BORDER_COLOR);
    } else if (key_is(k, "LatexTitle1TextCenter")) {
        if (yes) latex_title1_text_center = true;
    } else {
        // ReportLogo1 ... ReportLogo5: the value as it stands, quotes included.
        for (int i = 1; i <= 5; ++i) {
            if (key_is(k, "ReportLogo" + base::fmt_I(i, 1))) {
                LOGO(i) = base::trim(base::cut(value, INI_LINE_LENGTH));
                break;
            }
        }
    }
    return true;
}

}  // namespace

void archive_key_block() { run_key_block(apply_archive_key); }

void archive_end() {
    if (!dumping()) return;
    // The deposition and acquisition sentences are the first staff member's.
    bool first_staff = false;
    bool staff = false;
    staff_test(USER.name, first_staff, staff);
    dump("CIF_powder", debug_on_off(CIF_powder));
    dump("CIF_format80", debug_on_off(CIF_format80));
    dump("CIF_torsion_limit", base::fmt_F_whole(CIF_torsion_limit, 6, 2, base::NumberLayout::free) + "   ! ");
    dump("Hbond_limit", base::fmt_F_whole(Hbond_limit, 6, 2, base::NumberLayout::free) + "   ! ");
    dump("CIF_author", debug_on_off(CIF_author));
    dump("CIF_audit", debug_on_off(CIF_audit));
    dump("Include_RES_file", debug_on_off(Include_RES_file));
    dump("Include_HKL_file", debug_on_off(Include_HKL_file));
    dump("Include_FCF_file", debug_on_off(Include_FCF_file));
    dump("Include_VRF", debug_on_off(Include_VRF));
    dump("Include_experimenter", debug_on_off(Include_experimenter));
    dump("Report_header", debug_on_off(Report_header));
    dump("Report_details", debug_on_off(Report_details));
    dump("Report_diffraction_frame", debug_on_off(Report_diffraction_frame));
    dump("Report_crystal_picture", debug_on_off(Report_crystal_picture));
    dump("Report_structure_ortep", debug_on_off(Report_structure_ortep));
    dump("Report_CCDC", debug_on_off(Report_ccdc && first_staff));
    dump("Report_ACQ", debug_on_off(Report_acq && first_staff));
    for (int i = 1; i <= 5; ++i)
        dump("Report_logo_" + base::fmt_I(i, 1), base::trim(LOGO(i)) + "   ! ");
}

}  // namespace SETTINGS_FILE
