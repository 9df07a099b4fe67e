// The part of class_tools that talks to the host, and answers from the store where a request needs it.
#include <array>

#include "core/host/host.h"
#include "core/host/payment_channels.h"
#include "core/host/voice_encoder.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/audio/audio.h"
#include "engine/base/shared.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"

namespace hall {
namespace {

constexpr const char* wechat_scheme = "com.tencent.mm://";
constexpr int invitation_title = 1, chat_scene = 0;

// One receiver per kind of answer, not per request: a second request of the same kind takes over
// the place of the first, whose callback is then no longer called.
struct answer_receivers {
    std::array<class_tools::host_callback, answer_kind_count> by_kind;
};

class_tools::host_callback& receiver(answer_kind kind) {
    return shared<answer_receivers>().by_kind[static_cast<int>(kind)];
}

class_host& host_answering(answer_kind kind, class_tools::host_callback on_answer) {
    // The receiver is put in place before the caller can ask the host, so an answer finds it
    // however early it comes. It stays there after an answer, until the next request of its kind.
    receiver(kind) = std::move(on_answer);
    return get_host();
}

bool open_wechat() {
    class_tools::open_url(wechat_scheme);
    // The result of open_url is not passed on, so true says only that the attempt was made.
    return true;
}

}  // namespace

void class_tools::show_messagebox(const std::string& text, const std::string& title, int type, Callback<> on_ok,
                                  Callback<> on_cancel) {
    const auto on_answer = [on_ok = std::move(on_ok), on_cancel = std::move(on_cancel)](int code, const std::string&) {
        // Every code other than box_ok counts as a cancellation, including one that this code does
        // not know.
        code == host_answers::box_ok ? on_ok() : on_cancel();
    };
    host_answering(answer_kind::message_box, on_answer).show_messagebox(title, text, type);
}

std::string class_tools::get_package_name() { return get_host().get_package_name(); }
std::string class_tools::get_udid() { return get_host().get_device_id(); }
std::string class_tools::get_device_name() { return get_host().get_device_name(); }
std::string class_tools::get_phone_number() { return get_host().get_phone_number(); }
bool class_tools::get_wifi_status() { return get_host().get_wifi_status(); }
int class_tools::get_curr_battery() { return get_host().get_curr_battery(); }
bool class_tools::bool_install_plugin() { return get_host().get_install_plugin(); }
int class_tools::get_plugin_version() { return get_host().get_plugin_version(); }

bool class_tools::get_install_status(const std::string& package) {
    // An empty name is answered here with false, and the host is not asked.
    return !package.empty() && get_host().get_install_status(package);
}

bool class_tools::send_sms(const std::string& recipient, const std::string& text) {
    return get_host().send_sms(recipient, text);
}

// Hosts know these two by each other's name.
bool class_tools::open_url(const std::string& url) { return get_host().show_url(url); }
bool class_tools::show_url(const std::string& url) { return get_host().open_url(url); }

bool class_tools::run_url(const std::string& url, host_callback on_answer) {
    return host_answering(answer_kind::run_url, std::move(on_answer)).run_url(url);
}

bool class_tools::copy_to_pasteboard(const std::string& text) { return get_host().set_copy_string(text); }
std::string class_tools::read_from_pasteboard() { return get_host().get_copy_string(); }

void class_tools::delete_file(const std::string& path) {
    // An empty path never reaches the host, and a directory is passed without its trailing slash.
    if (!path.empty()) get_host().delete_file(without_trailing_slash(path));
}

void class_tools::delete_files_from_directory(const std::string& directory, const std::string& name) {
    if (!directory.empty() && !name.empty())
        get_host().delete_files_from_directory(without_trailing_slash(directory), name);
}

bool class_tools::channel_init(host_callback on_answer) {
    return host_answering(answer_kind::channel_init, std::move(on_answer)).channel_init();
}

bool class_tools::channel_login(host_callback on_token) {
    return host_answering(answer_kind::channel_login, std::move(on_token)).channel_login();
}

bool class_tools::channel_logout(host_callback on_answer) {
    return host_answering(answer_kind::channel_logout, std::move(on_answer)).channel_logout();
}

bool class_tools::channel_change_login() { return get_host().change_account_login(); }

bool class_tools::channel_wechat_login(host_callback on_code) {
    return host_answering(answer_kind::wechat_login, std::move(on_code)).wechat_login();
}

bool class_tools::umeng_init(int user_id, std::uint32_t mask) {
    std::string tags;
    // Each set bit becomes a tag of eight hexadecimal digits: a mask of 5 gives
    // "00000001,00000004", and a mask of 0 gives no tags. The loop ends when the bit is shifted
    // out of the 32-bit number and leaves 0.
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        if (mask & bit) tags += format("%s%08x", tags.empty() ? "" : ",", bit);
    }
    return get_host().umeng_init(std::to_string(user_id), tags);
}

bool class_tools::create_custom_image(int width, int height, host_callback on_path) {
    return host_answering(answer_kind::custom_image, std::move(on_path)).create_custom_image(width, height);
}

int class_tools::start_audio_record() { return get_host().start_audio_record(); }

// Turns the finished recording into an mp3 beside it and returns its path. An empty string stands
// for every failure: an unexpected file name, a recording that cannot be read, or a failed
// encoding or writing.
std::string class_tools::finish_audio_record(int flag) {
    const auto wav_path = get_host().finish_audio_record(flag);
    const auto mp3_path = string_replace_key(wav_path, "sound.wav", "sound.mp3");
    // Under any other name the message would overwrite its own recording.
    if (mp3_path == wav_path) return {};
    // Messages recorded under the same name share one mp3 path, so the sound loaded for the
    // previous one has to go, or it could be played in place of the new one.
    Audio::instance().unloadEffect(mp3_path);
    // Removed before the encoding, so that a failure does not leave the previous message under
    // this name.
    delete_file(mp3_path);

    const auto wav = read_whole_file(wav_path);
    const auto mp3 = wav ? encode_voice(*wav) : std::nullopt;
    return mp3 && write_whole_file(mp3_path, *mp3) ? mp3_path : "";
}

bool class_tools::share_wechat(const std::string& title, const std::string& description, const std::string& icon,
                               const std::string& link, int scene, host_callback on_answer, int /*tag*/) {
    // Without the module the player has to paste the text by hand: the description goes to the
    // pasteboard and WeChat is opened. on_answer is then never called, although the result is
    // true, and title, icon and link are not used.
    if (!get_share_global_data()->have_module_share_wechat()) {
        copy_to_pasteboard(description);
        return open_wechat();
    }
    return host_answering(answer_kind::wechat_share, std::move(on_answer))
        .share_wechat(title, description, icon, link, scene);
}

bool class_tools::share_wechat_image(const std::string& path, int scene, host_callback on_answer, int /*tag*/) {
    // The same way out as in share_wechat, but nothing is copied, so the picture does not travel
    // along.
    if (!get_share_global_data()->have_module_share_wechat()) return open_wechat();
    return host_answering(answer_kind::wechat_share, std::move(on_answer)).share_wechat_image(path, scene);
}

bool class_tools::share_wechat_private(const std::string& text, const std::string& code, host_callback on_answer) {
    auto* store = get_share_global_data();
    const auto icon = "icon/" + store->get_keyword() + ".png";
    // Others open the link, so it carries none of the player's secrets.
    const auto link = string_replace_key(
        store->make_url(store->private_share_url, class_global_data::url_fill::all_but_secrets), "{CODE}", code);
    // Goes through share_wechat and so shares its way out: without the module only the text
    // reaches the pasteboard, not the link with the code.
    return share_wechat(store->get_private_message_value(invitation_title), text, icon, link, chat_scene,
                        std::move(on_answer));
}

bool class_tools::get_persistence_account(std::string& account, std::string& password) {
    get_share_global_data()->get_local_accout(account, password);
    // True also when nothing is saved, so the caller has to look at the strings themselves.
    return true;
}

bool class_tools::set_persistence_account(const std::string& account, const std::string& password) {
    get_share_global_data()->set_local_accout(account, password);
    return true;
}

void class_tools::on_update() {
    // At most one answer of each kind is handed over per frame, in the order of the kinds and not
    // in that of arrival.
    for (int index = 0; index < answer_kind_count; ++index) {
        const auto kind = static_cast<answer_kind>(index);
        // Taken before the call, so that an answer arriving during it waits for the next frame.
        const auto answer = host_answers::take(kind);
        if (!answer) continue;
        if (kind == answer_kind::account_change) {
            // A change of account has no receiver of its own: it goes to the store, and the code
            // and text of the answer are not used.
            get_share_global_data()->channel_change_account("");
        } else {
            receiver(kind)(answer->code, answer->text);
        }
    }
    // Comes after the answers, so the callbacks of this frame have run before the payments are
    // settled.
    for (auto* payment : all_payments()) payment->settle_unattended();
}

}  // namespace hall
