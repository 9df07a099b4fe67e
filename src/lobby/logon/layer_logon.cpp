#include "lobby/logon/layer_logon.h"

#include "account/guide/global_thread.h"
#include "account/settings/ui_beta.h"
#include "core/store/global_data.h"
#include "core/tools/split.h"
#include "core/tools/tools.h"
#include "core/update/game_update.h"
#include "engine/animation/armature.h"
#include "engine/render/texture.h"
#include "game/room/client_pump.h"
#include "lobby/home/scene_room.h"
#include "lobby/logon/entry_service.h"
#include "lobby/logon/logon_choices.h"
#include "lobby/logon/logon_progress.h"
#include "lobby/logon/operator_gesture.h"
#include "lobby/logon/ui_logon.h"
#include "lobby/logon/ui_phone_login.h"
#include "ui/kit/pages.h"
#include "ui/panel.h"
#include "ui/popups/ui_layer_enter.h"

namespace hall {
namespace {

using stage = logon_progress::stage;

// The login server's refusals. The last three bring a message for the player.
namespace refusal {
constexpr int unknown_account = 3, wrong_password = 4, explained = 5, try_again = 6, ask_service = 10;
}

// The one distribution that asks WeChat again at every start.
constexpr int wechat_area = 1, wechat_channel = 22;

// While this timer runs, the channel's own login is taken to be under way.
constexpr auto channel_lock = "channel_lock";
constexpr float channel_lock_seconds = 30;

struct saved_account {
    saved_account() { class_tools::get_persistence_account(account, password); }
    bool complete() const { return !account.empty() && !password.empty(); }

    std::string account, password;
};

}  // namespace

bool layer_logon::init() {
    if (!Layout::init()) return false;
    get_share_global_data()->set_curr_scene(scene_id::logon);
    get_share_global_thread();  // guide actions are heard from here on
    ui::observe(this, notification::logon_data, &layer_logon::on_do_login);
    class_tools::reset_script_engine();

    setSize(visible_size());
    add_scenery();
    m_progress = ui::add(this, logon_progress::create());
    m_progress->set_loading_percent(30, stage::connecting);
    m_choices = ui::add(this, logon_choices::create({.wechat = {this, &layer_logon::on_btn_wechat_login},
                                                     .phone = {this, &layer_logon::on_btn_phone_login},
                                                     .account = {this, &layer_logon::on_btn_account},
                                                     .channel = {this, &layer_logon::on_btn_channel_login},
                                                     .guest = {this, &layer_logon::on_btn_register}}));
    // Above the dialogs: on a dead server line the error never goes away, and the panel is the way back.
    ui::main_layer()->addChild(operator_gesture::create([] { UIBeta::ShowBeta(true); }), 998);
    return true;
}

void layer_logon::add_scenery() {
    auto* store = get_share_global_data();
    const auto [width, height] = getSize();
    ui::add_image(this, "scene_logon_new/login_bg.jpg", getSize().centre())->setSize(getSize());

    auto* figure = ui::add(this, Armature::create("scene_logon/skeleton.json"), {width / 2 + 15, -110}, {0.5f, 0});
    figure->setScale(1.75f);
    figure->play("stand", Armature::Repeat::forever);

    const auto version = store->make_url("版本信息：NO.{AREAID}{CHANNELID} V{VERSION}");
    ui::add_image(this, "scene_logon_new/logo1.png", {20, height - 65}, anchor::left);
    ui::add_image(this, format("banhao_image/game_%d.png", store->get_kind_id()), {width - 40, height}, {1, 1});
    ui::add_label(this, version, 15, {85, 93, 143}, {5, 10}, anchor::left);
    ui::add_image(this, "scene_logon_new/game_hint_2.png", {width / 2, 12});
}

void layer_logon::onEnterTransitionDidFinish() {
    Layout::onEnterTransitionDidFinish();
    schedulePump("update", 0.01f, {this, &layer_logon::on_update});
    start_logon();
}

// Without its database the logon would go on without the saved account, the server address and the settings.
void layer_logon::start_logon() {
    if (const auto problem = get_share_global_data()->get_database_problem(); problem != database_problem::none) {
        const auto leave = [] { Director::instance().end(); };
        return ask({.text = problem == database_problem::other_hall
                                ? "另一个大厅正在使用同一个数据文件夹，请先关闭它再重试"
                                : "本地数据库被其他程序占用，请稍后重试",
                    .with_cancel = true,
                    .ok_text = "重试",
                    .cancel_text = "退出",
                    .on_ok = {this, &layer_logon::on_btn_database_retry},
                    .on_cancel = leave});
    }
    // A banner, since the one question box may be needed at once: the new database has no server address yet.
    if (get_share_global_data()->take_replacement_notice())
        UIHinting::ShowHinting("本地数据已损坏，已重新建立，请重新登录");
    // A server line that was chosen in the operator panel is not to be overwritten.
    if (get_share_global_data()->get_config_int("logon_type_id") == 0) request_sql();
    scheduleOnce("connect", 0.1f, {this, [this] { log_on(logon_mode::entry); }});
}

void layer_logon::on_btn_database_retry() {
    m_open_question.reset();
    get_share_global_data()->init();
    start_logon();
}

void layer_logon::onExit() {
    get_share_game_lobby()->withdraw_callback(this);
    Layout::onExit();
}

void layer_logon::on_update(float seconds) {
    get_share_game_lobby()->update();
    update_common_clients(seconds);
}

void layer_logon::show_choices() {
    m_progress->setVisible(false);
    m_choices->on_play_node_action();
}

void layer_logon::on_btn_wechat_login() {
    if (!m_choices->check_terms()) return;
    ui::play_click();
    log_on(logon_mode::wechat);
}

void layer_logon::on_btn_phone_login() {
    if (!m_choices->check_terms()) return;
    ui::play_click();
    UIPhoneLogin::ShowPhoneLogin(true, UIPhoneLogin::type_logon);
}

void layer_logon::on_btn_account() {
    ui::play_click();
    if (!m_choices->check_terms()) return;
    if (auto* popup = UILogon::Instance()) popup->set_callback({this, &layer_logon::on_callback_login});
    UILogon::ShowLogon(true);
}

void layer_logon::on_btn_channel_login() {
    if (isScheduled(channel_lock)) return UIHinting::ShowHinting("游戏正在登录中，请耐心等待...");
    scheduleOnce(channel_lock, channel_lock_seconds, [] {});
    if (!m_choices->check_terms()) return;
    ui::play_click();
    log_on(logon_mode::channel);
}

void layer_logon::on_btn_register() {
    ui::play_click();
    if (m_choices->check_terms()) log_on(logon_mode::guest);
}

void layer_logon::on_callback_login() {
    const auto* popup = ui::find_instance<UILogon>();
    if (!popup) return;
    m_entered_account = popup->get_account();
    m_entered_password = popup->get_password();
    ui::play_click();
    log_on(logon_mode::account);
}

// "verb:first|second"
void layer_logon::on_do_login(const Notification& request) {
    const auto [verb, arguments] = split_at(request.text, ':');
    const auto [first, second] = split_at(arguments, '|');
    if (second.empty()) return;
    if (verb == "do_phone_login") {
        m_entered_phone = first;
        m_entered_code = second;
        log_on(logon_mode::phone);
    } else if (verb == "do_account_login") {
        m_entered_account = first;
        m_entered_password = second;
        log_on(logon_mode::account);
    }
}

// One row for each way of logging on: how it starts, how a lost connection repeats it, and where a refusal leads back
// to. A host login asks the host again after a refusal.
struct layer_logon::logon_steps {
    void (layer_logon::*start)();
    void (layer_logon::*relink)();
    void (layer_logon::*reopen)();
    bool through_host = false;
};

const layer_logon::logon_steps& layer_logon::steps(logon_mode mode) {
    using L = layer_logon;
    static constexpr logon_steps table[] = {
        /* account */ {&L::send_account_logon, &L::send_account_logon, &L::reopen_account},
        /* saved_account */ {&L::send_saved_account_at_start, &L::send_saved_account, &L::show_choices},
        /* guest */ {&L::send_register, &L::send_register, &L::show_choices},
        /* channel */ {&L::enter_channel_login, &L::enter_lobby_by_other, &L::show_choices, true},
        /* wechat */ {&L::start_wechat_login, &L::enter_lobby_by_wechat, &L::show_choices, true},
        /* phone */ {&L::send_phone_logon, &L::stay, &L::reopen_phone},
        /* entry */ {&L::send_version_request, &L::send_version_request, &L::send_version_request},
    };
    static_assert(std::size(table) == static_cast<std::size_t>(logon_mode::entry) + 1);
    return table[static_cast<std::size_t>(mode)];
}

// The only place that changes what a retry repeats.
void layer_logon::log_on(logon_mode mode) {
    m_logon_mode = mode;
    (this->*steps(mode).start)();
}

// The address is read anew for each request, since the entry service may have changed it.
class_game_lobby& layer_logon::login_client() {
    const auto server = get_login_server();
    get_share_game_lobby()->init_game_lobby(server.addresses, server.port, this);
    return *get_share_game_lobby();
}

void layer_logon::send_version_request() {
    if (saved_account().complete()) {
        m_progress->set_loading_percent(50, stage::configuring, 50);
    } else {
        m_progress->set_loading_percent(100, stage::configuring);
    }
    login_client().send_lobby_by_files();
}

bool layer_logon::log_on_automatically() {
    auto* store = get_share_global_data();
    if (!store->get_auto_logon() || !saved_account().complete()) return false;

    const bool asks_wechat = store->get_area_id() == wechat_area && store->get_channel_id() == wechat_channel;
    if (asks_wechat && store->check_have_wechat_login() && store->get_auth_kind() == auth_kind::wechat) {
        log_on(logon_mode::wechat);
    } else if (store->check_have_channel_login() && store->get_auth_kind() == auth_kind::channel) {
        log_on(logon_mode::channel);
    } else {
        log_on(logon_mode::saved_account);
    }
    return true;
}

void layer_logon::send_account_logon() {
    if (m_entered_account.empty() || m_entered_password.empty()) return UIHinting::ShowHinting("帐号或密码不能为空");
    user_begin_login();
    login_client().enter_lobby_by_logon(m_entered_account, m_entered_password);
}

void layer_logon::send_saved_account_at_start() {
    const saved_account saved;
    user_begin_login();
    login_client().enter_lobby_by_local(saved.account, saved.password);
}

void layer_logon::send_saved_account() {
    const saved_account saved;
    user_begin_login();
    login_client().enter_lobby_by_logon(saved.account, saved.password);
}

void layer_logon::send_register() {
    // The login client then asks for the device's guest, which need not be the saved account.
    const saved_account saved;
    m_lobby_hint = !saved.account.empty() && saved.password.empty() ? "本机保存的密码无法读取，已改用游客登录" : "";
    user_begin_login();
    login_client().enter_lobby_by_register();
}

void layer_logon::enter_lobby_by_other() {
    const saved_account saved;
    user_begin_login();
    login_client().enter_lobby_by_channel(m_channel_token, saved.account, saved.password);
}

void layer_logon::enter_lobby_by_wechat() {
    user_begin_login();
    login_client().enter_lobby_by_wechat();
}

// The popup stays open, so that a mistyped code can be corrected.
void layer_logon::send_phone_logon() { login_client().enter_lobby_by_phone(m_entered_phone, m_entered_code); }

void layer_logon::user_begin_login() {
    m_progress->set_loading_percent(80, stage::logging_on);
    m_choices->setVisible(false);
}

void layer_logon::start_wechat_login() {
    if (class_tools::channel_wechat_login({this, &layer_logon::on_wechat_login})) return;
    give_up_host_login("微信登录接口调用失败，请重试...");
}

void layer_logon::enter_channel_login() {
    if (!class_tools::channel_login({this, &layer_logon::on_channel_login})) give_up_host_login("请重新登录!");
}

void layer_logon::on_wechat_login(int result, const std::string& code) {
    if (hasLeftStage()) return;
    UILayerEnter::ShowLayerEnter(false);
    if (result != 0) return give_up_host_login("微信登录失败，请重试...");
    get_share_global_data()->set_wechat_code(code);
    enter_lobby_by_wechat();
}

void layer_logon::on_channel_login(int result, const std::string& token) {
    if (hasLeftStage()) return;
    if (result != 0) return give_up_host_login("请重新登录!");
    m_channel_token = token;
    enter_lobby_by_other();
}

void layer_logon::give_up_host_login(const std::string& hint) {
    unschedule(channel_lock);
    get_share_game_lobby()->close_socket();
    show_choices();
    UIHinting::ShowHinting(hint);
}

void layer_logon::on_logon_result(int code, const std::string& text) {
    UILoading::ShowLoading(false);
    unschedule(channel_lock);
    switch (code) {
        case logon_result::ready: return on_ready();
        case logon_result::accepted: return on_accepted();
        case logon_result::finished: return move_to_lobby();
        case logon_result::connection_failed: return on_connection_failed(text);
        case logon_result::version_too_old:
            return ask({.text = "游戏版本过低，请更新最新游戏",
                        .ok_text = "立即更新",
                        .on_ok = &open_update_page,
                        .close_on_ok = false});
        default: return on_refused(code, class_tools::gbk2utf(text));
    }
}

void layer_logon::on_ready() {
    if (log_on_automatically()) return;
    get_share_game_lobby()->close_socket();
    show_choices();
}

void layer_logon::on_accepted() {
    if (m_logon_mode != logon_mode::phone) return m_progress->set_loading_percent(100, stage::verifying);
    if (auto* popup = ui::find_instance<UIPhoneLogin>()) popup->closePopups(true);
}

void layer_logon::on_connection_failed(const std::string& reason) {
    request_sql();
    if (m_logon_mode == logon_mode::phone) return UIHinting::ShowHinting("网络异常，请重新尝试连接");
    ask_to_retry("网络异常，请重新尝试连接(" + reason + ")", "立即重连", &layer_logon::on_btn_relink, true);
}

void layer_logon::on_refused(int code, const std::string& message) {
    if (code == refusal::explained) return ask_to_retry(message, "重新输入", &layer_logon::on_btn_show_logon);
    if (code == refusal::try_again) return ask_to_retry(message, "立即重试", &layer_logon::on_btn_show_logon, true);
    if (m_logon_mode == logon_mode::phone) return UIHinting::ShowHinting("手机号和验证码不匹配，请重试...");
    if (code == refusal::ask_service) {
        // The same code, with no text, tells of a configuration archive that could not be written or read.
        const auto text = message.empty() ? "配置文件获取失败，请重新尝试" : message;
        return ask_to_retry(text, "重新输入", &layer_logon::on_btn_show_logon, true);
    }

    const bool mistyped = code == refusal::unknown_account || code == refusal::wrong_password;
    ask_to_retry(mistyped ? "帐号密码错误，请尝试重新输入" : "登陆失败，请重新登陆", "重新输入",
                 &layer_logon::on_btn_show_account_error);
}

void layer_logon::ask(Question question) {
    m_open_question = question;
    UIMessageBoxEx::ShowMessageBox(std::move(question));
}

void layer_logon::ask_to_retry(const std::string& text, const std::string& button, void (layer_logon::*retry)(),
                               bool with_service) {
    const auto on_ok = [this, retry] {
        m_open_question.reset();
        (this->*retry)();
    };
    Question question{.text = text, .ok_text = button, .on_ok = {this, on_ok}, .close_on_cancel = false};
    if (with_service) {
        question.cancel_text = "咨询客服";
        question.on_cancel = &open_customer_service;
    }
    ask(std::move(question));
}

void layer_logon::on_btn_relink() { (this->*steps(m_logon_mode).relink)(); }

void layer_logon::on_btn_show_logon() {
    m_progress->setVisible(false);
    const auto& steps_now = steps(m_logon_mode);
    (this->*(steps_now.through_host ? steps_now.start : steps_now.reopen))();
}

void layer_logon::on_btn_show_account_error() { (this->*steps(m_logon_mode).reopen)(); }

void layer_logon::reopen_account() {
    show_choices();
    on_btn_account();
}

void layer_logon::reopen_phone() {
    UIPhoneLogin::ShowPhoneLogin(false, UIPhoneLogin::type_logon);
    show_choices();
}

// The phone popup is still open, for the player to try again.
void layer_logon::stay() {}

void layer_logon::move_to_lobby() {
    auto* store = get_share_global_data();
    // Asking for a version installs a game that came with the client.
    for (const auto& game : store->games) store->get_local_game_version(game.id);

    struct_version_data newest;
    store->get_newest_game_version(package::hall_resources, newest);
    if (store->get_local_game_version(package::hall_resources) < newest.version) {
        // The lobby can do without the update, so a failed one leads there too.
        get_share_game_update()->download_game(package::hall_resources,
                                               {this, &layer_logon::on_update_resourous_result});
        return;
    }
    TextureCache::instance().removeUnused();
    show_lobby();
}

// The lobby's screen is built at once, so the hint lands on it.
void layer_logon::show_lobby() {
    if (hasLeftStage()) return;
    Director::instance().replaceScene(scene_room::create());
    UIHinting::ShowHinting(m_lobby_hint);
}

void layer_logon::on_update_resourous_result(int code) {
    if (code != 0 && m_lobby_hint.empty()) m_lobby_hint = "大厅资源更新失败，本次仍用原有资源";
    show_lobby();
}

void layer_logon::keyBackClicked() {
    const auto leave = [] { Director::instance().end(); };
    if (get_share_global_data()->check_have_channel_login() && class_tools::channel_logout(leave)) return;
    UIMessageBoxEx::ShowMessageBox({.text = "点击确定后将退出游戏，是否要关闭？",
                                    .on_ok = leave,
                                    .on_cancel = {this, &layer_logon::on_btn_return_cancel}});
}

// There is one box for all questions, and the one that was pushed aside is the player's only way on.
void layer_logon::on_btn_return_cancel() {
    if (m_open_question) UIMessageBoxEx::ShowMessageBox(*m_open_question);
}

}  // namespace hall
