/*
 * Shows the programmed trend recording in five rows and lets the user edit it. buildUI reads the
 * values once under the configuration lock; later changes arrive as programme signals, which are
 * posted to the screen and end in one slot per row. The context signals report the recording
 * status, which drives the editors and the set-up icon, and the memory status, which goes to the
 * edit pop-up. The configuration lock cannot be taken twice, so code that holds it must not call a
 * method that takes it again.
 */
#include "View/Display/Recording/Trend/nxdisptrendschedule.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxmenu.h"

#include <QAbstractButton>

namespace NxView {
namespace NxDisp {

namespace NxTrendScheduleScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

constexpr NxIconId ICON_SETUP = 199;
constexpr NxIconId ICON_QUICKSTART = 179;
constexpr NxIconId ICON_QUICKSTART_DISABLED = 180;
constexpr NxIconId ICON_TREND_1 = 232;
constexpr NxIconId ICON_TREND_START = 237;

// Codes handed to showWarnings, the start list first and the quick-start list second. The first
// run leaves out 1212, which the recording list screen shows.
const QVector<short> tc_c_trendStartWarnings = {1207, 1208, 1209, 1210, 1211, 1213};
const QVector<short> tc_c_trendQuickStartWarnings = {1214, 1215, 1216, 1217, 1218, 1219};

// Runs on the screen's thread after the emitter returned: the programme signals under the
// configuration lock, and some of its argument types cannot travel through a queued signal.
template <class F> void postToScreen(QObject* screen, F&& f)
{
    // The screen is the context object of the call, so a call still queued when the screen is
    // destroyed is dropped and its captured pointer is not used.
    QMetaObject::invokeMethod(screen, std::forward<F>(f), Qt::QueuedConnection);
}

} // namespace NxTrendScheduleScreen

NxDispTrendSchedule::NxDispTrendSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                         Clock clock)
    : NxDispSchedule(manager, manager ? manager->contextTrend() : nullptr, menu, id, QStringLiteral("TREND"),
                     clock ? std::move(clock) : Clock([manager] {
                         // The manager is asked at each reading of the clock, so a context that
                         // appears later is picked up. Without one the system time in UTC serves.
                         return manager && manager->contextTrend() ? manager->contextTrend()->now()
                                                                   : QDateTime::currentDateTimeUtc();
                     })),
      m_menu(menu)
{
    setObjectName(QStringLiteral("DisplayTrendSchedule"));
    NxCtx::NxContextTrend* context = trend();

    buildUI();
    updateAppColors();
    updateSelection();
    // The status signal is connected further down and reports changes only, so the present status
    // is applied by hand here.
    disableEditor(context && context->getRecordingStatus() > NxCtx::RECORDING_IDLE);
    checkWarnings();
    if (!context || !context->editionMode())
        updateWarnings();

    if (context) {
        connect(context, &NxCtx::NxContextTrend::newRecordingStatus, this, &NxDispTrendSchedule::disableEditor);
        connect(context, &NxCtx::NxContextTrend::newRecordingStatus, this, &NxDispTrendSchedule::manageSetup);
        connect(context, &NxCtx::NxContextTrend::newMemoryStatus, this, &NxDispTrendSchedule::updateMemoryStatus);
    }
    // The touches and editor keys are wired to rows made by buildUI, so this cannot move above it.
    connectRowTouches();
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        connectEditorKeys(editor);
    connectKeyHighlights();

    {
        // The connections are direct, so each lambda runs in the emitter while the lock is held.
        // It only copies the value and posts it; the slot runs later, when taking the lock no
        // longer blocks.
        auto configuration = NxTrendScheduleScreen::Configuration::get();
        NxConf::NxConfProgTrend* programme = configuration->progTrend(false);
        using NxTrendScheduleScreen::postToScreen;
        connect(
            programme, &NxConf::NxConfProgTrend::newNumberTrend, this,
            [this](NxConf::NxTrendNumberType::Enum n) { postToScreen(this, [this, n] { updateSetup(n); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgTrend::newIntegrationPeriod, this,
            [this](NxConf::AggregationPeriod p) { postToScreen(this, [this, p] { updatePeriod(p); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newStart, this,
            [this](Nx::NxTimeSpec t) { postToScreen(this, [this, t] { adjustStartTime(t); }); }, Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newStopProgrammed, this,
            [this](Nx::NxTimeSpec t) { postToScreen(this, [this, t] { adjustStopTime(t); }); }, Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newName, this,
            [this](QString const& name) { postToScreen(this, [this, name] { updateCampaignName(name); }); },
            Qt::DirectConnection);
    }
    // The state machines' lock only for the connection: the soft keys read them again.
    {
        auto machines = NxTrendScheduleScreen::Machines::get();
        setRecordingState(machines->trendState());
    }
    updateMenuButtons();
}

NxCtx::NxContextTrend* NxDispTrendSchedule::trend() const
{
    return qobject_cast<NxCtx::NxContextTrend*>(getContext());
}

NxConf::NxConfProgRec* NxDispTrendSchedule::programmeOf(NxConf::NxConfiguration& configuration) const
{
    // Uses the configuration it is given and takes no lock, so it can be called by code that
    // already holds one.
    return configuration.progTrend(false);
}

NxIconId NxDispTrendSchedule::setupIcon(int number)
{
    // Set-ups 0 to 3 have consecutive icons: number 2 gives 232 + 2 = 234. Number 4 gives 237, and
    // -1 or 5 falls back to 232.
    if (number >= 0 && number <= 3)
        return NxTrendScheduleScreen::ICON_TREND_1 + number;
    if (number == 4)
        return NxTrendScheduleScreen::ICON_TREND_START;
    return NxTrendScheduleScreen::ICON_TREND_1;
}

QString NxDispTrendSchedule::periodLabel(NxConf::AggregationPeriod period)
{
    // Relies on the enumerators running from the shortest period to the longest; a value outside
    // them gives an empty label instead of reaching the conversion.
    if (period < NxConf::AGGREGATION_200MS || period > NxConf::AGGREGATION_7200S)
        return QString();
    return NxConf::NxAggregationPeriod(period).toEnhancedText();
}

unsigned long long NxDispTrendSchedule::validationPeriodMs(NxConf::AggregationPeriod period)
{
    // Nanoseconds to milliseconds, then raised to the minimum. A period of 7200 s gives 7200000 ms
    // and is kept, while 200 ms is replaced by PROGRAMME_PERIOD_MS.
    const unsigned long long ms = NxCtx::NxContextTrend::periodNs(period) / 1000000ULL;
    return std::max<unsigned long long>(ms, NxCtx::NxContextRecording::PROGRAMME_PERIOD_MS);
}

void NxDispTrendSchedule::buildUI()
{
    buildRows();
    // The order of these calls must match ROW_SETUP (1) to ROW_NAME (5), by which the slots find
    // their editor.
    addRow(tr("Set-up"), NxWidget::LINE_EDITOR_ARROWS);
    addRow(tr("Start"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("End"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Period"), NxWidget::LINE_EDITOR_ARROWS)->setFixedSize(180, 50);
    addRow(tr("Name"), NxWidget::LINE_EDITOR_ENTER);
    NxCtx::NxContextTrend* context = trend();
    // The context may already be in edition mode when the screen is built. The screen joins it
    // once the rows exist and before the lock below is taken.
    if (context && context->editionMode())
        manageEditionMode(true, false);

    NxConf::NxTrendNumberType::Enum setup = NxConf::NxTrendNumberType::TREND_1;
    NxConf::AggregationPeriod period = NxConf::AGGREGATION_NONE;
    QString name;
    {
        // The values are copied out under the lock, and their rows are filled after the block has
        // released it.
        auto configuration = NxTrendScheduleScreen::Configuration::get();
        NxConf::NxConfProgTrend* programme = configuration->progTrend(true);
        // The validation period depends on the programmed aggregation, so it is worked out from
        // the same programme under the same lock.
        readProgrammedDates(programme, validationPeriodMs(programme->getAggregationPeriod()));
        setup = programme->getTrendConfigurationId();
        period = programme->getAggregationPeriod();
        name = programme->getName();
        // The settings already held: a second lock here would wait for ever.
        showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
    }
    updateSetup(setup);
    updatePeriod(period);
    updateCampaignName(name);
}

void NxDispTrendSchedule::updateCampaignName(QString name)
{
    rowEditor(ROW_NAME)->setText(name, -1);
}

void NxDispTrendSchedule::updateSetup(NxConf::NxTrendNumberType::Enum number)
{
    rowEditor(ROW_SETUP)->setIcon(setupIcon(int(number)));
}

void NxDispTrendSchedule::updatePeriod(NxConf::AggregationPeriod period)
{
    rowEditor(ROW_PERIOD)->setText(periodLabel(period), -1);
}

void NxDispTrendSchedule::manageSetup(bool busy)
{
    // A started recording shows icon 237 in place of its set-up number. When it ends, the number
    // is read again from the configuration, as the row no longer holds it.
    if (busy) {
        updateSetup(NxConf::NxTrendNumberType::Enum(4));
        return;
    }
    NxConf::NxTrendNumberType::Enum setup;
    {
        auto configuration = NxTrendScheduleScreen::Configuration::get();
        setup = configuration->progTrend(false)->getTrendConfigurationId();
    }
    updateSetup(setup);
}

void NxDispTrendSchedule::updateMemoryStatus(bool fits)
{
    if (editPopup())
        editPopup()->setWarningInEditionZone(fits);
}

void NxDispTrendSchedule::adjustStartTime(Nx::NxAdvancedTimeSpec start)
{
    adjustStartFrom(start, ROW_START, ROW_END);
}

void NxDispTrendSchedule::adjustStopTime(Nx::NxAdvancedTimeSpec stop)
{
    adjustStopFrom(stop, ROW_START, ROW_END);
}

void NxDispTrendSchedule::adjustStartStopTime()
{
    // Takes the lock itself, so it must not be called while the configuration is held; buildUI
    // calls showStartStop directly for that reason.
    auto configuration = NxTrendScheduleScreen::Configuration::get();
    showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
}

void NxDispTrendSchedule::disableEditor(bool busy)
{
    // The base treats the editors first, and the end row gets its highlight afterwards so that the
    // base call cannot undo it.
    NxDispSchedule::disableEditor(busy);
    keepEndRowHighlighted(ROW_END);
}

void NxDispTrendSchedule::updateMenuButtons()
{
    // True means the edition mode has set the keys, and the schedule keys must not be laid over
    // them.
    if (updateEditionMenuButtons())
        return;
    NxCtx::NxContextTrend* context = trend();
    if (!context || !menu())
        return;
    // Only the quick-start icon varies here, with what the context allows at this moment, so the
    // keys need another update whenever that may have changed.
    showScheduleKeys(NxTrendScheduleScreen::ICON_SETUP, context->quickstartAllowed()
                                                            ? NxTrendScheduleScreen::ICON_QUICKSTART
                                                            : NxTrendScheduleScreen::ICON_QUICKSTART_DISABLED);
}

void NxDispTrendSchedule::manageEditionMode(bool enter, bool validate)
{
    manageKindEditionMode(enter, validate, false);
}

int16_t NxDispTrendSchedule::updateWarnings()
{
    return showWarnings(NxTrendScheduleScreen::tc_c_trendStartWarnings,
                        NxTrendScheduleScreen::tc_c_trendQuickStartWarnings);
}

void NxDispTrendSchedule::checkWarnings()
{
    NxCtx::NxContextTrend* context = trend();
    // No check is made during edition: neither the memory status nor the keys are touched.
    if (!context || context->editionMode())
        return;
    // Both checks come before the key update, which reads quickstartAllowed and so picks its icon
    // from the state they leave.
    context->updateMemoryStatus(nullptr, nullptr, NxConf::AGGREGATION_200MS);
    context->updateMemoryStatusForQuickstart();
    updateMenuButtons();
}

} // namespace NxDisp
} // namespace NxView
