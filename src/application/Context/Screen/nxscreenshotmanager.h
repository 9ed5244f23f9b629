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

signals:
    void signalAllFilesWrited(bool ok);

private:
    NxView::NxMainWindow* m_window;
};

} // namespace NxCtx
