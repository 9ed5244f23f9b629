/*
 * Words a capture's damage for display and relates curve files to the lines they record. One table
 * pairs each line's bit with its file name, and both lookups walk it, so they agree on the names.
 */
#include "Campaign/nxcapturedamage.h"

#include "ConfigurationEnums/nxdistributionsystem.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace NxCamp {

QString NxCaptureDamage::text() const
{
    if (!damaged())
        return QString();
    QString why = QCoreApplication::translate("NxCaptureReading", reason);
    // Filled in after translation, since the lookup key is the text with its marker; a reason
    // without one is left as it is.
    if (why.contains(QLatin1String("%1")))
        why = why.arg(QFileInfo(file).fileName());
    return QCoreApplication::translate("NxCaptureReading", "Capture not readable: %1").arg(why);
}

namespace {

struct NxCurveFileName {
    uint8_t line;
    const char* name;
};

const NxCurveFileName tc_c_curveFileNames[] = {{NxConf::CURVE_LINE_L1, "L1"},
                                               {NxConf::CURVE_LINE_L2, "L2"},
                                               {NxConf::CURVE_LINE_L3, "L3"},
                                               {NxConf::CURVE_LINE_N, "N"}};

} // namespace

NxCaptureDamage NxCaptureDamage::ofMissingCurveFile(QString const& folder, uint8_t held, uint8_t calledFor,
                                                    QString const& extension)
{
    // Table order decides which file is named: called for L1, L2 and N but holding only L1, the
    // result names L2. Lines held without being called for are ignored.
    for (NxCurveFileName const& f : tc_c_curveFileNames)
        if ((calledFor & f.line) && !(held & f.line))
            return {folder + QLatin1Char('/') + QLatin1String(f.name) + extension,
                    QT_TRANSLATE_NOOP("NxCaptureReading", "a waveform file of it is missing")};
    return {};
}

uint8_t NxCaptureDamage::curveLineOf(QString const& path, QString const& extension)
{
    const QString name = QFileInfo(path).fileName();
    for (NxCurveFileName const& f : tc_c_curveFileNames)
        if (name == QLatin1String(f.name) + extension)
            return f.line;
    return 0;
}

} // namespace NxCamp
