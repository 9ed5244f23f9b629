/*
 * Lists the data folders of an SD card or USB key, one item per row of a fixed table, with paths
 * built from device and model code. Items start as not selectable until evaluateSelectableItems
 * looks at the file system. Run it again after setModelCode, which changes paths but not flags.
 */
#include "Configuration/Sections/nxconfmemorymedia.h"

#include "nxhostpath.h"

#include <QFileInfo>

namespace NxConf {

namespace {
struct Folder {
    const char* name;
    const char* folder;
    NxCamp::NxCampaignType type;
};

// The row order is the item order, so it also fixes the numbers getActiveItemId returns.
const Folder tc_c_folders[] = {
    {"Snapshots", "Photograph", NxCamp::CAMPAIGN_SNAPSHOTS},
    {"Trend recordings", "Trend", NxCamp::CAMPAIGN_TREND},
    {"Alarm detections", "Alarm", NxCamp::CAMPAIGN_ALARM},
    {"Transient detections", "Transient", NxCamp::CAMPAIGN_TRANSIENT},
    {"Inrush current captures", "Inrush", NxCamp::CAMPAIGN_INRUSH},
    {"Monitoring recordings", "Monitoring", NxCamp::CAMPAIGN_MONITORING},
};
} // namespace

NxConfMemoryMedia::NxConfMemoryMedia(e_storagedevice device, QString const& modelCode, QObject* parent)
    : NxConfMemory(parent), m_device(device), m_modelCode(modelCode)
{
    const QString base = baseDirectory(device, modelCode);
    for (const Folder& f : tc_c_folders)
        addItem(QString::fromLatin1(f.name), false, false, base + QLatin1String(f.folder), f.type);
}

NxConfMemoryMedia::~NxConfMemoryMedia() = default;

NxConfMemoryMedia& NxConfMemoryMedia::operator=(NxConfMemoryMedia const& other)
{
    NxConfMemory::operator=(other);
    return *this;
}

QString NxConfMemoryMedia::baseDirectory(e_storagedevice device, QString const& modelCode)
{
    return (device == STORAGE_SD ? QStringLiteral("/tmp/SD") : QStringLiteral("/tmp/USB")) + QLatin1Char('/') +
           modelCode + QLatin1Char('/');
}

void NxConfMemoryMedia::setModelCode(QString const& modelCode)
{
    if (modelCode == m_modelCode)
        return;
    const QString oldBase = baseDirectory(m_device, m_modelCode);
    const QString newBase = baseDirectory(m_device, modelCode);
    m_modelCode = modelCode;
    // The base ends in a slash, so model 1a does not match the folders of 1ab. Going from 1a to
    // 2b, /tmp/SD/1a/Trend loses its first 11 characters and becomes /tmp/SD/2b/Trend; a path
    // outside the old base stays.
    for (NxMemoryItem& item : m_items)
        if (item.path.startsWith(oldBase))
            item.path = newBase + item.path.mid(oldBase.size());
}

int NxConfMemoryMedia::getActiveItemId() const
{
    int active = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!m_items.at(i).selected)
            continue;
        // A second selected item ends the search, so -1 covers both none and several.
        if (active >= 0)
            return -1;
        active = i;
    }
    return active;
}

void NxConfMemoryMedia::evaluateSelectableItems()
{
    for (NxMemoryItem& item : m_items) {
        // hostPath serves the check only; the stored path keeps its form.
        item.selectable = QFileInfo(NxPlatform::hostPath(item.path)).isDir();
        if (!item.selectable)
            item.selected = false;
    }
}

} // namespace NxConf
