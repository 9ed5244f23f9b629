/*
 * Shows the maximum, sample and minimum of one channel at the cursor, stacked beside a small
 * channel tag. The owner chooses the position through updateValues and may hide the outer two
 * values; the channel set at construction decides both the record read and the unit.
 */
#include "View/Display/Waveform/RmsThdCf/nxdispwavecursmeasgroup.h"

#include "Common/nxlocator.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfitlabel.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace NxView {
namespace NxWidget {

NxDispWaveCursMeasGroup::NxDispWaveCursMeasGroup(NxContainer::ChannelIndex channel)
{
    setChannel(channel);
    setFixedWidth(140);
    buildUI();
}

NxDispWaveCursMeasGroup::~NxDispWaveCursMeasGroup() = default;

void NxDispWaveCursMeasGroup::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(9);

    // The tag starts with a blank text; updateComponents supplies its colour and mode later.
    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    setTag(new NxChannelIndicator(CHANNEL_INDICATOR_SMALL, QStringLiteral(" "), background, this));
    keepPlaceWhenHidden(tag());
    for (NxFitLabel** label : {&m_maximum, &m_sample, &m_minimum}) {
        *label = new NxFitLabel(QStringLiteral("----"), this);
        (*label)->setFont(font);
        keepPlaceWhenHidden(*label);
    }

    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(tag(), 1, 0, Qt::AlignCenter);
    layout->addWidget(m_maximum, 0, 1, Qt::AlignRight);
    layout->addWidget(m_sample, 1, 1, Qt::AlignRight);
    layout->addWidget(m_minimum, 2, 1, Qt::AlignRight);
}

void NxDispWaveCursMeasGroup::updateValues(NxContainer::NxContWaveRmsThdCf* container, unsigned short index,
                                           unsigned short block)
{
    // isHidden is true only if this widget itself was hidden, so a group inside a hidden parent is
    // still updated.
    if (container == nullptr || isHidden())
        return;
    // Outside the record: nothing to read.
    if (index >= NxContainer::NxSampleBlock_t::SAMPLES || block >= NxContainer::NxSampleBlock_t::CYCLES)
        return;
    // Currents are shown in A and other channels in V.
    const QString unit = isCurrentChannel(channel()) ? QStringLiteral("A") : QStringLiteral("V");
    NxContainer::NxSamples_t const* record = container->samples(channel());
    // Raw samples become real values through the scale of their block: a raw 200 with a scale of
    // 0.5 gives 100. The index picks the sample and the block only the scale, so the caller must
    // pass a matching pair.
    const float maximum = float(record->maxSamples.raw[index]) * record->maxSamples.scale[block];
    const float sample = float(record->samples.raw[index]) * record->samples.scale[block];
    const float minimum = float(record->minSamples.raw[index]) * record->minSamples.scale[block];
    showColoredValue(m_maximum, NxTools::NxValue(maximum, true, true, unit));
    showColoredValue(m_sample, NxTools::NxValue(sample, true, true, unit));
    showColoredValue(m_minimum, NxTools::NxValue(minimum, true, true, unit));
}

// The sample and the tag stay as they are; only the outer rows change.
void NxDispWaveCursMeasGroup::displayMinMaxValues(bool shown)
{
    m_maximum->setVisible(shown);
    m_minimum->setVisible(shown);
}

void NxDispWaveCursMeasGroup::updateComponents(Nx::FilterMode mode, unsigned char* colors)
{
    updateChannelColors(colors);
    updateIndicator(mode);
}

} // namespace NxWidget
} // namespace NxView
