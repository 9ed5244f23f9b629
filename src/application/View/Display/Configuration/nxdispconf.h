#pragma once

#include "View/Display/nxdispstandardframe.h"
#include "View/Widget/nxkeyboardwidget.h"

#include <QList>
#include <QMetaObject>

class QAbstractButton;

namespace NxCtx {
class NxContextConfiguration;
}

namespace NxView {
namespace NxWidget {
class NxButton;
class NxEditPopup;
class NxEditPopupWidget;
class NxLineEditor;
class NxMultiFieldsLineEditor;
} // namespace NxWidget

namespace NxDisp {

// Base of every set-up page, all driven by the configuration context. The page registers its
// selectable objects by row (entry i is row i + 1), lights the selected row, reports touches as
// (row, column) and opens the pop-up value editor or the on-screen keyboard while the context
// edits. Column 1 is a button, 2 a line editor, 255 an object in neither list; row 0 selects
// nothing. While a configuration-lock password is set no focus is shown.
class NxDispConf : public NxDispStandardFrame {
    Q_OBJECT
public:
    static constexpr uint8_t COLUMN_BUTTON = 1;
    static constexpr uint8_t COLUMN_LINE_EDITOR = 2;
    static constexpr uint8_t COLUMN_NONE = 255;

    NxDispConf(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, QString title, NxIconId icon,
               NxHead::NxHeader* header);
    ~NxDispConf() override;

    // The frame, every registered row and the open pop-up; a page restyles what else it holds.
    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }
    void clearConnections() override;

protected:
    NxCtx::NxContextConfiguration* configurationContext() const { return m_configuration; }
    // A touch on the object at (row, column): the selected object reports on release (as the
    // action on it), any other one at once (as a new selection).
    void reportObjectTouch(uint8_t row, uint8_t column);

    // The content must be a multi-field editor; the page deletes content and pop-up on closing.
    void openEditPopup(NxWidget::NxEditPopupWidget* content, NxWidget::NxTitle* title);
    void closeEditPopup();
    // The pop-up's title is the page's with " – " and the suffix. A password opens the keyboard
    // empty and masked, and its title takes no suffix: the stored secret is never shown.
    void openVirtualKeyboard(NxWidget::NxTitle const& title, QString const& suffix, QString const& text,
                             NxWidget::NxKeyboardInputType type = NxWidget::KEYBOARD_INPUT_FREE_TEXT);
    // The typed text, empty when no keyboard was open.
    QString closeVirtualKeyboard();
    // Closes the keyboard; true, with the text, only when the edit was confirmed and the
    // keyboard accepts what was typed. What a page stores comes from here.
    bool closeVirtualKeyboard(bool confirmed, QString* text);
    // A confirmed text that the keyboard's rule refuses: the keyboard stays open on it, its
    // hint line saying why, and the edition goes on. False, nothing done, for any other end.
    bool keepRefusedKeyboardText(bool confirmed, QString const& why);

    QList<NxWidget::NxButton*> buttons;
    QList<NxWidget::NxLineEditor*> lineEditors;
    NxWidget::NxEditPopup* editPopup = nullptr;
    NxWidget::NxKeyboardWidget* keyboardWidget = nullptr;
    bool configurationLocked = false;
    bool pressedOnSelection = false;
    // The pop-up's touch connections, removed when it closes.
    QList<QMetaObject::Connection> popupConnections;

protected slots:
    void managePopupObjectPressed(uint8_t row, uint8_t column);
    virtual void manageObjectPressed();
    virtual void manageObjectReleased();
    virtual void updatePopupValue();
    virtual void updateFocus(uint8_t row = 0, uint8_t column = 0);

private slots:
    void passwordChangedSlot(QString const& password);

private:
    void connectPopupKey(QAbstractButton* button, NxKeyboard::NxKey key);
    void connectPopupKey(NxWidget::NxButton* button, NxKeyboard::NxKey key);
    void dropPopupConnections();
    // Closes the keyboard pop-up and gives what was typed.
    QString takeKeyboardText(bool* acceptable);

    NxCtx::NxContextConfiguration* m_configuration = nullptr;
    // The context's signals into the open pop-up, removed when it closes.
    QList<QMetaObject::Connection> m_popupContextConnections;
};

} // namespace NxDisp
} // namespace NxView
