#include "Platform/Connectivity/TransferQueue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "testing/TestEnvironment.h"

namespace quillet::Platform::Connectivity {
namespace {

// A transfer's writer that died leaves a temporary in the queue; the queue removes it when it starts, once it is a
// minute old, and keeps everything else.
TEST(TransferQueue, StartingRemovesTheStaleTemporariesOfDeadWriters) {
    quillet::testing::TestEnvironment environment;
    const auto directory = environment.root() / "queue";
    {
        TransferQueue queue(directory);
        ASSERT_TRUE(queue.push({{"n", int64_t{1}}}));
    }
    const auto stale = directory / ".00000000000000000002.transfer.123456.tmp";
    const auto young = directory / ".00000000000000000002.transfer.654321.tmp";
    const auto other = directory / ".instance.123456.tmp";
    for (const auto& file : {stale, young, other}) std::ofstream(file) << "half";
    const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    for (const auto& file : {stale, other}) ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);

    TransferQueue queue(directory);
    EXPECT_EQ(queue.transfers().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(young)) << "a live writer's temporary stays";
    EXPECT_TRUE(std::filesystem::exists(other)) << "not a transfer's";
}

}  // namespace
}  // namespace quillet::Platform::Connectivity
