#pragma once

#include "Common/nxdisplayid.h"
#include "Common/nxtimestamp.h"
#include "Context/Screen/nxscreensource.h"
#include "nxframebuffer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include <log4cplus/logger.h>

namespace NxAcquisition {
class NxSnapshotData;
}

namespace NxCtx {

class NxScreenshotDataRing;
class NxScreenshotWorker;

// The screenshots of the photo key. On every refresh of a live screen the frame buffer is
// copied into a ring of the last five pictures; a save writes them as PNG files with the
// identity, profile, latest frames and shown container beside them, in a folder of the
// card's photo folder named after the newest picture's time. GUI thread.
class NxScreenshotManager : public QObject {
    Q_OBJECT
public:
    // The frame buffer is the device's unless another path is given.
    explicit NxScreenshotManager(NxScreenSource* window, QObject* parent = nullptr,
                                 QString const& frameBufferPath = QString());
    // Ends a save in progress (its files so far stay) before the worker is joined.
    ~NxScreenshotManager() override;

    NxScreenSource* mainWindow() const { return m_windowObject ? m_window : nullptr; }
    // "/tmp/SD/<model in hexadecimal>/Photograph".
    QString photoFolder() const { return m_photoFolder; }

    // Starts a save; the end comes as signalAllFilesWrited. Ignored while one runs.
    void formatAndSavePngFiles();

public slots:
    void slotCaptureFrameBuffer(NxView::NxDisp::NxDisplayId id, Nx::NxTimeSpec time);
    void slotWorkerEnd(bool result);

signals:
    void signalAllFilesWrited(bool ok);

private:
    log4cplus::Logger m_logger;
    NxScreenSource* m_window;
    QPointer<QObject> m_windowObject;
    bool m_busy = false;
    std::unique_ptr<NxScreenshotDataRing> m_ring;
    NxScreenshotWorker* m_worker;
    NxFrameBuffer m_frameBuffer;
    QString m_photoFolder;
    QString m_saveFolder;
    QString m_displayName;
    // The latest frames held still for the save, released at its end.
    std::shared_ptr<NxAcquisition::NxSnapshotData> m_lockedSnapshot;
};

} // namespace NxCtx
