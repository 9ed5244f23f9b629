#pragma once

#include <QJsonObject>
#include <QString>

namespace NxTools::NxBinaryFiles {

// One field of a header or footer in a JSON layout descriptor: "Name", "Format" and
// "Offset" from the start of the part.
inline QJsonObject layoutEntry(QString const& name, QString const& format, int offset)
{
    return QJsonObject{
        {QStringLiteral("Name"), name}, {QStringLiteral("Format"), format}, {QStringLiteral("Offset"), offset}};
}

// The entry stored under its own name.
inline void addLayoutEntry(QJsonObject& target, QString const& name, QString const& format, int offset)
{
    target.insert(name, layoutEntry(name, format, offset));
}

} // namespace NxTools::NxBinaryFiles
