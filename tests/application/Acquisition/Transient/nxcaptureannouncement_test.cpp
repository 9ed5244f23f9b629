/*
 * Checks that a writer hands all the files of one capture to the storage manager in a single
 * event. A callback on Qt's event notification counts the storage events addressed to the manager
 * and keeps the largest number of queues seen in one. The tests feed frames to a writer, wait
 * until it has been destroyed, then compare both counters. The fixture registers the callback
 * before a writer exists and removes it before the storage is torn down.
 */
#include "../../WriterReaderStorage/nxstoragetestfixture.h"
#include "nxtransienttestframes.h"

#include "Acquisition/Transient/nxwritersurge.h"
#include "Acquisition/Transient/nxwritertransient.h"
#include "Common/nxlocator.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/nxeventstorageenter.h"

#include <QDir>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>

namespace nx_captureannouncementtest {

using namespace NxAcquisition;
using namespace NxTransientTest;

// The queues of each announcement the storage manager receives, as Qt delivers them.
std::atomic<int> l_g_enters{0};
std::atomic<int> l_g_largest{0};

// Qt passes the receiver in data[0] and the event in data[1]. The type is compared before the cast
// to the storage event, since events of other classes come through here too.
bool countEnter(void** data)
{
    auto* event = static_cast<QEvent*>(data[1]);
    if (event->type() == Nx::NxEventStorageEnter::TYPE &&
        data[0] == &Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::get()) {
        // The event stands for one queue and following() for the rest, so four files give 1 + 3.
        const int queues = 1 + static_cast<Nx::NxEventStorageEnter const*>(event)->following().size();
        ++l_g_enters;
        if (queues > l_g_largest)
            l_g_largest = queues;
    }
    // False lets Qt go on with the delivery; true would swallow the event.
    return false;
}

class CaptureAnnouncementTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        m_campaign = sd("6103/Transient/C/");
        ASSERT_TRUE(QDir().mkpath(m_campaign));
        // The counters are globals that outlive a test, so they start again from zero here.
        l_g_enters = 0;
        l_g_largest = 0;
        QInternal::registerCallback(QInternal::EventNotifyCallback, &countEnter);
    }
    void TearDown() override
    {
        QInternal::unregisterCallback(QInternal::EventNotifyCallback, &countEnter);
        StorageTest::TearDown();
    }
    template <typename W> bool finishes(QPointer<W> const& writer)
    {
        return waitFor([&] {
            // A deferred delete is not carried out by merely processing events at this loop level,
            // so it is sent explicitly; the QPointer then turns null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return writer.isNull();
        });
    }
    CountingSource m_root;
    QString m_campaign;
};

} // namespace nx_captureannouncementtest

using namespace nx_captureannouncementtest;

// A three-wire transient capture: its measure file and three waveform files, each with
// its own writer, are announced to the storage manager at once.
TEST_F(CaptureAnnouncementTest, TransientCaptureFilesAreAnnouncedTogether)
{
    QPointer<NxWriterTransient> w = new NxWriterTransient(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                                          NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_3W), 0,
                                                          m_campaign, 9, 1, &m_root, false, nullptr);
    NxFrame f13 = frame13(9, 1);
    w->process(f13);
    for (int k = 0; k < 3; ++k) {
        NxFrame trig = sampleFrame(k, 10, 2);
        trigger(trig, 0, 9, 2, 1000);
        NxFrame before = sampleFrame(k, 9, 1);
        NxFrame after = sampleFrame(k, 11, 3);
        // Frame 10 arrives before frame 9, so the writer cannot rely on arrival order.
        w->process(trig);
        w->process(before);
        w->process(after);
    }
    ASSERT_TRUE(finishes(w));
    EXPECT_EQ(QDir(m_campaign + "0001").entryList(QDir::Files),
              (QStringList{"L1.ctw", "L2.ctw", "L3.ctw", "Measurements.ctc"}));
    // Four separate announcements would give 4 and 1 here instead of 1 and 4.
    EXPECT_EQ(l_g_enters.load(), 1);
    EXPECT_EQ(l_g_largest.load(), 4);
}

// A surge pair of two surges: four files in two folders, announced at once.
TEST_F(CaptureAnnouncementTest, SurgeCaptureFilesAreAnnouncedTogether)
{
    // The 7 leads to folders 0008 and 0009; the capture number 3 only ties the two frames to the
    // writer.
    QPointer<NxWriterSurge> w = new NxWriterSurge(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ),
                                                  NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W), 7,
                                                  m_campaign, 3, &m_root, false, nullptr);
    NxFrame f14 = frame14(3, 2);
    NxFrame f15 = frame15(3, 2);
    w->process(f14);
    w->process(f15);
    ASSERT_TRUE(finishes(w));
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "0008/0008.stw"));
    EXPECT_TRUE(QFileInfo::exists(m_campaign + "0009/0009.stc"));
    EXPECT_EQ(l_g_enters.load(), 1);
    EXPECT_EQ(l_g_largest.load(), 4);
}
