#pragma once

#include "controlpanel/nxcprequest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QVector>

namespace NxControlPanel {

class NxTcpSendMessage;
struct indic;

// CONTrol settings sections: the query answers the section as a definite-length block of
// indented JSON, the set form hands one such block to the section's reader.
int ContAlarmSched(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContAlarmSetup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContAlarmSetupQuick(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContCalcDisp(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContCalcHarm(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContCalcNomi(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContCalcWave(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContEnergySetup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContFlagging(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContHookup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContInrushSched(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContInrushSetup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContInrushSetupQuick(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContLanguage(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContLcdBrig(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContLcdCol(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContMonitSched(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContMonitSetupQuick(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContMotor(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTime(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTransSched(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTransSetup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTransSetupQuick(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTrendSched(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTrendSetup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContTrendSetupQuick(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContNetEmail(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContNetEher(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContNetHrx(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContNetWap(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContNetWifi(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContIcp(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);
int ContSsi(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

// What the CONTrol family shares with its profile and ratio commands.
namespace NxCont {

// The sensors-and-ratios section's row of the scheme (CONTrol:RATIOsensors).
int ratioSensors(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender);

// The block's data bytes still waiting in the channel: read in chunks of at most 10000 bytes,
// each appended up to its first zero byte. 0, or 22 when the client left before the end.
int readBlock(int length, QByteArray* document);
// A document as a definite-length block ("#3412" and the bytes), nothing after it.
int answerBlock(NxTcpSendMessage* sender, QByteArray const& bytes);
// The description of each secret stays, its "Value" goes; false when some secret would still
// leave the instrument after that (the document is then not to be answered).
bool withoutSecrets(QJsonObject& document);

} // namespace NxCont

} // namespace NxControlPanel
