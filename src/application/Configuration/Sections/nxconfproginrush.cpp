/*
 * Adds a capture count and a waveform flag to the shared programme record. Reading and assignment
 * both go through the setters, so listeners hear of each accepted value even if it equals the old
 * one. _read runs the base reader first, then checks that its own keys are present and hold
 * objects before it applies them one at a time.
 */
#include "Configuration/Sections/nxconfproginrush.h"

#include "Configuration/Sections/nxprogrecjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

NxConfProgInrush::NxConfProgInrush(QObject* parent) : NxConfProgRec(parent, QStringLiteral("INRUSH01")) {}

NxConfProgInrush::~NxConfProgInrush() = default;

NxConfProgInrush& NxConfProgInrush::operator=(NxConfProgInrush const& other)
{
    if (this == &other)
        return *this;
    NxConfProgRec::operator=(other);
    setCount(other.m_count);
    setWaveform(other.m_waveform);
    return *this;
}

int NxConfProgInrush::setCount(unsigned short count)
{
    if (count < 1 || count > MAX_COUNT)
        return NxSection::INVALID;
    m_count = count;
    emit newCount(m_count);
    return NxSection::ACCEPTED;
}

void NxConfProgInrush::setWaveform(bool waveform)
{
    m_waveform = waveform;
    emit newMode(m_waveform);
}

int NxConfProgInrush::read(QJsonObject const& json)
{
    return NxProgRecJson::read(*this, json);
}

int NxConfProgInrush::_read(QJsonObject const& json)
{
    int rc = NxConfProgRec::_read(json);
    if (rc != NxSection::ACCEPTED)
        return rc;
    // Two passes over the keys fix which error wins: a missing key is reported before a badly
    // shaped one. With MaxCount given as a bare 5 and WaveformMode absent, the result is
    // KEY_MISSING, not WRONG_TYPE.
    static const char* const keys[] = {"MaxCount", "WaveformMode", "Name"};
    for (const char* k : keys) {
        if (!json.contains(QLatin1String(k)))
            return NxSection::KEY_MISSING;
    }
    for (const char* k : keys) {
        if (!json.value(QLatin1String(k)).isObject())
            return NxSection::WRONG_TYPE;
    }
    const QJsonValue count = NxProgRecJson::value(json, "MaxCount");
    if (!count.isDouble())
        return NxSection::WRONG_TYPE;
    uint16_t n = 0;
    if (!NxProgRecJson::toUInt16(count, n))
        return NxSection::INVALID;
    if ((rc = setCount(n)) != NxSection::ACCEPTED)
        return rc;
    const QJsonValue mode = NxProgRecJson::value(json, "WaveformMode");
    if (!mode.isBool())
        return NxSection::WRONG_TYPE;
    setWaveform(mode.toBool());
    const QJsonValue name = NxProgRecJson::value(json, "Name");
    if (!name.isString())
        return NxSection::WRONG_TYPE;
    // The base reader has already applied Name through setName, so an accepted name emits newName
    // a second time here.
    return setName(name.toString());
}

void NxConfProgInrush::write(QJsonObject& json) const
{
    NxConfProgRec::write(json);
    NxProgRecJson::writeNumber(json, "MaxCount", m_count, 1, MAX_COUNT);
    json.insert(QStringLiteral("WaveformMode"),
                QJsonObject{{QStringLiteral("Description_RO"),
                             QJsonObject{{QStringLiteral("Format"), QStringLiteral("Boolean")}}},
                            {QStringLiteral("Value"), m_waveform}});
}

} // namespace NxConf
