#pragma once

#include "Monitor/Profile/nxbasescheduletype.h"
#include "Monitor/Session/nxsessionelement.h"
#include "Monitor/Session/nxsessiontrendelement.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>

namespace NxMonit {

// A recorded monitoring campaign opened from its folder: its schedule comes from the start
// and stop state documents, its period bounds the class-A events read.
class NxSessionMonitoring : public NxSessionElement {
    Q_OBJECT
public:
    explicit NxSessionMonitoring(QObject* parent = nullptr);
    ~NxSessionMonitoring() override;

    DataType GetDataType() const override;
    NxTimeAndOffset GetStartTime() const override;
    // The actual end of the recording.
    NxTimeAndOffset GetEndTime() const override;
    QString GetSearchName() const override;
    // The session's documents, then the first trend campaign of its "Trend" folder that
    // loads; a session without one still loads.
    bool LoadFromDir(QString const& dir) override;
    // The start document whole and the stop document's stop conditions, or the stop
    // document whole when there is no start document.
    void LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                    QJsonObject const& stop) override;

    NxBaseScheduleType const& GetSchedule() const { return m_schedule; }
    // Never null; unloaded when no trend campaign loaded.
    NxSessionTrendElement const& GetTrendElement() const { return *m_trendElement; }
    NxSessionTrendElement& GetTrendElement() { return *m_trendElement; }

private:
    NxBaseScheduleType m_schedule;
    std::unique_ptr<NxSessionTrendElement> m_trendElement;
};

} // namespace NxMonit
