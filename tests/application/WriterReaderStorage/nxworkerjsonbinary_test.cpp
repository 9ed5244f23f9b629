/*
 * Drives the worker that turns objects into JSON texts held by their writers and signals the total
 * size of those texts. Sizes announced through newSizeMaxJsonBinary before the build replace the
 * one in a matching triple; buildJson then fills the writers and emits okFinishedBuildJson. The
 * last case runs the build in a separate thread, and the serialised object records which thread
 * called it.
 */
#include "Common/nxobjectserializer.h"
#include "WriterReaderStorage/Builder/nxthreadjsonbinary.h"
#include "WriterReaderStorage/Builder/nxworkerjsonbinary.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "nxtestwait.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

namespace NxWorkerJsonBinaryTestCases {

using NxTools::NxBinaryWriterSerializer;
using NxTools::NxWorkerJsonBinary;
using NxTools::NxWriterSerializer;

class BuilderTestObject : public NxSerializer::NxObjectSerializer {
public:
    explicit BuilderTestObject(QString text) : m_text(std::move(text)) {}
    int read(QJsonObject const&) override { return 5; }
    void write(QJsonObject& json) const override
    {
        json.insert("Text", m_text);
        writtenFrom = QThread::currentThread();
    }
    // Mutable because write() is const, and atomic because the build thread stores it while the
    // test's thread reads it.
    mutable std::atomic<QThread*> writtenFrom{nullptr};

private:
    QString m_text;
};

// Parses the text held by the writer and digs out Payload.Size; -1 stands for a missing or
// non-numeric value, so it cannot be mistaken for a size of 0.
int payloadSizeOf(NxWriterReaderStorage::NxWriterJsonBinary& writer)
{
    const QByteArray text(reinterpret_cast<char const*>(writer.container()->getData()), int(writer.getSizeContainer()));
    return QJsonDocument::fromJson(text).object().value("Payload").toObject().value("Size").toInt(-1);
}

TEST(NxWorkerJsonBinaryTest, NothingToBuildFinishesAtOnce)
{
    NxWorkerJsonBinary worker(nullptr, nullptr, nullptr);
    QSignalSpy finished(&worker, &NxWorkerJsonBinary::okFinishedBuildJson);
    worker.buildJson();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toUInt(), 0u);
}

TEST(NxWorkerJsonBinaryTest, SizesGoToTheFirstMatchingDescriptorAndTheTotalAddsEveryText)
{
    NxWriterReaderStorage::NxWriterIcp marker;
    NxWriterReaderStorage::NxWriterJson document;
    NxWriterReaderStorage::NxWriterJsonBinary descriptor;
    NxWriterReaderStorage::NxWriterJsonBinary other;
    BuilderTestObject configuration("configuration");
    BuilderTestObject layout("layout");
    BuilderTestObject otherLayout("other");
    const QVector<NxWriterReaderStorage::NxWriterIcp*> markers{&marker};
    const QVector<NxWriterSerializer> documents{{&document, &configuration}};
    const QVector<NxBinaryWriterSerializer> descriptors{
        {&descriptor, &layout, 10}, {&descriptor, &layout, 20}, {&other, &otherLayout, 30}};
    NxWorkerJsonBinary worker(&markers, &documents, &descriptors);
    QSignalSpy finished(&worker, &NxWorkerJsonBinary::okFinishedBuildJson);

    worker.newSizeMaxJsonBinary(&other, &layout, 99); // the writer's but not its payload
    // Two triples match this writer and object: the first goes from 10 to 1234, the second keeps
    // its 20.
    worker.newSizeMaxJsonBinary(&descriptor, &layout, 1234);
    worker.buildJson();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(payloadSizeOf(other), 30);
    // Both triples built into the same writer: the second, untouched one, is what stays.
    EXPECT_EQ(payloadSizeOf(descriptor), 20);
    // The first build of `descriptor` differed from the one it holds only in "1234" for "20".
    const unsigned total = finished.at(0).at(0).toUInt();
    // The writer ends up holding the text for 20, so counting it twice falls two characters short:
    // minus 2 for "20", plus 4 for "1234".
    EXPECT_EQ(total, marker.container()->getSize() + document.getSizeContainer() + other.getSizeContainer() +
                         2 * descriptor.getSizeContainer() - QByteArray::number(20).size() +
                         QByteArray::number(1234).size());

    // With the later triple gone, nothing overwrites the first build and the announced size can be
    // read from the writer.
    QVector<NxBinaryWriterSerializer> onlyFirst{descriptors[0]};
    NxWorkerJsonBinary first(nullptr, nullptr, &onlyFirst);
    first.newSizeMaxJsonBinary(&descriptor, &layout, 1234);
    first.buildJson();
    EXPECT_EQ(payloadSizeOf(descriptor), 1234);
}

TEST(NxWorkerJsonBinaryTest, BuildsInItsOwnThread)
{
    NxWriterReaderStorage::NxWriterJson document;
    BuilderTestObject configuration("configuration");
    const QVector<NxWriterSerializer> documents{{&document, &configuration}};
    // On the heap and without a parent: moveToThread() refuses an object that has one, and
    // deleteLater() needs a heap object.
    auto* worker = new NxWorkerJsonBinary(nullptr, &documents, nullptr);
    {
        NxTools::NxThreadJsonBinary thread;
        EXPECT_TRUE(thread.isRunning());
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
        unsigned total = 0;
        bool done = false;
        // With qApp as context the lambda runs in the application's thread, so the plain locals it
        // sets need no lock.
        QObject::connect(worker, &NxWorkerJsonBinary::okFinishedBuildJson, qApp, [&](unsigned int size) {
            total = size;
            done = true;
        });
        // A queued call runs in the thread the worker lives in; a direct call would build in this
        // thread and the thread check below would fail.
        QMetaObject::invokeMethod(worker, "buildJson", Qt::QueuedConnection);
        ASSERT_TRUE(NxTest::waitFor([&] { return done; }, 10000));
        EXPECT_EQ(total, document.getSizeContainer());
        EXPECT_EQ(configuration.writtenFrom.load(), &thread);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace NxWorkerJsonBinaryTestCases
