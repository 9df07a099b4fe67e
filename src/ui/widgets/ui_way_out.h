// The hall's own way out of a layer that a script draws, for a player whom the script leaves without one: a close
// button at the top of the screen, above what the script shows, a few seconds after it is offered.
#pragma once

#include "core/hall.h"
#include "engine/widgets/widget.h"

namespace hall {

class UIWayOut : public Widget {
public:
    static constexpr float delay_seconds = 3;

    // To be added to a screen-filling layer over the script's, at a z above it.
    static UIWayOut* create(Callback<> on_close) { return make<UIWayOut>(std::move(on_close)); }
    using Widget::init;
    bool init(Callback<> on_close);

    // The button shows once the delay has passed, and goes once the layer has left the stage or the offer is withdrawn.
    // A second offer for the same layer changes nothing.
    void offer(Node* layer);
    void withdraw();
    bool isOffered() const { return m_button->isVisible(); }

private:
    bool layer_is_there() const { return m_layer && m_layer->isRunning(); }
    void on_watch();
    void on_btn_close();

    Widget* m_button = nullptr;
    WeakRef<Node> m_layer;
    Callback<> m_on_close;
};

}  // namespace hall
