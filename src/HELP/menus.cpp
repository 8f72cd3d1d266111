// The tutorial and example menus of the start menu: a banner, then prompt, choice and action
// until a leave word (back to the start menu) or a stop word (the process ends).
#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/Console.h"
#include "base/Lines.h"
#include "base/Stop.h"
#include "src/HELP.h"
#include "src/HELP/menu_items.h"
#include "src/IO_console.h"
#include "src/external_applications.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"

namespace {

using IO_MODULE::WRITE_INFO;

enum class Answer { leave, item, none };

struct Choice {
    Answer answer = Answer::none;
    int item = 0;          // 1 to the number of items
    bool negative = false; // typed with a minus sign
};

// The first four characters of the line, without their leading and trailing blanks; an
// empty choice is item 1.
std::string choice_word(const std::string& line) {
    std::string word = line.substr(0, std::min<std::size_t>(4, line.size()));
    word.erase(0, std::min(word.find_first_not_of(' '), word.size()));
    word.erase(word.find_last_not_of(' ') + 1);
    return base::is_empty_line(word) ? "1" : word;
}

bool one_of(const std::string& word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Shows the prompt lines, reads one choice and classifies it; a stop word ends the process.
// End of input or a failed read leaves the menu, so that a closed console cannot loop.
Choice ask(std::initializer_list<std::string_view> prompt, int items, bool negatives, bool triple_x_stops) {
    for (std::string_view line : prompt) WRITE_INFO(line);
    std::string line;
    GLOBAL_VARIABLES::IER = IO_MODULE::READ_ANSWER_LINE(line);
    if (GLOBAL_VARIABLES::IER != 0) return {Answer::leave};
    const std::string word = choice_word(line);
    if (one_of(word, {"0", "x", "X"})) return {Answer::leave};
    if (one_of(word, {"00", "xx", "XX", "xX", "Xx"}) || (triple_x_stops && one_of(word, {"xxx", "XXX"})))
        base::stop_program();
    for (int k = 1; k <= items; ++k) {
        if (word == std::to_string(k)) return {Answer::item, k, false};
        if (negatives && word == "-" + std::to_string(k)) return {Answer::item, k, true};
    }
    return {};
}

template <class Items>
void banner(std::string_view title, const Items& items) {
    WRITE_INFO("");
    WRITE_INFO(title);
    WRITE_INFO("");
    int k = 0;
    for (const auto& item : items) {
        const std::string number = std::to_string(++k);
        WRITE_INFO(std::string(6 - number.size(), ' ') + number + ". " + std::string(item.title));
    }
    WRITE_INFO("     0. Stop");
}

std::string example_heading(int k, std::string_view title) {
    return std::string(k < 10 ? 5 : 4, ' ') + "Example #" + std::to_string(k) + ": " + std::string(title);
}

void open_address(const std::string& address) {
    GLOBAL_VARIABLES::BROWSE_LOCAL_FILE = false;
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(address);
}

const std::string SERVER = std::string(MIRVANTE_BUILD::WEB_HOST) + "/zarud/mirvante/";

}  // namespace

void MIRVANTE_HOWTOS() {
    const auto items = HELP_DATA::howto_items();
    banner("  ****           MIRVANTE tutorials        ****", items);
    for (;;) {
        const Choice c = ask({"", "    Enter your choice [def=1] : "}, static_cast<int>(items.size()), false, false);
        if (c.answer == Answer::leave) return;
        if (c.answer == Answer::item)
            open_address(SERVER + "howto/" + std::string(items[static_cast<std::size_t>(c.item - 1)].document));
    }
}

void MIRVANTE_CFL_FILES() {
    const auto items = HELP_DATA::example_items();
    banner("  ****      Examples of MIRVANTE .cfl input files      ****", items);
    for (;;) {
        const Choice c = ask({"", "    Enter your choice [1-10 / def=1] : ",
                              "    (negative value will launch browser to download the .cfl file) ", ""},
                             static_cast<int>(items.size()), true, false);
        if (c.answer == Answer::leave) return;
        if (c.answer != Answer::item) continue;
        const auto& example = items[static_cast<std::size_t>(c.item - 1)];
        WRITE_INFO("");
        WRITE_INFO(example_heading(c.item, example.title));
        WRITE_INFO("");
        for (std::string_view line : example.lines) WRITE_INFO(line);
        WRITE_INFO("");
        if (c.negative) open_address(SERVER + std::string(example.download));
    }
}

void MIRVANTE_SCRIPTS() {
    const auto items = HELP_DATA::script_items();
    banner("  ****      Examples of MIRVANTE scripts      ****", items);
    for (;;) {
        const Choice c = ask({"", "    Enter your choice [1-9 / def=1] : ", ""}, static_cast<int>(items.size()), true, true);
        if (c.answer == Answer::leave) return;
        if (c.answer != Answer::item) continue;
        const auto& script = items[static_cast<std::size_t>(c.item - 1)];
        WRITE_INFO("");
        WRITE_INFO(example_heading(c.item, script.title));
        WRITE_INFO("");
        WRITE_INFO(script.script);
        WRITE_INFO("");
    }
}
