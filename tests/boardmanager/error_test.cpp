/*
 * Pins the D-Bus error names that clients see, both through errorName() and through the ready-made
 * members, which have to agree with it.
 */
#include "boardmanager/Core/error.h"

#include <gtest/gtest.h>

TEST(BoardManagerError, NamesOfEveryCode)
{
    const QString prefix = QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.");
    // Codes outside the known range fall back to the name of code 1: 9, -1 and 1000 each give the
    // prefix followed by "Undefined".
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "None"},       {1, "Undefined"},   {2, "InvalidArguments"}, {3, "ServiceUnrechable"}, {4, "Process"},
        {5, "Read"},       {6, "Write"},       {7, "Configuration"},    {8, "Initialisation"},    {9, "Undefined"},
        {-1, "Undefined"}, {1000, "Undefined"}};
    for (const auto& c : cases)
        EXPECT_EQ(Error::errorName(c.code), prefix + QLatin1String(c.name)) << c.code;
}

TEST(BoardManagerError, MembersMatchTheirCodes)
{
    EXPECT_EQ(Error::m_serviceUnreachable, Error::errorName(Error::ServiceUnrechable));
    EXPECT_EQ(Error::m_invalidArgument, Error::errorName(Error::InvalidArguments));
    EXPECT_EQ(Error::m_initialisation, Error::errorName(Error::Initialisation));
    EXPECT_EQ(Error::m_none, Error::errorName(Error::None));
}
