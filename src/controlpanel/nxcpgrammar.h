#pragma once

#include "controlpanel/arbre.h"
#include "controlpanel/header.h"
#include "controlpanel/lex.h"
#include "controlpanel/params.h"

#include <vector>

namespace NxControlPanel {

enum NxCpState {
    STATE_MESSAGE_START = 0,
    STATE_AFTER_COLON = 1,
    STATE_KEYWORD = 2,
    STATE_QUERY = 3,
    STATE_COMMAND = 4,
    STATE_PARAMETERS = 5,
    STATE_EXECUTE = 6,
    STATE_AFTER_SEMICOLON = 7,
    // The rest of the message discarded, one token at a time, up to its end.
    STATE_SKIP = 8,
    // A query's parameters counted, one token at a time, up to the end of its command.
    STATE_COUNTING = 9
};

// The separator of a CR, LF or NUL: the message's end.
constexpr unsigned char MESSAGE_END = 0;

// Sets the level of the indicators, every suffix from that level on to 1, and clears the
// query flag, the parameter count and the completion.
void init(indic* ind, short level);

// Where the grammar's reading stands between two of its steps: all that its next steps read by.
struct NxCpReaderState {
    int etat = 0;
    lex lexeme{};
    indic ind{};
    const node* current = nullptr;
    const entry* command = nullptr;
    unsigned short savedLevel = 0;
    unsigned char terminator = 0;
    bool discarding = false;
    int skipError = 0;
    // The reader's block (its bytes to come, whether the message ends with it).
    long long block = 0;
    bool blockEnds = false;
};

// The program-message grammar over the keyword tree: the states 0 to 7, one step() per pass,
// tokens from the lexer. By itself it follows messages only, running nothing; the interpreter
// runs their commands through the hooks. Where a message ends never depends on what its
// commands do: the rest of a message after a command that failed is read the same way, only
// not run.
class NxCpGrammar {
public:
    explicit NxCpGrammar(const node* root);
    virtual ~NxCpGrammar() = default;
    NxCpGrammar(const NxCpGrammar&) = delete;
    NxCpGrammar& operator=(const NxCpGrammar&) = delete;

    // Length of the whole messages at the start of the bytes (two pieces, one after the
    // other), read by this grammar with nothing run, queued or answered; 0 when the bytes end
    // inside the first.
    static long wholeMessagesLength(const node* root, const char* first, long firstCount, const char* second,
                                    long secondCount);

    // One step of the state machine (states 0 to 7).
    void step();
    int state() const { return etat; }
    // The reading between two steps, and the same taken up again (this thread's block with it).
    NxCpReaderState readerState() const;
    void restoreReader(const NxCpReaderState& state);

protected:
    // The interpreter's side: whether commands run at all, and what is done at each point.
    virtual bool runsCommands() const { return false; }
    virtual void beginMessage() {}
    // A command after ";" of a message that runs.
    virtual void beginCommand() {}
    // An error that ends a command of a message that runs.
    virtual void parseError(int) {}
    // The message can no longer go on (its client left): none of it runs.
    virtual bool messageGone() const { return false; }
    // State 6 of a message that runs: the command in m_entry, its terminator in m_terminator;
    // sets the next state.
    virtual void run() {}

    // Error e once the rest of the message has been discarded.
    void errorSkip(int e);
    // Error e, the message having already ended.
    void errorNoSkip(int e);

    // The rest of the message is read but not run (a command of it failed, or nothing runs).
    bool m_discarding = false;
    const node* m_root;
    int etat = 0;
    lex lexeme{};
    indic ind{};
    alignas(8) char mass[MASS_SIZE] = {};
    const node* m_node = nullptr;
    const entry* m_entry = nullptr;
    unsigned short m_savedLevel = 0;
    unsigned char m_terminator = 0;
    // The error whose message is being discarded (STATE_SKIP).
    int m_skipError = 0;

private:
    void messageStart();
    void afterColon();
    void keywordInHand();
    void query();
    void commandForm();
    void parameters();
    void counting();
    void parametersRead(int result);
    void execute();
    void afterSemicolon();
    void skipping();
};

// Where a byte stream stands in the messages of a keyword tree, read by its grammar (nothing
// run): what a message cut off (its client dropped inside it) sends afterwards up to its end is
// found by reading on from where the cut left it, never as commands. What it keeps between two
// pieces is the grammar's reading at its last step and the bytes read since, of which a
// block's data is only counted and a text's characters only where the text ends; the few
// bytes of one step are all it holds of the message.
class NxMessageFollower {
public:
    // No tree: nothing is known of where messages end, and every piece is followed whole.
    explicit NxMessageFollower(const node* root = nullptr) : m_root(root) {}
    // Follows the bytes; returns how many belong to the message under way, its end included
    // (count when it goes on past them). Between messages every byte begins one.
    long follow(const char* data, long count);
    // Between messages: the last byte followed ended one, or none was followed.
    bool between() const { return !m_inMessage; }
    // Whether the message the last follow() ended is one the interpreter runs and answers: its
    // first step of the grammar went past the message's start. One of blanks and its end only
    // (a CR, LF or NUL alone) runs nothing and is answered nothing.
    bool endedRuns() const { return m_endedRuns; }
    // Between messages again, under the same tree.
    void reset();

    // What is kept of the bytes read since the last step: a run of one byte value, or block
    // data (any values) counted.
    struct Run {
        unsigned char byte;
        bool data;
        long long count;
    };

private:
    const node* m_root;
    bool m_inMessage = false;
    // The message under way has left its start: it runs.
    bool m_runs = false;
    bool m_endedRuns = false;
    NxCpReaderState m_state;
    std::vector<Run> m_since;
};

} // namespace NxControlPanel
