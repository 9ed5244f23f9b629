#include "Campaign/Screenshot/nxcampaignscreenshot.h"

#include <algorithm>

namespace NxCamp {

NxCampaignScreenshot::NxCampaignScreenshot() = default;

NxCampaignScreenshot::~NxCampaignScreenshot() = default;

QString NxCampaignScreenshot::operator[](int i) const
{
    return i >= 0 && i < m_pngFileList.size() ? m_pngFileList.at(i) : QString();
}

void NxCampaignScreenshot::addPngFilePath(QString const& path)
{
    const auto at = std::lower_bound(m_pngFileList.begin(), m_pngFileList.end(), path);
    if (at != m_pngFileList.end() && *at == path)
        return;
    m_pngFileList.insert(at, path);
}

void NxCampaignScreenshot::removePngFilePath(int i)
{
    if (i >= 0 && i < m_pngFileList.size())
        m_pngFileList.removeAt(i);
}

void NxCampaignScreenshot::checkPropertyFilesPath()
{
    if (m_icpFilePath.isEmpty() || m_ssiFilePath.isEmpty() || m_upFilePath.isEmpty())
        setError(CampaignPropertyFilesMissing);
}

void NxCampaignScreenshot::checkDataFilesPath()
{
    if (m_pngFileList.isEmpty())
        setError(CampaignDataFilesMissing);
}

void NxCampaignScreenshot::flushData()
{
    m_pngFileList.clear();
}

} // namespace NxCamp
