/*
 * Turns a display identifier into a ready screen object for the main window. One shared factory is
 * built on first use from the model the device reports, and it keeps a single flag from that
 * model: whether the inrush screens may be built. A request then runs through one switch that
 * constructs the matching class, or a not-available screen where the flag forbids inrush, or the
 * waveform screen when no case matches. The new screen is initialised once, after its constructor
 * has finished, and passed to the caller; the factory keeps no pointer to it, so asking twice for
 * one identifier yields two separate objects.
 */
#include "View/Display/nxdisplayfactory.h"

#include "Context/Device/nxcontextdevice.h"

#include "View/Display/Configuration/nxdispconfabout.h"
#include "View/Display/Configuration/nxdispconfalarm.h"
#include "View/Display/Configuration/nxdispconfalarmquickstart.h"
#include "View/Display/Configuration/nxdispconfcalcul.h"
#include "View/Display/Configuration/nxdispconfcolors.h"
#include "View/Display/Configuration/nxdispconfdatetime.h"
#include "View/Display/Configuration/nxdispconfemail.h"
#include "View/Display/Configuration/nxdispconfenergy.h"
#include "View/Display/Configuration/nxdispconfhookup.h"
#include "View/Display/Configuration/nxdispconfhrx.h"
#include "View/Display/Configuration/nxdispconfiguration.h"
#include "View/Display/Configuration/nxdispconfinrush.h"
#include "View/Display/Configuration/nxdispconfinrushquickstart.h"
#include "View/Display/Configuration/nxdispconflanguage.h"
#include "View/Display/Configuration/nxdispconflcd.h"
#include "View/Display/Configuration/nxdispconfmemorycampaign.h"
#include "View/Display/Configuration/nxdispconfmemoryinternal.h"
#include "View/Display/Configuration/nxdispconfmemorysdcard.h"
#include "View/Display/Configuration/nxdispconfmemoryusb.h"
#include "View/Display/Configuration/nxdispconfmonitoralarm.h"
#include "View/Display/Configuration/nxdispconfmonitoroverview.h"
#include "View/Display/Configuration/nxdispconfmonitorquickstart.h"
#include "View/Display/Configuration/nxdispconfmonitorselection.h"
#include "View/Display/Configuration/nxdispconfmonitortransientmeas.h"
#include "View/Display/Configuration/nxdispconfmonitortransientsurge.h"
#include "View/Display/Configuration/nxdispconfmonitortrendmeas.h"
#include "View/Display/Configuration/nxdispconfmotor.h"
#include "View/Display/Configuration/nxdispconfnetworkethernet.h"
#include "View/Display/Configuration/nxdispconfnetworkwap.h"
#include "View/Display/Configuration/nxdispconfnetworkwifi.h"
#include "View/Display/Configuration/nxdispconfprofile.h"
#include "View/Display/Configuration/nxdispconfratiosvu.h"
#include "View/Display/Configuration/nxdispconfrtvalues.h"
#include "View/Display/Configuration/nxdispconfsensorsratiosa.h"
#include "View/Display/Configuration/nxdispconfsensorsreverse.h"
#include "View/Display/Configuration/nxdispconfsystem.h"
#include "View/Display/Configuration/nxdispconftimewindows.h"
#include "View/Display/Configuration/nxdispconftimezone.h"
#include "View/Display/Configuration/nxdispconftransientmeas.h"
#include "View/Display/Configuration/nxdispconftransientquickstart.h"
#include "View/Display/Configuration/nxdispconftransientsurge.h"
#include "View/Display/Configuration/nxdispconftrendmeas.h"
#include "View/Display/Configuration/nxdispconftrendquickstart.h"
#include "View/Display/Configuration/nxdispconfupdate.h"
#include "View/Display/Energy/nxdispenergy.h"
#include "View/Display/Harmonic/nxdispharmonic.h"
#include "View/Display/Harmonic/nxdispmsv.h"
#include "View/Display/Help/nxdisphelp.h"
#include "View/Display/Home/nxdisphome.h"
#include "View/Display/Messages/nxdispmessagesdialog.h"
#include "View/Display/Messages/nxdispnotallowed.h"
#include "View/Display/Monitor/nxdispmonitorarms.h"
#include "View/Display/Monitor/nxdispmonitordashboard.h"
#include "View/Display/Monitor/nxdispmonitordips.h"
#include "View/Display/Monitor/nxdispmonitorflicker.h"
#include "View/Display/Monitor/nxdispmonitorfreq.h"
#include "View/Display/Monitor/nxdispmonitorharmthd.h"
#include "View/Display/Monitor/nxdispmonitorharmthdcurrent.h"
#include "View/Display/Monitor/nxdispmonitorinterrupts.h"
#include "View/Display/Monitor/nxdispmonitorrvc.h"
#include "View/Display/Monitor/nxdispmonitorswells.h"
#include "View/Display/Monitor/nxdispmonitorunbalance.h"
#include "View/Display/Monitor/nxdispmonitorvrms.h"
#include "View/Display/Photo/nxdispphoto.h"
#include "View/Display/Photo/nxdispphotoviewer.h"
#include "View/Display/Power/nxdisppower.h"
#include "View/Display/Power/nxdisppowermotor.h"
#include "View/Display/Recording/Alarm/nxdispalarmrecorddata.h"
#include "View/Display/Recording/Alarm/nxdispalarmrecordlist.h"
#include "View/Display/Recording/Alarm/nxdispalarmschedule.h"
#include "View/Display/Recording/Inrush/nxdispinrushcurves.h"
#include "View/Display/Recording/Inrush/nxdispinrushdata.h"
#include "View/Display/Recording/Inrush/nxdispinrushrecorddata.h"
#include "View/Display/Recording/Inrush/nxdispinrushrecordlist.h"
#include "View/Display/Recording/Inrush/nxdispinrushschedule.h"
#include "View/Display/Recording/Monitor/nxdispmonitorrecorddata.h"
#include "View/Display/Recording/Monitor/nxdispmonitorrecordlist.h"
#include "View/Display/Recording/Monitor/nxdispmonitorschedule.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurveclassic.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvesurge.h"
#include "View/Display/Recording/Transient/nxdisptransientrecorddata.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordlist.h"
#include "View/Display/Recording/Transient/nxdisptransientschedule.h"
#include "View/Display/Recording/Trend/nxdisptrendrecordcurve.h"
#include "View/Display/Recording/Trend/nxdisptrendrecorddata.h"
#include "View/Display/Recording/Trend/nxdisptrendrecordlist.h"
#include "View/Display/Recording/Trend/nxdisptrendschedule.h"
#include "View/Display/Waveform/Fresnel/nxdispwavefresnel.h"
#include "View/Display/Waveform/Tables/nxdispwaveminmax.h"
#include "View/Display/Waveform/Tables/nxdispwavesummary.h"
#include "View/Display/Waveform/nxdispwavermsthdcf.h"

namespace NxView {
namespace NxDisp {

// The model is reduced to one flag here and is not stored. The test excludes a single value, so a
// model added to the enumeration later gets the inrush screens unless this condition is extended.
// With MODEL_SMALL the flag is false; with another model it is true.
NxDisplayFactory::NxDisplayFactory(NxCtx::NxModel model) : m_inrushAllowed(model != NxCtx::MODEL_SMALL) {}

// Gives access to the one shared factory. The public constructor still allows a separate factory
// for a chosen model, which does not affect this one.
NxDisplayFactory& NxDisplayFactory::GetInstance()
{
    // The function-local static is constructed on the first call only, and the language guarantees
    // that this happens once even if several threads arrive together. GetModel() is therefore read
    // a single time: the device context must be able to report the right model before the first
    // call, because a later change of model does not reach the flag.
    static NxDisplayFactory o_l_displayFactory(NxCtx::NxContextDevice::GetModel());
    return o_l_displayFactory;
}

// Builds the screen for the identifier and returns it as its base type, so callers work through
// the virtual functions of NxDisplay. Manager and menu go to each screen, but the header goes only
// to the classes whose constructor takes it. For example, DISPLAY_INRUSH_CURVES on a MODEL_SMALL
// factory takes the second branch of its case and returns an NxDispNotAllowed carrying that same
// identifier, while on another model it returns NxDispInrushCurves with the header. The pointers
// are passed on unchecked, so what they must satisfy is decided by the chosen screen.
NxDisplay* NxDisplayFactory::getNewFactory(NxDisplayId id, NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu,
                                           NxHead::NxHeader* header)
{
    // The null value never survives the switch: each case, default included, assigns a new object,
    // and a plain new throws on failure instead of returning null. A case added without an
    // assignment would break the init() call below.
    NxDisplay* screen = nullptr;
    // Each case ends in break. Leaving one out would fall into the next case, overwrite the
    // pointer and lose the screen just built. In most cases the identifier passed on is the
    // constant of the label, which must stay equal to it, since the screen is told through this
    // argument which display it stands for.
    switch (id) {
    // This screen also receives the header, unlike the alarm list and the alarm schedule that
    // follow. Whether a case passes it depends on the constructor of the class, so a screen that
    // starts to need the header has to change in both places.
    case DISPLAY_ALARM_RECORD_DATA:
        screen = new NxDispAlarmRecordData(manager, menu, DISPLAY_ALARM_RECORD_DATA, header);
        break;
    case DISPLAY_ALARM_RECORD_LIST:
        screen = new NxDispAlarmRecordList(manager, menu, DISPLAY_ALARM_RECORD_LIST);
        break;
    case DISPLAY_ALARM_SCHEDULE:
        screen = new NxDispAlarmSchedule(manager, menu, DISPLAY_ALARM_SCHEDULE);
        break;
    case DISPLAY_CONF_ABOUT:
        screen = new NxDispConfAbout(manager, menu, DISPLAY_CONF_ABOUT);
        break;
    case DISPLAY_CONF_ALARM:
        screen = new NxDispConfAlarm(manager, menu, DISPLAY_CONF_ALARM);
        break;
    case DISPLAY_CONF_ALARM_QUICK_START:
        screen = new NxDispConfAlarmQuickstart(manager, menu, DISPLAY_CONF_ALARM_QUICK_START);
        break;
    case DISPLAY_CONF_CALC:
        screen = new NxDispConfCalcul(manager, menu, DISPLAY_CONF_CALC);
        break;
    case DISPLAY_CONF_CALC_RT_VALUES:
        screen = new NxDispConfRtValues(manager, menu, DISPLAY_CONF_CALC_RT_VALUES);
        break;
    case DISPLAY_CONF_DATE_TIME:
        screen = new NxDispConfDateTime(manager, menu, DISPLAY_CONF_DATE_TIME);
        break;
    case DISPLAY_CONF_DISPLAY_COLORS:
        screen = new NxDispConfColors(manager, menu, DISPLAY_CONF_DISPLAY_COLORS);
        break;
    case DISPLAY_CONF_DISPLAY_LCD:
        screen = new NxDispConfLcd(manager, menu, DISPLAY_CONF_DISPLAY_LCD);
        break;
    case DISPLAY_CONF_ENERGY:
        screen = new NxDispConfEnergy(manager, menu, DISPLAY_CONF_ENERGY);
        break;
    case DISPLAY_CONF_ENERGY_TIME_WINDOWS:
        screen = new NxDispConfTimeWindows(manager, menu, DISPLAY_CONF_ENERGY_TIME_WINDOWS);
        break;
    // The only case with a further boolean argument; it is fixed to true here, so callers of the
    // factory cannot influence it.
    case DISPLAY_CONF_GENERAL:
        screen = new NxDispConfiguration(manager, menu, DISPLAY_CONF_GENERAL, true);
        break;
    case DISPLAY_CONF_HOOKUP:
        screen = new NxDispConfHookUp(manager, menu, DISPLAY_CONF_HOOKUP);
        break;
    // First of the seven cases that depend on the inrush flag. The two branches create different
    // pointer types, and the conditional operator needs one common type: the cast turns the first
    // into NxDisplay*, and the second then converts by itself. Only the branch taken is evaluated,
    // so just one screen is constructed. The replacement gets the requested identifier, not one of
    // its own, so the display asked for stays known to it.
    case DISPLAY_CONF_INRUSH:
        screen = m_inrushAllowed ? static_cast<NxDisplay*>(new NxDispConfInrush(manager, menu, DISPLAY_CONF_INRUSH))
                                 : new NxDispNotAllowed(manager, menu, id);
        break;
    // The quick start needs the same guard as the full inrush configuration. A further inrush
    // identifier must repeat this pattern, because nothing outside the individual cases checks the
    // flag.
    case DISPLAY_CONF_INRUSH_QUICK_START:
        screen = m_inrushAllowed ? static_cast<NxDisplay*>(
                                       new NxDispConfInrushQuickstart(manager, menu, DISPLAY_CONF_INRUSH_QUICK_START))
                                 : new NxDispNotAllowed(manager, menu, id);
        break;
    case DISPLAY_CONF_LANGUAGE:
        screen = new NxDispConfLanguage(manager, menu, DISPLAY_CONF_LANGUAGE);
        break;
    case DISPLAY_CONF_MEMORY_INSIDE_MODE:
        screen = new NxDispConfMemoryCampaign(manager, menu, DISPLAY_CONF_MEMORY_INSIDE_MODE);
        break;
    case DISPLAY_CONF_MEMORY_INTERNAL:
        screen = new NxDispConfMemoryInternal(manager, menu, DISPLAY_CONF_MEMORY_INTERNAL);
        break;
    case DISPLAY_CONF_MEMORY_SDCARD:
        screen = new NxDispConfMemorySdcard(manager, menu, DISPLAY_CONF_MEMORY_SDCARD);
        break;
    case DISPLAY_CONF_MEMORY_USB:
        screen = new NxDispConfMemoryUsb(manager, menu, DISPLAY_CONF_MEMORY_USB);
        break;
    case DISPLAY_CONF_MONITOR_ALARM_MEAS:
        screen = new NxDispConfMonitorAlarm(manager, menu, DISPLAY_CONF_MONITOR_ALARM_MEAS);
        break;
    case DISPLAY_CONF_MONITOR_OVERVIEW:
        screen = new NxDispConfMonitorOverview(manager, menu, DISPLAY_CONF_MONITOR_OVERVIEW);
        break;
    case DISPLAY_CONF_MONITOR_QUICK_START:
        screen = new NxDispConfMonitorQuickstart(manager, menu, DISPLAY_CONF_MONITOR_QUICK_START);
        break;
    case DISPLAY_CONF_MONITOR_SELECTION:
        screen = new NxDispConfMonitorSelection(manager, menu, DISPLAY_CONF_MONITOR_SELECTION);
        break;
    // The A and V identifiers share one class, and the identifier is the only argument that
    // differs between the two calls. It is thus what the constructor has to tell them apart;
    // passing the wrong constant would still compile and open the other variant.
    case DISPLAY_CONF_MONITOR_TRANSIENT_A:
        screen = new NxDispConfMonitorTransientMeas(manager, menu, DISPLAY_CONF_MONITOR_TRANSIENT_A);
        break;
    // The surge display sits between the two identifiers of the shared class but has a class of
    // its own.
    case DISPLAY_CONF_MONITOR_TRANSIENT_SURGE:
        screen = new NxDispConfMonitorTransientSurge(manager, menu, DISPLAY_CONF_MONITOR_TRANSIENT_SURGE);
        break;
    case DISPLAY_CONF_MONITOR_TRANSIENT_V:
        screen = new NxDispConfMonitorTransientMeas(manager, menu, DISPLAY_CONF_MONITOR_TRANSIENT_V);
        break;
    case DISPLAY_CONF_MONITOR_TREND_MEAS:
        screen = new NxDispConfMonitorTrendMeas(manager, menu, DISPLAY_CONF_MONITOR_TREND_MEAS);
        break;
    case DISPLAY_CONF_MOTOR:
        screen = new NxDispConfMotor(manager, menu, DISPLAY_CONF_MOTOR);
        break;
    case DISPLAY_CONF_NETWORK_EMAIL:
        screen = new NxDispConfEmail(manager, menu, DISPLAY_CONF_NETWORK_EMAIL);
        break;
    case DISPLAY_CONF_NETWORK_ETH:
        screen = new NxDispConfNetworkEthernet(manager, menu, DISPLAY_CONF_NETWORK_ETH);
        break;
    case DISPLAY_CONF_NETWORK_HRX:
        screen = new NxDispConfHRX(manager, menu, DISPLAY_CONF_NETWORK_HRX);
        break;
    case DISPLAY_CONF_NETWORK_WAP:
        screen = new NxDispConfNetworkWap(manager, menu, DISPLAY_CONF_NETWORK_WAP);
        break;
    case DISPLAY_CONF_NETWORK_WIFI:
        screen = new NxDispConfNetworkWifi(manager, menu, DISPLAY_CONF_NETWORK_WIFI);
        break;
    case DISPLAY_CONF_PROFILE:
        screen = new NxDispConfProfile(manager, menu, DISPLAY_CONF_PROFILE);
        break;
    case DISPLAY_CONF_RATIO_A:
        screen = new NxDispConfSensorsRatiosA(manager, menu, DISPLAY_CONF_RATIO_A);
        break;
    case DISPLAY_CONF_RATIOS_VU:
        screen = new NxDispConfRatiosVU(manager, menu, DISPLAY_CONF_RATIOS_VU);
        break;
    case DISPLAY_CONF_SENSORS_REVERSE:
        screen = new NxDispConfSensorsReverse(manager, menu, DISPLAY_CONF_SENSORS_REVERSE);
        break;
    case DISPLAY_CONF_SYSTEM:
        screen = new NxDispConfSystem(manager, menu, DISPLAY_CONF_SYSTEM);
        break;
    // Same arrangement as for the monitor transients: NxDispConfTransientMeas serves both A and V
    // and is told by its identifier which one was requested, while surge is built from a separate
    // class.
    case DISPLAY_CONF_TRANSIENT_A:
        screen = new NxDispConfTransientMeas(manager, menu, DISPLAY_CONF_TRANSIENT_A);
        break;
    case DISPLAY_CONF_TRANSIENT_QUICK_START:
        screen = new NxDispConfTransientQuickStart(manager, menu, DISPLAY_CONF_TRANSIENT_QUICK_START);
        break;
    case DISPLAY_CONF_TRANSIENT_SURGE:
        screen = new NxDispConfTransientSurge(manager, menu, DISPLAY_CONF_TRANSIENT_SURGE);
        break;
    case DISPLAY_CONF_TRANSIENT_V:
        screen = new NxDispConfTransientMeas(manager, menu, DISPLAY_CONF_TRANSIENT_V);
        break;
    case DISPLAY_CONF_TREND_MEASURES:
        screen = new NxDispConfTrendMeas(manager, menu, DISPLAY_CONF_TREND_MEASURES);
        break;
    case DISPLAY_CONF_TREND_QUICK_START:
        screen = new NxDispConfTrendQuickstart(manager, menu, DISPLAY_CONF_TREND_QUICK_START);
        break;
    case DISPLAY_CONF_TIME_ZONE:
        screen = new NxDispConfTimeZone(manager, menu, DISPLAY_CONF_TIME_ZONE);
        break;
    case DISPLAY_CONF_UPDATE:
        screen = new NxDispConfUpdate(manager, menu, DISPLAY_CONF_UPDATE);
        break;
    case DISPLAY_ENERGY:
        screen = new NxDispEnergy(manager, menu, DISPLAY_ENERGY);
        break;
    case DISPLAY_HARMONIC:
        screen = new NxDispHarmonic(manager, menu, DISPLAY_HARMONIC);
        break;
    case DISPLAY_HELP:
        screen = new NxDispHelp(manager, menu, DISPLAY_HELP);
        break;
    case DISPLAY_HOME:
        screen = new NxDispHome(manager, menu, DISPLAY_HOME);
        break;
    // Guarded like the inrush configuration, and the real screen takes the header as well. The
    // replacement is built without it, so on the smallest model the header argument is not used
    // for this display.
    case DISPLAY_INRUSH_RECORD_DATA:
        screen =
            m_inrushAllowed
                ? static_cast<NxDisplay*>(new NxDispInrushRecordData(manager, menu, DISPLAY_INRUSH_RECORD_DATA, header))
                : new NxDispNotAllowed(manager, menu, id);
        break;
    // The list and the record data are guarded separately, so the smallest model meets the
    // not-available screen at whichever of the two it asks for, without having to pass through the
    // other.
    case DISPLAY_INRUSH_RECORD_LIST:
        screen = m_inrushAllowed
                     ? static_cast<NxDisplay*>(new NxDispInrushRecordList(manager, menu, DISPLAY_INRUSH_RECORD_LIST))
                     : new NxDispNotAllowed(manager, menu, id);
        break;
    case DISPLAY_INRUSH_DATA:
        screen = m_inrushAllowed ? static_cast<NxDisplay*>(new NxDispInrushData(manager, menu, DISPLAY_INRUSH_DATA))
                                 : new NxDispNotAllowed(manager, menu, id);
        break;
    // Here the header is passed, while the inrush data screen just above does without it; both
    // still fall back to the same three-argument replacement.
    case DISPLAY_INRUSH_CURVES:
        screen = m_inrushAllowed
                     ? static_cast<NxDisplay*>(new NxDispInrushCurves(manager, menu, DISPLAY_INRUSH_CURVES, header))
                     : new NxDispNotAllowed(manager, menu, id);
        break;
    // Last of the cases that read the inrush flag; those that follow do not depend on the model
    // within this function.
    case DISPLAY_INRUSH_SCHEDULE:
        screen = m_inrushAllowed
                     ? static_cast<NxDisplay*>(new NxDispInrushSchedule(manager, menu, DISPLAY_INRUSH_SCHEDULE))
                     : new NxDispNotAllowed(manager, menu, id);
        break;
    // No flag is tested here, yet the class is itself derived from NxDispNotAllowed, so the
    // not-available look comes from the class and applies to all models.
    case DISPLAY_MESSAGES:
        screen = new NxDispMessagesDialog(manager, menu, DISPLAY_MESSAGES);
        break;
    // The outcome displays each have a class of their own. For those that derive from
    // NxDispNotAllowed, such as this one, the switch needs no condition: giving the class a real
    // implementation with the same constructor leaves this case unchanged.
    case DISPLAY_MONITOR_OUTCOME_ARMS:
        screen = new NxDispMonitorARms(manager, menu, DISPLAY_MONITOR_OUTCOME_ARMS);
        break;
    case DISPLAY_MONITOR_OUTCOME_DASHBOARD:
        screen = new NxDispMonitorDashboard(manager, menu, DISPLAY_MONITOR_OUTCOME_DASHBOARD);
        break;
    case DISPLAY_MONITOR_OUTCOME_DIPS:
        screen = new NxDispMonitorDips(manager, menu, DISPLAY_MONITOR_OUTCOME_DIPS);
        break;
    case DISPLAY_MONITOR_OUTCOME_FLICKER:
        screen = new NxDispMonitorFlicker(manager, menu, DISPLAY_MONITOR_OUTCOME_FLICKER);
        break;
    case DISPLAY_MONITOR_OUTCOME_FREQ:
        screen = new NxDispMonitorFreq(manager, menu, DISPLAY_MONITOR_OUTCOME_FREQ);
        break;
    case DISPLAY_MONITOR_OUTCOME_HARM_THD:
        screen = new NxDispMonitorHarmThd(manager, menu, DISPLAY_MONITOR_OUTCOME_HARM_THD);
        break;
    case DISPLAY_MONITOR_OUTCOME_HARM_THD_CURRENT:
        screen = new NxDispMonitorHarmThdCurrent(manager, menu, DISPLAY_MONITOR_OUTCOME_HARM_THD_CURRENT);
        break;
    case DISPLAY_MONITOR_OUTCOME_INTERRUPT:
        screen = new NxDispMonitorInterrupts(manager, menu, DISPLAY_MONITOR_OUTCOME_INTERRUPT);
        break;
    case DISPLAY_MONITOR_OUTCOME_RVC:
        screen = new NxDispMonitorRvc(manager, menu, DISPLAY_MONITOR_OUTCOME_RVC);
        break;
    case DISPLAY_MONITOR_OUTCOME_SWELLS:
        screen = new NxDispMonitorSwells(manager, menu, DISPLAY_MONITOR_OUTCOME_SWELLS);
        break;
    case DISPLAY_MONITOR_OUTCOME_VRMS:
        screen = new NxDispMonitorVRms(manager, menu, DISPLAY_MONITOR_OUTCOME_VRMS);
        break;
    case DISPLAY_MONITOR_OUTCOME_UNBALANCE:
        screen = new NxDispMonitorUnbalance(manager, menu, DISPLAY_MONITOR_OUTCOME_UNBALANCE);
        break;
    // Record data without the header, unlike the alarm, inrush and transient counterparts: the
    // constructor of this class takes only manager, menu and identifier.
    case DISPLAY_MONITOR_RECORD_DATA:
        screen = new NxDispMonitorRecordData(manager, menu, DISPLAY_MONITOR_RECORD_DATA);
        break;
    case DISPLAY_MONITOR_RECORD_LIST:
        screen = new NxDispMonitorRecordList(manager, menu, DISPLAY_MONITOR_RECORD_LIST);
        break;
    case DISPLAY_MONITOR_SCHEDULE:
        screen = new NxDispMonitorSchedule(manager, menu, DISPLAY_MONITOR_SCHEDULE);
        break;
    case DISPLAY_MSV:
        screen = new NxDispMsv(manager, menu, DISPLAY_MSV);
        break;
    case DISPLAY_FOLDER_PHOTO:
        screen = new NxDispPhoto(manager, menu, DISPLAY_FOLDER_PHOTO);
        break;
    // The viewer gets the header, the photo folder screen before it does not.
    case DISPLAY_FILE_PHOTO_VIEWER:
        screen = new NxDispPhotoViewer(manager, menu, DISPLAY_FILE_PHOTO_VIEWER, header);
        break;
    case DISPLAY_POWER:
        screen = new NxDispPower(manager, menu, DISPLAY_POWER);
        break;
    case DISPLAY_POWER_MOTOR:
        screen = new NxDispPowerMotor(manager, menu, DISPLAY_POWER_MOTOR);
        break;
    case DISPLAY_TRANSIENT_RECORD_DATA:
        screen = new NxDispTransientRecordData(manager, menu, DISPLAY_TRANSIENT_RECORD_DATA, header);
        break;
    case DISPLAY_TRANSIENT_RECORD_LIST:
        screen = new NxDispTransientRecordList(manager, menu, DISPLAY_TRANSIENT_RECORD_LIST);
        break;
    case DISPLAY_TRANSIENT_SCHEDULE:
        screen = new NxDispTransientSchedule(manager, menu, DISPLAY_TRANSIENT_SCHEDULE);
        break;
    // Classic and surge curves are two classes with equal constructor arguments, so swapping them
    // would not be caught by the compiler; label, class and constant have to be kept in step.
    case DISPLAY_TRANSIENT_RECORD_CURVE:
        screen = new NxDispTransientRecordCurveClassic(manager, menu, DISPLAY_TRANSIENT_RECORD_CURVE, header);
        break;
    case DISPLAY_TRANSIENT_RECORD_CURVE_SURGE:
        screen = new NxDispTransientRecordCurveSurge(manager, menu, DISPLAY_TRANSIENT_RECORD_CURVE_SURGE, header);
        break;
    // In the trend group it is the curve that receives the header, while the record data screen
    // below does not. The pattern of another recording group therefore cannot be copied here
    // without checking the constructor.
    case DISPLAY_TREND_RECORD_WAVE:
        screen = new NxDispTrendRecordCurve(manager, menu, DISPLAY_TREND_RECORD_WAVE, header);
        break;
    case DISPLAY_TREND_RECORD_DATA:
        screen = new NxDispTrendRecordData(manager, menu, DISPLAY_TREND_RECORD_DATA);
        break;
    case DISPLAY_TREND_RECORD_LIST:
        screen = new NxDispTrendRecordList(manager, menu, DISPLAY_TREND_RECORD_LIST);
        break;
    case DISPLAY_TREND_SCHEDULE:
        screen = new NxDispTrendSchedule(manager, menu, DISPLAY_TREND_SCHEDULE);
        break;
    // These three waveform displays have their own classes; a waveform identifier without a case
    // is handled by the default branch.
    case DISPLAY_WAVEFORM_FRESNEL:
        screen = new NxDispWaveFresnel(manager, menu, DISPLAY_WAVEFORM_FRESNEL);
        break;
    case DISPLAY_WAVEFORM_MIN_MAX:
        screen = new NxDispWaveMinMax(manager, menu, DISPLAY_WAVEFORM_MIN_MAX);
        break;
    case DISPLAY_WAVEFORM_SUMMARY:
        screen = new NxDispWaveSummary(manager, menu, DISPLAY_WAVEFORM_SUMMARY);
        break;
    // An unmatched identifier is not an error and never gives a null result. The variable is
    // passed on instead of a constant because several identifiers end up here and the screen must
    // learn which one it is. A new display whose case is forgotten will therefore open the
    // waveform screen silently, and the default branch also keeps compilers from reporting the
    // missing enumerator under their usual switch warning.
    default:
        // 0, 80, 92, 94 and anything above: the waveform screen, carrying the identifier asked for.
        screen = new NxDispWaveRmsThdCf(manager, menu, id);
        break;
    }
    // Initialisation has to wait until construction is complete: a virtual call made from the
    // NxDisplay constructor would reach only the empty base version, whereas here it reaches the
    // override of the actual class. It runs for the replacement and default screens too, so
    // callers must not call it again.
    screen->init();
    // No parent widget is set here, so until the caller gives the screen one or deletes it,
    // nothing in this function will release it.
    return screen;
}

} // namespace NxDisp
} // namespace NxView
