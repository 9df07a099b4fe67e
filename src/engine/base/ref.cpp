#include "engine/base/ref.h"

#include <limits>
#include <vector>

namespace engine {

namespace {

std::vector<Ref*> g_pool;
std::size_t g_live_count = 0;

}  // namespace

Ref::Ref() { ++g_live_count; }

Ref::~Ref() {
    if (m_alive) *m_alive = false;
    --g_live_count;
}

void Ref::release() {
    if (--m_references > 0) return;
    if (!m_alive) m_alive = std::make_shared<bool>();
    *m_alive = false;
    // A destructor may hold its own object for a moment; that must not delete it a second time.
    m_references = std::numeric_limits<int>::max() / 2;
    delete this;
}

void Ref::autorelease() { g_pool.push_back(this); }

std::shared_ptr<const bool> Ref::lifeFlag() const {
    if (!m_alive) m_alive = std::make_shared<bool>(true);
    return m_alive;
}

void Ref::drainAutoreleasePool() {
    while (!g_pool.empty()) {
        for (auto* object : std::exchange(g_pool, {})) object->release();
    }
}

std::size_t Ref::liveCount() { return g_live_count; }

}  // namespace engine
