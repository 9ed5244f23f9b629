#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>
#include <memory>

namespace NxConf {

// What the programmed recordings share beyond their base: the all-or-nothing read on
// a temporary of the same class, and the pieces of their own keys.
class NxProgRecJson {
public:
    // Temporary without parent, assigned from the live object, _read on it, assigned back on 0.
    template <typename Prog> static int read(Prog& live, QJsonObject const& json)
    {
        auto scratch = std::make_unique<Prog>(nullptr);
        *scratch = live;
        const int rc = scratch->_read(json);
        if (rc == 0)
            live = *scratch;
        return rc;
    }

    // The "Value" of key (undefined when the key or its "Value" is absent).
    static QJsonValue value(QJsonObject const& json, const char* key);
    // A whole number 0..65535; false for anything else (65537 is not 1).
    static bool toUInt16(QJsonValue const& number, uint16_t& out);
    static void writeNumber(QJsonObject& json, const char* key, int value, int minimum, int maximum);
};

} // namespace NxConf
