/*
 * Holds a threshold and a hysteresis and moves them between memory, signals and JSON. Assignment
 * and _read both go through the setters, which leave storing and the choice of the result code to
 * NxSection::store and supply the signal to emit. No range is checked here, and the two values are
 * not compared with each other.
 */
#include "Configuration/Sections/nxconfdisturbance.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

namespace {
const QString KEY_THRESHOLD = QStringLiteral("Threshold");
const QString KEY_HYSTERESIS = QStringLiteral("Hysteresis");

NxSettingDescription percentDescription()
{
    return NxSettingDescription().format(QStringLiteral("float")).unit(QStringLiteral("%"));
}
} // namespace

// The starting values go directly into the members, so no signal announces them.
NxConfDisturbance::NxConfDisturbance(QObject* parent, float threshold, float hysteresis)
    : QObject(parent), m_threshold(threshold), m_hysteresis(hysteresis)
{
}

NxConfDisturbance::~NxConfDisturbance() = default;

NxConfDisturbance& NxConfDisturbance::operator=(NxConfDisturbance const& other)
{
    setThreshold(other.m_threshold);
    setHysteresis(other.m_hysteresis);
    return *this;
}

int NxConfDisturbance::setThreshold(float percent)
{
    return NxSection::store(m_threshold, percent, [this](float v) { emit newThreshold(v); });
}

int NxConfDisturbance::setHysteresis(float percent)
{
    return NxSection::store(m_hysteresis, percent, [this](float v) { emit newHysteresis(v); });
}

int NxConfDisturbance::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfDisturbance::_read(QJsonObject const& json)
{
    // Both keys are named up front, then read in this order through the setters; result() gives
    // the outcome of the whole chain.
    NxSettingReader in(json, {KEY_THRESHOLD, KEY_HYSTERESIS});
    in.real(KEY_THRESHOLD, [this](float v) { return setThreshold(v); }).real(KEY_HYSTERESIS, [this](float v) {
        return setHysteresis(v);
    });
    return in.result();
}

void NxConfDisturbance::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.real(KEY_THRESHOLD, m_threshold, percentDescription());
    out.real(KEY_HYSTERESIS, m_hysteresis, percentDescription());
}

} // namespace NxConf
