/*
 * Turns one chat record into a finished row. The content is made first, because its size
 * determines the bubble and the row, then it is laid out as a notice or as speech, and the time
 * goes on top last. A line that carries a command keeps it in m_action, and a tap posts it for
 * others to run.
 */
#include "social/friends/chat_item.h"

#include <ctime>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "social/friends/friend_kit.h"
#include "ui/widgets/emotions.h"

namespace hall {

using friend_kit::picture;

namespace {

constexpr float item_width = 490, time_row_height = 40;
constexpr int text_width = 284;
constexpr Size emotion_size{42, 42};
constexpr Color text_color{115, 69, 31}, link_color{255, 96, 0};

struct_friend_data own_record() {
    const auto& user = get_share_global_data()->user_data;
    return {.userid = user.user_id,
            .faceid = user.face_id,
            .sexid = user.face_sex,
            .nickname = class_tools::gbk2utf(user.nickname)};
}

// Puts a text on top of what the content holds, and makes room for it.
void stack_text(Layout* content, const std::string& text, int font_size, Color color) {
    // Stacking goes upwards, so the first text ends up lowest. A text 24 high followed by one 28
    // high puts the second at y 24 and makes the content 52 high.
    const Size below = content->getSize();
    auto* label = ui::add_label(content, "", font_size, color, {0, below.height}, anchor::bottom_left);
    // An empty text becomes two blanks, so that the label still has something to measure.
    label->setTextEx(text.empty() ? "  " : text, text_width, text_fit::wrap);
    content->setSize({std::max(below.width, label->getSize().width), below.height + label->getSize().height});
}

}  // namespace

bool may_run_chat_action(const struct_friend_chat& line, std::string_view command) {
    // The system account's lines may run any command, except a line marked as sent by the player.
    if (line.userid == system_user_id && line.issend != struct_friend_chat::from_self) return true;
    if (command.starts_with("sendsms")) return false;
    if (!command.starts_with("open")) return true;
    // Of "open" and "openurl" there remain the hall's own panels, which go by number.
    constexpr std::string_view open = "open:";
    // "open:12|x" is cut at the bar to "open:12", and the remaining "12" passes as digits.
    // "openurl:" fails at the prefix. The prefix test must come first, as it guarantees that the
    // cut text is long enough for substr.
    return command.starts_with(open) &&
           class_tools::is_number_characters(command.substr(0, command.find('|')).substr(open.size()));
}

bool ChatItem::init(const struct_friend_data& partner, const struct_friend_chat& line, bool with_time) {
    if (!Layout::init()) return false;
    auto* content = make_content(line);
    if (line.issend == struct_friend_chat::from_system) {
        lay_out_notice(content);
    } else {
        const bool own = line.issend == struct_friend_chat::from_self;
        lay_out_speech(own ? own_record() : partner, own, content);
    }
    // Must come after the layout, since it builds on the height set there.
    if (with_time) add_time_row(line.deadline);
    return true;
}

// An emotion, a title over a link, or plain text.
Node* ChatItem::make_content(const struct_friend_chat& line) {
    const auto text = class_tools::url_decode(line.chat), action = class_tools::url_decode(line.task);
    auto* content = Layout::create();
    if (const auto number = emotion::from_text(text)) {
        content->setSize(emotion_size);
        ui::add_image(content, emotion::icon_file(*number), emotion_size.centre());
    } else if (action.empty()) {
        stack_text(content, text, 22, text_color);
    } else {
        // The link goes in first and so stands below its title.
        stack_text(content, text, 20, link_color);
        stack_text(content, class_tools::url_decode(line.title), 22, text_color);
        // The task is decoded a second time here. The check below reads m_action, the very string
        // on_btn_item posts, since a prefix that is still escaped would not be recognised. A
        // refused line is shown all the same, but does not react to taps.
        m_action = class_tools::url_decode(action);
        if (may_run_chat_action(line, m_action)) ui::on_tap(this, this, &ChatItem::on_btn_item, ui::Sound::none);
    }
    return content;
}

// An own line is the mirror image of the partner's.
void ChatItem::lay_out_speech(const struct_friend_data& writer, bool own, Node* content) {
    const Size inside = content->getSize(), bubble_size{inside.width + 30, inside.height + 14};
    // The minimum of 90 leaves 10 above and below the head of 70. Content 30 high gives 84 and so
    // takes 90, while an emotion of 42 gives 102.
    const float height = inside.height + 54 < 90 ? 90 : inside.height + 60;
    setSize({item_width, height});
    // Mirrors x for an own line: 45 from the edge is x 45 for the partner and 490 - 45 = 445 for
    // the player.
    const auto at = [own](float from_edge, float y) { return Point{own ? item_width - from_edge : from_edge, y}; };

    friend_kit::add_head(this, at(45, height - 45))->set_head(70, 70, writer.userid, writer.faceid, writer.sexid);
    ui::add_image(this, friend_kit::sex_picture(writer.sexid), at(100, height - 23));
    ui::add_label(this, writer.nickname, 24, text_color, at(120, height - 23), own ? anchor::right : anchor::left);

    // Keeps the bubble clear of the name above it. At height 102 the middle is 34, so a bubble 56
    // high spans 6 to 62, and the name is centred at 79.
    const float middle = (height - 34) / 2;
    auto* bubble =
        ui::add_nine_slice(this, picture("chatitem_bg.png"), bubble_size, at(85 + bubble_size.width / 2, middle));
    bubble->setCapInsets({11, 12, 14, 2});
    bubble->setFlipX(own);
    ui::add(this, content, at(87 + bubble_size.width / 2, middle), anchor::centre);
}

void ChatItem::lay_out_notice(Node* content) {
    setSize({item_width, content->getSize().height + 20});
    ui::add_nine_slice(this, picture("chatitem_system.png"), getSize(), getSize().centre());
    ui::add(this, content, getSize().centre(), anchor::centre);
}

void ChatItem::add_time_row(std::int64_t time) {
    const std::time_t seconds = time;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C library counts years from 1900 and months from 0. Numbers are not padded, so a time
    // can read 9:4:7.
    const auto text = format("%d/%d/%d %d:%d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
    // Positions count from the bottom, so the row grows upwards and nothing already placed has to
    // move. A row 90 high gets its time at 110 and ends up 130 high.
    ui::add_label(this, text, 18, text_color, {item_width / 2, getSize().height + time_row_height / 2});
    setSize({item_width, getSize().height + time_row_height});
}

void ChatItem::on_btn_item() {
    // The command is posted before the request to hide the friend panel.
    NotificationCenter::instance().post(notification::do_task, m_action);
    NotificationCenter::instance().post(notification::friend_hide);
}

}  // namespace hall
