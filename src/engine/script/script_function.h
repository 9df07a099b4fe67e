// A script's function, kept to be called later. It goes dead with its state; calling a dead one does nothing.
#pragma once

#include "engine/base/callback.h"
#include "engine/script/script_value.h"

struct lua_State;

namespace engine {

class ScriptFunction {
public:
    ScriptFunction() = default;
    // The function at `index` of the stack.
    ScriptFunction(lua_State* lua, int index);

    explicit operator bool() const { return lifetime() != nullptr; }
    // An error is logged with its traceback.
    ScriptResult call(ScriptArguments arguments = {}) const;

    // An object that lives as long as the function's state is current: the target for a callback around it.
    Ref* lifetime() const;

    template <class... Args>
    operator Callback<Args...>() const {
        return {lifetime(), [function = *this](Args... args) { function.call({args...}); }};
    }

private:
    struct Reference;
    std::shared_ptr<const Reference> m_reference;
};

}  // namespace engine
