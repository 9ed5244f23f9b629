#pragma once

#include "Campaign/nxcampaign.h"
#include "Campaign/nxcapturedamage.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxfiltertransientcapturedata.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxtransientorsurgedetection.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>

namespace NxCamp {

// Threshold tables of a campaign: V and A with the neutral, U without.
constexpr unsigned char Nx_MAX_THRESHOLD_N_CONNECTED = 4;
constexpr unsigned char Nx_MAX_THRESHOLD = 3;

// One binary file of a capture, as its 16-byte header describes it.
struct NxTransientBinFileDesc {
    // Bit 0: the header has been taken in (the reader's pass); bit 1: the payload has been
    // asked for (the extractor's pass).
    static constexpr uint8_t MARK_HEADER = 0x01;
    static constexpr uint8_t MARK_PAYLOAD = 0x02;

    QString path;
    uint32_t payloadSize = 0;
    uint32_t payloadNumber = 0;
    uint16_t major = 0;
    uint16_t minor = 0;
    uint8_t marks = 0;
};

// What a capture file tells of its capture, in the order of the record: for a transient the
// first sample and peak times of the first transient of its trigger channel; for a surge its
// trigger and peak times, the peak and the pulse times T and Tw.
struct NxTransientCharacteristics {
    Nx::NxTimeSpec triggerTime = Nx::DEFAULT_TIME;
    Nx::NxTimeSpec peakTime = Nx::DEFAULT_TIME;
    float peakValue = 0.0f;
    Nx::NxTimeSpec surgeT = Nx::DEFAULT_TIME;
    Nx::NxTimeSpec surgeTw = Nx::DEFAULT_TIME;

    // A trigger time the capture file gave: not one that failed, nor the zero of a file never read.
    bool triggerKnown() const { return triggerTime.isValid() && triggerTime.toNanoSeconds() > 0; }
};

// One capture of a campaign: its folder, its kind, where it triggered and its files.
struct NxTransientCaptureParamsStruct {
    // Trigger channel of a capture whose capture file has not been read: no filter of a
    // channel counts it.
    static constexpr uint8_t NO_CHANNEL = 0xFF;

    int32_t number = 0;
    QString directory;
    NxConf::NxTransientOrSurgeDetection detectionType{NxConf::DETECTION_SURGE};
    // A NxContainer::ChannelIndex once the capture file has been read.
    uint8_t triggerChannel = NO_CHANNEL;
    NxTransientCharacteristics characteristics;
    NxTransientBinFileDesc ctcFile;
    NxTransientBinFileDesc ctwL1File;
    NxTransientBinFileDesc ctwL2File;
    NxTransientBinFileDesc ctwL3File;
    NxTransientBinFileDesc ctwNFile;
    NxTransientBinFileDesc stcFile;
    NxTransientBinFileDesc stwFile;
    // The first damage found in its files.
    NxCaptureDamage damage;
};

// A layout descriptor of the campaign: its path, whether it was handed out for reading, and
// the document once read.
struct NxTransientJsonFileDesc {
    QString path;
    bool read = false;
    QJsonObject json;
};

struct NxTransientCampaignDataStruct {
    NxTransientJsonFileDesc ctcd;
    NxTransientJsonFileDesc stcd;
    NxTransientJsonFileDesc ctwdL123;
    NxTransientJsonFileDesc ctwdLn;
    NxTransientJsonFileDesc stwd;
    // Owned by the campaign, sorted by capture number.
    QVector<NxTransientCaptureParamsStruct*> captures;
};

// A recorded transient and surge campaign: its state files, configuration and descriptors,
// the settings it was recorded with, and its captures with their files. Filled by the
// transient reader and the capture extractor, read by the transient screens.
class NxCampaignTransient : public NxCampaign {
    Q_OBJECT
public:
    NxCampaignTransient();
    ~NxCampaignTransient() override;

    // The last file found wins.
    int setStartTssFilePath(QString const& path);
    int setStopTssFilePath(QString const& path);
    int setTsupFilePath(QString const& path);
    // The first file found wins.
    int setCtcdFilePath(QString const& path);
    int setStcdFilePath(QString const& path);
    int setCtwdL123FilePath(QString const& path);
    int setCtwdLnFilePath(QString const& path);
    int setStwdFilePath(QString const& path);
    QString startTssFilePath() const { return m_startTssPath; }
    QString stopTssFilePath() const { return m_stopTssPath; }
    QString tsupFilePath() const { return m_tsupPath; }
    QString ctcdFilePath() const { return m_params.ctcd.path; }
    QString stcdFilePath() const { return m_params.stcd.path; }
    QString ctwdL123FilePath() const { return m_params.ctwdL123.path; }
    QString ctwdLnFilePath() const { return m_params.ctwdLn.path; }
    QString stwdFilePath() const { return m_params.stwd.path; }
    QJsonObject& getCtcdJsonFile() { return m_params.ctcd.json; }
    QJsonObject& getStcdJsonFile() { return m_params.stcd.json; }
    QJsonObject& getCtwdL123JsonFile() { return m_params.ctwdL123.json; }
    QJsonObject& getCtwdLnJsonFile() { return m_params.ctwdLn.json; }
    QJsonObject& getStwdJsonFile() { return m_params.stwd.json; }

    // False when the JSON file is to be read now; marks it handed out.
    bool readJsonFileStatus(QString const& path);
    // False when the binary file is to be taken in now by the pass (the header pass or the
    // payload pass); marks it.
    bool readBinaryFileStatus(QString const& path, bool headerPass);

    NxConf::NxTransientOrSurgeDetection detectionType() const { return m_detectionType; }
    int setDetectionType(NxConf::NxTransientOrSurgeDetection const& type);
    NxConf::NxDistributionSystem distributionSystem() const { return m_distributionSystem; }
    int setDistributionSystem(NxConf::NxDistributionSystem const& system);
    NxConf::NxNominalFreq nominalFreq() const { return m_nominalFreq; }
    int setNominalFreq(NxConf::NxNominalFreq const& frequency);
    NxConf::NxConfSensorsRatios const& sensorRatios() const { return *m_sensorRatios; }
    int setSensorRatios(NxConf::NxConfSensorsRatios const& ratios);

    // V1, V2, V3, VN (0 to 3), U1, U2, U3 (0 to 2), A1, A2, A3, AN (0 to 3). Outside its
    // table a getter answers the no-value marker and a setter refuses with 2.
    float thresholdV(unsigned char index) const;
    int setThresholdV(float value, unsigned char index);
    float thresholdU(unsigned char index) const;
    int setThresholdU(float value, unsigned char index);
    float thresholdA(unsigned char index) const;
    int setThresholdA(float value, unsigned char index);

    NxTransientCampaignDataStruct& getTransientCampaignParams() { return m_params; }
    // Captures whose trigger channel the filter keeps (1 to 12; any other value: all).
    int captureCount(NxConf::NxFilterTransientCaptureData const& filter) const;
    // Index in the list of the capture a path lies in, -1 when none.
    int getCaptureParamsIndexFromPath(QString const& path) const;
    NxTransientCaptureParamsStruct* getCaptureParamsFromPath(QString const& path) const;
    // Whether a file of the capture is damaged: its damage, not the other captures' of the
    // campaign.
    static bool captureRefused(NxTransientCaptureParamsStruct const* capture);
    // Whether any capture of the campaign is damaged.
    bool anyCaptureRefused() const;
    // Whether the file may still be being written: it lies in the last capture of a campaign
    // still recording. Such a file found short is not yet damaged.
    bool mayBeWriting(QString const& path) const;
    // Records the damage of the capture the file lies in, unless one is known; false when
    // the path lies in no capture of the list.
    bool setCaptureDamage(QString const& path, char const* reason);
    // The curve file a transient capture lacks of those its campaign's wiring records; none
    // for a capture of measures only (no curve file at all), a surge capture, one that may
    // still be being written, or while the wiring the campaign was recorded on is not known.
    NxCaptureDamage missingCurveFile(NxTransientCaptureParamsStruct const* capture) const;
    static NxTransientBinFileDesc* getBinFileDescFromCaptureAndPath(NxTransientCaptureParamsStruct* capture,
                                                                    QString const& path);
    NxTransientBinFileDesc* getBinFileDescFromPath(QString const& path) const;
    // Empty outside the list.
    QString captureDirPathFromIndex(int index) const;
    // Records a capture file (captureFile) or a curve file of the capture the path lies in;
    // 2 when the path lies in no capture folder.
    int addStcCtcOrStwCtwFilePathName(QString const& path, NxConf::NxTransientOrSurgeDetection const& kind,
                                      bool captureFile);
    // A curve file of the capture at index; only once its capture file is known, one per slot.
    int addCtwFilePath(int index, QString const& path);
    int addStwFilePath(int index, QString const& path);

    void setReadCurvesFiles(bool on) { m_readCurves = on; }
    bool readCurvesFiles() const { return m_readCurves; }
    void setChoosedIndexCapture(int index) { m_chosenCapture = index; }
    // -1 until chosen.
    int choosedIndexCapture() const { return m_chosenCapture; }

public slots:
    void checkPropertyFilesPath() override;
    void checkDataFilesPath() override;
    void flushData() override;

private:
    NxConf::NxTransientOrSurgeDetection m_detectionType{NxConf::DETECTION_SURGE};
    NxTransientCampaignDataStruct m_params;
    QString m_startTssPath;
    QString m_stopTssPath;
    QString m_tsupPath;
    NxConf::NxDistributionSystem m_distributionSystem{NxConf::DISTRIBUTION_3P_5W};
    NxConf::NxNominalFreq m_nominalFreq{NxConf::NOMINAL_FREQ_50HZ};
    std::unique_ptr<NxConf::NxConfSensorsRatios> m_sensorRatios;
    bool m_startTssRead = false;
    bool m_stopTssRead = false;
    bool m_tsupRead = false;
    bool m_readCurves = false;
    // The wiring came from the campaign's configuration.
    bool m_distributionKnown = false;
    int m_chosenCapture = -1;
    std::array<float, Nx_MAX_THRESHOLD_N_CONNECTED> m_thresholdsV;
    std::array<float, Nx_MAX_THRESHOLD> m_thresholdsU;
    std::array<float, Nx_MAX_THRESHOLD_N_CONNECTED> m_thresholdsA;
};

} // namespace NxCamp
