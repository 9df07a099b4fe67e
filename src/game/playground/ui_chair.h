// One chair of a playground table: a sit-down button while it is free, else the player who sits there.
#pragma once

#include <memory>

#include "engine/widgets/layout.h"
#include "game/playground/playground_layout.h"

namespace engine {
class Button;
class ImageView;
}  // namespace engine

namespace hall {

struct tagUserData;
class UICustomImage;
class UILabelEx;

class UIChair : public Layout {
public:
    // `index` picks one of the layout's chairs.
    UIChair(std::shared_ptr<const playground_layout> layout, int index, Callback<> on_chosen);

    void set_player_sit_down(const tagUserData& user);
    void set_player_stand_up();
    void update_score(std::int64_t gold);
    void update_status(int status);

private:
    void add_player_widgets();
    void show_sit_button(const std::string& name);

    const std::shared_ptr<const playground_layout> m_layout;
    const struct_chair_info& m_info;
    ImageView* m_background;
    Button* m_sit;
    // Null until somebody has sat here.
    UICustomImage* m_head = nullptr;
    ImageView *m_vip = nullptr, *m_stars = nullptr, *m_status = nullptr;
    UILabelEx* m_name = nullptr;
};

}  // namespace hall
