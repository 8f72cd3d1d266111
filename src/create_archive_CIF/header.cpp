// The comment header of the archive and its identification block.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/Console.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

namespace ARCHIVE_BUILDER {

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;
using IO_MODULE::WRITE_INFO;

// The identification file of the samples of one parent folder.
constexpr std::string_view TOLVA_ID_FILE = "../TOLVA_ID";

// Passing an empty text here still gives a framed line, whereas write_archive_line("") writes a
// bare one; the header uses both.
void text(std::string_view t) { CIF_MODULE::WRITE_CIF_LINE(t); }
void centred(std::string_view t) { CIF_MODULE::CENTER_CIF_LINE(t); }
void blank_box() { write_archive_line(CIF_BLANK_LINE); }
void dash_box() { write_archive_line(CIF_SEP_LINE); }
void hash_line() { write_archive_line(CIF_HASH_LINE); }

// The first character after stripping decides: blank text, "?" and "?abc" all count as not known.
bool known(std::string_view t) {
    const std::string s = base::strip(t);
    return !s.empty() && s.front() != '?';
}

std::string two_digits(int v) { return base::fmt_I(v % 100, 2, 2); }

// Writes the identification as the only line of the file, written whole (a temporary of its
// folder renamed over it), so that a failed write leaves the earlier file and its mode.
void store_tolva_id(const std::string& id) {
    const std::string target(TOLVA_ID_FILE);
    // When no file is found yet, the plain target path is used, so the first identification
    // creates the file.
    const std::string existing = base::resolve_existing(target).value_or(target);
    constexpr int ID_UNIT = 22;
    // Written whole: the earlier file and its mode stay until the new one is complete.
    int status = base::open_unit(ID_UNIT, existing, base::OpenMode::Whole);
    // One status runs through open, write and close: the line is written only after a successful
    // open, and the close receives the write's result, so a failed write is discarded instead of
    // replacing the earlier file.
    if (status == 0) status = base::write_line(ID_UNIT, base::trim_view(id));
    status = base::close_or_discard(ID_UNIT, status);
    // A failure is only reported. The run goes on with the identification held in memory.
    if (status != 0) {
        WRITE_INFO("  >>> " + existing + " cannot be written !!");
    }
}

// The instrument of the header: the stored value without its enclosing quotes.
std::string instrument_text(std::string_view stored) {
    const std::string s = base::strip(stored);
    if (s.empty()) return "unknown";
    // The length test keeps a lone quote character from being taken for both ends of a pair.
    // 'Kappa X' in quotes becomes Kappa X, while text with different characters at its ends is
    // returned as it stands.
    if (s.size() >= 2 && (s.front() == '\'' || s.front() == '"') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Prints EXPERIMENTER, so it has to be called after the import header has been read.
void deposition_block() {
    blank_box();
    text("Please use the following crystallographer details for CIF file deposition");
    text("at CCDC or FIZ Karlsruhe :");
    blank_box();
    const std::string who = base::strip(USER.first_name) + " " + base::to_upper(base::strip(USER.name));
    text("Crystallographer name : " + who);
    text("Publishing name :       " + who);
    text("Email adress :          " + base::strip(USER.email));
    text("Affiliation :           " + base::strip(USER.CSD_affiliation));
    text("Country :               " + base::strip(USER.CSD_country));
    text("ORCID ID :              " + base::strip(USER.orcid));
    blank_box();
    text("Please use the following address for further publication:");
    blank_box();
    text(base::strip(EXPERIMENTER));
    // The laboratory's postal address has no setting yet: two empty framed lines.
    text("");
    text("");
}

}  // namespace

void write_archive_line(std::string_view t) { base::write_line(CIF_MODULE::CIF_UNIT, base::trim_view(t)); }

void write_archive_item(std::string_view name, std::string_view value, std::size_t width) {
    write_archive_line(cif_item_line(name, width, value));
}

// Keeps a typed year prefix only when it lies between 19 and the current year; anything else gets
// the current year in front. In 2025, "23-104" is kept, "104" becomes "25-104", and "31-7" becomes
// "25-31-7" because 31 is past 25.
std::string prefixed_tolva_id(std::string_view typed, int current_year) {
    const std::string t = base::strip(typed);
    // The size test comes first so that the three characters can be indexed, and the casts are
    // needed because isdigit is undefined for negative char values.
    if (t.size() >= 3 && std::isdigit(static_cast<unsigned char>(t[0])) &&
        std::isdigit(static_cast<unsigned char>(t[1])) && t[2] == '-') {
        const int year = (t[0] - '0') * 10 + (t[1] - '0');
        if (year >= 19 && year <= current_year % 100) return t;
    }
    return two_digits(current_year) + "-" + t;
}

// An existing identification file takes precedence over the question. If it cannot be opened or
// read, TOLVA_ID keeps the value it had and nothing is asked. CURRENT_YEAR must already be set,
// since the prompt shows it.
void settle_tolva_id() {
    if (const std::optional<std::string> found = base::resolve_existing(TOLVA_ID_FILE);
        found && base::file_exists(*found)) {
        constexpr int ID_UNIT = 22;
        // Frees the unit before it is opened; store_tolva_id uses the same number, so each
        // function closes it before it ends.
        base::close_unit(ID_UNIT);
        std::string line;
        if (base::open_unit(ID_UNIT, *found, base::OpenMode::Old) == 0 && base::read_line(ID_UNIT, line) == 0)
            TOLVA_ID = base::strip(line);
        base::close_unit(ID_UNIT);
        return;
    }
    WRITE_INFO("");
    // A whole line, as every question of the program, so that the next message does not
    // continue it when the answer comes from a script.
    WRITE_INFO("  >> Enter TOLVA ID (" + CURRENT_YEAR + "-xxx): ");
    std::string answer;
    // At the end of input the default identification serves this run only: storing it would
    // give every later sample of the folder the same placeholder.
    if (IO_MODULE::READ_ANSWER_LINE(answer) != 0) return;
    TOLVA_ID = prefixed_tolva_id(answer, base::now().year);
    store_tolva_id(TOLVA_ID);
}

// Lines are written as their values are settled, so the order of statements is the order of the
// archive's lines. It must run before the geometry loops and END_ARCHIVE, which use the input
// indices and SAMPLE_ID set here.
void WRITE_ARCHIVE_HEADER() {
    hash_line();
    blank_box();
    dash_box();
    blank_box();
    centred("CIF file created and formatted by MIRVANTE (ver. " + base::strip(MIRVANTE.version) + ")");
    if (CIF_powder) centred("[option: powder]");
    blank_box();
    dash_box();
    blank_box();
    std::string now;
    MACROS_MODULE::GET_DATE_AND_TIME(now);
    text("Date of archive creation: " + now);
    text("Archive author: " + base::strip(USER.first_name) + " " + base::strip(USER.name));
    blank_box();
    text("Input CIF files:");
    WRITE_INFO("   Input CIF files used to create final archive:");
    // Index 0 means no such input, as the inputs count from 1. In a powder archive the geometry
    // loops copy only from input I_KS_CIF_DIS, and END_ARCHIVE takes the profile from
    // I_KS_CIF_PROF.
    KS_CIF_DIS = KS_CIF_PROF = false;
    I_KS_CIF_DIS = I_KS_CIF_PROF = 0;
    for (int i = 1; i <= NB_INPUT_CIF_FILE; ++i) {
        const std::string name = base::strip(INPUT_CIF_FILE(i));
        // A missing file is skipped but keeps its number: with the second of three absent, the
        // list shows 1 and 3.
        if (!base::file_exists(name)) continue;
        text(base::fmt_I(i, 2) + ". " + name);
        WRITE_INFO("     " + base::fmt_I(i, 2) + ". " + name);
        // The match is case-sensitive, and when several names match, the last one wins.
        if (name.find("_dis.cif") != std::string::npos) {
            KS_CIF_DIS = true;
            I_KS_CIF_DIS = i;
        }
        if (name.find("_prof.cif") != std::string::npos) {
            KS_CIF_PROF = true;
            I_KS_CIF_PROF = i;
        }
    }
    WRITE_INFO("");
    blank_box();
    dash_box();
    if (ARCHIVE_ON_SCREEN) WRITE_INFO("");

    // Emptied first because the later fallbacks test these for blank; a value left over would
    // suppress them.
    SAMPLE_ID.clear();
    DATE_OF_EXPERIMENT.clear();
    EXPERIMENTER.clear();
    CURRENT_YEAR = two_digits(base::now().year);
    TOLVA_ID = CURRENT_YEAR + "-xxx";

    if (IMPORT_CIF_EXIST) {
        GET_ITEMS_FROM_IMPORT_CIF_HEADER(DATE_OF_EXPERIMENT, EXPERIMENTER, PROPOSER.name, SAMPLE_ID, TOLVA_ID);
        if (base::to_upper(base::substr(base::strip(DEVICE.lab), 1, 5)) == "TOLVA") {
            WRITE_INFO("  > TOLVA_ID  = " + base::strip(TOLVA_ID));
            // The placeholder, such as "25-xxx", is six characters long. Finding it still there
            // means the import header supplied no other identification.
            if (base::substr(TOLVA_ID, 1, 6) == CURRENT_YEAR + "-xxx") settle_tolva_id();
        }
        if (known(DATE_OF_EXPERIMENT))
            DATE_FORMAT_2(DATE_OF_EXPERIMENT);
        else if (DATE_OF_EXPERIMENT.empty())
            DATE_OF_EXPERIMENT = "?";
        else
            DATE_OF_EXPERIMENT[0] = '?';
        blank_box();
        text("Date of experiment: " + base::strip(DATE_OF_EXPERIMENT));
    }

    if (Include_experimenter) {
        if (!base::is_blank(EXPERIMENTER)) {
            text("Experimenter      : " + base::strip(EXPERIMENTER));
            blank_box();
        } else if (known(USER.first_name) && known(USER.name) && known(USER.team)) {
            text("Experimenter      : " + base::strip(USER.first_name) + " " + base::strip(USER.name) + " [" +
                 base::strip(USER.team) + "]");
            blank_box();
        }
        if (IMPORT_CIF_EXIST) {
            // INPUT_UNIT is shared with other readers, so it is closed before and after use. If
            // import.cif cannot be opened, the device type already stored is printed.
            base::close_unit(INPUT_UNIT);
            if (base::open_unit(INPUT_UNIT, "import.cif", base::OpenMode::Old) == 0)
                GET_CHAMP_VALUE_NEW(INPUT_UNIT, "_diffrn_measurement_device_type",
                                    CIF_PARAMETER_DEVICE.diffrn_measurement_device_type, 256, "import.cif");
            base::close_unit(INPUT_UNIT);
        }
        text("Instrument        : " + instrument_text(CIF_PARAMETER_DEVICE.diffrn_measurement_device_type));
        text("Laboratory        : " + base::strip(DEVICE.lab));
    }

    // The first input CIF is consulted only when the import header gave no sample name.
    if (base::is_blank(SAMPLE_ID) && CIF_FILE_EXIST(1)) GET_SAMPLE_ID_FROM_CIF(INPUT_CIF_FILE(1), SAMPLE_ID);
    // Stored stripped because END_ARCHIVE also builds its closing line from it.
    SAMPLE_ID = base::strip(SAMPLE_ID);
    WRITE_INFO("  > sample_ID = " + SAMPLE_ID);
    WRITE_INFO("");

    if (CIF_SINGLE_CRYSTAL) {
        text("TOLVA ID          : " + base::strip(TOLVA_ID));
        text("Sample ID         : " + SAMPLE_ID);
    }
    if (known(PROPOSER.name)) text("Proposer          : " + base::strip(PROPOSER.name));
    blank_box();
    dash_box();
    if (LAB_USER) deposition_block();
    blank_box();
    hash_line();
    write_archive_line("");
    write_archive_line("");
    if (CIF_author) {
        // The publication texts that follow hold the title and abstract: a data name stands
        // once in the block.
        WRITE_CIF_AUTHOR(CIF_MODULE::CIF_UNIT, false);
        WRITE_CIF_TEXT(CIF_MODULE::CIF_UNIT);
    }
}

}  // namespace ARCHIVE_BUILDER
