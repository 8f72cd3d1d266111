// The ends of the program that wait for the user before stopping.
#pragma once

#include <string_view>

// Writes an empty line and " Press <Enter> key to continue.", then reads one line from the
// keyboard and discards it; an end of input ends the wait as Enter would. Writes IER.
void PAUSE_ROUTINE();

// "! Problem to allocate memory for NAME array. Program will be stopped!", a wait for Enter,
// then the orderly stop (exit status 0). Never returns.
[[noreturn]] void WRITE_ALLOC_ERROR(std::string_view name);
