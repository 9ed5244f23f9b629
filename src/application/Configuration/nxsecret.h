#pragma once

#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace NxConf {

// Pass phrases and passwords of the settings: their document form, the random source
// they are made from, and which document members hold them. Never log these texts.
class NxSecret {
public:
    // Base64 (standard alphabet, padded) of the UTF-8 bytes, as documents keep them.
    static QString toDocument(QString const& secret);
    // Characters outside the Base64 alphabet are skipped; the bytes up to the first zero
    // byte are read as UTF-8.
    static QString fromDocument(QString const& document);

    // Uniform in 0..max from the operating system's random source (no modulo bias).
    static uint32_t uniform(uint32_t max);
    // size bytes from the system's random source; usable until the process ends.
    static void randomBlock(unsigned char* out, size_t size);
    // length characters, each drawn uniformly from alphabet.
    static QString randomText(int length, QString const& alphabet);

    // Whether a settings document holds a pass phrase, password or lock at its top level
    // or in a section member: such documents are created owner-only.
    static bool holdsSecrets(QJsonObject const& document);
    // Removes those members from the document (the "Value" carrying them goes with them).
    static void removeSecrets(QJsonObject& document);
};

} // namespace NxConf
