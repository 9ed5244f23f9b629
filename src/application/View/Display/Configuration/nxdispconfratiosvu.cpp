/*
 * Builds one row for the grouping mode and four rows for ratios, then keeps them in step with the
 * configuration. The stored mode drives everything else: it picks which rows and tags are visible
 * and which row an incoming ratio is written to, so a mode has to be applied before the ratios
 * that go with it. The context's sub-menu picks the voltage or the phase-to-phase view, and a
 * change of sub-menu swaps the signal connections as well as the contents. Touches on the arrow
 * and enter buttons are forwarded as keys, and new values come back through the section's queued
 * signals.
 */
#include "View/Display/Configuration/nxdispconfratiosvu.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Display/Configuration/nxdispconfrows.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId kRatiosVUTitleIcon = 186;
// Position in this array is the channel number used by m_colorIndex and the layout table. The
// phase-to-phase view has no slots of its own: its channels 0 to 2 take the V1, V2 and V3 colours.
const NxConf::NxColorIndex kRatiosVUColorSlots[4] = {NxConf::COLOR_INDEX_V1, NxConf::COLOR_INDEX_V2,
                                                     NxConf::COLOR_INDEX_V3, NxConf::COLOR_INDEX_VN};

// Both numbers are stored in tenths and only the primary carries a scale. A primary of 200 with
// the kilo scale and the root flag, over a secondary of 1000 without it, reads 20.0k/√3, a bold
// slash, then 100.0.
QString ratiosVUText(NxConf::NxVoltageRatio const& ratio)
{
    QString text = QStringLiteral("%1").arg(double(ratio.primary) / 10.0, 0, 'f', 1);
    if (ratio.primaryScale == NxConf::RATIOS_SCALE_KILO)
        text += QLatin1Char('k');
    else if (ratio.primaryScale == NxConf::RATIOS_SCALE_MEGA)
        text += QLatin1Char('M');
    // The separator is part of both alternatives, so the secondary can be appended directly
    // whichever one is taken.
    text += ratio.primaryDividedBySqrt3 ? QStringLiteral("/\u221a3 <b>/</b> ") : QStringLiteral(" <b>/</b> ");
    text += QStringLiteral("%1").arg(double(ratio.secondary) / 10.0, 0, 'f', 1);
    if (ratio.secondaryDividedBySqrt3)
        text += QStringLiteral("/\u221a3");
    return text;
}

} // namespace

NxDispConfRatiosVU::NxDispConfRatiosVU(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConf(manager, menu, id, QObject::tr("VOLTAGE RATIOS"), kRatiosVUTitleIcon, nullptr)
{
    setObjectName(QStringLiteral("DispConfSensorsRatios"));
    // Queued connections copy their arguments by registered type, so both types must be known
    // before followView makes its connections.
    qRegisterMetaType<NxConf::NxRatiosConfig>("NxConf::NxRatiosConfig");
    qRegisterMetaType<NxConf::NxVoltageRatio>("NxConf::NxVoltageRatio");

    buildUI();
    updateFocus(0, 0);
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();

    // The state machines before the configuration, never the reverse.
    auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
    // Applies the present lock state once; the connection made near the end of the constructor
    // reports only later changes.
    manageCountingOrRecordingInProgress(machines->countingOrRecordingOrProfileInProgress());
    NxCtx::NxContext* context = getContext();
    NxWidget::NxLineEditor* mode = lineEditors.at(0);
    connect(buttons.at(0), &NxWidget::NxButton::pressed, this, &NxDispConfRatiosVU::manageObjectPressed);
    connect(buttons.at(0), &NxWidget::NxButton::released, this, &NxDispConfRatiosVU::manageObjectReleased);
    // The mode row's caption is a separate button wired just above; the editors' own labels are
    // wired here, hidden rows included, so a row shown later needs no further connection.
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors)) {
        connect(editor->label(), &NxWidget::NxButton::pressed, this, &NxDispConfRatiosVU::manageObjectPressed);
        connect(editor->label(), &NxWidget::NxButton::released, this, &NxDispConfRatiosVU::manageObjectReleased);
    }
    NxDispConfRows::forwardKey(this, mode->leftButton(), NxKeyboard::KEY_LEFT);
    NxDispConfRows::forwardKey(this, mode->rightButton(), NxKeyboard::KEY_RIGHT);
    // Starts at 1 because editor 0 is the arrows type and the others are the enter type.
    for (int i = 1; i < lineEditors.size(); ++i)
        NxDispConfRows::forwardKey(this, lineEditors.at(i)->enterButton(), NxKeyboard::KEY_ENTER);
    if (context) {
        // The editor is given as the receiver, so the connection ends with it and the lambda
        // cannot run on a deleted editor.
        connect(context, &NxCtx::NxContext::leftKeySelected, mode, [mode](bool on) { mode->leftButton()->setHighlight(on); });
        connect(context, &NxCtx::NxContext::rightKeySelected, mode,
                [mode](bool on) { mode->rightButton()->setHighlight(on); });
        connect(context, &NxCtx::NxContext::enterKeySelected, this, [this](bool on) {
            for (int i = 1; i < lineEditors.size(); ++i)
                lineEditors.at(i)->enterButton()->setHighlight(on, false);
        });
    }
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = conf->colors(false);
        // Colours are read before followView, which paints the tags from m_colorIndex straight
        // away.
        for (int c = 0; c < 4; ++c)
            m_colorIndex[c] = colors->color(kRatiosVUColorSlots[c]);
        followView(conf->sensorsRatios(false));
        connect(colors, &NxConf::NxConfColors::newChannelColors, this, &NxDispConfRatiosVU::updateChannelColors,
                Qt::QueuedConnection);
    }
    // With any other kind of context the page keeps the view it was built with.
    if (auto* configuration = qobject_cast<NxCtx::NxContextConfiguration*>(context))
        connect(configuration, &NxCtx::NxContextConfiguration::newSubMenu, this, &NxDispConfRatiosVU::manageNewSubMenu);
    connect(machines.operator->(), &NxCtx::NxContextStateMachines::newCountingOrecordingOrProfileInProgress, this,
            &NxDispConfRatiosVU::manageCountingOrRecordingInProgress);
    updateMenuButtons();
}

NxDispConfRatiosVU::~NxDispConfRatiosVU() = default;

// Falls back to 0, the voltage view, when there is no manager or no current history item.
uint8_t NxDispConfRatiosVU::subMenu() const
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* item = manager ? manager->getCurrentHistoryItem() : nullptr;
    return item ? item->getSubMenu() : 0;
}

void NxDispConfRatiosVU::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    font.setPointSize(15);
    // Hidden tags and editors keep their place, so the rows do not move when the mode changes the
    // number shown.
    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    keep.setRetainSizeWhenHidden(true);

    auto* grid = NxDispConfPageKit::newRowGrid();

    auto* label = new NxWidget::NxButton(QObject::tr("Ratio set-up"), 360, nullptr);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedHeight(50);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* mode = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
    mode->setObjectName(QStringLiteral("RatiosEditor0"));
    mode->setFixedSize(290, 50);
    grid->addWidget(label, 0, 0, Qt::AlignRight);
    grid->addWidget(mode, 0, 1, Qt::AlignLeft);
    buttons.append(label);
    lineEditors.append(mode);

    // Tags 0 to 3 share the strip beside the first ratio row; tags 4 to 6 stand alone beside rows
    // 2 to 4. The layout table in updateComponents relies on this numbering.
    for (int t = 0; t < 7; ++t) {
        auto* tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, nullptr);
        tag->setObjectName(QStringLiteral("RatiosTag%1").arg(t));
        tag->setSizePolicy(keep);
        m_tags.append(tag);
    }
    auto* strip = new QWidget(body());
    strip->setStyleSheet(QStringLiteral("background-color : none;"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setSpacing(5);
    stripRow->setContentsMargins(0, 0, 0, 0);
    for (int t = 0; t < 4; ++t)
        stripRow->addWidget(m_tags[t]);
    grid->addWidget(strip, 1, 0, Qt::AlignRight);
    // The mode editor was appended first, so a ratio editor's index in lineEditors equals its grid
    // row. updateRatios and updateComponents both count on that.
    for (int r = 1; r <= 4; ++r) {
        auto* editor = new NxWidget::NxLineEditor(NxWidget::LINE_EDITOR_ENTER, QString(), 0);
        editor->setObjectName(QStringLiteral("RatiosEditor%1").arg(r));
        editor->setSizePolicy(keep);
        // Row 2 takes tag 4 and row 4 takes tag 6; row 1 already has the strip.
        if (r >= 2)
            grid->addWidget(m_tags[r + 2], r, 0, Qt::AlignRight);
        grid->addWidget(editor, r, 1, Qt::AlignLeft);
        lineEditors.append(editor);
    }

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addLayout(grid);
    column->addStretch(1);

    // The page may be built while an edition is already under way, in which case the popup is
    // opened at once.
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        manageEditionMode(true, false);
}

// The 1/1 text is the fallback for any mode not named below. The mode is stored before
// updateComponents, which reads it from m_mode.
void NxDispConfRatiosVU::updateRatiosVConfig(NxConf::NxRatiosConfig mode)
{
    QString text = QStringLiteral("4V 1/1");
    if (mode.value() == NxConf::RATIOS_CONFIG_ALL_SAME)
        text = QStringLiteral("4V");
    else if (mode.value() == NxConf::RATIOS_CONFIG_NEUTRAL_APART)
        text = QStringLiteral("3V + VN");
    else if (mode.value() == NxConf::RATIOS_CONFIG_EACH)
        text = QStringLiteral("V1 + V2 + V3 + VN");
    lineEditors.at(0)->setText(text, 0);
    m_mode = mode;
    updateComponents();
}

// Same path as the voltage version, but without a separate-neutral text, as this view has three
// channels.
void NxDispConfRatiosVU::updateRatiosUConfig(NxConf::NxRatiosConfig mode)
{
    QString text = QStringLiteral("3U 1/1");
    if (mode.value() == NxConf::RATIOS_CONFIG_ALL_SAME)
        text = QStringLiteral("3U");
    else if (mode.value() == NxConf::RATIOS_CONFIG_EACH)
        text = QStringLiteral("U1 + U2 + U3");
    lineEditors.at(0)->setText(text, 0);
    m_mode = mode;
    updateComponents();
}

void NxDispConfRatiosVU::updateComponents()
{
    // Gives the index in m_tags, the text to show and the channel whose colour is used.
    struct Tag {
        int tag;
        const char* text;
        int channel;
    };
    // The editors field counts the visible ratio rows from row 1; the mode row is not included.
    struct Layout {
        int tagCount;
        Tag tags[4];
        int editors;
    };
    static const Layout none = {0, {}, 0};
    static const Layout voltageSame = {4, {{0, "1", 0}, {1, "2", 1}, {2, "3", 2}, {3, "N", 3}}, 1};
    // Strip tags 1 to 3 mark the phases sharing row 1, and tag 4, beside row 2, marks the neutral.
    // With two editors, rows 3 and 4 are hidden.
    static const Layout voltageNeutral = {4, {{1, "1", 0}, {2, "2", 1}, {3, "3", 2}, {4, "N", 3}}, 2};
    // Tag 3 is the last in the strip, next to editor 1, so each of the four rows gets exactly one
    // tag.
    static const Layout voltageEach = {4, {{3, "1", 0}, {4, "2", 1}, {5, "3", 2}, {6, "N", 3}}, 4};
    static const Layout phaseSame = {3, {{1, "1", 0}, {2, "2", 1}, {3, "3", 2}}, 1};
    static const Layout phaseEach = {3, {{3, "1", 0}, {4, "2", 1}, {5, "3", 2}}, 3};
    const bool voltage = subMenu() == 0;
    const NxConf::RatiosConfig mode = m_mode.value();
    const Layout* layout = nullptr;
    if (mode == NxConf::RATIOS_CONFIG_ALL_1_1)
        layout = &none;
    else if (mode == NxConf::RATIOS_CONFIG_ALL_SAME)
        layout = voltage ? &voltageSame : &phaseSame;
    else if (mode == NxConf::RATIOS_CONFIG_NEUTRAL_APART && voltage)
        layout = &voltageNeutral;
    else if (mode == NxConf::RATIOS_CONFIG_EACH)
        layout = voltage ? &voltageEach : &phaseEach;
    if (!layout)
        return; // a mode outside the table leaves the rows as they were
    // Everything is hidden first so that no tag of the previous layout stays behind.
    for (NxWidget::NxChannelIndicator* tag : qAsConst(m_tags))
        tag->hide();
    for (int i = 0; i < layout->tagCount; ++i) {
        Tag const& t = layout->tags[i];
        NxWidget::NxChannelIndicator* tag = m_tags.at(t.tag);
        tag->setText(QString::fromLatin1(t.text));
        // An index beyond the palette would read past COLOR_MAP; the tag then keeps its previous
        // colour.
        if (m_colorIndex[t.channel] < NxConf::PALETTE_SIZE)
            tag->setColor(NxConf::COLOR_MAP[m_colorIndex[t.channel]]);
        tag->show();
    }
    for (int i = 1; i < lineEditors.size(); ++i)
        lineEditors.at(i)->setVisible(i <= layout->editors);
    update();
}

// Turns a channel into a row. With one ratio per channel, channel 2 goes to editor 3. With a
// shared ratio every channel writes editor 1, so the last one received is shown. With the neutral
// apart, channel 0 fills editor 1, channel 3 fills editor 2, and channels 1 and 2 are dropped. In
// the 1/1 mode nothing is written.
void NxDispConfRatiosVU::updateRatios(uint8_t channel, NxConf::NxVoltageRatio ratio, bool withNeutral)
{
    int editor = -1;
    const NxConf::RatiosConfig mode = m_mode.value();
    if (mode == NxConf::RATIOS_CONFIG_EACH)
        editor = channel + 1;
    else if (mode == NxConf::RATIOS_CONFIG_ALL_SAME)
        editor = 1;
    else if (mode == NxConf::RATIOS_CONFIG_NEUTRAL_APART && withNeutral)
        editor = channel == 0 ? 1 : channel == 3 ? 2 : -1;
    // Also rejects a channel number too large for the rows.
    if (editor >= 1 && editor < lineEditors.size())
        lineEditors.at(editor)->setText(ratiosVUText(ratio), 0);
}

// The old connections go first, otherwise signals of the view just left would still write into the
// shared rows. On the first call both handles are empty and disconnecting them does nothing.
void NxDispConfRatiosVU::followView(NxConf::NxConfSensorsRatios* sensors)
{
    disconnect(m_modeConnection);
    disconnect(m_ratioConnection);
    const auto queued = Qt::QueuedConnection;
    if (subMenu() != 0) {
        // The mode comes before the ratios because updateRatios chooses its row from m_mode.
        updateRatiosUConfig(sensors->ratiosUConfig());
        for (uint8_t c = 0; c < 3; ++c)
            updateRatios(c, sensors->ratioU(c), false);
        m_modeConnection = connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosUConfig, this,
                                   &NxDispConfRatiosVU::updateRatiosUConfig, queued);
        m_ratioConnection =
            connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosU, this, &NxDispConfRatiosVU::updateRatiosU, queued);
    } else {
        updateRatiosVConfig(sensors->ratiosVConfig());
        for (uint8_t c = 0; c < 4; ++c)
            updateRatios(c, sensors->ratioV(c), true);
        m_modeConnection = connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosVConfig, this,
                                   &NxDispConfRatiosVU::updateRatiosVConfig, queued);
        m_ratioConnection =
            connect(sensors, &NxConf::NxConfSensorsRatios::newRatiosV, this, &NxDispConfRatiosVU::updateRatiosV, queued);
    }
}

void NxDispConfRatiosVU::manageNewSubMenu()
{
    {
        // The inner braces release the configuration before the focus is moved.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        followView(conf->sensorsRatios(false));
    }
    updateFocus(0, 0);
}

void NxDispConfRatiosVU::manageEditionMode(bool on, bool confirmed)
{
    // Leaving edition closes the popup whether or not the value was confirmed.
    Q_UNUSED(confirmed)
    if (!on) {
        if (editPopup)
            closeEditPopup();
        return;
    }
    NxCtx::NxContext* context = getContext();
    NxCtx::NxPopUpValue* value = context ? context->popUpValue() : nullptr;
    // An open popup is kept, so a repeated call does not stack a second one.
    if (!value || editPopup)
        return;
    const int selected = context->selectedObjRow();
    // Only four selectable rows, 2 to 5, lead to a popup; for any other selection nothing opens.
    if (selected < 2 || selected > 5)
        return;
    // Sixteen field widths in display order: six of 20, one of 22, one of 55, seven of 20 and one
    // of 55.
    QVector<unsigned short> widths;
    for (int i = 0; i < 6; ++i)
        widths.append(20);
    widths.append(22);
    widths.append(55);
    for (int i = 0; i < 7; ++i)
        widths.append(20);
    widths.append(55);
    auto* content = new NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(), widths);
    openEditPopup(content, new NxWidget::NxTitle(title()));
}

void NxDispConfRatiosVU::updateChannelColors(uint8_t* colors)
{
    if (!colors)
        return;
    // Takes every second entry, 0, 2, 4 and 6, so the array must hold at least seven.
    for (int c = 0; c < 4; ++c)
        m_colorIndex[c] = colors[2 * c];
    updateComponents();
}

// Hidden rows and tags are locked too, so a later mode change cannot reveal one in the wrong
// state.
void NxDispConfRatiosVU::manageCountingOrRecordingInProgress(bool locked)
{
    for (NxWidget::NxButton* label : qAsConst(buttons))
        label->setDisabled(locked);
    for (NxWidget::NxChannelIndicator* tag : qAsConst(m_tags))
        tag->setDisabled(locked);
    for (NxWidget::NxLineEditor* editor : qAsConst(lineEditors))
        editor->setDisabled(locked);
}

void NxDispConfRatiosVU::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    NxCtx::NxContext* context = getContext();
    const bool editing = context && context->editionMode();
    const uint8_t view = subMenu();
    static const NxIconId icons[4] = {255, 246, 1, 2};
    for (uchar i = 0; i < 8; ++i) {
        // Buttons 4 to 7 are blank and disabled at all times, and the first four are too during
        // edition. The test also keeps the index inside the four icons.
        const bool offered = !editing && i < 4;
        bar->setButtonIcon(i, offered ? icons[i] : NxIconId(0));
        bar->setButtonDisabled(i, !offered);
        // Buttons 0 and 1 stand for the sub-menus of the same number: in sub-menu 1, button 1 is
        // lit and button 0 is not. Buttons 2 and 3 are never lit.
        bar->setButtonHighlighting(i, offered && i < 2 && view == i);
    }
}

// Returns the number of warnings, or 0 when no configuration context can be reached.
int16_t NxDispConfRatiosVU::updateWarnings()
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextConfiguration* configuration = manager ? manager->contextConfiguration() : nullptr;
    return configuration ? int16_t(configuration->checkWarnings(NxKeyboard::NxKey(32), true).size()) : 0;
}

} // namespace NxDisp
} // namespace NxView
