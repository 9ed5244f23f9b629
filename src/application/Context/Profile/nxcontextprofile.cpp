#include "nxcontextprofile.h"

#include "nxconfiguration.h"
#include "nxconfuserprofilserializer.h"
#include "nxdocumentfile.h"
#include "nxhostpath.h"
#include "nxlocator.h"
#include "nxlog.h"
#include "nxsectiondocument.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace NxCtx {

namespace {
const auto contextProfileLogger = NX_LOGGER("NxContextProfile");

using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

bool isRegularFile(QString const& hostPath)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool makeFolder(QString const& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    return true;
}
} // namespace

NxContextProfile::NxContextProfile(NxContextMgr* manager) : NxContext(manager) {}

NxContextProfile::~NxContextProfile() = default;

void NxContextProfile::activate()
{
    // Loading a profile into the live configuration belongs to the profile context's own
    // work; until then the live configuration stays as started.
    NX_WARN(contextProfileLogger, "user profile not loaded: the live configuration stays");
}

void NxContextProfile::connectConfigSignals() {}

bool NxContextProfile::writeProfileDocument(QString const& hostPath)
{
    QJsonObject json;
    NxConf::NxConfUserProfilSerializer().write(json);
    if (!makeFolder(QFileInfo(hostPath).absolutePath()))
        return false;
    return NxConf::NxDocumentFile::writeDocument(hostPath, json, NxConf::NxDocumentFile::SECRET_MODE);
}

int NxContextProfile::checkDefaultProfile()
{
    if (!Live::isProvided()) {
        NX_ERROR(contextProfileLogger, "no configuration yet: default profile not checked");
        return 1;
    }
    const QString path = NxPlatform::hostPath(QString::fromLatin1(DEFAULT_PROFILE));
    if (isRegularFile(path))
        return 1;
    if (!writeProfileDocument(path))
        NX_ERROR(contextProfileLogger, "default profile not written");
    else
        NX_INFO(contextProfileLogger, "default profile written");
    return 1;
}

bool NxContextProfile::checkSsiProfile(NxConf::NxConfSsi* identity)
{
    if (!Live::isProvided()) {
        NX_ERROR(contextProfileLogger, "no configuration yet: identity document not checked");
        return false;
    }
    const QString path = NxPlatform::hostPath(QString::fromLatin1(SSI_PROFILE));
    bool rewrite = false;
    if (!isRegularFile(path)) {
        rewrite = true;
        if (identity != nullptr) {
            auto live = Live::get();
            *live->ssi(false) = *identity;
        }
    } else {
        QJsonObject json;
        if (!NxConf::NxDocumentFile::readDocument(path, json) || NxConf::NxConfSsiSerializer().read(json) != 0) {
            NX_WARN(contextProfileLogger, "identity document unreadable, rewritten");
            rewrite = true;
        }
        if (identity != nullptr) {
            auto live = Live::get();
            NxConf::NxConfSsi* current = live->ssi(false);
            if (NxConf::NxSectionDocument::written(*current) != NxConf::NxSectionDocument::written(*identity)) {
                *current = *identity;
                rewrite = true;
            }
        }
    }
    if (!rewrite)
        return true;

    QJsonObject json;
    NxConf::NxConfSsiSerializer().write(json);
    if (!makeFolder(QFileInfo(path).absolutePath()) ||
        !NxConf::NxDocumentFile::writeDocument(path, json, NxConf::NxDocumentFile::PUBLIC_MODE)) {
        NX_ERROR(contextProfileLogger, "identity document not written");
        return false;
    }
    return true;
}

} // namespace NxCtx
