/*
 * Shows the three inrush settings, one per row: triggering filter, threshold with its unit, and
 * hysteresis. The values are read from the configuration when the page is built and then follow
 * its change signals; the page writes none of them back itself. Key presses are forwarded, and
 * edition happens in a popup opened on the context's pop-up value. A running recording locks the
 * rows, greys the channel tags and hides the focus. The configuration wrapper is held only in
 * short scopes, which end before a method that takes it again is called.
 */
#include "View/Display/Configuration/nxdispconfinrush.h"

#include "Common/nxmeasurement.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextid.h"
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
#include "View/nxuicolors.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconfinrush {

constexpr NxIconId TITLE_ICON = 112;
constexpr int TAG_COUNT = 3;
// Indices into both buttons and lineEditors, counted from zero, whereas the context counts its
// selected row from one.
constexpr int ROW_FILTER = 0;
constexpr int ROW_THRESHOLD = 1;
constexpr int ROW_HYSTERESIS = 2;

// The unit's text, empty outside the table.
QString unitText(NxConf::NxMeasurementUnit unit)
{
    return unit.toText();
}

// Looks up a palette index and falls back to black when it is past the table, so a stored colour
// can never read outside COLOR_MAP.
QColor paletteColor(uint8_t index)
{
    return index < NxConf::PALETTE_SIZE ? NxConf::COLOR_MAP[index] : QColor(Qt::black);
}

} // namespace nx_dispconfinrush

NxDispConfInrush::NxDispConfInrush(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("INRUSH MODE"), nx_dispconfinrush::TITLE_ICON, nullptr)
{
    setObjectName(QStringLiteral("DispConfInrush"));
    // Queued signals copy their arguments through the meta-type system, which finds these types by
    // name. They are registered before the queued connections below are made.
    qRegisterMetaType<NxConf::NxCurrentFilter>("NxConf::NxCurrentFilter");
    qRegisterMetaType<NxConf::NxMeasurementUnit>("NxConf::NxMeasurementUnit");
    qRegisterMetaType<NxConf::NxCurrentHysteresis>("NxConf::NxCurrentHysteresis");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");

    buildUI();
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();
    // A recording may already be running when the page opens, and its signal went out before the
    // connection below exists, so the state is applied here. updateComponentStatus also refreshes
    // the focus, hence the plain updateFocus only in the other branch.
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    if (configuration && configuration->getInrushRecordingStatus())
        updateComponentStatus(NxCtx::RECORDING_IN_PROGRESS);
    else
        updateFocus(0, 0);

    if (configuration)
        connect(configuration, &NxCtx::NxContextConfiguration::sensorsUpdated, this,
                &NxDispConfInrush::slotSensorUpdated);
    NxCtx::NxContext* context = getContext();
    for (NxWidget::NxButton* label : qAsConst(buttons))
        connect(label, &NxWidget::NxButton::pressed, this, &NxDispConfInrush::manageObjectPressed);
    // The threshold row has an enter button and the two others have left and right arrows. Each is
    // forwarded as the matching key, and is highlighted when the context reports that key as
    // selected.
    for (int row = 0; row < lineEditors.size(); ++row) {
        NxWidget::NxLineEditor* editor = lineEditors.at(row);
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfInrush::manageObjectPressed);
        if (row == nx_dispconfinrush::ROW_THRESHOLD) {
            NxDispConfRows::forwardKey(this, editor->enterButton(), NxKeyboard::KEY_ENTER);
            if (context)
                connect(context, &NxCtx::NxContext::enterKeySelected, editor->enterButton(),
                        &NxWidget::NxButton::setHighlight);
            continue;
        }
        NxDispConfRows::forwardKey(this, editor->leftButton(), NxKeyboard::KEY_LEFT);
        NxDispConfRows::forwardKey(this, editor->rightButton(), NxKeyboard::KEY_RIGHT);
        if (context) {
            connect(context, &NxCtx::NxContext::leftKeySelected, editor->leftButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
            connect(context, &NxCtx::NxContext::rightKeySelected, editor->rightButton(),
                    &NxWidget::NxDirectionButton::setHighlight);
        }
    }
    {
        // The wrapper is held just long enough to connect. The slots are queued, so they run later
        // from the page's event loop and not inside the emitter's call; updateCurrentFilter takes
        // the configuration again itself.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfInrush* inrush = conf->inrush(false);
        const auto queued = Qt::QueuedConnection;
        connect(inrush, &NxConf::NxConfInrush::newCurrentFilter, this, &NxDispConfInrush::updateCurrentFilter, queued);
        connect(inrush, &NxConf::NxConfInrush::newThreshold, this, &NxDispConfInrush::updateThreshold, queued);
        connect(inrush, &NxConf::NxConfInrush::newHysteresis, this, &NxDispConfInrush::updateHysteresis, queued);
        connect(conf->colors(false), &NxConf::NxConfColors::newChannelColors, this,
                &NxDispConfInrush::updateChannelColors, queued);
    }
    {
        // The context's own copy of the status follows queued: queued here too, the page reads
        // that copy once it is current.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        // Passing the page as the context object runs the lambda in the page's thread and drops
        // the connection when the page is destroyed.
        connect(machines->inrushState(), &NxCtx::NxRecordingState::newStatus, this,
                [this](NxCtx::NxRecordingStatus status) { updateComponentStatus(status); }, Qt::QueuedConnection);
    }
    updateMenuButtons();
}

NxDispConfInrush::~NxDispConfInrush() = default;

// Reads everything it needs under one lock, creates the widgets, then fills them through the same
// update methods the signals use. The lock is released before those calls because
// updateCurrentFilter and updateIndicators take it themselves.
void NxDispConfInrush::buildUI()
{
    uint16_t threshold = 0;
    NxConf::NxMeasurementUnit unit;
    NxConf::NxCurrentFilter filter;
    NxConf::NxCurrentHysteresis hysteresis;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = conf->colors(false);
        // Slots 0 to 2 hold the palette indices of current channels 1 to 3, the order paintTags
        // relies on.
        m_channelColors[0] = colors->color(NxConf::COLOR_INDEX_A1);
        m_channelColors[1] = colors->color(NxConf::COLOR_INDEX_A2);
        m_channelColors[2] = colors->color(NxConf::COLOR_INDEX_A3);
        NxConf::NxConfInrush* inrush = conf->inrush(false);
        inrush->getThreshold(threshold, unit);
        filter = inrush->getCurrentFilter();
        hysteresis = inrush->getHysteresis();
    }

    const QFont font = NxDispConfPageKit::rowFont();
    auto* grid = new QGridLayout();
    grid->setSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* strip = new QWidget(body());
    strip->setStyleSheet(QStringLiteral("background-color: none;"));
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setSpacing(5);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A hidden tag keeps its space, so the strip stays 82 pixels wide, three tags of 24 and two
    // gaps of 5, whether one tag or three are shown.
    keep.setRetainSizeWhenHidden(true);
    for (int i = 0; i < nx_dispconfinrush::TAG_COUNT; ++i) {
        // Text and colour are placeholders until updateIndicators runs.
        auto* tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, strip);
        tag->setFixedSize(24, 24);
        tag->setSizePolicy(keep);
        stripLayout->addWidget(tag);
        m_tags.append(tag);
    }

    static const char* const labels[] = {QT_TR_NOOP("Triggering filter"), "", QT_TR_NOOP("Hysteresis")};
    static const NxWidget::NxLineEditorType types[] = {NxWidget::LINE_EDITOR_ARROWS, NxWidget::LINE_EDITOR_ENTER,
                                                       NxWidget::LINE_EDITOR_ARROWS};
    for (int row = 0; row < 3; ++row) {
        // Row 2's label is never shown: the tag strip stands in its place.
        auto* label = new NxWidget::NxButton(row == nx_dispconfinrush::ROW_THRESHOLD ? QString()
                                                                                     : QObject::tr(labels[row]),
                                             NxDispConfPageKit::ROW_LABEL_WIDTH,
                                             row == nx_dispconfinrush::ROW_THRESHOLD ? body() : nullptr);
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedHeight(NxDispConfPageKit::ROW_HEIGHT);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The threshold's label is appended too, though hidden, so that one row index serves both
        // buttons and lineEditors.
        buttons.append(label);

        auto* editor = new NxWidget::NxLineEditor(types[row], QString(), 0);
        if (row == nx_dispconfinrush::ROW_HYSTERESIS)
            editor->setFixedSize(160, NxDispConfPageKit::ROW_HEIGHT);
        lineEditors.append(editor);
        grid->addWidget(editor, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // This label never enters the grid, which is why it was given the body as its parent when
    // created. The strip takes its cell.
    buttons.at(nx_dispconfinrush::ROW_THRESHOLD)->hide();
    grid->addWidget(buttons.at(nx_dispconfinrush::ROW_FILTER), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(strip, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(buttons.at(nx_dispconfinrush::ROW_HYSTERESIS), 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    NxDispConfPageKit::layOutBody(body(), grid);

    updateCurrentFilter(filter);
    updateThreshold(threshold, unit);
    updateHysteresis(hysteresis);

    // The page can be built while the context is already in edition mode. The popup is opened only
    // now because its title is made from the row labels.
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);

    // Coming from another set-up page keeps the selection; from anywhere else it starts over.
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* previous = manager ? manager->getPreviousHistoryContext() : nullptr;
    const bool fromSetUp = previous && previous->getContext() &&
                           previous->getContext()->type() == NxCtx::CONTEXT_CONFIGURATION;
    if (!fromSetUp && configurationContext()) {
        // Row 1 is the filter row, index 0 in the lists. The constructor paints the focus after
        // buildUI, so this selection is the one first shown.
        configurationContext()->setSelectedObjRow(1);
        configurationContext()->setSelectedObjColumn(0);
    }
}

// Sets the filter's text and marks it valid only when the sensors it depends on are known. A2
// needs channel index 1 alone, while 3A needs indices 0, 1 and 2. A value outside the cases is
// treated as A1, as updateIndicators does.
void NxDispConfInrush::updateCurrentFilter(NxConf::NxCurrentFilter filter)
{
    QString text;
    bool valid = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfSensorsRatios* sensors = conf->sensorsRatios(false);
        const auto known = [sensors](uint8_t channel) {
            return sensors->sensorStatus(channel) == NxConf::SENSOR_STATUS_KNOWN;
        };
        switch (filter.value()) {
        case NxConf::CURRENT_FILTER_A2:
            text = NxMeasurement::tr("A2");
            valid = known(1);
            break;
        case NxConf::CURRENT_FILTER_A3:
            text = NxMeasurement::tr("A3");
            valid = known(2);
            break;
        case NxConf::CURRENT_FILTER_AN:
            text = NxMeasurement::tr("3A");
            valid = known(0) && known(1) && known(2);
            break;
        default:
            text = NxMeasurement::tr("A1");
            valid = known(0);
            break;
        }
    }
    // value() gives null for an index outside the list, so a call made before the rows exist
    // changes no editor.
    NxWidget::NxLineEditor* editor = lineEditors.value(nx_dispconfinrush::ROW_FILTER);
    if (editor) {
        editor->setText(text, 0);
        editor->setValid(valid);
    }
    updateIndicators();
}

// Writes the number, a space, then the unit's text. When the unit has no text only the number and
// the space remain.
void NxDispConfInrush::updateThreshold(unsigned short value, NxConf::NxMeasurementUnit unit)
{
    if (NxWidget::NxLineEditor* editor = lineEditors.value(nx_dispconfinrush::ROW_THRESHOLD))
        editor->setText(QStringLiteral("%1 ").arg(value) + nx_dispconfinrush::unitText(unit), 0);
}

void NxDispConfInrush::updateHysteresis(NxConf::NxCurrentHysteresis hysteresis)
{
    if (NxWidget::NxLineEditor* editor = lineEditors.value(nx_dispconfinrush::ROW_HYSTERESIS))
        editor->setText(hysteresis.toText(), 0);
}

// Reads the filter from the configuration instead of taking it as an argument, so a change of
// colours can call it too. All tags are hidden first, then those the filter needs are given a
// number and shown.
void NxDispConfInrush::updateIndicators()
{
    NxConf::NxCurrentFilter filter;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        filter = conf->inrush(false)->getCurrentFilter();
    }
    for (NxWidget::NxChannelIndicator* tag : qAsConst(m_tags))
        tag->hide();
    if (filter == NxConf::CURRENT_FILTER_AN) {
        for (int c = 0; c < nx_dispconfinrush::TAG_COUNT; ++c) {
            m_tags[c]->setText(QString::number(c + 1));
            m_tags[c]->show();
        }
    } else {
        // One channel: the tag nearest the value, whatever the value held (A1 otherwise).
        const int f = filter.value() >= 1 && filter.value() <= 3 ? filter.value() : 1;
        // Only the last tag is used: for a value of 2 it shows 2, and the first two stay hidden
        // but keep their space, so the number remains next to the editor.
        m_tags[2]->setText(QString::number(f));
        m_tags[2]->show();
    }
    // Must follow the texts, since the colours are chosen from them.
    paintTags();
    update();
}

void NxDispConfInrush::paintTags()
{
    const QColor disabled = Nx::NxLocator<NxUiColors>::get().getDisabled();
    for (int i = 0; i < m_tags.size(); ++i) {
        // The tag's channel is the number it shows.
        const int channel = m_tags[i]->getText().toInt();
        // Tag "3" takes m_channelColors[2]. A tag that has not been given a number yet converts to
        // 0 and falls back to palette index 0, which keeps the array access in range.
        const uint8_t index = channel >= 1 && channel <= 3 ? m_channelColors[channel - 1] : uint8_t(0);
        // The lock wins over the channel's colour. The stored indices are untouched, so the
        // colours come back on unlocking.
        m_tags[i]->setColor(m_locked ? disabled : nx_dispconfinrush::paletteColor(index));
    }
}

// Takes the entries at 1, 3 and 5 for channels 1 to 3, so the array must hold at least six values.
// A null pointer leaves the colours as they were.
void NxDispConfInrush::updateChannelColors(unsigned char* colors)
{
    if (!colors)
        return;
    for (int c = 0; c < nx_dispconfinrush::TAG_COUNT; ++c)
        m_channelColors[c] = colors[2 * c + 1];
    paintTags();
    update();
}

// Any status above idle locks the page. m_locked is set first because paintTags reads it, while
// updateFocus asks the context whether a recording runs, so the context's status has to be current
// by then.
void NxDispConfInrush::updateComponentStatus(NxCtx::NxRecordingStatus const& status)
{
    m_locked = status > NxCtx::RECORDING_IDLE;
    updateFocus(0, 0);
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
        editor->setDisabled(m_locked);
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->setDisabled(m_locked);
    for (NxWidget::NxChannelIndicator* tag : qAsConst(m_tags))
        tag->setDisabled(m_locked);
    paintTags();
    update();
}

void NxDispConfInrush::slotSensorUpdated()
{
    updateFocus(0, 0);
}

// Asks the context each time instead of using m_locked. Without a configuration context nothing
// counts as running.
bool NxDispConfInrush::recordingRuns() const
{
    NxCtx::NxContextConfiguration* configuration = configurationContext();
    return configuration && configuration->getInrushRecordingStatus();
}

// Ignores its arguments and works from the context. In edition the focus is a field of the popup
// and the rows are left alone; otherwise it is the selected row.
void NxDispConfInrush::updateFocus(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    NxCtx::NxContext* context = getContext();
    if (!context)
        return;
    const bool running = recordingRuns();
    if (context->editionMode()) {
        NxCtx::NxPopUpValue* value = context->popUpValue();
        // While a recording runs, 0 is passed in place of the selected field.
        if (editPopup && editPopup->insidePopupWidget() && value)
            editPopup->insidePopupWidget()->setFieldHighlighted(running ? 0 : uint8_t(value->selectedColumn()));
        return;
    }
    // Turns the row counted from one into a list index: row 2 becomes 1. Row 0 wraps to 255, which
    // matches no row, so nothing is highlighted.
    const auto target = uint8_t(context->selectedObjRow() - 1);
    const bool shown = !running && !configurationLocked;
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setHighlight(shown && i == target, false);
    for (int i = 0; i < lineEditors.size(); ++i) {
        const bool h = shown && i == target;
        lineEditors.at(i)->setHighlight(h);
        // The arrows or enter button appear only on the focused row, so the others cannot be
        // pressed by touch.
        lineEditors.at(i)->showButtons(h);
    }
}

// Opens the popup on entering edition and closes it on leaving. The confirmation flag is unused
// here: an accepted value reaches the rows through the configuration's signals.
void NxDispConfInrush::manageEditionMode(bool editionMode, bool confirmed)
{
    Q_UNUSED(confirmed)
    NxCtx::NxContext* context = getContext();
    if (editionMode) {
        NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
        // Needs a pop-up value to edit, and does nothing if a popup is already open, so repeated
        // calls do not stack popups.
        if (value && !editPopup) {
            const QString suffix = NxDispConfPageKit::rowLabelText(buttons, context->selectedObjRow());
            const QVector<unsigned short> widths{20, 20, 20, 20, 50};
            auto* content = new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), widths);
            openEditPopup(content, new NxWidget::NxTitle(*title(), suffix));
        }
    } else {
        if (editPopup)
            closeEditPopup();
        // A recording may have started or ended during edition, so the status is read afresh. The
        // row focus returns only if the context has already left edition mode, since updateFocus
        // stops early otherwise.
        updateComponentStatus(recordingRuns() ? NxCtx::RECORDING_IN_PROGRESS : NxCtx::RECORDING_IDLE);
    }
    updateMenuButtons();
}

void NxDispConfInrush::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxCtx::NxContext* context = getContext();
    const bool edition = context && context->editionMode();
    // Keys from 2 upwards are blanked in both modes. Keys 0 and 1 are set only outside edition and
    // keep their state during it.
    for (uchar i = 2; i < NxMTab::NxMenu::BUTTON_COUNT; ++i)
        NxDispConfPageKit::setSoftKey(bar, i, 0, false, false);
    if (edition)
        return;
    NxDispConfPageKit::setSoftKey(bar, 0, 207, true);
    NxDispConfPageKit::setSoftKey(bar, 1, 181, false);
}

// Returns how many entries checkWarnings gives back, 0 without a configuration context. It must be
// called with no configuration wrapper held.
int16_t NxDispConfInrush::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

void NxDispConfInrush::updateAppColors()
{
    NxDispConf::updateAppColors();
    // The tags hold colours set one by one, so they are repainted here to pick up a new disabled
    // colour.
    updateIndicators();
    update();
}

} // namespace NxDisp
} // namespace NxView
