/*
 * Keeps the items of a memory page in one vector that the subclasses fill and re-flag.
 * fillPageFromReader replaces the whole list, so indices taken before it no longer apply. Of the
 * methods that change the selection, setSelected alone sends a signal; the others change the
 * vector silently.
 */
#include "Configuration/Sections/nxconfmemory.h"


#include <algorithm>

namespace NxConf {

NxConfMemory::NxConfMemory(QObject* parent) : QObject(parent) {}

NxConfMemory::~NxConfMemory() = default;

NxConfMemory& NxConfMemory::operator=(NxConfMemory const& other)
{
    m_items = other.m_items;
    return *this;
}

void NxConfMemory::addItem(QString const& name, bool selectable, bool selected, QString const& path,
                           NxCamp::NxCampaignType campaignType)
{
    m_items.append(NxMemoryItem{name, selectable, selected, path, campaignType});
}

NxMemoryItem NxConfMemory::itemAt(uint8_t index) const
{
    // The default item returned beyond the list has selectable true, so that flag does not reveal
    // a bad index.
    return index < m_items.size() ? m_items.at(index) : NxMemoryItem();
}

bool NxConfMemory::isSelected(uint8_t index) const
{
    return index < m_items.size() && m_items.at(index).selected;
}

bool NxConfMemory::setSelected(uint8_t index, bool selected)
{
    if (index >= m_items.size())
        return false;
    m_items[index].selected = selected;
    emit setSelectedSignal(int8_t(index), selected);
    return true;
}

void NxConfMemory::renameItem(uint8_t index, QString const& name)
{
    if (index < m_items.size())
        m_items[index].name = name;
}

void NxConfMemory::unselectAll()
{
    for (NxMemoryItem& item : m_items)
        item.selected = false;
}

uint8_t NxConfMemory::getCountOfSelectedItems() const
{
    return uint8_t(std::count_if(m_items.begin(), m_items.end(), [](NxMemoryItem const& i) { return i.selected; }));
}

void NxConfMemory::removeAll()
{
    m_items.clear();
}

void NxConfMemory::fillPageFromReader(NxCampaignPageSource const* reader, short page)
{
    removeAll();
    if (!reader || page < 0)
        return;
    // Page 2 starts at entry 12; with 15 campaigns the loop covers 12 to 14, and with 12 or fewer
    // it adds nothing.
    const int first = int(page) * CAMPAIGNS_PER_PAGE;
    const int end = std::min(reader->getCampaignCount(), first + CAMPAIGNS_PER_PAGE);
    for (int i = first; i < end; ++i) {
        QString reference;
        QString directory;
        // An entry the reader refuses is skipped, so a row can differ from its offset in the page.
        if (reader->campaignEntry(i, &reference, &directory))
            addItem(reference, true, false, directory, NxCamp::CAMPAIGN_NONE);
    }
}

void NxConfMemory::evaluateSelectableItems() {}

} // namespace NxConf
