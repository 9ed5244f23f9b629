#pragma once

#include "Campaign/nxcampaign.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconftrend.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxenergyunit.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxtrendnumbertype.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <memory>

namespace NxCamp {

// One measure recorded by a trend campaign, with its campaign-wide extremes per channel.
struct NxMeasureStruct {
    NxConf::NxGlobalType type{NxConf::GlobalType(0)};
    QString name;
    NxConf::NxHarmRatiosRef harmRatiosRef{NxConf::HARM_RATIOS_REF_FUNDAMENTAL};
    // Position of the rank among the ranks recorded for its harmonic family.
    unsigned char harmonicIndex = 0;
    float min[4] = {0, 0, 0, 0};
    float max[4] = {0, 0, 0, 0};
    Nx::NxTimeSpec minUtc[4] = {};
    Nx::NxTimeSpec maxUtc[4] = {};
};

struct NxJsonFileDesc {
    QString path;
    QJsonObject json;
};

// The extremes file of a campaign.
struct NxTreFileDesc {
    QString path;
    unsigned long long fileSize = 0;
    unsigned int payloadSize = 0;
    unsigned int payloadNumber = 0;
};

// One data file of a period folder; times in ns since the epoch, floored to 200 ms.
struct NxTrdFileDesc {
    QString path;
    unsigned long long fileSize = 0;
    unsigned long long firstTime = 0;
    unsigned long long lastTime = 0;
    unsigned int payloadSize = 0;
    unsigned int payloadCount = 0;
};

// One aggregation-period folder: its layout descriptor and its data files by number - 1.
struct NxTrendFolderDesc {
    NxConf::AggregationPeriod period = NxConf::AGGREGATION_NONE;
    NxJsonFileDesc trddFileDesc;
    QVector<NxTrdFileDesc> trdFileDescList;
};

// A trend campaign found on a medium: its files, the settings it was recorded with, its
// measures with their extremes, and its period folders with their data files.
class NxCampaignTrend : public NxCampaign {
    Q_OBJECT
public:
    NxCampaignTrend();
    ~NxCampaignTrend() override;

    // Duration of a period in ns, 0 outside 1..19.
    static unsigned long long periodDuration(int period);
    // Period of a period folder's name, AGGREGATION_NONE when the name is none.
    static NxConf::AggregationPeriod periodOfFolder(QString const& name);

    QString startTrsFilePath() const { return m_startTrsFilePath; }
    int setStartTrsFilePath(QString const& path);
    QString stopTrsFilePath() const { return m_stopTrsFilePath; }
    int setStopTrsFilePath(QString const& path);
    QString trupFilePath() const { return m_trupFilePath; }
    int setTrupFilePath(QString const& path);
    int setTreFilePath(QString const& path);
    int setTredFilePath(QString const& path);
    QJsonObject tredJsonObject() const { return m_trendFileDesc.json; }
    int setTredJsonObject(QJsonObject const& json);
    NxTreFileDesc& treFileDesc() { return m_treFileDesc; }
    NxJsonFileDesc& trendFileDesc() { return m_trendFileDesc; }

    NxConf::NxDistributionSystem distributionSystem() const { return m_distribution; }
    int setDistributionSystem(NxConf::NxDistributionSystem const& system);
    // Never null: the recorded ratios, the section's defaults until read.
    NxConf::NxConfSensorsRatios* sensorRatios() const { return m_sensorRatios.get(); }
    int setSensorRatios(NxConf::NxConfSensorsRatios const& ratios);
    NxConf::NxHarmRatiosRef harmRatioRef() const { return m_harmRatioRef; }
    int setHarmRatioRef(NxConf::NxHarmRatiosRef const& reference);
    NxConf::AggregationPeriod period() const { return m_period; }
    int setPeriod(NxConf::AggregationPeriod const& period);
    NxConf::NxTrendNumberType::Enum confNumber() const { return m_confNumber; }
    int setConfNumber(NxConf::NxTrendNumberType::Enum const& number);
    int setConfTrend1(NxConf::NxConfTrend const& configuration);
    int setConfTrend2(NxConf::NxConfTrend const& configuration);
    int setConfTrend3(NxConf::NxConfTrend const& configuration);
    int setConfTrend4(NxConf::NxConfTrend const& configuration);
    NxConf::NxEnergyUnit energyUnit() const { return m_energyUnit; }
    int setEnergyUnit(NxConf::NxEnergyUnit const& unit);
    QVector<NxTrendFolderDesc>& getTrendFolderDescList() { return m_trendFolderDescList; }

    // The measure list, built on first use from the configuration the campaign used; the
    // campaign keeps the structures. Empty for a configuration number outside 0..3.
    QVector<NxMeasureStruct*> measureVector();
    int getMeasureCount();
    // Null outside 0..count - 1.
    NxMeasureStruct* getMeasure(int index);

    int addTrddFilePath(NxConf::AggregationPeriod period, QString const& path);
    int addTrdFilePath(NxConf::AggregationPeriod period, int number, QString const& path);
    NxTrendFolderDesc* getTrendFolderDescFromPeriod(NxConf::AggregationPeriod period);
    QVector<NxTrdFileDesc>* getTrdFileDescList(NxConf::AggregationPeriod period);
    NxJsonFileDesc* getTrddFileDesc(NxConf::AggregationPeriod period);
    NxJsonFileDesc* getTrddFileDescFromPath(QString const& path);
    NxTrdFileDesc* getTrdFileDescFromPath(QString const& path);
    NxTrendFolderDesc* getTrendFolderDescFromTrdPath(QString const& path);
    NxJsonFileDesc* getTrddFileDescFromTrdPath(QString const& path);

    // The recorded period whose files feed a displayed period.
    NxConf::AggregationPeriod getPeriodFromRecord(NxConf::AggregationPeriod displayed) const;
    // Periods that can be displayed: each folder's, then those derived from it that the
    // campaign's duration covers (a period may appear twice).
    QVector<NxConf::AggregationPeriod> getAvailablePeriods() const;
    // Points of a displayed period over the whole campaign.
    unsigned int getPayloadCount(NxConf::AggregationPeriod displayed) const;

public slots:
    void checkPropertyFilesPath() override;
    void checkDataFilesPath() override;
    void flushData() override;

private:
    NxConf::NxConfTrend const* selectedConfiguration() const;
    void buildMeasures();
    NxTrendFolderDesc& folderOf(NxConf::AggregationPeriod period);

    QString m_startTrsFilePath;
    QString m_stopTrsFilePath;
    QString m_trupFilePath;
    NxConf::NxDistributionSystem m_distribution{NxConf::DISTRIBUTION_3P_5W};
    std::unique_ptr<NxConf::NxConfSensorsRatios> m_sensorRatios;
    NxConf::NxHarmRatiosRef m_harmRatioRef{NxConf::HARM_RATIOS_REF_FUNDAMENTAL};
    NxConf::AggregationPeriod m_period = NxConf::AGGREGATION_200MS;
    NxConf::NxTrendNumberType::Enum m_confNumber = NxConf::NxTrendNumberType::TREND_1;
    NxConf::NxConfTrend m_confTrend1;
    NxConf::NxConfTrend m_confTrend2;
    NxConf::NxConfTrend m_confTrend3;
    NxConf::NxConfTrend m_confTrend4;
    NxConf::NxEnergyUnit m_energyUnit{NxConf::ENERGY_UNIT_WH};
    QVector<NxMeasureStruct*> m_measures;
    QVector<NxTrendFolderDesc> m_trendFolderDescList;
    NxTreFileDesc m_treFileDesc;
    NxJsonFileDesc m_trendFileDesc;
};

} // namespace NxCamp
