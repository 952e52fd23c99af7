/*
 * Runs the request through its life at a fixed clock in Berlin: written, matched, replaced,
 * cleared, and dropped when the local day changes. Several tests write or remove single keys
 * directly to produce states that the request function doesn't leave behind, such as a day without
 * a time stamp. The stored keys are inspected as well as the answers, because a query may delete
 * them.
 */
#include <gtest/gtest.h>

#include <regex>

#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerPerfectDay.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// The order matters, since tests use positions: 0 is the day, 1 the time stamp, 2 the identifier,
// 3 the task's create time and 4 the occurrence's trigger time. The names are written out again so
// that a changed key in the code makes these tests fail.
const char* const kKeys[] = {
    "widgetPerfectDayHomeLaunchDayV389",
    "widgetPerfectDayHomeLaunchTimestampV389",
    "widgetPerfectDayHomeLaunchRequestIdentifierV389",
    "widgetPerfectDayHomeLaunchTaskCreateTimeV389",
    "widgetPerfectDayHomeLaunchOccurrenceTriggerTimeV389",
};

class WidgetManagerPerfectDayTest : public ::testing::Test {
protected:
    WidgetManagerPerfectDayTest() {
        environment.env().timeZone = "Europe/Berlin";
        // Read in the zone set just before: 18:30 in Berlin is 17:30 UTC, or 1709659800.
        environment.setNow("2024-03-05 18:30:00");
    }
    bool anyKeyStored() const {
        for (const char* key : kKeys) {
            if (appGroupDefaults().object(key)) return true;
        }
        return false;
    }

    testing::TestEnvironment environment;
};

TEST_F(WidgetManagerPerfectDayTest, RequestIsCurrentForItsTask) {
    // The fraction shows that the stored time stamp is rounded down and kept as an integer.
    environment.env().fixedNow = environment.env().fixedNow->addingSeconds(0.75);
    WidgetManager::requestPerfectDayHomeLaunch(1709650000123, 1709658000);
    auto& defaults = appGroupDefaults();
    EXPECT_EQ(defaults.string(kKeys[0]), "2024-03-05");
    EXPECT_EQ(defaults.object(kKeys[1]), Platform::PropertyValue(int64_t{1709659800}));
    EXPECT_EQ(defaults.object(kKeys[3]), Platform::PropertyValue(int64_t{1709650000123}));

    EXPECT_TRUE(WidgetManager::hasCurrentPerfectDayHomeLaunchRequest());
    EXPECT_TRUE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1709650000123, 1709658000));
    // This and the next check each change one of the two values by 1, so both must take part in
    // the match.
    EXPECT_FALSE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1709650000123, 1709658001));
    EXPECT_FALSE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1709650000124, 1709658000));
    auto identifier = WidgetManager::currentPerfectDayHomeLaunchRequestIdentifier();
    ASSERT_TRUE(identifier);
    EXPECT_EQ(identifier, defaults.string(kKeys[2]));
    // The stored form has 36 characters: upper-case hexadecimal digits and hyphens.
    EXPECT_TRUE(std::regex_match(*identifier, std::regex("[0-9A-F-]{36}")));

    // A new request replaces the old one.
    WidgetManager::requestPerfectDayHomeLaunch(7, 8);
    EXPECT_FALSE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1709650000123, 1709658000));
    EXPECT_NE(WidgetManager::currentPerfectDayHomeLaunchRequestIdentifier(), identifier);

    WidgetManager::clearPerfectDayHomeLaunchRequest();
    EXPECT_FALSE(anyKeyStored());
    EXPECT_FALSE(WidgetManager::hasCurrentPerfectDayHomeLaunchRequest());
}

TEST_F(WidgetManagerPerfectDayTest, ARequestOfAnEarlierDayIsClearedWhenTested) {
    // Two seconds on either side of midnight are enough; what counts is the day, not the age of
    // the request.
    environment.setNow("2024-03-05 23:59:59");
    WidgetManager::requestPerfectDayHomeLaunch(1, 2);
    environment.setNow("2024-03-06 00:00:01");
    // Asked through the target check on purpose, to show that the clearing happens there too.
    EXPECT_FALSE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1, 2));
    EXPECT_FALSE(anyKeyStored());
}

TEST_F(WidgetManagerPerfectDayTest, TodayIsTakenInTheCurrentTimeZone) {
    WidgetManager::requestPerfectDayHomeLaunch(1, 2);   // 18:30 in Berlin: 2024-03-05
    environment.env().timeZone = "Pacific/Kiritimati";  // UTC+14: already 2024-03-06
    EXPECT_FALSE(WidgetManager::hasCurrentPerfectDayHomeLaunchRequest());
    EXPECT_FALSE(anyKeyStored());
}

TEST_F(WidgetManagerPerfectDayTest, ADayWithoutATimeStampIsNoRequestAndStays) {
    // The day is today's, so the request isn't treated as outdated; the missing time stamp alone
    // makes the answer false, and nothing is deleted.
    appGroupDefaults().set(kKeys[0], "2024-03-05");
    EXPECT_FALSE(WidgetManager::hasCurrentPerfectDayHomeLaunchRequest());
    EXPECT_EQ(WidgetManager::currentPerfectDayHomeLaunchRequestIdentifier(), std::nullopt);
    EXPECT_EQ(appGroupDefaults().string(kKeys[0]), "2024-03-05");
}

TEST_F(WidgetManagerPerfectDayTest, LegacyRequestIdentifier) {
    auto& defaults = appGroupDefaults();
    defaults.set(kKeys[0], "2024-03-05");
    // Day and time stamp are enough for a current request, so the identifier has to be put
    // together from them.
    defaults.set(kKeys[1], int64_t{1709659800});
    EXPECT_EQ(WidgetManager::currentPerfectDayHomeLaunchRequestIdentifier(), "legacy-2024-03-05-1709659800");
}

TEST_F(WidgetManagerPerfectDayTest, StoredTaskValuesThatAreNoNumbersMatchNothing) {
    WidgetManager::requestPerfectDayHomeLaunch(1, 2);
    // The text "1" is not converted to a number, although it looks like the right value.
    appGroupDefaults().set(kKeys[3], "1");
    EXPECT_FALSE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1, 2));
    // A real number with the right value does match, so the kind of number in storage makes no
    // difference.
    appGroupDefaults().set(kKeys[3], 1.0);
    EXPECT_TRUE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1, 2));
    // The create time still matches here, so the missing trigger time alone causes the refusal.
    appGroupDefaults().remove(kKeys[4]);
    EXPECT_FALSE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(1, 2));
}

}  // namespace
}  // namespace quillet
