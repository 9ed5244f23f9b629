#include "controlpanel/nxhrxsettings.h"

#include "Common/nxlog.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <nxhostpath.h>

#include <QFile>
#include <QSettings>

#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace NxControlPanel {

namespace {

// The defaults, in this one place. The wire keeps the relay's lengths: a prefix of 5
// characters, a suffix of 4, a fallback of 7.
const char* const tc_c_defaultHosts[] = {"relay1.hrx.invalid", "relay2.hrx.invalid"};
const uint16_t tus_l_ports[] = {3041, 80, 8080, 443};
const char tc_c_defaultPrefix[] = "NxHrx";
const char tc_c_defaultSuffix[] = "Key1";
const char tc_c_defaultFallback[] = "NXRELAY";

const log4cplus::Logger& hrxSettingsLogger()
{
    static const auto l = NX_LOGGER("NxHrxSettings");
    return l;
}

std::mutex o_l_currentMutex;
std::optional<NxHrxSettings> o_l_current;

} // namespace

NxHrxSettings::NxHrxSettings()
    : ports(std::begin(tus_l_ports), std::end(tus_l_ports))
    , keyPrefix(tc_c_defaultPrefix)
    , keySuffix(tc_c_defaultSuffix)
    , fallbackText(tc_c_defaultFallback)
{
    for (const char* host : tc_c_defaultHosts)
        hosts << QString::fromLatin1(host);
}

QString NxHrxSettings::instrumentFile()
{
    return QStringLiteral("/opt/relay.ini");
}

QString NxHrxSettings::hostFile()
{
    return NxPlatform::hostPath(instrumentFile());
}

NxHrxSettings NxHrxSettings::load()
{
    NxHrxSettings settings;
    const QString path = hostFile();
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0)
        return settings;
    if ((st.st_mode & 077) != 0) {
        // The texts protect the payload key: nobody but the owner reads them.
        if (::chmod(encoded.constData(), st.st_mode & 0700) != 0)
            NX_WARN(hrxSettingsLogger(), "relay settings: cannot make the file owner-only");
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        NX_WARN(hrxSettingsLogger(), "relay settings: unreadable file, defaults used");
        return settings;
    }
    if (file.contains(QStringLiteral("hosts"))) {
        QStringList hosts;
        for (QString const& host : file.value(QStringLiteral("hosts")).toStringList())
            if (!host.trimmed().isEmpty())
                hosts << host.trimmed();
        if (!hosts.isEmpty())
            settings.hosts = hosts;
    }
    if (file.contains(QStringLiteral("ports"))) {
        std::vector<uint16_t> ports;
        bool ok = true;
        for (QString const& text : file.value(QStringLiteral("ports")).toStringList()) {
            bool number = false;
            const uint port = text.trimmed().toUInt(&number);
            if (!number || port == 0 || port > 65535) {
                ok = false;
                break;
            }
            ports.push_back(uint16_t(port));
        }
        if (ok && !ports.empty())
            settings.ports = ports;
        else
            NX_WARN(hrxSettingsLogger(), "relay settings: bad port list, default ports used");
    }
    // The texts keep their lengths: the relay service expects them so.
    auto text = [&](const char* key, QByteArray* member, int length) {
        if (!file.contains(QLatin1String(key)))
            return;
        const QByteArray value = file.value(QLatin1String(key)).toString().toUtf8();
        if (value.size() == length)
            *member = value;
        else
            NX_WARN(hrxSettingsLogger(), "relay settings: {} must be {} bytes, default used", key, length);
    };
    text("keyPrefix", &settings.keyPrefix, 5);
    text("keySuffix", &settings.keySuffix, 4);
    text("fallbackText", &settings.fallbackText, 7);
    return settings;
}

bool NxHrxSettings::save() const
{
    QByteArray document = "hosts=" + hosts.join(QLatin1Char(',')).toUtf8() + "\nports=";
    for (size_t i = 0; i < ports.size(); ++i)
        document += (i ? "," : "") + QByteArray::number(ports[i]);
    document += "\nkeyPrefix=" + keyPrefix + "\nkeySuffix=" + keySuffix + "\nfallbackText=" + fallbackText + "\n";
    if (!NxFileSystem::NxAtomicFile::write(hostFile(), document, 0600)) {
        NX_WARN(hrxSettingsLogger(), "relay settings: cannot replace the file");
        return false;
    }
    return true;
}

NxHrxSettings NxHrxSettings::current()
{
    std::lock_guard<std::mutex> lock(o_l_currentMutex);
    if (!o_l_current)
        o_l_current = load();
    return *o_l_current;
}

void NxHrxSettings::reset()
{
    std::lock_guard<std::mutex> lock(o_l_currentMutex);
    o_l_current.reset();
}

} // namespace NxControlPanel
