// The broadcast strip: notices and bugles scroll through it, one after the other. In the lobby and the playground it
// stays once shown; in a game it fades in for each line and hides when none is left.
#pragma once

#include <deque>

#include "core/hall.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/layout.h"

namespace engine {
class Armature;
struct Notification;
}  // namespace engine

namespace hall {

class UIRichText;

class UIBugle : public Layout {
public:
    static constexpr int game_back = 0, lobby_back = 1;

    static UIBugle* create() { return make<UIBugle>(); }
    // Placed as the lobby and the playground have it, under their top bar.
    static UIBugle* create_under_top_bar();
    static UIBugle* create_along_top_edge();
    bool init() override;

    void set_back_type(int type);
    // With `tap`, tapping the strip opens the bugle sender.
    void set_bugle_size_pos(Size size, Point position, bool tap);
    void play_bugle(const std::string& text, int times = 1, float fade_seconds = 2);

protected:
    void onSizeChanged() override;

private:
    void on_play_bugle_user(const Notification& bugle);
    void on_play_bugle_frame(const Notification& notice);
    void on_touch_event();

    void on_start_bugle();
    void rest();
    void scroll_line();
    void set_bugle_action(bool fade_in);

    ImageView *m_pen = nullptr, *m_background = nullptr;
    Armature* m_loudspeaker = nullptr;
    Layout* m_clip = nullptr;
    UIRichText* m_line = nullptr;
    std::deque<std::string> m_queue;
    bool m_stays = false, m_playing = false, m_tap_enabled = true;
    float m_fade_seconds = 2;
};

}  // namespace hall
