#pragma once

namespace NxTestConsole {

class NxConsoleClock;
class NxConsoleInput;

// The factory test console: banner, main menu and its dispatch to the device tests.
// Every message is one line through qDebug (standard error).
class NxAppTest {
public:
    NxAppTest(NxConsoleInput& input, NxConsoleClock& clock);

    // Runs the main menu until "x" (or the end of the input) and gives the exit status.
    int mainMenu();
    static void printMainMenu();

private:
    void runTest(char letter);

    NxConsoleInput& m_input;
    NxConsoleClock& m_clock;
};

} // namespace NxTestConsole
