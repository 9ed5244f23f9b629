#pragma once

#include "controlpanel/arbre.h"
#include "controlpanel/header.h"
#include "controlpanel/lex.h"
#include "controlpanel/params.h"

namespace NxControlPanel {

enum NxCpState {
    STATE_MESSAGE_START = 0,
    STATE_AFTER_COLON = 1,
    STATE_KEYWORD = 2,
    STATE_QUERY = 3,
    STATE_COMMAND = 4,
    STATE_PARAMETERS = 5,
    STATE_EXECUTE = 6,
    STATE_AFTER_SEMICOLON = 7
};

// The separator of a CR, LF or NUL: the message's end.
constexpr unsigned char MESSAGE_END = 0;

// Sets the level of the indicators, every suffix from that level on to 1, and clears the
// query flag, the parameter count and the completion.
void init(indic* ind, short level);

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

    // Error e and the rest of the message discarded.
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

private:
    void messageStart();
    void afterColon();
    void keywordInHand();
    void query();
    void commandForm();
    void parameters();
    void execute();
    void afterSemicolon();
};

} // namespace NxControlPanel
