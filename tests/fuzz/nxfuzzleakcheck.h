#pragma once

namespace NxFuzz {

// The last count documents parsed are kept and handed out again for the same bytes
// (nxfuzzleakcheck.cpp); 0, the default, keeps none.
void keepDocuments(int count);
int keptDocuments();

} // namespace NxFuzz
