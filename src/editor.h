// The text editor named in the settings file: opens a file that the program has just written,
// or the file that the EDIT keyword names, and waits until the user closes the editor.
//
// The configured text editor.
#pragma once

#include <string_view>

// Starts the editor MY_EDITOR on the file and waits for it. The editor's command is split
// into its words once (a double-quoted path is one word) and the file name is passed as one
// further argument, whatever it holds (blanks, quotes, shell characters); no shell reads it.
// Without an existing editor (MY_EDITOR.EXIST false): an empty line, the line that says the
// command of the settings is not found (or that none is given), the two lines naming the
// editor key and SET EDITOR, and an empty line; nothing is started. The editor's
// exit status is not looked at; the caller goes on in every case.
void EDIT_A_FILE(std::string_view file_name);
