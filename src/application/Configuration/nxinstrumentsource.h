#pragma once

#include <QString>

#include <functional>

namespace NxConf {

// What the access point's defaults need of the instrument: its identity (asked of the
// board manager by the application, which points the source at the device context) and
// a default pass phrase made at random once per instrument.
class NxInstrumentSource {
public:
    struct Identity {
        QString brandText;    // the brand's fixed text; empty for a brand without one
        QString serialNumber; // the placeholder text when the identity gives none
    };
    using IdentitySource = std::function<Identity()>;

    static void setIdentity(IdentitySource source);
    // Unset: no brand text and the placeholder as serial number.
    static Identity identity();
    static QString noVersionText();

    // Owner-only file that keeps the default pass phrase across starts; without one the
    // default is made once per process.
    static void setPassphraseFile(QString const& path);
    // A WPA2 pass phrase of 16 characters, the same on every call for this instrument.
    static QString defaultPassphrase();
    // A fresh random pass phrase of that form.
    static QString randomPassphrase();
};

} // namespace NxConf
