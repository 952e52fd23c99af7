#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quillet::Platform {

// An error passed on to a caller: a domain, a code and a readable description.
class Error : public std::exception {
public:
    Error(std::string domain, int64_t code, std::string description = {})
        : domain(std::move(domain)), code(code), description(std::move(description)) {
        message_ = this->domain + " " + std::to_string(this->code) +
                   (this->description.empty() ? "" : ": " + this->description);
    }
    const char* what() const noexcept override { return message_.c_str(); }

    std::string domain;
    int64_t code = 0;
    std::string description;

private:
    std::string message_;
};

}  // namespace quillet::Platform
