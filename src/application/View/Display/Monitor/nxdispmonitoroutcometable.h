#pragma once

#include "Monitor/Dashboard/nxmonitordivisiontype.h"
#include "View/Display/Monitor/nxdispmonitoroutcome.h"

#include <cstdint>

class QTableView;

namespace NxMonit {
class NxMonitoringIssuesModel;
}

namespace NxView {
namespace NxDisp {

// The outcome screen of one division: the session's start and end, the verdict, the number
// of issues and, when there are issues, their table walked with up and down. Built once
// from the monitoring model as it is at construction.
class NxDispMonitorOutcomeTable : public NxDispMonitorOutcome {
    Q_OBJECT
public:
    NxDispMonitorOutcomeTable(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, QString title,
                              NxIconId icon);
    ~NxDispMonitorOutcomeTable() override;

    void updateAppColors() override;
    // Clears the eight highlights, then lights the division's key when it is on the page.
    void highlightMenu(NxMonit::NxMonitorDivisionType division);

public slots:
    void liftUp();
    void liftDown();

protected:
    void buildUI(NxMonit::NxMonitoringIssuesModel* model);
    // The subclass's part of its construction: the title after the campaign's name, then the
    // content of its division's issues, with the monitoring model locked.
    void setUpDivision(NxMonit::NxMonitorDivisionType division, QString const& title);

private:
    void _createTable(NxMonit::NxMonitoringIssuesModel* model, int columns);
    void selectRow();
    // The verdict and the issue count in the colour of the verdict, in the theme shown.
    void styleVerdict();

    QString m_campaignStart;
    QString m_campaignEnd;
    QString m_campaignName;
    NxMonit::NxMonitorDivisionStatus::Status m_status = NxMonit::NxMonitorDivisionStatus::UNKNOWN;
    QTableView* m_table = nullptr;
    int16_t m_row = 0;
    QLabel* m_verdictLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    // Which colour the verdict takes: the text's (not tested), the error's, the success's.
    enum class Verdict { Untested, Failed, Passed } m_verdict = Verdict::Untested;
};

} // namespace NxDisp
} // namespace NxView
