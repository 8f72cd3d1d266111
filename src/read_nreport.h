// The checkCIF report page turned into text.
//
// Each action below that is not built yet writes "  > NAME is not available yet." and
// changes nothing else.
#pragma once

// Converts the saved checkCIF report page to text and opens it in the browser.
void READ_NREPORT_HTML();
