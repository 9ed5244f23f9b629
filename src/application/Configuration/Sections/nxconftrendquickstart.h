#pragma once

#include "Configuration/Sections/nxconfquickstartbase.h"
#include "ConfigurationEnums/nxaggregationperiod.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>

namespace NxConf {

// Trend quick start: how long, which of the four trend set-ups (1..4), the aggregation
// period and the campaign name.
class NxConfTrendQuickstart : public NxConfQuickstartBase {
    Q_OBJECT
public:
    explicit NxConfTrendQuickstart(QObject* parent = nullptr);
    ~NxConfTrendQuickstart() override;

    NxConfTrendQuickstart& operator=(NxConfTrendQuickstart const& other);

    uint8_t configUsed() const { return m_configUsed; }
    NxAggregationPeriod aggregationPeriod() const { return m_period; }

    int setConfigUsed(unsigned char const& config);
    int setAggregationPeriod(NxAggregationPeriod const& period);

    // A value of the document that a setter refuses fails the whole reading with 2.
    int _read(QJsonObject const& json);
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

signals:
    void newConfigUsed(uint8_t config);
    void newAggregationPeriod(NxConf::NxAggregationPeriod period);

private:
    uint8_t m_configUsed = 1;
    NxAggregationPeriod m_period{AGGREGATION_3S};
};

} // namespace NxConf
