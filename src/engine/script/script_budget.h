// What a state's objects hold natively, estimated: a cost for each object, their texts with their layout, and the
// textures they show, each texture counted once however many show it. An object counts from the moment the script
// makes or touches it, as it was when the binding that touched it returned, until it dies; a texture that it showed
// counts until the texture dies, since the cache keeps it.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Texture;

class ScriptBudget {
public:
    // For the object itself, its box and its bookkeeping.
    static constexpr std::size_t bytes_per_object = 1024;

    explicit ScriptBudget(std::size_t cap) : m_cap(cap) {}

    // To be measured at the next settle(). It must live until then.
    void touch(Ref* object) { m_touched.push_back(object); }
    // Measures what was touched. False when that took the total past the cap, counting only the living.
    bool settle();
    // Forgets the objects and the textures that have died.
    void sweep();

    std::size_t used() const { return m_used; }
    std::size_t cap() const { return m_cap; }

private:
    struct Record {
        WeakRef<Ref> object;
        std::size_t bytes = 0;
        std::vector<const Texture*> textures;  // each once
    };
    struct Shown {
        int users = 0;  // of the records
        std::size_t bytes = 0;
        std::weak_ptr<const Texture> texture;
    };

    // Answers what it gave back of a dead object that had the same address.
    std::size_t measure(Ref* object);
    void forget(Record& record);

    const std::size_t m_cap;
    std::size_t m_used = 0;
    std::unordered_map<Ref*, Record> m_records;
    // By address only: a record keeps a texture's key until it is measured again or forgotten.
    std::unordered_map<const Texture*, Shown> m_textures;
    std::vector<Ref*> m_touched, m_measuring;
};

}  // namespace engine
