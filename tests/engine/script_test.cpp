/*
 * Runs Lua through the script engine and checks what scripts can do, what they are refused and how
 * they are stopped. Scripts report back through the natives table: mark appends to g_marks, and
 * keep stores a Lua function in g_kept for later calls from C++. The Script fixture gives each
 * test a temporary folder, a stage with one layout and a fresh Lua state that knows this layout as
 * the global host. RunawayScript adds small limits and counts the stops; a state that was stopped
 * runs nothing more, so restart has to replace it before the next script.
 */
#include <lua.hpp>

#include <sys/resource.h>

#include <filesystem>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/notification_center.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/script/native_function.h"
#include "engine/script/script_engine.h"
#include "engine/script/script_files.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "support/paths.h"
#include "support/player.h"
#include "support/script_checks.h"

namespace engine {
namespace {

using namespace test;

// Globals, because the natives table is built once, outside of the fixtures. The constructor of
// Script empties the marks, while g_kept holds its function until the next keep, even across a
// reset of the engine.
std::vector<std::string> g_marks;
ScriptFunction g_kept;

ScriptEngine& scripts() { return ScriptEngine::instance(); }

// Its mark shows that the native frame around a failing script call was left by way of its
// destructors.
struct MarksItsEnd {
    ~MarksItsEnd() { g_marks.push_back("unwound"); }
};

const NativeFunction natives[] = {
    {"mark", [](const std::string& text) { g_marks.push_back(text); }},
    {"keep", [](ScriptFunction function) { g_kept = std::move(function); }},
    {"call_kept", [] { return g_kept.call().completed; }},
    {"reset", [] { scripts().reset(); }},
    {"mix",
     [](int whole, const std::optional<std::string>& text) { return std::to_string(whole) + text.value_or("-"); }},
    {"call_guarded",
     [](const ScriptFunction& function) {
         const MarksItsEnd guard;
         function.call();
     }},
};

class Script : public testing::Test {
protected:
    Script() {
        g_marks.clear();
        player.opens_stage()->addChild(host = Layout::create());
        host->setSize(visible_size());
        FileUtils::instance().setWritablePath(folder / "data/files/");
        FileUtils::instance().addSearchPath(folder / "package/");
        start();
    }

    // Also used within tests to begin again. A reset takes the globals and the package path with
    // it, so the natives must be registered and init run anew each time, and the natives come
    // first so that scripts find them.
    void start() {
        scripts().reset();
        scripts().registerFunctions(natives);
        run_lua("function init(layout) host = layout end");
        scripts().callGlobal("init", {host});
    }

    using Marks = std::vector<std::string>;
    TempFolder folder;
    Player player;
    // Owned by the stage it was added to; this is a plain pointer to it.
    Layout* host;
};

TEST_F(Script, ArgumentsAndResultsKeepTheirTypesAndBytes) {
    const std::string bytes("a\0\xff", 3);
    run_lua("function second(_, value) return value end");
    EXPECT_EQ(std::get<std::string>(scripts().callGlobal("second", {1, bytes}).value), bytes);
    EXPECT_EQ(std::get<double>(scripts().callGlobal("second", {"x", -7}).value), -7);
    EXPECT_EQ(std::get<bool>(scripts().callGlobal("second", {host, false}).value), false);
    // The rows show how arguments are converted: 2.9 is cut to 2, 2^32 + 5 keeps its low 32 bits
    // and gives 5, and the string '-3' passes as a number. The other way round is not so: 7 is no
    // text, so the optional stays empty and a dash stands in.
    expect_lua_values(
        {{"mix(2.9, 'a\\0b')", std::string("2a\0b", 4)}, {"mix(2^32 + 5, 7)", "5-"}, {"mix('-3')", "-3-"}});
    expect_lua_errors({{"mix()", "number expected"}, {"mix(0/0)", "finite"}, {"keep(1)", "function expected"}});
}

TEST_F(Script, FaultsAreLoggedAndEndNothing) {
    player.expects_error("script error");
    // odd raises a table in place of a message, so the handler that logs the fault must cope with
    // an error that has no text.
    run_lua("function inner() error('boom') end  function outer() inner() end  function odd() error({}) end");
    EXPECT_FALSE(scripts().callGlobal("outer"));
    EXPECT_EQ(player.logged("in function 'inner'"), 1);
    EXPECT_FALSE(scripts().callGlobal("odd"));
    EXPECT_FALSE(scripts().runText("if"));
    EXPECT_FALSE(scripts().runFile("absent.lua"));
    // With this metatable even looking up a missing global raises an error, so callGlobal has to
    // protect the lookup as well as the call.
    run_lua("setmetatable(_G, {__index = function() error('strict') end})");
    EXPECT_FALSE(scripts().callGlobal("absent"));
    run_lua("call_guarded(outer)");
    EXPECT_EQ(g_marks, Marks{"unwound"});
    // The observer posts the very notification that it answers, which would recurse without end;
    // it has to be cut off with a single logged error.
    run_lua("Notifications.addObserver('echo', function() Notifications.post('echo') end)  Notifications.post('echo')");
    // One line for each fault: outer, odd, the unfinished text, the absent file, the strict
    // lookup, the guarded call and the echo make seven.
    EXPECT_EQ(player.logged("script error"), 7);
}

TEST_F(Script, ModulesComeFromThePackagePath) {
    write_file(folder / "package/main.lua", "return require('rules.deck') + dofile('two.lua')");
    write_file(folder / "package/two.lua", "return 2");
    // A '%' is special in Lua's patterns and replacement texts, so a folder with one in its name
    // shows that the path is used as it stands.
    write_file(folder / "100%/rules/deck.lua", "return 52");
    ScriptFiles::instance().setRules({.readable = {folder / "100%/"}});
    scripts().setPackagePath(folder / "100%/?.lua;" + scripts().getPackagePath());
    EXPECT_EQ(std::get<double>(scripts().runFile("main.lua").value), 54);
    // The new state has the default path again, so the module found a moment ago no longer is.
    start();
    expect_lua_errors({{"require('rules.deck')", "not found"}});
}

TEST_F(Script, ThereIsNoWayToNativeCodeOrProcesses) {
    // Starts as compiled code does. loadfile, load and require must each refuse such a chunk by
    // its mode and take nothing but source text.
    write_file(folder / "package/compiled.lua", "\x1bLJ\x02");
    run_lua("data, outside = '" + folder / "data/" + "', '" + folder / "package/compiled.lua" + "'");
    // Each row pairs an expression list with its values as text. Of Lua's four package loaders two
    // are left, as those for native libraries are gone. getmetatable gives a name or false instead
    // of the table, so a script cannot alter what all objects of a class share. Writing works
    // below data/files, while opening data/x for writing or removing a file of the package gives
    // nil.
    expect_lua_values({
        {"ffi, jit, os.execute, os.exit, io.popen, package.loadlib, newproxy", "nil,nil,nil,nil,nil,nil,nil"},
        {"debug.getregistry, debug.setmetatable, require('debug').getupvalue, tolua", "nil,nil,nil,nil"},
        {"1LL, package.loaded.ffi, #package.loaders", "1LL,nil,2"},
        {"load('\\27LJ', 'x', 'b')", "nil,attempt to load chunk with wrong mode"},
        {"loadfile('compiled.lua')", "nil,attempt to load chunk with wrong mode"},
        {"loadstring('return bit.bor(1, 2)')(), load('return x', nil, nil, {x = 4})()", "3,4"},
        {"getmetatable(io.stdout), io.stdout.__index, getmetatable(host)", "false,nil,Layout"},
        {"(io.open('/proc/self/mem', 'r+')), (io.open(data .. 'x', 'w')), (os.remove(outside))", "nil,nil,nil"},
        {"io.open(data .. 'files/save', 'w'):close(), os.rename(data .. 'files/save', data .. 'files/kept')",
         "true,true"},
        {"os.tmpname, io.tmpfile, os.getenv, io.stdin, io.read()", "nil,nil,nil,nil,nil,no input file"},
    });
    expect_lua_errors({{"require('ffi')", "not found"},
                       {"require('jit')", "not found"},
                       {"require('jit.util')", "not found"},
                       {"require('string.buffer')", "not found"},
                       {"require('compiled')", "wrong mode"},
                       {"io.output(outside)", "out of reach"},
                       {"io.lines()", "no input file"}});
}

// Whatever the spelling, and whichever of Lua's functions or the bindings takes the name.
TEST_F(Script, AScriptReachesOnlyTheFilesOfItsRules) {
    const auto files = folder / "data/files/",
               picture = read_file(FileUtils::instance().fullPath("scene_logon/btn_login.png"));
    // The narrower folder wins where the rules overlap: games/ is hidden, but games/7/ inside it
    // is writable, so games/7/main.lua can be read and games/8/main.lua cannot. The star in
    // private.db* also covers the files that a database keeps beside it, such as
    // private.db-journal.
    ScriptFiles::instance().setRules({.readable = {folder / "package/"},
                                      .writable = {files, files + "games/7/"},
                                      .hidden = {files + "private.db*", files + "games/", folder / "data/vault.key"}});
    for (const auto* name : {"private.db", "private.db-journal", "games/8/main.lua", "games/7/main.lua", "kept"}) {
        write_file(files + name, "return 'read'");
    }
    write_file(files + "games/8/picture.png", picture);
    write_file(files + "games/7/picture.png", picture);
    write_file(folder / "data/vault.key", "key");
    // The link lies in a writable folder but leads to a hidden file, so a name has to be judged by
    // where it ends up.
    std::filesystem::create_symlink(folder / "data/vault.key", files + "vault");
    run_lua("files, vault = '" + files + "', '" + folder / "data/vault.key" + "'");

    // The inner parentheses cut each call to its first value, since a refusal also returns a
    // message that would lengthen the list. The name with string.char(0) matters because a C
    // function would stop at the zero and open kept, while a check of its ending would see .png.
    expect_lua_values({
        {"dofile(files .. 'games/7/main.lua'), io.open(files .. 'kept'):read('*a')", "read,return 'read'"},
        {"(io.open(files .. 'private.db')), (io.open(files .. 'PRIVATE.DB')), (io.open(files .. 'private.db-journal'))",
         "nil,nil,nil"},
        {"(io.open(files .. './/private.db')), (io.open(files .. 'games/7/../../private.db'))", "nil,nil"},
        {"(io.open(files .. 'kept' .. string.char(0) .. '.png')), (io.open(vault)), (io.open(files .. 'vault')), "
         "(io.open('/etc/passwd'))",
         "nil,nil,nil,nil"},
        {"(io.open(files .. 'games/8/main.lua')), loadfile(files .. 'games/8/main.lua') == nil", "nil,true"},
        {"(pcall(io.lines, '/etc/passwd')), (pcall(io.input, vault)), (pcall(dofile, vault))", "false,false,false"},
        {"(os.remove(files .. 'private.db')), (os.rename(files .. 'private.db', files .. 'plain'))", "nil,nil"},
        {"(os.rename(files .. 'kept', files .. 'Private.db')), (os.remove(files)), (os.remove(files .. 'games'))",
         "nil,nil,nil"},
        {"(io.open(files .. 'private.db-wal', 'w')), (io.open(files .. 'games/8/main.lua', 'a')), (os.remove(vault))",
         "nil,nil,nil"},
        {"os.rename(files .. 'kept', files .. 'games/7/kept'), (os.rename(files .. 'games/7/kept', files .. "
         "'games/8/x'))",
         "true,nil"},
        {"Sprite:create(files .. 'games/7/picture.png'):getTextureSize().width > 0", "true"},
        {"Sprite:create(files .. 'games/8/picture.png'):getTextureSize().width, ImageView:create(vault) ~= nil",
         "0,true"},
    });
    // The script may change package.path, so require has to obey the same rules: here '?.db' would
    // turn 'private' into the hidden private.db.
    expect_lua_errors({{"package.path = files .. '?.db'  require('private')", "not found"},
                       {"package.path = files .. 'games/8/?.lua'  require('main')", "not found"}});
    EXPECT_EQ(read_file(files + "private.db"), "return 'read'");
    EXPECT_EQ(read_file(folder / "data/vault.key"), "key");
    EXPECT_GE(player.logged("is out of reach"), 2);
}

// What a package's files hold is bounded however it writes them, and across starts: past the quota a write fails as on
// a full disk, and what is removed gives its room back.
TEST_F(Script, APackagesFilesHoldNoMoreThanItsQuota) {
    player.expects_error("full disk");
    const auto files = folder / "data/files/";
    constexpr std::int64_t quota = std::int64_t{1} << 20;
    const ScriptFileRules rules{
        .writable = {files}, .ledger = folder / "data/quota/7.list", .quota = quota, .most_files = 20};
    const auto restart = [&] { ScriptFiles::instance().setRules(rules); };
    // Adds up the sizes found on disk, so the check does not rest on the engine's own count.
    const auto held = [&] {
        std::uintmax_t bytes = 0;
        for (const auto& file : std::filesystem::recursive_directory_iterator(files)) bytes += file.file_size();
        return bytes;
    };
    restart();
    // A chunk is 65,536 bytes, so sixteen of them fill the quota of 1,048,576.
    run_lua("files, chunk = '" + files + "', string.rep('x', 2^16)");
    // Writes until a write is refused, and answers what that one answered.
    run_lua(R"(function fill(file, ...)
                   local answer repeat answer = {file:write(...)} until not answer[1]
                   file:close()  return unpack(answer)
               end)");
    constexpr char full[] = "nil,No space left on device,28";
    // Each way reaches the bound by another path. A seek to 2^40 and one written byte would take
    // little room on disk but make a file of a terabyte, so the length is what counts. The last
    // way writes no bytes at all: it opens up to 100 names where 20 files are allowed, and gets
    // the same answer.
    const std::pair<const char*, const char*> ways[] = {
        {"appending", "fill(io.open(files .. 'log', 'a'), chunk)"},
        {"numbers and texts", "fill(io.open(files .. 'save', 'w'), 12345, chunk)"},
        {"reading and writing", "fill(io.open(files .. 'save', 'w+'), chunk)"},
        {"the default output", "(function() io.output(files .. 'out')  return fill(io.output(), chunk) end)()"},
        {"far past the end",
         "(function() local f = io.open(files .. 'far', 'w')  f:seek('set', 2^40)  "
         "return f:write('x') end)()"},
        {"many files",
         "(function() for i = 1, 100 do local f, m, c = io.open(files .. i, 'w') "
         "if not f then return f, m:match('No space.*'), c end  f:close() end end)()"},
    };
    for (const auto& [way, filling] : ways) {
        const int lines = player.logged("full disk");
        EXPECT_EQ(lua_values(filling), full) << way;
        // The second run starts with the files already filled and must end the same way. Both runs
        // together may add only one line to the log.
        EXPECT_EQ(lua_values(filling), full) << way;
        EXPECT_LE(held(), quota) << way;
        EXPECT_EQ(player.logged("full disk"), lines + 1) << way;
        std::filesystem::remove_all(files);
        std::filesystem::create_directories(files);
        // The files were removed without the engine's knowledge, so the rules are set again to
        // make it count from an empty folder.
        restart();
    }

    // A start counts what the files hold already; a new name holds the same bytes, and a removal gives them back.
    EXPECT_EQ(lua_values("fill(io.open(files .. 'log', 'a'), chunk)"), full);
    restart();
    EXPECT_EQ(lua_values("io.open(files .. 'log', 'a'):write(chunk)"), full);
    EXPECT_EQ(lua_values("os.rename(files .. 'log', files .. 'moved'), io.open(files .. 'moved', 'a'):write(chunk)"),
              std::string("true,") + full);
    EXPECT_EQ(lua_values("os.remove(files .. 'moved'), io.open(files .. 'more', 'w'):write(chunk) ~= nil"),
              "true,true");
    restart();
    EXPECT_EQ(lua_values("fill(io.open(files .. 'more', 'a'), chunk)"), full);
    EXPECT_LE(held(), quota);
}

TEST_F(Script, AResetSilencesTimersAndHandlersWhileTheNodesLiveOn) {
    // Sets up one handler of each kind: touch, timer, action, notification and a function kept by
    // C++. It clears host before adding its button, so it can run a second time without leaving
    // two buttons named deal.
    const auto scene = R"(
        local button = Button:create()
        button:setTitleText("deal")
        button:setSize(Size(100, 60))
        button:setPosition(Point(200, 200))
        button:setTouchListener(function(sender, event)
            if sender == button and event == TouchEvent.ended then mark("tap") end
        end)
        button:scheduleOnce("once", 5, function() mark("timer") end)
        button:runAction(Action:sequence{Action:delay(6), Action:moveBy(0.5, Point(50, 0)),
                                         Action:call(function(node) mark(node:getTitleText()) end)})
        Notifications.addObserver("news", mark)
        keep(function() mark("kept") end)
        host:removeAllChildren()
        host:addChild(button))";
    // Sets off all five handlers. Seven seconds cover the timer at 5 and the action, whose call
    // comes after a delay of 6 and a move of 0.5.
    const auto provoke = [&] {
        player.tap("deal");
        player.waits(7);
        NotificationCenter::instance().post("news", "posted");
        g_kept.call();
    };
    run_lua(scene);
    provoke();
    EXPECT_EQ(std::exchange(g_marks, {}), (Marks{"tap", "timer", "deal", "posted", "kept"}));

    run_lua(scene);
    // A copy made before the reset must turn false with it, although C++ still holds it.
    const Callback<> callback = g_kept;
    start();
    // These nodes are not on the stage, so their timers do not run by themselves. The mark "new"
    // could appear only if a handler of the old state were led to a function that now has its
    // place in the new one.
    run_lua("for _ = 1, 20 do Node:create():schedule('new', 0, function() mark('new') end) end");
    provoke();
    EXPECT_EQ(g_marks, Marks{});
    EXPECT_FALSE(callback);
    // The move is native and goes on without the script: from 200 by 50 to 250, though the call
    // after it stays silent.
    EXPECT_EQ(player.find("deal")->getPositionX(), 250);
}

TEST_F(Script, AStateThatIsResetFromWithinFinishesItsCall) {
    // The timer resets the engine from inside a coroutine and then goes on using its own state.
    // That state has to last until the call returns: the collection must not take it away, and the
    // label made from the global old still appears. The function kept before the reset answers
    // once and then reports false, and the timer set after it never marks "again".
    run_lua(R"(
        old = "old"
        host:schedule("tick", 0.1, function()
            keep(function() mark("kept") end)
            coroutine.wrap(function()
                call_kept()
                reset()
                collectgarbage()
                host:addChild(Label:create(old))
                host:schedule("again", 0, function() mark("again") end)
            end)()
            mark(tostring(call_kept()))
        end))");
    player.waits(1);
    EXPECT_EQ(g_marks, (Marks{"kept", "false"}));
    EXPECT_TRUE(player.sees("old"));
    // Asked of the new state, which has never heard of the global.
    expect_lua_values({{"old", "nil"}});
}

constexpr ScriptLimits quick_stop{.call_seconds = 0.2, .bytes = std::size_t{32} << 20};

// Small bounds, so that each runaway is stopped at once.
class RunawayScript : public Script {
protected:
    RunawayScript() {
        player.expects_error("script");
        restart(quick_stop);
    }
    // The limits are static and outlive the state, so they go back to their defaults for the tests
    // that follow.
    ~RunawayScript() override { ScriptEngine::setLimits({}); }

    // The limits are set first, so that the state which start makes is already under them. stops
    // goes back to 0, so each round of a test can expect exactly one stop.
    void restart(const ScriptLimits& limits) {
        ScriptEngine::setLimits(limits);
        start();
        stops = 0;
        scripts().setStopHandler([this] { ++stops; });
    }
    bool has_ended() const { return !ScriptEngine::instance().lifetime(); }

    int stops = 0;
};

TEST_F(RunawayScript, IsStoppedWithItsTracebackAndEndsItsStateWhateverItCatches) {
    // The rows hold the addresses of these arrays, so the comparison with grew_too_large in the
    // loop is one of pointers, not of texts. It works as long as each row names one of the two.
    constexpr char ran_too_long[] = "ran too long", grew_too_large[] = "too much memory";
    // These are the places where a stop could be swallowed or come too late: inside pcall, in the
    // message handler of xpcall, in a coroutine, in an observer called through C++, in the
    // comparison of table.sort, and in a pattern match that spends its whole time within one
    // library call.
    const std::pair<const char*, const char*> runaways[] = {
        {"while true do end", ran_too_long},
        {"while true do pcall(function() while true do end end) end", ran_too_long},
        {"while true do xpcall(function() while true do end end, function() while true do end end) end", ran_too_long},
        {"while true do coroutine.resume(coroutine.create(function() while true do end end)) end", ran_too_long},
        {"Notifications.addObserver('spin', function() while true do end end)  Notifications.post('spin')  x = 1",
         ran_too_long},
        {"local t = {} for i = 1, 99 do t[i] = i end  table.sort(t, function() while true do end end)", ran_too_long},
        {"while true do pcall(string.find, string.rep('a', 2000), 'a-a-a-a-b') end", ran_too_long},
        {"local text = string.rep('(a)', 900)  for _ in text:gmatch('%(.-.-.-.-%)x') do end", ran_too_long},
        {"local t = {} while true do t[#t + 1] = {} end", grew_too_large},
        {"local s = 'x' while true do s = s .. s end", grew_too_large},
        {"local t = {} while true do pcall(function() t[#t + 1] = string.rep('x', 1e6) .. #t end) end", grew_too_large},
        {"big = string.rep('x', 2^30)", grew_too_large},
    };
    for (const auto& [source, reason] : runaways) {
        // However slow the machine, a memory bomb meets its cap first.
        if (reason == grew_too_large) restart({.call_seconds = 60, .bytes = quick_stop.bytes});
        const int tracebacks = player.logged("stack traceback"), stopped = player.logged(reason);
        // Due at the next frame, but the runaway below ends the state before that, so the wait
        // further down must not bring its mark.
        run_lua("host:schedule('late', 0, function() mark('late') end)");
        EXPECT_FALSE(scripts().runText(source)) << source;
        EXPECT_TRUE(has_ended()) << source;
        EXPECT_EQ(stops, 1) << source;
        EXPECT_GT(player.logged(reason), stopped) << source;
        // One refused allocation unwinds the stack before anything can read it.
        if (!std::string_view(source).starts_with("big")) {
            EXPECT_GT(player.logged("stack traceback"), tracebacks) << source;
        }

        // Nothing of the stopped state runs again, and the next state is whole.
        EXPECT_FALSE(scripts().callGlobal("init", {host}));
        player.waits(0.1);
        EXPECT_EQ(g_marks, Marks{}) << source;
        restart(quick_stop);
        // Shows that the stop did not spoil the engine: strings can be built again and host is
        // known.
        expect_lua_values({{"#string.rep('ab', 1000), host ~= nil", "2000,true"}});
    }
}

// The script's pattern functions against the native ones, in a state of plain Lua.
TEST_F(Script, PatternsFindWhatTheNativeFunctionsFind) {
    const std::unique_ptr<lua_State, void (*)(lua_State*)> native(luaL_newstate(), lua_close);
    luaL_openlibs(native.get());
    // Both states run these same helpers, so results can be compared as text. %q quotes strings,
    // which keeps the text "1" apart from the number 1. An error becomes one word, so what must
    // agree is whether a call fails, not how the message reads. table.maxn is used because # may
    // stop at a nil in the middle of the results.
    const std::string show = R"(
        local function show(...)
            local words = {}
            for index = 1, select("#", ...) do
                local value = select(index, ...)
                words[index] = type(value) == "string" and ("%q"):format(value) or tostring(value)
            end
            return table.concat(words, " ")
        end
        function try(name, subject, pattern, ...)
            if name == "gmatch" then
                local found = {}
                local ok, why = pcall(function()
                    for a, b in string.gmatch(subject, pattern) do found[#found + 1] = show(a, b) end
                end)
                return ok and table.concat(found, ", ") or "error"
            end
            local results = {pcall(string[name], subject, pattern, ...)}
            return results[1] and show(unpack(results, 2, table.maxn(results))) or "error"
        end
        replacement = {a = "A", ["1"] = 1, b = false, [" "] = "_", ab = 2.5, [3] = "three"}
        function twice(a, b) return a .. (b or "") .. a end
        function nothing() end
        function refuse() return false end
        function number(a) return #tostring(a) end
        function which(...) return select("#", ...) .. tostring((...)) end
        every_byte = ""
        for byte = 0, 255 do every_byte = every_byte .. string.char(byte) end
    )";
    run_lua(show);
    ASSERT_EQ(luaL_dostring(native.get(), show.c_str()), 0);
    const auto both = [&](const std::string& call) {
        const auto ours = lua_values("try(" + call + ")");
        EXPECT_EQ(luaL_dostring(native.get(), ("return try(" + call + ")").c_str()), 0) << call;
        // Copied into a string before the pop, since Lua vouches for the pointer only while the
        // value is on the stack.
        std::string theirs = lua_tostring(native.get(), -1);
        lua_pop(native.get(), 1);
        EXPECT_EQ(ours, theirs) << call;
    };

    for (const char* call : {
             R"~("find", "hello world", "o w")~",
             R"~("find", "hello world", "l+")~",
             R"~("find", "a.b", ".", 1, true)~",
             R"~("find", "abc", "b", -1)~",
             R"~("find", "abc", "", 10)~",
             R"~("find", "abc", "", -10)~",
             R"~("find", "key = value", "(%w+)%s*=%s*(%w+)")~",
             R"~("find", "  x", "^%s*()")~",
             R"~("match", "2024-01-02", "(%d+)-(%d+)-(%d+)")~",
             R"~("match", "f(a(b)c)d", "%b()")~",
             R"~("match", "THE (quick) fox", "%f[%a]%a+")~",
             R"~("match", "x = 'it''s'", "(['\"])(.-)%1")~",
             R"~("match", "[]]", "[]]")~",
             R"~("match", "a-z", "[a%-z]+")~",
             R"~("match", "^$", "%^%$")~",
             R"~("match", "end$", "d$")~",
             R"~("match", "a$b", "a$b")~",
             R"~("match", "\0x\0", "%z(.)%z")~",
             R"~("match", "abc", "[^%a]")~",
             R"~("match", "éa", "[\128-\255]+")~",
             R"~("match", "aaa", "a-$")~",
             R"~("match", "abc", "()b()")~",
             R"~("match", "abc", "(")~",
             R"~("match", "abc", "%")~",
             R"~("match", "abc", "[a")~",
             R"~("match", "abc", "(()")~",
             R"~("match", "abc", "%1")~",
             R"~("match", "abc", "%b")~",
             R"~("match", "abc", "%f")~",
             R"~("match", "abc", "a)")~",
             R"~("gsub", "hello world", "o", "0")~",
             R"~("gsub", "hello", "", "-")~",
             R"~("gsub", "abc", "%w", "%0%0")~",
             R"~("gsub", "abc", "(a)(b)", "%2%1%%")~",
             R"~("gsub", "abc", "b", "%")~",
             R"~("gsub", "abab", "a", "x", 1)~",
             R"~("gsub", "a b", "%w", replacement)~",
             R"~("gsub", "ab", "(%w)", twice)~",
             R"~("gsub", "x", "x", {x = {}})~",
             R"~("gsub", "abc", "^a", "")~",
             R"~("gsub", "abc", "%w", "%9")~",
             R"~("gsub", 123, 2, 4)~",
             R"~("gsub", "abc", ".", true)~",
             R"~("gmatch", "one two  three", "%a+")~",
             R"~("gmatch", "k=v, a=b", "(%w+)=(%w+)")~",
             R"~("gmatch", "abc", "")~",
             R"~("gmatch", "^a^a", "^a")~",
             R"~("gmatch", "abc", "()")~",
         }) {
        both(call);
    }

    // Every class, and its complement, over every byte.
    for (const char name : std::string_view("acdglpsuwxzACDGLPSUWXZ")) {
        // Removing what the class matches leaves exactly the bytes that it does not, and gsub adds
        // the number of matches, so one call compares a class over all 256 bytes.
        both(std::string(R"("gsub", every_byte, "%)") + name + R"(", "")");
        // The same class inside a set, where it is matched by another rule, together with a plain
        // underscore.
        both(std::string(R"("gsub", every_byte, "[%)") + name + R"(_]", "")");
    }

    // And random patterns of every kind of item, with every kind of start, count and replacement.
    const std::vector<std::string> items{
        "a",    "b",     ".",  "%a",     "%d",      "%s",     "%g",   "%G", "%p", "%w", "[ab]", "[^a]",
        "[%g]", "[a-c]", "(",  ")",      "()",      "%b()",   "%bab", "*",  "+",  "-",  "?",    "^",
        "$",    "%1",    "%2", "%f[%w]", "%f[^%s]", "%f[%z]", "%",    "[",  "]",  " ",  "%%",   "%.",
    };
    const std::vector<std::string> subjects{"",
                                            "a",
                                            "ab ba",
                                            "aab(b)a 12",
                                            "  (a(b)) a1b2 ",
                                            "bbbaaa$^",
                                            std::string("a\tb\0c", 5),
                                            "x = 'y', 3.5%",
                                            "\200\255 a\1",
                                            "((a)(b)"};
    // The empty text stands twice in plain, so that on average one find in four of those with a
    // start is a plain search and the rest go through the matcher.
    const std::vector<std::string> starts{"", ", 1", ", 2", ", -1", ", -3", ", 0", ", 9"},
        plain{"", "", ", true", ", false"};
    // Some of these are meant to fail, such as a lone '%' at the end or a capture that the pattern
    // lacks. The bare words name the table and the functions that the helpers made global.
    const std::vector<std::string> replacements{
        R"("<%0>")", R"("%1-%2")", R"("%%")", R"("%9")",     R"("x%")",
        R"("%a")",   R"("")",      "7",       "replacement", "twice",
        "nothing",   "refuse",     "number",  "which",       R"("%0%1%2%3%4%5%6%7%8%9")"};
    const std::vector<std::string> counts{"", ", 0", ", 1", ", 2", ", -1"};
    const auto quoted = [](const std::string& text) {
        std::string literal = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                literal += '\\';
                literal += c;
            } else if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
                // Three digits each time, because Lua reads up to three after a backslash: a zero
                // byte before the text "12" written as \0 would swallow both digits and become
                // byte 12.
                literal += engine::format("\\%03d", static_cast<unsigned char>(c));
            } else {
                literal += c;
            }
        }
        return literal + "\"";
    };
    const auto any = [](const std::vector<std::string>& list) { return list[random_below(int(list.size()))]; };
    // A fixed seed gives the same calls in each run, so a mismatch can be met again.
    seed_random(11);
    for (int round = 0; round < 6000; ++round) {
        std::string pattern;
        // Counts down to 0 inclusive, so a pattern has one to seven items.
        for (int item = random_below(7); item >= 0; --item) pattern += any(items);
        const auto call = quoted(any(subjects)) + ", " + quoted(pattern);
        const auto start = any(starts);
        // The plain flag is find's fourth argument and needs a start before it; without one, ",
        // true" would land in the place of the start.
        both(engine::format("\"find\", %s%s%s", call.c_str(), start.c_str(), start.empty() ? "" : any(plain).c_str()));
        both(engine::format("\"match\", %s%s", call.c_str(), start.c_str()));
        both("\"gmatch\", " + call);
        both(engine::format("\"gsub\", %s, %s%s", call.c_str(), any(replacements).c_str(), any(counts).c_str()));
    }
}

TEST_F(RunawayScript, ATimerIsStoppedAndSoAreCallsThatKeepTheHallBusyBetweenThem) {
    // The first timer overruns in a single call. The second takes 0.15 seconds, less than the 0.2
    // allowed to a call, but with an interval of 0 it is due again at once and leaves hardly any
    // time between its calls, so it must be stopped as well.
    for (const auto* timer : {"while true do end", "local t = os.clock() + 0.15  while os.clock() < t do end"}) {
        run_lua("host:schedule('spin', 0, function() " + std::string(timer) + " end)");
        EXPECT_TRUE(player.waits_until([&] { return stops == 1; })) << timer;
        EXPECT_TRUE(has_ended());
        restart(quick_stop);
    }
}

// The text that gsub builds is the state's memory like any other: it is stopped near the cap, not at the end of a
// gigabyte.
TEST_F(RunawayScript, ATextThatGsubBuildsCountsAgainstTheCap) {
    restart({.call_seconds = 60, .bytes = quick_stop.bytes});
    // ru_maxrss is the highest mark so far and does not fall again, so it still shows the moment
    // of greatest use after the state is gone. Linux counts it in kilobytes.
    const auto peak_kilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const auto before = peak_kilobytes();
    // A gigabyte, in fewer steps of the matcher than run between two looks at the bounds.
    EXPECT_FALSE(scripts().runText("local s = string.rep('x', 1e3):gsub('x', string.rep('y', 1e6))"));
    EXPECT_TRUE(has_ended());
    EXPECT_EQ(stops, 1);
    EXPECT_GT(player.logged("too much memory"), 0);
    // The cap is 32,768 kilobytes, and eight times that is 262,144. The finished text would have
    // been about a million kilobytes, so the bound leaves room for copies but not for the whole
    // text.
    EXPECT_LT(peak_kilobytes() - before, 8 * (quick_stop.bytes >> 10));
}

TEST_F(RunawayScript, GarbageAndWorkWithinTheBoundsAreNotStopped) {
    restart({.call_seconds = 60, .bytes = quick_stop.bytes});
    // Makes some 200 MB in all, but each text is garbage once the next begins. Only what is still
    // in use may count against the 32 MB, so the collector has to be given its chance before a
    // stop.
    run_lua("for i = 1, 200 do local s = string.rep('x', 1e6) .. i end");
    run_lua("local t = {} for i = 1, 100000 do t[i] = {i} end  kept_rows = t");
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(has_ended());
}

// What a package makes natively counts against a budget of its own, whichever way it is made: past the budget the
// binding that would take it further fails with an error that the script sees, the hall goes on, and what dies gives
// its room back.
TEST_F(RunawayScript, WhatObjectsHoldNativelyIsBoundedAndGivenBackWhenTheyDie) {
    // Decoded, a picture takes 1024 x 1024 x 4 bytes, or 4 MB, so eight of them would need twice
    // the budget of 16 MB. Each has its own colour value.
    for (int picture = 0; picture < 8; ++picture) {
        Image big{1024, 1024, std::vector<std::uint32_t>(std::size_t{1024} * 1024, 0xff000000u + picture)};
        ASSERT_TRUE(big.save(folder / ("package/big" + std::to_string(picture) + ".png")));
    }
    // With the most calls that fit: 16 MB holds 12 labels of a quarter of a megabyte, five times over, or 81 times 200
    // objects of a kilobyte. Sprites of pictures that are counted already cost little.
    struct Way {
        const char *name, *making;
        int most;
    };
    const Way ways[] = {
        {"a label's text", "host:addChild(Label:create(text))", 12},
        {"a text set later", "local l = Label:create()  host:addChild(l)  l:setText(text)", 12},
        {"a button's title", "local b = Button:create()  host:addChild(b)  b:setTitleText(text)", 12},
        {"a bitmap label", "local b = BitmapLabel:create()  host:addChild(b)  b:setText(text)", 12},
        {"an edit box", "local e = EditBox:create(Size(9, 9))  host:addChild(e)  e:setText(text)", 12},
        {"plain nodes", "for _ = 1, 200 do host:addChild(Node:create()) end", 81},
        {"kept actions", "for _ = 1, 200 do Action:delay(1):retain() end", 81},
        {"pictures", "n = n + 1  host:addChild(Sprite:create('big' .. n % 8 .. '.png'))", 1000},
    };
    for (const auto& [way, making, most] : ways) {
        // The bounds on time and on Lua's own memory stay out of the way, so a refusal can only
        // come from the native budget.
        restart({.call_seconds = 60, .bytes = quick_stop.bytes, .native_bytes = std::size_t{16} << 20});
        const int refusals = player.logged("natively");
        run_lua("text, n, made, refused = string.rep('x', 2^18), 0, 0, 0");
        run_lua(std::string("function make() ") + making + " end");
        // pcall turns each refusal into a count, so the timer goes on trying frame after frame and
        // would show a budget that lets more through later.
        run_lua(R"(host:schedule("grow", 0, function()
                       if pcall(make) then made = made + 1 else refused = refused + 1 end
                   end))");
        player.waits(3);
        EXPECT_EQ(lua_values("refused > 0, made > 0, made <= " + std::to_string(most)), "true,true,true") << way;
        // The refusals go on with every frame, but the log gets one line for all of them.
        EXPECT_EQ(player.logged("natively"), refusals + 1) << way;
        EXPECT_EQ(stops, 0) << way;

        // The timer is still running, so once the removed nodes are gone it must succeed again and
        // raise made above 0.
        run_lua("host:removeAllChildren()  made = 0");
        player.waits(1);
        // The kept actions are held by their retain and not by host, so emptying host gives none
        // of their room back.
        if (std::string_view(way) != "kept actions") {
            EXPECT_EQ(lua_values("made > 0"), "true") << way;
        }
        run_lua("host:unschedule('grow')  host:removeAllChildren()");
    }
}

// The cache keeps what a picture has shown, so that counts until the cache gives it up, as it does once the budget is
// full: a picture that shows many in turn is never refused.
TEST_F(RunawayScript, PicturesShownInTurnCountUntilTheCacheGivesThemUp) {
    constexpr int side = 1024, pictures = 8;
    for (int picture = 0; picture < pictures; ++picture) {
        Image big{side, side, std::vector<std::uint32_t>(std::size_t{side} * side, 0xff000000u + picture)};
        ASSERT_TRUE(big.save(folder / ("package/turn" + std::to_string(picture) + ".png")));
    }
    // The budget holds two of these 4 MB pictures and not a third. One sprite shows them in turn,
    // so with each change the picture before is shown by nothing and the cache can give it up
    // instead of refusing the next.
    restart({.call_seconds = 60, .bytes = quick_stop.bytes, .native_bytes = std::size_t{10} << 20});
    run_lua("picture, n, refused = Sprite:create(), 0, 0  host:addChild(picture)");
    run_lua(R"(host:schedule("turn", 0, function()
                   n = n + 1
                   if not pcall(picture.loadTexture, picture, "turn" .. n % 8 .. ".png") then refused = refused + 1 end
               end))");
    player.waits(2);
    // More than 16 turns mean that each of the eight pictures came round at least twice, so
    // given-up ones were loaded again too.
    EXPECT_EQ(lua_values("n > 16, refused"), "true,0");
}

// An animation shows its pictures with no binding between them, so the budget never sees them; the cache itself gives
// up those that nothing shows once it holds more than its bound, and keeps those that are shown.
TEST_F(RunawayScript, AnAnimationThroughManyPicturesLeavesThemNotAllInTheCache) {
    constexpr int side = 2048, pictures = 20;  // 320 MB decoded
    std::string names;
    for (int picture = 0; picture < pictures; ++picture) {
        Image big{side, side, std::vector<std::uint32_t>(std::size_t{side} * side, 0xff000000u + picture)};
        const auto name = "frame" + std::to_string(picture) + ".png";
        ASSERT_TRUE(big.save(folder / ("package/" + name)));
        // Lua allows a comma after the last entry of a table, so the list needs no special end.
        names += "'" + name + "', ";
    }
    // Only the number of frame0 is kept here, not the texture, so the cache is free to give it up;
    // another number later proves that it was loaded anew. frame5 is held by kept all the while,
    // so the cache must hand out the very same texture at the end.
    const auto first = TextureCache::instance().load("frame0.png")->serial();
    const auto kept = TextureCache::instance().load("frame5.png");
    run_lua("picture = Sprite:create('frame0.png')  host:addChild(picture)");
    run_lua("picture:runAction(Action:animate({" + names + "}, 0.05))");
    // Twenty pictures of 0.05 seconds each take one second, so after two the last one stands.
    player.waits(2);
    EXPECT_TRUE(player.sees("frame19.png"));
    EXPECT_NE(TextureCache::instance().load("frame0.png")->serial(), first);
    EXPECT_EQ(TextureCache::instance().load("frame5.png"), kept);
}

TEST_F(Script, ObjectsKeepTheirTypeIdentityAndFields) {
    run_lua("local label = Label:create('a\\0b')  label.rank = 7  label:setTag(3)  host:addChild(label, 2)");
    // The script holds no variable for the label once its chunk ends. The collection would take
    // away fields tied to a passing Lua value, so rank has to belong to the object for as long as
    // the label lives under host.
    run_lua("for _ = 1, 1000 do Node:create() end  collectgarbage()");
    expect_lua_values({
        {"getmetatable(host:getChildByTag(3)), host:getChildByTag(3).rank, host:getChildByTag(4)", "Label,7,nil"},
        {"host:getChildren()[1]:getParent() == host, #host:getChildByTag(3):getText()", "true,3"},
        {"visible_size().height, Color(1, 2, 3).b, Rect(1, 2, 3, 4).width", "640,3,3"},
    });
}

TEST_F(Script, DeadNodesAndWrongArgumentsRaiseErrors) {
    // Nothing holds dead, so it is gone after the wait although the variable remains. held lives
    // on by its retain, with one child to build a circle with.
    run_lua("dead, held = Node:create(), Node:create()  held:retain()  held:addChild(Layout:create())");
    player.waits(0.1);
    // Each row gives a call and a part of the message it must raise. A script may not remove or
    // retain nodes that it did not make, such as host or the inside of a scroll view. In the last
    // row the first release answers the retain above and the second finds none left.
    expect_lua_errors({
        {"dead:setTag(1)", "invalid 'self' in function 'setTag'"},
        {"host:addChild(dead)", "still alive"},
        {"host:addChild(nil)", "error in function 'addChild'"},
        {"host:addChild(io.stdout)", "'Node' expected"},
        {"Label.setText(host, 'x')", "'Label' expected"},
        {"host:setPosition(1, 2)", "'Point' expected"},
        {"host:setRotation(0/0)", "'number' expected"},
        {"host:setTag(1, 2)", "error in function 'setTag'"},
        {"Action:sequence{Action:show(), host}", "error in function 'sequence'"},
        {"held:getChildren()[1]:addChild(held)", "contain itself"},
        {"local clip = ClippingNode:create()  clip:setStencil(held)  held:addChild(clip)", "contain itself"},
        {"local n = host  for _ = 1, 1e5 do local c = Node:create()  n:addChild(c)  n = c end", "too deep"},
        {"host:removeFromParent()", "not made by this script"},
        {"ScrollView:create():getInnerContainer():removeFromParent()", "not made by this script"},
        {"host:getParent():retain()", "not made by this script"},
        {"held:release()  held:release()", "not retained"},
    });
}

TEST_F(Script, OneActionOnTwoNodesSurvivesTheDeathOfEither) {
    // Both nodes run the same action object. Removing a ends its run only, so b must still arrive
    // at 9.
    run_lua(R"(
        local move = Action:moveTo(1, Point(9, 9))
        a, b = Node:create(), Node:create()
        for _, node in ipairs{a, b} do host:addChild(node)  node:runAction(move) end)");
    player.waits(0.1);
    run_lua("a:removeFromParent()");
    player.waits(2);
    expect_lua_values({{"b:getPositionX()", "9"}});
}

TEST_F(Script, NoMisuseCrashesOrLeaksPastAReset) {
    player.waits(0.1);
    // Counted after a short wait, so that objects due to go at the end of a frame are not in the
    // number.
    const auto objects = Ref::liveCount();
    misuse_lua_classes(player);
    // Drops what the misuse left on the stage, and the reset drops what the script still holds.
    Director::instance().replaceScene(Scene::create());
    scripts().reset();
    player.waits(0.1);
    // Less and not equal: the first count includes the old stage with host, whose place a bare
    // scene has taken, so there is little room for anything left behind.
    EXPECT_LT(Ref::liveCount(), objects);
}

}  // namespace
}  // namespace engine
