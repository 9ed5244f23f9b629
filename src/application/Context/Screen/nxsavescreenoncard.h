#pragma once

#include <QImage>
#include <QString>

namespace NxCtx {

// Saves a screen picture as a PNG file at that instrument path on the SD card, through the
// card's own opens: the folder made only inside the card, no link followed off it. Returns an
// index of the SCPI error table: 0, or 22 when its place is not inside the card or it was not
// written (each logged).
int SaveScreenOnCard(QImage const& image, QString const& path);

} // namespace NxCtx
