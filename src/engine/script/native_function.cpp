/*
 * Moves values between the Lua stack and C++, and puts native functions among a state's globals. A
 * call enters through the closure that registerIn makes, which hands over to the object's invoke;
 * that reads the arguments from index 1 upwards, calls the function and pushes its result. What
 * push returns is the number of results that Lua takes.
 */
#include "engine/script/native_function.h"

#include <cmath>
#include <lua.hpp>

namespace engine {

namespace script {

namespace {

// Lua's own check also accepts a string that reads as a number, such as "12". Infinity and NaN
// raise an error, since neither could be converted to an integer.
double read_number(lua_State* lua, int index) {
    const double number = luaL_checknumber(lua, index);
    luaL_argcheck(lua, std::isfinite(number), index, "finite number expected");
    return number;
}

// The type must match exactly: "12" fills an int but leaves an optional int empty. A NaN is still
// a number, so it raises an error even here.
template <class T>
void read_if(int type, lua_State* lua, int index, std::optional<T>& value) {
    if (lua_type(lua, index) == type) read(lua, index, value.emplace());
}

}  // namespace

void read(lua_State* lua, int index, int& value) {
    // The remainder comes first because a double beyond 64 bits has no defined conversion.
    // 4294967301 gives 5, 4294967295 gives -1, and -1.9 loses its fraction and gives -1.
    value = static_cast<int>(static_cast<std::int64_t>(std::fmod(read_number(lua, index), 0x1p32)));
}

void read(lua_State* lua, int index, float& value) { value = static_cast<float>(read_number(lua, index)); }

void read(lua_State* lua, int index, std::string& value) {
    std::size_t size = 0;
    const char* bytes = luaL_checklstring(lua, index, &size);
    // Taken by length, so zero bytes inside the string survive.
    value.assign(bytes, size);
}

void read(lua_State* lua, int index, ScriptFunction& value) {
    luaL_checktype(lua, index, LUA_TFUNCTION);
    value = ScriptFunction(lua, index);
}

void read(lua_State* lua, int index, std::optional<int>& value) { read_if(LUA_TNUMBER, lua, index, value); }
void read(lua_State* lua, int index, std::optional<float>& value) { read_if(LUA_TNUMBER, lua, index, value); }
void read(lua_State* lua, int index, std::optional<std::string>& value) { read_if(LUA_TSTRING, lua, index, value); }
void read(lua_State* lua, int index, std::optional<ScriptFunction>& value) {
    read_if(LUA_TFUNCTION, lua, index, value);
}

int push(lua_State* lua, bool flag) {
    lua_pushboolean(lua, flag);
    return 1;
}

int push(lua_State* lua, double number) {
    lua_pushnumber(lua, number);
    return 1;
}

int push(lua_State* lua, const std::string& text) {
    lua_pushlstring(lua, text.data(), text.size());
    return 1;
}

int push(lua_State* lua, const char* text) {
    lua_pushstring(lua, text);
    return 1;
}

}  // namespace script

void NativeFunction::registerIn(lua_State* lua) const {
    const lua_CFunction enter = [](lua_State* caller) {
        // The lambda captures nothing, as a lua_CFunction requires, and finds its object through
        // the upvalue.
        const auto* self = static_cast<const NativeFunction*>(lua_touserdata(caller, lua_upvalueindex(1)));
        return self->m_invoke(caller, self->m_function);
    };
    lua_pushstring(lua, m_name);
    lua_pushlightuserdata(lua, const_cast<NativeFunction*>(this));
    lua_pushcclosure(lua, enter, 1);
    // A raw set, so a metatable on the globals cannot intercept the registration.
    lua_rawset(lua, LUA_GLOBALSINDEX);
}

}  // namespace engine
