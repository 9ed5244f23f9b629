/*
 * Plays the FPGA behind the acquisition link: every link opened through FakeAccess passes its
 * register traffic to one shared FakeFpga, which keeps the current values and a log of the writes.
 * Opening a link restarts its poll count, and destroying it releases linkClosed, so a test can
 * wait for the close.
 */
#include "nxfakefpga.h"

namespace NxTest {

namespace {
class FakeLink : public NxAcquisition::NxFpgaLink {
public:
    explicit FakeLink(std::shared_ptr<FakeFpga> fpga) : m_fpga(std::move(fpga)) { m_fpga->opened(); }
    ~FakeLink() override { m_fpga->closed(); }
    int setRegister(quint16 address, quint32 value) override
    {
        m_fpga->write(address, value);
        return 0;
    }
    int getRegister(quint16 address, quint32* value) override
    {
        const quint32 v = m_fpga->read(address);
        // Tested after the read, so a failing poll is still counted and onPoll still runs, and may
        // itself switch the failure on.
        if (m_fpga->readsFail)
            return -1;
        *value = v;
        return 0;
    }

private:
    std::shared_ptr<FakeFpga> m_fpga;
};
} // namespace

std::unique_ptr<NxAcquisition::NxFpgaLink> FakeAccess::open() { return std::make_unique<FakeLink>(m_fpga); }

std::vector<FakeFpga::Write> FakeFpga::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

std::vector<FakeFpga::Write> FakeFpga::writesTo(quint16 address) const
{
    std::vector<Write> out;
    for (const Write& w : writes())
        if (w.address == address)
            out.push_back(w);
    return out;
}

quint32 FakeFpga::reg(quint16 address) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_registers.find(address);
    // A register nobody has set reads as 0, and find() adds no entry for it.
    return it == m_registers.end() ? 0 : it->second;
}

void FakeFpga::setReg(quint16 address, quint32 value)
{
    QMutexLocker lock(&m_mutex);
    m_registers[address] = value;
}

void FakeFpga::clearAckWord()
{
    for (quint16 a = 4; a <= 7; ++a)
        setReg(a, 0);
}

void FakeFpga::opened()
{
    m_polls = 0;
    ++m_opens;
}

void FakeFpga::closed()
{
    ++m_closes;
    linkClosed.release();
}

void FakeFpga::write(quint16 address, quint32 value)
{
    QMutexLocker lock(&m_mutex);
    m_writes.push_back({address, value});
    m_registers[address] = value;
}

quint32 FakeFpga::read(quint16 address)
{
    // The mutex must not be held here: onPoll may call setReg() or clearAckWord(), which lock it,
    // and a QMutex is not recursive by default. reg() comes last, so the poll returns what onPoll
    // has just set.
    if (address == 4) {
        const int poll = ++m_polls;
        ++m_totalPolls;
        if (onPoll)
            onPoll(*this, poll);
    }
    return reg(address);
}

} // namespace NxTest
