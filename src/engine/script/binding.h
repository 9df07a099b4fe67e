// For the code that tolua++ generates, and nothing else. That code trusts every pointer that a script hands it, so the
// macros at the end lead its object handling to ScriptObjects, and its values to the checked conversions here.
#pragma once

#include <tolua++.h>

#include "engine/base/geometry.h"
#include "engine/script/native_function.h"
#include "engine/script/script_objects.h"

namespace engine::script {

// Numbers that are not finite or far out of range are refused.
bool is_number(lua_State* lua, int index);
// The number fields of the table at `index`; false when one is lacking.
bool read_fields(lua_State* lua, int index, std::initializer_list<std::pair<const char*, float*>> fields);
void push_fields(lua_State* lua, std::initializer_list<std::pair<const char*, float>> fields);

// A file's name from a script. One that the script may not reach arrives empty, as a missing file would.
struct FileName {
    FileName(const char* text = "") : name(text) {}
    operator const std::string&() const { return name; }

    std::string name;
};

// False when the value at `index` is not of the type.
bool convert(lua_State* lua, int index, std::string& text);
bool convert(lua_State* lua, int index, FileName& file);
bool convert(lua_State* lua, int index, Point& point);
bool convert(lua_State* lua, int index, Size& size);
bool convert(lua_State* lua, int index, Rect& rect);
bool convert(lua_State* lua, int index, Color& color);
bool convert(lua_State* lua, int index, ScriptFunction& function);  // nil is no function

template <class T>
requires std::is_enum_v<T>
bool convert(lua_State* lua, int index, T& value) {
    if (!is_number(lua, index)) return false;
    value = static_cast<T>(lua_tointeger(lua, index));
    return true;
}

template <std::derived_from<Ref> T>
bool convert(lua_State* lua, int index, T*& object) {
    object = dynamic_cast<T*>(ScriptObjects::of(lua).objectAt(lua, index));
    return object != nullptr;
}

template <class T>
bool convert(lua_State* lua, int index, std::vector<T>& list) {
    if (!lua_istable(lua, index)) return false;
    list.resize(lua_objlen(lua, index));
    for (int place = 0; auto& item : list) {
        lua_rawgeti(lua, index, ++place);
        const bool converted = convert(lua, lua_gettop(lua), item);
        lua_pop(lua, 1);
        if (!converted) return false;
    }
    return true;
}

void push(lua_State* lua, Point point);
void push(lua_State* lua, Size size);
void push(lua_State* lua, Rect rect);
void push(lua_State* lua, Color color);

template <std::derived_from<Ref> T>
void push(lua_State* lua, const std::vector<T*>& objects) {
    lua_newtable(lua);
    for (int place = 0; auto* object : objects) {
        ScriptObjects::of(lua).push(lua, object);
        lua_rawseti(lua, -2, ++place);
    }
}

// Whether an argument passes: it `matches`, or is optional and left out. Fills in the error otherwise.
bool passes(lua_State* lua, int index, bool optional, bool matches, const char* type, tolua_Error* error);
bool is_object(lua_State* lua, int index, const char* type, bool optional, tolua_Error* error);
void push_object(lua_State* lua, void* pointer, const char* type);
void keep_new(lua_State* lua, Ref* object);
void destroy(lua_State* lua, Ref* object);

template <class T>
T* kept_new(lua_State* lua, T* object) {
    keep_new(lua, object);
    return object;
}

// Null when the object is not of the class that it is cast to.
struct AnyObject {
    template <class T>
    operator T*() const {
        return dynamic_cast<T*>(object);
    }

    Ref* object;
};

template <class T>
void declare_class(lua_State* lua, const char* name) {
    auto& type = ScriptObjects::of(lua).classNamed(name);
    type.includes = [](Ref* object) { return dynamic_cast<T*>(object) != nullptr; };
    type.fromPointer = [](void* pointer) -> Ref* { return static_cast<T*>(pointer); };
}

template <class T>
constexpr const char* type_name = std::is_enum_v<T> ? "number" : "list";
template <>
inline constexpr const char* type_name<std::string> = "string";
template <>
inline constexpr const char* type_name<FileName> = "string";
template <>
inline constexpr const char* type_name<Point> = "Point";
template <>
inline constexpr const char* type_name<Size> = "Size";
template <>
inline constexpr const char* type_name<Rect> = "Rect";
template <>
inline constexpr const char* type_name<Color> = "Color";
template <>
inline constexpr const char* type_name<ScriptFunction> = "function";

// The three that binding_types.lua has the generator call.
template <class T>
bool tolua_is_as(lua_State* lua, int index, bool optional, tolua_Error* error) {
    T value{};
    return passes(lua, index, optional, convert(lua, index, value), type_name<T>, error);
}

// Only the type: the file is checked once, as it is taken.
template <>
inline bool tolua_is_as<FileName>(lua_State* lua, int index, bool optional, tolua_Error* error) {
    return passes(lua, index, optional, lua_isstring(lua, index) != 0, "string", error);
}

template <class T, class Default>
T tolua_to_as(lua_State* lua, int index, Default fallback) {
    T value{};
    if constexpr (!std::is_same_v<Default, int>) value = fallback;
    convert(lua, index, value);
    return value;
}

template <class T>
void tolua_push_as(lua_State* lua, const T& value) {
    push(lua, value);
}

// Every binding ends by measuring what it made or changed, so that the one that takes the objects past their budget
// fails, with its own error.
template <lua_CFunction function>
int measured(lua_State* lua) {
    const int results = function(lua);
    ScriptObjects::of(lua).settle(lua);
    return results;
}

}  // namespace engine::script

#undef Mtolua_new
#undef Mtolua_delete
#define Mtolua_new(constructed) engine::script::kept_new(tolua_S, new constructed)
#define Mtolua_delete(object) engine::script::destroy(tolua_S, object)
// The generator writes the class as typeid(Class).
#define Mtolua_typeid(lua, type, name) engine::script::declare_class<CLASS_OF_##type>(lua, name)
#define CLASS_OF_typeid(type) type

#define tolua_open(lua)
#define tolua_function(lua, name, function) (tolua_function)(lua, name, engine::script::measured<function>)
#define tolua_usertype(lua, name)
#define tolua_cclass(lua, name, type, base, collector) engine::ScriptObjects::of(lua).defineClass(lua, name, base)
#define tolua_constant(lua, name, value) (tolua_constant)(lua, name, static_cast<lua_Number>(value))
#define tolua_isnumber(lua, index, optional, error) \
    engine::script::passes(lua, index, optional, engine::script::is_number(lua, index), "number", error)
#define tolua_isusertype engine::script::is_object
#define tolua_tousertype(lua, index, fallback) \
    (engine::script::AnyObject{engine::ScriptObjects::of(lua).objectAt(lua, index)})
#define tolua_pushusertype engine::script::push_object
#define tolua_register_gc(lua, index) engine::ScriptObjects::of(lua).leaveToCollector(lua, index)
