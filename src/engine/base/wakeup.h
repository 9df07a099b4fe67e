// Lets a worker cut short the main loop's sleep between frames when it has brought something for the main thread, so
// that a reply is taken as it comes rather than at the next frame. Without a loop that listens, waking does nothing.
#pragma once

namespace engine {

// The loop's way of being woken, callable from any thread; null for none.
void set_wakeup(void (*wake)());
// Any thread.
void wake_main_loop();

}  // namespace engine
