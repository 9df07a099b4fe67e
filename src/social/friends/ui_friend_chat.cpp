/*
 * Runs the chat page: a column of partners, one conversation for each partner opened so far, and
 * the sending of lines to the push server. m_partners holds the column's order, which shows on
 * screen once update_button has laid it out. choose_user_item switches conversation, field and
 * send bar together. Each sent line leaves an entry in m_in_flight, and each answer takes the
 * front entry off, giving its text back to the field if the line was refused or lost.
 */
#include "social/friends/ui_friend_chat.h"

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "social/friends/friend_dialogue.h"
#include "social/friends/friend_item.h"
#include "social/friends/friend_kit.h"
#include "ui/widgets/emotions.h"

namespace hall {

using friend_kit::picture;

namespace {

constexpr int max_typed_characters = 450, measuring_font_size = 10, too_wide = 330;
constexpr std::size_t max_line_bytes = 600;

std::optional<struct_friend_data> find_friend(int user_id) {
    struct_friend_data found;
    if (!get_share_global_data()->get_friend_data_by_user_id(user_id, found)) return std::nullopt;
    return found;
}

// A line as the push server takes it: the styled form, less the characters in `dropped`.
std::string line_json(const std::string& text, std::string_view dropped) {
    const auto context = class_tools::url_encode(class_tools::utf2gbk(text));
    auto json = json_value::object({{"action", ""}, {"context", context}, {"title", ""}}).styled();
    // This runs over the whole serialised text, so a dropped character goes wherever it stands.
    // Typed lines lose newlines and tabs, emoji lines lose spaces too.
    std::erase_if(json, [dropped](char c) { return dropped.find(c) != dropped.npos; });
    return json;
}

}  // namespace

bool UIFriendChat::init() {
    if (!Layout::init()) return false;
    friend_kit::set_up_page(this, "chat_bg.png");
    m_column = ui::add_scroll_view(this, {200, 514}, {0, 70});
    m_column->setBounceEnabled(true);
    build_send_bar();

    m_picker = ui::add_nine_slice(this, picture("apply_bg.png"), {494, 350}, {0, 80}, anchor::bottom_left);
    // Conversations are added to the page later than the picker, so it needs a higher order to
    // stay above them.
    m_picker->setZOrder(10);
    ui::set_shown(m_picker, false);
    emotion::add_picker(m_picker, {.columns = 6, .cell = {78, 62}, .first = {52, 49}}, m_picker->getSize().height, 1.2f,
                        {this, &UIFriendChat::on_btn_emoji_item});
    return true;
}

void UIFriendChat::build_send_bar() {
    m_send_bar = ui::add_image(this, picture("chat_send_bg.png"), {0, -2}, anchor::bottom_left);
    friend_kit::add_button(m_send_bar, "btn_emoji.png", {80, 80}, {40, 36}, {this, &UIFriendChat::on_btn_emoji});
    friend_kit::add_button(m_send_bar, "btn_send.png", {150, 70}, {626, 36}, {this, &UIFriendChat::on_btn_send});
    ui::add_image(m_send_bar, picture("chat_label_bg.png"), {315, 40});
    m_field = friend_kit::add_text_field(m_send_bar, "请输入需要发送的内容", 24, {450, 50}, {90, 14});
    m_field->setMaxLength(max_typed_characters);
}

// Unread dialogues stand above the read ones, the latest first.
void UIFriendChat::init_friend_dialogue() {
    m_column_built = true;
    std::vector<struct_friend_dialogue> dialogues;
    get_share_global_data()->select_friend_dialogue(dialogues);
    for (const auto& dialogue : dialogues) {
        // Skipping partners already in the column lets on_friends_changed call this again: it adds
        // those still missing and leaves the present ones as they are.
        if (!find_friend(dialogue.userid) || find_partner(dialogue.userid)) continue;
        auto* item = find_or_add_partner(dialogue.userid);
        if (dialogue.read == 0) continue;
        item->have_new_chat(true);
        // Each unread entry goes above those before it. With A unread, B read and C unread, the
        // column grows from A to A, B and then to C, A, B.
        move_to_top(item);
    }
    // add_talk does nothing while the store lacks the system account, so the layout below is still
    // needed for the entries just added.
    if (!m_current) add_talk(system_user_id);
    update_button();
}

void UIFriendChat::on_friends_changed() {
    if (!m_column_built) return;
    for (auto* item : m_partners) {
        const auto known = find_friend(item->user_id());
        // An empty nickname marks an entry made from a bare id, before the friend's record was
        // known.
        if (known && item->get_user_data().nickname.empty()) item->set_user_data(*known);
    }
    init_friend_dialogue();
}

void UIFriendChat::show_friend_chat(bool show) {
    setVisible(show);
    if (show) update_button();
}

void UIFriendChat::add_talk(int user_id) {
    if (!find_friend(system_user_id)) return;
    auto* item = find_or_add_partner(user_id);
    move_to_top(item);
    update_button();
    choose_user_item(item);
}

void UIFriendChat::user_talk(const struct_friend_chat& line) {
    if (!m_column_built) return;
    auto* item = find_or_add_partner(line.userid);
    const auto conversation = m_conversations.find(line.userid);
    if (conversation != m_conversations.end()) conversation->second->insert_chat(line);
    // The chosen partner has a conversation, because choose_user_item sets both and remove_partner
    // clears both; that is why the iterator can be used here without a test.
    if (item == m_current) return conversation->second->show_dialogue();

    item->have_new_chat(true);
    move_to_top(item);
    update_button();
}

int UIFriendChat::get_curr_chat_id() const { return m_current ? m_current->user_id() : 0; }

void UIFriendChat::on_back_status(const std::vector<int>& online_ids) {
    // Kept, so that an entry added later can get its status at once.
    m_online_ids = online_ids;
    for (auto* item : m_partners) item->set_status(is_online(item->user_id()));
}

bool UIFriendChat::is_online(int user_id) const { return std::ranges::count(m_online_ids, user_id) > 0; }

void UIFriendChat::on_delete_user(int user_id) {
    m_field->setText("");
    // Walks a copy, because remove_partner erases from m_partners and would upset a loop over the
    // vector itself.
    for (auto* item : std::vector(m_partners)) {
        if (user_id == 0 ? item->user_id() != system_user_id : item->user_id() == user_id) remove_partner(item);
    }
    // m_current is null here if the open conversation was among those removed; the page then falls
    // back to the system account.
    if (auto* system = find_partner(system_user_id); system && !m_current) choose_user_item(system);
    update_button();
}

FriendItem* UIFriendChat::find_partner(int user_id) const {
    const auto found = std::ranges::find(m_partners, user_id, &FriendItem::user_id);
    return found == m_partners.end() ? nullptr : *found;
}

// A new entry stands last.
FriendItem* UIFriendChat::find_or_add_partner(int user_id) {
    if (auto* existing = find_partner(user_id)) return existing;
    auto* item = ui::add(m_column, FriendItem::create());
    item->set_user_data(find_friend(user_id).value_or(struct_friend_data{.userid = user_id}));
    item->set_status(is_online(user_id));
    ui::on_tap(item, this, [this, item] { on_btn_user_chat(item); });
    return m_partners.emplace_back(item);
}

void UIFriendChat::remove_partner(FriendItem* item) {
    // The pointer and the map entry go first, while the item can still be read; taking it from its
    // parent may destroy it. extract gives an empty handle for a partner whose conversation was
    // not opened.
    if (item == m_current) m_current = nullptr;
    if (const auto conversation = m_conversations.extract(item->user_id())) conversation.mapped()->removeFromParent();
    std::erase(m_partners, item);
    item->removeFromParent();
}

void UIFriendChat::move_to_top(FriendItem* item) {
    std::erase(m_partners, item);
    m_partners.insert(m_partners.begin(), item);
}

void UIFriendChat::update_button() {
    // Done before each layout, so the system account stays first whatever was moved to the top
    // before.
    if (auto* system = find_partner(system_user_id)) move_to_top(system);
    ui::place_in_grid(m_column, m_partners, {.cell = {200, 90}, .first = {100, 45}});
    show_send_bar();
}

// The system account cannot be answered.
void UIFriendChat::show_send_bar() {
    m_send_bar->setVisible(!m_partners.empty() && get_curr_chat_id() != system_user_id);
}

void UIFriendChat::choose_user_item(FriendItem* item) {
    ui::set_shown(m_picker, false);
    m_field->setText("");
    // Without this, a line refused after the switch would land in the field of another partner's
    // conversation.
    forget_typed_lines();
    m_current = item;
    for (auto* partner : m_partners) partner->set_btn_type(partner == item);

    // For a new partner the lookup inserts a null pointer. It must be filled before the loop
    // below, which calls through every pointer in the map.
    auto*& chosen = m_conversations[item->user_id()];
    if (!chosen) chosen = ui::add(this, FriendDialogue::create(), {200, 78});
    for (const auto& [user_id, conversation] : m_conversations) conversation->setVisible(conversation == chosen);
    // Set anew at each choice, since the entry may have got its name in the meantime, and before
    // show_dialogue, which needs the partner for the header and the history.
    chosen->set_chat_user(item->get_user_data());
    chosen->show_dialogue();
    show_send_bar();
}

void UIFriendChat::on_btn_user_chat(FriendItem* item) {
    get_share_global_data()->update_friend_dialogue_read(item->user_id(), 0);
    item->have_new_chat(false);
    choose_user_item(item);
}

void UIFriendChat::on_btn_emoji() { ui::set_shown(m_picker, !m_picker->isVisible()); }

void UIFriendChat::on_btn_emoji_item(int number) {
    // An emoji also gets an answer, so it needs its own entry to keep the queue in step; the entry
    // is empty because nothing was typed.
    if (send(line_json(emotion::to_text(number), " \n\t"))) remember_sent_line({});
    ui::set_shown(m_picker, false);
}

// The line shows once the server has confirmed it.
void UIFriendChat::on_btn_send() {
    const auto text = m_field->getText();
    if (text.empty()) return UIHinting::ShowHinting("请先输入发送的信息");
    const auto json = line_json(text, "\n\t");
    const int width = static_cast<int>(Label::create(text, measuring_font_size)->getSize().width);
    // A width of 329 passes and 330 does not, measured at the small font size; 600 bytes pass and
    // 601 do not, counted on the encoded JSON and not on the typed text.
    if (width >= too_wide || json.size() > max_line_bytes) return UIHinting::ShowHinting("你发送的消息过长");
    // Leaving here keeps the text in the field and the queue unchanged, as no answer will come for
    // this line.
    if (!send(json)) return;
    remember_sent_line(text);
    m_field->setText("");
}

bool UIFriendChat::send(const std::string& json) {
    return m_current &&
           get_share_game_push()->push_friend_chat(m_current->user_id(), json, {this, &UIFriendChat::on_line_lost});
}

// The server answers the lines in the order they were sent, so each answer belongs to the oldest one waiting.
void UIFriendChat::remember_sent_line(const std::string& typed) {
    // Makes room first, so the queue does not grow past 32 entries.
    if (m_in_flight.size() == most_lines_in_flight) m_in_flight.pop_front();
    m_in_flight.push_back(typed);
}

// Those still waiting are answered all the same, but what they refuse is no longer the field's to restore.
void UIFriendChat::forget_typed_lines() { std::ranges::fill(m_in_flight, std::string()); }

void UIFriendChat::on_line_delivered() {
    if (!m_in_flight.empty()) m_in_flight.pop_front();
}

void UIFriendChat::on_line_refused() { give_back_oldest_line(); }

void UIFriendChat::on_line_lost() {
    give_back_oldest_line();
    UIHinting::ShowHinting("网络异常，消息未能发出，请重试");
}

void UIFriendChat::give_back_oldest_line() {
    if (m_in_flight.empty()) return;
    auto typed = std::move(m_in_flight.front());
    m_in_flight.pop_front();
    // A newer draft in the field wins, and the returned text is then discarded.
    if (m_field->getText().empty()) m_field->setText(typed);
}

}  // namespace hall
