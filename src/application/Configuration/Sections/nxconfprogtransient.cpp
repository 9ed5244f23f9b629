/*
 * Holds a capture count and a detection choice on top of the common programme fields, and moves
 * them to and from JSON. read() hands over to NxProgRecJson::read, while _read() does the field
 * work and ends in the same setters other callers use, so range checks and signals are the same on
 * both paths. The model is asked once, at construction, and that answer limits which detection can
 * be stored afterwards.
 */
#include "Configuration/Sections/nxconfprogtransient.h"

#include "Configuration/Sections/nxprogrecjson.h"
#include "Configuration/nxmodelsource.h"
#include "Configuration/nxsection.h"

#include <QJsonArray>

namespace NxConf {

NxConfProgTransient::NxConfProgTransient(QObject* parent)
    : NxConfProgRec(parent, QStringLiteral("TRANS01")), m_surgeCapable(!NxModelSource::isSmallModel())
{
}

NxConfProgTransient::~NxConfProgTransient() = default;

// Goes through the setters, so listeners hear of the copy. The surge capability is not copied: an
// object built for the smallest model turns a copied "Surge" into "Transient".
NxConfProgTransient& NxConfProgTransient::operator=(NxConfProgTransient const& other)
{
    if (this == &other)
        return *this;
    NxConfProgRec::operator=(other);
    setCount(other.m_count);
    setDetectionType(other.m_detection);
    return *this;
}

int NxConfProgTransient::setCount(unsigned short count)
{
    if (count < 1 || count > MAX_COUNT)
        return NxSection::INVALID;
    return NxSection::store(m_count, uint16_t(count), [this](uint16_t c) { emit newCount(c); });
}

int NxConfProgTransient::setDetectionType(NxTransientOrSurgeDetection detection)
{
    // This replacement comes before the range check, so on the smallest model even an out-of-range
    // request is accepted and stored as "Transient".
    if (!m_surgeCapable)
        detection = NxTransientOrSurgeDetection(DETECTION_TRANSIENT);
    const int v = int(detection.value());
    if (v < DETECTION_SURGE || v > DETECTION_SURGE_AND_TRANSIENT)
        return NxSection::INVALID;
    m_detection = detection;
    emit newDetectionType(m_detection);
    return NxSection::ACCEPTED;
}

int NxConfProgTransient::read(QJsonObject const& json)
{
    return NxProgRecJson::read(*this, json);
}

int NxConfProgTransient::_read(QJsonObject const& json)
{
    int rc = NxConfProgRec::read(json);
    if (rc == NxSection::ACCEPTED)
        rc = readTransientDetectionType(json);
    if (rc == NxSection::ACCEPTED)
        rc = readTransientCount(json);
    return rc;
}

int NxConfProgTransient::readTransientDetectionType(QJsonObject const& json)
{
    const QJsonValue value = NxProgRecJson::value(json, "DetectionType");
    if (value.isUndefined() || value.isNull())
        return NxSection::KEY_MISSING;
    const QString text = value.toString();
    // The document holds a text, not a number, so the values are tried in turn until toText()
    // gives exactly the same text, case included.
    for (int v = DETECTION_SURGE; v <= DETECTION_SURGE_AND_TRANSIENT; ++v) {
        const NxTransientOrSurgeDetection d{TransientOrSurgeDetection(v)};
        if (d.toText() == text)
            return setDetectionType(d);
    }
    // An unknown text is refused rather than taken as "Surge & Transient".
    return NxSection::WRONG_TYPE;
}

int NxConfProgTransient::readTransientCount(QJsonObject const& json)
{
    const QJsonValue value = NxProgRecJson::value(json, "TransientCount");
    if (value.isUndefined() || value.isNull())
        return NxSection::KEY_MISSING;
    uint16_t count = 0;
    if (!NxProgRecJson::toUInt16(value, count))
        return NxSection::INVALID;
    return setCount(count);
}

void NxConfProgTransient::write(QJsonObject& json) const
{
    // QJsonObject keeps its keys sorted, so the order of these calls does not show in the
    // document.
    NxConfProgRec::write(json);
    writeTransientCount(json);
    writeTransientDetectionType(json);
}

void NxConfProgTransient::writeTransientCount(QJsonObject& json) const
{
    // The limits written here repeat those setCount() enforces; change both together.
    NxProgRecJson::writeNumber(json, "TransientCount", m_count, 1, MAX_COUNT);
}

void NxConfProgTransient::writeTransientDetectionType(QJsonObject& json) const
{
    QJsonObject entry{
        {QStringLiteral("Available_RO"),
         QJsonArray{QStringLiteral("Surge"), QStringLiteral("Surge & Transient"), QStringLiteral("Transient")}}};
    const int v = int(m_detection.value());
    if (v >= DETECTION_SURGE && v <= DETECTION_SURGE_AND_TRANSIENT)
        entry.insert(QStringLiteral("Value"), m_detection.toText());
    json.insert(QStringLiteral("DetectionType"), entry);
}

} // namespace NxConf
