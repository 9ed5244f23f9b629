#include "View/Header/nxheaderfreqpb.h"

#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Sections/nxconfprogrec.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Header/nxprogressbar.h"
#include "View/Widget/nxzoombar.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>

namespace NxView {
namespace NxHead {

namespace {

enum NxHeaderSlotPage { HEADER_SLOT_ZOOM = 0, HEADER_SLOT_BLANK = 1, HEADER_SLOT_FREQUENCY = 2, HEADER_SLOT_BAR = 3 };

NxHeaderSlotPage headerSlotPage(int id)
{
    switch (id) {
    case 50:
    case 51:
    case 75:
    case 78:
    case 90:
    case 91:
    case 92:
    case 93:
        return HEADER_SLOT_FREQUENCY;
    case 57:
    case 84:
    case 85:
    case 86:
        return HEADER_SLOT_ZOOM;
    case 0:
    case 23:
    case 27:
    case 28:
    case 29:
    case 30:
    case 34:
    case 41:
    case 52:
    case 53:
    case 54:
    case 59:
    case 76:
    case 77:
    case 79:
    case 80:
        return HEADER_SLOT_BLANK;
    default:
        break;
    }
    if (id >= 60 && id <= 71)
        return HEADER_SLOT_BLANK;
    if (id >= 94)
        return HEADER_SLOT_BLANK;
    return HEADER_SLOT_BAR;
}

} // namespace

NxHeaderFreqPb::NxHeaderFreqPb(NxCtx::NxContextMgr* manager, Clock clock)
    : QStackedWidget(nullptr), m_manager(manager), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    m_blank = new QLabel(this);
    m_blank->setFocusPolicy(Qt::NoFocus);
    m_blank->setAlignment(Qt::AlignCenter);
    m_frequency = new QLabel(this);
    m_frequency->setFocusPolicy(Qt::NoFocus);
    m_frequency->setAlignment(Qt::AlignCenter);
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(14);
    m_frequency->setFont(font);
    m_bar = new NxProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setAlignment(Qt::AlignCenter);
    m_zoomBar = new NxZoomBar(this);
    setFixedSize(160, 20);
    setFocusPolicy(Qt::NoFocus);
    addWidget(m_zoomBar);
    addWidget(m_blank);
    addWidget(m_frequency);
    addWidget(m_bar);
    setCurrentIndex(HEADER_SLOT_BLANK);
}

NxHeaderFreqPb::~NxHeaderFreqPb()
{
    delete m_zoomBar;
}

void NxHeaderFreqPb::updateAppColors()
{
    m_bar->updateAppColors();
}

void NxHeaderFreqPb::updateFrequency(float hz)
{
    const NxTools::NxValue value(hz, false, false, QStringLiteral("Hz"), NxTools::NxValue::PREFIX_MILLI);
    m_frequency->setText(value.toString4Digits());
}

void NxHeaderFreqPb::updateProgressBar()
{
    QDateTime now = m_clock();
    const Nx::NxAdvancedTimeSpec stamp(now, 0);
    const int before = m_bar->value();
    m_bar->setValue(int(stamp.toTimeSpec().toSeconds()));
    // The bar repaints a new value only when it judges the change wide enough, and a schedule's
    // range moves a second at a time: each new value is drawn.
    if (m_bar->value() != before)
        m_bar->update();
}

void NxHeaderFreqPb::updateValue()
{
    NxCtx::NxContextHistoryItem* item = m_manager->getCurrentHistoryItem();
    if (item == nullptr || item->getContext() == nullptr)
        return;
    const int id = int(item->getContext()->displayId());
    const NxHeaderSlotPage page = headerSlotPage(id);
    setCurrentIndex(page);

    switch (id) {
    case 3:
    case 58:
    case 74:
    case 83:
    case 89:
        if (!loadSchedule(id))
            setProgressBarWithSdcardCapacitySlot();
        return;
    case 57: {
        NxCtx::NxContextInrush* inrush = m_manager->contextInrush();
        if (inrush->measuresSize() > 0) {
            // No page is given while no capture is selected: the bar is left as it was.
            int first = 0, last = 0, total = -1;
            inrush->curvesPageParams(first, last, total);
            if (total >= 0)
                m_zoomBar->setCursor(first, last, total);
        }
        return;
    }
    case 84:
    case 85: {
        NxCtx::NxContextTransient* transient = m_manager->contextTransient();
        const int p = transient->currentPage();
        const int m = transient->maxPage();
        m_zoomBar->setCursor(p - 1, p + 1, m + 1);
        return;
    }
    case 86: {
        NxCtx::NxContextTrend* trend = m_manager->contextTrend();
        const int32_t s = int32_t(trend->graphicAbsoluteStart() / 1000000000ULL);
        const int32_t e = int32_t(trend->graphicAbsoluteStop() / 1000000000ULL);
        const int32_t p = int32_t(trend->graphicPageStart() / 1000000000ULL);
        const int32_t z = int32_t(trend->graphicPageSize() / 1000000000ULL);
        m_zoomBar->setCursor(p - s, p + z - s, e - s);
        return;
    }
    default:
        break;
    }
    if (page == HEADER_SLOT_BAR)
        setProgressBarWithSdcardCapacitySlot();
}

bool NxHeaderFreqPb::loadSchedule(int display)
{
    // The status where it is kept: the contexts' copies follow it only later.
    NxCtx::NxRecordingStatus status = NxCtx::RECORDING_IDLE;
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        switch (display) {
        case 3:
            status = machines->alarmState()->status();
            break;
        case 58:
            status = machines->inrushState()->status();
            break;
        case 74:
            status = machines->monitorState()->status();
            break;
        case 83:
            status = machines->transientState()->status();
            break;
        default:
            status = machines->trendState()->status();
            break;
        }
    }
    const bool running = status == NxCtx::RECORDING_STANDBY || status == NxCtx::RECORDING_IN_PROGRESS ||
                         (display == 58 && status == NxCtx::RECORDING_STOPPING);
    if (!running)
        return false;
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfProgRec* programme = nullptr;
    switch (display) {
    case 3:
        programme = configuration->progAlarm(false);
        break;
    case 58:
        programme = configuration->progInrush(false);
        break;
    case 74:
        programme = configuration->progMonitor(false);
        break;
    case 83:
        programme = configuration->progTransient(false);
        break;
    default:
        programme = configuration->progTrend(false);
        break;
    }
    const int start = int(programme->getStart().toTimeSpec().toSeconds());
    const int stop = int(programme->getStopProgrammed().toTimeSpec().toSeconds());
    if (stop > start) {
        m_bar->setRange(start, stop);
        return true;
    }
    // Start and stop in the same second: nothing to spread over, the bar is empty before the
    // start and full from it; the ticks' times fall outside this range and change nothing.
    QDateTime now = m_clock();
    const bool started = Nx::NxAdvancedTimeSpec(now, 0).toTimeSpec().toSeconds() >= start;
    m_bar->setRange(0, 1);
    m_bar->setValue(started ? 1 : 0);
    return true;
}

void NxHeaderFreqPb::setProgressBarWithSdcardCapacitySlot()
{
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    int value = 0;
    NxFileSystem::NxFileSystem fs;
    devinfo info{};
    if (fs.isMounted(STORAGE_SD) && fs.getDeviceInfo(STORAGE_SD, &info) == 0) {
        const uint64_t total = info.capacity;
        const uint64_t free = uint64_t(std::max<int64_t>(0, fs.getFreeSpace(STORAGE_SD)));
        // A free figure above the size counts as an empty card.
        if (total != 0 && free <= total)
            value = int((total - free) * 100 / total);
    }
    m_bar->setRange(0, 100);
    m_bar->setValue(value);
}

} // namespace NxHead
} // namespace NxView
