#pragma once

#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace NxMonit {

class NxMonitoringIssuesModel;

// The (text, value) lines of a tile, translated.
using NxMonitorDivisionFields = QList<QPair<QString, QVariant>>;

// One dashboard tile: name, icon, issue count, its issues model (which keeps the status), the
// settings lines of the session and the summary lines of its issues.
class NxMonitorDivision : public QObject {
    Q_OBJECT
public:
    NxMonitorDivision();
    NxMonitorDivision(NxMonitorDivisionType type, QString const& name, int icon);
    ~NxMonitorDivision() override;

    NxMonitorDivisionType type() const { return m_type; }
    // The stored name, translated.
    QString name() const;
    int iconId() const { return m_icon; }
    uint32_t nbIssues() const { return m_nbIssues; }
    NxMonitoringIssuesModel* getIssuesModel() const { return m_issuesModel; }

    NxMonitorDivisionStatus::Status status() const;
    // Emits on every call: the monitoring model re-evaluates its global status each time.
    void setStatus(NxMonitorDivisionStatus::Status status);
    void setNbIssues(unsigned n);
    void setSettings(QList<QVariant> list);
    void setHighlights(QList<QVariant> list);
    QList<QVariant> settings() const { return m_settings; }
    QList<QVariant> highlights() const { return m_highlights; }

    NxMonitorDivisionFields const& settingFields();
    NxMonitorDivisionFields const& highlightFields();
    void updateSettings();
    void updateHighlights();

    // Count 0 (silently), lists emptied, status UNKNOWN (signalled), issues cleared.
    void reset();

    static void fillMapWithTranslation(QList<QVariant> const& list, NxMonitorDivisionFields& out);
    // The dashboard text of an id; empty for 0 and unknown ids.
    static QString textIdToText(int id);

signals:
    void statusChanged(NxMonit::NxMonitorDivisionStatus::Status status);
    void nbIssuesChanged(uint32_t n);

private:
    NxMonitorDivisionType m_type;
    QString m_name;
    int m_icon;
    NxMonitoringIssuesModel* m_issuesModel;
    QList<QVariant> m_highlights;
    QList<QVariant> m_settings;
    uint32_t m_nbIssues = 0;
    NxMonitorDivisionFields m_highlightFields;
    NxMonitorDivisionFields m_settingFields;
};

// Registers the fields list (Qt declares the type itself) with its sequence conversion;
// idempotent.
int registerMonitorDivisionFieldsMetaType();

} // namespace NxMonit
