#include "Configuration/Sections/nxconfupdate.h"

#include "Common/nxappversion.h"
#include "Common/nxlog.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxinstrumentsource.h"
#include "Configuration/nxmodelsource.h"
#include "nxhostpath.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QVector>

#include <array>
#include <cerrno>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace NxConf {

namespace {
const auto confUpdateLogger = NX_LOGGER("NxConfUpdate");

// The version file is a few bytes; anything longer is not one.
constexpr qint64 MAX_LINE = 256;

std::array<int16_t, 3> versionParts(QString const& version)
{
    const QStringList parts = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    std::array<int16_t, 3> numbers{0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        const short n = parts[i].toShort(&ok, 10);
        numbers[size_t(i)] = ok ? n : 0;
    }
    return numbers;
}

QString firstLine(QFile& file)
{
    return QString::fromUtf8(file.readLine(MAX_LINE)).trimmed();
}
} // namespace

NxConfUpdate::NxConfUpdate(QObject* parent) : QObject(parent) {}

NxConfUpdate::~NxConfUpdate()
{
    waitForCheck();
}

NxConfUpdate& NxConfUpdate::operator=(NxConfUpdate const& other)
{
    if (this != &other)
        m_available.store(other.m_available.load());
    return *this;
}

void NxConfUpdate::setPackageAvailable(NxUpdateSource source)
{
    m_available.store(source);
    emit newPackageAvailable();
}

bool NxConfUpdate::isNewerVersion(QString const& x, QString const& y)
{
    return versionParts(x) > versionParts(y);
}

bool NxConfUpdate::isAcceptedUrl(QString const& url)
{
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return false;
    for (QChar c : url)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}

QString NxConfUpdate::serverUrlFor(QString const& brandText, uint16_t model)
{
    if (brandText.isEmpty() || model == 0)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(SERVER_ROOT), brandText)
        .arg(model, 4, 16, QLatin1Char('0'));
}

void NxConfUpdate::setServerUrl(QString const& url)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_serverUrl = url;
}

void NxConfUpdate::setDownloader(Downloader downloader)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_downloader = std::move(downloader);
}

void NxConfUpdate::setClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = std::move(clock);
}

void NxConfUpdate::waitForCheck()
{
    pthread_t worker{};
    {
        // The worker takes the mutex itself: join outside it.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_workerJoinable)
            return;
        worker = m_worker;
        m_workerJoinable = false;
    }
    pthread_join(worker, nullptr);
}

void NxConfUpdate::checkFirmwareVersion()
{
    qint64 start = 0;
    qint64 end = 0;
    QString cached;
    bool read = false;
    QFile cache(NxPlatform::hostPath(QString::fromLatin1(CACHE_FILE)));
    if (cache.open(QIODevice::ReadOnly)) {
        bool startOk = false;
        bool endOk = false;
        start = firstLine(cache).toLongLong(&startOk, 10);
        end = firstLine(cache).toLongLong(&endOk, 10);
        cached = firstLine(cache);
        read = startOk && endOk;
        cache.close();
    }

    Clock clock;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        clock = m_clock;
    }
    const qint64 now = clock ? clock() : QDateTime::currentSecsSinceEpoch();
    if (read && start != 0 && end != 0 && start <= now && now <= end) {
        if (isNewerVersion(cached, QString::fromLatin1(Nx::APP_VERSION)))
            setPackageAvailable(UPDATE_SERVER);
        return;
    }

    if (m_running.exchange(true)) {
        NX_DEBUG(confUpdateLogger, "a firmware check is already running");
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_workerJoinable) {
        pthread_join(m_worker, nullptr); // the previous check has ended
        m_workerJoinable = false;
    }
    // Round-robin, halfway up its priorities; scheduling stays inherited from the caller.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    sched_param param{};
    const int low = sched_get_priority_min(SCHED_RR);
    const int high = sched_get_priority_max(SCHED_RR);
    param.sched_priority = low + (high - low) / 2;
    pthread_attr_setschedpolicy(&attr, SCHED_RR);
    pthread_attr_setschedparam(&attr, &param);
    auto body = [](void* update) -> void* {
        AskServerForNewVersion(update);
        return nullptr;
    };
    const int rc = pthread_create(&m_worker, &attr, body, this);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        NX_ERROR(confUpdateLogger, "cannot start the firmware check: {}", rc);
        m_running.store(false);
        return;
    }
    m_workerJoinable = true;
}

int NxConfUpdate::AskServerForNewVersion(void* update)
{
    auto* self = static_cast<NxConfUpdate*>(update);
    self->serverCheck();
    self->m_running.store(false);
    return 0;
}

QString NxConfUpdate::serverUrl() const
{
    QFile override(NxPlatform::hostPath(QString::fromLatin1(SERVER_OVERRIDE_FILE)));
    if (override.open(QIODevice::ReadOnly))
        return firstLine(override);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_serverUrl.isEmpty())
            return m_serverUrl;
    }
    return serverUrlFor(NxInstrumentSource::identity().brandText, NxModelSource::model());
}

void NxConfUpdate::serverCheck()
{
    const QString url = serverUrl();
    if (url.isEmpty()) {
        NX_WARN(confUpdateLogger, "instrument brand or model unknown: no firmware server to ask");
        return;
    }
    if (!isAcceptedUrl(url)) {
        NX_WARN(confUpdateLogger, "firmware server refused, only https:// is used");
        return;
    }
    Downloader download;
    Clock clock;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        download = m_downloader;
        clock = m_clock;
    }

    // A private folder (0700) in /tmp: the file keeps its name, nobody else can plant it.
    const QString tmp = NxPlatform::hostPath(QStringLiteral("/tmp"));
    QDir().mkpath(tmp);
    QTemporaryDir folder(tmp + QStringLiteral("/nx-update-XXXXXX"));
    if (!folder.isValid()) {
        NX_ERROR(confUpdateLogger, "cannot create a private download folder");
        return;
    }
    const QString target = folder.filePath(QString::fromLatin1(VERSION_FILE));
    const int status = download(url + QLatin1Char('/') + QString::fromLatin1(VERSION_FILE), target);
    if (status != 0) {
        NX_WARN(confUpdateLogger, "firmware version download failed ({})", status);
        return;
    }
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly)) {
        NX_WARN(confUpdateLogger, "no firmware version file was downloaded");
        return;
    }
    const QString version = firstLine(file);
    file.close();

    const qint64 now = clock ? clock() : QDateTime::currentSecsSinceEpoch();
    const QByteArray cache =
        QByteArray::number(now) + '\n' + QByteArray::number(now + CACHE_VALIDITY_S) + '\n' + version.toUtf8() + '\n';
    if (!NxFileSystem::NxAtomicFile::write(NxPlatform::hostPath(QString::fromLatin1(CACHE_FILE)), cache,
                                           NxDocumentFile::PUBLIC_MODE))
        NX_WARN(confUpdateLogger, "firmware version cache not written");

    if (isNewerVersion(version, QString::fromLatin1(Nx::APP_VERSION)))
        setPackageAvailable(UPDATE_SERVER);
}

int NxConfUpdate::runCurl(QString const& url, QString const& targetPath)
{
    // TLS 1.2 or later, certificate checked against the system's authorities (curl's
    // default), https only even across redirects, bounded in time (shutdown waits for a
    // running check) and size.
    const QVector<QByteArray> args = {"curl",
                                      "--proto",
                                      "=https",
                                      "--proto-redir",
                                      "=https",
                                      "--tlsv1.2",
                                      "--silent",
                                      "--show-error",
                                      "--fail",
                                      "--location",
                                      "--max-redirs",
                                      "3",
                                      "--connect-timeout",
                                      "5",
                                      "--max-time",
                                      "20",
                                      "--max-filesize",
                                      "4096",
                                      "--output",
                                      QFile::encodeName(targetPath),
                                      url.toUtf8()};
    std::vector<char*> argv;
    for (QByteArray const& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        NX_ERROR(confUpdateLogger, "cannot start the firmware downloader: {}", rc);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (!WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace NxConf
