#pragma once

#include <QJsonObject>
#include <QString>

#include <type_traits>

namespace NxConf {

// "Description_RO" of one setting: how an outside editor may change it.
// Written for information only, never read back.
class NxSettingDescription {
public:
    NxSettingDescription& format(const QString& storedType) { return set("Format", storedType); }
    NxSettingDescription& unit(const QString& unit) { return set("Unit", unit); }
    NxSettingDescription& maxNbChar(int n) { return set("MaxNbChar", n); }
    NxSettingDescription& minLength(int n) { return set("MinLength", n); }
    NxSettingDescription& maxLength(int n) { return set("MaxLength", n); }
    NxSettingDescription& allowedChars(const QString& chars) { return set("AllowedChars", chars); }
    NxSettingDescription& note(const QString& note) { return set("Note", note); }

    // Limits keep the setting's own type: a float limit is written widened to double
    // (9999.9f gives 9999.900390625), an integer limit as an integer.
    template <typename T>
    NxSettingDescription& minimum(T limit)
    {
        return set("Minimum", number(limit));
    }
    template <typename T>
    NxSettingDescription& maximum(T limit)
    {
        return set("Maximum", number(limit));
    }

    const QJsonObject& object() const { return m_object; }
    bool isEmpty() const { return m_object.isEmpty(); }

private:
    template <typename T>
    static QJsonValue number(T v)
    {
        static_assert(std::is_arithmetic_v<T>, "limits are numbers");
        if constexpr (std::is_floating_point_v<T>)
            return QJsonValue(static_cast<double>(v));
        else
            return QJsonValue(static_cast<qint64>(v));
    }

    NxSettingDescription& set(const char* key, const QJsonValue& value)
    {
        m_object.insert(QLatin1String(key), value);
        return *this;
    }

    QJsonObject m_object;
};

} // namespace NxConf
