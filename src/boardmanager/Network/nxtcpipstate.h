/*
 * Wraps the connection state so that callers assign, compare and name it through the plain enum; a
 * new object starts as Idle.
 */
#pragma once

// Connection state of a network adaptor, with its name as clients see it.
class NxTcpIpState {
public:
    // name() uses the value as an index into tpc_i_tcpIpState, so both keep the same order without
    // gaps.
    enum Value {
        Idle = 0,
        Failure = 1,
        Association = 2,
        Configuration = 3,
        Ready = 4,
        Disconnect = 5,
        Online = 6,
    };
    static constexpr int COUNT = 7;
    static const char* const tpc_i_tcpIpState[COUNT];

    NxTcpIpState() = default;
    NxTcpIpState& operator=(Value value)
    {
        m_value = value;
        return *this;
    }
    bool operator==(Value value) const { return m_value == value; }
    bool operator!=(Value value) const { return m_value != value; }
    Value value() const { return m_value; }
    const char* name() const { return tpc_i_tcpIpState[m_value]; }

private:
    Value m_value = Idle;
};
