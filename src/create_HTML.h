// The HTML user's guide.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Writes the HTML user's guide.
void CREATE_MIRVANTE_HTML();
