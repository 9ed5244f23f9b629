#pragma once

#include "Acquisition/nxstatusrec.h"
#include "Common/nxevent.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace Nx {
class NxAdvancedTimeSpec;
}
namespace NxSerializer {
class NxObjectSerializer;
}
namespace NxWriterReaderStorage {
class NxContainerStorage;
class NxWriter;
class NxWriterJson;
} // namespace NxWriterReaderStorage

class QObject;

namespace NxAcquisition {

// What the campaign processors share: their events to the recording controllers, the
// mapping of storage failures, the campaign folder's name and the state documents.
namespace NxRecordingCampaign {

// Posts an event to the receiver (ownership passes to Qt); nothing without a receiver.
void postEvent(QObject* receiver, QString const& name, Nx::NxMode mode, Nx::NxSubMode subMode, int code,
               Nx::NxTimeSpec const& time = Nx::NxTimeSpec());

// The error a failed storage request stands for; ErrorNone for the codes nothing acts on.
// An open, write or close the card had no room for, or any failure once the campaign has
// met a full card (`kept`), is ErrorMemoryFull: the campaign stops as full.
NxErrorAcq errorOfStorage(NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false,
                          NxErrorAcq kept = ErrorNone);

// An error of one of the campaign's files: its path leaves the pending set and the code is kept.
inline bool isFileError(NxErrorAcq code)
{
    return (code <= ErrorDirectory && code >= ErrorRemove) || code == ErrorMemoryFull;
}

// What one file takes of the card at least: an allocation unit (up to 64 KiB on a large FAT
// card).
constexpr uint64_t ALLOCATION_UNIT = 65536;

// What `bytes` written as one file take of the card at most.
constexpr uint64_t onCard(uint64_t bytes)
{
    return bytes + ALLOCATION_UNIT;
}

// The room a campaign holds on the card for its stop documents, each the size of its start
// counterpart (`stateSize`, thrice for the worst escapes) plus `extra` bytes: each document
// takes at least one allocation unit of the card, and other files may take a little of the
// room set free.
constexpr uint64_t stopReservationSize(uint64_t stateSize, int documents, uint64_t extra = 0)
{
    return 3 * stateSize + extra + uint64_t(documents) * ALLOCATION_UNIT;
}

// The size of the document `serializer` gives, as a campaign's document writer builds it;
// on the caller's thread (the serializers of the live configuration take its lock).
uint64_t documentSize(NxSerializer::NxObjectSerializer const& serializer);
// The size of a marker ("<kind>.icp", "<campaign>.icp") as its writer builds it.
uint64_t markerSize();

// Removes the reservations a cut left under a medium's root ("<mount>/<model>"), those of
// a monitoring session's campaigns included, and answers how many entries went: in each
// campaign folder (named as the instrument names one) "<name>_stop.<ext>.tmp" of the
// campaign's own name (the one its documents bear, and one a campaign can be given), in each
// kind folder the rooms waiting for their campaign folder, "<campaign
// folder>_start.<ext>.tmp" and "<campaign folder>_stop.<ext>.tmp", each kind with the
// extensions of its own documents; and a session folder left in its standby, holding nothing
// but its recordings' kind folders and their markers. Regular files only: a link of such a
// name stays, and no link is followed. For a medium no campaign writes on: a reservation is
// given its final name at a stop, or removed, and is nothing after a cut.
int removeLeftReservations(QString const& root);

// The room a campaign holds from its start acceptance waits in its kind folder, under its
// campaign folder's name ("<kind>/<campaign><suffix>"), until the campaign records.
QString waitingRoom(QString const& campaignFolder, QString const& suffix);

// Removes what a cut left in a kind folder of the rooms of its campaigns
// ("<campaign folder>_start.<ext>.tmp", "<campaign folder>_stop.<ext>.tmp", regular files
// only), before a campaign of that kind takes its own.
void removeWaitingRooms(QString const& kindFolder, QString const& extension);

// Start documents about to be written in the room their campaign held on the card (`held`):
// the free-space rule, which counts the card's other reservations (a running trend's) against
// them, is not theirs, as it is not the stop documents'. Without the room they follow it.
void inHeldRoom(std::initializer_list<NxWriterReaderStorage::NxContainerStorage*> documents, bool held);

// Kind folder + the programmed start's text (no sub-second separator, configured zone) + "/".
QString campaignFolder(QString const& kindFolder, Nx::NxAdvancedTimeSpec start);

// A start or stop state document, written whole so that a cut leaves no partial file.
void writeStateDocument(NxWriterReaderStorage::NxWriterJson& writer, NxSerializer::NxObjectSerializer const& serializer,
                        QString const& path, QObject* requester = nullptr);

// The start documents of a campaign on their way to the medium. Its records wait until
// every one has been written (or has failed): a cut never leaves records on the card
// that the reader cannot place for want of the campaign's documents.
class StartDocuments {
public:
    // A document whose write is queued.
    void expect(QString const& path)
    {
        m_paths.insert(path);
        m_queued = true;
    }
    // Its write ended, whichever way: true when it was the last one awaited.
    bool ended(QString const& path) { return m_paths.remove(path) && m_paths.isEmpty() && !m_session; }
    // The records of a campaign inside a monitoring session also wait for the session's own
    // documents, without which the session is not listed.
    void awaitSession() { m_session = true; }
    // The session's documents are written, or the session has ended: true when nothing else
    // was awaited.
    bool sessionEnded()
    {
        const bool awaited = m_session;
        m_session = false;
        return awaited && m_queued && m_paths.isEmpty();
    }
    // The campaign's own documents on their way.
    bool pending() const { return !m_paths.isEmpty(); }
    // Its own documents or the session's awaited.
    bool awaited() const { return !m_paths.isEmpty() || m_session; }
    void clear()
    {
        m_paths.clear();
        m_queued = false;
        m_session = false;
    }

private:
    QSet<QString> m_paths;
    bool m_queued = false;
    bool m_session = false;
};

// A campaign's stop documents and the room held for them. The reservation is made with the
// start documents; once the campaign's last data file is closed it is removed, and the stop
// documents are written in the room it gave back once the removal has ended.
class StopDocuments {
public:
    using Closed = std::function<void(QString)>;
    using Failed = std::function<void(QString, NxWriterReaderStorage::NxStorageMsgValue, bool)>;
    // The reservation's own writer, wired to its campaign: a close goes to `closed`, the end of
    // the removal, whichever way, lets the stop go on through `removed` (the documents are
    // tried all the same), any other failure goes to `failed`.
    void attach(NxWriterReaderStorage::NxWriter* writer, QObject* campaign, Closed closed,
                std::function<void()> removed, Failed failed);
    // Holds `bytes` at `path` (the campaign's pending set takes the path, its close ends it);
    // the opening asks the free-space rule unless `checkSpace` is false.
    void reserve(QString const& path, uint64_t bytes, bool checkSpace = true);
    // The reservation was made on the card: its room is the campaign's.
    bool held() const { return m_held; }
    // Whether the stop documents are to be written: not after an error, nor for a campaign
    // stopped before it started.
    void setDue(bool due) { m_due = due; }
    // The reservation's removal has ended.
    void removed() { m_removing = false; }
    // The room is held, or its removal is on its way: what it is for waits.
    bool holding() const { return m_reserved || m_removing; }
    // The reservation, once closed, given another name on the same medium; false when it
    // stays where it is.
    bool moveTo(QString const& path);
    // Once every data file is closed: asks the reservation's removal, then, once it has ended,
    // writes the documents through `write`. True when the stop waits for nothing more of it.
    bool advance(std::function<void()> const& write);
    // A new campaign.
    void clear()
    {
        m_reserved = m_removing = m_due = m_held = false;
        m_path.clear();
    }

private:
    NxWriterReaderStorage::NxWriter* m_writer = nullptr;
    QString m_path;
    bool m_reserved = false;
    bool m_removing = false;
    bool m_due = false;
    bool m_held = false;
};

// The room a campaign holds on the card from its start's acceptance for its start documents
// and their stop reservations, in its kind folder under its campaign folder's name, until its
// first record gives it back: a card another file fills meanwhile still takes what lists the
// campaign. Its gate is the stop documents'.
class StartRoom : public StopDocuments {
public:
    // The room of `campaignFolder` ("<kind folder>/<start>/"), for documents of `extension`:
    // what a cut left of the kind's rooms of that extension is given back first.
    void name(QString const& kindFolder, QString const& campaignFolder, QString const& extension);
    QString const& path() const { return m_room; }
    // Holds `bytes` at the room's name, the free-space rule asked.
    void hold(uint64_t bytes) { reserve(m_room, bytes); }

private:
    QString m_room;
};

} // namespace NxRecordingCampaign
} // namespace NxAcquisition
