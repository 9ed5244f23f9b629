#include "controlpanel/fctcontstate.h"

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfigpool.h"
#include "Context/Services/nxcontrolpanelcommand.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "controlpanel/fctmmem.h"
#include "controlpanel/header.h"
#include "controlpanel/memdat.h"
#include "controlpanel/nxcontrolpanelfile.h"
#include "controlpanel/nxtcpsendmessage.h"
#include "controlpanel/params.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QFileInfo>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>

#include <sys/stat.h>

namespace NxControlPanel {

namespace {

using StateMachines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using StateAccessor = NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*)();

// Mnemonic indices of the state commands.
constexpr int STATE_QUICKSTART = 2;
constexpr int STATE_RESET = 3;
constexpr char STATE_PROFILE_EXTENSION[] = ".mup";

int stateAnswer(NxTcpSendMessage* sender, const char* text)
{
    return sender->putMessage(text, int(std::strlen(text))) == ERR_NONE ? ERR_NONE : ERR_EXECUTION;
}

const char* recordingText(NxCtx::NxRecordingStatus status)
{
    switch (status) {
    case NxCtx::RECORDING_IDLE:
        return "STOP\n\r";
    case NxCtx::RECORDING_STANDBY:
        return "WAIT\n\r";
    case NxCtx::RECORDING_IN_PROGRESS:
        return "RECORDING\n\r";
    case NxCtx::RECORDING_STOPPING:
        return "WAIT STOP\n\r";
    case NxCtx::RECORDING_NOT_READY:
    default:
        return "INIT\n\r";
    }
}

int recordingState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender,
                   NxCtx::NxControlPanelCommand command, StateAccessor accessor)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->query) {
        NxCtx::NxRecordingStatus status = NxCtx::RECORDING_NOT_READY;
        {
            auto machines = StateMachines::get();
            if (machines.get() != nullptr)
                status = (machines.get()->*accessor)()->status();
        }
        return stateAnswer(sender, recordingText(status));
    }
    if (ind->paramCount < 1)
        return ERR_MISSING_PARAMETER;
    const int value = paramAt(mass, 0).value.integer;
    if (value < 0 || value > STATE_QUICKSTART)
        return ERR_ILLEGAL_PARAMETER_VALUE;
    requests->append(NxCpRequest(command, value, nullptr));
    return ERR_NONE;
}

// A profile name: a file name without folder, ending with ".mup" as it is written.
bool profileNameOK(const char* name)
{
    if (name == nullptr || isFileNameOK(name, nullptr, nullptr) != 0 || std::strchr(name, '/') != nullptr)
        return false;
    const size_t n = std::strlen(name);
    const size_t e = sizeof STATE_PROFILE_EXTENSION - 1;
    return n >= e && std::strcmp(name + n - e, STATE_PROFILE_EXTENSION) == 0;
}

std::string profilePath(QString const& folder, const char* name)
{
    return (folder + QLatin1Char('/')).toStdString() + name;
}

// The names of a folder in the order of its directory read; none when it cannot be read. A
// folder on a medium is read by the storage thread; the read-only profiles lie on no medium,
// which the storage thread does not serve, and are read here.
std::vector<std::string> profileFolderNames(QString const& folder)
{
    std::vector<std::string> names;
    if (NxFileSystem::NxFileSystem().getDevice(folder) >= 0) {
        NxControlPanelFileMgnt listing(o_g_syncFileIoWorker);
        if (listing.opendir(folder) == 0) {
            while (const NxCpDirEntry* entry = listing.readdir())
                names.emplace_back(entry->d_name);
        }
        listing.closedir();
        return names;
    }
    DIR* dir = ::opendir(folder.toUtf8().constData());
    if (dir == nullptr)
        return names;
    while (names.size() < NxControlPanelFileWorker::DIR_ENTRIES_MAX) {
        const struct dirent* entry = ::readdir(dir);
        if (entry == nullptr)
            break;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

} // namespace

int ContAlarmState(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s)
{
    return recordingState(i, m, r, s, NxCtx::CP_ALARM, &NxCtx::NxContextStateMachines::alarmState);
}

int ContTrendState(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s)
{
    return recordingState(i, m, r, s, NxCtx::CP_TREND, &NxCtx::NxContextStateMachines::trendState);
}

int ContTransState(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s)
{
    return recordingState(i, m, r, s, NxCtx::CP_TRANSIENT, &NxCtx::NxContextStateMachines::transientState);
}

int ContInrushState(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s)
{
    return recordingState(i, m, r, s, NxCtx::CP_INRUSH, &NxCtx::NxContextStateMachines::inrushState);
}

int ContMonitState(indic* i, char* m, QVector<NxCpRequest>* r, NxTcpSendMessage* s)
{
    return recordingState(i, m, r, s, NxCtx::CP_MONITOR, &NxCtx::NxContextStateMachines::monitorState);
}

int ContEnergyState(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->query) {
        NxCtx::NxCountingStatus status = NxCtx::COUNTING_NOT_READY;
        {
            auto machines = StateMachines::get();
            if (machines.get() != nullptr)
                status = machines->energyState()->status();
        }
        const char* text = status == NxCtx::COUNTING_RUNNING  ? "RECORDING\n\r"
                           : status == NxCtx::COUNTING_PAUSED ? "PAUSE\n\r"
                                                              : "STOP\n\r";
        return stateAnswer(sender, text);
    }
    if (ind->paramCount < 1)
        return ERR_MISSING_PARAMETER;
    const int value = paramAt(mass, 0).value.integer;
    if (value < 0 || value > STATE_RESET || value == STATE_QUICKSTART)
        return ERR_ILLEGAL_PARAMETER_VALUE;
    requests->append(NxCpRequest(NxCtx::CP_ENERGY, value, nullptr));
    return ERR_NONE;
}

int ContMonitSetup(indic* ind, char* mass, QVector<NxCpRequest>* requests, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 1) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount != (ind->query ? 1 : 2))
        return ERR_MISSING_PARAMETER;
    const char* name = paramAt(mass, 0).value.text;
    if (!profileNameOK(name))
        return ERR_FILE_NAME;
    if (!ind->query) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        if (configuration.get() == nullptr)
            return ERR_EXECUTION;
        if (configuration->getNumberOfEditableConfigs() >= NxConf::NxMonitorConfigPool::MAX_EDITABLE_CONFIGS)
            return ERR_OUT_OF_MEMORY;
    }
    const QString editable = NxConf::NxMonitorConfigPool::editableFolder();
    if (!QFileInfo(editable).isDir() && NxFileSystem::NxFileSystem::mkdir_r(editable, 0775) != 0)
        return ERR_EXECUTION;
    std::string path = profilePath(editable, name);
    if (!ind->query) {
        const int rc = file_receive(path.data(), paramAt(mass, 1).value.integer);
        if (rc == ERR_NONE)
            requests->append(NxCpRequest(NxCtx::CP_RESCAN_MONITOR_PROFILES, 0, nullptr));
        return rc;
    }
    const int rc = file_send(path.data(), sender);
    if (rc != ERR_FILE_NAME_NOT_FOUND)
        return rc;
    path = profilePath(NxConf::NxMonitorConfigPool::readOnlyFolder(), name);
    return file_send(path.data(), sender);
}

int ContMonitCat(indic* ind, char*, QVector<NxCpRequest>*, NxTcpSendMessage* sender)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    std::string answer = "0,0";
    const struct {
        QString folder;
        const char* kind;
    } folders[] = {{NxConf::NxMonitorConfigPool::readOnlyFolder(), ",RO,"},
                   {NxConf::NxMonitorConfigPool::editableFolder(), ",RW,"}};
    for (auto const& f : folders) {
        for (std::string const& name : profileFolderNames(f.folder)) {
            const std::string path = profilePath(f.folder, name.c_str());
            struct stat st {};
            // A profile still being written, or left half made, is no profile.
            if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                isFileNameOK(name.c_str(), nullptr, nullptr) != 0 ||
                NxFileSystem::NxAtomicFile::isTemporaryName(QByteArray::fromStdString(name)))
                continue;
            answer += "," + name + f.kind + std::to_string(static_cast<long long>(st.st_size));
        }
    }
    answer += "\n\r";
    return sender->putMessage(answer.data(), int(answer.size())) == ERR_NONE ? ERR_NONE : ERR_EXECUTION;
}

int ContMonitDel(indic* ind, char* mass, QVector<NxCpRequest>*, NxTcpSendMessage*)
{
    if (tstind(ind, 0, 2) != 0)
        return ERR_SUFFIX_OUT_OF_RANGE;
    if (ind->paramCount < 1)
        return ERR_MISSING_PARAMETER;
    const char* name = paramAt(mass, 0).value.text;
    if (name == nullptr || isFileNameOK(name, nullptr, nullptr) != 0 || std::strchr(name, '/') != nullptr)
        return ERR_FILE_NAME;
    const std::string path = profilePath(NxConf::NxMonitorConfigPool::editableFolder(), name);
    NxControlPanelFileMgnt deleter(o_g_syncFileIoWorker);
    return deleter.remove(path.c_str()) == 0 ? ERR_NONE : ERR_FILE_NAME_NOT_FOUND;
}

} // namespace NxControlPanel
