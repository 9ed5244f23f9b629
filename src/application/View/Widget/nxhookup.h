#pragma once

#include "Context/Device/nxbrand.h"

#include <QFrame>
#include <QPen>

namespace NxView {
namespace NxWidget {

// Connection diagram of the wiring page: the instrument's terminals at the bottom, the
// installation's conductors at the top, and between them the leads and clamps that the page
// switches on for its distribution system. The terminals wear the channel colours.
class NxHookup : public QFrame {
public:
    NxHookup();
    ~NxHookup() override;

    void setL1LineEnabled(bool on) { m_lineL1 = on; }
    void setL2LineEnabled(bool on) { m_lineL2 = on; }
    void setL3LineEnabled(bool on) { m_lineL3 = on; }
    void setNLineEnabled(bool on) { m_lineN = on; }
    void setGndLineEnabled(bool on) { m_lineGnd = on; }
    void setL1VoltageEnabled(bool on) { m_voltageL1 = on; }
    void setL2VoltageEnabled(bool on) { m_voltageL2 = on; }
    void setL3VoltageEnabled(bool on) { m_voltageL3 = on; }
    void setNVoltageEnabled(bool on) { m_voltageN = on; }
    void setGndVoltageEnabled(bool on) { m_voltageGnd = on; }
    void setL1CurrentEnabled(bool on) { m_currentL1 = on; }
    void setL2CurrentEnabled(bool on) { m_currentL2 = on; }
    void setL3CurrentEnabled(bool on) { m_currentL3 = on; }
    void setNCurrentEnabled(bool on) { m_currentN = on; }
    void setL1CurrentDashedLine(bool on) { m_dashedL1 = on; }
    void setL2CurrentDashedLine(bool on) { m_dashedL2 = on; }
    void setL3CurrentDashedLine(bool on) { m_dashedL3 = on; }
    void resetDrawFlags();
    void updateAppColors();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPen m_pen;
    bool m_lineL1 = false;
    bool m_lineL2 = false;
    bool m_lineL3 = false;
    bool m_lineN = false;
    bool m_lineGnd = false;
    bool m_voltageL1 = false;
    bool m_voltageL2 = false;
    bool m_voltageL3 = false;
    bool m_voltageN = false;
    bool m_voltageGnd = false;
    bool m_currentL1 = false;
    bool m_currentL2 = false;
    bool m_currentL3 = false;
    bool m_currentN = false;
    bool m_dashedL1 = false;
    bool m_dashedL2 = false;
    bool m_dashedL3 = false;
    NxCtx::NxBrand m_brand;
};

} // namespace NxWidget
} // namespace NxView
