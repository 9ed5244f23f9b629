#pragma once

#include "Campaign/Trend/nxcampaigntrend.h"
#include "Campaign/nxcampaignextractor.h"
#include "Configuration/Trend/nxframetrend.h"
#include "ConfigurationEnums/nxaggregationperiod.h"

#include <QString>
#include <QVector>

namespace NxCamp {

// One run of records to read: from a record of a data file of the recorded period.
struct NxTrendPayloadDesc {
    int fileIndex = 0;
    unsigned int firstPayload = 0;
    unsigned int payloadCount = 0;
};

// The points of one recorded-curve page of a trend campaign: one measure, from a start
// time, at a displayed period that is recorded or folded from a shorter recorded one.
// Consecutive records of a run are read together, up to a bounded number of bytes a request
// (one hand-over to the storage thread for each such read), and folded one by one into their
// point, each judged as if it had been read alone.
class NxCampaignExtractorTrend : public NxCampaignExtractor {
    Q_OBJECT
public:
    // Bytes a read asks for at most; at least one record is read whatever the bound.
    static constexpr unsigned int BATCH_BYTES = 64 * 1024;

    explicit NxCampaignExtractorTrend(unsigned int batchBytes = BATCH_BYTES);
    ~NxCampaignExtractorTrend() override;

    // start in ns since the epoch (UTC), period the displayed one (1..19). False when
    // refused or when nothing can be planned.
    bool getTrendData(NxCampaign* campaign, NxMeasureStruct measure, unsigned long long start, unsigned int points,
                      NxConf::AggregationPeriod period);
    // data()[point][channel][value].
    QVector<QVector<QVector<float>>>& data() { return m_data; }
    unsigned int pointRatio() const { return m_pointRatio; }
    unsigned long long startTime() const { return m_startTime; }

    void clearExtractedData() override;
    void removeFileReader(unsigned int index, bool openNext) override;
    NxReadIterator manageFileOpen(NxFileReader* reader) override;
    NxReadIterator manageFileRead(NxFileReader* reader) override;

private:
    NxCampaignTrend* trend() const;
    NxTrdFileDesc* fileOf(NxTrendPayloadDesc const& run) const;
    bool plan(NxCampaignTrend* campaign, unsigned long long start, unsigned int points, NxConf::AggregationPeriod period);
    NxReadIterator fail(NxFileReader* reader);
    // Folds the record into its point; false when the record does not hold the measure.
    bool fold(QByteArray const& record);
    NxReadIterator nextRecord(NxFileReader* reader);
    // The read of the run's records from recordInFile on.
    NxReadIterator batchFrom(NxFileReader* reader, NxTrendPayloadDesc const& run, NxTrdFileDesc const& file);

    QVector<QVector<QVector<float>>> m_data;
    NxConf::AggregationPeriod m_recordPeriod = NxConf::AGGREGATION_NONE;
    NxMeasureStruct m_measure;
    unsigned long long m_startTime = 0;
    unsigned int m_pointCount = 0;
    unsigned int m_pointRatio = 1;
    QVector<NxTrendPayloadDesc> m_payloadDescList;
    unsigned int m_payloadSize = 0;
    unsigned int m_recordInFile = 0;
    // Records of the read under way, from recordInFile on.
    unsigned int m_batchRecords = 1;
    unsigned long long m_batchBytes;
    unsigned int m_recordsRead = 0;
    unsigned int m_pointFill = 1;
    NxTools::NxTrend::NxFrameTrend m_frameTrend;
    QString m_trddPath;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
