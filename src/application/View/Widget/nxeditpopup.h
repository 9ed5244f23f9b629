#pragma once

#include "View/nxuiicons.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace NxView {
namespace NxWidget {

class NxEditPopupWidget;
class NxIconButton;
class NxTitle;

enum NxEditPopupFlags : int { EDIT_POPUP_PLAIN = 0, EDIT_POPUP_PAGE_INDEX = 1 };

// The 800 x 373 frame a value is edited in: the title, the editing widget with the back and
// enter buttons beside it, an optional status icon and page index. It does not act on touches:
// its owner connects the buttons and deletes it when the edit ends.
class NxEditPopup : public QFrame {
    Q_OBJECT
public:
    NxEditPopup(NxEditPopupWidget* content, NxTitle* title, QWidget* parent, NxEditPopupFlags flags, int contentWidth);
    // Base of the message pop-up: none of the edit parts are built.
    NxEditPopup();

    void buildUI();
    void updateAppColors();

    NxEditPopupWidget* insidePopupWidget() const { return m_content; }
    NxIconButton* backButton() const { return m_backButton; }
    NxIconButton* enterButton() const { return m_enterButton; }

    void displaySandGlass();
    void displayEdition();
    void setPageIndex(unsigned char page, unsigned char count);
    void setIconInEditionZone(NxIconId icon);
    void setWarningInEditionZone(bool ok);

private:
    NxTitle* m_title = nullptr;
    NxEditPopupWidget* m_content = nullptr;
    NxEditPopupFlags m_flags = EDIT_POPUP_PLAIN;
    QStackedWidget* m_stack = nullptr;
    QFrame* m_editField = nullptr;
    QLabel* m_sandGlass = nullptr;
    NxIconButton* m_backButton = nullptr;
    NxIconButton* m_enterButton = nullptr;
    QLabel* m_editionZoneIcon = nullptr;
    NxIconId m_editionZoneIconId = 0;
    QLabel* m_pageIndex = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
};

} // namespace NxWidget
} // namespace NxView
