/*
 * Shows the alarm slots one sub-page at a time, each row with an enable box, an editor summarising
 * the alarm, and mail and SMS boxes. The constructor only reads the power-factor symbol; init must
 * follow, as it creates the widgets, connects them and fills the rows. Sub-page, selection and
 * edit mode live in the configuration context, and the page reads them from there at each refresh.
 * Touches go out as a row and column, while changed settings and recording states come back as
 * queued signals that redraw the rows concerned. Slot numbers pass through rowOfSlot, which drops
 * those not on display.
 */
#include "View/Display/Configuration/nxdispconfalarm.h"

#include "Common/nxlocator.h"
#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Alarm/nxcontalarmvalid.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxalarmeditor.h"
#include "View/Widget/nxalarmlabel.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/nxuiicons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfalarm {

constexpr NxIconId TITLE_ICON = 4;
constexpr NxIconId MAIL_ICON = 127;
constexpr NxIconId START_ICON = 207;
constexpr NxIconId QUICK_START_ICON = 181;
constexpr NxIconId PAGE_PREVIOUS_ICON = 160;
constexpr NxIconId PAGE_NEXT_ICON = 158;
// These numbers go out with each touch and are compared with the context's selected column, so
// both sides must use the same values. Zero stays free: manageObjectPressed uses it for no match.
constexpr uint8_t COLUMN_ENABLE = 1;
constexpr uint8_t COLUMN_EDITOR = 2;
constexpr uint8_t COLUMN_MAIL = 3;
constexpr uint8_t COLUMN_SMS = 4;
constexpr short BOX_SIZE = 32;
// The sixteen fields of the alarm pop-up, in pixels.
const QVector<unsigned short> tc_c_popupWidths = {85, 20, 20, 20, 100, 40, 20, 20, 20, 20, 20, 50, 55, 20, 20, 50};

QFont pageFont()
{
    QFont font = NxDispConfPageKit::rowFont();
    return font;
}

// Power-factor thresholds read to the thousandth; the others in six significant digits.
QString thresholdText(NxConf::NxAlarmParameters const& parameters)
{
    // With 0.5 as the value, types 28 and 29 give "0.500" and another type gives "0.5". Six
    // significant digits also mean that 1234567 turns into "1.23457e+06".
    const NxConf::NxAlarmMeasurement type = parameters.getType();
    const double value = double(parameters.getTriggeringThreshold());
    const bool powerFactor = type == NxConf::AlarmMeasurement(28) || type == NxConf::AlarmMeasurement(29);
    const QString number = powerFactor ? QString::number(value, 'f', 3) : QString::number(value, 'g', 6);
    // The three texts are passed in one arg call, which fills the markers in a single pass, so a
    // percent sign inside a unit is not taken for another marker.
    return QStringLiteral("%1%2%3").arg(number, parameters.getTriggeringThresholdPrefix().toText(),
                                        NxTools::NxAlarm::getThresholdUnit(type));
}

} // namespace nx_dispconfalarm

// No widget exists yet when this returns. The symbol is read here so that it is known before init
// fills the first row.
NxDispConfAlarm::NxDispConfAlarm(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QString(), 0, nullptr)
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    m_powerFactorSymbol = conf->rtValues(false)->powerFactorSymbol();
}

NxDispConfAlarm::~NxDispConfAlarm() = default;

// The order matters: the widgets come first, then the title, which the edit pop-up reuses, then
// the connections, and only then the content. updateFocus reads the enable boxes, so it has to
// follow updateComponents.
void NxDispConfAlarm::init()
{
    setObjectName(QStringLiteral("DispConfAlarm"));
    buildUI();
    updateTitleBar();
    updateAppColors();
    updateWarnings();

    for (int i = 0; i < ROWS; ++i) {
        // All these signals share one slot, which finds the row and column from the sender. In an
        // editor it is the label that selects the row, while its enter button is forwarded as the
        // ENTER key.
        connect(m_enableBoxes.at(i), &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfAlarm::manageObjectPressed);
        connect(m_editors.at(i)->label(), &NxWidget::NxAlarmLabel::pressed, this,
                &NxDispConfAlarm::manageObjectPressed);
        NxDispConfRows::forwardKey(this, m_editors.at(i)->enterButton(), NxKeyboard::KEY_ENTER);
        connect(m_mailBoxes.at(i), &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfAlarm::manageObjectPressed);
        connect(m_smsBoxes.at(i), &NxWidget::NxCheckboxLabel::pressed, this, &NxDispConfAlarm::manageObjectPressed);
        if (NxCtx::NxContext* context = getContext())
            connect(context, &NxCtx::NxContext::enterKeySelected, m_editors.at(i)->enterButton(),
                    &NxWidget::NxButton::setHighlight);
    }
    // Queued signals carry copies of their arguments through Qt's meta-type system, so these types
    // are registered before the connections below.
    qRegisterMetaType<NxConf::NxAlarmParameters>("NxConf::NxAlarmParameters");
    qRegisterMetaType<NxConf::NxPowerFactorSymbol>("NxConf::NxPowerFactorSymbol");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");
    {
        // The held configuration is passed to the manager, which then has no need to take it
        // again. The section is chosen once, here: the manager's relevant one under a monitoring
        // profile, the ordinary alarm section otherwise.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxCtx::NxContextMgr* manager = contextMgr();
        NxConf::NxConfAlarm* alarm = monitoringProfile() && manager ? manager->getRelevantConfAlarm(conf, false)
                                                                    : conf->alarm(false);
        // Queued, so updateDisplay runs from the event loop and not inside the emitting call; it
        // takes the configuration itself.
        connect(alarm, &NxConf::NxConfAlarm::signalConfAlarm, this, &NxDispConfAlarm::updateDisplay,
                Qt::QueuedConnection);
        connect(conf->rtValues(false), &NxConf::NxConfRtValues::newPowerFactorSymbol, this,
                &NxDispConfAlarm::newPowerFactorSymbolSlot, Qt::QueuedConnection);
    }
    {
        // The recording contexts take a new status queued: the rows read it once they have.
        // Queued too, the slot never runs under the state machines' lock.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(machines->alarmState(), &NxCtx::NxRecordingState::newStatus, this,
                &NxDispConfAlarm::manageNewRecordingState, Qt::QueuedConnection);
        connect(machines->monitorState(), &NxCtx::NxRecordingState::newStatus, this,
                &NxDispConfAlarm::manageNewRecordingState, Qt::QueuedConnection);
    }

    // The calls from here on take the configuration themselves, so they come after the blocks that
    // held it have closed.
    updateMenuButtons();
    updateComponents();
    updateFocus(0, 0);
    NxCtx::NxContext* context = getContext();
    // Opens the pop-up straight away when the context is already editing as the page appears.
    manageEditionMode(context && context->editionMode(), false);
}

// Grid row 0 holds the headings, so alarm row r sits at grid row r + 1. Grid columns count from 0
// but reported columns from 1: the mail box of the first row is at grid (1, 2) and is reported as
// (1, 3).
void NxDispConfAlarm::buildUI()
{
    using namespace nx_dispconfalarm;
    const QFont font = pageFont();
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    m_mailIcon = new QLabel(body());
    grid->addWidget(m_mailIcon, 0, 2, Qt::AlignCenter);
    auto* sms = new QLabel(QObject::tr("SMS"), body());
    sms->setFont(font);
    // The SMS heading and boxes are hidden but keep their size, so their column still takes its
    // width and the other columns stay where they are.
    QSizePolicy keep = sms->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    sms->setSizePolicy(keep);
    sms->hide();
    grid->addWidget(sms, 0, 3, Qt::AlignCenter);

    for (int r = 0; r < ROWS; ++r) {
        auto* editor = new NxWidget::NxAlarmEditor();
        auto* enable = new NxWidget::NxCheckboxLabel(QString(), true, BOX_SIZE, BOX_SIZE);
        auto* mailBox = new NxWidget::NxCheckboxLabel(QString(), true, BOX_SIZE, BOX_SIZE);
        auto* smsBox = new NxWidget::NxCheckboxLabel(QString(), true, BOX_SIZE, BOX_SIZE);
        QSizePolicy keepBox = smsBox->sizePolicy();
        keepBox.setRetainSizeWhenHidden(true);
        smsBox->setSizePolicy(keepBox);
        smsBox->hide();
        grid->addWidget(enable, r + 1, 0, Qt::AlignCenter);
        grid->addWidget(editor, r + 1, 1, Qt::AlignCenter);
        grid->addWidget(mailBox, r + 1, 2, Qt::AlignCenter);
        grid->addWidget(smsBox, r + 1, 3, Qt::AlignCenter);
        m_enableBoxes.append(enable);
        m_editors.append(editor);
        m_mailBoxes.append(mailBox);
        m_smsBoxes.append(smsBox);
    }

    // For a body 800 wide the label takes 200 and the two stretches share the other 600 as 1 to 2,
    // so the label runs from 200 to 400. The width is read once, here; a later resize does not
    // change the label's.
    const int width = body()->width();
    m_subPageLabel = new QLabel(QStringLiteral("1/8"), body());
    m_subPageLabel->setFixedWidth(width / 4);
    m_subPageLabel->setAlignment(Qt::AlignCenter);
    m_subPageLabel->setFont(font);
    auto* footer = new QHBoxLayout();
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(0);
    footer->addStretch(width / 4);
    footer->addWidget(m_subPageLabel);
    footer->addStretch(width / 2);

    auto* content = new QVBoxLayout(body());
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    // The editors and boxes were created without a parent. Joining the body's layout makes them
    // children of the body, which then owns them.
    content->addLayout(grid);
    // Takes the spare height, which keeps the sub-page number at the bottom.
    content->addStretch(1);
    content->addLayout(footer);
}

void NxDispConfAlarm::updateAppColors()
{
    NxDispConf::updateAppColors();
    // buildUI leaves this label empty, so the first call also gives the icon its first pixmap. The
    // test covers a call made before the widgets exist.
    if (m_mailIcon)
        m_mailIcon->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(nx_dispconfalarm::MAIL_ICON, Screen)));
    for (auto const* boxes : {&m_enableBoxes, &m_mailBoxes, &m_smsBoxes})
        for (NxWidget::NxCheckboxLabel* box : *boxes)
            box->updateAppColors();
    for (NxWidget::NxAlarmEditor* editor : qAsConst(m_editors))
        editor->updateAppColors();
}

void NxDispConfAlarm::updateTitleBar()
{
    setTitle(QObject::tr("ALARM MODE"), nx_dispconfalarm::TITLE_ICON);
}

// The recording flag is false without a context. readOnly is false in every case here; the
// read-only state of a monitoring profile is worked out in updateRowStatus.
void NxDispConfAlarm::getContextInfos(bool& recording, bool& readOnly)
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    recording = context && context->getAlarmRecordingStatus();
    readOnly = false;
}

// Without a manager the answer is RECORDING_NOT_READY, a status for which updateRowStatus opens
// neither the enable box, the editor nor the mail box.
NxCtx::NxRecordingStatus NxDispConfAlarm::recordingStatus() const
{
    NxCtx::NxContextMgr* manager = contextMgr();
    return manager ? manager->getRecordingStatus(NxCamp::NxCampaignType(1)) : NxCtx::RECORDING_NOT_READY;
}

// Sub-pages count from 1 and slots from 0, so page 1 starts at slot 0 and page 2 at slot ROWS. For
// page 0 the cast wraps to a large slot number, so callers check rowOfSlot on the result before
// using it.
uint8_t NxDispConfAlarm::firstSlot() const
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    const int page = context ? context->subPage() : 1;
    return uint8_t((page - 1) * ROWS);
}

// Gives the row showing a slot, or -1 when it is not on display. Slot ROWS + 1 is row 1 on
// sub-page 2 and -1 on sub-page 1, which is how a change to a slot of another sub-page gets
// ignored.
int NxDispConfAlarm::rowOfSlot(uint8_t slot) const
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    // A missing context counts as page 0 here, unlike in firstSlot, so the row updates then do
    // nothing.
    const int page = context ? context->subPage() : 0;
    if (page < 1 || page > SUB_PAGES)
        return -1;
    const int first = (page - 1) * ROWS;
    return slot >= first && slot < first + ROWS ? slot - first : -1;
}

void NxDispConfAlarm::updateComponents()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    m_subPageLabel->setText(QStringLiteral("%1/8").arg(context ? int(context->subPage()) : 1));
    if (rowOfSlot(firstSlot()) < 0)
        return;
    // Asked once and used for all the rows, so they are drawn for the same recording state.
    const NxCtx::NxRecordingStatus status = recordingStatus();
    for (int r = 0; r < ROWS; ++r) {
        const auto slot = uint8_t(firstSlot() + r);
        updateRowStatus(slot, status);
        updateRowContent(slot);
        // The rows may now show other slots, so old invalid marks are dropped until updateValues
        // sets them from the container.
        updateValidity(slot, true);
    }
}

void NxDispConfAlarm::updateRowStatus(uint8_t slot, NxCtx::NxRecordingStatus status)
{
    const int row = rowOfSlot(slot);
    if (row < 0)
        return;
    NxWidget::NxCheckboxLabel* enable = m_enableBoxes.at(row);
    // Slots are shown from 1 on two digits: slot 0 reads "01" and slot 11 reads "12".
    enable->setText(QStringLiteral("%1").arg(int(slot) + 1, 2, 10, QLatin1Char('0')));
    NxCtx::NxContextMgr* manager = contextMgr();
    if (!manager)
        return;
    bool enableOn = false;
    bool editorOn = false;
    bool mailOn = false;
    bool smsOn = true;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The held wrapper answers: asking the manager would lock the configuration again.
        bool readOnly = false;
        // Under a monitoring profile the row counts as read-only unless the configuration answers
        // otherwise.
        if (monitoringProfile()) {
            readOnly = true;
            conf->getRoAttrConfigBeingEditable(readOnly);
        }
        const NxConf::NxAlarmParameters parameters = manager->getRelevantConfAlarm(conf, false)->getAlarmParameters(slot);
        // An empty slot is one whose measurement type is ALARM_MEAS_END. It has nothing to enable
        // or mail about, but its editor can stay open, since that is where an alarm gets defined.
        const bool empty = parameters.getType() == NxConf::ALARM_MEAS_END;
        if (readOnly) {
            smsOn = false;
        } else if (status == NxCtx::RECORDING_IDLE) {
            enableOn = !empty;
            editorOn = true;
            mailOn = !empty;
        } else if (status == NxCtx::RECORDING_STANDBY || status == NxCtx::RECORDING_IN_PROGRESS) {
            // During a recording only slots that are not enabled can change. A configured slot
            // that is enabled has all three controls shut, a configured one that is not has them
            // open, and an empty one that is not enabled has just its editor.
            enableOn = !empty && !parameters.getEnable();
            editorOn = !parameters.getEnable();
            mailOn = enableOn;
        }
    }
    // The widgets are changed from local flags after the configuration is released.
    enable->setEnabled(enableOn);
    m_editors.at(row)->setEnable(editorOn);
    m_mailBoxes.at(row)->setEnabled(mailOn);
    m_smsBoxes.at(row)->setEnabled(smsOn);
}

void NxDispConfAlarm::updateRowContent(uint8_t slot)
{
    const int row = rowOfSlot(slot);
    NxCtx::NxContextMgr* manager = contextMgr();
    if (row < 0 || !manager)
        return;
    NxConf::NxAlarmParameters parameters;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The settings are copied out, so the formatting below runs without holding the
        // configuration.
        parameters = manager->getRelevantConfAlarm(conf, false)->getAlarmParameters(slot);
    }
    NxWidget::NxAlarmEditor* editor = m_editors.at(row);
    m_enableBoxes.at(row)->setChecked(parameters.getEnable());
    m_mailBoxes.at(row)->setChecked(parameters.getSendMailOnAlarm());
    m_smsBoxes.at(row)->setChecked(parameters.getSendSmsOnAlarm());
    const NxConf::NxAlarmMeasurement type = parameters.getType();
    // The boxes above are set even for an empty slot, so they keep nothing from the slot shown
    // before. The other fields have no meaning without a type.
    if (type == NxConf::ALARM_MEAS_END) {
        editor->displayEmptyConfiguration();
        return;
    }
    const QString typeText = type.toEnhancedText(QVariant::fromValue(m_powerFactorSymbol));
    // The harmonic order is shown only for types that let it be edited.
    if (NxTools::NxAlarm::isHarmonicEditable(type))
        editor->setHarmonicType(typeText, parameters.getHarmonicOrder());
    else
        editor->setType(typeText);
    editor->setPeriod(parameters.getFrameType().toText());
    editor->setTarget(parameters.getChannelConfig().toText());
    editor->setInequality(parameters.getComparatorType().toText());
    editor->setThreshold(nx_dispconfalarm::thresholdText(parameters));
    // The cast makes arg print the duration as a number, 10 as "10", with the unit text right
    // behind it.
    editor->setDuration(QStringLiteral("%1%2").arg(uint(parameters.getMinimumDuration()))
                            .arg(parameters.getMinimumDurationUnit().toEnhancedText()));
    editor->setHysteresis(parameters.getHysteresis().toText());
}

void NxDispConfAlarm::updateValidity(uint8_t slot, bool valid)
{
    const int row = rowOfSlot(slot);
    if (row >= 0)
        m_editors.at(row)->setInvalid(!valid);
}

void NxDispConfAlarm::updateValues()
{
    NxCtx::NxContext* context = getContext();
    // The marks stay as they are during an edit, and there is nothing to mark before a first
    // container or on a sub-page out of range.
    if (!m_validity || (context && context->editionMode()) || rowOfSlot(firstSlot()) < 0)
        return;
    for (int r = 0; r < ROWS; ++r) {
        const auto slot = uint8_t(firstSlot() + r);
        updateValidity(slot, m_validity->getAlarmValid(slot));
    }
}

void NxDispConfAlarm::updateContainer(NxContainer::NxContainer* container)
{
    // static_cast checks nothing at run time, so the container's type is tested first.
    if (!container || container->type() != DISPLAY_CONF_ALARM)
        return;
    // The page keeps this pointer without owning it, and updateValues reads through it again on
    // later calls, so the container must outlive that use.
    m_validity = static_cast<NxContainer::NxContAlarmValid*>(container);
    updateValues();
}

// The settings carried by the signal are left unused and the row is read again from the
// configuration, so a late queued signal still shows the current state.
void NxDispConfAlarm::updateDisplay(uint8_t slot, NxConf::NxAlarmParameters parameters)
{
    Q_UNUSED(parameters)
    updateRowStatus(slot, recordingStatus());
    updateRowContent(slot);
}

void NxDispConfAlarm::newPowerFactorSymbolSlot(NxConf::NxPowerFactorSymbol symbol)
{
    // The new symbol enters a type text when updateRowContent next fills that row.
    m_powerFactorSymbol = symbol;
}

// Two recording states are connected here, alarm and monitoring. The status in the signal may come
// from either, so the one that applies is asked for again.
void NxDispConfAlarm::manageNewRecordingState(NxCtx::NxRecordingStatus status)
{
    Q_UNUSED(status)
    if (rowOfSlot(firstSlot()) < 0)
        return;
    const NxCtx::NxRecordingStatus current = recordingStatus();
    for (int r = 0; r < ROWS; ++r)
        updateRowStatus(uint8_t(firstSlot() + r), current);
}

void NxDispConfAlarm::manageObjectPressed()
{
    // Null when this is called as a plain function and not through a signal; there is then no
    // widget to report.
    const QObject* from = sender();
    if (!from)
        return;
    for (int i = 0; i < ROWS; ++i) {
        uint8_t column = 0;
        if (from == m_enableBoxes.at(i))
            column = nx_dispconfalarm::COLUMN_ENABLE;
        else if (from == m_editors.at(i)->label())
            column = nx_dispconfalarm::COLUMN_EDITOR;
        else if (from == m_mailBoxes.at(i))
            column = nx_dispconfalarm::COLUMN_MAIL;
        else if (from == m_smsBoxes.at(i))
            column = nx_dispconfalarm::COLUMN_SMS;
        if (column != 0) {
            // A touch is reported at once, even on the selected object. Rows count from 1 here, so
            // the mail box at index 2 goes out as (3, 3).
            emit tsObjectPressed(uint8_t(i + 1), column);
            return;
        }
    }
}

// The arguments are ignored, as the selection is taken from the context. During a recording this
// method may also write a new selection back to it.
void NxDispConfAlarm::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    using namespace nx_dispconfalarm;
    NxCtx::NxContextConfiguration* context = configurationContext();
    if (!context || m_enableBoxes.size() != ROWS)
        return;
    bool recording = false;
    bool readOnly = false;
    getContextInfos(recording, readOnly);
    const uint8_t selectedRow = context->selectedObjRow();
    uint8_t selectedColumn = context->selectedObjColumn();
    // Row 0, meaning no selection, and rows beyond the page both become -1, which highlights
    // nothing.
    int target = selectedRow >= 1 && selectedRow <= ROWS ? selectedRow - 1 : -1;
    if (recording && selectedColumn != COLUMN_MAIL && selectedColumn != COLUMN_SMS) {
        // With no row selected the first one is examined, so a recording can bring the focus to a
        // free row by itself.
        const int examined = target < 0 ? 0 : target;
        if (m_enableBoxes.at(examined)->ischecked()) {
            // An enabled slot is locked while it records: the first one that is not takes the focus.
            target = -1;
            for (int r = 0; r < ROWS && target < 0; ++r)
                if (!m_enableBoxes.at(r)->ischecked())
                    target = r;
            if (target >= 0) {
                context->setSelectedObjRow(uint8_t(target + 1));
                // Say rows 1 and 2 are enabled, row 3 is not, and the enable box of row 1 is
                // selected: the selection becomes row 3, column 2. The editor is chosen because an
                // empty slot's enable box is shut while its editor is open. If all rows are
                // enabled, nothing is highlighted and the context keeps its selection.
                if (selectedColumn == COLUMN_ENABLE)
                    selectedColumn = COLUMN_EDITOR;
                context->setSelectedObjColumn(selectedColumn);
            }
        }
    }
    // During an edit the focus belongs to a field of the pop-up, and the rows behind it keep their
    // highlights.
    if (context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
        return;
    }
    const bool shown = !readOnly && !configurationLocked;
    // Each control is set on each pass, so the former highlight goes out without being remembered.
    for (int r = 0; r < ROWS; ++r) {
        const bool onRow = shown && r == target;
        m_enableBoxes.at(r)->setHighlight(onRow && selectedColumn == COLUMN_ENABLE);
        m_editors.at(r)->setHighlight(onRow && selectedColumn == COLUMN_EDITOR);
        m_mailBoxes.at(r)->setHighlight(onRow && selectedColumn == COLUMN_MAIL);
        m_smsBoxes.at(r)->setHighlight(onRow && selectedColumn == COLUMN_SMS);
    }
}

// Can be called repeatedly with the same state: a second "on" finds the pop-up open and a second
// "off" finds none. Turning on also needs the context to have a pop-up value already.
void NxDispConfAlarm::manageEditionMode(bool on, bool flag)
{
    Q_UNUSED(flag)
    if (!on) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    if (!value || editPopup)
        return;
    auto* content =
        new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), nx_dispconfalarm::tc_c_popupWidths);
    openEditPopup(content, new NxWidget::NxTitle(title()));
}

int16_t NxDispConfAlarm::updateWarnings()
{
    NxCtx::NxContextConfiguration* context = configurationContext();
    return context ? int16_t(context->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfAlarm::updateMenuButtons()
{
    using namespace nx_dispconfalarm;
    NxMTab::NxMenu* bar = menu();
    NxDispConfPageKit::clearSoftKeys(bar);
    NxCtx::NxContext* context = getContext();
    // In edit mode the keys stay cleared.
    if (!bar || (context && context->editionMode()))
        return;
    NxDispConfPageKit::setSoftKey(bar, 0, START_ICON, true);
    // Under a monitoring profile key 1 is left blank, and the previous and next keys keep places 2
    // and 3.
    if (!monitoringProfile())
        NxDispConfPageKit::setSoftKey(bar, 1, QUICK_START_ICON, false);
    NxDispConfPageKit::setSoftKey(bar, 2, PAGE_PREVIOUS_ICON, false);
    NxDispConfPageKit::setSoftKey(bar, 3, PAGE_NEXT_ICON, false);
}

} // namespace NxDisp
} // namespace NxView
