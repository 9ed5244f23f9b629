/*
 * Runs one writer over a small tree below the test root and compares its two ways of removing a
 * directory, judged by the signals it emits and by what is left on disk.
 */
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "nxstoragetestfixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringList>

namespace {

using NxWriterReaderStorage::NxStorageMsgValue;
using NxWriterReaderStorage::NxWriter;

class EmptyDirRemovalTest : public NxTest::StorageTest {};

// The remote client's removal takes a folder only when it is empty; the storage pages' removal
// still takes a whole tree.
TEST_F(EmptyDirRemovalTest, AFolderWithEntriesIsKeptWholeAndAnEmptyOneGoes)
{
    m_root.writeFile("/tmp/SD/full/a/b.txt", "b");
    m_root.makeDir("/tmp/SD/empty");
    m_root.writeFile("/tmp/SD/tree/c/d.txt", "d");
    NxWriter writer;
    QStringList events;
    // Success and refusal go into one list, so the comparison below checks the order of the
    // outcomes as well as their kinds.
    QObject::connect(&writer, &NxWriter::removeDirSync, [&](QString) { events << "removed"; });
    QObject::connect(&writer, &NxWriter::errorWriter,
                     [&](QString, NxStorageMsgValue code) { events << QString::number(int(code)); });
    writer.removeEmptyDir(sd("full"));
    writer.removeEmptyDir(sd("empty"));
    writer.removeDir(sd("tree"));
    ASSERT_TRUE(waitFor([&] { return events.size() == 3; }));
    // REMOVE_DIR is the code reported for the refused folder; the two removals after it succeed.
    EXPECT_EQ(events, (QStringList{QString::number(int(NxWriterReaderStorage::REMOVE_DIR)), "removed", "removed"}));
    EXPECT_TRUE(QFileInfo::exists(sd("full/a/b.txt")));
    EXPECT_FALSE(QFileInfo::exists(sd("empty")));
    EXPECT_FALSE(QFileInfo::exists(sd("tree")));
}

} // namespace
