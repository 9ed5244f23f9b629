#pragma once

#include "nxconfprogrec.h"

#include <QString>

namespace NxConf {

// Programmed monitoring campaign and the configuration file it runs.
class NxConfProgMonitor : public NxConfProgRec {
    Q_OBJECT
public:
    explicit NxConfProgMonitor(QObject* parent = nullptr);
    ~NxConfProgMonitor() override;

    virtual NxConfProgMonitor& operator=(NxConfProgMonitor const& other);

    QString configFileName() const { return m_configFileName; }
    void setConfigFileName(QString const& name) { m_configFileName = name; }

private:
    QString m_configFileName;
};

} // namespace NxConf
