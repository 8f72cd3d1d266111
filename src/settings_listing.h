// The SETTING listing and SAVE_SETTINGS: every current setting in the layout of the settings
// file, on the screen or as a new "mirvante.ini" in the current folder.
//
// This is the only writer of the settings-file format, and READ_MIRVANTE_INI its only reader:
// every setting is written under a key the reader takes back, and every number in a form that
// reads back as the same value (a number that does not fit its usual field is written with
// more room or more digits, never as asterisks), so that reading a saved file gives the state
// that was saved. A value cannot keep a "!" (the reader cuts a line there) nor what lies past
// the 256th character of its line.
//
// SETTING listing and SAVE_SETTINGS, and one line of the listing (`WRITE_SETTING_LINE`).
#pragma once

#include <string_view>

// The mode: exactly "mirvante.ini" (trailing blanks aside) saves the settings; any other text
// (the callers pass "screen") shows them.
//
// Screen: the name of the settings file in use (" Current MIRVANTE setting file: " and the
// name, followed by " (local file)" unless the name holds a folder), then the lines of the
// file without its banner, key lines after " >  "; when none was read, the header says
// "none" and that the defaults are in use, then "  SAVE_SETTINGS writes the settings in use
// into mirvante.ini in the current folder." between empty lines.
//
// Save: the banner and the sections are written to a scratch file beside "mirvante.ini", which
// then replaces it whole, so that a failed save leaves the old file as it was; the console
// shows " > MIRVANTE settings has been saved in mirvante.ini file in the current folder." or,
// when the file could not be written, an error line (both between empty lines). No setting is
// changed.
void OUTPUT_SETTING(std::string_view mode);

// One line of the settings listing. save: the line without trailing blanks goes into the
// settings file being saved (unit 40, opened by the caller), the write status into IER.
// Otherwise it is shown through IO_MODULE::WRITE_INFO: an empty line, or a line that begins
// with "[" or ends in "]", as it is; every other line after " >  "; cut at 256 characters.
void WRITE_SETTING_LINE(bool save, std::string_view line);
