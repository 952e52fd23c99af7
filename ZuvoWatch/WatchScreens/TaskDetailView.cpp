/*
 * Draws the detail screen of one task and handles the two edits it offers: ticking a subtask and
 * marking the task done or undone. The views read the model's values each time body runs. An edit
 * changes the model object, saves its context and sends the task to the phone only if the save
 * succeeded. Date text is built separately from the stored format setting and the locale and time
 * zone of the environment.
 */
#include "ZuvoWatch/WatchScreens/TaskDetailView.h"

#include <unicode/dtptngen.h>

#include <algorithm>
#include <memory>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Treats a missing text and an empty one alike, so neither produces an icon or a notes block.
bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The locale's own order of a two-digit day and month; none when the pattern generator gives nothing.
std::optional<std::string> localeDayMonthPattern() {
    UErrorCode status = U_ZERO_ERROR;
    // The generator belongs to the caller, so the smart pointer frees it on every return path.
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(
        icu::Locale(Platform::Environment::current().locale.c_str()), status));
    if (U_FAILURE(status) || !generator) return std::nullopt;
    // The skeleton only says which fields are wanted; their order and separator come from the
    // locale, such as day first for British and month first for American English.
    auto pattern = generator->getBestPattern(icu::UnicodeString("ddMM"), status);
    if (U_FAILURE(status) || pattern.isEmpty()) return std::nullopt;
    // toUTF8String appends to this string and returns it, so it has to start empty.
    std::string text;
    return pattern.toUTF8String(text);
}

// After a failed save the edit stays in the context but is not sent, so the phone does not hear of
// a state the store lacks.
void saveAndSend(Platform::Store::ObjectContext& context, const ZVWTaskModel& task) {
    try {
        context.save();
    } catch (const Platform::Error& e) {
        Platform::Console::log("保存失败: " + e.description);
        return;
    }
    syncUpdatedTaskToPhone(task);
}

}  // namespace

// Folds the stored setting into 0, 1 or 2. Any number other than 0 and 1 counts as 2, so a stored
// 7 gives month before day.
int detailDateFormatIndex() {
    switch (watchStandardDefaults()->integer(kCurrentDateFormatKey)) {
        case 0:
            return 0;
        case 1:
            return 1;
        default:
            return 2;
    }
}

// For 15 March at nine in the morning, index 1 gives "15/03 9:00 AM" with time in an English
// locale, and the default case "03/15 9:00 AM". Index 0 follows the locale and falls back to month
// first when no pattern is found.
std::string taskDetailDateText(int64_t seconds, bool includeTime) {
    std::string pattern;
    switch (detailDateFormatIndex()) {
        case 0:
            pattern = localeDayMonthPattern().value_or("MM/dd");
            break;
        case 1:
            pattern = "dd/MM";
            break;
        default:
            pattern = "MM/dd";
            break;
    }
    // The time follows the date on a 12-hour clock whichever date order was chosen.
    if (includeTime) pattern += " h:mm a";
    const auto& env = Platform::Environment::current();
    return Platform::DateFormat::format(Platform::Date{double(seconds)}, pattern, env.locale, env.timeZone);
}

UI::View IconView::body(const UI::EnvironmentValues&) const {
    return UI::ImageView(assetImage(image))
        .resizable()
        .aspectRatio(std::nullopt, UI::ContentMode::fit)
        .frame({16, 16})
        .foregroundColor(color);
}

// The order of the table is the order on screen. A habit with both kinds of reminder gets the
// reminder icon twice, because each row is tested separately.
std::vector<std::string> DynamicIconButtonRow::iconNames() const {
    const auto& v = task->values();
    auto rule = task->repeatCondition();
    // The rule may be absent, so it is tested before its repeatType is read.
    const std::pair<const char*, bool> icons[] = {
        {"ic_reminder", hasText(v.reminderTypeList)}, {"ic_reminder", hasText(v.tplReminderTimeList)},
        {"ic_subtask", !task->subTaskList().empty()}, {"ic_repeat", rule && rule->values().repeatType >= 1},
        {"ic_attachment", v.mediaListCount >= 1},     {"ic_note", hasText(v.notesJson)},
        {"ic_localcalender", hasText(v.eventID)},
    };
    std::vector<std::string> names;
    for (const auto& [image, present] : icons) {
        if (present) names.emplace_back(image);
    }
    return names;
}

UI::View DynamicIconButtonRow::body(const UI::EnvironmentValues&) const {
    std::vector<UI::View> shown;
    // The loop keeps the returned list alive until it ends, so each name can be moved into its
    // view.
    for (auto& image : iconNames())
        shown.push_back(UI::Embed(IconView{std::move(image), UI::Color::white().opacity(0.6)}));
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 0}, std::move(shown))
        .padding(UI::Edges::horizontal, 0);
}

UI::View TaskDetailView::OptionRow::body(const UI::EnvironmentValues&) const {
    const auto& s = subtask->values();
    // The tap handler can run after this view value is gone, so it holds a copy of the row instead
    // of a pointer to it.
    auto self = *this;
    auto text = UI::Text(s.subTaskText.value_or("")).font(UI::Font::style(UI::TextStyle::body));
    if (s.isSubTaskFinish) text = text.strikethrough(true);
    // The spacer stretches the row, and the rectangular content shape makes its empty part react
    // to taps as well.
    return UI::HStack({.alignment = UI::VerticalAlignment::center, .spacing = 12},
                      {UI::ImageView(UI::Image::systemName(s.isSubTaskFinish ? "checkmark.circle.fill" : "circle"))
                           .resizable()
                           .aspectRatio(std::nullopt, UI::ContentMode::fit)
                           .frame({20, 20})
                           .foregroundColor(UI::Color::systemGray().opacity(0.6)),
                       text, UI::Spacer()})
        .padding(UI::Edges::vertical, 8)
        .background(
            UI::RoundedRectangle(10, UI::RoundedCornerStyle::continuous).fill(UI::Color::clear().withAlpha(0.6)))
        .contentShape(UI::Shape::rectangle())
        .onTapGesture([self] { self.toggleSubtask(); });
}

void TaskDetailView::OptionRow::toggleSubtask() const {
    auto self = *this;
    // The change runs through the context's own perform, which may happen after this call has
    // returned; hence the captured copy.
    context->perform([self] {
        recordWatchEvent("watch_taskdetail_subtask_done", *self.context);
        self.subtask->set(&ZVWSubTaskValues::isSubTaskFinish, !self.subtask->values().isSubTaskFinish);
        // The subtask has no message of its own: the phone gets the whole task it belongs to.
        saveAndSend(*self.context, *self.task);
    });
}

void TaskDetailView::recordAppearance() const {
    recordWatchEvent("watch_task_click", *context);
    recordWatchEvent("watch_taskdetail_show", *context);
    // Counts only screens that really have subtasks to show.
    if (!task->subTaskList().empty()) recordWatchEvent("watch_taskdetail_subtask_show", *context);
}

void TaskDetailView::toggleDone() const {
    recordWatchEvent("watch_taskdetail_complete_click", *context);
    task->update([](ZVWTaskValues& v) {
        // Has to come first, because finishTime depends on the new state: the current time when
        // done, 0 when reopened.
        v.isFinish = !v.isFinish;
        v.finishTime = v.isFinish ? roundedNowSeconds() : 0;
        v.updateTime = roundedNowSeconds();
    });
    // The screen may be built without a dismiss action, and calling an empty one would fail.
    // Closing does not wait for the save.
    if (dismiss) dismiss();
    saveAndSend(*context, *task);
}

UI::View TaskDetailView::body(const UI::EnvironmentValues&) const {
    const auto& v = task->values();
    auto self = *this;
    std::vector<UI::View> items;
    items.push_back(UI::Text(v.title.value_or(""))
                        .font(UI::Font::system(17, UI::Weight::regular))
                        .foregroundColor(UI::Color::white()));
    // A task set for a whole day shows its date without a time.
    items.push_back(UI::Text(taskDetailDateText(v.triggerTime, !v.isOnlyDay))
                        .font(UI::Font::system(14, UI::Weight::regular))
                        .foregroundColor(UI::Color::white().opacity(0.6))
                        .padding(UI::Edges::bottom, 4)
                        .flexibleFrame({.maxWidth = UI::infinity, .alignment = UI::Alignment::center}));
    items.push_back(UI::Embed(DynamicIconButtonRow{task}).background(UI::Color::clear()).offset(0, -3));
    if (hasText(v.notesJson)) {
        items.push_back(UI::Text(*v.notesJson)
                            .font(UI::Font::system(14, UI::Weight::regular))
                            .foregroundColor(UI::Color::white().opacity(0.6)));
    }
    auto subtasks = task->subTaskList();
    if (!subtasks.empty()) {
        // Sorts the local list for display, leaving the stored one alone. Being stable, it keeps
        // subtasks with equal indexes in the order they came.
        std::stable_sort(subtasks.begin(), subtasks.end(),
                         [](const auto& a, const auto& b) { return a->values().index < b->values().index; });
        std::vector<UI::View> rows;
        // The identifiers count positions after sorting, so "subtask-0" is the top row whatever
        // its stored index is.
        for (size_t i = 0; i < subtasks.size(); ++i) {
            rows.push_back(UI::Embed(OptionRow{context, subtasks[i], task})
                               .accessibilityIdentifier("subtask-" + std::to_string(i)));
        }
        items.push_back(
            UI::VStack({UI::VStack({.alignment = UI::HorizontalAlignment::leading, .spacing = 2}, std::move(rows))
                            .padding(UI::Edges::vertical, 0)}));
    }
    // The label names what a tap will do, so a finished task offers to be marked as undone.
    items.push_back(UI::Button([self] { self.toggleDone(); },
                               UI::Text(localized(v.isFinish ? "Detail_Mark_as_undone" : "Detail_Mark_as_done"))
                                   .font(UI::Font::style(UI::TextStyle::callout))
                                   .foregroundColor(UI::Color::white())
                                   .flexibleFrame({.maxWidth = UI::infinity})
                                   .padding(UI::Edges::vertical, 16))
                        .accessibilityIdentifier("done"));
    items.push_back(UI::Spacer());
    // The events for showing the screen are recorded when it appears, not while body runs, since
    // body may be evaluated repeatedly.
    return UI::ScrollView(
               UI::VStack({.alignment = UI::HorizontalAlignment::center, .spacing = 4}, std::move(items)).padding(),
               /*showsIndicators*/ true)
        .navigationTitle(UI::Text(""))
        .onAppear([self] { self.recordAppearance(); });
}

}  // namespace quillet
