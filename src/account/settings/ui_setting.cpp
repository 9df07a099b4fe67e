#include "account/settings/ui_setting.h"

#include "account/log_out.h"
#include "account/settings/ui_beta.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/kit/pages.h"
#include "ui/panel.h"
#include "ui/widgets/ui_custom_image.h"

namespace hall {

namespace {

constexpr Size frame_size{769, 424};
constexpr float inner_width = 745, side_column_x = inner_width / 3 + 10, header_y = 150;
constexpr float sound_row_x = -inner_width / 3 - 90, game_row_x = -120;
constexpr Color brown{136, 102, 74};

std::string art(const std::string& name) { return "common_new/ui_setting/" + name + ".png"; }

void store_music(bool on) {
    get_share_global_data()->set_music_volume(on ? 1 : 0);
    get_share_global_data()->save();
}

void store_effects(bool on) {
    get_share_global_data()->set_effects_volume(on ? 1 : 0);
    get_share_global_data()->save();
}

void on_btn_serverterms() { class_tools::open_url(get_share_global_data()->get_serverterms_address()); }

void on_btn_custmer() { open_customer_service(); }

void on_btn_update() {
    const auto* store = get_share_global_data();
    if (store->is_newest_version()) return UIHinting::ShowHinting("当前版本为最新版本，无需更新");
    open_update_page();
}

}  // namespace

UISetting* UISetting::Instance() { return ui::instance<UISetting>(); }

void UISetting::ShowSetting(bool show) {
    auto* popup = Instance();
    if (!popup || !show) return;
    popup->show_cache_size();
    popup->openPopups(true);
}

bool UISetting::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui(art("setting_back"));
    SetSizeP(frame_size);
    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_setting.png");
    for (const float x : {-138.0f, 138.0f}) ui::add_image(frame, art("setting_line"), {x, 35});
    add_sound_column();
    add_game_column();
    add_account_column();
    add_bottom_row();

    m_tip = ui::add_nine_slice(frame, art("setting_tips"), {420, 120});
    m_tip_text = ui::add_label(m_tip, "", 18, {173, 106, 52}, {-190, 40}, {0, 1});
    hide_tip();
    ui::on_tap(this, this, &UISetting::hide_tip, ui::Sound::none);
    setTouchEnabled(false);
    return true;
}

void UISetting::add_sound_column() {
    const auto* store = get_share_global_data();
    ui::add_image(GetPopupGui(), art("music_label"), {-side_column_x, header_y});
    const auto add_row = [this](const char* picture, float y, bool on, void (*keep)(bool)) {
        auto* row = ui::add_image(GetPopupGui(), art(picture), {sound_row_x, y}, anchor::left);
        add_switch(row, {70, 0}, on, keep);
        return row;
    };
    add_row("music_sound", 90, store->get_music_volume() != 0, store_music);
    add_row("musci_effect", 10, store->get_effects_volume() != 0, store_effects);
    add_row("shake", -70, store->get_bool_shake(), [](bool on) {
        get_share_global_data()->set_bool_shake(on);
    })->setVisible(!store->is_checking_version());
}

void UISetting::add_game_column() {
    auto* store = get_share_global_data();
    ui::add_image(GetPopupGui(), art("game_label"), {0, header_y});

    auto* voice =
        add_explained_row("hide_talk", 98, "说明\n开启—WIFI自动播放语音消息\n关闭—WIFI、移动网络都不会自动播放");
    add_switch(voice, {130, -9}, store->get_bool_hide_talk(),
               [](bool on) { get_share_global_data()->set_bool_hide_talk(on); });
    auto* heads = add_explained_row(
        "down_head", 18, "说明\n开启—WIFI、移动网络都会缓存下载自定义头像\n关闭—仅在WIFI网络缓存下载自定义头像");
    add_switch(heads, {130, -9}, store->get_bool_down_head(),
               [](bool on) { get_share_global_data()->set_bool_down_head(on); });

    auto* cache = ui::add_image(GetPopupGui(), art("cache_label"), {game_row_x, -70}, anchor::left);
    m_cache_size = ui::add_label(cache, "(0KB)", 22, brown, {50, 0}, anchor::left);
    auto* clear = add_action(cache, "clear_cache", {}, {this, &UISetting::on_btn_cache});
    clear->setPosition({110 + clear->getSize().width / 2, -3});
}

void UISetting::add_account_column() {
    const auto* store = get_share_global_data();
    const auto& user = store->user_data;
    auto* frame = GetPopupGui();
    ui::add_image(frame, art("account_label"), {side_column_x, header_y});

    auto* head = ui::add(frame, UICustomImage::create(), {side_column_x, 70});
    head->set_head(80, 80, user.user_id, user.face_id, user.face_sex);
    ui::observe(head, notification::update_self_data, &UICustomImage::updata_head);
    // The head scales itself, so these are not its children.
    auto* border = ui::add_image(frame, art("head_frame"), head->getPosition());
    ui::add_label(border, "", 22, brown, {0, -60})
        ->setTextEx(class_tools::gbk2utf(user.accounts), 210, text_fit::cut_middle);
    add_action(frame, "btn_change_account", {side_column_x, -50}, &log_out::on_btn_relogon)
        ->setVisible(store->get_curr_scene() == scene_id::lobby);
}

void UISetting::add_bottom_row() {
    auto* store = get_share_global_data();
    std::vector<std::pair<const char*, Callback<>>> buttons;
    if (!store->get_serverterms_address().empty()) buttons.emplace_back("btn_server", &on_btn_serverterms);
    if (store->have_module_customer()) buttons.emplace_back("btn_custmer", &on_btn_custmer);
    buttons.emplace_back("btn_about", Callback<>{this, &UISetting::on_btn_about});
    if (store->have_module_update()) buttons.emplace_back("btn_update", &on_btn_update);

    // The row is centred on the frame, whatever the number of buttons in it.
    const auto count = static_cast<float>(buttons.size());
    const float step = (inner_width - 20) / count;
    float x = -step * (count - 1) / 2;
    for (const auto& [picture, action] : buttons) {
        add_action(GetPopupGui(), picture, {x, 60 - frame_size.height / 2}, action);
        x += step;
    }
}

// A switch is bright while it is on. It clicks after the change, so that switching the effects off is silent.
void UISetting::add_switch(Node* row, Point position, bool on, void (*store)(bool on)) {
    const auto flip = [this, store](Widget* button) {
        button->setBright(!button->isBright());
        store(button->isBright());
        ui::play_click();
        hide_tip();
    };
    auto* button = ui::add_plain_button(row, art("switch_on"), position, this, flip, ui::Sound::none);
    button->loadTextures(art("switch_on"), art("switch_on"), art("switch_off"));
    button->setAnchorPoint(anchor::left);
    button->setBright(on);
}

Widget* UISetting::add_explained_row(const std::string& picture, float y, const char* explanation) {
    auto* row = ui::add(GetPopupGui(), Button::create(art(picture)), {game_row_x, y}, anchor::left);
    row->setTouchListener({this, [this, explanation](Widget* pressed, TouchEvent event) {
                               if (event == TouchEvent::began) explain(pressed, explanation);
                           }});
    return row;
}

Widget* UISetting::add_action(Node* parent, const std::string& picture, Point position, const Callback<>& action) {
    return ui::add_button(parent, art(picture), position, this, [this, action] {
        hide_tip();
        action();
    });
}

void UISetting::explain(const Widget* row, const char* explanation) {
    m_tip->setPosition(row->getPosition() + Point{visible_size().width >= 960 ? -130.0f : -90.0f, 70});
    m_tip->setVisible(true);
    m_tip_text->setText(explanation);
}

void UISetting::show_cache_size() {
    const int kilobytes = get_share_global_data()->get_config_int("cache_size");
    m_cache_size->setText(static_cast<unsigned>(kilobytes) <= 1024 ? format("(%dKB)", kilobytes)
                                                                   : format("(%.01fMB)", kilobytes / 1024.0));
}

void UISetting::on_btn_cache() {
    auto* store = get_share_global_data();
    if (store->get_curr_scene() == scene_id::game) return UIHinting::ShowHinting("请离开游戏后再进行此操作...");

    const auto cache = class_tools::get_cache_path();
    for (const auto& folder :
         {class_tools::get_document_path() + "head", cache + "download", cache + "temp", cache + "save_pic"}) {
        class_tools::delete_file(folder);
        class_tools::create_directory(folder);
    }
    store->set_config_int("cache_size", 0);
    show_cache_size();
    UIHinting::ShowHinting("缓存已成功清除...");
}

void UISetting::on_btn_about() {
    const auto* store = get_share_global_data();
    if (store->is_checking_version()) return class_tools::show_messagebox("Morvane 荣誉出品\n", "关于");
    if (!store->is_user_beta()) return class_tools::show_messagebox(format("版本:v%d\n", store->get_version()), "关于");
    UIBeta::ShowBeta(true);
    setVisible(false);
}

void UISetting::on_btn_close() {
    ui::play_click();
    if (closePopups(false)) hide_tip();
}

}  // namespace hall
