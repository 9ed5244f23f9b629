#pragma once

#include "ConfigurationEnums/nxdateformat.h"
#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace NxConf {
class NxConfDateTime;
}
namespace NxTools {
class NxDateTimeZone;
}

namespace NxMonit {

class NxMonitoringResult;

class NxMonitoringIssue;

// The issues of one dashboard division as the rows of a nine-column table (date, time,
// duration, channels, order, value, error, ΔUmax, ΔUss), with the headers the filling code
// chose and the tile's summary lines. Holds a share of every issue it lists.
class NxMonitoringIssuesModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int COLUMN_COUNT = 9;

    explicit NxMonitoringIssuesModel(QObject* parent = nullptr);
    ~NxMonitoringIssuesModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, QVariant const& value,
                       int role = Qt::EditRole) override;

    void appendIssue(NxMonitoringIssue const* issue);
    // Drops the rows; headers, codes, status and formatting stay.
    void clear();
    // One header code per section, an invalid entry for none; applied at updateHeaders.
    void createHeaders(QList<QVariant> const& codes);
    void updateHeaders();
    unsigned evaluateIssues() const { return unsigned(m_issues.size()); }

    NxMonitorDivisionStatus::Status getStatus() const { return m_status; }
    void setStatus(NxMonitorDivisionStatus::Status status) { m_status = status; }
    void setDateTimeFormat(QString const& timeZoneLabel, bool const& daylightSaving,
                           NxConf::NxDateFormat const& format);

    static QString formatIssueValue(double value, unsigned char precision);
    // The header of a code, invalid for an unknown one.
    static QVariant headerText(QVariant const& code);

    // The tile's summary lines (dashboard values in QVariants) for the division type.
    QList<QVariant> evaluateHighlights(NxMonitorDivisionType const& type) const;
    QList<QVariant> evaluateChannelsHighlights() const;
    QList<QVariant> evaluateHarmonicsHighlights() const;
    QList<QVariant> evaluateRvcHighlights() const;
    QList<QVariant> evaluateDisturbanceHighlights(NxMonitorDivisionType type) const;
    QList<QVariant> evaluateRmsHighlights(NxMonitorDivisionType type) const;
    QList<QVariant> evaluateFlickerHighlights() const;
    QList<QVariant> evaluateUnbalanceHighlights() const;
    QList<QVariant> evaluateFreqHighlights() const;
    // The tile's lines of conditions judged without any value of their period: no measure,
    // and the share within the limits of each coverage not available.
    static QList<QVariant> evaluateHighlightsWithoutValues(QVector<NxMonitoringResult const*> const& results);

private:
    void releaseIssues();

    QList<NxMonitoringIssue const*> m_issues;
    QMap<int, QVariant> m_headers;
    NxMonitorDivisionStatus::Status m_status = NxMonitorDivisionStatus::UNKNOWN;
    QString m_timeZoneLabel;
    bool m_daylightSaving = false;
    NxConf::NxDateFormat m_dateFormat;
    QList<QVariant> m_headerCodes;
    // Built when the formatting is set, not per cell.
    NxConf::NxConfDateTime* m_dateFormatter = nullptr;
    std::unique_ptr<NxTools::NxDateTimeZone> m_zone;
};

} // namespace NxMonit
