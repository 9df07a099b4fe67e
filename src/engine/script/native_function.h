// A plain function or lambda as a global function of the scripts:
//
//     const NativeFunction functions[] = {{"show_hinting", [](std::string text, std::optional<int> type) { ... }}};
//
// Parameters are int, float, std::string or ScriptFunction: a missing or wrong argument raises a script error. In a
// std::optional, an argument of another type counts as absent. The result is void, bool, a number or a string; an
// empty std::optional is no result. Integers cross as their low 32 bits, signed.
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "engine/script/script_function.h"

namespace engine {

namespace script {

void read(lua_State* lua, int index, int& value);
void read(lua_State* lua, int index, float& value);
void read(lua_State* lua, int index, std::string& value);
void read(lua_State* lua, int index, ScriptFunction& value);
void read(lua_State* lua, int index, std::optional<int>& value);
void read(lua_State* lua, int index, std::optional<float>& value);
void read(lua_State* lua, int index, std::optional<std::string>& value);
void read(lua_State* lua, int index, std::optional<ScriptFunction>& value);

// These answer how many values they pushed.
int push(lua_State* lua, bool flag);
int push(lua_State* lua, double number);
int push(lua_State* lua, const std::string& text);
int push(lua_State* lua, const char* text);
int push(lua_State* lua, std::integral auto number) {
    return push(lua, static_cast<double>(static_cast<std::int32_t>(number)));
}
template <class T>
int push(lua_State* lua, const std::optional<T>& value) {
    return value ? push(lua, *value) : 0;
}

}  // namespace script

class NativeFunction {
public:
    template <class Result, class... Args>
    NativeFunction(const char* name, Result (*function)(Args...))
        : m_name(name), m_function(reinterpret_cast<Erased>(function)), m_invoke(invoke<Result, Args...>) {}
    template <class Lambda>
    NativeFunction(const char* name, Lambda lambda) : NativeFunction(name, +lambda) {}

    // The state keeps a pointer to this object.
    void registerIn(lua_State* lua) const;

private:
    using Erased = void (*)();

    template <class Result, class... Args>
    static int invoke(lua_State* lua, Erased erased) {
        std::tuple<std::decay_t<Args>...> arguments;
        [[maybe_unused]] int index = 0;
        std::apply([&](auto&... argument) { (script::read(lua, ++index, argument), ...); }, arguments);
        const auto function = reinterpret_cast<Result (*)(Args...)>(erased);
        if constexpr (std::is_void_v<Result>) {
            std::apply(function, std::move(arguments));
            return 0;
        } else {
            return script::push(lua, std::apply(function, std::move(arguments)));
        }
    }

    const char* m_name;
    Erased m_function;
    int (*m_invoke)(lua_State*, Erased);
};

}  // namespace engine
