/*
 * Alternates between running a frame and handling SDL events until the next frame is due. Input
 * becomes touches, edits or keys for the director, the focused edit box or the topmost dialog.
 * News from elsewhere arrives through push_news as an SDL event, which ends the sleep early and is
 * taken on the loop's own thread. The minimised state slows the loop and decides when the hall
 * goes to the background and returns.
 */
#include "desktop/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/lifecycle.h"
#include "core/host/host.h"
#include "desktop/dialog.h"
#include "engine/app/director.h"
#include "engine/app/display.h"
#include "engine/base/clock.h"
#include "engine/base/wakeup.h"
#include "engine/render/renderer.h"
#include "engine/widgets/edit_box.h"

namespace desktop {

using namespace hall;

namespace {

constexpr float wheel_step = 60;  // design points for one notch

// One event stands for any number of wakes, until the loop has taken it.
constexpr Uint32 no_event = -1;
std::atomic<Uint32> g_news_event = no_event;
std::atomic<bool> g_news_pending = false;

// Of several wakes only the one that finds the flag clear pushes an event, so a burst cannot fill
// SDL's queue.
void push_news() {
    if (g_news_pending.exchange(true)) return;
    SDL_Event event{};
    event.type = g_news_event;
    // Nothing was queued, so the flag is cleared, or every later wake would be held back.
    if (SDL_PushEvent(&event) <= 0) g_news_pending = false;
}

void take_news() {
    // Cleared before the news is taken: a wake that comes during takeNews then queues another
    // event instead of being lost.
    g_news_pending = false;
    Director::instance().takeNews();
}

// On a dense screen a window's coordinates are not its pixels.
Point to_design(int x, int y) {
    auto& display = Display::instance();
    int width = 0;
    if (display.window()) SDL_GetWindowSize(display.window(), &width, nullptr);
    // For a frame 2560 pixels wide in a window 1280 wide the density is 2, so a click at (100, 50)
    // is pixel (200, 100). Without a window width it is 1.
    const float density = width > 0 ? display.getFrameSize().width / static_cast<float>(width) : 1;
    return Director::instance().toDesign(Point{x, y} * density);
}

void on_mouse(const SDL_Event& event) {
    auto& touches = Director::instance().touches();
    if (event.type == SDL_MOUSEMOTION) {
        // A finger does not hover, so motion counts only with the left button held.
        if (event.motion.state & SDL_BUTTON_LMASK) touches.move(to_design(event.motion.x, event.motion.y));
    } else if (event.type == SDL_MOUSEWHEEL) {
        const Point notches{event.wheel.preciseX, event.wheel.preciseY};
        // One notch up, +1, scrolls by -60, and half a notch from a fine wheel by -30.
        touches.scroll(to_design(event.wheel.mouseX, event.wheel.mouseY), notches * -wheel_step);
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        const auto point = to_design(event.button.x, event.button.y);
        event.type == SDL_MOUSEBUTTONDOWN ? touches.begin(point) : touches.end(point);
    }
}

bool is_paste(SDL_Keysym key) {
    return (key.sym == SDLK_v && key.mod & KMOD_CTRL) || (key.sym == SDLK_INSERT && key.mod & KMOD_SHIFT);
}

void edit(EditBox& box, SDL_Keysym key) {
    if (is_paste(key)) return box.insertText(get_host().get_copy_string());
    switch (key.sym) {
        case SDLK_BACKSPACE: return box.pressKey(EditKey::backspace);
        case SDLK_DELETE: return box.pressKey(EditKey::erase);
        case SDLK_LEFT: return box.pressKey(EditKey::left);
        case SDLK_RIGHT: return box.pressKey(EditKey::right);
        case SDLK_HOME: return box.pressKey(EditKey::home);
        case SDLK_END: return box.pressKey(EditKey::end);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return box.pressKey(EditKey::enter);
        case SDLK_ESCAPE: return box.endEditing();
    }
}

void on_key(const SDL_KeyboardEvent& event) {
    // A focused box takes every key, so Escape ends the editing and does not also go back. The
    // RefPtr keeps the box alive while it handles the key.
    if (const RefPtr<EditBox> box = EditBox::focused()) return edit(*box, event.keysym);
    // Repeats are let through to edit boxes above, where a held Backspace goes on erasing, but a
    // held Escape goes back only once.
    if (event.repeat) return;
    const auto key = event.keysym.sym;
    // An open dialog also swallows the keys it has no use for, so none reach the scene beneath.
    if (auto* dialog = Dialog::topmost()) {
        if (key == SDLK_ESCAPE) dialog->dismiss();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) dialog->accept();
    } else if (key == SDLK_ESCAPE || key == SDLK_APPLICATION) {
        Director::instance().pressKey(key == SDLK_ESCAPE ? Key::back : Key::menu);
    }
}

void on_text(const SDL_Event& event) {
    if (const RefPtr<EditBox> box = EditBox::focused()) {
        event.type == SDL_TEXTINPUT ? box->insertText(event.text.text) : box->setComposition(event.edit.text);
    }
}

void on_drop(const SDL_DropEvent& event) {
    if (auto* dialog = Dialog::topmost(); dialog && dialog->fillField(event.file)) dialog->accept();
    // SDL leaves the dropped text to the receiver, so it is freed whether or not a dialog took it.
    SDL_free(event.file);
}

}  // namespace

void WindowLoop::run() {
    auto& director = Director::instance();
    // SDL gives the same value as no_event when it has no event numbers left, and then no wakeup
    // is set. A type once registered is kept for later runs.
    if (g_news_event == no_event) g_news_event = SDL_RegisterEvents(1);
    if (g_news_event != no_event) set_wakeup(&push_news);
    double next_frame = steady_seconds();
    while (!director.hasEnded()) {
        director.runFrame();
        // A late frame is not made up for: if a frame was due at 10.000 with an interval of 0.016
        // and it ends at 10.050, the next is due at 10.050, not 10.016.
        next_frame = std::max(next_frame + director.getAnimationInterval(), steady_seconds());
        handleEventsUntil(next_frame);
    }
    set_wakeup(nullptr);
}

void WindowLoop::handleEventsUntil(double time) {
    constexpr int minimised_wait = 250;  // milliseconds
    // Rounded up, so that 0.4 ms left waits 1 ms instead of returning before the frame is due.
    // Never negative, because SDL takes -1 as waiting forever.
    const auto wait = [&] { return std::max(0, static_cast<int>(std::ceil((time - steady_seconds()) * 1000))); };
    SDL_Event event;
    // A wait of 0 still polls, so queued input is handled even when frames run late. While
    // minimised, the loop goes on to a frame after a quarter of a second without events.
    while (SDL_WaitEventTimeout(&event, m_minimised ? minimised_wait : wait())) {
        handle(event);
        // News that keeps coming must not hold up the frame.
        if (event.type == g_news_event && wait() == 0) return;
    }
}

void WindowLoop::handle(const SDL_Event& event) {
    if (event.type == g_news_event && event.type != no_event) return take_news();
    switch (event.type) {
        case SDL_QUIT: return Director::instance().end();
        case SDL_WINDOWEVENT: return onWindow(event.window);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return on_mouse(event);
        case SDL_KEYDOWN: return on_key(event.key);
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING: return on_text(event);
        case SDL_DROPFILE:
        case SDL_DROPTEXT: return on_drop(event.drop);
        case SDL_RENDER_TARGETS_RESET: return Display::instance().renderer().forgetFrame();
        // A device reset loses the textures as well, so the renderer is set up again at the
        // current frame size. The case above loses only the contents of render targets.
        case SDL_RENDER_DEVICE_RESET: {
            const auto frame = Display::instance().getFrameSize();
            return lifecycle::init_renderer(static_cast<int>(frame.width), static_cast<int>(frame.height));
        }
    }
}

void WindowLoop::onWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return setMinimised(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return setMinimised(false);
        case SDL_WINDOWEVENT_EXPOSED: return Display::instance().renderer().showAgain();
    }
}

// A window is also "restored" from its maximised size, which is no return from the background.
void WindowLoop::setMinimised(bool minimised) {
    // Only a real change passes, so the background and foreground calls strictly alternate.
    // Maximising a normal window finds false already set and stops here.
    if (std::exchange(m_minimised, minimised) == minimised) return;
    if (!minimised) return lifecycle::enter_foreground();
    // The button's release may never reach a minimised window, so a held touch is ended now,
    // before the hall goes to the background.
    Director::instance().touches().cancel();
    lifecycle::enter_background();
}

}  // namespace desktop
