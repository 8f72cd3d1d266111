// The settings file "mirvante.ini": where it is looked for and how its absence is told.
//
// Reading the sections of the file comes later; until then every reading behaves as when no
// settings file is found: the defaults stay, stage "1" tells the user and waits for Enter,
// stage "2" is silent.
#pragma once

#include <string>
#include <string_view>

// Applies the settings file at the stage "1" (start-up: a missing file is told) or any other
// stage text (silent). Sets MIRVANTE.folder from the environment variable MIRVANTE (one pair
// of enclosing double quotes and one trailing "\" or "/" removed; blank when unset).
void READ_MIRVANTE_INI(std::string_view stage);

// The installation folder named by the environment variable MIRVANTE, as the reader keeps it.
std::string installation_folder();
