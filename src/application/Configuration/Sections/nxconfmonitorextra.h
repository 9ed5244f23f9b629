#pragma once

#include "Common/nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>

namespace NxConf {

// Extra monitoring parameters: one JSON object kept and written back unchanged.
class NxConfMonitorExtra : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfMonitorExtra(QObject* parent = nullptr);
    ~NxConfMonitorExtra() override;

    NxConfMonitorExtra& operator=(NxConfMonitorExtra const& other);

    // Replaces the held object; never refuses.
    int read(QJsonObject const& json) override;
    // Replaces json by the held object (its previous keys are not kept).
    void write(QJsonObject& json) const override;

    QJsonObject object() const { return m_object; }
    void setObject(QJsonObject const& object) { m_object = object; }

private:
    QJsonObject m_object;
};

} // namespace NxConf
