#pragma once

#include <QJsonObject>
#include <QString>

namespace NxMonit {

// The title of a monitoring campaign, from its "MonitorConfiguration" object.
class NxMonitoringName {
public:
    NxMonitoringName();
    ~NxMonitoringName();

    void Init();
    // "Title" → "Value" when it is a text; otherwise the title stays.
    void LoadFromJSON(QJsonObject const& monitorConfiguration);

    QString title;
};

} // namespace NxMonit
