#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quillet::Platform::ShareKit {

// A link of the responder chain: a responder knows the next one (none at the end of the chain) and may answer
// the open-URL message. A sender first asks whether a responder answers it and sends it only to one that does.
class Responder {
public:
    virtual ~Responder() = default;

    std::shared_ptr<Responder> nextResponder() const { return next_; }
    void setNextResponder(std::shared_ptr<Responder> next) { next_ = std::move(next); }

    virtual bool respondsToOpenURL() const { return false; }
    // Opens the URL (switching to the app it names).
    virtual void openURL(const std::string&) {}

private:
    std::shared_ptr<Responder> next_;
};

// The host side's application object at the end of the chain: it answers the open-URL message and records the
// URLs it was asked to open, in order.
class URLOpeningResponder : public Responder {
public:
    bool respondsToOpenURL() const override { return true; }
    void openURL(const std::string& url) override { openedURLs_.push_back(url); }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

private:
    std::vector<std::string> openedURLs_;
};

}  // namespace quillet::Platform::ShareKit
