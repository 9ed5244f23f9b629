#pragma once

#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace NxTest {

// A monitoring profile document as the pool writes it, from a default configuration
// changed by change (when given).
template <typename Change> QByteArray monitorProfile(Change&& change)
{
    NxConf::NxConfigurationWithoutMonitorMgnt conf;
    change(conf);
    QJsonObject root;
    NxConf::NxConfMonitorSerializer().write(&conf, root);
    return QJsonDocument(root).toJson();
}

inline QByteArray monitorProfile()
{
    return monitorProfile([](NxConf::NxConfigurationWithoutMonitorMgnt&) {});
}

} // namespace NxTest
