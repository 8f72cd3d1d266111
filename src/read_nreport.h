// The experiment report page "nreport.html" that the Nonius diffractometer software writes,
// shown as text or in the browser.
//
// CheckCIF report page to text.
#pragma once

#include <string>

// The READ_NREPORT request: with NREPORT_BROWSE and an existing browser the page of the
// current folder is handed to the browser as a file address; otherwise each line of it, cut
// to 265 characters and put through HTML_TO_TEXT, is printed behind two blanks. A missing
// page gives the existence message only.
void READ_NREPORT_HTML();

// The formatting tags and entities of a report line replaced, removed or (an "<ADDRESS>"
// line) blanked, in the fixed order of the page's writer; matched in upper case only. The
// text keeps its length: the room freed at the right is blank.
void HTML_TO_TEXT(std::string& line);
