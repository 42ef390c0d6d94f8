#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/environment.h"

namespace {

TEST(ExpandEnvironment, FollowsTheWindowsRules) {
    setenv("BW_TEST_HOME", "C:/Users/me", 1);
    unsetenv("BW_TEST_NOBODY");
    struct Case {
        const char* text;
        const char* expanded;
    };
    const Case cases[]{
        {"Brushwatch/state.ini", "Brushwatch/state.ini"},
        {"%BW_TEST_HOME%/state.ini", "C:/Users/me/state.ini"},
        {"%BW_TEST_NOBODY%/state.ini", "%BW_TEST_NOBODY%/state.ini"},
        {"%BW_TEST_NOBODY%BW_TEST_HOME%", "%BW_TEST_NOBODY%BW_TEST_HOME%"},
        {"a%BW_TEST_HOME%b%BW_TEST_HOME%",
         "aC:/Users/meb"
         "C:/Users/me"},
        {"100% sure", "100% sure"},
        {"%%", "%%"},
        {"%BW_TEST_HOME", "%BW_TEST_HOME"},
        {"", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(expandEnvironment(row.text), row.expanded);
    }
}

}  // namespace
