// Lua's standard libraries as scripts get them.
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/script/native_function.h"
#include "engine/script/script_files.h"
#include "engine/script/script_state.h"

namespace engine::script {

namespace {

// Run once for a state, before any script. The opening lines move the helpers into locals and
// clear their globals, so that the wrappers below keep them while scripts cannot name them; the
// library functions are captured too, so a script that replaces a global does not change a
// wrapper. file_methods.write measures before it writes: "ab" and 12 at position 10 are 4 bytes
// and end at 14, while a file opened for appending sends -1 and 4. Its number format is the one
// that Lua's own write uses. `written` has weak keys, so an entry goes with its file.
constexpr std::string_view restrictions = R"lua(
local read_file, may_read, may_write, log = _read_file, _may_read, _may_write, _log
local opening, writing, removed, renamed = _file_opening, _file_writing, _file_removed, _file_renamed
_read_file, _may_read, _may_write, _log, _file_opening, _file_writing, _file_removed, _file_renamed = nil
local package, load, type, select, tostring, error, assert = package, load, type, select, tostring, error, assert
local concat, gsub, gmatch = table.concat, string.gsub, string.gmatch

-- Native code, processes, and what reaches behind the bindings.
for name in pairs(package.preload) do
    if not name:find("^table%.") then package.preload[name] = nil end
end
for name in pairs(package.loaded) do
    if name == "ffi" or name:find("^jit") then package.loaded[name] = nil end
end
jit, newproxy, string.dump, io.popen, os.execute, os.exit, os.setlocale, package.loadlib = nil
package.cpath = ""
package.searchers = nil -- the native loaders under their other name, in builds that have it
debug = {traceback = debug.traceback}
package.loaded.debug = debug

-- No script code may run as a finalizer, since that can happen outside any protected call.
local file_class, file_methods = getmetatable(io.stdout), {}
for name, method in pairs(file_class) do
    if not name:find("^__") then file_methods[name] = method end
end
file_class.__index, file_class.__metatable = file_methods, false

-- Bytecode is not verified, so only source text is loaded.
function _G.load(chunk, name, _, environment) return load(chunk, name, "t", environment) end
loadstring = _G.load
local function loadfile(file, _, environment)
    local source = read_file(file)
    if not source then return nil, "cannot read " .. file end
    return load(source, "@" .. file, "t", environment)
end
_G.loadfile = loadfile
function dofile(file) return assert(loadfile(file))() end

local function find_module(name)
    local tried, stem = "", gsub(name, "%.", "/")
    for pattern in gmatch(package.path, "[^;]+") do
        local file = gsub(pattern, "%?", function() return stem end)
        local source = read_file(file)
        if source then return assert(load(source, "@" .. file, "t")) end
        tried = tried .. "\n\tno file '" .. file .. "'"
    end
    return tried
end
package.path = "?.lua"
package.loaders = {package.loaders[1], find_module}

-- A script reaches only the files that the rules give it; see ScriptFiles.
local open, lines, output, remove, rename = io.open, io.lines, io.output, os.remove, os.rename
local io_type = io.type
local function named(path) return type(path) == "number" and tostring(path) or path end
local function refuse(path) return nil, tostring(path) .. ": out of reach" end

-- What the package's files hold is bounded by a quota; past it a write fails as on a full disk. Of a file opened for
-- writing this keeps the key to its size and whether it appends.
local no_space, no_space_code = "No space left on device", 28
local written = setmetatable({}, {__mode = "k"})
local write, seek, format = file_methods.write, file_methods.seek, string.format
-- Answers what the call answered, having done `after` with its first answer if that is not false.
local function then_do(after, first, ...)
    if first then after(first) end
    return first, ...
end
function file_methods.write(file, ...)
    local entry = written[file]
    if entry then
        local bytes, values = 0, {...}
        for index = 1, select("#", ...) do
            local value = values[index]
            if type(value) == "number" then value = format("%.14g", value) end
            if type(value) == "string" then bytes = bytes + #value end
        end
        local at = not entry.appends and seek(file) or nil
        if not writing(entry.key, at and at + bytes or -1, bytes) then return nil, no_space, no_space_code end
    end
    return write(file, ...)
end

function io.open(path, mode)
    path = named(path)
    if type(path) ~= "string" then return open(path, mode) end
    local reading = mode == nil or mode == "r" or mode == "rb"
    if reading then
        if may_read(path) then return open(path, mode) end
        return refuse(path)
    end
    if not may_write(path) then return refuse(path) end
    local kind = type(mode) == "string" and mode:sub(1, 1) or ""
    local key = opening(path, kind == "w" and 1 or 0)
    if key == "" then return nil, path .. ": " .. no_space, no_space_code end
    return then_do(function(file) written[file] = {key = key, appends = kind == "a"} end, open(path, mode))
end
-- The process's own input is not a script's to wait on.
local input
function io.input(file)
    if file == nil then return input end
    file = named(file)
    if type(file) == "string" then file = assert(io.open(file, "r")) end
    if io_type(file) == nil then error("bad argument #1 to 'input' (file expected)", 2) end
    input = file
    return input
end
function io.read(...)
    if not input then return nil, "no input file" end
    return input:read(...)
end
function io.lines(path, ...)
    if path == nil then
        if not input then error("no input file", 2) end
        return input:lines()
    end
    path = named(path)
    if type(path) == "string" and not may_read(path) then error(select(2, refuse(path)), 2) end
    return lines(path, ...)
end
function io.output(file)
    file = named(file)
    if type(file) == "string" then file = assert(io.open(file, "w")) end
    return output(file)
end
function io.write(...) return io.output():write(...) end
function os.remove(path)
    path = named(path)
    if type(path) ~= "string" then return remove(path) end
    if not may_write(path) then return refuse(path) end
    return then_do(function() removed(path) end, remove(path))
end
function os.rename(from, to)
    from, to = named(from), named(to)
    if type(from) ~= "string" or type(to) ~= "string" then return rename(from, to) end
    if not may_write(from) then return refuse(from) end
    if not may_write(to) then return refuse(to) end
    return then_do(function() renamed(from, to) end, rename(from, to))
end
-- Paths outside every folder, and what the process was started with.
io.stdin, io.tmpfile, os.tmpname, os.getenv = nil

function print(...)
    local words = {...}
    for index = 1, select("#", ...) do words[index] = tostring(words[index]) end
    log(concat(words, "\t"))
end
)lua";

// Registered as globals just long enough for the chunk above to pick them up. A name has to be the
// same here and in the chunk's first lines: under another one the local would be nil, failing only
// when a wrapper calls it, and the helper would stay visible to scripts. `truncating` is an int
// because the chunk hands over 1 or 0.
const NativeFunction helpers[] = {
    {"_read_file",
     [](const std::string& file) {
         const auto& files = ScriptFiles::instance();
         // A refused file gives no text rather than an error, so loadfile() answers "cannot read"
         // and find_module() goes on to the next pattern. The name is checked as a resource's, so
         // the search paths apply to it.
         return files.mayLoad(file) ? FileUtils::instance().read(file) : std::nullopt;
     }},
    {"_may_read", [](const std::string& path) { return ScriptFiles::instance().mayRead(path); }},
    {"_may_write", [](const std::string& path) { return ScriptFiles::instance().mayWrite(path); }},
    {"_log", [](const std::string& line) { log_info("script: %s", line.c_str()); }},
    {"_file_opening",
     [](const std::string& path, int truncating) { return ScriptFiles::instance().opening(path, truncating != 0); }},
    {"_file_removed", [](const std::string& path) { ScriptFiles::instance().removed(path); }},
    {"_file_renamed",
     [](const std::string& from, const std::string& to) { ScriptFiles::instance().renamed(from, to); }},
};

// Positions pass 32 bits, so this one takes Lua's numbers whole.
int file_writing(lua_State* lua) {
    // A Lua number is a double and holds whole values exactly up to 2^53. Ten bytes written at
    // 3000000000 end at 3000000010, which a 32-bit int could not hold. A negative end says that
    // the file appends, and then the third argument counts instead.
    const auto end = static_cast<std::int64_t>(luaL_checknumber(lua, 2));
    const auto appended = static_cast<std::int64_t>(luaL_checknumber(lua, 3));
    // The key is the one that _file_opening answered and the chunk kept for the file. On false the
    // chunk's write returns nil, "No space left on device" and 28, and the real write is not
    // called.
    lua_pushboolean(lua, ScriptFiles::instance().writing(luaL_checkstring(lua, 1), end, appended));
    return 1;
}

}  // namespace

// Called by Lua with its state and leaves no results. A failure in here is raised as a Lua error,
// so it has to run inside a protected call. The order matters: the libraries first, then the
// helpers, then the chunk that changes the former and takes away the latter.
int open_libraries(lua_State* lua) {
    // Everything the chunk trims or wraps, such as io, os and package.preload, has to exist by
    // then.
    luaL_openlibs(lua);
    // The first 64-bit literal (1LL) would open ffi and publish it. Opened now, it is hidden with the rest.
    lua_pushcfunction(lua, luaopen_ffi);
    // One result is asked for, the library's table, so that there is a value to put in the
    // registry below.
    lua_call(lua, 0, 1);
    // LuaJIT uses its tables until the state closes, so the collector must not have it.
    luaL_ref(lua, LUA_REGISTRYINDEX);
    // A second way to the table, from C++: a script can assign something else to the global
    // `package`, but it has no access to the registry.
    lua_getglobal(lua, "package");
    lua_setfield(lua, LUA_REGISTRYINDEX, package_key);

    // These have to be globals before the chunk runs, as its first lines read them at once.
    for (const auto& helper : helpers) helper.registerIn(lua);
    // Takes the stack itself instead of having its arguments converted, so it is registered apart
    // from the table; the chunk clears its global with the others.
    lua_register(lua, "_file_writing", file_writing);
    // The "=" makes Lua show the name as it stands, so an error in the chunk begins with
    // "libraries:" and a line. If the text does not compile, the message is on top of the stack,
    // where lua_error() takes it from.
    if (luaL_loadbuffer(lua, restrictions.data(), restrictions.size(), "=libraries") != 0) return lua_error(lua);
    // Once this returns, the helper globals are nil and the wrappers stand in place of the
    // originals.
    lua_call(lua, 0, 0);
    return 0;
}

}  // namespace engine::script
