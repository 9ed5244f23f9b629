#include "Campaign/Trend/nxcampaigntrend.h"

#include "Configuration/Trend/nxtoolsmeastrend.h"

namespace NxCamp {

namespace {

// Durations of the aggregation periods 1..19, in seconds (period 1 is 200 ms).
const unsigned long long tc_c_trendPeriodNs[] = {0ULL,
                                                 200000000ULL,
                                                 1000000000ULL,
                                                 3000000000ULL,
                                                 5000000000ULL,
                                                 10000000000ULL,
                                                 20000000000ULL,
                                                 30000000000ULL,
                                                 60000000000ULL,
                                                 120000000000ULL,
                                                 180000000000ULL,
                                                 240000000000ULL,
                                                 300000000000ULL,
                                                 600000000000ULL,
                                                 720000000000ULL,
                                                 900000000000ULL,
                                                 1200000000000ULL,
                                                 1800000000000ULL,
                                                 3600000000000ULL,
                                                 7200000000000ULL};
constexpr int tc_c_trendLastPeriod = 19;

bool isHarmonicFamily(int type)
{
    return type >= NxConf::GT_A_h && type <= NxConf::GT_V_ih;
}

} // namespace

NxCampaignTrend::NxCampaignTrend() : m_sensorRatios(std::make_unique<NxConf::NxConfSensorsRatios>(nullptr)) {}

NxCampaignTrend::~NxCampaignTrend()
{
    flushData();
}

unsigned long long NxCampaignTrend::periodDuration(int period)
{
    return period >= 1 && period <= tc_c_trendLastPeriod ? tc_c_trendPeriodNs[period] : 0;
}

NxConf::AggregationPeriod NxCampaignTrend::periodOfFolder(QString const& name)
{
    for (int p = 1; p <= tc_c_trendLastPeriod; ++p) {
        if (NxConf::NxAggregationPeriod(NxConf::AggregationPeriod(p)).toText() == name)
            return NxConf::AggregationPeriod(p);
    }
    return NxConf::AGGREGATION_NONE;
}

int NxCampaignTrend::setStartTrsFilePath(QString const& path)
{
    m_startTrsFilePath = path;
    return 0;
}

int NxCampaignTrend::setStopTrsFilePath(QString const& path)
{
    m_stopTrsFilePath = path;
    return 0;
}

int NxCampaignTrend::setTrupFilePath(QString const& path)
{
    m_trupFilePath = path;
    return 0;
}

int NxCampaignTrend::setTreFilePath(QString const& path)
{
    m_treFileDesc.path = path;
    return 0;
}

int NxCampaignTrend::setTredFilePath(QString const& path)
{
    m_trendFileDesc.path = path;
    return 0;
}

int NxCampaignTrend::setTredJsonObject(QJsonObject const& json)
{
    m_trendFileDesc.json = json;
    return 0;
}

int NxCampaignTrend::setDistributionSystem(NxConf::NxDistributionSystem const& system)
{
    m_distribution = system;
    return 0;
}

int NxCampaignTrend::setSensorRatios(NxConf::NxConfSensorsRatios const& ratios)
{
    *m_sensorRatios = ratios;
    return 0;
}

int NxCampaignTrend::setHarmRatioRef(NxConf::NxHarmRatiosRef const& reference)
{
    m_harmRatioRef = reference;
    return 0;
}

int NxCampaignTrend::setPeriod(NxConf::AggregationPeriod const& period)
{
    m_period = period;
    return 0;
}

int NxCampaignTrend::setConfNumber(NxConf::NxTrendNumberType::Enum const& number)
{
    m_confNumber = number;
    return 0;
}

int NxCampaignTrend::setConfTrend1(NxConf::NxConfTrend const& configuration)
{
    m_confTrend1 = configuration;
    return 0;
}

int NxCampaignTrend::setConfTrend2(NxConf::NxConfTrend const& configuration)
{
    m_confTrend2 = configuration;
    return 0;
}

int NxCampaignTrend::setConfTrend3(NxConf::NxConfTrend const& configuration)
{
    m_confTrend3 = configuration;
    return 0;
}

int NxCampaignTrend::setConfTrend4(NxConf::NxConfTrend const& configuration)
{
    m_confTrend4 = configuration;
    return 0;
}

int NxCampaignTrend::setEnergyUnit(NxConf::NxEnergyUnit const& unit)
{
    m_energyUnit = unit;
    return 0;
}

NxConf::NxConfTrend const* NxCampaignTrend::selectedConfiguration() const
{
    switch (m_confNumber) {
    case NxConf::NxTrendNumberType::TREND_1:
        return &m_confTrend1;
    case NxConf::NxTrendNumberType::TREND_2:
        return &m_confTrend2;
    case NxConf::NxTrendNumberType::TREND_3:
        return &m_confTrend3;
    case NxConf::NxTrendNumberType::TREND_4:
        return &m_confTrend4;
    default:
        // A state file naming no set-up of the four: nothing is known of its measures.
        return nullptr;
    }
}

void NxCampaignTrend::buildMeasures()
{
    if (!m_measures.isEmpty())
        return;
    NxConf::NxConfTrend const* configuration = selectedConfiguration();
    if (configuration == nullptr)
        return;
    NxTools::NxTrend::NxToolsMeasTrend const* table = NxTools::NxTrend::NxToolsMeasTrend::GetInstance();
    for (int g = NxConf::GT_Hz; g <= NxConf::GT_UBINX; ++g) {
        const NxConf::NxGlobalType type{NxConf::GlobalType(g)};
        if (!configuration->getSelectedMeas(type))
            continue;
        const QString family = table->getName(type, 0);
        if (!isHarmonicFamily(g)) {
            auto* m = new NxMeasureStruct;
            m->type = type;
            m->name = family;
            m->harmRatiosRef = NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_FUNDAMENTAL);
            m_measures.append(m);
            continue;
        }
        const unsigned first = configuration->getFirstHarmonic(type);
        const unsigned last = configuration->getLastHarmonic(type);
        const bool oddOnly = configuration->getOddHarmonicsOnly(type);
        unsigned char index = 0;
        for (unsigned rank = first; rank <= last && rank <= 0xFF; ++rank) {
            if (oddOnly && rank % 2 == 0)
                continue;
            auto* m = new NxMeasureStruct;
            m->type = type;
            m->name = family + QStringLiteral("%1").arg(rank, 2, 10, QLatin1Char('0'));
            m->harmRatiosRef = m_harmRatioRef;
            m->harmonicIndex = index++;
            m_measures.append(m);
        }
    }
}

QVector<NxMeasureStruct*> NxCampaignTrend::measureVector()
{
    buildMeasures();
    return m_measures;
}

int NxCampaignTrend::getMeasureCount()
{
    buildMeasures();
    return m_measures.size();
}

NxMeasureStruct* NxCampaignTrend::getMeasure(int index)
{
    buildMeasures();
    return index >= 0 && index < m_measures.size() ? m_measures.at(index) : nullptr;
}

NxTrendFolderDesc& NxCampaignTrend::folderOf(NxConf::AggregationPeriod period)
{
    if (m_trendFolderDescList.size() < int(period))
        m_trendFolderDescList.resize(int(period));
    NxTrendFolderDesc& folder = m_trendFolderDescList[int(period) - 1];
    folder.period = period;
    return folder;
}

int NxCampaignTrend::addTrddFilePath(NxConf::AggregationPeriod period, QString const& path)
{
    if (periodDuration(period) == 0)
        return 0;
    folderOf(period).trddFileDesc.path = path;
    return 0;
}

int NxCampaignTrend::addTrdFilePath(NxConf::AggregationPeriod period, int number, QString const& path)
{
    if (periodDuration(period) == 0)
        return 0;
    NxTrendFolderDesc& folder = folderOf(period);
    if (number <= 0)
        return 0;
    if (folder.trdFileDescList.size() < number)
        folder.trdFileDescList.resize(number);
    folder.trdFileDescList[number - 1].path = path;
    return 0;
}

NxTrendFolderDesc* NxCampaignTrend::getTrendFolderDescFromPeriod(NxConf::AggregationPeriod period)
{
    for (NxTrendFolderDesc& folder : m_trendFolderDescList) {
        if (folder.period == period)
            return &folder;
    }
    return nullptr;
}

QVector<NxTrdFileDesc>* NxCampaignTrend::getTrdFileDescList(NxConf::AggregationPeriod period)
{
    NxTrendFolderDesc* folder = getTrendFolderDescFromPeriod(period);
    return folder ? &folder->trdFileDescList : nullptr;
}

NxJsonFileDesc* NxCampaignTrend::getTrddFileDesc(NxConf::AggregationPeriod period)
{
    NxTrendFolderDesc* folder = getTrendFolderDescFromPeriod(period);
    return folder ? &folder->trddFileDesc : nullptr;
}

NxJsonFileDesc* NxCampaignTrend::getTrddFileDescFromPath(QString const& path)
{
    for (NxTrendFolderDesc& folder : m_trendFolderDescList) {
        if (folder.trddFileDesc.path == path)
            return &folder.trddFileDesc;
    }
    return nullptr;
}

NxTrdFileDesc* NxCampaignTrend::getTrdFileDescFromPath(QString const& path)
{
    for (NxTrendFolderDesc& folder : m_trendFolderDescList) {
        for (NxTrdFileDesc& file : folder.trdFileDescList) {
            if (file.path == path)
                return &file;
        }
    }
    return nullptr;
}

NxTrendFolderDesc* NxCampaignTrend::getTrendFolderDescFromTrdPath(QString const& path)
{
    NxTrendFolderDesc* found = nullptr;
    for (NxTrendFolderDesc& folder : m_trendFolderDescList) {
        for (NxTrdFileDesc const& file : qAsConst(folder.trdFileDescList)) {
            if (file.path == path) {
                found = &folder;
                break;
            }
        }
    }
    return found;
}

NxJsonFileDesc* NxCampaignTrend::getTrddFileDescFromTrdPath(QString const& path)
{
    NxTrendFolderDesc* folder = getTrendFolderDescFromTrdPath(path);
    return folder ? &folder->trddFileDesc : nullptr;
}

NxConf::AggregationPeriod NxCampaignTrend::getPeriodFromRecord(NxConf::AggregationPeriod displayed) const
{
    using namespace NxConf;
    const int recorded = m_period;
    switch (displayed) {
    case AGGREGATION_1S:
        return recorded < AGGREGATION_1S ? AGGREGATION_200MS : AGGREGATION_1S;
    case AGGREGATION_20S:
    case AGGREGATION_30S:
        return recorded < AGGREGATION_20S ? AGGREGATION_10S : displayed;
    case AGGREGATION_120S:
    case AGGREGATION_180S:
    case AGGREGATION_300S:
        return recorded < AGGREGATION_120S ? AGGREGATION_60S : displayed;
    case AGGREGATION_240S:
        if (recorded < AGGREGATION_120S)
            return AGGREGATION_60S;
        return recorded == AGGREGATION_120S ? AGGREGATION_120S : AGGREGATION_240S;
    case AGGREGATION_1800S:
        return recorded < AGGREGATION_1200S ? AGGREGATION_900S : AGGREGATION_1800S;
    case AGGREGATION_3600S:
        if (recorded < AGGREGATION_1200S)
            return AGGREGATION_900S;
        if (recorded == AGGREGATION_1200S)
            return AGGREGATION_1200S;
        if (recorded == AGGREGATION_1800S)
            return AGGREGATION_1800S;
        return AGGREGATION_3600S;
    default:
        return displayed;
    }
}

QVector<NxConf::AggregationPeriod> NxCampaignTrend::getAvailablePeriods() const
{
    using namespace NxConf;
    const double duration = double(static_cast<unsigned long long>(lastUTC().toNanoSeconds()) -
                                   static_cast<unsigned long long>(firstUTC().toNanoSeconds()));
    struct Derived {
        AggregationPeriod period;
        double threshold;
    };
    QVector<AggregationPeriod> periods;
    auto derive = [&](std::initializer_list<Derived> list) {
        for (Derived const& d : list) {
            if (duration > d.threshold)
                periods.append(d.period);
        }
    };
    for (NxTrendFolderDesc const& folder : m_trendFolderDescList) {
        if (folder.period < AGGREGATION_200MS)
            continue;
        periods.append(folder.period);
        switch (folder.period) {
        case AGGREGATION_200MS:
            derive({{AGGREGATION_1S, 1e9}});
            break;
        case AGGREGATION_10S:
            derive({{AGGREGATION_20S, 2e10}, {AGGREGATION_30S, 3e10}});
            break;
        case AGGREGATION_60S:
            derive({{AGGREGATION_120S, 1.2e11}, {AGGREGATION_180S, 1.8e11}, {AGGREGATION_240S, 2.4e11},
                    {AGGREGATION_300S, 3e11}});
            break;
        case AGGREGATION_120S:
            derive({{AGGREGATION_240S, 2.4e11}});
            break;
        case AGGREGATION_900S:
            derive({{AGGREGATION_1800S, 1.8e12}, {AGGREGATION_3600S, 3.6e12}});
            break;
        case AGGREGATION_1200S:
        case AGGREGATION_1800S:
            derive({{AGGREGATION_3600S, 3.6e12}});
            break;
        default:
            break;
        }
    }
    return periods;
}

unsigned int NxCampaignTrend::getPayloadCount(NxConf::AggregationPeriod displayed) const
{
    const NxConf::AggregationPeriod recorded = getPeriodFromRecord(displayed);
    const unsigned long long p = periodDuration(displayed);
    const unsigned long long r = periodDuration(recorded);
    if (p == 0)
        return 0;
    const auto ratio = static_cast<unsigned int>(p / (r != 0 ? r : p));
    if (ratio == 0)
        return 0;
    for (NxTrendFolderDesc const& folder : m_trendFolderDescList) {
        if (folder.period != recorded)
            continue;
        unsigned long long records = 0;
        for (NxTrdFileDesc const& file : folder.trdFileDescList)
            records += file.payloadCount;
        return static_cast<unsigned int>(records / ratio);
    }
    return 0;
}

void NxCampaignTrend::checkPropertyFilesPath()
{
    if (m_startTrsFilePath.isEmpty() || m_stopTrsFilePath.isEmpty() || m_trupFilePath.isEmpty())
        setError(CampaignPropertyFilesMissing);
}

void NxCampaignTrend::checkDataFilesPath()
{
    // Cut short, it never wrote what a stop writes (the stop state, the extremes).
    const bool filesKnown = state() == CampaignInProgress || cutShort()
                                ? !m_trendFileDesc.path.isEmpty()
                                : !m_stopTrsFilePath.isEmpty() && !m_trendFileDesc.path.isEmpty() &&
                                      !m_treFileDesc.path.isEmpty();
    if (!filesKnown || m_trendFolderDescList.isEmpty()) {
        setError(CampaignDataFilesMissing);
        return;
    }
    bool recordedPeriod = false;
    for (NxTrendFolderDesc const& folder : qAsConst(m_trendFolderDescList)) {
        if (folder.period == NxConf::AGGREGATION_NONE)
            continue;
        if (folder.trddFileDesc.path.isEmpty()) {
            setError(CampaignDataFilesMissing);
            return;
        }
        recordedPeriod = recordedPeriod || folder.period == m_period;
    }
    setError(recordedPeriod ? CampaignNoError : CampaignDataFilesMissing);
}

void NxCampaignTrend::flushData()
{
    while (!m_measures.isEmpty())
        delete m_measures.takeLast();
    m_trendFolderDescList.clear();
    setError(CampaignNoError);
}

} // namespace NxCamp
