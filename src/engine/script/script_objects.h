// The engine's objects as one Lua state sees them. A script's value does not own its object, so handlers form no
// cycles, and it reads as dead once the object is gone. What a script retains is given up with its state.
//
// An object's value is a box: a userdata with the script's own fields, one box for each object and state.
//
//   state of a box   what holds it                       how it gets there
//   none             -                                   start; the collector took an unanchored box
//   anchored         the anchor table, while the object  push() of an object without a box
//                    lives, so its fields survive
//   retained         also its own strong reference       retain(), counted; release() to zero and discard() leave
//   unanchored       nothing but the script's values     leaveToCollector(); sweep() once the object has died
//   dead             -                                   discard(), or the object died: it reads as nil
//
// Beside the boxes:
// - a pin keeps an object that a binding is using alive until the native call returns (objectAt() to unpin());
// - the made set names what the script created, which alone it may retain, move or destroy;
// - members are what a script put into an owner's member variables, kept by owner, which owns them as children;
// - every 256 new boxes a sweep unanchors the boxes of dead objects and forgets the dead in the made set and members;
// - the budget measures what the objects that the script makes or touches hold natively, after each binding.
//
// A script class is found for an object by its C++ type: the first object of a type tries each class, the deepest
// that includes it wins, and the answer is kept for that type.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/script/script_budget.h"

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

    // `native_bytes` bounds what the objects hold natively.
    ScriptObjects(lua_State* lua, std::size_t native_bytes);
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
        if (m_pinned.empty()) return;
        m_budget.settle();
        releasePinned();
    }
    // After a binding: raises an error when what it made or changed took the objects past their budget.
    void settle(lua_State* lua);
    const ScriptBudget& budget() const { return m_budget; }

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

    struct Members {
        WeakRef<Ref> owner;
        std::vector<WeakRef<Ref>> members;
    };

    std::map<std::string, Class> m_classes;
    // Emptied whenever a class is defined, since the new one may fit a type better.
    mutable std::unordered_map<std::type_index, const Class*> m_class_of_type;
    std::unordered_map<Ref*, WeakRef<Ref>> m_made;
    std::unordered_map<Ref*, Members> m_members;
    std::vector<RefPtr<Ref>> m_pinned;
    ScriptBudget m_budget;
    bool m_over_budget_logged = false;
    std::uint64_t m_pin_round = 1;
    int m_boxes;    // weak, by address
    int m_anchors;  // keeps the boxes of living objects from the collector
    int m_boxes_until_sweep = 0;
};

}  // namespace engine
