// The recorded curve of one trend measure: periods, pages, cursors, zoom, extremes, energy.
#include "Context/Recording/nxcontexttrend.h"

#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "Configuration/Trend/nxtoolsmeastrend.h"

#include <algorithm>
#include <initializer_list>

namespace NxCtx {

namespace {

constexpr short tc_c_trendCurveError = 1201;
constexpr unsigned long long tc_c_trendTickNs = 200000000ULL;
constexpr unsigned long long tc_c_trendSecondNs = 1000000000ULL;

struct NxTrendAxisRow {
    float factor;
    int divisions;
    const char* unit;
    unsigned long long divisionNs;
};

// Per period 1..19: seconds a point, divisions of a page, label unit, one division.
constexpr NxTrendAxisRow tc_c_trendAxis[20] = {
    {1.0f, 1, "", 4 * tc_c_trendSecondNs},         {0.2f, 6, "s", 4 * tc_c_trendSecondNs},
    {1.0f, 6, "s", 20 * tc_c_trendSecondNs},       {3.0f, 6, "min", 60 * tc_c_trendSecondNs},
    {5.0f, 5, "min", 120 * tc_c_trendSecondNs},    {10.0f, 5, "min", 240 * tc_c_trendSecondNs},
    {20.0f, 4, "min", 600 * tc_c_trendSecondNs},   {30.0f, 5, "min", 720 * tc_c_trendSecondNs},
    {60.0f, 6, "min", 1200 * tc_c_trendSecondNs},  {120.0f, 4, "h", 3600 * tc_c_trendSecondNs},
    {180.0f, 6, "h", 3600 * tc_c_trendSecondNs},   {240.0f, 4, "h", 7200 * tc_c_trendSecondNs},
    {300.0f, 5, "h", 7200 * tc_c_trendSecondNs},   {600.0f, 5, "h", 14400 * tc_c_trendSecondNs},
    {720.0f, 6, "h", 14400 * tc_c_trendSecondNs},  {900.0f, 5, "h", 21600 * tc_c_trendSecondNs},
    {1200.0f, 5, "h", 28800 * tc_c_trendSecondNs}, {1800.0f, 5, "h", 43200 * tc_c_trendSecondNs},
    {3600.0f, 5, "d", 86400 * tc_c_trendSecondNs}, {7200.0f, 5, "d", 172800 * tc_c_trendSecondNs},
};

bool trendIn(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

bool trendBetween(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// The channel filters a measure offers under a distribution system.
QVector<Nx::FilterMode> trendFiltersFor(int system, int type)
{
    using namespace Nx;
    const FilterMode L1 = FILTER_L1, L2 = FILTER_L2, L3 = FILTER_L3, N = FILTER_N, SUM = FILTER_SUM;
    const FilterMode F2 = FILTER_2L, F3 = FILTER_3L, F4 = FILTER_4L;
    if (system == 1 || system == 3 || !trendBetween(type, 3, 51))
        return {L1};
    const bool power = trendBetween(type, 37, 42);
    const bool factor = trendBetween(type, 43, 45);
    const bool balance = trendBetween(type, 21, 24);
    switch (system) {
    case 2:
        if (trendIn(type, {3, 5, 6, 8, 9, 11, 12, 14, 31, 33, 34, 36, 46, 48, 49, 51}))
            return {L1, N};
        return {L1};
    case 4:
        if (power)
            return {L1, L2, SUM};
        if (factor)
            return {F3, L1, L2, SUM};
        if (trendIn(type, {4, 7, 10, 13, 21, 22, 23, 24, 26, 29, 32, 35}))
            return {L1};
        return {F2, L1, L2};
    case 5:
        if (power)
            return {F2, L1, L2, SUM};
        if (factor)
            return {F3, L1, L2, SUM};
        if (trendIn(type, {3, 5, 6, 8, 9, 11, 12, 14, 31, 33, 34, 36}))
            return {F3, L1, L2, N};
        if (trendIn(type, {4, 7, 10, 13, 21, 22, 23, 24, 26, 29, 32, 35}))
            return {L1};
        if (trendIn(type, {46, 48, 49, 51}))
            return {F2, L1, L2, N};
        return {F2, L1, L2};
    case 6:
        if (power || factor)
            return {SUM};
        if (trendIn(type, {5, 8, 11, 14, 21, 22, 23, 24, 30, 33, 36, 48, 51}))
            return {L1};
        return {F3, L1, L2, L3};
    case 7:
        if (balance)
            return {L1};
        if (power)
            return {L1, L2, L3, SUM};
        if (factor)
            return {F3, L1, L2, L3, SUM};
        return {F3, L1, L2, L3};
    case 8:
        if (balance)
            return {L1};
        if (power)
            return {L1, L2, L3, SUM};
        if (factor)
            return {F3, L1, L2, L3, SUM};
        if (trendIn(type, {3, 5, 12, 14, 31, 33, 34}))
            return {F4, L1, L2, L3, N};
        if (trendIn(type, {6, 8, 9, 11, 36, 46, 48, 49, 51}))
            return {F3, L1, L2, L3, N};
        return {F3, L1, L2, L3};
    default:
        return {};
    }
}

} // namespace

unsigned long long NxContextTrend::periodNs(NxConf::AggregationPeriod period)
{
    return NxCamp::NxCampaignTrend::periodDuration(int(period));
}

unsigned long long NxContextTrend::divisionNs(NxConf::AggregationPeriod period)
{
    const int p = int(period);
    return trendBetween(p, 1, 19) ? tc_c_trendAxis[p].divisionNs : tc_c_trendAxis[0].divisionNs;
}

void NxContextTrend::setGraphicMode(NxTrendGraphicMode const& mode)
{
    m_graphicMode = mode;
    emit newGraphicMode();
}

void NxContextTrend::selectSets(NxTrendGraphicMode mode)
{
    m_graphicMode = mode;
    switch (mode) {
    case EnergyCursor:
        m_graphPage = m_pagesB;
        m_cursor = m_cursorB;
        break;
    case EnergyRange:
        m_graphPage = m_pagesC;
        m_cursor = m_cursorC;
        break;
    default:
        m_graphPage = m_pagesA;
        m_cursor = m_cursorA;
        break;
    }
}

NxConf::NxEnergyUnit NxContextTrend::energyUnit() const
{
    if (m_energyUnit.value() != NxConf::ENERGY_UNIT_WH)
        return m_energyUnit;
    const int type = int(m_measure.type.value());
    if (type == NxConf::GT_P || type == NxConf::GT_Pdc)
        return m_energyUnit;
    if (trendBetween(type, NxConf::GT_Q1, NxConf::GT_D))
        return NxConf::NxEnergyUnit(NxConf::ENERGY_UNIT_VARH);
    return NxConf::NxEnergyUnit(NxConf::ENERGY_UNIT_VAH);
}

// ---- availability ----

bool NxContextTrend::isAvailableEnergy() const
{
    return m_graphicMode == EnergyCursor || m_graphicMode == EnergyRange;
}

bool NxContextTrend::isAvailableZoomMinus() const
{
    if (m_graphicMode == EnergyRange)
        return false;
    NxCamp::NxCampaign* campaign = getCampaign(-1);
    if (campaign == nullptr || !campaign->firstUTC().isValid())
        return false;
    return int(m_selectedPeriod) < m_periods.size() - 1 && m_graphPage->count() > 1;
}

bool NxContextTrend::isAvailableZoomPlus() const
{
    if (m_graphicMode == EnergyRange)
        return false;
    NxCamp::NxCampaign* campaign = getCampaign(-1);
    return campaign != nullptr && campaign->firstUTC().isValid() && m_selectedPeriod > 0;
}

bool NxContextTrend::isAvailableExtremum() const
{
    if (m_graphicMode != CurveOnly && m_graphicMode != EnergyCursor)
        return false;
    NxCamp::NxCampaign* campaign = getCampaign(-1);
    if (campaign == nullptr || campaign->state() != NxCamp::CampaignStopped)
        return false;
    if (m_filterMap.isEmpty())
        return true;
    const int f = int(selectedFilterMode());
    // The extreme times kept under N's place would be the phases' sum's.
    if (f == Nx::FILTER_N && !hasNeutralValue())
        return false;
    return trendBetween(f, Nx::FILTER_L1, Nx::FILTER_SUM);
}

bool NxContextTrend::hasNeutralValue() const
{
    // Every trend period aggregates the 200 ms values.
    return !NxTools::NxTrend::neutralIsPhasesSum(m_measure.type, NxConf::NxPeriod(NxConf::PERIOD_200MS));
}

// ---- periods and axes ----

void NxContextTrend::updateAgregPeriodsAvailables()
{
    NxCamp::NxCampaignTrend* campaign = selectedTrend();
    if (campaign == nullptr)
        return;
    m_periods.clear();
    m_periods = campaign->getAvailablePeriods();
}

bool NxContextTrend::computeDataAndGraphicStart(unsigned long long time, NxConf::AggregationPeriod period,
                                                NxConf::AggregationPeriod recorded, unsigned long long& dataStart,
                                                unsigned long long& graphicStart)
{
    Q_UNUSED(recorded)
    if (time == NO_TIME) {
        dataStart = NO_TIME;
        graphicStart = NO_TIME;
        return false;
    }
    const unsigned long long d = periodNs(period);
    const unsigned long long t = time - time % tc_c_trendTickNs;
    dataStart = (d == 0 || t % d == 0) ? t : t + d - t % d;
    const unsigned long long w = divisionNs(period);
    graphicStart = dataStart - dataStart % w;
    return true;
}

void NxContextTrend::selectCurrentPeriod()
{
    m_selectedPeriod = 0;
    NxCamp::NxCampaignTrend* campaign = selectedTrend();
    if (campaign == nullptr || m_periods.size() <= 1)
        return;
    for (int i = 0; i < m_periods.size(); ++i) {
        const NxConf::AggregationPeriod p = m_periods.at(i);
        const unsigned long long n = campaign->getPayloadCount(p);
        unsigned long long dataStart = 0;
        unsigned long long graphicStart = 0;
        const unsigned long long d = periodNs(p);
        if (n > 0 && d > 0 &&
            computeDataAndGraphicStart(m_firstTime, p, campaign->getPeriodFromRecord(p), dataStart, graphicStart) &&
            n <= 121 - (dataStart - graphicStart) / d) {
            m_selectedPeriod = unsigned(i);
            return;
        }
    }
    m_selectedPeriod = unsigned(m_periods.size() - 1);
}

void NxContextTrend::getXScaleProperties(NxConf::AggregationPeriod period, float& factor, int& divisions, QString& unit)
{
    const int p = int(period);
    if (!trendBetween(p, 1, 19))
        return;
    factor = tc_c_trendAxis[p].factor;
    divisions = tc_c_trendAxis[p].divisions;
    unit = QString::fromLatin1(tc_c_trendAxis[p].unit);
}

void NxContextTrend::getYScaleProperties(NxConf::NxGlobalType type, QString& unit, bool& sign, bool& prefix)
{
    NxTools::NxTrend::NxToolsMeasTrend* tables = NxTools::NxTrend::NxToolsMeasTrend::GetInstance();
    unit = tables->getUnit(type, 0);
    sign = tables->isSigned(type, 0);
    prefix = tables->hasPrefix(type, 0);
}

// The value axis after a load: balances in %, harmonics in % of the fundamental or of the RMS.
static void trendOverrideYAxis(NxCamp::NxMeasureStruct const& measure, QString& unit, bool& sign, bool& prefix)
{
    const int type = int(measure.type.value());
    if (trendBetween(type, NxConf::GT_a2, NxConf::GT_u0)) {
        unit = QStringLiteral("%");
        sign = false;
        prefix = false;
    } else if (trendBetween(type, NxConf::GT_A_h, NxConf::GT_V_ih)) {
        unit = measure.harmRatiosRef.value() == 1 ? QStringLiteral("%f") : QStringLiteral("%r");
    }
}

// ---- loading and pages ----

// Extraction of the current page: the first page starts at the first data point.
int NxContextTrend::startPage(NxCamp::NxCampaignTrend* campaign, NxConf::AggregationPeriod period, bool emptyPlot)
{
    unsigned long long start = m_pageStart;
    unsigned int points = 121;
    if (m_graphPage->current() <= 1) {
        start = m_dataStart;
        m_xOrigin = m_absoluteStart;
        points = unsigned(121 - (m_dataStart - m_absoluteStart) / m_step);
    } else {
        m_xOrigin = m_pageStart;
    }
    const bool started = m_extractor->getTrendData(campaign, m_measure, start, points, period);
    if (emptyPlot) {
        NxTrendPlotData().swap(m_plotData);
        emit newGraphicData();
    }
    return started ? 1 : 0;
}

int NxContextTrend::updateOnMeasureLoad()
{
    NxCamp::NxCampaignTrend* campaign = selectedTrend();
    if (campaign == nullptr)
        return 0;
    NxTrendPlotData().swap(m_plotData);
    emit newGraphicData();
    m_cursorTime = 0;
    m_leftTime = 0;
    m_rightTime = 0;
    m_firstTime = campaign->firstUTC().isValid() ? static_cast<unsigned long long>(campaign->firstUTC().toNanoSeconds())
                                                 : NO_TIME;
    m_lastTime =
        campaign->lastUTC().isValid() ? static_cast<unsigned long long>(campaign->lastUTC().toNanoSeconds()) : NO_TIME;
    updateAgregPeriodsAvailables();
    selectCurrentPeriod();

    // Set up the mode first: the pages below are those of the measure's mode.
    initGraphicMode();

    // A campaign without a period folder yet (a running one before its first descriptor)
    // has no period to show: it is drawn as one empty page.
    const bool havePeriod = int(m_selectedPeriod) < m_periods.size();
    const NxConf::AggregationPeriod p = havePeriod ? m_periods.at(int(m_selectedPeriod)) : NxConf::AGGREGATION_NONE;
    m_step = periodNs(p);
    m_pageSize = POINTS_PER_PAGE * m_step;
    int started = 0;
    if (havePeriod && m_step > 0 &&
        computeDataAndGraphicStart(m_firstTime, p, campaign->getPeriodFromRecord(p), m_dataStart, m_absoluteStart)) {
        const unsigned long long last = m_lastTime == NO_TIME ? m_dataStart : m_lastTime - m_lastTime % m_step;
        const unsigned long long span = last > m_absoluteStart ? last - m_absoluteStart : 0;
        const uint16_t k = uint16_t(span / m_pageSize);
        m_graphPage->reset();
        if (k > 0)
            m_graphPage->increase(m_absoluteStart + k * m_pageSize >= last ? uint16_t(k - 1) : k);
        m_graphPage->setCurrent(1);
        m_absoluteStop = m_absoluteStart + m_pageSize * m_graphPage->count();
        m_xOrigin = m_absoluteStart;
        m_pageStart = m_absoluteStart;
        started = startPage(campaign, p, false);
    } else {
        m_graphPage->reset();
        m_graphPage->setCurrent(1);
        if (!havePeriod || m_step == 0) {
            m_dataStart = NO_TIME;
            m_absoluteStart = NO_TIME;
        }
        m_absoluteStop = NO_TIME;
        m_pageStart = NO_TIME;
        m_xOrigin = m_absoluteStart;
    }
    getXScaleProperties(p, m_xScaleFactor, m_xDivisions, m_xUnit);
    m_energyUnit = campaign->energyUnit();
    getYScaleProperties(m_measure.type, m_yUnit, m_ySign, m_yPrefix);
    trendOverrideYAxis(m_measure, m_yUnit, m_ySign, m_yPrefix);
    if (!started)
        updateRecordCurve();
    return started;
}

int NxContextTrend::updateOnPageChange(unsigned int page)
{
    NxCamp::NxCampaignTrend* campaign = selectedTrend();
    if (campaign == nullptr || int(m_selectedPeriod) >= m_periods.size() || m_step == 0)
        return 0;
    const NxConf::AggregationPeriod p = m_periods.at(int(m_selectedPeriod));
    m_pageStart = m_absoluteStart + m_pageSize * (page - 1);
    const int started = startPage(campaign, p, true);
    getXScaleProperties(p, m_xScaleFactor, m_xDivisions, m_xUnit);
    if (!started)
        updateRecordCurve();
    return started;
}

int NxContextTrend::updateOnZoomChange()
{
    NxCamp::NxCampaignTrend* campaign = selectedTrend();
    if (campaign == nullptr || int(m_selectedPeriod) >= m_periods.size())
        return 0;
    m_lastTime =
        campaign->lastUTC().isValid() ? static_cast<unsigned long long>(campaign->lastUTC().toNanoSeconds()) : NO_TIME;
    const NxConf::AggregationPeriod p = m_periods.at(int(m_selectedPeriod));
    m_step = periodNs(p);
    m_pageSize = POINTS_PER_PAGE * m_step;
    int started = 0;
    if (m_step > 0 &&
        computeDataAndGraphicStart(m_firstTime, p, campaign->getPeriodFromRecord(p), m_dataStart, m_absoluteStart)) {
        const unsigned long long last = m_lastTime == NO_TIME ? m_dataStart : m_lastTime - m_lastTime % m_step;
        const unsigned long long span = last > m_absoluteStart ? last - m_absoluteStart : 0;
        const uint16_t k = uint16_t(span / m_pageSize);
        m_graphPage->reset();
        if (k > 0)
            m_graphPage->increase(m_absoluteStart + k * m_pageSize >= last ? uint16_t(k - 1) : k);
        m_graphPage->setCurrent(1);
        m_absoluteStop = m_absoluteStart + m_pageSize * m_graphPage->count();
        if (m_cursorTime < m_absoluteStart) {
            m_cursorTime = m_absoluteStart;
        } else {
            const uint16_t q = uint16_t((m_cursorTime - m_absoluteStart) / m_pageSize);
            m_graphPage->setCurrent(m_absoluteStart + q * m_pageSize < m_cursorTime ? uint16_t(q + 1) : q);
        }
        m_pageStart = m_absoluteStart + m_pageSize * (m_graphPage->current() - 1);
        started = startPage(campaign, p, false);
    } else {
        m_graphPage->reset();
        m_graphPage->setCurrent(1);
        m_absoluteStop = NO_TIME;
        m_pageStart = NO_TIME;
        m_xOrigin = m_absoluteStart;
    }
    NxTrendPlotData().swap(m_plotData);
    emit newGraphicData();
    getXScaleProperties(p, m_xScaleFactor, m_xDivisions, m_xUnit);
    if (!started)
        updateRecordCurve();
    return started;
}

void NxContextTrend::updateRecordCurve()
{
    if (currentStepSubMode() != NxTrendSubMode::RecordCurve)
        return;
    const unsigned long long o = (m_step == 0 || m_dataStart == NO_TIME || m_absoluteStart == NO_TIME)
                                     ? 0
                                     : (m_dataStart - m_absoluteStart) / m_step;
    const bool firstPage = m_graphPage->isFirst();
    QVector<QVector<QVector<float>>> const& values = m_extractor->data();
    NxTrendPlotData plot(values.size());
    for (int i = 0; i < values.size(); ++i) {
        plot[i].resize(values[i].size());
        const double x = firstPage ? double(i + o) : double(i);
        for (int c = 0; c < values[i].size(); ++c) {
            plot[i][c].reserve(values[i][c].size());
            for (float v : values[i][c])
                plot[i][c].append(QPointF(x, double(v)));
        }
    }
    m_plotData.swap(plot);

    auto firstPoint = [](QVector<QVector<QPointF>> const& point) -> const QPointF* {
        return (!point.isEmpty() && !point[0].isEmpty()) ? &point[0][0] : nullptr;
    };
    if (!m_plotData.isEmpty()) {
        if (firstPage && m_graphPage != m_pagesC)
            if (const QPointF* f = firstPoint(m_plotData.first()))
                m_cursor->setLimit(f->x(), m_cursor->rightLimit());
        if (m_graphPage->isLast())
            if (const QPointF* l = firstPoint(m_plotData.last()))
                m_cursor->setLimit(m_cursor->leftLimit(), l->x());
    } else if (m_cursorTime == 0) {
        m_cursor->setLimit(60.0, 60.0);
    }
    emit newGraphicData();
    const double position = m_cursorTime != 0 ? updateCursorFromTimeValue(m_cursorTime) : m_cursor->middle();
    m_cursor->setPosition(position);
    emit newCursorPosition(m_cursor->position());
    updateTimeValue();
    m_cursor->unlock();
}

unsigned long long NxContextTrend::updateTimeValueFromCursor(double position) const
{
    if (m_pageStart == NO_TIME)
        return NO_TIME;
    return static_cast<unsigned long long>(double(m_pageStart) + double(m_step) * position);
}

double NxContextTrend::updateCursorFromTimeValue(unsigned long long time) const
{
    if (m_pageStart == NO_TIME || m_step == 0 || time < m_pageStart)
        return 0.0;
    return double((time - m_pageStart) / m_step);
}

void NxContextTrend::updateTimeValue()
{
    const double position = m_cursor->position();
    const unsigned long long t = updateTimeValueFromCursor(position);
    m_cursorTime = t;
    switch (m_graphicMode) {
    case CurveOnly:
        m_leftTime = t;
        emit newLeftCursor(t);
        break;
    case EnergyCursor:
        m_leftTime = t;
        emit newLeftCursor(t);
        emit newCursorSelection(position, position);
        break;
    case EnergyRange: {
        m_rightTime = t == NO_TIME ? NO_TIME : t + m_step;
        emit newRightCursor(m_rightTime);
        const double from = m_graphPage->isFirst() ? m_cursor->leftLimit() : m_cursor->leftBorder();
        emit newCursorSelection(from, position);
        updateEnergyValue();
        break;
    }
    }
}

void NxContextTrend::initGraphicMode()
{
    const int type = int(m_measure.type.value());
    selectSets(trendBetween(type, NxConf::GT_P, NxConf::GT_S) ? EnergyCursor : CurveOnly);
    emit newGraphicMode();
}

void NxContextTrend::switchGraphicMode(NxTrendGraphicMode mode)
{
    if (m_graphicMode == EnergyCursor && mode == EnergyRange) {
        m_cursorC->setLimit(m_cursorB->position(), m_cursorB->rightLimit());
        m_pagesC->setFirst(m_pagesB->current());
        m_pagesC->setLast(m_pagesB->last());
        m_pagesC->setCurrent(m_pagesB->current());
        m_cursorC->setPosition(m_cursorB->position());
        selectSets(EnergyRange);
    } else if (m_graphicMode == EnergyRange && mode == EnergyCursor) {
        m_cursorB->setPosition(m_cursorC->position());
        m_pagesB->setLast(m_pagesC->last());
        m_pagesB->setCurrent(m_pagesC->current());
        selectSets(EnergyCursor);
    } else {
        return;
    }
    emit newGraphicMode();
    resetEnergyValue();
}

void NxContextTrend::resetEnergyValue()
{
    QVector<double>().swap(m_energySums);
    m_energyValue = 0.0;
    emit newEnergyValue(0.0);
}

void NxContextTrend::updateEnergyValue()
{
    if (m_graphicMode != EnergyRange)
        return;
    const double h = double(uint32_t(m_step / 1000000ULL)) / 3600000.0;
    const double a = m_graphPage->isFirst() ? m_cursor->leftLimit() : m_cursor->leftBorder();
    const double b = m_cursor->position();
    int c = 0;
    switch (int(selectedFilterMode())) {
    case Nx::FILTER_L2:
        c = 1;
        break;
    case Nx::FILTER_L3:
        c = 2;
        break;
    case Nx::FILTER_SUM:
        c = 3;
        break;
    default:
        c = 0;
        break;
    }
    double s = 0.0;
    for (QVector<QVector<QPointF>> const& point : m_plotData) {
        if (c >= point.size() || point[c].isEmpty())
            continue;
        const QPointF& q = point[c][0];
        if (q.x() >= a && q.x() <= b)
            s += h * q.y();
    }
    const int entries = std::max(1, int(m_graphPage->current()) - int(m_pagesC->first()) + 1);
    m_energySums.resize(entries);
    m_energySums.last() = s;
    double total = 0.0;
    for (double e : m_energySums)
        total += e;
    m_energyValue = total * double(NxConf::NxConfEnergy::unitToRatio(energyUnit()));
    emit newEnergyValue(m_energyValue);
}

// ---- filters ----

void NxContextTrend::updateFilterMap(NxConf::NxDistributionSystem system)
{
    Nx::NxFilterMap_t map;
    unsigned char key = 0;
    for (Nx::FilterMode f : trendFiltersFor(int(system.value()), int(m_measure.type.value())))
        map.insert(key++, f);
    if (map.isEmpty())
        map.insert(0, Nx::FILTER_L1);
    m_filterMap = map;
    m_filterSelected = 0;
    emit newFilterMap(map);
    emit newFilterSelected(0);
}

void NxContextTrend::curveFilter(int delta)
{
    const int count = m_filterMap.size();
    if (count > 0) {
        int index = int(m_filterSelected) + delta;
        if (index < 0)
            index = count - 1;
        if (index >= count)
            index = 0;
        m_filterSelected = int8_t(index);
    }
    if (m_graphicMode == EnergyRange) {
        switchGraphicMode(EnergyCursor);
        updateTimeValue();
    }
    emit newFilterSelected(uint8_t(m_filterSelected));
}

// ---- keys of the curve ----

void NxContextTrend::curveMove(bool right, double steps, bool pressed)
{
    if (m_extractor->status(false) != NxCamp::NxCampaignExtractor::Idle)
        return;
    if (pressed) {
        if (right)
            emit cursorRightSelected(true);
        else
            emit cursorLeftSelected(true);
    }
    const uint16_t page = m_graphPage->current();
    if (right)
        m_cursor->right(steps);
    else
        m_cursor->left(steps);
    if (m_graphPage->current() == page) {
        emit newCursorPosition(m_cursor->position());
        updateTimeValue();
    } else {
        m_cursor->lock();
        updateOnPageChange(m_graphPage->current());
    }
}

void NxContextTrend::curveZoom(bool out)
{
    if (isWarningPresent(tc_c_trendCurveError) || m_extractor->status(false) != NxCamp::NxCampaignExtractor::Idle ||
        m_campaignReader->isParsing())
        return;
    if (out ? isAvailableZoomMinus() : isAvailableZoomPlus()) {
        if (m_graphicMode == EnergyRange)
            switchGraphicMode(EnergyCursor);
        m_selectedPeriod = out ? m_selectedPeriod + 1 : m_selectedPeriod - 1;
        updateOnZoomChange();
        emit newMenuButtons();
    }
}

int NxContextTrend::extremeIndex(bool maximum) const
{
    Q_UNUSED(maximum)
    const int type = int(m_measure.type.value());
    const int f = int(selectedFilterMode());
    if (!trendBetween(type, 3, 73))
        return 0;
    if (trendBetween(type, 21, 24) || trendBetween(type, 52, 59) || trendIn(type, {62, 63, 67, 68, 72}))
        return 0;
    if (f == Nx::FILTER_L2)
        return 1;
    if (f == Nx::FILTER_L3)
        return 2;
    if (trendIn(type, {4, 7, 10, 13, 32, 35, 47, 50}) || trendBetween(type, 15, 20) || trendBetween(type, 25, 30))
        return 0;
    if (trendBetween(type, 37, 45) || trendIn(type, {60, 61, 64, 65, 66, 69, 70, 71, 73}))
        return f == Nx::FILTER_SUM ? 3 : 0;
    return f == Nx::FILTER_N ? 3 : 0;
}

int NxContextTrend::updateOnMinSearch()
{
    m_selectedPeriod = 0;
    const int k = extremeIndex(false);
    const unsigned long long t = static_cast<unsigned long long>(m_measure.minUtc[k].toNanoSeconds());
    const unsigned long long first = m_periods.isEmpty() ? 0 : periodNs(m_periods.first());
    m_cursorTime = t - t % tc_c_trendTickNs - first;
    return updateOnZoomChange();
}

int NxContextTrend::updateOnMaxSearch()
{
    m_selectedPeriod = 0;
    const int k = extremeIndex(true);
    const unsigned long long t = static_cast<unsigned long long>(m_measure.maxUtc[k].toNanoSeconds());
    const unsigned long long first = m_periods.isEmpty() ? 0 : periodNs(m_periods.first());
    m_cursorTime = t - t % tc_c_trendTickNs - first;
    return updateOnZoomChange();
}

void NxContextTrend::curveExtremum(bool maximum)
{
    if (isWarningPresent(tc_c_trendCurveError) || !isAvailableExtremum())
        return;
    if (maximum)
        updateOnMaxSearch();
    else
        updateOnMinSearch();
    emit newMenuButtons();
}

void NxContextTrend::curveEnergyKey()
{
    if (isWarningPresent(tc_c_trendCurveError) || !isAvailableEnergy())
        return;
    switchGraphicMode(m_graphicMode == EnergyRange ? EnergyCursor : EnergyRange);
    updateTimeValue();
    emit newMenuButtons();
}

void NxContextTrend::curveSoftKey(int key, bool pressed)
{
    const bool error = isWarningPresent(tc_c_trendCurveError);
    const bool idle = m_extractor->status(false) == NxCamp::NxCampaignExtractor::Idle;
    if (pressed) {
        bool light = false;
        if (key == 4)
            light = !error && isAvailableEnergy();
        else if (key == 5 || key == 6)
            light = !error && isAvailableExtremum();
        else if (key == 7)
            light = !error && idle && isAvailableZoomMinus();
        else if (key == 8)
            light = !error && idle && isAvailableZoomPlus();
        if (light)
            emit newMenuButtonHighlighting(uint8_t(key - 1), true);
        return;
    }
    switch (key) {
    case 4:
        curveEnergyKey();
        break;
    case 5:
    case 6:
        curveExtremum(key == 6);
        emit newMenuButtonHighlighting(uint8_t(key - 1), false);
        break;
    case 7:
    case 8:
        curveZoom(key == 7);
        emit newMenuButtonHighlighting(uint8_t(key - 1), false);
        break;
    default:
        break;
    }
}

} // namespace NxCtx
