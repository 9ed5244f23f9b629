#pragma once

#include "Acquisition/nxacqclock.h"
#include "Acquisition/nxfpgaaccess.h"

#include <QMutex>
#include <QSemaphore>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace NxTest {

// FPGA registers by address, recording every write. onPoll runs before each read of
// the first acknowledge register (address 4) with the poll's number in the current
// link, counted from 1, and may change the registers to play the FPGA's part.
class FakeFpga {
public:
    struct Write {
        quint16 address;
        quint32 value;
        bool operator==(const Write& o) const { return address == o.address && value == o.value; }
    };

    std::vector<Write> writes() const;
    std::vector<Write> writesTo(quint16 address) const;
    int opens() const { return m_opens; }
    int closes() const { return m_closes; }
    int totalPolls() const { return m_totalPolls; }
    int polls() const { return m_polls; }
    quint32 reg(quint16 address) const;
    void setReg(quint16 address, quint32 value);
    void clearAckWord();

    std::function<void(FakeFpga&, int poll)> onPoll;
    // Reads answer an error and store nothing, as with no FPGA behind the link.
    std::atomic_bool readsFail{false};
    QSemaphore linkClosed;

    // Used by the link.
    void opened();
    void closed();
    void write(quint16 address, quint32 value);
    quint32 read(quint16 address);

private:
    mutable QMutex m_mutex;
    std::vector<Write> m_writes;
    std::map<quint16, quint32> m_registers;
    std::atomic<int> m_opens{0};
    std::atomic<int> m_closes{0};
    std::atomic<int> m_polls{0};
    std::atomic<int> m_totalPolls{0};
};

class FakeAccess : public NxAcquisition::NxFpgaAccess {
public:
    explicit FakeAccess(std::shared_ptr<FakeFpga> fpga) : m_fpga(std::move(fpga)) {}
    std::unique_ptr<NxAcquisition::NxFpgaLink> open() override;

private:
    std::shared_ptr<FakeFpga> m_fpga;
};

// Time moves only when the writer sleeps.
class FakeClock : public NxAcquisition::NxAcqClock {
public:
    TimePoint now() const override { return TimePoint(std::chrono::microseconds(m_us.load())); }
    void sleepFor(std::chrono::microseconds d) override { m_us += d.count(); }
    std::chrono::microseconds elapsed() const { return std::chrono::microseconds(m_us.load()); }

private:
    std::atomic<long long> m_us{1000000};
};

} // namespace NxTest
