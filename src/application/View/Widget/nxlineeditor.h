#pragma once

#include "View/nxuiicons.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace NxView {
namespace NxWidget {

class NxButton;
class NxIconButton;
class NxLeftButton;
class NxRightButton;

enum NxLineEditorType : uint8_t { LINE_EDITOR_ARROWS = 0, LINE_EDITOR_ENTER = 1, LINE_EDITOR_CHECKBOX = 2 };

// One row of a set-up page: a value between two arrows, a value with an enter button, or a
// check box. It masks passwords and cuts long texts with "..."; the page connects its buttons.
class NxLineEditor : public QFrame {
    Q_OBJECT
public:
    NxLineEditor(NxLineEditorType type, const QString& text, NxIconId customIcon);
    NxLineEditor(NxLineEditorType type, NxIconId labelIcon, NxIconId customIcon);
    NxLineEditor();

    void buildUI();
    void setType(NxLineEditorType type);
    NxLineEditorType type() const { return m_type; }
    QString text() const { return m_text; }
    NxButton* label() const { return m_label; }
    NxLeftButton* leftButton() const { return m_leftButton; }
    NxRightButton* rightButton() const { return m_rightButton; }
    NxIconButton* enterButton() const { return m_enterButton; }

    // A width of 0 or less shows the text uncut.
    void setText(const QString& text, short width);
    void setMasked(bool masked);
    void setHighlight(bool highlight);
    void setValid(bool valid);
    void setDisabled(bool disabled);
    bool isDisabled() const { return m_disabled; }
    void setChecked(bool checked);
    void setIcon(const NxIconId& icon);
    void setFontSize(int points);
    void showButtons(bool show);
    void showCustomIcon(bool show);
    void releaseLeftAndRightButtonSpacing();
    void updateAppColors();

private:
    void buildParts();

    NxLineEditorType m_type = LINE_EDITOR_ENTER;
    bool m_highlight = false;
    bool m_masked = false;
    NxIconId m_labelIcon = 0;
    NxIconId m_customIcon = 0;
    QHBoxLayout* m_layout = nullptr;
    NxButton* m_label = nullptr;
    NxLeftButton* m_leftButton = nullptr;
    NxRightButton* m_rightButton = nullptr;
    QLabel* m_customIconLabel = nullptr;
    NxIconButton* m_enterButton = nullptr;
    QString m_text;
    bool m_checked = false;
    bool m_disabled = false;
};

} // namespace NxWidget
} // namespace NxView
