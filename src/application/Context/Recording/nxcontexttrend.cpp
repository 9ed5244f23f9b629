#include "Context/Recording/nxcontexttrend.h"

#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "FileSystem/nxfilesystem.h"

namespace NxCtx {

NxContextTrend::NxContextTrend(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Trend"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
    m_graphPage = std::make_unique<NxPageSet>();
    // 120 recorded positions per page, 1 to 120.
    m_cursor = std::make_unique<NxCursorSet>(m_graphPage.get(), 1.0, 120.0);
}

NxContextTrend::~NxContextTrend() = default;

void NxContextTrend::setGraphicWindow(uint64_t absoluteStart, uint64_t absoluteStop, uint64_t pageStart,
                                      uint64_t pageSize)
{
    m_absoluteStart = absoluteStart;
    m_absoluteStop = absoluteStop;
    m_pageStart = pageStart;
    m_pageSize = pageSize;
    emit newGraphicData();
}

NxConf::NxEnergyUnit NxContextTrend::energyUnit() const
{
    if (m_energyConfigured.value() != 1)
        return m_energyConfigured;
    switch (static_cast<int>(m_measure.type.value())) {
    case 37: // P
    case 38: // Pdc
        return m_energyConfigured;
    case 39: // Q1
    case 40: // N
    case 41: // D
        return NxConf::NxEnergyUnit(NxConf::EnergyUnit(7));
    default:
        return NxConf::NxEnergyUnit(NxConf::EnergyUnit(6));
    }
}

void NxContextTrend::setGraphicMode(int mode)
{
    m_graphicMode = mode;
    emit newGraphicMode();
}

void NxContextTrend::setPlotData(NxTrendPlotData data)
{
    m_plotData = std::move(data);
    emit newGraphicData();
}

void NxContextTrend::setXAxis(unsigned long long origin, unsigned int divisions, float scaleFactor, QString const& unit)
{
    m_xOrigin = origin;
    m_xDivisions = divisions;
    m_xScaleFactor = scaleFactor;
    m_xUnit = unit;
}

void NxContextTrend::setYAxis(QString const& unit, bool sign, bool prefix)
{
    m_yUnit = unit;
    m_ySign = sign;
    m_yPrefix = prefix;
}

void NxContextTrend::setEnergy(double value, NxConf::NxEnergyUnit configured)
{
    m_energyValue = value;
    m_energyConfigured = configured;
    emit newEnergyValue(value);
}

void NxContextTrend::setCursorTimes(unsigned long long left, unsigned long long right)
{
    m_leftTime = left;
    m_rightTime = right;
    emit newLeftCursor(left);
    emit newRightCursor(right);
}

void NxContextTrend::setCursorPosition(double position)
{
    m_cursor->setPosition(position);
    emit newCursorPosition(m_cursor->position());
}

void NxContextTrend::setCursorSelection(double from, double to)
{
    emit newCursorSelection(from, to);
}

void NxContextTrend::init()
{
    m_subMode = defaultSubMode;
}

NxContextId NxContextTrend::type()
{
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_TREND : CONTEXT_TREND;
}

NxCamp::NxCampaign* NxContextTrend::getCampaign(int index) const
{
    if (index == -1 && m_openCampaign)
        return m_openCampaign.get();
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
}

void NxContextTrend::startCampaignScan(bool force, bool keepSelection)
{
    Q_UNUSED(force)
    Q_UNUSED(keepSelection)
    ++m_scanRequests;
}

// The start and stop themselves belong to the trend screens; the request is kept.
int NxContextTrend::execControlPanelRequest(int command, int value, void* pointer)
{
    Q_UNUSED(pointer)
    if (command != 0 && command != 10)
        return 3;
    m_lastRequestValue = value;
    ++m_requestCount;
    return 0;
}

} // namespace NxCtx
