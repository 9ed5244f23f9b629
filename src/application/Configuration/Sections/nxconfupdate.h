#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <pthread.h>

namespace NxConf {

// Where an installable firmware package is.
enum NxUpdateSource : int {
    UPDATE_NONE = 1,   // nothing to install
    UPDATE_SD = 2,     // "/tmp/SD/Nx-update"
    UPDATE_USB = 3,    // the update folder of the USB key
    UPDATE_SERVER = 4, // a newer version announced by the update server
};

// Firmware package availability, and the check against the update server. Not a
// settings section: no document form, lost at power-off.
class NxConfUpdate : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 CACHE_VALIDITY_S = 864000;
    static constexpr const char* CACHE_FILE = "/tmp/User_part/timeCheckVersion";
    static constexpr const char* SERVER_OVERRIDE_FILE = "/tmp/User_part/serverHTTP";
    static constexpr const char* VERSION_FILE = "Nx-firmware-version";
    // The instrument's folder is below it: its brand's text, then its model code in four
    // hexadecimal digits ("https://update.tervane.com/firmware/KX/6103").
    static constexpr const char* SERVER_ROOT = "https://update.tervane.com/firmware";

    // Fetches url into the file at targetPath; answers the downloader's exit status
    // (0 success). The default runs curl with an argument vector, never a shell.
    using Downloader = std::function<int(QString const& url, QString const& targetPath)>;
    using Clock = std::function<qint64()>; // seconds since the epoch

    explicit NxConfUpdate(QObject* parent = nullptr);
    // Waits for a running server check: it reports to this object.
    ~NxConfUpdate() override;

    // Copies the availability; emits nothing.
    NxConfUpdate& operator=(NxConfUpdate const& other);

    NxUpdateSource packageAvailable() const { return NxUpdateSource(m_available.load()); }
    // Stores without any check and always emits.
    void setPackageAvailable(NxUpdateSource source);

    // Decides from the version cache, or starts a server check on a worker thread and
    // returns at once. A check already running is not started twice.
    void checkFirmwareVersion();
    // The server check, the body of the worker thread; update is the NxConfUpdate to inform.
    static int AskServerForNewVersion(void* update);

    // X newer than Y: major, minor, patch (missing or non-numeric parts count as 0).
    static bool isNewerVersion(QString const& x, QString const& y);
    // Only "https://" URLs with a host are used.
    static bool isAcceptedUrl(QString const& url);

    // The folder of an instrument of that brand text and model code; empty when either is
    // unknown (no brand text, model 0), for no folder names it.
    static QString serverUrlFor(QString const& brandText, uint16_t model);
    // The server's firmware folder when no override file says otherwise; empty (the
    // default) takes it from the instrument's identity at each check.
    void setServerUrl(QString const& url);
    void setDownloader(Downloader downloader);
    void setClock(Clock clock);
    // Waits until no server check runs (tests, shutdown).
    void waitForCheck();

    static int runCurl(QString const& url, QString const& targetPath);

signals:
    void newPackageAvailable();

private:
    void serverCheck();
    QString serverUrl() const;

    std::atomic<int> m_available{UPDATE_NONE};
    mutable std::mutex m_mutex; // settings of the check and the worker's handle
    QString m_serverUrl;
    Downloader m_downloader = &NxConfUpdate::runCurl;
    Clock m_clock;
    pthread_t m_worker{};
    bool m_workerJoinable = false;
    std::atomic<bool> m_running{false};
};

} // namespace NxConf
