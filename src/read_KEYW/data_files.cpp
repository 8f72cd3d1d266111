// The arms of the command-keyword interpreter that name a data or structure file for a
// reader: P4P, PDB and SEQ files, the file to edit, and the twelve structure and data-file
// readers. They form the name, test its extension and its existence, and record the name, the
// keyword flag and the options; the dispatcher runs the readers. A structure reader's keyword
// that refuses its file records nothing: the names and flags still say where the model in use
// came from.
//
// A reader sets KEYWORD_CELL itself once it has read a usable cell: these arms never claim a
// cell that no file has given yet.
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;
using READ_KEYW::file_name_argument;

std::string_view arg(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }
int nb_arg() { return KEYWORD_LINE.NB_ARG; }

// The last path component holds a "." (a "." in a folder name does not count).
bool has_extension(std::string_view name) { return base::file_part(name).find('.') != std::string::npos; }

// The name from argument 1: as typed, with the default extension when it has none.
std::string name_with_extension(std::string_view extension) {
    std::string name = file_name_argument(1);
    if (!has_extension(name)) name += extension;
    return name;
}

// The extension of the name with its ".", upper case: from the last "." of its last path
// component, so that run.2/job.v1.res is a result file and YBa2Cu3O6.9-YBCO.cif a CIF (a
// database that names its files by formula puts decimals in them).
std::string dotted_extension(std::string_view name) { return "." + base::to_upper(base::extension(name)); }

enum class ExtensionTest { any, cif, exp, ins_res, pcr };

// The extension test of a name that has one; writes the refusal.
bool extension_accepted(std::string_view name, ExtensionTest test) {
    switch (test) {
        case ExtensionTest::any: return true;
        case ExtensionTest::cif:
            if (dotted_extension(name) == ".CIF") return true;
            IO_MODULE::REFUSE_FRAMED(" Only .CIF files can be read with READ_CIF keyword !!");
            return false;
        case ExtensionTest::exp:
            if (dotted_extension(name) == ".EXP") return true;
            IO_MODULE::REFUSE_FRAMED(" Only .EXP files can be read with READ_EXP keyword !!");
            return false;
        case ExtensionTest::ins_res:
            if (dotted_extension(name) == ".INS" || dotted_extension(name) == ".RES") return true;
            IO_MODULE::REFUSE_FRAMED(" Only .INS/.RES files can be read with READ_INS keyword !!");
            return false;
        case ExtensionTest::pcr:
            if (base::to_upper(name).find(".PCR") != std::string::npos) return true;
            IO_MODULE::REFUSE_FRAMED(" Only .PCR files can be read with READ_PCR keyword !");
            return false;
    }
    return false;
}

// What a refused name leaves: a structure reader's keyword changes nothing (the names and
// flags say where the model in use came from, and it stays), a data file's blanks its field and
// clears its flag.
enum class Refusal { changes_nothing, blanks_the_name };

// The file-name rule of the structure readers. Without an argument the default name is
// taken, or, for a keyword that has none, the warning is written and nothing is recorded. A
// refused extension or a missing file is said and does as REFUSAL gives. True when the file
// exists: its name is then in the field, and for a structure file its read is asked
// (STRUCTURE_READ::read_asked, before anything is changed).
bool structure_file(std::string_view keyword, std::string_view extension, ExtensionTest test, std::string& field,
                    bool& flag, Refusal refusal, std::string_view default_name = {}) {
    // Said by the refusal that called it (the extension test, TEST_FILE_EXIST).
    const auto refused = [&] {
        if (refusal == Refusal::changes_nothing) {
            STRUCTURE_READ::nothing_asked();
        } else {
            field.clear();
            flag = false;
        }
        return false;
    };
    std::string name;
    if (nb_arg() == 0) {
        if (default_name.empty()) {
            KEYWORD_ARGS::CHECK_ARG_NB("0", keyword);
            if (refusal == Refusal::changes_nothing) STRUCTURE_READ::nothing_asked();
            return false;
        }
        name = default_name;
    } else {
        name = file_name_argument(1);
        if (!has_extension(name)) {
            name += extension;
        } else if (!extension_accepted(name, test)) {
            return refused();
        }
    }
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) return refused();
    if (refusal == Refusal::changes_nothing) STRUCTURE_READ::read_asked(name);
    field = name;
    return true;
}

void echo_input(std::string_view kind, std::string_view name) {
    IO_MODULE::WRITE_INFO_FRAMED("   Input " + std::string(kind) + " file: " + std::string(base::trim_view(name)));
}

// PYMOL (first five characters) among arguments 2 on.
void pymol_option() {
    using GLOBAL_VARIABLES::KEYWORD_CREATE_CIF_PYMOL;
    KEYWORD_CREATE_CIF_PYMOL = false;
    for (int i = 2; i <= nb_arg(); ++i)
        if (base::starts_with(arg(i), "PYMOL")) KEYWORD_CREATE_CIF_PYMOL = true;
}

// READ_P4P and READ_PDB: the name is optional and its file is not looked for here.
void optional_name(std::string& field, bool& flag, std::string_view extension) {
    field = nb_arg() == 0 ? std::string() : name_with_extension(extension);
    flag = true;
}

}  // namespace

namespace READ_KEYW {

void arm_READ_P4P() { optional_name(GLOBAL_VARIABLES::FILENAME_IN.P4P, GLOBAL_VARIABLES::KEYWORD_READ_P4P, ".P4P"); }

void arm_READ_PDB() {
    // The file is looked for when it is read: what names it is given back if it is not.
    STRUCTURE_READ::read_asked(nb_arg() == 0 ? std::string() : name_with_extension(".PDB"));
    optional_name(GLOBAL_VARIABLES::FILENAME_IN.PDB, GLOBAL_VARIABLES::KEYWORD_READ_PDB, ".PDB");
}

void arm_READ_SEQ() {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        FILENAME_IN.SEQ.clear();
        FILENAME_OUT.SEQ.clear();
        return;
    }
    FILENAME_IN.SEQ = name_with_extension(".SEQ");
    // The table is named after the part of the file name before its first ".".
    const std::string folder = base::folder_part(FILENAME_IN.SEQ);
    const std::string file = base::file_part(FILENAME_IN.SEQ);
    const std::string stem = file.substr(0, file.find('.'));
    FILENAME_OUT.SEQ = (folder.empty() ? stem : base::join_path(folder, stem)) + "_table.seq";
    KEYWORD_READ_SEQ = true;
}

void arm_EDIT() {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "EDIT");
        return;
    }
    EDIT_FILE_NAME = file_name_argument(1);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(EDIT_FILE_NAME, exists, "out");
    if (!exists) {
        EDIT_FILE_NAME.clear();
        KEYWORD_EDIT = false;
        return;
    }
    KEYWORD_EDIT = true;
}

void arm_READ_NREPORT() {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_READ_NREPORT = true;
    // The page's name is fixed, so the first word is an option word, whatever its case, even
    // though the keyword's first argument keeps its typed case as a file name would.
    NREPORT_BROWSE = nb_arg() >= 1 && base::starts_with(base::to_upper(arg(1)), "BROWSE");
}

void arm_READ_ACE() {
    using namespace GLOBAL_VARIABLES;
    if (!structure_file("READ_ACE", ".ACE", ExtensionTest::any, FILENAME_IN.ACE, KEYWORD_READ_ACE, Refusal::changes_nothing))
        return;
    pymol_option();
    KEYWORD_READ_ACE = true;
}

void arm_READ_CEL() {
    using namespace GLOBAL_VARIABLES;
    if (!structure_file("READ_CEL", ".CEL", ExtensionTest::any, FILENAME_IN.CEL, KEYWORD_READ_CEL, Refusal::changes_nothing))
        return;
    pymol_option();
    KEYWORD_READ_CEL = true;
}

void arm_READ_CIF() {
    using namespace GLOBAL_VARIABLES;
    if (!structure_file("READ_CIF", ".CIF", ExtensionTest::cif, FILENAME_IN.CIF, KEYWORD_READ_CIF, Refusal::changes_nothing))
        return;
    KEYWORD_CREATE_CIF_PYMOL = false;
    CIF_CLEAR = false;
    CALC_VOIDS = false;
    for (int i = 2; i <= nb_arg(); ++i) {
        const std::string_view a = arg(i);
        if (base::starts_with(a, "PYMOL")) {
            KEYWORD_CREATE_CIF_PYMOL = true;
        } else if (base::starts_with(a, "CLEAR")) {
            CIF_CLEAR = true;
        } else if (base::starts_with(a, "VOIDS")) {
            CALC_VOIDS = true;
        }
    }
    // With the file name alone the crystal features stay as the last READ_CIF asked.
    if (nb_arg() >= 2) {
        CIF_CRYSTAL_FEATURES = false;
        for (int i = 2; i <= nb_arg(); ++i)
            if (base::starts_with(arg(i), "CRYSTAL")) CIF_CRYSTAL_FEATURES = true;
    }
    KEYWORD_READ_CIF = true;
    echo_input("CIF", FILENAME_IN.CIF);
}

void arm_READ_EXP() {
    using namespace GLOBAL_VARIABLES;
    if (!structure_file("READ_EXP", ".EXP", ExtensionTest::exp, FILENAME_IN.EXP, KEYWORD_READ_EXP, Refusal::blanks_the_name))
        return;
    KEYWORD_READ_EXP = true;
}

void arm_READ_FACES() {
    using namespace GLOBAL_VARIABLES;
    if (!structure_file("READ_FACES", ".INS", ExtensionTest::any, FILENAME_IN.FACES, KEYWORD_READ_FACES,
                        Refusal::blanks_the_name, "absorb.ins"))
        return;
    KEYWORD_READ_FACES = true;
}

void arm_READ_INS() {
    using namespace GLOBAL_VARIABLES;
    if (!structure_file("READ_INS", ".INS", ExtensionTest::ins_res, FILENAME_IN.INS, KEYWORD_READ_INS, Refusal::changes_nothing))
        return;
    for (bool* flag : {&KEYWORD_CREATE_CIF_PYMOL, &INS_Q_PEAKS, &INS_WGHT, &INS_HFIX, &INS_NO_H, &CALC_VOIDS,
                       &KEYWORD_READ_RES_WGHT})
        *flag = false;
    for (int i = 2; i <= nb_arg(); ++i) {
        const std::string_view a = arg(i);
        if (a == "PYMOL") KEYWORD_CREATE_CIF_PYMOL = true;
        if (a == "Q_PEAKS") INS_Q_PEAKS = true;
        if (a == "WGHT") INS_WGHT = true;
        if (a == "HFIX") INS_HFIX = true;
        if (a == "NO_H" || a == "REMOVE_H") INS_NO_H = true;
        if (a == "VOIDS") CALC_VOIDS = true;
    }
    KEYWORD_READ_INS = true;
    KEYWORD_READ_PCR = false;
    echo_input("INS", FILENAME_IN.INS);
    // The weighting scheme of a result file goes into its instruction file instead.
    if (base::to_upper(FILENAME_IN.INS).find(".RES") != std::string::npos && INS_WGHT) {
        KEYWORD_READ_RES_WGHT = true;
        KEYWORD_READ_INS = false;
    }
}

void arm_READ_PCR() {
    using namespace GLOBAL_VARIABLES;
    if (!structure_file("READ_PCR", ".PCR", ExtensionTest::pcr, FILENAME_IN.PCR, KEYWORD_READ_PCR, Refusal::changes_nothing))
        return;
    KEYWORD_READ_PCR = true;
    KEYWORD_READ_INS = false;
    echo_input("PCR", FILENAME_IN.PCR);
}

void arm_READ_SPF() {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "READ_SPF");
        return;
    }
    FILENAME_IN.SPF = file_name_argument(1);
    KEYWORD_READ_SPF = true;
}

void arm_READ_XYZ() {
    using namespace GLOBAL_VARIABLES;
    XYZ_H = false;
    XYZ_SORT = true;
    XYZ_COMPARE = false;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "READ_XYZ");
        return;
    }
    FILENAME_IN.XYZ = file_name_argument(1);
    for (int i = 2; i <= nb_arg(); ++i) {
        const std::string_view a = arg(i);
        if (a == "H") XYZ_H = true;
        if (a == "NO_SORT") XYZ_SORT = false;
        if (a == "COMPARE") XYZ_COMPARE = true;
    }
    // The two models are compared atom by atom: they must be sorted.
    if (XYZ_COMPARE) XYZ_SORT = true;
    KEYWORD_READ_XYZ = true;
}

void arm_READ_TIDY_OUT() {
    using namespace GLOBAL_VARIABLES;
    // No extension is added, whatever the name holds.
    const std::string name = nb_arg() == 0 ? std::string("stidy.out") : file_name_argument(1);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    // A missing output is said and changes nothing: the model in use keeps what names it.
    if (!exists) {
        STRUCTURE_READ::nothing_asked();
        return;
    }
    STRUCTURE_READ::read_asked(name);
    FILENAME_OUT.TIDY = name;
    KEYWORD_READ_TIDY_OUT = true;
}

void arm_READ_SFRM() {
    using namespace GLOBAL_VARIABLES;
    SFRM_FULL_HEADER = true;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "READ_SFRM");
        return;
    }
    const std::string name = file_name_argument(1);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) {
        FILENAME_IN.SFRM.clear();
        KEYWORD_READ_SFRM = false;
        return;
    }
    FILENAME_IN.SFRM = name;
    if (nb_arg() >= 2 && base::to_lower(base::substr(arg(2), 1, 5)) == "short") SFRM_FULL_HEADER = false;
    KEYWORD_READ_SFRM = true;
}

}  // namespace READ_KEYW
