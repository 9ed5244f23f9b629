#pragma once

#include "Common/nxtimestamp.h"
#include "Context/Services/nxcontrolpanelcommand.h"

#include <QObject>
#include <QVariant>

#include <array>
#include <memory>

namespace NxAcquisition {
struct TSensorsInfos;
class NxAcqConfig;
class NxAcqClock;
} // namespace NxAcquisition

namespace NxConf {
class NxConfiguration;
class NxConfSensorsRatios;
} // namespace NxConf

namespace NxCtx {

class NxContextMgr;

// Keeps the measurement registers of the FPGA in step with the configuration, scans the
// current sensors, programs the trend and transient captures and runs the factory
// calibration. A QObject owned by the context manager, not a navigable context; every
// operation runs on the GUI thread, the writes through the register writer's thread.
class NxContextFpga : public QObject {
    Q_OBJECT
public:
    static constexpr int NB_CURRENT_INPUTS = 4;
    // Entries of "AdjustementCoefficients" that the registers use (indices 0 to 148).
    static constexpr int NB_COEFFICIENTS_USED = 149;
    static constexpr int CALIBRATION_LAST_STEP = 14;

    explicit NxContextFpga(NxContextMgr* manager);
    // The given writer (started here when startWriter is set) and the clock of the
    // calibration polls.
    NxContextFpga(NxContextMgr* manager, std::unique_ptr<NxAcquisition::NxAcqConfig> writer,
                  std::shared_ptr<NxAcquisition::NxAcqClock> clock, bool startWriter);
    // Stops the writer thread; writes still queued are dropped.
    ~NxContextFpga() override;

    NxContextMgr* contextMgr() const { return m_contextMgr; }
    // Follows the settings from now on and programs every measurement register once.
    void activate();
    void deactivate() {}
    bool isActivated() const { return m_activated; }
    void programAllRegisters();

    // Start (true) or stop of the trend recording and of the transient capture on the FPGA.
    void startOfTrend(bool start);
    void setFpgaTrendConfRegisters();
    void startOfTransient(bool start);
    int setFpgaTransientConfRegisters();

    // Scans the four current inputs (A1, A2, A3, AN) and copies the stored table into
    // infos when it is not null.
    void scanSensors(NxAcquisition::TSensorsInfos* infos);
    // Restarts the offset compensation of the flexible sensors; always 0.
    int resetRogowskiOffset();

    // One factory calibration step (0 to 14); an SCPI error index.
    int calibrationFPGA(int step);

    void setFpgaTimeRegisters(long first, long second);

    // True once startHPS ran: only then does a link failure mean a reboot.
    bool hpsStarted() const { return m_hpsStarted; }

    // Remote commands of the FPGA side; an SCPI error index.
    virtual int execControlPanelRequest(NxControlPanelCommand command, int value, void* pointer);

public slots:
    // The SoC acquisition is ready: the FPGA's measurement processor starts (bit 1 of
    // register identifier 9).
    void startHPS();
    void notifyDateTimeFpgaSync();

    // Each rewrites its own registers from the settings object that signalled.
    void setFpgaNominalFreq();
    void setFpgaNominalVU();
    void setFpgaRatiosV();
    void setFpgaRatiosU();
    void setFpgaMSV();
    void setFpgaCalculWaveform();
    void setFpgaCalibrationCoeffsA();
    void configureSensorsFromSetup();

    void setFpgaStopProgrammedTrend(Nx::NxTimeSpec stop);
    void setFpgaStopProgrammedTransient(Nx::NxTimeSpec stop);

signals:
    // False when a sensor supply fault is reported, true when the sensors are good.
    void sensorStatusSignal(bool ok);

private:
    struct SensorInfo {
        quint32 status = 0;
        quint32 type = 0;
    };

    void queueRatios(NxConf::NxConfSensorsRatios const& sensors);
    void queueCurrentCoefficients(NxConf::NxConfSensorsRatios const& sensors, QVariantList const& list);
    void queueCoefficientsForStep(int step, QVariantList const* list);
    int maskedWrite(int address, void* data);
    bool waitCalibrationStatus(bool readySet, int polls);
    int writeCalibrationToEeprom(long step);

    NxContextMgr* m_contextMgr;
    std::unique_ptr<NxAcquisition::NxAcqConfig> m_writer;
    std::shared_ptr<NxAcquisition::NxAcqClock> m_clock;
    std::array<SensorInfo, NB_CURRENT_INPUTS> m_sensors{};
    bool m_activated = false;
    bool m_hpsStarted = false;
};

} // namespace NxCtx
