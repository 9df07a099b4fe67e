// The surface that is drawn on: a window, or memory when there is no screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class Renderer;

class Display {
public:
    static Display& instance();
    Display();
    ~Display();

    // One of the two, once, before anything is loaded. openWindow answers why it failed, or nothing.
    std::optional<std::string> openWindow(const std::string& title, int width, int height);
    void openOffscreen(int width, int height);
    bool isOpen() const { return m_renderer != nullptr; }

    // In pixels.
    Size getFrameSize();
    // Opens an offscreen surface when nothing is open yet.
    Renderer& renderer();
    SDL_Window* window() const { return m_window; }

    // Brings up the input method beside `field` (in frame pixels from the top left), or puts it away.
    void setTextInput(std::optional<Rect> field);

private:
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    std::unique_ptr<Renderer> m_renderer;
};

}  // namespace engine
