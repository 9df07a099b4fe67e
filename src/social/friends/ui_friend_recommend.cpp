#include "social/friends/ui_friend_recommend.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "social/friends/friend_kit.h"
#include "social/friends/ui_friend_add.h"
#include "social/friends/user_flags.h"

namespace hall {

using friend_kit::picture;

namespace {

constexpr Size card_size{350, 90};
constexpr std::size_t cards_in_view = 12;
// Each is a card, and more come as the player scrolls: this many in all.
constexpr std::size_t most_cards = 200;

struct struct_friend_recommemd {
    struct_friend_apply player;
    int common_mask = 0;
    std::array<int, 4> game_masks{};
};

struct_friend_recommemd read_recommendation(const json_value& entry) {
    return {.player = {.userid = entry["userid"].i32(),
                       .faceid = entry["faceid"].i32(),
                       .sexid = entry["sex"].i32(),
                       .nickname = class_tools::url_decode(entry["nickname"].str())},
            .common_mask = entry["mask_common"].i32(),
            .game_masks = {entry["mask_game_1"].i32(), entry["mask_game_2"].i32(), entry["mask_game_3"].i32(),
                           entry["mask_game_4"].i32()}};
}

template <class Row>
void get_flag_string(int mask, const std::vector<Row>& table, std::string Row::*text, std::vector<std::string>& found) {
    for (const auto& row : table) {
        if ((row.mask & mask) > 0 && !(row.*text).empty()) found.push_back(row.*text);
    }
}

// The player with the first two tags that fit: those of the games come before the common ones.
struct_friend_apply with_tags(const struct_friend_recommemd& recommended) {
    constexpr std::array slots{&struct_user_flag::flag1, &struct_user_flag::flag2, &struct_user_flag::flag3,
                               &struct_user_flag::flag4};
    const auto* store = get_share_global_data();
    std::vector<std::string> tags;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        get_flag_string(recommended.game_masks[slot], store->game_flags, slots[slot], tags);
    }
    get_flag_string(recommended.common_mask, store->common_flags, &struct_common_flag::flag1, tags);
    tags.resize(2);

    auto player = recommended.player;
    player.tag1 = tags[0];
    player.tag2 = tags[1];
    return player;
}

}  // namespace

class FriendRecommendItem : public Layout {
public:
    bool init() override {
        if (!Layout::init()) return false;
        setSize(card_size);
        const ui::TapHandler add{this, &FriendRecommendItem::on_btn_add};
        ui::on_tap(ui::add_image(this, picture("friend_recommend_bg.png"), {}, anchor::bottom_left), add);
        m_head = friend_kit::add_head(this, {45, 44});
        m_sex = ui::add_image(this, "", {98, 65});
        m_name = ui::add_label(this, "", 24, friend_kit::name_color, {112, 65}, anchor::left);
        m_flags = ui::add(this, UserFlags::create({70, 45, 34}), {86, 26});
        friend_kit::add_button(this, "btn_add_friend.png", {40, 40}, {315, 62}, add);
        return true;
    }

    void set_recommend_data(const struct_friend_recommemd& recommended) {
        m_player = with_tags(recommended);
        m_head->set_head(70, 70, m_player.userid, m_player.faceid, m_player.sexid);
        m_sex->loadTexture(friend_kit::sex_picture(m_player.sexid));
        m_name->setTextEx(m_player.nickname, 170, text_fit::cut_end);
        m_flags->set_labels(m_player.tag1, m_player.tag2);
    }

    int user_id() const { return m_player.userid; }

private:
    void on_btn_add() { UIFriendAdd::ShowAdd(m_player, apply_source::recommendation); }

    struct_friend_apply m_player;
    UICustomImage* m_head = nullptr;
    ImageView* m_sex = nullptr;
    UILabelEx* m_name = nullptr;
    UserFlags* m_flags = nullptr;
};

bool UIFriendRecommend::init() {
    if (!Layout::init()) return false;
    friend_kit::set_up_page(this, "list_bg.png");
    m_view = ui::add_scroll_view(this, {695, 570}, {0, 10});
    m_view->setBounceEnabled(true);
    friend_kit::add_button(this, "btn_new_recommend.png", {130, 50}, {625, 605},
                           {this, &UIFriendRecommend::refresh_friend_data}, ui::Sound::none);
    ui::observe(this, notification::apply_friend, &UIFriendRecommend::on_msg_appley_friend);
    return true;
}

void UIFriendRecommend::show_friend_recommend(bool show) {
    setVisible(show);
    if (show) refresh_friend_data();
}

// Of a reply with a bad entry, the cards before it are shown.
void UIFriendRecommend::request(void (UIFriendRecommend::*handler)(const WebReply&)) {
    friend_kit::list_call(url_id::friend_recommendations)
        .strict({this, &UIFriendRecommend::update_friend_recommend})
        .send(this, handler);
}

void UIFriendRecommend::on_http_friend_recommend(const WebReply& reply) {
    if (reply.data.has("rcmds")) m_cards.release_all();
    for (const auto& entry : reply.data["rcmds"].first(most_cards, "好友推荐")) {
        const auto recommended = read_recommendation(entry);
        m_cards.take(m_view)->set_recommend_data(recommended);
    }
    update_friend_recommend();
}

void UIFriendRecommend::on_http_append_data(const WebReply& reply) {
    for (const auto& entry : reply.data["rcmds"].first(most_cards - std::min(most_cards, m_cards.size()), "好友推荐")) {
        const auto recommended = read_recommendation(entry);
        if (find_card(recommended.player.userid)) break;
        m_cards.take(m_view)->set_recommend_data(recommended);
    }
    update_friend_recommend();
}

void UIFriendRecommend::on_msg_appley_friend(const Notification& notification) {
    m_cards.release(find_card(class_tools::to_int(notification.text)));
    if (m_cards.size() == cards_in_view) append_friend_data();
    update_friend_recommend();
}

FriendRecommendItem* UIFriendRecommend::find_card(int user_id) const {
    const auto found = std::ranges::find(m_cards, user_id, &FriendRecommendItem::user_id);
    return found == m_cards.end() ? nullptr : *found;
}

void UIFriendRecommend::update_friend_recommend() {
    ui::place_in_grid(m_view, m_cards, {.columns = 2, .cell = card_size, .first = {0, card_size.height}});
    m_view->jumpToTop();
}

}  // namespace hall
