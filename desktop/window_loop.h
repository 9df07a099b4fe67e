// Runs the launched hall in its window: hands it the window's events and sleeps between frames.
#pragma once

#include <SDL_events.h>

namespace desktop {

class WindowLoop {
public:
    // Until the window is closed or the hall ends itself.
    void run();
    void handle(const SDL_Event& event);

private:
    void handleEventsUntil(double time);
    void onWindow(const SDL_WindowEvent& event);
    void setMinimised(bool minimised);

    bool m_minimised = false;
};

}  // namespace desktop
