/*
 * Runs the settings store on real files below the test environment's root and checks both what
 * handles return and what lies on disk. Handles constructed directly have a cache of their own, so
 * a second one on the same path shows what was written, not what the writer remembers. Forked
 * children play the other programs that write the suite, and a rename hook counts the writes.
 * Where a RequestScope is used, its closing brace is a step of the test: deferred changes reach
 * the file there.
 */
#include "Platform/Foundation/UserDefaults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <thread>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/PropertyListTestSupport.h"
#include "Platform/Foundation/RequestScope.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    testing::TestEnvironment environment;
    // Declared after environment because its initializer calls environment.root(), and members are
    // initialized in the order of declaration.
    std::filesystem::path path = environment.root() / "prefs" / "suite.plist";
};

// One stored value and what each getter must make of it. A case without a stored value is not
// written at all, so it checks the answers for a key the file lacks.
struct TypedCase {
    const char* name;
    std::optional<PropertyValue> stored;
    std::optional<std::string> asString;
    int64_t asInteger;
    bool asBool;
};

TEST_F(UserDefaultsTest, TypedGettersFollowThePlatformRules) {
    // The name doubles as the key. "  -17" reads as -17 because blanks and a sign are skipped, 3.9
    // is cut to 3, and 1e300 lies beyond int64_t and gives its maximum. "YES" is true as a boolean
    // but 0 as an integer, as it has no leading digits.
    const TypedCase cases[] = {
        {"missing", std::nullopt, std::nullopt, 0, false},
        {"text", PropertyValue("hello"), "hello", 0, false},
        {"numeric text", PropertyValue("42abc"), "42abc", 42, true},
        {"negative text", PropertyValue("  -17"), "  -17", -17, true},
        {"yes text", PropertyValue("YES"), "YES", 0, true},
        {"true text", PropertyValue("true"), "true", 0, true},
        {"zero text", PropertyValue("0"), "0", 0, false},
        {"integer", PropertyValue(int64_t{7}), std::nullopt, 7, true},
        {"zero integer", PropertyValue(int64_t{0}), std::nullopt, 0, false},
        {"real", PropertyValue(3.9), std::nullopt, 3, true},
        {"huge real", PropertyValue(1e300), std::nullopt, std::numeric_limits<int64_t>::max(), true},
        {"bool", PropertyValue(true), std::nullopt, 1, true},
        {"data", PropertyValue(PropertyValue::Data{1, 2}), std::nullopt, 0, false},
        {"array", PropertyValue(PropertyValue::Array{PropertyValue(1)}), std::nullopt, 0, false},
    };
    UserDefaults defaults(path);
    for (const auto& c : cases) {
        if (c.stored) {
            ASSERT_TRUE(defaults.set(c.name, *c.stored)) << c.name;
        }
    }
    // A new handle starts with an empty cache, so the values below come from parsing the file and
    // their types must have survived the format.
    UserDefaults reader(path);
    for (const auto& c : cases) {
        EXPECT_EQ(reader.string(c.name), c.asString) << c.name;
        EXPECT_EQ(reader.integer(c.name), c.asInteger) << c.name;
        EXPECT_EQ(reader.boolean(c.name), c.asBool) << c.name;
        EXPECT_EQ(reader.object(c.name), c.stored) << c.name;
    }
    EXPECT_EQ(reader.data("data"), (PropertyValue::Data{1, 2}));
    EXPECT_FALSE(reader.data("text"));
    EXPECT_DOUBLE_EQ(reader.doubleValue("numeric text"), 42);
}

TEST_F(UserDefaultsTest, ValuesRoundTripThroughTheFile) {
    PropertyValue::Dictionary nested{{"a", PropertyValue("x")}, {"b", PropertyValue(int64_t{-5})}};
    UserDefaults writer(path);
    ASSERT_TRUE(writer.set("dict", nested));
    ASSERT_TRUE(writer.set("date", PropertyValue(Date{1773568800})));
    // The lowest int64_t has no positive counterpart, so code that reads the digits first and
    // negates them afterwards would overflow on it.
    ASSERT_TRUE(writer.set("big", PropertyValue(std::numeric_limits<int64_t>::min())));
    UserDefaults reader(path);
    EXPECT_EQ(reader.dictionary("dict"), nested);
    auto date = reader.object("date");
    ASSERT_TRUE(date && date->is<Date>());
    EXPECT_NEAR(date->get<Date>()->timeIntervalSince1970, 1773568800, 1e-3);
    EXPECT_EQ(reader.integer("big"), std::numeric_limits<int64_t>::min());
}

TEST_F(UserDefaultsTest, TwoHandlesAlwaysAgree) {
    // Neither is the shared object that forPath() gives, so each has its own cache. Outside a
    // request every read compares the file's attributes with the cached ones and parses again when
    // they differ.
    UserDefaults a(path), b(path);
    ASSERT_TRUE(a.set("k", PropertyValue("one")));
    EXPECT_EQ(b.string("k"), "one");
    ASSERT_TRUE(b.set("k", PropertyValue("two")));
    EXPECT_EQ(a.string("k"), "two");
    ASSERT_TRUE(a.remove("k"));
    EXPECT_FALSE(b.object("k"));
}

// Sets the key in a child process, as the phone app writes the shared suite.
void setInAnotherProcess(const std::filesystem::path& path, const std::string& key, const std::string& value) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // _exit skips the exit handlers and the destructors of objects copied from the parent, such as
    // the fixture. A child forked within a request also holds a copy of the deferred changes, and
    // leaves this way without writing them. The exit status carries the result of the write.
    if (pid == 0) _exit(UserDefaults(path).set(key, PropertyValue(value)) ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only when WIFEXITED holds, hence the order.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(UserDefaultsTest, AnotherProcessesWriteIsReadAtOnceOutsideARequestAndByTheNextRequest) {
    UserDefaults defaults(path);
    ASSERT_TRUE(defaults.set("k", PropertyValue("one")));
    setInAnotherProcess(path, "k", "two");
    EXPECT_EQ(defaults.string("k"), "two");
    {
        RequestScope request;
        EXPECT_EQ(defaults.string("k"), "two");
        // Another read in this request would still give "two": the handle has looked at the file
        // once and is marked as current until the scope ends. The next request starts without such
        // marks and finds "three".
        setInAnotherProcess(path, "k", "three");
    }
    RequestScope next;
    EXPECT_EQ(defaults.string("k"), "three");
}

TEST_F(UserDefaultsTest, WritesWithinARequestAreReadByEveryHandle) {
    UserDefaults a(path), b(path);
    ASSERT_TRUE(a.set("k", PropertyValue("one")));
    RequestScope request;
    EXPECT_EQ(a.string("k"), "one");
    EXPECT_EQ(b.string("k"), "one");
    // The write leaves b as the one handle the request counts as current for this file, so the
    // next read through a looks at the file again instead of using its cached "one".
    ASSERT_TRUE(b.set("k", PropertyValue("two")));
    EXPECT_EQ(a.string("k"), "two");
    EXPECT_EQ(b.string("k"), "two");
    // A write reads the newest file first, whatever the request has seen.
    setInAnotherProcess(path, "other", "x");
    // The change ignores the value it is handed. What counts is that the rest of the dictionary
    // comes from the file as loaded under the lock; from a's earlier read, "other" would be lost.
    ASSERT_TRUE(a.update("k", [](const std::optional<PropertyValue>&) { return PropertyValue("three"); }));
    EXPECT_EQ(b.string("other"), "x");
    EXPECT_EQ(b.string("k"), "three");
    EXPECT_EQ(a.dictionaryRepresentation().size(), 2u);
}

// The files moved aside beside the suite's file.
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> found;
    // The directory has to exist already, as the iterator throws otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        // The full prefix keeps the lock file and the temporaries, which lie in the same
        // directory, out of the result.
        if (entry.path().filename().string().starts_with(path.filename().string() + ".moved-aside-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST_F(UserDefaultsTest, CorruptFileReadsEmptyAndIsMovedAsideByTheNextWrite) {
    std::filesystem::create_directories(path.parent_path());
    // The text breaks off inside the dictionary, after a key without a value, so it cannot be
    // parsed.
    const std::string garbage = "<?xml version=\"1.0\"?><plist><dict><key>a</key>";
    std::ofstream(path) << garbage;
    UserDefaults defaults(path);
    EXPECT_FALSE(defaults.object("a"));
    EXPECT_EQ(defaults.integer("a"), 0);
    EXPECT_EQ(Files::read(path), garbage);
    EXPECT_TRUE(movedAside(path).empty()) << "reads never move it";

    // In place before the write, because moving the file aside is the step that logs the line
    // checked below.
    Console::Capture console;
    ASSERT_TRUE(defaults.set("b", PropertyValue(int64_t{2})));
    EXPECT_EQ(UserDefaults(path).dictionaryRepresentation(),
              (UserDefaults::Dictionary{{"b", PropertyValue(int64_t{2})}}));
    auto aside = movedAside(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Files::read(aside[0]), garbage);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"unreadable settings file moved aside: " + aside[0].string()});
}

TEST_F(UserDefaultsTest, ATextHoldingANulEndsThereAndNothingElseIsLost) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the embedded NUL; a plain literal turned into a
    // std::string would end there and the case would test nothing.
    const std::string files[] = {
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key><string>a\0b</string>"
        "<key>other</key><string>x</string></dict></plist>"s,
        testing::binaryPropertyList({{u"k", u"a\0b"s}, {u"other", u"x"}}),
    };
    std::filesystem::create_directories(path.parent_path());
    for (const auto& bytes : files) {
        ASSERT_TRUE(Files::writeAtomically(path, bytes));
        UserDefaults defaults(path);
        EXPECT_EQ(defaults.string("k"), "a");
        EXPECT_EQ(defaults.integer("k"), 0);
        EXPECT_FALSE(defaults.boolean("k"));
        // A write stores the whole dictionary as it was read, so an entry that the parser dropped
        // after the NUL would now be gone from the file too.
        ASSERT_TRUE(defaults.set("added", PropertyValue(int64_t{1})));
        EXPECT_EQ(UserDefaults(path).string("other"), "x");
        EXPECT_EQ(UserDefaults(path).integer("added"), 1);
    }
}

// An entry whose key holds a NUL is left out of what is read, so a write never stores it back cut at the NUL.
TEST_F(UserDefaultsTest, AKeyHoldingANulIsNotWrittenBackCut) {
    using namespace std::string_literals;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(Files::writeAtomically(path, testing::binaryPropertyList({{u"a\0b"s, u"v"}, {u"k", u"w"}}, true)));
    UserDefaults defaults(path);
    // This writes back what was read plus "added". Had the first entry been read under the cut key
    // "a", the file would now hold a key that nobody stored.
    ASSERT_TRUE(defaults.set("added", PropertyValue(int64_t{1})));
    EXPECT_EQ(UserDefaults(path).dictionaryRepresentation(),
              (UserDefaults::Dictionary{{"added", PropertyValue(int64_t{1})}, {"k", PropertyValue("w")}}));
}

// Files that cannot be read read as empty and stay as they are through reads; the next write moves them aside
// whole, then writes its own file.
TEST_F(UserDefaultsTest, UnreadableFilesReadEmptyAndAreMovedAsideWholeByTheNextWrite) {
    const std::string valid = PropertyList::serialize({{"a", PropertyValue(int64_t{1})}});
    const std::string binary = testing::binaryPropertyList({{u"a", u"b"}});
    struct Case {
        const char* name;
        std::string bytes;
        uint64_t size;  // the file is extended with a hole to this size when larger than the bytes
        bool fifo = false;
    };
    // The binary list loses 9 bytes of its 32-byte trailer and the XML list half its text, so
    // neither parses. The next two are over kMaxFileBytes, and the last is not a regular file.
    const Case cases[] = {
        {"truncated binary", binary.substr(0, binary.size() - 9), 0},
        {"truncated XML", valid.substr(0, valid.size() / 2), 0},
        {"one byte over the cap", valid, UserDefaults::kMaxFileBytes + 1},
        {"2 GiB", valid, uint64_t{2} << 30},
        {"a FIFO", "", 0, true},
    };
    for (const auto& c : cases) {
        // Starting without the directory clears the file moved aside by the previous case, so that
        // exactly one is found further down.
        std::filesystem::remove_all(path.parent_path());
        std::filesystem::create_directories(path.parent_path());
        if (c.fifo) {
            // Opening a FIFO for reading normally waits for a writer, so a read that did not allow
            // for this would hang the test here.
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            ASSERT_TRUE(Files::writeAtomically(path, c.bytes)) << c.name;
        }
        if (c.size > c.bytes.size()) {
            // Growing a file this way leaves a hole, so on a file system with sparse files even 2
            // GiB takes hardly any disk space.
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size)), 0) << c.name;
        }
        auto before = Files::attributes(path);
        UserDefaults defaults(path);
        EXPECT_FALSE(defaults.object("a")) << c.name;
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << c.name;
        // The result is true whatever the file is like; the call stands here for its forced look
        // at the file, which must leave it alone as well.
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_EQ(Files::attributes(path), before) << c.name;

        ASSERT_TRUE(defaults.set("b", PropertyValue(int64_t{2}))) << c.name;
        EXPECT_EQ(UserDefaults(path).dictionaryRepresentation(),
                  (UserDefaults::Dictionary{{"b", PropertyValue(int64_t{2})}}))
            << c.name;
        auto aside = movedAside(path);
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(Files::attributes(aside[0]), before) << c.name << ": the same file, untouched";
        // The contents are compared only where they can be: a FIFO has none to read back, and an
        // extended file is longer than the bytes of its case.
        if (!c.fifo && c.size <= c.bytes.size()) {
            EXPECT_EQ(Files::read(aside[0]), c.bytes) << c.name;
        }
    }
}

// A writer that died leaves a temporary beside the file; the next write removes it once it is a minute old.
TEST_F(UserDefaultsTest, AWriteRemovesTheStaleTemporariesOfDeadWriters) {
    UserDefaults defaults(path);
    ASSERT_TRUE(defaults.set("a", PropertyValue(int64_t{1})));
    // The names follow the pattern of an atomic write's temporaries, with the target's name
    // inside. A write cleans up only those whose target is its own settings file.
    const auto stale = path.parent_path() / ".suite.plist.123456.tmp";
    const auto young = path.parent_path() / ".suite.plist.654321.tmp";
    std::ofstream(stale) << "half";
    std::ofstream(young) << "half";
    // Both the access and the modification time go back 120 seconds, twice the 60 after which a
    // temporary counts as stale. The other file keeps the time of its creation a moment ago.
    const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);
    ASSERT_TRUE(defaults.set("b", PropertyValue(int64_t{2})));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(young)) << "a live writer's temporary stays";
}

// The suite's directory replaced by a link to a directory outside the container: writes fail, and neither the
// settings file nor its lock file appears outside.
TEST_F(UserDefaultsTest, APlantedPreferencesLinkWritesNothingOutsideTheContainer) {
    const auto outside = environment.root() / "outside";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(environment.container() / "Library");
    std::filesystem::create_directory_symlink(outside, environment.container() / "Library" / "Preferences");
    auto defaults = UserDefaults::suite("group.planted", environment.container());
    // The lock file lies in the same directory as the settings, so the link has to be noticed
    // before the lock is taken; a check at the final write would come too late to keep the outside
    // directory empty.
    EXPECT_FALSE(defaults->set("k", PropertyValue("v")));
    EXPECT_FALSE(defaults->object("k"));
    EXPECT_TRUE(std::filesystem::is_empty(outside));
}

TEST_F(UserDefaultsTest, AFileAtTheCapIsRead) {
    std::string bytes = PropertyList::serialize({{"a", PropertyValue(int64_t{1})}});
    // Blanks after the closing tag are allowed in XML, so the padded text still parses. It is
    // exactly as long as the cap, which is the last size accepted.
    bytes.resize(UserDefaults::kMaxFileBytes, ' ');
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(Files::writeAtomically(path, bytes));
    EXPECT_EQ(UserDefaults(path).integer("a"), 1);
}

TEST_F(UserDefaultsTest, ALinkPlantedAtTheLockFileRefusesTheWrite) {
    std::filesystem::create_directories(path.parent_path());
    auto outside = environment.root() / "outside" / "created-by-link";
    std::filesystem::create_directories(outside.parent_path());
    // The link's target does not exist, so opening the lock path with creation and following the
    // link would create it. That makes a followed link visible below.
    std::filesystem::create_symlink(outside, path.string() + ".lock");
    UserDefaults defaults(path);
    EXPECT_FALSE(defaults.set("k", PropertyValue("v")));
    EXPECT_FALSE(std::filesystem::exists(outside));
    // Without the lock the update gives up before it writes, so there is no settings file either.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(defaults.object("k"));
}

TEST_F(UserDefaultsTest, ConcurrentProcessesWritingDifferentKeysLoseNothing) {
    constexpr int kProcesses = 4;
    constexpr int kWrites = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Made after the fork, so the children share no handle and meet only at the file and
            // its lock.
            UserDefaults defaults(path);
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                // The keys tell process and step apart, such as "p2_7". After a failed write the
                // loop goes on and ok stays false.
                ok &= defaults.set("p" + std::to_string(p) + "_" + std::to_string(i), PropertyValue(int64_t{i}));
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Waiting begins once every child has been started, so that their writes can overlap.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto values = UserDefaults(path).dictionaryRepresentation();
    // 4 processes with 25 writes make 100 keys. A writer that started from an old copy of the file
    // would drop keys of the others and lower the count.
    EXPECT_EQ(values.size(), size_t{kProcesses * kWrites});
    for (int p = 0; p < kProcesses; ++p) {
        for (int i = 0; i < kWrites; ++i) {
            EXPECT_EQ(values.count("p" + std::to_string(p) + "_" + std::to_string(i)), 1u);
        }
    }
}

TEST_F(UserDefaultsTest, KeyUpdatesInConcurrentProcessesAndThreadsAllLand) {
    constexpr int kProcesses = 3;
    constexpr int kThreads = 2;
    constexpr int kSteps = 20;
    // Reading and storing happen inside one update and so under one lock. With integer() followed
    // by set(), another writer could step in between and its increment would be overwritten.
    auto increment = [](UserDefaults& defaults) {
        bool ok = true;
        for (int i = 0; i < kSteps; ++i) {
            ok &= defaults.update("counter", [](const std::optional<PropertyValue>& old) {
                return PropertyValue(UserDefaults::integerValue(old) + 1);
            });
        }
        return ok;
    };
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The threads share this handle and take turns on its mutex; the processes have
            // separate handles and take turns on the file lock. Both are needed for the total to
            // come out right.
            UserDefaults defaults(path);
            std::vector<std::thread> threads;
            std::atomic<bool> ok = true;
            for (int t = 0; t < kThreads; ++t) {
                threads.emplace_back([&] { ok = increment(defaults) && ok; });
            }
            for (auto& thread : threads) thread.join();
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 3 processes, 2 threads and 20 steps make 120; a lower number means that two updates started
    // from the same value.
    EXPECT_EQ(UserDefaults(path).integer("counter"), kProcesses * kThreads * kSteps);
}

TEST_F(UserDefaultsTest, KeyUpdateSeesTheStoredValueOrNone) {
    UserDefaults defaults(path);
    std::vector<std::optional<PropertyValue>> seen;
    auto record = [&](const std::optional<PropertyValue>& old) {
        seen.push_back(old);
        return PropertyValue(std::string("new"));
    };
    ASSERT_TRUE(defaults.update("k", record));
    // This time the change gives the value already stored, so nothing is written and the call
    // still returns true.
    ASSERT_TRUE(defaults.update("k", record));
    EXPECT_EQ(seen, (std::vector<std::optional<PropertyValue>>{std::nullopt, PropertyValue(std::string("new"))}));
    EXPECT_EQ(defaults.string("k"), "new");
}

TEST_F(UserDefaultsTest, SuiteIsOneObjectPerPath) {
    // The objects stay in a registry keyed by path for the life of the process, so the second call
    // finds the one made by the first.
    auto a = UserDefaults::suite("group.test", environment.container());
    auto b = UserDefaults::suite("group.test", environment.container());
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->path(), environment.container() / "Library" / "Preferences" / "group.test.plist");
}

// Counts the renames into one file while it lives (in this process).
struct RenamesInto {
    explicit RenamesInto(std::filesystem::path target) {
        // The hook holds this, so the object must stay in place until its destructor takes the
        // hook away. Returning 0 reports no fault, and the rename goes ahead.
        Files::setRenameFaultForTesting([this, target = std::move(target)](const auto&, const auto& to) {
            // Moving a settings file aside renames it away from the target, so that does not count
            // as a write.
            if (to == target) ++count;
            return 0;
        });
    }
    ~RenamesInto() { Files::setRenameFaultForTesting({}); }
    std::atomic<int> count{0};
};

// Reads the file past all handles and their caches, so changes that a request still holds back do
// not show in the result.
std::optional<PropertyValue::Dictionary> valuesOnDisk(const std::filesystem::path& path) {
    return PropertyList::parseDictionary(Files::read(path).value_or(""));
}

TEST_F(UserDefaultsTest, ARequestsDeferredChangesShowAtOnceAndAreWrittenOnceWhenItEnds) {
    UserDefaults a(path), b(path);
    ASSERT_TRUE(a.set("kept", PropertyValue("x")));
    // Counting starts after the first set, whose rename is not of interest.
    RenamesInto renames(path);
    {
        RequestScope request;
        a.deferSet("flag", PropertyValue(true));
        // A deferred change can run more than once: on the values the request reads, and again on
        // the newest file when the request ends. It must therefore work from the dictionary it is
        // given. Without a log it makes "+event"; on the file that holds "stored" by then it makes
        // "stored+event".
        b.deferUpdate("log", [](PropertyValue::Dictionary& values) {
            auto& log = values["log"];
            log = PropertyValue((log.get<std::string>() ? *log.get<std::string>() : "") + "+event");
            return true;
        });
        a.deferSet("dropped", PropertyValue(1));
        // Deferred changes are kept per file and not per handle, so what a deferred shows through
        // b and the other way round.
        EXPECT_TRUE(b.boolean("flag"));
        EXPECT_EQ(a.string("log"), "+event");
        EXPECT_EQ(b.integer("dropped"), 1);
        a.cancelDeferredUpdate("dropped");
        a.deferSet("flag", PropertyValue(false));  // replaces the earlier change of the flag
        EXPECT_FALSE(a.object("dropped"));
        // The three are kept, flag and log; the cancelled change is no longer applied to what the
        // request reads.
        EXPECT_EQ(b.dictionaryRepresentation().size(), 3u);
        EXPECT_FALSE(valuesOnDisk(path)->contains("flag")) << "nothing is written before the request ends";
        // Another process writes meanwhile: the request's changes run again on its file and keep its key.
        setInAnotherProcess(path, "log", "stored");
        // The child's rename ran in its own copy of the hook, so only renames by this process
        // would show here.
        EXPECT_EQ(renames.count, 0);
    }
    // Two changes were left, flag and log, and both went into the file with a single rename.
    EXPECT_EQ(renames.count, 1);
    EXPECT_EQ(valuesOnDisk(path), (PropertyValue::Dictionary{{"kept", PropertyValue("x")},
                                                             {"flag", PropertyValue(false)},
                                                             {"log", PropertyValue("stored+event")}}));
}

TEST_F(UserDefaultsTest, AChangeThatLeavesTheValuesAsTheyAreWritesNothing) {
    // Each change starts from a file where k holds "v". It returns what the call returned, which
    // is true even when there was nothing to write; the number of renames tells the two outcomes
    // apart.
    struct Case {
        const char* name;
        std::function<bool(UserDefaults&)> change;
        int renames;
    };
    const Case cases[] = {
        {"set of the stored value", [](UserDefaults& d) { return d.set("k", PropertyValue("v")); }, 0},
        {"set of another value", [](UserDefaults& d) { return d.set("k", PropertyValue("w")); }, 1},
        {"set of another type", [](UserDefaults& d) { return d.set("k", PropertyValue(int64_t{1})); }, 1},
        {"update to the stored value",
         [](UserDefaults& d) { return d.update("k", [](const auto& stored) { return stored.value(); }); }, 0},
        {"update of a missing key",
         [](UserDefaults& d) { return d.update("new", [](const auto&) { return PropertyValue(2); }); }, 1},
        {"remove of a missing key", [](UserDefaults& d) { return d.remove("missing"); }, 0},
        {"remove of a stored key", [](UserDefaults& d) { return d.remove("k"); }, 1},
        {"deferred set of the stored value",
         [](UserDefaults& d) {
             // The scope lies inside the function so that the request is over, and its changes
             // have been run, before the renames are counted.
             RequestScope request;
             d.deferSet("k", PropertyValue("v"));
             return true;
         },
         0},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        UserDefaults defaults(path);
        ASSERT_TRUE(defaults.set("k", PropertyValue("v")));
        RenamesInto renames(path);
        EXPECT_TRUE(c.change(defaults)) << c.name;
        EXPECT_EQ(renames.count, c.renames) << c.name;
    }
}

TEST_F(UserDefaultsTest, ARequestThatChangesNothingWritesNothingAndOutsideOneAChangeIsWrittenAtOnce) {
    UserDefaults defaults(path);
    // With no request open this runs as an ordinary update, so the value is on disk by the next
    // line.
    defaults.deferSet("flag", PropertyValue(true));
    EXPECT_EQ(valuesOnDisk(path), (PropertyValue::Dictionary{{"flag", PropertyValue(true)}}));
    const auto before = Files::attributes(path);
    RenamesInto renames(path);
    {
        RequestScope request;
        defaults.deferSet("flag", PropertyValue(true));
        // Returning false says that the values are unchanged. The set above reports the same,
        // since flag is true already, and with no change returning true the file is left alone.
        defaults.deferUpdate("other", [](PropertyValue::Dictionary&) { return false; });
    }
    EXPECT_EQ(renames.count, 0);
    EXPECT_EQ(Files::attributes(path), before);
}

// A write can be made part of a larger change: beforeReplace runs once the new file is on disk, and an exception
// from it leaves the stored file as it was.
TEST_F(UserDefaultsTest, AnUpdateStopsBeforeReplacingWhenItsLastStepThrows) {
    UserDefaults defaults(path);
    ASSERT_TRUE(defaults.set("k", PropertyValue("one")));
    // Counts the new files that are written but not yet renamed; the comparison adds 1 for each
    // name ending in ".tmp".
    auto temporaries = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            count += entry.path().extension() == ".tmp";
        }
        return count;
    };
    bool ran = false;
    EXPECT_THROW(defaults.update(
                     [](PropertyValue::Dictionary& values) {
                         values["k"] = PropertyValue("two");
                         return true;
                     },
                     [&] {
                         ran = true;
                         // At this point the new contents lie in their temporary beside the stored
                         // file, which is why stopping here can still leave the old one in place.
                         EXPECT_EQ(temporaries(), 1);
                         throw std::runtime_error("the rest of the change failed");
                     }),
                 std::runtime_error);
    // Shows that the exception came from the last step and not from an earlier part of the update.
    EXPECT_TRUE(ran);
    // The failed write took its temporary with it.
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(UserDefaults(path).string("k"), "one");
    // Trying again on the same handle also shows that the exception released both the mutex and
    // the file lock; with either still held, this update could not succeed.
    EXPECT_TRUE(defaults.update(
        [](PropertyValue::Dictionary& values) {
            values["k"] = PropertyValue("two");
            return true;
        },
        [] {}));
    EXPECT_EQ(UserDefaults(path).string("k"), "two");
}

}  // namespace
}  // namespace quillet::Platform
