/*
 * Tests callbacks and their targets, notifications, UTF-8 conversion, text search and file lookup.
 * The callback tests drain the autorelease pool by hand, so that what lives on afterwards is held
 * by the callback or its owner alone. The search tests take the standard library's find as the
 * measure of a right answer on short random texts, then count comparisons on long repetitive ones.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/base/notification_center.h"
#include "engine/base/text.h"
#include "engine/base/text_search.h"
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
    // Built from a plain pointer, the callback does not keep the counter alive; the copy that
    // retained() returns does. After the drain owner is the last holder, so clearing it ends the
    // counter and weak together.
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
    // The body clears the variable it was called through and then still reads its captured text,
    // so the call itself must hold the closure and the counter until it returns.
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
    // In the first post first counts 1, drops itself, drops second before its turn and adds third,
    // which has to wait. The second post reaches third alone, giving 1, 0, 1.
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
    // In turn: a lone continuation byte, a three-byte sequence cut short, an overlong slash, an
    // encoded surrogate and a five-byte form.
    for (const char* bad : {"\x80", "\xe9\x87", "\xc0\xaf", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80"}) {
        EXPECT_EQ(decode_utf8(bad, &valid)[0], U'\ufffd');
        EXPECT_FALSE(valid);
    }
}

// Every place of the key, overlapping or not, as a plain search finds them.
std::vector<std::size_t> every_place(std::string_view text, std::string_view key) {
    std::vector<std::size_t> places;
    // Stepping by one keeps overlaps: "aa" in "aaa" is at 0 and 1. An empty key is found at every
    // index up to the text's length.
    for (auto at = text.find(key); at != text.npos; at = text.find(key, at + 1)) places.push_back(at);
    return places;
}

TEST(TextSearch, FindsEveryPlaceThatAPlainSearchFinds) {
    std::mt19937 random(7);
    const auto some_text = [&](std::string_view letters, std::size_t most) {
        std::string text(random() % (most + 1), ' ');
        for (auto& c : text) c = letters[random() % letters.size()];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        // The third alphabet has bytes above 0x7f, which are negative where char is signed.
        const std::string_view letters = round % 3 == 0 ? "ab" : round % 3 == 1 ? "abc" : "a\xff\x80";
        const auto text = some_text(letters, 40), key = some_text(letters, round % 2 ? 3 : 12);
        TextSearch search(key);
        std::vector<std::size_t> found;
        for (auto at = search.find(text); at != TextSearch::none; at = search.findNext()) found.push_back(at);
        EXPECT_EQ(found, every_place(text, key)) << text << " / " << key;
        const auto from = random() % (text.size() + 2);
        EXPECT_EQ(find_text(text, key, from), std::string_view(text).find(key, from)) << text << " / " << key;
    }
}

// A plain search compares about the key's length at every place of these.
TEST(TextSearch, ComparesAtMostTwiceTheTextWhateverItHolds) {
    constexpr std::size_t length = 1 << 16;
    const std::string same(length, 'a'), half(length / 2, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {same, half + "b"},
        {same, "b" + half},
        {same, half},
        {std::string(length, 'b') + same, half.substr(1) + "b" + half},
        {[&] {
             std::string text;
             while (text.size() < length) text += "aab";
             return text;
         }(),
         "aabaabaabaabaabaabaabaabaabaabaabaac"},
    };
    for (const auto& [text, key] : cases) {
        TextSearch search(key);
        // With half as the key in same, matches begin at 32769 places; comparing the whole key at
        // each would take about a billion steps, against a limit of 131072.
        for (auto at = search.find(text); at != TextSearch::none; at = search.findNext()) {
        }
        EXPECT_LE(search.comparisons(), 2 * text.size()) << key.size();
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
    // The trailing slash still names the path that was added without one.
    files.removeSearchPath(folder / "game/");
    EXPECT_FALSE(files.exists("b"));
    EXPECT_FALSE(write_whole_file(folder / "root", "a folder is in the way"));
}

}  // namespace
