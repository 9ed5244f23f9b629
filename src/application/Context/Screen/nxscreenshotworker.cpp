#include "Context/Screen/nxscreenshotworker.h"
#include "Context/Screen/nxscreensource.h"

#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxlog.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Container/nxcontainer.h"
#include "Context/Screen/nxscreenshotdataring.h"
#include "Context/Screen/nxwritepngtomemory.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "nxhostpath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QMutexLocker>

#include <vector>

namespace NxCtx {

using NxWriterReaderStorage::NxStorageMsgValue;
using NxWriterReaderStorage::NxWriter;
using NxWriterReaderStorage::NxWriterIcp;
using NxWriterReaderStorage::NxWriterJson;

NxScreenshotWorker::NxScreenshotWorker(QObject* parent, NxScreenSource* window)
    : Nx::NxThread(parent), m_logger(NX_LOGGER("NxScreenshotWorker")), m_window(window),
      m_pngWriter(new NxWriter(2, true, false, this)), m_icpWriter(new NxWriterIcp(2, true, false, this)),
      m_jsonWriter(new NxWriterJson(2, true, false, this))
{
    qRegisterMetaType<NxWriterReaderStorage::NxStorageMsgValue>("NxWriterReaderStorage::NxStorageMsgValue");
    connect(m_pngWriter, &NxWriter::closeSync, this, &NxScreenshotWorker::slotPngFileWriteFinished);
    connect(m_icpWriter, &NxWriter::closeSync, this, &NxScreenshotWorker::slotFileWriteFinished);
    connect(m_jsonWriter, &NxWriter::closeSync, this, &NxScreenshotWorker::slotFileWriteFinished);
    for (NxWriter* writer : {m_pngWriter, static_cast<NxWriter*>(m_icpWriter), static_cast<NxWriter*>(m_jsonWriter)})
        connect(writer, &NxWriter::errorWriter, this, &NxScreenshotWorker::slotWriterError);
}

NxScreenshotWorker::~NxScreenshotWorker() = default;

void NxScreenshotWorker::setPngFileParams(NxScreenshotDataRing* ring, QString const& saveFolder,
                                          QString const& displayName)
{
    m_ring = ring;
    m_saveFolder = saveFolder;
    m_displayName = displayName;
    QMutexLocker lock(&m_mutex);
    m_aborted = false;
}

void NxScreenshotWorker::convertBgraToRgba(uint32_t* pixels, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t v = pixels[i];
        pixels[i] = ((v >> 16) & 0xffu) | ((v & 0xffu) << 16) | (v & 0xff00ff00u);
    }
}

void NxScreenshotWorker::slotPngFileWriteFinished(QString)
{
    QMutexLocker lock(&m_mutex);
    if (!m_fileFailed && !m_aborted) {
        m_continue = true;
        m_ring->removeLastImage();
    }
    fileDone();
}

void NxScreenshotWorker::slotFileWriteFinished(QString)
{
    QMutexLocker lock(&m_mutex);
    if (!m_fileFailed && !m_aborted)
        m_continue = true;
    fileDone();
}

void NxScreenshotWorker::slotWriterError(QString name, NxStorageMsgValue code)
{
    NX_ERROR(m_logger, "screenshot file {} not written (request {})", name, int(code));
    QMutexLocker lock(&m_mutex);
    m_fileFailed = true;
    m_continue = false;
    if (m_ring != nullptr)
        m_ring->reset();
    // The bytes stay in use until the file's last request is answered.
    if (code == NxWriterReaderStorage::CLOSE_WRITE)
        fileDone();
}

void NxScreenshotWorker::slotAbortWorker()
{
    QMutexLocker lock(&m_mutex);
    m_continue = false;
    m_aborted = true;
    if (m_ring != nullptr)
        m_ring->reset();
    m_wait.wakeAll();
}

// Under the mutex.
void NxScreenshotWorker::fileDone()
{
    m_filePending = false;
    m_wait.wakeAll();
}

bool NxScreenshotWorker::finishPendingFile(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (!m_filePending)
                return true;
        }
        if (clock.elapsed() > milliseconds)
            return false;
        for (QObject* writer : {static_cast<QObject*>(m_pngWriter), static_cast<QObject*>(m_icpWriter),
                                static_cast<QObject*>(m_jsonWriter)})
            QCoreApplication::sendPostedEvents(writer);
        QThread::msleep(2);
    }
}

bool NxScreenshotWorker::writeFile(std::function<void()> const& queue)
{
    QMutexLocker lock(&m_mutex);
    if (m_aborted)
        return false;
    // Queued under the mutex: the answer cannot come before the wait.
    m_filePending = true;
    m_fileFailed = false;
    queue();
    while (m_filePending && !m_aborted)
        m_wait.wait(&m_mutex);
    return !m_aborted;
}

bool NxScreenshotWorker::continuing()
{
    QMutexLocker lock(&m_mutex);
    return m_continue && !m_aborted;
}

void NxScreenshotWorker::writeJson(QString const& path)
{
    writeFile([&] {
        m_jsonWriter->open(path, false, false, true);
        m_jsonWriter->write(path);
        m_jsonWriter->close(path);
    });
}

void NxScreenshotWorker::run()
{
    setPriorityLinux(LINUX_PRIORITY);
    {
        QMutexLocker lock(&m_mutex);
        m_continue = false;
    }
    if (m_ring == nullptr) {
        emit signalWorkerEnd(false);
        return;
    }
    if (!m_ring->isEmpty())
        m_reference = m_ring->getTimeSpec();

    std::vector<uint8_t> png;
    while (!m_ring->isEmpty()) {
        const Nx::NxTimeSpec age = m_reference - m_ring->getTimeSpec();
        const QString path = QStringLiteral("%1/%2-%3s%4.png")
                                 .arg(m_saveFolder, m_displayName)
                                 .arg(age.toSeconds())
                                 .arg(age.toMilliSeconds() / 100);
        uint32_t* pixels = m_ring->getScreenshot();
        convertBgraToRgba(pixels, NxScreenshotData::PIXELS);
        if (!WritePngToMemory(NxScreenshotData::WIDTH, NxScreenshotData::HEIGHT,
                              reinterpret_cast<uint8_t const*>(pixels), png)) {
            NX_ERROR(m_logger, "screenshot {} not encoded: the save stops", path);
            QMutexLocker lock(&m_mutex);
            m_continue = false;
            m_ring->reset();
            break;
        }
        m_pngContainer.fromRawData(png.data(), static_cast<unsigned int>(png.size()));
        const bool written = writeFile([&] {
            m_pngWriter->open(path, png.size(), false, false, true);
            m_pngWriter->write(path, &m_pngContainer);
            m_pngWriter->close(path);
        });
        if (!written)
            break;
    }
    m_pngContainer.fromRawData(nullptr, 0);
    std::vector<uint8_t>().swap(png);

    const QString base = m_saveFolder + QLatin1Char('/') + m_displayName;
    const auto writeMarker = [this](QString const& path) {
        writeFile([&] {
            m_icpWriter->open(path, false, false, true);
            m_icpWriter->write(path);
            m_icpWriter->close(path);
        });
    };
    if (continuing())
        writeMarker(base + QStringLiteral(".icp"));
    if (continuing()) {
        NxConf::NxConfSsiSerializer identity;
        m_jsonWriter->buildSerializer(&identity);
        writeJson(base + QStringLiteral(".ssi"));
    }
    if (continuing()) {
        // The card leaves the instrument: no network, relay, e-mail or lock section.
        QJsonObject profile;
        NxConf::NxConfUserProfilSerializer().write(profile);
        NxConf::NxConfUserProfilSerializer::removeOptionalParameters(profile);
        m_jsonWriter->writeDataInContainer(profile);
        writeJson(base + QStringLiteral(".up"));
    }
    if (continuing()) {
        if (const std::shared_ptr<NxAcquisition::NxSnapshotData> snapshot = NxAcquisition::snapshotData()) {
            m_jsonWriter->buildSerializer(snapshot.get());
            writeJson(base + QStringLiteral(".rtd"));
        } else {
            NX_WARN(m_logger, "no latest frames to save beside {}", base);
        }
    }
    if (continuing() && m_window != nullptr) {
        if (NxContainer::NxContainer* shown = m_window->displayedContainer()) {
            m_jsonWriter->buildSerializer(shown);
            m_window->giveBackDisplayedContainer(shown);
            writeJson(base + QStringLiteral(".dd"));
        }
    }
    if (continuing()) {
        const QString marker =
            m_saveFolder.left(m_saveFolder.lastIndexOf(QLatin1Char('/'))) + QStringLiteral("/Photograph.icp");
        if (!QFileInfo::exists(NxPlatform::hostPath(marker)))
            writeMarker(marker);
    }
    emit signalWorkerEnd(continuing());
}

} // namespace NxCtx
