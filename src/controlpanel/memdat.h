#pragma once

namespace NxControlPanel {

// Texts of the error table, indexed by the error indices that parser and handlers return.
constexpr int ERROR_COUNT = 38;
extern const char* const MessageErreur[ERROR_COUNT];

// Error queue: 1 adds the index, 2 removes and returns the oldest (0 when empty), any other
// operation empties the queue.
int memerr(char operation, int index);
// Status byte: 0 clears it and enables every bit, 1 sets (flag != 0) or masks (flag 0) it with
// the value, 5 sets the enable mask to the flag, 6 returns the mask, other operations the byte.
unsigned char memsbr(char operation, unsigned char value, unsigned char flag);
// Event status register: as memsbr; operations other than 0, 1, 5, 6 return it and clear it.
unsigned char memesr(char operation, unsigned char value, unsigned char flag);
// Empty queue, cleared registers, every bit enabled.
void meminit();
// Queues the index and records it in the event status register (query or device error).
void error(int index);

// Bits of the status byte and of the event status register.
constexpr unsigned char SBR_MESSAGE_AVAILABLE = 16;
constexpr unsigned char SBR_EVENT_SUMMARY = 32;
constexpr unsigned char SBR_MASTER_SUMMARY = 64;
constexpr unsigned char ESR_OPERATION_COMPLETE = 1;
constexpr unsigned char ESR_QUERY_ERROR = 4;
constexpr unsigned char ESR_DEVICE_ERROR = 8;
constexpr unsigned char ESR_POWER_ON = 128;

// Error indices the command language and the writers return.
enum NxErrorIndex {
    ERR_NONE = 0,
    ERR_COMMAND = 1,
    ERR_INVALID_CHARACTER = 2,
    ERR_SYNTAX = 3,
    ERR_INVALID_SEPARATOR = 4,
    ERR_DATA_TYPE = 5,
    ERR_PARAMETER_NOT_ALLOWED = 6,
    ERR_MISSING_PARAMETER = 7,
    ERR_HEADER_SEPARATOR = 8,
    ERR_MNEMONIC_TOO_LONG = 9,
    ERR_UNDEFINED_HEADER = 10,
    ERR_SUFFIX_OUT_OF_RANGE = 11,
    ERR_INVALID_CHARACTER_IN_NUMBER = 12,
    ERR_NUMERIC_NOT_ALLOWED = 13,
    ERR_INVALID_SUFFIX = 14,
    ERR_SUFFIX_NOT_ALLOWED = 15,
    ERR_INVALID_CHARACTER_DATA = 16,
    ERR_INVALID_STRING = 18,
    ERR_STRING_TOO_LONG = 19,
    ERR_EXECUTION = 22,
    ERR_SETTINGS_CONFLICT = 24,
    ERR_ILLEGAL_PARAMETER_VALUE = 26,
    ERR_INVALID_FORMAT = 28,
    ERR_DEVICE_SPECIFIC = 33,
    ERR_OUT_OF_MEMORY = 34,
    ERR_QUEUE_OVERFLOW = 35,
    ERR_COMMUNICATION = 36,
    ERR_QUERY = 37,
};

} // namespace NxControlPanel
