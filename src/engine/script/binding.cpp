/*
 * Moves values and objects between Lua's stack and C++ for bound functions. The convert overloads
 * report a wrong type by answering false, while push builds fresh tables. Objects go through the
 * ScriptObjects of their Lua state, which tells live ones from dead and notes which ones the
 * script made; destroy consults that note first.
 */
#include "engine/script/binding.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/script/script_files.h"

namespace engine::script {

namespace {

constexpr int self_index = 1;
constexpr double largest_number = 0x1p32;

}  // namespace

bool is_number(lua_State* lua, int index) {
    // Numeric strings pass too, as lua_isnumber accepts them. Infinity is over the limit, and NaN
    // fails because the comparison is false for it.
    return lua_isnumber(lua, index) && std::abs(lua_tonumber(lua, index)) <= largest_number;
}

bool read_fields(lua_State* lua, int index, std::initializer_list<std::pair<const char*, float*>> fields) {
    // Stops at the first field that is missing or not a number, with the earlier ones already
    // written: {x = 3} for a point sets x and answers false.
    return lua_istable(lua, index) && std::ranges::all_of(fields, [&](const auto& field) {
               lua_pushstring(lua, field.first);
               // The key is on top of the stack by now, so index must count from the bottom; a raw
               // read runs no metamethods.
               lua_rawget(lua, index);
               const bool present = is_number(lua, -1);
               if (present) *field.second = static_cast<float>(lua_tonumber(lua, -1));
               lua_pop(lua, 1);
               return present;
           });
}

void push_fields(lua_State* lua, std::initializer_list<std::pair<const char*, float>> fields) {
    lua_createtable(lua, 0, static_cast<int>(fields.size()));
    for (const auto& [name, value] : fields) {
        lua_pushnumber(lua, value);
        lua_setfield(lua, -2, name);
    }
}

bool convert(lua_State* lua, int index, std::string& text) {
    if (!lua_isstring(lua, index)) return false;
    read(lua, index, text);
    return true;
}

bool convert(lua_State* lua, int index, FileName& file) {
    if (!convert(lua, index, file.name)) return false;
    if (!ScriptFiles::instance().mayLoad(file.name)) {
        log_info("script: %s is out of reach", file.name.c_str());
        // A refused path is no type error: the conversion succeeds with an empty name.
        file.name.clear();
    }
    return true;
}

bool convert(lua_State* lua, int index, Point& point) {
    return read_fields(lua, index, {{"x", &point.x}, {"y", &point.y}});
}

bool convert(lua_State* lua, int index, Size& size) {
    return read_fields(lua, index, {{"width", &size.width}, {"height", &size.height}});
}

bool convert(lua_State* lua, int index, Rect& rect) {
    return read_fields(lua, index, {{"x", &rect.x}, {"y", &rect.y}, {"width", &rect.width}, {"height", &rect.height}});
}

bool convert(lua_State* lua, int index, Color& color) {
    float r = 0, g = 0, b = 0;
    // Read into locals first, so a table that lacks a field leaves color as it was.
    if (!read_fields(lua, index, {{"r", &r}, {"g", &g}, {"b", &b}})) return false;
    // Clamped before the cast, which is undefined for a float out of range: 300 gives 255 and 99.9
    // gives 99.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f)); };
    color = {byte(r), byte(g), byte(b)};
    return true;
}

bool convert(lua_State* lua, int index, ScriptFunction& function) {
    // Nil is accepted and leaves function untouched; anything else that is no function fails.
    if (!lua_isfunction(lua, index)) return lua_isnil(lua, index);
    read(lua, index, function);
    return true;
}

void push(lua_State* lua, Point point) { push_fields(lua, {{"x", point.x}, {"y", point.y}}); }

void push(lua_State* lua, Size size) { push_fields(lua, {{"width", size.width}, {"height", size.height}}); }

void push(lua_State* lua, Rect rect) {
    push_fields(lua, {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}});
}

void push(lua_State* lua, Color color) { push_fields(lua, {{"r", color.r}, {"g", color.g}, {"b", color.b}}); }

bool passes(lua_State* lua, int index, bool optional, bool matches, const char* type, tolua_Error* error) {
    // Optional covers an argument left off the end, not an explicit nil.
    if (matches || (optional && lua_isnone(lua, index))) return true;
    *error = {index, 0, type};
    return false;
}

bool is_object(lua_State* lua, int index, const char* type, bool optional, tolua_Error* error) {
    auto& objects = ScriptObjects::of(lua);
    Ref* object = objects.objectAt(lua, index);
    if (object) return passes(lua, index, optional, objects.classNamed(type).includes(object), type, error);
    // The generated code has its own words for a missing self, and never checks another argument for null.
    const bool dead = ScriptObjects::isObject(lua, index);
    if (index == self_index) return passes(lua, index, optional, dead || lua_isnil(lua, index), type, error);
    return passes(lua, index, optional, false, dead ? "an object that is still alive" : type, error);
}

void push_object(lua_State* lua, void* pointer, const char* type) {
    auto& objects = ScriptObjects::of(lua);
    Ref* object = objects.classNamed(type).fromPointer(pointer);
    // A function that is called on a class table answers only what it has made.
    if (object && lua_istable(lua, self_index)) objects.markMade(object);
    objects.push(lua, object);
}

void keep_new(lua_State* lua, Ref* object) {
    auto& objects = ScriptObjects::of(lua);
    objects.markMade(object);
    // The script's hold comes before the release of the reference the object was made with, or the
    // count could fall to zero in between.
    objects.retain(lua, object);
    object->release();
}

void destroy(lua_State* lua, Ref* object) {
    auto& objects = ScriptObjects::of(lua);
    objects.requireMade(lua, object);
    // A node among its parent's children leaves them, which also ends its timers and actions,
    // before the script lets go of it.
    if (auto* node = dynamic_cast<Node*>(object)) node->removeFromParent();
    objects.discard(lua, object);
}

}  // namespace engine::script
