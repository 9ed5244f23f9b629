/*
 * Shows the surge trigger settings: the channel set in editor 0 and up to four thresholds below
 * it, each marked by channel tags. initSurge builds the widgets, connects settings, colours and
 * recording state, then fills the page. updateComponents is the full refresh: it copies the set
 * into m_surge, and row visibility, tags and the channel-to-row mapping follow from that copy. A
 * single threshold change goes straight to updateThreshold, which relies on the same m_surge.
 * Settings are read under a short-lived configuration wrapper and put into the widgets after its
 * release.
 */
#include "View/Display/Configuration/nxdispconftransientsurge.h"

#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconfpagekit.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxlineeditor.h"
#include "View/nxmenu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace NxView {
namespace NxDisp {

namespace nx_dispconftransientsurge {

// Tags 0 to 3 share one strip beside editor 1, while tags 4 to 6 stand alone beside editors 2 to
// 4. Each set shows four consecutive tags out of the seven.
constexpr int TAG_COUNT = 7;
constexpr int ROW_SET = 0;
constexpr int EDITOR_COUNT = 5;
const char* const TAG_TEXTS[4] = {"1", "2", "3", "N"};

} // namespace nx_dispconftransientsurge

NxDispConfTransientSurge::NxDispConfTransientSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispConfTransientMeas(manager, menu, id)
{
}

void NxDispConfTransientSurge::init()
{
    setObjectName(QStringLiteral("DispConfTransientSurge"));
    initSurge(false);
}

void NxDispConfTransientSurge::initSurge(bool monitoring)
{
    // Queued connections copy their arguments into events, so these two types must be registered
    // before the connects below.
    qRegisterMetaType<NxConf::NxMeasurementUnit>("NxConf::NxMeasurementUnit");
    qRegisterMetaType<NxCtx::NxRecordingStatus>("NxCtx::NxRecordingStatus");
    buildUI();
    updateTitleBar();
    updateAppColors();
    // Warnings are checked under the configuration lock: no wrapper may be held here.
    updateWarnings();
    if (NxCtx::NxContextConfiguration* configuration = configurationContext())
        connect(configuration, &NxCtx::NxContextConfiguration::newSubMenu, this,
                &NxDispConfTransientSurge::updateComponents);
    wireEditors();
    wireLabels();
    readTagColors();
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // With monitoring set, relevantTransient chooses the settings to follow; otherwise the
        // page follows the live ones.
        NxConf::NxConfTransient* transient = monitoring ? relevantTransient(conf) : conf->transient(false);
        connect(transient, &NxConf::NxConfTransient::newThreshold, this, &NxDispConfTransientSurge::updateThreshold,
                Qt::QueuedConnection);
        // Queued, so updateComponents runs from the event loop and not inside the emitting call,
        // where the configuration lock could still be held.
        connect(transient, &NxConf::NxConfTransient::newChannelFilterSurge, this,
                &NxDispConfTransientSurge::updateComponents, Qt::QueuedConnection);
        // The tags take the channel colours of the theme shown, and those the colour page sets.
        connect(
            conf->colors(false), &NxConf::NxConfColors::newChannelColors, this,
            [this] {
                readTagColors();
                updateIndicators();
            },
            Qt::QueuedConnection);
    }
    {
        // Queued behind the context's own copy of the status, which the page reads.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(monitoring ? machines->monitorState() : machines->transientState(), &NxCtx::NxRecordingState::newStatus,
                this, &NxDispConfTransientSurge::updateRecordState, Qt::QueuedConnection);
    }
    updateRecordState(NxCtx::RECORDING_IDLE);
    // Comes after readTagColors, because showing the tags uses the colours read there, and after
    // the wrapper's scope has ended, because the refresh takes the lock again.
    updateComponents();
    updateMenuButtons();
    NxCtx::NxContext* context = getContext();
    manageEditionMode(context && context->editionMode(), false);
}

void NxDispConfTransientSurge::buildUI()
{
    const QFont font = NxDispConfPageKit::rowFont();
    auto* grid = NxDispConfPageKit::newRowGrid();

    QSizePolicy keep(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A hidden widget keeps its space, so the lines stay in place when a set shows fewer
    // thresholds.
    keep.setRetainSizeWhenHidden(true);
    // Row 0's label is never shown; it keeps grid line 0 at a row's height.
    const QString labels[] = {QString(), QObject::tr("Threshold set-up")};
    for (int row = 0; row < 2; ++row) {
        auto* label = new NxWidget::NxButton(labels[row], NxDispConfPageKit::ROW_LABEL_WIDTH, nullptr);
        label->setFont(font);
        label->setSizePolicy(keep);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedHeight(NxDispConfPageKit::ROW_HEIGHT);
        buttons.append(label);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    buttons.at(0)->hide();

    auto* strip = new QHBoxLayout();
    strip->setSpacing(5);
    strip->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < nx_dispconftransientsurge::TAG_COUNT; ++i) {
        auto* tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, body());
        tag->setFixedSize(24, 24);
        tag->setSizePolicy(keep);
        m_tags.append(tag);
        if (i < 4)
            strip->addWidget(tag);
        else
            grid->addWidget(tag, i - 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->addLayout(strip, 2, 0, Qt::AlignRight | Qt::AlignVCenter);

    for (int row = 0; row < nx_dispconftransientsurge::EDITOR_COUNT; ++row) {
        const bool threshold = row != nx_dispconftransientsurge::ROW_SET;
        auto* editor =
            new NxWidget::NxLineEditor(threshold ? NxWidget::LINE_EDITOR_ENTER : NxWidget::LINE_EDITOR_ARROWS, QString(), 0);
        if (threshold)
            editor->setSizePolicy(keep);
        else
            editor->setFixedSize(300, NxDispConfPageKit::ROW_HEIGHT);
        lineEditors.append(editor);
        grid->addWidget(editor, row + 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }

    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(grid);
}

void NxDispConfTransientSurge::updateTitleBar()
{
    setTitle(QObject::tr("SURGE MODE"), 227);
}

void NxDispConfTransientSurge::updateComponents()
{
    // Evaluated before any wrapper is taken, since the lock check may need the configuration lock
    // itself.
    setEnabled(!rowsLocked());
    // Must precede the three updates that depend on the set: with an old m_surge, thresholds would
    // land in the wrong rows.
    updateChannelFilter();
    updateArrowsDisplayed();
    updateIndicators();
    updateValues();
    updateFocus(0, 0);
}

void NxDispConfTransientSurge::updateChannelFilter()
{
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        m_surge = relevantTransient(conf)->channelFilterSurge();
    }
    // The translated text where the set has one, else its plain text, empty outside the table.
    if (NxWidget::NxLineEditor* editor = lineEditors.value(nx_dispconftransientsurge::ROW_SET))
        editor->setText(m_surge.toEnhancedText(), 0);
}

void NxDispConfTransientSurge::updateValues()
{
    QVector<uint8_t> channels;
    // Grouped channels share one threshold, read through the group's first channel: 0 stands for
    // the phases, or for all four channels in the 4VE set, and 3 for the neutral. The set with
    // four separate thresholds takes the default branch.
    switch (m_surge.value()) {
    case NxConf::FILTER_SURGE_3VE_VNE:
        channels = {0, 3};
        break;
    case NxConf::FILTER_SURGE_4VE:
        channels = {0};
        break;
    default:
        channels = {0, 1, 2, 3};
        break;
    }
    // Values and units are copied out under the lock, so the editors are written only after it is
    // released.
    QVector<uint16_t> values(channels.size());
    QVector<NxConf::NxMeasurementUnit> units(channels.size());
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfTransient* transient = relevantTransient(conf);
        for (int i = 0; i < channels.size(); ++i)
            transient->thresholdSurge(values[i], units[i], channels[i]);
    }
    for (int i = 0; i < channels.size(); ++i)
        updateThreshold('S', values[i], units[i], channels[i]);
}

void NxDispConfTransientSurge::updateThreshold(char kind, uint16_t value, NxConf::NxMeasurementUnit unit,
                                               uint8_t channel)
{
    // The signal carries thresholds of other kinds too; only surge ones belong in these rows.
    if (kind != 'S')
        return;
    // The row comes from the set the page shows alone.
    int row = -1;
    // Row 0 holds the set, so thresholds start at row 1. With four separate thresholds channel 2
    // goes to row 3; with 3VE_VNE channel 3 goes to row 2 and a change on channel 1 or 2 is
    // dropped. An unknown set leaves row at -1, so nothing is written.
    switch (m_surge.value()) {
    case NxConf::FILTER_SURGE_V1E_V2E_V3E_VNE:
        row = channel <= 3 ? channel + 1 : -1;
        break;
    case NxConf::FILTER_SURGE_3VE_VNE:
        row = channel == 0 ? 1 : channel == 3 ? 2 : -1;
        break;
    case NxConf::FILTER_SURGE_4VE:
        row = channel == 0 ? 1 : -1;
        break;
    default:
        break;
    }
    if (row < 0 || row >= lineEditors.size())
        return;
    // Pads to four digits: 50 reads "0050" before the unit, while a five-digit value is shown
    // whole.
    lineEditors.at(row)->setText(QStringLiteral("%1 ").arg(value, 4, 10, QLatin1Char('0')) + unit.toText(), 0);
}

void NxDispConfTransientSurge::updateIndicators()
{
    hideTags();
    // The first tag decides where the four texts fall. From 3, "1" ends the strip and "2", "3",
    // "N" stand beside editors 2 to 4. From 1, "1", "2", "3" fill the strip and "N" marks editor
    // 2. From 0, all four share the strip.
    int first = 0;
    const auto rows = [this](bool r2, bool r3, bool r4) {
        const bool shown[3] = {r2, r3, r4};
        for (int i = 0; i < 3; ++i)
            if (NxWidget::NxLineEditor* editor = lineEditors.value(2 + i))
                editor->setVisible(shown[i]);
    };
    switch (m_surge.value()) {
    case NxConf::FILTER_SURGE_V1E_V2E_V3E_VNE:
        rows(true, true, true);
        first = 3;
        break;
    case NxConf::FILTER_SURGE_3VE_VNE:
        rows(true, false, false);
        first = 1;
        break;
    case NxConf::FILTER_SURGE_4VE:
        rows(false, false, false);
        break;
    default:
        break;
    }
    for (int i = 0; i < 4; ++i)
        showTag(first + i, i, QString::fromLatin1(nx_dispconftransientsurge::TAG_TEXTS[i]));
    update();
}

void NxDispConfTransientSurge::manageEditionMode(bool editionMode, bool confirmed)
{
    Q_UNUSED(confirmed)
    NxCtx::NxContext* context = getContext();
    if (editionMode) {
        const int r = context ? context->selectedObjRow() : 0;
        // Only two labels exist, so a selected row of 2 or more opens the popup with an empty
        // suffix.
        openThresholdPopup(r < buttons.size() ? buttons.at(r)->text() : QString());
    } else if (editPopup) {
        // The record lock stays as it is.
        closeEditPopup();
    }
}

void NxDispConfTransientSurge::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (!bar)
        return;
    // Clearing comes first, so edition mode leaves the bar without this page's keys, and key 3,
    // not set below, stays cleared.
    NxDispConfPageKit::clearSoftKeys(bar);
    NxCtx::NxContext* context = getContext();
    if (context && context->editionMode())
        return;
    NxDispConfPageKit::setSoftKey(bar, 0, 227, false);
    NxDispConfPageKit::setSoftKey(bar, 1, 181, false);
    NxDispConfPageKit::setSoftKey(bar, 2, 255, true, false);
    NxDispConfPageKit::setSoftKey(bar, 4, 229, true);
}

} // namespace NxDisp
} // namespace NxView
