#pragma once

#include <QVector>

namespace NxCtx {

// Codes of the warnings shown on every screen.
enum NxGlobalWarningCode : short {
    WARNING_SD_CARD_ERROR = 700,
    WARNING_NO_BATTERY = 701,
    WARNING_NO_SD_CARD = 702,
    WARNING_SD_CARD_FULL = 703,
    WARNING_CRITICAL_ERROR = 704,
    WARNING_SD_WRITE_PROTECTED = 705,
    WARNING_SENSOR_ERROR = 706
};

// The application-wide warning list, without duplicates, and what its changes do to the
// recording gate.
class NxGlobalWarnings {
public:
    // True when the code was not listed and is now.
    bool add(short code);
    // True when the code was listed and is no longer.
    bool remove(short code);
    bool contains(short code) const { return m_codes.contains(code); }
    QVector<short> const& codes() const { return m_codes; }

    // What a change does to the recording gate: adding any code but 702 forbids recording;
    // removing a code allows it again when the list is left empty or holding 701 alone.
    // Nothing else changes the gate, so 702 alone never forbids and never allows.
    static bool addForbidsRecord(short code) { return code != WARNING_NO_SD_CARD; }
    bool removeAllowsRecord() const;

    // The text shown for a code; empty for a code that is not one of ours.
    static const char* text(short code);

private:
    QVector<short> m_codes;
};

} // namespace NxCtx
