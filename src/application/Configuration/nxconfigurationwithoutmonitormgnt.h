/*
 * Declares the aggregate through which the settings are reached: accessors that hand out section
 * pointers, a mask of changed sections and two copy operations of different reach. The pointers
 * stay owned by the aggregate, so callers must not delete them or keep them beyond its life.
 * Editing a section through its pointer does not touch the mask; the mark comes from the true
 * passed to the accessor. Whoever acts on changes reads the mask and then resets it, and until
 * then marks pile up.
 */
#pragma once

#include "Configuration/Sections/nxconfabout.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfalimentation.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfenergy.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfflagging.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconficp.h"
#include "Configuration/Sections/nxconfinrush.h"
#include "Configuration/Sections/nxconfinrushquickstart.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "Configuration/Sections/nxconflcd.h"
#include "Configuration/Sections/nxconfmemory.h"
#include "Configuration/Sections/nxconfmemoryinternal.h"
#include "Configuration/Sections/nxconfmemorymedia.h"
#include "Configuration/Sections/nxconfmonitorextra.h"
#include "Configuration/Sections/nxconfmonitorquickstart.h"
#include "Configuration/Sections/nxconfmotor.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/Sections/nxconftransient.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwaveform.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfssi.h"

#include <QObject>
#include <array>
#include <cstdint>

namespace NxConf {

// Every settings section, owned as Qt children, and the mask of the sections that changed.
// Reached only through Nx::NxLocatorMt<NxConf::NxConfiguration>, whose wrapper holds the lock.
// Sections emit their change signals in the thread of the caller, with that lock held: a
// listener that takes the lock itself must be connected with Qt::QueuedConnection (or live in
// another thread, where the automatic connection is queued), never directly.
class NxConfigurationWithoutMonitorMgnt : public QObject {
    Q_OBJECT
public:
    // Creates all sections, so no accessor returns null for a finished object.
    NxConfigurationWithoutMonitorMgnt();
    // Also ends the life of every section handed out by the accessors, as they are its children.
    ~NxConfigurationWithoutMonitorMgnt() override;

    // Masks ORed by the copy operations.
    static constexpr uint64_t MAIN_PARAMETERS_MASK = 0x0002EF03FFFFFFFFull;
    // The upper half 0x10FC sets bits 34 to 39 (0xFC shifted by 32) and bit 44 (0x1000 shifted by
    // 32). No bit is shared with MAIN_PARAMETERS_MASK, so the two groups can be told apart in the
    // change mask.
    static constexpr uint64_t NETWORK_PARAMETERS_MASK = 0x000010FC00000000ull;

    // Each accessor marks its section in the change mask when called with true.
    NxConfLanguage* language(bool changed);
    NxConfDateTime* dateTime(bool changed);
    NxConfColors* colors(bool changed);
    NxConfLcd* lcd(bool changed);
    NxConfRtValues* rtValues(bool changed);
    NxConfNominal* nominal(bool changed);
    NxConfWaveform* waveform(bool changed);
    NxConfHarmonic* harmonic(bool changed);
    NxConfHookUp* hookUp(bool changed);
    NxConfSensorsRatios* sensorsRatios(bool changed);
    NxConfAbout* about(bool changed);
    NxConfEnergy* energy(bool changed);
    NxConfFlagging* flagging(bool changed);
    // The index runs from 0 to 3 and is not checked. The mask does not tell which of the four
    // set-ups was touched, since they share one bit.
    NxConfTrend* trend(signed char index, bool changed);
    NxConfProgTrend* progTrend(bool changed);
    NxConfTrendQuickstart* trendQuickstart(bool changed);
    NxConfAlarm* alarm(bool changed);
    NxConfProgAlarm* progAlarm(bool changed);
    NxConfAlarmQuickstart* alarmQuickstart(bool changed);
    NxConfInrush* inrush(bool changed);
    NxConfProgInrush* progInrush(bool changed);
    NxConfInrushQuickstart* inrushQuickstart(bool changed);
    NxConfTransient* transient(bool changed);
    NxConfProgTransient* progTransient(bool changed);
    NxConfTransientQuickStart* transientQuickstart(bool changed);
    NxConfMonitorExtra* monitorExtra(bool changed);
    NxConfProgMonitor* progMonitor(bool changed);
    NxConfMonitorQuickStart* monitorQuickstart(bool changed);
    NxConfMotor* motor(bool changed);
    NxConfProfile* profile(bool changed);
    NxConfAlimentation* alimentation(bool changed);
    NxConfIcp* icp(bool changed);
    // Changing the model through this section's setter also updates the model code of memoryCard
    // and usbMemory.
    NxConfSsi* ssi(bool changed);
    NxConfUpdate* updating(bool changed);
    NxConfEthernet* ethernet(bool changed);
    NxConfEmail* email(bool changed);
    NxConfHrx* hrx(bool changed);
    NxConfWap* wap(bool changed);
    NxConfWifi* wifi(bool changed);
    NxConfSystem* system(bool changed);
    // This section and usbMemory have the same type but separate objects and bits, 40 and 41.
    NxConfMemoryMedia* memoryCard(bool changed);
    NxConfMemoryMedia* usbMemory(bool changed);
    NxConfMemoryInternal* internalMemory(bool changed);
    NxConfMemory* memoryCampaign(bool changed);

    // Test a section with bit(n): a result of 0x9 means bits 0 and 3, so language and colours are
    // unmarked apart from language, while lcd is marked. Reading does not clear anything, so read
    // and reset belong under one hold of the lock; a mark set between the two would be lost.
    uint64_t getConfigurationChanged() const { return m_changed; }
    // Clears every section's mark at once; there is no way to clear a single one.
    void resetConfigurationChanged() { m_changed = 0; }

    // Stores nothing: tells the header bar whether a USB host is connected.
    void setUsbConnected(bool connected);

    // Every section but the network, e-mail, relay and system ones.
    void setMainParametersOnly(NxConfigurationWithoutMonitorMgnt const& other);
    // The main parameters, then the network sections; never the system section.
    NxConfigurationWithoutMonitorMgnt& operator=(NxConfigurationWithoutMonitorMgnt const& other);

    // The cast comes before the shift because the numbers go beyond 31, where shifting a plain int
    // would be undefined. Valid n is 0 to 63; bit(5) gives 0x20.
    static constexpr uint64_t bit(int n) { return uint64_t(1) << n; }

signals:
    // Carries the state itself, as the aggregate keeps no copy a listener could ask for later.
    void usbConnectedSignal(bool connected);

private:
    // The section pointers are null only until the constructor body has run and are not replaced
    // afterwards. Copying a configuration changes what they point to.
    NxConfLanguage* m_language = nullptr;
    NxConfDateTime* m_dateTime = nullptr;
    NxConfColors* m_colors = nullptr;
    NxConfLcd* m_lcd = nullptr;
    NxConfRtValues* m_rtValues = nullptr;
    NxConfNominal* m_nominal = nullptr;
    NxConfWaveform* m_waveform = nullptr;
    NxConfHarmonic* m_harmonic = nullptr;
    NxConfHookUp* m_hookUp = nullptr;
    NxConfSensorsRatios* m_sensorsRatios = nullptr;
    NxConfAbout* m_about = nullptr;
    NxConfEnergy* m_energy = nullptr;
    NxConfFlagging* m_flagging = nullptr;
    // Indexed directly by trend(), so the size has to match the range its callers use.
    std::array<NxConfTrend*, 4> m_trend{};
    NxConfProgTrend* m_progTrend = nullptr;
    NxConfTrendQuickstart* m_trendQuickstart = nullptr;
    NxConfAlarm* m_alarm = nullptr;
    NxConfProgAlarm* m_progAlarm = nullptr;
    NxConfAlarmQuickstart* m_alarmQuickstart = nullptr;
    NxConfInrush* m_inrush = nullptr;
    NxConfProgInrush* m_progInrush = nullptr;
    NxConfInrushQuickstart* m_inrushQuickstart = nullptr;
    NxConfTransient* m_transient = nullptr;
    NxConfProgTransient* m_progTransient = nullptr;
    NxConfTransientQuickStart* m_transientQuickstart = nullptr;
    NxConfMonitorExtra* m_monitorExtra = nullptr;
    NxConfProgMonitor* m_progMonitor = nullptr;
    NxConfMonitorQuickStart* m_monitorQuickstart = nullptr;
    NxConfMotor* m_motor = nullptr;
    NxConfProfile* m_profile = nullptr;
    NxConfAlimentation* m_alimentation = nullptr;
    NxConfIcp* m_icp = nullptr;
    NxConfSsi* m_ssi = nullptr;
    NxConfUpdate* m_updating = nullptr;
    NxConfEthernet* m_ethernet = nullptr;
    NxConfEmail* m_email = nullptr;
    NxConfHrx* m_hrx = nullptr;
    NxConfWap* m_wap = nullptr;
    NxConfWifi* m_wifi = nullptr;
    NxConfSystem* m_system = nullptr;
    NxConfMemoryMedia* m_memoryCard = nullptr;
    NxConfMemoryMedia* m_usbMemory = nullptr;
    NxConfMemoryInternal* m_internalMemory = nullptr;
    NxConfMemory* m_memoryCampaign = nullptr;
    // A plain integer with no synchronisation of its own: two threads marking sections at once
    // could lose a bit, so it relies on the lock held around the aggregate.
    uint64_t m_changed = 0;
};

} // namespace NxConf
