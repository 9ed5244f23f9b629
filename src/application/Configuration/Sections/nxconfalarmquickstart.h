#pragma once

#include "nxdurationunit.h"
#include "nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Alarm quick start: how long, how many alarms at most, campaign name.
class NxConfAlarmQuickstart : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr uint16_t MAX_COUNT = 20000;

    explicit NxConfAlarmQuickstart(QObject* parent = nullptr);
    ~NxConfAlarmQuickstart() override;

    NxConfAlarmQuickstart& operator=(NxConfAlarmQuickstart const& other);

    uint8_t duration() const { return m_duration; }
    NxDurationUnit durationUnit() const { return m_unit; }
    uint16_t maxCount() const { return m_maxCount; }
    QString name() const { return m_name; }

    int setDuration(unsigned char const& duration);
    int setDurationUnit(NxDurationUnit const& unit);
    int setMaxCount(unsigned short const& count);
    int setName(QString const& name);

    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newDuration(uint8_t duration);
    void newDurationUnit(NxConf::NxDurationUnit unit);
    void newMaxCount(uint16_t count);
    void newName(QString name);

private:
    uint8_t m_duration = 1;
    NxDurationUnit m_unit{DURATION_UNIT_MINUTE};
    uint16_t m_maxCount = 100;
    QString m_name{QStringLiteral("ALARM01")};
};

} // namespace NxConf
