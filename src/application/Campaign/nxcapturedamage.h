#pragma once

#include <QString>

#include <cstdint>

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

    // A capture records one curve file a line of its campaign's wiring (NxConf::CurveLine bits,
    // NxConf::NxDistributionSystem::curveLines), named after the line ("L1", "L2", "L3", "N")
    // with the kind's extension: the damage of one that holds only some of those it is called
    // for, naming the first one missing in the capture's folder; none when none is missing.
    static NxCaptureDamage ofMissingCurveFile(QString const& folder, uint8_t held, uint8_t calledFor,
                                              QString const& extension);
    // The line of a curve file's name ("<folder>/L2.ctw" gives L2 for ".ctw"), 0 for another name.
    static uint8_t curveLineOf(QString const& path, QString const& extension);
};

} // namespace NxCamp
