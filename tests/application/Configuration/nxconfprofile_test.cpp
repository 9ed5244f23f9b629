#include "Configuration/Sections/nxconfprofile.h"
#include "nxsectiontestjson.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace {

using NxConf::NxConfProfile;
using NxConf::NxProfileId;
using NxTest::withValue;
using NxTest::written;

TEST(NxConfProfile, Defaults)
{
    NxConfProfile s;
    EXPECT_EQ(s.currentProfile(), NxConf::PROFILE_USER1);
    EXPECT_EQ(s.profileName(NxConf::PROFILE_USER1), "USER1");
    EXPECT_EQ(s.profileName(NxConf::PROFILE_USER2), "USER2");
    EXPECT_EQ(s.profileName(NxConf::PROFILE_USER3), "USER3");
    EXPECT_EQ(s.currentProfileName(), "USER1");
    EXPECT_TRUE(s.profileName(NxConf::PROFILE_NONE).isEmpty());
}

TEST(NxConfProfile, CurrentProfileEmitsNewAndPreviousOnlyOnAChange)
{
    NxConfProfile s;
    QSignalSpy changed(&s, &NxConfProfile::newCurrentProfile);
    EXPECT_EQ(s.setCurrentProfile(NxConf::PROFILE_USER1), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(s.setCurrentProfile(NxConf::PROFILE_NONE), 0);
    EXPECT_EQ(s.setCurrentProfile(NxProfileId(4)), 2);
    EXPECT_EQ(s.currentProfile(), NxConf::PROFILE_NONE);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<NxProfileId>(), NxConf::PROFILE_NONE);
    EXPECT_EQ(changed.at(0).at(1).value<NxProfileId>(), NxConf::PROFILE_USER1);
    EXPECT_EQ(s.setCurrentProfileName("X"), 2) << "profile 3 has no name";
    EXPECT_TRUE(s.currentProfileName().isEmpty());
}

TEST(NxConfProfile, NamesCheckTheLengthOnlyAndAlwaysEmit)
{
    struct Case {
        int id;
        QString name;
        int expected;
    };
    const std::vector<Case> cases = {{1, "", 2},    {1, "ABCDEFGHI", 2},     {1, "ABCDEFGH", 0},
                                     {1, "a b", 0}, {1, "\u00e9t\u00e9", 0}, {3, "X", 2},
                                     {0, "Site", 0}};
    NxConfProfile s;
    QSignalSpy named(&s, &NxConfProfile::newProfileName);
    int accepted = 0;
    for (Case const& c : cases) {
        EXPECT_EQ(s.setProfileName(NxProfileId(c.id), c.name), c.expected) << c.name.toStdString();
        accepted += c.expected == 0;
    }
    EXPECT_EQ(named.count(), accepted);
    EXPECT_EQ(s.profileName(NxConf::PROFILE_USER2), QStringLiteral("\u00e9t\u00e9"));
    EXPECT_EQ(s.setProfileName(NxConf::PROFILE_USER1, "Site"), 0);
    EXPECT_EQ(named.count(), accepted + 1) << "an unchanged name still emits";
    EXPECT_EQ(s.setCurrentProfileName("Mine"), 0);
    EXPECT_EQ(s.profileName(NxConf::PROFILE_USER1), "Mine");

    named.clear();
    s.resetProfileName(NxConf::PROFILE_USER3);
    s.resetProfileName(NxConf::PROFILE_NONE);
    ASSERT_EQ(named.count(), 1);
    EXPECT_EQ(named.at(0).at(1).toString(), "USER3");
}

TEST(NxConfProfile, WrittenFormReadsBack)
{
    NxConfProfile s;
    ASSERT_EQ(s.setCurrentProfile(NxConf::PROFILE_USER3), 0);
    ASSERT_EQ(s.setProfileName(NxConf::PROFILE_USER2, "Site-B"), 0);
    const QJsonObject json = written(s);
    EXPECT_EQ(json.value("CurrentProfile").toObject(),
              (QJsonObject{{"Value", 2},
                           {"Description_RO", QJsonObject{{"Format", "uint8"}, {"Maximum", 3}, {"Minimum", 0}}}}));
    const QJsonObject names = json.value("ProfileName").toObject();
    EXPECT_EQ(names.value("Value").toArray(), (QJsonArray{"USER1", "Site-B", "USER3"}));
    const QJsonObject description = names.value("Description_RO").toObject();
    EXPECT_EQ(description.value("AllowedChars").toString().size(), 66);
    EXPECT_EQ(description.value("MaxLength").toInt(), 8);
    EXPECT_EQ(description.value("MinLength").toInt(), 1);

    NxConfProfile back;
    QSignalSpy named(&back, &NxConfProfile::newProfileName);
    EXPECT_EQ(back.read(json), 0);
    EXPECT_EQ(back.currentProfile(), NxConf::PROFILE_USER3);
    EXPECT_EQ(back.profileName(NxConf::PROFILE_USER2), "Site-B");
    EXPECT_EQ(named.count(), 3);
}

TEST(NxConfProfile, ReadingCodesAndAllOrNothing)
{
    NxConfProfile s;
    ASSERT_EQ(s.setCurrentProfile(NxConf::PROFILE_USER2), 0);
    const QJsonObject json = written(s);
    QJsonObject missing = json;
    missing.remove("ProfileName");
    QJsonObject notObject = json;
    notObject.insert("CurrentProfile", 1);
    QJsonObject noValue = json;
    noValue.insert("ProfileName", QJsonObject{});
    struct Case {
        QJsonObject document;
        int expected;
        NxProfileId current;
    };
    const std::vector<Case> cases = {
        {missing, 1, NxConf::PROFILE_USER2},
        {notObject, 4, NxConf::PROFILE_USER2},
        {noValue, 4, NxConf::PROFILE_USER2},
        {withValue(json, "CurrentProfile", "1"), 4, NxConf::PROFILE_USER2},
        {withValue(json, "CurrentProfile", 7), 2, NxConf::PROFILE_USER2},
        {withValue(json, "CurrentProfile", 259), 2, NxConf::PROFILE_USER2},
        {withValue(json, "ProfileName", "USER1"), 4, NxConf::PROFILE_USER2},
        {withValue(json, "ProfileName", QJsonArray{"A", "B"}), 2, NxConf::PROFILE_USER2},
        {withValue(json, "CurrentProfile", 1.5), 0, NxConf::PROFILE_USER1},
    };
    for (Case const& c : cases) {
        NxConfProfile live;
        ASSERT_EQ(live.setCurrentProfile(NxConf::PROFILE_USER2), 0);
        EXPECT_EQ(live.read(c.document), c.expected);
        EXPECT_EQ(live.currentProfile(), c.current);
        EXPECT_EQ(live.profileName(NxConf::PROFILE_USER1), "USER1");
    }
    NxConfProfile live;
    EXPECT_EQ(live.read(withValue(json, "ProfileName", QJsonArray{"A", "B", "C", "D"})), 0);
    EXPECT_EQ(live.profileName(NxConf::PROFILE_USER3), "C");
}

} // namespace
