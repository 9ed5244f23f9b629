/*
 * Tests a small section of two texts that identify the program: its exact compact JSON, a read
 * that applies both texts or neither, and its single change signal. Unlike a comparing setter, an
 * assignment signals even when nothing differs.
 */
#include "Configuration/Sections/nxconficp.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using NxConf::NxConfIcp;

TEST(NxConfIcp, QueryAnswerIsTheCompactDocument)
{
    NxConfIcp s;
    QJsonObject json;
    s.write(json);
    EXPECT_EQ(json.size(), 2);
    // QJsonObject keeps its keys sorted, so the order in the bytes does not depend on the order in
    // which write() adds them.
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact),
              QByteArray(R"({"AppName":"Zeltor3.exe","GenerateBy":"Lumetra2"})"));
}

TEST(NxConfIcp, ReadingIsAllOrNothing)
{
    // A null counts as missing and gives 1 with both texts kept, but a number is accepted and
    // reads as an empty text.
    const struct {
        const char* name;
        QJsonObject json;
        int rc;
        QString appName;
        QString generateBy;
    } cases[] = {
        {"both", {{"AppName", "PC.exe"}, {"GenerateBy", "Other"}}, 0, "PC.exe", "Other"},
        {"no GenerateBy", {{"AppName", "PC.exe"}}, 1, "Zeltor3.exe", "Lumetra2"},
        {"null AppName", {{"AppName", QJsonValue::Null}, {"GenerateBy", "Other"}}, 1, "Zeltor3.exe", "Lumetra2"},
        {"number AppName", {{"AppName", 12}, {"GenerateBy", "Other"}}, 0, "", "Other"},
    };
    for (const auto& c : cases) {
        NxConfIcp s;
        QSignalSpy spy(&s, &NxConfIcp::newConfIcp);
        EXPECT_EQ(s.read(c.json), c.rc) << c.name;
        EXPECT_EQ(s.appName(), c.appName) << c.name;
        EXPECT_EQ(s.generateBy(), c.generateBy) << c.name;
        EXPECT_EQ(spy.count(), c.rc == 0 ? 1 : 0) << c.name;
    }
}

TEST(NxConfIcp, AssignmentAlwaysSignals)
{
    NxConfIcp a;
    NxConfIcp b;
    QSignalSpy spy(&a, &NxConfIcp::newConfIcp);
    // Both sections hold the same defaults here, and the signal is still emitted.
    a = b;
    EXPECT_EQ(spy.count(), 1);
}
