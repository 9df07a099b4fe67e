#include "social/share/wechat_share.h"

#include "core/store/global_data.h"
#include "core/update/game_download.h"
#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "ui/popups/ui_hinting.h"

namespace hall::wechat_share {

namespace {

constexpr auto not_started = "微信分享接口调用失败，请重试...";

std::string with_game_id(const std::string& pattern) {
    return class_tools::string_replace_key_with_integer(pattern, "{GAMEID}", get_share_global_data()->get_game_id());
}

std::string picture_address(int share_type) {
    auto* store = get_share_global_data();
    const auto page =
        class_tools::string_replace_key_with_integer(store->make_url(store->share_url), "{SHARETYPE}", share_type);
    const auto link = store->make_url(store->get_share_address());
    return class_tools::string_replace_key(page, "{SHAREVALUE}", class_tools::url_encode(link));
}

}  // namespace

std::string any_of(const std::vector<std::string>& texts, const std::string& otherwise) {
    return texts.empty() ? otherwise : texts[random_below(static_cast<int>(texts.size()))];
}

std::string daily_text(int message_id) {
    const auto* store = get_share_global_data();
    return any_of(store->wechat_daily_texts, store->get_private_message_value(message_id));
}

bool share_link(const std::string& title, const std::string& description, int scene,
                class_tools::host_callback on_answer) {
    const auto* store = get_share_global_data();
    return class_tools::share_wechat(title, description, "icon/" + store->get_keyword() + ".png",
                                     store->get_share_address(), scene, std::move(on_answer));
}

bool share_text(const std::string& text, int scene, class_tools::host_callback on_answer) {
    const bool started = share_link(text, text, scene, std::move(on_answer));
    if (!started) UIHinting::ShowHinting(not_started);
    return started;
}

void share_picture(const cached_picture& picture, int scene, const class_tools::host_callback& on_answer) {
    const auto path = class_tools::get_document_path() + "share_wechat/" + with_game_id(picture.file);
    const auto key = with_game_id(picture.version_key);
    if (class_tools::file_exist(path)) {
        if (get_share_global_data()->get_config_int(key) >= picture.version) {
            if (!class_tools::share_wechat_image(path, scene, on_answer)) UIHinting::ShowHinting(not_started);
            return;
        }
        class_tools::delete_file(path);
    }

    const auto on_update_return = [=, version = picture.version](int code, const struct_download_unit&) {
        if (code != download_code::ok) {
            UIHinting::ShowHinting("分享失败(-2)");
        } else if (!class_tools::file_exist(path)) {
            UIHinting::ShowHinting("分享失败(-1)");
        } else if (class_tools::share_wechat_image(path, scene, on_answer)) {
            get_share_global_data()->set_config_int(key, version);
        } else {
            UIHinting::ShowHinting("微信分享接口调用失败，请重试....");
        }
    };
    get_share_game_download()->download_to_file({"share", picture_address(picture.share_type), path}, on_update_return);
}

void hint_not_shared(int code) { UIHinting::ShowHinting(format("分享未成功(%d)", code)); }

}  // namespace hall::wechat_share
