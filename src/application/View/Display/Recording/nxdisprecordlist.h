#pragma once

#include "View/Display/nxdispstandardframe.h"

#include <QVector>

class QLabel;
class QStackedWidget;

namespace NxCamp {
class NxCampaign;
}

namespace NxCtx {
class NxContextRecording;
}

namespace NxView {
namespace NxWidget {
class NxCampaignEditor;
} // namespace NxWidget

namespace NxDisp {

// Base of the record list screens: the campaigns of one recording kind found on the card,
// a page of rows at a time. The context scans the card, pages the campaigns, keeps the
// selection and the delete state and signals; the screen only redraws and turns touches
// into keys and object presses.
class NxDispRecordList : public NxDispStandardFrame {
    Q_OBJECT
public:
    static constexpr NxIconId ICON_FOLDER = 86;
    static constexpr NxIconId ICON_MEMORY = 135;
    static constexpr NxIconId ICON_MEMORY_DISABLED = 136;
    static constexpr NxIconId ICON_WARNING = 267;
    static constexpr unsigned short SLOT_SCHEDULE = 5;
    static constexpr unsigned short SLOT_DELETE = 6;

    NxDispRecordList(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu, NxDisplayId id,
                     QString title, NxIconId titleIcon, uint8_t rowsPerPage);

    void updateAppColors() override;

    int rowCount() const { return m_rows.size(); }
    // Row n (from 1); null outside the rows.
    NxWidget::NxCampaignEditor* row(int n) const;
    QLabel* pageLabel() const { return m_pageLabel; }
    // True while the message page ("In progress...", "No campaign to display") is shown.
    bool messageShown() const;
    QString message() const;

public slots:
    void updateComponents(bool readingFinished);
    void updateSubPage();
    void manageObjectPressed();
    void displayMessage(QString text);
    void updateMenuButtons() override;
    int16_t updateWarnings() override;

protected:
    NxCtx::NxContextRecording* recordingContext() const;
    // The kind's own context type: the previous step of that type leaves the rows hidden.
    void fillUnlessBackFrom(int ownType);
    // Soft key 5 of the kinds: the schedule key, disabled look when the context refuses it.
    void setScheduleKey(bool available);
    // Warning icons of the kind's codes into the slots under their keys.
    void showWarnings(QVector<short> const& deleteGroup, QVector<short> const& scheduleGroup);

private:
    void buildUI();

    QStackedWidget* m_stack = nullptr;
    QFrame* m_field = nullptr;
    QLabel* m_pageLabel = nullptr;
    uint8_t m_rowsPerPage;
    QVector<NxWidget::NxCampaignEditor*> m_rows;
};

} // namespace NxDisp
} // namespace NxView
