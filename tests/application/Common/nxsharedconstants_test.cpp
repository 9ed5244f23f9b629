#include "Common/nxcampaignmarkertext.h"
#include "Common/nxcolorconstants.h"
#include "Common/nxconsttable.h"
#include "Common/nxeventlogconstants.h"
#include "Common/nxframerawnames.h"
#include "Common/nxmonitconstants.h"

#include <gtest/gtest.h>

#include <iterator>

TEST(NxFrameRawNames, Tables)
{
    using namespace NxFrameRaw;
    EXPECT_EQ(std::size(tabNameL1L2L3), 3u);
    EXPECT_EQ(std::size(tabNameL1L2L3N), 4u);
    EXPECT_EQ(std::size(tabNameL1L2L3S), 4u);
    EXPECT_EQ(std::size(tabNameUnSeqpn), 3u);
    EXPECT_EQ(std::size(tabNameUzSeqzn), 3u);
    EXPECT_EQ(std::size(to_c_tabNameTransientCharac), 4u);
    EXPECT_EQ(std::size(to_c_tabNameSurgeCharac), 7u);
    EXPECT_EQ(std::size(to_c_tabNameSurgeCharacChannel), 3u);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabNameL1L2L3[i], tabNameL1L2L3N[i]);
        EXPECT_EQ(tabNameL1L2L3[i], tabNameL1L2L3S[i]);
    }
    EXPECT_EQ(tabNameL1L2L3[2], QLatin1String("L3"));
    EXPECT_EQ(tabNameL1L2L3N[3], QLatin1String("N"));
    EXPECT_EQ(tabNameL1L2L3S[3], QLatin1String("S"));
    // "Seqp" is position 1 of both sequence tables; the third name tells them apart.
    EXPECT_EQ(Nx::tableIndexOf(tabNameUnSeqpn, QStringLiteral("Seqp")), 1);
    EXPECT_EQ(Nx::tableIndexOf(tabNameUzSeqzn, QStringLiteral("Seqp")), 1);
    EXPECT_EQ(Nx::tableIndexOf(tabNameUnSeqpn, QStringLiteral("Seqz")), -1);
    EXPECT_EQ(tabNameUnSeqpn[0], QLatin1String("Unbn"));
    EXPECT_EQ(tabNameUzSeqzn[0], QLatin1String("Unbz"));
    EXPECT_EQ(tabNameUzSeqzn[2], QLatin1String("Seqz"));

    const char* transient[] = {"UtcFirstSample", "PeakValue", "RmsValue", "UtcPeakValue"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(to_c_tabNameTransientCharac[i], QLatin1String(transient[i]));
    EXPECT_EQ(to_c_tabNameSurgeCharac[0], QLatin1String("TrigChannel"));
    EXPECT_EQ(to_c_tabNameSurgeCharac[6], QLatin1String("SurgeTwValue"));
    EXPECT_EQ(to_c_tabNameSurgeCharacChannel[0], QLatin1String("UtcTrig"));
    EXPECT_EQ(to_c_tabNameSurgeCharacChannel[2], QLatin1String("PeakValue"));

    EXPECT_EQ(timestepFrame2.toNanoSeconds(), 200000000LL);
    EXPECT_EQ(timestepFrame4.toNanoSeconds(), 3000000000LL);
}

TEST(NxColorConstants, Components)
{
    struct Case {
        QColor color;
        int r, g, b;
    } cases[] = {
        {NxView::BLACK, 0, 0, 0},          {NxView::WHITE, 255, 255, 255},      {NxView::GREY, 192, 192, 192},
        {NxView::GRIDLINE, 192, 192, 192}, {NxView::DARK_GREY, 128, 128, 128}, {NxView::LIGHT_BLACK, 64, 64, 64},
        {NxView::MOLDING, 57, 55, 56},     {NxView::GREY_BRELCO, 86, 90, 92},   {NxView::RED, 255, 0, 0},
        {NxView::GREEN, 0, 255, 0},        {NxView::YELLOW, 255, 255, 0},      {NxView::YELLOW_KX, 252, 214, 71},
        {NxView::ORANGE, 255, 127, 64},    {NxView::ORANGE_LIGHT, 255, 191, 127},
        {NxView::BLUE_LIGHT, 128, 128, 255}, {NxView::HOME_PURPLE, 201, 178, 255},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.color.isValid());
        EXPECT_EQ(c.color.rgba(), qRgba(c.r, c.g, c.b, 255)) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(NxCampaignMarkerText, DefaultTextIsThreeLines)
{
    using namespace NxWriterReaderStorage;
    const QString text = KEY_APP_NAME + APP_NAME_DEFAULT + KEY_GENERATE_BY + GENERATE_BY_DEFAULT + KEY_FILE_FORMAT +
                         FILE_VERSION_DEFAULT;
    EXPECT_EQ(text, QStringLiteral("AppName=Zeltor3.exe\r\nGeneratedBy=Lumetra2\r\nFileFormat=Not yet implemented\r\n"));
    for (QLatin1String key : {KEY_APP_NAME, KEY_GENERATE_BY, KEY_FILE_FORMAT}) {
        EXPECT_TRUE(key.endsWith(QLatin1Char('=')));
        EXPECT_FALSE(key.endsWith(QLatin1String("\r\n")));
    }
    for (QLatin1String value : {APP_NAME_DEFAULT, GENERATE_BY_DEFAULT, FILE_VERSION_DEFAULT})
        EXPECT_TRUE(value.endsWith(QLatin1String("\r\n")));
}

TEST(NxEventLogConstants, ClassALogAndInrush)
{
    using namespace NxAcquisition;
    EXPECT_EQ(o_g_defaultNameClasseALog, QLatin1String("Class-A_Events"));
    // The writer and the monitoring reader agree on the folder.
    EXPECT_EQ(o_g_defaultNameClasseALog, NxMonit::INST_NAME_OF_LOG_SUBDIR_CLASS_A);
    EXPECT_EQ(o_g_extLogClasseA, QLatin1String(".class"));
    EXPECT_EQ(INFO_FORCE_END_DISTURBANCE, QLatin1String("if yes the end of distrubance was forced"));
    EXPECT_EQ(INFO_FORCE_END_DISTURBANCE_VOICE, QLatin1String("if yes the end of distrubance of channel was forced"));
    static_assert(Nx_INRUSH_DEFAULT_PRETRIG.seconds == 0 && Nx_INRUSH_DEFAULT_PRETRIG.nanoseconds == 100000000,
                  "100 ms before the trigger");
    EXPECT_EQ(Nx_INRUSH_DEFAULT_PRETRIG.toMilliSeconds(), 100);
}
