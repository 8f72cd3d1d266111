// The version history.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

#include <string_view>

// Writes the version history ("screen", "text", "html" or "latex").
void WRITE_MIRVANTE_NEWS(std::string_view mode);
