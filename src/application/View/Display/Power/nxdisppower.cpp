/*
 * Shows power readings in a grid of six rows and three columns, each column made of a value cell
 * and a unit cell. The sub-mode, the filter and the distribution system decide what a cell means:
 * updateComponents() clears the grid and sets titles, tags and visibility, then updateValues()
 * writes numbers from the screen's own copy of the last power container. That order must hold,
 * since a rebuild leaves the cells empty and also settles, through updatePdc(), whether Pdc is
 * written. Settings are cached in members and follow the configuration's signals.
 */
#include "View/Display/Power/nxdisppower.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Context/Screen/nxcontextpower.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

// Gives a title such as "Q1 (var)". Without a unit the name stands alone, as for the power factor
// and the tangent.
QString dispPowerQuantity(NxConf::GlobalType type, const char* unit = nullptr)
{
    QString text = NxConf::NxGlobalType(type).toEnhancedText();
    if (unit != nullptr)
        text += QStringLiteral(" (") + QString::fromUtf8(unit) + QLatin1Char(')');
    return text;
}

// The order is that of the grid rows: updatePowerValues() writes P, Pdc, Q1, D and N into rows 0
// to 4 and S into row 5. The list and that method have to change together.
QStringList dispPowerPowersTitles()
{
    return {dispPowerQuantity(NxConf::GT_P, "W"),    dispPowerQuantity(NxConf::GT_Pdc, "W"),
            dispPowerQuantity(NxConf::GT_Q1, "var"), dispPowerQuantity(NxConf::GT_D, "var"),
            dispPowerQuantity(NxConf::GT_N, "var"),  dispPowerQuantity(NxConf::GT_S, "VA")};
}

// Four entries for rows 0 to 3, in the order updatePowerFactorValues() fills them. The caller
// passes the name of row 1, since it depends on a setting.
QStringList dispPowerFactorTitles(QString const& symbol)
{
    return {dispPowerQuantity(NxConf::GT_PF), symbol, dispPowerQuantity(NxConf::GT_tan_phi),
            dispPowerQuantity(NxConf::GT_VA_phi, "\u00B0")};
}

void dispPowerSetValue(NxMeasureLabel* label, float value, bool sign)
{
    label->value.setValue(value, sign, true, QString(), NxTools::NxValue::PREFIX_MILLI);
}

} // namespace

NxDispPower::NxDispPower(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDisplay(manager, manager != nullptr ? manager->contextPower() : nullptr, menu, id, nullptr),
      m_power(manager != nullptr ? manager->contextPower() : nullptr)
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayPower"));
    // Has to come before the connections below, which use m_filter as their receiver.
    buildUI();
    updateAppColors();

    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHookUp* hookUp = configuration->hookUp(false);
        NxConf::NxConfWaveform* waveform = configuration->waveform(false);
        NxConf::NxConfSensorsRatios* sensors = configuration->sensorsRatios(false);
        NxConf::NxConfColors* colours = configuration->colors(false);
        // The current settings are copied once here; the signals connected below keep the copies
        // up to date.
        m_distributionSystem = hookUp->distributionSystem();
        m_dcCalcMethod = waveform->dcCalcMethod();
        NxConf::NxConfRtValues* rtValues = configuration->rtValues(false);
        m_powerFactorSymbol = rtValues->powerFactorSymbol();
        for (uint8_t channel = 0; channel < 3; ++channel)
            m_sensorTypes[channel] = sensors->sensorType(channel);
        for (int slot = 0; slot < int(m_colours.size()); ++slot)
            m_colours[slot] = colours->color(NxConf::NxColorIndex(slot));
        // Queued, so the slot runs later from the event loop and not inside the emission. The same
        // holds for the two connections that follow.
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxDispPower::updateDistributionSystem,
                Qt::QueuedConnection);
        connect(waveform, &NxConf::NxConfWaveform::newDcCalcMethod, this, &NxDispPower::updateDcCalcMethod,
                Qt::QueuedConnection);
        connect(sensors, &NxConf::NxConfSensorsRatios::newSensorType, this, &NxDispPower::updateSensorType,
                Qt::QueuedConnection);
        // Kept here rather than read at each rebuild: the context's signals that rebuild the
        // layout may come while the settings' lock is held.
        connect(
            rtValues, &NxConf::NxConfRtValues::newPowerFactorSymbol, this,
            [this](NxConf::NxPowerFactorSymbol symbol) { m_powerFactorSymbol = symbol; }, Qt::QueuedConnection);
        // The colours are only valid during the emission: copied there, handled later.
        connect(
            colours, &NxConf::NxConfColors::newChannelColors, this,
            [this](unsigned char* set) {
                if (set == nullptr)
                    return;
                // The lambda runs directly in the emitter, while the array behind set is still
                // valid, and takes six bytes, one per colour slot. The second lambda carries its
                // own copy to the thread of this object.
                std::array<unsigned char, 6> copy{};
                std::copy(set, set + copy.size(), copy.begin());
                QMetaObject::invokeMethod(
                    this, [this, copy] { updateChannelColors(copy); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }

    if (m_power != nullptr) {
        connect(m_power, &NxCtx::NxContextFilter::filterUpSelected, m_filter,
                &NxWidget::NxFilterWidget::showUpButtonHighlighted);
        connect(m_power, &NxCtx::NxContextFilter::filterDownSelected, m_filter,
                &NxWidget::NxFilterWidget::showDownButtonHighlighted);
        connect(m_power, &NxCtx::NxContextFilter::newFilterMap, m_filter, &NxWidget::NxFilterWidget::updateFilterMap);
        connect(m_power, &NxCtx::NxContextFilter::newFilterSelected, m_filter,
                &NxWidget::NxFilterWidget::updateFilterSelected);
        // These two connections must stay in this order: slots run in the order they were
        // connected, and updateComponents() clears the cells that updateValues() then fills.
        connect(m_power, &NxCtx::NxContextPower::newSubMode, this, &NxDispPower::updateComponents);
        connect(m_power, &NxCtx::NxContextPower::newSubMode, this, &NxDispPower::updateValues);
    }
    updateMenuButtons();
}

NxDispPower::~NxDispPower() = default;

// Returns false, leaving *mode untouched, when there is no manager, no current history item or no
// readable sub-mode. Callers have to test the result before they trust the number.
bool NxDispPower::subMode(int* mode) const
{
    NxCtx::NxContextMgr* manager = contextMgr();
    NxCtx::NxContextHistoryItem* item = manager != nullptr ? manager->getCurrentHistoryItem() : nullptr;
    NxCtx::NxPowerSubMode value = NxCtx::POWER_SUBMODE_DEFAULT;
    if (item == nullptr || !NxCtx::NxContextPower::readSubMode(item->getSubMode(), &value))
        return false;
    *mode = int(value);
    return true;
}

Nx::FilterMode NxDispPower::selectedFilter() const
{
    return m_power != nullptr ? m_power->selectedFilter() : Nx::FilterMode(0);
}

// Fewer than two entries means there is nothing to choose between, and the callers then go by the
// distribution system alone.
int NxDispPower::filterCount() const
{
    return m_power != nullptr ? m_power->filterMap().size() : 0;
}

// Slots go in pairs, voltage then current, for each channel: 0 and 1 for the first, 2 and 3 for
// the second, 4 and 5 for the third. The slot holds a palette index, not a colour.
QColor NxDispPower::slotColor(int slot) const
{
    return NxConf::paletteColor(m_colours[slot]);
}

bool NxDispPower::dcCapable(int channel) const
{
    return NxConf::DC_SENSORS.contains(m_sensorTypes[channel]);
}

void NxDispPower::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(15);
    // Hidden cells keep their size, so the grid does not move when a row or a column is switched
    // off.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    auto prepare = [&](QLabel* label, QString const& name, QSize size, Qt::Alignment alignment) {
        label->setObjectName(name);
        label->setFont(font);
        label->setSizePolicy(policy);
        label->setFixedSize(size);
        label->setAlignment(alignment);
    };

    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(10);

    auto* leftTags = new QHBoxLayout();
    for (int i = 0; i < COLUMNS; ++i) {
        m_leftTags[i] =
            new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, this);
        m_leftTags[i]->setObjectName(QStringLiteral("PowerLeftTag%1").arg(i));
        m_leftTags[i]->hide();
        leftTags->addWidget(m_leftTags[i]);
    }
    grid->addLayout(leftTags, 0, 0, Qt::AlignLeft);
    for (int k = 0; k < COLUMNS; ++k) {
        auto* header = new QHBoxLayout();
        header->addStretch();
        // As wide as the flag at the other end of the header, which keeps its space when hidden.
        // The tag between them so stays centred with or without a flag.
        auto* gap = new QWidget(this);
        gap->setFixedWidth(16);
        header->addWidget(gap);
        m_columnTags[k] =
            new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString(), Qt::black, this);
        m_columnTags[k]->setObjectName(QStringLiteral("PowerColumnTag%1").arg(k));
        m_columnTags[k]->hide();
        header->addWidget(m_columnTags[k], 0, Qt::AlignHCenter);
        m_flagMarks[k] = new NxMeasureLabel(QString(), false, this);
        m_flagMarks[k]->setObjectName(QStringLiteral("PowerFlag%1").arg(k));
        m_flagMarks[k]->setFixedSize(16, 16);
        m_flagMarks[k]->setSizePolicy(policy);
        m_flagMarks[k]->hide();
        header->addWidget(m_flagMarks[k]);
        header->addStretch();
        // Grid column 0 holds the titles; column k has its values at 2k + 1 and its units at 2k +
        // 2, so k = 2 uses 5 and 6. Grid row 0 is for the tags, which shifts data row r to r + 1.
        grid->addLayout(header, 0, 2 * k + 1, Qt::AlignCenter);
    }

    for (int r = 0; r < ROWS; ++r) {
        // Drawn smaller rather than cut where a title is wider than its cell ("Q1 (var)").
        m_titles[r] = new NxMeasureLabel(QString(), true, this);
        prepare(m_titles[r], QStringLiteral("PowerTitle%1").arg(r), QSize(80, 32), Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(m_titles[r], r + 1, 0, Qt::AlignHCenter);
        for (int k = 0; k < COLUMNS; ++k) {
            m_values[r][k] = new NxMeasureLabel(QStringLiteral("----"), false, this);
            prepare(m_values[r][k], QStringLiteral("PowerValue%1%2").arg(r).arg(k), QSize(100, 32),
                    Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(m_values[r][k], r + 1, 2 * k + 1, Qt::AlignHCenter);
            m_units[r][k] = new NxMeasureLabel(QString(), false, this);
            prepare(m_units[r][k], QStringLiteral("PowerUnit%1%2").arg(r).arg(k), QSize(80, 32),
                    Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(m_units[r][k], r + 1, 2 * k + 2, Qt::AlignHCenter);
        }
    }

    NxKeyboard::NxKeyboardMgr* keyboard = contextMgr() != nullptr ? contextMgr()->keyboard() : nullptr;
    const Nx::NxFilterMap_t map = m_power != nullptr ? m_power->filterMap() : Nx::NxFilterMap_t();
    const int8_t selected = m_power != nullptr ? m_power->filterSelected() : 0;
    m_filter = new NxWidget::NxFilterWidget(keyboard, map, static_cast<unsigned char>(selected), this);

    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(grid);
    m_mainLayout->addStretch();
    m_mainLayout->addWidget(m_filter);
}

void NxDispPower::updateContainer(NxContainer::NxContainer* container)
{
    // The type is checked before the static_cast, which does not check by itself. The content is
    // copied, so the caller's container is not needed afterwards, and later updates reuse the
    // first copy.
    if (container != nullptr && container->type() == DISPLAY_POWER) {
        const auto* power = static_cast<NxContainer::NxContPower*>(container);
        if (m_container)
            *m_container = *power;
        else
            m_container = std::make_unique<NxContainer::NxContPower>(*power);
    }
    // The first layout before the first values: it clears every cell.
    if (!m_componentsBuilt) {
        updateComponents();
        m_componentsBuilt = true;
    }
    updateValues();
}

// The tags are marked again only when the base class has accepted the container.
bool NxDispPower::updateContainerSignage(NxContainer::NxContainer* container)
{
    const bool taken = NxDisplay::updateContainerSignage(container);
    if (taken)
        updateSignage();
    return taken;
}

void NxDispPower::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_distributionSystem = system;
    // The system selects the tags, the channel and the visibility of the angle, so the whole grid
    // is laid out again and then refilled.
    updateComponents();
    updateValues();
}

void NxDispPower::updateDcCalcMethod(NxConf::NxDcCalcMethod method)
{
    m_dcCalcMethod = method;
    updatePdc();
}

void NxDispPower::updateSensorType(uint8_t channel, NxConf::NxSensorType type)
{
    // Channels beyond the array are ignored. A sensor type matters here only for whether Pdc can
    // be shown.
    if (channel < m_sensorTypes.size()) {
        m_sensorTypes[channel] = type;
        updatePdc();
    }
}

void NxDispPower::updateChannelColors(std::array<unsigned char, 6> colours)
{
    m_colours = colours;
    // The tags shown take them at once (the theme's set, or the colour page's).
    if (m_componentsBuilt) {
        updateComponents();
        updateValues();
    }
}

// Lays out the grid for the current sub-mode, filter and distribution system. It leaves the value
// cells empty, so each path that rebuilds calls updateValues() next.
void NxDispPower::updateComponents()
{
    QString symbol;
    const NxConf::NxPowerFactorSymbol setting = m_powerFactorSymbol;
    if (setting == NxConf::POWER_FACTOR_SYMBOL_COS_PHI)
        symbol = QObject::tr("cos phi");
    else if (setting == NxConf::POWER_FACTOR_SYMBOL_DPF)
        symbol = QObject::tr("DPF");
    else
        symbol = QObject::tr("PF1");

    // The sub-modes use the same cells for different things; without this a title or unit of the
    // previous layout could remain.
    for (int r = 0; r < ROWS; ++r) {
        m_titles[r]->clear();
        for (int k = 0; k < COLUMNS; ++k) {
            m_values[r][k]->clear();
            m_units[r][k]->clear();
        }
    }

    int mode = 0;
    const bool readable = subMode(&mode);
    const QStringList powers = dispPowerPowersTitles();
    const QStringList factors = dispPowerFactorTitles(symbol);
    auto showRows4And5 = [this](bool visible) {
        for (int r = 4; r < ROWS; ++r) {
            for (int k = 0; k < COLUMNS; ++k) {
                m_values[r][k]->setVisible(visible);
                m_units[r][k]->setVisible(visible);
            }
        }
    };
    if (readable && mode == NxCtx::POWER_SUBMODE_POWERS) {
        for (int r = 0; r < ROWS; ++r)
            m_titles[r]->setText(powers[r]);
        showRows4And5(true);
    } else if (readable && mode == NxCtx::POWER_SUBMODE_FACTORS) {
        // Only four factors exist, so rows 4 and 5 stay empty in this sub-mode.
        for (int r = 0; r < factors.size(); ++r)
            m_titles[r]->setText(factors[r]);
        showRows4And5(true);
    } else if (readable && mode == NxCtx::POWER_SUBMODE_CHANNEL) {
        for (int r = 0; r < ROWS; ++r)
            m_titles[r]->setText(powers[r]);
        // One channel takes the full width here: powers in column 0, and the factors in column 2
        // with their titles in the unit cells of column 1. updateValues() relies on this with its
        // columns 0 and 2.
        for (int r = 0; r < factors.size(); ++r)
            m_units[r][1]->setText(factors[r]);
        m_titles[4]->show();
        m_titles[5]->show();
        // The factors end at row 3, so rows 4 and 5 are hidden in all columns and then shown again
        // for the powers in column 0.
        showRows4And5(false);
        for (int r = 4; r < ROWS; ++r) {
            m_values[r][0]->show();
            m_units[r][0]->show();
        }
    }

    const Nx::FilterMode filter = selectedFilter();
    // No angle is shown for the sum or for the three-wire three-phase system. The three cells are
    // its title, value and unit in the single-channel layout, and updateValues() applies the same
    // condition before it writes the angle.
    const bool angle = filter != Nx::FILTER_SUM && m_distributionSystem != NxConf::DISTRIBUTION_3P_3W;
    m_units[3][1]->setVisible(angle);
    m_values[3][2]->setVisible(angle);
    m_units[3][2]->setVisible(angle);

    const bool filtered = filterCount() >= 2;
    auto showColumnTags = [this](int count) {
        // A column stands for a whole channel but takes the colour of its voltage: slots 0, 2 and
        // 4.
        static const int voltageSlots[COLUMNS] = {0, 2, 4};
        for (int k = 0; k < COLUMNS; ++k) {
            const bool shown = k < count;
            if (shown) {
                m_columnTags[k]->setColor(slotColor(voltageSlots[k]));
                m_columnTags[k]->setText(QString::number(k + 1));
            }
            m_columnTags[k]->setVisible(shown);
            // Only a first setting: updateValues() then keeps the flag just for channels whose
            // flag is not zero.
            m_flagMarks[k]->setVisible(shown);
        }
    };
    if (filtered && filter == Nx::FILTER_2L)
        showColumnTags(2);
    else if (filtered && filter == Nx::FILTER_3L)
        showColumnTags(3);
    else
        showColumnTags(0);

    // Tags of the title column: (slot, text) pairs, the rest hidden.
    auto showLeftTags = [this](std::initializer_list<std::pair<int, const char*>> tags) {
        // Fills the tags from the left and hides the rest; an empty list hides them all. The index
        // is not checked against the array, so a list may hold at most COLUMNS pairs.
        int i = 0;
        for (auto const& tag : tags) {
            m_leftTags[i]->setColor(slotColor(tag.first));
            m_leftTags[i]->setText(QString::fromUtf8(tag.second));
            m_leftTags[i]->show();
            ++i;
        }
        for (; i < COLUMNS; ++i)
            m_leftTags[i]->hide();
    };
    const NxConf::DistributionSystem system = m_distributionSystem.value();
    if (filtered) {
        switch (filter) {
        case Nx::FILTER_L1:
            showLeftTags({{0, "V"}, {1, "A"}});
            break;
        case Nx::FILTER_L2:
            showLeftTags({{2, "V"}, {3, "A"}});
            break;
        case Nx::FILTER_L3:
            showLeftTags({{4, "V"}, {5, "A"}});
            break;
        case Nx::FILTER_SUM:
            // Split-phase systems with three or four wires have two channels to sum, so the third
            // tag stays hidden.
            if (system == NxConf::DISTRIBUTION_SPLIT_3W || system == NxConf::DISTRIBUTION_SPLIT_4W)
                showLeftTags({{0, "1"}, {2, "2"}});
            else
                showLeftTags({{0, "1"}, {2, "2"}, {4, "3"}});
            break;
        default:
            showLeftTags({});
            break;
        }
    } else if (system == NxConf::DISTRIBUTION_1P_2W || system == NxConf::DISTRIBUTION_1P_3W) {
        showLeftTags({{0, "V"}, {1, "A"}});
    } else if (system == NxConf::DISTRIBUTION_SPLIT_2W) {
        showLeftTags({{0, "U"}, {1, "A"}});
    } else if (system == NxConf::DISTRIBUTION_3P_3W) {
        showLeftTags({{0, "\u03A3"}});
        // The sum belongs to no channel, so the colour of slot 0 set just before is replaced by
        // that of the text. This is why updateAppColors() has to rebuild the layout.
        m_leftTags[0]->setColor(Nx::NxLocator<NxUiColors>::get().getDispText());
    }

    // Both depend on the layout just made: the saturation marks go to the tags now in use, and row
    // 1 is shown or hidden according to what it holds in this sub-mode.
    updateSignage();
    updatePdc();
    update();
}

// Writes the numbers into the layout left by updateComponents(). Before the first power container
// there is nothing to write.
void NxDispPower::updateValues()
{
    if (!m_container)
        return;
    const Nx::FilterMode filter = selectedFilter();
    const NxConf::DistributionSystem system = m_distributionSystem.value();
    // Without a choice of filter the system gives the channel: index 0 for single-phase and
    // two-wire split-phase, index 3 for the three-wire three-phase total. For other systems no
    // cell is written.
    if (filterCount() < 2) {
        ChannelIndex channel;
        if (system == NxConf::DISTRIBUTION_1P_2W || system == NxConf::DISTRIBUTION_1P_3W ||
            system == NxConf::DISTRIBUTION_SPLIT_2W)
            channel = ChannelIndex(0);
        else if (system == NxConf::DISTRIBUTION_3P_3W)
            channel = ChannelIndex(3);
        else
            return;
        updatePowerValues(0, channel);
        updatePowerFactorValues(2, channel, filter != Nx::FILTER_SUM && system != NxConf::DISTRIBUTION_3P_3W);
        return;
    }
    int mode = 0;
    // With several channels side by side, each column holds either powers or factors; a sub-mode
    // that cannot be read counts as factors.
    const bool powers = subMode(&mode) && mode == NxCtx::POWER_SUBMODE_POWERS;
    switch (filter) {
    case Nx::FILTER_2L:
    case Nx::FILTER_3L: {
        const int columns = filter == Nx::FILTER_2L ? 2 : 3;
        for (int k = 0; k < columns; ++k) {
            if (powers)
                updatePowerValues(uint8_t(k), ChannelIndex(k));
            else
                updatePowerFactorValues(uint8_t(k), ChannelIndex(k), true);
            m_flagMarks[k]->setVisible(m_container->flag(ChannelIndex(k)) != 0);
        }
        break;
    }
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_SUM: {
        // Index 3 is the sum, and the others come from the distance to FILTER_L1, so L2 gives 1.
        // This needs the three filters to have consecutive values.
        const ChannelIndex channel = ChannelIndex(filter == Nx::FILTER_SUM ? 3 : filter - Nx::FILTER_L1);
        updatePowerValues(0, channel);
        updatePowerFactorValues(2, channel, filter != Nx::FILTER_SUM);
        break;
    }
    default:
        break;
    }
}

// Writes the six powers of one channel into a column. m_container must be set, which
// updateValues() checks first.
void NxDispPower::updatePowerValues(uint8_t column, ChannelIndex channel)
{
    const NxContainer::NxContPower& c = *m_container;
    // S sets the prefix of the column; an invalid S gives no model, then each keeps its own.
    const float s = c.s(channel);
    // S is set before the loop, because its value and validity decide how the rows above it are
    // written, although its own text is drawn last. It is the one power set without a sign.
    dispPowerSetValue(m_values[5][column], s, false);
    const bool model = m_values[5][column]->value.isValid();
    const float rows[5] = {c.p(channel), c.pdc(channel), c.q1(channel), c.d(channel), c.n(channel)};
    for (int r = 0; r < 5; ++r) {
        NxMeasureLabel* label = m_values[r][column];
        // Pdc is skipped when updatePdc() has hidden it. isHidden() tells whether the label itself
        // was hidden, whereas isVisible() would also be false while the whole screen is not shown
        // yet.
        if (r == 1 && label->isHidden())
            continue;
        dispPowerSetValue(label, rows[r], true);
        // With S at 12 kVA, a P of 800 W is written in kilowatts too, so the rows of a column can
        // be compared directly.
        if (model)
            label->show4digitsFromModel(s);
        else
            label->show4digits(nullptr, nullptr);
        // Read after the number is formatted, so that the unit carries the prefix chosen for that
        // number.
        m_units[r][column]->setText(label->prefixedUnit());
    }
    m_values[5][column]->show4digits(nullptr, nullptr);
    m_units[5][column]->setText(m_values[5][column]->prefixedUnit());
}

// Writes the factors of one channel into rows 0 to 3 of a column and empties the unit cells beside
// them. In the single-channel layout the column must be 2: column 1 has the factor titles in its
// unit cells, and they would be erased.
void NxDispPower::updatePowerFactorValues(uint8_t column, ChannelIndex channel, bool withAngle)
{
    const NxContainer::NxContPower& c = *m_container;
    auto fixed = [this, column](int row, float value, short decimals) {
        NxMeasureLabel* label = m_values[row][column];
        label->value.setValue(value, true, false, QString(), NxTools::NxValue::PREFIX_MILLI);
        label->showFixedPoint(decimals, nullptr);
        m_units[row][column]->clear();
    };
    // The ratios get three decimals and the angle one, so 0.95 is written as 0.950. The tangent
    // has no fixed upper limit and uses the four-digit form instead.
    fixed(0, c.pf(channel), 3);
    fixed(1, c.pf1(channel), 3);
    NxMeasureLabel* tan = m_values[2][column];
    tan->value.setValue(c.tan(channel), true, false, QString(), NxTools::NxValue::PREFIX_MILLI);
    tan->show4digits(nullptr, nullptr);
    m_units[2][column]->clear();
    // Without the angle row 3 is left alone; updateComponents() has hidden its cells in that case.
    if (withAngle)
        fixed(3, c.angle(channel), 1);
}

// Decides whether Pdc appears. First flags[] is worked out, one entry per grid column, from the
// calculation method and the sensors; then row 1 is shown or hidden by what it holds in the
// current sub-mode. It has to run before updateValues(), which skips a hidden Pdc cell.
void NxDispPower::updatePdc()
{
    const bool withDc = m_dcCalcMethod == NxConf::DC_CALC_AC_DC;
    const NxConf::DistributionSystem system = m_distributionSystem.value();
    bool flags[COLUMNS] = {false, false, false};
    if (filterCount() >= 2) {
        int mode = 0;
        const bool powers = subMode(&mode) && mode == NxCtx::POWER_SUBMODE_POWERS;
        switch (selectedFilter()) {
        case Nx::FILTER_2L:
        case Nx::FILTER_3L:
            // Side by side, each column follows its own sensor: if only the second one can measure
            // DC, the row is shown with its first and third cells hidden.
            if (powers && withDc) {
                const int columns = selectedFilter() == Nx::FILTER_2L ? 2 : 3;
                for (int k = 0; k < columns; ++k)
                    flags[k] = dcCapable(k);
            }
            break;
        case Nx::FILTER_L1:
        case Nx::FILTER_L2:
        case Nx::FILTER_L3:
            // A single channel is drawn in column 0 whichever it is, so L3 tests sensor 2 but sets
            // flags[0].
            flags[0] = withDc && dcCapable(selectedFilter() - Nx::FILTER_L1);
            break;
        case Nx::FILTER_SUM: {
            const bool third =
                (system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W) && dcCapable(2);
            // For the sum one capable sensor is enough. The third counts only in the four- and
            // five-wire three-phase systems, so its type has no effect in a split-phase one.
            flags[0] = withDc && (dcCapable(0) || dcCapable(1) || third);
            break;
        }
        default:
            break;
        }
    } else if (withDc) {
        // The three-wire three-phase total needs all three sensors to be capable, unlike the
        // filtered sum above. The other systems without a filter choice use the first sensor
        // alone.
        flags[0] = system == NxConf::DISTRIBUTION_3P_3W ? dcCapable(0) && dcCapable(1) && dcCapable(2) : dcCapable(0);
    }
    const bool any = flags[0] || flags[1] || flags[2];

    int mode = 0;
    const bool readable = subMode(&mode);
    if (readable && mode == NxCtx::POWER_SUBMODE_POWERS) {
        // The title stays as long as one column has a value to show under it.
        m_titles[1]->setVisible(any);
        for (int k = 0; k < COLUMNS; ++k) {
            m_values[1][k]->setVisible(flags[k]);
            m_units[1][k]->setVisible(flags[k]);
        }
    } else if (readable && mode == NxCtx::POWER_SUBMODE_CHANNEL) {
        m_titles[1]->setVisible(any);
        m_values[1][0]->setVisible(flags[0]);
        m_units[1][0]->setVisible(flags[0]);
        m_values[1][1]->setVisible(flags[1]);
        // These three cells belong to the factor in row 1, its title, value and unit, and must not
        // vanish together with Pdc.
        m_units[1][1]->show();
        m_values[1][2]->show();
        m_units[1][2]->show();
    } else {
        // Here row 1 is not Pdc but the second factor, so it is shown whatever the sensors are.
        // This also undoes an earlier hiding by the powers sub-mode.
        m_titles[1]->show();
        for (int k = 0; k < COLUMNS; ++k) {
            m_values[1][k]->show();
            m_units[1][k]->show();
        }
    }
}

// Marks the tags whose inputs are saturated. The branches mirror the tag choice in
// updateComponents(): a tag for one input follows that input, and a tag for a whole channel is
// marked when its voltage or its current is saturated.
void NxDispPower::updateSignage()
{
    const NxContainer::NxContSig sig = contSig();
    auto sat = [&sig](ChannelIndex a, ChannelIndex b) { return sig.saturated(a) || sig.saturated(b); };
    using namespace NxContainer;
    const NxConf::DistributionSystem system = m_distributionSystem.value();
    if (filterCount() >= 2) {
        switch (selectedFilter()) {
        case Nx::FILTER_2L:
            m_columnTags[0]->setSaturated(sat(V1, A1));
            m_columnTags[1]->setSaturated(sat(V2, A2));
            break;
        case Nx::FILTER_3L:
            m_columnTags[0]->setSaturated(sat(V1, A1));
            m_columnTags[1]->setSaturated(sat(V2, A2));
            m_columnTags[2]->setSaturated(sat(V3, A3));
            break;
        case Nx::FILTER_L1:
            m_leftTags[0]->setSaturated(sig.saturated(V1));
            m_leftTags[1]->setSaturated(sig.saturated(A1));
            break;
        case Nx::FILTER_L2:
            m_leftTags[0]->setSaturated(sig.saturated(V2));
            m_leftTags[1]->setSaturated(sig.saturated(A2));
            break;
        case Nx::FILTER_L3:
            m_leftTags[0]->setSaturated(sig.saturated(V3));
            m_leftTags[1]->setSaturated(sig.saturated(A3));
            break;
        case Nx::FILTER_SUM:
            m_leftTags[0]->setSaturated(sat(V1, A1));
            m_leftTags[1]->setSaturated(sat(V2, A2));
            // The third tag is not in use with split-phase systems, as in the tag list for the
            // sum.
            if (system != NxConf::DISTRIBUTION_SPLIT_3W && system != NxConf::DISTRIBUTION_SPLIT_4W)
                m_leftTags[2]->setSaturated(sat(V3, A3));
            break;
        default:
            break;
        }
        return;
    }
    if (system == NxConf::DISTRIBUTION_1P_2W || system == NxConf::DISTRIBUTION_1P_3W) {
        m_leftTags[0]->setSaturated(sig.saturated(V1));
        m_leftTags[1]->setSaturated(sig.saturated(A1));
    } else if (system == NxConf::DISTRIBUTION_SPLIT_2W) {
        m_leftTags[0]->setSaturated(sig.saturated(U1));
        m_leftTags[1]->setSaturated(sig.saturated(A1));
    } else if (system == NxConf::DISTRIBUTION_3P_3W) {
        // One tag stands for the whole system, so any of the three voltages or three currents
        // marks it. The pairs only serve to pass six inputs through a test that takes two; U3 with
        // A1 has no other meaning.
        m_leftTags[0]->setSaturated(sat(U1, U2) || sat(U3, A1) || sat(A2, A3));
    }
}

void NxDispPower::updateMenuButtons()
{
    NxMTab::NxMenu* bar = menu();
    if (bar == nullptr)
        return;
    // Each button is reset first, so nothing set earlier remains on the buttons this screen does
    // not use.
    for (uchar i = 0; i < NxMTab::NxMenu::BUTTON_COUNT; ++i) {
        bar->setButtonIcon(i, 0);
        bar->setButtonDisabled(i, false);
        bar->setButtonHighlighting(i, false);
    }
    int mode = 0;
    const bool readable = subMode(&mode);
    // Buttons 0 and 1 switch between powers and factors, and the current one is highlighted. In
    // the single-channel layout both are already on screen, so the two buttons are disabled, as
    // they are when the sub-mode cannot be read.
    if (readable && (mode == NxCtx::POWER_SUBMODE_POWERS || mode == NxCtx::POWER_SUBMODE_FACTORS)) {
        bar->setButtonIcon(0, 171);
        bar->setButtonIcon(1, 164);
        bar->setButtonHighlighting(0, mode == NxCtx::POWER_SUBMODE_POWERS);
        bar->setButtonHighlighting(1, mode == NxCtx::POWER_SUBMODE_FACTORS);
    } else {
        bar->setButtonIcon(0, 172);
        bar->setButtonDisabled(0, true);
        bar->setButtonIcon(1, 165);
        bar->setButtonDisabled(1, true);
    }
    bar->setButtonIcon(5, 142);
}

// Applies the theme's colours. The constructor also calls it, before the settings are read and the
// first layout is made, so the tags are redrawn only once m_componentsBuilt is set.
void NxDispPower::updateAppColors()
{
    const NxUiColors& colours = Nx::NxLocator<NxUiColors>::get();
    // The rules on the Error property let a label change to the error colour through that
    // property, without a style sheet of its own.
    setStyleSheet(
        QStringLiteral("QFrame {background-color: %1; color: %2;}QLabel[Error=false] {background-color: %1; "
                       "color: %2;}QLabel[Error=true] {background-color: %1; color: %3;}")
            .arg(colours.getDispBackground().name(), colours.getDispText().name(), colours.getError().name()));
    const QPixmap flag(Nx::NxLocator<NxUiIcons>::get().getIcon(85, NxBackgroundType(0)));
    for (NxMeasureLabel* mark : m_flagMarks)
        if (mark != nullptr)
            mark->setPixmap(flag);
    if (m_filter != nullptr)
        m_filter->updateAppColors();
    // The tags drawn in the text colour.
    if (m_componentsBuilt) {
        updateComponents();
        updateValues();
    }
    update();
}

} // namespace NxDisp
} // namespace NxView
