#include "Configuration/nxsoftwareversioning.h"

#include <QRegularExpression>
#include <QStringList>

namespace NxConf {

namespace {
uint16_t number(QString const& part)
{
    bool ok = false;
    const long long v = part.toLongLong(&ok, 10);
    return ok ? uint16_t(v) : 0;
}
} // namespace

void NxSoftwareVersioning::setVersion(QString const& text)
{
    m_major = m_minor = m_patch = 0;
    static const QRegularExpression separators(QStringLiteral("[ .\\-]"));
    const QStringList parts = text.split(separators);
    const int n = parts.size();
    if (n >= 4) {
        m_major = number(parts[n - 3]);
        m_minor = number(parts[n - 2]);
        m_patch = number(parts[n - 1]);
        return;
    }
    if (n >= 1)
        m_major = number(parts[0]);
    if (n >= 2)
        m_minor = number(parts[1]);
    if (n >= 3)
        m_patch = number(parts[2]);
}

void NxSoftwareVersioning::serialize(QJsonObject& json) const
{
    QJsonObject format;
    format.insert(QStringLiteral("Format"), QStringLiteral("uint16"));
    QJsonObject description;
    QJsonObject value;
    const char* const keys[] = {"Major_RO", "Minor_RO", "Patch_RO"};
    const uint16_t numbers[] = {m_major, m_minor, m_patch};
    for (int i = 0; i < 3; ++i) {
        description.insert(QLatin1String(keys[i]), format);
        value.insert(QLatin1String(keys[i]), int(numbers[i]));
    }
    json.insert(QStringLiteral("Description_RO"), description);
    json.insert(QStringLiteral("Value"), value);
}

int NxSoftwareVersioning::deserialize(QJsonObject const& json)
{
    const QJsonValue value = json.value(QStringLiteral("Value"));
    if (!value.isObject())
        return 1;
    const QJsonObject v = value.toObject();
    const QJsonValue major = v.value(QStringLiteral("Major_RO"));
    const QJsonValue minor = v.value(QStringLiteral("Minor_RO"));
    const QJsonValue patch = v.value(QStringLiteral("Patch_RO"));
    if (major.isUndefined() || minor.isUndefined() || patch.isUndefined())
        return 1;
    if (!major.isDouble() || !minor.isDouble() || !patch.isDouble())
        return 4;
    m_major = uint16_t(major.toInt());
    m_minor = uint16_t(minor.toInt());
    m_patch = uint16_t(patch.toInt());
    return 0;
}

} // namespace NxConf
