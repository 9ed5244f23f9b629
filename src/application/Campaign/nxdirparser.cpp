#include "Campaign/nxdirparser.h"

#include "WriterReaderStorage/Reader/nxreaderdir.h"
#include "WriterReaderStorage/nxstoragemsg.h"

namespace NxCamp {

NxDirParser::NxDirParser(QString const& path)
    : QObject(nullptr), m_dirReader(new NxWriterReaderStorage::NxReaderDir(Nx::READ_UI_PRIORITY, true, false)),
      m_path(path)
{
}

NxDirParser::~NxDirParser()
{
    // Later: the reader's own signal may be what ends this record. Its queued close is
    // still run by the storage manager once the reader withdraws.
    m_dirReader->disconnect();
    m_dirReader->deleteLater();
}

void NxDirParser::recycle(QString const& path)
{
    m_path = path;
    m_walk = Walk();
    m_dirReader->setNoUsedContainer();
}

void NxDirParser::queueClose()
{
    if (m_walk.closeQueued)
        return;
    m_walk.closeQueued = true;
    m_dirReader->close(m_path);
}

void NxDirParser::queueCloseAhead()
{
    if (m_walk.closeQueued)
        return;
    m_walk.closeAhead = true;
    queueClose();
}

bool NxDirParser::openReadClose(unsigned int entries)
{
    m_walk.whole = true;
    const bool asked = openListing(entries);
    queueClose();
    return asked;
}

bool NxDirParser::openListing(unsigned int entries)
{
    m_walk.listedAtOpen = true;
    m_dirReader->open(m_path);
    return m_dirReader->read(m_path, entries);
}

} // namespace NxCamp
