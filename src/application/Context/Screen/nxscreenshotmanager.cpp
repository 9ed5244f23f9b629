#include "Context/Screen/nxscreenshotmanager.h"

#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxconfssi.h"
#include "Context/Screen/nxscreenshotdataring.h"
#include "Context/Screen/nxscreenshotworker.h"
#include "FileSystem/nxfilesystem.h"
#include "nxhostpath.h"

namespace NxCtx {

namespace {

// Long enough for the storage thread to finish one file of a few hundred kilobytes.
constexpr int tc_c_screenshotPendingFileMs = 5000;

} // namespace

NxScreenshotManager::NxScreenshotManager(NxScreenSource* window, QObject* parent, QString const& frameBufferPath)
    : QObject(parent), m_logger(NX_LOGGER("NxScreenshotManager")), m_window(window),
      m_windowObject(window ? window->screenObject() : nullptr),
      m_ring(std::make_unique<NxScreenshotDataRing>()), m_worker(new NxScreenshotWorker(this, window)),
      m_frameBuffer(frameBufferPath.toStdString())
{
    uint16_t model = 0;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        model = configuration->ssi(false)->instrumentModel();
    }
    m_photoFolder = QStringLiteral("/tmp/SD/%1/Photograph").arg(model, 0, 16);
    if (m_windowObject != nullptr
        && !connect(m_windowObject, SIGNAL(displayUpdated(NxView::NxDisp::NxDisplayId, Nx::NxTimeSpec)), this,
                    SLOT(slotCaptureFrameBuffer(NxView::NxDisp::NxDisplayId, Nx::NxTimeSpec)), Qt::DirectConnection))
        NX_ERROR(m_logger, "the window announces no refresh: no picture is kept");
    connect(m_worker, &NxScreenshotWorker::signalWorkerEnd, this, &NxScreenshotManager::slotWorkerEnd,
            Qt::QueuedConnection);
}

NxScreenshotManager::~NxScreenshotManager()
{
    disconnect(m_worker, nullptr, this, nullptr);
    // Without the abort a worker waiting for a completion would wait for ever: the
    // completions come through this thread's event loop.
    m_worker->slotAbortWorker();
    m_worker->wait();
    if (!m_worker->finishPendingFile(tc_c_screenshotPendingFileMs))
        NX_ERROR(m_logger, "a screenshot file was still being written at the end");
    if (m_busy) {
        if (mainWindow() != nullptr)
            mainWindow()->freezeDisplay(false);
        if (m_lockedSnapshot != nullptr)
            m_lockedSnapshot->access(NxAcquisition::ACCESS_UNLOCK);
    }
    delete m_worker;
}

void NxScreenshotManager::slotCaptureFrameBuffer(NxView::NxDisp::NxDisplayId id, Nx::NxTimeSpec time)
{
    if (m_busy)
        return;
    if (id != m_ring->getDisplayId() || time == Nx::DEFAULT_TIME) {
        m_ring->reset();
        m_ring->setDisplayId(id);
        return;
    }
    if (time == m_ring->getTimeSpec())
        m_ring->removeLastImage();
    uint32_t* pixels = m_ring->incrementImageIndex(time);
    // A picture not read whole is not the screen: it is not kept.
    if (!m_frameBuffer.read(pixels)) {
        NX_WARN(m_logger, "the frame buffer {} could not be read: capture dropped", m_frameBuffer.path());
        m_ring->removeLastImage();
    }
}

void NxScreenshotManager::formatAndSavePngFiles()
{
    if (m_ring->isEmpty() && mainWindow() != nullptr && mainWindow()->shownDisplayId() != NxView::NxDisp::DISPLAY_NONE)
        slotCaptureFrameBuffer(mainWindow()->shownDisplayId(), Nx::NxAdvancedTimeSpec::CurrentDateToTimespec());
    if (m_busy)
        return;
    m_busy = true;

    m_lockedSnapshot = NxAcquisition::snapshotData();
    if (m_lockedSnapshot != nullptr)
        m_lockedSnapshot->access(NxAcquisition::ACCESS_LOCK);
    if (mainWindow() != nullptr)
        mainWindow()->freezeDisplay(true);

    QString zone;
    bool daylightSaving = false;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        zone = configuration->dateTime(false)->timeZone();
        daylightSaving = configuration->dateTime(false)->daylightSavingTime();
    }
    Nx::NxAdvancedTimeSpec newest(m_ring->getTimeSpec());
    newest.setNDigitsInSubSecondField(1);
    m_saveFolder = m_photoFolder + QLatin1Char('/') + newest.toString(zone, daylightSaving);
    m_displayName = QString::fromLatin1(NxView::NxDisp::getModeName(m_ring->getDisplayId()));

    NxFileSystem::NxFileSystem files;
    if (m_ring->isEmpty()) {
        NX_WARN(m_logger, "no screen picture to save");
        slotWorkerEnd(false);
        return;
    }
    if (!files.isMounted(STORAGE_SD) || files.isDeviceWriteProtected(STORAGE_SD) ||
        NxFileSystem::NxFileSystem::mkdir_r(NxPlatform::hostPath(m_saveFolder), 0775) != 0) {
        NX_ERROR(m_logger, "no screenshot: the card is missing, protected or {} cannot be made", m_saveFolder);
        slotWorkerEnd(false);
        return;
    }
    m_worker->setPngFileParams(m_ring.get(), m_saveFolder, m_displayName);
    m_worker->start(QThread::LowestPriority);
}

void NxScreenshotManager::slotWorkerEnd(bool result)
{
    // The worker has emitted its last signal; let its thread end before the next start.
    m_worker->wait();
    m_busy = false;
    emit signalAllFilesWrited(result);
    if (mainWindow() != nullptr)
        mainWindow()->freezeDisplay(false);
    if (m_lockedSnapshot != nullptr) {
        m_lockedSnapshot->access(NxAcquisition::ACCESS_UNLOCK);
        m_lockedSnapshot = nullptr;
    }
}

} // namespace NxCtx
