/*
 * Receives custom events and remote commands and passes them to the context concerned. event()
 * sorts by event type, then by mode: acquisition statuses go to a recording controller, and
 * control panel commands to dispatchControlPanelRequest. That method relies on the table filled by
 * serveControlPanelRequests, which has to run first, once the contexts exist. Commands the manager
 * serves itself come back through the table to execControlPanelRequest.
 */
#include "Context/nxcontextmgr.h"

#include "Acquisition/Alarm/nxeventalarm.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Screen/nxcontextenergy.h"
#include "Context/Screen/nxsavescreenoncard.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "Context/Screen/nxscreensource.h"
#include "Context/Services/nxrequestrouter.h"
#include "Context/nxcontext.h"
#include "nxfaccess.h"
#include "nxhostpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// The manager's custom events (acquisition status, alarms, remote requests) and the remote
// requests it serves itself or hands to the context that owns them.

namespace NxCtx {

namespace {
const char* const SPLASH_LINK = "/usr/bin/psplash-img/psplash-img-lnk.bgra";
} // namespace

bool NxContextMgr::event(QEvent* event)
{
    // The type test is what makes the static_cast valid; the same holds for the generic event
    // below.
    if (event->type() == Nx::NxEventAlarm::TYPE)
        return receiveNewAlarmEvent(static_cast<Nx::NxEventAlarm*>(event));
    if (event->type() != Nx::NxEvent::TYPE)
        return QObject::event(event);

    auto* generic = static_cast<Nx::NxEvent*>(event);
    // These two sub-modes are broadcast and then still go through the mode switch below.
    if (generic->subMode() == Nx::SUBMODE_FILE_DONE || generic->subMode() == Nx::SUBMODE_TREND_MOVED) {
        NxContext* current = currentContext();
        if (current != nullptr)
            current->receiveNewAcquisitionEvent(generic);
        // The current context was served first, so it is left out here and does not get the event
        // twice.
        for (NxContext* context : std::initializer_list<NxContext*>{m_alarm, m_inrush, m_monitor, m_transient, m_trend})
            if (context != current)
                context->receiveNewAcquisitionEvent(generic);
    }

    NxContext* recording = nullptr;
    switch (generic->mode()) {
    case Nx::MODE_MEASURE:
        // A measurement error raises the card warning only with a non-zero first value. The event
        // counts as handled either way.
        if (generic->subMode() == Nx::SUBMODE_ERROR && generic->first() != 0)
            addGlobalWarning(WARNING_SD_CARD_ERROR);
        return true;
    case Nx::MODE_ALARM:
        recording = m_alarmRecording;
        break;
    case Nx::MODE_INRUSH:
        recording = m_inrushRecording;
        break;
    case Nx::MODE_MONITOR:
        recording = m_monitorRecording;
        break;
    case Nx::MODE_TRANSIENT_SURGE:
        recording = m_transientRecording;
        break;
    case Nx::MODE_TREND:
        recording = m_trendRecording;
        break;
    case Nx::MODE_SENSORS:
        scanSensorsSlot();
        return true;
    case Nx::MODE_CONTROL_PANEL: {
        const int result =
            dispatchControlPanelRequest(NxControlPanelCommand(generic->first()), generic->second(), generic->pointer());
        // The callback is optional; without it the command still runs and its result is dropped.
        if (m_controlPanelAnswer)
            m_controlPanelAnswer(result);
        return true;
    }
    default:
        return QObject::event(event);
    }
    if (generic->subMode() == Nx::SUBMODE_ERROR || generic->subMode() == Nx::SUBMODE_STATUS) {
        recording->receiveNewAcquisitionStatus(generic);
        // Runs after the controller has taken in the new status, so it can act on the state this
        // event brought.
        sweepIfOwed();
        return true;
    }
    // A recording mode with another sub-mode, such as a finished file, is reported as not handled,
    // even though the broadcast above has delivered it.
    return false;
}

int NxContextMgr::dispatchControlPanelRequest(NxControlPanelCommand command, int value, void* pointer)
{
    return m_requests->dispatch(command, value, pointer);
}

void NxContextMgr::serveControlPanelRequests()
{
    // Wraps a context as a handler. The pointer is captured by value when the command is
    // registered, so the context has to be set by then and must outlive the table.
    const auto by = [](auto* context) {
        return [context](NxControlPanelCommand command, int value, void* pointer) {
            return context->execControlPanelRequest(command, value, pointer);
        };
    };
    for (NxControlPanelCommand c :
         {CP_FPGA_CALIBRATION, CP_INIT_EEPROM_IDENTITY, CP_INIT_EEPROM_ADJUSTMENT, CP_SET_EEPROM_ADJUSTMENT,
          CP_GET_EEPROM_IDENTITY, CP_GET_EEPROM_ADJUSTMENT, CP_RESET_ROGOWSKI_OFFSET, CP_FPGA_REGISTER_BITS})
        m_requests->serve(c, by(m_fpga));
    m_requests->serve(CP_SET_EEPROM_IDENTITY, [this](NxControlPanelCommand command, int value, void* pointer) {
        // The FPGA context does the write, and its result is returned unchanged whatever happens
        // to the link.
        const int result = m_fpga->execControlPanelRequest(command, value, pointer);
        // The boot splash follows the identity: its link goes only once the new one is written.
        if (result == SCPI_NO_ERROR) {
            const QString link = NxPlatform::hostPath(QString::fromLatin1(SPLASH_LINK));
            // exists() follows links and reports a dangling one as missing, so isSymLink() is
            // tested as well. Removing a link leaves its target in place.
            if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
                QFile::remove(link);
        }
        return result;
    });
    m_requests->serve(CP_ALARM, by(m_alarm));
    m_requests->serve(CP_TREND, by(m_trend));
    m_requests->serve(CP_TRANSIENT, by(m_transient));
    m_requests->serve(CP_ENERGY, by(m_energy));
    m_requests->serve(CP_INRUSH, by(m_inrush));
    m_requests->serve(CP_MONITOR, by(m_monitor));
    m_requests->serve(CP_PROFILE, by(m_profile));
    m_requests->serve(CP_PROFILE_DOCUMENT, by(m_profile));
    // These five are served by the manager's own execControlPanelRequest; a command added there
    // has to be listed here too.
    for (NxControlPanelCommand c :
         {CP_REFRESH_SENSORS, CP_SCREENSHOT, CP_RESCAN_MONITOR_PROFILES, CP_DELETION_CHECK, CP_HELD_SCHEDULE})
        m_requests->serve(c, by(this));
}

// Picks the recording context by command kind. A kind without a held schedule, such as CP_ENERGY,
// gives an execution error.
int NxContextMgr::moveHeldSchedule(NxControlPanelCommand kind, QJsonObject const& document)
{
    switch (kind) {
    case CP_ALARM:
        return m_alarm->moveHeldSchedule(document);
    case CP_TREND:
        return m_trend->moveHeldSchedule(document);
    case CP_TRANSIENT:
        return m_transient->moveHeldSchedule(document);
    case CP_INRUSH:
        return m_inrush->moveHeldSchedule(document);
    case CP_MONITOR:
        return m_monitor->moveHeldSchedule(document);
    default:
        return SCPI_EXECUTION_ERROR;
    }
}

QString NxContextMgr::modelFolder() const
{
    // Four hexadecimal digits, padded with zeros: 0x6101 gives "6101" and 0x2a gives "002a".
    return QStringLiteral("%1").arg(NxContextDevice::GetModel(), 4, 16, QLatin1Char('0'));
}

int NxContextMgr::execControlPanelRequest(NxCtx::NxControlPanelCommand command, int value, void* pointer)
{
    Q_UNUSED(value)
    switch (command) {
    case CP_REFRESH_SENSORS: {
        // The four sensors are copied into a local array, so the configuration accessor is gone
        // before the set-up screen is updated.
        NxAcquisition::TSensorsInfos infos[4] = {};
        {
            auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
            NxConf::NxConfSensorsRatios* sensors = configuration->sensorsRatios(false);
            for (uint8_t i = 0; i < 4; ++i) {
                infos[i].status = qint32(sensors->sensorStatus(i));
                infos[i].type = qint32(sensors->sensorType(i));
            }
        }
        m_configuration->updateSensors(infos);
        return SCPI_NO_ERROR;
    }
    case CP_SCREENSHOT: {
        // Before the main window is built there is nothing to grab: the command does nothing.
        NxScreenSource* source = m_screenshotManager != nullptr ? m_screenshotManager->mainWindow() : nullptr;
        auto* window = source != nullptr ? qobject_cast<QWidget*>(source->screenObject()) : nullptr;
        if (window == nullptr)
            return SCPI_NO_ERROR;
        // The card is checked before the path, so a missing card is an error whatever path was
        // asked for.
        NxFaccess access;
        if (!access.isMounted(STORAGE_SD))
            return SCPI_EXECUTION_ERROR;
        auto* requested = static_cast<QString*>(pointer);
        QString why = QStringLiteral("no path given");
        // An empty path means refusal, with the reason in why. With no path given the policy is
        // not asked and the preset reason stands.
        const QString path =
            requested != nullptr ? NxRemoteRequestPolicy::screenshotPath(*requested, modelFolder(), &why) : QString();
        if (path.isEmpty()) {
            NX_WARN(m_logger, "remote screenshot \"{}\" refused: {}",
                    requested != nullptr ? requested->toStdString() : std::string(), why.toStdString());
            return SCPI_EXECUTION_ERROR;
        }
        // The grab is reduced to 16 bits per pixel before it is saved.
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB16);
        return SaveScreenOnCard(image, path);
    }
    case CP_DELETION_CHECK: {
        // Answered in the question: the command's error is the interpreter's to queue.
        auto* check = static_cast<NxCpDeletionCheck*>(pointer);
        // If the check cannot be made, the answered flag is not touched, so the asker can tell
        // this from a deletion that is allowed.
        if (check != nullptr && m_configuration != nullptr) {
            check->refused = m_configuration->cardDeletionRefused(check->path);
            check->answered = true;
        }
        return SCPI_NO_ERROR;
    }
    case CP_HELD_SCHEDULE: {
        // Answered in the question, as the deletion check is.
        auto* asked = static_cast<NxCpHeldSchedule*>(pointer);
        if (asked != nullptr) {
            // Here value carries the kind of recording as a command number: CP_TREND, for
            // instance, leads to the trend context. A failed move shows in result, while the
            // command itself still reports no error.
            asked->result = moveHeldSchedule(NxControlPanelCommand(value), asked->document);
            asked->answered = true;
        }
        return SCPI_NO_ERROR;
    }
    case CP_RESCAN_MONITOR_PROFILES: {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->scanMonitorConfigFiles(false);
        return SCPI_NO_ERROR;
    }
    default:
        // Reached by a command registered for the manager but without a case above.
        return SCPI_SYNTAX_ERROR;
    }
}

} // namespace NxCtx
