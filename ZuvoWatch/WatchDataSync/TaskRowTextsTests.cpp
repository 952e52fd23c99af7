/*
 * Checks the date line, its single-space placeholder and the habit count against a set clock. The
 * tests insert tasks into the fixture's context without saving them, call the text functions and
 * compare the whole result. The format settings go into the same defaults that taskDateText reads,
 * so they must be set before the call. Trigger times are written as UTC date texts and turned into
 * seconds by the fixture.
 */
#include "ZuvoWatch/WatchDataSync/TaskRowTexts.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// GoogleTest builds a new fixture for each test, so tasks and checker are not shared between them.
class TaskRowTextsTest : public ::testing::Test {
protected:
    testing::TestEnvironment environment;  // 2026-03-15 10:00 UTC
    // Members are built in the order of declaration and destroyed in reverse, so the environment
    // must stay first: the context and the calendar below are made while it is in place.
    std::shared_ptr<Platform::Store::ObjectContext> context = persistentContainer()->newBackgroundContext();
    // Made anew per test, because DateChecker::shared() would carry the calendar of its first use
    // from one test into the next.
    DateChecker checker{Platform::Calendar::current()};

    int64_t at(const std::string& local) {
        // The parse result is dereferenced unchecked, so the text has to match the pattern
        // exactly.
        return Platform::DateFormat::parse(local, "yyyy-MM-dd HH:mm", "en_US_POSIX", "UTC")->seconds();
    }
    // Sets these three values and leaves the rest at their defaults, which carry no marker; the
    // "undated" row relies on that to get an empty text.
    std::shared_ptr<ZVWTaskModel> task(int64_t trigger, bool allDay = false, int64_t type = 0) {
        auto t = context->insert<ZVWTaskModel>();
        t->update([&](ZVWTaskValues& v) {
            v.triggerTime = trigger;
            v.isOnlyDay = allDay;
            v.taskType = type;
        });
        return t;
    }
    void formats(int64_t date, int64_t time) {
        watchStandardDefaults()->set(kCurrentDateFormatKey, date);
        watchStandardDefaults()->set(kCurrentTimeFormatKey, time);
    }
};

// The expected texts depend on the fixture's clock: 2026-03-20 is another day of the same year,
// while 2025-12-31 and 2027-01-02 fall in other years. Only the day counts, so 08:00 is still
// today although the clock already says 10:00.
TEST_F(TaskRowTextsTest, DateLineByCase) {
    struct Case {
        const char* name;
        int64_t trigger;
        bool allDay;
        int64_t type;
        int64_t dateFormat, timeFormat;
        const char* expected;
    } cases[] = {
        {"undated", 0, false, 0, 0, 0, ""},
        {"due today", at("2026-03-15 08:00"), false, 0, 0, 0, "08:00"},
        {"due today, 24-hour clock for setting 1", at("2026-03-15 20:05"), false, 0, 0, 1, "20:05"},
        {"due today, 12-hour clock for other settings", at("2026-03-15 00:30"), false, 0, 0, 2, "12:30 AM"},
        {"all-day today", at("2026-03-15 00:00"), true, 0, 0, 0, ""},
        {"habit today", at("2026-03-15 08:00"), false, 1, 0, 0, " "},
        {"habit all-day today", at("2026-03-15 00:00"), true, 1, 0, 0, " "},
        {"this year, month first", at("2026-03-20 08:00"), false, 0, 0, 0, "03/20 08:00"},
        {"this year, day first", at("2026-03-20 08:00"), false, 0, 1, 0, "20/03 08:00"},
        {"this year, other setting", at("2026-03-20 08:00"), false, 0, 2, 0, "03/20 08:00"},
        {"habit this year: the date alone", at("2026-03-20 08:00"), false, 1, 0, 0, "03/20"},
        {"all-day this year", at("2026-03-20 00:00"), true, 0, 1, 0, "20/03"},
        {"another year, year first", at("2025-12-31 23:00"), false, 0, 0, 0, "2025/12/31 23:00"},
        {"another year, day first", at("2027-01-02 07:00"), false, 0, 1, 0, "02/01/2027 07:00"},
        {"another year, month first", at("2027-01-02 07:00"), false, 1, 5, 2, "01/02/2027 07:00 AM"},
        {"all-day another year", at("2027-01-02 00:00"), true, 0, 0, 0, "2027/01/02"},
    };
    for (const auto& c : cases) {
        // Both settings are written for each row, so nothing is left over from the row before. In
        // "another year, month first", date setting 5 falls through to month, day, year and time
        // setting 2 picks the 12-hour clock; the habit type does not remove the time there.
        formats(c.dateFormat, c.timeFormat);
        EXPECT_EQ(taskDateText(*task(c.trigger, c.allDay, c.type), checker), c.expected) << c.name;
    }
}

// Tries each marker on two tasks whose text is empty for different reasons: trigger 0 skips the
// date part altogether, while an all-day task due today passes through it and gets no text.
TEST_F(TaskRowTextsTest, MarkersKeepAnEmptyLine) {
    formats(0, 0);
    struct Case {
        const char* name;
        std::function<void(ZVWTaskModel&)> mark;
    } cases[] = {
        {"notes", [](ZVWTaskModel& t) { t.set(&ZVWTaskValues::notesJson, std::optional<std::string>("{}")); }},
        {"reminders",
         [](ZVWTaskModel& t) { t.set(&ZVWTaskValues::reminderTypeList, std::optional<std::string>("1")); }},
        {"attachments", [](ZVWTaskModel& t) { t.set(&ZVWTaskValues::mediaListCount, int64_t{2}); }},
        {"subtasks",
         [&](ZVWTaskModel& t) {
             auto s = context->insert<ZVWSubTaskModel>();
             // Links from the subtask's side, whereas hasMarker reads the parent's subTaskList, so
             // this row also needs the relation to be kept up at both ends.
             s->setParentTask(std::static_pointer_cast<ZVWTaskModel>(t.shared_from_this()));
         }},
        {"a repeat",
         [&](ZVWTaskModel& t) {
             auto c = context->insert<ZVWRepeatConditionModel>();
             // The type must be above 0, or the condition would not count as a marker.
             c->set(&ZVWRepeatConditionValues::repeatType, int64_t{1});
             t.setRepeatCondition(c);
         }},
    };
    for (const auto& c : cases) {
        // Two new tasks per row, so that one marker cannot hide the lack of another. The notes
        // "{}" count because hasMarker asks for a non-empty text and does not parse it.
        auto undated = task(0);
        c.mark(*undated);
        EXPECT_EQ(taskDateText(*undated, checker), " ") << c.name;
        auto allDayToday = task(at("2026-03-15 00:00"), true);
        c.mark(*allDayToday);
        EXPECT_EQ(taskDateText(*allDayToday, checker), " ") << c.name;
    }
    auto emptyNotes = task(0);
    // A text that is present but empty takes a different path from a missing one, and both must
    // count as no notes.
    emptyNotes->set(&ZVWTaskValues::notesJson, std::optional<std::string>(""));
    EXPECT_EQ(taskDateText(*emptyNotes, checker), "") << "empty notes are no marker";
}

TEST_F(TaskRowTextsTest, HabitProgress) {
    // The unit is localised, so the language has to be set before the texts are compared. The
    // English unit brings its own leading space, as the code puts none between total and unit.
    Platform::Localization::setCurrentLanguage("en");
    struct Case {
        const char* name;
        int64_t type;
        std::optional<std::string> times;
        std::optional<std::string> done;
        const char* expected;
    } cases[] = {
        {"three times, no check-ins yet", 1, "08:00,12:00,18:00", std::nullopt, "0/3 check-ins"},
        {"an empty check-in list counts as none", 1, "08:00,12:00,18:00", "", "0/3 check-ins"},
        {"two of three done", 1, "08:00,12:00,18:00", "1,0,1", "2/3 check-ins"},
        {"the flags decide the total", 1, "08:00,12:00", "1,1,0,0", "2/4 check-ins"},
        {"a single time", 1, "08:00", "1", ""},
        {"a single time, no flags", 1, "08:00", std::nullopt, ""},
        {"no times but flags", 1, std::nullopt, "1,0", ""},
        {"not a habit", 0, "08:00,12:00", "1,0", ""},
    };
    // "1,1,0,0" against two times gives 2/4, since the flags set the total once they are there;
    // the lone flag "1" gives nothing, because its list holds a single time.
    for (const auto& c : cases) {
        auto t = task(0, false, c.type);
        t->update([&](ZVWTaskValues& v) {
            v.tplReminderTimeList = c.times;
            v.tplReminderTimeListDone = c.done;
        });
        EXPECT_EQ(habitProgressText(*t), c.expected) << c.name;
    }
    // The unit is looked up anew on each call, so the switch takes effect at once. This habit has
    // no flags, so its total of 2 comes from the times.
    Platform::Localization::setCurrentLanguage("zh-Hans");
    auto t = task(0, false, 1);
    t->set(&ZVWTaskValues::tplReminderTimeList, std::optional<std::string>("08:00,12:00"));
    EXPECT_EQ(habitProgressText(*t), "0/2次打卡");
}

TEST_F(TaskRowTextsTest, YearOfTheCheckerCalendar) {
    environment.env().timeZone = "America/New_York";
    environment.setNow("2026-01-01 00:30:00");
    // Takes its calendar after the zone change, while the fixture's checker still holds the one
    // made in UTC.
    DateChecker newYork(Platform::Calendar::current());
    auto lastYear =
        Platform::DateFormat::parse("2025-12-31 23:59:59", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "America/New_York")
            ->seconds();
    // 23:59:59 in New York is 04:59:59 UTC on 2026-01-01, so the two checkers disagree about this
    // moment. One second later the new year has begun in New York as well.
    EXPECT_FALSE(newYork.isSameYear(lastYear));
    EXPECT_TRUE(newYork.isSameYear(lastYear + 1));
    EXPECT_TRUE(checker.isSameYear(lastYear)) << "in UTC that moment is already the new year";
}

}  // namespace
}  // namespace quillet
