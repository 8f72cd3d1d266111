// Part header of the LaTeX guide unit (src/create_LTX.h): only src/create_LTX/ and the guide's
// tests include it. The link hosts of the guide's last sections and the table of the example
// settings file that the settings chapter shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/mirvante_build_settings.h"

namespace LTX_GUIDE {

// Base addresses (scheme and host) of the guide's links. They stand unescaped in \href
// arguments, so they hold only letters, digits and ". / : -". The distribution server is the
// maker's web server; the code forge and the newsletter site are the hosts of the HTML
// guide's two links about the crystallographic library.
inline constexpr std::string_view DISTRIBUTION_SERVER = MIRVANTE_BUILD::WEB_HOST;
inline constexpr std::string_view CODE_FORGE = "https://repository.example.org";
inline constexpr std::string_view NEWSLETTER_SITE = "https://newsletter.example.org";

// One settings line of the example settings file: the key, its value and comment ("" for
// none), and the lines that continue the value or the comment, each after `indent` blanks.
// A width of 0 takes the block's.
struct SettingsRow {
    enum class Value { text, program_url, normalisation };
    std::string key{};
    std::string value{};
    std::string comment{};
    std::vector<std::string> more{};
    int indent = 0;
    int key_width = 0;
    int value_width = 0;
    Value kind = Value::text;  // program_url and normalisation take their value at writing
};
// One example block: its heading line, the width of the key field and that of the value
// field (0 in the blocks without comments, where the value follows "= " directly).
struct SettingsBlock {
    std::string heading;
    int key_width;
    int value_width;
    std::vector<SettingsRow> rows;
};
const std::vector<SettingsBlock>& settings_blocks();

}  // namespace LTX_GUIDE
