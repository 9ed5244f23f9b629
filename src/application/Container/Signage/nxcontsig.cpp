/*
 * Holds the signal state shown beside the measurements and defines two different copies of it.
 * copyState takes the saturations, phase checks and indicators; setContain adds the frequency,
 * assignment leaves it alone. Equality ignores the frequency too, so two equal objects may still
 * differ in it. JSON reading and writing do nothing here.
 */
#include "Container/Signage/nxcontsig.h"

#include "Common/nxlog.h"
#include "Container/Waveform/nxcontwave.h"
#include "Container/nxnumericvalue.h"

namespace NxContainer {

namespace {
// The wave base's wording.
const char* const tc_c_sigUnknownChannel = "NxContWave : Unknown channel";
} // namespace

NxContSig::NxContSig() : m_freq(NxNumericValue(__qerror_value).getFloat()), m_logger(NX_LOGGER("NxContSig"))
{
    // The array has no initialiser in the class; without this loop its values would be
    // indeterminate.
    for (bool& s : m_saturated)
        s = false;
}

NxContSig::~NxContSig() = default;

int NxContSig::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

void NxContSig::write(QJsonObject& json) const
{
    Q_UNUSED(json)
}

bool NxContSig::saturated(ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, tc_c_sigUnknownChannel, __FILE__, __LINE__);
        return true;
    }
    return m_saturated[channel];
}

void NxContSig::setSaturated(ChannelIndex channel, bool on)
{
    if (channel >= CHANNEL_COUNT)
        return reportUnknownIndex(m_logger, tc_c_sigUnknownChannel, __FILE__, __LINE__);
    m_saturated[channel] = on;
}

void NxContSig::copyState(NxContSig const& other)
{
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        m_saturated[c] = other.m_saturated[c];
    for (int i = 0; i < PHASE_ROTATION_COUNT; ++i)
        m_reversePhase[i] = other.m_reversePhase[i];
    m_indicatorSecur = other.m_indicatorSecur;
    m_rotationPhase = other.m_rotationPhase;
}

void NxContSig::setContain(NxContSig const& other)
{
    copyState(other);
    m_freq = other.m_freq;
}

// The copy constructor is defaulted and does take the frequency: NxContSig b(a) starts with a's
// frequency, while b = a keeps b's own.
NxContSig& NxContSig::operator=(NxContSig const& other)
{
    if (this != &other)
        copyState(other);
    return *this;
}

bool NxContSig::operator==(NxContSig const& other) const
{
    if (m_indicatorSecur != other.m_indicatorSecur || m_rotationPhase != other.m_rotationPhase)
        return false;
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        if (m_saturated[c] != other.m_saturated[c])
            return false;
    }
    for (int i = 0; i < PHASE_ROTATION_COUNT; ++i) {
        // Records with state 1 and different reserved words are equal; states 1 and 2 are not.
        if (m_reversePhase[i].state != other.m_reversePhase[i].state)
            return false;
    }
    return true;
}

} // namespace NxContainer
