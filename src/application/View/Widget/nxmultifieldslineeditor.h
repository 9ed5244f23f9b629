#pragma once

#include "View/Widget/nxeditpopupwidget.h"
#include "View/nxuiicons.h"

#include <QVector>

class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace NxView {
namespace NxWidget {

class NxDownButton;
class NxLeftButton;
class NxRightButton;
class NxUpButton;

// The content of the pop-up editor: a row of fields (parts of a date, an address, a value and
// its unit), some editable, one highlighted, with the four arrows around it.
class NxMultiFieldsLineEditor : public NxEditPopupWidget {
    Q_OBJECT
public:
    // Rows wider than this are drawn at half width in a smaller font.
    static constexpr int MAX_ROW_WIDTH = 700;

    NxMultiFieldsLineEditor(QVector<QString> values, QVector<bool> editable, QVector<unsigned short> widths);
    // The second field shows the image instead of its value.
    NxMultiFieldsLineEditor(QVector<QString> values, NxIconId icon, QVector<bool> editable);
    ~NxMultiFieldsLineEditor() override;

    void setValueVector(QVector<QString> values);
    void setEditableVector(QVector<bool> editable);
    void setFieldHighlighted(unsigned char field) override;
    void updateAppColors() override;

    NxLeftButton* leftButton() const { return m_leftButton; }
    NxRightButton* rightButton() const { return m_rightButton; }
    NxUpButton* upButton() const { return m_upButton; }
    NxDownButton* downButton() const { return m_downButton; }

private:
    void buildGrid();

    QVector<QLabel*> m_fields;
    QVector<bool> m_editable;
    // The picture of the second field, when it shows one.
    NxIconId m_icon = 0;
    bool m_hasIcon = false;
    unsigned char m_highlighted = 0;
    QHBoxLayout* m_fieldsLayout = nullptr;
    QGridLayout* m_grid = nullptr;
    NxLeftButton* m_leftButton = nullptr;
    NxRightButton* m_rightButton = nullptr;
    NxUpButton* m_upButton = nullptr;
    NxDownButton* m_downButton = nullptr;
};

} // namespace NxWidget
} // namespace NxView
