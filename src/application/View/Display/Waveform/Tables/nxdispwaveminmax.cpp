#include "View/Display/Waveform/Tables/nxdispwaveminmax.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwaveminmax.h"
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

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

const char* const tc_c_minMaxRowTitles[NxDispWaveMinMax::ROW_COUNT] = {
    QT_TRANSLATE_NOOP("NxMeasurement", "MAX"), QT_TRANSLATE_NOOP("NxMeasurement", "RMS"),
    QT_TRANSLATE_NOOP("NxMeasurement", "MIN"), QT_TRANSLATE_NOOP("NxMeasurement", "PK+"),
    QT_TRANSLATE_NOOP("NxMeasurement", "PK-")};

// Channels of the four columns; CHANNEL_COUNT leaves the column as it was.
struct NxMinMaxColumns {
    ChannelIndex channels[4];
};

NxMinMaxColumns minMaxColumnsFor(int mode, int system)
{
    using namespace NxContainer;
    const ChannelIndex none = CHANNEL_COUNT;
    const bool notSystem2 = system != NxConf::DISTRIBUTION_1P_3W;
    const bool third = system == NxConf::DISTRIBUTION_3P_4W || system == NxConf::DISTRIBUTION_3P_5W;
    const bool thirdCurrent = system >= NxConf::DISTRIBUTION_3P_3W && system <= NxConf::DISTRIBUTION_3P_5W;
    const bool neutral = system == NxConf::DISTRIBUTION_1P_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
                         system == NxConf::DISTRIBUTION_3P_5W;
    switch (mode) {
    case Nx::FILTER_2V:
    case Nx::FILTER_3V:
    case Nx::FILTER_4V:
        return {{V1, notSystem2 ? V2 : none, third ? V3 : none, neutral ? VN : none}};
    case Nx::FILTER_U:
        return {{U1, none, waveSystemHasNeutral(system) ? none : A1, none}};
    case Nx::FILTER_3U:
        return {{U1, U2, U3, none}};
    case Nx::FILTER_L1:
        return {{V1, none, A1, none}};
    case Nx::FILTER_L2:
        return {{V2, none, A2, none}};
    case Nx::FILTER_L3:
        return {{V3, none, A3, none}};
    case Nx::FILTER_N:
        return {{VN, none, AN, none}};
    case 1281:
        return {{U1, none, A1, none}};
    default:
        return {{A1, notSystem2 ? A2 : none, thirdCurrent ? A3 : none, neutral ? AN : none}};
    }
}

} // namespace

NxDispWaveMinMax::NxDispWaveMinMax(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispWaveform(manager, menu, id)
{
    setFixedSize(800, 405);
    setObjectName(QStringLiteral("DisplayWaveformMinMax"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHookUp* hookUp = configuration->hookUp(false);
        NxConf::NxConfColors* colors = configuration->colors(false);
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        m_distributionSystem = hookUp->distributionSystem();
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this, &NxDispWaveMinMax::updateDistributionSystem,
                Qt::QueuedConnection);
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
    }
    buildUI();
    updateComponents();
    updateAppColors();
    update();
    connect(context(), &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispWaveMinMax::updateFilterSelected);
    updateMenuButtons();
}

NxDispWaveMinMax::~NxDispWaveMinMax() = default;

void NxDispWaveMinMax::buildUI()
{
    m_table = std::make_unique<NxDispWaveTable>(this, filterWidget(), ROW_COUNT);
}

void NxDispWaveMinMax::updateComponents()
{
    const int mode = waveTableFilterMode(static_cast<int>(filterMode()));
    const int system = m_distributionSystem.value();
    auto tag = [this](int column, QString const& text, NxConf::NxColorIndex slot) {
        m_table->setTag(column, text, m_colors[slot]);
    };
    const QString v = QCoreApplication::translate("NxMeasurement", "V");
    const QString a = QCoreApplication::translate("NxMeasurement", "A");
    const QString u = QCoreApplication::translate("NxMeasurement", "U");
    switch (mode) {
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
    case Nx::FILTER_4A:
        tag(0, QStringLiteral("1"), NxConf::COLOR_INDEX_A1);
        tag(1, QStringLiteral("2"), NxConf::COLOR_INDEX_A2);
        tag(2, QStringLiteral("3"), NxConf::COLOR_INDEX_A3);
        tag(3, QStringLiteral("N"), NxConf::COLOR_INDEX_AN);
        break;
    case Nx::FILTER_U:
    case 1281:
        tag(0, u, NxConf::COLOR_INDEX_V1);
        tag(2, a, NxConf::COLOR_INDEX_A1);
        break;
    case Nx::FILTER_L1:
        tag(0, v, NxConf::COLOR_INDEX_V1);
        tag(2, a, NxConf::COLOR_INDEX_A1);
        break;
    case Nx::FILTER_L2:
        tag(0, v, NxConf::COLOR_INDEX_V2);
        tag(2, a, NxConf::COLOR_INDEX_A2);
        break;
    case Nx::FILTER_L3:
        tag(0, v, NxConf::COLOR_INDEX_V3);
        tag(2, a, NxConf::COLOR_INDEX_A3);
        break;
    case Nx::FILTER_N:
        tag(0, v, NxConf::COLOR_INDEX_VN);
        tag(2, a, NxConf::COLOR_INDEX_AN);
        break;
    default:
        tag(0, QStringLiteral("1"), NxConf::COLOR_INDEX_V1);
        tag(1, QStringLiteral("2"), NxConf::COLOR_INDEX_V2);
        tag(2, QStringLiteral("3"), NxConf::COLOR_INDEX_V3);
        tag(3, QStringLiteral("N"), NxConf::COLOR_INDEX_VN);
        break;
    }

    m_table->hideFlagMarks();
    for (int row = 0; row < ROW_COUNT; ++row) {
        m_table->title(row)->show();
        m_table->title(row)->setText(QCoreApplication::translate("NxMeasurement", tc_c_minMaxRowTitles[row]));
    }
    bool shown[4];
    switch (mode) {
    case Nx::FILTER_U:
        shown[0] = true, shown[1] = false, shown[2] = !waveSystemHasNeutral(system), shown[3] = false;
        break;
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N:
    case 1281:
        shown[0] = true, shown[1] = false, shown[2] = true, shown[3] = false;
        break;
    case Nx::FILTER_3U:
        shown[0] = true, shown[1] = true, shown[2] = true, shown[3] = false;
        break;
    default:
        shown[0] = true;
        shown[1] = system != NxConf::DISTRIBUTION_1P_3W;
        shown[2] = system >= NxConf::DISTRIBUTION_3P_3W && system <= NxConf::DISTRIBUTION_3P_5W;
        shown[3] = system == NxConf::DISTRIBUTION_1P_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
                   system == NxConf::DISTRIBUTION_3P_5W;
        break;
    }
    for (unsigned char column = 0; column < 4; ++column)
        setColumnVisible(column, shown[column]);
    updateSignage();
}

void NxDispWaveMinMax::setColumnVisible(unsigned char column, bool visible)
{
    m_table->setColumnVisible(column, visible);
}

void NxDispWaveMinMax::updateValues()
{
    if (m_container == nullptr)
        return;
    const NxMinMaxColumns columns =
        minMaxColumnsFor(waveTableFilterMode(static_cast<int>(filterMode())), m_distributionSystem.value());
    for (unsigned char column = 0; column < 4; ++column) {
        if (columns.channels[column] != NxContainer::CHANNEL_COUNT)
            updateValuesByColumn(column, columns.channels[column]);
    }
}

void NxDispWaveMinMax::updateValuesByColumn(unsigned char column, ChannelIndex channel)
{
    m_table->flagMark(column)->setVisible(m_container->flag(channel) != 0);
    QString unit = NxWidget::isCurrentChannel(channel) ? QStringLiteral("A~") : QStringLiteral("V~");
    const float rmsValues[3] = {m_container->rmsMax(channel), m_container->rms(channel), m_container->rmsMin(channel)};
    for (int row = 0; row < 3; ++row)
        m_table->value(row, column)->value.setValue(rmsValues[row], false, true, unit, NxTools::NxValue::PREFIX_MILLI);
    unit.truncate(1);
    m_table->value(3, column)->value.setValue(m_container->peakPlus(channel), true, true, unit,
                                              NxTools::NxValue::PREFIX_MILLI);
    m_table->value(4, column)->value.setValue(m_container->peakMinus(channel), true, true, unit,
                                              NxTools::NxValue::PREFIX_MILLI);
    for (int row = 0; row < ROW_COUNT; ++row)
        m_table->show4digits(row, column);
}

void NxDispWaveMinMax::updateSignage()
{
    const NxContainer::NxContSig signal = contSig();
    const auto channels = waveTableSignage(static_cast<int>(filterMode()), m_distributionSystem.value(), false);
    for (int column = 0; column < NxDispWaveTable::COLUMN_COUNT; ++column) {
        if (channels[column] != NxContainer::CHANNEL_COUNT)
            m_table->setSaturated(column, signal, channels[column]);
    }
}

void NxDispWaveMinMax::updateContainer(NxContainer::NxContainer* container)
{
    if (container == nullptr || container->type() != DISPLAY_WAVEFORM_MIN_MAX)
        return;
    m_container = static_cast<NxContainer::NxContWaveMinMax*>(container);
    updateValues();
}

bool NxDispWaveMinMax::updateContainerSignage(NxContainer::NxContainer* container)
{
    if (!NxDisplay::updateContainerSignage(container))
        return false;
    updateSignage();
    context()->setPhaseDetection(phaseOrderError());
    setFresnelIcon(phaseOrderError());
    return true;
}

void NxDispWaveMinMax::setFresnelIcon(bool inverted)
{
    if (menu() != nullptr)
        menu()->setButtonIcon(5, inverted ? 91 : 90);
}

void NxDispWaveMinMax::updateMenuButtons()
{
    NxMTab::NxMenu* softKeys = menu();
    if (softKeys == nullptr)
        return;
    const NxIconId icons[8] = {190, 217, 46, 134, 211, context()->phaseDetectionInverted() ? 91 : 90, 61, 0};
    for (uchar i = 0; i < 8; ++i) {
        softKeys->setButtonIcon(i, icons[i]);
        softKeys->setButtonDisabled(i, i == 7);
        softKeys->setButtonHighlighting(i, i == 3);
    }
}

void NxDispWaveMinMax::updateFilterSelected(unsigned char index)
{
    setFilterMode(context()->filterMap().value(index, Nx::FilterMode(0)));
    updateComponents();
    updateValues();
    update();
}

void NxDispWaveMinMax::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    m_distributionSystem = system;
    updateComponents();
    updateValues();
    update();
}

void NxDispWaveMinMax::updateChannelColors(unsigned char* colors)
{
    std::copy(colors, colors + m_colors.size(), m_colors.begin());
    updateComponents();
    update();
}

void NxDispWaveMinMax::updateAppColors()
{
    NxDisplay::updateAppColors();
    m_table->reloadFlagIcons();
    filterWidget()->updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
