#pragma once

#include "controlpanel/arbre.h"
#include "controlpanel/header.h"
#include "controlpanel/lex.h"
#include "controlpanel/nxcprequest.h"
#include "controlpanel/params.h"

#include <QVector>

#include <functional>

namespace NxControlPanel {

// Sets the level of the indicators, every suffix from that level on to 1, and clears the
// query flag, the parameter count and the completion.
void init(indic* ind, short level);

// The program-message state machine of the interpreter: one step() per pass of its loop.
// Tokens come from the character source (io.h); the answer of a command is sent on the
// channel of the last character read. Interpreter thread only.
class NxCpInterpreter {
public:
    struct Hooks {
        // After every command: the user's activity for the core controller.
        std::function<void()> activity;
        // One request for the GUI thread; returns once it has been answered.
        std::function<void(NxCpRequest const&)> handOver;
        // Whether the factory service commands may run now.
        std::function<bool()> serviceMode;
    };

    NxCpInterpreter(const node* root, Hooks hooks);
    ~NxCpInterpreter();
    NxCpInterpreter(const NxCpInterpreter&) = delete;
    NxCpInterpreter& operator=(const NxCpInterpreter&) = delete;

    // Length of the whole messages at the start of the bytes (two pieces, one after the
    // other), by this parser's own rules and with nothing run, queued or answered; 0 when the
    // bytes end inside the first. Where a message ends never depends on what its commands do:
    // the rest of a message after a command that failed is read the same way, only not run.
    static long wholeMessagesLength(const node* root, const char* first, long firstCount, const char* second,
                                    long secondCount);

    // One step of the state machine (states 0 to 7).
    void step();
    int state() const { return etat; }

private:
    // A follower: reads messages, runs nothing.
    explicit NxCpInterpreter(const node* root);

    void messageStart();
    void afterColon();
    void keywordInHand();
    void query();
    void commandForm();
    void parameters();
    void execute();
    void afterSemicolon();

    // Error e and the rest of the message discarded; then the (empty) answer step.
    void errorSkip(int e);
    // Error e, the message having already ended.
    void errorNoSkip(int e);
    void afterCommand(int result);
    void send();

    // Follows messages only: nothing is run, queued, answered or handed over.
    bool m_follow = false;
    // The rest of the message is read but not run (a command of it failed).
    bool m_discarding = false;
    const node* m_root;
    Hooks m_hooks;

    int etat = 0;
    NxCpHandler f = nullptr;
    lex lexeme{};
    indic ind{};
    alignas(8) char mass[MASS_SIZE] = {};

    const node* m_node = nullptr;
    const entry* m_entry = nullptr;
    unsigned short m_savedLevel = 0;
    unsigned char m_terminator = 0;
    QVector<NxCpRequest> m_requests;
};

} // namespace NxControlPanel
