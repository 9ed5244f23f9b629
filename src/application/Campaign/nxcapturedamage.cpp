#include "Campaign/nxcapturedamage.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace NxCamp {

QString NxCaptureDamage::text() const
{
    if (!damaged())
        return QString();
    QString why = QCoreApplication::translate("NxCaptureReading", reason);
    if (why.contains(QLatin1String("%1")))
        why = why.arg(QFileInfo(file).fileName());
    return QCoreApplication::translate("NxCaptureReading", "Capture not readable: %1").arg(why);
}

} // namespace NxCamp
