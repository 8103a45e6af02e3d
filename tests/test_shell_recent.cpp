/*
 * Tests the list of recent clouds, a plain vector of paths, and its way through the settings file.
 * The first test changes one list step by step, so each check builds on the calls before it. The
 * second turns lists into profile text and back, including text edited by hand.
 */
#include <gtest/gtest.h>

#include "shell/recent_clouds.h"

namespace {

using List = std::vector<std::string>;

TEST(RecentClouds, NewestFirstWithoutRepeatsAndAtMostEight) {
    List recent;
    // Ten paths go in, so the two oldest, 1 and 2, drop off the end.
    for (int i = 1; i <= 10; ++i) RememberRecentCloud(recent, "/c/" + std::to_string(i) + ".twc");
    EXPECT_EQ(recent, (List{"/c/10.twc", "/c/9.twc", "/c/8.twc", "/c/7.twc", "/c/6.twc", "/c/5.twc",
                            "/c/4.twc", "/c/3.twc"}));
    // Already sixth in the list, so it moves to the front and the size stays 8.
    RememberRecentCloud(recent, "/c/5.twc");
    EXPECT_EQ(recent.front(), "/c/5.twc");
    EXPECT_EQ(recent.size(), 8u);
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "/c/5.twc"), 1);

    ForgetRecentCloud(recent, "/c/9.twc");
    EXPECT_EQ(recent.size(), 7u);

    // 260 characters with the slash. This path and the empty one are refused, although seven
    // entries leave room.
    const std::string tooLong = "/" + std::string(259, 'x');
    RememberRecentCloud(recent, tooLong);
    RememberRecentCloud(recent, "");
    EXPECT_EQ(recent.size(), 7u);
    EXPECT_EQ(recent.front(), "/c/5.twc");
}

TEST(RecentClouds, SettingsFileRoundTripAndDamagedLists) {
    ProfileFile profile;
    WriteRecentClouds(profile, {"/a.twc", "/b.twc"});
    const std::string text = ProfileText(profile);
    // Unused places are written as empty entries.
    EXPECT_NE(text.find("[Recent]\r\nFile1=/a.twc\r\nFile2=/b.twc\r\nFile3=\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(ReadRecentClouds(ParseProfile(text)), (List{"/a.twc", "/b.twc"}));

    // A list edited by hand: a gap ends it, repeats are dropped.
    const ProfileFile edited =
        ParseProfile("[Recent]\nFile1=/a.twc\nFile2=/a.twc\nFile3=/c.twc\nFile4=\nFile5=/e.twc\n");
    EXPECT_EQ(ReadRecentClouds(edited), (List{"/a.twc", "/c.twc"}));
    EXPECT_TRUE(ReadRecentClouds(ParseProfile("")).empty());

    // A settings file without a list gains none; one with a list is emptied.
    ProfileFile plain = ParseProfile("[All]\r\nMaxTime=7\r\n");
    WriteRecentClouds(plain, {});
    EXPECT_EQ(ProfileText(plain), "[All]\r\nMaxTime=7\r\n");
    ProfileFile listed = edited;
    WriteRecentClouds(listed, {});
    EXPECT_TRUE(ReadRecentClouds(listed).empty());
}

}  // namespace
