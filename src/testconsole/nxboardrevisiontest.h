#pragma once

namespace NxTestConsole {

class NxConsoleInput;

// Board revisions, product types, brand and model as the board-revision library reports
// them, and the brand and model FPGA registers it writes.
class NxBoardRevisionTest {
public:
    explicit NxBoardRevisionTest(NxConsoleInput& input);

    void menuBoardRevision();
    void menuProductType();
    // No menu: also reached from the EEPROM menu.
    static void readBrandModel();

private:
    NxConsoleInput& m_input;
};

} // namespace NxTestConsole
