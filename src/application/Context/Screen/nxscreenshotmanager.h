#pragma once

#include <QObject>

namespace NxView {
class NxMainWindow;
}

namespace NxCtx {

// The screenshot pipeline of the main window. It only keeps the window's pointer.
class NxScreenshotManager : public QObject {
    Q_OBJECT
public:
    explicit NxScreenshotManager(NxView::NxMainWindow* window) : m_window(window) {}
    ~NxScreenshotManager() override = default;

    NxView::NxMainWindow* mainWindow() const { return m_window; }
    // Captures the screen and writes its files; signalAllFilesWrited tells the end. The
    // pipeline comes with the photo screens: here the requests are counted.
    void formatAndSavePngFiles() { ++m_requests; }
    int requests() const { return m_requests; }

signals:
    void signalAllFilesWrited(bool ok);

private:
    NxView::NxMainWindow* m_window;
    int m_requests = 0;
};

} // namespace NxCtx
