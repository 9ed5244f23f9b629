/*
 * Stores how the instrument is wired, as a distribution system and a missing channel, and derives
 * the other wiring facts from those two. Earth, phase count and connection method are computed on
 * each call, so they cannot drift from the stored values. Setters refuse values outside the
 * enumeration, and both assignment and JSON loading pass through them.
 */
#include "Configuration/Sections/nxconfhookup.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

namespace {
const QString KEY_SYSTEM = QStringLiteral("DistributionSystem");
// Names a JSON member; it is unrelated to the status code NxSection::KEY_MISSING.
const QString KEY_MISSING = QStringLiteral("MissingChannel");

// Works for wrappers that offer value() and a static lastValue(). Numbering starts at 1, so 0 is
// refused.
template <typename W>
bool inRange(W const& w)
{
    return int(w.value()) >= 1 && int(w.value()) <= W::lastValue();
}
} // namespace

NxConfHookUp::NxConfHookUp(QObject* parent) : QObject(parent) {}

// Copies the members directly, without range checks or signals, unlike operator= below.
NxConfHookUp::NxConfHookUp(NxConfHookUp const& other, QObject* parent)
    : QObject(parent), m_distributionSystem(other.m_distributionSystem), m_missingChannel(other.m_missingChannel)
{
}

NxConfHookUp::~NxConfHookUp() = default;

NxConfHookUp& NxConfHookUp::operator=(NxConfHookUp const& other)
{
    setDistributionSystem(other.m_distributionSystem);
    setMissingChannel(other.m_missingChannel);
    return *this;
}

int NxConfHookUp::setDistributionSystem(NxDistributionSystem const& value)
{
    if (!inRange(value))
        return NxSection::INVALID;
    return NxSection::store(m_distributionSystem, value,
                            [this](NxDistributionSystem const& v) { emit newDistributionSystem(v); });
}

int NxConfHookUp::setMissingChannel(NxMissingChannel const& value)
{
    if (!inRange(value))
        return NxSection::INVALID;
    return NxSection::store(m_missingChannel, value, [this](NxMissingChannel const& v) { emit newMissingChannel(v); });
}

// Takes the system as an argument, so it can be asked about one that is not the stored choice.
bool NxConfHookUp::neutral(NxDistributionSystem system)
{
    return system != DISTRIBUTION_SPLIT_2W && system != DISTRIBUTION_3P_3W;
}

bool NxConfHookUp::earth() const
{
    return m_distributionSystem == DISTRIBUTION_1P_3W || m_distributionSystem == DISTRIBUTION_SPLIT_4W ||
           m_distributionSystem == DISTRIBUTION_3P_5W;
}

NxPhaseCount NxConfHookUp::phaseCount() const
{
    switch (m_distributionSystem.value()) {
    case DISTRIBUTION_1P_2W:
    case DISTRIBUTION_1P_3W:
        return NxPhaseCount(PHASE_COUNT_1);
    case DISTRIBUTION_SPLIT_2W:
    case DISTRIBUTION_SPLIT_3W:
    case DISTRIBUTION_SPLIT_4W:
        return NxPhaseCount(PHASE_COUNT_2);
    // Covers the three-phase systems; a system added to the enumeration would also land here
    // unless it gets its own case.
    default:
        return NxPhaseCount(PHASE_COUNT_3);
    }
}

NxConnectionMethod NxConfHookUp::connectionMethod() const
{
    const int missing = int(m_missingChannel.value());
    // Values 2 to 4 count as a missing channel. DISTRIBUTION_3P_4W with value 3 gives
    // CONNECTION_METHOD_4, and with value 1 it gives CONNECTION_METHOD_2.
    const bool channelMissing = missing >= 2 && missing <= 4;
    switch (m_distributionSystem.value()) {
    case DISTRIBUTION_3P_3W:
        return NxConnectionMethod(channelMissing ? CONNECTION_METHOD_3 : CONNECTION_METHOD_2);
    case DISTRIBUTION_3P_4W:
    case DISTRIBUTION_3P_5W:
        return NxConnectionMethod(channelMissing ? CONNECTION_METHOD_4 : CONNECTION_METHOD_2);
    // For the remaining systems the missing channel has no influence on the method.
    default:
        return NxConnectionMethod(CONNECTION_METHOD_1);
    }
}

int NxConfHookUp::read(QJsonObject const& json) { return NxSection::read(*this, json); }

int NxConfHookUp::_read(QJsonObject const& json)
{
    NxSettingReader in(json, {KEY_SYSTEM, KEY_MISSING});
    // Each lambda returns the setter's status to the reader, so a refused value can show up in
    // result().
    in.enumeration<NxDistributionSystem>(KEY_SYSTEM,
                                         [this](NxDistributionSystem v) { return setDistributionSystem(v); })
        .enumeration<NxMissingChannel>(KEY_MISSING, [this](NxMissingChannel v) { return setMissingChannel(v); });
    return in.result();
}

void NxConfHookUp::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.enumeration(KEY_SYSTEM, m_distributionSystem);
    out.enumeration(KEY_MISSING, m_missingChannel);
}

} // namespace NxConf
