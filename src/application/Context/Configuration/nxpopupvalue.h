#pragma once

#include <QString>
#include <QVector>

namespace NxCtx {

// The value being edited in a pop-up, as the row of fields the screen shows, owned by the
// context that edits it. Columns are 1-based.
class NxPopUpValue {
public:
    NxPopUpValue() = default;

    // Removes every field; the cursor is left where it is.
    void clear()
    {
        m_fields.clear();
        m_editable.clear();
    }
    void append(QString const& text, bool editable)
    {
        m_fields.append(text);
        m_editable.append(editable);
    }
    // A column outside the fields changes nothing.
    void replace(unsigned short column, QString const& text, bool editable)
    {
        if (column < 1 || column > m_fields.size())
            return;
        m_fields[column - 1] = text;
        m_editable[column - 1] = editable;
    }
    QVector<QString> value() const { return m_fields; }
    QVector<bool> editableValue() const { return m_editable; }
    unsigned short selectedColumn() const { return m_selectedColumn; }
    // A column past the last field puts the cursor on the first.
    void setSelectedColumn(unsigned short const& column) { m_selectedColumn = column > m_fields.size() ? 1 : column; }

private:
    QVector<QString> m_fields;
    QVector<bool> m_editable;
    unsigned short m_selectedColumn = 1;
};

} // namespace NxCtx
