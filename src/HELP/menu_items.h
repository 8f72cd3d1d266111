// The items of the tutorial documents, example command files and example scripts menus.
#pragma once

#include <span>
#include <string_view>

namespace HELP_DATA {

struct HowtoItem {
    std::string_view title, document;  // document: file name under the tutorials folder
};
struct ExampleItem {
    std::string_view title;
    std::span<const std::string_view> lines;
    std::string_view download;  // file name under the examples folder
};
struct ScriptItem {
    std::string_view title, script;
};

std::span<const HowtoItem> howto_items();
std::span<const ExampleItem> example_items();
std::span<const ScriptItem> script_items();

}  // namespace HELP_DATA
