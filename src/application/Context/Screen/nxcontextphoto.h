#pragma once

#include "Context/nxcontext.h"
#include "Context/nxcontextnavigable.h"

#include <QMetaType>
#include <QPointer>
#include <QString>

#include <log4cplus/logger.h>

namespace NxCamp {
class NxCampaignParser;
class NxCampaignReaderScreenshot;
class NxCampaignRemover;
class NxCampaignScreenshot;
} // namespace NxCamp

namespace NxCtx {

// Screens of the photo browser: the list of screenshot sets, and the pictures of one set.
enum NxPhotoSubMode : int32_t { PHOTO_SUBMODE_FOLDERS = 1, PHOTO_SUBMODE_FILES = 2 };

// Controller of the photo browser: scans the card's photograph folder, pages the sets
// twelve a page in two columns of six, keeps the selected set and picture, shows one
// picture full screen (the edition mode) and deletes single pictures.
class NxContextPhoto : public NxContext, public NxContextNavigable<NxPhotoSubMode> {
    Q_OBJECT
public:
    static constexpr NxPhotoSubMode defaultSubMode = PHOTO_SUBMODE_FOLDERS;
    static constexpr int SETS_PER_PAGE = 12;
    static constexpr int ROWS = 6;
    // Shown while the selected set is damaged.
    static constexpr short WARNING_DATA_LOST = 1000;

    explicit NxContextPhoto(NxContextMgr* manager);
    ~NxContextPhoto() override;

    void init();
    void activate() override;
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_PHOTO; }
    uint8_t selectedObjRow() const override { return m_row; }
    uint8_t selectedObjColumn() const override { return m_column; }
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    void receiveNewAcquisitionEvent(Nx::NxEvent* event) override;

    // -1: the selected set; otherwise the reader's set at that index (null when none).
    NxCamp::NxCampaignScreenshot* getCampaign(int index) const;
    int getCampaignCount() const;
    unsigned int currentSubPage() const { return m_page; }
    void setCurrentSubPage(unsigned int page) { m_page = page; }
    unsigned int numberSubPages() const { return m_pages; }
    void setNumberSubPages(unsigned int pages) { m_pages = pages; }
    QList<int> displayedRecordList() const { return m_recordList; }
    uint8_t selectedFile() const { return m_selectedFile; }
    bool getPhotoView() const { return m_editionMode; }
    void setPhotoView(bool on) { m_editionMode = on; }
    bool getHelpView() const { return m_helpView; }
    void setHelpView(bool on) { m_helpView = on; }
    bool isDeleteMode() const { return m_deleteMode; }

    void startCampaignScan(bool flush);
    static bool readSubMode(QVariant const& value, NxPhotoSubMode* subMode);

public slots:
    void updateRecordList(bool ready);
    void updateWarning();
    void fromViewErrorLoadFile(QString path);
    void manageObjectPressed(uint8_t row, uint8_t column);
    void manageUpKeyPressed() {}
    void manageDownKeyPressed() {}
    void manageLeftKeyPressed() {}
    void manageRightKeyPressed() {}
    void manageUpKeyReleased();
    void manageDownKeyReleased();
    void manageLeftKeyReleased();
    void manageRightKeyReleased();
    void manageMenu1KeyPressed();
    void manageMenu1KeyReleased();
    void manageMenu2KeyPressed();
    void manageMenu2KeyReleased();
    void manageMenu7KeyPressed();
    void manageMenu7KeyReleased();
    void manageMenu8KeyPressed();
    void manageMenu8KeyReleased();
    void manageEnterKeyPressed();
    void manageEnterKeyReleased();
    void manageBackKeyPressed();
    void manageBackKeyReleased();

signals:
    void newFolderSelected();
    void newFileSelected();
    void newPhotoSelected();
    void deleteMode(bool on);

private:
    bool currentSubMode(NxPhotoSubMode* subMode) const;
    void fillDisplayedList();
    void setCurrentFolder(int step);
    void changePage(bool next);
    void openViewer();
    void returnToFolders();
    void deletePicture();
    void nextPicture(int step);
    // True when the path may be deleted: a regular .png file, no link, inside the photo folder.
    bool isDeletablePicture(QString const& path) const;
    QString photoFolder() const;

    NxCamp::NxCampaignParser* m_parser = nullptr;
    NxCamp::NxCampaignRemover* m_remover = nullptr;
    NxCamp::NxCampaignReaderScreenshot* m_reader = nullptr;
    // The reader owns its sets and drops them on a flushed scan: the selection follows them.
    QPointer<NxCamp::NxCampaignScreenshot> m_selectedSet;
    unsigned int m_page = 1;
    unsigned int m_pages = 0;
    uint8_t m_row = 1;
    uint8_t m_column = 1;
    uint8_t m_selectedFile = 1;
    bool m_deleteMode = false;
    bool m_helpView = false;
    log4cplus::Logger m_logger;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxPhotoSubMode)
