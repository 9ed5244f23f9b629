#pragma once

#include <QImage>

#include "Common/nxdisplayid.h"
#include "Common/nxtimestamp.h"
#include "Context/Screen/nxscreensource.h"

#include <QMutex>
#include <QWidget>

#include <log4cplus/logger.h>

#include <memory>

class NxFrameBuffer;
class QTimer;
class QVBoxLayout;

namespace NxContainer {
class NxContainer;
class NxLiveDisplayRead;
} // namespace NxContainer
namespace NxCtx {
class NxContextMgr;
}
namespace NxTimeApp {
class NxDateTimeMgr;
}

namespace NxView {
namespace NxDisp {
class NxDisplay;
class NxDisplayFactory;
} // namespace NxDisp
namespace NxHead {
class NxHeader;
}
namespace NxMTab {
class NxMenu;
}
namespace NxStatus {
class NxStatusLine;
}

// The instrument's 800 x 480 window: header, status line, the current screen and the soft
// keys. It is the only place screens are built and deleted, and every 200 ms it hands the
// newest containers of the two live displays to the header, the status line and the screen.
class NxMainWindow : public QWidget, public NxCtx::NxScreenSource {
    Q_OBJECT
public:
    static constexpr int SCREEN_WIDTH = 800;
    static constexpr int SCREEN_HEIGHT = 480;
    static constexpr int REFRESH_MS = 200;

    NxMainWindow(NxCtx::NxContextMgr* manager, NxTimeApp::NxDateTimeMgr* dateTime,
                 NxContainer::NxLiveDisplayRead* screenReader, NxContainer::NxLiveDisplayRead* signalReader,
                 QWidget* parent = nullptr);
    ~NxMainWindow() override;

    void enableDisplayUpdate();
    // Takes the displayed container of the shown screen out of the live display, for the
    // screenshot worker thread; null when there is none or it serves another screen. The
    // caller gives it back with giveBackDisplayedContainer.
    NxContainer::NxContainer* displayedContainer() override;
    // Ends a loan of displayedContainer; any thread.
    void giveBackDisplayedContainer(NxContainer::NxContainer* container) override;
    // true blocks until the display lock is held; false releases it.
    void freezeDisplay(bool freeze) override;

    NxDisp::NxDisplay* display() const { return m_display; }
    QObject* screenObject() override { return this; }
    NxDisp::NxDisplayId shownDisplayId() const override;
    NxHead::NxHeader* headerFrame() const { return m_header; }
    NxMTab::NxMenu* menuFrame() const { return m_menu; }
    NxStatus::NxStatusLine* statusLine() const { return m_statusLine; }

    // Where the screen's picture (the window and the windows shown over it) is copied after
    // every refresh, for a screen that is not drawn by the frame buffer itself (the simulated
    // board); an empty path stops it.
    void mirrorToFrameBuffer(QString const& path);

    // Builds the screens; the shared factory unless replaced.
    void setDisplayFactory(NxDisp::NxDisplayFactory* factory) { m_factory = factory; }

public slots:
    void setDisplay(NxView::NxDisp::NxDisplayId id);

signals:
    void displayUpdated(NxView::NxDisp::NxDisplayId id, Nx::NxTimeSpec time);

private slots:
    void updateDisplayValues();
    void updateAppColors();

private:
    void buildUI();
    void getScreenshot();
    void mirrorWindow(bool onlyChanged = false);
    void showDisplay(NxDisp::NxDisplayId id);
    NxDisp::NxDisplay* buildDisplay(NxDisp::NxDisplayId id);

    log4cplus::Logger m_logger;
    NxCtx::NxContextMgr* m_manager;
    NxTimeApp::NxDateTimeMgr* m_dateTime;
    QVBoxLayout* m_layout = nullptr;
    QTimer* m_timer = nullptr;
    NxHead::NxHeader* m_header = nullptr;
    NxStatus::NxStatusLine* m_statusLine = nullptr;
    NxDisp::NxDisplay* m_display = nullptr;
    NxMTab::NxMenu* m_menu = nullptr;
    NxContainer::NxLiveDisplayRead* m_screenReader;
    NxContainer::NxLiveDisplayRead* m_signalReader;
    NxDisp::NxDisplayFactory* m_factory = nullptr;
    QMutex m_displayLock;
    // A screen change that found the display frozen: shown when it thaws.
    bool m_displayPending = false;
    NxDisp::NxDisplayId m_pendingDisplay = NxDisp::DISPLAY_UNDEFINED;
    std::unique_ptr<NxFrameBuffer> m_frameBuffer;
    // What was last written there.
    QImage m_mirrored;
};

} // namespace NxView
