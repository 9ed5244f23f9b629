#pragma once

#include "Campaign/nxcampaign.h"
#include "Campaign/nxcapturedamage.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxcurrenthysteresis.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "tools/Duration/nxduration.h"
#include "tools/RawSamples/nxrawsamples.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <cstdint>

namespace NxCamp {

namespace NxCaptureStatus {
// Bits of a capture's status; Reset replaces the whole status when set.
enum Type : uint16_t { Reset = 1, NoStart = 2, RmsKnown = 4, WaveKnown = 8, Extracting = 16 };
} // namespace NxCaptureStatus

// Data types of the curves of a capture.
constexpr signed char INRUSH_DATA_WAVE = 0;
constexpr signed char INRUSH_DATA_RMS = 4;

// What the reader made of one curve's file: the one answer every view of the capture reads
// to end its wait, whatever became of the file.
struct NxCaptureReading {
    enum Kind : uint8_t {
        Unread = 0,  // not read yet
        Placed,      // its times and positions are the file's own
        NoStart,     // its header records no start
        Unplaceable, // the reader cannot place it in its file: the reason says why
        TooLarge     // refused as too large to be read here
    };
    Kind kind = Unread;
    // The reader's reason, untranslated (context "NxCaptureReading"); null for none.
    char const* reason = nullptr;

    bool ended() const { return kind != Unread; }
    bool placed() const { return kind == Placed; }
    // The reader is done and could not place the file: what it holds has no value.
    bool failed() const { return ended() && !placed(); }
    // The reason as shown, translated; empty for none.
    QString text() const;
};

// Timing of one curve of a capture.
struct NxInrushCurveTiming {
    Nx::NxTimeSpec startTime = Nx::ERROR_TIME;
    Nx::NxTimeSpec triggerTime = Nx::DEFAULT_TIME;
    NxTools::NxDuration duration;
    int32_t sampleCount = 0;
    NxCaptureReading reading;
};

// Payload positions of one curve's file; the three sample indexes are 16-bit values.
struct NxInrushCaptureParams {
    int32_t payloadSize = -1;
    int32_t payloadNumber = -1;
    int32_t payloadStart = -1;
    int32_t firstPretrigSampleInPayload = -1;
    int32_t payloadStop = -1;
    int32_t lastPostrigSampleInPayload = -1;
    int32_t payloadTrigger = -1;
    int32_t triggerIndexInPayload = -1;
};

// Extreme values of a capture's curves: RMS A1, A2, A3, U1, U2, U3, V1, V2, V3, the
// frequency, then the waveforms AN, VN, A1, V1, A2, V2, A3, V3.
struct NxInrushExtremaTable {
    static constexpr int RMS_RECORDS = 9;
    static constexpr int WAVE_RECORDS = 8;
    NxTools::NxRawSamples::NxInrushExtremaDesc rms[RMS_RECORDS];
    NxTools::NxRawSamples::NxInrushHzExtremaDesc frequency;
    NxTools::NxRawSamples::NxInrushExtremaDesc wave[WAVE_RECORDS];
};

struct NxInrushCaptureDesc {
    NxConf::NxCurrentFilter channel{NxConf::CURRENT_FILTER_A1};
    // The channel is a header's, not the default.
    bool channelRead = false;
    int16_t number = -1;
    NxInrushCurveTiming rmsTiming;
    NxInrushCurveTiming waveTiming;
    NxInrushCaptureParams rmsParams;
    NxInrushCaptureParams waveParams;
    NxInrushExtremaTable extrema;
    bool rmsSignificant = false;
    bool waveSignificant = false;
};

// One capture: its descriptor, its files and its status bits.
struct NxInrushCampaignDataDesc : NxInrushCaptureDesc {
    QString icdPath;
    QVector<QString> icwPaths;
    uint16_t status = 0;
};

struct NxInrushCampaignParamsDesc {
    QString icddPath;
    bool icddStatus = false;
    QJsonObject icddJson;
    QString icwdPath;
    bool icwdStatus = false;
    QJsonObject icwdJson;
    NxConf::NxCurrentFilter currentFilter{NxConf::CURRENT_FILTER_A1};
    // Owned, sorted by capture number.
    QVector<NxInrushCampaignDataDesc*> captures;
};

// A recorded inrush campaign: its property files, the settings recorded with it and its
// captures, each with an RMS file (".icd") and, with waveforms, one ".icw" per current
// channel. Passive: the reader and the capture extractor fill it. A capture index of -1,
// or one past the list, means the current capture; a data type other than 0 and 4 the
// current data type.
class NxCampaignInrush : public NxCampaign {
    Q_OBJECT
public:
    static constexpr int RMS_UTC_CHANNELS = 11;

    NxCampaignInrush();
    ~NxCampaignInrush() override;

    // Per capture.
    NxConf::NxCurrentFilter captureChannel(short index = -1);
    // Whether a header gave the channel (otherwise it is only the default).
    bool captureChannelRead(short index = -1);
    NxCaptureReading captureReading(short index = -1, signed char dataType = -1);
    short getCaptureNumber(short index = -1);
    NxInrushCurveTiming captureDuration(short index = -1, signed char dataType = -1);
    Nx::NxTimeSpec captureStartTime(short index = -1, signed char dataType = -1);
    Nx::NxTimeSpec captureTriggerTime(short index = -1, signed char dataType = -1);
    int capturePayloadSize(short index = -1, signed char dataType = -1);
    int capturePayloadNumber(short index = -1, signed char dataType = -1);
    int capturePayloadStart(short index = -1, signed char dataType = -1);
    short captureFirstPretrigSampleInPayload(short index = -1, signed char dataType = -1);
    int capturePayloadStop(short index = -1, signed char dataType = -1);
    short captureLastPostrigSampleInPayload(short index = -1, signed char dataType = -1);
    int capturePayloadTrigger(short index = -1, signed char dataType = -1);
    short captureTriggerIndexInPayload(short index = -1, signed char dataType = -1);
    bool significantMeasuresStatus(short index = -1, signed char dataType = -1);
    uint16_t captureStatus(short index = -1);
    NxInrushExtremaTable* extremaDesc(short index = -1);
    QString icdFilePathName(short index = -1);
    QString icwFilePathName(signed char i, short index = -1);
    bool checkDataFilesPath(short index);
    // What keeps the capture's curve of that data type from being shown: the file the reader
    // could not place, else a file the capture lacks; sound when neither.
    NxCaptureDamage captureDamage(short index = -1, signed char dataType = -1);

    bool setCaptureStatus(NxCaptureStatus::Type type, short index = -1);
    bool clearCaptureStatus(NxCaptureStatus::Type type);
    bool setSignificantMeasuresStatus(bool known, short index = -1, signed char dataType = -1);
    bool setInrushCaptureParams(NxInrushCaptureParams const* params, signed char dataType = -1);
    bool setStartTime(Nx::NxTimeSpec const& time, signed char dataType = -1);
    bool setTriggerTime(Nx::NxTimeSpec const& time, signed char dataType = -1);
    bool setCaptureChannel(NxConf::NxCurrentFilter channel);
    // Of the current capture and data type; the reason is kept as given (a literal).
    bool setCaptureReading(NxCaptureReading::Kind kind, char const* reason = nullptr, signed char dataType = -1);
    bool setDuration(NxTools::NxDuration const& duration);
    bool setRmsDuration(NxTools::NxDuration const& duration);
    bool setWaveDuration(NxTools::NxDuration const& duration);

    // Current capture and data type.
    bool setCurrentCapture(QString const& path);
    short currentCapture() const { return m_currentCapture; }
    short captureId(short number) const;
    void setDataType(signed char type);
    signed char dataType() const { return m_dataType; }
    bool captureDescriptor(NxInrushCaptureDesc* out);

    // Capture list.
    int captureCount(NxConf::CurrentFilter filter, bool all) const;
    int captureListSize() const { return m_params.captures.size(); }
    void addIcdFilePathName(QString const& path);
    void addIcwFilePathName(QString const& path);
    bool deleteCapture(QString const& path);

    // Campaign files and descriptors.
    void setStartIssFilePathName(QString const& path);
    void setStopIssFilePathName(QString const& path);
    void setIcddFilePathName(QString const& path);
    void setIcwdFilePathName(QString const& path);
    void setIsupFilePathName(QString const& path) { m_isupPath = path; }
    QString startIssFilePathName() const { return m_startIssPath; }
    QString stopIssFilePathName() const { return m_stopIssPath; }
    QString isupFilePathName() const { return m_isupPath; }
    QString icddFilePathName() const { return m_params.icddPath; }
    QString icwdFilePathName() const { return m_params.icwdPath; }
    QJsonObject& icddJsonFile() { return m_params.icddJson; }
    QJsonObject& icwdJsonFile() { return m_params.icwdJson; }
    void setIcddJsonFile(QJsonObject const& json) { m_params.icddJson = json; }
    void setIcwdJsonFile(QJsonObject const& json) { m_params.icwdJson = json; }
    bool rmsJsonStatus() const { return m_params.icddStatus; }
    bool icddFileStatus() const { return m_params.icddStatus; }
    bool waveJsonStatus() const { return m_params.icwdStatus; }
    void setIcddFileStatus(bool taken) { m_params.icddStatus = taken; }
    void getRmsUtcOffsets();
    void getWaveUtcOffsets();
    bool readJsonFileStatus(QString const& path);

    // Byte offsets in a payload; -1 until their descriptor is read, or when it lacks them.
    int rmsUtcOffset(int entry) const { return entry >= 0 && entry < RMS_UTC_CHANNELS ? m_rmsUtcOffsets[entry] : -1; }
    int waveUtcSamplesOffset() const { return m_waveUtcSamplesOffset; }
    int waveUtcStepSamplesOffset() const { return m_waveUtcStepSamplesOffset; }

    // Recorded settings.
    NxConf::NxCurrentFilter currentFilter() const { return m_params.currentFilter; }
    void setCurrentFilter(NxConf::NxCurrentFilter filter) { m_params.currentFilter = filter; }
    NxConf::NxDistributionSystem distributionSystem() const { return m_distributionSystem; }
    void setDistributionSystem(NxConf::NxDistributionSystem system) { m_distributionSystem = system; }
    NxConf::NxNominalFreq nominalFrequency() const { return m_nominalFrequency; }
    void setNominalFrequency(NxConf::NxNominalFreq frequency) { m_nominalFrequency = frequency; }
    NxConf::NxConfSensorsRatios const& sensorsRatios() const { return m_sensorsRatios; }
    void setSensorRatios(NxConf::NxConfSensorsRatios const& ratios) { m_sensorsRatios = ratios; }
    void threshold(unsigned short& value, NxConf::NxMeasurementUnit& unit) const;
    void setThreshold(unsigned short value, NxConf::NxMeasurementUnit unit);
    NxConf::NxCurrentHysteresis hysteresis() const { return m_hysteresis; }
    void setHysteresis(NxConf::NxCurrentHysteresis hysteresis) { m_hysteresis = hysteresis; }
    bool waveformRecorded() const { return m_waveformRecorded; }
    void setWaveformRecorded(bool recorded) { m_waveformRecorded = recorded; }

    // Half-cycle values (RMS) or samples (waveform) per payload at the recorded frequency.
    int valuesPerPayload(signed char dataType) const;

public slots:
    void checkPropertyFilesPath() override;
    void checkDataFilesPath() override;
    void flushData() override;

private:
    // The capture and data type an operation works on; null when there is none.
    NxInrushCampaignDataDesc* resolve(short* index, signed char* dataType);
    NxInrushCampaignDataDesc* current(signed char* dataType);
    static NxInrushCurveTiming* timingOf(NxInrushCampaignDataDesc* capture, signed char dataType);
    static NxInrushCaptureParams* paramsOf(NxInrushCampaignDataDesc* capture, signed char dataType);
    int slot(short index, signed char dataType, int32_t NxInrushCaptureParams::*field);
    void addDataFile(QString const& path, bool rms);
    // The waveform file of a line the capture's wiring records that it lacks.
    NxCaptureDamage missingWaveFile(NxInrushCampaignDataDesc const* capture) const;

    NxInrushCampaignParamsDesc m_params;
    int m_rmsUtcOffsets[RMS_UTC_CHANNELS];
    int m_waveUtcSamplesOffset = -1;
    int m_waveUtcStepSamplesOffset = -1;
    QString m_startIssPath;
    QString m_stopIssPath;
    QString m_isupPath;
    NxConf::NxNominalFreq m_nominalFrequency{NxConf::NOMINAL_FREQ_50HZ};
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_1P_2W};
    short m_currentCapture = -1;
    bool m_startIssRead = false;
    bool m_stopIssRead = false;
    bool m_isupRead = false;
    // Until a state file tells: no waveform files are expected.
    bool m_waveformRecorded = false;
    signed char m_dataType = -1;
    NxConf::NxConfSensorsRatios m_sensorsRatios{nullptr};
    // Until the configuration document tells.
    unsigned short m_threshold = 0;
    NxConf::NxMeasurementUnit m_thresholdUnit{NxConf::MEASUREMENT_UNIT_MA};
    NxConf::NxCurrentHysteresis m_hysteresis{NxConf::CURRENT_HYSTERESIS_0};
};

} // namespace NxCamp
