/*
 * Shows and edits the programmed inrush recording on top of the shared schedule screen. The
 * constructor builds the rows, reads the programme under the configuration lock and writes the
 * values into the editors. From then on, changes in the programme arrive as signals that are
 * posted back to this screen and run one update method each. The recording status decides which
 * rows can be used, and two rows have rules of their own: the count stays disabled and the end
 * stays usable.
 */
#include "View/Display/Recording/Inrush/nxdispinrushschedule.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/nxmenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace NxInrushScheduleScreen {

using Configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

constexpr NxIconId ICON_SETUP = 199;
constexpr NxIconId ICON_QUICKSTART = 179;
constexpr NxIconId ICON_QUICKSTART_DISABLED = 180;

const QVector<short> tc_c_inrushStartWarnings = {809, 810, 811, 812, 813, 822, 823, 824};
const QVector<short> tc_c_inrushQuickStartWarnings = {814, 815, 816, 817, 818, 819, 820, 821};

// The programme signals under the configuration lock: run the slot after the emitter returned.
template <class F> void postToInrushScreen(QObject* screen, F&& f)
{
    // With the screen as the context object, Qt drops a call still in the queue when the screen is
    // destroyed, so the posted lambda cannot run on a dead this.
    QMetaObject::invokeMethod(screen, std::forward<F>(f), Qt::QueuedConnection);
}

} // namespace NxInrushScheduleScreen

NxDispInrushSchedule::NxDispInrushSchedule(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                           Clock clock)
    : NxDispSchedule(manager, manager ? manager->contextInrush() : nullptr, menu, id, QStringLiteral("INRUSH"),
                     std::move(clock))
{
    setObjectName(QStringLiteral("DispInrushSchedule"));
    NxCtx::NxContextInrush* context = inrush();

    // The rows and the note have to exist before the calls that follow, which use them without a
    // null test. disableEditor comes after updateSelection, so the recording status has the last
    // word on which rows are enabled.
    buildUI();
    updateAppColors();
    updateSelection();
    // Any status above idle counts as busy, not just one running state.
    disableEditor(context && context->getRecordingStatus() > NxCtx::RECORDING_IDLE);
    updateWarnings();

    if (context) {
        connect(context, &NxCtx::NxContextInrush::newRecordingStatus, this, &NxDispInrushSchedule::disableEditor);
        connect(context, &NxCtx::NxContextInrush::currentFilterUpdated, this,
                &NxDispInrushSchedule::updateMenuButtons);
    }
    connectRowTouches();
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        connectEditorKeys(editor);
    connectKeyHighlights();

    {
        // The configuration is locked while the connections are made, as the programme object
        // belongs to it.
        auto configuration = NxInrushScheduleScreen::Configuration::get();
        NxConf::NxConfProgInrush* programme = configuration->progInrush(false);
        using NxInrushScheduleScreen::postToInrushScreen;
        // The direct connection runs the outer lambda inside the emitter's call, where it does no
        // more than copy the value and post. The screen is updated later from the event loop.
        connect(
            programme, &NxConf::NxConfProgRec::newStart, this,
            [this](Nx::NxTimeSpec t) { postToInrushScreen(this, [this, t] { adjustStartTime(t); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgRec::newStopProgrammed, this,
            [this](Nx::NxTimeSpec t) { postToInrushScreen(this, [this, t] { adjustStopTime(t); }); },
            Qt::DirectConnection);
        // The name arrives by reference, but the inner lambda captures a copy, because the
        // emitter's string may be gone by the time the posted call runs.
        connect(
            programme, &NxConf::NxConfProgRec::newName, this,
            [this](QString const& name) { postToInrushScreen(this, [this, name] { updateName(name); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgInrush::newMode, this,
            [this](bool waveform) { postToInrushScreen(this, [this, waveform] { updateMode(waveform); }); },
            Qt::DirectConnection);
        connect(
            programme, &NxConf::NxConfProgInrush::newCount, this,
            [this](uint16_t count) { postToInrushScreen(this, [this, count] { updateCount(count); }); },
            Qt::DirectConnection);
        // Queued as well: the key refresh reads the settings again.
        connect(
            configuration->inrush(false), &NxConf::NxConfInrush::newCurrentFilter, this,
            [this](NxConf::NxCurrentFilter) { postToInrushScreen(this, [this] { updateMenuButtons(); }); },
            Qt::DirectConnection);
    }
    // Placed after the block above, so the configuration lock has been released before the keys
    // are refreshed.
    updateMenuButtons();
    // The state machines' lock for the connection only: the soft keys read them again.
    {
        auto machines = NxInrushScheduleScreen::Machines::get();
        setRecordingState(machines->inrushState());
    }
}

NxCtx::NxContextInrush* NxDispInrushSchedule::inrush() const
{
    return qobject_cast<NxCtx::NxContextInrush*>(getContext());
}

// Gives the shared schedule code the programme to work on. The pointer belongs to the
// configuration passed in and should not be kept beyond the caller's use of it.
NxConf::NxConfProgRec* NxDispInrushSchedule::programmeOf(NxConf::NxConfiguration& configuration) const
{
    return configuration.progInrush(false);
}

QString NxDispInrushSchedule::modeText(bool waveform)
{
    return waveform ? QStringLiteral("RMS + WAVE") : QCoreApplication::translate("NxMeasurement", "RMS");
}

QString NxDispInrushSchedule::noteText(bool waveform)
{
    return waveform ? QObject::tr("Maximum duration per capture: around 10 minutes ")
                    : QObject::tr("Maximum duration per capture: around 30 minutes ");
}

// The rows are added in the order of ROW_START to ROW_NAME, the numbers by which the other methods
// reach them. Moving an addRow call without its constant would send values to the wrong row.
void NxDispInrushSchedule::buildUI()
{
    buildRows();
    addRow(tr("Start"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("End"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Max count"), NxWidget::LINE_EDITOR_ENTER);
    addRow(tr("Mode"), NxWidget::LINE_EDITOR_ARROWS)->setFixedSize(240, 50);
    addRow(tr("Name"), NxWidget::LINE_EDITOR_ENTER);
    // m_rowLabels and m_rowEditors run in parallel, so index i names one row in both. Labels align
    // right and editors left, which makes them meet at the column border.
    for (int i = 0; i < m_rowLabels.size(); ++i) {
        NxWidget::NxButton* label = m_rowLabels.at(i);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_grid->setAlignment(label, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setAlignment(m_rowEditors.at(i), Qt::AlignLeft | Qt::AlignVCenter);
    }

    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(15);
    font.setItalic(true);
    m_note = new QLabel(body());
    m_note->setObjectName(QStringLiteral("InrushCaptureNote"));
    m_note->setFont(font);
    // Hidden while busy without the grid moving.
    QSizePolicy keep = m_note->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_note->setSizePolicy(keep);
    if (auto* layout = qobject_cast<QVBoxLayout*>(body()->layout())) {
        // The base body is stretch, grid, stretch: the lower stretch weighs 2, the note under it.
        layout->setStretch(layout->count() - 1, 2);
        // Added after the stretch was changed: once the note is in the layout, count() - 1 would
        // point to the note instead of the lower stretch.
        layout->addWidget(m_note, 0, Qt::AlignHCenter);
    }

    NxCtx::NxContextInrush* context = inrush();
    // When the context is already in edition mode as the screen is built, the screen enters it
    // too, with nothing to validate.
    if (context && context->editionMode())
        manageEditionMode(true, false);

    // Filled under the lock and written to the editors after it is released. The starting values
    // are placeholders that the programme overwrites.
    ushort count = 0;
    bool waveform = true;
    QString name;
    {
        auto configuration = NxInrushScheduleScreen::Configuration::get();
        NxConf::NxConfProgInrush* programme = configuration->progInrush(false);
        readProgrammedDates(programme, 60000ULL);
        count = programme->getCount();
        waveform = programme->waveform();
        name = programme->getName();
        // The date section comes from the lock already held here, whereas adjustStartStopTime
        // takes the lock for itself.
        showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
    }
    updateCount(count);
    updateMode(waveform);
    updateName(name);
}

void NxDispInrushSchedule::updateCount(ushort count)
{
    rowEditor(ROW_COUNT)->setText(QStringLiteral("%1").arg(uint(count), 0, 10), -1);
}

void NxDispInrushSchedule::updateMode(bool waveform)
{
    // Row and note change together, so the duration limit shown belongs to the mode shown: true
    // gives "RMS + WAVE" and the 10 minute note, false gives RMS and the 30 minute note.
    rowEditor(ROW_MODE)->setText(modeText(waveform), -1);
    m_note->setText(noteText(waveform));
}

void NxDispInrushSchedule::updateName(QString name)
{
    rowEditor(ROW_NAME)->setText(name, -1);
}

void NxDispInrushSchedule::adjustStartTime(Nx::NxAdvancedTimeSpec start)
{
    adjustStartFrom(start, ROW_START, ROW_END);
}

void NxDispInrushSchedule::adjustStopTime(Nx::NxAdvancedTimeSpec stop)
{
    adjustStopFrom(stop, ROW_START, ROW_END);
}

// Redraws both date rows without reading the programme again; the configuration is locked just for
// its date section.
void NxDispInrushSchedule::adjustStartStopTime()
{
    auto configuration = NxInrushScheduleScreen::Configuration::get();
    showStartStop(configuration->dateTime(false), ROW_START, ROW_END);
}

void NxDispInrushSchedule::updateSelection()
{
    NxDispSchedule::updateSelection();
    // Has to follow the base call, so that whatever the base enables for the selection, the count
    // row ends up disabled.
    rowLabel(ROW_COUNT)->setDisabled(true);
    rowEditor(ROW_COUNT)->setDisabled(true);
}

void NxDispInrushSchedule::disableEditor(bool busy)
{
    // Every row first gets the common state, then the exceptions overwrite it, so the order
    // matters. While busy only the end row is usable; otherwise all the rows are except the count.
    for (NxWidget::NxButton* label : qAsConst(m_rowLabels))
        label->setDisabled(busy);
    rowLabel(ROW_COUNT)->setDisabled(true);
    for (NxWidget::NxLineEditor* editor : qAsConst(m_rowEditors))
        editor->setDisabled(busy);
    // The end of a running recording stays usable; the count never is.
    rowLabel(ROW_END)->setDisabled(false);
    rowEditor(ROW_END)->setDisabled(false);
    rowEditor(ROW_COUNT)->setDisabled(true);
    m_note->setVisible(!busy);
    keepEndRowHighlighted(ROW_END);
}

void NxDispInrushSchedule::updateMenuButtons()
{
    // While the base shows its edition keys, the schedule keys must not be written over them.
    if (updateEditionMenuButtons())
        return;
    NxCtx::NxContextInrush* context = inrush();
    if (!context || !menu())
        return;
    // Permission for a quick start changes the icon passed on, here between 179 and 180; the setup
    // icon is the same in both cases.
    showScheduleKeys(NxInrushScheduleScreen::ICON_SETUP, context->quickstartRecordAllowed()
                                                             ? NxInrushScheduleScreen::ICON_QUICKSTART
                                                             : NxInrushScheduleScreen::ICON_QUICKSTART_DISABLED);
}

void NxDispInrushSchedule::manageEditionMode(bool enter, bool validate)
{
    manageKindEditionMode(enter, validate, false);
}

int16_t NxDispInrushSchedule::updateWarnings()
{
    return showWarnings(NxInrushScheduleScreen::tc_c_inrushStartWarnings,
                        NxInrushScheduleScreen::tc_c_inrushQuickStartWarnings);
}

} // namespace NxDisp
} // namespace NxView
