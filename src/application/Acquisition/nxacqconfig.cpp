#include "nxacqconfig.h"

#include "nxlog.h"
#include "nxsocfpgaaccess.h"
#include "nxsocmanager.h"

#include "nxboardrev.h"

#include <string>

namespace NxAcquisition {

namespace {

const auto logger = NX_LOGGER("NxAcqConfig");

// Identifiers first..last at consecutive addresses from address; acknowledge bits
// consecutive from ackBit, or none (-1).
struct Run {
    int first;
    int last;
    quint16 address;
    qint16 ackBit;
};

constexpr Run tc_c_registerRuns[] = {
    {0, 3, 0x004, -1},     {4, 4, 0x100, -1},     {5, 5, 0x101, 0},      {6, 6, 0x102, -1},
    {7, 7, 0x103, 1},      {8, 8, 0x104, -1},     {9, 9, 0x106, 2},      {10, 10, 0x107, -1},
    {11, 11, 0x108, 100},  {12, 12, 0x202, 3},    {13, 13, 0x207, -1},   {14, 17, 0x300, -1},
    {18, 30, 0x304, 4},    {31, 34, 0x311, -1},   {35, 38, 0x324, 102},  {39, 47, 0x400, 17},
    {48, 49, 0x409, -1},   {50, 55, 0x500, 26},   {56, 56, 0x506, -1},   {57, 57, 0x507, 127},
    {58, 58, 0x509, 101},  {59, 63, 0x600, -1},   {64, 65, 0x700, 32},   {66, 67, 0x702, -1},
    {68, 109, 0x800, -1},  {110, 110, 0x845, 62}, {111, 115, 0x850, -1}, {116, 143, 0x880, 34},
    {144, 154, 0x900, 65}, {155, 155, 0x90B, -1}, {156, 170, 0xA00, 76}, {171, 171, 0xA0F, -1},
    {172, 173, 0xA10, 91}, {174, 175, 0xA12, -1}, {176, 179, 0xA17, 96}, {180, 182, 0xB00, -1},
    {183, 183, 0xC00, -1}, {184, 185, 0xC01, 93}, {186, 186, 0xD05, -1}, {187, 187, 0x0BA, -1},
    {188, 188, 0xD06, -1}, {189, 207, 0xE00, -1}, {208, 227, 0xE40, -1}, {228, 231, 0xF00, -1},
};

constexpr std::array<TNxRegisterIdent, NB_REGISTER_IDENTS> buildTable()
{
    std::array<TNxRegisterIdent, NB_REGISTER_IDENTS> table{};
    int next = 0;
    for (const Run& run : tc_c_registerRuns) {
        if (run.first != next)
            throw "register runs must follow each other"; // fails the constant evaluation
        for (int id = run.first; id <= run.last; ++id) {
            const int k = id - run.first;
            table[id] = {quint16(run.address + k), qint16(run.ackBit < 0 ? -1 : run.ackBit + k)};
        }
        next = run.last + 1;
    }
    if (next != NB_REGISTER_IDENTS)
        throw "register runs must cover every identifier";
    return table;
}

// The acknowledge word lives in the registers at addresses 4 to 7.
constexpr quint16 ACK_WORD_ADDRESS = 4;

std::string describe(const AckWord& ack)
{
    return fmt::format("{:08x} {:08x} {:08x} {:08x}", ack[0], ack[1], ack[2], ack[3]);
}

} // namespace

constexpr std::array<TNxRegisterIdent, NB_REGISTER_IDENTS> tc_c_registerIdent = buildTable();
const std::array<TNxRegisterIdent, NB_REGISTER_IDENTS> to_g_registerIdent = tc_c_registerIdent;

NxAcqConfig::NxAcqConfig() : NxAcqConfig(std::make_unique<NxSocFpgaAccess>(), NxAcqClock::system(), Handshake{}) {}

NxAcqConfig::NxAcqConfig(std::unique_ptr<NxFpgaAccess> access, std::shared_ptr<NxAcqClock> clock,
                         Handshake handshake)
    : QThread(nullptr), m_access(std::move(access)), m_clock(std::move(clock)), m_handshake(handshake)
{
    if (m_handshake.pollsPerCycle < 1)
        m_handshake.pollsPerCycle = 1;
    NxBoardRev boardRev;
    boardRev.getRevision(DEVICE_SOM, &m_boardRevision);
}

NxAcqConfig::~NxAcqConfig()
{
    stop();
    wait();
}

bool NxAcqConfig::checkIdentifier(quint16 identifier)
{
    if (identifier < NB_REGISTER_IDENTS)
        return true;
    NX_ERROR(logger, "register identifier {} does not exist, write dropped", identifier);
    return false;
}

void NxAcqConfig::writeRegistersToFpga()
{
    QMutexLocker work(&m_workMutex);
    {
        QMutexLocker pending(&m_pendingMutex);
        for (auto& item : m_pendingQueue)
            m_workQueue.push_back(std::move(item));
        m_pendingQueue.clear();
    }
    m_workReady = true;
    m_workCondition.wakeOne();
}

void NxAcqConfig::stop()
{
    QMutexLocker work(&m_workMutex);
    m_stop = true;
    m_workCondition.wakeAll();
}

int NxAcqConfig::readRegisterFromFpga(unsigned short identifier, unsigned int* value)
{
    if (identifier >= NB_REGISTER_IDENTS) {
        NX_ERROR(logger, "register identifier {} does not exist, nothing read", identifier);
        return -1;
    }
    NxSocManager manager;
    manager.initSPI();
    unsigned int word = 0;
    const int rc = NxSocManager::getSoCRegister(to_g_registerIdent[identifier].address, &word);
    if (value)
        *value = word;
    return rc;
}

int NxAcqConfig::getRegisterIdentFromAddress(quint32 address)
{
    for (int id = 0; id < NB_REGISTER_IDENTS; ++id)
        if (to_g_registerIdent[id].address == address)
            return id;
    return -1;
}

NxAcqConfig::Queue NxAcqConfig::takeCommitted()
{
    Queue batch;
    QMutexLocker work(&m_workMutex);
    m_workReady = false;
    batch.swap(m_workQueue);
    return batch;
}

NxAcqConfig::BatchResult NxAcqConfig::writeCommittedBatch()
{
    Queue batch = takeCommitted();
    return writeBatch(batch);
}

void NxAcqConfig::run()
{
    for (;;) {
        Queue batch;
        {
            QMutexLocker work(&m_workMutex);
            while (!m_stop && !m_workReady)
                m_workCondition.wait(&m_workMutex);
            if (m_stop)
                return;
            m_workReady = false;
            batch.swap(m_workQueue);
        }
        writeBatch(batch);
    }
}

NxAcqConfig::BatchResult NxAcqConfig::writeBatch(Queue& batch)
{
    // One link and one SPI initialisation per batch, one handshake for all its registers.
    QMutexLocker serial(&m_batchMutex);
    const std::unique_ptr<NxFpgaLink> link = m_access->open();
    AckWord ack;
    for (const auto& item : batch) {
        const TNxRegisterIdent& entry = to_g_registerIdent[item->identifier()];
        link->setRegister(entry.address, item->getData());
        ack.setAckBit(entry.ackBit);
    }
    if (ack.isZero())
        return BatchResult::NothingToAcknowledge;
    return acknowledge(*link, ack, batch);
}

NxAcqConfig::BatchResult NxAcqConfig::acknowledge(NxFpgaLink& link, AckWord& ack, const Queue& batch)
{
    const auto deadline = m_clock->now() + m_handshake.batchTimeout;
    for (;;) {
        // Write the bits still set; the first time, every bit of the batch.
        for (quint16 i = 0; i < AckWord::NB_WORDS; ++i)
            link.setRegister(ACK_WORD_ADDRESS + i, ack[i]);
        for (int poll = 0; poll < m_handshake.pollsPerCycle; ++poll) {
            m_clock->sleepFor(m_handshake.pollInterval);
            for (quint16 i = 0; i < AckWord::NB_WORDS; ++i) {
                quint32 word = 0;
                // An unreadable word is not an acknowledged one.
                if (link.getRegister(ACK_WORD_ADDRESS + i, &word) == 0)
                    ack[i] = word;
            }
            if (ack.isZero())
                return BatchResult::Acknowledged;
            if (m_stop) {
                NX_WARN(logger, "stopped while waiting for the acknowledgement of {} registers", batch.size());
                return BatchResult::Stopped;
            }
            if (m_clock->now() >= deadline) {
                std::string ids;
                for (const auto& item : batch)
                    ids += fmt::format("{}{}", ids.empty() ? "" : " ", item->identifier());
                NX_ERROR(logger, "FPGA did not acknowledge within {} ms, batch dropped: registers {}, bits left {}",
                         m_handshake.batchTimeout.count(), ids, describe(ack));
                ++m_droppedBatches;
                return BatchResult::TimedOut;
            }
        }
    }
}

} // namespace NxAcquisition
