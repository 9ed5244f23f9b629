#include "Context/Profile/nxcontextprofile.h"
#include "Context/Profile/nxprofileautosave.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/Serializers/nxsectiondocument.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfiginfo.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Screen/nxmessages.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"
#include "nxhostpath.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>

#include <utility>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>

namespace NxCtx {

namespace {
using ProfileLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using ProfileMachines = Nx::NxLocatorMt<NxContextStateMachines>;

constexpr const char* PROFILE_USERS_OBJECT = NxBoardManagerService::M_configPath;
constexpr const char* PROFILE_USERS_INTERFACE = NX_BOARDMANAGER_INTERFACE("Users");
// Settings documents are small; a larger file is not one of ours.
constexpr qint64 PROFILE_MAX_DOCUMENT = 16 * 1024 * 1024;

log4cplus::Logger profileLogger()
{
    return NX_LOGGER("NxContextProfile");
}

bool profileIsRegularFile(QString const& hostPath)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool profilePathExists(QString const& hostPath)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0;
}

bool profileMakeFolder(QString const& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    return true;
}

// The bytes of a whole document file; false when it cannot be opened or is not one of ours.
bool profileReadBytes(QString const& hostPath, QByteArray& bytes)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > PROFILE_MAX_DOCUMENT)
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// Identifier 3 (no user) stands for user 1 wherever a document is chosen.
NxConf::NxProfileId profileDocumentOwner(NxConf::NxProfileId id)
{
    return id == NxConf::PROFILE_USER2 || id == NxConf::PROFILE_USER3 ? id : NxConf::PROFILE_USER1;
}

// The default system-bus connection is lost for good when the bus goes away (a restart of
// its daemon): a connection of our own is made to the bus there is now.
QDBusConnection profileSystemBus()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        return bus;
    const QString name = QStringLiteral("nx_profile_system_bus");
    QDBusConnection own(name);
    if (own.isConnected())
        return own;
    QDBusConnection::disconnectFromBus(name);
    // By its address: the bus library keeps the first address it read for good.
    QByteArray address = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (address.isEmpty())
        address = "unix:path=/var/run/dbus/system_bus_socket";
    return QDBusConnection::connectToBus(QString::fromLocal8Bit(address), name);
}

NxConf::NxProfileId profileCurrent()
{
    auto live = ProfileLive::get();
    return live->profile(false)->currentProfile();
}
} // namespace

NxContextProfile::NxContextProfile(NxContextMgr* manager) : NxContext(manager), m_logger(NX_LOGGER("NxContextProfile"))
{
    qRegisterMetaType<NxConf::NxProfileId>("NxConf::NxProfileId");
    qRegisterMetaType<NxConf::NxProfileId>("NxProfileId");

    // A new user starts from the live configuration: the built-in defaults and what the
    // identity check applied. His folder is the board manager's to make.
    for (NxConf::NxProfileId id : {NxConf::PROFILE_USER1, NxConf::PROFILE_USER2, NxConf::PROFILE_USER3}) {
        const QString path = NxPlatform::hostPath(profileFile(id));
        if (profilePathExists(path))
            continue;
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
            NX_DEBUG(m_logger, "no folder yet for {}", path);
            continue;
        }
        if (saveCurrentConfigToProfile(profileFile(id)) == RESULT_OK)
            NX_INFO(m_logger, "profile document of user {} written", int(id) + 1);
    }
    m_valid = true;
    connectAutosave();

    connect(&m_writer, &NxWriterReaderStorage::NxWriter::closeSync, this, &NxContextProfile::onSsiFileWriterClose);
    connect(&m_writer, &NxWriterReaderStorage::NxWriter::errorWriter, this, &NxContextProfile::onSsiFileError);
    connect(&m_reader, &NxWriterReaderStorage::NxReader::closeSync, this, &NxContextProfile::onSsiFileReaderClose);
    connect(&m_reader, &NxWriterReaderStorage::NxReader::readSync, this, &NxContextProfile::onSsiFileReaderRead);
    connect(&m_reader, &NxWriterReaderStorage::NxReader::errorRead, this, &NxContextProfile::onSsiFileError);
}

NxContextProfile::~NxContextProfile()
{
    // What waits is written before the context goes.
    m_autosave.reset();
}

QString NxContextProfile::profileFile(NxConf::NxProfileId id)
{
    switch (profileDocumentOwner(id)) {
    case NxConf::PROFILE_USER2:
        return QString::fromLatin1(pc_g_filenameProfile2);
    case NxConf::PROFILE_USER3:
        return QString::fromLatin1(pc_g_filenameProfile3);
    default:
        return QString::fromLatin1(pc_g_filenameProfile1);
    }
}

void NxContextProfile::activate()
{
    loadCurrentConfigFromProfile(profileCurrent());
}

void NxContextProfile::connectConfigSignals()
{
    auto live = ProfileLive::get();
    NxConf::NxConfProfile* profile = live->profile(false);
    // Queued: the profile section signals with the configuration lock held.
    connect(profile, &NxConf::NxConfProfile::newCurrentProfile, this, &NxContextProfile::slotSwitchProfile,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(profile, &NxConf::NxConfProfile::newProfileName, this, &NxContextProfile::sloProfileRenamed,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

// ---- start-up checks ----

int NxContextProfile::checkDefaultProfile()
{
    if (!ProfileLive::isProvided()) {
        NX_ERROR(profileLogger(), "no configuration yet: default profile not checked");
        return 1;
    }
    const QString path = NxPlatform::hostPath(QString::fromLatin1(pc_g_filenameDefaultProfile));
    if (profileIsRegularFile(path))
        return 1;
    QJsonObject json;
    NxConf::NxConfUserProfilSerializer().write(json);
    if (!profileMakeFolder(QFileInfo(path).absolutePath()) ||
        !NxConf::NxDocumentFile::writeDocument(path, json, NxConf::NxDocumentFile::SECRET_MODE))
        NX_ERROR(profileLogger(), "default profile not written");
    else
        NX_INFO(profileLogger(), "default profile written");
    return 1;
}

bool NxContextProfile::checkSsiProfile(NxConf::NxConfSsi* identity)
{
    if (!ProfileLive::isProvided()) {
        NX_ERROR(profileLogger(), "no configuration yet: identity document not checked");
        return false;
    }
    const QString path = NxPlatform::hostPath(QString::fromLatin1(pc_g_filenameProfileSsi));
    bool rewrite = false;
    if (!profileIsRegularFile(path)) {
        rewrite = true;
        if (identity != nullptr) {
            auto live = ProfileLive::get();
            *live->ssi(false) = *identity;
        }
    } else {
        QJsonObject json;
        if (!NxConf::NxDocumentFile::readDocument(path, json) || NxConf::NxConfSsiSerializer().read(json) != 0) {
            NX_WARN(profileLogger(), "identity document unreadable, rewritten");
            rewrite = true;
        }
        if (identity != nullptr) {
            auto live = ProfileLive::get();
            NxConf::NxConfSsi* current = live->ssi(false);
            if (NxConf::NxSectionDocument::written(*current) != NxConf::NxSectionDocument::written(*identity)) {
                *current = *identity;
                rewrite = true;
            }
        }
    }
    if (!rewrite)
        return true;

    QJsonObject json;
    NxConf::NxConfSsiSerializer().write(json);
    if (!profileMakeFolder(QFileInfo(path).absolutePath()) ||
        !NxConf::NxDocumentFile::writeDocument(path, json, NxConf::NxDocumentFile::PUBLIC_MODE)) {
        NX_ERROR(profileLogger(), "identity document not written");
        return false;
    }
    return true;
}

// ---- user documents ----

bool NxContextProfile::makeUserFolder(QString const& documentHostPath)
{
    return profileMakeFolder(QFileInfo(documentHostPath).absolutePath());
}

QJsonObject NxContextProfile::profileDocument()
{
    QJsonObject json;
    // Each section writer takes the configuration lock for itself.
    NxConf::NxConfUserProfilSerializer().write(json);
    if (m_heldAlarmSlots.empty())
        return json;
    const QLatin1String member(NxConf::NxConfSerializer::ALARM);
    QJsonObject alarm = json.value(member).toObject();
    {
        auto live = ProfileLive::get();
        m_heldAlarmSlots.keepIn(alarm, *live->alarm(false));
    }
    json.insert(member, alarm);
    return json;
}

int NxContextProfile::saveCurrentConfigToProfile(QString const& path)
{
    const QByteArray text = NxConf::NxDocumentFile::toBytes(profileDocument());
    if (!writeProfileDocument(path, text, ++m_generation))
        return RESULT_BUSY_OR_FILE;
    noteDocument(path, text);
    return RESULT_OK;
}

bool NxContextProfile::writeProfileDocument(QString const& path, QByteArray const& text, uint64_t generation)
{
    {
        std::lock_guard<std::mutex> lock(m_askedMutex);
        uint64_t& asked = m_askedGeneration[path];
        asked = std::max(asked, generation);
    }
    // A document whose medium is still syncing it when a newer one for its file is handed over
    // is given up: the newer one does not wait for it (the power-off's save for an autosave).
    const auto superseded = [this, path, generation] {
        std::lock_guard<std::mutex> lock(m_askedMutex);
        return m_askedGeneration[path] > generation;
    };
    std::lock_guard<std::mutex> lock(m_saveMutex);
    uint64_t& written = m_writtenGeneration[path];
    if (generation < written || superseded())
        return true; // a newer document is there already, or on its way
    // Through a synced temporary file renamed over the document: a power cut leaves the
    // previous document, never a truncated one. Owner-only: it holds the pass phrases.
    if (!NxConf::NxDocumentFile::writeBytes(NxPlatform::hostPath(path), text, NxConf::NxDocumentFile::SECRET_MODE,
                                            superseded))
        return errno == ECANCELED;
    written = generation;
    return true;
}

void NxContextProfile::noteDocument(QString const& path, QByteArray const& text)
{
    m_lastSavedPath = path;
    m_lastSaved = text;
}

void NxContextProfile::connectAutosave()
{
    m_autosaveTimer.setSingleShot(true);
    m_autosaveTimer.setInterval(AUTOSAVE_DELAY_MS);
    connect(&m_autosaveTimer, &QTimer::timeout, this, &NxContextProfile::autosave);
    const QMetaMethod note = metaObject()->method(metaObject()->indexOfSlot("noteSettingChanged()"));
    auto live = ProfileLive::get();
    // Every change signal of every section: a setting that joins a section later is covered.
    for (QObject* section : live->children()) {
        const QMetaObject* type = section->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < type->methodCount(); ++i)
            if (type->method(i).methodType() == QMetaMethod::Signal)
                connect(section, type->method(i), this, note, Qt::DirectConnection);
    }
}

void NxContextProfile::noteSettingChanged()
{
    // Any thread, configuration lock held: one request at a time reaches the GUI thread.
    if (!m_autosaveAsked.exchange(true))
        QMetaObject::invokeMethod(this, [this] { armAutosave(); }, Qt::QueuedConnection);
}

void NxContextProfile::armAutosave()
{
    m_autosaveAsked = false;
    // Not pushed back by further changes: a setting changing all the time still gets written.
    if (!m_autosaveTimer.isActive())
        m_autosaveTimer.start();
}

void NxContextProfile::autosave()
{
    const NxConf::NxProfileId owner = profileDocumentOwner(profileCurrent());
    {
        auto machines = ProfileMachines::get();
        if (machines->profileState()->status() != PROFILE_NO_OPERATION) {
            m_autosaveTimer.start(); // a load or a save is under way: after it
            return;
        }
    }
    // Only the settings of the user whose document was loaded go into his document: not the
    // built-in ones before the first load, not a monitoring profile's.
    if (m_monitorLoaded || m_loadedProfile != owner)
        return;
    const QByteArray text = NxConf::NxDocumentFile::toBytes(profileDocument());
    const QString path = profileFile(owner);
    if (path == m_lastSavedPath && text == m_lastSaved)
        return;
    noteDocument(path, text);
    if (!m_autosave)
        m_autosave = std::make_unique<NxProfileAutosave>(
            [this](QString const& file, QByteArray const& document, uint64_t generation) {
                if (!writeProfileDocument(file, document, generation))
                    NX_ERROR(m_logger, "profile document {} not written: {}", file.toStdString(), std::strerror(errno));
            });
    m_autosave->submit(path, text, ++m_generation);
}

int NxContextProfile::saveCurrentConfigToProfile(NxConf::NxProfileId id)
{
    const NxConf::NxProfileId owner = profileDocumentOwner(id);
    {
        auto machines = ProfileMachines::get();
        NxProfileState* state = machines->profileState();
        if (state->status() != PROFILE_NO_OPERATION) {
            NX_WARN(m_logger, "profile {} not saved: profile operation {} in progress", int(id), int(state->status()));
            return RESULT_BUSY_OR_FILE;
        }
        // The user's document already holds his own settings: those of a monitoring profile
        // never replace them.
        if (m_monitorLoaded) {
            NX_INFO(m_logger, "monitoring profile in place: the document of user {} is kept", int(owner) + 1);
            return RESULT_OK;
        }
        // Never one user's settings into another user's document (a switch whose load failed).
        if (m_loadedProfile != NxConf::PROFILE_NONE && m_loadedProfile != owner) {
            NX_WARN(m_logger, "profile {} not saved: the live configuration is that of user {}", int(id),
                    int(m_loadedProfile) + 1);
            return RESULT_BUSY_OR_FILE;
        }
        // The status says the save is under way; the lock is not held across the medium's
        // sync, which neither the power-off nor the remote control waits for.
        state->setStatus(PROFILE_DOCUMENT);
    }
    const int result = saveCurrentConfigToProfile(profileFile(id));
    ProfileMachines::get()->profileState()->setStatus(PROFILE_NO_OPERATION);
    if (result != RESULT_OK)
        NX_ERROR(m_logger, "profile {} not saved", int(id));
    return result;
}

int NxContextProfile::readProfileDocument(NxConf::NxProfileId id)
{
    QByteArray bytes;
    if (!profileReadBytes(NxPlatform::hostPath(profileFile(id)), bytes))
        return RESULT_BUSY_OR_FILE;
    m_loadedProfile = profileDocumentOwner(id);
    m_monitorLoaded = false;
    // What the document holds now, whoever wrote it: a setting confirmed from here on is
    // measured against it.
    noteDocument(profileFile(id), bytes);
    // Text that is not a document gives an empty one, which the serializer rejects.
    QJsonObject json;
    NxConf::NxDocumentFile::fromBytes(bytes, json);
    int result = RESULT_OK;
    {
        auto live = ProfileLive::get();
        // The slots the instrument refuses are left empty, not the previous user's.
        result = NxConf::NxConfUserProfilSerializer().read(json, live.get(), false);
    }
    m_heldAlarmSlots =
        NxConf::NxRefusedAlarmSlots(json.value(QLatin1String(NxConf::NxConfSerializer::ALARM)).toObject());
    m_untoldAlarmSlots = m_heldAlarmSlots;
    return result;
}

void NxContextProfile::tellRefusedAlarmSlots(NxConf::NxRefusedAlarmSlots const& refused, std::string const& whose,
                                             QString const& shown)
{
    if (refused.empty())
        return;
    for (int slot : refused.indexes()) {
        const std::string line =
            fmt::format("alarm {} of {} not supported: left empty, kept in the profile until changed",
                        NxConf::NxRefusedAlarmSlots::number(slot), whose);
        NX_WARN(m_logger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
    }
    NxContextMgr* manager = contextMgr();
    if (manager == nullptr)
        return;
    NxMessages message(NxMessageID::ProfileAlarmsRefused);
    message.setMessage(message.message() + refused.numbers() + shown);
    // Queued, after what runs now (at the start, the screens settling): a load holds the state
    // machines' lock, which the switch to the message screen takes.
    QMetaObject::invokeMethod(
        manager, [manager, message] { manager->setNewMessage(message); }, Qt::QueuedConnection);
}

int NxContextProfile::loadCurrentConfigFromProfile(NxConf::NxProfileId id)
{
    return loadUsersDocument(id, true);
}

int NxContextProfile::loadUsersDocument(NxConf::NxProfileId id, bool tell)
{
    // Held to the very end, across the board-manager call and endLoadProfile: every
    // receiver of endLoadProfile that takes the state machines' lock is queued.
    auto machines = ProfileMachines::get();
    NxProfileState* state = machines->profileState();
    int result = RESULT_BUSY_OR_FILE;
    if (state->status() != PROFILE_NO_OPERATION) {
        // The board manager's link must never name a user whose document was not loaded.
        NX_WARN(m_logger, "profile {} not loaded: profile operation {} in progress", int(id), int(state->status()));
    } else {
        state->setStatus(PROFILE_DOCUMENT);
        const QString path = NxPlatform::hostPath(profileFile(id));
        bool linked = false;
        if (!profilePathExists(path) &&
            profileIsRegularFile(NxPlatform::hostPath(QString::fromLatin1(pc_g_filenameDefaultProfile)))) {
            // A user chosen for the first time: the board manager makes his folder from the
            // default profile, which is then his document.
            linked = systemSetProfileFolder(id) == RESULT_OK;
        }
        const NxConf::NxProfileId before = m_loadedProfile;
        m_loadedProfile = NxConf::PROFILE_NONE;
        result = readProfileDocument(id);
        const bool opened = m_loadedProfile != NxConf::PROFILE_NONE;
        if (!opened)
            m_loadedProfile = before;
        state->setStatus(PROFILE_NO_OPERATION);
        if (!opened)
            NX_ERROR(m_logger, "profile document of user {} cannot be read", int(profileDocumentOwner(id)) + 1);
        else if (result != RESULT_OK)
            NX_WARN(m_logger, "profile document of user {} read with result {}", int(profileDocumentOwner(id)) + 1,
                    result);
        else
            NX_INFO(m_logger, "profile document of user {} loaded", int(profileDocumentOwner(id)) + 1);
        if (opened && !linked)
            systemSetProfileFolder(id);
    }
    emit endLoadProfile();
    const NxConf::NxRefusedAlarmSlots untold = std::exchange(m_untoldAlarmSlots, NxConf::NxRefusedAlarmSlots());
    if (tell)
        tellRefusedAlarmSlots(untold, fmt::format("the profile of user {}", int(m_loadedProfile) + 1), QString());
    return result;
}

void NxContextProfile::documentTaken(QJsonObject const& document)
{
    // Not the texts the previous document held: a slot it left empty stays empty.
    m_heldAlarmSlots =
        NxConf::NxRefusedAlarmSlots(document.value(QLatin1String(NxConf::NxConfSerializer::ALARM)).toObject());
    tellRefusedAlarmSlots(m_heldAlarmSlots, fmt::format("the profile of user {}", int(m_loadedProfile) + 1), QString());
    // An autosave that ran before this wrote the held texts of the previous document.
    armAutosave();
}

int NxContextProfile::switchUserProfile(NxConf::NxProfileId oldId, NxConf::NxProfileId newId)
{
    saveCurrentConfigToProfile(oldId);
    return loadCurrentConfigFromProfile(newId);
}

void NxContextProfile::slotSwitchProfile(NxConf::NxProfileId newId, NxConf::NxProfileId oldId)
{
    switchUserProfile(oldId, newId);
}

int NxContextProfile::resetUserProfile(NxConf::NxProfileId id)
{
    if (id != NxConf::PROFILE_USER1 && id != NxConf::PROFILE_USER2 && id != NxConf::PROFILE_USER3)
        return RESULT_UNKNOWN_PROFILE;
    QByteArray bytes;
    if (!profileReadBytes(NxPlatform::hostPath(QString::fromLatin1(pc_g_filenameDefaultProfile)), bytes)) {
        NX_ERROR(m_logger, "user {} not reset: no default profile", int(id) + 1);
        return RESULT_UNKNOWN_PROFILE;
    }
    // Replaced in one step: when the copy fails the user keeps his document. In turn with
    // the saves: an autosave handed over before it never lands over the copy.
    const QString path = profileFile(id);
    // A user never selected is reset too: his folder is made for his document.
    if (!makeUserFolder(NxPlatform::hostPath(path)) || !writeProfileDocument(path, bytes, ++m_generation)) {
        NX_ERROR(m_logger, "cannot replace the document of user {}", int(id) + 1);
        return RESULT_UNKNOWN_PROFILE;
    }
    // The live settings stay; the next one confirmed goes over the copy, without the texts
    // of the slots the user's old document held.
    if (path == m_lastSavedPath) {
        noteDocument(path, bytes);
        m_heldAlarmSlots = NxConf::NxRefusedAlarmSlots();
    }
    return RESULT_OK;
}

int NxContextProfile::systemSetProfileFolder(NxConf::NxProfileId id)
{
    QDBusConnection bus = profileSystemBus();
    QDBusInterface users(QString::fromLatin1(BOARD_MANAGER_SERVICE), QString::fromLatin1(PROFILE_USERS_OBJECT),
                         QString::fromLatin1(PROFILE_USERS_INTERFACE), bus);
    if (!users.isValid()) {
        QString message = bus.lastError().message();
        if (message.isEmpty())
            message = users.lastError().message();
        const std::string line = fmt::format("DBus error {}", message);
        NX_ERROR(m_logger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        return RESULT_BUS_UNREACHABLE;
    }
    QString user;
    switch (id) {
    case NxConf::PROFILE_USER1:
        user = QStringLiteral("user1");
        break;
    case NxConf::PROFILE_USER2:
        user = QStringLiteral("user2");
        break;
    case NxConf::PROFILE_USER3:
        user = QStringLiteral("user3");
        break;
    default:
        return RESULT_UNKNOWN_PROFILE;
    }
    const QDBusMessage reply = users.call(QStringLiteral("setUser"), user);
    return reply.type() == QDBusMessage::ErrorMessage ? RESULT_BUS_REFUSED : RESULT_OK;
}

// ---- monitoring profiles ----

int NxContextProfile::loadMonitorConfiguration(QString const& name)
{
    const int saved = saveCurrentConfigToProfile(profileCurrent());
    if (saved != RESULT_OK)
        return saved;

    auto machines = ProfileMachines::get();
    NxProfileState* state = machines->profileState();
    if (state->status() != PROFILE_NO_OPERATION)
        return RESULT_BUSY_OR_FILE;
    state->setStatus(PROFILE_MONITOR_LOAD);
    int result = RESULT_MONITOR_NOT_FOUND;
    NxConf::NxRefusedAlarmSlots refused;
    {
        auto live = ProfileLive::get();
        NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
        QByteArray bytes;
        if (!live->getConfigMonitorByName(name, &info)) {
            NX_WARN(m_logger, "monitoring profile {} not in the pool", name);
        } else if (!profileReadBytes(info.getPathname(), bytes)) {
            NX_WARN(m_logger, "monitoring profile {} cannot be read", name);
        } else {
            QJsonObject json;
            NxConf::NxDocumentFile::fromBytes(bytes, json);
            // The serializer checks every member before it changes anything; the slots the
            // instrument refuses are left empty, not the user's.
            result = NxConf::NxConfMonitorSerializer().read(json, live.get(), true);
            refused =
                NxConf::NxRefusedAlarmSlots(json.value(QLatin1String(NxConf::NxConfSerializer::ALARM)).toObject());
        }
    }
    // Told once the configuration is released: the screens that hear it read it.
    state->setStatus(PROFILE_NO_OPERATION);
    if (result == RESULT_OK) {
        m_monitorLoaded = true;
        m_untoldMonitorSlots = refused;
        m_untoldMonitorName = name;
        NX_INFO(m_logger, "monitoring profile {} in place", name);
    }
    return result;
}

void NxContextProfile::tellMonitorConfiguration()
{
    tellRefusedAlarmSlots(std::exchange(m_untoldMonitorSlots, NxConf::NxRefusedAlarmSlots()),
                          fmt::format("the monitoring profile {}", m_untoldMonitorName),
                          QStringLiteral(" (%1)").arg(m_untoldMonitorName));
}

int NxContextProfile::unloadMonitorConfiguration()
{
    m_untoldMonitorSlots = NxConf::NxRefusedAlarmSlots();
    return loadUsersDocument(profileCurrent(), false);
}

// ---- identity document ----

void NxContextProfile::sloProfileRenamed(NxConf::NxProfileId id, QString const& name)
{
    if (saveUserProfileIdtoSsiFile() != RESULT_OK)
        NX_WARN(m_logger, "name {} of profile {} not recorded: profile operation in progress", name, int(id));
}

int NxContextProfile::saveUserProfileIdtoSsiFile()
{
    auto machines = ProfileMachines::get();
    NxProfileState* state = machines->profileState();
    if (state->status() != PROFILE_NO_OPERATION)
        return RESULT_BUSY_OR_FILE;
    state->setStatus(PROFILE_ID_WRITE);
    // Takes the configuration lock itself, inside the state machines' one.
    NxConf::NxConfSsiSerializer serializer;
    m_writer.buildSerializer(&serializer);
    // Renamed over the document once synced: a power cut leaves the old one.
    m_writer.writeDocument(QString::fromLatin1(pc_g_filenameProfileSsi), true);
    return RESULT_OK;
}

int NxContextProfile::loadUserProfileIdfromSsiFile()
{
    auto machines = ProfileMachines::get();
    NxProfileState* state = machines->profileState();
    if (state->status() != PROFILE_NO_OPERATION)
        return RESULT_BUSY_OR_FILE;
    state->setStatus(PROFILE_ID_READ);
    const QString name = QString::fromLatin1(pc_g_filenameProfileSsi);
    m_reader.open(name);
    m_reader.read(name);
    m_reader.close(name);
    return RESULT_OK;
}

void NxContextProfile::endSsiOperation()
{
    NxProfileStatus was = PROFILE_NO_OPERATION;
    {
        auto machines = ProfileMachines::get();
        NxProfileState* state = machines->profileState();
        was = state->status();
        // Only the identity document's own operations end here.
        if (was == PROFILE_ID_WRITE || was == PROFILE_ID_READ || was == PROFILE_SWITCHING)
            state->setStatus(PROFILE_NO_OPERATION);
    }
    if (was == PROFILE_SWITCHING)
        emit endSwitchProfile();
}

void NxContextProfile::onSsiFileWriterClose(QString name)
{
    Q_UNUSED(name)
    endSsiOperation();
}

void NxContextProfile::onSsiFileError(QString name, NxWriterReaderStorage::NxStorageMsgValue code)
{
    NX_WARN(m_logger, "identity document {}: storage error {}", name, int(code));
    endSsiOperation();
}

void NxContextProfile::onSsiFileReaderClose(QString name)
{
    Q_UNUSED(name)
    endSsiOperation();
}

void NxContextProfile::onSsiFileReaderRead(QString name)
{
    Q_UNUSED(name)
    // The content is not applied; the buffer is freed for the next read.
    QJsonObject ignored;
    m_reader.getJson(ignored);
}

// ---- remote control ----

int NxContextProfile::execControlPanelRequest(int command, int value, void* pointer)
{
    if (command == CP_PROFILE_DOCUMENT) {
        auto* request = static_cast<NxCpProfileDocument*>(pointer);
        if (request != nullptr && request->take && request->take())
            documentTaken(request->document);
        return SCPI_NO_ERROR;
    }
    if (command != CP_PROFILE)
        return SCPI_NO_ERROR;
    // Only the three users: 3 (no user) is refused like any other unknown value.
    if (value < NxConf::PROFILE_USER1 || value > NxConf::PROFILE_USER3)
        return SCPI_ILLEGAL_PARAMETER;
    auto live = ProfileLive::get();
    // The switch follows through the queued newCurrentProfile, outside this lock.
    return live->profile(false)->setCurrentProfile(NxConf::NxProfileId(value)) == 0 ? SCPI_NO_ERROR
                                                                                    : SCPI_ILLEGAL_PARAMETER;
}

} // namespace NxCtx
