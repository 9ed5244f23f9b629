#include "controlpanel/fctmmem.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "controlpanel/header.h"
#include "controlpanel/io.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanel.h"
#include "controlpanel/nxcontrolpanelfile.h"
#include "controlpanel/nxmmempath.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/paramg.h"
#include "controlpanel/params.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include "nxhostpath.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NxControlPanel {

std::string o_g_currentDirectory = "/";

namespace {

const auto mmemLogger = NX_LOGGER("NxControlPanelMmem");

constexpr char MMEM_END[] = "\n\r";

int mmemAnswer(NxTcpSendMessage* sender, std::string const& text)
{
    return sender->putMessage(text.data(), int(text.size()));
}

bool mmemTextFile(std::string const& name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower.find(".txt") != std::string::npos || lower.find(".csv") != std::string::npos;
}

const char* mmemText(char* mass, int index)
{
    const char* text = paramAt(mass, index).value.text;
    return text != nullptr ? text : "";
}

// Both catalogues: the fields, then one entry per file and folder of the listing.
int mmemCatalogue(indic* ind, char* mass, NxTcpSendMessage* sender, bool sizes)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    NxFileSystem::NxFileSystem fs;
    std::string answer = "0,0";
    if (sizes) {
        devinfo info{};
        if (fs.getDeviceInfo(NxFileSystem::SD_CARD, &info) != 0)
            return ERR_DEVICE_SPECIFIC;
        const auto capacity = static_cast<long long>(info.capacity);
        const long long free = fs.getFreeSpace(NxFileSystem::SD_CARD);
        answer = std::to_string(capacity - free) + "," + std::to_string(capacity);
    }
    std::string directory = o_g_currentDirectory;
    if (ind->paramCount >= 1) {
        directory = mmemText(mass, 0);
        if (directory.empty() || directory.back() != '/')
            directory += "/";
    }
    std::string host;
    if (mmemHostPath(directory.c_str(), o_g_currentDirectory, NxMmemLast::Follow, &host) != 0)
        return ERR_FILE_NAME;

    // The sized catalogue holds the recording state it read until its listing is written.
    std::optional<Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::Wrapper> machines;
    if (sizes)
        machines.emplace(Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get());
    const bool busy = machines && machines->get() != nullptr && (*machines)->countingOrRecordingOrProfileInProgress();
    NxControlPanelFileMgnt listing(o_g_syncFileIoWorker);
    if (listing.opendir(QString::fromStdString(host)) != 0)
        return ERR_FILE_NAME;
    while (const NxCpDirEntry* entry = listing.readdir()) {
        const std::string name(entry->d_name);
        const std::string full = host + "/" + name;
        struct stat st {};
        // lstat: a link on the card is neither listed nor followed off it.
        unsigned char type = entry->d_type;
        if (::lstat(full.c_str(), &st) == 0)
            type = S_ISREG(st.st_mode) ? DT_REG : (S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN);
        // A write under way, or left half made, is the instrument's: never a file of the card.
        if (type == DT_REG && isFileNameOK(name.c_str(), nullptr, nullptr) == 0 &&
            !NxFileSystem::NxAtomicFile::isTemporaryName(QByteArray::fromStdString(name))) {
            answer += "," + name + (mmemTextFile(name) ? ",ASC," : ",BIN,");
            answer += sizes ? std::to_string(static_cast<long long>(st.st_size)) : std::string("0");
        } else if (type == DT_DIR && isDirNameOK(name.c_str()) == 0) {
            long long size = 0;
            if (sizes && !busy)
                size = NxFileSystem::NxFileSystem::directorySize(QString::fromStdString(full), 0);
            answer += "," + name + ",DIR," + std::to_string(size);
        }
    }
    listing.closedir();
    if (mmemAnswer(sender, answer) != ERR_NONE)
        return ERR_EXECUTION;
    return mmemAnswer(sender, MMEM_END);
}

// What the memory page refuses to delete while a campaign records is refused here too, for a
// write into it as for a deletion. A question that cannot be asked (the hand-over closed at
// shutdown, no receiver) refuses: nothing says the file is free.
int mmemRecordingRefusal(std::string const& host)
{
    NxCtx::NxCpDeletionCheck check;
    check.path = QString::fromStdString(NxPlatform::instrumentPath(host));
    semV_controlPanel(po_g_contextMgr, NxCpRequest(NxCtx::CP_DELETION_CHECK, -1, &check));
    if (!check.answered) {
        NX_WARN(mmemLogger, "{} left alone: whether a recording uses it cannot be asked", check.path.toStdString());
        return ERR_EXECUTION;
    }
    if (check.refused) {
        NX_INFO(mmemLogger, "{} left alone: a recording uses it", check.path.toStdString());
        return ERR_SETTINGS_CONFLICT;
    }
    return ERR_NONE;
}

} // namespace

int isFileNameOK(char const* name, char* base, char* extension)
{
    if (name == nullptr)
        return ERR_FILE_NAME;
    const std::string whole(name);
    const size_t slash = whole.rfind('/');
    const std::string last = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (last.size() > size_t(MMEM_NAME_MAX) || dot == std::string::npos || dot + 1 == last.size() ||
        last.find(':') != std::string::npos || (!whole.empty() && whole.back() == '~'))
        return ERR_FILE_NAME;
    if (base != nullptr)
        std::snprintf(base, MMEM_NAME_MAX + 1, "%s", last.substr(0, dot).c_str());
    if (extension != nullptr)
        std::snprintf(extension, MMEM_NAME_MAX + 1, "%s", last.substr(dot + 1).c_str());
    return ERR_NONE;
}

int isDirNameOK(char const* name)
{
    if (name == nullptr)
        return ERR_FILE_NAME;
    const std::string text(name);
    if (text.size() > size_t(MMEM_NAME_MAX) || text.find(':') != std::string::npos || text == "." || text == "..")
        return ERR_FILE_NAME;
    return ERR_NONE;
}

int file_send(char* path, NxTcpSendMessage* sender)
{
    struct stat st {};
    if (path == nullptr || ::lstat(path, &st) != 0)
        return ERR_FILE_NAME_NOT_FOUND;
    if (S_ISLNK(st.st_mode))
        return ERR_FILE_NAME;
    // Never blocks on a FIFO, never goes through a link put there meanwhile.
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? ERR_FILE_NAME : ERR_EXECUTION;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT_MAX) {
        ::close(fd);
        return ERR_EXECUTION;
    }
    const int size = static_cast<int>(st.st_size);
    // Where the channel allows it, each piece goes to the peer as it is read: a large file is
    // never copied whole into the answer first.
    // What will follow: the block's header, the file and the end of the answer.
    const long long announced = 2 + static_cast<long long>(std::to_string(size).size()) + size +
                                static_cast<long long>(sizeof(MMEM_END) - 1);
    const bool direct = sender->beginDirectAnswer(announced);
    int rc = sender->entete_INT(3, size);
    std::vector<char> piece(size_t(std::min(size, MMEM_PIECE)) + 1);
    int sent = 0;
    while (rc == ERR_NONE && sent < size) {
        // The channel's own thread may send what is left of the file, the interpreter going on.
        if (direct && sender->putFileRest(fd, size - sent))
            break;
        const int count = std::min(size - sent, MMEM_PIECE);
        const ssize_t n = ::read(fd, piece.data(), size_t(count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The file shrank: the block still holds what its header announced.
            NX_WARN(mmemLogger, "{} ended {} bytes early: zero bytes sent instead", path, size - sent);
            std::fill(piece.begin(), piece.end(), '\0');
            while (rc == ERR_NONE && sent < size) {
                const int pad = std::min(size - sent, MMEM_PIECE);
                rc = sender->putMessage(piece.data(), pad);
                sent += pad;
            }
            break;
        }
        rc = sender->putMessage(piece.data(), int(n));
        sent += int(n);
    }
    ::close(fd);
    if (rc == ERR_NONE)
        rc = mmemAnswer(sender, MMEM_END);
    if (direct)
        sender->endDirectAnswer();
    return rc != ERR_NONE ? ERR_EXECUTION : ERR_NONE;
}

// A name of the instrument's temporaries: a write of its own under way, or what one left half
// made for the next start to sweep. No catalogue lists it, so no client reads or removes it. A
// folder is never one: the catalogues list it, whatever its name.
bool mmemInstrumentsOwn(char const* path)
{
    const char* slash = std::strrchr(path, '/');
    struct stat st {};
    return NxFileSystem::NxAtomicFile::isTemporaryName(QByteArray(slash != nullptr ? slash + 1 : path)) &&
           !(::lstat(path, &st) == 0 && S_ISDIR(st.st_mode));
}

int file_receive(char* path, int length)
{
    if (path == nullptr)
        return ERR_FILE_NAME;
    // Only a regular file, or none, is replaced; a link in its place is never followed.
    struct stat st {};
    if (::lstat(path, &st) == 0 && !S_ISREG(st.st_mode))
        return ERR_FILE_NAME;
    // A name of the instrument's temporaries is its own: the next start would sweep the file.
    if (mmemInstrumentsOwn(path))
        return ERR_FILE_NAME;
    // The pieces go to a file beside the target, which takes its place once the block's last
    // byte has arrived: a client that leaves part-way leaves the old file as it was.
    const QString target = QString::fromLocal8Bit(path);
    QString temporary;
    const int fd = NxFileSystem::NxAtomicFile::create(target, &temporary);
    if (fd < 0)
        return ERR_FILE_NAME;
    std::vector<char> piece(static_cast<size_t>(MMEM_PIECE));
    int remaining = std::max(length, 0);
    int rc = ERR_NONE;
    while (rc == ERR_NONE && remaining > 0) {
        const int count = std::min(remaining, MMEM_PIECE);
        int read = 0;
        const int got = getParameterValue(3, piece.data(), count, &read, 0);
        const int arrived = std::clamp(read, 0, count);
        if (got != ERR_NONE || arrived != count) {
            // Cut: its client left, or was dropped, or the instrument stops.
            NX_WARN(mmemLogger, "{} left as it was: its upload was cut after {} of {} bytes", path,
                    std::max(length, 0) - remaining + std::max(arrived, 0), std::max(length, 0));
            rc = ERR_EXECUTION;
            break;
        }
        if (!NxFileSystem::NxAtomicFile::writeAll(fd, QByteArray::fromRawData(piece.data(), arrived))) {
            NX_WARN(mmemLogger, "{} not written: {}", path, std::strerror(errno));
            rc = ERR_EXECUTION;
        }
        remaining -= count;
    }
    if (rc != ERR_NONE) {
        NxFileSystem::NxAtomicFile::discard(fd, temporary);
        return rc;
    }
    // Its syncs are given up when the instrument stops, whatever the medium's speed: the old
    // file is then left as it was, and what the card still holds of the new one goes.
    if (!NxFileSystem::NxAtomicFile::commit(fd, temporary, target, NxFileSystem::NxAtomicFile::KEEP_OR_CREATED_MODE,
                                            &charactersClosed)) {
        if (errno == ECANCELED)
            NX_WARN(mmemLogger, "{}: its upload given up, the instrument stops before the card holds it", path);
        else
            NX_WARN(mmemLogger, "{} not replaced: {}", path, std::strerror(errno));
        return ERR_EXECUTION;
    }
    return ERR_NONE;
}

int MmemCdir(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->query) {
        if (ind->paramCount != 0)
            return ERR_MISSING_PARAMETER;
        return mmemAnswer(sender, o_g_currentDirectory + MMEM_END) == ERR_NONE ? ERR_NONE : ERR_EXECUTION;
    }
    if (ind->paramCount == 0) {
        o_g_currentDirectory = "/";
        return ERR_NONE;
    }
    if (ind->paramCount > 1)
        return ERR_MISSING_PARAMETER;
    const std::string given = mmemText(mass, 0);
    std::string directory = !given.empty() && given[0] == '/' ? given : o_g_currentDirectory + given;
    if (directory.empty() || directory.back() != '/')
        directory += "/";
    std::string checked;
    if (!mmemCardPath(directory.c_str(), "/", &checked))
        return ERR_FILE_NAME;
    o_g_currentDirectory = directory;
    return ERR_NONE;
}

int MmemData(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != (ind->query ? 1 : 2))
        return ERR_MISSING_PARAMETER;
    const char* name = mmemText(mass, 0);
    if (isFileNameOK(name, nullptr, nullptr) != 0)
        return ERR_FILE_NAME;
    std::string host;
    if (mmemHostPath(name, o_g_currentDirectory, NxMmemLast::NoFollow, &host) != 0)
        return ERR_FILE_NAME;
    if (ind->query)
        return mmemInstrumentsOwn(host.c_str()) ? ERR_FILE_NAME_NOT_FOUND : file_send(host.data(), sender);
    // A refused upload's bytes are the interpreter's to discard.
    if (const int refusal = mmemRecordingRefusal(host); refusal != ERR_NONE)
        return refusal;
    return file_receive(host.data(), paramAt(mass, 1).value.integer);
}

int MmemDel(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount < 1)
        return ERR_MISSING_PARAMETER;
    std::string host;
    if (mmemHostPath(mmemText(mass, 0), o_g_currentDirectory, NxMmemLast::NoFollow, &host) != 0)
        return ERR_FILE_NAME;
    // The card itself is never removed.
    if (host == NxPlatform::hostPath(std::string(MMEM_CARD_ROOT)) || mmemInstrumentsOwn(host.c_str()))
        return ERR_FILE_NAME_NOT_FOUND;
    if (const int refusal = mmemRecordingRefusal(host); refusal != ERR_NONE)
        return refusal;
    NxControlPanelFileMgnt deleter(o_g_syncFileIoWorker);
    return deleter.remove(host.c_str()) == 0 ? ERR_NONE : ERR_FILE_NAME_NOT_FOUND;
}

int MmemCat(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    return mmemCatalogue(ind, mass, sender, true);
}

int MmemCatNo(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    return mmemCatalogue(ind, mass, sender, false);
}

int MmemStat(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != 1)
        return ERR_MISSING_PARAMETER;
    const auto device = paramAt(mass, 0).value.integer == 1 ? NxFileSystem::USB_KEY : NxFileSystem::SD_CARD;
    NxFileSystem::NxFileSystem fs;
    devinfo info{};
    std::string answer = "0,0,0";
    if (fs.getDeviceInfo(device, &info) == 0 && info.capacity != 0) {
        const long long free = std::max<long long>(fs.getTotalFreeSpace(device), 0);
        answer = "1," + std::to_string(free) + "," + std::to_string(static_cast<long long>(info.capacity));
    }
    return mmemAnswer(sender, answer + MMEM_END) == ERR_NONE ? ERR_NONE : ERR_EXECUTION;
}

} // namespace NxControlPanel
