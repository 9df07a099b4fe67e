// Lua's standard libraries as scripts get them.
#include <filesystem>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/script/native_function.h"
#include "engine/script/script_state.h"

namespace engine::script {

namespace {

constexpr std::string_view restrictions = R"lua(
local read_file, may_write, log = _read_file, _may_write, _log
_read_file, _may_write, _log = nil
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

-- Writing anywhere else could replace a program, or this one's memory.
local open, output, remove, rename = io.open, io.output, os.remove, os.rename
local function refuse(path) return nil, path .. ": outside the data folder" end
function io.open(path, mode)
    if mode == nil or mode == "r" or mode == "rb" or may_write(path) then return open(path, mode) end
    return refuse(path)
end
function io.output(file)
    if type(file) == "string" or type(file) == "number" then
        if not may_write(file) then error(select(2, refuse(file)), 2) end
    end
    return output(file)
end
function os.remove(path)
    if may_write(path) then return remove(path) end
    return refuse(path)
end
function os.rename(from, to)
    if not may_write(from) then return refuse(from) end
    if not may_write(to) then return refuse(to) end
    return rename(from, to)
end

function print(...)
    local words = {...}
    for index = 1, select("#", ...) do words[index] = tostring(words[index]) end
    log(concat(words, "\t"))
end
)lua";

bool may_write(const std::string& path) {
    const auto resolved = [](const std::string& name) {
        std::error_code ignored;
        return std::filesystem::weakly_canonical(name.c_str(), ignored);
    };
    // The data folder holds the writable path and, beside it, the caches.
    const auto& writable = FileUtils::instance().getWritablePath();
    const auto folder = resolved(writable + "..");
    return !writable.empty() && resolved(path).string().starts_with((folder / "").string());
}

const NativeFunction helpers[] = {
    {"_read_file", [](const std::string& file) { return FileUtils::instance().read(file); }},
    {"_may_write", may_write},
    {"_log", [](const std::string& line) { log_info("script: %s", line.c_str()); }},
};

}  // namespace

int open_libraries(lua_State* lua) {
    luaL_openlibs(lua);
    // The first 64-bit literal (1LL) would open ffi and publish it. Opened now, it is hidden with the rest.
    lua_pushcfunction(lua, luaopen_ffi);
    lua_call(lua, 0, 1);
    // LuaJIT uses its tables until the state closes, so the collector must not have it.
    luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_getglobal(lua, "package");
    lua_setfield(lua, LUA_REGISTRYINDEX, package_key);

    for (const auto& helper : helpers) helper.registerIn(lua);
    if (luaL_loadbuffer(lua, restrictions.data(), restrictions.size(), "=libraries") != 0) return lua_error(lua);
    lua_call(lua, 0, 0);
    return 0;
}

}  // namespace engine::script
