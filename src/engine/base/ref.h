// Reference-counted objects and the two ways to hold one. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class Ref {
public:
    Ref();
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_references; }
    void release();
    // Gives up one reference at the end of the frame.
    void autorelease();
    int getReferenceCount() const { return m_references; }

    // True until the object's destruction begins.
    std::shared_ptr<const bool> lifeFlag() const;

    static void drainAutoreleasePool();
    static std::size_t liveCount();

private:
    int m_references = 1;
    mutable std::shared_ptr<bool> m_alive;
};

// Shares ownership of an object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() {
        if (m_object) m_object->release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

// Points at an object without owning it, and reads as null once the object is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : m_object(object), m_alive(object ? object->lifeFlag() : nullptr) {}

    T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* m_object = nullptr;
    std::shared_ptr<const bool> m_alive;
};

// Constructs an autoreleased object.
template <class T, class... Args>
T* construct(Args&&... args) {
    auto* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// The body of every create(): constructs an autoreleased object and runs its init. Null when init fails.
template <class T, class... Args>
T* make(Args&&... args) {
    auto* object = construct<T>();
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

}  // namespace engine
