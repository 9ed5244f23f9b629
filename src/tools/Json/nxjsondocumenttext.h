#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace NxTools {

// The stored form of every JSON document the instrument writes (settings, profiles, campaign
// documents): indented JSON in ASCII, each character beyond it as a JSON escape.
// The currency setting keeps its characters as backslash-u text (its own form); under a
// "CurrencySymbol" key such a text is stored as the escapes it spells, so a reader gets the
// characters. Every other text is stored as it stands, backslashes included, and reads back
// exactly as it was written (a name or an SSID holding "\u0041" stays those six characters).
class NxJsonDocumentText {
public:
    static QByteArray toText(QJsonObject const& json);
};

} // namespace NxTools
