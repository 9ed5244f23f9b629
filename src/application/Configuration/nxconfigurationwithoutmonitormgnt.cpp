/*
 * Builds the aggregate that holds one object per settings section and records in a 64-bit mask
 * which of them were touched. Callers fetch a section through its accessor; passing true sets that
 * section's bit before the pointer is returned, so the mark is in place before the caller edits
 * anything. Whole configurations are copied section by section through each section's own
 * assignment, and the matching group of bits is set in one go. The identity section also drives
 * the two removable-media sections, which are told of a new model code through its signals.
 */
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"

namespace NxConf {

// Every section gets this object as its Qt parent, which fixes its lifetime, and the pointers are
// assigned nowhere else, so they stay valid from here until destruction. The order of creation
// matters only for m_ssi, which the media sections further down depend on.
NxConfigurationWithoutMonitorMgnt::NxConfigurationWithoutMonitorMgnt() : QObject(nullptr)
{
    m_language = new NxConfLanguage(this);
    m_dateTime = new NxConfDateTime(this);
    m_colors = new NxConfColors(this);
    m_lcd = new NxConfLcd(this);
    m_rtValues = new NxConfRtValues(this);
    m_nominal = new NxConfNominal(this);
    m_waveform = new NxConfWaveform(this);
    m_harmonic = new NxConfHarmonic(this);
    m_hookUp = new NxConfHookUp(this);
    m_sensorsRatios = new NxConfSensorsRatios(this);
    m_about = new NxConfAbout(this);
    m_energy = new NxConfEnergy(this);
    m_flagging = new NxConfFlagging(this);
    // The loop variable is a reference to the array slot. A plain pointer copy would create the
    // four sections and leave the array full of nulls.
    for (NxConfTrend*& t : m_trend)
        t = new NxConfTrend(this);
    m_progTrend = new NxConfProgTrend(this);
    m_trendQuickstart = new NxConfTrendQuickstart(this);
    m_alarm = new NxConfAlarm(this);
    m_progAlarm = new NxConfProgAlarm(this);
    m_alarmQuickstart = new NxConfAlarmQuickstart(this);
    m_inrush = new NxConfInrush(this);
    m_progInrush = new NxConfProgInrush(this);
    m_inrushQuickstart = new NxConfInrushQuickstart(this);
    m_transient = new NxConfTransient(this);
    m_progTransient = new NxConfProgTransient(this);
    m_transientQuickstart = new NxConfTransientQuickStart(this);
    m_monitorExtra = new NxConfMonitorExtra(this);
    m_progMonitor = new NxConfProgMonitor(this);
    m_monitorQuickstart = new NxConfMonitorQuickStart(this);
    m_motor = new NxConfMotor(this);
    m_profile = new NxConfProfile(this);
    m_ethernet = new NxConfEthernet(this);
    m_email = new NxConfEmail(this);
    m_hrx = new NxConfHrx(this);
    m_wap = new NxConfWap(this);
    m_wifi = new NxConfWifi(this);
    m_alimentation = new NxConfAlimentation(this);
    // Has to exist before the media sections are built, because the model they are constructed
    // with is read from it a few lines below.
    m_ssi = new NxConfSsi(this);
    m_icp = new NxConfIcp(this);
    m_updating = new NxConfUpdate(this);
    // The media pages name their folders after the instrument model. The identity holds
    // the default model until the instrument was asked, so the pages follow its changes.
    const QString model = QString::number(m_ssi->instrumentModel(), 16);
    // Both media sections are the same class, told apart by the storage constant. The model goes
    // in as hexadecimal digits without a prefix, so a model value of 0x12AB is passed as "12ab".
    m_memoryCard = new NxConfMemoryMedia(STORAGE_SD, model, this);
    m_usbMemory = new NxConfMemoryMedia(STORAGE_USB, model, this);
    // Reads the model again from m_ssi instead of using a signal argument, so one function serves
    // both signals below although newConfigSsi carries no model. It touches the members directly
    // and not through the accessors, so following the model marks nothing in the change mask.
    auto followModel = [this] {
        const QString live = QString::number(m_ssi->instrumentModel(), 16);
        m_memoryCard->setModelCode(live);
        m_usbMemory->setModelCode(live);
    };
    // With this object as the context, the slot runs at once when the signal comes from this
    // object's own thread and is queued otherwise, and the connection ends with the object.
    // Assigning a whole identity emits both signals, so the model code is then set twice with the
    // same value.
    connect(m_ssi, &NxConfSsi::newInstrumentModel, this, followModel);
    connect(m_ssi, &NxConfSsi::newConfigSsi, this, followModel);
    m_internalMemory = new NxConfMemoryInternal(this);
    m_memoryCampaign = new NxConfMemory(this);
    m_system = new NxConfSystem(this);
}

// Nothing is deleted by hand: the sections are children of this object and QObject's destructor
// frees them.
NxConfigurationWithoutMonitorMgnt::~NxConfigurationWithoutMonitorMgnt() = default;

NxConfLanguage* NxConfigurationWithoutMonitorMgnt::language(bool changed)
{
    // The pattern of all accessors: true only adds the bit, and false leaves the mask as it is and
    // does not clear an earlier mark. Code that merely reads a section should pass false, or the
    // section counts as changed.
    if (changed)
        m_changed |= bit(0);
    return m_language;
}

NxConfDateTime* NxConfigurationWithoutMonitorMgnt::dateTime(bool changed)
{
    if (changed)
        m_changed |= bit(1);
    return m_dateTime;
}

NxConfColors* NxConfigurationWithoutMonitorMgnt::colors(bool changed)
{
    if (changed)
        m_changed |= bit(2);
    return m_colors;
}

NxConfLcd* NxConfigurationWithoutMonitorMgnt::lcd(bool changed)
{
    if (changed)
        m_changed |= bit(3);
    return m_lcd;
}

NxConfRtValues* NxConfigurationWithoutMonitorMgnt::rtValues(bool changed)
{
    if (changed)
        m_changed |= bit(4);
    return m_rtValues;
}

NxConfNominal* NxConfigurationWithoutMonitorMgnt::nominal(bool changed)
{
    if (changed)
        m_changed |= bit(5);
    return m_nominal;
}

NxConfWaveform* NxConfigurationWithoutMonitorMgnt::waveform(bool changed)
{
    if (changed)
        m_changed |= bit(6);
    return m_waveform;
}

NxConfHarmonic* NxConfigurationWithoutMonitorMgnt::harmonic(bool changed)
{
    if (changed)
        m_changed |= bit(7);
    return m_harmonic;
}

NxConfHookUp* NxConfigurationWithoutMonitorMgnt::hookUp(bool changed)
{
    if (changed)
        m_changed |= bit(8);
    return m_hookUp;
}

NxConfSensorsRatios* NxConfigurationWithoutMonitorMgnt::sensorsRatios(bool changed)
{
    if (changed)
        m_changed |= bit(9);
    return m_sensorsRatios;
}

NxConfAbout* NxConfigurationWithoutMonitorMgnt::about(bool changed)
{
    if (changed)
        m_changed |= bit(10);
    return m_about;
}

NxConfEnergy* NxConfigurationWithoutMonitorMgnt::energy(bool changed)
{
    if (changed)
        m_changed |= bit(11);
    return m_energy;
}

NxConfFlagging* NxConfigurationWithoutMonitorMgnt::flagging(bool changed)
{
    if (changed)
        m_changed |= bit(12);
    return m_flagging;
}

// One bit for the four set-ups; callers pass 0 to 3.
NxConfTrend* NxConfigurationWithoutMonitorMgnt::trend(signed char index, bool changed)
{
    if (changed)
        m_changed |= bit(13);
    // The index is used unchecked. A negative value would turn into a huge size_t and reach
    // outside the four slots.
    return m_trend[size_t(index)];
}

NxConfProgTrend* NxConfigurationWithoutMonitorMgnt::progTrend(bool changed)
{
    if (changed)
        m_changed |= bit(14);
    return m_progTrend;
}

NxConfTrendQuickstart* NxConfigurationWithoutMonitorMgnt::trendQuickstart(bool changed)
{
    if (changed)
        m_changed |= bit(15);
    return m_trendQuickstart;
}

NxConfAlarm* NxConfigurationWithoutMonitorMgnt::alarm(bool changed)
{
    if (changed)
        m_changed |= bit(16);
    return m_alarm;
}

NxConfProgAlarm* NxConfigurationWithoutMonitorMgnt::progAlarm(bool changed)
{
    if (changed)
        m_changed |= bit(17);
    return m_progAlarm;
}

NxConfAlarmQuickstart* NxConfigurationWithoutMonitorMgnt::alarmQuickstart(bool changed)
{
    if (changed)
        m_changed |= bit(18);
    return m_alarmQuickstart;
}

NxConfInrush* NxConfigurationWithoutMonitorMgnt::inrush(bool changed)
{
    if (changed)
        m_changed |= bit(19);
    return m_inrush;
}

NxConfProgInrush* NxConfigurationWithoutMonitorMgnt::progInrush(bool changed)
{
    if (changed)
        m_changed |= bit(20);
    return m_progInrush;
}

NxConfInrushQuickstart* NxConfigurationWithoutMonitorMgnt::inrushQuickstart(bool changed)
{
    if (changed)
        m_changed |= bit(21);
    return m_inrushQuickstart;
}

NxConfTransient* NxConfigurationWithoutMonitorMgnt::transient(bool changed)
{
    if (changed)
        m_changed |= bit(22);
    return m_transient;
}

NxConfProgTransient* NxConfigurationWithoutMonitorMgnt::progTransient(bool changed)
{
    if (changed)
        m_changed |= bit(23);
    return m_progTransient;
}

NxConfTransientQuickStart* NxConfigurationWithoutMonitorMgnt::transientQuickstart(bool changed)
{
    if (changed)
        m_changed |= bit(24);
    return m_transientQuickstart;
}

NxConfMonitorExtra* NxConfigurationWithoutMonitorMgnt::monitorExtra(bool changed)
{
    // Bit 25 is skipped: no accessor sets it, though MAIN_PARAMETERS_MASK covers it.
    if (changed)
        m_changed |= bit(26);
    return m_monitorExtra;
}

NxConfProgMonitor* NxConfigurationWithoutMonitorMgnt::progMonitor(bool changed)
{
    if (changed)
        m_changed |= bit(27);
    return m_progMonitor;
}

NxConfMonitorQuickStart* NxConfigurationWithoutMonitorMgnt::monitorQuickstart(bool changed)
{
    if (changed)
        m_changed |= bit(28);
    return m_monitorQuickstart;
}

NxConfMotor* NxConfigurationWithoutMonitorMgnt::motor(bool changed)
{
    // Bit 45 lies outside the run of its neighbours. The number only has to be unique and to
    // belong to the mask of the copy operation that takes the section over.
    if (changed)
        m_changed |= bit(45);
    return m_motor;
}

NxConfProfile* NxConfigurationWithoutMonitorMgnt::profile(bool changed)
{
    if (changed)
        m_changed |= bit(29);
    return m_profile;
}

NxConfAlimentation* NxConfigurationWithoutMonitorMgnt::alimentation(bool changed)
{
    if (changed)
        m_changed |= bit(30);
    return m_alimentation;
}

NxConfIcp* NxConfigurationWithoutMonitorMgnt::icp(bool changed)
{
    if (changed)
        m_changed |= bit(31);
    return m_icp;
}

NxConfSsi* NxConfigurationWithoutMonitorMgnt::ssi(bool changed)
{
    // From here on the bits lie in the upper half of the mask, so whatever stores or compares it
    // needs all 64 bits.
    if (changed)
        m_changed |= bit(32);
    return m_ssi;
}

NxConfUpdate* NxConfigurationWithoutMonitorMgnt::updating(bool changed)
{
    if (changed)
        m_changed |= bit(33);
    return m_updating;
}

NxConfEthernet* NxConfigurationWithoutMonitorMgnt::ethernet(bool changed)
{
    if (changed)
        m_changed |= bit(35);
    return m_ethernet;
}

NxConfEmail* NxConfigurationWithoutMonitorMgnt::email(bool changed)
{
    if (changed)
        m_changed |= bit(36);
    return m_email;
}

NxConfHrx* NxConfigurationWithoutMonitorMgnt::hrx(bool changed)
{
    if (changed)
        m_changed |= bit(37);
    return m_hrx;
}

NxConfWap* NxConfigurationWithoutMonitorMgnt::wap(bool changed)
{
    if (changed)
        m_changed |= bit(38);
    return m_wap;
}

NxConfWifi* NxConfigurationWithoutMonitorMgnt::wifi(bool changed)
{
    if (changed)
        m_changed |= bit(39);
    return m_wifi;
}

NxConfSystem* NxConfigurationWithoutMonitorMgnt::system(bool changed)
{
    // Bit 44 is not part of MAIN_PARAMETERS_MASK, in line with setMainParametersOnly leaving this
    // section alone.
    if (changed)
        m_changed |= bit(44);
    return m_system;
}

NxConfMemoryMedia* NxConfigurationWithoutMonitorMgnt::memoryCard(bool changed)
{
    if (changed)
        m_changed |= bit(40);
    return m_memoryCard;
}

NxConfMemoryMedia* NxConfigurationWithoutMonitorMgnt::usbMemory(bool changed)
{
    if (changed)
        m_changed |= bit(41);
    return m_usbMemory;
}

NxConfMemoryInternal* NxConfigurationWithoutMonitorMgnt::internalMemory(bool changed)
{
    if (changed)
        m_changed |= bit(42);
    return m_internalMemory;
}

NxConfMemory* NxConfigurationWithoutMonitorMgnt::memoryCampaign(bool changed)
{
    if (changed)
        m_changed |= bit(43);
    return m_memoryCampaign;
}

void NxConfigurationWithoutMonitorMgnt::setUsbConnected(bool connected)
{
    // Emitted on every call, also when the state is the same as last time.
    emit usbConnectedSignal(connected);
}

namespace {
// Copies the content and not the pointer, so each aggregate keeps its own section objects and the
// listeners connected to them. A null on either side or the same object on both makes it do
// nothing. T is deduced from the member, which selects that section's own assignment operator.
template <typename T>
void copySection(T* to, T const* from)
{
    if (to && from && to != from)
        *to = *from;
}
} // namespace

// A section added to this class needs a line here or in operator=, and a bit in the matching mask;
// otherwise a copied configuration silently keeps its old values for it.
void NxConfigurationWithoutMonitorMgnt::setMainParametersOnly(NxConfigurationWithoutMonitorMgnt const& other)
{
    copySection(m_language, other.m_language);
    copySection(m_dateTime, other.m_dateTime);
    copySection(m_colors, other.m_colors);
    copySection(m_lcd, other.m_lcd);
    copySection(m_rtValues, other.m_rtValues);
    copySection(m_nominal, other.m_nominal);
    copySection(m_waveform, other.m_waveform);
    copySection(m_harmonic, other.m_harmonic);
    copySection(m_hookUp, other.m_hookUp);
    copySection(m_sensorsRatios, other.m_sensorsRatios);
    copySection(m_about, other.m_about);
    copySection(m_energy, other.m_energy);
    copySection(m_flagging, other.m_flagging);
    // All four set-ups are copied pairwise, yet they share the single bit 13 in the mask.
    for (size_t i = 0; i < m_trend.size(); ++i)
        copySection(m_trend[i], other.m_trend[i]);
    copySection(m_progTrend, other.m_progTrend);
    copySection(m_trendQuickstart, other.m_trendQuickstart);
    copySection(m_alarm, other.m_alarm);
    copySection(m_progAlarm, other.m_progAlarm);
    copySection(m_alarmQuickstart, other.m_alarmQuickstart);
    copySection(m_inrush, other.m_inrush);
    copySection(m_progInrush, other.m_progInrush);
    copySection(m_inrushQuickstart, other.m_inrushQuickstart);
    copySection(m_transient, other.m_transient);
    copySection(m_progTransient, other.m_progTransient);
    copySection(m_transientQuickstart, other.m_transientQuickstart);
    copySection(m_monitorExtra, other.m_monitorExtra);
    // The same null and identity checks as copySection, written out because the assignment is
    // called by its member name here.
    if (m_progMonitor && other.m_progMonitor && m_progMonitor != other.m_progMonitor)
        m_progMonitor->operator=(*other.m_progMonitor);
    copySection(m_monitorQuickstart, other.m_monitorQuickstart);
    copySection(m_motor, other.m_motor);
    copySection(m_profile, other.m_profile);
    copySection(m_alimentation, other.m_alimentation);
    copySection(m_icp, other.m_icp);
    // Emits the identity's signals. When the caller runs in this object's thread, the two media
    // sections have therefore received the new model code before they are copied below.
    copySection(m_ssi, other.m_ssi);
    copySection(m_updating, other.m_updating);
    copySection(m_memoryCard, other.m_memoryCard);
    copySection(m_usbMemory, other.m_usbMemory);
    copySection(m_internalMemory, other.m_internalMemory);
    copySection(m_memoryCampaign, other.m_memoryCampaign);
    // The whole group is marked without comparing old and new values, so copying an equal
    // configuration also counts as a change. Bits set earlier are kept.
    m_changed |= MAIN_PARAMETERS_MASK;
}

NxConfigurationWithoutMonitorMgnt& NxConfigurationWithoutMonitorMgnt::operator=(NxConfigurationWithoutMonitorMgnt const& other)
{
    // Assigning an aggregate to itself returns before any bit is set.
    if (this == &other)
        return *this;
    setMainParametersOnly(other);
    // The assignment goes through the NxConfTcpIp base, so only what that base's operator takes
    // over reaches this section. The sections below are copied with their own type's operator.
    if (m_ethernet && other.m_ethernet)
        static_cast<NxConfTcpIp&>(*m_ethernet) = static_cast<NxConfTcpIp const&>(*other.m_ethernet);
    copySection(m_wifi, other.m_wifi);
    copySection(m_wap, other.m_wap);
    copySection(m_hrx, other.m_hrx);
    copySection(m_email, other.m_email);
    // Added to the main group marked by setMainParametersOnly. Together the two masks give
    // 0x0002FFFFFFFFFFFF.
    m_changed |= NETWORK_PARAMETERS_MASK;
    return *this;
}

} // namespace NxConf
