#pragma once

#include "Common/nxthread.h"
#include "Common/nxtimestamp.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <cstdint>
#include <functional>

#include <log4cplus/logger.h>

namespace NxWriterReaderStorage {
class NxWriter;
class NxWriterIcp;
class NxWriterJson;
} // namespace NxWriterReaderStorage

namespace NxCtx {

class NxScreenSource;

class NxScreenshotDataRing;

// The save side of the screenshots, one run per save: every capture of the ring as a PNG
// file, newest first, then the companion documents, one file at a time through the
// storage thread. The object lives in the GUI thread, where its writers receive their
// completions; run() waits for each file's close before it goes on.
class NxScreenshotWorker : public Nx::NxThread {
    Q_OBJECT
public:
    static constexpr int LINUX_PRIORITY = 9;

    NxScreenshotWorker(QObject* parent, NxScreenSource* window);
    ~NxScreenshotWorker() override;

    void setPngFileParams(NxScreenshotDataRing* ring, QString const& saveFolder, QString const& displayName);

    // Blue and red change places in every pixel; green and alpha stay.
    static void convertBgraToRgba(uint32_t* pixels, int count);

    // After an abort, lets the storage thread answer the file still in flight (GUI thread,
    // worker thread ended): its buffers must outlive it. False when none came in time.
    bool finishPendingFile(int milliseconds);

public slots:
    // The file of a PNG closed: that capture leaves the ring.
    void slotPngFileWriteFinished(QString name);
    void slotFileWriteFinished(QString name);
    // Ends the save: every capture dropped, run() woken, no further file queued.
    void slotAbortWorker();

signals:
    void signalWorkerEnd(bool result);

protected:
    void run() override;

private slots:
    void slotWriterError(QString name, NxWriterReaderStorage::NxStorageMsgValue code);

private:
    // Queues one file's open, write and close under the mutex and waits for the close's
    // answer; false when the save was aborted.
    bool writeFile(std::function<void()> const& queue);
    bool continuing();
    void writeJson(QString const& path);
    void fileDone();

    log4cplus::Logger m_logger;
    NxScreenSource* m_window;
    NxScreenshotDataRing* m_ring = nullptr;
    NxWriterReaderStorage::NxWriter* m_pngWriter;
    NxWriterReaderStorage::NxWriterIcp* m_icpWriter;
    NxWriterReaderStorage::NxWriterJson* m_jsonWriter;
    NxWriterReaderStorage::NxContainerStorage m_pngContainer;
    QString m_saveFolder;
    QString m_displayName;
    Nx::NxTimeSpec m_reference;
    QMutex m_mutex;
    QWaitCondition m_wait;
    bool m_continue = false;
    bool m_aborted = false;
    // The file being written: its close not answered yet, and whether a request failed.
    bool m_filePending = false;
    bool m_fileFailed = false;
};

} // namespace NxCtx
