#include "Platform/Foundation/RequestScope.h"

#include <map>

namespace quillet::Platform {

namespace {

struct ThreadRequest {
    int depth = 0;
    std::map<std::type_index, std::shared_ptr<void>> values;
};

ThreadRequest& threadRequest() {
    static thread_local ThreadRequest request;
    return request;
}

}  // namespace

RequestScope::RequestScope() {
    ++threadRequest().depth;
}

RequestScope::~RequestScope() {
    auto& request = threadRequest();
    if (--request.depth == 0) request.values.clear();
}

bool RequestScope::isActive() {
    return threadRequest().depth > 0;
}

std::shared_ptr<void>& RequestScope::slotFor(std::type_index type) {
    return threadRequest().values[type];
}

}  // namespace quillet::Platform
