#pragma once

#include "Configuration/Sections/nxconfprogrec.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxtrendnumbertype.h"

#include <cstdint>

namespace NxConf {

// Programmed trend campaign: the aggregation period (which also chooses the raw trend
// frames linked to the recording) and which of the four trend set-ups is recorded.
class NxConfProgTrend : public NxConfProgRec {
    Q_OBJECT
public:
    // Key of this programme in the shutdown status, to restart it after a power-off.
    static constexpr const char* SHUTDOWN_STATUS_KEY = "TrendProgRec";

    explicit NxConfProgTrend(QObject* parent = nullptr);
    ~NxConfProgTrend() override;

    NxConfProgTrend& operator=(NxConfProgTrend const& other);

    AggregationPeriod getAggregationPeriod() const { return m_period; }
    // 2 outside 1..19 (nothing stored); emits on every accepted call.
    int setAggregationPeriod(AggregationPeriod period);
    int setAggregationPeriod(QString const& text);
    // Bit k: raw frame type 8 + k is linked.
    uint16_t getListFrame() const { return m_listFrame; }
    NxTrendNumberType::Enum getTrendConfigurationId() const { return m_trendId; }
    // "Trend started" is announced but never stored; 2 outside 0..4.
    int setTrendConfigurationId(NxTrendNumberType::Enum id);
    int setTrendConfigurationId(QString const& text);

    static uint16_t frameMask(int period);

    int _read(QJsonObject const& json) override;
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    int readIntegrationPeriod(QJsonObject const& json);
    void writeIntegrationPeriod(QJsonObject& json) const;
    int readNumberTrend(QJsonObject const& json);
    void writeNumberTrend(QJsonObject& json) const;

signals:
    void newIntegrationPeriod(NxConf::AggregationPeriod period);
    void newNumberTrend(NxConf::NxTrendNumberType::Enum id);

private:
    AggregationPeriod m_period = AGGREGATION_200MS;
    NxTrendNumberType::Enum m_trendId = NxTrendNumberType::TREND_1;
    uint16_t m_listFrame = 0xFE;
};

} // namespace NxConf
