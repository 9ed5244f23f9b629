/*
 * Checks how a row selection moves through a range: one step on or back, wrapping at the ends,
 * entering from outside, and passing over rows that a predicate refuses.
 */
#include "Context/Configuration/nxsetuprowstep.h"

#include <gtest/gtest.h>

#include <set>

using namespace NxCtx;

namespace nx_setuprowstep_test {

struct StepCase {
    int value;
    int first;
    int last;
    // True moves towards the first row, false towards the last: 3 in 1..5 gives 2 going back and 4
    // going on.
    bool back;
    int expected;
};

TEST(NxSetupRowStep, StepsWrapsAndEntersFromOutside)
{
    const StepCase cases[] = {
        {3, 1, 5, true, 2},   {3, 1, 5, false, 4},  // inside
        {1, 1, 5, true, 5},   {5, 1, 5, false, 1},  // wrap at both ends
        {0, 1, 5, true, 5},   {0, 1, 5, false, 1},  // below: enters at the end it moves to
        {9, 1, 5, true, 5},   {9, 1, 5, false, 1},  // above
        {0, 0, 4, true, 4},   {4, 0, 4, false, 0},  // a range from row 0
        {-1, 1, 4, false, 1}, {300, 1, 19, true, 19},
        {2, 2, 2, true, 2},   {2, 2, 2, false, 2},  // a single row
    };
    for (StepCase const& c : cases) {
        EXPECT_EQ(NxSetupRowStep::stepped(c.value, c.first, c.last, c.back), c.expected)
            << c.value << " in " << c.first << ".." << c.last << (c.back ? " back" : " on");
        // steppedRow() takes bytes, so the cases -1 and 300 are left to stepped(), as a cast would
        // turn them into other rows.
        if (c.value >= 0 && c.value <= 255) {
            EXPECT_EQ(int(NxSetupRowStep::steppedRow(uint8_t(c.value), uint8_t(c.first), uint8_t(c.last), c.back)),
                      c.expected);
        }
    }
}

TEST(NxSetupRowStep, PassesOverRowsNotSelectable)
{
    const std::set<uint8_t> holes{2, 3, 5};
    auto selectable = [&holes](uint8_t row) { return holes.count(row) == 0; };
    // Rows 2 and 3 are refused, so one step from 1 lands on 4; the same rows are passed on the way
    // back.
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(1, 1, 6, false, selectable), 4);
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(4, 1, 6, true, selectable), 1);
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(6, 1, 6, false, selectable), 1);
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(1, 1, 6, true, selectable), 6);
    // From outside the range, as steppedRow enters it.
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(0, 1, 6, false, selectable), 1);
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(9, 1, 6, true, selectable), 6);

    // The only selectable row is found again from itself; none at all gives 0.
    auto onlyThree = [](uint8_t row) { return row == 3; };
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(3, 1, 6, false, onlyThree), 3);
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(5, 1, 6, true, onlyThree), 3);
    // Counts the questions asked to show that the search ends. From 2 it tries 3, 4, 5, 6, 1 and
    // 2, each row once, and then returns 0, which lies outside the range and so cannot be mistaken
    // for a row.
    int asked = 0;
    auto none = [&asked](uint8_t) {
        ++asked;
        return false;
    };
    EXPECT_EQ(NxSetupRowStep::steppedSelectableRow(2, 1, 6, false, none), 0);
    EXPECT_EQ(asked, 6);
}

} // namespace nx_setuprowstep_test
