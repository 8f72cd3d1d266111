// EXTERNAL_APPLICATIONS_MODULE: the outside programs the user configures in the settings.
// A program is started with an argument vector (its configured command split into words
// once, then the argument) and waited for; no shell reads the address or the file name.
#pragma once

#include <string>
#include <string_view>

namespace EXTERNAL_APPLICATIONS_MODULE {

// Opens a web address, or (BROWSE_LOCAL_FILE set) a file of the current folder as a
// "file://" address, in the browser MY_BROWSER. With no browser configured (its command
// begins with "?" or is blank): an empty line, "    Please define a browser in the " + the
// settings-file path + " setting file !!" and an empty line, and nothing is started. A
// browser that cannot be started is reported; the caller goes on in every case.
void LAUNCH_BROWSER(std::string_view target);

// Turns a LaTeX file into PDF: MY_PDFLATEX (split into its words) with the file name as its
// last argument, run twice, one run after the other ended (the second pass resolves the
// references of the first). The callers test MY_PDFLATEX themselves; a program that cannot
// be started is reported.
void LAUNCH_PDFLATEX(std::string_view tex_file);

// Starts the word processor MY_WORD, with the file of the current folder when a name is
// given; nothing happens while MY_WORD is blank. No part of the program calls it.
void LAUNCH_WORD(std::string_view file_name);

// The "file://" address of a file: the path with every byte outside the unreserved
// characters and "/" percent-encoded.
std::string file_address(std::string_view path);

}  // namespace EXTERNAL_APPLICATIONS_MODULE
