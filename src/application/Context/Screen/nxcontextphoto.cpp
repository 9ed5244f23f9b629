#include "Context/Screen/nxcontextphoto.h"

#include "Campaign/Screenshot/nxcampaignreaderscreenshot.h"
#include "Campaign/Screenshot/nxcampaignscreenshot.h"
#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignremover.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "nxhostpath.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <sys/stat.h>

namespace NxCtx {

namespace {

constexpr int PHOTO_NEW_DIRECTORY = 4;
constexpr int PHOTO_FILE_CLOSED = 8;
constexpr unsigned char PHOTO_SCAN_DEPTH = 2;
constexpr uint8_t PHOTO_KEY_PREVIOUS = 0;
constexpr uint8_t PHOTO_KEY_NEXT = 1;
constexpr uint8_t PHOTO_KEY_NEXT_PICTURE = 6;
constexpr uint8_t PHOTO_KEY_DELETE = 7;

} // namespace

NxContextPhoto::NxContextPhoto(NxContextMgr* manager)
    : NxContext(manager), NxContextNavigable<NxPhotoSubMode>(defaultSubMode), m_logger(NX_LOGGER("NxContextPhoto"))
{
    m_parser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_remover = new NxCamp::NxCampaignRemover();
    m_reader = new NxCamp::NxCampaignReaderScreenshot(m_parser, m_remover);
    m_valid = true;
}

NxContextPhoto::~NxContextPhoto()
{
    delete m_reader;
    delete m_remover;
    delete m_parser;
}

void NxContextPhoto::init()
{
    m_recordList.clear();
    m_deleteMode = false;
    m_page = 1;
    m_pages = 1;
    m_selectedFile = 1;
    m_column = 1;
    m_row = 1;
}

bool NxContextPhoto::readSubMode(QVariant const& value, NxPhotoSubMode* subMode)
{
    if (value.userType() != qMetaTypeId<NxCtx::NxPhotoSubMode>())
        return false;
    if (subMode != nullptr)
        *subMode = value.value<NxCtx::NxPhotoSubMode>();
    return true;
}

bool NxContextPhoto::currentSubMode(NxPhotoSubMode* subMode) const
{
    NxPhotoSubMode mode = defaultSubMode;
    if (m_contextMgr == nullptr || !m_contextMgr->currentSubMode(this, mode))
        return false;
    if (subMode != nullptr)
        *subMode = mode;
    return true;
}

NxView::NxDisp::NxDisplayId NxContextPhoto::displayId()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode))
        return NxView::NxDisp::DISPLAY_NONE;
    if (subMode == PHOTO_SUBMODE_FOLDERS)
        return NxView::NxDisp::DISPLAY_FOLDER_PHOTO;
    if (subMode == PHOTO_SUBMODE_FILES)
        return NxView::NxDisp::DISPLAY_FILE_PHOTO_VIEWER;
    return NxView::NxDisp::DISPLAY_NONE;
}

void NxContextPhoto::activate()
{
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard != nullptr) {
        using K = NxKeyboard::NxKeyboardMgr;
        const auto unique = Qt::UniqueConnection;
        connect(keyboard, &K::upKeyPressed, this, &NxContextPhoto::manageUpKeyPressed, unique);
        connect(keyboard, &K::downKeyPressed, this, &NxContextPhoto::manageDownKeyPressed, unique);
        connect(keyboard, &K::upKeyReleased, this, &NxContextPhoto::manageUpKeyReleased, unique);
        connect(keyboard, &K::downKeyReleased, this, &NxContextPhoto::manageDownKeyReleased, unique);
        connect(keyboard, &K::leftKeyPressed, this, &NxContextPhoto::manageLeftKeyPressed, unique);
        connect(keyboard, &K::rightKeyPressed, this, &NxContextPhoto::manageRightKeyPressed, unique);
        connect(keyboard, &K::leftKeyReleased, this, &NxContextPhoto::manageLeftKeyReleased, unique);
        connect(keyboard, &K::rightKeyReleased, this, &NxContextPhoto::manageRightKeyReleased, unique);
        connect(keyboard, &K::menu1KeyPressed, this, &NxContextPhoto::manageMenu1KeyPressed, unique);
        connect(keyboard, &K::menu2KeyPressed, this, &NxContextPhoto::manageMenu2KeyPressed, unique);
        connect(keyboard, &K::menu1KeyReleased, this, &NxContextPhoto::manageMenu1KeyReleased, unique);
        connect(keyboard, &K::menu2KeyReleased, this, &NxContextPhoto::manageMenu2KeyReleased, unique);
        connect(keyboard, &K::menu7KeyPressed, this, &NxContextPhoto::manageMenu7KeyPressed, unique);
        connect(keyboard, &K::menu8KeyPressed, this, &NxContextPhoto::manageMenu8KeyPressed, unique);
        connect(keyboard, &K::menu7KeyReleased, this, &NxContextPhoto::manageMenu7KeyReleased, unique);
        connect(keyboard, &K::menu8KeyReleased, this, &NxContextPhoto::manageMenu8KeyReleased, unique);
        connect(keyboard, &K::objectPressed, this, &NxContextPhoto::manageObjectPressed, unique);
        connect(keyboard, &K::enterKeyPressed, this, &NxContextPhoto::manageEnterKeyPressed, unique);
        connect(keyboard, &K::enterKeyReleased, this, &NxContextPhoto::manageEnterKeyReleased, unique);
        connect(keyboard, &K::backKeyPressed, this, &NxContextPhoto::manageBackKeyPressed, unique);
        connect(keyboard, &K::backKeyReleased, this, &NxContextPhoto::manageBackKeyReleased, unique);
    }
    connect(m_reader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextPhoto::updateRecordList,
            Qt::UniqueConnection);
    connect(m_reader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextPhoto::updateWarning,
            Qt::UniqueConnection);
}

void NxContextPhoto::deactivate()
{
    m_deleteMode = false;
    NxKeyboard::NxKeyboardMgr* keyboard = m_contextMgr != nullptr ? m_contextMgr->keyboard() : nullptr;
    if (keyboard != nullptr)
        disconnect(keyboard, nullptr, this, nullptr);
    disconnect(m_reader, &NxCamp::NxCampaignReader::newDataStatus, this, &NxContextPhoto::updateRecordList);
    disconnect(m_reader, &NxCamp::NxCampaignReader::parsingError, this, &NxContextPhoto::updateWarning);
}

QString NxContextPhoto::photoFolder() const
{
    NxModel model = 0;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        model = configuration->ssi(false)->instrumentModel();
    }
    return QStringLiteral("/%1/Photograph").arg(model, 0, 16);
}

void NxContextPhoto::startCampaignScan(bool flush)
{
    m_readingFinished = false;
    if (m_parser->status(false) == NxCamp::NxCampaignParser::Stopped)
        m_parser->status(true);
    // The card may have been mounted elsewhere since the last scan.
    m_parser->setRootDir(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_reader->startParsing(photoFolder(), PHOTO_SCAN_DEPTH, flush, true, false);
}

NxCamp::NxCampaignScreenshot* NxContextPhoto::getCampaign(int index) const
{
    if (index == -1)
        return m_selectedSet.data();
    return qobject_cast<NxCamp::NxCampaignScreenshot*>(m_reader->getCampaign(index));
}

int NxContextPhoto::getCampaignCount() const
{
    return m_reader->getCampaignCount();
}

void NxContextPhoto::fillDisplayedList()
{
    const int count = m_reader->getCampaignCount();
    m_recordList.clear();
    for (int i = static_cast<int>(m_page - 1) * SETS_PER_PAGE; i < count && m_recordList.size() < SETS_PER_PAGE; ++i)
        m_recordList.append(i);
}

void NxContextPhoto::updateRecordList(bool ready)
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode) || subMode != PHOTO_SUBMODE_FOLDERS)
        return;
    const int count = m_reader->getCampaignCount();
    if (ready)
        fillDisplayedList();
    if (!ready) {
        m_pages = 1;
    } else if (count > 0) {
        // Every listed set has a place in the grid, an aborted save too: the pages count them all.
        m_pages = static_cast<unsigned int>((count - 1) / SETS_PER_PAGE + 1);
        const unsigned int page = m_page;
        setCurrentFolder(0);
        if (m_page != page)
            fillDisplayedList();
    }
    emit newRecordListSubPage();
    emit newFolderSelected();
    m_readingFinished = ready;
    emit newRecordList(ready);
    emit newMenuButtons();
}

void NxContextPhoto::setCurrentFolder(int step)
{
    const int count = m_reader->getCampaignCount();
    if (count <= 0)
        return;
    int index = static_cast<int>(m_page - 1) * SETS_PER_PAGE + (m_column - 1) * ROWS + (m_row - 1) + step;
    index %= count;
    if (index < 0)
        index += count;
    m_selectedSet = getCampaign(index);
    const unsigned int page = m_page;
    m_page = static_cast<unsigned int>(index / SETS_PER_PAGE + 1);
    m_column = static_cast<uint8_t>((index % SETS_PER_PAGE) / ROWS + 1);
    m_row = static_cast<uint8_t>((index % SETS_PER_PAGE) % ROWS + 1);
    // The selection has left the page shown: the grid follows it.
    if (m_page != page && m_readingFinished) {
        fillDisplayedList();
        emit newRecordListSubPage();
        emit newRecordList(true);
    }
    emit newFolderSelected();
}

QVector<short> NxContextPhoto::checkWarnings(NxKeyboard::NxKey key, bool flag)
{
    Q_UNUSED(key)
    Q_UNUSED(flag)
    m_warnings.clear();
    NxPhotoSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == PHOTO_SUBMODE_FILES && !m_selectedSet.isNull() &&
        m_selectedSet->getError() != NxCamp::CampaignNoError)
        addWarning(WARNING_DATA_LOST);
    return m_warnings;
}

void NxContextPhoto::receiveNewAcquisitionEvent(Nx::NxEvent* event)
{
    if (event == nullptr)
        return;
    if (event->first() == PHOTO_NEW_DIRECTORY)
        m_reader->onNewDirDiscover(event->name());
    else if (event->first() == PHOTO_FILE_CLOSED)
        m_reader->onNewFileDiscover(event->name());
}

void NxContextPhoto::updateWarning()
{
    checkWarnings(NxKeyboard::NxKey(0), false);
    emit newMenuButtons();
}

void NxContextPhoto::fromViewErrorLoadFile(QString path)
{
    Q_UNUSED(path)
    if (!m_selectedSet.isNull())
        m_selectedSet->setError(NxCamp::CampaignFileError);
    updateWarning();
}

void NxContextPhoto::changePage(bool next)
{
    if (next)
        m_page = m_page >= m_pages ? 1 : m_page + 1;
    else
        m_page = m_page <= 1 ? m_pages : m_page - 1;
    m_row = 1;
    m_column = 1;
    updateRecordList(true);
}

void NxContextPhoto::nextPicture(int step)
{
    const int count = m_selectedSet.isNull() ? 0 : m_selectedSet->count();
    if (count <= 0)
        return;
    int file = static_cast<int>(m_selectedFile) - 1 + step;
    file %= count;
    if (file < 0)
        file += count;
    m_selectedFile = static_cast<uint8_t>(file + 1);
}

void NxContextPhoto::manageUpKeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode))
        return;
    if (subMode == PHOTO_SUBMODE_FOLDERS) {
        setCurrentFolder(-1);
    } else if (subMode == PHOTO_SUBMODE_FILES && !m_editionMode) {
        nextPicture(-1);
        emit newFileSelected();
    }
}

void NxContextPhoto::manageDownKeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode))
        return;
    if (subMode == PHOTO_SUBMODE_FOLDERS) {
        setCurrentFolder(+1);
    } else if (subMode == PHOTO_SUBMODE_FILES && !m_editionMode) {
        nextPicture(+1);
        emit newFileSelected();
    }
}

void NxContextPhoto::manageLeftKeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == PHOTO_SUBMODE_FOLDERS && m_column == 2)
        setCurrentFolder(-ROWS);
}

void NxContextPhoto::manageRightKeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == PHOTO_SUBMODE_FOLDERS && m_column == 1 &&
        m_row + 5 < m_recordList.size())
        setCurrentFolder(+ROWS);
}

void NxContextPhoto::manageMenu1KeyPressed()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == PHOTO_SUBMODE_FOLDERS && m_pages > 1)
        emit newMenuButtonHighlighting(PHOTO_KEY_PREVIOUS, true);
}

void NxContextPhoto::manageMenu1KeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode) || subMode != PHOTO_SUBMODE_FOLDERS || m_pages <= 1)
        return;
    changePage(false);
    emit newMenuButtonHighlighting(PHOTO_KEY_PREVIOUS, false);
}

void NxContextPhoto::manageMenu2KeyPressed()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == PHOTO_SUBMODE_FOLDERS && m_pages > 1)
        emit newMenuButtonHighlighting(PHOTO_KEY_NEXT, true);
}

void NxContextPhoto::manageMenu2KeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode) || subMode != PHOTO_SUBMODE_FOLDERS || m_pages <= 1)
        return;
    changePage(true);
    emit newMenuButtonHighlighting(PHOTO_KEY_NEXT, false);
}

void NxContextPhoto::manageMenu7KeyPressed()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == PHOTO_SUBMODE_FILES && m_editionMode)
        emit newMenuButtonHighlighting(PHOTO_KEY_NEXT_PICTURE, true);
}

void NxContextPhoto::manageMenu7KeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode) || subMode != PHOTO_SUBMODE_FILES || !m_editionMode)
        return;
    if (m_deleteMode) {
        emit newMenuButtonHighlighting(PHOTO_KEY_DELETE, false);
        m_deleteMode = false;
        emit deleteMode(false);
    } else {
        nextPicture(+1);
        emit newPhotoSelected();
    }
    emit newMenuButtonHighlighting(PHOTO_KEY_NEXT_PICTURE, false);
}

void NxContextPhoto::manageMenu8KeyPressed()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (currentSubMode(&subMode) && subMode == PHOTO_SUBMODE_FILES && m_editionMode)
        emit newMenuButtonHighlighting(PHOTO_KEY_DELETE, true);
}

void NxContextPhoto::manageMenu8KeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode) || subMode != PHOTO_SUBMODE_FILES || !m_editionMode)
        return;
    emit newMenuButtonHighlighting(PHOTO_KEY_DELETE, false);
    m_deleteMode = !m_deleteMode;
    emit deleteMode(m_deleteMode);
}

void NxContextPhoto::manageEnterKeyPressed()
{
    emit enterKeySelected(true, false);
}

void NxContextPhoto::manageEnterKeyReleased()
{
    emit enterKeySelected(false, false);
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode))
        return;
    if (subMode == PHOTO_SUBMODE_FOLDERS) {
        openViewer();
        return;
    }
    if (subMode != PHOTO_SUBMODE_FILES)
        return;
    if (!m_editionMode) {
        if (m_selectedSet.isNull() || m_selectedSet->count() == 0)
            return;
        emit newPhotoSelected();
        m_editionMode = true;
        emit editionModeSelected(true, false);
        emit deleteMode(false);
        return;
    }
    if (m_deleteMode) {
        deletePicture();
        return;
    }
    emit editionModeSelected(true, false);
    emit deleteMode(false);
}

void NxContextPhoto::manageBackKeyPressed()
{
    emit backKeySelected(true, false);
}

void NxContextPhoto::manageBackKeyReleased()
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode) || subMode != PHOTO_SUBMODE_FILES)
        return;
    if (!m_editionMode) {
        returnToFolders();
        return;
    }
    if (m_deleteMode) {
        emit newMenuButtonHighlighting(PHOTO_KEY_DELETE, false);
        m_deleteMode = false;
        emit deleteMode(false);
        return;
    }
    m_editionMode = false;
    emit editionModeSelected(false, false);
}

void NxContextPhoto::manageObjectPressed(uint8_t row, uint8_t column)
{
    NxPhotoSubMode subMode = defaultSubMode;
    if (!currentSubMode(&subMode))
        return;
    if (subMode == PHOTO_SUBMODE_FOLDERS) {
        if (row == m_row && column == m_column)
            return;
        if (row < 1 || row > ROWS || column < 1 || column > 2)
            return;
        // A touch on an empty cell of the page selects nothing.
        const int position = (column - 1) * ROWS + (row - 1);
        if (position >= m_recordList.size())
            return;
        m_row = row;
        m_column = column;
        setCurrentFolder(0);
        return;
    }
    if (subMode == PHOTO_SUBMODE_FILES && row != m_selectedFile) {
        m_selectedFile = row;
        emit newFileSelected();
    }
}

void NxContextPhoto::openViewer()
{
    // Without a set there is nothing to view.
    if (m_selectedSet.isNull() || m_contextMgr == nullptr)
        return;
    m_contextMgr->appendToHistory(this, QVariant::fromValue(PHOTO_SUBMODE_FILES), 0, false);
    m_subMode = PHOTO_SUBMODE_FILES;
    checkWarnings(NxKeyboard::NxKey(0), false);
    m_selectedFile = 1;
    m_contextMgr->sendNewDisplay();
    emit newFileSelected();
}

void NxContextPhoto::returnToFolders()
{
    if (m_contextMgr == nullptr)
        return;
    m_contextMgr->appendToHistory(this, QVariant::fromValue(PHOTO_SUBMODE_FOLDERS), 0, false);
    m_subMode = PHOTO_SUBMODE_FOLDERS;
    checkWarnings(NxKeyboard::NxKey(0), false);
    m_contextMgr->sendNewDisplay();
    startCampaignScan(false);
}

bool NxContextPhoto::isDeletablePicture(QString const& path) const
{
    if (!path.endsWith(QLatin1String(".png")))
        return false;
    const QString host = NxPlatform::hostPath(path);
    struct stat st {};
    if (::lstat(host.toUtf8().constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Resolved on both sides, so that no link in the folders leads outside.
    const QString folder = QFileInfo(NxPlatform::hostPath(m_parser->rootDir() + photoFolder())).canonicalFilePath();
    const QString file = QFileInfo(host).canonicalFilePath();
    return !folder.isEmpty() && !file.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

void NxContextPhoto::deletePicture()
{
    if (!m_selectedSet.isNull() && m_selectedFile >= 1 && m_selectedFile <= m_selectedSet->count()) {
        const int index = m_selectedFile - 1;
        const QString path = (*m_selectedSet)[index];
        if (isDeletablePicture(path)) {
            // The picture only: its set's companions stay.
            m_reader->startRemoving(path);
            m_selectedSet->removePngFilePath(index);
            m_selectedFile = 1;
            if (m_selectedSet->getError() != NxCamp::CampaignNoError) {
                m_selectedSet->setError(NxCamp::CampaignNoError);
                updateWarning();
            }
        } else {
            NX_WARN(m_logger, "deletion of {} refused: not a picture file of the photo folder", path);
        }
    }
    m_deleteMode = false;
    emit newMenuButtonHighlighting(PHOTO_KEY_DELETE, false);
    m_editionMode = false;
    emit editionModeSelected(false, false);
    emit deleteMode(false);
}

} // namespace NxCtx
