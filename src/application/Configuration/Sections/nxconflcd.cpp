/*
 * Keeps the screen settings and exchanges them with JSON documents in the per-setting form.
 * Changes after construction go through the setters, which pass a signal callback to
 * NxSection::store. The automatic flag and the level share one signal carrying both, so a listener
 * gets the pair whichever of them changed. Reading skips absent settings and applies the rest in a
 * fixed order that matters for the level.
 */
#include "Configuration/Sections/nxconflcd.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

#include <QJsonValue>

namespace NxConf {

namespace {
const QString KEY_SHUTDOWN = QStringLiteral("AutomaticShutdown");
const QString KEY_AUTO_BRIGHTNESS = QStringLiteral("AutomaticBrightness");
const QString KEY_BRIGHTNESS = QStringLiteral("Brightness");

// The "Value" of a setting when it has the wanted type; a missing key, a setting that
// is not an object or a value of another type is skipped.
} // namespace

NxConfLcd::NxConfLcd(QObject* parent) : QObject(parent) {}

NxConfLcd::NxConfLcd(NxConfLcd const& other, QObject* parent)
    : QObject(parent), m_automaticShutDown(other.m_automaticShutDown),
      m_automaticBrightness(other.m_automaticBrightness), m_brightnessLevel(other.m_brightnessLevel)
{
}

NxConfLcd::~NxConfLcd() = default;

NxConfLcd& NxConfLcd::operator=(NxConfLcd const& other)
{
    setAutomaticShutDownState(other.m_automaticShutDown);
    // If flag and level both differ, the shared signal goes out twice, the first time with the old
    // level.
    setAutomaticBrightnessState(other.m_automaticBrightness);
    setBrightnessLevel(other.m_brightnessLevel);
    return *this;
}

int NxConfLcd::setAutomaticShutDownState(bool state)
{
    return NxSection::store(m_automaticShutDown, state, [this](bool v) { emit newAutomaticShutDownState(v); });
}

// Stored so that the choice made on the screen page and in documents sticks.
int NxConfLcd::setAutomaticBrightnessState(bool state)
{
    return NxSection::store(m_automaticBrightness, state,
                            [this](bool v) { emit newAutomaticBrightnessState(v, m_brightnessLevel); });
}

int NxConfLcd::setBrightnessLevel(unsigned char const& level)
{
    // The type rules out negatives, so one comparison keeps the level in 0 to 12.
    if (level > MAX_BRIGHTNESS)
        return NxSection::INVALID;
    return NxSection::store(m_brightnessLevel, level,
                            [this](unsigned char v) { emit newAutomaticBrightnessState(m_automaticBrightness, v); });
}

int NxConfLcd::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfLcd::_read(QJsonObject const& json)
{
    const QJsonValue shutdown = settingValue(json, KEY_SHUTDOWN, QJsonValue::Bool);
    if (!shutdown.isUndefined()) {
        // ACCEPTED is 0, so any other code ends the reading; settings applied before it stay.
        if (const int rc = setAutomaticShutDownState(shutdown.toBool()))
            return rc;
    }
    const QJsonValue automatic = settingValue(json, KEY_AUTO_BRIGHTNESS, QJsonValue::Bool);
    if (!automatic.isUndefined()) {
        if (const int rc = setAutomaticBrightnessState(automatic.toBool()))
            return rc;
    }
    // A level is only taken while the brightness does not follow the light.
    const QJsonValue level = settingValue(json, KEY_BRIGHTNESS, QJsonValue::Double);
    // m_automaticBrightness already holds this document's flag: a document that turns it on has
    // its level ignored, one that turns it off has it applied. Without a flag in the document the
    // present state decides.
    if (!level.isUndefined() && !m_automaticBrightness) {
        // The range check sees only the low eight bits: -1 arrives as 255 and is refused, 260
        // arrives as 4 and is taken.
        const auto low8 = static_cast<unsigned char>(static_cast<quint32>(NxSettingReader::toInt32(level)) & 0xFFu);
        if (const int rc = setBrightnessLevel(low8))
            return rc;
    }
    return NxSection::ACCEPTED;
}

void NxConfLcd::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.flag(KEY_SHUTDOWN, m_automaticShutDown, NxSettingDescription().format(QStringLiteral("Boolean")));
    out.flag(KEY_AUTO_BRIGHTNESS, m_automaticBrightness, NxSettingDescription().format(QStringLiteral("Boolean")));
    // The level is written even while the brightness is automatic, although _read would then pass
    // over it.
    out.integer(KEY_BRIGHTNESS, m_brightnessLevel,
                NxSettingDescription().format(QStringLiteral("uint8")).minimum(0).maximum(int(MAX_BRIGHTNESS)));
}

} // namespace NxConf
