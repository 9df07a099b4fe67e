#include "game/playground/ui_chair.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/room/user_data.h"
#include "ui/panel.h"
#include "ui/widgets/ui_custom_image.h"

namespace hall {
namespace {

constexpr int highest_vip = 4, name_width = 86;

int star_count(std::int64_t gold) {
    constexpr std::int64_t steps[] = {10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};
    return static_cast<int>(std::ranges::count_if(steps, [gold](auto step) { return gold >= step; }));
}

}  // namespace

UIChair::UIChair(std::shared_ptr<const playground_layout> layout, int index, Callback<> on_chosen)
    : m_layout(std::move(layout)), m_info(m_layout->chairs[index]) {
    setPosition(m_info.position);
    setZOrder(m_info.zorder);
    m_background = ui::add_image(this, m_layout->picture("ui_chair_bg"));
    m_background->setVisible(false);
    m_sit = ui::add_button(this, m_layout->picture("ui_chair_sit_down"), m_info.sit,
                           [on_chosen = std::move(on_chosen)] { on_chosen(); });
}

void UIChair::add_player_widgets() {
    m_head = ui::add(m_background, UICustomImage::create());
    ui::add_image(m_background, m_layout->picture("ui_chair_head_frame"));
    m_vip = ui::add(m_background, ImageView::create(), m_info.vip);
    m_stars = ui::add(m_background, ImageView::create(), m_info.star);
    m_status = ui::add(m_background, ImageView::create(), m_info.status);
    m_status->setZOrder(1);
    m_name = ui::add_label(m_background, "", 16, {231, 231, 230}, m_info.name, m_info.name_anchor);
}

void UIChair::set_player_sit_down(const tagUserData& user) {
    if (!m_head) add_player_widgets();
    m_background->setVisible(true);
    m_head->set_head(m_info.head_height, m_info.head_height, user.user_id, user.face_id, user.sex);
    m_name->setTextEx(class_tools::gbk2utf(user.nickname), name_width, text_fit::cut_end);
    m_vip->setVisible(user.member >= 1 && user.member <= highest_vip);
    if (m_vip->isVisible()) m_vip->loadTexture(m_layout->picture(format("vip_%d", user.member)));
    update_score(user.gold);
    update_status(user.user_status);

    if (user.user_id == static_cast<int>(get_share_global_data()->user_data.user_id)) {
        show_sit_button("ui_chair_sit_down_2");
    } else {
        m_sit->setVisible(false);
    }
}

void UIChair::set_player_stand_up() {
    m_background->setVisible(false);
    show_sit_button("ui_chair_sit_down");
}

void UIChair::show_sit_button(const std::string& name) {
    m_sit->loadTextureNormal(m_layout->picture(name));
    m_sit->setVisible(true);
}

void UIChair::update_score(std::int64_t gold) {
    if (m_stars) m_stars->loadTexture(m_layout->picture(format("ui_star_%d", star_count(gold))));
}

void UIChair::update_status(int status) {
    if (!m_status) return;
    m_status->setVisible(status >= user_status::ready && status <= user_status::offline);
    if (!m_status->isVisible()) return;
    m_status->loadTexture(m_layout->picture(format("ui_chair_status_%d", status - user_status::ready + 1)));
}

}  // namespace hall
