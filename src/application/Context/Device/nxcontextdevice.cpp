#include "nxcontextdevice.h"

#include "nxlog.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

#include <atomic>

namespace NxCtx {

namespace {
const auto logger = NX_LOGGER("NxContextDevice");

bool callForMap(const char* method, QMap<QString, QVariant>& out)
{
    QDBusInterface iface(QLatin1String(BOARD_MANAGER_SERVICE), QLatin1String(BOARD_MANAGER_DEVICE_OBJECT),
                         QLatin1String(BOARD_MANAGER_VERSION_INTERFACE), QDBusConnection::systemBus());
    if (!iface.isValid()) {
        NX_DEBUG(logger, "{}: board manager not reachable", method);
        return false;
    }
    const QDBusReply<QVariantMap> reply = iface.call(QLatin1String(method));
    if (!reply.isValid()) {
        NX_DEBUG(logger, "{}: {}", method, reply.error().message());
        return false;
    }
    out = reply.value();
    return true;
}
} // namespace

bool NxContextDevice::GetEepromIdentity(QMap<QString, QVariant>& identity)
{
    return callForMap("getEepromInstrument", identity);
}

bool NxContextDevice::GetEepromAdjustment(QMap<QString, QVariant>& adjustment)
{
    return callForMap("getEepromMesure", adjustment);
}

bool NxContextDevice::GetSoftwareVersions(QMap<QString, QVariant>& versions)
{
    return callForMap("getSoftwareVersions", versions);
}

bool NxContextDevice::GetRevisions(QMap<QString, QVariant>& revisions)
{
    return callForMap("getRevision", revisions);
}

NxBrand NxContextDevice::GetBrand()
{
    QMap<QString, QVariant> identity;
    if (!GetEepromIdentity(identity) || !identity.value(QStringLiteral("CRC")).toBool())
        return NxBrand(BRAND_MAKER);
    return NxBrand(Brand(uint8_t(identity.value(QStringLiteral("Brand")).toUInt())));
}

uint16_t NxContextDevice::GetModel()
{
    static std::atomic<uint16_t> l_s_model{0};
    const uint16_t known = l_s_model.load();
    if (known != 0)
        return known;
    QMap<QString, QVariant> identity;
    if (!GetEepromIdentity(identity))
        return 0;
    bool ok = false;
    const uint model = identity.value(QStringLiteral("Model")).toString().toUInt(&ok, 16);
    if (!ok || model == 0 || model > 0xFFFF)
        return 0;
    l_s_model.store(uint16_t(model));
    return uint16_t(model);
}

std::vector<QString> NxContextDevice::GetVersions()
{
    std::vector<QString> lines(19, tr("Not available"));
    QMap<QString, QVariant> map;
    if (GetRevisions(map)) {
        lines[0] = map.value(QStringLiteral("SOM")).toString();
        lines[1] = map.value(QStringLiteral("HPS")).toString();
        lines[2] = map.value(QStringLiteral("FPGA")).toString();
    }
    if (GetSoftwareVersions(map)) {
        lines[6] = map.value(QStringLiteral("BSP")).toString();
        lines[7] = map.value(QStringLiteral("NxBoardManager")).toString();
        lines[8] = map.value(QStringLiteral("NxApp")).toString();
    }
    if (GetEepromIdentity(map)) {
        static const char* const keys[] = {"Subsidiary",  "Fabrication",  "Brand",          "Type",
                                           "Model",       "SerialNumber", "WarrantyNumber", "TroubleshootingTag",
                                           "RelaunchTag", "FirstPassTag"};
        for (int i = 0; i < 10; ++i) {
            const QVariant v = map.value(QLatin1String(keys[i]));
            if (v.isValid())
                lines[size_t(9 + i)] = v.toString();
        }
    }
    return lines;
}

bool NxContextDevice::SetLedStatus(NxLed led, NxLedState state)
{
    const QString ledText = led.toText();
    const QString stateText = state.toText();
    if (ledText.isEmpty() || stateText.isEmpty())
        return false;
    QDBusInterface iface(QLatin1String(BOARD_MANAGER_SERVICE), QLatin1String(BOARD_MANAGER_DEVICE_OBJECT),
                         QLatin1String(BOARD_MANAGER_LED_INTERFACE), QDBusConnection::systemBus());
    if (!iface.isValid())
        return false;
    const QDBusMessage reply = iface.call(QStringLiteral("setLEDStatus"), ledText, stateText);
    return reply.type() != QDBusMessage::ErrorMessage;
}

} // namespace NxCtx
