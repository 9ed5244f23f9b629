#pragma once

#include "nxcontrolpanelcommand.h"

#include <QObject>

#include <memory>

namespace NxAcquisition {
struct TSensorsInfos;
class NxAcqConfig;
} // namespace NxAcquisition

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

    // Start (true) or stop of the trend recording and of the transient capture on the FPGA.
    void startOfTrend(bool start);
    void startOfTransient(bool start);
    int trendStarts() const { return m_trendStarts; }
    int trendStops() const { return m_trendStops; }
    int transientStarts() const { return m_transientStarts; }
    int transientStops() const { return m_transientStops; }

    // Fills the four entries (A1, A2, A3, AN) from the sensors' identification words.
    void scanSensors(NxAcquisition::TSensorsInfos* infos);

    // Remote commands of the FPGA side; an SCPI error index.
    virtual int execControlPanelRequest(NxControlPanelCommand command, int value, void* pointer);

public slots:
    // The SoC acquisition is ready: the FPGA's measurement processor starts (bit 1 of
    // register identifier 9).
    void startHPS();

signals:
    // False when a sensor problem is detected, true when the sensors are good again.
    void sensorStatusSignal(bool ok);

private:
    NxContextMgr* m_contextMgr;
    std::unique_ptr<NxAcquisition::NxAcqConfig> m_writer;
    bool m_activated = false;
    bool m_hpsStarted = false;
    int m_trendStarts = 0;
    int m_trendStops = 0;
    int m_transientStarts = 0;
    int m_transientStops = 0;
};

} // namespace NxCtx
