#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace NxTest {

// The document a section writes.
template <typename Section> QJsonObject written(const Section& section)
{
    QJsonObject json;
    section.write(json);
    return json;
}

// The document with one setting's "Value" replaced.
inline QJsonObject withValue(QJsonObject json, const QString& key, const QJsonValue& value)
{
    QJsonObject setting = json.value(key).toObject();
    setting.insert(QStringLiteral("Value"), value);
    json.insert(key, setting);
    return json;
}

} // namespace NxTest
