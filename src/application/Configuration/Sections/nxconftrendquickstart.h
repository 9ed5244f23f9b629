#pragma once

#include "nxaggregationperiod.h"
#include "nxdurationunit.h"
#include "nxobjectserializer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Trend quick start: how long, which of the four trend set-ups (1..4), the aggregation
// period and the campaign name.
class NxConfTrendQuickstart : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfTrendQuickstart(QObject* parent = nullptr);
    ~NxConfTrendQuickstart() override;

    NxConfTrendQuickstart& operator=(NxConfTrendQuickstart const& other);

    uint8_t duration() const { return m_duration; }
    NxDurationUnit durationUnit() const { return m_unit; }
    uint8_t configUsed() const { return m_configUsed; }
    NxAggregationPeriod aggregationPeriod() const { return m_period; }
    QString name() const { return m_name; }

    int setDuration(unsigned char const& duration);
    int setDurationUnit(NxDurationUnit const& unit);
    int setConfigUsed(unsigned char const& config);
    int setAggregationPeriod(NxAggregationPeriod const& period);
    int setName(QString const& name);

    // A value of the document that a setter refuses fails the whole reading with 2.
    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newDuration(uint8_t duration);
    void newDurationUnit(NxConf::NxDurationUnit unit);
    void newConfigUsed(uint8_t config);
    void newAggregationPeriod(NxConf::NxAggregationPeriod period);
    void newName(QString name);

private:
    uint8_t m_duration = 1;
    NxDurationUnit m_unit{DURATION_UNIT_MINUTE};
    uint8_t m_configUsed = 1;
    NxAggregationPeriod m_period{AGGREGATION_3S};
    QString m_name{QStringLiteral("TREND01")};
};

} // namespace NxConf
