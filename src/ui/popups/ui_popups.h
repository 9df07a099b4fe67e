// The base of the floating panels: it dims the screen, and zooms a frame with a close button in and out.
#pragma once

#include <cstddef>
#include <vector>

#include "core/hall.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIPopups : public Layout {
public:
    static UIPopups* create() { return make<UIPopups>(); }
    // Leaves the popup hidden.
    bool init() override;

    // Asked for during a zoom, either waits for the zoom to end and then takes effect; asked for again on the way
    // to where the popup already goes, it is refused with false. With `notify` its callback runs when its zoom ends.
    virtual bool openPopups(bool notify = false);
    virtual bool closePopups(bool notify = false);
    virtual void set_open_callback(Callback<> callback) { m_on_open = std::move(callback); }
    virtual void set_close_callback(Callback<> callback) { m_on_close = std::move(callback); }
    // The close button: clicks, and closes without the callback. An override plays the click itself.
    virtual void on_btn_close();

    // The frame. Content goes into it, counting from its centre.
    ImageView* GetPopupGui() const { return m_frame; }
    bool SetPopupGui(const std::string& file);
    virtual void SetSizeP(Size size);
    Size GetSizeP() const { return m_frame->getSize(); }
    void addChildP(Node* node) { m_frame->addChild(node); }
    // False hides it.
    void hide_close_btn(bool visible) { m_close_button->setVisible(visible); }

protected:
    Widget* close_button() const { return m_close_button; }
    bool is_animating() const { return m_zoom != Zoom::none; }
    // Shrinking, or asked to close once the zoom that runs has ended: what it shows is no longer to be answered.
    bool is_closing() const { return m_zoom == Zoom::out || heading() == Zoom::out; }

private:
    enum class Zoom { none, in, out };
    struct Request {
        Zoom zoom;
        bool notify;
    };
    // Open, close, open within one zoom is the most a player can ask for.
    static constexpr std::size_t most_waiting = 2;

    Zoom heading() const { return m_waiting.empty() ? m_zoom : m_waiting.back().zoom; }
    bool ask(Request request);
    void start(Request request);
    void start_waiting();
    void on_action_finish();
    void on_close_finish();

    ImageView* m_frame = nullptr;
    Widget* m_close_button = nullptr;
    Zoom m_zoom = Zoom::none;
    bool m_notify = false;
    std::vector<Request> m_waiting;
    Callback<> m_on_open, m_on_close;
};

}  // namespace hall
