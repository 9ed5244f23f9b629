#pragma once

#include <cstdint>

namespace NxControlPanel {

// One request of a command for the GUI thread, handed over after the command's handler has
// returned. What param2 points to needs to live only until then.
class NxCpRequest {
public:
    NxCpRequest() = default;
    NxCpRequest(int32_t command, int32_t param1, void* param2) : m_command(command), m_param1(param1), m_param2(param2)
    {
    }

    int32_t getCommand() const { return m_command; }
    int32_t getParam1() const { return m_param1; }
    void* getParam2() const { return m_param2; }

private:
    int32_t m_command = 0;
    int32_t m_param1 = 0;
    void* m_param2 = nullptr;
};

} // namespace NxControlPanel
