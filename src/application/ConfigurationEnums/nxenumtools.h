#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace NxConf {

// Constant text table of an enumeration, indexed by value; entry 0 is the empty text.
struct NxTextTable {
    const char* const* texts;
    int count;
};

// Value, text table and display table of one enumeration wrapper. W provides
// textTable() and may hide displayTable(), toText() or fromText() with its own rules.
template <typename W, typename E>
class NxEnumTools {
public:
    using Enum = E;

    E value() const { return m_value; }
    void setValue(E value) { m_value = value; }

    bool operator==(NxEnumTools const& other) const { return m_value == other.m_value; }
    bool operator!=(NxEnumTools const& other) const { return m_value != other.m_value; }
    bool operator==(E other) const { return m_value == other; }
    bool operator!=(E other) const { return m_value != other; }

    // Text used in files and commands; null when the value has none.
    QString toText(QVariant const& option = QVariant()) const
    {
        Q_UNUSED(option)
        const int v = int(m_value);
        if (!m_texts || v < 0 || v >= m_texts->count || !m_texts->texts[v])
            return QString();
        return QString::fromUtf8(m_texts->texts[v]);
    }

    // Whole, case-sensitive match from value 1; the value is kept when nothing matches.
    bool fromText(QString const& text, QVariant const& option = QVariant())
    {
        Q_UNUSED(option)
        return parseFrom(1, text);
    }

    QString toEnhancedText(QVariant const& option = QVariant()) const
    {
        const int v = int(m_value);
        if (m_display && m_texts && v >= 0 && v < m_texts->count)
            return m_display[v];
        return static_cast<W const*>(this)->toText(option);
    }

    // Highest value with an entry in the text table (0 without texts).
    static int lastValue()
    {
        NxTextTable const* t = W::textTable();
        return t ? t->count - 1 : 0;
    }

    // The texts of values 1 to lastValue(), for "Available_RO".
    static QStringList availableTexts(QVariant const& option = QVariant())
    {
        QStringList list;
        for (int v = 1; v <= W::lastValue(); ++v)
            list << W(E(v)).toText(option);
        return list;
    }

    // A wrapper without display table answers null here.
    static QString const* displayTable() { return nullptr; }

protected:
    // Whole, case-sensitive match from value first on; the value is kept when nothing matches.
    bool parseFrom(int first, QString const& text)
    {
        if (!m_texts)
            return false;
        for (int v = first; v < m_texts->count; ++v) {
            if (m_texts->texts[v] && text == QString::fromUtf8(m_texts->texts[v])) {
                m_value = E(v);
                return true;
            }
        }
        return false;
    }

    explicit NxEnumTools(E value) : m_value(value), m_texts(W::textTable()), m_display(W::displayTable()) {}

    E m_value;
    NxTextTable const* m_texts;
    QString const* m_display;
};

} // namespace NxConf
