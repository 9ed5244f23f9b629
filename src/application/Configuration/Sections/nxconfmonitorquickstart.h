#pragma once

#include <QObject>

namespace NxConf {

// Monitoring quick start.
class NxConfMonitorQuickStart : public QObject {
    Q_OBJECT
public:
    explicit NxConfMonitorQuickStart(QObject* parent = nullptr);
    ~NxConfMonitorQuickStart() override;

    NxConfMonitorQuickStart& operator=(NxConfMonitorQuickStart const& other);
};

} // namespace NxConf
