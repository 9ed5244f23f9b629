#pragma once

#include "Monitor/ClassA/nxclassaevent.h"
#include "Monitor/ClassA/nxclassalog.h"
#include "Monitor/Profile/nxconfigfullprofile.h"
#include "Monitor/Profile/nxelectricalconnection.h"
#include "Monitor/Profile/nxprofileconfiguration.h"
#include "Monitor/Profile/nxsystemstaticinformationtype.h"
#include "Monitor/Session/nxlogfolderindexinfo.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QChar>
#include <QFileInfo>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <QtGlobal>

namespace NxMonit {

class NxElementDataFileInfo;

// What a session would be saved as; no session kind saves itself.
enum StorageFileType : int {};

// A recorded session opened from its campaign folder: the ".icp" marker names the
// documents (identity ".ssi", profile "<xx>up", state "<xx>s"), the class-A event logs of
// the session's period come from the card's log folder. It only reads. Session kinds
// override the access functions. GUI thread.
class NxSessionElement : public QObject {
    Q_OBJECT
public:
    explicit NxSessionElement(QObject* parent = nullptr);
    ~NxSessionElement() override;

    virtual DataType GetDataType() const;
    virtual NxTimeAndOffset GetStartTime() const;
    virtual NxTimeAndOffset GetEndTime() const;
    virtual bool GetHasVNeutral() const;
    virtual int SaveAddToOpened(StorageFileType type);
    virtual QString GetSerialString() const;
    virtual QString GetWarrantyString() const;
    QString GetWarrantyString() { return systemStaticInfo.GetWarrantyString(); }
    virtual QString GetFirmwareRevisionString() const;
    virtual bool GetHasHardwareVersion() const;
    virtual QString GetICPLocalName() const;
    virtual QString GetHardwareRevisionStringNoPrefix() const;
    virtual bool IsChanInUse(ChanMeas cm) const;
    virtual QString GetModelName() const;
    virtual QString GetHardwareRevisionString() const;
    virtual SetupConnections GetConnectionSetup() const;
    virtual unsigned GetNumEventsAll(ChanIndexType group) const;
    virtual NxClassAEvent GetEventAll(unsigned index, ChanIndexType group) const;
    virtual QString GetPathName() const;
    // The datapoints first to last of the quantity combined into out; ratios are their
    // numerator's over their denominator's combination, in percent.
    virtual void GetRangeOfDatapointRange(ChanMeas const& cm, unsigned first, unsigned last, MinMaxAvgType* out,
                                          MinMaxAvgType* outMinMaxTotal, bool forceRms);
    virtual double GetValueFromDatapoint(unsigned datapoint, ChanMeas cm, AvgMinMaxType amm,
                                         SampleAvailability& availability);
    // dir ends with "/".
    virtual bool LoadFromDir(QString const& dir);
    virtual void AfterLoadFromDir();
    virtual QString GetSearchName() const;
    // Every sub-folder, in the numeric order of their names up to the "s" (120s, 600s, 7200s).
    virtual bool LoadSubDirs(QString const& dir);
    virtual void LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                            QJsonObject const& stop);
    virtual QString GetFile2LetterPrefixOfType() const;
    virtual NxElectricalConnection const* GetElectricalConnection() const;
    virtual bool MeasIsAvailable(MeasurementType m) const;
    virtual bool IsChanInUseIfMeasAvailable(ChanMeas cm) const;
    virtual bool GetLookupInfo(unsigned datapoint, ChanMeas const& cm, AvgMinMaxType amm,
                               NxElementDataFileInfo*& fileInfo, quint64& offsetWithinDatapoint, quint64& fieldOffset,
                               quint64& fieldDatapoint, bool& scaled, unsigned& scaleIndex, bool& isSigned);
    // Lookup hooks of the session kinds that read their values through a data-file reader.
    virtual bool GetOffsetWithinDatapoint(ChanMeas cm, AvgMinMaxType amm, quint64& offset) const;
    virtual bool GetDatapointWithinField(unsigned datapoint, ChanMeas cm, AvgMinMaxType amm, quint64& scaleKey,
                                         quint64& fieldOffset, quint64& fieldDatapoint) const;
    virtual bool GetIndexNumForScale(VUIPType kind, ChanMeas cm, AvgMinMaxType amm, quint64 scaleKey,
                                     unsigned& index) const;
    virtual NxElementDataFileInfo* GetDataFileInfo(ChanMeas cm, AvgMinMaxType amm);
    virtual bool LoadASubDirectory(QString const& dir);
    // Keeps in the index only the files that may hold events of the session's period.
    virtual void RemoveLogFilesNotInUse();

    NxConfigFullProfile const& GetConfigProfile() const { return configProfile; }
    QVector<NxClassAEvent> const& getClassAEvents(ChanIndexType group) const { return classALog.GetEvents(group); }
    NxSystemStaticInformationType const& GetSystemStaticInfo() const { return systemStaticInfo; }
    NxProfileConfiguration const& GetProfileConfiguration() const { return profileConfiguration; }
    NxLogFolderIndexInfo const& GetLogFolderIndex() const { return logFolderIndex; }
    NxClassALog const& GetClassALog() const { return classALog; }
    QString GetDisplayName() const { return displayName; }
    int GetInstUtcOffsetSec() const { return nInstUtcOffsetSec; }

    bool LoadSSIFromDir(QString const& dir);
    bool LoadConfigFromDir(QString const& dir);
    bool LoadSearchSettingsFromDir(QString const& dir);
    // Stable, by the number the name starts with up to separator (0 when none).
    static void sortAlphanumericFiles(QList<QFileInfo>& list, QChar separator);

    // The card's "Log/Class-A_Events" folder within five folders above the session's, when
    // it holds a file; else empty.
    QString FindLogClassADirectory() const;
    void IndexLogFiles();
    void LoadLogFiles();

protected:
    // The document "<dir><icpBaseName><suffix>", the base name taken literally.
    bool readDocument(QString const& dir, QString const& suffix, QJsonObject& out) const;

    NxSystemStaticInformationType systemStaticInfo;
    NxProfileConfiguration profileConfiguration;
    NxConfigFullProfile configProfile;
    QString displayName;
    QString pathName;
    QString icpBaseName;
    QString icpFileName;
    qint32 nInstUtcOffsetSec = 0;
    NxLogFolderIndexInfo logFolderIndex;
    NxClassALog classALog;
    bool bRealTime = false;
};

// name with the wildcard characters of a directory name filter ("*", "?", "[") in their
// literal "[x]" form.
QString EscapeForNameFilter(QString const& name);

} // namespace NxMonit
