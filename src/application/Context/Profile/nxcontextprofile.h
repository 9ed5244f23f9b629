#pragma once

#include "Configuration/Sections/nxrefusedalarmslots.h"
#include "Configuration/nxprofileid.h"
#include "Context/nxcontext.h"
#include "WriterReaderStorage/Reader/nxreaderjson.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTimer>

#include <log4cplus/logger.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace NxConf {
class NxConfSsi;
}

namespace NxCtx {

class NxProfileAutosave;

// Documents of the user partition; the folders and the current-user link belong to the
// board manager, the documents inside them to this context.
inline constexpr const char* pc_g_filenameProfile1 = "/tmp/User_part/user1_profile/Profile.up";
inline constexpr const char* pc_g_filenameProfile2 = "/tmp/User_part/user2_profile/Profile.up";
inline constexpr const char* pc_g_filenameProfile3 = "/tmp/User_part/user3_profile/Profile.up";
inline constexpr const char* pc_g_filenameDefaultProfile = "/tmp/User_part/default_user_profile/Profile.up";
inline constexpr const char* pc_g_filenameProfileSsi = "/tmp/User_part/Profile.ssi";

// Keeps the live configuration in step with the three users' profile documents: loads the
// current user's at start-up, saves and loads on a switch, swaps a monitoring profile in
// and out, and records the profile names in the identity document. It has no screen.
// GUI thread only; the state machines' lock is always taken before the configuration's.
class NxContextProfile : public NxContext {
    Q_OBJECT
public:
    enum Result : int {
        RESULT_OK = 0,
        // A profile operation runs, or a user document could not be opened or written.
        RESULT_BUSY_OR_FILE = 5,
        // Unknown user, or the reset copy failed.
        RESULT_UNKNOWN_PROFILE = 6,
        RESULT_BUS_UNREACHABLE = 7,
        RESULT_BUS_REFUSED = 9,
        RESULT_MONITOR_NOT_FOUND = 10,
        RESULT_SSI_BAD = 13
    };
    static constexpr NxView::NxDisp::NxDisplayId DISPLAY_ID = NxView::NxDisp::DISPLAY_NONE;

    explicit NxContextProfile(NxContextMgr* manager);
    ~NxContextProfile() override;

    // Loads the current user's document; endLoadProfile tells when it is over.
    void activate() override;
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return DISPLAY_ID; }
    NxContextId type() override { return CONTEXT_PROFILE; }
    // Switches and renames are followed from here on.
    void connectConfigSignals();

    // Writes the default profile document from the live configuration when it is not a
    // regular file. Always answers 1. The caller must not hold the configuration lock.
    static int checkDefaultProfile();
    // Reconciles the identity document with the live configuration and the board
    // identity (which always wins), rewriting the document when it is missing, bad or
    // different. False only when it could not be rewritten.
    static bool checkSsiProfile(NxConf::NxConfSsi* identity);
    // The folder of a user's document (host path), made when the user was never selected.
    // Made this way it holds what the default folder holds (its document), so the board
    // manager finds it whole when the user is selected. False when it cannot be made.
    static bool makeUserFolder(QString const& documentHostPath);

    // The instrument path of a user's document; any identifier but 1 and 2 is user 1's.
    static QString profileFile(NxConf::NxProfileId id);

    // 0, or 5 when a profile operation runs or the document could not be written.
    int saveCurrentConfigToProfile(NxConf::NxProfileId id);
    // Into the named file (instrument path), the profile status untouched; 0 or 5.
    int saveCurrentConfigToProfile(QString const& path);
    // 0, 5 or the serializer's result; endLoadProfile is emitted in every case.
    int loadCurrentConfigFromProfile(NxConf::NxProfileId id);
    int switchUserProfile(NxConf::NxProfileId oldId, NxConf::NxProfileId newId);
    // The user's document becomes a copy of the default profile; 0 or 6.
    int resetUserProfile(NxConf::NxProfileId id);
    // Points the board manager's current-user link at the user; 0, 6, 7 or 9.
    int systemSetProfileFolder(NxConf::NxProfileId id);
    // Saves the user's document, then merges the named monitoring profile into the live
    // configuration; 0, 5, 10 or the serializer's result. Its refused alarm slots are told by
    // tellMonitorConfiguration once its session is taken: a start it refuses is told its own
    // reason, not hidden behind them.
    int loadMonitorConfiguration(QString const& name);
    // Tells, once, of the refused alarm slots of the monitoring profile the last load put in.
    void tellMonitorConfiguration();
    // The current user's document again. Its refused slots were told at its load: they are held
    // again, not told again.
    int unloadMonitorConfiguration();
    // Tells of the alarm slots of a loaded profile that the instrument does not take: a line a
    // slot in the system log now, the message screen once what runs now is over. whose names
    // the profile in the log ("the profile of user 1"), shown follows the numbers on the screen.
    void tellRefusedAlarmSlots(NxConf::NxRefusedAlarmSlots const& refused, std::string const& whose,
                               QString const& shown);
    // Queued through the storage thread; 0 or 5.
    int saveUserProfileIdtoSsiFile();
    int loadUserProfileIdfromSsiFile();

    // Command 18 sets the current profile: 26 when the value is refused. Command 22: the
    // current user's settings are now those of the document it points at (documentTaken).
    int execControlPanelRequest(int command, int value, void* pointer) override;
    // The current user's settings replaced by a document (a remote one): the alarm slots it
    // holds that the instrument refuses are held in the user's document and told; those the
    // previous document held are not.
    void documentTaken(QJsonObject const& document);

public slots:
    void slotSwitchProfile(NxConf::NxProfileId newId, NxConf::NxProfileId oldId);
    void sloProfileRenamed(NxConf::NxProfileId id, QString const& name);
    void onSsiFileWriterClose(QString name);
    void onSsiFileError(QString name, NxWriterReaderStorage::NxStorageMsgValue code);
    void onSsiFileReaderClose(QString name);
    void onSsiFileReaderRead(QString name);
    // Any setting changed (connected directly to every section's signals, so called in the
    // thread of the change with the configuration lock held): only asks for an autosave.
    void noteSettingChanged();

signals:
    void endLoadProfile();
    void endSwitchProfile();

public:
    // How long after a confirmed change the user's document is written: the changes of one
    // page or one command meanwhile go into the same write.
    static constexpr int AUTOSAVE_DELAY_MS = 500;

private:
    // loadCurrentConfigFromProfile, telling the refused alarm slots of the document or not.
    int loadUsersDocument(NxConf::NxProfileId id, bool tell);
    int readProfileDocument(NxConf::NxProfileId id);
    // The live configuration as the user's document, with the held slots' texts.
    QJsonObject profileDocument();
    void endSsiOperation();
    void connectAutosave();
    void armAutosave();
    // The live settings of the loaded user, when they differ from what was last written,
    // handed to the autosave thread.
    void autosave();
    // The document's text written unless a newer one for the same path was written meanwhile.
    bool writeProfileDocument(QString const& path, QByteArray const& text, uint64_t generation);
    // The document at that path now holds these bytes (written, read or copied there).
    void noteDocument(QString const& path, QByteArray const& text);

    NxWriterReaderStorage::NxWriterJson m_writer{2, true, false, nullptr};
    NxWriterReaderStorage::NxReaderJson m_reader{2, true, false, nullptr};
    log4cplus::Logger m_logger;
    // The user whose document the live configuration holds (none before the first load).
    NxConf::NxProfileId m_loadedProfile = NxConf::PROFILE_NONE;
    // A monitoring profile's settings are in place of the user's.
    bool m_monitorLoaded = false;

    QTimer m_autosaveTimer;
    std::atomic<bool> m_autosaveAsked{false};
    // The text of the document last written, read or reset (GUI thread): the autosave skips
    // a document whose text it already holds.
    QString m_lastSavedPath;
    QByteArray m_lastSaved;
    // Every save takes the next generation (GUI thread); a document older than the one last
    // written for its path is never written over it.
    uint64_t m_generation = 0;
    std::mutex m_saveMutex;
    std::map<QString, uint64_t> m_writtenGeneration;
    // The newest generation handed over per path (any thread, its own lock): an older one
    // still on its way is given up.
    std::mutex m_askedMutex;
    std::map<QString, uint64_t> m_askedGeneration;
    std::unique_ptr<NxProfileAutosave> m_autosave;
    // GUI thread: the alarm slots of the loaded document that the instrument does not take,
    // kept in the document until changed; those of the last load until they are told.
    NxConf::NxRefusedAlarmSlots m_heldAlarmSlots;
    NxConf::NxRefusedAlarmSlots m_untoldAlarmSlots;
    // Those of the monitoring profile in place, until its session is taken, with its name.
    NxConf::NxRefusedAlarmSlots m_untoldMonitorSlots;
    QString m_untoldMonitorName;
};

} // namespace NxCtx
