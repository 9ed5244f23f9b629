#include "Context/Screen/nxphotokey.h"

#include "Common/nxlog.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "SystemLog/nxsystemloglib.h"

#include <QTimer>

namespace NxCtx {

namespace {
constexpr int PHOTO_HOLD_MS = 2000;
constexpr int PHOTO_ERROR_MS = 2000;
} // namespace

NxPhotoKey::NxPhotoKey(NxContextMgr& manager)
    : m_manager(manager), m_logger(NX_LOGGER("NxPhotoKey")), m_timer(new QTimer(&manager))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setInterval(PHOTO_HOLD_MS);
    QObject::connect(m_timer, &QTimer::timeout, &m_manager, &NxContextMgr::snapshotRequest);
}

bool NxPhotoKey::request()
{
    if (m_state != 1)
        return false;
    NxContextDevice* device = m_manager.contextDevice();
    const bool usable = device != nullptr && device->sdcardIsMounted() && !device->sdcardIsWriteProtected();
    NxScreenshotManager* screenshots = m_manager.screenshotManager();
    if (usable && screenshots != nullptr) {
        m_state = 2;
        emit m_manager.photoBtnState(PHOTO_BTN_SAVING);
        if (m_manager.m_keyboard != nullptr)
            m_manager.m_keyboard->release();
        screenshots->formatAndSavePngFiles();
        return true;
    }
    m_state = 0;
    emit m_manager.photoBtnState(PHOTO_BTN_ERROR);
    static const char* const noCard = "Snapshot ERROR: No SDCARD or SDCARD write protected";
    NX_ERROR(m_logger, "{}", noCard);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, noCard);
    NxContextMgr* manager = &m_manager;
    QTimer::singleShot(PHOTO_ERROR_MS, Qt::CoarseTimer, manager,
                       [manager] { emit manager->photoBtnState(PHOTO_BTN_IDLE); });
    showHeld();
    return false;
}

void NxPhotoKey::ending()
{
    emit m_manager.photoBtnState(PHOTO_BTN_IDLE);
    emit m_manager.buttonSelectedInHomeView(HOME_BUTTON_PHOTO, false);
    if (m_state != 0) {
        if (m_manager.m_keyboard != nullptr)
            m_manager.m_keyboard->grab();
        m_state = 0;
    }
    showHeld();
}

bool NxPhotoKey::hold(NxMessages const& message)
{
    if (m_state == 0)
        return false;
    m_held.append(message);
    return true;
}

void NxPhotoKey::showHeld()
{
    const QList<NxMessages> held = m_held;
    m_held.clear();
    for (NxMessages const& message : held)
        m_manager.setNewMessage(message);
}

void NxPhotoKey::pressed()
{
    NxContext* under = m_manager.contextUnderMessage();
    if (m_manager.messagesCurrent()) {
        if (under != nullptr && under->type() == CONTEXT_PHOTO)
            m_manager.contextMessages()->simulateKeyPressed();
        return;
    }
    NxContextPhoto* photo = m_manager.contextPhoto();
    if (m_manager.currentContext() == photo && photo->editionMode())
        return;
    emit m_manager.buttonSelectedInHomeView(HOME_BUTTON_PHOTO, true);
    if (m_state != 0)
        return;
    emit m_manager.photoBtnState(PHOTO_BTN_PRESSED);
    m_state = 1;
    m_timer->start();
}

void NxPhotoKey::released()
{
    NxContextPhoto* photo = m_manager.contextPhoto();
    if (m_manager.currentContext() == photo) {
        ending();
        return;
    }
    if (m_manager.messagesCurrent()) {
        NxContext* under = m_manager.contextUnderMessage();
        if (under != nullptr && under->type() == CONTEXT_PHOTO)
            m_manager.contextMessages()->simulateKeyReleased();
        ending();
        return;
    }
    if (m_state != 1)
        return;
    // Released before the snapshot: the photo browser opens instead.
    m_timer->stop();
    ending();
    photo->setSubMode(NxContextPhoto::defaultSubMode);
    photo->init();
    m_manager.switchDisplayContext(photo, QVariant::fromValue(NxContextPhoto::defaultSubMode), 0, true);
}

void NxPhotoKey::headerPressed()
{
    emit m_manager.buttonSelectedInHomeView(HOME_BUTTON_PHOTO, true);
    if (m_manager.messagesCurrent()) {
        m_manager.contextMessages()->simulateKeyPressed();
        return;
    }
    if (m_state == 0) {
        m_state = 1;
        emit m_manager.photoBtnState(PHOTO_BTN_PRESSED);
    }
}

void NxPhotoKey::headerReleased()
{
    emit m_manager.buttonSelectedInHomeView(HOME_BUTTON_PHOTO, false);
    if (m_manager.currentContext() == m_manager.contextPhoto())
        return;
    if (m_manager.messagesCurrent()) {
        m_manager.contextMessages()->simulateKeyReleased();
        return;
    }
    if (!request() && m_manager.m_keyboard != nullptr)
        m_manager.m_keyboard->grab();
}

} // namespace NxCtx
