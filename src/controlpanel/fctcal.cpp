#include "controlpanel/fctcal.h"

#include "Common/nxlog.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "controlpanel/fctcont.h"
#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"

#include "nxhostpath.h"

#include <QDBusArgument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace NxControlPanel {

namespace {

// Neither records nor documents are ever logged: the identity holds the relay credentials.
const auto calLogger = NX_LOGGER("NxControlPanelCal");

constexpr unsigned CAL_LAST_STEP = 14;
constexpr int CAL_EEPROM_IDENTITY = 0;
constexpr int CAL_EEPROM_ADJUSTMENT = 1;

void calHandOver(NxCtx::NxControlPanelCommand command, int value, QVariantMap* map)
{
    semV_controlPanel(po_g_contextMgr, NxCpRequest(command, value, map));
}

// The link itself goes, never the picture it names.
void calRemoveSplashLink()
{
    const std::string link = NxPlatform::hostPath(std::string(NxCal::SPLASH_LINK));
    if (::unlink(link.c_str()) != 0 && errno != ENOENT)
        NX_WARN(calLogger, "splash link not removed: {}", std::strerror(errno));
}

bool calChecked(QVariantMap const& record)
{
    return record.value(QStringLiteral("CRC")).toBool();
}

QJsonArray calCoefficients(QVariant const& value)
{
    QJsonArray out;
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() != QDBusArgument::ArrayType)
            return out;
        argument.beginArray();
        while (!argument.atEnd()) {
            QVariant element;
            argument >> element;
            out.append(QJsonValue::fromVariant(element));
        }
        argument.endArray();
        return out;
    }
    if (value.canConvert<QVariantList>()) {
        for (QVariant const& element : value.toList())
            out.append(QJsonValue::fromVariant(element));
    }
    return out;
}

int calMember(QVariantMap const& record, const char* name)
{
    const QVariant value = record.value(QLatin1String(name));
    bool ok = false;
    const int n = value.toInt(&ok);
    return value.isValid() && ok ? n : -1;
}

// The set form: the block's document, as a map for the GUI side when it is an object.
int calWrite(char* mass, NxCtx::NxControlPanelCommand command)
{
    QByteArray data;
    const int received = NxCont::readBlock(paramAt(mass, 0).value.integer, &data);
    if (received != ERR_NONE)
        return received;
    QJsonParseError parsed{};
    const QJsonDocument json = QJsonDocument::fromJson(data, &parsed);
    if (parsed.error != QJsonParseError::NoError || !json.isObject())
        return ERR_NONE;
    QVariantMap record = json.object().toVariantMap();
    calHandOver(command, -1, &record);
    return ERR_NONE;
}

} // namespace

int CalStep(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 1)
        return ERR_MISSING_PARAMETER;
    const auto step = static_cast<unsigned>(paramAt(mass, 0).value.integer);
    if (step > CAL_LAST_STEP)
        return ERR_ILLEGAL_PARAMETER_VALUE;
    requests->append(NxCpRequest(NxCtx::CP_FPGA_CALIBRATION, int32_t(step), nullptr));
    return ERR_NONE;
}

int CalSensReset(indic* ind, char*, QVector<NxCpRequest>* requests, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    requests->append(NxCpRequest(NxCtx::CP_RESET_ROGOWSKI_OFFSET, 0, nullptr));
    return ERR_NONE;
}

int CalBatt(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    return tstind(ind, 0, 1) != 0 ? ERR_SUFFIX_OUT_OF_RANGE : ERR_NONE;
}

int CalEeprom(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 1)
        return ERR_MISSING_PARAMETER;
    switch (paramAt(mass, 0).value.integer) {
    case CAL_EEPROM_ADJUSTMENT:
        calHandOver(NxCtx::CP_INIT_EEPROM_ADJUSTMENT, 1, nullptr);
        return ERR_NONE;
    case CAL_EEPROM_IDENTITY:
        calHandOver(NxCtx::CP_INIT_EEPROM_IDENTITY, 0, nullptr);
        // Whatever the write gave: the default identity's model has no picture of its own.
        calRemoveSplashLink();
        return ERR_NONE;
    default:
        return ERR_ILLEGAL_PARAMETER_VALUE;
    }
}

int CalIdent(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (!ind->query) {
        if (ind->paramCount != 1)
            return ERR_MISSING_PARAMETER;
        return calWrite(mass, NxCtx::CP_SET_EEPROM_IDENTITY);
    }
    QVariantMap record;
    calHandOver(NxCtx::CP_GET_EEPROM_IDENTITY, -1, &record);
    if (!calChecked(record))
        return ERR_EXECUTION;
    return NxCont::answerBlock(sender,
                               QJsonDocument(QJsonObject::fromVariantMap(record)).toJson(QJsonDocument::Indented));
}

int CalAdjust(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (!ind->query) {
        if (ind->paramCount != 1)
            return ERR_MISSING_PARAMETER;
        return calWrite(mass, NxCtx::CP_SET_EEPROM_ADJUSTMENT);
    }
    QVariantMap record;
    calHandOver(NxCtx::CP_GET_EEPROM_ADJUSTMENT, -1, &record);
    if (!calChecked(record))
        return NxCtx::SCPI_CORRUPT_MEDIA;
    QJsonObject answer;
    answer.insert(QStringLiteral("AdjustementSite"), calMember(record, "AdjustementSite"));
    answer.insert(QStringLiteral("AdjustementDate"), calMember(record, "AdjustementDate"));
    answer.insert(QStringLiteral("NextAdjustementDate"), calMember(record, "NextAdjustementDate"));
    answer.insert(QStringLiteral("AdjustementCoefficients"),
                  calCoefficients(record.value(QStringLiteral("AdjustementCoefficients"))));
    return NxCont::answerBlock(sender, QJsonDocument(answer).toJson(QJsonDocument::Indented));
}

} // namespace NxControlPanel
