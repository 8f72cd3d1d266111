// The author, address and publication-text blocks of a deposition CIF, and the CIF escapes of
// accented letters in the names and addresses that go into them.
#include <string>
#include <string_view>

#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/create_CIF/item_line.h"
#include "src/create_report.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod2.h"
#include "src/write_debug.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The banner of WRITE_CIF_SECTION on the unit of the block it heads.
void banner(int unit, std::string_view title) {
    // WRITE_CIF_SECTION takes only a title and no unit, so the global unit is switched for the
    // call and put back after it; later sections that write to CIF_UNIT depend on that restore.
    const int target = CIF_MODULE::CIF_UNIT;
    CIF_MODULE::CIF_UNIT = unit;
    WRITE_CIF_SECTION(title);
    CIF_MODULE::CIF_UNIT = target;
}

// "FAMILY, First" as one quoted value.
std::string person(const USER_RECORD& user) {
    // The two parts are trimmed before joining, so padding never lands inside the quotes: "DOE  "
    // and "Jane " give DOE, Jane as one value.
    return cif_value(base::trim(user.name) + ", " + base::trim(user.first_name));
}

// A settings text that is one word (an e-mail, an identifier) as it stands, "?" when unset,
// anything else quoted as one value.
std::string word_value(std::string_view text) {
    // An unset text and a lone question mark both come back as a bare ?, which CIF reads as
    // "unknown"; in quotes it would be an ordinary character string.
    const std::string_view t = base::trim_view(text);
    if (t.empty() || t == "?") return "?";
    return cif_label_value(t);
}

// The parts of one address text, each on a line of its own after two blanks.
void address_parts(int unit, std::string_view text) {
    // The literal is two backslash characters. A single backslash, which starts a CIF escape, does
    // not split the text.
    static constexpr std::string_view separator = "\\\\";
    std::string_view rest = base::trim_view(text);
    // For A\\B the separator is found at 1: "  A" is written, three characters are dropped, and B
    // is left for the line after the loop.
    for (std::size_t at = rest.find(separator); at != std::string_view::npos; at = rest.find(separator)) {
        WRITE_CIF(unit, "  " + std::string(rest.substr(0, at)));
        rest.remove_prefix(at + separator.size());
    }
    // The last part is written even when nothing remains, so an empty text still gives one line of
    // two blanks.
    WRITE_CIF(unit, "  " + std::string(rest));
}

}  // namespace

// Works in place, row by row in table order, so a later row also searches the escapes that earlier
// rows put in.
void VERIF_CIF_CHARACTER(std::string& text) {
    if (DEBUG_LEVEL_3) WRITE_DEBUG_PROC_LEVEL(3, "verif_CIF_character (" + base::trim(text) + ")");
    if (ACCENTS_MODULE::ACCENTS.empty()) ACCENTS_MODULE::DEF_ACCENTS();
    // The whole escaped text is kept: a name or an address is never cut.
    for (const ACCENTS_MODULE::AccentRow& row : ACCENTS_MODULE::ACCENTS) {
        const std::string& letter = row[0];
        const std::string& escape = row[1];
        // The search resumes behind the inserted escape: a letter found at 3 with a
        // three-character escape continues from 6. Starting again at 3 could match inside the
        // escape itself and never end.
        for (std::size_t at = text.find(letter); at != std::string::npos; at = text.find(letter, at + escape.size())) {
            text.replace(at, letter.size(), escape);
        }
    }
}

void WRITE_CIF_ADDRESS(int unit, std::string_view address, std::string_view address_2, std::string_view address_3) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_CIF_address");
    // A semicolon in the first column opens a CIF text field and the next one there closes it. The
    // two blanks before each address part keep a part that begins with a semicolon from ending the
    // field early.
    WRITE_CIF(unit, ";");
    address_parts(unit, address);
    for (const std::string_view more : {address_2, address_3}) {
        // Only a leading question mark skips a further address; an empty one still writes its
        // blank line and an empty part.
        if (!more.empty() && more.front() == '?') continue;
        WRITE_CIF(unit, "");
        address_parts(unit, more);
    }
    WRITE_CIF(unit, ";");
}

void WRITE_CIF_AUTHOR(int unit, bool section_fields) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_CIF_author");
    WRITE_CIF(unit, "");
    WRITE_CIF(unit, "data_global");
    banner(unit, "AUTHORS DETAILS");
    WRITE_CIF(unit, "#   >> Person making the deposition :");
    WRITE_CIF(unit, "");
    WRITE_CIF(unit, "");

    ACCENTS_MODULE::DEF_ACCENTS();
    // The escapes go in before the upper-casing, so each accented letter is looked up in the case
    // it was given in. USER itself is changed, and whatever reads it afterwards sees the escaped,
    // upper-cased name.
    VERIF_CIF_CHARACTER(USER.name);
    USER.name = STRINGS_MODULE::U_CASE(USER.name);
    for (std::string* field : {&USER.first_name, &USER.address, &USER.email, &USER.web, &USER.orcid}) {
        VERIF_CIF_CHARACTER(*field);
    }

    WRITE_CIF(unit, base::pad("_publ_contact_author_name", 35) + person(USER));
    WRITE_CIF(unit, base::pad("_publ_contact_author_email", 36) + word_value(USER.email));
    WRITE_CIF(unit, base::pad("_publ_contact_author_id_orcid", 36) + word_value(USER.orcid));
    WRITE_CIF(unit, "_publ_contact_author_address");
    WRITE_CIF_ADDRESS(unit, USER.address, USER.address_2, USER.address_3);

    banner(unit, "PUBLICATION DETAILS");
    for (const char* line : {"#     Provide these details if the structure has been published, accepted or",
                             "#     submitted for publication", "#",
                             "#     The CCDC journal deposition number, eg. 182/357,",
                             "#     should be included only if it has been assigned by the journal", ""}) {
        WRITE_CIF(unit, line);
    }

    // The loop has two columns, and its single row is the quoted name followed by the address as a
    // text field. A further author would need both values again, in this order.
    WRITE_CIF(unit, "loop_");
    WRITE_CIF(unit, "_publ_author_name");
    WRITE_CIF(unit, "_publ_author_address");
    WRITE_CIF(unit, "");
    WRITE_CIF(unit, "     " + person(USER));
    WRITE_CIF_ADDRESS(unit, USER.address, USER.address_2, USER.address_3);

    WRITE_CIF(unit, "");
    for (const char* name : {"_publ_requested_journal", "_ccdc_journal_depnumber", "_database_code_CSD",
                             "_citation_database_id_CSD"}) {
        WRITE_CIF(unit, CIF_SECTIONS::missing_line(name, 43));
    }
    // The text block of a deposition CIF carries these two fields itself: a data name may
    // stand only once in a block.
    if (!section_fields) return;
    for (const char* line : {"_publ_section_title", ";", ";", "_publ_section_abstract", ";", ";"}) WRITE_CIF(unit, line);
}

void WRITE_CIF_TEXT(int unit) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_CIF_text");
    banner(unit, "TEXT");
    // The title field is opened and closed here, but the abstract's last semicolon leaves its
    // field open for the sentence about the compound.
    for (const char* line : {"_publ_section_title", ";", " ?", ";", "_publ_section_abstract", ";"}) WRITE_CIF(unit, line);
    std::string moiety;
    TRANSF_MOIETY_STRING("CIF", CIF_PARAMETER.chemical_formula_moiety, moiety);
    WRITE_CIF(unit, "The molecule of the title compound " + base::trim(moiety));
    // Closes the abstract opened in the list above.
    WRITE_CIF(unit, ";");
    WRITE_CIF(unit, "");
    for (const char* name : {"_publ_section_comment", "_publ_section_related_literature", "_publ_section_exptl_prep"}) {
        // Two semicolon lines in succession make an empty text field, so each name has a value and
        // the block still parses.
        for (const char* line : {name, ";", ";", ""}) WRITE_CIF(unit, line);
    }

    WRITE_CIF(unit, "_publ_section_exptl_refinement");
    // This field stays open down to the closing semicolon after the solvent paragraph. No line
    // written in between may start with a semicolon.
    WRITE_CIF(unit, ";");
    WRITE_CIF(unit, "All non-H atoms were refined with anisotropic atomic displacement parameters.");
    // A prefix test: any treatment that begins with "mixed" matches, while a shorter or empty text
    // simply compares unequal. The XXX below goes into the file literally.
    if (CIF_PARAMETER.refine_ls_hydrogen_treatment.compare(0, 5, "mixed") == 0) {
        WRITE_CIF(unit, "Except XXX linked atoms there were introduced in the structural model");
        WRITE_CIF(unit, "through Fourier difference maps analysis,");
    }
    WRITE_CIF(unit, "H atoms were finally included in their calculated positions and treated as riding");
    WRITE_CIF(unit, "on their parent atom with constrained thermal parameters.");
    if (SQUEEZE_APPLIED) {
        // Eleven characters is the length of "SHELXL-2014", so "SHELXL-2014/7" is cut to that and
        // matches. A shorter or empty name stays whole and takes the other paragraph.
        const std::string program = STRUCTURE_REFINEMENT.name.substr(0, 11);
        if (program == "SHELXL-2014" || program == "SHELXL-2016") {
            WRITE_CIF(unit, "The contribution of the disordered solvents to the structure factors was ");
            WRITE_CIF(unit, "calculated by the PLATON/SQUEEZE procedure and then taken into account ");
            // The sentence names the version that did the refinement.
            WRITE_CIF(unit, "in the final " + program + " least-square refinement.");
        } else {
            WRITE_CIF(unit, "The contribution of the disordered solvents to the calculated structure factors");
            WRITE_CIF(unit, "was estimated following the BYPASS algorithm, implemented as the SQUEEZE option");
            WRITE_CIF(unit, "in PLATON. A new data set, free of solvent contribution, was then used in the");
            WRITE_CIF(unit, "final refinement.");
        }
    }
    // Ends the refinement field whichever of the optional sentences were written, so it must stay
    // outside the conditions.
    WRITE_CIF(unit, ";");
    WRITE_CIF(unit, "");
    WRITE_CIF(unit, "#");
    WRITE_CIF(unit, CIF_SEP_LINE);
    WRITE_CIF(unit, "");
}
