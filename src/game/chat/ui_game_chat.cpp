/*
 * Builds the in-game chat page and sends to the table what the player picks, types or says.
 * Phrases and emotions go straight to send_to_table, and typed text has its length checked first.
 * Speech is recorded, uploaded and then announced to the table as a text message that stands for
 * the file. m_recording_since tells whether a recording is running: start_recording sets it,
 * stop_recording clears it, and the talk button, the timer and onExit look at it so that one
 * recording is not ended twice.
 */
#include "game/chat/ui_game_chat.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/io/file_utils.h"
#include "game/chat/chat_bar.h"
#include "game/chat/talking_hint.h"
#include "game/chat/voice_message.h"
#include "game/frame/game_frame.h"
#include "social/bugle/ui_bugle_send_ex.h"
#include "ui/panel.h"
#include "ui/widgets/emotions.h"

namespace hall {

namespace {

constexpr int longest_recording = 20;
constexpr Size list_size{342, 338};
constexpr auto recording_failed = "录音失败";

bool in_game() { return get_share_global_data()->get_curr_scene() == scene_id::game; }

// The player is told when it does not go out, since the popup is already closing.
bool send_to_table(const std::string& text) {
    // The page works in UTF-8 and the frame is given GBK. Without a frame the answer is false and
    // no hint appears; the hint is for a frame that refuses the line.
    auto* frame = get_share_global_data()->get_game_frame();
    if (!frame) return false;
    if (frame->send_user_chat(class_tools::utf2gbk(text))) return true;
    UIHinting::ShowHinting("网络异常，消息未能发出，请重试");
    return false;
}

// A phrase or an emotion takes the popup away at once.
void on_btn_common_item(const std::string& text) {
    send_to_table(text);
    UIBugleSendEx::ShowBugleSend(false, false);
}

void on_btn_emotion_item(int number) { on_btn_common_item(emotion::to_text(number)); }

ImageView* add_panel(Node* page, float x, float width) {
    return ui::add_nine_slice(page, chat_picture("chat_back"), {width, 364}, {x, 84}, anchor::bottom_left);
}

// It sticks out from behind the panel's top edge.
Widget* add_tab(Node* panel, const std::string& caption, float x, ui::TapHandler handler = {}) {
    // The panel is 364 high and the tab starts at 349, so its lowest 15 units are covered by the
    // panel.
    auto* tab = ui::add_plain_button(panel, chat_picture("btn_touch0"), {x, 349}, std::move(handler));
    tab->loadTextures(chat_picture("btn_touch0"), chat_picture("btn_touch1"), chat_picture("btn_touch1"));
    tab->setAnchorPoint(anchor::bottom_left);
    tab->setZOrder(-10);
    ui::add_image(tab, chat_picture(caption), tab->getSize().centre());
    return tab;
}

}  // namespace

void UIGameChat::ShowGameChat() { UIBugleSendEx::ShowGameChat(); }

void UIGameChat::InitGameChat(const std::vector<std::string>& phrases) {
    if (in_game()) UIBugleSendEx::InitGameChat(phrases);
}

void UIGameChat::InitGameChatStyle(const std::string& /*style*/) {
    if (in_game()) ui::instance<UIGameChat>();
}

bool UIGameChat::init() {
    if (!Layout::init()) return false;
    add_emotion_panel();
    add_phrase_panel();
    add_talk_button();
    m_edit_box =
        add_chat_bar(this, 127, "按住左侧发送语音或输入文字", {this, &UIGameChat::on_btn_send}, ui::Sound::none);
    m_hint = ui::add(this, make<talking_hint>(), {410, 270});

    show_game_common_chat(true);
    show_game_chat(false);
    // The timer runs as long as the page does, and on_update returns at once when nothing is being
    // recorded.
    schedule("update", 0.1f, {this, &UIGameChat::on_update});
    return true;
}

void UIGameChat::onExit() {
    // Leaving in mid-recording ends the recorder and restores the volumes. The sound is not sent.
    if (m_recording_since) stop_recording();
    Layout::onExit();
}

void UIGameChat::add_emotion_panel() {
    constexpr Size size{432, 342};
    // Four cells of 108 fill the width of 432, and the first centre is half a cell in. The 26
    // emotions need 7 rows.
    constexpr ui::Grid grid{.columns = 4, .cell = {108, 85}, .first = {54, 42.5}};
    auto* panel = add_panel(this, 20, size.width);
    ui::set_enabled(add_tab(panel, "chat_emotion", -1), false);

    auto* view = ui::add_scroll_view(panel, size, {-3, 16});
    const float top = grid.height(chat_emotion_count);
    view->setInnerContainerSize({size.width, top});
    emotion::add_picker(view, grid, top, 1.4f, &on_btn_emotion_item, chat_emotion_count);
    // Draws a line under each row but the last: `first` runs 4, 8, up to 24, which makes 6 lines
    // for 7 rows. `first - 1` is the last emotion of the row above, and the line starts 40.5 below
    // its centre, just inside the half cell of 42.5.
    for (int first = grid.columns; first < chat_emotion_count; first += grid.columns) {
        const Point position{size.width / 2 + 2, grid.position(first - 1, top).y - 40.5f};
        ui::add_nine_slice(view, chat_picture("line"), {size.width - 6, 2}, position, anchor::bottom);
    }
    view->jumpToTop();
}

void UIGameChat::add_phrase_panel() {
    auto* panel = add_panel(this, 455, list_size.width);
    m_phrases_tab = add_tab(panel, "chat_useful", -1, {this, &UIGameChat::on_btn_return_common});
    m_history_tab =
        add_tab(panel, "chat_record", m_phrases_tab->getSize().width, {this, &UIGameChat::on_btn_chat_record});
    m_phrase_list = ui::add_scroll_view(panel, list_size, {0, 16});
    m_history = ui::add(panel, make<chat_history>(), {0, 16});
    m_history->setSize(list_size);
}

void UIGameChat::add_talk_button() {
    auto* button = ui::add_button(this, chat_picture("btn_chat_talk"), {});
    button->setPosition({button->getSize().width / 2 + 15, 50});
    // Hold-to-talk needs the start of the touch as well as its end, so the button reports touch
    // events here instead of using a tap handler.
    button->setTouchListener({this, &UIGameChat::on_btn_talk});
}

void UIGameChat::show_game_chat(bool show) { ui::set_shown(this, show); }

void UIGameChat::show_game_common_chat(bool phrases) {
    m_phrase_list->setVisible(phrases);
    m_history->setVisible(!phrases);
    // The tab of the list on show is the disabled one.
    ui::set_enabled(m_phrases_tab, !phrases);
    ui::set_enabled(m_history_tab, phrases);
}

void UIGameChat::on_btn_return_common() { show_game_common_chat(true); }

void UIGameChat::on_btn_chat_record() { show_game_common_chat(false); }

void UIGameChat::init_game_chat(const std::vector<std::string>& phrases) {
    if (!in_game()) return;
    // Phrases add up over several calls, so all rows are placed anew, not just the new ones. Rows
    // are placed by their centres: heights 40 and 60 in a container 100 high give centres at 80
    // and 30.
    for (const auto& phrase : phrases) m_phrase_rows.push_back(add_phrase_row(phrase));

    float height = 0;
    for (const auto* row : m_phrase_rows) height += row->getSize().height;
    m_phrase_list->setInnerContainerSize({list_size.width, height});
    float top = m_phrase_list->getInnerContainerSize().height;
    for (auto* row : m_phrase_rows) {
        row->setPosition({list_size.width / 2, top - row->getSize().height / 2});
        top -= row->getSize().height;
    }
    m_phrase_list->jumpToTop();
}

Node* UIGameChat::add_phrase_row(const std::string& phrase) {
    auto* row = ui::add_plain_button(
        m_phrase_list, "common_new/no_color.png", {}, [phrase] { on_btn_common_item(phrase); }, ui::Sound::none);
    auto* label = ui::add_text_area(row, phrase, 26, chat_text_color, {315, 0}, {-160, 0}, anchor::left,
                                    HorizontalAlignment::left, VerticalAlignment::top);
    // Leaves 2 for the dividing line and makes a row at least 40 high: a label of 28 gives 40, one
    // of 62 gives 64.
    const float height = std::max(label->getSize().height + 2, 40.f);
    ui::stretch(row, {340, height});
    ui::add_nine_slice(row, chat_picture("line"), {330, 2}, {0, -height / 2});
    return row;
}

void UIGameChat::on_btn_send() {
    const auto text = m_edit_box->getText();
    if (text.empty()) return;
    // The limit is counted in GBK bytes, the form that is sent. A Chinese character takes two
    // bytes there and usually three in UTF-8, so measuring the typed text itself would refuse it
    // too early.
    if (class_tools::utf2gbk(text).size() > class_game_frame::longest_chat) {
        return UIHinting::ShowHinting("你发送的消息过长");
    }
    // What could not be sent stays, to be sent again.
    if (!send_to_table(text)) return;
    m_edit_box->setText("");
    UIBugleSendEx::ShowBugleSend(false);
}

void UIGameChat::on_btn_talk(Widget*, TouchEvent event) {
    if (event == TouchEvent::began) return start_recording();
    // Ended and cancelled both send, so sliding off the button before letting go does not discard
    // the recording. If the time limit has already sent it, m_recording_since is empty and the
    // release does nothing.
    if (event != TouchEvent::moved && m_recording_since) send_recording();
}

void UIGameChat::on_update() {
    if (!m_recording_since) return;
    // At 20 seconds the recording is sent even though the finger is still down.
    if (seconds_recorded() < longest_recording) return m_hint->show_seconds(seconds_recorded());
    send_recording();
    UIHinting::ShowHinting("说话时间最多20秒");
}

// Needs a running recording, since it reads m_recording_since unchecked. The start is kept in
// whole seconds, so a press from 10.1 to 10.9 counts as 0 and one from 10.9 to 11.1 as 1.
int UIGameChat::seconds_recorded() const { return static_cast<int>(epoch_seconds() - *m_recording_since); }

void UIGameChat::start_recording() {
    // Game sound would otherwise reach the microphone. stop_recording puts both volumes back from
    // the stored settings, so each start needs its stop.
    Audio::instance().setMusicVolume(0);
    Audio::instance().setEffectsVolume(0);
    m_hint->show_recording();
    m_recording_since = epoch_seconds();
    class_tools::start_audio_record();
}

// Answers the MP3 file.
std::string UIGameChat::stop_recording() {
    Audio::instance().setMusicVolume(get_share_global_data()->get_music_volume());
    Audio::instance().setEffectsVolume(get_share_global_data()->get_effects_volume());
    m_hint->hide();
    m_recording_since.reset();
    return class_tools::finish_audio_record();
}

void UIGameChat::send_recording() {
    // Has to be read before stop_recording clears the start time.
    const int seconds = seconds_recorded();
    // Stopping comes before the checks, so each failure below finds the volumes restored, and its
    // message is not wiped by the hide() in there.
    const auto path = stop_recording();
    if (path.empty() || !class_tools::file_exist(path)) return m_hint->show_failure(recording_failed);
    if (seconds <= 0) return m_hint->show_failure("说话时间过短");
    const auto sound = read_whole_file(path).value_or("");
    const auto md5 = class_tools::file_md5(path);
    if (sound.empty() || md5 == "null") return m_hint->show_failure(recording_failed);

    const auto voice = voice_message::of_recording(md5, seconds);
    // The callback keeps its own copy of the voice, because it runs after this function has
    // returned. The table hears of the message after the upload, when there is a file to fetch.
    WebCall(voice.address(url_id::upload)).put(sound).send_raw(this, [this, voice](const HttpResponse& response) {
        on_upload_talking(response, voice.to_text());
    });
    // The popup is told to close without waiting for the upload, so upload errors appear as hints
    // and not on the plate.
    UIBugleSendEx::ShowBugleSend(false);
}

void UIGameChat::on_upload_talking(const HttpResponse& response, const std::string& message) {
    if (!response.answered()) return UIHinting::ShowHinting("发送语音失败(1)...");
    if (!response.succeeded) return UIHinting::ShowHinting("发送语音失败(2)...");
    if (response.status != 200) return UIHinting::ShowHinting("发送语音失败(3)...");
    // The answer may come after the page has left the stage, and then the message is not sent.
    if (!hasLeftStage()) send_to_table(message);
}

}  // namespace hall
