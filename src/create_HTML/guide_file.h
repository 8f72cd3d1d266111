// Part header of the HTML guide unit (src/create_HTML.h): only the files of src/create_HTML/
// include it.
// The guide's chapters are written line by line on the guide's unit through one writer that
// remembers whether any write failed, so that the guide is only put in place when whole.
#pragma once

#include <string>
#include <string_view>

namespace CREATE_HTML {

inline constexpr int GUIDE_UNIT = 47;

class GuideWriter {
public:
    void line(std::string_view text);
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

// The top link that closes the chapters.
inline constexpr std::string_view TOP_LINK = "<A HREF=\"#mirvante_main\">[top]</a>";

// Chapter 6: the settings file with its example sections, the user matrices and shortcuts.
void write_settings_chapter(GuideWriter& out);
// Chapters 7 to 9: the example command files, the how-to's and the links.
void write_example_and_link_chapters(GuideWriter& out);

}  // namespace CREATE_HTML
