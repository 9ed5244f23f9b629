#pragma once

#include "controlpanel/lex.h"

namespace NxControlPanel {

// Raw parameter data for handlers whose descriptor ends with "o". Kind 3 reads exactly count
// bytes, CR and LF included. Kinds 0 (decimal), 1 ("#H") and 2 ("#B") read a list of byte
// values ended by CR, LF or ",", after the first byte given. Returns 0 or an error index;
// 22 (execution error) when the client left before the data was whole (read tells how much
// of it came). What kind 3 reads is taken off the block announced (lex.h).
int getParameterValue(char kind, char* buffer, int count, int* read, unsigned char first);

} // namespace NxControlPanel
