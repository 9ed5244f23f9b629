#include "View/Display/Harmonic/nxdispharmcursmeasgroup.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfitlabel.h"
#include "View/nxuicolors.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include <limits>

namespace NxView {
namespace NxWidget {

namespace {

NxTools::NxValue harmGroupNoValue()
{
    return NxTools::NxValue(std::numeric_limits<float>::quiet_NaN(), false, false, QString());
}

} // namespace

NxDispHarmCursMeasGroup::NxDispHarmCursMeasGroup(NxContainer::ChannelIndex channel)
{
    setChannel(channel);
    setFixedWidth(180);
    buildUI();
}

NxDispHarmCursMeasGroup::~NxDispHarmCursMeasGroup() = default;

void NxDispHarmCursMeasGroup::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(50);
    font.setPointSize(9);

    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    setTag(new NxChannelIndicator(CHANNEL_INDICATOR_NORMAL, QStringLiteral(" "), background, this));
    keepPlaceWhenHidden(tag());
    m_maxCaption = new NxFitLabel(QStringLiteral("max"), this);
    for (NxFitLabel** label : {&m_maxCaption, &m_ratio, &m_maximum, &m_angle, &m_magnitude}) {
        if (*label == nullptr)
            *label = new NxFitLabel(QStringLiteral("----"), this);
        (*label)->setFont(font);
        keepPlaceWhenHidden(*label);
    }

    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(tag(), 0, 0, Qt::AlignCenter);
    layout->addWidget(m_maxCaption, 1, 0, Qt::AlignRight);
    layout->addWidget(m_ratio, 0, 1, Qt::AlignRight);
    layout->addWidget(m_maximum, 1, 1, Qt::AlignRight);
    layout->addWidget(m_angle, 0, 2, Qt::AlignRight);
    layout->addWidget(m_magnitude, 1, 2, Qt::AlignRight);
    layout->setColumnMinimumWidth(0, 35);
    layout->setColumnMinimumWidth(1, 65);
    layout->setColumnMinimumWidth(2, 60);
}

void NxDispHarmCursMeasGroup::updateChannelColors(unsigned char* colors)
{
    if (tag() == nullptr || colors == nullptr)
        return;
    // On an inter-harmonic the other quantity of the phase, as its bars.
    unsigned char slot = channelColorSlot(channel());
    if (m_inter)
        slot ^= 1U;
    if (colors[slot] < NxConf::PALETTE_SIZE)
        tag()->setColor(NxConf::COLOR_MAP[colors[slot]]);
}

void NxDispHarmCursMeasGroup::updateComponents(Nx::FilterMode mode, unsigned char* colors)
{
    updateChannelColors(colors);
    updateIndicator(mode);
}

void NxDispHarmCursMeasGroup::updateValues(NxContainer::NxContHarmonic* container, NxConf::NxHarmRatiosRef reference,
                                           short rank)
{
    if (container == nullptr || isHidden())
        return;
    const int last = m_inter ? NxContainer::NxInterHarmonic_t::RANKS : NxContainer::NxHarmonic_t::RANKS;
    if (rank < 0 || rank >= last) {
        // Inter-harmonic 127 does not exist.
        for (NxFitLabel* label : {m_ratio, m_maximum, m_magnitude})
            showColoredValue(label, harmGroupNoValue());
        m_angle->hide();
        return;
    }
    const bool toFundamental = reference.value() == NxConf::HARM_RATIOS_REF_FUNDAMENTAL;
    const QString ratioUnit = toFundamental ? QStringLiteral("%f") : QStringLiteral("%r");
    const QString unit = isCurrentChannel(channel()) ? QStringLiteral("A") : QStringLiteral("V");
    float ratio = 0.0f;
    float maximum = 0.0f;
    float magnitude = 0.0f;
    if (m_inter) {
        NxContainer::NxInterHarmonic_t const* ih = container->interHarmonics(channel());
        ratio = toFundamental ? ih->ratioFun[rank] : ih->ratio[rank];
        maximum = toFundamental ? ih->ratioFunMax[rank] : ih->ratioMax[rank];
        magnitude = ih->values[rank];
    } else {
        NxContainer::NxHarmonic_t const* h = container->harmonics(channel());
        ratio = toFundamental ? h->ratioFun[rank] : h->ratio[rank];
        maximum = toFundamental ? h->ratioFunMax[rank] : h->ratioMax[rank];
        magnitude = h->values[rank];
    }
    showColoredValue(m_ratio, NxTools::NxValue(ratio, false, false, ratioUnit));
    showColoredValue(m_maximum, NxTools::NxValue(maximum, false, false, ratioUnit));
    if (isNeutral() || m_inter) {
        m_angle->hide();
    } else {
        m_angle->show();
        // Angles exist for ranks 0 to 63 only.
        if (rank < NxContainer::NxHarmonic_t::DEPHAS_RANKS)
            showColoredValue(m_angle, NxTools::NxValue(container->harmonics(channel())->dephas[rank], false, true,
                                                       QStringLiteral("°")));
        else
            showColoredValue(m_angle, harmGroupNoValue());
    }
    showColoredValue(m_magnitude, NxTools::NxValue(magnitude, false, true, unit));
}

} // namespace NxWidget
} // namespace NxView
