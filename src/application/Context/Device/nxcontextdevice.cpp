/*
 * Talks to the board-manager service over the system D-Bus and follows what it reports about
 * battery, backlight and removable media. The static methods that ask the service pass a message
 * through call() or tell(), which take turns on one process-wide mutex; the model and the count of
 * identity writes are kept in atomics. The instance turns the service's signals into its own Qt
 * signals and into calls of the NxDeviceSettings hooks. An inserted medium runs through
 * presence(), a settle timer, settled(), a folder scan and onDirClose(), while a removal clears
 * its state at once.
 */
#include "Context/Device/nxcontextdevice.h"

#include "Acquisition/nxacqconfig.h"
#include "Common/nxlog.h"
#include "Context/Device/nxdevicesettings.h"
#include "SystemLog/nxsystemloglib.h"
#include "nxdefaultadjustment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace NxCtx {

namespace {
const auto contextDeviceLogger = NX_LOGGER("NxContextDevice");

// Timed, so that a caller with a limit can give up instead of waiting behind a slow call. It is
// held for the whole round trip in call() but only for the queuing in tell().
std::timed_mutex o_l_callMutex;

QString name(const char* text)
{
    return QLatin1String(text);
}

QDBusMessage callMessage(const char* object, const char* interface, const char* method, QVariantList const& args)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(name(BOARD_MANAGER_SERVICE), name(object), name(interface), name(method));
    message.setArguments(args);
    return message;
}

// One synchronous call as a plain message; false when the service has no owner or the
// reply is an error (whatever its name). The remote-control threads call here as well as
// the GUI thread: blocking calls from several threads at once (and the owner watchers of
// proxy objects made and destroyed outside the GUI thread) corrupt the D-Bus library's heap
// now and then, so the calls go one at a time and without a proxy. With waitMs (not -1) the
// call's turn and the answer are waited for that long at most.
bool call(const char* object, const char* interface, const char* method, QVariantList const& args = {},
          QDBusMessage* reply = nullptr, int waitMs = -1)
{
    const QDBusMessage message = callMessage(object, interface, method, args);
    QDBusMessage answer;
    {
        std::unique_lock<std::timed_mutex> lock(o_l_callMutex, std::defer_lock);
        // The deadline is fixed before the turn is waited for, so both waits share one budget:
        // with waitMs 2000 and 500 ms spent on the mutex, about 1500 ms are left for the answer. A
        // negative waitMs waits for the turn without limit and leaves the answer to the D-Bus
        // library's default timeout.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
        // When the turn does not come in time nothing is sent and *reply is not written, so a
        // caller that passed a fresh message still finds it of type InvalidMessage.
        if (waitMs < 0)
            lock.lock();
        else if (!lock.try_lock_until(deadline))
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // At least 1 ms is passed on, since the remainder can have reached 0 or gone below it, and
        // -1 would select the library's default timeout.
        answer =
            QDBusConnection::systemBus().call(message, QDBus::Block, waitMs < 0 ? -1 : std::max(1, int(left.count())));
    }
    if (reply)
        *reply = answer;
    return answer.type() == QDBusMessage::ReplyMessage;
}

// The call sent, its answer not waited for: its turn among the calls until the deadline.
bool tell(const char* object, const char* interface, const char* method, QVariantList const& args,
          std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::timed_mutex> lock(o_l_callMutex, std::defer_lock);
    if (!lock.try_lock_until(deadline))
        return false;
    // True means only that the message was queued on the connection; a refusal by the service is
    // not seen here.
    return QDBusConnection::systemBus().send(callMessage(object, interface, method, args));
}

// The reply's map replaces the caller's on success only.
bool callForMap(const char* interface, const char* method, QMap<QString, QVariant>& out,
                const char* object = BOARD_MANAGER_DEVICE_OBJECT)
{
    QDBusMessage answer;
    if (!call(object, interface, method, {}, &answer))
        return false;
    // QDBusReply also checks the type: a reply that carries something other than a
    // string-to-variant map is invalid and counts as a failure.
    QDBusReply<QVariantMap> reply(answer);
    if (!reply.isValid())
        return false;
    QVariantMap map = reply.value();
    out.swap(map);
    return true;
}

bool sendMap(const char* method, QMap<QString, QVariant> const& map)
{
    // The map is wrapped in one QVariant so that it travels as a single argument. No limit is set,
    // so the turn is waited for however long it takes.
    return call(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_VERSION_INTERFACE, method, {QVariant(map)});
}

QString macAddress(const char* interface)
{
    QMap<QString, QVariant> infos;
    if (!callForMap(interface, "getHardwareInfos", infos, BOARD_MANAGER_NETWORK_OBJECT))
        return QString();
    return infos.value(QStringLiteral("Address")).toString();
}

QString randomDigits(int count)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        text.append(QChar('0' + int(QRandomGenerator::system()->bounded(10))));
    return text;
}

// The flag guards the model: the model is stored first and the flag set with release order, so a
// thread that sees the flag with acquire order also sees the model.
std::atomic<bool> b_l_deviceModelKnowned{false};
std::atomic<unsigned> l_l_identityWrites{0};
std::atomic<NxModel> o_l_deviceModel{0};
} // namespace

// ---- identity and adjustment records ---------------------------------------------

bool NxContextDevice::GetEepromIdentity(QMap<QString, QVariant>& identity)
{
    return callForMap(BOARD_MANAGER_VERSION_INTERFACE, "getEepromInstrument", identity);
}

bool NxContextDevice::SetEepromIdentity(QMap<QString, QVariant>& identity)
{
    const bool written = sendMap("setEepromInstrument", identity);
    // Counted after the call has returned and also when it failed, because a call without a good
    // answer may still have reached the service.
    ++l_l_identityWrites;
    return written;
}

bool NxContextDevice::InitEepromIdentity()
{
    const bool written = sendMap("setEepromInstrument", defaultIdentity());
    ++l_l_identityWrites;
    return written;
}

unsigned NxContextDevice::identityWrites()
{
    return l_l_identityWrites.load();
}

bool NxContextDevice::GetEepromAdjustment(QMap<QString, QVariant>& adjustment)
{
    return callForMap(BOARD_MANAGER_VERSION_INTERFACE, "getEepromMesure", adjustment);
}

bool NxContextDevice::SetEepromAdjustment(QMap<QString, QVariant>& adjustment)
{
    return sendMap("setEepromMesure", adjustment);
}

bool NxContextDevice::InitEepromAdjustment()
{
    return sendMap("setEepromMesure", defaultAdjustment());
}

// The two passwords are drawn anew on each call, so a result that is needed again must be kept.
// The record has no "CRC" entry, so BrandOf() would treat it as invalid.
QMap<QString, QVariant> NxContextDevice::defaultIdentity()
{
    return {{QStringLiteral("Subsidiary"), 5},
            {QStringLiteral("Fabrication"), 8},
            {QStringLiteral("Brand"), 0},
            {QStringLiteral("Type"), 0},
            {QStringLiteral("Model"), QStringLiteral("6103")},
            {QStringLiteral("SerialNumber"), QStringLiteral("12345678")},
            {QStringLiteral("WarrantyNumber"), QStringLiteral("000000AAA")},
            {QStringLiteral("TroubleshootingTag"), 123},
            {QStringLiteral("RelaunchTag"), 111},
            {QStringLiteral("FirstPassTag"), 222},
            {QStringLiteral("HrxInstrumentPassword"), randomDigits(30)},
            {QStringLiteral("HrxSessionPassword"), randomDigits(16)}};
}

QMap<QString, QVariant> NxContextDevice::defaultAdjustment()
{
    // Ties the header's count to the platform's, so that a change of one alone stops the build.
    static_assert(COEFFICIENT_COUNT == NxPlatform::ADJUSTMENT_COEFFICIENT_COUNT, "one coefficient count");
    QVariantList list;
    for (int32_t c : NxPlatform::defaultAdjustmentCoefficients())
        list.append(int(c));
    return {{QStringLiteral("AdjustementSite"), int(NxPlatform::NO_ADJUSTMENT_SITE)},
            {QStringLiteral("AdjustementDate"), qint64(QDateTime::currentMSecsSinceEpoch() / 1000)},
            {QStringLiteral("NextAdjustementDate"), 0u},
            {QStringLiteral("AdjustementCoefficients"), list}};
}

// ---- brand and model ------------------------------------------------------------------

NxBrand NxContextDevice::GetBrand()
{
    QMap<QString, QVariant> identity;
    if (!GetEepromIdentity(identity))
        return NxBrand(BRAND_MAKER);
    return BrandOf(identity);
}

NxBrand NxContextDevice::BrandOf(QMap<QString, QVariant> const& identity)
{
    // A missing "CRC" entry reads as false, so an empty or partial record gives the default brand
    // too.
    if (!identity.value(QStringLiteral("CRC")).toBool())
        return NxBrand(BRAND_MAKER);
    return NxBrand(Brand(uint8_t(identity.value(QStringLiteral("Brand")).toInt())));
}

NxModel NxContextDevice::GetModel()
{
    // Once a valid record has been read, no further D-Bus call is made. Before that, threads may
    // arrive here together; each then reads the record and stores its own result.
    if (b_l_deviceModelKnowned.load(std::memory_order_acquire))
        return o_l_deviceModel.load(std::memory_order_relaxed);
    QMap<QString, QVariant> identity;
    if (!GetEepromIdentity(identity) || !identity.value(QStringLiteral("CRC")).toBool())
        return o_l_deviceModel.load(std::memory_order_relaxed);
    // The record holds the bare code while ModelFromString() compares with the prefix: "6103"
    // becomes "0x6103" and gives MODEL_MIDDLE. A valid record with another code is remembered too,
    // as 0.
    const NxModel model = ModelFromString(QLatin1String("0x") + identity.value(QStringLiteral("Model")).toString());
    o_l_deviceModel.store(model, std::memory_order_relaxed);
    b_l_deviceModelKnowned.store(true, std::memory_order_release);
    return model;
}

NxModel NxContextDevice::ModelFromString(QString const& text)
{
    if (text == QLatin1String("0x6101"))
        return MODEL_SMALL;
    if (text == QLatin1String("0x6103"))
        return MODEL_MIDDLE;
    return 0;
}

namespace {
bool knownModel()
{
    // Clearing bit 1 of the distance from MODEL_SMALL leaves 0 only for distances 0 and 2, which
    // accepts two codes in one comparison. Distance 1 leaves 1 and a negative distance keeps its
    // high bits, so both are refused. Until the model is known, each question costs a D-Bus call
    // through GetModel().
    return ((int(NxContextDevice::GetModel()) - int(MODEL_SMALL)) & ~2) == 0;
}
} // namespace

bool NxContextDevice::SupportEthernet()
{
    return knownModel();
}

bool NxContextDevice::SupportWap()
{
    return knownModel();
}

bool NxContextDevice::SupportWifi()
{
    return knownModel();
}

bool NxContextDevice::SupportUsb()
{
    return knownModel();
}

// ---- versions -------------------------------------------------------------------------

bool NxContextDevice::GetRevisions(QMap<QString, QVariant>& revisions)
{
    return callForMap(BOARD_MANAGER_VERSION_INTERFACE, "getRevision", revisions);
}

bool NxContextDevice::GetSoftwareVersions(QMap<QString, QVariant>& versions)
{
    return callForMap(BOARD_MANAGER_VERSION_INTERFACE, "getSoftwareVersions", versions);
}

QString NxContextDevice::GetMacNetworkEthernet()
{
    return macAddress(BOARD_MANAGER_ETHERNET_INTERFACE);
}

QString NxContextDevice::GetMacNetworkWifi()
{
    return macAddress(BOARD_MANAGER_WIFI_INTERFACE);
}

QString NxContextDevice::GetMacNetworkUsb()
{
    return macAddress(BOARD_MANAGER_USB_INTERFACE);
}

QVector<QString> NxContextDevice::GetVersions()
{
    const QString none = tr("No version information is available");
    const auto entry = [&](QMap<QString, QVariant> const& map, const char* key) {
        const auto it = map.constFind(QLatin1String(key));
        return it == map.constEnd() ? none : it->toString();
    };
    const auto mac = [&](QString const& address) { return address.isEmpty() ? none : address; };

    const QString wifi = GetMacNetworkWifi();
    const QString ethernet = GetMacNetworkEthernet();
    const QString usb = GetMacNetworkUsb();
    QVector<QString> lines;
    // Three revisions, three addresses, three software versions and ten identity fields make the
    // 19 lines. Their order is fixed by the appends below, so a new line put near the top moves
    // element 6, the BSP version.
    lines.reserve(19);
    QMap<QString, QVariant> revisions;
    // The result is not checked, here or for the two maps below: a failed read leaves the map
    // empty and each of its lines becomes the placeholder, so the list keeps its length.
    GetRevisions(revisions);
    for (const char* key : {"SOM", "HPS", "FPGA"})
        lines << entry(revisions, key);
    lines << mac(ethernet) << mac(usb) << mac(wifi);
    QMap<QString, QVariant> software;
    GetSoftwareVersions(software);
    for (const char* key : {"BSP", "NxBoardManager", "NxApp"})
        lines << entry(software, key);
    QMap<QString, QVariant> identity;
    GetEepromIdentity(identity);
    for (const char* key : {"Subsidiary", "Fabrication", "Brand", "Type", "Model", "SerialNumber", "WarrantyNumber",
                            "TroubleshootingTag", "RelaunchTag", "FirstPassTag"})
        lines << entry(identity, key);
    return lines;
}

// ---- LEDs, backlight, battery ------------------------------------------------------------

bool NxContextDevice::SetLedStatus(NxLed led, NxLedState state)
{
    const QString ledText = led.toText();
    const QString stateText = state.toText();
    if (ledText.isEmpty() || stateText.isEmpty())
        return false;
    return call(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_LED_INTERFACE, "setLEDStatus", {ledText, stateText}, nullptr,
                QUICK_ANSWER_MS);
}

bool NxContextDevice::EnableBackLight(bool on)
{
    return call(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_BACKLIGHT_INTERFACE, "enableBacklight", {on}, nullptr,
                QUICK_ANSWER_MS);
}

bool NxContextDevice::TellLedStatus(NxLed led, NxLedState state)
{
    return TellLedStatus(led, state, std::chrono::steady_clock::now() + std::chrono::milliseconds(TELL_TURN_MS));
}

// The deadline is a point in time rather than a duration, so a caller can pass the same one to
// several tells and bound them all together.
bool NxContextDevice::TellLedStatus(NxLed led, NxLedState state, std::chrono::steady_clock::time_point deadline)
{
    const QString ledText = led.toText();
    const QString stateText = state.toText();
    if (ledText.isEmpty() || stateText.isEmpty())
        return false;
    return tell(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_LED_INTERFACE, "setLEDStatus", {ledText, stateText},
                deadline);
}

bool NxContextDevice::TellBackLight(bool on, std::chrono::steady_clock::time_point deadline)
{
    return tell(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_BACKLIGHT_INTERFACE, "enableBacklight", {on}, deadline);
}

bool NxContextDevice::PrepareForShutdown(int waitMs, QString* reason, bool* reachable)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // The bus itself answers whether the service is there, whatever the service does.
    const bool there = bus.isConnected() && bus.interface() != nullptr &&
                       bus.interface()->isServiceRegistered(name(BOARD_MANAGER_SERVICE)).value();
    if (reachable)
        *reachable = there;
    if (!there) {
        if (reason)
            *reason = bus.lastError().isValid()
                          ? bus.lastError().message()
                          : QStringLiteral("the service %1 is not on the bus").arg(name(BOARD_MANAGER_SERVICE));
        return false;
    }
    QDBusMessage answer;
    if (call(BOARD_MANAGER_DEVICE_OBJECT, NX_BOARDMANAGER_INTERFACE("MGR"), "prepareForShutdown", {}, &answer, waitMs))
        return true;
    // An error reply brings its own text, which includes the library's error for an answer that
    // timed out. The other text is for the case where call() never got its turn and left the
    // answer untouched.
    if (reason)
        *reason = answer.type() == QDBusMessage::ErrorMessage ? answer.errorMessage()
                                                              : QStringLiteral("no answer within %1 ms").arg(waitMs);
    return false;
}

bool NxContextDevice::GetBacklight(unsigned char& step)
{
    QDBusMessage answer;
    if (!call(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_BACKLIGHT_INTERFACE, "getBacklight", {}, &answer,
              QUICK_ANSWER_MS))
        return false;
    bool ok = false;
    // An empty argument list gives an invalid QVariant, for which toInt() clears ok; step is
    // written only past this check.
    const int value = answer.arguments().value(0).toInt(&ok);
    if (!ok)
        return false;
    // Integer division rounds down: 50 gives 600 / 100 = 6, 99 gives 1188 / 100 = 11, and step 12
    // needs the full 100.
    step = static_cast<unsigned char>((12 * value) / 100);
    return true;
}

bool NxContextDevice::setBackLightState(bool automatic, uint8_t level)
{
    return call(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_BACKLIGHT_INTERFACE, "setBacklightStep",
                {automatic, int(level)}, nullptr, QUICK_ANSWER_MS);
}

bool NxContextDevice::GetBatteryStatus(BatteryStatus& status, bool& charging, int waitMs)
{
    QDBusMessage answer;
    if (!call(BOARD_MANAGER_DEVICE_OBJECT, "org.freedesktop.DBus.Properties", "Get",
              {name(BOARD_MANAGER_ALIMENTATION_INTERFACE), QStringLiteral("batteryStatus")}, &answer,
              waitMs < 0 ? QUICK_ANSWER_MS : waitMs))
        return false;
    NxBatteryStatus read(status);
    read.fromText(answer.arguments().value(0).value<QDBusVariant>().variant().toString());
    status = read.value();
    // The range covers values 8 to 12. CHARGER_ON_BAT_FULL, 13, lies outside it, in step with the
    // charging flags of NxBatteryStatus::display(); the two must be changed together.
    charging = status >= CHARGER_ON_BAT_INF_20 && status <= CHARGER_ON_BAT_INF_100;
    return true;
}

bool NxContextDevice::GetBatteryVoltage(unsigned short& voltage)
{
    // Cleared first, so a failed read leaves 0 here, whereas GetBacklight() keeps the caller's old
    // value.
    voltage = 0;
    QDBusMessage answer;
    if (!call(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_ALIMENTATION_INTERFACE, "getBatteryVoltage", {}, &answer,
              QUICK_ANSWER_MS))
        return false;
    bool ok = false;
    const uint value = answer.arguments().value(0).toUInt(&ok);
    if (!ok)
        return false;
    voltage = static_cast<unsigned short>(value & 0xFFFF);
    return true;
}

bool NxContextDevice::Umount(e_storagedevice device)
{
    const char* text = device == STORAGE_SD ? "SD" : device == STORAGE_USB ? "USB" : nullptr;
    if (!text)
        return false;
    // No limit is set: the mutex stays taken until the service answers or the library times out,
    // and a limited call made meanwhile can fail for want of a turn.
    return call(BOARD_MANAGER_DEVICE_OBJECT, BOARD_MANAGER_STORAGE_INTERFACE, "umount", {name(text)});
}

// ---- the instance ------------------------------------------------------------------------

struct NxContextDevice::Medium {
    // References into the context, so writing through a Medium changes the members themselves. It
    // must not outlive its NxContextDevice.
    QTimer& settle;
    NxUpdateFolderReader& reader;
    bool& present;
    bool& mounted;
    const char* updateFolder;
    int source;
};

NxContextDevice::Medium NxContextDevice::medium(e_storagedevice device)
{
    // The folder texts must stay equal to the paths compared in onDirClose(), or a finished scan
    // is no longer matched to its medium. The last number goes to the updateSource hook.
    if (device == STORAGE_SD)
        return {m_sdSettle, m_sdReader, m_sdPresent, m_sdMounted, "/tmp/SD/Nx-update", 2};
    return {m_usbSettle, m_usbReader, m_usbPresent, m_usbMounted, "/tmp/USB/Nx-update", 3};
}

NxContextDevice::NxContextDevice() : QObject(nullptr), m_sdReader(this), m_usbReader(this)
{
    qRegisterMetaType<NxCtx::BatteryStatus>("NxCtx::BatteryStatus");
    qRegisterMetaType<NxCtx::BatteryStatus>("BatteryStatus");
    qRegisterMetaType<NxWriterReaderStorage::NxStorageMsgValue>("NxWriterReaderStorage::NxStorageMsgValue");

    for (QTimer* settle : {&m_sdSettle, &m_usbSettle}) {
        settle->setSingleShot(true);
        settle->setInterval(SETTLE_DELAY_MS);
    }
    connect(&m_sdSettle, &QTimer::timeout, this, &NxContextDevice::EndOfSdcardTimerSlot);
    connect(&m_usbSettle, &QTimer::timeout, this, &NxContextDevice::EndOfUsbKeyTimerSlot);
    // Each medium has its own reader, so the two scans never share a result.
    for (NxUpdateFolderReader* reader : {&m_sdReader, &m_usbReader}) {
        connect(reader, &NxUpdateFolderReader::closeSync, this, &NxContextDevice::onDirClose);
        connect(reader, &NxUpdateFolderReader::errorRead, this, &NxContextDevice::onDirError);
    }

    NxFaccess faccess;
    m_sdMounted = faccess.isMounted(STORAGE_SD);

    // Connected by name: they follow the service whenever it (re)appears on the bus.
    QDBusConnection bus = QDBusConnection::systemBus();
    const QString service = name(BOARD_MANAGER_SERVICE);
    const QString object = name(BOARD_MANAGER_DEVICE_OBJECT);
    // The slots are given as text, so the compiler does not check them: a renamed slot or a
    // changed parameter type shows only at run time, as a failed connection.
    bus.connect(service, object, name(BOARD_MANAGER_ALIMENTATION_INTERFACE), QStringLiteral("batteryStatus"), this,
                SLOT(slotBatteryStatusChanged(QString)));
    bus.connect(service, object, name(BOARD_MANAGER_BACKLIGHT_INTERFACE), QStringLiteral("backlightChanged"), this,
                SLOT(slotBacklight(int, int)));
    bus.connect(service, object, name(BOARD_MANAGER_STORAGE_INTERFACE), QStringLiteral("sdcardPresence"), this,
                SLOT(slotSdcard(bool)));
    bus.connect(service, object, name(BOARD_MANAGER_STORAGE_INTERFACE), QStringLiteral("usbKeyPresence"), this,
                SLOT(slotUsbKey(bool)));

    // The start state takes the same path as a later change: a medium already there starts its
    // settle timer, an absent one is cleared. Signals emitted here have no outside receivers yet,
    // as the object is still being built.
    slotSdcard(m_sdMounted);
    slotUsbKey(faccess.isMounted(STORAGE_USB));

    const NxDeviceSettings settings = NxDeviceSettings::installed();
    bool automatic = false;
    uint8_t level = 0;
    if (settings.followBacklightSetting)
        settings.followBacklightSetting(this, [](bool a, uint8_t l) { setBackLightState(a, l); });
    if (settings.backlightSetting && settings.backlightSetting(automatic, level))
        setBackLightState(automatic, level);

    connect(&m_watchdog, &QTimer::timeout, this, &NxContextDevice::slotWatchdogTimer);
    m_watchdog.start(WATCHDOG_PERIOD_MS);
}

NxContextDevice::~NxContextDevice() = default;

void NxContextDevice::slotWatchdogTimer()
{
    // Runs from the event loop of the object's thread, so feeding stops when that loop is held up.
    NxAcquisition::NxAcqConfig::feedWatchdog();
}

void NxContextDevice::batteryStatusChanged(BatteryStatus status)
{
    const NxBatteryStatus::Display shown = NxBatteryStatus::display(status);
    const NxDeviceSettings settings = NxDeviceSettings::installed();
    if (settings.batteryDisplay)
        settings.batteryDisplay(shown.level, shown.blinking);
    emit newBatteryStatus(status, shown.charging);
}

void NxContextDevice::slotBatteryStatusChanged(QString batStatus)
{
    NxBatteryStatus status(CHARGER_OFF_UNKNOWN_BAT);
    if (!status.fromText(batStatus)) {
        // Whatever the failed parse left behind is replaced, and the unknown status is still
        // published below, so the display does not keep an older one.
        status = NxBatteryStatus(CHARGER_OFF_UNKNOWN_BAT);
        static const char* const unknown =
            "unknown key for the battery enumeration, is the app up to date with NxBoardManager";
        NX_ERROR(contextDeviceLogger, "{}", unknown);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, unknown);
    }
    if (status.value() == CHARGER_ON_NO_BAT) {
        NX_WARN(contextDeviceLogger, "No Battery detected");
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, "No Battery detected");
    }
    batteryStatusChanged(status.value());
}

void NxContextDevice::slotWallPlug()
{
    BatteryStatus status = CHARGER_OFF_UNKNOWN_BAT;
    bool charging = false;
    // The result is not needed: on failure status is still CHARGER_OFF_UNKNOWN_BAT and is
    // published as such, and charging is derived again from the status in batteryStatusChanged().
    GetBatteryStatus(status, charging);
    batteryStatusChanged(status);
}

void NxContextDevice::slotBacklight(int backlight, int step)
{
    Q_UNUSED(backlight)
    // (-1, -1) reports a failed read: nothing to store.
    if (step < 0 || step > 12)
        return;
    const NxDeviceSettings settings = NxDeviceSettings::installed();
    if (settings.brightnessLevel)
        settings.brightnessLevel(uint8_t(step));
}

// ---- removable media -----------------------------------------------------------------------

void NxContextDevice::slotSdcard(bool presence)
{
    this->presence(STORAGE_SD, presence);
}

void NxContextDevice::slotUsbKey(bool b_a_presence)
{
    presence(STORAGE_USB, b_a_presence);
}

void NxContextDevice::EndOfSdcardTimerSlot()
{
    settled(STORAGE_SD);
}

void NxContextDevice::EndOfUsbKeyTimerSlot()
{
    settled(STORAGE_USB);
}

void NxContextDevice::presence(e_storagedevice device, bool present)
{
    Medium m = medium(device);
    m.present = present;
    if (present) {
        // Starting a running timer begins the full 3000 ms again, so a medium reported repeatedly
        // settles only after the last report.
        m.settle.start();
        return;
    }
    // A removal during the settle delay cancels its end: the medium is never announced.
    m.settle.stop();
    const NxDeviceSettings settings = NxDeviceSettings::installed();
    if (settings.updateSource)
        settings.updateSource(1);
    // Cleared before the signal, so a slot that asks sdcardIsMounted() or usbKeyMounted() gets the
    // new state, and a scan still running finds its medium gone in onDirClose().
    m.mounted = false;
    if (device == STORAGE_SD) {
        m_sdWriteProtected = false;
        emit setSdCardMounted(false);
    } else {
        emit setUsbKeyMounted(false);
    }
}

void NxContextDevice::settled(e_storagedevice device)
{
    Medium m = medium(device);
    // Announced once per presence, also when the end of the delay is told ahead of it.
    m.settle.stop();
    // The end-of-delay slots are public and may be called with no medium there; the presence flag,
    // not the timer, decides.
    if (!m.present)
        return;
    // The result arrives through onDirClose() or onDirError(). A refused scan does not hold back
    // the medium, which is announced as mounted all the same.
    if (!m.reader.scan(QLatin1String(m.updateFolder), UPDATE_SCAN_ENTRIES))
        NX_WARN(contextDeviceLogger, "{} still being read, not scanned again", m.updateFolder);
    m.mounted = true;
    if (device == STORAGE_SD) {
        NxFaccess faccess;
        // Read before the signal, so receivers that ask sdcardIsWriteProtected() get the value of
        // this card.
        m_sdWriteProtected = faccess.isDeviceWriteProtected(STORAGE_SD);
        emit setSdCardMounted(true);
    } else {
        emit setUsbKeyMounted(true);
    }
}

void NxContextDevice::onDirClose(QString path)
{
    e_storagedevice device;
    if (path == QLatin1String("/tmp/SD/Nx-update"))
        device = STORAGE_SD;
    else if (path == QLatin1String("/tmp/USB/Nx-update"))
        device = STORAGE_USB;
    else
        return;
    Medium m = medium(device);
    // A medium taken out while its folder was read offers nothing.
    if (!m.mounted)
        return;
    // Only a folder judged complete is offered; otherwise the source set earlier stays.
    if (NxUpdateFolderReader::content(m.reader.names()) != UPDATE_COMPLETE)
        return;
    const NxDeviceSettings settings = NxDeviceSettings::installed();
    if (settings.updateSource)
        settings.updateSource(m.source);
}

void NxContextDevice::onDirError(QString path, NxWriterReaderStorage::NxStorageMsgValue code)
{
    // A failed read is only logged: the medium stays mounted and no update source is offered.
    NX_DEBUG(contextDeviceLogger, "update folder {} not read ({})", path.toStdString(), int(code));
}

} // namespace NxCtx
