/*
 * Runs the phasor screen: it copies the configuration it needs, builds the table, dial, channel
 * tags and direction icon, and keeps them in step with filter, colours and measurements. The table
 * and the dial get a pointer to the screen, so its members must be updated before either is told
 * to refresh. Changes of filter, distribution system or colours first rearrange the parts through
 * updateComponents and then refill them through updateValues. New measurements arrive through
 * updateContainer, while saturation and phase order arrive through updateContainerSignage.
 */
#include "View/Display/Waveform/Fresnel/nxdispwavefresnel.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/nxcontextmgr.h"
#include "View/Display/Waveform/Fresnel/nxdispfresneldial.h"
#include "View/Display/Waveform/Fresnel/nxdispfresnelvalues.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/nxmenu.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace NxView {
namespace NxDisp {

namespace {

constexpr NxIconId tc_c_fresnelClockwiseIcon = 53;
constexpr NxIconId tc_c_fresnelCounterClockwiseIcon = 58;

} // namespace

// The configuration is copied into members before buildUI because the child widgets read it from
// the screen while they are being built. Theme colours and menu buttons follow once the widgets
// exist.
NxDispWaveFresnel::NxDispWaveFresnel(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id)
    : NxDispWaveform(manager, menu, id)
{
    setFixedHeight(405);
    setObjectName(QStringLiteral("DisplayWaveformFresnel"));
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfHookUp* hookUp = configuration->hookUp(false);
        NxConf::NxConfColors* colors = configuration->colors(false);
        NxConf::NxConfRtValues* rtValues = configuration->rtValues(false);
        m_distributionSystem = hookUp->distributionSystem();
        for (unsigned char slot = 0; slot < m_colors.size(); ++slot)
            m_colors[slot] = colors->color(NxConf::NxColorIndex(slot));
        m_direction = rtValues->phasorDiagramDirection();
        m_reference = rtValues->phasorDiagramRef();
        // Queued, so the slot runs later from the event loop of this screen's thread, not inside
        // the code that emits the change. The argument types must be known to Qt's meta-type
        // system for this to work.
        connect(hookUp, &NxConf::NxConfHookUp::newDistributionSystem, this,
                &NxDispWaveFresnel::updateDistributionSystem, Qt::QueuedConnection);
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColorsSlot(values); });
        connect(rtValues, &NxConf::NxConfRtValues::newPhasorDiagramDirection, this,
                &NxDispWaveFresnel::updatePhaseDiagDirect, Qt::QueuedConnection);
        connect(rtValues, &NxConf::NxConfRtValues::newPhasorDiagramRef, this, &NxDispWaveFresnel::updatePhaseDiagRef,
                Qt::QueuedConnection);
    }
    buildUI();
    updateAppColors();
    // Connected after buildUI because the slot uses the tags, the table and the dial at once.
    connect(context(), &NxCtx::NxContextFilter::newFilterSelected, this, &NxDispWaveFresnel::updateFilterSelected);
    updateMenuButtons();
}

NxDispWaveFresnel::~NxDispWaveFresnel()
{
    // The dial reads this screen while it goes.
    delete m_dial;
    // Deleting a child also removes it from its parent's list, so the QObject destructor does not
    // delete the dial again.
    m_dial = nullptr;
}

// Creates every part before the closing updateComponents, which uses the tags, the direction icon,
// the table and the dial without null checks.
void NxDispWaveFresnel::buildUI()
{
    m_dial = new NxDispFresnelDial(this);
    m_values = new NxDispFresnelValues(this);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(10);
    layout->addWidget(m_values);
    layout->addStretch(1);
    layout->addWidget(m_dial);
    layout->addStretch(2);
    auto* filter = new QVBoxLayout();
    filter->setSpacing(0);
    filter->setContentsMargins(0, 0, 0, 67);
    filter->addWidget(filterWidget(), 0, Qt::AlignBottom);
    layout->addLayout(filter);

    // The tag box and the direction icon are not in the layout. They sit at fixed coordinates, so
    // a change to the layout does not move them.
    m_tagBox = new QWidget(this);
    auto* tags = new QHBoxLayout(m_tagBox);
    tags->setSpacing(0);
    tags->setContentsMargins(0, 0, 0, 0);
    const QColor background = Nx::NxLocator<NxUiColors>::get().getDispBackground();
    for (auto& tag : m_tags) {
        tag = new NxWidget::NxChannelIndicator(NxWidget::CHANNEL_INDICATOR_NORMAL, QStringLiteral(" "), background,
                                               m_tagBox);
        NxWidget::keepPlaceWhenHidden(tag);
        tags->addWidget(tag);
    }
    m_tagBox->setFixedSize(3 * m_tags[0]->width(), m_tags[0]->height());
    m_tagBox->move(695, 20);

    m_directionIcon = new QLabel(this);
    // The clockwise icon serves here only to size and place the label; showDirection sets the
    // picture. Its lower edge lands at y = 395, 10 pixels above the bottom of the 405-pixel
    // screen.
    const QPixmap icon(Nx::NxLocator<NxUiIcons>::get().getIcon(tc_c_fresnelClockwiseIcon, NxBackgroundType(0)));
    m_directionIcon->setFixedSize(icon.size());
    m_directionIcon->move(695, 395 - icon.height());
    updateComponents();
}

// Clears all tags and shows those of the current mode, then passes the change on to the table and
// the dial. The table is left without texts, so callers that need numbers at once call
// updateValues next.
void NxDispWaveFresnel::updateComponents()
{
    for (auto* tag : m_tags) {
        tag->hide();
        tag->setText(QString());
    }
    updateChannelColors();
    auto show = [this](int tag, QString const& text) {
        m_tags[tag]->setText(text);
        m_tags[tag]->show();
    };
    switch (static_cast<int>(filterMode())) {
    case Nx::FILTER_2A:
    case Nx::FILTER_2V:
        show(0, QStringLiteral("1")), show(1, QStringLiteral("2"));
        break;
    // 1281 is handled like FILTER_U in each switch of this screen and its table. Pairs of unlike
    // quantities use tags 1 and 2 and leave tag 0 hidden.
    case Nx::FILTER_U:
    case 1281:
        show(1, QStringLiteral("U")), show(2, QStringLiteral("A"));
        break;
    case Nx::FILTER_L1:
    case Nx::FILTER_L2:
    case Nx::FILTER_L3:
        show(1, QStringLiteral("V")), show(2, QStringLiteral("A"));
        break;
    default:
        show(0, QStringLiteral("1")), show(1, QStringLiteral("2")), show(2, QStringLiteral("3"));
        break;
    }
    showDirection();
    updateSignage();
    m_values->updateComponents();
    m_dial->updateComponents();
}

// Fetches the icon anew at each call, so it serves both a change of direction and a change of
// theme.
void NxDispWaveFresnel::showDirection()
{
    const bool clockwise = m_direction.value() == NxConf::PHASOR_DIAGRAM_DIRECTION_CLOCKWISE;
    m_directionIcon->setPixmap(QPixmap(Nx::NxLocator<NxUiIcons>::get().getIcon(
        clockwise ? tc_c_fresnelClockwiseIcon : tc_c_fresnelCounterClockwiseIcon, NxBackgroundType(0))));
}

void NxDispWaveFresnel::updateChannelColors()
{
    using NxConf::NxColorIndex;
    auto paint = [this](int tag, NxColorIndex slot) {
        const unsigned char index = m_colors[slot];
        // A palette index outside COLOR_MAP is skipped and the tag keeps the colour it had.
        if (index < NxConf::PALETTE_SIZE)
            m_tags[tag]->setColor(NxConf::COLOR_MAP[index]);
    };
    switch (static_cast<int>(filterMode())) {
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
        paint(0, NxConf::COLOR_INDEX_A1), paint(1, NxConf::COLOR_INDEX_A2), paint(2, NxConf::COLOR_INDEX_A3);
        break;
    case Nx::FILTER_U:
    case Nx::FILTER_L1:
    case 1281:
        paint(1, NxConf::COLOR_INDEX_V1), paint(2, NxConf::COLOR_INDEX_A1);
        break;
    case Nx::FILTER_L2:
        paint(1, NxConf::COLOR_INDEX_V2), paint(2, NxConf::COLOR_INDEX_A2);
        break;
    case Nx::FILTER_L3:
        paint(1, NxConf::COLOR_INDEX_V3), paint(2, NxConf::COLOR_INDEX_A3);
        break;
    // Modes not listed take the voltage colours; FILTER_3U, for example, paints its tags with V1
    // to V3.
    default:
        paint(0, NxConf::COLOR_INDEX_V1), paint(1, NxConf::COLOR_INDEX_V2), paint(2, NxConf::COLOR_INDEX_V3);
        break;
    }
    m_dial->updateChannelColors();
}

// Marks each tag from the channel it stands for. With FILTER_3U these are U1 to U3, although the
// tags borrow the colours of V1 to V3.
void NxDispWaveFresnel::updateSignage()
{
    using namespace NxContainer;
    const NxContSig signal = contSig();
    auto mark = [&](int tag, ChannelIndex channel) { m_tags[tag]->setSaturated(signal.saturated(channel)); };
    switch (static_cast<int>(filterMode())) {
    case Nx::FILTER_2A:
        mark(0, A1), mark(1, A2);
        break;
    case Nx::FILTER_3A:
        mark(0, A1), mark(1, A2), mark(2, A3);
        break;
    case Nx::FILTER_2V:
        mark(0, V1), mark(1, V2);
        break;
    case Nx::FILTER_3V:
        mark(0, V1), mark(1, V2), mark(2, V3);
        break;
    case Nx::FILTER_U:
    case 1281:
        mark(1, U1), mark(2, A1);
        break;
    case Nx::FILTER_3U:
        mark(0, U1), mark(1, U2), mark(2, U3);
        break;
    case Nx::FILTER_L1:
        mark(1, V1), mark(2, A1);
        break;
    case Nx::FILTER_L2:
        mark(1, V2), mark(2, A2);
        break;
    case Nx::FILTER_L3:
        mark(1, V3), mark(2, A3);
        break;
    default:
        break;
    }
}

void NxDispWaveFresnel::updateValues()
{
    m_values->updateValues();
    m_dial->updateValues();
}

// A null container or one of another type is ignored and the last one stays in use. The type test
// is what makes the static_cast valid. Only the pointer is kept, and later filter or colour
// changes read through it again, so the container must stay alive between updates.
void NxDispWaveFresnel::updateContainer(NxContainer::NxContainer* container)
{
    if (container == nullptr || container->type() != DISPLAY_WAVEFORM_FRESNEL)
        return;
    m_container = static_cast<NxContainer::NxContWaveFresnel*>(container);
    updateValues();
}

bool NxDispWaveFresnel::updateContainerSignage(NxContainer::NxContainer* container)
{
    // When the base class turns the container down, tags, context and icon stay as they are.
    if (!NxDisplay::updateContainerSignage(container))
        return false;
    updateSignage();
    context()->setPhaseDetection(phaseOrderError());
    setFresnelIcon(phaseOrderError());
    return true;
}

// The icon pair 91 and 90 on button 5 is also chosen in updateMenuButtons; both places must agree.
void NxDispWaveFresnel::setFresnelIcon(bool inverted)
{
    if (menu() != nullptr)
        menu()->setButtonIcon(5, inverted ? 91 : 90);
}

void NxDispWaveFresnel::updateMenuButtons()
{
    NxMTab::NxMenu* softKeys = menu();
    if (softKeys == nullptr)
        return;
    // Button 5 takes its icon from the context, which updateContainerSignage keeps informed of the
    // phase order. Buttons 6 and 7 have icon 0 and are disabled below, and button 5 alone is
    // highlighted.
    const NxIconId icons[8] = {190, 217, 46, 134, 211, context()->phaseDetectionInverted() ? 91 : 90, 0, 0};
    for (uchar i = 0; i < 8; ++i) {
        softKeys->setButtonIcon(i, icons[i]);
        softKeys->setButtonDisabled(i, i >= 6);
        softKeys->setButtonHighlighting(i, i == 5);
    }
}

void NxDispWaveFresnel::updateFilterSelected(unsigned char index)
{
    // An index missing from the filter map falls back to mode 0. The mode must be set first
    // because both calls below read it.
    setFilterMode(context()->filterMap().value(index, Nx::FilterMode(0)));
    updateComponents();
    updateValues();
}

void NxDispWaveFresnel::updateDistributionSystem(NxConf::NxDistributionSystem system)
{
    // Stored first, since the table asks for it when it decides whether the zero-sequence row is
    // shown.
    m_distributionSystem = system;
    updateComponents();
    updateValues();
}

void NxDispWaveFresnel::updateChannelColorsSlot(unsigned char* colors)
{
    // The array must hold at least 8 entries, one for each slot of m_colors; neither its length
    // nor null is checked.
    std::copy(colors, colors + m_colors.size(), m_colors.begin());
    updateChannelColors();
    updateComponents();
    updateValues();
}

void NxDispWaveFresnel::updatePhaseDiagDirect(NxConf::NxPhasorDiagramDirection direction)
{
    m_direction = direction;
    updateComponents();
}

void NxDispWaveFresnel::updatePhaseDiagRef(NxConf::NxPhasorDiagramRef reference)
{
    m_reference = reference;
}

// Needs the table and the dial, so it may only run after buildUI. Both are told separately because
// the style sheet does not replace icons they have already loaded.
void NxDispWaveFresnel::updateAppColors()
{
    const NxUiColors& colors = Nx::NxLocator<NxUiColors>::get();
    setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                      .arg(colors.getDispBackground().name(), colors.getDispText().name()));
    filterWidget()->updateAppColors();
    m_values->updateAppColors();
    m_dial->updateAppColors();
    if (m_directionIcon)
        showDirection();
}

} // namespace NxDisp
} // namespace NxView
