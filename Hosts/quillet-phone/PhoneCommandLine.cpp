/*
 * Turns the arguments of quillet-phone into a PhonePlan and serves the watch with it. The
 * constructor binds the options to members, parse fills them, and plan and run read them, so parse
 * has to come first and return none.
 */
#include "Hosts/quillet-phone/PhoneCommandLine.h"

namespace quillet::hosts {

namespace {

// A chunk as long as the largest document the phone sends is no chunking at all.
constexpr size_t kLargestChunkSize = 256 * 1024 * 1024;

}  // namespace

// CLI11 keeps references to the members bound here. A copied object's options would write into the
// original, which is why the class forbids copying.
PhoneCommandLine::PhoneCommandLine() {
    // The phone's end reads no global option: no container, clock, zone, locale or device.
    app_.require_subcommand(1);
    auto* serve = app_.add_subcommand("serve", "listen for the watch, send it the plan, print what it sends");
    serve->add_option("--socket", socket_, "the socket to listen on")->required()->type_name("PATH");
    serve->add_option("--full", fullSync_, "a task list document (JSON) sent as the full sync")->type_name("FILE");
    // Both bounds are size_t, so a refusal prints them as whole numbers, 1 to 268435456.
    serve->add_option("--chunk-size", plan_.chunkSize, "send a longer full sync in chunks of this many bytes")
        ->capture_default_str()
        ->type_name("BYTES")
        ->check(CLI::Range(size_t{1}, kLargestChunkSize));
    serve->add_option("--update", update_, "a SyncResponseModel document (JSON) sent as changed tasks")
        ->type_name("FILE");
    serve->add_option("--categories", categories_, "a category list document (JSON)")->type_name("FILE");
    serve->add_option("--time-format", plan_.timeFormat, "the \"currentTimeFormat\" setting to send");
    serve->add_option("--date-format", plan_.dateFormat, "the \"currentDateFormat\" setting to send");
    serve->add_option("--sort-type", plan_.sortType, "the \"CurrentSortType\" setting to send");
    serve->add_option("--message", plan_.message, "a live message to send once the watch is reachable");
}

std::optional<int> PhoneCommandLine::parse(int argc, const char* const* argv) {
    return parseCommandLine(app_, argc, argv);
}

// Works on a copy, so it can be called repeatedly. A file option that was not given leaves its
// entry in the plan as it was.
PhonePlan PhoneCommandLine::plan() const {
    auto plan = plan_;
    if (fullSync_) plan.fullSync = *fullSync_;
    if (update_) plan.update = *update_;
    if (categories_) plan.categories = *categories_;
    return plan;
}

void PhoneCommandLine::run(std::ostream& out) const {
    servePhone(socket_, plan(), out);
}

}  // namespace quillet::hosts
