#include "View/nxmainwindow.h"

#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/nxcontainer.h"
#include "Container/nxlivedisplayread.h"
#include "Context/nxcontext.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Header/nxheader.h"
#include "View/Status/nxstatusline.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "nxframebuffer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace NxView {

namespace {

// Screens that show live values: only they put the signal's frequency in the header.
bool nxMainWindowShowsFrequency(NxDisp::NxDisplayId id)
{
    switch (id) {
    case NxDisp::DISPLAY_ENERGY:
    case NxDisp::DISPLAY_HARMONIC:
    case NxDisp::DISPLAY_MSV:
    case NxDisp::DISPLAY_POWER:
    case NxDisp::DISPLAY_WAVEFORM_FRESNEL:
    case NxDisp::DISPLAY_WAVEFORM_MIN_MAX:
    case NxDisp::DISPLAY_WAVEFORM:
    case NxDisp::DISPLAY_WAVEFORM_SUMMARY:
        return true;
    default:
        return false;
    }
}

// Whether a measurement container is the shown screen's: the motor screen shows the power
// container's motor estimates.
bool nxMainWindowServes(NxDisp::NxDisplayId container, NxDisp::NxDisplayId screen)
{
    return container == screen || (screen == NxDisp::DISPLAY_POWER_MOTOR && container == NxDisp::DISPLAY_POWER);
}

} // namespace

NxMainWindow::NxMainWindow(NxCtx::NxContextMgr* manager, NxTimeApp::NxDateTimeMgr* dateTime,
                           NxContainer::NxLiveDisplayRead* screenReader, NxContainer::NxLiveDisplayRead* signalReader,
                           QWidget* parent)
    : QWidget(parent), m_logger(NX_LOGGER("NxMainWindow")), m_manager(manager), m_dateTime(dateTime),
      m_screenReader(screenReader), m_signalReader(signalReader), m_factory(&NxDisp::NxDisplayFactory::GetInstance())
{
    qRegisterMetaType<NxView::NxDisp::NxDisplayId>("NxView::NxDisp::NxDisplayId");
    qRegisterMetaType<Nx::NxTimeSpec>("Nx::NxTimeSpec");
    buildUI();
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    connect(conf->colors(false), &NxConf::NxConfColors::newAppColors, this, &NxMainWindow::updateAppColors,
            Qt::QueuedConnection);
    connect(m_manager, &NxCtx::NxContextMgr::newDisplay, this, &NxMainWindow::setDisplay);
    m_timer = new QTimer(this);
    m_timer->setInterval(REFRESH_MS);
    connect(m_timer, &QTimer::timeout, this, &NxMainWindow::updateDisplayValues);
}

NxMainWindow::~NxMainWindow()
{
    delete m_display;
    m_display = nullptr;
}

void NxMainWindow::buildUI()
{
    setGeometry(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    // The window is the display: the parts' fixed heights (34 + 3 + 405 + 41) would otherwise
    // make the layout grow it 3 lines past the screen's bottom edge.
    setFixedSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    setWindowFlags(Qt::FramelessWindowHint);
    setStyleSheet(
        QStringLiteral("background-color: %1;").arg(Nx::NxLocator<NxUiColors>::get().getDispBackground().name()));
    m_header = new NxHead::NxHeader(m_manager, m_dateTime);
    m_statusLine = new NxStatus::NxStatusLine(m_manager);
    m_menu = new NxMTab::NxMenu(m_manager);

    NxCtx::NxContextHistoryItem* item = m_manager->getCurrentHistoryItem();
    NxCtx::NxContext* context = item ? item->getContext() : nullptr;
    m_display = buildDisplay(context ? context->displayId() : NxDisp::DISPLAY_NONE);

    m_layout = new QVBoxLayout();
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_statusLine);
    m_layout->addWidget(m_display);
    m_layout->addStretch(1);
    m_layout->addWidget(m_menu);
    setLayout(m_layout);
}

NxDisp::NxDisplay* NxMainWindow::buildDisplay(NxDisp::NxDisplayId id)
{
    return m_factory->getNewFactory(id, m_manager, m_menu, m_header);
}

void NxMainWindow::enableDisplayUpdate()
{
    m_timer->start();
}

void NxMainWindow::setDisplay(NxView::NxDisp::NxDisplayId id)
{
    if (m_displayLock.tryLock(0)) {
        showDisplay(id);
        m_displayLock.unlock();
    } else {
        // Frozen for a capture: dropping the change would leave a screen that no longer
        // matches the context, so the last one asked for is shown when the capture ends.
        m_displayPending = true;
        m_pendingDisplay = id;
    }
    if (NxKeyboard::NxKeyboardMgr* keyboard = m_manager->keyboard())
        keyboard->grab();
}

void NxMainWindow::showDisplay(NxDisp::NxDisplayId id)
{
    NxDisp::NxDisplay* screen = buildDisplay(id);
    NxDisp::NxDisplay* old = m_display;
    if (old)
        delete m_layout->replaceWidget(old, screen, Qt::FindChildrenRecursively);
    // Polished now, not when the layout shows it on a later pass: a restyle that comes first
    // (the theme of a profile just loaded) then reaches every one of its widgets.
    screen->ensurePolished();
    delete old;
    m_display = screen;
    emit displayUpdated(m_display->getDisplayId(), Nx::DEFAULT_TIME);
}

void NxMainWindow::freezeDisplay(bool freeze)
{
    if (freeze) {
        m_displayLock.lock();
        return;
    }
    if (m_displayPending) {
        m_displayPending = false;
        showDisplay(m_pendingDisplay);
    }
    m_displayLock.unlock();
}

void NxMainWindow::updateDisplayValues()
{
    m_screenReader->SwapReaderContainer();
    m_signalReader->SwapReaderContainer();
    NxContainer::NxContainer* measure = m_screenReader->GetReaderContainer();
    NxContainer::NxContainer* signal = m_signalReader->GetReaderContainer();
    if (!measure || !signal) {
        // Nothing to show, yet the frame buffer follows the screen: a message shown at start-up,
        // before any processor has written, is on it too.
        if (m_displayLock.tryLock(0)) {
            mirrorWindow(true);
            m_displayLock.unlock();
        }
        return;
    }
    getScreenshot();
    if (!m_displayLock.tryLock(0))
        return;
    if (signal->type() == NxDisp::DISPLAY_SIGNAGE && signal->newData()) {
        if (nxMainWindowShowsFrequency(m_display->getDisplayId()))
            m_header->updateFrequency(double(static_cast<NxContainer::NxContSig*>(signal)->freq()));
        m_statusLine->updateContainerSignage(signal);
        m_display->updateContainerSignage(signal);
        signal->setAlreadyDisplayed();
    }
    // Right after a screen change the live display still carries the previous screen's
    // container, which the new screen would read as its own type.
    if (measure->newData() && nxMainWindowServes(measure->type(), m_display->getDisplayId())) {
        m_display->updateContainer(measure);
        measure->setAlreadyDisplayed();
    }
    mirrorWindow();
    m_displayLock.unlock();
}

void NxMainWindow::mirrorToFrameBuffer(QString const& path)
{
    m_mirrored = QImage();
    if (path.isEmpty())
        m_frameBuffer.reset();
    else
        m_frameBuffer = std::make_unique<NxFrameBuffer>(path.toStdString());
}

// The picture as the screen shows it now: the next refresh's capture reads it back. The
// window and every window shown over it (a pop-up of its own, the battery or start-error
// window), those kept on top last, where they stand from the window's corner. Between
// measurements the screen rarely changes: the same picture is not written again then.
void NxMainWindow::mirrorWindow(bool onlyChanged)
{
    if (!m_frameBuffer)
        return;
    std::vector<QWidget*> shown;
    std::vector<QWidget*> onTop;
    if (isVisible())
        shown.push_back(this);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || window->windowType() == Qt::Desktop)
            continue;
        (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? onTop : shown).push_back(window);
    }
    shown.insert(shown.end(), onTop.begin(), onTop.end());
    QImage picture(NxFrameBuffer::WIDTH, NxFrameBuffer::HEIGHT, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        const QPoint corner = geometry().topLeft();
        for (QWidget* window : shown)
            painter.drawImage(window->geometry().topLeft() - corner, window->grab().toImage());
    }
    if (onlyChanged && picture == m_mirrored)
        return;
    if (!m_frameBuffer->write(picture.constBits()))
        NX_WARN(m_logger, "the frame buffer {} could not be written", m_frameBuffer->path());
    m_mirrored = picture;
}

void NxMainWindow::getScreenshot()
{
    NxDisp::NxDisplayId type = NxDisp::DISPLAY_UNDEFINED;
    bool displayed = false;
    Nx::NxTimeSpec time = Nx::DEFAULT_TIME;
    if (!m_screenReader->noticeDisplayedContainer(&type, &displayed, &time))
        return;
    if (type != m_display->getDisplayId())
        emit displayUpdated(m_display->getDisplayId(), Nx::DEFAULT_TIME);
    else if (displayed)
        emit displayUpdated(type, time);
}

NxContainer::NxContainer* NxMainWindow::displayedContainer()
{
    NxContainer::NxContainer* container = m_screenReader->getDisplayedContainer();
    if (!container)
        return nullptr;
    if (container->type() == m_display->getDisplayId())
        return container;
    // Another screen's container is not lent: it goes back where it was.
    m_screenReader->giveBackDisplayedContainer(container);
    return nullptr;
}

void NxMainWindow::giveBackDisplayedContainer(NxContainer::NxContainer* container)
{
    m_screenReader->giveBackDisplayedContainer(container);
}

void NxMainWindow::updateAppColors()
{
    setStyleSheet(
        QStringLiteral("background-color: %1;").arg(Nx::NxLocator<NxUiColors>::get().getDispBackground().name()));
    m_header->updateAppColors();
    m_statusLine->updateAppColors();
    m_display->updateAppColors();
    m_menu->updateAppColors();
}

NxDisp::NxDisplayId NxMainWindow::shownDisplayId() const
{
    return m_display ? m_display->getDisplayId() : NxDisp::DISPLAY_NONE;
}

} // namespace NxView
