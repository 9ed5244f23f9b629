#pragma once

#include "controlpanel/nxcpgrammar.h"
#include "controlpanel/nxcprequest.h"

#include <QVector>

#include <functional>

namespace NxControlPanel {

// The interpreter: the program-message grammar running the commands it reads. Tokens come from
// the character source (io.h); the answer of a command is sent on the channel of the last
// character read. Interpreter thread only.
class NxCpInterpreter : public NxCpGrammar {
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
    ~NxCpInterpreter() override;

private:
    bool runsCommands() const override { return true; }
    void beginMessage() override;
    void beginCommand() override;
    void parseError(int e) override;
    bool messageGone() const override;
    void run() override;

    void afterCommand(int result);
    void send();

    Hooks m_hooks;
    NxCpHandler f = nullptr;
    QVector<NxCpRequest> m_requests;
};

} // namespace NxControlPanel
