#pragma once

#include <QString>

namespace NxCamp {

// What keeps one capture of a campaign from being read: the file concerned and why, as the
// capture's reader found it. Every view of the capture, its list row and its warnings read
// this one record; the campaign's own error stays for the campaign's own files.
struct NxCaptureDamage {
    // The damaged or missing file, a full path.
    QString file;
    // Untranslated (context "NxCaptureReading", as every reader's reason), "%1" standing
    // for the file's name; null for a sound capture.
    char const* reason = nullptr;

    bool damaged() const { return reason != nullptr; }
    // The reason as shown, translated; empty for a sound capture.
    QString text() const;
};

} // namespace NxCamp
