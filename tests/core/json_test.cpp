/*
 * Fixes how text from outside becomes json_value: ordinary reading turns a missing member or a
 * wrong type into zero, an empty text or an empty list, while read_strictly reports a wrong type.
 * Parsing refuses text with too many values or levels, and tests that count log lines set a sink
 * and take it out again at the end. The last tests cover writing, where bytes that are not UTF-8
 * pass through, and the independence of copies.
 */
#include "core/tools/json.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"

using namespace hall;

namespace {

TEST(Json, ReadsValuesAndForgivesWrongTypes) {
    const auto reply = json_value::parse(
        R"({"gold":5000000000,"mask":2147483648,"rate":2.9,"huge":1e300,"on":true,"name":"7","list":[1,"x",3]})");
    EXPECT_EQ(reply["gold"].i64(), 5'000'000'000);
    EXPECT_EQ(reply["mask"].u32(), 0x80000000u);
    // Fractions are cut off, not rounded, so 2.9 gives 2.
    EXPECT_EQ(reply["rate"].i32(), 2);
    EXPECT_EQ(reply["on"].i32(), 1);
    // A number beyond the range of the type gives 0, and a text is not converted even when it
    // looks like a number.
    EXPECT_EQ(reply["huge"].i64(), 0);
    EXPECT_EQ(reply["name"].i32(), 0);
    EXPECT_EQ(reply["gold"].str(), "");
    // Looking up a member or an index in a value that has none gives an empty value, so a chain of
    // lookups needs no checks in between.
    EXPECT_EQ(reply["name"]["deeper"][3].i32(), 0);
    std::vector<int> numbers;
    // The list is taken from a temporary copy that may be gone before the first round, so what is
    // iterated must keep the data alive by itself. The "x" in the list reads as 0.
    for (const auto& element : json_value(reply)["list"]) numbers.push_back(element.i32());
    // A text has no elements, so this loop adds nothing.
    for (const auto& element : reply["name"]) numbers.push_back(element.i32());
    EXPECT_THAT(numbers, testing::ElementsAre(1, 0, 3));
}

// A count from outside never wraps: "-500 tickets" is none, not four billion.
TEST(Json, ACountStaysWithinNothingAndTheLargest) {
    // 4294967296 is one more than 32 bits can hold and stops at 4294967295; everything below zero
    // becomes 0, 2.5 becomes 2, and the text "7" counts as 0.
    const auto reply = json_value::parse(R"([-500, 0, 300, 4294967295, 4294967296, 1e12, -1e12, 2.5, "7", true])");
    std::vector<std::uint32_t> counts;
    for (const auto& element : reply) counts.push_back(element.count());
    EXPECT_THAT(counts, testing::ElementsAre(0, 0, 300, 4294967295u, 4294967295u, 4294967295u, 0, 2, 0, 1));
}

// A list from outside is cut at its bound with one log line; a shorter one, or no list, is read as it is.
TEST(Json, AListIsReadUpToItsBoundWithOneLogLine) {
    std::string text = "[0";
    // Each element equals its own index, which lets the checks below tell which part of the list
    // was read.
    for (int i = 1; i < 3'100; ++i) text += "," + std::to_string(i);
    const auto list = json_value::parse(text + "]");
    ASSERT_EQ(list.size(), 3'100u);
    int lines = 0;
    engine::set_log_sink([&](engine::LogLevel, const std::string&) { ++lines; });
    // Bound, elements expected, log lines expected. A bound equal to the length cuts nothing and
    // stays silent, while a bound of 0 cuts everything and is logged.
    for (const auto& [bound, taken, logged] :
         {std::tuple{100u, 100u, 1}, {3'100u, 3'100u, 0}, {5'000u, 3'100u, 0}, {0u, 0u, 1}}) {
        lines = 0;
        std::vector<std::int64_t> read;
        for (const auto& element : list.first(bound, "公告")) read.push_back(element.i64());
        EXPECT_EQ(read.size(), taken) << bound;
        // The last element plus one equals the count only if reading began at the front: a bound
        // of 100 ends at 99.
        EXPECT_EQ(read.empty() ? 0 : read.back() + 1, taken) << bound;
        EXPECT_EQ(lines, logged) << bound;
    }
    EXPECT_EQ(json_value::parse(R"({"a":1})")["list"].first(10, "公告").size(), 0u);
    engine::set_log_sink({});
}

TEST(Json, TellsWhatIsNotJson) {
    // "404 Not Found" begins with a number and must still be refused, and the long run of brackets
    // must not use up the stack.
    for (const std::string& text :
         {std::string(), {"<html>"}, {"404 Not Found"}, {"{\"a\":"}, std::string(99'999, '[')}) {
        EXPECT_FALSE(json_value::parse(text).valid()) << text.substr(0, 20);
    }
    // A byte order mark in front and a line break behind are accepted.
    EXPECT_TRUE(json_value::parse("\xEF\xBB\xBF{}\r\n").valid());
}

// The array itself counts as a value too, so this text holds one value more than the zeros asked
// for.
std::string array_of_zeros(std::size_t count) {
    std::string text = "[0";
    for (std::size_t i = 1; i < count; ++i) text += ",0";
    return text + "]";
}

// The innermost array is one of the levels: a depth of 3 gives {"a":{"a":[0]}}. The depth must be
// at least 1.
std::string nested(int depth, const std::string& inside = "0") {
    std::string text;
    for (int level = 1; level < depth; ++level) text += R"({"a":)";
    return text + "[" + inside + "]" + std::string(depth - 1, '}');
}

TEST(Json, RefusesWhatWouldTakeTooMuchMemoryOrStackWithOneLogLine) {
    int lines = 0;
    engine::set_log_sink([&](engine::LogLevel, const std::string&) { ++lines; });
    constexpr std::size_t most_values = 1 << 18;
    // 262,143 zeros and the array around them make 262,144 values, exactly the most that is
    // accepted.
    const auto largest = json_value::parse(array_of_zeros(most_values - 1));
    EXPECT_EQ(largest.size(), most_values - 1);
    EXPECT_TRUE(json_value::parse(nested(64)).valid());
    // Brackets and separators inside texts are no values.
    EXPECT_TRUE(json_value::parse(nested(64, R"("[{,:\"[{,:")")).valid());
    EXPECT_EQ(lines, 0);

    // One value and one level past the bounds. Both calls refuse each text, yet only one line is
    // logged for it.
    for (const auto& text : {array_of_zeros(most_values), nested(65)}) {
        EXPECT_FALSE(json_value::fits(text));
        EXPECT_FALSE(json_value::parse(text).valid());
    }
    EXPECT_EQ(lines, 2);
    engine::set_log_sink({});
}

// A bound that a spelling could walk around bounds nothing: whatever hides values from the count is no JSON.
TEST(Json, NoSpellingHidesValuesOrLevelsFromTheBounds) {
    int lines = 0;
    engine::set_log_sink([&](engine::LogLevel, const std::string&) { ++lines; });
    constexpr std::size_t many = (1 << 18) + 10;
    // Without its opening bracket, so that each text below can put its own opening and a comment
    // in front.
    const auto zeros = array_of_zeros(many).substr(1);
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // Each comment holds a quotation mark, which a counter unaware of comments would take for the
    // start of a text and so skip all that follows. Single quotes would hide the values in the
    // same way.
    for (const auto& text : {"[/*\"*/" + zeros, "[// \"\n" + zeros, "[0 /* \" */," + zeros, "['" + zeros + "']",
                             "[/*\"*/" + deep + "]", "[/*\"*/{\"a\":" + deep + "}]"}) {
        EXPECT_FALSE(json_value::fits(text)) << text.substr(0, 12);
        EXPECT_FALSE(json_value::parse(text).valid()) << text.substr(0, 12);
        EXPECT_FALSE(json_value::parse_with_comments(text).valid()) << text.substr(0, 12);
    }
    EXPECT_EQ(lines, 7) << "one for each refusal that came to the count";

    // Inside real texts, comment marks are ordinary characters.
    EXPECT_EQ(json_value::parse(R"(["/* not a comment */", "//", "\"/*"])").size(), 3u);
    EXPECT_FALSE(json_value::parse("[1, /* a comment */ 2]").valid());
    const auto commented =
        json_value::parse_with_comments("// a layout\n{\"a\": /* \"*/ [1, 2 // two\r], \"b\": \"//\"}");
    EXPECT_EQ(commented["a"].size(), 2u);
    EXPECT_EQ(commented["b"].str(), "//");
    // A server's trailer after the root is not read, as before.
    EXPECT_EQ(json_value::parse("{\"a\": 1} <br/> // served in 2 ms")["a"].i32(), 1);
    // A comment that never closes, or a slash with nothing after it, makes the text invalid.
    for (const auto* text : {"[1 /* no end", "[1, /", "[1, 2 /"}) {
        EXPECT_FALSE(json_value::parse_with_comments(text).valid()) << text;
    }
    engine::set_log_sink({});
}

TEST(Json, StrictReadingEndsAtAWrongTypeButNotAtAMissingMember) {
    const auto reply = json_value::parse(R"({"data":{"list":[1,"2",3]}})");
    int sum = 0;
    EXPECT_TRUE(read_strictly(reply, [&](const json_value& strict) { sum += strict["none"]["gold"].i32(); }));
    EXPECT_FALSE(read_strictly(reply, [&](const json_value& strict) {
        for (const auto& element : strict["data"]["list"]) sum += element.i32();
    }));
    // The 1 was added before the "2" ended the reading, and the 3 after it was never reached; the
    // missing member added 0.
    EXPECT_EQ(sum, 1);
    // Asking an object for its size counts as a wrong type here.
    EXPECT_FALSE(read_strictly(reply, [](const json_value& strict) { strict["data"].size(); }));
}

TEST(Json, WritesGbkBytesUnescapedInBothForms) {
    // These bytes are not valid UTF-8, so the writer must copy them as they are instead of
    // checking or escaping them.
    const std::string gbk = "\xC4\xE3\xBA\xC3";
    const auto value = json_value::object({{"msg", gbk + "\"\n\x01"},
                                           {"ids", json_value::array({1, 2})},
                                           {"rows", json_value::array({json_value::object({{"on", true}})})}});
    // Members come out sorted by name whatever order they were given in. A list of plain numbers
    // stays on one line, and one that holds objects is spread over several.
    EXPECT_EQ(value.styled(),
              "{\n   \"ids\" : [ 1, 2 ],\n   \"msg\" : \"" + gbk +
                  "\\\"\\n\\u0001\",\n   \"rows\" : [\n      {\n         \"on\" : true\n      }\n   ]\n}\n");
    EXPECT_EQ(value.compact(), R"({"ids":[1,2],"msg":")" + gbk + R"(\"\n\u0001","rows":[{"on":true}]})");
    // gbk() converts the stored bytes to UTF-8, which is why the result equals the literal here.
    EXPECT_EQ(json_value::parse(value.styled())["msg"].gbk(), "你好\"\n\x01");
}

TEST(Json, ChangingACopyLeavesTheOriginal) {
    const auto original = json_value::object({{"a", 1}});
    // set() changes the copy and returns it, so calls can be chained; the original stored under
    // "self" keeps its 1.
    EXPECT_EQ(json_value(original).set("a", 2).set("self", original).compact(), R"({"a":2,"self":{"a":1}})");
    EXPECT_EQ(original.compact(), R"({"a":1})");
}

}  // namespace
