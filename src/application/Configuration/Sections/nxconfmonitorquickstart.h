/*
 * Adds the profile file name, with its own change signal, to the duration and campaign name kept
 * by the base class, and gives all of them a JSON form.
 */
#pragma once

#include "Configuration/Sections/nxconfquickstartbase.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Monitoring quick start: the profile used, how long, campaign name.
class NxConfMonitorQuickStart : public NxConfQuickstartBase {
    Q_OBJECT
public:
    explicit NxConfMonitorQuickStart(QObject* parent = nullptr);
    ~NxConfMonitorQuickStart() override;

    NxConfMonitorQuickStart& operator=(NxConfMonitorQuickStart const& other);

    QString configFilename() const { return m_configFilename; }
    // Refuses a name that fails the profile name check with INVALID and keeps the old one.
    int setConfigFilename(QString const& name);

    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newConfigFilename(QString const& name);

private:
    QString m_configFilename{QStringLiteral("EN50160_LV")};
};

} // namespace NxConf
