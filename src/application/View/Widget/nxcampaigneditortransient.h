#pragma once

#include "View/Widget/nxcampaigneditorbase.h"
#include "View/nxuiicons.h"

class QLabel;

namespace NxView {
namespace NxWidget {

class NxButton;
class NxIconButton;
class NxLineEditor;

// A row of the transient capture list: an icon and a line editor with its enter button.
class NxCampaignEditorTransient : public NxCampaignEditorBase {
    Q_OBJECT
public:
    explicit NxCampaignEditorTransient(QWidget* parent);

    void setIconText(const QString& text, const NxIconId& icon);
    void setPixmap(const NxIconId& icon);
    NxIconButton* enterButton() const;
    NxButton* label() const;

    void updateAppColors() override;

private:
    void buildUI();

    QLabel* m_iconLabel = nullptr;
    NxLineEditor* m_editor = nullptr;
    NxIconId m_icon = 0;
};

} // namespace NxWidget
} // namespace NxView
