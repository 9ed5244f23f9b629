/*
 * Fills one pane with the level and maximum of a single signalling frequency. m_number is fixed at
 * construction and decides which pair of container accessors is read, while the sub-mode and the
 * filter mode passed with each call decide the channel. Measured values and the flag come in
 * through updateValues, the saturation of the tag through updateSignage; the two use different
 * containers and can be called in any order. Nothing of the sub-mode or mode is stored, so a
 * change of either shows only after both have been called again.
 */
#include "View/Display/Harmonic/nxdispmsvvalues.h"

#include "Common/nxlocator.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "Container/Msv/nxcontmsv.h"
#include "Container/Signage/nxcontsig.h"
#include "View/Display/Harmonic/nxmsvphase.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfitlabel.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"
#include "tools/Value/nxvalue.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <limits>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId tc_c_msvValuesFlagIcon = 85;
constexpr Qt::Alignment tc_c_msvValuesLeft = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment tc_c_msvValuesRight = Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter;

// V1, V2, V3 or U1, U2, U3 of a phase.
NxContainer::ChannelIndex msvValuesChannel(NxCtx::NxHarmonicSubMode subMode, int phase)
{
    // Both tables have three entries and are indexed without a check, so phase must be 0, 1 or 2.
    // Phase 2 gives U3 in sub-mode U and V3 in any other sub-mode.
    static const NxContainer::ChannelIndex tc_c_msvValuesV[] = {NxContainer::V1, NxContainer::V2, NxContainer::V3};
    static const NxContainer::ChannelIndex tc_c_msvValuesU[] = {NxContainer::U1, NxContainer::U2, NxContainer::U3};
    return subMode == NxCtx::HARMONIC_SUBMODE_U ? tc_c_msvValuesU[phase] : tc_c_msvValuesV[phase];
}

} // namespace

NxDispMsvValues::NxDispMsvValues(unsigned char number) : QWidget(nullptr), m_number(number)
{
    setFixedSize(400, 60);
    // The order matters: updateAppColors puts a pixmap on m_flagIcon, which is null until buildUI
    // has created it.
    buildUI();
    updateAppColors();
}

NxDispMsvValues::~NxDispMsvValues() = default;

void NxDispMsvValues::buildUI()
{
    QFont normal = QApplication::font();
    normal.setPointSize(17);
    normal.setWeight(50);
    QFont bold = normal;
    bold.setWeight(75);
    // All labels have fixed widths, so the columns stay in place while the numbers change. The
    // right margin of 10 is taken out of that width.
    const auto label = [this](QString const& text, QFont const& font, int width, Qt::Alignment alignment) {
        auto* l = new NxWidget::NxFitLabel(text, this);
        l->setFont(font);
        l->setFixedWidth(width);
        l->setAlignment(alignment);
        l->setContentsMargins(0, 0, 10, 0);
        return l;
    };

    // The tag carries the pane number as its text. Number 2 is blue, and every other number is
    // magenta.
    m_tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QString::number(m_number),
                                             m_number == 2 ? QColor(Qt::blue) : QColor(Qt::magenta), this);
    m_flagIcon = new QLabel(this);
    m_flagIcon->setAlignment(tc_c_msvValuesLeft);
    NxWidget::keepPlaceWhenHidden(m_flagIcon);
    // The flag starts hidden and appears only when updateValues finds a non-zero flag for the
    // channel.
    m_flagIcon->hide();
    m_caption = label(QCoreApplication::translate("NxMeasurement", "MSV"), bold, 130, tc_c_msvValuesRight);
    m_frequency = label(QString(), normal, 130, tc_c_msvValuesRight);
    m_maximumCaption = label(QStringLiteral("max"), normal, 60, tc_c_msvValuesRight);
    m_value = label(QStringLiteral("---- V"), bold, 130, tc_c_msvValuesLeft);
    m_maximum = label(QStringLiteral("---- V"), bold, 130, tc_c_msvValuesLeft);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(0);
    layout->setVerticalSpacing(0);
    // The margins leave 380 of the 400 pixels. The labels fix columns 0 and 3 at 130 each and need
    // 60 in column 2, which leaves 60 for the tag in column 1.
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_caption, 0, 0);
    layout->addWidget(m_frequency, 1, 0);
    layout->addWidget(m_tag, 0, 1);
    layout->addWidget(m_flagIcon, 0, 2);
    layout->addWidget(m_maximumCaption, 1, 2);
    layout->addWidget(m_value, 0, 3);
    layout->addWidget(m_maximum, 1, 3);
}

// Changes only the text of the frequency, so it can be called without a container, for instance
// when the setting changes between two measurements.
void NxDispMsvValues::updateMSVFrequency(unsigned int frequency)
{
    m_frequency->setText(NxTools::NxValue(float(frequency), false, true, QStringLiteral("Hz")).toString4Digits());
}

void NxDispMsvValues::updateValues(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContMsv* container,
                                   Nx::FilterMode mode, unsigned int frequency)
{
    // Without a container the frequency keeps its old text too, because the return comes before
    // updateMSVFrequency.
    if (container == nullptr)
        return;
    updateMSVFrequency(frequency);
    const int phase = msvPhase(mode);
    // The flag is looked up by the full channel, such as U2, whereas the level accessors below
    // take the bare phase number and carry U or V in their name.
    m_flagIcon->setVisible(container->flag(msvValuesChannel(subMode, phase)) != 0);

    const auto channel = NxContainer::ChannelIndex(phase);
    const bool phaseToPhase = subMode == NxCtx::HARMONIC_SUBMODE_U;
    // Stays null for a number other than 1 or 2, and both values are then built from NaN. For
    // number 2, sub-mode U and phase 0, the level comes from ums2 at index 0.
    NxContainer::NxMS_t const* level = nullptr;
    if (m_number == 1)
        level = phaseToPhase ? container->ums1(channel) : container->vms1(channel);
    else if (m_number == 2)
        level = phaseToPhase ? container->ums2(channel) : container->vms2(channel);
    const float none = std::numeric_limits<float>::quiet_NaN();
    const QString volt = QStringLiteral("V");
    NxWidget::showColoredValue(m_value, NxTools::NxValue(level ? level->value : none, false, true, volt));
    NxWidget::showColoredValue(m_maximum, NxTools::NxValue(level ? level->max : none, false, true, volt));
}

void NxDispMsvValues::updateSignage(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContSig* signal,
                                    Nx::FilterMode mode)
{
    if (signal == nullptr)
        return;
    // Saturation is looked up by the same channel as the flag, so the tag and the flag icon
    // describe the same input.
    m_tag->setSaturated(signal->saturated(msvValuesChannel(subMode, msvPhase(mode))));
}

void NxDispMsvValues::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    // The flag follows the day or night icon set.
    m_flagIcon->setPixmap(
        QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_msvValuesFlagIcon, NxBackgroundType(0))));
}

} // namespace NxDisp
} // namespace NxView
