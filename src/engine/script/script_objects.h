// The engine's objects as one Lua state sees them. A script's value does not own its object, so handlers form no
// cycles, and it reads as dead once the object is gone. What a script retains is given up with its state.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

struct lua_State;

namespace engine {

// The functions that take a stack take that of the running coroutine.
class ScriptObjects {
public:
    struct Class {
        bool (*includes)(Ref*) = nullptr;
        Ref* (*fromPointer)(void*) = nullptr;
        int depth = 0;
        int metatable = 0;  // 0 until defined
    };

    explicit ScriptObjects(lua_State* lua);
    static ScriptObjects& of(lua_State* lua);

    Class& classNamed(const std::string& name) { return m_classes[name]; }
    // Makes the global class table; `base` is empty or defined already.
    void defineClass(lua_State* lua, const std::string& name, const std::string& base);

    // The same object is always the same value, with whatever fields the script has put on it.
    void push(lua_State* lua, Ref* object);
    static bool isObject(lua_State* lua, int index);
    // Null for a dead object or another value. The object stays alive until unpin().
    Ref* objectAt(lua_State* lua, int index);
    void unpin() {
        if (!m_pinned.empty()) releasePinned();
    }

    // Only what a script made is its to keep, move or destroy: the program has plain pointers to the rest.
    void markMade(Ref* object);
    bool wasMade(Ref* object) const;
    void requireMade(lua_State* lua, Ref* object) const;

    // What a script has put into the member variables of an object, which then owns it as it does a child.
    void addMember(Ref* owner, Ref* member);
    std::vector<Ref*> membersOf(Ref* owner) const;

    void retain(lua_State* lua, Ref* object);
    void release(lua_State* lua, Ref* object);
    // The garbage collector gives up the script's references to the object at `index`.
    void leaveToCollector(lua_State* lua, int index);
    // Gives up the script's references, and its value goes dead.
    void discard(lua_State* lua, Ref* object);

private:
    struct Box;

    static Box* boxAt(lua_State* lua, int index);
    static int collect(lua_State* lua);
    Box& boxOf(lua_State* lua, Ref* object);
    const Class* classOf(Ref* object) const;
    void pushNewBox(lua_State* lua, Ref* object, const Class& type);
    void setAnchored(lua_State* lua, int index, bool anchored);
    void letGo(Box& box);
    void releasePinned();
    void sweep(lua_State* lua);

    std::map<std::string, Class> m_classes;
    std::unordered_map<Ref*, WeakRef<Ref>> m_made;
    std::vector<std::pair<WeakRef<Ref>, WeakRef<Ref>>> m_members;
    std::vector<RefPtr<Ref>> m_pinned;
    std::uint64_t m_pin_round = 1;
    int m_boxes;    // weak, by address
    int m_anchors;  // keeps the boxes of living objects from the collector
    int m_boxes_until_sweep = 0;
};

}  // namespace engine
