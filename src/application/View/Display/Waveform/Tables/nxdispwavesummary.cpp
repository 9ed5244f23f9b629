#include "View/Display/Waveform/Tables/nxdispwavesummary.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwavesummary.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Display/Waveform/Tables/nxdispwavetable.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxmenu.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

enum NxSummaryMeasure {
    SUM_NONE,
    SUM_RMS,
    SUM_DC,
    SUM_THDF,
    SUM_THDR,
    SUM_CF,
    SUM_PINST,
    SUM_PST,
    SUM_PLT,
    SUM_FHL,
    SUM_FK,
    SUM_KF
};

using NxSummaryMeasures = std::array<NxSummaryMeasure, NxDispWaveSummary::ROW_COUNT>;

const NxSummaryMeasures tc_c_summaryVoltage = {SUM_RMS, SUM_DC,    SUM_THDF, SUM_THDR,
                                               SUM_CF,  SUM_PINST, SUM_PST,  SUM_PLT};
const NxSummaryMeasures tc_c_summaryPhaseToPhaseNeutral = {SUM_RMS, SUM_DC,   SUM_THDF, SUM_THDR,
                                                           SUM_CF,  SUM_NONE, SUM_NONE, SUM_NONE};
const NxSummaryMeasures tc_c_summaryCurrent = {SUM_RMS, SUM_DC, SUM_THDF, SUM_THDR, SUM_CF, SUM_FHL, SUM_FK, SUM_KF};
const NxSummaryMeasures tc_c_summaryNeutral = {SUM_RMS, SUM_DC,   SUM_NONE, SUM_THDR,
                                               SUM_CF,  SUM_NONE, SUM_NONE, SUM_NONE};

const char* const tc_c_summaryFirstTitles[5] = {
    QT_TRANSLATE_NOOP("NxMeasurement", "RMS"), QT_TRANSLATE_NOOP("NxMeasurement", "DC"),
    QT_TRANSLATE_NOOP("NxMeasurement", "THD"), QT_TRANSLATE_NOOP("NxMeasurement", "THD"),
    QT_TRANSLATE_NOOP("NxMeasurement", "CF")};
const char* const tc_c_summaryFlickerTitles[3] = {QT_TRANSLATE_NOOP("NxMeasurement", "Pinst"),
                                                  QT_TRANSLATE_NOOP("NxMeasurement", "Pst"),
                                                  QT_TRANSLATE_NOOP("NxMeasurement", "Plt")};
const char* const tc_c_summaryLossTitles[3] = {QT_TRANSLATE_NOOP("NxMeasurement", "FHL"),
                                               QT_TRANSLATE_NOOP("NxMeasurement", "FK"),
                                               QT_TRANSLATE_NOOP("NxMeasurement", "KF")};

QString summaryText(const char* text)
{
    return QCoreApplication::translate("NxMeasurement", text);
}

bool summaryThreePhases(int system)
{
    return system >= NxConf::DISTRIBUTION_3P_3W && system <= NxConf::DISTRIBUTION_3P_5W;
}

bool summaryNeutralWired(int system)
{
    return system == NxConf::DISTRIBUTION_1P_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
           system == NxConf::DISTRIBUTION_3P_5W;
}

int summaryDcFlag(ChannelIndex channel)
{
    switch (channel) {
    case NxContainer::A1:
        return 0;
    case NxContainer::A2:
        return 1;
    case NxContainer::A3:
        return 2;
    case NxContainer::AN:
        return 3;
    default:
        return -1;
    }
}

} // namespace

NxDispWaveSummary::NxDispWaveSummary(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispWaveform(manager, menu, id)
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayWaveSummary"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHookUp* hookUp = configuration->hookUp(false);
        NxConf::NxConfColors* colors = configuration->colors(false);
        NxConf::NxConfSensorsRatios* sensors = configuration->sensorsRatios(false);
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        m_distributionSystem = hookUp->distributionSystem();
        for (int8_t channel = 0; channel < 4; ++channel)
            updateDCSensors(channel, sensors->sensorType(uint8_t(channel)));
        // The settings may change from another thread: the values are carried to this one.
        connect(
            sensors, &NxConf::NxConfSensorsRatios::newSensorType, this,
            [this](uint8_t channel, NxConf::NxSensorType type) {
                QMetaObject::invokeMethod(
                    this, [this, channel, type] { updateDCSensors(int8_t(channel), type); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this,
                &NxDispWaveSummary::updateDistributionSystem, Qt::QueuedConnection);
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
    }
    buildUI();
    updateComponents();
    updateAppColors();
    update();
    connect(context(), &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispWaveSummary::updateFilterSelected);
    updateMenuButtons();
}

NxDispWaveSummary::~NxDispWaveSummary() = default;

void NxDispWaveSummary::buildUI()
{
    m_table = std::make_unique<NxDispWaveTable>(this, filterWidget(), ROW_COUNT);
    for (int row = 0; row < 5; ++row)
        m_table->title(row)->setText(summaryText(tc_c_summaryFirstTitles[row]));
}

bool NxDispWaveSummary::updateDCSensors(int8_t channel, NxConf::NxSensorType type)
{
    if (channel >= 0 && channel < 4)
        m_dcSensors[channel] = NxConf::DC_SENSORS.contains(type);
    return std::any_of(m_dcSensors.begin(), m_dcSensors.end(), [](bool dc) { return dc; });
}

void NxDispWaveSummary::setColumnVisible(unsigned char column, bool visible)
{
    m_table->setColumnVisible(column, visible);
}

void NxDispWaveSummary::setLineNotVisible(unsigned char row)
{
    m_table->setRowVisible(row, false);
}

void NxDispWaveSummary::updateComponents()
{
    const int mode = waveTableFilterMode(static_cast<int>(filterMode()));
    const int system = m_distributionSystem.value();
    m_table->hideFlagMarks();
    for (int row = 0; row < ROW_COUNT; ++row)
        m_table->title(row)->show();

    auto tag = [this](int column, QString const& text, NxConf::NxColorIndex slot) {
        m_table->setTag(column, text, m_colors[slot]);
    };
    auto columns = [this](bool c0, bool c1, bool c2, bool c3) {
        const bool shown[4] = {c0, c1, c2, c3};
        for (unsigned char column = 0; column < 4; ++column)
            setColumnVisible(column, shown[column]);
    };
    auto titles = [this](const char* const* texts) {
        for (int row = 0; row < 3; ++row)
            m_table->title(row + 5)->setText(summaryText(texts[row]));
    };
    // Column 2's own titles stand in the unit cells of the hidden column 1.
    auto secondTitles = [this]() {
        for (int row = 0; row < 3; ++row) {
            m_table->unit(row + 5, 1)->setText(summaryText(tc_c_summaryLossTitles[row]));
            m_table->unit(row + 5, 1)->show();
        }
    };
    auto hideFlickerRows = [this]() {
        for (unsigned char row = 5; row < ROW_COUNT; ++row)
            setLineNotVisible(row);
    };
    const QString v = summaryText("V");
    const QString a = summaryText("A");
    const QString u = summaryText("U");
    auto phaseAndCurrent = [&](QString const& first, NxConf::NxColorIndex voltage, NxConf::NxColorIndex current) {
        columns(true, false, true, false);
        tag(0, first, voltage);
        tag(2, a, current);
        titles(tc_c_summaryFlickerTitles);
        secondTitles();
    };
    switch (mode) {
    case Nx::FILTER_2A:
    case Nx::FILTER_2V: {
        const bool volts = mode == Nx::FILTER_2V;
        columns(true, system == NxConf::DISTRIBUTION_SPLIT_3W, false, system == NxConf::DISTRIBUTION_1P_3W);
        tag(0, QStringLiteral("1"), volts ? NxConf::COLOR_INDEX_V1 : NxConf::COLOR_INDEX_A1);
        tag(1, QStringLiteral("2"), volts ? NxConf::COLOR_INDEX_V2 : NxConf::COLOR_INDEX_A2);
        tag(3, QStringLiteral("N"), volts ? NxConf::COLOR_INDEX_VN : NxConf::COLOR_INDEX_AN);
        titles(volts ? tc_c_summaryFlickerTitles : tc_c_summaryLossTitles);
        break;
    }
    case Nx::FILTER_U:
        if (waveSystemHasNeutral(system)) {
            columns(true, false, false, false);
            tag(0, u, NxConf::COLOR_INDEX_V1);
            hideFlickerRows();
        } else {
            phaseAndCurrent(u, NxConf::COLOR_INDEX_V1, NxConf::COLOR_INDEX_A1);
        }
        break;
    case Nx::FILTER_3U:
        columns(true, true, true, false);
        tag(0, QStringLiteral("1"), NxConf::COLOR_INDEX_V1);
        tag(1, QStringLiteral("2"), NxConf::COLOR_INDEX_V2);
        tag(2, QStringLiteral("3"), NxConf::COLOR_INDEX_V3);
        if (system == NxConf::DISTRIBUTION_SPLIT_2W || system == NxConf::DISTRIBUTION_3P_3W)
            titles(tc_c_summaryFlickerTitles);
        else
            hideFlickerRows();
        break;
    case Nx::FILTER_L1:
        phaseAndCurrent(v, NxConf::COLOR_INDEX_V1, NxConf::COLOR_INDEX_A1);
        break;
    case Nx::FILTER_L2:
        phaseAndCurrent(v, NxConf::COLOR_INDEX_V2, NxConf::COLOR_INDEX_A2);
        break;
    case Nx::FILTER_L3:
        phaseAndCurrent(v, NxConf::COLOR_INDEX_V3, NxConf::COLOR_INDEX_A3);
        break;
    case 1281:
        phaseAndCurrent(u, NxConf::COLOR_INDEX_V1, NxConf::COLOR_INDEX_A1);
        break;
    case Nx::FILTER_N:
        columns(true, false, true, false);
        tag(0, v, NxConf::COLOR_INDEX_VN);
        tag(2, a, NxConf::COLOR_INDEX_AN);
        for (unsigned char row : {2, 5, 6, 7})
            setLineNotVisible(row);
        break;
    default: {
        const bool volts = mode != Nx::FILTER_3A && mode != Nx::FILTER_4A;
        if (mode == Nx::FILTER_3A || mode == Nx::FILTER_3V)
            columns(true, true, system != NxConf::DISTRIBUTION_SPLIT_4W, system == NxConf::DISTRIBUTION_SPLIT_4W);
        else
            columns(true, true, true, true);
        tag(0, QStringLiteral("1"), volts ? NxConf::COLOR_INDEX_V1 : NxConf::COLOR_INDEX_A1);
        tag(1, QStringLiteral("2"), volts ? NxConf::COLOR_INDEX_V2 : NxConf::COLOR_INDEX_A2);
        tag(2, QStringLiteral("3"), volts ? NxConf::COLOR_INDEX_V3 : NxConf::COLOR_INDEX_A3);
        tag(3, QStringLiteral("N"), volts ? NxConf::COLOR_INDEX_VN : NxConf::COLOR_INDEX_AN);
        titles(volts ? tc_c_summaryFlickerTitles : tc_c_summaryLossTitles);
        break;
    }
    }
    updateSignage();
}

void NxDispWaveSummary::updateValues()
{
    if (m_container == nullptr)
        return;
    using namespace NxContainer;
    const int mode = waveTableFilterMode(static_cast<int>(filterMode()));
    const int system = m_distributionSystem.value();
    const ChannelIndex none = CHANNEL_COUNT;
    const bool second = system == NxConf::DISTRIBUTION_SPLIT_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
                        system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W;
    const bool secondCurrent = system >= NxConf::DISTRIBUTION_SPLIT_3W;
    const bool third = system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W;
    std::array<ChannelIndex, 4> channels;
    switch (mode) {
    case Nx::FILTER_2V:
    case Nx::FILTER_3V:
    case Nx::FILTER_4V:
        channels = {V1, second ? V2 : none, third ? V3 : none, summaryNeutralWired(system) ? VN : none};
        break;
    case Nx::FILTER_U:
        channels = {U1, none, waveSystemHasNeutral(system) ? none : A1, none};
        break;
    case Nx::FILTER_3U:
        channels = {U1, U2, U3, none};
        break;
    case Nx::FILTER_L1:
        channels = {V1, none, A1, none};
        break;
    case Nx::FILTER_L2:
        channels = {V2, none, A2, none};
        break;
    case Nx::FILTER_L3:
        channels = {V3, none, A3, none};
        break;
    case Nx::FILTER_N:
        channels = {VN, none, AN, none};
        break;
    case 1281:
        channels = {U1, none, A1, none};
        break;
    default:
        channels = {A1, secondCurrent ? A2 : none, summaryThreePhases(system) ? A3 : none,
                    summaryNeutralWired(system) ? AN : none};
        break;
    }
    for (unsigned char column = 0; column < 4; ++column) {
        if (channels[column] != none)
            updateValuesByColumn(column, channels[column]);
    }
}

void NxDispWaveSummary::updateValuesByColumn(unsigned char column, ChannelIndex channel)
{
    m_table->flagMark(column)->setVisible(m_container->flag(channel) != 0);
    const bool current = NxWidget::isCurrentChannel(channel);
    NxSummaryMeasures const* measures = &tc_c_summaryVoltage;
    if (channel == NxContainer::VN || channel == NxContainer::AN)
        measures = &tc_c_summaryNeutral;
    else if (current)
        measures = &tc_c_summaryCurrent;
    else if (NxWidget::isPhaseToPhaseChannel(channel) && waveSystemHasNeutral(m_distributionSystem.value()))
        measures = &tc_c_summaryPhaseToPhaseNeutral;

    const int flag = summaryDcFlag(channel);
    const bool dcSensor = flag >= 0 && m_dcSensors[flag];
    for (int row = 0; row < ROW_COUNT; ++row) {
        NxMeasureLabel* label = m_table->value(row, column);
        auto& value = label->value;
        constexpr int prefix = NxTools::NxValue::PREFIX_MILLI;
        switch ((*measures)[row]) {
        case SUM_NONE:
            m_table->clearCell(row, column);
            continue;
        case SUM_RMS:
            value.setValue(m_container->rms(channel), false, true,
                           current ? QStringLiteral("A~") : QStringLiteral("V~"), prefix);
            m_table->show4digits(row, column);
            break;
        case SUM_DC: {
            if (current) {
                // Only a DC sensor measures a direct current; a voltage shown beside it (a phase
                // view, the split phases' U with A) keeps the row's title.
                const bool any = std::any_of(m_dcSensors.begin(), m_dcSensors.end(), [](bool dc) { return dc; });
                const int mode = static_cast<int>(filterMode());
                const bool beside = (mode >= Nx::FILTER_L1 && mode <= Nx::FILTER_N) || mode == 1281 ||
                                    mode == Nx::FILTER_U;
                m_table->title(1)->setVisible(any || beside);
                label->setVisible(dcSensor);
                m_table->unit(row, column)->setVisible(dcSensor);
                if (!dcSensor)
                    continue;
            }
            value.setValue(m_container->dc(channel), true, true, current ? QStringLiteral("A=") : QStringLiteral("V="),
                           prefix);
            m_table->show4digits(row, column);
            break;
        }
        case SUM_THDF:
        case SUM_THDR: {
            const bool full = (*measures)[row] == SUM_THDF;
            value.setValue(full ? m_container->thdf(channel) : m_container->thdr(channel), false, false,
                           full ? QStringLiteral("%f") : QStringLiteral("%r"), prefix);
            label->showFixedPoint(0.0f, 999.0f, 1, nullptr);
            m_table->unit(row, column)->setText(value.isValid() ? label->prefixedUnit() : QString());
            break;
        }
        default: {
            float number = 0.0f;
            switch ((*measures)[row]) {
            case SUM_CF:
                number = m_container->cf(channel);
                break;
            case SUM_PINST:
                number = m_container->pstInst(channel);
                break;
            case SUM_PST:
                number = m_container->pst(channel);
                break;
            case SUM_PLT:
                number = m_container->plt(channel);
                break;
            case SUM_FHL:
                number = m_container->fhl(channel);
                break;
            case SUM_FK:
                number = m_container->fk(channel);
                break;
            default:
                number = m_container->kf(channel);
                break;
            }
            value.setValue(number, false, false, QString(), prefix);
            m_table->show4digits(row, column);
            break;
        }
        }
    }
}

void NxDispWaveSummary::updateSignage()
{
    const NxContainer::NxContSig signal = contSig();
    const auto channels = waveTableSignage(static_cast<int>(filterMode()), m_distributionSystem.value(), true);
    for (int column = 0; column < NxDispWaveTable::COLUMN_COUNT; ++column) {
        if (channels[column] != NxContainer::CHANNEL_COUNT)
            m_table->setSaturated(column, signal, channels[column]);
    }
}

void NxDispWaveSummary::updateContainer(NxContainer::NxContainer* container)
{
    if (container == nullptr || container->type() != DISPLAY_WAVEFORM_SUMMARY)
        return;
    m_container = static_cast<NxContainer::NxContWaveSummary*>(container);
    updateValues();
}

bool NxDispWaveSummary::updateContainerSignage(NxContainer::NxContainer* container)
{
    if (!NxDisplay::updateContainerSignage(container))
        return false;
    updateSignage();
    context()->setPhaseDetection(phaseOrderError());
    setFresnelIcon(phaseOrderError());
    return true;
}

void NxDispWaveSummary::setFresnelIcon(bool inverted)
{
    if (menu() != nullptr)
        menu()->setButtonIcon(5, inverted ? 91 : 90);
}

void NxDispWaveSummary::updateMenuButtons()
{
    NxMTab::NxMenu* softKeys = menu();
    if (softKeys == nullptr)
        return;
    const NxIconId icons[8] = {190, 217, 46, 134, 211, context()->phaseDetectionInverted() ? 91 : 90, 0, 0};
    for (uchar i = 0; i < 8; ++i) {
        softKeys->setButtonIcon(i, icons[i]);
        softKeys->setButtonDisabled(i, i >= 6);
        softKeys->setButtonHighlighting(i, i == 4);
    }
}

void NxDispWaveSummary::updateFilterSelected(unsigned char index)
{
    setFilterMode(context()->filterMap().value(index, Nx::FilterMode(0)));
    updateComponents();
    updateValues();
    update();
}

void NxDispWaveSummary::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_distributionSystem = system;
    updateComponents();
    updateValues();
    update();
}

void NxDispWaveSummary::updateChannelColors(unsigned char* colors)
{
    std::copy(colors, colors + m_colors.size(), m_colors.begin());
    updateComponents();
    update();
}

void NxDispWaveSummary::updateAppColors()
{
    NxDisplay::updateAppColors();
    m_table->reloadFlagIcons();
    filterWidget()->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
