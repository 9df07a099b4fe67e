#include <gtest/gtest.h>

#include "engine/base/notification_center.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"
#include "support/paths.h"

using namespace engine;

namespace {

struct Counter : Ref {
    void add(int amount) { total += amount; }
    int total = 0;
};

TEST(Callback, GoesDeadWithItsTargetUnlessItRetainsIt) {
    const WeakRef<Counter> counter = construct<Counter>();
    const Callback<int> weak{counter.get(), &Counter::add};
    auto owner = weak.retained();
    Ref::drainAutoreleasePool();
    weak(2);
    EXPECT_EQ(counter->total, 2);

    owner = nullptr;
    EXPECT_FALSE(counter);
    EXPECT_FALSE(weak);
    weak(3);
}

TEST(Callback, KeepsItsTargetAndItselfAliveDuringTheCall) {
    const WeakRef<Counter> counter = construct<Counter>();
    Callback<> callback;
    std::string seen;
    callback = Callback<>{
        counter, [&, text = std::string(100, 'x')] {
            callback = nullptr;
            if (counter) seen = text;
        }}.retained();
    Ref::drainAutoreleasePool();
    callback();
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_FALSE(counter);
}

TEST(Notifications, ObserversMayComeAndGoDuringAPost) {
    auto& centre = NotificationCenter::instance();
    Counter first, second, third;
    centre.addObserver("tick", {&first, [&] {
                                    first.add(1);
                                    centre.removeObservers(&first);
                                    centre.removeObserver(&second, "tick");
                                    centre.addObserver("tick", {&third, [&] { third.add(1); }});
                                }});
    centre.addObserver("tick", {&second, [&] { second.add(1); }});
    centre.post("tick");
    centre.post("tick");
    EXPECT_EQ(std::tie(first.total, second.total, third.total), std::make_tuple(1, 0, 1));
}

TEST(Utf8, BadBytesBecomeReplacementCharacters) {
    bool valid = false;
    EXPECT_EQ(encode_utf8(decode_utf8("aé金😀", &valid)), "aé金😀");
    EXPECT_TRUE(valid);
    for (const char* bad : {"\x80", "\xe9\x87", "\xc0\xaf", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80"}) {
        EXPECT_EQ(decode_utf8(bad, &valid)[0], U'\ufffd');
        EXPECT_FALSE(valid);
    }
}

TEST(Files, AreFoundInTheFirstSearchPathThatHasThem) {
    const test::TempFolder folder;
    ASSERT_TRUE(write_whole_file(folder / "root/a", "root"));
    ASSERT_TRUE(write_whole_file(folder / "game/a", "game"));
    ASSERT_TRUE(write_whole_file(folder / "game/b", std::string("b\0b", 3)));
    FileUtils files;
    files.setResourceRoot(folder / "root");
    files.addSearchPath(folder / "game");
    EXPECT_EQ(files.read("a"), "root");
    EXPECT_EQ(files.read("b"), std::string("b\0b", 3));
    files.removeSearchPath(folder / "game/");
    EXPECT_FALSE(files.exists("b"));
    EXPECT_FALSE(write_whole_file(folder / "root", "a folder is in the way"));
}

}  // namespace
