#include "Context/Configuration/nxchar.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"

#include <gtest/gtest.h>

using namespace NxCtx;

namespace {

TEST(NxCursorSet, MovesBordersLimitsPagesAndLock)
{
    NxCursorSet free(nullptr, 0, 100);
    free.setPosition(100);
    EXPECT_EQ(free.right(1), 0);
    EXPECT_EQ(free.left(1), 100);
    free.setPosition(99.5);
    EXPECT_EQ(free.right(1), 100);

    NxCursorSet limited(nullptr, 0, 100);
    limited.setLimit(10, 90);
    limited.setPosition(12);
    EXPECT_EQ(limited.left(5), 10);
    EXPECT_EQ(limited.left(5), 10);
    limited.setPosition(3);
    EXPECT_EQ(limited.position(), 10);
    EXPECT_EQ(limited.middle(), 50);
    limited.setLimit(3, 6);
    EXPECT_EQ(limited.middle(), 4);

    EXPECT_EQ(limited.position(), 6) << "new limits clamp at once";
    limited.lock();
    EXPECT_EQ(limited.left(1), 6);
    limited.setPosition(5);
    EXPECT_EQ(limited.right(1), 6);

    NxPageSet pages;
    pages.setLast(3);
    pages.setCurrent(2);
    NxCursorSet paged(&pages, 0, 100);
    paged.setLimit(5, 95);
    paged.setPosition(0);
    EXPECT_EQ(paged.left(1), 100);
    EXPECT_EQ(pages.current(), 1);
    paged.setPosition(8);
    EXPECT_EQ(paged.left(10), 5);
    pages.setCurrent(3);
    paged.setPosition(90);
    EXPECT_EQ(paged.right(10), 95);
}

TEST(NxPageSet, RangesWrapsAndRefusals)
{
    NxPageSet pages;
    EXPECT_EQ(pages.count(), 1);
    EXPECT_TRUE(pages.isFirst());
    EXPECT_TRUE(pages.isLast());
    EXPECT_EQ(pages.toString(), "1/1");
    pages.setLast(65000);
    EXPECT_EQ(pages.last(), 1);
    EXPECT_EQ(pages.decrease(), 0);
    pages.setLast(64990);
    EXPECT_EQ(pages.increase(10), 0);
    EXPECT_EQ(pages.increase(9), 64999);
    pages.setLast(5);
    pages.setCurrent(5);
    EXPECT_EQ(pages.next(), 1);
    EXPECT_EQ(pages.previous(), 5);
    pages.setLast(3);
    EXPECT_EQ(pages.current(), 3);
    EXPECT_EQ(pages.toString(), "3/3");
    pages.setCurrent(7);
    EXPECT_EQ(pages.current(), 3);
}

TEST(NxChar, StepsThroughTheSetAndWraps)
{
    struct Case {
        bool next;
        QChar from;
        const char* set;
        QChar expected;
    } const cases[] = {
        {true, 'c', "abc", 'a'},   {false, 'a', "abc", 'c'}, {true, 'x', "abc", 'a'}, {false, 'x', "abc", 'c'},
        {true, 'a', "abc", 'b'},   {false, 'c', "abc", 'b'}, {true, 'A', "abc", 'a'}, {true, 'a', "", QChar()},
        {false, 'a', "", QChar()}, {true, 'b', "abab", 'a'}, // the first occurrence counts
    };
    for (Case const& c : cases) {
        const QChar got = c.next ? NxChar::nextChar(c.from, QString::fromLatin1(c.set))
                                 : NxChar::previousChar(c.from, QString::fromLatin1(c.set));
        EXPECT_EQ(got, c.expected) << (c.next ? "next " : "previous ") << c.from.toLatin1() << " in " << c.set;
    }
}

} // namespace
