#include "nxacqmeasurethread.h"

#include "nxshutdowntype.h"

#include <QMetaType>

QSemaphore g_semSyncAcqMeasure(0);

namespace NxAcquisition {

namespace {
constexpr int MEASURE_THREAD_LINUX_LEVEL = 15;
}

NxAcqMeasureThread::NxAcqMeasureThread(NxAcqMeasure* measure, QObject* parent)
    : Nx::NxThread(parent), m_measure(measure)
{
    // Named before it starts, so that the system shows the name too.
    setObjectName(QStringLiteral("nxAcqMeasureThread"));
    start(QThread::TimeCriticalPriority);
}

NxAcqMeasureThread::~NxAcqMeasureThread() = default;

void NxAcqMeasureThread::run()
{
    Nx::NxThread::setPriorityLinux(MEASURE_THREAD_LINUX_LEVEL);
    // What the queued connections of the measurement side carry.
    qRegisterMetaType<QThread*>("QThread*");
    qRegisterMetaType<NxControler::NxShutdownType>("NxControler::NxShutdownType");
    qRegisterMetaType<NxControler::NxShutdownType>("NxShutdownType");
    qRegisterMetaType<unsigned char>("uint8_t");
    qRegisterMetaType<unsigned short>("uint16_t");
    qRegisterMetaType<unsigned int>("uint32_t");
    g_semSyncAcqMeasure.release();
    exec();
}

} // namespace NxAcquisition
