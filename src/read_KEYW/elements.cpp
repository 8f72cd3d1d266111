// The element and ion data arms of the command-keyword interpreter: MENDEL (data of chosen
// elements or ions), SHAN (Shannon radii), MAG (magnetic ions) and the element tables
// DATA_NEUTRONS, DATA_XRAYS and DATA_ATOMIC. They record the request; the dispatcher lists.
//
// Labels are read free-format over the arguments and kept to 4 characters. The MENDEL and SHAN
// lists hold 50 labels: further ones are refused with a message, never written past the list.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"

using namespace KEYWORD_ARGS;

namespace {

using READ_KEYW::KEYWORD_LINE;

constexpr std::size_t ELEMENT_LABEL_LENGTH = 4;

std::string_view argument(int i) { return base::trim_view(KEYWORD_LINE.ARG_STRING(i)); }
int nb_arg() { return KEYWORD_LINE.NB_ARG; }

// Labels 1 to count from arguments 1 to count, read as one free-format list (4 characters
// each); a label whose read fails is left as it was, and so are the later ones.
template <int N>
void read_labels(MATH_MODULE::OneBased<std::string, N>& labels, int count) {
    std::vector<std::string> records;
    for (int i = 1; i <= count; ++i) records.emplace_back(argument(i));
    base::FreeReader reader(records);
    for (int i = 1; i <= count; ++i) {
        if (reader.read(labels(i), ELEMENT_LABEL_LENGTH) != 0) break;
    }
}

// The labels that the list can hold: at most 50; more are refused with a message.
int within_label_slots(int count, std::string_view keyword) {
    if (count <= GLOBAL_VARIABLES::NB_ELEMENT_LABELS) return count;
    IO_MODULE::REFUSE_FRAMED("  !! No more than 50 elements or ions can be given with " + std::string(keyword) +
                                 " keyword: the others are not recorded !!");
    return GLOBAL_VARIABLES::NB_ELEMENT_LABELS;
}

void set_all_mendel_parts(bool on) {
    using namespace GLOBAL_VARIABLES;
    for (bool* part : {&MENDEL_ALL, &MENDEL_VOL, &MENDEL_IR, &MENDEL_CR, &MENDEL_VDWR, &MENDEL_WGT, &MENDEL_N,
                       &MENDEL_X, &MENDEL_EC, &MENDEL_DENSITY})
        *part = on;
}

// The option word of MENDEL (its last argument): applies it and returns true.
bool mendel_option(std::string_view word) {
    using namespace GLOBAL_VARIABLES;
    if (word == "PLOT") {
        MENDEL_PLOT = true;
        return true;
    }
    if (word == "EXTRACT_ALL") return true;
    const struct {
        std::string_view part;
        bool& on;
    } parts[] = {{"VOL", MENDEL_VOL}, {"IR", MENDEL_IR}, {"CR", MENDEL_CR}, {"VDWR", MENDEL_VDWR},
                 {"WGT", MENDEL_WGT}, {"X", MENDEL_X},   {"N", MENDEL_N},   {"EC", MENDEL_EC},
                 {"DENSITY", MENDEL_DENSITY}};
    for (const auto& p : parts) {
        if (word == "EXTRACT_" + std::string(p.part) || word == "ONLY_" + std::string(p.part)) {
            set_all_mendel_parts(false);
            p.on = true;
            return true;
        }
    }
    return false;
}

// The words of the rare-earth isotope table, in its order.
constexpr std::string_view RE_WORDS[ATOME_MODULE::RE_TABLES] = {
    "SM_NAT", "SM_149", "EU_NAT", "EU_151", "GD_NAT", "GD_155", "GD_157",
    "DY_164", "ER_NAT", "ER_167", "YB_NAT", "YB_168", "YB_174", "LU_176"};

}  // namespace

namespace READ_KEYW {

void arm_MENDEL() {
    using namespace GLOBAL_VARIABLES;
    NB_MENDEL_ATOM = 0;
    MENDEL_PLOT = false;
    const int n = nb_arg();
    if (n == 0 || argument(1) == "PLOT") {
        CHECK_ARG_NB("0", "MENDEL");
        return;
    }
    set_all_mendel_parts(true);
    const int labels = mendel_option(argument(n)) ? n - 1 : n;
    NB_MENDEL_ATOM = within_label_slots(labels, "MENDEL");
    // The option word, when there is one, is read too, beyond the count.
    read_labels(MENDEL_ATOM_LABEL, std::min(n, NB_ELEMENT_LABELS));
    KEYWORD_MENDEL = true;
}

void arm_SHAN() {
    using namespace GLOBAL_VARIABLES;
    for (std::string& label : SHANNON_ATOM_LABEL) label.clear();
    NB_SHANNON_ATOM = 0;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "SHANNON");
        return;
    }
    NB_SHANNON_ATOM = within_label_slots(nb_arg(), "SHANNON");
    read_labels(SHANNON_ATOM_LABEL, NB_SHANNON_ATOM);
}

void arm_MAG() {
    using namespace GLOBAL_VARIABLES;
    MAG_ATOM_LABEL.clear();
    if (nb_arg() == 0) return;
    base::FreeReader reader(argument(1));
    reader.read(MAG_ATOM_LABEL, ELEMENT_LABEL_LENGTH);
}

void arm_DATA_NEUTRONS() {
    using namespace GLOBAL_VARIABLES;
    using namespace ATOME_MODULE;
    DATA_NEUTRONS_PLOT = false;
    DATA_NEUTRONS_PLOT_ALL = false;
    DATA_NEUTRONS_RE_SELECTED = false;
    for (bool& on : DATA_NEUTRONS_RE) on = false;
    for (int i = 1; i <= nb_arg(); ++i) {
        const std::string_view word = argument(i);
        if (base::starts_with(word, "PLOT")) DATA_NEUTRONS_PLOT = true;
        if (base::starts_with(word, "PLOT_ALL")) DATA_NEUTRONS_PLOT_ALL = true;
        for (int n = 1; n <= RE_TABLES; ++n) {
            if (word == RE_WORDS[n - 1]) {
                DATA_NEUTRONS_RE(n) = true;
                DATA_NEUTRONS_RE_SELECTED = true;
            }
        }
    }
    // Only the first isotope named, in table order, is listed.
    for (int n = 1; n <= RE_TABLES; ++n) {
        if (!DATA_NEUTRONS_RE(n)) continue;
        CURRENT_RE_NUMBER = n;
        CURRENT_RE_N = RE_N(n);
        CURRENT_RE_LABEL = RE_LABEL(n);
        break;
    }
    KEYWORD_DATA_NEUTRONS = true;
}

void arm_DATA_XRAYS() {
    using namespace GLOBAL_VARIABLES;
    DATA_XRAYS_PLOT = nb_arg() >= 1 && argument(1) == "PLOT";
    KEYWORD_DATA_XRAYS = true;
}

void arm_DATA_ATOMIC() {
    using namespace GLOBAL_VARIABLES;
    bool* const switches[] = {&DATA_ATOMIC_VOL,     &DATA_ATOMIC_RADIUS, &DATA_ATOMIC_CR,
                              &DATA_ATOMIC_VDWR,    &DATA_ATOMIC_WGT,    &DATA_ATOMIC_DENSITY,
                              &DATA_ATOMIC_EC,      &DATA_ATOMIC_PLOT,   &DATA_ATOMIC_ALL};
    for (bool* on : switches) *on = false;
    if (nb_arg() == 0) {
        CHECK_ARG_NB("0", "ATOMIC_DATA");
        return;
    }
    for (int i = 1; i <= nb_arg(); ++i) {
        const std::string_view word = argument(i);
        if (word == "VOL") DATA_ATOMIC_VOL = true;
        if (word == "R" || word == "RADIUS") DATA_ATOMIC_RADIUS = true;
        if (word == "CR" || word == "COVALENT_RADIUS") DATA_ATOMIC_CR = true;
        if (word == "VDWR" || word == "VDW_RADIUS") DATA_ATOMIC_VDWR = true;
        if (word == "WGT" || word == "WEIGHT") DATA_ATOMIC_WGT = true;
        if (word == "DENSITY") DATA_ATOMIC_DENSITY = true;
        if (word == "EC") DATA_ATOMIC_EC = true;
        if (word == "PLOT") DATA_ATOMIC_PLOT = true;
        if (word == "ALL") {
            // Every quantity, not the plot.
            for (bool* on : switches)
                if (on != &DATA_ATOMIC_PLOT) *on = true;
        }
    }
    KEYWORD_DATA_ATOMIC = true;
}

}  // namespace READ_KEYW
