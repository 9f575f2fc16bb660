// The whole enumeration (a few minutes): as many schedules as unique derives, and a ninth of them
// with day 2 beginning ADG.
#include <gtest/gtest.h>

#include "tests/ToolRunner.h"

namespace {

TEST(LongEnumeration, CountsAgreeWithTheGroups)
{
    const ToolResult all = RunTool({"enumerate", "--quiet"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("Enumeration complete: 2,021,760 schedules with day 1 ABC DEF GHI JKL MNO,"),
              std::string::npos)
        << all.out;
    const ToolResult adg = RunTool({"enumerate", "--adg", "--quiet"});
    EXPECT_NE(adg.out.find("Enumeration complete: 224,640 schedules"), std::string::npos) << adg.out;
    EXPECT_NE(RunTool({"unique"}).out.find("2,021,760"), std::string::npos);
}

}  // namespace
