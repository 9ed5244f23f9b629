#pragma once

#include "Configuration/nxsettingdescription.h"
#include "ConfigurationEnums/nxenumtools.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace NxConf {

// Writes the settings of one section into a JSON object, one setting object per key:
// "Value", then "Description_RO" when given, and "Available_RO" for enumerations.
// Each call replaces only its own key; the object's other members are kept.
class NxSettingWriter {
public:
    explicit NxSettingWriter(QJsonObject& json) : m_json(json) {}

    // Enumeration in number form. texts[i] is the text of value i (entry 0, the
    // empty text, is not listed); values 1..count are listed, a missing text gives "".
    void enumeration(const QString& key, int value, const QStringList& texts, int count,
                     const NxSettingDescription& description = {});
    // Enumeration wrapper (NxEnumTools): its value, listed from its fixed text table.
    template <typename W>
    void enumeration(const QString& key, const W& value, const NxSettingDescription& description = {})
    {
        enumeration(key, int(value.value()), fixedTexts(W::textTable()), W::lastValue(), description);
    }
    void integer(const QString& key, qint64 value, const NxSettingDescription& description = {});
    // A 32-bit float, written as its exact value widened to double.
    void real(const QString& key, float value, const NxSettingDescription& description = {});
    // A decimal chosen from a fixed set, written as its text.
    void decimal(const QString& key, const QString& text, const NxSettingDescription& description = {});
    void flag(const QString& key, bool value, const NxSettingDescription& description = {});
    void text(const QString& key, const QString& value, const NxSettingDescription& description = {});
    void list(const QString& key, const QJsonArray& value, const NxSettingDescription& description = {});
    // A value the instrument reports but never reads back ("Value_RO").
    void reported(const QString& key, const QJsonValue& value, const NxSettingDescription& description = {});

    // "1: 50 Hz", "2: 60 Hz", ... for values 1..count.
    static QJsonArray availableList(const QStringList& texts, int count);
    // The untranslated texts of a wrapper's table, entry 0 included.
    static QStringList fixedTexts(const NxTextTable* table);

private:
    void put(const QString& key, const char* valueKey, const QJsonValue& value,
             const NxSettingDescription& description, const QJsonArray* available = nullptr);

    QJsonObject& m_json;
};

} // namespace NxConf
