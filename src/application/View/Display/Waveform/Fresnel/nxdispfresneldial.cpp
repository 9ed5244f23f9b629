/*
 * Draws the fundamentals of voltages and currents as vectors on a round dial. updateComponents
 * sets labels and colours for the filter mode, then updateValues hides the vectors and places them
 * anew. In most multi-phase modes a primary pass fixes the reference and places one group, and a
 * secondary pass hangs the other group on it through the voltage-to-current angles. The passes
 * share the hidden flag: a vector that is shown was placed in this refresh, so its angle may be
 * built upon.
 */
#include "View/Display/Waveform/Fresnel/nxdispfresneldial.h"

#include "Common/nxfiltermode.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Container/Waveform/nxcontwavefresnel.h"
#include "Container/nxnumericvalue.h"
#include "View/Display/Waveform/Fresnel/nxdispwavefresnel.h"
#include "View/nxuicolors.h"

#include <cmath>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

// Neither marker nor any other non-number: a NaN would turn every vector placed from it.
bool fresnelUsable(float value)
{
    return NxContainer::NxNumericValue(value).isValid() == 0 && std::isfinite(value);
}

// Zero counts as absent: a vector without length gives no direction to measure from, and setVector
// divides by the largest value accepted here.
bool fresnelPresent(NxContainer::NxContWaveFresnel const* container, ChannelIndex channel)
{
    const float value = container->fundamental(channel);
    return fresnelUsable(value) && value != 0.0f;
}

// Phase 0, 1 or 2 of one of the nine vector channels.
int fresnelPhase(ChannelIndex channel)
{
    return static_cast<int>(channel) / 3;
}

// The same phase in the other group: V1 with A1, and so on.
ChannelIndex fresnelPartner(ChannelIndex channel)
{
    // Channels run V, A, U within a phase. A2 is 4, and 4 % 3 = 1 selects offset 0, so its partner
    // is 3, V2. Callers pass V or A channels only.
    const int kind = static_cast<int>(channel) % 3;
    return ChannelIndex(fresnelPhase(channel) * 3 + (kind == 0 ? 1 : 0));
}

} // namespace

NxDispFresnelDial::NxDispFresnelDial(NxDispWaveFresnel* screen) : NxDial(screen), m_screen(screen)
{
    setFixedSize(375, 375);
    buildUI();
}

NxDispFresnelDial::~NxDispFresnelDial()
{
    // The base class was given the addresses of the member vectors, and members are destroyed
    // before the base, so they are taken out first.
    clearVector();
}

void NxDispFresnelDial::buildUI()
{
    setOrigin(0.0);
    NxWidget::NxScaleRound& round = scaleRound();
    QList<double> major;
    for (int i = 0; i < 12; ++i)
        major << 30.0 * i;
    QList<double> minor;
    for (int i = 0; i < 36; ++i)
        minor << 10.0 * i;
    round.setScales(NxWidget::SCALE_MAJOR, major);
    round.setHideScales(NxWidget::SCALE_MAJOR, false);
    round.setScalesLabel(QStringList());
    round.setLineLenScale(NxWidget::SCALE_MAJOR, 12);
    round.setScales(NxWidget::SCALE_MINOR, minor);
    round.setHideScales(NxWidget::SCALE_MINOR, false);
    round.setHideScales(NxWidget::SCALE_MEDIUM, true);
    round.setSpacing(3);
    round.setLineWidthCircle(3);
    scaleDiameterHor().setHideDiameter(false);
    scaleDiameterVer().setHideDiameter(false);
    for (NxWidget::NxVector& v : m_vectors) {
        v.setHide(true);
        v.setHideLabel(false);
        v.setLineWidth(3);
        v.setLabel(QString());
        addVector(&v);
    }
    updateAppColors();
    updateChannelColors();
    // Comes after the vectors are registered; it ends in updateValues, so the screen's filter mode
    // is already read during construction.
    updateComponents();
}

void NxDispFresnelDial::updateAppColors()
{
    const QColor colour = Nx::NxLocator<NxUiColors>::get().getHeaderMenusBackground();
    scaleRound().setColorCircle(colour);
    scaleRound().setColorScales(NxWidget::SCALE_MAJOR, colour);
    scaleRound().setColorScales(NxWidget::SCALE_MINOR, colour);
    scaleDiameterHor().setColorDiameter(colour);
    scaleDiameterVer().setColorDiameter(colour);
    update();
}

void NxDispFresnelDial::updateChannelColors()
{
    auto colour = [this](unsigned char slot) {
        const unsigned char index = m_screen->color(slot);
        return index < NxConf::PALETTE_SIZE ? NxConf::COLOR_MAP[index] : QColor(Qt::black);
    };
    using namespace NxContainer;
    // Slots V1 0, A1 1, V2 2, A2 3, V3 4, A3 5; a phase-to-phase voltage takes its phase's.
    for (int phase = 0; phase < 3; ++phase) {
        m_vectors[phase * 3].setColor(colour(static_cast<unsigned char>(phase * 2)));
        m_vectors[phase * 3 + 1].setColor(colour(static_cast<unsigned char>(phase * 2 + 1)));
        m_vectors[phase * 3 + 2].setColor(colour(static_cast<unsigned char>(phase * 2)));
    }
    update();
}

int NxDispFresnelDial::getPositiveDirection() const
{
    return m_screen->phasorDiagDirec().value() == NxConf::PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE ? 1 : -1;
}

// With a clockwise diagram an origin of -120 becomes 120. The ring is set back to 0 after the base
// call, so its graduations do not follow the vectors' origin.
void NxDispFresnelDial::setOrigin(double degrees)
{
    NxDial::setOrigin(getPositiveDirection() * degrees);
    scaleRound().setOrigin(0.0);
}

// Shows a vector with its length relative to max, which must not be zero, and its angle turned
// into the drawing direction. With max 10, a current of 5 at scale 0.9 gets length 0.45; an angle
// of -120 is stored as 120 when the direction is -1.
void NxDispFresnelDial::setVector(ChannelIndex channel, float value, float max, float scale, float angle)
{
    NxWidget::NxVector& v = m_vectors[channel];
    v.setHide(false);
    v.setMagnitude(double(value) * scale / max);
    v.setAngle(getPositiveDirection() * double(angle));
}

// Finds the largest present fundamental of one kind: the step of 3 takes V1 to V3 through 0, 3 and
// 6. When it returns false, max is left untouched.
bool NxDispFresnelDial::findMax(ChannelIndex first, ChannelIndex last, float* max) const
{
    NxContainer::NxContWaveFresnel const* container = m_screen->container();
    if (container == nullptr)
        return false;
    bool found = false;
    float largest = 0.0f;
    for (int channel = first; channel <= last; channel += 3) {
        if (!fresnelPresent(container, ChannelIndex(channel)))
            continue;
        const float value = container->fundamental(ChannelIndex(channel));
        if (!found || value > largest)
            largest = value;
        found = true;
    }
    if (found)
        *max = largest;
    return found;
}

// Places one voltage and one current. Here phase is a number from 0 to 2 for the angle lookup, not
// a vector channel. Each quantity is its own maximum, so the voltage has length 1 and the current
// 0.9 whatever their values. The container must not be null.
void NxDispFresnelDial::updateLx(ChannelIndex phase, ChannelIndex voltage, ChannelIndex current,
                                 NxContainer::NxContWaveFresnel* container)
{
    const float v = container->fundamental(voltage);
    const float a = container->fundamental(current);
    const bool vPresent = fresnelPresent(container, voltage);
    const float phi = container->dephasingVA(static_cast<int>(phase));
    // If one quantity is missing, the other is drawn alone at 0.
    if (!fresnelUsable(a)) {
        if (vPresent)
            setVector(voltage, v, v, 1.0f, 0.0f);
        return;
    }
    if (!vPresent) {
        if (a != 0.0f)
            setVector(current, a, a, 0.9f, 0.0f);
        return;
    }
    // With phi 30 the current goes to -30 when the voltage is the reference, and the voltage to 30
    // when the current is. An unusable phi leaves the second vector hidden.
    if (m_screen->phasorDiagRef().value() == NxConf::PHASOR_DIAGRAM_REF_VOLTAGE) {
        setVector(voltage, v, v, 1.0f, 0.0f);
        if (a != 0.0f && fresnelUsable(phi))
            setVector(current, a, a, 0.9f, -phi);
    } else if (a != 0.0f) {
        setVector(current, a, a, 0.9f, 0.0f);
        if (fresnelUsable(phi))
            setVector(voltage, v, v, 1.0f, phi);
    } else {
        setVector(voltage, v, v, 1.0f, 0.0f);
    }
}

// Places two channels of one kind and sets the origin that a secondary pass builds on. Returns
// false with nothing drawn if neither is present, so the caller can try the other kind.
bool NxDispFresnelDial::updatePrimaryMode2(ChannelIndex a, ChannelIndex b, NxContainer::NxContWaveFresnel* container,
                                           float scale)
{
    float max = 0.0f;
    if (!findMax(a, b, &max))
        return false;
    if (fresnelPresent(container, a)) {
        setOrigin(0.0);
        setVector(a, container->fundamental(a), max, scale, 0.0f);
    }
    if (fresnelPresent(container, b)) {
        const float phi12 = container->dephasing(a);
        if (m_vectors[a].hide()) {
            // Without a, b becomes the zero angle; the moved origin puts it where a balanced
            // system has its second phase.
            setOrigin(-120.0);
            setVector(b, container->fundamental(b), max, scale, 0.0f);
        } else if (fresnelUsable(phi12)) {
            setVector(b, container->fundamental(b), max, scale, -phi12);
        }
    }
    return true;
}

// The three angles are the steps from a to b, b to c and c to a. With 120 for each, a is at 0, b
// at -120 and c at -240, the same direction as the 0 + 120 reached through phi31.
bool NxDispFresnelDial::updatePrimaryMode3(ChannelIndex a, ChannelIndex b, ChannelIndex c,
                                           NxContainer::NxContWaveFresnel* container, float scale)
{
    float max = 0.0f;
    if (!findMax(a, c, &max))
        return false;
    const int d = getPositiveDirection();
    // Stored angles carry the drawing direction; multiplying by d again restores the undirected
    // angle, as d * d is 1.
    auto alpha = [this, d](ChannelIndex x) { return float(m_vectors[x].angle() * d); };
    const float phi12 = container->dephasing(a);
    const float phi23 = container->dephasing(b);
    const float phi31 = container->dephasing(c);
    if (fresnelPresent(container, a)) {
        setOrigin(0.0);
        setVector(a, container->fundamental(a), max, scale, 0.0f);
    }
    if (fresnelPresent(container, b)) {
        if (m_vectors[a].hide()) {
            setOrigin(-120.0);
            setVector(b, container->fundamental(b), max, scale, 0.0f);
        } else if (fresnelUsable(phi12)) {
            setVector(b, container->fundamental(b), max, scale, alpha(a) - phi12);
        }
    }
    if (fresnelPresent(container, c)) {
        if (m_vectors[a].hide() && m_vectors[b].hide()) {
            setOrigin(120.0);
            setVector(c, container->fundamental(c), max, scale, 0.0f);
        } else if (!m_vectors[b].hide()) {
            if (fresnelUsable(phi23))
                setVector(c, container->fundamental(c), max, scale, alpha(b) - phi23);
        } else if (fresnelUsable(phi31)) {
            setVector(c, container->fundamental(c), max, scale, alpha(a) + phi31);
        }
    }
    return true;
}

// Must follow a successful primary pass in the same refresh, since it relies on that pass's origin
// and shown vectors. Each channel is first placed from its partner in the same phase; one that
// fails is derived from the other through phi12.
void NxDispFresnelDial::updateSecondaryMode2(ChannelIndex a, ChannelIndex b, NxContainer::NxContWaveFresnel* container,
                                             float scale)
{
    float max = 0.0f;
    if (!findMax(a, b, &max))
        return;
    const int d = getPositiveDirection();
    auto alpha = [this, d](ChannelIndex x) { return float(m_vectors[x].angle() * d); };
    // A voltage adds phi to its current's angle, and a current subtracts it from its voltage's:
    // voltage at -120 and phi 30 put the current at -150.
    const float sigma = static_cast<int>(a) % 3 == 0 ? 1.0f : -1.0f;
    const float phi12 = container->dephasing(a);
    // From the partner only when this refresh shows it: a hidden partner keeps an old angle.
    auto fromPartner = [&](ChannelIndex x) {
        const float phi = container->dephasingVA(fresnelPhase(x));
        if (!fresnelPresent(container, x) || !fresnelUsable(phi) || m_vectors[fresnelPartner(x)].hide())
            return false;
        setVector(x, container->fundamental(x), max, scale, alpha(fresnelPartner(x)) + sigma * phi);
        return true;
    };
    fromPartner(a);
    if (fromPartner(b)) {
        if (m_vectors[a].hide() && fresnelPresent(container, a) && fresnelUsable(phi12))
            setVector(a, container->fundamental(a), max, scale, alpha(b) + phi12);
    } else if (!m_vectors[a].hide() && m_vectors[b].hide() && fresnelPresent(container, b) && fresnelUsable(phi12)) {
        setVector(b, container->fundamental(b), max, scale, alpha(a) - phi12);
    }
}

// Tries each channel's partner first, then fills gaps from a neighbour. With V1 at 0 and phi 30,
// A1 goes to -30; if A2 and A3 have no usable partner, steps of 120 put them at -150 and 90.
void NxDispFresnelDial::updateSecondaryMode3(ChannelIndex a, ChannelIndex b, ChannelIndex c,
                                             NxContainer::NxContWaveFresnel* container, float scale)
{
    float max = 0.0f;
    if (!findMax(a, c, &max))
        return;
    const int d = getPositiveDirection();
    auto alpha = [this, d](ChannelIndex x) { return float(m_vectors[x].angle() * d); };
    const float sigma = static_cast<int>(a) % 3 == 0 ? 1.0f : -1.0f;
    const float phi12 = container->dephasing(a);
    const float phi23 = container->dephasing(b);
    const float phi31 = container->dephasing(c);
    auto place = [&](ChannelIndex x, float angle) { setVector(x, container->fundamental(x), max, scale, angle); };
    // Limiting the fill to hidden vectors keeps a derived angle from replacing one taken from the
    // partner.
    auto hiddenPresent = [&](ChannelIndex x) { return m_vectors[x].hide() && fresnelPresent(container, x); };
    auto fromPartner = [&](ChannelIndex x) {
        const float phi = container->dephasingVA(fresnelPhase(x));
        if (!fresnelPresent(container, x) || !fresnelUsable(phi) || m_vectors[fresnelPartner(x)].hide())
            return false;
        place(x, alpha(fresnelPartner(x)) + sigma * phi);
        return true;
    };
    fromPartner(a);
    if (fromPartner(b) && hiddenPresent(a) && fresnelUsable(phi12))
        place(a, alpha(b) + phi12);
    // Once placed, c can fill both others by reversing the steps: b is c + phi23 and a is c -
    // phi31.
    if (fromPartner(c)) {
        if (hiddenPresent(b) && fresnelUsable(phi23))
            place(b, alpha(c) + phi23);
        if (hiddenPresent(a) && fresnelUsable(phi31))
            place(a, alpha(c) - phi31);
        return;
    }
    // Without a, only b can still lead to c. If b is hidden too, no angle is known and the group
    // stays empty.
    if (m_vectors[a].hide()) {
        if (!m_vectors[b].hide() && fresnelPresent(container, c) && fresnelUsable(phi23))
            place(c, alpha(b) - phi23);
        return;
    }
    if (hiddenPresent(b) && fresnelUsable(phi12))
        place(b, alpha(a) - phi12);
    if (fresnelPresent(container, c) && fresnelUsable(phi31))
        place(c, alpha(a) + phi31);
}

void NxDispFresnelDial::updateValues()
{
    using namespace NxContainer;
    // Hiding everything first is what makes a shown vector mean placed in this refresh. The origin
    // is reset because an earlier refresh may have left it at -120 or 120.
    for (NxWidget::NxVector& v : m_vectors)
        v.setHide(true);
    setOrigin(0.0);
    NxContWaveFresnel* container = m_screen->container();
    if (container != nullptr) {
        switch (static_cast<int>(m_screen->filterMode())) {
        case Nx::FILTER_3U:
            updatePrimaryMode3(U1, U2, U3, container, 1.0f);
            break;
        case Nx::FILTER_L1:
            updateLx(ChannelIndex(0), V1, A1, container);
            break;
        case Nx::FILTER_L2:
            updateLx(ChannelIndex(1), V2, A2, container);
            break;
        case Nx::FILTER_L3:
            updateLx(ChannelIndex(2), V3, A3, container);
            break;
        case Nx::FILTER_U:
        case 1281:
            updateLx(ChannelIndex(0), U1, A1, container);
            break;
        case Nx::FILTER_2A:
            // Currents are the reference here; voltages become primary only when no current is
            // present. The scale of 0.9 ends the longest current short of the longest voltage.
            if (updatePrimaryMode2(A1, A2, container, 0.9f))
                updateSecondaryMode2(V1, V2, container, 1.0f);
            else
                updatePrimaryMode2(V1, V2, container, 1.0f);
            break;
        case Nx::FILTER_2V:
            if (updatePrimaryMode2(V1, V2, container, 1.0f))
                updateSecondaryMode2(A1, A2, container, 0.9f);
            else
                updatePrimaryMode2(A1, A2, container, 0.9f);
            break;
        case Nx::FILTER_3A:
            if (updatePrimaryMode3(A1, A2, A3, container, 0.9f)) {
                // On a DISTRIBUTION_3P_3W system the phase voltages are left out, so without
                // currents the dial stays empty.
                if (m_screen->distributionSystem().value() != NxConf::DISTRIBUTION_3P_3W)
                    updateSecondaryMode3(V1, V2, V3, container, 1.0f);
            } else if (m_screen->distributionSystem().value() != NxConf::DISTRIBUTION_3P_3W) {
                updatePrimaryMode3(V1, V2, V3, container, 1.0f);
            }
            break;
        default:
            if (updatePrimaryMode3(V1, V2, V3, container, 1.0f))
                updateSecondaryMode3(A1, A2, A3, container, 0.9f);
            else
                updatePrimaryMode3(A1, A2, A3, container, 0.9f);
            break;
        }
    }
    update();
}

// Clears the old labels first, because a mode sets only those it uses. updateValues comes last, as
// it shows again the vectors hidden here.
void NxDispFresnelDial::updateComponents()
{
    using namespace NxContainer;
    for (NxWidget::NxVector& v : m_vectors) {
        v.setHide(true);
        v.setLabel(QString());
    }
    updateChannelColors();
    auto label = [this](ChannelIndex channel, const char* text) {
        m_vectors[channel].setLabel(QString::fromLatin1(text));
    };
    switch (static_cast<int>(m_screen->filterMode())) {
    case 1281:
        label(U1, "U"), label(A1, "A");
        break;
    case Nx::FILTER_U:
        label(U1, "U"), label(A1, "A1");
        break;
    case Nx::FILTER_L1:
        label(V1, "V1"), label(A1, "A1");
        break;
    case Nx::FILTER_L2:
        label(V2, "V2"), label(A2, "A2");
        break;
    case Nx::FILTER_L3:
        label(V3, "V3"), label(A3, "A3");
        break;
    case Nx::FILTER_3U:
        label(U1, "U1"), label(A1, "A1"), label(U2, "U2"), label(A2, "A2"), label(U3, "U3"), label(A3, "A3");
        break;
    case Nx::FILTER_2A:
    case Nx::FILTER_2V:
        label(V1, "V1"), label(A1, "A1"), label(V2, "V2"), label(A2, "A2");
        break;
    default:
        label(V1, "V1"), label(A1, "A1"), label(V2, "V2"), label(A2, "A2"), label(V3, "V3"), label(A3, "A3");
        break;
    }
    updateValues();
}

} // namespace NxDisp
} // namespace NxView
