/*
 * Runs the screen on which a monitoring session is programmed: profile, start, end and name.
 * Values are read from the configuration under its lock, shown in the rows, then kept up to date
 * by the programme's signals, which are posted to the screen and not handled in the emitter. The
 * profile check feeds both the warning bar and the start key, so the keys and warnings are
 * refreshed after it. The lock is not recursive, hence the short blocks that copy values out
 * before calling anything that takes it again.
 */
#include "View/Display/Recording/Monitor/nxdispmonitorschedule.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfiginfo.h"
#include "Configuration/nxmonitorconfigpool.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <utility>

namespace NxView {
namespace NxDisp {

namespace nx_dispmonitorschedule {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

constexpr NxIconId ICON_SETUP = 199;
constexpr NxIconId ICON_QUICKSTART = 179;
constexpr NxIconId ICON_QUICKSTART_DISABLED = 180;
constexpr NxIconId ICON_PADLOCK = 150;

// Warning-bar slot of each code the screen shows; other codes are not shown here.
struct MonitorScheduleWarningSlot {
    short first;
    short last;
    unsigned short slot;
};
// Both bounds are included and the ranges do not overlap, so the order of the entries has no
// effect. Code 980 falls in 976 to 984 and lights the quick-start slot; 990 matches no entry and
// is not shown.
const MonitorScheduleWarningSlot tc_c_monitorScheduleWarningSlots[] = {
    {118, 118, NxDispSchedule::SLOT_START},
    {970, 971, NxDispSchedule::SLOT_START},
    {972, 972, NxDispMonitorSchedule::SLOT_PROFILE},
    {973, 975, NxDispSchedule::SLOT_START},
    {985, 989, NxDispSchedule::SLOT_START},
    {1110, 1110, NxDispSchedule::SLOT_START},
    {1210, 1210, NxDispSchedule::SLOT_START},
    {122, 122, NxDispSchedule::SLOT_QUICK_START},
    {976, 984, NxDispSchedule::SLOT_QUICK_START},
    {1123, 1123, NxDispSchedule::SLOT_QUICK_START},
    {1216, 1216, NxDispSchedule::SLOT_QUICK_START},
};

// Writes slot on a match and leaves it untouched otherwise, so the caller must test the result
// before using it.
bool monitorScheduleWarningSlot(short code, unsigned short* slot)
{
    for (MonitorScheduleWarningSlot const& entry : tc_c_monitorScheduleWarningSlots)
        if (code >= entry.first && code <= entry.last) {
            *slot = entry.slot;
            return true;
        }
    return false;
}

// Whether the file reads as a monitoring profile document; nothing is applied.
bool readsAsMonitoringProfile(QString const& path)
{
    if (path.isEmpty())
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    // Valid JSON whose root is an array is refused here too, since the serializer is given an
    // object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    return NxConf::NxConfMonitorSerializer().read(document.object(), nullptr, true) ==
           NxConf::NxConfSerializer::READ_OK;
}

// Runs on the screen's thread after the emitter returned: the programme signals under the
// configuration lock.
template <class F> void postToMonitorSchedule(QObject* screen, F&& f)
{
    // A queued call waits for the event loop even when the emitter is on the same thread, so the
    // lock is released before f takes it again. The screen is the receiver: if it is destroyed
    // first, Qt drops the call. f must own copies of its values, as the emitter's arguments are
    // gone by then.
    QMetaObject::invokeMethod(screen, std::forward<F>(f), Qt::QueuedConnection);
}

} // namespace nx_dispmonitorschedule

using namespace nx_dispmonitorschedule;

NxDispMonitorSchedule::NxDispMonitorSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                             Clock clock)
    : NxDispSchedule(manager, manager ? manager->contextMonitor() : nullptr, menu, id, QStringLiteral("MONITOR"),
                     clock ? std::move(clock) : Clock([manager] {
                         // Evaluated at each reading of the clock, not once at construction, so
                         // the manager must outlive the screen. The system time serves when there
                         // is no monitoring context.
                         return manager && manager->contextMonitor() ? manager->contextMonitor()->nowUtc()
                                                                     : QDateTime::currentDateTimeUtc();
                     }))
{
    setObjectName(QStringLiteral("DispMonitorSchedule"));
    NxCtx::NxContextMonitor* context = monitor();

    // The rows must exist before anything below, which writes their texts, colours or highlights.
    buildUI();
    updateComponents();
    updateAppColors();
    updateWarnings();
    updateSelection();
    // Any status above idle counts as busy, the same flag that newRecordingStatus later brings
    // through its connection.
    disableEditor(context && context->getRecordingStatus() > NxCtx::RECORDING_IDLE);
    checkWarnings();
    if (context && context->editionMode())
        updateWarnings();

    if (context) {
        connect(context, &NxCtx::NxContextMonitor::newRecordingStatus, this, &NxDispMonitorSchedule::disableEditor);
        connect(context, &NxCtx::NxContextMonitor::newMemoryStatus, this,
                &NxDispMonitorSchedule::updateMemoryStatus);
    }
    connectRowTouches();
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        connectEditorKeys(editor);
    connectKeyHighlights();

    {
        // The configuration stays locked while the four connections are made. Each one is direct,
        // so its lambda runs in the emitter, where it copies the value and posts the real work;
        // calling the adjusting methods straight from there would ask for the held lock again.
        auto configuration = Configuration::get();
        NxConf::NxConfProgMonitor* programme = configuration->progMonitor(false);
        connect(
            programme, &NxConf::NxConfProgRec::newStart, this,
            [this](Nx::NxTimeSpec t) { postToMonitorSchedule(this, [this, t] { adjustStartTime(t); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newStopProgrammed, this,
            [this](Nx::NxTimeSpec t) { postToMonitorSchedule(this, [this, t] { adjustStopTime(t); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newName, this,
            [this](QString const& name) { postToMonitorSchedule(this, [this, name] { updateCampaignName(name); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgMonitor::signalConfigFilename, this,
            [this](QString const& name) {
                postToMonitorSchedule(this, [this, name] { slotMonitorConfigFilename(name); });
            },
            Qt::DirectConnection);
    }
    // The state machines' lock only for the connection: the soft keys and the edition read
    // them again, and the lock is not recursive.
    {
        auto machines = Machines::get();
        setRecordingState(machines->monitorState());
    }
    updateMenuButtons();
    // Reopens an edition that was under way when the screen was rebuilt; the reopened
    // pop-up then shows whether the edited period fits.
    manageEditionMode(context && context->editionMode(), false);
    if (context)
        updateMemoryStatus(context->memoryStatus());
}

NxCtx::NxContextMonitor* NxDispMonitorSchedule::monitor() const
{
    // Gives null for a missing context or one of another type, which is why the callers test the
    // result.
    return qobject_cast<NxCtx::NxContextMonitor*>(getContext());
}

NxConf::NxConfProgRec* NxDispMonitorSchedule::programmeOf(NxConf::NxConfiguration& configuration) const
{
    return configuration.progMonitor(false);
}

void NxDispMonitorSchedule::buildUI()
{
    // The rows are addressed later by number, so these calls must keep the order of ROW_PROFILE to
    // ROW_NAME, 1 to 4. A row inserted in between shifts the constants after it.
    buildRows();
    addRow(tr("Configuration"), NxWidget::LINE_EDITOR_ARROWS, ICON_PADLOCK);
    addRow(tr("Start"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("End"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Name"), NxWidget::LINE_EDITOR_ENTER);
    // The padlock stays hidden until showProfile learns whether the profile is read-only.
    rowEditor(ROW_PROFILE)->showCustomIcon(false);
}

void NxDispMonitorSchedule::updateComponents()
{
    QString profile;
    QString name;
    {
        auto configuration = Configuration::get();
        NxConf::NxConfProgMonitor* programme = configuration->progMonitor(false);
        profile = programme->configFilename();
        readProgrammedDates(programme, NxCtx::NxContextRecording::PROGRAMME_PERIOD_MS);
        // The settings already held: a second lock here would wait for ever.
        showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
        name = programme->getName();
    }
    bool readOnly = false;
    // Called once the block above has released the configuration, because this check locks it
    // itself. It may replace profile by another name, so the row is written after it.
    checkAndGetConfigFilename(profile, readOnly);
    showProfile(profile, readOnly, -1);
    updateCampaignName(name);
}

void NxDispMonitorSchedule::checkAndGetConfigFilename(QString& name, bool& readOnly)
{
    bool readable = false;
    {
        auto configuration = Configuration::get();
        // Starts with no path and not read-only. If the lookup fills in nothing, the path stays
        // empty, the name is cleared and the profile counts as unreadable.
        NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
        configuration->getConfigMonitorByName(name, &info);
        // Only the file of the entry the pool answered is opened: the programmed name may
        // come from a remote command or a document and is never made into a path.
        const QString path = info.getPathname();
        name = path.isEmpty() ? QString() : NxConf::NxMonitorConfigPool::baseName(path);
        readOnly = info.getReadOnly();
        readable = readsAsMonitoringProfile(path);
        // Path and time stamp are stored together, as checkWarnings compares the stamp with the
        // file at this very path. A file already missing gives an invalid stamp.
        m_profilePath = path;
        m_profileStamp = path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();
    }
    // Stored before the context is tested, so the verdict is kept even when there is no context to
    // carry the warning.
    m_profileReadable = readable;
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    // Adding and removing are paired here, so a profile that becomes readable again clears its own
    // warning.
    if (readable)
        context->removeWarning(WARNING_PROFILE_UNREADABLE);
    else
        context->addWarning(WARNING_PROFILE_UNREADABLE);
}

void NxDispMonitorSchedule::showProfile(QString const& name, bool readOnly, short width)
{
    NxWidget::NxLineEditor* editor = rowEditor(ROW_PROFILE);
    editor->setText(name, width);
    editor->showCustomIcon(readOnly);
}

void NxDispMonitorSchedule::slotMonitorConfigFilename(QString const& name)
{
    // A copy, because the check rewrites the name in place: the row shows the profile found in the
    // pool, which can differ from the name signalled.
    QString profile = name;
    bool readOnly = false;
    checkAndGetConfigFilename(profile, readOnly);
    showProfile(profile, readOnly, PROFILE_TEXT_WIDTH);
    // Must follow the check, since the start key depends on the m_profileReadable it has just set.
    updateMenuButtons();
    updateWarnings();
}

void NxDispMonitorSchedule::updateCampaignName(QString const& name)
{
    rowEditor(ROW_NAME)->setText(name, -1);
}

void NxDispMonitorSchedule::adjustStartTime(Nx::NxAdvancedTimeSpec start)
{
    adjustStartFrom(start, ROW_START, ROW_END);
}

void NxDispMonitorSchedule::adjustStopTime(Nx::NxAdvancedTimeSpec stop)
{
    adjustStopFrom(stop, ROW_START, ROW_END);
}

void NxDispMonitorSchedule::adjustStartStopTime()
{
    // Locks the configuration itself, so it must not be called by code that already holds it;
    // updateComponents calls showStartStop directly for that reason.
    auto configuration = Configuration::get();
    showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
}

void NxDispMonitorSchedule::updateMemoryStatus(bool fits)
{
    // The result matters while an edition pop-up is open; at other times it is dropped, and the
    // constructor passes the current status again after reopening an edition.
    if (editPopup())
        editPopup()->setWarningInEditionZone(fits);
}

void NxDispMonitorSchedule::disableEditor(bool busy)
{
    // The base goes first, so that the highlight put back below is not undone by it.
    NxDispSchedule::disableEditor(busy);
    NxCtx::NxContextMonitor* context = monitor();
    // The end of a running session stays visibly selected.
    if (context && context->selectedObjRow() == ROW_END) {
        rowLabel(ROW_END)->setHighlight(true, false);
        rowEditor(ROW_END)->setHighlight(true);
    }
}

void NxDispMonitorSchedule::updateMenuButtons()
{
    // During an edition the keys belong to the editor, and the schedule keys must not overwrite
    // them.
    if (updateEditionMenuButtons())
        return;
    NxCtx::NxContextMonitor* context = monitor();
    if (!context)
        return;
    // An unreadable profile never offers the start: its loading refuses it.
    showScheduleKeys(ICON_SETUP, context->quickstartAllowed() ? ICON_QUICKSTART : ICON_QUICKSTART_DISABLED,
                     m_profileReadable);
}

void NxDispMonitorSchedule::manageEditionMode(bool enter, bool validate)
{
    resetTitleSuffix();
    // Entering copies the name out and frees the lock before openEditor; when that returns true,
    // the base is not called. Leaving first closes whichever editor is open, keyboard or pop-up,
    // then lets the base finish.
    if (enter) {
        QString name;
        {
            auto configuration = Configuration::get();
            name = configuration->progMonitor(false)->getName();
        }
        if (openEditor(name, true))
            return;
    } else if (keyboard()) {
        // Read before the keyboard is closed, as it may no longer be there to ask afterwards. A
        // text that is not acceptable is discarded even when validate is true.
        const bool acceptable = keyboard()->inputAcceptable();
        const QString typed = closeVirtualKeyboard();
        if (validate && acceptable) {
            auto configuration = Configuration::get();
            // Stores the name alone; the row's text is left to the newName connection made in the
            // constructor.
            configuration->progMonitor(true)->setName(typed);
        }
    } else if (editPopup()) {
        // The memory check restarts only when a pop-up had stopped it.
        closeEditor(true);
    }
    // The base is given false whatever validate was: a typed name has already been stored above.
    NxDispSchedule::manageEditionMode(enter, false);
}

int16_t NxDispMonitorSchedule::updateWarnings()
{
    NxCtx::NxContext* context = getContext();
    const QVector<short> codes = context ? *context->getWarnings() : QVector<short>();
    // All slots are cleared and lit again from the current codes, so a warning that has gone
    // leaves no trace. When two codes share a slot, such as 970 and 985, the later one in the list
    // decides the icon.
    warningBar()->resetAllWarnings();
    for (short code : codes) {
        unsigned short slot = 0;
        if (!monitorScheduleWarningSlot(code, &slot))
            continue;
        // The table gives the hourglass to the codes without a text: a wait, not a fault.
        NxIconId icon = 0;
        if (!warningMessage(code, nullptr, &icon, nullptr) || icon == 0)
            icon = ICON_WARNING;
        warningBar()->setWarning(slot, true, icon);
    }
    // Counts the codes without a slot as well: with 118, 972 and 990, two slots light up and 3 is
    // returned.
    return int16_t(codes.size());
}

void NxDispMonitorSchedule::checkWarnings()
{
    // Nothing is rechecked during an edition, so neither the keys nor the profile row change under
    // the user.
    NxCtx::NxContextMonitor* context = monitor();
    if (!context || context->editionMode())
        return;
    context->updateMemoryStatus(nullptr, nullptr);
    context->updateMemoryStatusForQuickstart();
    // The profile's file removed or rewritten since it was read (a remote command, a card
    // swapped): its start would be refused at its loading, so the key is looked at again.
    if (!m_profilePath.isEmpty() && QFileInfo(m_profilePath).lastModified() != m_profileStamp) {
        // The name is read again from the programme and resolved anew, since the old file may have
        // left the pool. The check then stores the new path and stamp, so one change causes one
        // reading, not one at each pass.
        QString profile;
        {
            auto configuration = Configuration::get();
            profile = configuration->progMonitor(false)->configFilename();
        }
        bool readOnly = false;
        checkAndGetConfigFilename(profile, readOnly);
        showProfile(profile, readOnly, PROFILE_TEXT_WIDTH);
        updateWarnings();
    }
    // Done at each pass, even with an unchanged profile, because the memory checks above can
    // change whether quick start is allowed.
    updateMenuButtons();
}

} // namespace NxDisp
} // namespace NxView
