#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

class NxSocAcq;

namespace NxAcquisition {

// Type of the last buffer fetched (0-based), for the poll time-out line.
extern uint16_t debuglastFrameId;

// The SoC side of the acquisition: one pool of DMA buffers per frame type, filled
// buffers handed out without copying (nxAcqFrame), given back on request. Frame types
// are 0-based here and 1-based at the SoC.
class NxAcq : public QObject {
    Q_OBJECT
public:
    NxAcq(int fdDev, int fdMq, QObject* parent = nullptr);
    // Stops the acquisition and frees the pools.
    ~NxAcq() override;

    // 0 when the SoC is set up; -1 otherwise (no SoC object then).
    int init();
    int initSocSdma();
    // Starts the acquisition and announces it (nxAcqready). In the acquisition thread.
    void run();
    // One filled buffer, or null; the 0-based type is written whatever the result.
    void* get_frame_data(uint16_t* type);
    void release_frame(uint16_t type);
    void stopAcq();

    int getfdDev() const { return m_fdDev; }
    int getfdMq() const { return m_fdMq; }

signals:
    void nxAcqready();
    void nxAcqFrame(void* pt, int type);

private:
    static void logError(std::string const& line);

    int m_fdDev;
    int m_fdMq;
    std::unique_ptr<NxSocAcq> m_soc;
};

} // namespace NxAcquisition
