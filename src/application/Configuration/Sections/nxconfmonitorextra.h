#pragma once

#include <QJsonObject>
#include <QObject>

namespace NxConf {

// Extra monitoring settings, kept as one JSON object.
class NxConfMonitorExtra : public QObject {
    Q_OBJECT
public:
    explicit NxConfMonitorExtra(QObject* parent = nullptr);
    ~NxConfMonitorExtra() override;

    NxConfMonitorExtra& operator=(NxConfMonitorExtra const& other);

    QJsonObject object() const { return m_object; }
    void setObject(QJsonObject const& object) { m_object = object; }

private:
    QJsonObject m_object;
};

} // namespace NxConf
