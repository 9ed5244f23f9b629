#pragma once

namespace NxControlPanel {

// Raw parameter data for handlers whose descriptor ends with "o". Kind 3 reads exactly count
// bytes, CR and LF included. Kinds 0 (decimal), 1 ("#H") and 2 ("#B") read a list of byte
// values ended by CR, LF or ",", after the first byte given. Returns 0 or an error index;
// 22 (execution error) when the client left before the data was whole (read tells how much
// of it came).
int getParameterValue(char kind, char* buffer, int count, int* read, unsigned char first);

// The definite-length block announced by the command being parsed (its "o" parameter): what
// its handler reads with kind 3 is taken off, and discardBlock() reads the rest, so that
// block bytes never run as commands.
void announceBlock(int length);
long long blockRemaining();
// Reads what is left of the block in bounded chunks; stops early once the characters close
// or the client leaves.
void discardBlock();

} // namespace NxControlPanel
