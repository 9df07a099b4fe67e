/*
 * Shows C++ objects to Lua as userdata boxes. push() finds or makes the box of an object, and
 * objectAt() leads back from a box, pinning the object until releasePinned(). A box refers to its
 * object weakly unless the script retains it, while an anchor keeps the box and the fields a
 * script gave it until sweep() finds the object dead. defineClass() has to run first, since an
 * object without a known class is pushed as nil. settle() raises an error when the budget does not
 * hold.
 */
#include "engine/script/script_objects.h"

#include "engine/base/log.h"
#include "engine/script/script_state.h"

namespace engine {

struct ScriptObjects::Box {
    WeakRef<Ref> object;
    RefPtr<Ref> retained;
    int retains = 0;
    // The last round in which objectAt() pinned the object, so that it enters the list once a
    // round.
    std::uint64_t pin_round = 0;
};

namespace {

constexpr char box_mark[] = "engine.object";
constexpr int least_sweep_interval = 256;

int new_registry_table(lua_State* lua, const char* weak_mode) {
    lua_newtable(lua);
    lua_newtable(lua);
    // A null mode pushes nil, which leaves __mode unset and the table strong.
    lua_pushstring(lua, weak_mode);
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    return luaL_ref(lua, LUA_REGISTRYINDEX);
}

// tolua++ finds the class of a table or metatable there, for its checks and its messages.
void name_in_registry(lua_State* lua, const std::string& name) {
    lua_pushvalue(lua, -1);
    lua_pushstring(lua, name.c_str());
    lua_rawset(lua, LUA_REGISTRYINDEX);
}

// In the three metamethods below, upvalue 1 is the class table.
int call_class(lua_State* lua) {
    lua_pushliteral(lua, ".call");
    // A raw read, so a class does not take over its base's constructor.
    lua_rawget(lua, lua_upvalueindex(1));
    if (lua_isnil(lua, -1)) return luaL_error(lua, "this class has no constructor: use create");
    lua_insert(lua, 1);
    // The class table is handed on as the first argument: for Class(7) the stack is function,
    // class, 7, which makes two arguments.
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}

bool push_accessor(lua_State* lua, const char* kind) {
    lua_getfield(lua, lua_upvalueindex(1), kind);
    if (!lua_istable(lua, -1)) return false;
    lua_pushvalue(lua, 2);
    lua_rawget(lua, -2);
    return !lua_isnil(lua, -1);
}

int index_object(lua_State* lua) {
    // The environment table holds the fields that a script set on this object. They come first,
    // then a ".get" accessor, then the class table.
    lua_getfenv(lua, 1);
    lua_pushvalue(lua, 2);
    lua_rawget(lua, -2);
    if (!lua_isnil(lua, -1)) return 1;
    if (push_accessor(lua, ".get")) {
        lua_pushvalue(lua, 1);
        lua_call(lua, 1, 1);
    } else {
        lua_pushvalue(lua, 2);
        // Not raw, so that a method missing here is found in the base through __index.
        lua_gettable(lua, lua_upvalueindex(1));
    }
    return 1;
}

int assign_to_object(lua_State* lua) {
    // A setter goes before the object's own fields, so assigning to a property reaches C++ rather
    // than the environment table.
    if (push_accessor(lua, ".set")) {
        lua_pushvalue(lua, 1);
        lua_pushvalue(lua, 3);
        lua_call(lua, 2, 0);
    } else {
        lua_getfenv(lua, 1);
        lua_pushvalue(lua, 2);
        lua_pushvalue(lua, 3);
        lua_rawset(lua, -3);
    }
    return 0;
}

// Of the metatable on top, with the class table below it.
void set_metamethod(lua_State* lua, const char* name, lua_CFunction function) {
    lua_pushvalue(lua, -2);
    lua_pushcclosure(lua, function, 1);
    lua_setfield(lua, -2, name);
}

}  // namespace

// The boxes are found by address through weak values, so that table keeps none of them alive; the
// anchors are strong and do.
ScriptObjects::ScriptObjects(lua_State* lua, std::size_t native_bytes)
    : m_budget(native_bytes), m_boxes(new_registry_table(lua, "v")), m_anchors(new_registry_table(lua, nullptr)) {}

ScriptObjects& ScriptObjects::of(lua_State* lua) { return ScriptState::of(lua).objects(); }

// tolua++ would make the class table the objects' metatable, which lets a script forge and free objects.
void ScriptObjects::defineClass(lua_State* lua, const std::string& name, const std::string& base) {
    auto& type = classNamed(name);
    type.depth = base.empty() ? 0 : classNamed(base).depth + 1;
    // A type looked up earlier may now have a deeper class that fits it better.
    m_class_of_type.clear();

    lua_newtable(lua);
    name_in_registry(lua, name);
    lua_newtable(lua);
    set_metamethod(lua, "__call", call_class);
    // The base's class table is found as a global, so a base has to be defined before the classes
    // derived from it.
    lua_getglobal(lua, base.c_str());
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);

    lua_newtable(lua);
    name_in_registry(lua, name);
    set_metamethod(lua, "__index", index_object);
    set_metamethod(lua, "__newindex", assign_to_object);
    set_metamethod(lua, "__gc", collect);
    lua_pushstring(lua, name.c_str());
    // getmetatable() then answers the name, and a script does not get hold of the metatable with
    // its __gc.
    lua_setfield(lua, -2, "__metatable");
    lua_pushboolean(lua, true);
    lua_setfield(lua, -2, box_mark);
    // luaL_ref() pops the metatable and leaves the class table on top for the global.
    type.metatable = luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_setglobal(lua, name.c_str());
}

const ScriptObjects::Class* ScriptObjects::classOf(Ref* object) const {
    // Entered as null before the search, so a type that no class fits is remembered too.
    const auto [known, added] = m_class_of_type.try_emplace(typeid(*object), nullptr);
    if (!added) return known->second;
    for (const auto& [name, type] : m_classes) {
        // The deepest class that includes the object wins: of matches at depths 0, 1 and 2 it is
        // the last. A class without a metatable has not been defined and is passed over.
        if (type.metatable && (!known->second || type.depth > known->second->depth) && type.includes(object)) {
            known->second = &type;
        }
    }
    return known->second;
}

void ScriptObjects::push(lua_State* lua, Ref* object) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, m_boxes);
    lua_pushlightuserdata(lua, object);
    lua_rawget(lua, -2);
    lua_remove(lua, -2);
    const auto* known = static_cast<Box*>(lua_touserdata(lua, -1));
    // An address can be used again after its object has died; the old box's weak reference is then
    // null and does not compare equal.
    if (known && known->object == object) return;

    lua_pop(lua, 1);
    if (const Class* type = object ? classOf(object) : nullptr) {
        pushNewBox(lua, object, *type);
    } else {
        lua_pushnil(lua);
    }
}

void ScriptObjects::pushNewBox(lua_State* lua, Ref* object, const Class& type) {
    if (--m_boxes_until_sweep < 0) sweep(lua);
    new (lua_newuserdata(lua, sizeof(Box))) Box{object};
    lua_rawgeti(lua, LUA_REGISTRYINDEX, type.metatable);
    // Set after the constructor has run, since from here on the collector may call collect() on
    // the box.
    lua_setmetatable(lua, -2);
    // Without a table of its own a userdata shares the environment of the running function, and
    // objects would share their fields.
    lua_newtable(lua);
    lua_setfenv(lua, -2);
    setAnchored(lua, lua_gettop(lua), true);

    lua_rawgeti(lua, LUA_REGISTRYINDEX, m_boxes);
    lua_pushlightuserdata(lua, object);
    lua_pushvalue(lua, -3);
    lua_rawset(lua, -3);
    lua_pop(lua, 1);
}

void ScriptObjects::setAnchored(lua_State* lua, int index, bool anchored) {
    // This push shifts the stack, so `index` has to be an absolute position, not a negative one.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, m_anchors);
    lua_pushvalue(lua, index);
    anchored ? lua_pushboolean(lua, true) : lua_pushnil(lua);
    lua_rawset(lua, -3);
    lua_pop(lua, 1);
}

void ScriptObjects::sweep(lua_State* lua) {
    std::erase_if(m_made, [](const auto& entry) { return !entry.second; });
    std::erase_if(m_members, [](const auto& entry) { return !entry.second.owner; });
    // The live boxes are added below: with 1000 of them the next sweep waits for over 1256 new
    // boxes, which keeps the cost for each new one small.
    m_boxes_until_sweep = least_sweep_interval;
    m_budget.sweep();
    lua_rawgeti(lua, LUA_REGISTRYINDEX, m_anchors);
    for (lua_pushnil(lua); lua_next(lua, -2);) {
        lua_pop(lua, 1);
        if (static_cast<Box*>(lua_touserdata(lua, -1))->object) {
            ++m_boxes_until_sweep;
        } else {
            // Lua allows an existing key to be set to nil during a traversal, though not a new one
            // to be added.
            setAnchored(lua, lua_gettop(lua), false);
        }
    }
    lua_pop(lua, 1);
}

ScriptObjects::Box* ScriptObjects::boxAt(lua_State* lua, int index) {
    // Other userdata, such as io's files, lacks the mark, and luaL_getmetafield() then pushes
    // nothing.
    if (lua_type(lua, index) != LUA_TUSERDATA || !luaL_getmetafield(lua, index, box_mark)) return nullptr;
    lua_pop(lua, 1);
    return static_cast<Box*>(lua_touserdata(lua, index));
}

ScriptObjects::Box& ScriptObjects::boxOf(lua_State* lua, Ref* object) {
    // The object needs a defined class; for any other, push() leaves nil and there is no box to
    // refer to.
    push(lua, object);
    auto* box = static_cast<Box*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return *box;
}

bool ScriptObjects::isObject(lua_State* lua, int index) { return boxAt(lua, index) != nullptr; }

Ref* ScriptObjects::objectAt(lua_State* lua, int index) {
    Box* box = boxAt(lua, index);
    if (!box || !box->object) return nullptr;
    if (std::exchange(box->pin_round, m_pin_round) != m_pin_round) m_pinned.emplace_back(box->object.get());
    // A binding may change what it holds; pinned, it lives until the budget has measured it.
    m_budget.touch(box->object);
    return box->object;
}

void ScriptObjects::releasePinned() {
    // Raised before the release, so that an object touched from a destructor counts as not yet
    // pinned and enters the new list.
    ++m_pin_round;
    // A destructor may call a script, which pins afresh.
    const auto released = std::exchange(m_pinned, {});
}

void ScriptObjects::markMade(Ref* object) {
    m_made[object] = object;
    m_pinned.emplace_back(object);
    m_budget.touch(object);
}

void ScriptObjects::settle(lua_State* lua) {
    if (m_budget.settle()) return;
    const auto megabytes = m_budget.cap() >> 20;
    if (!std::exchange(m_over_budget_logged, true)) {
        log_error("script: its objects would hold more than %zu MB natively; what takes them further fails", megabytes);
    }
    // The cast is there because Lua's own formatting knows %d but not %zu. The call does not
    // return.
    luaL_error(lua, "not enough memory: the objects of a package may hold %d MB", static_cast<int>(megabytes));
}

bool ScriptObjects::wasMade(Ref* object) const {
    const auto found = m_made.find(object);
    // The entry is weak, so a new object at the address of a dead one does not pass as made.
    return found != m_made.end() && found->second;
}

void ScriptObjects::requireMade(lua_State* lua, Ref* object) const {
    if (!wasMade(object)) luaL_error(lua, "the object was not made by this script");
}

void ScriptObjects::addMember(Ref* owner, Ref* member) {
    auto& entry = m_members[owner];
    // Another object at the address of a dead owner starts afresh.
    if (entry.owner != owner) entry = {owner, {}};
    // A member that is added again moves to the end: adding A to A, B gives B, A.
    std::erase_if(entry.members, [&](const auto& known) { return !known || known == member; });
    entry.members.emplace_back(member);
}

std::vector<Ref*> ScriptObjects::membersOf(Ref* owner) const {
    std::vector<Ref*> members;
    const auto found = m_members.find(owner);
    if (found == m_members.end() || found->second.owner != owner) return members;
    for (const auto& member : found->second.members) {
        if (member) members.push_back(member);
    }
    return members;
}

void ScriptObjects::retain(lua_State* lua, Ref* object) {
    requireMade(lua, object);
    Box& box = boxOf(lua, object);
    // One strong reference serves however many retains there are; after two retains the second
    // release lets it go.
    box.retained = object;
    ++box.retains;
}

void ScriptObjects::release(lua_State* lua, Ref* object) {
    Box& box = boxOf(lua, object);
    if (box.retains == 0) luaL_error(lua, "the object was not retained");
    if (--box.retains == 0) letGo(box);
}

// The box then goes when the script drops it, and collect() gives up what it still retained.
void ScriptObjects::leaveToCollector(lua_State* lua, int index) { setAnchored(lua, index, false); }

void ScriptObjects::discard(lua_State* lua, Ref* object) {
    Box& box = boxOf(lua, object);
    letGo(box);
    // From now on the box answers null even if the object lives on elsewhere, and a later push()
    // makes a new box.
    box.object = nullptr;
}

// No destructor runs in the middle of a script's step or of a collection.
void ScriptObjects::letGo(Box& box) {
    box.retains = 0;
    if (box.retained) m_pinned.push_back(std::move(box.retained));
}

int ScriptObjects::collect(lua_State* lua) {
    Box& box = *boxAt(lua, 1);
    // Closing a state collects the boxes that are left, so this ScriptObjects has to outlive that.
    of(lua).letGo(box);
    // Emptied, not destroyed: a weak table can still show the value to the script.
    box = {};
    return 0;
}

}  // namespace engine
