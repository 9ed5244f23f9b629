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
    if (!m_closePending) {
        m_dirReader->deleteLater();
        return;
    }
    // The storage thread still holds the reader's queue: let its answer end the reader.
    NxWriterReaderStorage::NxReaderDir* reader = m_dirReader;
    reader->disconnect();
    QObject::connect(reader, &NxWriterReaderStorage::NxReaderDir::closeSync, reader, &QObject::deleteLater);
    QObject::connect(reader, &NxWriterReaderStorage::NxReaderDir::errorRead, reader, &QObject::deleteLater);
}

void NxDirParser::queueClose()
{
    m_closePending = true;
    m_dirReader->close(m_path);
}

} // namespace NxCamp
