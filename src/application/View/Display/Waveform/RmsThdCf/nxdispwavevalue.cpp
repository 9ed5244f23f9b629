#include "View/Display/Waveform/RmsThdCf/nxdispwavevalue.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxmeasurelabel.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace NxView {
namespace NxWidget {

namespace {

constexpr NxIconId tc_c_waveValueFlagIcon = 85;
// Phase of each channel, in channel order V1, A1, U1, V2, ...
constexpr char tc_c_wavePhaseCharacters[] = "111222333NN";

} // namespace

NxDispWaveValue::NxDispWaveValue(NxContainer::ChannelIndex channel) : QWidget(nullptr), m_channel(channel)
{
    setFixedSize(178, 30);
    buildUI();
    updateAppColors();
}

NxDispWaveValue::NxDispWaveValue() : QWidget(nullptr) {}

NxDispWaveValue::~NxDispWaveValue() = default;

void NxDispWaveValue::buildUI()
{
    QFont font = QApplication::font();
    font.setWeight(75);
    font.setPointSize(17);

    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    m_tag = new NxChannelIndicator(CHANNEL_INDICATOR_NORMAL, QStringLiteral(" "), background, this);
    keepPlaceWhenHidden(m_tag);

    m_flagIcon = new QLabel(this);
    m_flagIcon->setFocusPolicy(Qt::NoFocus);
    m_flagIcon->setPixmap(
        QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_waveValueFlagIcon, NxBackgroundType(0))));
    keepPlaceWhenHidden(m_flagIcon);
    m_flagIcon->hide();

    m_value = new NxMeasureLabel(QStringLiteral("----"), true, this);
    m_value->setFocusPolicy(Qt::NoFocus);
    m_value->setFixedWidth(130);
    m_value->setFont(font);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    keepPlaceWhenHidden(m_value);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->addWidget(m_tag);
    layout->addWidget(m_flagIcon);
    layout->addWidget(m_value);
}

void NxDispWaveValue::updateComponents(Nx::FilterMode mode, unsigned char* colors)
{
    updateChannelColors(colors);
    updateIndicator(mode);
}

void NxDispWaveValue::updateChannelColors(unsigned char* colors)
{
    if (m_tag == nullptr || colors == nullptr)
        return;
    const unsigned char index = colors[channelColorSlot(m_channel)];
    if (index < NxConf::PALETTE_SIZE)
        m_tag->setColor(NxConf::COLOR_MAP[index]);
}

void NxDispWaveValue::updateIndicator(Nx::FilterMode mode)
{
    if (m_tag == nullptr)
        return;
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
    case Nx::FILTER_N:
    case 1281:
        if (isCurrentChannel(m_channel))
            m_tag->setText(QCoreApplication::translate("NxMeasurement", "A"));
        else if (isPhaseToPhaseChannel(m_channel))
            m_tag->setText(QCoreApplication::translate("NxMeasurement", "U"));
        else
            m_tag->setText(QCoreApplication::translate("NxMeasurement", "V"));
        break;
    default:
        m_tag->setText(QString(QChar::fromLatin1(tc_c_wavePhaseCharacters[m_channel % NxContainer::CHANNEL_COUNT])));
        break;
    }
}

void NxDispWaveValue::updateValues(NxContainer::NxContWaveRmsThdCf* container, NxCtx::NxWaveformSubMode subMode,
                                   NxConf::NxHarmRatiosRef reference)
{
    if (container == nullptr || m_value == nullptr || isHidden())
        return;
    m_flagIcon->setVisible(container->flag(m_channel) != 0);
    const bool current = isCurrentChannel(m_channel);
    switch (subMode) {
    case NxCtx::WAVEFORM_SUBMODE_RMS:
        m_value->value.setValue(container->rms(m_channel), false, true,
                                current ? QStringLiteral("A") : QStringLiteral("V"));
        m_value->show4digits(nullptr, nullptr);
        break;
    case NxCtx::WAVEFORM_SUBMODE_CF:
        m_value->value.setValue(container->cf(m_channel), false, false, QString());
        m_value->show4digits(nullptr, nullptr);
        break;
    default: {
        const bool toRms = m_channel == NxContainer::VN || m_channel == NxContainer::AN ||
                           reference.value() == NxConf::HARM_RATIOS_REF_RMS;
        m_value->value.setValue(toRms ? container->thdr(m_channel) : container->thdf(m_channel), false, false,
                                toRms ? QStringLiteral("%r") : QStringLiteral("%f"));
        m_value->showFixedPoint(0.0f, 999.9f, 1, nullptr);
        break;
    }
    }
}

void NxDispWaveValue::updateSignage(NxContainer::NxContSig* signal)
{
    if (signal == nullptr || m_tag == nullptr || isHidden())
        return;
    m_tag->setSaturated(signal->saturated(m_channel));
}

void NxDispWaveValue::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    // The flag follows the day or night icon set.
    if (m_flagIcon)
        m_flagIcon->setPixmap(
            QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_waveValueFlagIcon, NxBackgroundType(0))));
}

} // namespace NxWidget
} // namespace NxView
