#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/ViewFwd.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// The habit check-in screen: one card per reminder time of the habit, checked or not; Save stores the checks and
// sends the habit, Complete stores them and completes the habit (a repeating one rolls over). Everything runs on
// the main queue.
class CompletionDetailView {
public:
    static constexpr std::string_view viewName = "CompletionDetailView";

    struct TimeSlot {
        std::string id;  // made afresh at every load
        int64_t seconds = 0;
        bool isSelected = false;
    };

    // onComplete runs when the user completes; dismiss closes the screen.
    CompletionDetailView(std::shared_ptr<ZVWTaskModel> task, std::vector<TimeSlot> timeSlots,
                         std::function<void()> onComplete, std::function<void()> dismiss);

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // Loads the cards from the habit (each time the screen is shown).
    void loadTimeSlots() const;
    // The card's time, "HH:mm" on the 24-hour clock and "h:mm a" on the 12-hour clock ("currentTimeFormat" above
    // 1) in the device's locale; "--:--" for a negative time.
    std::string slotTimeText(const TimeSlot& slot) const;
    void toggleSlot(const std::string& id) const;
    void saveCheckIn() const;
    void completeAction() const;
    // The completion of the habit with the cards' checks.
    void completeCheckIn(const std::shared_ptr<ZVWTaskModel>& task) const;

    std::vector<TimeSlot> timeSlots() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The reminder times of a habit's tplReminderTimeList that parse as whole numbers, in order.
std::vector<int64_t> parseReminderSeconds(const std::optional<std::string>& list);

}  // namespace quillet
