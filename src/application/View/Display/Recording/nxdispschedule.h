#pragma once

#include "Common/nxadvancedtimestamp.h"
#include "StateMachines/nxrecordingstatus.h"
#include "View/Display/nxdispstandardframe.h"
#include "View/Widget/nxlineeditor.h"

#include <QDateTime>
#include <QMetaObject>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QGridLayout;
class QTimer;

namespace NxConf {
class NxConfiguration;
class NxConfDateTime;
class NxConfProgRec;
} // namespace NxConf

namespace NxCtx {
class NxContextRecording;
class NxRecordingState;
} // namespace NxCtx

namespace NxView {
namespace NxWidget {
class NxButton;
class NxEditPopup;
class NxKeyboardWidget;
class NxTitle;
} // namespace NxWidget

namespace NxDisp {

// Base of the schedule screens of the recording functions. The programmed recording of one
// kind is shown as rows of a label and a value editor; touches become keys and object presses
// for the context, which edits the programme and signals back. The base owns the rows, the
// pop-up editors (date or count fields, or the name keyboard), the 5 s memory-check timer,
// the selection highlight and the recording status in the title. Kind screens build the rows,
// the soft keys and the warning slots.
class NxDispSchedule : public NxDispStandardFrame {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int MEMORY_CHECK_MS = 5000;
    static constexpr NxIconId ICON_FOLDER = 86;
    static constexpr NxIconId ICON_MEMORY = 135;
    static constexpr NxIconId ICON_WARNING = 267;
    static constexpr NxIconId ICON_PAUSE = 162;
    static constexpr NxIconId ICON_START = 207;
    static constexpr NxIconId ICON_START_DISABLED = 209;
    // Warning-bar slots, under the soft keys they concern.
    static constexpr unsigned short SLOT_QUICK_START = 1;
    static constexpr unsigned short SLOT_START = 7;

    NxDispSchedule(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxMTab::NxMenu* menu, NxDisplayId id,
                   QString titleBase, Clock clock = Clock());
    ~NxDispSchedule() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    NxCtx::NxContextRecording* getContextRecording() const;
    QString titleText() const;
    NxCtx::NxRecordingStatus shownStatus() const { return m_status; }
    // The open pop-up and, while the name is typed, its keyboard; null when none.
    NxWidget::NxEditPopup* editPopup() const { return m_editPopup; }
    NxWidget::NxKeyboardWidget* keyboard() const { return m_keyboard; }
    QTimer* memoryCheckTimer() const { return m_timer; }
    // Armed while the start key is drawn as a start: it is drawn again when the clock refuses it.
    QTimer* startKeyTimer() const { return m_startKeyTimer; }
    int rowCount() const { return m_rowLabels.size(); }
    // Row n (from 1); null outside the rows.
    NxWidget::NxButton* rowLabel(int row) const;
    NxWidget::NxLineEditor* rowEditor(int row) const;
    QString startText() const { return m_startText; }
    QString endText() const { return m_endText; }
    QDateTime now() const;

    void setRecordingState(const NxCtx::NxRecordingState* state);
    void resetTitleSuffix();
    // True when the name keyboard was opened, false when the field editor was built.
    bool openEditor(QString text, bool stopTimer);
    void closeEditor(bool restartTimer);
    QString closeVirtualKeyboard();
    // Both texts in the zone offset of the start; neither date-time changes.
    void adjustStartStopTime(QDateTime& start, QDateTime& end, NxConf::NxConfDateTime* dateTime);
    void startTimerToCheckMemState();
    void stopTimerToCheckMemState();
    // What the memory check timer runs: a card found full is looked at again, so the start
    // keys follow its room, then the screen's own checks.
    void memoryCheck();

public slots:
    void newStatusSlot(const NxCtx::NxRecordingStatus& status);
    void updatePopupValue();
    virtual void updateSelection();
    void manageObjectPressed();
    virtual void checkWarnings();
    void manageEditionMode(bool enter, bool validate) override;
    int16_t updateWarnings() override;

protected:
    // One row: a right-aligned label and an editor of the type, appended to the grid; the
    // editor's custom icon, hidden until shown, when one is given.
    NxWidget::NxLineEditor* addRow(QString const& label, NxWidget::NxLineEditorType type, NxIconId customIcon = 0);
    // Title icon, the grid in the body and edition mode taken over; the kind fills the rows.
    void buildRows();
    // Every row label and editor pressed reports its row.
    void connectRowTouches();
    // The buttons of an editor send their keys: arrows 17 and 18, enter 20.
    void connectEditorKeys(NxWidget::NxLineEditor* editor);
    // The context's key highlights reach the buttons of the arrow and enter rows.
    void connectKeyHighlights();
    // The programme's start and stop, corrected by the context when the kind is idle and no
    // restart of a power-off waits for the card.
    void readProgrammedDates(NxConf::NxConfProgRec* programme, unsigned long long periodMs);
    // Start and end texts from the stored date-times into the two rows (index from 1).
    void showStartStop(NxConf::NxConfDateTime* dateTime, int startRow, int endRow);
    void adjustStartFrom(Nx::NxTimeSpec const& stamp, int startRow, int endRow);
    void adjustStopFrom(Nx::NxTimeSpec const& stamp, int startRow, int endRow);
    virtual void disableEditor(bool busy);
    // Edition mode of a kind: keyboard or field editor on entering, the typed name stored
    // on leaving with enter; the base step last.
    void manageKindEditionMode(bool enter, bool validate, bool stopTimer);
    // The kind's programmed recording in the locked configuration.
    virtual NxConf::NxConfProgRec* programmeOf(NxConf::NxConfiguration& configuration) const = 0;
    // Keyboard keys in edition mode on the name row; true when the screen is in edition mode.
    bool updateEditionMenuButtons();
    // The soft keys outside edition: set-up, quick start, folder, memory (highlighted, the
    // screen's own) and the start key drawn as the context's rule has it act: start, pause
    // (the stop) or start refused. startOffered false draws a start the page knows will be
    // refused (the kind's own start refuses it too) as refused.
    void showScheduleKeys(NxIconId setup, NxIconId quickStart, bool startOffered = true);
    // The end row of a running recording, when selected, stays visibly so among the disabled rows.
    void keepEndRowHighlighted(int endRow);
    // Warning slots 7 and 1 for the two groups; the number of codes in the list.
    int16_t showWarnings(QVector<short> const& startGroup, QVector<short> const& quickStartGroup);
    void updateTime(QDateTime dateTime, uchar row);
    void openVirtualKeyboard(const NxWidget::NxTitle& title, const QString& label, const QString& text);
    void displayTitle();

    QDateTime m_start;
    QDateTime m_end;
    QString m_startText;
    QString m_endText;
    QGridLayout* m_grid = nullptr;
    QVector<NxWidget::NxButton*> m_rowLabels;
    QVector<NxWidget::NxLineEditor*> m_rowEditors;

private:
    void followStartKeyCauses(NxCtx::NxContextMgr* manager);
    void dropPopupConnections();
    void dropKeyConnections();
    void dropPopup();

    QTimer* m_timer = nullptr;
    QTimer* m_startKeyTimer = nullptr;
    NxWidget::NxEditPopup* m_editPopup = nullptr;
    NxWidget::NxKeyboardWidget* m_keyboard = nullptr;
    NxCtx::NxRecordingStatus m_status = NxCtx::RECORDING_IDLE;
    QString m_titleBase;
    Clock m_clock;
    // The context's highlights and value refresh into the open pop-up.
    QVector<QMetaObject::Connection> m_popupConnections;
    // Enter, back, then the left, right, up and down arrows, pressed and released.
    std::array<QMetaObject::Connection, 12> m_keyConnections;
    QMetaObject::Connection m_statusConnection;
};

} // namespace NxDisp
} // namespace NxView
