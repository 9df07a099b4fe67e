#include "account/settings/ui_beta.h"

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/tools/tools.h"
#include "engine/render/texture.h"
#include "lobby/home/scene_room.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr Size panel_size{600, 465};
constexpr auto rule = "--------------------\n";

std::string art(const std::string& name) { return "common_new/beta/" + name + ".png"; }

void add_titled_button(Node* panel, const std::string& title, int font_size, Point position, ui::TapHandler handler) {
    auto* button = ui::add_plain_button(panel, art("btn_item_55"), position, std::move(handler), ui::Sound::none);
    ui::stretch(button, {138, 59});
    button->setTitleText(title);
    button->setTitleFontSize(static_cast<float>(font_size));
}

std::string line(const std::string& name, const std::string& value) { return name + "\t : " + value + "\n"; }
std::string line(const std::string& name, int value) { return line(name, std::to_string(value)); }

std::string describe_build() {
    const auto& store = *get_share_global_data();
    return line("PACKNAME", class_tools::get_package_name()) + line("ID", store.get_game_id()) +
           line("VER", store.get_version()) + line("MIN_VER", store.min_version) +
           line("CUR_VER", store.newest_version) + line("MAX_VER", store.checking_version) +
           line("Module", static_cast<int>(store.module_mask)) + line("Payment", static_cast<int>(store.pay_mask)) +
           line("KEY", store.get_keyword()) + line("CHANL", store.get_channel_id()) +
           line("PACKID", store.get_package_id()) + line("AREAID", store.get_area_id()) + rule +
           line("WECHAT", store.wechat_data.appid) + line("WECHAT", store.wechat_data.mchid) + rule;
}

std::string describe_addresses() {
    auto& store = *get_share_global_data();
    std::string address;
    int port = 0;
    store.get_lobby_address(address, port);
    const auto page = [](const std::string& name, const std::string& url) { return name + "\n" + url + "\n" + rule; };
    return line("SERIAL", store.get_client_serial()) + line("IP", address) + line("PORT", port) + rule +
           page("URL_UPDATE", store.get_update_address()) + page("URL_ASSESS", store.get_assess_address()) +
           page("URL_SHARE", store.get_share_address()) + page("URL_FEEDBACK", store.get_feedback_address());
}

std::string describe_games() {
    auto& store = *get_share_global_data();
    std::string text;
    for (const auto& group : store.game_items) {
        for (const int game : group.list) {
            struct_version_data newest;
            if (!store.get_newest_game_version(game, newest) || !newest.script) continue;
            text += format("game_id:  %d  json_version: %d  local_version: %d  \n", game, newest.version,
                           store.get_local_game_version(game));
        }
    }
    return text;
}

void on_btn_about() {
    class_tools::show_messagebox(describe_build() + describe_addresses() + describe_games(), "关于");
}

// A table that is open draws from the installed packages, so they are not taken from under it.
void on_btn_clean() {
    auto* store = get_share_global_data();
    if (const int scene = store->get_curr_scene(); scene == scene_id::game || scene == scene_id::playground)
        return UIHinting::ShowHinting("请离开游戏后再进行此操作...");
    class_tools::delete_file(class_tools::get_document_path() + "games/");
    for (const char* key : {"cache_size", "comment_version", "comment_award"}) store->set_config_int(key, 0);
    store->set_config_int("update_version", 1);
    UIHinting::ShowHinting("缓存已成功清除...");
}

std::string refusal_text(int code, const std::string& text) {
    constexpr int unknown_account = 3, wrong_password = 4, barred = 5;
    switch (code) {
        case logon_result::connection_failed: return format("网络异常，请重新尝试连接(%s)", text.c_str());
        case logon_result::version_too_old: return "必须升级后才能继续游戏";
        case unknown_account:
        case wrong_password: return "帐号密码错误，请尝试重新输入";
        case barred: return "该帐号拒绝登陆，请尝试用其他帐号登陆";
        default: return class_tools::gbk2utf(text);
    }
}

}  // namespace

void UIBeta::ShowBeta(bool show) {
    auto* panel = ui::instance<UIBeta>(999);
    if (!panel) return;
    ui::set_shown(panel, show);
    auto* store = get_share_global_data();
    const int override_version = store->get_config_int("beta_version");
    panel->m_version_box->setText(std::to_string(override_version != 0 ? override_version : store->get_version()));
}

bool UIBeta::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    ui::on_tap(this, this, &UIBeta::on_btn_close);
    ui::add_nine_slice(this, "common_new/mask.png", getSize(), {}, anchor::bottom_left);
    m_panel = ui::add_nine_slice(this, art("popup_back"), panel_size, getSize().centre() - panel_size.centre(),
                                 anchor::bottom_left);
    m_panel->setTouchEnabled(true);  // a tap on it is not a tap outside
    ui::add_image(m_panel, art("title_oper"), {panel_size.width / 2, panel_size.height - 40});
    ui::add_button(m_panel, art("btn_close"), {595, 460}, this, &UIBeta::on_btn_close);

    m_address_box = add_field("地址", 350);
    m_port_box = add_field("端口", 260);
    m_version_box = add_field("版本", 170);
    ui::add_button(m_panel, art("btn_item_57"), {500, 350}, &on_btn_clean);
    ui::add_button(m_panel, art("btn_item_1"), {500, 260}, &on_btn_about);
    add_titled_button(m_panel, "修改版本", 25, {500, 170}, {this, &UIBeta::on_btn_alter});

    const auto& settings = get_operator_settings();
    ui::add_button(m_panel, art("btn_item_26"), {90, 100}, this, &UIBeta::on_btn_logon);
    add_line_button("demo登录", 24, 230, Line::demo, settings.demo_host);
    add_line_button("测试登录", 25, 370, Line::test, settings.test_host);
    add_line_button("正式登录", 25, 510, Line::production, settings.login_hosts);
    return true;
}

UIEditBox* UIBeta::add_field(const std::string& caption, float y) {
    ui::add_label(m_panel, caption, 32, {255, 240, 106}, {54, y});
    ui::add_image(m_panel, "scene_logon/import.png", {260, y});
    auto* box = ui::add_edit_box(m_panel, "请输入" + caption, 32, {167, 167, 167}, {300, 40}, {104, y - 20});
    box->setInputMode(InputMode::single_line);
    return box;
}

void UIBeta::add_line_button(const std::string& title, int font_size, float x, Line line, const std::string& hosts) {
    add_titled_button(m_panel, title, font_size, {x, 100},
                      {this, [this, line, hosts] { on_replace_address(line, hosts, default_login_port); }});
}

void UIBeta::on_btn_logon() {
    const auto address = m_address_box->getText();
    const int port = class_tools::to_int(m_port_box->getText());
    if (address.empty() || port == 0) return UIHinting::ShowHinting("地址或者端口错误");
    on_replace_address(Line::custom, address, port);
}

void UIBeta::on_replace_address(Line line, const std::string& address, int port) {
    auto* store = get_share_global_data();
    m_address = address;
    m_port = port;
    store->set_config_int("logon_type_id", static_cast<int>(line));
    store_address();
    store->set_auto_logon(true);
    store->return_to_logon();
}

// Another line may serve other pictures under the same names.
void UIBeta::store_address() const {
    get_share_global_data()->set_lobby_address(m_address, m_port);
    TextureCache::instance().removeUnused();
}

void UIBeta::on_btn_alter() {
    get_share_global_data()->set_config_value("beta_version", m_version_box->getText());
    UIHinting::ShowHinting("修改成功");
}

void UIBeta::on_btn_close() { ui::set_shown(this, false); }

void UIBeta::on_logon_result(int code, const std::string& text) {
    UILoading::ShowLoading(false);
    if (code != logon_result::accepted) return UIHinting::ShowHinting(refusal_text(code, text));
    store_address();
    Director::instance().replaceScene(scene_room::create());
}

}  // namespace hall
