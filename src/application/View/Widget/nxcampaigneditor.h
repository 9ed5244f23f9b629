/*
 * Declares a row that keeps its texts and states apart from the labels showing them, so a change
 * of theme or highlight can redraw it without asking the caller again.
 */
#pragma once

#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxtimesynchrosrc.h"
#include "ConfigurationEnums/nxtimesynchrostate.h"
#include "View/Widget/nxcampaigneditorbase.h"
#include "View/nxuiicons.h"

class QFrame;
class QLabel;

namespace NxView {
namespace NxWidget {

class NxIconButton;

// A row of a record list: name, start (with its synchronisation icon), "> stop" and how the
// campaign ended.
class NxCampaignEditor : public NxCampaignEditorBase {
    Q_OBJECT
public:
    explicit NxCampaignEditor(QWidget* parent);

    void setName(QString name);
    void setStart(const QString& start);
    void setStop(const QString& stop);
    // Joins date and time with two spaces and goes through the one-text overload, so both forms
    // end in the same field.
    void setStart(const QString& date, const QString& time);
    void setStop(const QString& date, const QString& time);
    void setAbort(NxConf::NxStopType stopType);
    void setState(bool inProgress);
    void setStartTimeSyncPixmap(const NxConf::NxTimeSynchroSrc& source, const NxConf::NxTimeSynchroState& state);
    // The button is a child of the row and is deleted with it, so the pointer must not outlive the
    // row.
    NxIconButton* enterButton() const { return m_enterButton; }

    void updateAppColors() override;

private:
    void buildUI();
    void showSyncIcon();

    QString m_name;
    QString m_start;
    QString m_stop;
    // Counts as a normal end, so a new row shows no error mark before setAbort().
    NxConf::NxStopType m_stopType = NxConf::STOP_TYPE_MANUAL;
    bool m_inProgress = false;
    QFrame* m_frame = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_syncLabel = nullptr;
    // 0 means no icon; the id is kept so the image can be loaded again.
    NxIconId m_syncIcon = 0;
    QLabel* m_startLabel = nullptr;
    QLabel* m_separatorLabel = nullptr;
    QLabel* m_stopLabel = nullptr;
    QLabel* m_endMarkerLabel = nullptr;
    NxIconButton* m_enterButton = nullptr;
};

} // namespace NxWidget
} // namespace NxView
