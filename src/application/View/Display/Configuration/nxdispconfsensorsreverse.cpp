/*
 * Draws four rows, one per current input, and keeps each in step with the sensor section of the
 * configuration and with the counting and recording state. The constructor builds the widgets,
 * subscribes to the signals, then fills the rows through the same slots those signals call, so
 * first display and later updates share one path. Channel number, row and position in the buttons,
 * editors and tags lists are one index, 0 to 3. Presses and releases go to handlers inherited from
 * the base page; no code here writes a reversal into the configuration.
 */
#include "View/Display/Configuration/nxdispconfsensorsreverse.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId kReverseTitleIcon = 186;
// Also bounds the loops over m_colorIndex, so it must not exceed the four entries of that array.
constexpr int kReverseChannels = 4;
// Indexed by channel: entry 3, COLOR_INDEX_AN, goes with the row labelled N.
const NxConf::NxColorIndex kReverseColorSlots[kReverseChannels] = {
    NxConf::COLOR_INDEX_A1, NxConf::COLOR_INDEX_A2, NxConf::COLOR_INDEX_A3, NxConf::COLOR_INDEX_AN};

// Colours the message through rich text, so the label's own style stays as it is. The colour is
// read at call time: a text already on screen keeps the former one until updateSensor writes it
// again. Both places are filled by a single arg call, so a "%1" inside the message would not be
// replaced.
QString reverseErrorText(QString const& message)
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    return QStringLiteral("<font color=%1>%2</font>").arg(colors.getError().name(), message);
}

} // namespace

// buildUI has to run first, since the steps after it index the lists it fills. The configuration
// and the state machines are then fetched in two separate blocks, so that their wrappers are not
// held together.
NxDispConfSensorsReverse::NxDispConfSensorsReverse(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                                   NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("SENSORS REVERSAL"), kReverseTitleIcon, nullptr)
{
    setObjectName(QStringLiteral("DispConfSensorsReverse"));
    // Queued connections copy their arguments into an event, which requires these enums to be
    // registered with Qt's meta-type system.
    qRegisterMetaType<NxConf::NxSensorStatus>("NxConf::NxSensorStatus");
    qRegisterMetaType<NxConf::NxSensorType>("NxConf::NxSensorType");

    buildUI();
    updateFocus(0, 0);
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = conf->colors(false);
        NxConf::NxConfSensorsRatios* sensors = conf->sensorsRatios(false);
        for (int c = 0; c < kReverseChannels; ++c)
            m_colorIndex[c] = colors->color(kReverseColorSlots[c]);
        // Queued delivery runs the slots later, from the event loop of the page's thread, and not
        // inside the call that emits the signal.
        const auto queued = Qt::QueuedConnection;
        connect(sensors, &NxConf::NxConfSensorsRatios::newSensor, this, &NxDispConfSensorsReverse::updateSensor,
                queued);
        connect(sensors, &NxConf::NxConfSensorsRatios::newSensorInversion, this,
                &NxDispConfSensorsReverse::updateSensorInversion, queued);
        // Two signals feed the same slot. Receiving one state twice does no harm, as the check box
        // is simply set to it again.
        connect(sensors, &NxConf::NxConfSensorsRatios::sensorInversionSignalForDisplay, this,
                &NxDispConfSensorsReverse::updateSensorInversion, queued);
        connect(colors, &NxConf::NxConfColors::newChannelColors, this, &NxDispConfSensorsReverse::updateChannelColors,
                queued);
        // The first fill comes after the connections: a change announced in between arrives as a
        // queued call and is applied on top of these values.
        for (uint8_t c = 0; c < kReverseChannels; ++c) {
            // The test guards the read of COLOR_MAP; with an index outside the palette the tag
            // keeps the colour it was built with.
            if (m_colorIndex[c] < NxConf::PALETTE_SIZE)
                m_tags[c]->setColor(NxConf::COLOR_MAP[m_colorIndex[c]]);
            // m_locked is still false at this point, so a recognised sensor gets an enabled label
            // until the next block applies the real lock state.
            updateSensor(c, sensors->sensorStatus(c), sensors->sensorType(c));
            updateSensorInversion(c, sensors->sensorInversion(c));
        }
    }
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        // Comes after the rows are filled, so that a count or recording already under way disables
        // the labels updateSensor has just enabled.
        manageCountingOrRecordingInProgress(machines->countingOrRecordingOrProfileInProgress());
        NxCtx::NxContext* context = getContext();
        for (int c = 0; c < kReverseChannels; ++c) {
            NxWidget::NxButton* label = buttons.at(c);
            NxWidget::NxLineEditor* box = lineEditors.at(c);
            // A row answers on its text and on its check box: the press and release of both go to
            // the same two handlers.
            connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfSensorsReverse::manageObjectPressed);
            connect(label, &NxWidget::NxButton::released, this, &NxDispConfSensorsReverse::manageObjectReleased);
            connect(box->label(), &NxWidget::NxButton::pressed, this, &NxDispConfSensorsReverse::manageObjectPressed);
            connect(box->label(), &NxWidget::NxButton::released, this, &NxDispConfSensorsReverse::manageObjectReleased);
            NxDispConfRows::forwardKey(this, box->leftButton(), NxKeyboard::KEY_LEFT);
            NxDispConfRows::forwardKey(this, box->rightButton(), NxKeyboard::KEY_RIGHT);
            if (context) {
                // The arrow button is the context object of the connection, so Qt drops the
                // connection when that button is destroyed. Each row's arrows follow the key,
                // whichever row is selected.
                connect(context, &NxCtx::NxContext::leftKeySelected, box->leftButton(),
                        [box](bool on) { box->leftButton()->setHighlight(on); });
                connect(context, &NxCtx::NxContext::rightKeySelected, box->rightButton(),
                        [box](bool on) { box->rightButton()->setHighlight(on); });
            }
        }
        // connect needs a plain pointer, hence operator->. The connection stays after the wrapper
        // is released at the end of the block.
        connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
                &NxDispConfSensorsReverse::manageCountingOrRecordingInProgress);
        updateMenuButtons();
    }
}

NxDispConfSensorsReverse::~NxDispConfSensorsReverse() = default;

// Grid row 0 holds only a spacer, so channel c sits on grid row c + 1: input N, channel 3, is on
// row 4. The three lists are appended once per turn of the loop, which keeps their positions equal
// to the channel.
void NxDispConfSensorsReverse::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    QSizePolicy keep = sizePolicy();
    keep.setHorizontalPolicy(QSizePolicy::Fixed);
    // A hidden widget with this policy keeps its place in the layout. updateSensor hides and shows
    // the check boxes, and without this the columns would move each time.
    keep.setRetainSizeWhenHidden(true);

    auto* grid = new QGridLayout();
    grid->setSpacing(5);
    grid->setHorizontalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addItem(new QSpacerItem(50, 50, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0, 1, 3);

    static const char* const names[kReverseChannels] = {"1", "2", "3", "N"};
    for (int c = 0; c < kReverseChannels; ++c) {
        auto* label = new NxWidget::NxButton(QObject::tr("Reverse sensor"), 360, nullptr);
        // Keeps the button's own object name: its style sheet draws the highlight by it.
        label->setFont(font);
        label->setFixedHeight(50);
        auto* labelRow = new QHBoxLayout();
        labelRow->setContentsMargins(10, 0, 10, 0);
        labelRow->addStretch(1);
        labelRow->addWidget(label);
        grid->addLayout(labelRow, c + 1, 0, Qt::AlignRight);

        auto* tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, body());
        tag->setFixedSize(32, 32);
        tag->setSizePolicy(keep);
        tag->setText(QString::fromLatin1(names[c]));
        grid->addWidget(tag, c + 1, 1, Qt::AlignCenter);

        auto* box = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_CHECKBOX, QString(), 0);
        box->setObjectName(QStringLiteral("ReverseBox%1").arg(c + 1));
        box->setSizePolicy(keep);
        auto* boxRow = new QHBoxLayout();
        boxRow->setContentsMargins(0, 0, 0, 0);
        boxRow->addWidget(box);
        boxRow->addStretch(1);
        grid->addLayout(boxRow, c + 1, 2, Qt::AlignLeft);

        buttons.append(label);
        lineEditors.append(box);
        m_tags.append(tag);
    }

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The column already belongs to body(), so adding the grid to it makes body() the parent of
    // the labels and check boxes, which were created without one.
    column->addLayout(grid);
    // Takes the spare height, so the rows stay packed at the top.
    column->addStretch(1);
}

// Starts from the closed state, box hidden and label disabled, and only the recognised case opens
// the row again. A combination with no branch therefore stays closed and keeps its former text.
void NxDispConfSensorsReverse::updateSensor(uint8_t channel, NxConf::NxSensorStatus status,
                                            NxConf::NxSensorType type)
{
    // Channel 4 and above have no row and are dropped before the lists are indexed.
    if (channel >= buttons.size() || channel >= lineEditors.size())
        return;
    NxWidget::NxButton* label = buttons.at(channel);
    NxWidget::NxLineEditor* box = lineEditors.at(channel);
    box->hide();
    label->setDisabled(true);
    // Without a type, a simulated status is an error, because there is no sensor kind to simulate.
    // With a type, the same status is an ordinary state, shown in the plain colour.
    if (type == NxConf::SENSOR_TYPE_NONE) {
        if (status == NxConf::SENSOR_STATUS_UNKNOWN)
            label->setText(reverseErrorText(QObject::tr("Unknown sensor")));
        else if (status == NxConf::SENSOR_STATUS_SIMULATED)
            label->setText(reverseErrorText(QObject::tr("Sensor simulation impossible")));
        else if (status == NxConf::SENSOR_STATUS_NONE)
            label->setText(reverseErrorText(QObject::tr("No sensor detected")));
    } else if (status == NxConf::SENSOR_STATUS_SIMULATED) {
        label->setText(QObject::tr("Simulated sensor"));
    } else if (status == NxConf::SENSOR_STATUS_SUPPLY_FAULT) {
        label->setText(reverseErrorText(QObject::tr("Sensor default")));
    } else if (status == NxConf::SENSOR_STATUS_KNOWN) {
        // While a count or recording runs, the label of a recognised sensor stays disabled, but
        // its box is still shown so that the reversal can be read.
        label->setDisabled(m_locked);
        label->setText(QObject::tr("Reverse sensor"));
        box->show();
    }
    updateFocus(0, 0);
}

// The mark is set even while the box is hidden, so the right state appears as soon as a sensor is
// recognised.
void NxDispConfSensorsReverse::updateSensorInversion(uint8_t channel, bool reversed)
{
    if (channel < lineEditors.size())
        lineEditors.at(channel)->setChecked(reversed);
    updateFocus(0, 0);
}

// Reads the odd positions 1, 3, 5 and 7 of the array: channel 2 takes 2 * 2 + 1 = 5. The array
// must hold at least eight entries and, as the queued signal carries only its address, still exist
// when the slot runs.
void NxDispConfSensorsReverse::updateChannelColors(uint8_t* colors)
{
    if (!colors)
        return;
    for (int c = 0; c < kReverseChannels && c < m_tags.size(); ++c) {
        m_colorIndex[c] = colors[2 * c + 1];
        if (m_colorIndex[c] < NxConf::PALETTE_SIZE)
            m_tags[c]->setColor(NxConf::COLOR_MAP[m_colorIndex[c]]);
    }
}

// The state is kept in m_locked because updateSensor sets the label again at each sensor change
// and must not open a row during a count or recording.
void NxDispConfSensorsReverse::manageCountingOrRecordingInProgress(bool locked)
{
    m_locked = locked;
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->setDisabled(locked);
    for (NxWidget::NxLineEditor* box : qAsConst(lineEditors))
        box->setDisabled(locked);
}

void NxDispConfSensorsReverse::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    static const NxIconId icons[4] = {255, 246, 1, 2};
    // Keys 0 to 3 carry an icon and are enabled, with key 3 highlighted; keys 4 to 7 are emptied
    // and disabled. The i < 4 test also keeps the read inside icons.
    for (uchar i = 0; i < 8; ++i) {
        bar->setButtonIcon(i, i < 4 ? icons[i] : NxIconId(0));
        bar->setButtonDisabled(i, i >= 4);
        bar->setButtonHighlighting(i, i == 3);
    }
}

// Returns how many warnings the check yields, or 0 when there is no manager or no configuration
// context to ask.
int16_t NxDispConfSensorsReverse::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

} // namespace NxDisp
} // namespace NxView
