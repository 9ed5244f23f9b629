/*
 * Runs all the text builds of a campaign in one pass and reports their summed size with a single
 * signal. The lists are copied at construction, so later changes to the caller's vectors are not
 * seen, while the writers and serializers they point to remain shared. A size change is stored in
 * the copied list and takes effect at the next build.
 */
#include "WriterReaderStorage/Builder/nxworkerjsonbinary.h"

#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"

#include <QThread>

namespace NxTools {

NxWorkerJsonBinary::NxWorkerJsonBinary(QVector<NxWriterReaderStorage::NxWriterIcp*> const* markers,
                                       QVector<NxWriterSerializer> const* documents,
                                       QVector<NxBinaryWriterSerializer> const* descriptors, QObject* parent)
    : QObject(parent)
{
    // A null list is accepted and simply leaves that part of the build empty.
    if (markers)
        m_markers = *markers;
    if (documents)
        m_documents = *documents;
    if (descriptors)
        m_descriptors = *descriptors;
}

NxWorkerJsonBinary::~NxWorkerJsonBinary() = default;

void NxWorkerJsonBinary::buildJson()
{
    unsigned int total = 0;
    for (NxWriterReaderStorage::NxWriterIcp* marker : m_markers)
        total += unsigned(marker->buildIcpString());
    // Each document and descriptor can take a while: let the acquisition threads in between.
    for (NxWriterSerializer const& document : m_documents) {
        total += unsigned(document.writer->buildSerializer(document.serializer));
        QThread::yieldCurrentThread();
    }
    for (NxBinaryWriterSerializer const& descriptor : m_descriptors) {
        total += unsigned(descriptor.writer->buildSerializer(descriptor.serializer, unsigned(descriptor.size)));
        QThread::yieldCurrentThread();
    }
    // Emitted even when the three lists are empty, with a total of 0, so the owner still gets its
    // answer.
    emit okFinishedBuildJson(total);
}

void NxWorkerJsonBinary::newSizeMaxJsonBinary(NxWriterReaderStorage::NxWriterJsonBinary* writer,
                                              NxSerializer::NxObjectSerializer* serializer, int size)
{
    for (NxBinaryWriterSerializer& descriptor : m_descriptors) {
        // Both pointers must match: an unknown pair changes nothing.
        if (descriptor.writer == writer && descriptor.serializer == serializer) {
            descriptor.size = size;
            return;
        }
    }
}

} // namespace NxTools
