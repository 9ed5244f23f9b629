/*
 * Runs the quick-start set-up pages for trend, alarm, inrush, transient and monitoring, one class
 * whose kind selects rows, section, lock rule and soft keys. The constructor builds the rows,
 * shows the configuration's values and connects the signals that keep them current. Selection and
 * edition mode live in the context; values come back through the update slots, not from the edit
 * code. Row numbers are indexes into two parallel lists, labels and editors. Several methods take
 * the configuration themselves, so they must not be called while it is held, and the state
 * machines are taken before it, not after.
 */
#include "View/Display/Configuration/nxdispconfquickstartpage.h"

#include "Common/nxmodel.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfinrushquickstart.h"
#include "Configuration/Sections/nxconfmonitorquickstart.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfiginfo.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfquickstartpage {

using Kind = NxDispConfQuickstartPage::Kind;

constexpr uint8_t QUICK_START_SUB_MENU = 1;
constexpr NxIconId PADLOCK_ICON = 150;

// Plain pointers to string literals, which live as long as the program, so it can be returned by
// value. The title is kept untranslated and goes through tr in the constructor.
struct Identity {
    const char* title;
    NxIconId icon;
    const char* objectName;
};

// A kind outside the list is treated as trend, as in section.
Identity identityOf(Kind kind)
{
    switch (kind) {
    case NxDispConfQuickstartPage::QUICK_ALARM:
        return {QT_TR_NOOP("ALARM MODE"), 4, "DispConfAlarmQuickstart"};
    case NxDispConfQuickstartPage::QUICK_INRUSH:
        return {QT_TR_NOOP("INRUSH MODE"), 112, "DispConfInrushQuickStart"};
    case NxDispConfQuickstartPage::QUICK_TRANSIENT:
        return {QT_TR_NOOP("TRANSIENT MODE"), 227, "DispConfTransientQuickStart"};
    case NxDispConfQuickstartPage::QUICK_MONITOR:
        return {QT_TR_NOOP("MONITORING MODE"), 137, "DispConfMonitorQuickstart"};
    case NxDispConfQuickstartPage::QUICK_TREND:
    default:
        return {QT_TR_NOOP("TREND MODE"), 231, "DispConfTrendQuickstart"};
    }
}

// Whatever is neither minutes nor hours is shown as days.
QString unitSuffix(NxConf::NxDurationUnit unit)
{
    if (unit == NxConf::DURATION_UNIT_MINUTE)
        return QStringLiteral("min");
    if (unit == NxConf::DURATION_UNIT_HOUR)
        return QStringLiteral("h");
    return QStringLiteral("d");
}

// Set-ups 2 to 4 have icons 233 to 235; 1 and any other number fall back to 232.
NxIconId setupIcon(uint8_t config)
{
    switch (config) {
    case 2:
        return 233;
    case 3:
        return 234;
    case 4:
        return 235;
    default:
        return 232;
    }
}

} // namespace nx_dispconfquickstartpage

// The base class is built before m_kind is set, so its arguments are worked out from the
// parameter.
NxDispConfQuickstartPage::NxDispConfQuickstartPage(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                                   Kind kind)
    : NxDispConf(manager, menu, id, QObject::tr(nx_dispconfquickstartpage::identityOf(kind).title),
                 nx_dispconfquickstartpage::identityOf(kind).icon, nullptr),
      m_kind(kind)
{
    setObjectName(QString::fromLatin1(nx_dispconfquickstartpage::identityOf(kind).objectName));
    // These types travel as arguments of queued connections, which need them registered first.
    qRegisterMetaType<NxConf::NxDurationUnit>("NxConf::NxDurationUnit");
    qRegisterMetaType<NxConf::NxAggregationPeriod>("NxConf::NxAggregationPeriod");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");

    buildUI();
    NxCtx::NxContext* context = getContext();
    const bool edition = context && context->editionMode();
    // Monitoring has its own sequence and returns at the end of it; the other kinds go on below.
    if (m_kind == QUICK_MONITOR) {
        // The state machines stay locked to the end, the configuration only inside them.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        NxDispConf::updateAppColors();
        wireRows();
        // Being queued, the status is handled from the event loop, after this constructor has let
        // go of the state machines.
        connect(
            machines->monitorState(), &NxCtx::NxRecordingState::newStatus, this,
            [this](NxCtx::NxRecordingStatus status) { updateComponentStatus(status); }, Qt::QueuedConnection);
        showMonitorCopy();
        // Called even outside edition: with nothing open it then only refreshes the soft keys.
        manageEditionMode(edition, false);
        NxCtx::NxContextConfiguration* configuration = configurationContext();
        // For this kind updateComponentStatus goes by its argument, so a recording already running
        // must be announced here. It also updates the focus, which the other branch does alone.
        if (configuration && configuration->getMonitorRecordingStatus())
            updateComponentStatus(NxCtx::RECORDING_IN_PROGRESS);
        else
            updateFocus(0, 0);
        update();
        updateMenuButtons();
        return;
    }

    // Takes the configuration to read the name, so it runs outside any block holding it.
    if (edition)
        manageEditionMode(true, false);
    showSection();
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();
    // The transient page gets its first status further down, once its signals are connected. For
    // trend and alarm the argument has no effect, but inrush is judged by it, so it has to agree
    // with locked().
    if (m_kind != QUICK_TRANSIENT) {
        if (locked())
            updateComponentStatus(NxCtx::RECORDING_IN_PROGRESS);
        else
            updateFocus(0, 0);
    }
    wireRows();
    followStates();
    if (m_kind == QUICK_TRANSIENT)
        updateComponentStatus(NxCtx::RECORDING_IN_PROGRESS);
    updateMenuButtons();
}

NxDispConfQuickstartPage::~NxDispConfQuickstartPage() = default;

// Appends to both lists at once, so that a label and its editor share an index. Neither has to
// have a parent yet: the grid hands them to the page body when it is installed there.
void NxDispConfQuickstartPage::buildRow(QString const& label, NxWidget::NxLineEditor* editor)
{
    auto* button = new NxWidget::NxButton(label, NxDispConfPageKit::ROW_LABEL_WIDTH, nullptr);
    buttons.append(button);
    lineEditors.append(editor);
}

// Creates the rows of the kind, then lays them out. Each row number must equal the position of its
// buildRow call, counted from 0, because it is later used as an index into both lists.
void NxDispConfQuickstartPage::buildUI()
{
    using NxWidget::NxLineEditor;
    const auto enterEditor = [] { return new NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0); };
    switch (m_kind) {
    case QUICK_TREND: {
        m_durationRow = 0;
        m_setupRow = 1;
        m_periodRow = 2;
        m_nameRow = 3;
        buildRow(QObject::tr("Duration"), enterEditor());
        buildRow(QObject::tr("Set-up"), new NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, NxIconId(0), NxIconId(0)));
        auto* period = new NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
        // A fixed width keeps the arrows in place when the period's text changes length.
        period->setFixedSize(220, NxDispConfPageKit::ROW_HEIGHT);
        buildRow(QObject::tr("Period"), period);
        buildRow(QObject::tr("Name"), enterEditor());
        break;
    }
    case QUICK_MONITOR:
        m_configRow = 0;
        m_durationRow = 1;
        m_nameRow = 2;
        buildRow(QObject::tr("Configuration"),
                 new NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, NxIconId(0), nx_dispconfquickstartpage::PADLOCK_ICON));
        buildRow(QObject::tr("Duration"), enterEditor());
        buildRow(QObject::tr("Name"), enterEditor());
        break;
    // Alarm, inrush and transient share the same three rows.
    default:
        m_durationRow = 0;
        m_countRow = 1;
        m_nameRow = 2;
        buildRow(QObject::tr("Duration"), enterEditor());
        buildRow(QObject::tr("Max count"), enterEditor());
        buildRow(QObject::tr("Name"), enterEditor());
        break;
    }

    QFont font = NxDispConfPageKit::rowFont();
    auto* grid = new QGridLayout();
    // These two kinds have 20 between rows and start with the editors' buttons hidden; updateFocus
    // shows them on the selected row.
    const bool wide = m_kind == QUICK_INRUSH || m_kind == QUICK_TRANSIENT;
    grid->setSpacing(wide ? 20 : 0);
    // Comes after setSpacing, which sets both directions: the columns stay 20 apart even where the
    // rows touch.
    grid->setHorizontalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < buttons.size(); ++i) {
        NxWidget::NxButton* label = buttons.at(i);
        label->setFont(font);
        label->setFixedHeight(NxDispConfPageKit::ROW_HEIGHT);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (wide)
            lineEditors.at(i)->showButtons(false);
        grid->addWidget(label, i, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(lineEditors.at(i), i, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(grid);
}

// Gives the section as its common base, for what all kinds share: duration, unit and name. The
// pointer belongs to the configuration, so callers use it only while they hold their wrapper.
NxConf::NxConfQuickstartBase* NxDispConfQuickstartPage::section(NxConf::NxConfiguration& conf) const
{
    switch (m_kind) {
    case QUICK_ALARM:
        return conf.alarmQuickstart(false);
    case QUICK_INRUSH:
        return conf.inrushQuickstart(false);
    case QUICK_TRANSIENT:
        return conf.transientQuickstart(false);
    case QUICK_MONITOR:
        return conf.monitorQuickstart(false);
    case QUICK_TREND:
    default:
        return conf.trendQuickstart(false);
    }
}

// Holds the configuration from start to end, so the values shown belong together. The slots called
// here only set widgets. The monitoring page cannot use this way, since updateConfigFilename takes
// the configuration again.
void NxDispConfQuickstartPage::showSection()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfQuickstartBase* quick = section(*conf);
    // Redraws the duration with the unit held so far; the next call redraws it with the right one.
    updateDurationValue(quick->duration());
    updateDurationUnit(quick->durationUnit());
    switch (m_kind) {
    case QUICK_TREND: {
        NxConf::NxConfTrendQuickstart* trend = conf->trendQuickstart(false);
        updateSetup(trend->configUsed());
        updatePeriod(trend->aggregationPeriod());
        break;
    }
    case QUICK_ALARM:
        updateCount(conf->alarmQuickstart(false)->maxCount());
        break;
    case QUICK_INRUSH:
        updateCount(conf->inrushQuickstart(false)->getCount());
        break;
    case QUICK_TRANSIENT:
        updateCount(conf->transientQuickstart(false)->count());
        break;
    default:
        break;
    }
    updateName(quick->name());
}

// Copies the whole section under the configuration and releases it before showing anything.
void NxDispConfQuickstartPage::showMonitorCopy()
{
    NxConf::NxConfMonitorQuickStart copy;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        copy = *conf->monitorQuickstart(false);
    }
    // The profile look-up takes the configuration itself.
    updateConfigFilename(copy.configFilename());
    updateDurationValue(copy.duration());
    updateDurationUnit(copy.durationUnit());
    updateName(copy.name());
}

// Connects the rows to the keys and touches, then the section's signals to the update slots. The
// section's connections are queued, so the slots run after the sender has finished and may take
// the configuration, as updateConfigFilename does.
void NxDispConfQuickstartPage::wireRows()
{
    NxCtx::NxContext* context = getContext();
    for (int i = 0; i < buttons.size(); ++i) {
        // The inrush count is shown only: no touch, no key, no highlight.
        if (m_kind == QUICK_INRUSH && i == m_countRow)
            continue;
        NxWidget::NxLineEditor* editor = lineEditors.at(i);
        // The label and the editor's own label share one slot, which tells them apart by the
        // sender.
        connect(buttons.at(i), &NxWidget::NxButton::pressed, this, &NxDispConfQuickstartPage::manageObjectPressed);
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfQuickstartPage::manageObjectPressed);
        // An enter editor has one button, an arrow editor two. Each forwards its key, and the
        // context's signal for the same key highlights it.
        if (editor->type() == NxWidget::LINE_EDITOR_ENTER) {
            NxDispConfRows::forwardKey(this, editor->enterButton(), NxKeyboard::KEY_ENTER);
            if (context)
                connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                        &NxWidget::NxButton::setHighlight);
        } else {
            NxDispConfRows::forwardKey(this, editor->leftButton(), NxKeyboard::KEY_LEFT);
            NxDispConfRows::forwardKey(this, editor->rightButton(), NxKeyboard::KEY_RIGHT);
            if (context) {
                connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                        &NxWidget::NxDirectionButton::setHighlight);
                connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                        &NxWidget::NxDirectionButton::setHighlight);
            }
        }
    }

    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfQuickstartBase* quick = section(*conf);
    const auto queued = Qt::QueuedConnection;
    connect(quick, &NxConf::NxConfQuickstartBase::newDuration, this, &NxDispConfQuickstartPage::updateDurationValue,
            queued);
    connect(quick, &NxConf::NxConfQuickstartBase::newDurationUnit, this, &NxDispConfQuickstartPage::updateDurationUnit,
            queued);
    connect(quick, &NxConf::NxConfQuickstartBase::newName, this, &NxDispConfQuickstartPage::updateName, queued);
    // Only the signals of values that the common base does not have are connected here.
    switch (m_kind) {
    case QUICK_TREND: {
        NxConf::NxConfTrendQuickstart* trend = conf->trendQuickstart(false);
        connect(trend, &NxConf::NxConfTrendQuickstart::newConfigUsed, this, &NxDispConfQuickstartPage::updateSetup,
                queued);
        connect(trend, &NxConf::NxConfTrendQuickstart::newAggregationPeriod, this,
                &NxDispConfQuickstartPage::updatePeriod, queued);
        break;
    }
    case QUICK_ALARM:
        connect(conf->alarmQuickstart(false), &NxConf::NxConfAlarmQuickstart::newMaxCount, this,
                &NxDispConfQuickstartPage::updateCount, queued);
        break;
    case QUICK_INRUSH:
        connect(conf->inrushQuickstart(false), &NxConf::NxConfInrushQuickstart::newCount, this,
                &NxDispConfQuickstartPage::updateCount, queued);
        break;
    case QUICK_TRANSIENT:
        connect(conf->transientQuickstart(false), &NxConf::NxConfTransientQuickStart::newCount, this,
                &NxDispConfQuickstartPage::updateCount, queued);
        break;
    case QUICK_MONITOR:
        connect(conf->monitorQuickstart(false), &NxConf::NxConfMonitorQuickStart::newConfigFilename, this,
                &NxDispConfQuickstartPage::updateConfigFilename, queued);
        break;
    }
}

// Follows the same recordings that locked() looks at: the page's own and monitoring, but for
// inrush its own alone. A kind added to one has to be added to the other, or its rows would not
// react to a change. Monitoring is connected in the constructor.
void NxDispConfQuickstartPage::followStates()
{
    // The contexts' copies of the statuses follow queued: queued here too, so the page reads
    // current copies.
    auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
    QList<NxCtx::NxRecordingState*> states;
    switch (m_kind) {
    case QUICK_TREND:
        states << machines->trendState() << machines->monitorState();
        break;
    case QUICK_ALARM:
        states << machines->alarmState() << machines->monitorState();
        break;
    case QUICK_TRANSIENT:
        states << machines->transientState() << machines->monitorState();
        break;
    case QUICK_INRUSH:
        states << machines->inrushState();
        break;
    default:
        break;
    }
    for (NxCtx::NxRecordingState* state : qAsConst(states))
        connect(
            state, &NxCtx::NxRecordingState::newStatus, this,
            [this](NxCtx::NxRecordingStatus status) { updateComponentStatus(status); }, Qt::QueuedConnection);
}

// Tells whether a running recording forbids changes, going by the context's copies of the
// statuses. Without a configuration context the page counts as unlocked.
bool NxDispConfQuickstartPage::locked() const
{
    NxCtx::NxContextConfiguration* c = configurationContext();
    if (!c)
        return false;
    switch (m_kind) {
    case QUICK_TREND:
        return c->getTrendRecordingStatus() || c->getMonitorRecordingStatus();
    case QUICK_ALARM:
        return c->getAlarmRecordingStatus() || c->getMonitorRecordingStatus();
    case QUICK_TRANSIENT:
        return c->getTransientRecordingStatus() || c->getMonitorRecordingStatus();
    case QUICK_INRUSH:
        return c->getInrushRecordingStatus();
    case QUICK_MONITOR:
    default:
        return c->getMonitorRecordingStatus();
    }
}

// Turns the context's row into a list index. On the trend page row 2 gives 1, the set-up; row 0
// gives 255, which matches no row. On the transient page row 0 is already the duration.
uint8_t NxDispConfQuickstartPage::selectedIndex() const
{
    NxCtx::NxContext* context = getContext();
    const uint8_t row = context ? context->selectedObjRow() : 0;
    // The transient page counts its rows from 0; row 0 elsewhere wraps to none.
    return m_kind == QUICK_TRANSIENT ? row : uint8_t(row - 1);
}

// Enables or disables the rows. Inrush and monitoring go by the argument, the others by locked()
// alone: a transient page told that a recording is in progress still enables its rows if the
// context shows none.
void NxDispConfQuickstartPage::updateComponentStatus(NxCtx::NxRecordingStatus const& status)
{
    const bool byArgument = m_kind == QUICK_INRUSH || m_kind == QUICK_MONITOR;
    const bool disabled = byArgument ? status > NxCtx::RECORDING_IDLE : locked();
    updateFocus(0, 0);
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
        editor->setDisabled(disabled);
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->setDisabled(disabled);
    // The loops above treat all rows alike, so the inrush count, which cannot be edited, has to be
    // disabled again.
    if (m_kind == QUICK_INRUSH) {
        lineEditors.at(m_countRow)->setDisabled(true);
        buttons.at(m_countRow)->setDisabled(true);
    }
}

// Ignores its arguments and takes the position from the context. In edition it marks the field in
// the pop-up, otherwise the selected row.
void NxDispConfQuickstartPage::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    const bool lock = locked();
    if (context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        // Field 0 is passed instead of the selected column while a recording locks the page. A
        // locked configuration does the same, except on the alarm page.
        const bool hidden = lock || (m_kind != QUICK_ALARM && configurationLocked);
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(hidden ? 0 : uint8_t(value->selectedColumn()));
        return;
    }
    // May be 255, in which case no row is highlighted and all buttons are hidden.
    const uint8_t target = selectedIndex();
    const bool shown = !lock && !configurationLocked;
    for (int i = 0; i < buttons.size(); ++i) {
        const bool h = shown && i == target;
        buttons.at(i)->setHighlight(h, false);
        lineEditors.at(i)->setHighlight(h);
        // Only the selected row shows its arrows or enter button.
        lineEditors.at(i)->showButtons(h);
    }
    if (m_kind == QUICK_INRUSH) {
        lineEditors.at(m_countRow)->setDisabled(true);
        buttons.at(m_countRow)->setDisabled(true);
    }
}

// The other kinds use the inherited handling. Here the list index is sent unchanged, so a touch on
// the name label gives row 2, where counting from 1 would give 3.
void NxDispConfQuickstartPage::manageObjectPressed()
{
    if (m_kind != QUICK_TRANSIENT) {
        NxDispConf::manageObjectPressed();
        return;
    }
    // Positions from 0, as the context numbers this page's rows; no already-selected test.
    const QObject* from = sender();
    for (int i = 0; from && i < buttons.size(); ++i)
        if (static_cast<const QObject*>(buttons.at(i)) == from) {
            emit tsObjectPressed(uint8_t(i), COLUMN_BUTTON);
            return;
        }
    // Second pass, for touches on the editor side; a sender found in neither list emits nothing.
    for (int i = 0; from && i < lineEditors.size(); ++i)
        if (static_cast<const QObject*>(lineEditors.at(i)->label()) == from) {
            emit tsObjectPressed(uint8_t(i), COLUMN_LINE_EDITOR);
            return;
        }
}

// Opens or closes the editor of the selected row: the keyboard for the name, a pop-up for duration
// and count. The confirmed flag matters for the keyboard only; a pop-up is just closed, and
// nothing is stored from it here.
void NxDispConfQuickstartPage::manageEditionMode(bool editionMode, bool confirmed)
{
    NxCtx::NxContext* context = getContext();
    // Without a screen the sub-menu is 255, which counts as not being on quick start.
    const bool onQuickStart =
        NxDispConfPageKit::currentSubMenu(contextMgr()) == nx_dispconfquickstartpage::QUICK_START_SUB_MENU;
    if (editionMode) {
        // Trend and alarm open an editor only on the quick-start sub-menu; alarm also ignores a
        // request to close elsewhere.
        if ((m_kind == QUICK_TREND || m_kind == QUICK_ALARM) && !onQuickStart)
            return;
        if (editPopup || !context)
            return;
        const uint8_t index = selectedIndex();
        // rowLabelText counts from 1. The sum is an int, so index 255 becomes 256 rather than
        // wrapping to 0, and gives an empty text.
        const QString suffix = NxDispConfPageKit::rowLabelText(buttons, index + 1);
        // The name is copied and the configuration released before the keyboard opens.
        if (index == m_nameRow) {
            QString name;
            {
                auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                name = section(*conf)->name();
            }
            openVirtualKeyboard(*title(), suffix, name, NxWidget::KEYBOARD_INPUT_CAMPAIGN_NAME);
            keyboardWidget->setPage(NxWidget::KEYBOARD_UPPERCASE);
            updateMenuButtons();
            return;
        }
        // Configuration, set-up and period have arrow editors and no pop-up; an index without a
        // row ends here too.
        if (index == m_configRow || (index != m_durationRow && index != m_countRow))
            return;
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (!value)
            return;
        // One width per field of the edited value: three for a duration, with a wider last one,
        // five for the alarm count and four for the other counts.
        QVector<unsigned short> widths;
        if (index == m_durationRow)
            widths = {20, 20, static_cast<unsigned short>(m_kind == QUICK_ALARM || m_kind == QUICK_MONITOR ? 50 : 60)};
        else if (m_kind == QUICK_ALARM)
            widths = {20, 20, 20, 20, 20};
        else
            widths = {20, 20, 20, 20};
        auto* content = new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), widths);
        openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
        updateMenuButtons();
        return;
    }

    if (m_kind == QUICK_ALARM && !onQuickStart)
        return;
    if (keyboardWidget) {
        QString name;
        // Only a validated name the keyboard accepts; the section refuses what is not a
        // campaign name (result 2) and then nothing changes.
        if (closeVirtualKeyboard(confirmed, &name)) {
            // The row is not changed here: it follows when the section signals its new name.
            auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            section(*conf)->setName(name);
        }
    } else if (editPopup) {
        closeEditPopup();
    }
    // Trend and transient ignore the status passed, as locked() decides. Inrush relies on it, so
    // the real state is worked out first. Alarm and monitoring only have their keys refreshed.
    if (m_kind == QUICK_TREND || m_kind == QUICK_TRANSIENT)
        updateComponentStatus(NxCtx::RECORDING_IN_PROGRESS);
    else if (m_kind == QUICK_INRUSH)
        updateComponentStatus(locked() ? NxCtx::RECORDING_IN_PROGRESS : NxCtx::RECORDING_IDLE);
    updateMenuButtons();
}

// Clears all keys first, since each case sets only its own. With a pop-up open they stay cleared;
// with the keyboard open keys 1 to 4 serve it and the page it shows is lit.
void NxDispConfQuickstartPage::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxDispConfPageKit::clearSoftKeys(bar);
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode()) {
        if (!keyboardWidget)
            return;
        const NxWidget::NxKeyboardPage page = keyboardWidget->page();
        NxDispConfPageKit::setSoftKey(bar, 1, 123, page == NxWidget::KEYBOARD_UPPERCASE);
        NxDispConfPageKit::setSoftKey(bar, 2, 214, page == NxWidget::KEYBOARD_FEW_SYMBOLS);
        NxDispConfPageKit::setSoftKey(bar, 3, 183, false);
        NxDispConfPageKit::setSoftKey(bar, 4, 10, false);
        return;
    }
    switch (m_kind) {
    case QUICK_TRANSIENT:
        NxDispConfPageKit::setSoftKey(bar, 0, 227, false);
        NxDispConfPageKit::setSoftKey(bar, 1, 181, true);
        // Key 4 stays empty on the small model.
        if (NxCtx::NxContextDevice::GetModel() != NxCtx::MODEL_SMALL)
            NxDispConfPageKit::setSoftKey(bar, 4, 229, false);
        break;
    case QUICK_MONITOR:
        NxDispConfPageKit::setSoftKey(bar, 0, 126, false);
        // Lit but disabled, whereas the other kinds leave this key enabled.
        NxDispConfPageKit::setSoftKey(bar, 1, 181, true, false);
        break;
    default:
        NxDispConfPageKit::setSoftKey(bar, 0, 207, false);
        NxDispConfPageKit::setSoftKey(bar, 1, 181, true);
        break;
    }
}

// Returns the number of warnings found, 0 without a configuration context. The check takes the
// configuration, so no caller may hold it. Monitoring leaves the matter to the standard frame.
int16_t NxDispConfQuickstartPage::updateWarnings()
{
    if (m_kind == QUICK_MONITOR)
        return NxDispStandardFrame::updateWarnings();
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfQuickstartPage::updateAppColors()
{
    NxDispConf::updateAppColors();
    if (m_kind == QUICK_TRANSIENT)
        updateFocus(0, 0);
    update();
}

// Writes value and unit as one text, so it is called when either changes. Five minutes read "5min"
// on the inrush page and "05 min" on the others. An index without an editor gives null and is
// skipped.
void NxDispConfQuickstartPage::showDuration()
{
    if (NxWidget::NxLineEditor* editor = lineEditors.value(m_durationRow)) {
        const QString value = m_kind == QUICK_INRUSH ? QStringLiteral("%1").arg(m_duration)
                                                     : QStringLiteral("%1 ").arg(m_duration, 2, 10, QLatin1Char('0'));
        editor->setText(value + nx_dispconfquickstartpage::unitSuffix(m_unit), -1);
    }
}

// The value is kept because a later change of unit has to write it again.
void NxDispConfQuickstartPage::updateDurationValue(uchar value)
{
    m_duration = value;
    showDuration();
}

void NxDispConfQuickstartPage::updateDurationUnit(NxConf::NxDurationUnit unit)
{
    m_unit = unit;
    showDuration();
}

void NxDispConfQuickstartPage::updateName(QString name)
{
    if (NxWidget::NxLineEditor* editor = lineEditors.value(m_nameRow))
        editor->setText(name, -1);
}

// The transient page pads to four digits: 25 reads "0025" there and "25" elsewhere. A negative row
// number means that the kind has no count.
void NxDispConfQuickstartPage::updateCount(ushort count)
{
    if (m_countRow < 0)
        return;
    const QString text = m_kind == QUICK_TRANSIENT ? QStringLiteral("%1").arg(count, 4, 10, QLatin1Char('0'))
                                                   : QStringLiteral("%1").arg(count);
    lineEditors.at(m_countRow)->setText(text, -1);
}

// The set-up is shown as an icon instead of a text; kinds without that row ignore the call.
void NxDispConfQuickstartPage::updateSetup(uchar config)
{
    if (m_setupRow >= 0)
        lineEditors.at(m_setupRow)->setIcon(nx_dispconfquickstartpage::setupIcon(config));
}

void NxDispConfQuickstartPage::updatePeriod(NxConf::NxAggregationPeriod period)
{
    if (m_periodRow >= 0)
        lineEditors.at(m_periodRow)->setText(period.toEnhancedText(), -1);
}

// Looks the name up in the configuration and shows it with the padlock if the profile is
// read-only. It takes the configuration itself, so the caller must not hold it.
void NxDispConfQuickstartPage::updateConfigFilename(QString name)
{
    if (m_configRow < 0)
        return;
    // Filled in by the look-up below, and read after the configuration is released.
    NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
    bool found = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        found = conf->getConfigMonitorByName(name, &info);
    }
    // An unknown name shows the pool's first profile, as the pool describes it.
    const QString text = found ? name : QFileInfo(info.getPathname()).baseName();
    NxWidget::NxLineEditor* editor = lineEditors.at(m_configRow);
    editor->setText(text, -1);
    editor->showCustomIcon(info.getReadOnly());
}

} // namespace NxDisp
} // namespace NxView
