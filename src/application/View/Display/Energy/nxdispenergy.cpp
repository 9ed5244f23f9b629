/*
 * Shows energy meters as a grid of seven quantities by up to three value columns, with a line
 * above for the start and pause of the count. Settings and context changes go through
 * updateComponents(), which lays out titles, columns and tags, while measured data arrives in
 * updateContainer(), is copied, and is written to the cells by updateValues(). Both read the same
 * selection() and distribution system, so layout and numbers agree on what a column means.
 * One-channel views put consumed energy in the first column and generated energy in the second;
 * multi-phase views give each phase a column. updateComponents() hides the flags, so where both
 * run, updateValues() has to come second.
 */
#include "View/Display/Energy/nxdispenergy.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Context/Screen/nxcontextenergycount.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Energy/nxenergystate.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/Widget/nxtextfit.h"
#include "View/Widget/nxresetbutton.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

// Until the first counted value gives the start time there is none to show: not the epoch.
bool energyStartKnown(QDateTime const& start)
{
    // Both tests are needed: a QDateTime that holds the epoch itself is valid, so isValid() alone
    // would let 1970 through as a start time.
    return start.isValid() && start.toMSecsSinceEpoch() > 0;
}

using NxContainer::EnergyType;

// The index is the grid row, so this table, the generated one and the titles must keep the same
// order. Changing one alone would put a meter beside the wrong title without any error.
const EnergyType to_l_consumedEnergyMeas[NxDispEnergy::ROWS] = {NxContainer::PhConsumed,
                                                                NxContainer::PdchConsumed,
                                                                NxContainer::Q1hInductiveConsumed,
                                                                NxContainer::Q1hCapacitiveConsumed,
                                                                NxContainer::DhConsumed,
                                                                NxContainer::NhConsumed,
                                                                NxContainer::ShConsumed};
// Row for row the counterpart of the consumed table; displayEnergies() picks one of the two by its
// flag and uses the same row index for both.
const EnergyType to_l_generatedEnergyMeas[NxDispEnergy::ROWS] = {NxContainer::PhGenerated,
                                                                 NxContainer::PdchGenerated,
                                                                 NxContainer::Q1hInductiveGenerated,
                                                                 NxContainer::Q1hCapacitiveGenerated,
                                                                 NxContainer::DhGenerated,
                                                                 NxContainer::NhGenerated,
                                                                 NxContainer::ShGenerated};

// The null entry is the capacitive row, which shares the "Q1h" title of the inductive row above
// it. Code that walks this table has to test for null before calling tr().
const char* const tc_c_energyRowTitles[NxDispEnergy::ROWS] = {
    QT_TRANSLATE_NOOP("NxDispEnergy", "Ph"),  QT_TRANSLATE_NOOP("NxDispEnergy", "Pdch"),
    QT_TRANSLATE_NOOP("NxDispEnergy", "Q1h"), nullptr,
    QT_TRANSLATE_NOOP("NxDispEnergy", "Dh"),  QT_TRANSLATE_NOOP("NxDispEnergy", "Nh"),
    QT_TRANSLATE_NOOP("NxDispEnergy", "Sh")};

// These indices point into the three tables above. The grid has the column headers in its row 0,
// so row r of a table sits in grid row r + 1.
constexpr int ENERGY_ROW_PDCH = 1;
constexpr int ENERGY_ROW_INDUCTIVE = 2;
constexpr int ENERGY_ROW_CAPACITIVE = 3;

// Grid columns of the value, unit-prefix and reactive-icon cells of each value column.
constexpr int energyValueColumn(int column)
{
    // Grid column 0 holds the titles, then each value column takes three cells: icon, value,
    // prefix. For column 1 this gives 5, so its icon is in grid column 4 and its prefix in 6.
    return 2 + 3 * column;
}

// The starting font of the titles, values and prefixes. energyFitText() asks for it anew each
// time, so a text that was once shrunk can grow back.
QFont energyFont()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);
    return font;
}

void energyKeepPlace(QWidget* widget)
{
    // A hidden widget normally gives up its space in a layout. Retaining it stops the grid from
    // moving when a column, a row or a flag is switched off.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// The fixed size matters to energyFitText(), which measures text against the width of the label
// and never widens it.
QLabel* energyLabel(QSize size, Qt::Alignment alignment)
{
    auto* label = new QLabel();
    label->setFixedSize(size);
    label->setAlignment(alignment);
    label->setFont(energyFont());
    energyKeepPlace(label);
    return label;
}

// The unit of a row for the energy meters, by the energy unit setting; both tonnes of oil
// equivalent are shown as "toe".
QString energyRowUnit(NxConf::EnergyUnit unit, int row)
{
    // The toe settings are caught before the call below, so they give the same word for every row,
    // reactive and distortion rows included.
    if (unit == NxConf::ENERGY_UNIT_TOE_NUCLEAR || unit == NxConf::ENERGY_UNIT_TOE_NON_NUCLEAR)
        return QStringLiteral("toe");
    // The consumed type alone is asked, as the row has one title for both its consumed and its
    // generated value.
    return NxContainer::NxContEnergy::meterUnit(to_l_consumedEnergyMeas[row], NxConf::NxEnergyUnit(unit));
}

// 15 points, or 13 when the text is wider than the label leaves it. A meter still wider at 13
// points is drawn smaller again by its value label, never cut.
template <typename Label> void energyFitText(Label* label, QString const& text)
{
    // Begins again at 15 points whatever the label shows now, so the result depends on the new
    // text only and not on earlier ones.
    QFont font = energyFont();
    const QMargins margins = label->contentsMargins();
    // Margins count against the text. A title label is 140 wide with a left margin of 30, so 110
    // pixels are left: a title of 115 pixels drops to 13 points, one of 110 stays at 15.
    const int room = label->width() - margins.left() - margins.right();
    if (QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(13);
    label->setFont(font);
    label->setText(text);
}

// Tells the views that show a single channel, or the sum, as a consumed and a generated column
// from the views with a column per phase. Mode 0 is what selection() returns when there is no
// choice of filter.
bool energyOneChannel(Nx::FilterMode mode)
{
    return mode == Nx::FilterMode(0) || mode == Nx::FILTER_L1 || mode == Nx::FILTER_L2 || mode == Nx::FILTER_L3 ||
           mode == Nx::FILTER_SUM;
}

} // namespace

// A null manager is accepted: both contexts are then null, and the methods that use them fall back
// to meters, an idle count and no filter.
NxDispEnergy::NxDispEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager != nullptr ? manager->contextEnergy() : nullptr, menu, id, nullptr),
      m_energy(manager != nullptr ? manager->contextEnergy() : nullptr),
      m_counting(manager != nullptr ? manager->contextEnergyCount() : nullptr)
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayEnergy"));
    // The widgets must exist before anything below runs, because updateAppColors() and the setting
    // slots use them without null tests.
    buildUI();
    updateAppColors();

    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfEnergy* energy = configuration->energy(false);
        NxConf::NxConfHookUp* hookUp = configuration->hookUp(false);
        NxConf::NxConfWaveform* waveform = configuration->waveform(false);
        NxConf::NxConfSensorsRatios* sensors = configuration->sensorsRatios(false);
        NxConf::NxConfColors* colors = configuration->colors(false);
        NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
        m_currency = energy->currency();
        m_unit = energy->energyUnit();
        // Has to be loaded before updateDcCalcMethod(), which goes straight on to updatePdch() and
        // reads the distribution system there.
        m_system = hookUp->distributionSystem();
        updateDcCalcMethod(waveform->dcCalcMethod());
        // Each call works out the Pdch row again with the sensors known so far. The result holds
        // once the third sensor is in, and updateComponents() below repeats it.
        for (uint8_t channel = 0; channel < 3; ++channel)
            updateSensorType(channel, sensors->sensorType(channel));
        for (int slot = 0; slot < 6; ++slot)
            m_colours[slot] = colors->color(NxConf::NxColorIndex(slot));
        // Queued delivery runs the slots from the event loop of this widget's thread, so a setting
        // changed in another thread never touches the widgets directly.
        const auto queued = Qt::QueuedConnection;
        connect(energy, &NxConf::NxConfEnergy::newEnergyUnit, this, &NxDispEnergy::updateEnergyUnit, queued);
        connect(energy, &NxConf::NxConfEnergy::newCurrencySymbol, this, &NxDispEnergy::updateCurrency, queued);
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxDispEnergy::updateDistributionSystem,
                queued);
        // A new date or time format changes only the text of the start and pause times.
        // updateComponents() rebuilds these through the counting state methods.
        connect(dateTime, &NxConf::NxConfDateTime::newDateFormat, this, &NxDispEnergy::updateComponents, queued);
        connect(dateTime, &NxConf::NxConfDateTime::newTimeFormat, this, &NxDispEnergy::updateComponents, queued);
        connect(colors, &NxConf::NxConfColors::newChannelColors, this, &NxDispEnergy::updateChannelColors, queued);
        connect(waveform, &NxConf::NxConfWaveform::newDcCalcMethod, this, &NxDispEnergy::updateDcCalcMethod, queued);
        connect(sensors, &NxConf::NxConfSensorsRatios::newSensorType, this, &NxDispEnergy::updateSensorType, queued);
    }

    // Stands outside the configuration block so that the layout is also built when no
    // configuration is provided, from the initial values of the members.
    updateComponents();
    if (m_energy != nullptr) {
        connect(m_energy, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
                &NxWidget::NxFilterWidget::showUpButtonHighlighted);
        connect(m_energy, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
                &NxWidget::NxFilterWidget::showDownButtonHighlighted);
        connect(m_energy, &NxCtx::NxContextFilter::newFilterMap, m_filter, &NxWidget::NxFilterWidget::updateFilterMap);
        connect(m_energy, &NxCtx::NxContextFilter::newFilterSelected, m_filter,
                &NxWidget::NxFilterWidget::updateFilterSelected);
        // The order matters: updateComponents() hides all flags and sets which cells are visible,
        // then updateValues() fills the cells and brings back the flags that apply.
        connect(m_energy, &NxCtx::NxContextEnergy::newSubMode, this, [this] {
            updateComponents();
            updateValues();
        });
        connect(m_energy, &NxCtx::NxContextEnergy::newDisplayMethod, this, [this] {
            updateComponents();
            updateValues();
        });
        connect(m_energy, &NxCtx::NxContextEnergy::energyCountingResetSelected, m_reset,
                &NxWidget::NxResetButton::setVisible);
        // The lambda is bound to m_reset as its context object, so the connection ends with the
        // button and cannot call it after it is destroyed.
        connect(m_energy, &NxCtx::NxContext::enterKeySelected, m_reset,
                [this](bool selected, bool error) { m_reset->setHighlight(selected, error); });
    }
    if (m_counting != nullptr) {
        connect(m_counting, &NxCtx::NxContextEnergyCount::energyCountingStarted, this,
                &NxDispEnergy::manageEnergyCountingStart);
        connect(m_counting, &NxCtx::NxContextEnergyCount::energyCountingPaused, this,
                &NxDispEnergy::manageEnergyCountingPause);
        connect(m_counting, &NxCtx::NxContextEnergyCount::energyCountingReset, this,
                &NxDispEnergy::manageEnergyCountingReset);
    }
    // A touch on the reset button is the enter key: the context decides.
    connect(m_reset, &NxWidget::NxButton::pressed, this, [this] { emit tsKeyPressed(NxKeyboard::KEY_ENTER); });
    connect(m_reset, &NxWidget::NxButton::released, this, [this] { emit tsKeyReleased(NxKeyboard::KEY_ENTER); });
    updateMenuButtons();
}

// m_container is a unique pointer, whose deletion needs the complete type of the container. This
// is a place where that type is known.
NxDispEnergy::~NxDispEnergy() = default;

// Builds every widget once, with fixed sizes. Later changes only show, hide, recolour or refill
// them, so no other method adds to the layouts.
void NxDispEnergy::buildUI()
{
    auto* screen = new QHBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->setSpacing(0);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(0);
    screen->addLayout(column);
    screen->addStretch();
    NxKeyboard::NxKeyboardMgr* keyboard = contextMgr() != nullptr ? contextMgr()->keyboard() : nullptr;
    // Without a context the filter widget starts with an empty map and selection 0, which matches
    // selection() returning mode 0.
    m_filter = new NxWidget::NxFilterWidget(keyboard, m_energy != nullptr ? m_energy->filterMap() : Nx::NxFilterMap_t(),
                                            m_energy != nullptr ? uint8_t(m_energy->filterSelected()) : 0, this);
    m_filter->setFixedWidth(60);
    screen->addWidget(m_filter);

    auto* stateRow = new QHBoxLayout();
    stateRow->setContentsMargins(0, 0, 0, 0);
    stateRow->setSpacing(5);
    m_state = new NxWidget::NxEnergyState();
    m_reset = new NxWidget::NxResetButton(nullptr);
    // Hidden explicitly before it joins the layout, so it does not appear along with its parent.
    // It shows only when a reset is selected while the count is paused.
    m_reset->hide();
    stateRow->addWidget(m_state);
    stateRow->addWidget(m_reset);
    stateRow->addStretch();
    column->addLayout(stateRow);

    auto* grid = new QGridLayout();
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setVerticalSpacing(5);
    grid->setHorizontalSpacing(10);
    column->addLayout(grid);
    column->addStretch();

    // The left tags share one cell above the titles. Their texts and colours are empty here and
    // are set by setLeftTag() for the view in use.
    auto* tags = new QWidget();
    auto* tagsLayout = new QHBoxLayout(tags);
    tagsLayout->setContentsMargins(0, 0, 0, 0);
    for (auto& tag : m_leftTags) {
        tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), QColor(), tags);
        tagsLayout->addWidget(tag);
    }
    grid->addWidget(tags, 0, 0, Qt::AlignCenter);

    for (int c = 0; c < COLUMNS; ++c) {
        m_headers[c] = new QWidget();
        energyKeepPlace(m_headers[c]);
        auto* header = new QHBoxLayout(m_headers[c]);
        header->setContentsMargins(0, 0, 0, 0);
        header->addStretch();
        // Two pages for one header place: the icon for consumed or generated energy in one-channel
        // views, the numbered phase tag in multi-phase views. Both are held at 64 by 32, so
        // switching pages does not move the grid.
        m_headerStacks[c] = new QStackedWidget();
        m_headerIcons[c] = new QLabel();
        m_headerIcons[c]->setFixedSize(64, 32);
        m_headerIcons[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_columnTags[c] =
            new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), QColor(), nullptr);
        m_headerStacks[c]->addWidget(m_headerIcons[c]);
        m_headerStacks[c]->addWidget(m_columnTags[c]);
        m_headerStacks[c]->setFixedSize(64, 32);
        header->addWidget(m_headerStacks[c]);
        m_flags[c] = new QLabel();
        m_flags[c]->setFixedSize(16, 16);
        m_flags[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The flag comes and goes with the data, so its 16 pixels stay reserved and the header
        // beside it does not jump.
        energyKeepPlace(m_flags[c]);
        m_flags[c]->hide();
        header->addWidget(m_flags[c], 2);
        grid->addWidget(m_headers[c], 0, energyValueColumn(c), Qt::AlignCenter);

        m_inductive[c] = energyLabel(QSize(32, 32), Qt::AlignCenter);
        m_capacitive[c] = energyLabel(QSize(32, 32), Qt::AlignCenter);
        // The row constants count table rows, so 1 is added for the header row: the inductive icon
        // lands in grid row 3, the capacitive one in row 4, each just left of its value.
        grid->addWidget(m_inductive[c], ENERGY_ROW_INDUCTIVE + 1, energyValueColumn(c) - 1);
        grid->addWidget(m_capacitive[c], ENERGY_ROW_CAPACITIVE + 1, energyValueColumn(c) - 1);
    }

    // 20 pixels, or what the widest prefix takes in the font ("M" is 21 pixels at 15 bold points).
    const int prefixWidth =
        std::max(20, NxWidget::widestAdvance(energyFont(), {QStringLiteral("M"), QStringLiteral("G"),
                                                            QStringLiteral("T"), QStringLiteral("k")}) + 1);
    for (int r = 0; r < ROWS; ++r) {
        m_titles[r] = energyLabel(QSize(140, 32), Qt::AlignLeft | Qt::AlignVCenter);
        // The margin indents the title and also narrows the room that energyFitText() finds for
        // it.
        m_titles[r]->setContentsMargins(30, 0, 0, 0);
        grid->addWidget(m_titles[r], r + 1, 0);
        for (int c = 0; c < COLUMNS; ++c) {
            // The dashes stand in each cell until updateValues() writes the first meter.
            auto* value = new NxMeasureLabel(QStringLiteral("----"), true, nullptr);
            value->setFixedSize(100, 32);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setFont(energyFont());
            energyKeepPlace(value);
            m_values[r][c] = value;
            grid->addWidget(value, r + 1, energyValueColumn(c));
            m_prefixes[r][c] = energyLabel(QSize(prefixWidth, 32), Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(m_prefixes[r][c], r + 1, energyValueColumn(c) + 1);
        }
    }
}

void NxDispEnergy::updateAppColors()
{
    const NxUiIcons& icons = Nx::NxLocator<NxUiIcons>::get();
    // Icons 71 and 73 are also those of menu buttons 1 and 2 in updateMenuButtons(), so keep the
    // two places in step. The third column gets no icon, as it is headed by a phase tag.
    m_headerIcons[0]->setPixmap(QPixmap(icons.getIcon(71, Screen)));
    m_headerIcons[1]->setPixmap(QPixmap(icons.getIcon(73, Screen)));
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // The text colour of a label follows its Error property, so a cell marked through setError()
    // takes the error colour %3 and the other labels take the display text colour %2.
    setStyleSheet(QStringLiteral("QFrame {background-color: %1; color: %2;}QLabel[Error=false] {background-color: %1; "
                                 "color: %2;}QLabel[Error=true] {background-color: %1; color: %3;}")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name(), colors.getError().name()));
    for (int c = 0; c < COLUMNS; ++c) {
        m_flags[c]->setPixmap(QPixmap(icons.getIcon(85, Screen)));
        m_inductive[c]->setPixmap(QPixmap(icons.getIcon(196, Screen)));
        m_capacitive[c]->setPixmap(QPixmap(icons.getIcon(45, Screen)));
    }
    m_filter->updateAppColors();
    m_state->updateAppColors();
    m_reset->updateAppColors();
    update();
}

Nx::FilterMode NxDispEnergy::selection() const
{
    // One entry or none leaves nothing to choose, so the result is mode 0 and callers decide by
    // the distribution system instead. With two or more entries it is the mode of the selected
    // one.
    if (m_energy == nullptr || m_energy->filterMap().size() <= 1)
        return Nx::FilterMode(0);
    return m_energy->filterModeAt(m_energy->filterSelected());
}

QColor NxDispEnergy::slotColour(NxConf::NxColorIndex slot) const
{
    // The remainder keeps the stored number inside COLOR_MAP: a value equal to PALETTE_SIZE wraps
    // to entry 0 instead of reading past the end.
    return NxConf::COLOR_MAP[m_colours[slot] % NxConf::PALETTE_SIZE];
}

void NxDispEnergy::setColumnVisible(int column, bool visible)
{
    // The flag is hidden with its column but not shown with it, because only updateValues() knows
    // whether the data carries one.
    m_headers[column]->setVisible(visible);
    if (!visible)
        m_flags[column]->hide();
    // This covers all rows, Pdch included, and overrides what updatePdch() decided. updatePdch()
    // therefore has to run after it.
    for (int r = 0; r < ROWS; ++r) {
        m_values[r][column]->setVisible(visible);
        m_prefixes[r][column]->setVisible(visible);
    }
    m_inductive[column]->setVisible(visible);
    m_capacitive[column]->setVisible(visible);
}

void NxDispEnergy::showColumnTag(int column, QString const& text, NxConf::NxColorIndex slot)
{
    m_columnTags[column]->setText(text);
    m_columnTags[column]->setColor(slotColour(slot));
    // Brings the tag page forward. One-channel views must switch back to the icon page themselves,
    // as updateComponents() does.
    m_headerStacks[column]->setCurrentWidget(m_columnTags[column]);
}

// Only shows a tag. The caller hides them all first, so tags that the new view does not use
// disappear.
void NxDispEnergy::setLeftTag(int i, QString const& text, QColor const& colour)
{
    m_leftTags[i]->setText(text);
    m_leftTags[i]->setColor(colour);
    m_leftTags[i]->show();
}

// Sets up all that depends on settings, filter and mode, but not on measured values: titles, the
// counting line, the visible columns and the left tags. It can run at any time after buildUI(),
// also before the first container.
void NxDispEnergy::updateComponents()
{
    for (QLabel* flag : m_flags)
        flag->hide();
    const NxCtx::NxEnergyDisplayMethod method =
        m_energy != nullptr ? m_energy->displayMethod() : NxCtx::ENERGY_METHOD_METERS;
    for (int r = 0; r < ROWS; ++r) {
        if (tc_c_energyRowTitles[r] == nullptr) {
            m_titles[r]->clear();
            continue;
        }
        // In money mode every titled row carries the currency; otherwise the unit depends on the
        // row. With "Ph" and the toe setting the title reads "Ph (toe)".
        const QString unit = method == NxCtx::ENERGY_METHOD_MONEY ? m_currency : energyRowUnit(m_unit.value(), r);
        energyFitText(m_titles[r], tr(tc_c_energyRowTitles[r]) + QStringLiteral(" (") + unit + QLatin1Char(')'));
    }

    // Without a context the count is taken as idle. The paused branch below can therefore use
    // m_energy without a null test.
    const NxCtx::NxCountingStatus status = m_energy != nullptr ? m_energy->countingStatus() : NxCtx::COUNTING_IDLE;
    if (status == NxCtx::COUNTING_RUNNING) {
        manageEnergyCountingStart();
        m_reset->hide();
    } else if (status == NxCtx::COUNTING_PAUSED) {
        manageEnergyCountingPause();
        m_reset->setVisible(m_energy->resetEnergySelected());
    } else {
        manageEnergyCountingReset();
        m_reset->hide();
    }

    // From here the columns take their meaning. updateValues() tests the same selection and must
    // fill exactly the columns made visible here.
    const Nx::FilterMode f = selection();
    if (energyOneChannel(f)) {
        for (int c = 0; c < 2; ++c) {
            m_headerStacks[c]->setCurrentWidget(m_headerIcons[c]);
            setColumnVisible(c, true);
        }
        setColumnVisible(2, false);
    } else if (f == Nx::FILTER_2L || f == Nx::FILTER_3L) {
        showColumnTag(0, QStringLiteral("1"), NxConf::COLOR_INDEX_V1);
        showColumnTag(1, QStringLiteral("2"), NxConf::COLOR_INDEX_V2);
        setColumnVisible(0, true);
        setColumnVisible(1, true);
        if (f == Nx::FILTER_3L) {
            showColumnTag(2, QStringLiteral("3"), NxConf::COLOR_INDEX_V3);
            setColumnVisible(2, true);
        } else {
            setColumnVisible(2, false);
        }
    } else {
        setColumnVisible(2, true);
    }

    for (auto* tag : m_leftTags)
        tag->hide();
    // The left tags name the channel that the whole grid belongs to, so they are left out in the
    // consumed and generated submodes, where each column has its own tag.
    const bool oneChannel = m_energy != nullptr && m_energy->currentSubMode() == NxCtx::ENERGY_SUBMODE_CHANNEL;
    if (oneChannel) {
        const NxConf::DistributionSystem system = m_system.value();
        if (f == Nx::FilterMode(0)) {
            if (system == NxConf::DISTRIBUTION_1P_2W || system == NxConf::DISTRIBUTION_1P_3W) {
                setLeftTag(0, QStringLiteral("V"), slotColour(NxConf::COLOR_INDEX_V1));
                setLeftTag(1, QStringLiteral("A"), slotColour(NxConf::COLOR_INDEX_A1));
            } else if (system == NxConf::DISTRIBUTION_SPLIT_2W) {
                setLeftTag(0, QStringLiteral("U"), slotColour(NxConf::COLOR_INDEX_V1));
                setLeftTag(1, QStringLiteral("A"), slotColour(NxConf::COLOR_INDEX_A1));
            } else if (system == NxConf::DISTRIBUTION_3P_3W) {
                setLeftTag(0, QString::fromUtf8("\u03A3"), Nx::NxLocator<NxUiColors>::get().getDispText());
            }
        } else if (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3) {
            // The colour slots alternate voltage and current for each phase. For FILTER_L2 phase
            // is 1, which gives slot 2 for "V" and slot 3 for "A".
            const int phase = f - Nx::FILTER_L1;
            setLeftTag(0, QStringLiteral("V"), slotColour(NxConf::NxColorIndex(2 * phase)));
            setLeftTag(1, QStringLiteral("A"), slotColour(NxConf::NxColorIndex(2 * phase + 1)));
        } else if (f == Nx::FILTER_SUM) {
            setLeftTag(0, QStringLiteral("1"), slotColour(NxConf::COLOR_INDEX_V1));
            setLeftTag(1, QStringLiteral("2"), slotColour(NxConf::COLOR_INDEX_V2));
            // The sum of a four- or five-wire system takes in a third phase, so only these systems
            // get the third tag; updateSignage() repeats this test.
            if (system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W)
                setLeftTag(2, QStringLiteral("3"), slotColour(NxConf::COLOR_INDEX_V3));
        }
    }
    // Comes last because setColumnVisible() has just shown every cell of the visible columns, also
    // those of a Pdch row that should stay hidden.
    updatePdch();
    update();
}

bool NxDispEnergy::dc(int phase) const
{
    // Tells whether the sensor set for this phase, counted from 0, is one of the types that can
    // measure direct current.
    return NxConf::DC_SENSORS.contains(m_sensors[phase]);
}

// Shows the Pdch row only when the calculation method is AC+DC and a phase in view has a DC
// sensor. It changes nothing outside that row, so the setting slots can call it alone.
void NxDispEnergy::updatePdch()
{
    const Nx::FilterMode f = selection();
    const bool acDc = m_dcMethod == NxConf::DC_CALC_AC_DC;
    const NxConf::DistributionSystem system = m_system.value();
    bool oneChannelLine = true;
    bool shown = false;
    if (f == Nx::FilterMode(0)) {
        // With three-phase three-wire the values are those of the sum, so one DC sensor on any
        // phase is enough to show the row.
        if (system == NxConf::DISTRIBUTION_3P_3W)
            shown = acDc && (dc(0) || dc(1) || dc(2));
        else if (system >= NxConf::DISTRIBUTION_1P_2W && system <= NxConf::DISTRIBUTION_SPLIT_2W)
            shown = acDc && dc(0);
        else
            return;
    } else if (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3) {
        shown = acDc && dc(f - Nx::FILTER_L1);
    } else if (f == Nx::FILTER_SUM) {
        // Phases are added by the order of the enum: the second sensor counts from the split
        // system on, the third from three-phase three-wire on. A sensor set for a phase that the
        // system lacks is ignored.
        shown = acDc && (dc(0) || (system >= NxConf::DISTRIBUTION_SPLIT_2W && dc(1)) ||
                         (system >= NxConf::DISTRIBUTION_3P_3W && dc(2)));
    } else if (f == Nx::FILTER_2L || f == Nx::FILTER_3L) {
        oneChannelLine = false;
        const int phases = f == Nx::FILTER_2L ? 2 : 3;
        bool any = false;
        for (int p = 0; p < phases; ++p)
            any = any || dc(p);
        // The title shows as soon as one phase has a DC sensor, the cells only for the phases that
        // do. In FILTER_3L with such a sensor on the second phase alone, the title and column 1
        // show while columns 0 and 2 stay empty.
        if (acDc && any) {
            m_titles[ENERGY_ROW_PDCH]->show();
            for (int p = 0; p < phases; ++p) {
                m_values[ENERGY_ROW_PDCH][p]->setVisible(dc(p));
                m_prefixes[ENERGY_ROW_PDCH][p]->setVisible(dc(p));
            }
        } else {
            setLineVisible(ENERGY_ROW_PDCH, false);
        }
        // The loop above handles only two phases here, so the third column has to be hidden
        // separately.
        if (f == Nx::FILTER_2L) {
            m_values[ENERGY_ROW_PDCH][2]->hide();
            m_prefixes[ENERGY_ROW_PDCH][2]->hide();
        }
    } else {
        return;
    }
    if (oneChannelLine) {
        // setLineVisible() switches all three columns, but these views use two, so the third is
        // hidden again straight after.
        setLineVisible(ENERGY_ROW_PDCH, shown);
        m_values[ENERGY_ROW_PDCH][2]->hide();
        m_prefixes[ENERGY_ROW_PDCH][2]->hide();
    }
}

void NxDispEnergy::setLineVisible(uint8_t row, bool visible)
{
    // Keeps an index past the last row from reaching the arrays. The parameter is unsigned, so
    // there is no lower bound to test.
    if (row >= ROWS)
        return;
    m_titles[row]->setVisible(visible);
    for (int c = 0; c < COLUMNS; ++c) {
        m_values[row][c]->setVisible(visible);
        m_prefixes[row][c]->setVisible(visible);
    }
}

void NxDispEnergy::displayConsumedEnergies(NxContainer::ChannelIndex channel, uint8_t column,
                                           NxCtx::NxEnergyDisplayMethod method)
{
    displayEnergies(true, channel, column, method);
}

void NxDispEnergy::displayGeneratedEnergies(NxContainer::ChannelIndex channel, uint8_t column,
                                            NxCtx::NxEnergyDisplayMethod method)
{
    displayEnergies(false, channel, column, method);
}

void NxDispEnergy::displayEnergies(bool consumed, NxContainer::ChannelIndex channel, uint8_t column,
                                   NxCtx::NxEnergyDisplayMethod method)
{
    // Without a container there is nothing to show, and the cells keep their present text.
    if (!m_container || column >= COLUMNS)
        return;
    for (int r = 0; r < ROWS; ++r) {
        const EnergyType type = consumed ? to_l_consumedEnergyMeas[r] : to_l_generatedEnergyMeas[r];
        NxMeasureLabel* cell = m_values[r][column];
        // Clears the cell's value before the meter is written, so nothing of the previous reading
        // or display method remains.
        cell->value.setValue(0.0f, false, true, QString(), NxTools::NxValue::PREFIX_NONE);
        QString text;
        if (method == NxCtx::ENERGY_METHOD_MONEY) {
            cell->value.setValue(m_container->moneyMeter(type, channel), false, true, QString(),
                                 NxTools::NxValue::PREFIX_NONE);
            text = cell->value.toMoneyString();
        } else {
            // Down to milli: a meter that has counted less than one unit so far is shown, not 0.
            cell->value.setValue(m_container->energyMeter(type, channel), false, true, QString(),
                                 NxTools::NxValue::PREFIX_MILLI);
            text = cell->value.toString7Digits();
        }
        // The prefix is what follows the last blank; "----" of an invalid meter has none.
        QString prefix;
        // Splits number and prefix so that each has its own cell and the numbers stay aligned. A
        // text "1.234 k" has its last blank at 5: "1.234" goes to the value cell and "k" to the
        // prefix cell. A text without a blank stays whole and leaves the prefix empty.
        const int blank = text.lastIndexOf(QLatin1Char(' '));
        if (blank >= 0) {
            // An invalid value is still cut at the blank but passes no prefix on, so the cell to
            // its right is emptied.
            if (cell->value.isValid())
                prefix = text.mid(blank + 1);
            text.truncate(blank);
        }
        energyFitText(cell, text);
        m_prefixes[r][column]->setText(prefix);
        // Set on every pass, also to false, so a cell loses its error colour once the meter is in
        // order again.
        cell->setError(m_container->energyMeterError(type, channel));
    }
}

// Writes the stored container into the columns that updateComponents() has laid out. It leaves
// everything as it is when no container has come yet or the selection matches no known view.
void NxDispEnergy::updateValues()
{
    if (!m_container)
        return;
    const Nx::FilterMode f = selection();
    const NxConf::DistributionSystem system = m_system.value();
    // A word never filled in (all ones) marks nothing.
    auto showFlag = [this](int column, int phase) {
        const uint16_t flag = m_container->flag(NxContainer::ChannelIndex(phase));
        m_flags[column]->setVisible(flag != 0 && flag != NxContainer::NxContainer::NO_FLAG);
    };
    const NxCtx::NxEnergyDisplayMethod m =
        m_energy != nullptr ? m_energy->displayMethod() : NxCtx::ENERGY_METHOD_METERS;
    const NxCtx::NxEnergySubMode subMode =
        m_energy != nullptr ? m_energy->currentSubMode() : NxCtx::ENERGY_SUBMODE_CHANNEL;
    const bool oneChannelSystem = system >= NxConf::DISTRIBUTION_1P_2W && system <= NxConf::DISTRIBUTION_SPLIT_2W;
    // In these views the column number is the phase number and also the channel index. The submode
    // decides which of the two energies all columns show.
    if (f == Nx::FILTER_2L || f == Nx::FILTER_3L) {
        const int phases = f == Nx::FILTER_2L ? 2 : 3;
        for (int p = 0; p < phases; ++p) {
            showFlag(p, p);
            if (subMode == NxCtx::ENERGY_SUBMODE_CONSUMED)
                displayConsumedEnergies(NxContainer::ChannelIndex(p), uint8_t(p), m);
            else
                displayGeneratedEnergies(NxContainer::ChannelIndex(p), uint8_t(p), m);
        }
        return;
    }
    // -1 means that no channel fits and nothing is written. Otherwise FILTER_L2 gives channel 1,
    // while the sum and an unfiltered three-phase three-wire system give channel 3, which holds
    // the total.
    int channel = -1;
    if (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3)
        channel = f - Nx::FILTER_L1;
    else if (f == Nx::FILTER_SUM)
        channel = 3;
    else if (f == Nx::FilterMode(0) && oneChannelSystem)
        channel = 0;
    else if (f == Nx::FilterMode(0) && system == NxConf::DISTRIBUTION_3P_3W)
        channel = 3;
    if (channel < 0)
        return;
    showFlag(0, channel);
    if (f != Nx::FilterMode(0))
        showFlag(1, channel);
    // The fixed columns, 0 for consumed and 1 for generated, must match the header icons set in
    // updateAppColors().
    displayConsumedEnergies(NxContainer::ChannelIndex(channel), 0, m);
    displayGeneratedEnergies(NxContainer::ChannelIndex(channel), 1, m);
}

// Marks the tags in view as saturated from the latest signage. The branches follow those of
// updateComponents(), so a tag added there needs its case here too.
void NxDispEnergy::updateSignage()
{
    const NxContainer::NxContSig sig = contSig();
    auto sat = [&sig](NxContainer::ChannelIndex a) { return sig.saturated(a); };
    using namespace NxContainer;
    const Nx::FilterMode f = selection();
    const NxConf::DistributionSystem system = m_system.value();
    if (f == Nx::FILTER_2L || f == Nx::FILTER_3L) {
        // A phase tag stands for voltage and current together, so saturation of either one marks
        // it.
        m_columnTags[0]->setSaturated(sat(V1) || sat(A1));
        m_columnTags[1]->setSaturated(sat(V2) || sat(A2));
        if (f == Nx::FILTER_3L)
            m_columnTags[2]->setSaturated(sat(V3) || sat(A3));
    } else if (f == Nx::FILTER_L1 || f == Nx::FILTER_L2 || f == Nx::FILTER_L3) {
        const int phase = f - Nx::FILTER_L1;
        // The channel index moves by 3 per phase, unlike the colour slots, which move by 2. For
        // FILTER_L2 the voltage is therefore V1 + 3 and the current A1 + 3.
        m_leftTags[0]->setSaturated(sat(ChannelIndex(V1 + 3 * phase)));
        m_leftTags[1]->setSaturated(sat(ChannelIndex(A1 + 3 * phase)));
    } else if (f == Nx::FILTER_SUM) {
        m_leftTags[0]->setSaturated(sat(V1) || sat(A1));
        m_leftTags[1]->setSaturated(sat(V2) || sat(A2));
        if (system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W)
            m_leftTags[2]->setSaturated(sat(V3) || sat(A3));
    } else if (f == Nx::FilterMode(0)) {
        if (system == NxConf::DISTRIBUTION_1P_2W || system == NxConf::DISTRIBUTION_1P_3W) {
            m_leftTags[0]->setSaturated(sat(V1));
            m_leftTags[1]->setSaturated(sat(A1));
        } else if (system == NxConf::DISTRIBUTION_SPLIT_2W) {
            m_leftTags[0]->setSaturated(sat(U1));
            m_leftTags[1]->setSaturated(sat(A1));
        } else if (system == NxConf::DISTRIBUTION_3P_3W) {
            // The single sum tag stands for all three phases, so one saturated voltage or current
            // among the six is enough to mark it.
            m_leftTags[0]->setSaturated(sat(U1) || sat(U2) || sat(U3) || sat(A1) || sat(A2) || sat(A3));
        }
    }
}

void NxDispEnergy::setContainerMarkingSignage(NxContainer::NxContainer* signage, NxContainer::NxContEnergy* energy)
{
    // The type test has to precede the cast below, which checks nothing by itself. A null energy
    // container is normal until the first one has arrived.
    if (signage == nullptr || energy == nullptr || signage->type() != DISPLAY_SIGNAGE)
        return;
    auto* sig = static_cast<NxContainer::NxContSig*>(signage);
    // Copies the state of every channel, set or not, so the signage container ends up with exactly
    // the saturation of the energy container.
    for (int c = 0; c < NxContainer::CHANNEL_COUNT; ++c)
        sig->setSaturated(NxContainer::ChannelIndex(c), energy->saturated(NxContainer::ChannelIndex(c)));
}

bool NxDispEnergy::updateContainerSignage(NxContainer::NxContainer* container)
{
    // The marks are written before the base class takes the container, so what it takes already
    // carries them when updateSignage() reads it back through contSig().
    setContainerMarkingSignage(container, m_container.get());
    const bool taken = NxDisplay::updateContainerSignage(container);
    // A container that the base class refuses leaves the signage as it was, so the tags need no
    // redraw.
    if (taken)
        updateSignage();
    return taken;
}

void NxDispEnergy::updateContainer(NxContainer::NxContainer* container)
{
    // Containers of other displays are ignored here. The test also makes the static_cast below
    // valid.
    if (container == nullptr || container->type() != DISPLAY_ENERGY)
        return;
    // The display keeps a copy of its own, so updateValues() can run later on a change of filter
    // or submode, whatever the caller does with the passed container.
    m_container = std::make_unique<NxContainer::NxContEnergy>(*static_cast<NxContainer::NxContEnergy*>(container));
    const NxCtx::NxCountingStatus status = m_energy != nullptr ? m_energy->countingStatus() : NxCtx::COUNTING_IDLE;
    if (status == NxCtx::COUNTING_RUNNING || status == NxCtx::COUNTING_PAUSED) {
        // The time is read as UTC, and buildTimes() hands over time zone and daylight saving when
        // it makes the text. Converting here as well would shift the time twice.
        Nx::NxAdvancedTimeSpec(m_container->firstValDate()).getQDateTime(m_start, Nx::UTC_ZONE_LABEL, false);
        // While the count runs the last value is not a pause, so m_pause is left alone and the
        // pause label stays hidden.
        if (status == NxCtx::COUNTING_PAUSED)
            Nx::NxAdvancedTimeSpec(m_container->lastValDate()).getQDateTime(m_pause, Nx::UTC_ZONE_LABEL, false);
        manageEnergyCountingStart();
        if (status == NxCtx::COUNTING_PAUSED)
            manageEnergyCountingPause();
    }
    updateValues();
}

// Fills both strings in the configured format. Without a configuration it leaves them as passed
// in, which is empty for the callers here.
void NxDispEnergy::buildTimes(QString& start, QString& stop) const
{
    if (!Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided())
        return;
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    NxConf::NxConfDateTime* dateTime = configuration->dateTime(false);
    dateTime->getStartStopDateTimeString(m_start, m_pause, dateTime->timeZone(), dateTime->daylightSavingTime(), false,
                                         start, stop);
}

void NxDispEnergy::manageEnergyCountingStart()
{
    // Before any container has brought a start time the whole line stays hidden. updateContainer()
    // calls this method again after reading one.
    if (!energyStartKnown(m_start)) {
        m_state->hide();
        return;
    }
    QString start;
    QString stop;
    buildTimes(start, stop);
    m_state->startTime()->setText(start);
    m_state->show();
    m_state->startIcon()->show();
    m_state->startTime()->show();
    // The pause parts are hidden explicitly because they may still be visible from a pause before
    // the count went on.
    m_state->pauseIcon()->hide();
    m_state->pauseTime()->hide();
}

void NxDispEnergy::manageEnergyCountingPause()
{
    // Without a known start a pause time alone would say little, so the whole line is hidden here
    // too.
    if (!energyStartKnown(m_start)) {
        m_state->hide();
        return;
    }
    QString start;
    QString stop;
    buildTimes(start, stop);
    m_state->startTime()->setText(start);
    m_state->pauseTime()->setText(stop);
    m_state->show();
    // All four parts are shown, whatever was hidden before, so this works directly after a reset
    // as well as after a start.
    for (QLabel* label : {m_state->startIcon(), m_state->startTime(), m_state->pauseIcon(), m_state->pauseTime()})
        label->show();
}

// The texts are cleared as well as hidden, so old times cannot flash up when the line is shown
// again.
void NxDispEnergy::manageEnergyCountingReset()
{
    m_state->hide();
    m_state->startTime()->clear();
    m_state->pauseTime()->clear();
    for (QLabel* label : {m_state->startIcon(), m_state->startTime(), m_state->pauseIcon(), m_state->pauseTime()})
        label->hide();
}

// Sets icon, enabled state and highlight of each button anew from the context, so no button
// depends on what another display left in the shared menu. Without a menu or context it does
// nothing.
void NxDispEnergy::updateMenuButtons()
{
    NxMTab::NxMenu* m = menu();
    if (m == nullptr || m_energy == nullptr)
        return;
    m->setButtonIcon(0, 199);
    m->setButtonDisabled(0, false);
    m->setButtonHighlighting(0, false);
    switch (m_energy->currentSubMode()) {
    case NxCtx::ENERGY_SUBMODE_CONSUMED:
    case NxCtx::ENERGY_SUBMODE_GENERATED: {
        const bool consumed = m_energy->currentSubMode() == NxCtx::ENERGY_SUBMODE_CONSUMED;
        m->setButtonIcon(1, 71);
        m->setButtonDisabled(1, false);
        m->setButtonHighlighting(1, consumed);
        m->setButtonIcon(2, 73);
        m->setButtonDisabled(2, false);
        m->setButtonHighlighting(2, !consumed);
        break;
    }
    // With a single channel both energies are already side by side, so there is nothing to choose
    // and buttons 1 and 2 are disabled with their other icons.
    case NxCtx::ENERGY_SUBMODE_CHANNEL:
        m->setButtonIcon(1, 72);
        m->setButtonDisabled(1, true);
        m->setButtonHighlighting(1, false);
        m->setButtonIcon(2, 74);
        m->setButtonDisabled(2, true);
        m->setButtonHighlighting(2, false);
        break;
    default:
        break;
    }
    // Buttons 3 and 4 form a pair: exactly one is highlighted, the first for meters and the second
    // for any other display method.
    const bool meters = m_energy->displayMethod() == NxCtx::ENERGY_METHOD_METERS;
    m->setButtonIcon(3, 70);
    m->setButtonDisabled(3, false);
    m->setButtonHighlighting(3, meters);
    m->setButtonIcon(4, 141);
    m->setButtonDisabled(4, false);
    m->setButtonHighlighting(4, !meters);
    m->setButtonIcon(5, 0);
    m->setButtonDisabled(5, true);
    m->setButtonHighlighting(5, false);
    const NxCtx::NxCountingStatus status = m_energy->countingStatus();
    const bool asked = m_energy->resetEnergySelected();
    // Relies on the enum order: the paused state and those above it allow a reset, while states
    // below it, such as a running count, do not.
    if (status >= NxCtx::COUNTING_PAUSED) {
        m->setButtonIcon(6, 61);
        m->setButtonDisabled(6, false);
        m->setButtonHighlighting(6, asked);
    } else {
        m->setButtonIcon(6, 62);
        m->setButtonDisabled(6, true);
        m->setButtonHighlighting(6, false);
    }
    if (status == NxCtx::COUNTING_RUNNING) {
        m->setButtonIcon(7, 162);
        m->setButtonDisabled(7, false);
        m->setButtonHighlighting(7, false);
    } else if (status == NxCtx::COUNTING_IDLE || status == NxCtx::COUNTING_PAUSED) {
        // While a reset is waiting for confirmation the count must not be resumed, so button 7 is
        // disabled and takes icon 209. In the idle state the answer is always false and the button
        // offers the start.
        const bool blocked = status == NxCtx::COUNTING_PAUSED && asked;
        m->setButtonIcon(7, blocked ? 209 : 207);
        m->setButtonDisabled(7, blocked);
        m->setButtonHighlighting(7, false);
    }
}

void NxDispEnergy::updateEnergyUnit(NxConf::NxEnergyUnit unit)
{
    m_unit = unit;
    // The unit is part of the row titles, so these have to be built again.
    updateComponents();
}

void NxDispEnergy::updateCurrency(QString currency)
{
    m_currency = std::move(currency);
    updateComponents();
}

void NxDispEnergy::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_system = system;
    // Both steps are needed: the system decides the left tags and the Pdch row in the first, and
    // the channel that is read in the second.
    updateComponents();
    updateValues();
}

void NxDispEnergy::updateDcCalcMethod(NxConf::NxDcCalcMethod method)
{
    m_dcMethod = method;
    // Only the Pdch row depends on the calculation method, so the rest of the layout is left
    // alone.
    updatePdch();
}

void NxDispEnergy::updateSensorType(uint8_t channel, NxConf::NxSensorType type)
{
    // There are three phase sensors, 0 to 2. The signal may name other channels, which have no
    // place in the array.
    if (channel >= 3)
        return;
    m_sensors[channel] = type;
    updatePdch();
}

// Expects at least six entries, voltage and current of each phase in turn, and copies them. The
// pointer is not kept after the call.
void NxDispEnergy::updateChannelColors(uint8_t* colours)
{
    if (colours == nullptr)
        return;
    for (int slot = 0; slot < 6; ++slot)
        m_colours[slot] = colours[slot];
    // The tags hold a colour, not a slot number, so they only change when updateComponents() sets
    // them again.
    updateComponents();
}

} // namespace NxDisp
} // namespace NxView
