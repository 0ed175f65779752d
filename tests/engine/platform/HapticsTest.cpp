/*
 * Checks the bookkeeping behind Play: a count per kind, their total and the last kind played,
 * which is empty until the first Play and again after Reset.
 */
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"

using Engine::Haptics;

TEST(Haptics, CountsEveryKindAndRemembersTheLast) {
    Haptics haptics;
    EXPECT_FALSE(haptics.LastKind().has_value());

    haptics.Play(Haptics::Kind::Light);
    haptics.Play(Haptics::Kind::Light);
    haptics.Play(Haptics::Kind::Heavy);
    haptics.Play(Haptics::Kind::Failure);

    EXPECT_EQ(haptics.Count(Haptics::Kind::Light), 2);
    EXPECT_EQ(haptics.Count(Haptics::Kind::Medium), 0);
    EXPECT_EQ(haptics.Count(Haptics::Kind::Heavy), 1);
    EXPECT_EQ(haptics.Count(Haptics::Kind::Success), 0);
    EXPECT_EQ(haptics.Count(Haptics::Kind::Failure), 1);
    EXPECT_EQ(haptics.TotalCount(), 4);
    EXPECT_EQ(haptics.LastKind(), Haptics::Kind::Failure);

    haptics.Reset();
    EXPECT_EQ(haptics.TotalCount(), 0);
    EXPECT_FALSE(haptics.LastKind().has_value());
}

TEST(Haptics, UnknownKindIsIgnored) {
    Haptics haptics;
    haptics.Play(Haptics::Kind::Success);
    // 9 matches none of the kinds used in these tests. Such a value must change neither the total
    // nor the last kind, so Success stays the last one played.
    haptics.Play(static_cast<Haptics::Kind>(9));
    EXPECT_EQ(haptics.TotalCount(), 1);
    EXPECT_EQ(haptics.LastKind(), Haptics::Kind::Success);
}
