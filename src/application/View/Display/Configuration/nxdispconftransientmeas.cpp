/*
 * Draws the transient set-up: the cycles before the trigger, the channel set, and up to four
 * thresholds with coloured channel tags. initPage() builds the widgets, wires them, subscribes to
 * the configuration and the state machines, and then fills the rows through updateComponents().
 * m_filter holds the set on display; the thresholds, their rows and the tags all follow it, so
 * updateChannelFilter() has to run before they are drawn. The configuration is held only for short
 * reads, and values are copied out before widgets change. The display id decides between current
 * and voltage, and relevantTransient() decides which transient settings are read.
 */
#include "View/Display/Configuration/nxdispconftransientmeas.h"

#include "Common/nxmeasurement.h"
#include "Common/nxmodel.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconftransientmeas {

// Four tags share the strip beside the first threshold row, and one more stands beside each of the
// three rows below.
constexpr int TAG_COUNT = 7;
constexpr int ROW_CYCLES = 0;
constexpr int ROW_SET = 1;
// Rows 2 to 5 are thresholds. updateThreshold() uses the same offset as a plain 2, and
// updateIndicators() starts at row 3 for those that can be hidden, so all of them must change
// together.
constexpr int FIRST_THRESHOLD_ROW = 2;
constexpr int EDITOR_COUNT = 6;
// Indexed by channel: 0 to 2 are the phases and 3 is the neutral.
const char* const TAG_TEXTS[4] = {"1", "2", "3", "N"};

// The sets' texts, shown translated; entry 0 has none.
const char* const SET_TEXTS[9] = {"",
                                  QT_TRANSLATE_NOOP("NxMeasurement", "V1+V2+V3+VN"),
                                  QT_TRANSLATE_NOOP("NxMeasurement", "3V+VN"),
                                  QT_TRANSLATE_NOOP("NxMeasurement", "4V"),
                                  QT_TRANSLATE_NOOP("NxMeasurement", "U1+U2+U3"),
                                  QT_TRANSLATE_NOOP("NxMeasurement", "3U"),
                                  QT_TRANSLATE_NOOP("NxMeasurement", "A1+A2+A3+AN"),
                                  QT_TRANSLATE_NOOP("NxMeasurement", "3A+AN"),
                                  QT_TRANSLATE_NOOP("NxMeasurement", "4A")};

// One threshold to fetch: kind is 'V', 'U' or 'A', and channel counts from 0, with 3 for the
// neutral.
struct Reading {
    char kind;
    uint8_t channel;
};

} // namespace nx_dispconftransientmeas

// Leaves the title empty and the body without rows: init() has to be called before the page shows
// anything.
NxDispConfTransientMeas::NxDispConfTransientMeas(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QString(), 0, nullptr)
{
}

NxDispConfTransientMeas::~NxDispConfTransientMeas() = default;

// Two display ids mean current; any other id is treated as voltage.
bool NxDispConfTransientMeas::currentDisplay() const
{
    return getDisplayId() == DISPLAY_CONF_TRANSIENT_A || getDisplayId() == DISPLAY_CONF_MONITOR_TRANSIENT_A;
}

// Lets the context manager choose the transient settings, and falls back on the configuration's
// own without a manager. The pointer is reached through the caller's wrapper, so use it only while
// that wrapper is held.
NxConf::NxConfTransient*
NxDispConfTransientMeas::relevantTransient(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf) const
{
    NxCtx::NxContextMgr* manager = contextMgr();
    return manager ? manager->getRelevantConfTransient(conf, false) : conf->transient(false);
}

void NxDispConfTransientMeas::init()
{
    setObjectName(QStringLiteral("DispConfTransient"));
    initPage(false);
}

// Common set-up for both kinds of page. The flag selects what a new sub-menu refreshes, which
// transient settings are followed and which recording state is watched.
void NxDispConfTransientMeas::initPage(bool monitoring)
{
    // Queued connections store copies of their arguments, and Qt can do that only for registered
    // types; without these two calls the threshold and status signals would not be delivered.
    qRegisterMetaType<NxConf::NxMeasurementUnit>("NxConf::NxMeasurementUnit");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");
    // Comes first because the calls below work on the labels, editors and tags it creates;
    // updateAppColors() already reaches them through updateFocus().
    buildUI();
    updateTitleBar();
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();

    NxCtx::NxContextConfiguration* configuration = configurationContext();
    if (configuration) {
        if (monitoring) {
            // On a monitoring page a new sub-menu refreshes only the tags and their colours; on
            // the other pages it reloads all the rows.
            connect(configuration, &NxCtx::NxContext::newObjectSelected, this,
                    [this] { updateArrowsDisplayed(); });
            connect(configuration, &NxCtx::NxContextConfiguration::newSubMenu, this,
                    &NxDispConfTransientMeas::updateColorIndicator);
        } else {
            connect(configuration, &NxCtx::NxContextConfiguration::newSubMenu, this,
                    &NxDispConfTransientMeas::updateComponents);
        }
    }
    wireEditors();
    wireLabels();
    // The tag colours must be in m_tagColors before updateComponents() draws the tags for the
    // first time.
    readTagColors();
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfTransient* transient = monitoring ? relevantTransient(conf) : conf->transient(false);
        // Queued slots run from the event loop and not inside the emitting call. That matters here
        // because updateComponents(), updateNumberOfCycles() and updateColorIndicator() take the
        // configuration themselves.
        const auto queued = Qt::QueuedConnection;
        connect(transient, &NxConf::NxConfTransient::newThreshold, this, &NxDispConfTransientMeas::updateThreshold,
                queued);
        connect(transient, &NxConf::NxConfTransient::newNbCyclesBeforeTrigger, this,
                &NxDispConfTransientMeas::updateNumberOfCycles, queued);
        connect(transient, &NxConf::NxConfTransient::newChannelFilter, this,
                &NxDispConfTransientMeas::updateComponents, queued);
        // The tags take the channel colours of the theme shown, and those the colour page sets.
        connect(conf->colors(false), &NxConf::NxConfColors::newChannelColors, this,
                &NxDispConfTransientMeas::updateColorIndicator, queued);
    }
    {
        // The context's copy of the status, read here, follows queued: queued too, after that
        // copy.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(monitoring ? machines->monitorState() : machines->transientState(), &NxCtx::NxRecordingState::newStatus,
                this, &NxDispConfTransientMeas::updateRecordState, Qt::QueuedConnection);
    }
    // The status passed is ignored; the call applies the state the context holds now.
    updateRecordState(NxCtx::RECORDING_IDLE);
    updateComponents();
    updateMenuButtons();
    NxCtx::NxContext* context = getContext();
    // If the context is already editing a value, this opens the popup at once. Otherwise no popup
    // exists yet and the call changes nothing.
    manageEditionMode(context && context->editionMode(), false);
}

// Sends presses on the editors' labels to manageObjectPressed() and lets the context's key signals
// light the matching buttons. The lists must already be filled by buildUI().
void NxDispConfTransientMeas::wireEditors()
{
    NxCtx::NxContext* context = getContext();
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors)) {
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfTransientMeas::manageObjectPressed);
        NxDispConfRows::forwardEditorKeys(this, editor);
        // Without a context the presses and keys stay wired; only the button highlights are
        // missing.
        if (!context)
            continue;
        // Each button is tested because editors differ: the first two rows are built with arrows
        // and the threshold rows with an enter button.
        if (editor->enterButton())
            connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                    &NxWidget::NxButton::setHighlight);
        if (editor->leftButton())
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
        if (editor->rightButton())
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
    }
}

void NxDispConfTransientMeas::wireLabels()
{
    for (NxWidget::NxButton* label : qAsConst(buttons))
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfTransientMeas::manageObjectPressed);
}

// Lays out a grid with labels or tags in column 0 and editors in column 1. The order of creation
// matters: the index of an editor in lineEditors is its grid row, and the other methods rely on
// it.
void NxDispConfTransientMeas::buildUI()
{
    const QFont font = NxDispConfPageKit::rowFont();
    auto* grid = NxDispConfPageKit::newRowGrid();

    static const char* const labels[] = {QT_TR_NOOP("Number of cycles before trigger event"),
                                         QT_TR_NOOP("Threshold set-up")};
    // Only rows 0 and 1 have a text label, so buttons is shorter than lineEditors and each needs
    // its own bounds check.
    for (int row = 0; row < 2; ++row) {
        auto* label = new NxWidget::NxButton(QObject::tr(labels[row]), NxDispConfPageKit::ROW_LABEL_WIDTH, nullptr);
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedHeight(NxDispConfPageKit::ROW_HEIGHT);
        buttons.append(label);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Hidden tags and threshold rows keep their space, so changing the set does not shift the rows
    // that stay.
    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    keep.setRetainSizeWhenHidden(true);
    auto* strip = new QHBoxLayout();
    strip->setSpacing(5);
    strip->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < nx_dispconftransientmeas::TAG_COUNT; ++i) {
        auto* tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, body());
        tag->setFixedSize(24, 24);
        tag->setSizePolicy(keep);
        m_tags.append(tag);
        // Tags 0 to 3 go into the strip; tags 4, 5 and 6 go to grid rows 3, 4 and 5.
        if (i < 4)
            strip->addWidget(tag);
        else
            grid->addWidget(tag, i - 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->addLayout(strip, 2, 0, Qt::AlignRight | Qt::AlignVCenter);

    for (int row = 0; row < nx_dispconftransientmeas::EDITOR_COUNT; ++row) {
        const bool threshold = row >= nx_dispconftransientmeas::FIRST_THRESHOLD_ROW;
        auto* editor =
            new NxWidget::NxLineEditor(threshold ? NxWidget::LINE_EDITOR_ENTER : NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
        if (row == nx_dispconftransientmeas::ROW_SET) {
            editor->setFixedSize(250, NxDispConfPageKit::ROW_HEIGHT);
            // "V1+V2+V3+VN" and "A1+A2+A3+AN" fit between the arrows only a point smaller.
            editor->setFontSize(14);
        }
        if (threshold)
            editor->setSizePolicy(keep);
        lineEditors.append(editor);
        grid->addWidget(editor, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Installing the layout on body() also gives a parent to the labels and editors created
    // without one.
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(grid);
}

void NxDispConfTransientMeas::readTagColors()
{
    // Current pages take the odd (current) colour slots, every other page the even ones.
    const int first = currentDisplay() ? 1 : 0;
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfColors* colors = conf->colors(false);
    // The four channels use slots 0, 2, 4 and 6 on a voltage page, and 1, 3, 5 and 7 on a current
    // page.
    for (int i = 0; i < 4; ++i)
        m_tagColors[i] = colors->color(NxConf::NxColorIndex(first + 2 * i));
}

void NxDispConfTransientMeas::updateColorIndicator()
{
    readTagColors();
    updateIndicators();
}

void NxDispConfTransientMeas::updateTitleBar()
{
    setTitle(QObject::tr("TRANSIENT MODE"), 227);
}

void NxDispConfTransientMeas::showEditedProfileName()
{
    // Replaced even when empty: no name shows no profile text.
    QString name = QStringLiteral("- ? -");
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->getNameConfigBeingEditable(name);
    }
    if (title())
        title()->setProfileText(name);
}

// Reads the transient recording status kept by the context; without a context nothing counts as
// running.
bool NxDispConfTransientMeas::followedRecordingRuns() const
{
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    return configuration && configuration->getTransientRecordingStatus();
}

bool NxDispConfTransientMeas::rowsLocked() const
{
    return followedRecordingRuns();
}

bool NxDispConfTransientMeas::monitorRecordingRuns(NxCtx::NxContextConfiguration const* configuration)
{
    return configuration && configuration->getMonitorRecordingStatus();
}

bool NxDispConfTransientMeas::monitorRowsLocked(NxCtx::NxContextConfiguration const* configuration)
{
    // A profile that is not found counts as read-only.
    bool readOnly = true;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->getRoAttrConfigBeingEditable(readOnly);
    }
    // The configuration is released before the context is asked for the recording status. Either
    // reason alone locks the rows.
    return readOnly || monitorRecordingRuns(configuration);
}

// Works on the labels and editors one by one and hides QWidget::setEnabled(). updateRecordState()
// switches the whole page instead, through QWidget::setDisabled().
void NxDispConfTransientMeas::setEnabled(bool on)
{
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->setDisabled(!on);
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
        editor->setDisabled(!on);
}

// The argument serves only to match the signal. The state is read from the context, so callers may
// pass any status, as initPage() and manageEditionMode() do.
void NxDispConfTransientMeas::updateRecordState(NxCtx::NxRecordingStatus status)
{
    Q_UNUSED(status)
    QWidget::setDisabled(followedRecordingRuns());
}

// Reloads the whole page, and the order counts. Rows are enabled or disabled first because the
// arrows and the focus test isDisabled(); the set comes next because the tags and values are
// chosen from m_filter.
void NxDispConfTransientMeas::updateComponents()
{
    setEnabled(!rowsLocked());
    updateChannelFilter();
    updateArrowsDisplayed();
    updateIndicators();
    updateValues();
    updateNumberOfCycles();
    updateFocus(0, 0);
}

void NxDispConfTransientMeas::updateChannelFilter()
{
    NxConf::NxFilterTransient set;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfTransient* transient = relevantTransient(conf);
        // Silent: the stored set only follows the distribution system shown.
        transient->adjustFilterUV(conf->hookUp(false)->neutral());
        // The adjustment above runs on current pages too, though only the voltage pages go on to
        // show the voltage set.
        set = currentDisplay() ? transient->channelFilterA() : transient->channelFilterUV();
    }
    m_filter = set;
    // The value is an index into SET_TEXTS: 5 shows "3U", for example. A value outside 1 to 8
    // leaves the former text in place.
    const int v = int(set.value());
    if (v >= 1 && v <= 8)
        if (NxWidget::NxLineEditor* editor = lineEditors.value(nx_dispconftransientmeas::ROW_SET))
            editor->setText(NxMeasurement::tr(nx_dispconftransientmeas::SET_TEXTS[v]), 0);
}

// Works in three steps: list the thresholds the set needs, read them all under one lock, then show
// them once the lock is released.
void NxDispConfTransientMeas::updateValues()
{
    using nx_dispconftransientmeas::Reading;
    QVector<Reading> readings;
    switch (m_filter.value()) {
    case NxConf::FILTER_TRANSIENT_3V_VN:
        // In a grouped set, channel 0 stands for the three phases together and channel 3 for the
        // neutral.
        readings = {{'V', 0}, {'V', 3}};
        break;
    case NxConf::FILTER_TRANSIENT_4V:
        readings = {{'V', 0}};
        break;
    case NxConf::FILTER_TRANSIENT_U1U2U3:
        readings = {{'U', 0}, {'U', 1}, {'U', 2}};
        break;
    case NxConf::FILTER_TRANSIENT_3U:
        readings = {{'U', 0}};
        break;
    case NxConf::FILTER_TRANSIENT_A1A2A3AN:
        readings = {{'A', 0}, {'A', 1}, {'A', 2}, {'A', 3}};
        break;
    case NxConf::FILTER_TRANSIENT_3A_AN:
        readings = {{'A', 0}, {'A', 3}};
        break;
    case NxConf::FILTER_TRANSIENT_4A:
        readings = {{'A', 0}};
        break;
    default:
        // Four separate voltages, also used for any value not listed above.
        readings = {{'V', 0}, {'V', 1}, {'V', 2}, {'V', 3}};
        break;
    }
    struct Value {
        uint16_t value = 0;
        NxConf::NxMeasurementUnit unit;
    };
    // Runs parallel to readings: entry i receives the value and unit of reading i.
    QVector<Value> values(readings.size());
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfTransient* transient = relevantTransient(conf);
        for (int i = 0; i < readings.size(); ++i) {
            Value& v = values[i];
            if (readings[i].kind == 'V')
                transient->thresholdV(v.value, v.unit, readings[i].channel);
            else if (readings[i].kind == 'U')
                transient->thresholdU(v.value, v.unit, readings[i].channel);
            else
                transient->thresholdA(v.value, v.unit, readings[i].channel);
        }
    }
    // Goes through the same slot as the newThreshold signal, so both paths share one mapping from
    // channel to row.
    for (int i = 0; i < readings.size(); ++i)
        updateThreshold(readings[i].kind, values[i].value, values[i].unit, readings[i].channel);
}

// Shows one threshold if the current set has a row for it and drops it otherwise. Separate
// channels go to row channel + 2, so V3 (channel 2) lands on row 4.
void NxDispConfTransientMeas::updateThreshold(char kind, uint16_t value, NxConf::NxMeasurementUnit unit,
                                              uint8_t channel)
{
    // The row comes from the set the page shows, not from the settings at the signal.
    const bool current = currentDisplay();
    const int set = int(m_filter.value());
    int row = -1;
    // With "3V+VN", channel 0 goes to row 2 and channel 3 to row 3, while channels 1 and 2 give
    // -1. Sets without a neutral row keep only channel 0.
    const auto grouped = [channel](bool withNeutral) { return channel == 0 ? 2 : (withNeutral && channel == 3 ? 3 : -1); };
    if (current && kind == 'A') {
        if (set == NxConf::FILTER_TRANSIENT_A1A2A3AN)
            row = channel <= 3 ? channel + 2 : -1;
        else if (set == NxConf::FILTER_TRANSIENT_3A_AN)
            row = grouped(true);
        else if (set == NxConf::FILTER_TRANSIENT_4A)
            row = grouped(false);
    } else if (!current && kind == 'V') {
        if (set == NxConf::FILTER_TRANSIENT_V1V2V3VN)
            row = channel <= 3 ? channel + 2 : -1;
        else if (set == NxConf::FILTER_TRANSIENT_3V_VN)
            row = grouped(true);
        else if (set == NxConf::FILTER_TRANSIENT_4V)
            row = grouped(false);
    } else if (!current && kind == 'U') {
        if (set == NxConf::FILTER_TRANSIENT_U1U2U3)
            row = channel <= 2 ? channel + 2 : -1;
        else if (set == NxConf::FILTER_TRANSIENT_3U)
            row = grouped(false);
    }
    // Row -1 means the threshold is not on display, such as a 'U' value on a current page.
    if (row < 0 || row >= lineEditors.size())
        return;
    // Padded with zeros to four digits: 50 becomes "0050 " followed by the unit. A value above
    // 9999 is shown with all its digits.
    lineEditors.at(row)->setText(QStringLiteral("%1 ").arg(value, 4, 10, QLatin1Char('0')) + unit.toText(), 0);
}

void NxDispConfTransientMeas::updateNumberOfCycles()
{
    int cycles = 0;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        cycles = relevantTransient(conf)->nbCyclesBeforeTrigger();
    }
    // value() gives null when the row does not exist, so a page without editors skips the text.
    if (NxWidget::NxLineEditor* editor = lineEditors.value(nx_dispconftransientmeas::ROW_CYCLES))
        editor->setText(QString::number(cycles), 0);
    update();
}

void NxDispConfTransientMeas::hideTags()
{
    for (NxWidget::NxChannelIndicator* tag : qAsConst(m_tags))
        tag->hide();
}

// tag is a position in m_tags and color a channel number from 0 to 3. They differ because the same
// channel moves to another tag when the set changes; a pair out of range is ignored.
void NxDispConfTransientMeas::showTag(int tag, int color, QString const& text)
{
    if (tag < 0 || tag >= m_tags.size() || color < 0 || color >= 4)
        return;
    const uint8_t index = m_tagColors[color];
    m_tags[tag]->setText(text);
    // A colour index beyond the palette falls back to black, so COLOR_MAP is not read past its
    // end.
    m_tags[tag]->setColor(index < NxConf::PALETTE_SIZE ? NxConf::COLOR_MAP[index] : QColor(Qt::black));
    m_tags[tag]->show();
}

// Shows the tags and threshold rows the set needs. Channel i always goes to tag first + i, so
// first alone decides whether the channels share the strip or stand on rows of their own.
void NxDispConfTransientMeas::updateIndicators()
{
    // Sets use different ranges of tags, so those of the former set must go before the new ones
    // are shown.
    hideTags();
    int first = 0;
    int count = 4;
    // Rows 3, 4 and 5: shown or not; the first threshold row always is.
    const auto rows = [this](bool r3, bool r4, bool r5) {
        const bool shown[3] = {r3, r4, r5};
        for (int i = 0; i < 3; ++i)
            if (NxWidget::NxLineEditor* editor = lineEditors.value(3 + i))
                editor->setVisible(shown[i]);
    };
    switch (m_filter.value()) {
    case NxConf::FILTER_TRANSIENT_V1V2V3VN:
    case NxConf::FILTER_TRANSIENT_A1A2A3AN:
        rows(true, true, true);
        // Tag 3 is the right end of the strip on row 2, and tags 4 to 6 stand on rows 3 to 5: one
        // channel beside each editor.
        first = 3;
        break;
    case NxConf::FILTER_TRANSIENT_3V_VN:
    case NxConf::FILTER_TRANSIENT_3A_AN:
        rows(true, false, false);
        // Tags 1 to 3 put the three phases in the strip, and tag 4 puts N beside row 3.
        first = 1;
        break;
    case NxConf::FILTER_TRANSIENT_4V:
    case NxConf::FILTER_TRANSIENT_4A:
        rows(false, false, false);
        // All four channels share the strip beside the single threshold.
        first = 0;
        break;
    case NxConf::FILTER_TRANSIENT_U1U2U3:
        rows(true, true, false);
        // Three channels on tags 3 to 5, one for each of rows 2 to 4; without a neutral the last
        // row stays hidden.
        first = 3;
        count = 3;
        break;
    case NxConf::FILTER_TRANSIENT_3U:
        rows(false, false, false);
        // Starting at tag 1 keeps the three tags at the right end of the strip, next to the
        // editor.
        first = 1;
        count = 3;
        break;
    default:
        break;
    }
    for (int i = 0; i < count; ++i)
        showTag(first + i, i, QString::fromLatin1(nx_dispconftransientmeas::TAG_TEXTS[i]));
    update();
}

void NxDispConfTransientMeas::updateArrowsDisplayed()
{
    NxCtx::NxContext* context = getContext();
    // Without a context, -1 matches no row and all the editors lose their buttons.
    const int selected = context ? context->selectedObjRow() : -1;
    for (int i = 0; i < lineEditors.size(); ++i)
        lineEditors.at(i)->showButtons(i == selected && !lineEditors.at(i)->isDisabled());
}

// Ignores its arguments and reads the selection from the context. While a value is edited only the
// popup's highlighted field follows, and the rows keep their look.
void NxDispConfTransientMeas::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    if (context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(uint8_t(value->selectedColumn()));
        return;
    }
    const int r = context->selectedObjRow();
    // The label and the editor of a row light up together. Row 1 lights both, whereas row 3 lights
    // only its editor, since there are just two labels.
    const bool labelOn = !configurationLocked && r < buttons.size() && !buttons.at(r)->isDisabled();
    const bool editorOn = !configurationLocked && r < lineEditors.size() && !lineEditors.at(r)->isDisabled();
    for (int j = 0; j < buttons.size(); ++j)
        buttons.at(j)->setHighlight(labelOn && j == r, false);
    for (int i = 0; i < lineEditors.size(); ++i) {
        const bool h = editorOn && i == r;
        lineEditors.at(i)->setHighlight(h);
        lineEditors.at(i)->showButtons(h);
    }
}

// Turns the sender into a row counted from 0 and a column that tells a label from an editor. A
// sender found in neither list emits nothing.
void NxDispConfTransientMeas::manageObjectPressed()
{
    const QObject* from = sender();
    if (!from)
        return;
    for (int i = 0; i < buttons.size(); ++i)
        if (static_cast<const QObject*>(buttons.at(i)) == from) {
            emit tsObjectPressed(uint8_t(i), COLUMN_BUTTON);
            return;
        }
    // The editor's label is compared, not the editor, because wireEditors() connects the label's
    // signal.
    for (int i = 0; i < lineEditors.size(); ++i)
        if (static_cast<const QObject*>(lineEditors.at(i)->label()) == from) {
            emit tsObjectPressed(uint8_t(i), COLUMN_LINE_EDITOR);
            return;
        }
}

void NxDispConfTransientMeas::openThresholdPopup(QString const& suffix)
{
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    // Needs a value to edit, and keeps a popup that is already open instead of stacking a second
    // one.
    if (!value || editPopup)
        return;
    const QVector<unsigned short> widths{20, 20, 20, 20, 50};
    auto* content = new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), widths);
    openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
}

// Opens the popup on entering edition and closes it on leaving. Whether the value was confirmed
// makes no difference here, as nothing is stored by this method.
void NxDispConfTransientMeas::manageEditionMode(bool editionMode, bool confirmed)
{
    Q_UNUSED(confirmed)
    NxCtx::NxContext* context = getContext();
    if (editionMode) {
        const int r = context ? context->selectedObjRow() : 0;
        // Rows 0 and 1 give their label as the popup's suffix; threshold rows have no text label
        // and give an empty one.
        openThresholdPopup(r < buttons.size() ? buttons.at(r)->text() : QString());
    } else if (editPopup) {
        closeEditPopup();
        // Applies the recording state again once the popup is gone, so the page is disabled if a
        // recording runs by then.
        updateRecordState(NxCtx::RECORDING_IDLE);
    }
}

void NxDispConfTransientMeas::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    // Comes before the edition test, so the page's keys do not stay up while a value is edited.
    NxDispConfPageKit::clearSoftKeys(bar);
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        return;
    const bool current = currentDisplay();
    // Copied out in its own block, so the configuration is released before the keys are set.
    bool neutral = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        neutral = conf->hookUp(false)->neutral();
    }
    NxDispConfPageKit::setSoftKey(bar, 0, 227, true);
    NxDispConfPageKit::setSoftKey(bar, 1, 181, false);
    // Keys 2 and 3 get opposite flags, so exactly one of the two is set, according to whether the
    // page shows voltage or current. The neutral of the hook-up changes only the icon of key 2.
    NxDispConfPageKit::setSoftKey(bar, 2, neutral ? 255 : 246, !current);
    NxDispConfPageKit::setSoftKey(bar, 3, 1, current);
    // The smallest model has no surge capture.
    if (NxCtx::NxContextDevice::GetModel() != NxCtx::MODEL_SMALL)
        NxDispConfPageKit::setSoftKey(bar, 4, 229, false);
}

int16_t NxDispConfTransientMeas::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    // The result is the number of warnings, 0 when there is no manager or no configuration
    // context.
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfTransientMeas::updateAppColors()
{
    NxDispConf::updateAppColors();
    // Applies the selection's highlight again after the base class has changed the colours.
    updateFocus(0, 0);
}

} // namespace NxDisp
} // namespace NxView
