#pragma once

#include "Common/nxobjectserializer.h"
#include "ConfigurationEnums/nxdurationunit.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// What every quick start holds: how long the recording runs (1..99 minutes, hours or
// days) and its campaign name. Setters answer 0 or 2 and emit only on a change.
class NxConfQuickstartBase : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    ~NxConfQuickstartBase() override;

    uint8_t duration() const { return m_duration; }
    NxDurationUnit durationUnit() const { return m_unit; }
    QString name() const { return m_name; }

    int setDuration(unsigned char const& duration);
    int setDurationUnit(NxDurationUnit const& unit);
    int setName(QString const& name);

signals:
    void newDuration(uint8_t duration);
    void newDurationUnit(NxConf::NxDurationUnit unit);
    void newName(QString name);

protected:
    NxConfQuickstartBase(QString const& defaultName, QObject* parent);
    // The fields as they are, without setters or signals (copy constructors).
    void copyFields(NxConfQuickstartBase const& other);
    // Duration and unit through the setters (assignment).
    void assignDuration(NxConfQuickstartBase const& other);

private:
    uint8_t m_duration = 1;
    NxDurationUnit m_unit{DURATION_UNIT_MINUTE};
    QString m_name;
};

} // namespace NxConf
