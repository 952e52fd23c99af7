#pragma once

#include <functional>
#include <memory>
#include <typeindex>

namespace quillet::Platform {

// One request that the platform hands the extension on the calling thread (a timeline or snapshot with the
// rendering of its views, an intent's perform), marked by the host for its whole length. Work that repeats within
// a request (a parser's buffers, a summary every check box of a render reads) can keep its state for the request;
// the state is dropped when the outermost scope of the thread ends, and work gathered for the request's end (its
// settings writes) runs then. Outside a request nothing is kept.
class RequestScope {
public:
    RequestScope();
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

    static bool isActive();

    // Runs the action when the request ends (its outermost scope on this thread), before its values are dropped,
    // after the actions added before it; an action added meanwhile runs too. An action that throws is abandoned.
    // Outside a request it runs at once.
    static void atEnd(std::function<void()> action);

    // The request's value of type T (one per type, made by its default constructor on first use); none outside a
    // request. Valid until the request ends.
    template <typename T>
    static T* value() {
        if (!isActive()) return nullptr;
        auto& slot = slotFor(std::type_index(typeid(T)));
        if (!slot) slot = std::make_shared<T>();
        return static_cast<T*>(slot.get());
    }

private:
    static std::shared_ptr<void>& slotFor(std::type_index type);
};

}  // namespace quillet::Platform
