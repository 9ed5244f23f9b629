/*
 * Adds a transient count to the base quick start, with two ways to change it: the setter checks
 * the range, while LoadFromJSON stores the document's number directly.
 */
#include "Monitor/Profile/nxtransientquickstart.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/pubnxlogger.h"

namespace NxMonit {

namespace {
const QString tc_c_transientQsClassName = QStringLiteral("NxTransientQuickStart");
} // namespace

NxTransientQuickStart::NxTransientQuickStart()
{
    // The qualified name makes it plain that this class's version runs, as virtual calls in a
    // constructor do not reach a derived class.
    NxTransientQuickStart::Init();
    NxLogger::instance()->appendLog(tc_c_transientQsClassName);
}

NxTransientQuickStart::~NxTransientQuickStart() = default;

void NxTransientQuickStart::Init()
{
    NxBaseQuickStart::Init();
    m_maxNumTransients = 1000;
}

void NxTransientQuickStart::SetMaxNumTransients(quint32 n)
{
    if (n >= 1 && n <= 1000)
        m_maxNumTransients = n;
    else
        NxLogger::instance()->info(tc_c_transientQsClassName, "invalid number of transients {}", n);
}

void NxTransientQuickStart::LoadFromJSON(QJsonObject const& quickStart)
{
    for (auto it = quickStart.begin(); it != quickStart.end(); ++it) {
        // The base class sees each entry first, and one it reports as handled is skipped whatever
        // its key.
        if (LoadFromJSONLevel(it.value().toObject()) || it.key() != QLatin1String("MaxCount"))
            continue;
        // A document without "MaxCount" leaves the count as it was.
        m_maxNumTransients =
            quint32(NxConf::NxSettingReader::toInt32(it.value().toObject().value(QStringLiteral("Value"))));
    }
}

} // namespace NxMonit
