#include "View/Display/Waveform/RmsThdCf/nxdispwavecursorvalues.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursmeasgroup.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxfitlabel.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>

#include <algorithm>
#include <limits>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

// Layout order of the groups.
const ChannelIndex tc_c_waveCursorGroupOrder[] = {NxContainer::V1, NxContainer::A1, NxContainer::U1, NxContainer::V2,
                                                  NxContainer::A2, NxContainer::U2, NxContainer::V3, NxContainer::A3,
                                                  NxContainer::U3, NxContainer::VN, NxContainer::AN};

struct NxWaveCursorChoice {
    NxWidget::NxMeasDisplayed shown;
    bool envelope;
};

NxWaveCursorChoice waveCursorChoice(Nx::FilterMode mode)
{
    using namespace NxWidget;
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_3A_ALT:
    case Nx::FILTER_3V_ALT:
    case Nx::FILTER_U:
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N:
    case 1281:
        return {measDisplayedFor(mode), true};
    default:
        return {measDisplayedFor(mode), false};
    }
}

} // namespace

NxDispWaveCursorValues::NxDispWaveCursorValues(NxCtx::NxContextWaveform* context)
    : NxDispCursorValues(false), m_logger(NX_LOGGER("NxDispWaveCursorValues"))
{
    buildUI();
    if (NxKeyboard::NxKeyboardMgr* keyboard = context->contextMgr()->keyboard()) {
        connect(this, &NxDispCursorValues::tsKeyPressed, keyboard, &NxKeyboard::NxKeyboardMgr::managePressedKeyEvent);
        connect(this, &NxDispCursorValues::tsKeyReleased, keyboard, &NxKeyboard::NxKeyboardMgr::manageReleasedKeyEvent);
    }
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfColors* colors = configuration->colors(false);
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { slotChannelColors(values); });
    }
    slotChannelColors(m_colors.data());
    setCursorPosition(context->cursor().position());
    updateAppColors();
}

NxDispWaveCursorValues::~NxDispWaveCursorValues() = default;

void NxDispWaveCursorValues::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(9);
    m_time = new NxWidget::NxFitLabel(QStringLiteral("----"), nullptr);
    m_time->setFocusPolicy(Qt::NoFocus);
    m_time->setFont(font);
    m_time->setFixedWidth(64);
    NxWidget::keepPlaceWhenHidden(m_time);

    auto* layout = new QHBoxLayout(m_valuesArea);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(m_time);
    for (ChannelIndex channel : tc_c_waveCursorGroupOrder) {
        m_groups[channel] = new NxWidget::NxDispWaveCursMeasGroup(channel);
        layout->addWidget(m_groups[channel]);
    }
    layout->addStretch();
    setMeasDisplayed(NxWidget::MEAS_V1_V2_V3);
}

NxWidget::NxDispWaveCursMeasGroup* NxDispWaveCursorValues::group(ChannelIndex channel) const
{
    return channel < NxContainer::CHANNEL_COUNT ? m_groups[channel] : nullptr;
}

void NxDispWaveCursorValues::setMeasDisplayed(NxWidget::NxMeasDisplayed shown)
{
    for (NxWidget::NxDispWaveCursMeasGroup* g : m_groups)
        g->hide();
    for (ChannelIndex channel : NxWidget::measDisplayedChannels(shown))
        m_groups[channel]->show();
}

void NxDispWaveCursorValues::updateComponents(Nx::FilterMode mode, unsigned char* colors)
{
    const NxWaveCursorChoice choice = waveCursorChoice(mode);
    setMeasDisplayed(choice.shown);
    for (NxWidget::NxDispWaveCursMeasGroup* g : m_groups) {
        g->updateComponents(mode, colors);
        g->displayMinMaxValues(choice.envelope);
    }
}

void NxDispWaveCursorValues::updateValues(NxContainer::NxContWaveRmsThdCf* container, double position,
                                          ChannelIndex reference, unsigned short start, unsigned short step)
{
    if (container == nullptr)
        return;
    setCursorPosition(position);
    const double raw = double(start) + double(step) * position;
    // A point past the record (a start or step no screen gives) shows nothing.
    if (raw < 0.0 || raw >= double(NxContainer::NxSampleBlock_t::SAMPLES) ||
        start >= NxContainer::NxSampleBlock_t::SAMPLES) {
        NX_WARN(m_logger, "cursor sample {} lies outside the record", raw);
        NxWidget::showColoredValue(
            m_time, NxTools::NxValue(std::numeric_limits<float>::quiet_NaN(), false, false, QStringLiteral("ms")));
        return;
    }
    const auto index = static_cast<unsigned short>(raw);
    const auto block = static_cast<unsigned short>(index / NxContainer::NxSampleBlock_t::SAMPLES_PER_CYCLE);
    NxContainer::NxSamples_t const* record = container->samples(reference);
    const Nx::NxTimeSpec elapsed = record->step[block] * int(index) -
                                   record->step[start / NxContainer::NxSampleBlock_t::SAMPLES_PER_CYCLE] * int(start);
    const float milliseconds = elapsed.isValid() ? static_cast<float>(elapsed.toSecondsAndSubSeconds() * 1000.0)
                                                 : std::numeric_limits<float>::quiet_NaN();
    NxWidget::showColoredValue(m_time, NxTools::NxValue(milliseconds, false, false, QStringLiteral("ms")));
    for (NxWidget::NxDispWaveCursMeasGroup* g : m_groups)
        g->updateValues(container, index, block);
}

void NxDispWaveCursorValues::slotChannelColors(unsigned char* colors)
{
    std::copy(colors, colors + m_colors.size(), m_colors.begin());
    updateChannelColors(m_colors.data());
}

void NxDispWaveCursorValues::updateChannelColors(unsigned char* colors)
{
    for (NxWidget::NxDispWaveCursMeasGroup* g : m_groups)
        g->updateChannelColors(colors);
}

void NxDispWaveCursorValues::updateAppColors()
{
    NxDispCursorValues::updateAppColors();
}

} // namespace NxDisp
} // namespace NxView
