/*
 * Lays out six rows of motor data, each a name button with a line editor, and keeps them in step
 * with the configuration's motor section. A first pass copies all values under the lock; later
 * changes arrive as queued signals to the same update methods, which format the value and mark it
 * when out of range. Pressing a row asks for its selection, and edition mode opens a popup on the
 * selected value. The variator state and nominal frequency are also kept here, so the soft keys
 * can be redrawn without taking the lock.
 */
#include "View/Display/Configuration/nxdispconfmotor.h"

#include "Configuration/Sections/nxconfmotor.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

// Rows count from 1, as in the context's selection, which leaves 0 free to mean no row. The order
// must match the labels in buildUI, since list index is row minus one.
enum MotorRow : int {
    MOTOR_ROW_VOLTAGE = 1,
    MOTOR_ROW_CURRENT = 2,
    MOTOR_ROW_POWER = 3,
    MOTOR_ROW_COSPHI = 4,
    MOTOR_ROW_SPEED = 5,
    MOTOR_ROW_FREQUENCY = 6
};
constexpr NxIconId kMotorIcon = 142;
constexpr NxIconId kMotorWarningIcon = 267;
constexpr uchar kMotorVariatorKey = 3;
constexpr uchar kMotor50HzKey = 6;
constexpr uchar kMotor60HzKey = 7;

// The upper limit is the synchronous speed of a two-pole motor, 60 times the frequency: 50 Hz
// gives 3000 and 60 Hz gives 3600. So 3300 RPM is out of range at 50 Hz but accepted at 60 Hz.
// Both limits are themselves accepted.
bool motorSpeedOutOfRange(bool fiftyHz, ushort rpm)
{
    return rpm < 400 || rpm > (fiftyHz ? 3000 : 3600);
}

} // namespace

NxDispConfMotor::NxDispConfMotor(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("NAMEPLATE"), kMotorIcon, nullptr)
{
    setObjectName(QStringLiteral("DispConfMotor"));
    // Fills the row lists first, because the update methods index them directly.
    buildUI();
    updateComponents();
    updateAppColors();
    // Connects the change signals; the values themselves were loaded by updateComponents.
    updateValues();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    NxDispStandardFrame::updateWarnings();
    updateMenuButtons();
    NxCtx::NxContext* context = getContext();
    // If editing is already under way when the page is created, its popup is opened at once.
    if (context && context->editionMode())
        manageEditionMode(true, false);
    if (NxCtx::NxContextConfiguration* configuration = configurationContext())
        connect(configuration, &NxCtx::NxContextConfiguration::rpmWarning, this, &NxDispConfMotor::updateEditorWarning);
    for (int i = 0; i < lineEditors.size(); ++i) {
        NxWidget::NxLineEditor* editor = lineEditors.at(i);
        // The enter button is the receiver, so Qt ends this connection when the button is
        // destroyed. The lambda passes on both arguments of the signal.
        if (context)
            connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                    [editor](bool on, bool flag) { editor->enterButton()->setHighlight(on, flag); });
        // The name button and the editor's value label share the same handlers;
        // manageObjectPressed tells them apart by sender.
        for (NxWidget::NxButton* b : {buttons.at(i), static_cast<NxWidget::NxButton*>(editor->label())}) {
            connect(b, &NxWidget::NxButton::pressed, this, &NxDispConfMotor::manageObjectPressed);
            connect(b, &NxWidget::NxButton::released, this, &NxDispConfMotor::manageObjectReleased);
        }
        NxDispConfRows::forwardEditorKeys(this, editor);
    }
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        m_variator = conf->motor(false)->getVariator();
        m_fiftyHz = conf->motor(false)->getFrequency().value() == NxConf::NOMINAL_FREQ_50HZ;
    }
    NxDispConf::updateFocus(0, 0);
}

NxDispConfMotor::~NxDispConfMotor() = default;

void NxDispConfMotor::buildUI()
{
    auto* grid = NxDispConfPageKit::newRowGrid();
    // The strings are only marked for translation here, and tr() translates them as each label is
    // created, so the static table does not fix a language.
    static const char* const labels[] = {QT_TR_NOOP("Voltage (V)"), QT_TR_NOOP("Current (A)"),
                                         QT_TR_NOOP("Power (kW)"),  QT_TR_NOOP("Cos Phi"),
                                         QT_TR_NOOP("Speed (RPM)"), QT_TR_NOOP("Frequency (Hz)")};
    for (const char* text : labels) {
        auto* label = new NxWidget::NxButton(tr(text), 360, nullptr);
        auto* editor = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), kMotorWarningIcon);
        editor->setFixedWidth(320);
        // Row 6 comes and goes with the variator; the rows keep their places.
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(editor)}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        // Read before the row is appended, so it is the zero-based grid row: Voltage gets 0 and
        // Frequency gets 5.
        const int row = buttons.size();
        auto* left = new QHBoxLayout();
        left->setContentsMargins(0, 0, 0, 0);
        left->setSpacing(0);
        left->addStretch();
        left->addWidget(label, 0, Qt::AlignRight | Qt::AlignVCenter);
        auto* right = new QHBoxLayout();
        right->setContentsMargins(0, 0, 0, 0);
        right->setSpacing(0);
        right->addWidget(editor);
        right->addStretch();
        grid->addLayout(left, row, 0);
        grid->addLayout(right, row, 1);
        buttons.append(label);
        lineEditors.append(editor);
    }
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    column->addLayout(grid);
    column->addStretch();
}

// Copies everything under one hold of the lock, so the values belong together, and touches the
// widgets after releasing it.
void NxDispConfMotor::updateComponents()
{
    ushort volts = 0, rpm = 0;
    float amps = 0, kw = 0, cosphi = 0, hz = 0;
    bool variator = false;
    NxConf::NxNominalFreq frequency;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfMotor* motor = conf->motor(false);
        volts = motor->getVoltage();
        amps = motor->getCurrent();
        kw = motor->getPower();
        cosphi = motor->getCosphi();
        rpm = motor->getRpm();
        frequency = motor->getFrequency();
        hz = motor->getVariatorFrequency();
        variator = motor->getVariator();
    }
    updateVoltage(volts);
    updateCurrent(amps);
    updatePower(kw);
    updateCosphi(cosphi);
    updateRpmFreq(frequency, rpm);
    updateVariatorFrequency(hz);
    updateVariator(variator);
}

// Makes the connections that keep the rows current; it shows no value itself.
void NxDispConfMotor::updateValues()
{
    // Queued signals store copies of their arguments, so Qt must know these types by name. Without
    // the registration it cannot deliver them.
    qRegisterMetaType<NxConf::NxNominalFreq>("NxConf::NxNominalFreq");
    qRegisterMetaType<uint16_t>("uint16_t");
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfMotor* motor = conf->motor(false);
    // Queued delivery runs the slots later from the page's own event loop, not inside the emitting
    // call, which may be holding the configuration lock.
    const auto queued = Qt::QueuedConnection;
    connect(motor, &NxConf::NxConfMotor::newVoltage, this, &NxDispConfMotor::updateVoltage, queued);
    connect(motor, &NxConf::NxConfMotor::newCurrent, this, &NxDispConfMotor::updateCurrent, queued);
    connect(motor, &NxConf::NxConfMotor::newPower, this, &NxDispConfMotor::updatePower, queued);
    connect(motor, &NxConf::NxConfMotor::newCosphi, this, &NxDispConfMotor::updateCosphi, queued);
    connect(motor, &NxConf::NxConfMotor::newRpmFreq, this, &NxDispConfMotor::updateRpmFreq, queued);
    connect(motor, &NxConf::NxConfMotor::newVariatorFrequency, this, &NxDispConfMotor::updateVariatorFrequency,
            queued);
    connect(motor, &NxConf::NxConfMotor::newVariator, this, &NxDispConfMotor::updateVariator, queued);
}

// Takes a row counted from 1 and shows the value with a fixed number of decimals. A value out of
// range is still shown as it is, with the warning icon beside it.
void NxDispConfMotor::showValue(int row, float value, int decimals, QString const& unit, bool warn)
{
    NxWidget::NxLineEditor* editor = lineEditors.at(row - 1);
    editor->setText(NxTools::NxValue(value, false, false, unit, 3).toStringFixedPoint(short(decimals)), -1);
    editor->showCustomIcon(warn);
}

void NxDispConfMotor::updateVoltage(ushort volts)
{
    // Both limits are accepted: 50 V shows no warning, 49 V does.
    showValue(MOTOR_ROW_VOLTAGE, float(volts), 0, QStringLiteral("V"), volts < 50 || volts > 1000);
}

void NxDispConfMotor::updateCurrent(float amps)
{
    // The limits are float constants on purpose of comparison: 9999.9 is held in a float as about
    // 9999.9004, so against a double limit the highest accepted current would be marked.
    showValue(MOTOR_ROW_CURRENT, amps, 1, QStringLiteral("A"), amps < 0.1f || amps > 9999.9f);
}

void NxDispConfMotor::updatePower(float kw)
{
    showValue(MOTOR_ROW_POWER, kw, 2, QStringLiteral("kW"), kw < 0.12f || kw > 999.99f);
}

void NxDispConfMotor::updateCosphi(float cosphi)
{
    // A power factor has no unit, hence the empty string; 1.00 is accepted and 1.01 is marked.
    showValue(MOTOR_ROW_COSPHI, cosphi, 2, QString(), cosphi < 0.6f || cosphi > 1.0f);
}

void NxDispConfMotor::updateRpmFreq(NxConf::NxNominalFreq frequency, ushort rpm)
{
    // The frequency is stored first, because the speed limit and the two frequency keys below
    // depend on it. This is why speed and frequency arrive together.
    m_fiftyHz = frequency.value() == NxConf::NOMINAL_FREQ_50HZ;
    showValue(MOTOR_ROW_SPEED, float(rpm), 0, QStringLiteral("RPM"), motorSpeedOutOfRange(m_fiftyHz, rpm));
    updateFrequencyKeys();
}

void NxDispConfMotor::updateVariatorFrequency(float hz)
{
    showValue(MOTOR_ROW_FREQUENCY, hz, 1, QStringLiteral("Hz"), hz < 15.0f || hz > 90.0f);
}

// The frequency row has a meaning only with the variator on, so its name and editor are shown and
// hidden together. The state is kept because updateMenuButtons clears the key's highlight and has
// to restore it.
void NxDispConfMotor::updateVariator(bool on)
{
    m_variator = on;
    if (NxMTab::NxMenu* bar = menu())
        bar->setButtonHighlighting(kMotorVariatorKey, on);
    buttons.at(MOTOR_ROW_FREQUENCY - 1)->setVisible(on);
    lineEditors.at(MOTOR_ROW_FREQUENCY - 1)->setVisible(on);
}

void NxDispConfMotor::updateFrequencyKeys()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    bar->setButtonIcon(kMotor50HzKey, 88);
    bar->setButtonDisabled(kMotor50HzKey, false);
    // One of the two keys is highlighted at a time: a nominal frequency other than 50 Hz lights
    // the 60 Hz key.
    bar->setButtonHighlighting(kMotor50HzKey, m_fiftyHz);
    bar->setButtonIcon(kMotor60HzKey, 89);
    bar->setButtonDisabled(kMotor60HzKey, false);
    bar->setButtonHighlighting(kMotor60HzKey, !m_fiftyHz);
}

void NxDispConfMotor::updateEditorWarning(bool flag)
{
    // The flag is inverted: false turns the warning on in the popup, true turns it off. Without a
    // popup the signal has no effect.
    if (editPopup)
        editPopup->setWarningInEditionZone(!flag);
}

// Finds the pressed object by comparing the sender with the name buttons, then with the editors'
// labels. Pressing the third name gives i = 2, so row 3 in the button column.
void NxDispConfMotor::manageObjectPressed()
{
    const QObject* from = sender();
    int row = 0;
    uint8_t column = 0;
    for (int i = 0; from && !row && i < buttons.size(); ++i)
        if (buttons.at(i) == from) {
            row = i + 1;
            column = COLUMN_BUTTON;
        }
    // Skipped when the first search has found a row, since row is no longer 0.
    for (int i = 0; from && !row && i < lineEditors.size(); ++i)
        if (lineEditors.at(i)->label() == from) {
            row = i + 1;
            column = COLUMN_LINE_EDITOR;
        }
    if (!row)
        return;
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    // Pressing what is already selected sends no new selection; the flag records it for the code
    // that handles the release.
    if (configuration && configuration->selectedObjRow() == row && configuration->selectedObjColumn() == column) {
        pressedOnSelection = true;
        return;
    }
    pressedOnSelection = false;
    emit tsObjectPressed(uint8_t(row), column);
}

void NxDispConfMotor::manageEditionMode(bool editionMode, bool confirmed)
{
    Q_UNUSED(confirmed)
    if (!editionMode) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    // Nothing opens without a value to edit, and a popup already open is left alone.
    if (!value || editPopup)
        return;
    const int selected = context->selectedObjRow();
    const QString suffix = NxDispConfPageKit::rowLabelText(buttons, selected);
    QVector<unsigned short> widths;
    for (QString const& field : value->value()) {
        // Single digits and the decimal point get 20 pixels, other fields 60: "2", "3", "0", "V"
        // make 20 + 20 + 20 + 60 = 120. An empty field is wide too, and testing for it first keeps
        // at(0) within the string.
        const bool narrow = (!field.isEmpty() && field.at(0).isDigit()) || field == QStringLiteral(".");
        widths.append(narrow ? 20 : 60);
    }
    auto* content = new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), widths);
    openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
}

void NxDispConfMotor::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    // All eight keys are blanked before the edition test, so they stay blank and disabled while a
    // value is being edited.
    for (uchar i = 0; i < 8; ++i) {
        bar->setButtonIcon(i, 0);
        bar->setButtonDisabled(i, true);
        bar->setButtonHighlighting(i, false);
    }
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        return;
    bar->setButtonIcon(kMotorVariatorKey, 178);
    bar->setButtonDisabled(kMotorVariatorKey, false);
    // Drawn from the stored copy, so no configuration lock is needed here.
    bar->setButtonHighlighting(kMotorVariatorKey, m_variator);
    updateFrequencyKeys();
}

void NxDispConfMotor::updateAppColors()
{
    auto& colors = Nx::NxLocator<NxUiColors>::get();
    // A style sheet set on the page also reaches its child widgets, so the title, popup and rows
    // are given their own colours after it.
    setStyleSheet(QStringLiteral("color: %1; background-color: %2")
                      .arg(colors.getDispText().name(), colors.getDispBackground().name()));
    updateTitleAppColors();
    NxDispConfPageKit::updatePopupColors(getContext(), editPopup);
    NxDispConfPageKit::updateRowColors(buttons, lineEditors);
    update();
}

} // namespace NxDisp
} // namespace NxView
