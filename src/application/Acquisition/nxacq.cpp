#include "Acquisition/nxacq.h"

#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"
#include "nxsocacq.h"

#include <QThread>

namespace NxAcquisition {

uint16_t debuglastFrameId = 0;

namespace {

const auto acqLogger = NX_LOGGER("NxAcq");

struct NxAcqPool {
    uint16_t frameType;
    unsigned int size;
    unsigned int count;
    const char* token;
};

// One pool per frame type, asked in this order; types 24 to 26 get none.
const NxAcqPool tc_c_acqPools[] = {
    {0, 111312, 18, "FRAME0A"}, {1, 111312, 18, "FRAME0B"}, {2, 111312, 18, "FRAME0C"},
    {3, 74288, 18, "FRAME0D"},  {4, 32612, 14, "FRAME1"},   {5, 464, 13, "FRAME2"},
    {6, 32644, 7, "FRAME3"},    {7, 18512, 8, "FRAME4"},    {8, 50008, 12, "FRAME5"},
    {9, 50008, 12, "FRAME6"},   {10, 50008, 4, "FRAME7"},   {11, 50008, 2, "FRAME8"},
    {12, 50008, 2, "FRAME9"},   {13, 50008, 2, "FRAME10"},  {14, 50008, 2, "FRAME11"},
    {15, 50008, 2, "FRAME12"},  {20, 51064, 2, "FRAME16"},  {21, 51064, 2, "FRAME17"},
    {19, 5680, 17, "FRAME1B"},  {22, 112, 2, "FRAME10s"},   {23, 112, 3, "FRAME150PowerFreq"},
    {16, 1224, 19, "FRAME13"},  {17, 472, 10, "FRAME14"},   {18, 65704, 11, "FRAME15"}};

quintptr acqThreadId()
{
    return reinterpret_cast<quintptr>(QThread::currentThreadId());
}

} // namespace

NxAcq::NxAcq(int fdDev, int fdMq, QObject* parent) : QObject(parent), m_fdDev(fdDev), m_fdMq(fdMq) {}

NxAcq::~NxAcq()
{
    if (m_soc) {
        m_soc->stopAcq();
        m_soc.reset();
    }
}

void NxAcq::logError(std::string const& line)
{
    NX_ERROR(acqLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

int NxAcq::init()
{
    return initSocSdma();
}

int NxAcq::initSocSdma()
{
    m_soc = std::make_unique<NxSocAcq>();
    bool ok = true;
    if (m_soc->init() != 0) {
        logError(fmt::format("func {},thread ID {} driver soc sdma open failed", Q_FUNC_INFO, acqThreadId()));
        ok = false;
    }
    for (size_t i = 0; ok && i < sizeof(tc_c_acqPools) / sizeof(tc_c_acqPools[0]); ++i) {
        const NxAcqPool& pool = tc_c_acqPools[i];
        if (m_soc->allocBuffer(frametype(pool.frameType + 1), pool.size, pool.count) < 0) {
            logError(
                fmt::format("func {},thread ID {} failed allocation soc {}", Q_FUNC_INFO, acqThreadId(), pool.token));
            ok = false;
        }
    }
    if (ok) {
        m_fdDev = m_soc->getFileDesc();
        if (m_fdDev < 0) {
            logError(fmt::format("func {},thread ID {} failed descriptor", Q_FUNC_INFO, acqThreadId()));
            ok = false;
        }
    }
    if (!ok) {
        m_soc.reset();
        return -1;
    }
    return 0;
}

void NxAcq::run()
{
    if (m_soc)
        m_soc->startAcq();
    emit nxAcqready();
}

void* NxAcq::get_frame_data(uint16_t* type)
{
    frametype socType = 0;
    unsigned short* data = nullptr;
    const int rc = m_soc ? m_soc->getFrame(&socType, &data) : -1;
    *type = uint16_t(socType - 1);
    if (rc < 0) {
        logError(
            fmt::format("func {},thread ID {} error read dev soc sdma with ret {}", Q_FUNC_INFO, acqThreadId(), rc));
        return nullptr;
    }
    emit nxAcqFrame(data, int(*type));
    return data;
}

void NxAcq::release_frame(uint16_t type)
{
    if (m_soc)
        m_soc->releaseFrame(frametype(type + 1));
}

void NxAcq::stopAcq()
{
    if (m_soc)
        m_soc->stopAcq();
}

} // namespace NxAcquisition
