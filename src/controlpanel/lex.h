#pragma once

namespace NxControlPanel {

constexpr int WORD_SIZE = 18;
constexpr int WORD_MAX_LENGTH = 16;

// One token of the command language.
struct lex {
    unsigned short pending; // a character has been read ahead and is held
    unsigned char held;
    unsigned char separator; // 0 for CR or LF, ' ' for blanks and tabs, else the character
    char word[WORD_SIZE];    // keyword in lower case
    unsigned short wordLength;
    int intValue;
    float realValue;
    int errorCode;       // error-table index of an error token
    unsigned char block; // the integer is the length of a definite-length block whose bytes follow
    unsigned char text;  // the separator is a text's opening double quote, its text not read yet
};

enum NxTokenKind { TOKEN_SEPARATOR = 0, TOKEN_INTEGER = 1, TOKEN_REAL = 2, TOKEN_KEYWORD = 3, TOKEN_ERROR = 4 };

// Whether a character ends a message: CR, LF, and NUL, whose separator is 0 as well. Every
// reader of the command language ends a message there (outside a block's data).
bool lexEndsMessage(unsigned char c);

// Where the command language takes its characters: the channel rings, or a source that a
// test, the fuzzer or a follower feeds.
class NxCharSource {
public:
    virtual ~NxCharSource() = default;
    // Blocks until at least one byte is there; returns the number read (1 to count).
    virtual int read(unsigned char* buffer, int count) = 0;
    // Reads and drops up to count bytes (at least one) of data that no one looks at.
    virtual long discard(long count);
    // The message read can go on no more (its client left, the characters closed): every read
    // from now on gives only a line end.
    virtual bool ended() const { return false; }
};

// The calling thread's own source, ahead of every other (nullptr: none): a parser that only
// follows bytes reads them there, and no message or session of the channels is its.
void setThreadCharSource(NxCharSource* source);
NxCharSource* threadCharSource();
// The channels' source, taken when the thread has none of its own (set once, by the channels).
void setChannelCharSource(NxCharSource* source);
// Reads up to count bytes (at least one) from the thread's source, else the channels'.
int lexRead(unsigned char* buffer, int count);

// What the calling thread's reader reads next without looking at it: a block's data (any
// bytes, only counted), the characters of a text (only its end looked for), a number's digits
// past those that change its value (any digit as good as another). What a follower keeps of a
// message so read is no more than that.
enum NxContentKind { CONTENT_READ = 0, CONTENT_BLOCK = 1, CONTENT_TEXT = 2, CONTENT_DIGITS = 3 };
NxContentKind lexContentKind();
class NxContentScope {
public:
    explicit NxContentScope(NxContentKind kind);
    ~NxContentScope();
    NxContentScope(const NxContentScope&) = delete;
    NxContentScope& operator=(const NxContentScope&) = delete;

private:
    NxContentKind m_before;
};

// Reads one token; returns its kind. A definite-length block left unread by the command before
// (its bytes are data, never tokens) is first taken whole; so is a text whose opening quote was
// the token before and that no text reader took (its characters are never tokens either): a line
// end in it ends the message, the token being that end.
int lexic(lex* token);
// Reads a number whose first character has been read; returns its kind.
int atonum(unsigned char first, lex* token);
// Discards the rest of the message, its CR or LF included, reading it as the tokens do: a
// text in double quotes up to its closing one (the one whose opening quote was the last token
// too), a definite-length block whole by its length. Where neither follows, that is up to the
// next CR or LF.
void skip(lex* token);

// The definite-length block whose header was read last: its bytes are the data of the command's
// "o" parameter, which its handler reads, and what is left of it discardBlock() takes, so that
// block bytes never run as commands. Per thread: a parser that only follows bytes has its own.
// endsMessage: the block is a command's last parameter ("o"), the message ending with it (with
// a length of 0: there).
void announceBlock(int length, bool endsMessage = false);
long long blockRemaining();
bool blockEndsMessage();
// Reads what is left of the block in bounded chunks; stops early once the message can go on no
// more.
void discardBlock();

// The next character: the held one, else one from the character source.
// A blank of the command language: a space or a tab.
bool lexIsBlank(unsigned char c);
unsigned char lexGetc(lex* token);
void lexHold(lex* token, unsigned char c);

} // namespace NxControlPanel
