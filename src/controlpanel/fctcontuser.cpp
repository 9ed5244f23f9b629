#include "controlpanel/fctcontuser.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxsettingreader.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "controlpanel/fctcont.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxcpwaveformkey.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"
#include "nxhostpath.h"
#include "tools/AtomicFile/nxatomicfile.h"
#include "tools/Json/nxjsondocumenttext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMap>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace NxControlPanel {

namespace {

const auto contUserLogger = NX_LOGGER("NxControlPanelContUser");

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;

// Indices of the profile mnemonics: CURRENT, USER1, USER2, USER3.
constexpr int MNEMO_CURRENT = 0;
constexpr int MNEMO_USER3 = 3;

struct ContChange {
    int bit;
    const char* entry;
};

// The change mask's bits and the queries that read their sections again, in answer order.
const ContChange tc_c_contChanges[] = {
    {0, "cont:lang?,"},
    {1, "cont:time?,"},
    {2, "cont:lcd:col?,"},
    {3, "cont:lcd:brig?,"},
    {4, "cont:disp?,"},
    {5, "cont:nomi?,"},
    {6, "cont:wave?,"},
    {7, "cont:harm?,"},
    {8, "cont:hookup?,"},
    {9, "cont:ratio?,"},
    {11, "cont:energy:setup?,"},
    {13, "cont:trend:setup?,"},
    {14, "cont:trend:sched?,"},
    {15, "cont:trend:setup:quick?,"},
    {16, "cont:alarm:setup?,"},
    {17, "cont:alarm:sched?,"},
    {18, "cont:alarm:setup:quick?,"},
    {19, "cont:inrush:setup?,"},
    {20, "cont:inrush:sched?,"},
    {21, "cont:inrush:setup:quick?,"},
    {22, "cont:trans:setup?,"},
    {23, "cont:trans:sched?,"},
    {24, "cont:trans:setup:quick?,"},
    {27, "cont:monit:sched?,"},
    {28, "cont:monit:setup:quick?,"},
    {29, "cont:user:set?,cont:user?,"},
    {31, "cont:icp?,"},
    {32, "cont:ssi?,"},
    {35, "cont:net:ether?,"},
    {36, "cont:net:email?,"},
    {37, "cont:net:hrx?,"},
    {38, "cont:net:wap?,"},
    {39, "cont:net:wifi?,"},
};
constexpr int CHANGE_BITS_SCANNED = 44;

// Section of a profile document -> the member holding its secret. Built once, on first use;
// a function-local static is initialised once whichever thread comes first.
QMap<QString, QString> const& o_l_passwordKeys()
{
    static const QMap<QString, QString> keys = [] {
        QMap<QString, QString> map;
        map.insert(QStringLiteral("SystemConfiguration"), QStringLiteral("Password"));
        map.insert(QStringLiteral("WifiAccessPointConfiguration"), QStringLiteral("Passphrase"));
        map.insert(QStringLiteral("WifiConfiguration"), QStringLiteral("Passphrase"));
        map.insert(QStringLiteral("HrxConfiguration"), QStringLiteral("DevicePassword"));
        return map;
    }();
    return keys;
}

const char* contProfileFile(int user)
{
    switch (user) {
    case 0:
        return NxCtx::pc_g_filenameProfile1;
    case 1:
        return NxCtx::pc_g_filenameProfile2;
    case 2:
        return NxCtx::pc_g_filenameProfile3;
    default:
        return nullptr;
    }
}

QString contProfilePath(int user)
{
    return NxPlatform::hostPath(QString::fromLatin1(contProfileFile(user)));
}

bool contLocked()
{
    auto configuration = Live::get();
    return !configuration->system(false)->getPassword().isEmpty();
}

int contCurrentProfile()
{
    auto configuration = Live::get();
    return int(configuration->profile(false)->currentProfile());
}

// Each listed secret keeps its description, never its "Value"; a section the document lacks
// reads as null.
void contRemovePasswords(QJsonObject& document)
{
    const QString value = QStringLiteral("Value");
    QMap<QString, QString> const& keys = o_l_passwordKeys();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        QJsonObject section = document[it.key()].toObject();
        if (!section.contains(it.value()))
            continue;
        const QJsonValue member = section.value(it.value());
        if (member.isObject()) {
            QJsonObject secret = member.toObject();
            secret.remove(value);
            section.insert(it.value(), secret);
        } else {
            // Not the setting form: nothing tells what it holds, so none of it leaves.
            section.remove(it.value());
        }
        document.insert(it.key(), section);
    }
}

int contProfileQuery(indic* ind, char* mass, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount > 1)
        return ERR_MISSING_PARAMETER;
    const int which = ind->paramCount == 0 ? MNEMO_CURRENT : paramAt(mass, 0).value.integer;
    QJsonObject document;
    if (which == MNEMO_CURRENT) {
        // The serializer takes the configuration lock itself.
        NxConf::NxConfUserProfilSerializer().write(document);
    } else if (which > MNEMO_CURRENT && which <= MNEMO_USER3) {
        QFile file(contProfilePath(which - 1));
        if (!file.open(QIODevice::ReadOnly))
            return ERR_EXECUTION;
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty())
            return ERR_EXECUTION;
        document = QJsonDocument::fromJson(bytes).object();
    } else {
        return ERR_ILLEGAL_PARAMETER_VALUE;
    }
    contRemovePasswords(document);
    if (!NxCont::withoutSecrets(document))
        return ERR_EXECUTION;
    return NxCont::answerBlock(sender, NxTools::NxJsonDocumentText::toText(document));
}

// Why another user's document cannot be replaced now (ERR_NONE when it can): a recording,
// a count or a profile operation under way, the configuration locked, or the user current.
// Under the state machines' lock.
int contProfileRefusal(NxCtx::NxContextStateMachines const& machines, int which)
{
    if (machines.countingOrRecordingOrProfileInProgress() || contLocked())
        return ERR_SETTINGS_CONFLICT;
    if (which != MNEMO_CURRENT && which - 1 == contCurrentProfile())
        return ERR_SETTINGS_CONFLICT;
    return ERR_NONE;
}

int contProfileSet(indic* ind, char* mass)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 2)
        return ERR_MISSING_PARAMETER;
    const int which = paramAt(mass, 0).value.integer;
    QByteArray data;
    const int received = NxCont::readBlock(paramAt(mass, 1).value.integer, &data);
    if (received != ERR_NONE)
        return received;

    if (const int refusal = contProfileRefusal(*Machines::get(), which); refusal != ERR_NONE)
        return refusal;
    if (which < MNEMO_CURRENT || which > MNEMO_USER3)
        return ERR_ILLEGAL_PARAMETER_VALUE;

    QJsonParseError parsed{};
    const QJsonDocument json = QJsonDocument::fromJson(data, &parsed);
    if (parsed.error != QJsonParseError::NoError || !json.isObject())
        return ERR_ILLEGAL_PARAMETER_VALUE;
    NxConf::NxConfUserProfilSerializer serializer;
    // Values a section refuses (an alarm slot that would never raise an alarm, an address) are
    // left out and the rest is taken, as from a profile document; the client is told.
    NxConf::NxLeftOutValues leftOut;
    if (which == MNEMO_CURRENT) {
        // Read on the GUI side, in the turn that has the user's document keep its refused
        // slots: a user switch comes before both or after both. Unanswered, nothing was read.
        int answer = ERR_EXECUTION;
        NxCtx::NxCpProfileDocument request;
        request.document = json.object();
        request.take = [&answer, &request, which]() {
            // No recording, counting or profile operation starts while the document goes in.
            auto machines = Machines::get();
            if (const int refusal = contProfileRefusal(*machines, which); refusal != ERR_NONE) {
                answer = refusal;
                return false;
            }
            NxConf::NxLeftOutValues leftOut;
            // All or nothing, under the configuration lock it takes itself.
            const int rc = NxConf::NxConfUserProfilSerializer().read(request.document);
            if (rc != 0) {
                NX_INFO(contUserLogger, "remote profile document refused (code {})", rc);
                return false;
            }
            if (leftOut.count() != 0)
                NX_INFO(contUserLogger, "remote profile document taken without {} refused values", leftOut.count());
            answer = leftOut.count() != 0 ? ERR_ILLEGAL_PARAMETER_VALUE : ERR_NONE;
            return true;
        };
        semV_controlPanel(po_g_contextMgr, NxCpRequest(NxCtx::CP_PROFILE_DOCUMENT, 0, &request));
        return answer;
    }
    {
        NxConf::NxConfiguration validation;
        const int rc = serializer.read(json.object(), &validation, false);
        if (rc != 0) {
            NX_INFO(contUserLogger, "remote profile document for user {} refused (code {})", which, rc);
            return ERR_EXECUTION;
        }
    }
    // The same bytes, replaced in one step: a cut leaves the previous profile, never a part.
    // The medium's syncs hold no lock, and are given up when the instrument stops; only the
    // rename is made under the state machines' lock, once nothing is seen in its way again: no
    // recording, count or profile operation starts, nor the user becomes current, meanwhile.
    const QString path = contProfilePath(which - 1);
    int refused = ERR_NONE;
    const auto publish = [&refused, which](std::function<bool()> const& rename) {
        auto machines = Machines::get();
        refused = contProfileRefusal(*machines, which);
        return refused == ERR_NONE && rename();
    };
    // Owner-only: a profile holds the lock verifier and the pass phrases.
    if (!NxCtx::NxContextProfile::makeUserFolder(path) ||
        !NxFileSystem::NxAtomicFile::write(path, data, NxConf::NxDocumentFile::SECRET_MODE, &charactersClosed,
                                           publish)) {
        if (refused != ERR_NONE)
            return refused;
        NX_WARN(contUserLogger, "profile of user {} not written: {}", which,
                errno == ECANCELED ? "the instrument stops before the card holds it" : std::strerror(errno));
        return ERR_EXECUTION;
    }
    // Stored as sent: its loading leaves the same values out again.
    return leftOut.count() != 0 ? ERR_ILLEGAL_PARAMETER_VALUE : ERR_NONE;
}

} // namespace

int ContStat(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 0)
        return ERR_PARAMETER_NOT_ALLOWED;
    uint64_t mask = 0;
    {
        auto configuration = Live::get();
        mask = configuration->getConfigurationChanged();
        configuration->resetConfigurationChanged();
    }
    QByteArray text;
    for (ContChange const& change : tc_c_contChanges)
        if (change.bit < CHANGE_BITS_SCANNED && (mask & (uint64_t(1) << change.bit)) != 0)
            text.append(change.entry);
    if (text.isEmpty())
        return sender->putMessage("0\n\r", 3);
    text.chop(1);
    text.append("\n\r");
    return sender->putMessage(text.constData(), text.size());
}

int ContUserSet(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->query) {
        if (ind->paramCount != 0)
            return ERR_MISSING_PARAMETER;
        switch (contCurrentProfile()) {
        case 1:
            return sender->putMessage("USER2\n\r", 7);
        case 2:
            return sender->putMessage("USER3\n\r", 7);
        default:
            return sender->putMessage("USER1\n\r", 7);
        }
    }
    if (ind->paramCount != 1)
        return ERR_MISSING_PARAMETER;
    {
        auto machines = Machines::get();
        if (machines->countingOrRecordingOrProfileInProgress())
            return ERR_SETTINGS_CONFLICT;
    }
    if (contLocked())
        return ERR_SETTINGS_CONFLICT;
    const int user = paramAt(mass, 0).value.integer - 1;
    if (user == contCurrentProfile())
        return ERR_NONE;
    if (user < 0 || user > 2)
        return ERR_ILLEGAL_PARAMETER_VALUE;
    // At once, not after the handler: the waveform key below belongs to the new profile.
    semV_controlPanel(po_g_contextMgr, NxCpRequest(NxCtx::CP_PROFILE, user, nullptr));
    postWaveformKey(po_g_contextMgr);
    return ERR_NONE;
}

int ContUserProfile(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    return ind->query ? contProfileQuery(ind, mass, sender) : contProfileSet(ind, mass);
}

int ContRatio(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender)
{
    return NxCont::ratioSensors(ind, mass, requests, sender);
}

} // namespace NxControlPanel
