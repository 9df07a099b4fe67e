/*
 * Checks the text, path, XML, rule and file helpers on ordinary inputs beside awkward ones, such
 * as bytes that do not convert, numbers past a type's range and scripts that never end. Many of
 * the text tests are tables of input and expected result walked by one loop. The rule tests hand
 * Lua source to the helpers, then look at a global it sets or at what its function returns, with a
 * default standing for failure. The file tests share a fixture whose packaged() and document()
 * give the places to read from and write to.
 */
#include "core/tools/tools.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <limits>
#include <lua.hpp>

#include "core/tools/safe_path.h"
#include "core/tools/xml.h"
#include "core/tools/yuan.h"
#include "engine/base/log.h"
#include "support/store_fixture.h"

using namespace hall;
using namespace std::string_literals;
using test::read_file;
using test::write_file;
using tools = class_tools;

namespace {

TEST(TextTools, ConversionsMarkWhatTheyCannotConvertAndGoOn) {
    const std::pair<std::string, std::string> to_gbk[] = {{"a你好", "a\xC4\xE3\xBA\xC3"},
                                                          {"你😀好", "\xC4\xE3?\xBA\xC3"},
                                                          {"😀好", "?\xBA\xC3"},
                                                          {"\xE4\xBD你", "?\xC4\xE3"},
                                                          {"a\xFF\xFE"
                                                           "b",
                                                           "a??b"},
                                                          {"你\0好"s, "\xC4\xE3"}};
    for (const auto& [text, gbk] : to_gbk) EXPECT_EQ(tools::utf2gbk(text), gbk) << text;
    // A lone lead byte at the end, here BA, vanishes without a '?', unlike the impossible byte FF
    // at the start. As in the other direction, a zero byte ends the text.
    const std::pair<std::string, std::string> from_gbk[] = {{"\xC4\xE3\xBA", "你"},
                                                            {"\xFF"
                                                             "a\xC4\xE3",
                                                             "?a你"},
                                                            {"\xC4\xE3\0\xBA\xC3"s, "你"}};
    for (const auto& [gbk, text] : from_gbk) EXPECT_EQ(tools::gbk2utf(gbk), text);
    // With false as second argument the GBK bytes come back unconverted.
    EXPECT_EQ(tools::gbk2utf("\xC4\xE3", false), "\xC4\xE3");
    // The only character to replace sits behind 5000 others, so a conversion that stopped at a
    // shorter fixed length would lose the '?'.
    EXPECT_EQ(tools::utf2gbk(std::string(5000, 'x') + "😀"), std::string(5000, 'x') + "?");
}

TEST(TextTools, AGbkTextIsCutBetweenCharacters) {
    const auto gbk = tools::utf2gbk("a你好b");
    // The text takes 1 + 2 + 2 + 1 = 6 bytes in GBK. A limit of 2 falls inside 你 and is lowered to
    // 1, and 4 falls inside 好 and is lowered to 3; half a character is never kept.
    for (const auto& [most, start] : {std::pair{0, ""}, {1, "a"}, {2, "a"}, {3, "a你"}, {4, "a你"}, {6, "a你好b"}}) {
        EXPECT_EQ(tools::gbk2utf(tools::gbk_prefix(gbk, most)), start) << most;
    }
}

TEST(TextTools, Base64) {
    // The bytes 00 FF FE encode to a text with both '/' and '+', and the s suffix keeps the
    // leading zero byte, which a plain C string would end at.
    for (const auto& [bytes, text] : {std::pair{""s, ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\0\xff\xfe"s, "AP/+"}}) {
        EXPECT_EQ(tools::base64_encode(bytes), text);
        EXPECT_EQ(tools::base64_decode(text), bytes);
    }
    // Decoding ends at the first padding or foreign character and keeps what it has: "Zm9v" gives
    // "foo", the unpadded "Yg" adds "b", and the part after the space is ignored.
    EXPECT_EQ(tools::base64_decode("Zg==Zm8="), "f");
    EXPECT_EQ(tools::base64_decode("Zm9vYg Zm8"), "foob");
}

TEST(TextTools, UrlCoding) {
    // Encoding writes a space as '+' and uses capital hex digits; decoding takes capital and small
    // ones alike, as %e4 shows.
    EXPECT_EQ(tools::url_encode("a b&c-_.~你"), "a+b%26c-_.~%E4%BD%A0");
    EXPECT_EQ(tools::url_decode("a+b%26c%e4%BD%A0"), "a b&c你");
    // A '%' without two characters after it is ordinary text and stays as it is.
    EXPECT_EQ(tools::url_decode("5%"), "5%");
    EXPECT_EQ(tools::url_decode("%4"), "%4");
}

TEST(TextTools, TemplatesAndCharacters) {
    // The inserted text holds the key itself. It must not be searched again, or the replacement
    // would never end.
    EXPECT_EQ(tools::string_replace_key("{A}{A}", "{A}", "x{A}"), "x{A}x{A}");
    EXPECT_EQ(tools::string_replace_key("ab", "", "x"), "ab");
    // Matches are taken from the left and do not overlap: "aa", "aa" and a left-over "a" become
    // "a", "a" and "a", not the single "a" that repeated passes would give.
    EXPECT_EQ(tools::string_replace_key("aaaaa", "aa", "a"), "aaa");
    EXPECT_EQ(tools::string_replace_key("abab", "ab", ""), "");
    EXPECT_EQ(tools::string_replace_key("xabc", "abcd", "-"), "xabc");
    EXPECT_FALSE(tools::have_special_characters("你a1"));
    EXPECT_TRUE(tools::have_special_characters("你 a"));
    // The two checks are not opposites: "你a1" has no special characters, yet is not simple either.
    EXPECT_FALSE(tools::is_simple_characters("你a1"));
    EXPECT_TRUE(tools::is_phone_characters("13800138000"));
    EXPECT_FALSE(tools::is_phone_characters("138001380001"));
    EXPECT_FALSE(tools::is_phone_characters("1380013800x"));
    // The byte F0 announces four bytes but only "z" follows. The two count as one character, the
    // fifth, and counting must not run past the end of the text.
    EXPECT_EQ(tools::get_string_count("你a😀é\xF0z"), 5);
}

TEST(TextTools, MoneyFormats) {
    // Groups of four digits begin at one million, so 999,999 stays plain. A negative amount is not
    // grouped here, whatever its size.
    const std::pair<std::int64_t, const char*> plain[] = {
        {999'999, "999999"}, {1'000'000, "100,0000"}, {100'000'000, "1,0000,0000"}, {-5'000'000, "-5000000"}};
    for (const auto& [amount, text] : plain) EXPECT_EQ(tools::get_stringNum(amount), text);
    // The second value picks the style. Styles 0, 1 and 2 cut instead of rounding: 123,456 is
    // 12.3456 units of ten thousand and shows 12.3W, and 129,999 shows 12万. Style 0 leaves amounts
    // below 100,000 plain, and the unlisted 999 gives plain digits. Style 3 groups negative
    // amounts too, with two commas at most, so the digits before the last eight stay together. The
    // smallest 64-bit value is included because its positive counterpart does not fit the type.
    const std::tuple<std::int64_t, int, const char*> typed[] = {
        {99'999, 0, "99999"},    {100'000, 0, "10W"},
        {123'456, 0, "12.3W"},   {-150'000, 1, "-15万"},
        {129'999, 2, "12万"},    {-1234, 999, "-1234"},
        {-12'345, 3, "-1,2345"}, {std::numeric_limits<std::int64_t>::min(), 3, "-92233720368,5477,5808"}};
    for (const auto& [amount, type, text] : typed) EXPECT_EQ(tools::convert_gold_tostring(amount, type), text);
}

TEST(TextTools, NumbersBeyondIntStopAtItsEnds) {
    using limits = std::numeric_limits<int>;
    // 4294967397 is 2^32 + 101, so cutting it to 32 bits would give a believable 101 instead of
    // the limit. The twenty nines do not fit 64 bits either. Reading stops at the first character
    // that is no digit, and no digits at all give 0.
    const std::pair<const char*, int> numbers[] = {{"4294967397", limits::max()},
                                                   {"-4294967397", limits::min()},
                                                   {"99999999999999999999", limits::max()},
                                                   {"12:x", 12},
                                                   {"x", 0},
                                                   {"-7", -7}};
    for (const auto& [text, number] : numbers) EXPECT_EQ(tools::to_int(text), number) << text;
}

TEST(TextTools, RedPacketAmountsKeepTheirSign) {
    // Five fen below zero are 0 whole yuan, and integer division loses the sign of that 0, so the
    // sign has to be written separately. The last amount, cut to 32 bits, would become 1.
    const std::pair<std::int64_t, const char*> amounts[] = {
        {1205, "12.05元"}, {7, "0.07元"}, {0, "0.00元"}, {-5, "-0.05元"}, {-4294967295, "-42949672.95元"}};
    for (const auto& [fen, text] : amounts) EXPECT_EQ(yuan_text(fen), text);
}

TEST(PathTools, SplitsPaths) {
    EXPECT_EQ(tools::get_file_directory("a\\b/c.txt"), "a/b");
    // A file directly under the root has an empty folder, and a bare name without any slash gives
    // an empty file name.
    EXPECT_EQ(tools::get_file_directory("/a"), "");
    EXPECT_EQ(tools::get_file_name("c.txt"), "");
    EXPECT_EQ(tools::get_file_extension("a.lua.zip"), ".zip");
}

TEST(PathTools, RefusesNamesThatLeaveTheirFolder) {
    // The zero byte matters because C file functions would stop there and open "a", a different
    // file from the one whose ending was looked at.
    for (const auto& name : {""s, "/etc/passwd"s, "../a"s, "a/../../b"s, "a\\b"s, "a\0.png"s}) {
        EXPECT_FALSE(is_safe_path(name)) << name;
    }
    EXPECT_TRUE(is_safe_path("res/图.png"));
    // The stricter check is for a single name, so a path that is_safe_path accepts still fails for
    // its slash.
    EXPECT_FALSE(is_safe_file_name("res/图.png"));
}

std::string nested_xml(int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += "<a>";
    for (int level = 0; level < depth; ++level) text += "</a>";
    return text;
}

TEST(Xml, MalformedOrEndlesslyNestedTextIsNoDocument) {
    std::string wide = "<a>", attributes = "<a", spelt = "<a";
    // Well formed, but more elements or attributes than any manifest has.
    for (int element = 0; element < 300'000; ++element) wide += "<b/>";
    wide += "</a>";
    for (int attribute = 0; attribute < 300'000; ++attribute) attributes += " x=''";
    // The same number of attributes, now with white space around the name and the '=', double
    // quotes and an escaped '<' as value. The bound has to hold for this spelling as well as for
    // the shortest one.
    for (int attribute = 0; attribute < 300'000; ++attribute) spelt += "\n\tx\r = \"&lt;\"";
    attributes += "/>";
    spelt += "/>";
    int lines = 0;
    // The sink refers to a local counter, so it has to be replaced before the test returns.
    engine::set_log_sink([&](engine::LogLevel, const std::string&) { ++lines; });
    EXPECT_TRUE(parse_xml(nested_xml(64)));
    const auto texts = {""s,  "no markup"s, "<a><b>"s, "<a x=1/>"s, nested_xml(65), nested_xml(200'000),
                        wide, attributes,   spelt};
    for (const auto& text : texts) EXPECT_FALSE(parse_xml(text)) << text.substr(0, 20);
    // Two nestings, 65 and 200,000 deep, and the three wide texts log a line each. The four
    // malformed texts are refused silently, and depth 64 is still accepted.
    EXPECT_EQ(lines, 5) << "one for each text past a bound";
    engine::set_log_sink({});
}

TEST(Rules, AValueComesFromItsOwnRuleOnly) {
    // A rule is Lua source that is run, after which the named global is read as text: math.max(5,
    // 6) arrives as "6".
    EXPECT_EQ(tools::get_rule_value("topup = math.max(5, 6) gift = 'a'", "topup", "30"), "6");
    EXPECT_EQ(tools::get_rule_value("caption = string.format('%d倍', 2)", "caption", ""), "2倍");
    // An earlier call set topup to 6. Getting 30 here shows that globals do not live on from one
    // call to the next.
    EXPECT_EQ(tools::get_rule_value("caption = 'x'", "topup", "30"), "30");
    // A default that is a number asks for a number, so the text '12' is converted.
    EXPECT_EQ(tools::get_rule_value("topup = '12'", "topup", 30), 12);
}

TEST(Rules, ARuleThatFailsOrReachesOutGivesTheDefault) {
    // A value set before an error does not count, as "v = 1 fail()" shows. Several rules wrap a
    // lookup in type(), which returns text for whatever it is given, so the default can only mean
    // that the lookup itself failed. The loops around pcall and xpcall catch errors and carry on,
    // so a limit that is an ordinary Lua error would not end them. The pattern rules spend their
    // time inside a single library call, where a limit checked only between Lua instructions would
    // not be noticed.
    for (const char* rule :
         {"v = (",
          "v = {}",
          "v = 1 fail()",
          "v = os.getenv('HOME')",
          "v = type(io.open)",
          "require 'ffi' v = 1",
          "v = os.execute('true')",
          "v = type(debug.getinfo)",
          "v = package.path",
          "v = jit.version",
          "v = type(newproxy(true))",
          "v = string.dump(print)",
          "dofile('/dev/null') v = 1",
          "v = assert(loadstring('\\27LJ\\2\\0'))()",
          "v = assert(load('\\27LJ\\2\\0'))()",
          "while true do end",
          "while true do pcall(function() while true do end end) end",
          "v = 'x' while true do v = v .. v end",
          "while true do pcall(string.rep, 'x', 1e9) end",
          "while true do xpcall(function() while true do end end, function() while true do end end) end",
          "local function f() return 1 + f() end v = f()",
          "v = ('a'):rep(999):find(('a-'):rep(40) .. 'b')",
          "while true do pcall(string.gsub, ('a'):rep(999), ('.-'):rep(30) .. 'b', '') end",
          "v = ('a'):rep(9999):match(('a?'):rep(9999))"}) {
        EXPECT_EQ(tools::get_rule_value(rule, "v", "default"), "default") << rule;
    }
}

// A plain search that compares the whole key at every place took a minute here, far past the rule's time.
TEST(Rules, APlainFindIsLinearInItsTexts) {
    // The key is 2^20 + 1 times 'a' and then 'b', which the text never contains. The answer "nil"
    // means the search ran to its end, while "default" would mean it was stopped.
    EXPECT_EQ(tools::get_rule_value("local a = ('a'):rep(2 ^ 21) v = tostring(a:find(a:sub(2 ^ 20) .. 'b', 1, true))",
                                    "v", "default"),
              "nil");
}

TEST(Rules, ATextThatGsubBuildsCountsAgainstTheirMemory) {
    const auto peak_kilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux reports this in kilobytes and as the highest value so far. It never falls, so
        // memory that was taken and freed again still shows in the difference.
        return usage.ru_maxrss;
    };
    const auto before = peak_kilobytes();
    // A gigabyte, in fewer steps of the matcher than run between two looks at the time.
    EXPECT_EQ(tools::get_rule_value("v = ('x'):rep(1e3):gsub('x', ('y'):rep(1e6))", "v", "default"), "default");
    // The finished text would be 1000 times a million bytes. Staying under about 64 MB shows that
    // the rule was stopped while the text was growing, not after it was complete.
    EXPECT_LT(peak_kilobytes() - before, 64'000);
}

TEST(Rules, HaveTheStringTableMathAndTimeLibraries) {
    // Where a call returns several values, as gsub does with its count, v takes the first. The
    // fifth rule joins pcall's false, the type of a time and the year of time 0 in UTC into
    // "falsenumber1970".
    const std::pair<const char*, const char*> rules[] = {
        {"local t = {} for w in ('1,2,3'):gmatch('%d') do table.insert(t, w) end v = table.concat(t, '+')", "1+2+3"},
        {"v = select(2, ('x=10'):match('(%w+)=(%d+)'))", "10"},
        {"v = ('abc'):gsub('(%w)', function(c) return c:upper() end)", "ABC"},
        {"v = ('  trim  '):match('^%s*(.-)%s*$')", "trim"},
        {"local ok = pcall(error, 'x') v = tostring(ok) .. type(os.time()) .. os.date('!%Y', 0)", "falsenumber1970"},
        {"v = coroutine.wrap(function() coroutine.yield('y') end)() .. bit.band(6, 3)", "y2"},
        {"print('x') v = loadstring('return 7')() .. select(2, xpcall(error, function() return 'handled' end))",
         "7handled"}};
    for (const auto& [rule, value] : rules) EXPECT_EQ(tools::get_rule_value(rule, "v", ""), value) << rule;
}

// The rules' pattern functions are their own, bounded in time, and must answer as the library's do.
TEST(Rules, PatternsMatchAsTheLibrarysDo) {
    // Results are joined into one text so that they can be compared. all() counts with
    // select('#'), which keeps nil visible: each('x1y22', '%d+') gives "1 nil;22 nil". safe()
    // turns a raised error into 'error', so both sides must fail on the same patterns but need not
    // word it alike.
    constexpr std::string_view all = R"(local function all(...)
        local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end return table.concat(t, ' ')
    end local function each(s, p) local t = {} for a, b in s:gmatch(p) do t[#t + 1] = all(a, b) end return table.concat(t, ';') end
    local function safe(f, ...) local r = {pcall(f, ...)} return r[1] and all(unpack(r, 2)) or 'error' end
    )";
    const char* expressions[] = {"safe(string.find, 'THE (quick) fox', '%((%a+)%)')",
                                 "safe(string.find, 'a.b', '.', 1, true)",
                                 "safe(string.find, 'abc', 'b', -2)",
                                 "safe(string.find, 'abc', '', 10)",
                                 "safe(string.find, 'abc', 'c', 99)",
                                 "safe(string.find, 'abc', '^b')",
                                 "safe(string.find, 'abc', 'c$')",
                                 "safe(string.find, 'a$c', '$c')",
                                 "safe(string.find, 'hello', '()ll()')",
                                 "safe(string.match, 'f(a(b)c)x', '%b()')",
                                 "safe(string.match, 'hello hello', '(h%a+) %1')",
                                 "safe(string.match, 'key = value', '(%w+)%s*=%s*(%w+)')",
                                 "safe(string.match, '[x]', '[]]')",
                                 "safe(string.match, 'a-b', '[%-b]+')",
                                 "safe(string.match, 'A1_', '[^%d]+')",
                                 "safe(string.match, 'caps LOCK', '%u+')",
                                 "safe(string.match, '\\0z', '%z')",
                                 "safe(string.match, 'x', '[')",
                                 "safe(string.match, 'x', '%')",
                                 "safe(string.match, 'x', '(x')",
                                 "safe(string.match, 'x', 'x)')",
                                 "safe(string.match, 'x', '%1')",
                                 "safe(string.match, 'x', '%b')",
                                 "safe(string.match, 'x', '%f')",
                                 "safe(string.match, 'aaa', 'a-b')",
                                 "safe(string.match, 'aaab', 'a-b')",
                                 "safe(string.match, 'ab', 'a?b?c?')",
                                 "safe(string.match, '2024-01-02', '(%d+)-(%d+)-(%d+)')",
                                 "safe(string.match, 'abc', '.-(b)(.*)')",
                                 "safe(string.gsub, 'hello world', 'o', '0')",
                                 "safe(string.gsub, 'abc', '%w', {a = '1', b = false})",
                                 "safe(string.gsub, 'abc', '', '-')",
                                 "safe(string.gsub, 'a.b', '%.', '%%')",
                                 "safe(string.gsub, 'hello', 'l+', '%0%0')",
                                 "safe(string.gsub, 'abc', '(b)', '[%1]')",
                                 "safe(string.gsub, 'abc', 'b', '%2')",
                                 "safe(string.gsub, 'aaa', 'a', 'b', 2)",
                                 "safe(string.gsub, 'abc', '^a', 'x')",
                                 "safe(string.gsub, 'THE (quick) fox', '%f[%a]%a+', 'w')",
                                 "safe(string.gsub, 'abc', '%w', function() return {} end)",
                                 "safe(string.gsub, 'ab', '()', '%1')",
                                 "each('k1=v1, k2=v2', '(%w+)=(%w+)')",
                                 "each('abc', '')",
                                 "each('^a^', '^a')",
                                 "each('x1y22', '%d+')"};
    for (const char* expression : expressions) {
        const std::string rule = std::string(all) + "v = " + expression;
        // A fresh state with the standard libraries runs the same source first, so the expected
        // text is computed and not written down by hand.
        lua_State* library = luaL_newstate();
        luaL_openlibs(library);
        ASSERT_EQ(luaL_dostring(library, rule.c_str()), 0) << expression;
        lua_getglobal(library, "v");
        // The text belongs to the Lua state, so it is copied before the state is closed.
        const std::string expected = lua_tostring(library, -1);
        lua_close(library);
        EXPECT_EQ(tools::get_rule_value(rule, "v", "not run"), expected) << expression;
    }
}

TEST(Rules, TableInfoIsCheckedFromItsLastResult) {
    const auto info = [](const std::string& body) {
        // The starting values -1 and 0 stay where nothing is stored, which lets the checks below
        // tell how far the reading got.
        int first = -1, second = 0;
        std::string text;
        const bool complete = tools::GetRuleInfo("function table_info(i) " + body + " end", 3, first, second, text);
        return std::tuple(complete, first, second, text);
    };
    EXPECT_EQ(info("return i * 100, i, '桌' .. i"), std::tuple(true, 300, 3, "桌3"));
    EXPECT_EQ(info("return 1, 2"), std::tuple(false, -1, 0, ""));
    // The text and the second number are already stored when the missing first number makes the
    // call fail, so a caller may find its variables half filled.
    EXPECT_EQ(info("return nil, 2, 'x'"), std::tuple(false, -1, 2, "x"));
    EXPECT_EQ(info("while true do end"), std::tuple(false, -1, 0, ""));
    // gsub also returns its count, which makes four results. The extra one is dropped and the
    // first three keep their places; the second is the text '30' plus 0, a number.
    EXPECT_EQ(info("return i, ('%d0'):format(i) + 0, ('桌%d'):format(i):gsub('%d', '三')"),
              std::tuple(true, 3, 30, "桌三"));
}

using FileTools = test::StoreFixture;

TEST_F(FileTools, Digests) {
    // This is the well-known digest of "abc" alone: the text ends at its zero byte.
    EXPECT_EQ(tools::md5("abc\0def"s), "900150983cd24fb0d6963f7d28e17f72");
    write_file(document("a"), std::string(1'000'000, 'a'));
    EXPECT_EQ(tools::file_md5(document("a")), "7707d6ae4e027c70eea2a935c2296f21");
    // Failure is the text "null", not an empty string, so callers have to compare with that.
    EXPECT_EQ(tools::file_md5(document("missing")), "null");
    EXPECT_EQ(tools::file_md5(document("")), "null");
}

TEST_F(FileTools, AFailedCopyOrMoveKeepsTheOldTarget) {
    write_file(document("target"), "old");
    EXPECT_FALSE(tools::copy_file("missing", document("target")));
    EXPECT_FALSE(tools::move_file(document("missing"), document("target")));
    EXPECT_FALSE(tools::create_directory(document("target/inner")));
    EXPECT_EQ(read_file(document("target")), "old");

    write_file(document("source"), "new");
    EXPECT_TRUE(tools::move_file(document("source"), document("target")));
    EXPECT_EQ(read_file(document("target")), "new");
    EXPECT_FALSE(tools::file_exist(document("source")));
}

TEST_F(FileTools, CopyDirectoryFollowsTheManifest) {
    write_file(packaged("7/list.xml"),
               R"(<l><file name="main.lua.zip"/><x/><dir name="res"><file name="a.zip"/></dir></l>)");
    // Each file holds its own name, so reading a copy tells which source it came from.
    for (const auto* name : {"7/main.lua", "7/res/a", "7/unlisted"}) write_file(packaged(name), name);
    // The last ending of a listed name is taken off to find the file: "main.lua.zip" stands for
    // main.lua, and "a.zip" inside the folder res for res/a. The unknown element x is skipped, and
    // the manifest is copied along with the files.
    EXPECT_TRUE(tools::copy_directory("7", document("games\\7")));
    EXPECT_EQ(read_file(document("games/7/res/a")), "7/res/a");
    EXPECT_TRUE(tools::file_exist(document("games/7/list.xml")));
    EXPECT_FALSE(tools::file_exist(document("games/7/unlisted")));
}

TEST_F(FileTools, CopyDirectoryLeavesNoManifestAndNothingOutsideAfterABadEntry) {
    write_file(packaged("outside"), "x");
    write_file(packaged("7/inside"), "x");
    write_file(packaged("7/a"), "x");
    // An empty list fails too, as do ".zip", which leaves no name, and "a", which has no ending
    // although the file exists. Taking ".zip" out of "..zip./outside" would leave "../outside", so
    // a name has to be judged in the form that is finally used.
    for (const std::string entries :
         {"", "<file", R"(<file name="missing.zip"/>)", R"(<file name="../outside.zip"/>)", R"(<file name=".zip"/>)",
          R"(<file name="a"/>)", R"(<file name="..zip./outside"/>)",
          R"(<dir name=".."><file name="outside"/></dir>)"}) {
        write_file(packaged("7/list.xml"), "<l>" + entries + "</l>");
        EXPECT_FALSE(tools::copy_directory("7/", document("7/"))) << entries;
        // A manifest in the target therefore stands for a complete copy. It must not appear when
        // any entry fails, even if others could be copied.
        EXPECT_FALSE(tools::file_exist(document("7/list.xml"))) << entries;
        EXPECT_FALSE(tools::file_exist(document("outside"))) << entries;
    }
}

}  // namespace
