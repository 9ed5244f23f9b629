#pragma once

#include "Common/nxlocator.h"
#include "View/Display/Configuration/nxdispconf.h"
#include "nxfaccess.h"

#include <QMutex>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWaitCondition>

#include <initializer_list>

class QFrame;
class QHBoxLayout;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace NxConf {
class NxConfiguration;
class NxConfMemory;
} // namespace NxConf

namespace NxView {
namespace NxWidget {
class NxCheckboxLabel;
class NxResetButton;
class NxVerticalBarGraphMemory;
} // namespace NxWidget

namespace NxDisp {

// Base of the memory manager's pages: up to six check-box rows of one memory list (folders,
// profiles or campaigns), the size of each checked folder beside it, a capacity bar graph, and
// the on-screen enter buttons of the delete and transfer modes. The configuration context does
// the selecting, checking, deleting and copying; the page follows its signals. Folder sizes are
// computed on the global thread pool; the page is never destroyed while one is running.
class NxDispConfMemory : public NxDispConf {
    Q_OBJECT
public:
    static constexpr int ROW_COUNT = 6;

    NxDispConfMemory(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, e_storagedevice device,
                     QString title, NxIconId icon);
    // Waits for the sizing jobs still running.
    ~NxDispConfMemory() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

public slots:
    void updateMenuButtons() override;

signals:
    // From a pool thread: the size of the folder of row `rowIndex` (from 0).
    void directorySizeSignal(QString path, qint64 size, signed char rowIndex);

protected slots:
    void manageObjectPressed() override;
    void manageDeleteMode(bool on);
    void updateDisplay(bool refresh);
    void directorySizeSlot(QString path, qint64 size, signed char rowIndex);
    void newStatusSlot();
    // Marks the items in use on the SD card lists: the folder being copied (path), a folder
    // with a file being written and a folder whose kind records. Processes pending events
    // once (no user input), which may delete the page: nothing of it is touched afterwards.
    void showDirectoryInUse(QString path);
    void computeSizeSelectedItemSlot(signed char rowIndex, bool checked);
    virtual void updateFocusedItemSlot() = 0;

protected:
    using NxDispConf::updateFocus;

    // Refills the rows from the page's list.
    virtual void updateComponents() = 0;
    // The list the current sub-menu shows, under the caller's configuration lock.
    NxConf::NxConfMemory* currentList(Nx::NxLocatorMt<NxConf::NxConfiguration>::Wrapper& conf) const;
    uint8_t subMenu() const;
    e_storagedevice storageDevice() const { return m_device; }

    // The rows, the bar graph beside them, the stacked message label, the page label and the
    // touch buttons (campaign, SD card and USB key pages).
    void buildUI();
    // Construction of the SD card and USB key pages after the base: the selection (the first
    // selectable folder when none), the layout with the folder names, the rows filled, the
    // touches, warnings and delete mode.
    void setUpMediaPage();
    // Their refill: no folder size shown, rows from the list.
    void fillMediaRows();
    // The rows follow the list: texts, enabled, highlight, check marks; rows past it hidden.
    void updateFocus(NxConf::NxConfMemory* list);
    void hideSizeItems();
    void computeSizeOfAnItem(QString path, signed char rowIndex);
    // Pool thread.
    void computeDirectorySize(QString const& path, signed char rowIndex);
    void updateBargraph(qint64 folderSize);
    // Shows or hides an on-screen enter button; while shown with no warning active it sends
    // key 20 and follows the context's enter highlight.
    void wireEnterButton(NxWidget::NxResetButton* button, bool on, bool show);
    // A warning of the context shown in a slot of the bar, with its own icon (icon 0) or the
    // given one; warnings not listed are not shown. Gives the number the context holds.
    struct WarningPlace {
        short code;
        ushort slot;
        NxIconId icon;
    };
    int16_t placeWarnings(std::initializer_list<WarningPlace> places);
    // As showDirectoryInUse; false when the events processed deleted the page.
    bool refreshInUseMarks(QString const& path);

    QStackedLayout* stackedLayout = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    QVector<QLabel*> sizeLabels;
    QVector<NxWidget::NxCheckboxLabel*> checkboxes;
    NxWidget::NxVerticalBarGraphMemory* bargraph = nullptr;
    QFrame* rowsFrame = nullptr;
    QLabel* pageLabel = nullptr;
    NxWidget::NxResetButton* transferButton = nullptr;

private:
    e_storagedevice m_device;
    QPixmap m_sizingPixmap;
    int32_t m_pendingJobs = 0;
    QMutex m_jobMutex;
    QWaitCondition m_jobDone;
};

} // namespace NxDisp
} // namespace NxView
