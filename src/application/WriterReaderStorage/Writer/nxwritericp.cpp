/*
 * Keeps the marker text in one buffer and hands that buffer to the base writer. The constructor
 * already fills it, so a new object has its text ready; a generator text set afterwards reaches
 * the file only once buildIcpString() has run again.
 */
#include "WriterReaderStorage/Writer/nxwritericp.h"

#include "Common/nxcampaignmarkertext.h"
#include "Common/nxlog.h"

namespace NxWriterReaderStorage {

NxWriterIcp::NxWriterIcp(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : NxWriter(priority, localStorage, selfDeleting, parent), m_appName(APP_NAME_DEFAULT),
      m_generateBy(GENERATE_BY_DEFAULT), m_fileFormat(FILE_VERSION_DEFAULT), m_logger(NX_LOGGER("NxWriterJson"))
{
    buildIcpString();
}

NxWriterIcp::~NxWriterIcp() = default;

int NxWriterIcp::buildIcpString()
{
    const QString text = QString(KEY_APP_NAME) + m_appName + QString(KEY_GENERATE_BY) + m_generateBy +
                         QString(KEY_FILE_FORMAT) + m_fileFormat;
    m_buffer.copyToQByteArray(text.toUtf8()); // the default texts are plain ASCII
    return int(m_buffer.getSize());
}

void NxWriterIcp::open(QString const& name, bool allocate, bool /*truncate*/, bool checkSpace, QObject* requester)
{
    // The size announced is that of the text built last, so any rebuild has to come before the
    // open, not between open and write.
    NxWriter::open(name, m_buffer.getSize(), allocate, true, checkSpace, requester);
}

void NxWriterIcp::write(QString const& name, QObject* requester)
{
    NxWriter::write(name, &m_buffer, requester);
}

void NxWriterIcp::writeMarker(QString const& name, bool checkSpace, QObject* requester)
{
    writeWhole(name, {&m_buffer}, checkSpace, requester);
}

} // namespace NxWriterReaderStorage
