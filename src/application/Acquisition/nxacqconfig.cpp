#include "Acquisition/nxacqconfig.h"

#include "Acquisition/nxsocfpgaaccess.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "nxsocmanager.h"

#include "nxboardrev.h"

#include <string>

namespace NxAcquisition {

namespace {

const auto acqConfigLogger = NX_LOGGER("NxAcqConfig");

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
    NX_ERROR(acqConfigLogger, "register identifier {} does not exist, write dropped", identifier);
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
        NX_ERROR(acqConfigLogger, "register identifier {} does not exist, nothing read", identifier);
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
                NX_WARN(acqConfigLogger, "stopped while waiting for the acknowledgement of {} registers", batch.size());
                return BatchResult::Stopped;
            }
            if (m_clock->now() >= deadline) {
                std::string ids;
                for (const auto& item : batch)
                    ids += fmt::format("{}{}", ids.empty() ? "" : " ", item->identifier());
                NX_ERROR(acqConfigLogger, "FPGA did not acknowledge within {} ms, batch dropped: registers {}, bits left {}",
                         m_handshake.batchTimeout.count(), ids, describe(ack));
                ++m_droppedBatches;
                return BatchResult::TimedOut;
            }
        }
    }
}

} // namespace NxAcquisition

// ---- current sensors ----

namespace NxAcquisition {

namespace {

constexpr int NB_SENSOR_ROWS = 13;
constexpr int NB_CURRENT_INPUTS = 4;
constexpr quint32 NO_SENSOR_WORD = 0x03F003F0;
constexpr qint32 STATUS_NONE = 1;
constexpr qint32 STATUS_UNKNOWN = 2;
constexpr qint32 STATUS_KNOWN = 3;

// Index = sensor type - 1.
const quint32 tul_l_sensorIdent[NB_SENSOR_ROWS] = {0x03F003F0, 0x00B003F0, 0x00B000B0, 0x000000B0, 0x000003F0,
                                                   0x03A003F0, 0x00000000, 0x03F00000, 0x00B00000, 0x03F000B0,
                                                   0xFFFF02E0, 0xFFFF0290, 0x02E003F0};
const quint32 tul_l_sensorParam[NB_SENSOR_ROWS] = {0x000, 0x002, 0x002, 0x202, 0x002, 0x102, 0x012,
                                                   0x102, 0x102, 0x302, 0x10A, 0x10A, 0x002};
const float tf_l_sensorScalingFactor[NB_SENSOR_ROWS] = {0.0f,          0.004086446f, 0.002043223f,  0.000102161146f,
                                                        0.02043223f,   0.0715128f,   0.0023077743f, 0.02043223f,
                                                        0.002043223f,  0.000102161146f, 0.002043223f, 0.00020432229f,
                                                        0.004086446f};
const float tf_l_sensorRatio[NB_SENSOR_ROWS] = {0, 0, 0, 2000, 0, 0, 0, 0, 0, 2000, 0, 0, 0};
const float tf_l_sensorMinThreshold[NB_SENSOR_ROWS] = {0.0f, 0.15f, 0.08f, 0.004f, 0.8f, 2.0f, 0.08f,
                                                       0.8f, 0.01f, 0.004f, 0.1f, 0.01f, 0.04f};
const quint32 tul_l_signalDetectThreshold[NB_SENSOR_ROWS] = {0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0, 0xD0,
                                                             0xD0, 0xD0, 0xD0, 0x300, 0x300, 0xD0};

// Per input: identification address, then the identifiers of the parameter word, ratio,
// scaling factor, minimum threshold and signal-detection threshold.
const quint16 to_l_sensorRegisters[NB_CURRENT_INPUTS][6] = {
    {0x300, 18, 22, 26, 35, 112}, {0x301, 19, 23, 27, 36, 113}, {0x302, 20, 24, 28, 37, 114}, {0x303, 21, 25, 29, 38, 115}};
const quint16 tus_l_sensorRegisters[NB_CURRENT_INPUTS] = {14, 15, 16, 17};

quint32 swapHalves(quint32 w) { return (w << 16) | (w >> 16); }

// Sensor type matching an identification word (types 13 down to 2), 0 when none does.
int identify(quint32 word)
{
    for (int row = NB_SENSOR_ROWS - 1; row >= 1; --row) {
        const quint32 ident = tul_l_sensorIdent[row];
        const bool match = (ident >> 16) == 0xFFFF ? (word & 0xFFFF) == (ident & 0xFFFF) : word == ident;
        if (match)
            return row + 1;
    }
    return 0;
}

struct SensorRegisters {
    quint32 param;
    float scaling;
    float ratio;
    float minThreshold;
    quint32 detectThreshold;
};

SensorRegisters rowOf(int type)
{
    const int row = (type >= 1 && type <= NB_SENSOR_ROWS) ? type - 1 : 0;
    return {tul_l_sensorParam[row], tf_l_sensorScalingFactor[row], tf_l_sensorRatio[row],
            tf_l_sensorMinThreshold[row], tul_l_signalDetectThreshold[row]};
}

} // namespace

void NxAcqConfig::readSensorsInfos(TSensorsInfos* infos)
{
    if (!infos)
        return;
    std::unique_ptr<NxFpgaLink> link = m_access->open();
    for (int i = 0; i < NB_CURRENT_INPUTS; ++i) {
        quint32 word = 0;
        const int rc = link ? link->getRegister(to_g_registerIdent[tus_l_sensorRegisters[i]].address, &word) : -1;
        if (rc != 0) {
            // A word never read must not pass for the flexible sensor's 0.
            NX_WARN(acqConfigLogger, "identification of current input {} unreadable ({})", i + 1, rc);
            infos[i] = {STATUS_UNKNOWN, 1};
            continue;
        }
        if (m_boardRevision <= 3)
            word = swapHalves(word);
        const int type = identify(word);
        infos[i] = type ? TSensorsInfos{STATUS_KNOWN, type} : TSensorsInfos{STATUS_NONE, 1};
    }
}

void NxAcqConfig::configureSensorsFromSetup(NxConf::NxConfiguration* configuration)
{
    queueSensorsFromSetup(configuration);
    writeRegistersToFpga();
}

void NxAcqConfig::queueSensorsFromSetup(NxConf::NxConfiguration* configuration)
{
    std::unique_ptr<NxFpgaLink> link = m_access->open();
    auto readRaw = [&link](quint16 address, quint32& word) {
        word = 0;
        return link && link->getRegister(address, &word) == 0;
    };

    NxConf::NxConfSensorsRatios* sensors = configuration ? configuration->sensorsRatios(false) : nullptr;
    NxConf::NxConfWaveform* waveform = configuration ? configuration->waveform(false) : nullptr;
    NxConf::NxConfHookUp* hookUp = configuration ? configuration->hookUp(false) : nullptr;

    // Three-wire systems: an input without its own sensor measures the sum of the other two.
    bool threeWire = false;
    std::array<quint32, 3> raw{};
    std::array<bool, 3> rawOk{};
    if (hookUp && hookUp->distributionSystem() == NxConf::DISTRIBUTION_3P_3W) {
        threeWire = true;
        for (int k = 0; k < 3; ++k)
            rawOk[size_t(k)] = readRaw(quint16(0x300 + k), raw[size_t(k)]);
    }

    for (int i = 0; i < NB_CURRENT_INPUTS; ++i) {
        const quint16* regs = to_l_sensorRegisters[i];
        SensorRegisters r{};
        if (sensors) {
            const auto input = uint8_t(i);
            if (sensors->sensorStatus(input) == NxConf::SENSOR_STATUS_UNKNOWN) {
                NX_WARN(acqConfigLogger, "current input {} unknown, its registers are kept", i + 1);
                continue;
            }
            const int type = int(sensors->sensorType(input));
            r = rowOf(type);
            const quint32 ident = tul_l_sensorIdent[(type >= 1 && type <= NB_SENSOR_ROWS) ? type - 1 : 0];
            if (type < 1 || type > NB_SENSOR_ROWS)
                NX_WARN(acqConfigLogger, "current input {}: sensor type {} unknown, programmed as no sensor", i + 1, type);
            if (sensors->sensorInversion(input))
                r.param |= 0x80;
            if (ident == 0x00000000) {
                r.param &= ~0x60u;
                switch (sensors->rangeFlex(input)) {
                case NxConf::RANGE_FLEX_100A:
                    r.param |= 0x60;
                    r.scaling = 0.0023077743f;
                    break;
                case NxConf::RANGE_FLEX_1KA:
                    r.param |= 0x40;
                    r.scaling = 0.023159483f;
                    r.minThreshold *= 10.0f;
                    break;
                case NxConf::RANGE_FLEX_10KA:
                    r.param |= 0x20;
                    r.scaling = 0.23173162f;
                    r.minThreshold *= 100.0f;
                    break;
                default:
                    break;
                }
            } else if (ident == 0x00B00000) {
                if (sensors->transducerKH70(input) == NxConf::KH70_10MV_PER_A) {
                    r.scaling = 0.002043223f;
                    r.minThreshold *= 10.0f;
                } else {
                    r.scaling = 0.00020432229f;
                }
            } else if (ident == 0x000000B0 || ident == 0x03F000B0) {
                const NxConf::NxCurrentRatio ratio = sensors->ratioA(input);
                r.ratio = ratio.secondary ? float(ratio.primary) / float(ratio.secondary) : 0.0f;
                r.minThreshold *= r.ratio;
            }
            if (waveform && waveform->dcCalcMethod() == NxConf::DC_CALC_AC_ONLY)
                r.param |= 0x100;
            if (threeWire && i < 3 && hookUp) {
                auto known = [&](int k) { return sensors->sensorStatus(uint8_t(k)) == NxConf::SENSOR_STATUS_KNOWN; };
                static const int wanted[3] = {NxConf::MISSING_CHANNEL_V1, NxConf::MISSING_CHANNEL_V2,
                                              NxConf::MISSING_CHANNEL_V3};
                const int a = (i + 1) % 3;
                const int b = (i + 2) % 3;
                if (int(hookUp->missingChannel().value()) == wanted[i] && !known(i) && known(a) && known(b) &&
                    rawOk[size_t(i)] && rawOk[size_t(a)] && rawOk[size_t(b)] && raw[size_t(i)] == NO_SENSOR_WORD &&
                    raw[size_t(a)] == raw[size_t(b)])
                    r.param = (r.param & ~0x7u) | 0x3u;
            }
        } else {
            quint32 word = 0;
            if (!readRaw(regs[0], word)) {
                NX_WARN(acqConfigLogger, "identification of current input {} unreadable, its registers are kept", i + 1);
                continue;
            }
            if (m_boardRevision <= 3)
                word = swapHalves(word);
            r = rowOf(identify(word) ? identify(word) : 1);
        }
        setRegisterInFifo<unsigned int>(regs[1], r.param);
        setRegisterInFifo<float>(regs[3], r.scaling);
        setRegisterInFifo<float>(regs[2], r.ratio);
        setRegisterInFifo<float>(regs[4], r.minThreshold);
        setRegisterInFifo<unsigned int>(regs[5], r.detectThreshold);
    }
}

} // namespace NxAcquisition
