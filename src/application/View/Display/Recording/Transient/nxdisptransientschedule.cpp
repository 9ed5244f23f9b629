/*
 * Shows and edits the programmed transient recording in five rows built on the shared schedule
 * base. The constructor fills the rows from the configuration and the context, then connects the
 * programme's signals so that later changes reach the same update slots. Two locked singletons are
 * used, the configuration and the state machines, each held in its own short block so that the
 * slots and soft keys can lock them again. Detection type and surge validity come from the
 * context, while count, name and dates come from the programme.
 */
#include "View/Display/Recording/Transient/nxdisptransientschedule.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/nxmenu.h"

namespace NxView {
namespace NxDisp {

namespace NxTransientScheduleScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

constexpr NxIconId ICON_SETUP = 199;
constexpr NxIconId ICON_QUICKSTART = 179;
constexpr NxIconId ICON_QUICKSTART_DISABLED = 180;
// The programme's dates are checked to the minute.
constexpr unsigned long long DATE_PERIOD_MS = 60000ULL;

const QVector<short> tc_c_transientStartWarnings = {1109, 1110, 1111, 1112, 1113, 1114, 1116};
const QVector<short> tc_c_transientQuickStartWarnings = {1117, 1118, 1119, 1120, 1121, 1122};

// Runs on the screen's thread after the emitter returned: the programme signals under the
// configuration lock, which the date slots take again.
template <class F> void postToScreen(QObject* screen, F&& f)
{
    // Qt drops a queued call when its receiver is destroyed first, so a functor holding the
    // screen's pointer never runs on a dead screen.
    QMetaObject::invokeMethod(screen, std::forward<F>(f), Qt::QueuedConnection);
}

} // namespace NxTransientScheduleScreen

NxDispTransientSchedule::NxDispTransientSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                                 Clock clock)
    : NxDispSchedule(manager, manager ? manager->contextTransient() : nullptr, menu, id, QStringLiteral("TRANSIENT"),
                     std::move(clock))
{
    setObjectName(QStringLiteral("DispTransientSchedule"));
    NxCtx::NxContextTransient* context = transient();

    // The rows have to exist before anything below runs: the selection, the editor state and every
    // slot connected later look the editors up by row.
    buildUI();
    updateAppColors();
    updateSelection();
    // Without a context the editors start enabled. With one, a status above RECORDING_IDLE locks
    // them from the first display, before any status signal has arrived.
    disableEditor(context && context->getRecordingStatus() > NxCtx::RECORDING_IDLE);
    updateWarnings();

    if (context)
        connect(context, &NxCtx::NxContextTransient::newRecordingStatus, this,
                &NxDispTransientSchedule::disableEditor);
    connectKeyHighlights();
    connectRowTouches();
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        connectEditorKeys(editor);

    {
        auto configuration = NxTransientScheduleScreen::Configuration::get();
        NxConf::NxConfProgTransient* programme = configuration->progTransient(false);
        using NxTransientScheduleScreen::postToScreen;
        // The direct connection runs the outer lambda in the emitter's thread, where it does
        // nothing but queue the slot. A plain direct call to the slot would lock the configuration
        // a second time while the emitter still holds it.
        connect(
            programme, &NxConf::NxConfProgRec::newStart, this,
            [this](Nx::NxTimeSpec t) { postToScreen(this, [this, t] { adjustStartTime(t); }); }, Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newStopProgrammed, this,
            [this](Nx::NxTimeSpec t) { postToScreen(this, [this, t] { adjustStopTime(t); }); }, Qt::DirectConnection);
        // The name arrives by reference but the inner lambda captures it by copy, since the
        // emitter's string may be gone when the queued call runs.
        connect(
            programme, &NxConf::NxConfProgRec::newName, this,
            [this](QString const& name) { postToScreen(this, [this, name] { updateName(name); }); },
            Qt::DirectConnection);
        // Its slot reads only the context: it may run under the configuration lock.
        connect(programme, &NxConf::NxConfProgTransient::newDetectionType, this,
                &NxDispTransientSchedule::updateDetectionType);
        connect(
            programme, &NxConf::NxConfProgTransient::newCount, this,
            [this](uint16_t count) { postToScreen(this, [this, count] { updateCount(count); }); },
            Qt::DirectConnection);
    }
    // The state machines' lock only for the connection: the soft keys read them again.
    {
        auto machines = NxTransientScheduleScreen::Machines::get();
        setRecordingState(machines->transientState());
    }
    updateMenuButtons();
}

// Null when there is no context or when it is of another class, so callers test the result before
// using it.
NxCtx::NxContextTransient* NxDispTransientSchedule::transient() const
{
    return qobject_cast<NxCtx::NxContextTransient*>(getContext());
}

// Gives the base this screen's programme from a configuration the caller has already obtained. It
// must not ask the locator for the configuration again, as the caller may be holding the lock.
NxConf::NxConfProgRec* NxDispTransientSchedule::programmeOf(NxConf::NxConfiguration& configuration) const
{
    return configuration.progTransient(false);
}

QString NxDispTransientSchedule::detectionText(NxConf::NxTransientOrSurgeDetection type)
{
    switch (type.value()) {
    case NxConf::DETECTION_SURGE:
        return tr("SURGE");
    case NxConf::DETECTION_TRANSIENT:
        return tr("TRANSIENT");
    case NxConf::DETECTION_SURGE_AND_TRANSIENT:
        return tr("SURGE") + QStringLiteral(" & ") + tr("TRANSIENT");
    // An unknown type gives a null string rather than a default name.
    default:
        return QString();
    }
}

void NxDispTransientSchedule::buildUI()
{
    buildRows();
    // Rows are later fetched by ROW_TYPE to ROW_NAME, 1 to 5, so the order of these calls must
    // follow those constants; a row inserted here shifts all those after it.
    addRow(tr("Type"), NxWidget::LINE_EDITOR_ARROWS)->setFixedSize(380, 50);
    addRow(tr("Max count"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Start"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("End"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Name"), NxWidget::LINE_EDITOR_ENTER);
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        editor->showButtons(false);
    // If the context is already in edition mode when the screen is built, the screen joins it,
    // with validate false so that nothing is confirmed by merely opening the page.
    NxCtx::NxContextTransient* context = transient();
    if (context && context->editionMode())
        manageEditionMode(true, false);

    // Count and name are copied out under the lock and written to the rows once it is released.
    // The 1 and the empty name are only placeholders until then.
    ushort count = 1;
    QString name;
    {
        auto configuration = NxTransientScheduleScreen::Configuration::get();
        NxConf::NxConfProgTransient* programme = configuration->progTransient(true);
        readProgrammedDates(programme, NxTransientScheduleScreen::DATE_PERIOD_MS);
        count = programme->getCount();
        name = programme->getName();
        // The settings already held: a second lock here would wait for ever.
        showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
    }
    updateCount(count);
    // Without a context the type falls back to transient, the one known type that is valid
    // whatever the surge check says.
    updateDetectionType(context ? context->detectionType()
                                : NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
    updateName(name);
}

// Writes the type's text and marks the row invalid when the type includes surges and the context
// cannot validate them. With surgeValid false, surge and the combined type are shown invalid while
// transient alone stays valid. A null context counts as surge not valid.
void NxDispTransientSchedule::updateDetectionType(NxConf::NxTransientOrSurgeDetection type)
{
    NxWidget::NxLineEditor* editor = rowEditor(ROW_TYPE);
    if (!editor)
        return;
    NxCtx::NxContextTransient* context = transient();
    const bool surgeValid = context && context->typeDetectionSurgeIsValid();
    switch (type.value()) {
    case NxConf::DETECTION_SURGE:
        editor->setText(detectionText(type), -1);
        editor->setValid(surgeValid);
        break;
    case NxConf::DETECTION_TRANSIENT:
        editor->setText(detectionText(type), -1);
        editor->setValid(true);
        break;
    case NxConf::DETECTION_SURGE_AND_TRANSIENT:
        // Only the combined text passes a width, 170; the two single texts pass -1.
        editor->setText(detectionText(type), TYPE_TEXT_WIDTH);
        editor->setValid(surgeValid);
        break;
    // An unknown type leaves the previous text in place and clears the invalid mark.
    default:
        editor->setValid(true);
        break;
    }
}

void NxDispTransientSchedule::updateCount(ushort count)
{
    // Plain decimal without padding: a count of 25 gives "25".
    if (NxWidget::NxLineEditor* editor = rowEditor(ROW_COUNT))
        editor->setText(QStringLiteral("%1").arg(count, 0, 10), -1);
}

void NxDispTransientSchedule::updateName(QString name)
{
    if (NxWidget::NxLineEditor* editor = rowEditor(ROW_NAME))
        editor->setText(name, -1);
}

// The base takes the configuration lock again, so this must not be called while holding it; the
// programme's signal reaches it through postToScreen for that reason.
void NxDispTransientSchedule::adjustStartTime(Nx::NxAdvancedTimeSpec start)
{
    adjustStartFrom(start, ROW_START, ROW_END);
}

void NxDispTransientSchedule::adjustStopTime(Nx::NxAdvancedTimeSpec stop)
{
    adjustStopFrom(stop, ROW_START, ROW_END);
}

void NxDispTransientSchedule::disableEditor(bool busy)
{
    // The base goes first because it changes the state of the editors; the end row's highlight is
    // then applied on top, whether busy or not.
    NxDispSchedule::disableEditor(busy);
    keepEndRowHighlighted(ROW_END);
}

void NxDispTransientSchedule::updateMenuButtons()
{
    // True means the edition keys are in place, and the schedule keys must not replace them.
    if (updateEditionMenuButtons())
        return;
    NxCtx::NxContextTransient* context = transient();
    if (!context || !menu())
        return;
    // The quick-start icon follows the context at the time of the call, 179 when allowed and 180
    // when not, so this has to run again whenever that permission changes.
    showScheduleKeys(NxTransientScheduleScreen::ICON_SETUP, context->quickstartRecordAllowed()
                                                                ? NxTransientScheduleScreen::ICON_QUICKSTART
                                                                : NxTransientScheduleScreen::ICON_QUICKSTART_DISABLED);
}

void NxDispTransientSchedule::manageEditionMode(bool enter, bool validate)
{
    manageKindEditionMode(enter, validate, false);
}

int16_t NxDispTransientSchedule::updateWarnings()
{
    return showWarnings(NxTransientScheduleScreen::tc_c_transientStartWarnings,
                        NxTransientScheduleScreen::tc_c_transientQuickStartWarnings);
}

} // namespace NxDisp
} // namespace NxView
