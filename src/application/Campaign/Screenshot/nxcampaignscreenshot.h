#pragma once

#include "Campaign/nxcampaign.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace NxCamp {

// One screenshot set: a save folder with its pictures and companions.
class NxCampaignScreenshot : public NxCampaign {
    Q_OBJECT
public:
    NxCampaignScreenshot();
    ~NxCampaignScreenshot() override;

    QDateTime campaignDateTime() const { return m_campaignDateTime; }
    void setCampaignDateTime(QDateTime const& dateTime) { m_campaignDateTime = dateTime; }
    QString campaignRecordType() const { return m_campaignRecordType; }
    void setCampaignRecordType(QString const& type) { m_campaignRecordType = type; }
    QString icpFilePath() const { return m_icpFilePath; }
    void setIcpFilePath(QString const& path) { m_icpFilePath = path; }
    QString ssiFilePath() const { return m_ssiFilePath; }
    void setSsiFilePath(QString const& path) { m_ssiFilePath = path; }
    QString upFilePath() const { return m_upFilePath; }
    void setUpFilePath(QString const& path) { m_upFilePath = path; }

    QVector<QString> pngFileList() const { return m_pngFileList; }
    int count() const { return m_pngFileList.size(); }
    // Empty when i is not an index of the list.
    QString operator[](int i) const;
    // Keeps the list in ascending order of the path text; a path already listed is not
    // listed twice.
    void addPngFilePath(QString const& path);
    void removePngFilePath(int i);

public slots:
    void checkPropertyFilesPath() override;
    void checkDataFilesPath() override;
    void flushData() override;

private:
    QDateTime m_campaignDateTime;
    QString m_campaignRecordType;
    QString m_icpFilePath;
    QString m_ssiFilePath;
    QString m_upFilePath;
    QVector<QString> m_pngFileList;
};

} // namespace NxCamp
