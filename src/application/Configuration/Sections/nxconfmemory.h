#pragma once

#include "Configuration/Sections/nxcampaignpagesource.h"
#include "ConfigurationEnums/nxcampaigntype.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <cstdint>

namespace NxConf {

// One entry of a memory page.
struct NxMemoryItem {
    QString name;
    bool selectable = true;
    bool selected = false;
    QString path;
    NxCamp::NxCampaignType campaignType = NxCamp::CAMPAIGN_NONE;
};

// An ordered list of what a memory page shows (folders, profiles or campaigns) with the
// user's selection. Indices are 8-bit; an index beyond the list reads as an empty item.
class NxConfMemory : public QObject {
    Q_OBJECT
public:
    static constexpr int CAMPAIGNS_PER_PAGE = 6;

    explicit NxConfMemory(QObject* parent = nullptr);
    ~NxConfMemory() override;

    // The items only.
    NxConfMemory& operator=(NxConfMemory const& other);

    int8_t count() const { return int8_t(m_items.size()); }
    void addItem(QString const& name, bool selectable, bool selected, QString const& path,
                 NxCamp::NxCampaignType campaignType);
    NxMemoryItem itemAt(uint8_t index) const;
    bool isSelected(uint8_t index) const;
    // Does not look at the selectable flag; false beyond the list.
    bool setSelected(uint8_t index, bool selected);
    void renameItem(uint8_t index, QString const& name);
    void unselectAll();
    uint8_t getCountOfSelectedItems() const;
    void removeAll();
    // The campaigns of one page of the reader's list.
    void fillPageFromReader(NxCampaignPageSource const* reader, short page);

    virtual void evaluateSelectableItems();

signals:
    void setSelectedSignal(int8_t index, bool selected);

protected:
    QVector<NxMemoryItem> m_items;
};

} // namespace NxConf
