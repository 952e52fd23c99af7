/*
 * Asks the intents extension's handler for the options of a parameter and turns the answer into
 * JSON, with preview images written as PNG files on request. A query passes through queryJSON:
 * supportedIntent makes the intent, askHandler collects the sections, and imageJSON describes each
 * option's picture. optionQuery runs one such query; allOptionQueries runs one per intent and
 * parameter, each on its own thread. Those threads share a single handler and the images
 * directory, which is prepared before they start.
 */
#include "Hosts/quillet-intents/OptionsCommand.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Platform/Foundation/Files.h"
#include "Platform/UI/Bitmap.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletIntents/IntentHandler.h"
#include "QuilletIntents/IntentsExtensionBundle.h"
#include "QuilletIntents/OptionPreviewNames.h"

namespace quillet::hosts {

namespace {

using Json = nlohmann::ordered_json;
using Platform::Intents::Object;
using Platform::Intents::ObjectSection;

// The parameters whose options the extension provides, and which query of the handler answers each.
constexpr std::string_view kBackgroundParameter = "dynamicBackground";
constexpr std::string_view kCategoryParameter = "dynamicCategory";

// The extension process: the service makes one handler and sends it every query.
IntentHandler& extensionHandler() {
    // Made on the first call; the language guarantees a single initialization even when several
    // query threads arrive here together.
    static IntentHandler handler;
    return handler;
}

bool providesOptions(const IntentHandler::HandledIntent& handled, std::string_view parameter) {
    // The background parameter has options for every handled intent, the category parameter only
    // where the handled intent says so.
    return parameter == kBackgroundParameter || (parameter == kCategoryParameter && handled.categoryOptions);
}

// The intent of a class the extension declares it handles, new, with every parameter unset.
std::unique_ptr<Platform::Intents::Intent> supportedIntent(const std::string& intentType) {
    const auto& supported = IntentsExtensionBundle::supportedIntents();
    auto intent = makeConfigurationIntent(intentType);
    if (!intent) throw std::invalid_argument("unknown configuration intent " + intentType);
    // A type can be known and still not be served: it must be in the extension's list and also
    // have an entry in the handler. The two messages tell an unknown name from an unhandled one.
    if (std::find(supported.begin(), supported.end(), intentType) == supported.end() ||
        !IntentHandler::handledIntent(intentType)) {
        throw std::invalid_argument("the intents extension does not handle " + intentType);
    }
    return intent;
}

// The sections the handler's query hands to its completion, as plain option objects.
std::vector<ObjectSection<Object>> askHandler(const Platform::Intents::Intent& intent, std::string_view parameter) {
    // Dereferenced without a check, so the intent must come from supportedIntent, which refuses
    // types that have no entry.
    const auto& handled = *IntentHandler::handledIntent(intent.typeName());
    if (!intent.parameterDefinition(parameter) || !providesOptions(handled, parameter)) {
        throw std::invalid_argument(intent.typeName() + " has no options for the parameter " + std::string(parameter));
    }
    std::vector<ObjectSection<Object>> sections;
    int calls = 0;
    // Generic because it serves both queries below, whose collections may differ in item type;
    // each section's items are copied into plain objects. It captures locals by reference, so it
    // may only be called while askHandler is running.
    auto take = [&](const auto& collection, const std::optional<Platform::Error>& error) {
        ++calls;
        if (error) throw *error;
        // No error and no collection counts as an answer without sections.
        if (!collection) return;
        for (const auto& section : collection->sections()) {
            sections.push_back({section.title, std::vector<Object>(section.items.begin(), section.items.end())});
        }
    };
    auto& handler = extensionHandler().handler(intent);
    if (parameter == kBackgroundParameter) {
        handler.provideDynamicBackgroundOptionsCollection(intent, std::nullopt, take);
    } else {
        handler.provideDynamicCategoryOptionsCollection(intent, std::nullopt, take);
    }
    // Exactly one answer is accepted. With none, the empty list would look like a parameter
    // without options; with two, the sections of both would stand in one list.
    if (calls != 1) throw std::runtime_error("the handler answered " + std::to_string(calls) + " times");
    return sections;
}

// Gives null for no image, only the name for a named one, and for image data its size in bytes
// with the file and pixel dimensions where known.
Json imageJSON(const std::optional<Platform::Intents::Image>& image, const std::optional<std::filesystem::path>& file) {
    if (!image) return nullptr;
    if (image->name) return Json{{"source", "named"}, {"name", *image->name}};
    Json out{{"source", "png"}, {"file", nullptr}, {"pixelWidth", nullptr}, {"pixelHeight", nullptr}};
    if (file) {
        if (!Platform::Files::writeAtomically(*file, image->pngData)) {
            throw std::runtime_error("cannot write " + file->string());
        }
        out["file"] = file->string();
    }
    // Data that does not decode as PNG leaves both dimensions null and is still reported with its
    // byte count.
    if (auto bitmap = Platform::UI::Bitmap::fromPNG(image->pngData)) {
        out["pixelWidth"] = bitmap->width();
        out["pixelHeight"] = bitmap->height();
    }
    out["bytes"] = image->pngData.size();
    return out;
}

Json queryJSON(const std::string& intentType, const std::string& parameter,
               const std::optional<std::filesystem::path>& imagesDirectory) {
    auto intent = supportedIntent(intentType);
    auto sections = askHandler(*intent, parameter);
    Json out{{"intent", intentType}, {"parameter", parameter}, {"sections", Json::array()}};
    for (size_t s = 0; s < sections.size(); ++s) {
        Json items = Json::array();
        for (size_t i = 0; i < sections[s].items.size(); ++i) {
            const auto& option = sections[s].items[i];
            std::optional<std::filesystem::path> file;
            // Only image data is written out; a named image has no bytes to save.
            if (imagesDirectory && option.displayImage() && !option.displayImage()->name) {
                // Identifiers come from the documents: only letters, digits, "-" and "_" reach the file name.
                file = *imagesDirectory /
                       (intentType + "-" + parameter + "-" + std::to_string(s) + "-" + std::to_string(i) + "-" +
                        previewCacheFileName(option.identifier().value_or("")) + ".png");
            }
            items.push_back({{"identifier", option.identifier() ? Json(*option.identifier()) : Json(nullptr)},
                             {"displayString", option.displayString()},
                             {"subtitle", option.subtitle() ? Json(*option.subtitle()) : Json(nullptr)},
                             {"properties", option.archive()["properties"]},
                             {"image", imageJSON(option.displayImage(), file)}});
        }
        out["sections"].push_back(
            {{"title", sections[s].title ? Json(*sections[s].title) : Json(nullptr)}, {"items", std::move(items)}});
    }
    return out;
}

// None stays none, meaning that no images are written. Otherwise the directory exists on return,
// and its absolute path makes the file names in the output independent of the working directory.
std::optional<std::filesystem::path> preparedDirectory(const std::optional<std::filesystem::path>& directory) {
    if (!directory) return std::nullopt;
    if (directory->empty()) throw std::invalid_argument("--images needs a directory");
    if (auto error = Platform::Files::createDirectories(*directory)) {
        throw std::runtime_error("cannot make " + directory->string() + ": " + *error);
    }
    return std::filesystem::absolute(*directory);
}

}  // namespace

Json optionQuery(const std::string& intentType, const std::string& parameter,
                 const std::optional<std::filesystem::path>& imagesDirectory) {
    return queryJSON(intentType, parameter, preparedDirectory(imagesDirectory));
}

Json allOptionQueries(const std::optional<std::filesystem::path>& imagesDirectory) {
    auto directory = preparedDirectory(imagesDirectory);
    std::vector<std::pair<std::string, std::string>> queries;
    for (const auto& type : IntentsExtensionBundle::supportedIntents()) {
        const auto* handled = IntentHandler::handledIntent(type);
        auto intent = makeConfigurationIntent(type);
        // A listed type that has no handler entry or cannot be made is passed over here, whereas a
        // single query for it is an error.
        if (!handled || !intent) continue;
        for (const auto& definition : intent->parameterDefinitions()) {
            if (providesOptions(*handled, definition.name)) queries.emplace_back(type, definition.name);
        }
    }
    // Sized before the threads start and not resized while they run: each thread writes only the
    // slots of its own index, so no lock is needed and the answers keep the order of the queries.
    std::vector<Json> answers(queries.size());
    std::vector<std::exception_ptr> failures(queries.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < queries.size(); ++i) {
        // The index is captured by value, because the loop changes its own while the thread runs.
        threads.emplace_back([&, i] {
            try {
                answers[i] = queryJSON(queries[i].first, queries[i].second, directory);
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is kept
                // for the calling thread.
                failures[i] = std::current_exception();
            }
        });
    }
    // All threads must have ended before the slots are read and the locals they refer to go away.
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures) {
        // The first failure in query order is thrown, whichever happened first in time, and the
        // other answers are then dropped.
        if (failure) std::rethrow_exception(failure);
    }
    return Json{{"queries", std::move(answers)}};
}

}  // namespace quillet::hosts
