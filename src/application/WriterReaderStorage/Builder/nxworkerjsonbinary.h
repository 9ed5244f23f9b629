#pragma once

#include <QObject>
#include <QVector>

namespace NxSerializer {
class NxObjectSerializer;
}

namespace NxWriterReaderStorage {
class NxWriterIcp;
class NxWriterJson;
class NxWriterJsonBinary;
} // namespace NxWriterReaderStorage

namespace NxTools {

// One JSON document: the writer whose container receives the text of the serializer.
struct NxWriterSerializer {
    NxWriterReaderStorage::NxWriterJson* writer = nullptr;
    NxSerializer::NxObjectSerializer* serializer = nullptr;
};

// One layout descriptor: its writer, the payload layout and the payload size.
struct NxBinaryWriterSerializer {
    NxWriterReaderStorage::NxWriterJsonBinary* writer = nullptr;
    NxSerializer::NxObjectSerializer* serializer = nullptr;
    int size = 0;
};

// Builds a campaign's marker, documents and descriptors into their writers' containers,
// off the measurement thread. Writers and serializers stay the owner's, who leaves them
// alone from the build request until okFinishedBuildJson.
class NxWorkerJsonBinary : public QObject {
    Q_OBJECT
public:
    NxWorkerJsonBinary(QVector<NxWriterReaderStorage::NxWriterIcp*> const* markers,
                       QVector<NxWriterSerializer> const* documents,
                       QVector<NxBinaryWriterSerializer> const* descriptors, QObject* parent = nullptr);
    ~NxWorkerJsonBinary() override;

public slots:
    void buildJson();
    // The first descriptor of this writer and this payload takes the size.
    void newSizeMaxJsonBinary(NxWriterReaderStorage::NxWriterJsonBinary* writer,
                              NxSerializer::NxObjectSerializer* serializer, int size);

signals:
    // Bytes of text built, all files together.
    void okFinishedBuildJson(unsigned int total);

private:
    QVector<NxWriterReaderStorage::NxWriterIcp*> m_markers;
    QVector<NxWriterSerializer> m_documents;
    QVector<NxBinaryWriterSerializer> m_descriptors;
};

} // namespace NxTools
