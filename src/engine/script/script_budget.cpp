#include "engine/script/script_budget.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

constexpr std::size_t bytes_per_pixel = 4;

std::size_t decoded_bytes(const Texture& texture) {
    const Size size = texture.size();
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * bytes_per_pixel;
}

}  // namespace

bool ScriptBudget::settle() {
    if (m_touched.empty()) return true;
    auto before = m_used;
    std::swap(m_touched, m_measuring);
    for (Ref* object : m_measuring) before -= measure(object);
    m_measuring.clear();
    if (m_used <= m_cap || m_used <= before) return true;
    // The cache gives up the textures that nothing shows any more.
    TextureCache::instance().removeUnused();
    sweep();
    return m_used <= m_cap;
}

void ScriptBudget::sweep() {
    for (auto entry = m_records.begin(); entry != m_records.end();) {
        if (entry->second.object) {
            ++entry;
        } else {
            forget(entry->second);
            entry = m_records.erase(entry);
        }
    }
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        if (entry->second.users == 0 && entry->second.texture.expired()) {
            m_used -= entry->second.bytes;
            entry = m_textures.erase(entry);
        } else {
            ++entry;
        }
    }
}

std::size_t ScriptBudget::measure(Ref* object) {
    Record& record = m_records[object];
    // What a dead object at the same address held is given back, and is no room that this one takes.
    const auto used = m_used;
    if (!record.object) forget(record);
    auto given_back = used - m_used;
    forget(record);
    NativeUse use;
    if (const auto* node = dynamic_cast<const Node*>(object)) node->addNativeUse(use);
    record.object = object;
    record.bytes = bytes_per_object + use.bytes;
    m_used += record.bytes;

    std::ranges::sort(use.textures);
    use.textures.erase(std::unique(use.textures.begin(), use.textures.end()), use.textures.end());
    for (const auto& texture : use.textures) {
        auto& shown = m_textures[texture.get()];
        // A new one, or another at the address of one that has died, which gives its room back.
        if (shown.users == 0 && shown.texture.expired()) {
            given_back += shown.bytes;
            m_used -= shown.bytes;
            m_used += shown.bytes = decoded_bytes(*texture);
            shown.texture = texture;
        }
        ++shown.users;
        record.textures.push_back(texture.get());
    }
    return given_back;
}

void ScriptBudget::forget(Record& record) {
    m_used -= record.bytes;
    record.bytes = 0;
    for (const Texture* texture : record.textures) --m_textures[texture].users;
    record.textures.clear();
}

}  // namespace engine
