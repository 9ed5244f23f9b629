/*
 * Shows the programmed alarm recording in four editor rows and keeps them in step with the
 * configuration. The constructor builds the rows first, since the colours, the key connections and
 * the queued updates all work on them. Programme changes arrive while the emitter holds the
 * configuration lock, so each one is posted to the screen's thread and written to its row from
 * there. Recording status changes lock or release the editors, and the soft keys follow the alarm
 * context.
 */
#include "View/Display/Recording/Alarm/nxdispalarmschedule.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/nxmenu.h"

namespace NxView {
namespace NxDisp {

namespace NxAlarmScheduleScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

constexpr NxIconId ICON_QUICKSTART = 179;
constexpr NxIconId ICON_QUICKSTART_DISABLED = 180;
// The start and quick-start checks of the programme are made every minute.
constexpr unsigned long long CHECK_PERIOD_MS = 60000ULL;

// The two sets do not overlap: 126 belongs to the start warnings although it follows the
// quick-start range of 120 to 125.
const QVector<short> tc_c_alarmStartWarnings = {114, 115, 116, 118, 119, 126};
const QVector<short> tc_c_alarmQuickStartWarnings = {120, 121, 122, 123, 124, 125};

// Runs on the screen's thread after the emitter returned: the programme signals under the
// configuration lock.
template <class F> void postToAlarmScreen(QObject* screen, F&& f)
{
    // The callable is stored in the event queue, so it must own what it uses. Qt drops the call if
    // the screen is destroyed before it is delivered.
    QMetaObject::invokeMethod(screen, std::forward<F>(f), Qt::QueuedConnection);
}

} // namespace NxAlarmScheduleScreen

NxDispAlarmSchedule::NxDispAlarmSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                         Clock clock)
    : NxDispSchedule(manager, manager ? manager->contextAlarm() : nullptr, menu, id, QStringLiteral("ALARM"),
                     clock ? std::move(clock) : Clock([manager] {
                         // A clock given by the caller wins. Otherwise the context is looked up
                         // again on each call, and the system's UTC time is the fallback when
                         // there is no manager or no alarm context.
                         return manager && manager->contextAlarm() ? manager->contextAlarm()->nowUtc()
                                                                   : QDateTime::currentDateTimeUtc();
                     }))
{
    setObjectName(QStringLiteral("DisplayAlarmSchedule"));
    NxCtx::NxContextAlarm* context = alarm();

    buildUI();
    updateAppColors();
    updateSelection();
    // The signal connected below only reports later changes, so a recording that is already under
    // way has to lock the editors here.
    disableEditor(context && context->getRecordingStatus() > NxCtx::RECORDING_IDLE);
    updateWarnings();

    if (context)
        connect(context, &NxCtx::NxContextAlarm::newRecordingStatus, this, &NxDispAlarmSchedule::disableEditor);
    connectRowTouches();
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        connectEditorKeys(editor);
    connectKeyHighlights();

    {
        // The block ends before the state machines are locked further down, so this constructor
        // does not hold both locks at once.
        auto configuration = NxAlarmScheduleScreen::Configuration::get();
        NxConf::NxConfProgAlarm* programme = configuration->progAlarm(false);
        using NxAlarmScheduleScreen::postToAlarmScreen;
        // The direct connection runs the outer lambda in the emitter's thread, where it does
        // nothing but post. The time is captured by value, because the row is written after the
        // emitter has returned.
        connect(
            programme, &NxConf::NxConfProgRec::newStart, this,
            [this](Nx::NxTimeSpec t) { postToAlarmScreen(this, [this, t] { adjustStartTime(t); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newStopProgrammed, this,
            [this](Nx::NxTimeSpec t) { postToAlarmScreen(this, [this, t] { adjustStopTime(t); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgAlarm::newNumMaxAlarm, this,
            [this](uint16_t n) { postToAlarmScreen(this, [this, n] { updateMaxAlarmCount(n); }); },
            Qt::DirectConnection);
        // The signal passes a reference, so the inner lambda keeps its own copy of the name for
        // the delayed call.
        connect(
            programme, &NxConf::NxConfProgRec::newName, this,
            [this](QString const& name) { postToAlarmScreen(this, [this, name] { updateCampaignName(name); }); },
            Qt::DirectConnection);
    }
    // The state machines' lock only for the connection: the soft keys read them again.
    {
        auto machines = NxAlarmScheduleScreen::Machines::get();
        setRecordingState(machines->alarmState());
    }
    updateMenuButtons();
}

NxCtx::NxContextAlarm* NxDispAlarmSchedule::alarm() const
{
    // The result is null when the screen was built without a manager, so callers test it first.
    return qobject_cast<NxCtx::NxContextAlarm*>(getContext());
}

NxConf::NxConfProgRec* NxDispAlarmSchedule::programmeOf(NxConf::NxConfiguration& configuration) const
{
    // The caller passes in the configuration it has already locked; taking the lock again here
    // would block.
    return configuration.progAlarm(false);
}

void NxDispAlarmSchedule::buildUI()
{
    buildRows();
    // The order of these calls must match ROW_START = 1 to ROW_NAME = 4, the numbers by which
    // later updates address the rows.
    addRow(tr("Start"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("End"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Max count"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Name"), NxWidget::LINE_EDITOR_ENTER);
    NxCtx::NxContextAlarm* context = alarm();
    // If the context is already in edition mode when the screen is built, the screen enters that
    // mode too, without validating anything.
    if (context && context->editionMode())
        manageEditionMode(true, false);

    // Count and name are copied under the lock and written to the editors after its release, which
    // keeps the locked part short.
    ushort count = 0;
    QString name;
    {
        auto configuration = NxAlarmScheduleScreen::Configuration::get();
        NxConf::NxConfProgAlarm* programme = configuration->progAlarm(false);
        readProgrammedDates(programme, NxAlarmScheduleScreen::CHECK_PERIOD_MS);
        count = programme->numMaxAlarm();
        name = programme->getName();
        // The settings already held: a second lock here would wait for ever.
        showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
    }
    updateMaxAlarmCount(count);
    updateCampaignName(name);
}

void NxDispAlarmSchedule::updateMaxAlarmCount(ushort count)
{
    rowEditor(ROW_MAX_COUNT)->setText(QStringLiteral("%1").arg(uint(count), 0, 10), -1);
}

void NxDispAlarmSchedule::updateCampaignName(QString name)
{
    rowEditor(ROW_NAME)->setText(name, -1);
}

void NxDispAlarmSchedule::adjustStartTime(Nx::NxAdvancedTimeSpec start)
{
    adjustStartFrom(start, ROW_START, ROW_END);
}

void NxDispAlarmSchedule::adjustStopTime(Nx::NxAdvancedTimeSpec stop)
{
    adjustStopFrom(stop, ROW_START, ROW_END);
}

void NxDispAlarmSchedule::adjustStartStopTime()
{
    // This takes the configuration lock itself, so it must not be called by code that already
    // holds it; buildUI calls showStartStop directly for that reason.
    auto configuration = NxAlarmScheduleScreen::Configuration::get();
    showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
}

void NxDispAlarmSchedule::disableEditor(bool busy)
{
    NxDispSchedule::disableEditor(busy);
    // The end row's highlight is settled after the base class has changed the editors for the new
    // state.
    keepEndRowHighlighted(ROW_END);
}

void NxDispAlarmSchedule::updateMenuButtons()
{
    // In edition mode the keys are already set by this call, and going on would replace them with
    // the schedule keys.
    if (updateEditionMenuButtons())
        return;
    NxCtx::NxContextAlarm* context = alarm();
    if (!context || !menu())
        return;
    using namespace NxAlarmScheduleScreen;
    // With no alarm enabled the set-up key shows icon 202, and with one or more it shows 199. The
    // quick-start key shows 179 when the context allows a quick start and 180 otherwise.
    showScheduleKeys(context->enabledAlarmCount() != 0 ? ICON_SETUP : ICON_SETUP_RED,
                     context->quickstartRecordAllowed() ? ICON_QUICKSTART : ICON_QUICKSTART_DISABLED);
}

void NxDispAlarmSchedule::manageEditionMode(bool enter, bool validate)
{
    manageKindEditionMode(enter, validate, true);
}

int16_t NxDispAlarmSchedule::updateWarnings()
{
    return showWarnings(NxAlarmScheduleScreen::tc_c_alarmStartWarnings,
                        NxAlarmScheduleScreen::tc_c_alarmQuickStartWarnings);
}

} // namespace NxDisp
} // namespace NxView
