#include "Configuration/nxconfssi.h"
#include "Controler/nxstartup.h"
#include "nxsocmanager.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

using namespace NxControler;

TEST(NxStartup, VersionQueryOnlyAsSoleArgument)
{
    struct Case {
        std::vector<const char*> argv;
        bool answered;
    };
    const Case cases[] = {{{"NxApp", "-V"}, true},      {{"NxApp", "-v"}, true},   {{"NxApp", "-V", "x"}, false},
                          {{"NxApp"}, false},           {{"NxApp", "-VV"}, false}, {{"NxApp", "--version"}, false},
                          {{"NxApp", "x", "-V"}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isVersionQuery(int(c.argv.size()), c.argv.data()), c.answered) << c.argv.size();
}

namespace {
QString splashFor(QVariant brand, QString model, QString bsp = QStringLiteral("2.4.1"))
{
    return chooseSplashPicture(
        [&](QMap<QString, QVariant>& id) {
            id[QStringLiteral("Brand")] = brand;
            id[QStringLiteral("Model")] = model;
            return true;
        },
        [&] { return bsp; });
}
const QString SPLASH = QStringLiteral(":/NxApp/images/splash/");
} // namespace

TEST(NxStartup, SplashTable)
{
    EXPECT_EQ(splashFor(1, QStringLiteral("6101")), SPLASH + "ecran_kx6101");
    EXPECT_EQ(splashFor(1, QStringLiteral("6103")), SPLASH + "ecran_model_6103");
    EXPECT_EQ(splashFor(1, QStringLiteral("6107")), SPLASH + "ecran_model_6107");
    EXPECT_EQ(splashFor(0, QStringLiteral("6103")), SPLASH + "ecran_kx6103");
    EXPECT_EQ(splashFor(2, QStringLiteral("6107")), SPLASH + "ecran_kx6107");
    EXPECT_EQ(splashFor(2, QStringLiteral("6199")), SPLASH + "ecran_production");
    EXPECT_EQ(splashFor(1, QStringLiteral("6103"), QStringLiteral("3.0-DRAFT")), SPLASH + "ecran_dev");
    EXPECT_EQ(splashFor(1, QStringLiteral("6103"), QStringLiteral("3.0-draft")), SPLASH + "ecran_model_6103");
}

TEST(NxStartup, IdentityTriedExactlyNineTimes)
{
    int tries = 0;
    int bspReads = 0;
    const QString picture = chooseSplashPicture(
        [&](QMap<QString, QVariant>&) {
            ++tries;
            return false;
        },
        [&] {
            ++bspReads;
            return QString();
        });
    EXPECT_EQ(tries, 9);
    EXPECT_EQ(bspReads, 0);
    EXPECT_EQ(picture, SPLASH + "ecran_production");

    tries = 0;
    chooseSplashPicture(
        [&](QMap<QString, QVariant>& id) {
            id[QStringLiteral("Model")] = QStringLiteral("6101");
            return ++tries == 4;
        },
        [] { return QString(); });
    EXPECT_EQ(tries, 4);
}

class NxStartupBoard : public NxTest::InstrumentRootTest {};

// A board manager that answers every identity request.
static void installAnsweringBoardManager()
{
    NxConf::NxSsiSources sources;
    sources.revisions = [](QMap<QString, QVariant>& m) {
        m = {{"SOM", 3u}, {"HPS", 1u}, {"MESURE_CARD", 2u}, {"FPGA", "1.4"}};
        return true;
    };
    sources.softwareVersions = [](QMap<QString, QVariant>& m) {
        m = {{"BSP", "1.0"}, {"NxApp", "1.21"}};
        return true;
    };
    sources.identity = [](QMap<QString, QVariant>& m) {
        m = {{"CRC", true},           {"Model", "6103"}, {"Brand", 0},       {"SerialNumber", "SIM00001"},
             {"WarrantyNumber", "1"}, {"Subsidiary", 5}, {"Fabrication", 8}, {"Type", 0}};
        return true;
    };
    sources.adjustment = [](QMap<QString, QVariant>& m) {
        m = {{"CRC", true},
             {"AdjustementSite", 1},
             {"AdjustementDate", 0u},
             {"NextAdjustementDate", 0u},
             {"AdjustementCoefficients", QVariantList({1})}};
        return true;
    };
    sources.readRegister = [](unsigned short, unsigned int* v) {
        *v = 0;
        return 0;
    };
    NxConf::NxSsiSources::install(sources);
}

TEST_F(NxStartupBoard, IdentityFailureIsTheIdentityError)
{
    NxConf::NxSsiSources none;
    none.pause = [](int) {};
    NxConf::NxSsiSources::install(none);
    EXPECT_EQ(NxSocManager::setSoCRegister(FPGA_READY_REGISTER, FPGA_READY_BIT), 0);
    EXPECT_EQ(initHpsSsiProfile(), ERROR_IDENTITY);
    NxConf::NxSsiSources::install({});
}

TEST_F(NxStartupBoard, FpgaReadyOrNeverReadyStartsWithoutError)
{
    installAnsweringBoardManager();
    EXPECT_EQ(NxSocManager::setSoCRegister(FPGA_READY_REGISTER, FPGA_READY_BIT), 0);
    EXPECT_EQ(initHpsSsiProfile(), ERROR_NONE);
    // The bit never comes: the start-up goes on after its 2000 reads.
    EXPECT_EQ(NxSocManager::setSoCRegister(FPGA_READY_REGISTER, 0), 0);
    EXPECT_EQ(initHpsSsiProfile(), ERROR_NONE);
}
