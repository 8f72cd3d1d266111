// EXTERNAL_APPLICATIONS_MODULE: the outside programs the user configures in the settings.
// A program is started with an argument vector (its configured command split into words
// once, then the argument) and waited for; no shell reads the address or the file name.
//
// Configured outside programs (`EXTERNAL_APPLICATIONS_MODULE`), and whether a configured command
// names a program that can be started (`program_found`: a path, or a name on PATH).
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
// references of the first), each with standard input /dev/null so that an engine stopping
// on an error cannot read the keyword lines. The callers test MY_PDFLATEX themselves (with
// program_found); a program that cannot be started is reported.
void LAUNCH_PDFLATEX(std::string_view tex_file);

// True when the first word of a configured command (split as a program setting is) names a
// program that can be started: with a "/" in it, an existing file; otherwise a regular file
// of that name in a folder of PATH. A blank command, or one beginning with "?", names none.
bool program_found(std::string_view command);

// Shows a PDF file of the current folder with xdg-open (standard input /dev/null). Without
// xdg-open on PATH nothing is started and "  !! No program to show PDF files was found: " +
// the file + " is in the current folder !!" is printed.
void show_pdf(std::string_view pdf_file);

// Starts the word processor MY_WORD, with the file of the current folder when a name is
// given; nothing happens while MY_WORD is blank. No part of the program calls it.
void LAUNCH_WORD(std::string_view file_name);

// The "file://" address of a file: the path with every byte outside the unreserved
// characters and "/" percent-encoded.
std::string file_address(std::string_view path);

}  // namespace EXTERNAL_APPLICATIONS_MODULE
