// What crosses between the program and a script function that it calls. Strings are binary-safe.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/base/ref.h"

namespace engine {

// Valid for one call only: it does not copy a string.
struct ScriptArgument {
    ScriptArgument(bool flag) : value(flag) {}
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> ScriptArgument(T number)
        : value(static_cast<double>(number)) {}
    ScriptArgument(std::string_view text) : value(text) {}
    ScriptArgument(const std::string& text) : value(std::string_view(text)) {}
    ScriptArgument(const char* text) : value(std::string_view(text)) {}
    // The script sees the most derived class that it has a binding for.
    ScriptArgument(Ref* object) : value(object) {}

    std::variant<bool, double, std::string_view, Ref*> value;
};

using ScriptArguments = std::initializer_list<ScriptArgument>;

struct ScriptResult {
    // False when the function was missing or dead, or raised an error.
    explicit operator bool() const { return completed; }

    bool completed = false;
    // The first value returned, when it is of one of these types.
    std::variant<std::monostate, bool, double, std::string> value;
};

}  // namespace engine
