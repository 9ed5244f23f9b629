#pragma once

#include "Monitor/Dashboard/nxmonitordivisiontype.h"
#include "Monitor/Profile/nxtrendscheduletype.h"
#include "Monitor/Profile/nxtrendsetupconfigurationelement.h"
#include "Monitor/Session/nxsessionelement.h"
#include "Monitor/Tools/nxdatapoint.h"
#include "Monitor/Tools/nxjsonlabels.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>

namespace NxMonit {

// Aggregation level of a recorded trend: 0 the campaign's own period, 1 200 ms, 2 to 8 the
// fixed intervals; 9 none, also the count of levels.
enum TrendAggFileType : quint8 {
    TaftIntegrationPeriod = 0,
    Taft200ms = 1,
    Taft3s = 2,
    Taft10s = 3,
    Taft1min = 4,
    Taft90s = 5,
    Taft10min = 6,
    Taft15min = 7,
    Taft2h = 8,
    TaftNone = 9,
};

// Interval of each level in seconds; level 0 takes the campaign's period, level 1 is 200 ms.
inline constexpr int SECONDS_PER_TREND_AGG[TaftNone + 1] = {0, 0, 3, 10, 60, 90, 600, 900, 7200, 0};

// The level serving one report aggregation and how its datapoints group into aggregates.
struct TrendAggregationInfo {
    quint32 aggregationSeconds = 0;
    TrendAggFileType level = TaftNone;
    quint32 ratio = 0;
    quint32 firstDatapoint = 0;
    quint32 numAggregates = 0;
};

// The trend of a recorded campaign: one sub-folder per aggregation level, each with a
// ".trdd" layout descriptor and ".trd" data files of fixed-size datapoints. Loading keeps
// the files open and tables of where every value lies inside a datapoint; the readers seek
// and read one field per value, nothing is cached. Levels above 8 answer as absent ones.
// GUI thread.
class NxSessionTrendElement : public NxSessionElement {
    Q_OBJECT
public:
    static constexpr unsigned tc_c_levels = TaftNone;
    static constexpr unsigned tc_c_meas = 102;
    static constexpr unsigned tc_c_chans = 4;
    static constexpr unsigned tc_c_amms = 5;
    static constexpr unsigned tc_c_harmTypes = 6;
    static constexpr unsigned tc_c_ranks = 128;
    static constexpr unsigned tc_c_hsts = 4;

    explicit NxSessionTrendElement(QObject* parent = nullptr);
    ~NxSessionTrendElement() override;

    using NxSessionElement::GetRangeOfDatapointRange;
    using NxSessionElement::GetValueFromDatapoint;
    using NxSessionElement::MeasIsAvailable;

    DataType GetDataType() const override;
    NxTimeAndOffset GetStartTime() const override;
    NxTimeAndOffset GetEndTime() const override;
    // dir ends with "/".
    bool LoadFromDir(QString const& dir) override;
    // Whether a load reads the data files still open for writing ("~") of a campaign judged
    // cut short, never those of one still being written. Off by default. Those of a campaign
    // whose stop document is on the card are read whatever this says: no writer holds them
    // any more (a file a full card stopped keeps its records under its open name).
    void SetReadsFileOpenAtCut(bool reads) { m_readsFileOpenAtCut = reads; }
    QString GetSearchName() const override;
    void LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                    QJsonObject const& stop) override;
    // One level folder, levelDir ending with "/"; its name gives the level.
    bool LoadASubDirectory(QString const& levelDir) override;

    virtual int GetTaftSeconds_0ForPoint2(TrendAggFileType level) const;
    virtual int GetTrendIntervalSeconds_0For200ms(TrendAggFileType level) const;
    virtual int GetNumDatapoints() const;
    virtual int GetNumDatapoints(TrendAggFileType level) const;
    virtual bool MeasIsAvailable(MeasurementType m, TrendAggFileType level) const;
    virtual bool HarmonicNumIsIncluded(ChanMeas cm, TrendAggFileType level) const;
    virtual double GetValueFromDatapoint(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm,
                                         SampleAvailability& availability) const;
    virtual NxDataPoint GetDatapoint(TrendAggFileType level, unsigned n, ChanMeas cm,
                                     SampleAvailability& availability) const;
    // The datapoints first to last of the level combined into out; with outMinMaxTotal the
    // datapoints' own extremes too.
    virtual void GetRangeOfDatapointRange(ChanMeas const& cm, unsigned first, unsigned last, TrendAggFileType level,
                                          MinMaxAvgType* out, MinMaxAvgType* outMinMaxTotal, bool forceRms) const;
    virtual TrendAggFileType GetTrendOriginalAggregation() const;
    virtual void GetStartAndEndOfZoomLevel(TrendAggFileType level, NxTimeAndOffset& start, NxTimeAndOffset& end,
                                           bool widen) const;
    virtual int GetTrendOriginalAggregationSeconds_0For200ms() const;

    // Report aggregations.
    bool GetTrendAggInfo(unsigned seconds, TrendAggregationInfo& info) const;
    double GetDatapointValueAtAggregation(TrendAggregationInfo const& info, unsigned k, ChanMeas const& cm,
                                          SampleAvailability& availability) const;
    NxDataPoint GetDatapointAtAggregation(TrendAggregationInfo const& info, unsigned k, ChanMeas const& cm,
                                          SampleAvailability& availability) const;
    void SetIfTrendHasTHDN(TrendAggFileType level, unsigned numHarmonics);
    // The loaded level needing the fewest datapoints per aggregate of that many seconds.
    QPair<TrendAggFileType, unsigned> GetTaftAndNumDatapoints(unsigned seconds) const;
    NxTimeAndOffset GetTimeFieldForDatapoint(TrendAggFileType level, unsigned n) const;
    // The end time stamp of the last record of the level recorded: where a campaign cut short
    // before its stop ends. False when no record gives one.
    bool GetLastRecordEnd(NxTimeAndOffset& end) const;

    // Where a value lies: the position inside a datapoint, then the file and byte position.
    bool GetOffsetWithinDatapoint(TrendAggFileType level, ChanMeas cm, AvgMinMaxType amm, quint64& p) const;
    bool GetOffsetAndFilenum(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm, int& fileIndex,
                             quint64& p) const;
    bool GetOffsetWithinDatapointHarmonic(TrendAggFileType level, ChanMeas cm, HarmonicSubType hst, quint64& p) const;
    bool GetOffsetAndFilenumHarmonic(TrendAggFileType level, unsigned n, ChanMeas cm, HarmonicSubType hst,
                                     int& fileIndex, quint64& p) const;
    bool AddToOffset(TrendAggFileType level, unsigned n, int& fileIndex, quint64& p) const;
    HarmonicSubType GetHarmonicType(ChanMeas cm) const;

    // Typed reads at a byte position of file i of the level.
    bool GetFloatFromFile(TrendAggFileType level, int i, quint64 p, float& value) const;
    bool GetTimestampFromFile(TrendAggFileType level, int i, quint64 p, NxTimeAndOffset& time) const;
    bool GetUINT16FromFile(TrendAggFileType level, int i, quint64 p, quint16& value,
                           SampleAvailability& availability) const;
    bool GetUINT32FromFile(TrendAggFileType level, int i, quint64 p, quint32& value,
                           SampleAvailability& availability) const;
    bool GetTimeSpecFromFileNoPreload(TrendAggFileType level, int i, quint64 p, bool round,
                                      NxTimeAndOffset& time) const;

    // Derived values.
    double GetFromDivOf2Percent(TrendAggFileType level, unsigned n, ChanMeas cm,
                                SampleAvailability& availability) const;
    double GetFromUnbIEEE(TrendAggFileType level, unsigned n, MeasurementType m,
                          SampleAvailability& availability) const;
    double GetTHDN(TrendAggFileType level, unsigned n, ChanMeas cm, SampleAvailability& availability) const;
    double GetRecoveredValueOfVSEQZ(TrendAggFileType level, unsigned n, SampleAvailability& availability) const;

    // Loading.
    void DecodeTRDDMap(QJsonObject const& descriptor, TrendAggFileType level);
    void DecodeTRDD_Chans(MeasurementType m, QJsonObject const& object, TrendAggFileType level, AvgMinMaxType amm);
    void DecodeTRDD_AverageMinMax(MeasurementType m, QJsonObject const& object, TrendAggFileType level);
    void DecodeTRDD_PowerChans(MeasurementType m, QJsonObject const& object, TrendAggFileType level);
    void DecodeTRDD_1Measure(MeasurementType m, QJsonObject const& object, TrendAggFileType level);
    void DecodeTRDD_U2(MeasurementType m, QJsonObject const& object, TrendAggFileType level);
    void DecodeTRDD_UTCGroup(MeasurementType m, QJsonObject const& object, TrendAggFileType level);
    void DecodeTRDD_Disturbance(MeasurementType m, QJsonObject const& object, TrendAggFileType level);
    void DecodeTRDD_HarmonicAnglesHARMS(MeasurementType m, QJsonObject const& object, TrendAggFileType level,
                                        bool interharmonic);
    bool GetInitialDataFromTRDFiles(QString const& levelDir, TrendAggFileType level);
    void LeaveOutRecordsBeforeStart(TrendAggFileType level);
    quint64 GetNumBytesPerDatapoint(QFile* file, TrendAggFileType level);
    void UpdateRecordingProfilesAndDerivedDataFromTrend();

    void setTypeMonitored(MeasurementType m);
    bool checkTypeMonitored(NxMonitorDivisionType division) const;

    NxTrendScheduleType const& GetSchedule() const { return m_schedule; }
    bool IsLevelLoaded(TrendAggFileType level) const { return level < tc_c_levels && m_levelLoaded[level]; }

private:
    // About 1 MB: one allocation per element, every entry -1 until a descriptor names it.
    struct OffsetTables {
        qint64 offsets[tc_c_levels][tc_c_meas][tc_c_chans][tc_c_amms];
        qint64 harmonic[tc_c_levels][tc_c_harmTypes][tc_c_chans][tc_c_ranks][tc_c_hsts];
    };

    bool readBytes(TrendAggFileType level, int i, quint64 p, unsigned char* out, qint64 length, qint64& actual) const;
    // A field of `bytes` bytes at p inside the level's datapoint.
    bool fieldFits(TrendAggFileType level, quint64 p, quint64 bytes) const;
    bool locatedFloat(TrendAggFileType level, unsigned n, ChanMeas cm, AvgMinMaxType amm, float& value) const;
    void closeDataFiles(TrendAggFileType level);

    NxTrendScheduleType m_schedule;
    NxTrendSetupConfigurationElement m_setupConfig[tc_c_levels];
    bool m_levelLoaded[tc_c_levels] = {};
    TrendAggFileType m_originalAggregation = TaftNone;
    qint32 m_numDatapoints[tc_c_levels] = {};
    // Records at the head of the level's files that end by the campaign's start: not its own.
    qint32 m_leftOut[tc_c_levels] = {};
    QVector<qint32> m_numDatapointsPerFile[tc_c_levels];
    NxTimeAndOffset m_firstTime[tc_c_levels];
    quint64 m_numBytesPerDatapoint[tc_c_levels];
    quint64 m_payloadOffset[tc_c_levels] = {};
    quint64 m_payloadOffsetFieldPos[tc_c_levels] = {};
    quint64 m_payloadSizeFieldPos[tc_c_levels] = {};
    quint64 m_headerSize[tc_c_levels] = {};
    quint64 m_footerSize[tc_c_levels] = {};
    QList<QFile*> m_dataFiles[tc_c_levels];
    bool m_readsFileOpenAtCut = false;
    bool m_stopRead = false; // the campaign's stop document, read by the last load
    std::unique_ptr<OffsetTables> m_tables;
    TrendAggFileType m_currentLevel = TaftNone;
    quint8 m_typesMonitored = 0;
    // THD-N of 131, 132, 130, 133, 134.
    bool m_hasTHDN[5] = {};
    qint32 m_numHarmonicsForTHDN = 25;
    // Ranks 1 to 127 after the DC slot, one more for an interharmonic's fundamental.
    mutable double m_thdBuffer[tc_c_ranks + 1] = {};
};

} // namespace NxMonit
