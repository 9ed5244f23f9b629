#pragma once

#include "nxdurationunit.h"
#include "nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Monitoring quick start: the profile used, how long, campaign name.
class NxConfMonitorQuickStart : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfMonitorQuickStart(QObject* parent = nullptr);
    ~NxConfMonitorQuickStart() override;

    NxConfMonitorQuickStart& operator=(NxConfMonitorQuickStart const& other);

    uint8_t duration() const { return m_duration; }
    NxDurationUnit durationUnit() const { return m_unit; }
    QString name() const { return m_name; }
    QString configFilename() const { return m_configFilename; }

    int setDuration(unsigned char duration);
    int setDurationUnit(NxDurationUnit const& unit);
    int setName(QString const& name);
    int setConfigFilename(QString const& name);

    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newDuration(uint8_t duration);
    void newDurationUnit(NxConf::NxDurationUnit unit);
    void newName(QString const& name);
    void newConfigFilename(QString const& name);

private:
    uint8_t m_duration = 1;
    NxDurationUnit m_unit{DURATION_UNIT_MINUTE};
    QString m_name{QStringLiteral("MONIT01")};
    QString m_configFilename{QStringLiteral("EN50160_LV")};
};

} // namespace NxConf
