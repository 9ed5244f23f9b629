#include "Common/nxdisplayid.h"

namespace NxView {
namespace NxDisp {

const char* const pc_g_displayModeName[DISPLAY_ID_COUNT] = {
    "",
    "AlarmRecordData",
    "AlarmRecordList",
    "AlarmSchedule",
    "ConfAbout",
    "ConfAlarm",
    "ConfAlarmQuickStart",
    "ConfCalc",
    "ConfCalcRtValues",
    "ConfDateTime",
    "ConfDisplayColors",
    "ConfDisplayLcd",
    "ConfEnergy",
    "ConfEnergyTimeWindows",
    "ConfGeneral",
    "ConfHookup",
    "ConfInrush",
    "ConfInrushQuickStart",
    "ConfLanguage",
    "ConfMemoryInsideMode",
    "ConfMemoryInternal",
    "ConfMemorySdcard",
    "ConfMemoryUsb",
    "ConfMonitorAlarmMeas",
    "ConfMonitorOverview",
    "ConfMonitorQuickStart",
    "ConfMonitorSelection",
    "ConfMonitorTransientA",
    "ConfMonitorTransientSurge",
    "ConfMonitorTransientV",
    "ConfMonitorTrendMeas",
    "ConfMotor",
    "ConfNetworkEmail",
    "ConfNetworkEth",
    "ConfNetworkHrx",
    "ConfNetworkWap",
    "ConfNetworkWifi",
    "ConfProfile",
    "ConfRatioA",
    "ConfRatiosVU",
    "ConfSensorsReverse",
    "ConfSystem",
    "ConfTransientA",
    "ConfTransientQuickStart",
    "ConfTransientSurge",
    "ConfTransientV",
    "ConfTrendMeasures",
    "ConfTrendQuickStart",
    "ConfTimeZone",
    "ConfUpdate",
    "Energy",
    "Harmonic",
    "Help",
    "Home",
    "InrushRecordData",
    "InrushRecordList",
    "InrushData",
    "InrushCurves",
    "InrushSchedule",
    "Messages",
    "MonitorOutcomeArms",
    "MonitorOutcomeDashboard",
    "MonitorOutcomeDips",
    "MonitorOutcomeFlicker",
    "MonitorOutcomeFreq",
    "MonitorOutcomeHarmThd",
    "MonitorOutcomeHarmThdCurrent",
    "MonitorOutcomeInterrupt",
    "MonitorOutcomeRvc",
    "MonitorOutcomeSwells",
    "MonitorOutcomeVrms",
    "MonitorOutcomeUnbalance",
    "MonitorRecordData",
    "MonitorRecordList",
    "MonitorSchedule",
    "MSV",
    "FolderPhoto",
    "FilePhotoViewer",
    "Power",
    "PowerMotor",
    "Signage",
    "TransientRecordData",
    "TransientRecordList",
    "TransientSchedule",
    "TransientRecordCurve",
    "TransientRecordCurveSurge",
    "TrendRecordWave",
    "TrendRecordData",
    "TrendRecordList",
    "TrendSchedule",
    "WaveformFresnel",
    "WaveformMinMax",
    "Waveform",
    "WaveformSummary",
    "None",
};

const char* getModeName(NxDisplayId id)
{
    return pc_g_displayModeName[id];
}

NxDisplayId fromString(QString const& text)
{
    NxDisplayId found = DISPLAY_NONE;
    for (int id = 0; id < DISPLAY_ID_COUNT; ++id) {
        if (text == QLatin1String(pc_g_displayModeName[id]))
            found = NxDisplayId(id);
    }
    return found;
}

} // namespace NxDisp
} // namespace NxView
