#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QtGlobal>

namespace NxMonit {

// The user profiles of the instrument that recorded a campaign ("ProfileConfiguration" of
// its identity document): the one in use and their names.
class NxProfileConfiguration {
public:
    // Names are appended: the list is not cleared first.
    void LoadFromJSON(QJsonObject const& profiles);

    qint32 currentProfile = 0;
    QStringList profileNames;
};

} // namespace NxMonit
