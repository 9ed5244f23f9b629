#include "controlpanel/fctobl.h"

#include "Common/nxappversion.h"
#include "Configuration/nxdeviceinfosource.h"
#include "Context/Device/nxcontextdevice.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <mutex>
#include <string>

namespace NxControlPanel {

namespace {

constexpr auto SELF_TEST_DURATION = std::chrono::seconds(3);
constexpr int VERSION_LINES = 19;

int oblAnswer(NxTcpSendMessage* sender, std::string const& text)
{
    return sender->putMessage(text.data(), static_cast<int>(text.size()));
}

int oblNumber(NxTcpSendMessage* sender, unsigned value)
{
    return oblAnswer(sender, std::to_string(value) + "\n\r");
}

// What *IDN? read of the instrument. The identity changes only through the device context's
// writes, the revisions not at all while the application runs; the board-manager calls are
// made outside the configuration lock.
struct NxIdnMemory {
    std::mutex mutex;
    bool identityKnown = false;
    unsigned identityWrites = 0;
    QString identity;
    bool revisionsKnown = false;
    QString revisions;
};

NxIdnMemory& oblIdnMemory()
{
    static NxIdnMemory memory;
    return memory;
}

// "KX<model>,<warranty number>,<version>", the fallback of a blank record, or empty when the
// board manager could not be asked.
bool oblReadIdentity(QString& text)
{
    QMap<QString, QVariant> record;
    if (!NxCtx::NxContextDevice::GetEepromIdentity(record)) {
        text.clear();
        return false;
    }
    const QString model = QStringLiteral("Model");
    const QString warranty = QStringLiteral("WarrantyNumber");
    if (record.contains(model) && record.contains(warranty))
        text = QStringLiteral("KX") + record.value(model).toString() + QLatin1Char(',') +
               record.value(warranty).toString() + QLatin1Char(',') + QLatin1String(Nx::APP_VERSION);
    else
        text = QStringLiteral("Identity_EEPROM_not_initialized");
    return true;
}

QString oblIdentification()
{
    NxIdnMemory& memory = oblIdnMemory();
    std::lock_guard<std::mutex> lock(memory.mutex);
    const unsigned writes = NxCtx::NxContextDevice::identityWrites();
    if (!memory.identityKnown || memory.identityWrites != writes) {
        memory.identityKnown = oblReadIdentity(memory.identity);
        memory.identityWrites = writes;
    }
    if (!memory.revisionsKnown) {
        // The about page's version list, read from the instrument as the about section does.
        const QVector<QString> versions = NxConf::NxDeviceInfoSource::versions();
        if (versions.size() == VERSION_LINES) {
            memory.revisions = QLatin1Char(',') + versions.at(1) + QLatin1Char(',') + versions.at(2);
            memory.revisionsKnown = memory.identityKnown;
        } else {
            memory.revisions = QStringLiteral(",unknowned,unknowned");
        }
    }
    return memory.identity + memory.revisions;
}

int oblInteger(const char* mass)
{
    return paramAt(mass, 0).value.integer;
}

} // namespace

void forgetIdentity()
{
    NxIdnMemory& memory = oblIdnMemory();
    std::lock_guard<std::mutex> lock(memory.mutex);
    memory.identityKnown = false;
    memory.identity.clear();
    memory.revisionsKnown = false;
    memory.revisions.clear();
}

int Cls(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    memesr(1, 0, 0);
    memsbr(1, 0, 0);
    memerr(0, 0);
    return ERR_NONE;
}

int Ese(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->query)
        return oblNumber(sender, memesr(6, 0, 0));
    memesr(5, 0, static_cast<unsigned char>(oblInteger(mass) & 0xFF));
    return ERR_NONE;
}

int Esr(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    // Reading the register clears it.
    return oblNumber(sender, memesr(2, 0, 0));
}

int Idn(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    const QByteArray text = (oblIdentification() + QStringLiteral("\n\r")).toUtf8();
    return sender->putMessage(text.constData(), text.size());
}

int Opc(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    ind->completion = ind->query ? 12 : 11;
    return ERR_NONE;
}

int Rst(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    return tstind(ind, 0, 0) != 0 ? ERR_SUFFIX_OUT_OF_RANGE : ERR_NONE;
}

int Sre(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->query)
        return oblNumber(sender, memsbr(6, 0, 0));
    memsbr(5, 0, static_cast<unsigned char>(oblInteger(mass) & 0xFF));
    return ERR_NONE;
}

int Stb(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    return oblNumber(sender, memsbr(2, 0, 0));
}

int Tst(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    // The instrument's stop does not wait for the self-test.
    if (waitCharactersClosed(*NxControlPanelClock::commands(), SELF_TEST_DURATION))
        return ERR_EXECUTION;
    return oblAnswer(sender, "1\n\r");
}

int Wai(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 0) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    // Every request queued so far has been answered before the next command is read.
    ind->completion = 10;
    return ERR_NONE;
}

} // namespace NxControlPanel
