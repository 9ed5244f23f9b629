#include "Acquisition/nxacqmeasurethread.h"

#include "Acquisition/nxstatusrec.h"
#include "Common/nxacquisitionrequest.h"
#include "Common/nxdisplayid.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "ConfigurationEnums/nxenergyunit.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxshutdowntype.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "WriterReaderStorage/nxstoragemsg.h"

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
    qRegisterMetaType<NxView::NxDisp::NxDisplayId>("NxView::NxDisp::NxDisplayId");
    qRegisterMetaType<NxView::NxDisp::NxDisplayId>("NxDisplayId");
    qRegisterMetaType<NxCtx::NxAcquisitionRequest>("NxCtx::NxAcquisitionRequest");
    qRegisterMetaType<NxCtx::NxAcquisitionRequest>("NxAcquisitionRequest");
    qRegisterMetaType<NxConf::NxStopType>("NxConf::NxStopType");
    qRegisterMetaType<NxConf::NxStopType>("NxStopType");
    qRegisterMetaType<NxConf::NxEnergyUnit>("NxConf::NxEnergyUnit");
    qRegisterMetaType<NxConf::NxHarmRatiosRef>("NxConf::NxHarmRatiosRef");
    qRegisterMetaType<NxConf::NxAlarmParameters>("NxConf::NxAlarmParameters");
    qRegisterMetaType<Nx::NxTimeSpec>("Nx::NxTimeSpec");
    qRegisterMetaType<Nx::NxTimeSpec>("Nx::nxtimestamp");
    qRegisterMetaType<NxAcquisition::NxStatusRec>("NxAcquisition::NxStatusRec");
    qRegisterMetaType<NxWriterReaderStorage::NxStorageMsgValue>("NxWriterReaderStorage::NxStorageMsgValue");
    g_semSyncAcqMeasure.release();
    exec();
}

} // namespace NxAcquisition
