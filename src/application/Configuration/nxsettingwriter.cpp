#include "Configuration/nxsettingwriter.h"

namespace NxConf {

void NxSettingWriter::put(const QString& key, const char* valueKey, const QJsonValue& value,
                          const NxSettingDescription& description, const QJsonArray* available)
{
    QJsonObject setting;
    setting.insert(QLatin1String(valueKey), value);
    if (!description.isEmpty())
        setting.insert(QStringLiteral("Description_RO"), description.object());
    if (available)
        setting.insert(QStringLiteral("Available_RO"), *available);
    m_json.insert(key, setting);
}

QJsonArray NxSettingWriter::availableList(const QStringList& texts, int count)
{
    QJsonArray entries;
    for (int v = 1; v <= count; ++v)
        entries.append(QStringLiteral("%1: %2").arg(v).arg(v < texts.size() ? texts.at(v) : QString()));
    return entries;
}

QStringList NxSettingWriter::fixedTexts(const NxTextTable* table)
{
    QStringList texts;
    for (int v = 0; table && v < table->count; ++v)
        texts << (table->texts[v] ? QString::fromUtf8(table->texts[v]) : QString());
    return texts;
}

void NxSettingWriter::enumeration(const QString& key, int value, const QStringList& texts, int count,
                                  const NxSettingDescription& description)
{
    const QJsonArray available = availableList(texts, count);
    put(key, "Value", value, description, &available);
}

void NxSettingWriter::integer(const QString& key, qint64 value, const NxSettingDescription& description)
{
    put(key, "Value", value, description);
}

void NxSettingWriter::real(const QString& key, float value, const NxSettingDescription& description)
{
    put(key, "Value", static_cast<double>(value), description);
}

void NxSettingWriter::decimal(const QString& key, const QString& text, const NxSettingDescription& description)
{
    put(key, "Value", text, description);
}

void NxSettingWriter::flag(const QString& key, bool value, const NxSettingDescription& description)
{
    put(key, "Value", value, description);
}

void NxSettingWriter::text(const QString& key, const QString& value, const NxSettingDescription& description)
{
    put(key, "Value", value, description);
}

void NxSettingWriter::list(const QString& key, const QJsonArray& value, const NxSettingDescription& description)
{
    put(key, "Value", value, description);
}

void NxSettingWriter::reported(const QString& key, const QJsonValue& value, const NxSettingDescription& description)
{
    put(key, "Value_RO", value, description);
}

} // namespace NxConf
