#pragma once

#include "View/Widget/nxcampaigneditorbase.h"
#include "View/nxuiicons.h"

namespace NxView {
namespace NxWidget {

class NxIconButton;
class NxTextIconButton;

// A row of the screenshot folder list: the folder's date and time beside an icon.
class NxCampaignEditorPhoto : public NxCampaignEditorBase {
    Q_OBJECT
public:
    explicit NxCampaignEditorPhoto(QWidget* parent);

    void setDateTime(QString date, QString time);
    void setIconId(NxIconId icon);
    NxIconButton* enterButton() const { return m_enterButton; }

    void updateAppColors() override;

private:
    void buildUI();

    QString m_date;
    QString m_time;
    NxIconId m_iconId = 0;
    NxTextIconButton* m_button = nullptr;
    NxIconButton* m_enterButton = nullptr;
};

} // namespace NxWidget
} // namespace NxView
