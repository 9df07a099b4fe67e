// Process-wide objects that can all be ended, so that the application can start afresh in the same process.
#pragma once

namespace engine {

void at_shutdown(void (*step)());

// Destroys the shared objects, the youngest first.
void destroy_shared_objects();

// The one T, made on first use. Main thread only: a worker is handed what it needs.
template <class T>
T& shared() {
    static T* object = nullptr;
    if (!object) {
        object = new T;
        at_shutdown([] {
            delete object;
            object = nullptr;
        });
    }
    return *object;
}

}  // namespace engine
