// The listing, extraction and reference arms of the command-keyword interpreter: READ_LST (the
// sections of a refinement listing to show), CIF_EXTRACT and the WRITE_BONDS family (items of
// the CIF the last READ_CIF read, STRUCTURE_READ::items_cif), WRITE_REF (literature references) and LIST_EXTI (the built-in
// reflection-condition rules). They record the request; the dispatcher runs the readers.
//
// The listing name is argument 1 whole, in its typed case (a "/" does not cut it). Atom
// texts given to CIF_EXTRACT hold the first four characters of their arguments (C12A1 gives
// C12A), the label prefix that the geometry extractors compare.
#include <cmath>
#include <string>
#include <string_view>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atom_line.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

std::string_view argument(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }
int nb_arg() { return KEYWORD_LINE.NB_ARG; }

// The eighteen section switches of READ_LST.
void set_lst_sections(bool on) {
    using namespace GLOBAL_VARIABLES;
    for (bool* s : {&LST_AFIX, &LST_ATOMS, &LST_CONN, &LST_FLACK, &LST_HKL, &LST_HKL_STAT, &LST_UNIT, &LST_LS, &LST_H,
                    &LST_ADP, &LST_SPLIT, &LST_VAR, &LST_MDR, &LST_DIST, &LST_TORSION, &LST_HTAB, &LST_MPLA,
                    &LST_RHO})
        *s = on;
}

// The threshold written after a prefix of the word (characters from..64), when it reads as
// a finite number; otherwise the threshold stays.
void read_mdr_threshold(std::string_view word, std::size_t prefix) {
    float value = 0.0f;
    if (ATOM_LINE::typed_number(word.substr(prefix), value) && std::isfinite(value))
        GLOBAL_VARIABLES::LST_MDR_CRIT = value;
}

// One section word of READ_LST from argument 2 on. Every test is made, so that one word can
// satisfy several (MDR_OMIT_2.5 is an MDR_ word and an MDR_OMIT_ word).
void lst_word(std::string_view word) {
    using namespace GLOBAL_VARIABLES;
    if (word == "ALL") {
        set_lst_sections(true);
        LST_MDR_OMIT = false;
        LST_NB_ITEMS = 18;
        return;
    }
    const struct {
        std::string_view a, b;
        bool& on;
    } sections[] = {{"CONN", "", LST_CONN},   {"FLACK", "", LST_FLACK},     {"AFIX", "", LST_AFIX},
                    {"ATOMS", "", LST_ATOMS}, {"HKL", "PELMOX", LST_HKL},   {"HKL_STAT", "", LST_HKL_STAT},
                    {"UNIT", "", LST_UNIT},   {"LS", "", LST_LS},           {"H", "", LST_H},
                    {"ADP", "", LST_ADP}};
    for (const auto& s : sections) {
        if (word == s.a || (!s.b.empty() && word == s.b)) {
            s.on = true;
            ++LST_NB_ITEMS;
        }
    }
    if (word == "SPLIT" || word == "SPLIT_EDIT") {
        LST_SPLIT = true;
        LST_SPLIT_EDIT = word == "SPLIT_EDIT";
        ++LST_NB_ITEMS;
    }
    const struct {
        std::string_view a, b;
        bool& on;
    } more[] = {{"VAR", "", LST_VAR},         {"MDR", "", LST_MDR},   {"DIST", "BONDS", LST_DIST},
                {"TORSION", "", LST_TORSION}, {"HTAB", "", LST_HTAB}, {"MPLA", "", LST_MPLA},
                {"RHO", "", LST_RHO}};
    for (const auto& s : more) {
        if (word == s.a || (!s.b.empty() && word == s.b)) {
            s.on = true;
            ++LST_NB_ITEMS;
        }
    }
    if (word == "MDR_OMIT") LST_MDR_OMIT = true;
    if (base::starts_with(word, "MDR_")) {
        read_mdr_threshold(word, 4);
        LST_MDR = true;
        ++LST_NB_ITEMS;
    }
    if (base::starts_with(word, "MDR_OMIT_")) {
        read_mdr_threshold(word, 9);
        LST_MDR = true;
        LST_MDR_OMIT = true;
    }
}

// The atoms of the one distance, angle or torsion angle: arguments 2 on, each cut to the
// four characters of an atom text.
constexpr std::size_t CIF_ATOM_TEXT_LENGTH = 4;

template <int N>
void cif_atoms(MATH_MODULE::OneBased<std::string, N>& atoms) {
    for (int i = 1; i <= N; ++i) atoms(i) = base::cut(argument(i + 1), CIF_ATOM_TEXT_LENGTH);
}

void no_input_cif() { IO_MODULE::REFUSE_FRAMED("  No input CIF file !!"); }

}  // namespace

namespace READ_KEYW {

void arm_READ_LST() {
    using namespace GLOBAL_VARIABLES;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "READ_LST");
        return;
    }
    std::string name = file_name_argument(1);
    if (base::file_part(name).find('.') == std::string::npos) {
        name += ".LST";
    } else if (base::to_upper(name).find(".LST") == std::string::npos) {
        IO_MODULE::WRITE_INFO_FRAMED(" Only .LST files can be read with READ_LST keyword !");
        FILENAME_IN.LST.clear();
        KEYWORD_READ_LST = false;
        return;
    }
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) {
        FILENAME_IN.LST.clear();
        KEYWORD_READ_LST = false;
        return;
    }
    FILENAME_IN.LST = name;
    KEYWORD_READ_LST = true;
    set_lst_sections(true);
    LST_MDR_OMIT = false;
    LST_MDR_CRIT = 3.0f;
    LST_NB_ITEMS = 0;
    if (nb_arg() >= 2) {
        set_lst_sections(false);
        LST_MDR_OMIT = false;
        for (int i = 2; i <= nb_arg(); ++i) lst_word(argument(i));
    }
    IO_MODULE::WRITE_INFO_FRAMED("   Input LST file: " + name);
}

void arm_CIF_EXTRACT() {
    using namespace GLOBAL_VARIABLES;
    if (STRUCTURE_READ::items_cif().empty()) {
        no_input_cif();
        return;
    }
    CIF_EXTRACT_SECTION_RECORD& s = CIF_EXTRACT_SECTION;
    s = CIF_EXTRACT_SECTION_RECORD{};
    const int n = nb_arg();
    if (n == 0) {
        CHECK_ARG_NB("0", "CIF_EXTRACT");
        return;
    }
    const struct {
        std::string_view word;
        bool& on;
    } groups[] = {{"SG", s.SG},       {"ANG", s.ANG},       {"ACQ", s.ACQ},           {"SID", s.SID},
                  {"ADP", s.ADP},     {"CELL", s.CELL},     {"DIST", s.DIST},         {"TORS", s.TORS},
                  {"CHEM", s.CHEM},   {"ATOMS", s.ATOMS},   {"DEVICE", s.DEVICE},     {"PELMOX", s.PELMOX},
                  {"CRYSTAL", s.CRYSTAL}};
    // Argument 1 arrives in its typed case (the keyword is in the file-name list).
    for (int i = 1; i <= n; ++i) {
        for (const auto& g : groups) {
            if (argument(i) == g.word) g.on = true;
        }
    }
    // The whole loop when the word is alone; the named atoms with exactly the right count;
    // any other count keeps the atoms of an earlier line.
    if (s.DIST) {
        if (n == 1) s.DIST_ONLY = true;
        if (n == 3) cif_atoms(CIF_EXTRACT_DIST_ATOM);
    }
    if (s.ANG) {
        if (n == 1) s.ANG_ONLY = true;
        if (n == 4) cif_atoms(CIF_EXTRACT_ANG_ATOM);
    }
    if (s.TORS) {
        if (n == 1) s.TORS_ONLY = true;
        if (n == 5) cif_atoms(CIF_EXTRACT_TORS_ATOM);
    }
    KEYWORD_CIF_EXTRACT = true;
}

// Expert mode only (outside it the keyword is passed over before the arm): the loops are
// those of the CIF read.
void arm_WRITE_BONDS() {
    if (STRUCTURE_READ::items_cif().empty()) no_input_cif();
}

void arm_WRITE_REF() {
    using namespace GLOBAL_VARIABLES;
    const struct {
        std::string_view a, b;
        bool& on;
    } refs[] = {{"KCCD", "", REF_KCCD},
                {"APEX", "", REF_APEX},
                {"D8V", "", REF_D8V},
                {"D8VMO", "", REF_D8V_MO},
                {"D8VCU", "", REF_D8V_CU},
                {"X2S", "", REF_X2S},
                {"SUPERNOVA", "", REF_SUPERNOVA},
                {"XCALIBUR", "", REF_XCALIBUR},
                {"EVAL", "EVALCCD", REF_EVAL},
                {"DENZO", "", REF_DENZO},
                {"SHELX", "", REF_SHELX},
                {"SIR", "", REF_SIR},
                {"SUPERFLIP", "", REF_SPF},
                {"SADABS", "", REF_SADABS},
                {"CRYSALIS", "", REF_ABS_CRYSALIS},
                {"KESTRANE", "", REF_KESTRANE},
                {"QUENDRAL", "", REF_QUENDRAL},
                {"PLATON", "", REF_PLATON},
                {"SQUEEZE", "", REF_SQUEEZE}};
    for (const auto& r : refs) r.on = false;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "WRITE_REFERENCE");
        return;
    }
    for (int i = 1; i <= nb_arg(); ++i) {
        for (const auto& r : refs) {
            if (argument(i) == r.a || (!r.b.empty() && argument(i) == r.b)) r.on = true;
        }
    }
    CHECK_WRITE_CIF(nb_arg(), KEYWORD_LINE.ARG_STRING);
}

void arm_LIST_EXTI() { GLOBAL_VARIABLES::KEYWORD_LIST_EXTI = true; }

}  // namespace READ_KEYW
