// The structure-output arms of the command-keyword interpreter: the requests for files that
// describe the current structure for other programs (CaRIne, PowderCell, CFL, CIF, the 3-D
// viewer, internal coordinates, PyMOL, XYZ, PDB, the tidying program), for refinement and
// structure-solution inputs, for the atom and displacement-parameter listings, and the cell
// uncertainties. The arms record the request and its options; the writers run later.
//
// Option words are compared upper-cased; a file name given with FILE= (or the first argument
// of CREATE_CIF) is taken whole from the typed line, in its typed case.
#include <array>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/create_CFL/fst.h"
#include "src/create_CIF/export_names.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"
#include "src/transf.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

int nb_arg() { return KEYWORD_LINE.NB_ARG; }
std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }
bool begins(int i, std::string_view word) { return base::starts_with(arg(i), word); }
bool is(int i, std::string_view word) { return arg(i) == word; }

// FILE=name: the name is what follows "FILE=" in the argument as typed, whole (a "/" does not
// cut it); a pair of double quotes around it goes. Blank when the argument names no file.
std::string file_option_text(int i) {
    std::string_view typed = base::trim_view(KEYWORD_LINE.TYPED_ARG_STRING(i));
    if (typed.size() <= 5) return {};
    typed.remove_prefix(5);
    if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"') typed = typed.substr(1, typed.size() - 2);
    return base::trim(base::cut(base::strip(typed), READ_KEYW::FILE_NAME_LENGTH));
}

// "FILE=" alone keeps the name recorded. True when the argument named a file.
bool file_option(int i) {
    const std::string name = file_option_text(i);
    if (name.empty()) return false;
    GLOBAL_VARIABLES::FILENAME_OUT.NAME = name;
    return true;
}

// The arms whose options are all prefix words: OUT, FILE= and, where given, NO_H, RUN/VIEW.
// A name given with FILE= on the line goes to given too, when the arm has one.
void prefix_options(bool* no_h, bool* view, std::string* given = nullptr) {
    using namespace GLOBAL_VARIABLES;
    if (given != nullptr) given->clear();
    for (int i = 1; i <= nb_arg(); ++i) {
        if (begins(i, "OUT")) ECHO_CREATED_FILE = true;
        if (begins(i, "FILE=") && file_option(i) && given != nullptr) *given = FILENAME_OUT.NAME;
        if (view != nullptr && (begins(i, "RUN") || begins(i, "VIEW"))) *view = true;
        if (no_h != nullptr && begins(i, "NO_H")) *no_h = true;
    }
}

// The options of LST_ATOMS hold for the listing they are given to: each listing starts from
// none of them (a species filter left on kept WRITE_ADP from listing the other atoms, and a
// Cartesian choice turned it into the Cartesian list). The options of WRITE_ADP are read by
// no other listing; its arm clears them itself.
void clear_atom_list_options() {
    using namespace GLOBAL_VARIABLES;
    ATOM_LIST_CART = ATOM_LIST_IN_A = ATOM_LIST_NO_H = ATOM_LIST_ONLY = false;
}

}  // namespace

namespace READ_KEYW {

std::string file_option_name() {
    std::string name;
    for (int i = 1; i <= nb_arg(); ++i) {
        if (!begins(i, "FILE=")) continue;
        std::string given = file_option_text(i);
        if (!given.empty()) name = std::move(given);
    }
    return name;
}

void arm_CREATE_ACE() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = false;
    create_ACE = true;
    prefix_options(nullptr, nullptr, &EXPORT_NAMES::ACE);
}

void arm_CREATE_CEL() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = false;
    create_CEL = true;
    prefix_options(nullptr, nullptr, &EXPORT_NAMES::CEL);
}

void arm_CREATE_CFL() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = ATOM_LIST_NO_H = false;
    create_CFL = true;
    prefix_options(&ATOM_LIST_NO_H, nullptr, &EXPORT_NAMES::CFL);
}

void arm_CREATE_CIF() {
    using namespace GLOBAL_VARIABLES;
    create_CIF = true;
    CREATE_CIF_VIEW = false;
    EXPORT_NAMES::CIF.clear();
    if (nb_arg() == 0) return;
    // A name as first argument: its extension becomes "cif"; without one, ".cif" is added
    // (unless the word is the view option or FILE=).
    const std::string name = file_name_argument(1);
    const bool has_dot = base::file_part(name).find('.') != std::string::npos;
    if (!begins(1, "FILE=") && (has_dot || (!begins(1, "RUN") && !begins(1, "VIEW")))) {
        FILENAME_OUT.NAME = base::trim(base::cut((has_dot ? base::strip_extension(name) : name) + ".cif", FILE_NAME_LENGTH));
        EXPORT_NAMES::CIF = FILENAME_OUT.NAME;
    }
    for (int i = 1; i <= nb_arg(); ++i) {
        if (begins(i, "FILE=") && file_option(i)) EXPORT_NAMES::CIF = FILENAME_OUT.NAME;
        if (begins(i, "RUN") || begins(i, "VIEW")) CREATE_CIF_VIEW = true;
    }
    // The CIF's own name, for a later CREATE_CIF without one, is recorded by the writer once it
    // wrote the file: a refused CREATE_CIF changes the name of no later file.
}

void arm_CREATE_FST() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = FST_POLY = FST_MOLE = FST_NO_H = CREATE_FST_VIEW = false;
    CREATE_FST::FST_FILE_GIVEN = false;
    create_FST = true;
    for (int i = 1; i <= nb_arg(); ++i) {
        if (is(i, "POLY")) FST_POLY = true;
        if (is(i, "MOLE")) FST_MOLE = true;
        if (is(i, "NO_H")) FST_NO_H = true;
        if (is(i, "RUN") || is(i, "VIEW")) CREATE_FST_VIEW = true;
        if (is(i, "OUT")) ECHO_CREATED_FILE = true;
        // Only a name given on this line names the viewer file.
        if (begins(i, "FILE=") && file_option(i)) CREATE_FST::FST_FILE_GIVEN = true;
    }
}

void arm_CREATE_FHZ() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = FHZ_PCR = false;
    create_FHZ = true;
    for (int i = 1; i <= nb_arg(); ++i) {
        if (is(i, "PCR") || is(i, "KS")) FHZ_PCR = true;
        if (is(i, "OUT")) ECHO_CREATED_FILE = true;
        if (begins(i, "FILE=")) file_option(i);
    }
}

void arm_CREATE_CIF_PYMOL() { GLOBAL_VARIABLES::KEYWORD_CREATE_CIF_PYMOL = true; }

void arm_CREATE_INS() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = INS_PURGE = ATOM_LIST_NO_H = ATOM_LIST_ISO = INS_ANIS = INS_SIMU = CREATE_INS_VIEW = INS_P1 =
        INS_FLACK = false;
    create_INS = true;
    for (int i = 1; i <= nb_arg(); ++i) {
        if (is(i, "NO_H")) ATOM_LIST_NO_H = true;
        if (is(i, "PURGE") || is(i, "CLEAN")) INS_PURGE = true;
        // ISO and ANIS exclude each other: the later one on the line wins.
        if (is(i, "ISO")) {
            ATOM_LIST_ISO = true;
            INS_ANIS = false;
        }
        if (is(i, "ANIS") || is(i, "ANIS0")) {
            INS_ANIS = true;
            ATOM_LIST_ISO = false;
        }
        if (is(i, "FLACK")) INS_FLACK = true;
        if (is(i, "OUT")) ECHO_CREATED_FILE = true;
        if (is(i, "RUN") || is(i, "VIEW")) CREATE_INS_VIEW = true;
        if (begins(i, "FILE=")) file_option(i);
        if (is(i, "SIMU") && EXPERT_MODE) INS_SIMU = true;
        if (is(i, "P1")) INS_P1 = true;
    }
}

void arm_CREATE_PCR() {
    using namespace GLOBAL_VARIABLES;
    // The settings' multi-pattern and refinement choices do not survive the keyword.
    ECHO_CREATED_FILE = PCR_MULTI_PATTERN = PCR_MPO = PCR_REFINEMENT = PCR_NO_H = ATOM_LIST_ISO = false;
    create_PCR = true;
    for (int i = 1; i <= nb_arg(); ++i) {
        if (is(i, "ISO") || is(i, "FORCE_ISO")) ATOM_LIST_ISO = true;
        if (is(i, "MP")) PCR_MULTI_PATTERN = true;
        if (is(i, "MPO")) PCR_MPO = true;
        if (is(i, "REF")) PCR_REFINEMENT = true;
        if (is(i, "NO_H")) PCR_NO_H = true;
        if (is(i, "MP_REF") || is(i, "REF_MP")) PCR_MULTI_PATTERN = PCR_REFINEMENT = true;
        if (is(i, "OUT")) ECHO_CREATED_FILE = true;
        if (begins(i, "FILE=")) file_option(i);
    }
}

void arm_CREATE_XYZ() {
    using namespace GLOBAL_VARIABLES;
    // ATOM_LIST_NO_H is not cleared: a NO_H given to an earlier keyword stays in force.
    ECHO_CREATED_FILE = CREATE_XYZ_VIEW = false;
    create_XYZ = true;
    prefix_options(&ATOM_LIST_NO_H, &CREATE_XYZ_VIEW);
}

void arm_CREATE_PDB() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = false;
    create_PDB = true;
    prefix_options(nullptr, nullptr);
}

void arm_CREATE_SOLVE() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_CREATE_SOLVE = true;
    SOLVE_SIR = SOLVE_SXT = SOLVE_SPF = SOLVE_SPF_PROT = SOLVE_SPF_JANA = false;
    // Without arguments every program gets its input; with arguments only the named ones.
    if (nb_arg() == 0) {
        SOLVE_SIR = SOLVE_SXT = SOLVE_SPF = true;
        return;
    }
    for (int i = 1; i <= nb_arg(); ++i) {
        if (begins(i, "SIR")) SOLVE_SIR = true;
        if (begins(i, "SXT")) SOLVE_SXT = true;
        if (begins(i, "SPF") || begins(i, "SUPERFLIP")) SOLVE_SPF = true;
        if (begins(i, "SPF_PROT") || begins(i, "SUPERFLIP_PROF")) SOLVE_SPF_PROT = true;
        if (begins(i, "JANA") || begins(i, "SPF_JANA") || begins(i, "SUPERFLIP_JANA")) SOLVE_SPF_JANA = true;
    }
}

void arm_CREATE_TIDY() {
    using namespace GLOBAL_VARIABLES;
    ECHO_CREATED_FILE = false;
    KEYWORD_CREATE_TIDY = true;
    prefix_options(nullptr, nullptr, &EXPORT_NAMES::TIDY);
}

void arm_LST_ATOMS() {
    using namespace GLOBAL_VARIABLES;
    // The Cartesian frame stays from one listing to the next (the writers use it as well).
    KEYWORD_LST_ATOMS = true;
    KEYWORD_WRITE_ADP = false;
    clear_atom_list_options();
    for (int i = 1; i <= nb_arg(); ++i) {
        const std::string_view a = arg(i);
        if (begins(i, "CART")) {
            ATOM_LIST_CART = true;
            if (a.size() >= 6 && a[4] == '_') {
                if (a[5] == 'A') CARTESIAN_FRAME = {"A", "(x // a; z is in the ac-plane; y is x ^ z = b*)"};
                if (a[5] == 'C') CARTESIAN_FRAME = {"C", "(z // c; y is in the bc-plane; x is y ^ z = a*)"};
            }
        } else if (begins(i, "IN_A")) {
            ATOM_LIST_IN_A = true;
        } else if (begins(i, "NO_H")) {
            ATOM_LIST_NO_H = true;
        } else if (begins(i, "ONLY_")) {
            // ONLY_ with no species after it names nothing and is ignored.
            std::string species;
            if (base::read_free(a.substr(5), species) == 0 && !base::trim_view(species).empty()) {
                ATOM_LIST_ONLY_TYPE = base::trim(base::cut(species, 4));
                ATOM_LIST_ONLY = true;
            }
        }
    }
}

void arm_WRITE_ADP() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_WRITE_ADP = true;
    KEYWORD_LST_ATOMS = WRITE_ADP_DETAILS = ATOM_LIST_ISO = false;
    clear_atom_list_options();
    for (int i = 1; i <= nb_arg(); ++i) {
        if (begins(i, "DETAILS")) WRITE_ADP_DETAILS = true;
        if (begins(i, "NO_H")) ATOM_LIST_NO_H = true;
        if (is(i, "ISO")) ATOM_LIST_ISO = true;
    }
}

void arm_CELL_ESD() {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "CELL_ESD");
        return;
    }
    // The uncertainties count as known only when the line gave a complete set.
    bool ok = false;
    std::array<float, 6> esd = UNIT_CELL.PARAM_ESD;
    GET_CELL_PARAM_FROM_LINE(KEYWORD_LINE.ARG_LINE, "ESD_", esd, ok);
    if (!ok) {
        base::step_not_done();
        return;
    }
    // Each value typed (the columns the set is made of, groups in parentheses cut out as the
    // reading cuts them) is an uncertainty, or the line is refused whole.
    std::string line = base::trim(base::cut(KEYWORD_LINE.TYPED_ARG_LINE, 256));
    REMOVE_ESD(line);
    const std::string in_use = CELL_ESD_KNOWN ? "the uncertainties in use stay" : "no uncertainties are in use";
    // Each value is one blank-separated word read whole ("0,002" is a decimal comma, no number).
    for (const std::string_view word : MACROS_MODULE::split_arguments(line)) {
        float value = 0.0f;
        if (!number_or_refused("CELL_ESD", word, value, in_use) ||
            !quantity_or_refused("CELL_ESD", word, value, CELL_UNCERTAINTY_RANGE, in_use))
            return;
    }
    UNIT_CELL.PARAM_ESD = esd;
    KEYWORD_CELL_ESD = true;
    CELL_ESD_KNOWN = true;
}

}  // namespace READ_KEYW
