#pragma once

#include "Configuration/Sections/nxalarmparameters.h"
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

// The stored text of an alarm slot the instrument does not take: the neutral's DC at 200 ms.
inline QJsonObject refusedSlotText()
{
    NxConf::NxAlarmParameters neutralDc;
    neutralDc.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VDC));
    neutralDc.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_200MS));
    neutralDc.setChannelConfig(NxConf::NxAlarmTarget(NxConf::ALARM_TARGET_N));
    QJsonObject text;
    neutralDc.write(text);
    return text;
}

} // namespace NxTest
