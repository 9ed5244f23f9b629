/*
 * Shows the THD of one channel, its distortion, a coloured tag and a warning flag in a small
 * fixed-size pane. The channel decides the rest: it selects the values read from the container,
 * the colour slot, the captions and the units, and whether the pane counts as neutral. The full
 * constructor builds the child widgets, while the protected one leaves them null for derived
 * panes, so the update methods test the pointers before using them. Values and saturation are
 * refreshed by separate calls, and both skip a hidden pane.
 */
#include "View/Display/Harmonic/nxdispharmvalue.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Container/Harmonic/nxcontharmonic.h"
#include "Container/Signage/nxcontsig.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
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

namespace NxView {
namespace NxWidget {

namespace {

constexpr NxIconId tc_c_harmValueFlagIcon = 85;
// Phase of each channel, in channel order V1, A1, U1, V2, ...
constexpr char tc_c_harmPhaseCharacters[] = "111222333NN";

} // namespace

NxDispHarmValue::NxDispHarmValue(NxContainer::ChannelIndex channel) : QWidget(nullptr)
{
    // Must precede buildUI, which reads m_neutral to decide whether the distortion row is hidden.
    setChannel(channel);
    setFixedSize(250, 60);
    buildUI();
    updateLabels();
    updateAppColors();
}

NxDispHarmValue::NxDispHarmValue() : QWidget(nullptr) {}

NxDispHarmValue::~NxDispHarmValue() = default;

void NxDispHarmValue::setChannel(NxContainer::ChannelIndex channel)
{
    m_channel = channel;
    // Kept in step with m_channel by being set here alone. VN and AN are the two neutral channels.
    m_neutral = channel == NxContainer::VN || channel == NxContainer::AN;
}

void NxDispHarmValue::buildUI()
{
    QFont normal = QApplication::font();
    normal.setPointSize(17);
    normal.setWeight(50);
    QFont bold = normal;
    bold.setWeight(75);

    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    m_tag = new NxChannelIndicator(CHANNEL_INDICATOR_NORMAL, QStringLiteral(" "), background, this);
    // The place is kept so that hiding the tag, the flag or a label does not shift the rest of the
    // grid.
    keepPlaceWhenHidden(m_tag);
    m_flagIcon = new QLabel(this);
    m_flagIcon->setPixmap(
        QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_harmValueFlagIcon, NxBackgroundType(0))));
    keepPlaceWhenHidden(m_flagIcon);
    // Hidden until updateValues finds a non-zero flag for the channel.
    m_flagIcon->hide();
    // The loop goes over the addresses of the members, so it can both fill them and tell the two
    // values, set in bold, from the two captions. The dashes stand until the first value arrives.
    for (NxFitLabel** label : {&m_thdCaption, &m_distortionCaption, &m_thd, &m_distortion}) {
        *label = new NxFitLabel(QStringLiteral("----"), this);
        (*label)->setFont(label == &m_thd || label == &m_distortion ? bold : normal);
        (*label)->setContentsMargins(0, 0, 10, 0);
        keepPlaceWhenHidden(*label);
    }

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tag, 0, 0, Qt::AlignCenter);
    layout->addWidget(m_flagIcon, 0, 1, Qt::AlignCenter);
    layout->addWidget(m_thdCaption, 0, 2, Qt::AlignRight);
    layout->addWidget(m_distortionCaption, 1, 2, Qt::AlignRight);
    layout->addWidget(m_thd, 0, 3, Qt::AlignLeft);
    layout->addWidget(m_distortion, 1, 3, Qt::AlignLeft);
    // Minimum widths keep the captions and values from moving as the texts grow and shrink.
    layout->setColumnMinimumWidth(2, 40);
    layout->setColumnMinimumWidth(3, 120);
    // The row is created for the neutral too, so its pointers are valid, but updateValues never
    // fills it.
    if (m_neutral) {
        m_distortionCaption->hide();
        m_distortion->hide();
    }
}

void NxDispHarmValue::updateComponents(Nx::FilterMode mode, unsigned char* colors)
{
    // Colours, tag text and captions do not depend on one another, so the order of these calls is
    // free.
    updateChannelColors(colors);
    updateIndicator(mode);
    updateLabels();
}

void NxDispHarmValue::updateChannelColors(unsigned char* colors)
{
    if (m_tag == nullptr || colors == nullptr)
        return;
    // An index outside the palette leaves the tag with its previous colour.
    const unsigned char index = colors[channelColorSlot(m_channel)];
    if (index < NxConf::PALETTE_SIZE)
        m_tag->setColor(NxConf::COLOR_MAP[index]);
}

void NxDispHarmValue::updateIndicator(Nx::FilterMode mode)
{
    if (m_tag == nullptr)
        return;
    // With a single channel selected the tag names the quantity (A, U or V); otherwise it names
    // the phase. The range test relies on L1 to N being consecutive.
    if (mode >= Nx::FILTER_L1 && mode <= Nx::FILTER_N) {
        const char* text = isCurrentChannel(m_channel) ? "A" : isPhaseToPhaseChannel(m_channel) ? "U" : "V";
        m_tag->setText(QCoreApplication::translate("NxMeasurement", text));
    } else {
        // A2 is fifth in channel order, index 4, and gives the character 2; VN and AN give N. The
        // modulo keeps the index below the channel count.
        m_tag->setText(QString(QChar::fromLatin1(tc_c_harmPhaseCharacters[m_channel % NxContainer::CHANNEL_COUNT])));
    }
}

void NxDispHarmValue::updateLabels()
{
    if (m_thdCaption == nullptr)
        return;
    m_thdCaption->setText(QCoreApplication::translate("NxMeasurement", "THD"));
    // Current is tested first, then phase-to-phase; whatever is left, VN included, is captioned as
    // a phase voltage.
    const NxConf::GlobalType quantity = isCurrentChannel(m_channel)        ? NxConf::GT_Ad
                                        : isPhaseToPhaseChannel(m_channel) ? NxConf::GT_Ud
                                                                           : NxConf::GT_Vd;
    m_distortionCaption->setText(NxConf::NxGlobalType(quantity).toEnhancedText());
}

void NxDispHarmValue::updateValues(NxContainer::NxContHarmonic* container, NxConf::NxHarmRatiosRef reference)
{
    // A hidden pane returns here, so after being shown again it carries its old values until the
    // next call. Show the pane before updating it.
    if (container == nullptr || m_thd == nullptr || isHidden())
        return;
    m_flagIcon->setVisible(container->flag(m_channel) != 0);
    // The same choice drives both the value and its unit: thdf goes with %f and thdr with %r, so
    // the two cannot disagree.
    const bool toFundamental = !m_neutral && reference.value() == NxConf::HARM_RATIOS_REF_FUNDAMENTAL;
    showColoredValue(m_thd,
                     NxTools::NxValue(toFundamental ? container->thdf(m_channel) : container->thdr(m_channel), false,
                                      false, toFundamental ? QStringLiteral("%f") : QStringLiteral("%r")));
    if (!m_neutral) {
        // Phase-to-phase channels are in volts as well, so the test for current is enough.
        const QString unit = isCurrentChannel(m_channel) ? QStringLiteral("A") : QStringLiteral("V");
        showColoredValue(m_distortion, NxTools::NxValue(container->distortion(m_channel), false, true, unit));
    }
}

void NxDispHarmValue::updateSignage(NxContainer::NxContSig* signal)
{
    // The same hidden test as for values: the saturation mark of a hidden pane is not kept up to
    // date.
    if (signal == nullptr || m_tag == nullptr || isHidden())
        return;
    m_tag->setSaturated(signal->saturated(m_channel));
}

void NxDispHarmValue::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    // A Qt style sheet also applies to child widgets, so the labels take these colours without
    // being set one by one.
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    // The flag follows the day or night icon set.
    if (m_flagIcon)
        m_flagIcon->setPixmap(
            QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_harmValueFlagIcon, NxBackgroundType(0))));
}

} // namespace NxWidget
} // namespace NxView
