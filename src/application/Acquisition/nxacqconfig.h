#pragma once

#include "Acquisition/ackword.h"
#include "Acquisition/nxacqclock.h"
#include "Acquisition/nxfpgaaccess.h"
#include "Acquisition/tnxregaddress.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace NxConf {
class NxConfiguration;
}

namespace NxAcquisition {

// What the identification of one current input found.
struct TSensorsInfos {
    qint32 status; // NxConf::NxSensorStatus: 3 known, 1 no sensor, 2 unknown (unreadable input)
    qint32 type;   // NxConf::NxSensorType, 1..13
};

// One FPGA register: its SoC address and its bit in the acknowledge word (-1: none).
struct TNxRegisterIdent {
    quint16 address;
    qint16 ackBit;
};

inline constexpr int NB_REGISTER_IDENTS = 232;

// Index = register identifier; the vocabulary shared with the FPGA.
extern const std::array<TNxRegisterIdent, NB_REGISTER_IDENTS> to_g_registerIdent;

// The one path by which the application writes FPGA registers. Any thread queues
// (identifier, value) writes and commits them; the writer thread writes each committed
// batch, hands the acknowledge bits of the batch to the FPGA in registers 4 to 7 and
// polls them until the FPGA has cleared them.
//
// The handshake is bounded: a short sleep between polls and a time limit per batch,
// after which the batch is logged and dropped. The writer thread holds no queue lock
// while it writes or polls, so queueing and committing never wait for a batch in
// progress. A failed read of the acknowledge word keeps the bits it could not read.
class NxAcqConfig : public QThread {
    Q_OBJECT

public:
    struct Handshake {
        int pollsPerCycle = 300;                       // reads before the word is written again
        std::chrono::microseconds pollInterval{100};   // sleep between two reads
        std::chrono::milliseconds batchTimeout{1000};  // a batch not acknowledged by then is dropped
    };

    enum class BatchResult { Acknowledged, NothingToAcknowledge, TimedOut, Stopped };

    NxAcqConfig();
    NxAcqConfig(std::unique_ptr<NxFpgaAccess> access, std::shared_ptr<NxAcqClock> clock, Handshake handshake);
    // Stops the writer thread and waits for it; writes still queued are dropped.
    ~NxAcqConfig() override;

    // Queues one write. Never waits for a batch in progress. An identifier outside
    // 0..231 is refused and logged.
    template <typename T>
    void setRegisterInFifo(quint16 identifier, T value)
    {
        if (!checkIdentifier(identifier))
            return;
        auto item = std::make_unique<TNxRegAddressData<T>>(identifier, value);
        QMutexLocker lock(&m_pendingMutex);
        m_pendingQueue.push_back(std::move(item));
    }

    // Commits every pending write, whoever queued it, and wakes the writer thread.
    void writeRegistersToFpga();

    // Synchronous read bypassing the queue; a null value only performs the read (the
    // watchdog register). Returns the library's result, -1 for an unknown identifier.
    static int readRegisterFromFpga(unsigned short identifier, unsigned int* value);
    // Register identifier 8, SoC address 0x104: a read keeps the FPGA's watchdog fed. Installed
    // as the feeder of the file system's and the storage's long operations (Nx::NxWatchdogFeed).
    static constexpr unsigned short WATCHDOG_REGISTER = 8;
    static void feedWatchdog() { readRegisterFromFpga(WATCHDOG_REGISTER, nullptr); }

    // First identifier whose address is the given one, -1 when none is.
    static int getRegisterIdentFromAddress(quint32 address);

    // Identifies the sensors of A1, A2, A3, AN from their identification words. An
    // input whose word cannot be read is reported unknown (status 2, type 1).
    void readSensorsInfos(TSensorsInfos* infos);

    // Queues the five sensor registers of each current input and commits them as one
    // batch: from the sensors and ratios, waveform and wiring settings, or, without a
    // configuration, from the sensors detected now. An input that cannot be identified
    // (its word unreadable, or reported unknown in the settings) keeps its registers.
    void configureSensorsFromSetup(NxConf::NxConfiguration* configuration);
    // The same writes, queued only: the start-up programming sends them with the rest.
    void queueSensorsFromSetup(NxConf::NxConfiguration* configuration);

    // Asks the writer thread to end; a handshake in progress is abandoned.
    void stop();

    // Takes what has been committed and writes it as one batch on the calling thread
    // (the writer thread's own step). Batches never overlap, whichever thread writes them.
    BatchResult writeCommittedBatch();

    // Batches given up because the FPGA did not acknowledge them in time.
    int droppedBatches() const { return m_droppedBatches; }

    quint32 boardRevision() const { return m_boardRevision; }
    const Handshake& handshake() const { return m_handshake; }

protected:
    void run() override;

private:
    using Queue = std::vector<std::unique_ptr<TNxRegAddress>>;

    static bool checkIdentifier(quint16 identifier);
    Queue takeCommitted();
    BatchResult writeBatch(Queue& batch);
    BatchResult acknowledge(NxFpgaLink& link, AckWord& ack, const Queue& batch);

    QMutex m_pendingMutex;
    QMutex m_workMutex;
    QMutex m_batchMutex; // one batch and its handshake at a time; never taken by a commit
    QWaitCondition m_workCondition;
    Queue m_pendingQueue;
    Queue m_workQueue;
    bool m_workReady = false;
    std::atomic_bool m_stop{false};
    std::atomic<int> m_droppedBatches{0};
    quint32 m_boardRevision = 0;

    std::unique_ptr<NxFpgaAccess> m_access;
    std::shared_ptr<NxAcqClock> m_clock;
    Handshake m_handshake;
};

} // namespace NxAcquisition
