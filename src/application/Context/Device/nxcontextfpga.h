#pragma once

#include <QObject>

namespace NxCtx {

class NxContextMgr;

// FPGA side of the instrument: start of the measurement processor, recording registers,
// sensor scans. A QObject owned by the context manager, not a context.
class NxContextFpga : public QObject {
    Q_OBJECT
public:
    explicit NxContextFpga(NxContextMgr* manager);
    ~NxContextFpga() override;

    NxContextMgr* contextMgr() const { return m_contextMgr; }
    void activate();
    bool isActivated() const { return m_activated; }

signals:
    // False when a sensor problem is detected, true when the sensors are good again.
    void sensorStatusSignal(bool ok);

private:
    NxContextMgr* m_contextMgr;
    bool m_activated = false;
};

} // namespace NxCtx
