// quillet-phone: the phone's end of the watch link, for people and tests.
#include <iostream>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-phone/PhoneHost.h"

int main(int argc, char** argv) {
    CLI::App app{"quillet-phone: the phone's end of the watch link"};
    quillet::hosts::HostOptions options;
    quillet::hosts::addGlobalOptions(app, options);
    app.require_subcommand(1);

    auto* serve = app.add_subcommand("serve", "listen for the watch, send it the plan, print what it sends");
    std::string socket;
    quillet::hosts::PhonePlan plan;
    std::optional<std::string> fullSync, update, categories;
    serve->add_option("--socket", socket, "the socket to listen on")->required();
    serve->add_option("--full", fullSync, "a task list document (JSON) sent as the full sync");
    serve->add_option("--chunk-size", plan.chunkSize, "send a longer full sync in chunks of this many bytes")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    serve->add_option("--update", update, "a SyncResponseModel document (JSON) sent as changed tasks");
    serve->add_option("--categories", categories, "a category list document (JSON)");
    serve->add_option("--time-format", plan.timeFormat, "the \"currentTimeFormat\" setting to send");
    serve->add_option("--date-format", plan.dateFormat, "the \"currentDateFormat\" setting to send");
    serve->add_option("--sort-type", plan.sortType, "the \"CurrentSortType\" setting to send");
    serve->add_option("--message", plan.message, "a live message to send once the watch is reachable");

    try {
        app.parse(argc, argv);
        quillet::hosts::applyHostOptions(options, /*isExtension*/ false);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    } catch (const std::exception& e) {
        std::cerr << "quillet-phone: " << e.what() << std::endl;
        return 2;
    }
    if (fullSync) plan.fullSync = *fullSync;
    if (update) plan.update = *update;
    if (categories) plan.categories = *categories;
    try {
        quillet::hosts::servePhone(socket, plan, std::cout);
    } catch (const std::invalid_argument& e) {
        std::cerr << "quillet-phone: " << e.what() << std::endl;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quillet-phone: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
