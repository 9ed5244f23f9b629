#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconflcd.h"
#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreservices.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxquietcoreservices.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

using CoreProfileLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// The board's side answered at once; the profile goes to the real profile context.
class CoreProfileBoard : public NxTest::QuietCoreServices {
public:
    void saveCurrentConfigToProfile(NxConf::NxProfileId profile) override
    {
        NxControler::NxCoreServices::saveCurrentConfigToProfile(profile);
    }
};

class CoreProfileTest : public NxTest::InstrumentRootTest {
protected:
    // One bus for the suite: the process's default connection never follows a new one.
    static void SetUpTestSuite() { s_bus = new NxTest::PrivateSystemBus(); }
    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bus->isRunning());
        m_root.makeDir("/tmp/User_part/user1_profile");
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        CoreProfileLive::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    }
    void TearDown() override
    {
        m_core.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        CoreProfileLive::provide(nullptr);
    }
    static int brightness() { return CoreProfileLive::get()->lcd(false)->brightnessLevel(); }
    int storedBrightness() const
    {
        QJsonObject json;
        EXPECT_TRUE(NxConf::NxDocumentFile::readDocument(m_root.host(NxCtx::pc_g_filenameProfile1), json));
        NxConf::NxConfiguration target;
        EXPECT_EQ(NxConf::NxConfUserProfilSerializer().read(json, &target, false), 0);
        return target.lcd(false)->brightnessLevel();
    }
    static NxControler::StatusCore status() { return NxControler::NxCore::coreStatus().value(); }
    // Every event posted so far is delivered.
    static void deliverPosted()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    template <typename Done> static bool waitFor(Done done)
    {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    static inline NxTest::PrivateSystemBus* s_bus = nullptr;
    std::unique_ptr<NxControler::NxCore> m_core;
};

TEST_F(CoreProfileTest, DefaultServicesSaveTheCurrentUsersDocument)
{
    NxCtx::NxContextMgr manager(QCoreApplication::instance(), nullptr, nullptr);
    ASSERT_EQ(CoreProfileLive::get()->lcd(false)->setBrightnessLevel(6), 0);
    NxControler::NxCoreServices services;
    // Without the context manager nothing is written.
    services.saveCurrentConfigToProfile(NxConf::PROFILE_USER1);
    EXPECT_NE(storedBrightness(), 6);

    services.setContextManager(&manager);
    services.saveCurrentConfigToProfile(NxConf::PROFILE_USER1);
    EXPECT_EQ(storedBrightness(), 6);
}

TEST_F(CoreProfileTest, StartGoesOnAtTheFirstEndOfTheProfileLoadOnly)
{
    m_core = std::make_unique<NxControler::NxCore>(NxControler::ERROR_NONE, std::make_unique<CoreProfileBoard>());
    ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
    NxCtx::NxContextProfile* profile = m_core->contextManager()->contextProfile();
    ASSERT_EQ(CoreProfileLive::get()->lcd(false)->setBrightnessLevel(5), 0);
    ASSERT_EQ(profile->saveCurrentConfigToProfile(NxConf::PROFILE_USER1), 0);
    ASSERT_EQ(CoreProfileLive::get()->lcd(false)->setBrightnessLevel(1), 0);

    m_core->start();
    // The user's document is in place before anything else starts.
    EXPECT_EQ(brightness(), 5);
    EXPECT_EQ(status(), NxControler::STATUS_CORE_INITIALISATION);
    ASSERT_TRUE(waitFor([] { return status() == NxControler::STATUS_CORE_STANDARD; }));

    // A later load does not run the start-up again.
    NxControler::NxCore::setCoreStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_INITIALISATION));
    profile->loadCurrentConfigFromProfile(NxConf::PROFILE_USER1);
    deliverPosted();
    EXPECT_EQ(status(), NxControler::STATUS_CORE_INITIALISATION);
}

TEST_F(CoreProfileTest, AFailedLoadStillLetsTheStartUpGoOn)
{
    QDir(m_root.host("/tmp/User_part/user1_profile")).removeRecursively();
    m_core = std::make_unique<NxControler::NxCore>(NxControler::ERROR_NONE, std::make_unique<CoreProfileBoard>());
    ASSERT_TRUE(m_core->initialize(QCoreApplication::instance()));
    m_core->start();
    EXPECT_TRUE(waitFor([] { return status() == NxControler::STATUS_CORE_STANDARD; }));
}

} // namespace
