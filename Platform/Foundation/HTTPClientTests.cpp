/*
 * Downloads from a loopback HTTP server and checks both outcomes: a body stored in a temporary
 * file with progress reported, and failures that give an error and no file. The fixture starts the
 * server for each test, and its fetch helper turns the callback-based download into a blocking
 * call that the tests share.
 */
#include "Platform/Foundation/HTTPClient.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "Platform/Foundation/Files.h"
#include "testing/LoopbackHTTPServer.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

class HTTPClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        http_.server().Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        http_.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        http_.start();
        port_ = http_.port();
    }

    HTTP::DownloadResponse fetch(const std::string& url, std::vector<int64_t>* progress = nullptr) {
        std::promise<HTTP::DownloadResponse> done;
        HTTP::DownloadRequest request{url, 10, {}};
        if (progress) request.progress = [progress](int64_t now, int64_t) { progress->push_back(now); };
        HTTP::download(request, queue_, [&](HTTP::DownloadResponse r) { done.set_value(r); });
        auto response = done.get_future().get();
        // The future is ready while the callback may still be returning from set_value. Waiting
        // for the queue keeps done and the caller's progress vector alive until nothing on it uses
        // them.
        queue_.waitUntilIdle();
        return response;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    testing::TestEnvironment test_;
    // Members are destroyed in reverse order, so the server goes first, then the queue, then the
    // environment.
    DispatchQueue queue_{"callbacks"};
    testing::LoopbackHTTPServer http_;
    int port_ = 0;
};

TEST_F(HTTPClientTest, DownloadsTheBodyIntoATemporaryFileAndReportsProgress) {
    std::vector<int64_t> progress;
    auto response = fetch(base() + "/file", &progress);
    ASSERT_FALSE(response.error) << *response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.fileURL.parent_path(), test_.env().temporaryDirectory);
    EXPECT_EQ(Files::read(response.fileURL), std::string(100000, 'x'));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100000);
}

TEST_F(HTTPClientTest, ErrorsLeaveNoFileBehind) {
    // An HTTP error status, a port expected to refuse connections, an unparsable URL and a scheme
    // other than HTTP.
    for (const auto& url : {base() + "/missing", std::string("http://127.0.0.1:1/closed"), std::string("not a url"),
                            std::string("file:///etc/passwd")}) {
        auto response = fetch(url);
        EXPECT_TRUE(response.error) << url;
        EXPECT_TRUE(response.fileURL.empty()) << url;
    }
    EXPECT_EQ(fetch(base() + "/missing").error, "HTTP status 404");
    // Checked after all five fetches, so a file left by any one of them fails the test.
    EXPECT_TRUE(std::filesystem::is_empty(test_.env().temporaryDirectory));
}

}  // namespace
}  // namespace quillet::Platform
