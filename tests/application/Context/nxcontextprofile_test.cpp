#include "nxconfiguration.h"
#include "nxconfuserprofilserializer.h"
#include "nxcontextprofile.h"
#include "nxdocumentfile.h"
#include "nxlocator.h"
#include "nxtestroot.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using NxCtx::NxContextProfile;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

namespace {

class NxContextProfileTest : public NxTest::InstrumentRootTest {
protected:
    NxContextProfileTest()
    {
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        // An identity without adjustment coefficients is not a readable one.
        Live::get()->ssi(false)->setCoeffs({1, 2});
    }
    ~NxContextProfileTest() override { Live::provide(nullptr); }

    QString defaultProfile() const { return m_root.host(NxContextProfile::DEFAULT_PROFILE); }
    QString ssiProfile() const { return m_root.host(NxContextProfile::SSI_PROFILE); }

    static mode_t mode(QString const& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
};

TEST_F(NxContextProfileTest, EmptyUserPartitionGetsBothDocuments)
{
    EXPECT_EQ(NxContextProfile::checkDefaultProfile(), 1);
    EXPECT_TRUE(NxContextProfile::checkSsiProfile(nullptr));

    QJsonObject profile;
    ASSERT_TRUE(NxConf::NxDocumentFile::readDocument(defaultProfile(), profile));
    EXPECT_EQ(mode(defaultProfile()), 0600u);
    NxConf::NxConfiguration target;
    EXPECT_EQ(NxConf::NxConfUserProfilSerializer().read(profile, &target, false), 0);

    QJsonObject identity;
    ASSERT_TRUE(NxConf::NxDocumentFile::readDocument(ssiProfile(), identity));
    EXPECT_EQ(NxConf::NxConfSsiSerializer().read(identity), 0);
}

TEST_F(NxContextProfileTest, ExistingDefaultProfileIsLeftAlone)
{
    m_root.writeFile(NxContextProfile::DEFAULT_PROFILE, "kept");
    EXPECT_EQ(NxContextProfile::checkDefaultProfile(), 1);
    QFile file(defaultProfile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
}

TEST_F(NxContextProfileTest, BadIdentityDocumentIsRewritten)
{
    m_root.writeFile(NxContextProfile::SSI_PROFILE, "{ not json");
    EXPECT_TRUE(NxContextProfile::checkSsiProfile(nullptr));
    QJsonObject identity;
    ASSERT_TRUE(NxConf::NxDocumentFile::readDocument(ssiProfile(), identity));
    EXPECT_TRUE(identity.contains("SystemStaticInformation"));
    EXPECT_TRUE(identity.contains("ProfileConfiguration"));

    // A good one is left as it is.
    m_root.writeFile(NxContextProfile::SSI_PROFILE, NxConf::NxDocumentFile::toBytes(identity) + "\n");
    EXPECT_TRUE(NxContextProfile::checkSsiProfile(nullptr));
    QFile file(ssiProfile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("}\n\n"));
}

TEST_F(NxContextProfileTest, BoardIdentityWinsOverTheDocument)
{
    ASSERT_TRUE(NxContextProfile::checkSsiProfile(nullptr));
    NxConf::NxConfSsi board;
    board = *Live::get()->ssi(false);
    const unsigned char serial[NxConf::NxConfSsi::NUMBER_SIZE] = {'S', 'I', 'M', '0', '0', '0', '4', '2', 0, 0};
    ASSERT_EQ(board.setSerialNumber(serial), 0);
    EXPECT_TRUE(NxContextProfile::checkSsiProfile(&board));
    EXPECT_EQ(Live::get()->ssi(false)->serialNumberText(), QStringLiteral("SIM00042"));
    QJsonObject identity;
    ASSERT_TRUE(NxConf::NxDocumentFile::readDocument(ssiProfile(), identity));
    EXPECT_TRUE(NxConf::NxDocumentFile::toBytes(identity).contains("SIM00042"));
}

TEST_F(NxContextProfileTest, UnwritableFolderIsReportedNotFatal)
{
    m_root.writeFile("/tmp/User_part", "a file where the folder should be");
    EXPECT_EQ(NxContextProfile::checkDefaultProfile(), 1);
    EXPECT_FALSE(NxContextProfile::checkSsiProfile(nullptr));
}

TEST(NxContextProfileWithoutConfiguration, ChecksAreSkippedNotFatal)
{
    NxTest::InstrumentRoot root;
    EXPECT_EQ(NxContextProfile::checkDefaultProfile(), 1);
    EXPECT_FALSE(NxContextProfile::checkSsiProfile(nullptr));
    EXPECT_FALSE(QFile::exists(root.host(NxContextProfile::DEFAULT_PROFILE)));
}

} // namespace
