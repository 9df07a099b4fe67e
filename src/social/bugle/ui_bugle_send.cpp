/*
 * Builds the page in which a player reads recent broadcasts and sends one by spending a bugle
 * prop. The history has two sources: showing the page rebuilds it from the push client's list, and
 * while it is shown each arriving push is appended. Sending runs from on_btn_send through
 * payload_of and envelope_of to request_use_prop, and ends in on_http_use_prop when the reply
 * comes. The member m_big, set by choose, decides which prop is spent and whether the envelope
 * names a room.
 */
#include "social/bugle/ui_bugle_send.h"

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/chat/chat_bar.h"
#include "game/room/game_room.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

namespace {

// Measured on the finished base64, not on the typed text. 800 characters carry at most 600 bytes
// of record, and the line inside that record has already grown by a third through its own
// encoding.
constexpr std::size_t longest_payload = 800;
constexpr float row_gap = 10;

// A small bugle is heard in one room only.
bool in_a_room() {
    const int scene = get_share_global_data()->get_curr_scene();
    return scene == scene_id::game || scene == scene_id::playground;
}

bool in_lobby() { return get_share_global_data()->get_curr_scene() == scene_id::lobby; }

std::string kind_picture(bool big) { return chat_picture(big ? "btn_big_bugle_1" : "btn_small_bugle"); }

// Expects the line already in base64. It serves both the outgoing payload and the copy put in the
// local push list after a success, so the two have the same fields.
std::string own_record(const std::string& encoded_line) {
    const auto& user = get_share_global_data()->user_data;
    return json_value::object({{"userid", user.user_id},
                               {"sex", user.face_sex},
                               {"faceid", user.face_id},
                               {"vipid", user.vipid},
                               {"msg", encoded_line}})
        .styled();
}

std::string payload_of(const std::string& text) {
    // The stored nickname is GBK and has to become UTF-8 before it is joined with the rest of the
    // line.
    auto line = "[" + class_tools::gbk2utf(get_share_global_data()->user_data.nickname) + "]说:" + text;
    // Works on the joined line, so blanks in the nickname go too. Removing single bytes cannot
    // split a character, since UTF-8 uses these two values for nothing but the space and the
    // newline.
    std::erase_if(line, [](char character) { return character == ' ' || character == '\n'; });
    // Two layers of base64: the inner one covers the line, the outer one the whole JSON record.
    return class_tools::base64_encode(own_record(class_tools::base64_encode(line)));
}

// The service reads it from the address as it is, with a backslash before each quote.
std::string envelope_of(const std::string& payload, bool big) {
    auto envelope = R"({"msg":")" + payload + '"';
    if (!big) {
        const auto room = get_share_game_room()->get_room_data();
        // Game 3, room 25 gives 3025, which is unambiguous while room ids stay below 1000. The
        // product is widened to 64 bits first, so a large game id does not overflow an int.
        envelope += R"(,"locationid":)" + std::to_string(std::int64_t{room.game_id} * 1000 + room.room_id);
    }
    // {"msg":"QUJD"} leaves as {\"msg\":\"QUJD\"}. Base64 contains no quotes, so only those of the
    // envelope are touched.
    return class_tools::string_replace_key(envelope + "}", "\"", "\\\"");
}

void on_btn_buy_ok() { UIShop::ShowTab(shop_tab::prop); }

// An unknown prop ends silently. Without the shop module there is nowhere to buy, so the player
// gets a plain hint instead of the question.
void offer_to_buy(int prop_id) {
    const auto* store = get_share_global_data();
    struct_prop_data prop;
    if (!store->get_prop_data_by_id(prop_id, prop)) return;
    if (!store->have_module_shop()) return UIHinting::ShowHinting("你没有【" + prop.name + "】，无法发送信息");
    UIMessageBoxEx::ShowMessageBox({.text = "你没有【" + prop.name + "】道具，是否立即购买？",
                                    .ok_text = "立即购买",
                                    .cancel_text = "稍后再说",
                                    .on_ok = &on_btn_buy_ok});
}

}  // namespace

bool UIBugleSend::init() {
    if (!Layout::init()) return false;
    setSize({780, 480});
    // Hidden until show_bugle_send, and append_if_shown ignores pushes until then.
    ui::set_shown(this, false);
    ui::add_nine_slice(this, "common_new/bugle/bugle_bg.png", {790, 415}, {15, 80}, anchor::bottom_left);
    m_history = ui::add_scroll_view(this, {760, 380}, {30, 100});
    m_history->setBounceEnabled(true);
    add_send_bar();
    add_selector();

    // Writes to the count labels and both choices, so it has to follow add_send_bar and
    // add_selector.
    on_update_user_data();
    ui::observe(this, notification::update_self_data, &UIBugleSend::on_update_user_data);
    ui::observe(this, notification::push_bugle, &UIBugleSend::on_notice_bugle);
    ui::observe(this, notification::push_message, &UIBugleSend::on_notice_message);
    return true;
}

void UIBugleSend::add_send_bar() {
    // Chosen once, for the scene in which the page is built. Later only choose changes the
    // picture.
    const auto picture = in_a_room() ? kind_picture(true) : chat_picture("btn_bugle");
    m_bugle_button = ui::add_button(this, picture, {84, 48}, this, &UIBugleSend::on_btn_bugle);
    m_count_labels = {ui::add_label(m_bugle_button, "", 24, {40, 40, 40}, {0, 2}),
                      ui::add_label(m_bugle_button, "", 24, {254, 243, 184}, {0, 3})};
    m_edit_box = add_chat_bar(this, 159, "请输入需要发送的内容", {this, &UIBugleSend::on_btn_send}, ui::Sound::click);
}

void UIBugleSend::add_selector() {
    m_selector = ui::add_layout(this, {136, 108}, {17, 80});
    // The list starts below this box and slides up into it. Clipping hides the part that is still
    // outside.
    m_selector->setClippingEnabled(true);
    m_selector->setZOrder(5);
    m_selector_back = ui::add_image(m_selector, chat_picture("select_bg"), {}, anchor::bottom_left);
    m_big_choice = add_choice({138, 60}, 75, true);
    m_small_choice = add_choice({138, 59}, 30, false);
    show_bugle_select(false);
}

Button* UIBugleSend::add_choice(Size size, float y, bool big) {
    auto* choice = ui::add_plain_button(
        m_selector_back, "common_new/no_color.png", {68, y}, this, [this, big] { choose(big); }, ui::Sound::none);
    ui::stretch(choice, size);
    choice->setTitleColor({255, 255, 200});
    choice->setTitleFontSize(22);
    return choice;
}

void UIBugleSend::on_update_user_data() {
    const auto* store = get_share_global_data();
    m_big_choice->setTitleText(format("大喇叭(%u)", store->get_prop_count_by_id(fund_id::big_bugle)));
    m_small_choice->setTitleText(format("小喇叭(%u)", store->get_prop_count_by_id(fund_id::small_bugle)));
    // Only the lobby shows the count on the button itself. In other scenes the labels keep their
    // text, which is empty at first, and the counts are read in the selector.
    if (!in_lobby()) return;
    for (auto* label : m_count_labels) label->setText(m_big_choice->getTitleText());
}

void UIBugleSend::on_btn_bugle() {
    // The lobby offers no choice, because a small bugle needs a room. There m_big keeps its
    // initial true.
    if (!in_lobby()) show_bugle_select(true);
}

void UIBugleSend::show_bugle_select(bool show) {
    ui::set_shown(m_selector, show);
    if (!show) return;
    // Ends a slide still running from an earlier opening, which would otherwise move the list
    // along with the new one.
    m_selector_back->stopAllActions();
    m_selector_back->setPosition({0, -m_selector_back->getSize().height});
    m_selector_back->runAction(act::move_to(0.2f, {}));
}

void UIBugleSend::choose(bool big) {
    m_big = big;
    m_bugle_button->loadTextureNormal(kind_picture(big));
    show_bugle_select(false);
}

void UIBugleSend::show_bugle_send(bool show) {
    ui::set_shown(this, show);
    if (!show) return;
    // Rows and tags are released together and taken together, because layout pairs them by index.
    m_rows.release_all();
    m_tags.release_all();
    // Inserting does not place anything. One layout after the loop positions the whole list.
    for (const auto& message : get_share_game_push()->push_messages()) insert_message(message.type, message.text);
    layout();
}

void UIBugleSend::on_notice_bugle(const Notification& bugle) {
    if (get_share_global_data()->have_module_bulge()) append_if_shown(struct_push_message::bugle, bugle.text);
}

void UIBugleSend::on_notice_message(const Notification& notice) {
    if (get_share_global_data()->have_module_push_message()) append_if_shown(struct_push_message::notice, notice.text);
}

void UIBugleSend::append_if_shown(int type, const std::string& text) {
    // A line that arrives while the page is hidden may be dropped here, since the next showing
    // reads the push client's list afresh.
    if (!isShown()) return;
    insert_message(type, text);
    layout();
}

void UIBugleSend::insert_message(int type, const std::string& text) {
    m_rows.take([this] {
              return ui::add(m_history, UIRichText::create("Arial", 24, {174, 119, 86}, 680, 25));
          })
        ->setText(text);
    m_tags.take([this] { return ui::add_image(m_history, {}, {}, anchor::top_left); })
        ->loadTexture(chat_picture(type == struct_push_message::bugle ? "tag_player" : "tag_system"));
}

// The view follows new lines unless the player has scrolled up to read.
void UIBugleSend::layout() {
    // Has to be read before the container is resized, as it records where the player was. Offset 0
    // is the bottom.
    const bool at_bottom = m_history->getContentOffset().y == 0;
    float height = 0;
    for (const auto* row : m_rows) height += row->getSize().height + row_gap;
    m_history->setInnerContainerSize({700, height});

    // Heights count up from the bottom, so the oldest row starts at the full height. Rows 25 and
    // 50 high need 35 + 60 = 95 and start at 95 and 60. The height is read back from the view, so
    // the rows fit the container even if it is not the size asked for.
    float y = m_history->getInnerContainerSize().height;
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        m_tags[index]->setPosition({0, y});
        m_rows[index]->setPosition({65, y});
        y -= m_rows[index]->getSize().height + row_gap;
    }
    if (at_bottom) m_history->jumpToBottom();
}

void UIBugleSend::on_btn_send() {
    const auto text = m_edit_box->getText();
    if (text.empty()) return UIHinting::ShowHinting("请先输入发送的信息");

    const auto* store = get_share_global_data();
    const int prop_id = m_big ? fund_id::big_bugle : fund_id::small_bugle;
    const int right_id = m_big ? fund_id::big_bugle_right : fund_id::small_bugle_right;
    // Holding the right allows sending with a count of zero. Without it at least one prop is
    // needed.
    if (!store->get_prop_status(right_id) && store->get_prop_count_by_id(prop_id) == 0) return offer_to_buy(prop_id);
    // envelope_of reads the current room for a small bugle, so outside a room nothing is sent.
    if (!m_big && !in_a_room()) return;

    const auto payload = payload_of(text);
    if (payload.size() > longest_payload) return UIHinting::ShowHinting("你发送的消息过长");
    request_use_prop(prop_id, envelope_of(payload, m_big));
}

void UIBugleSend::request_use_prop(int prop_id, const std::string& envelope) {
    // Static, so all sends from any instance of the page share one purpose.
    static request_purpose sends;
    WebCall(url_id::use_prop)
        .one_at_a_time(sends)
        .with("{PROPID}", prop_id)
        .with("{PARAM}", envelope)
        .busy()
        .strict()
        .send(this, [this, typed = m_edit_box->getText()](const WebReply& reply) { on_http_use_prop(reply, typed); });
}

// A success without a line broadcast nothing, so the text stays to be sent again.
void UIBugleSend::on_http_use_prop(const WebReply& reply, const std::string& typed) {
    const auto encoded_line = reply.data["msg"].str();
    if (encoded_line.empty()) return UIHinting::ShowHinting(reply.refusal_text());
    // Clears the box only if it still holds what was sent. Text typed while the request was under
    // way is kept.
    if (m_edit_box->getText() == typed) m_edit_box->setText("");
    get_share_global_data()->request_user_data();
    // The reply's line is already encoded, so it goes into the record as it is. Encoding it again
    // would add a layer that payload_of does not have.
    get_share_game_push()->insert_bugle_message(own_record(encoded_line));
}

}  // namespace hall
