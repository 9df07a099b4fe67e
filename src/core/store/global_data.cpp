// class_global_data: start-up, versions and the session.
#include "core/store/global_data.h"

#include <algorithm>
#include <bit>

#include "core/host/payment_channels.h"
#include "core/store/operator_settings.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "engine/base/shared.h"

namespace hall {

namespace {

constexpr int mobile_client = 2;
constexpr int never_reviewed_version = 999;
constexpr int rooms_per_site = 100, last_site = 900;

}  // namespace

class_global_data* get_share_global_data() { return &shared<class_global_data>(); }

void class_global_data::init() {
    class_payment::on_paid_unattended = [] { get_share_global_data()->request_user_data(); };
    init_sql();
    if (game_id == 0) read_packaged_config();
    // A database that is not open yet is retried: what it holds must not be taken as absent meanwhile.
    const bool waiting = get_database_problem() != database_problem::none;
    if (!waiting) apply_beta_version();
    lobby_base_info = {mobile_client,
                       area_id,
                       channel_id,
                       game_id,
                       version,
                       package_id,
                       keyword.substr(0, struct_lobby_base_info::keyword_field_size - 1)};
    m_global_zorder = first_popup_zorder;
    load_settings();
    if (!waiting) forget_manifests_on_first_run();
}

void class_global_data::update() { class_tools::on_update(); }

// Without its manifest an installed game checks all of its files at its next start. A new database made in place of a
// damaged one is no first run: the installed games are as they were.
void class_global_data::forget_manifests_on_first_run() {
    if (get_config_int("mask_task_1") != 0) return;
    set_config_int("mask_task_1", 1);
    if (was_database_replaced()) return;
    class_tools::delete_files_from_directory(class_tools::get_document_path() + "games", "list.xml");
}

// The operator panel can make one start report another version.
void class_global_data::apply_beta_version() {
    const int chosen = get_config_int("beta_version");
    if (chosen == 0) return;
    version = chosen;
    set_config_int("beta_version", 0);
}

const std::string& class_global_data::get_client_serial() {
    if (m_client_serial.empty()) m_client_serial = class_tools::get_udid();
    return m_client_serial;
}

void class_global_data::get_lobby_address(std::string& address, int& port) {
    if (lobby_address.empty()) return get_stored_lobby_address(address, port);
    address = lobby_address;
    port = lobby_port;
}

std::int64_t class_global_data::get_server_time() const {
    return logon_server_time + epoch_seconds() - logon_local_time;
}

bool class_global_data::is_checking_version() const {
    return !review_mode && version != never_reviewed_version && version > checking_version;
}

bool class_global_data::is_test_version() {
    std::string address;
    int port = 0;
    get_lobby_address(address, port);
    return !address.empty() && address == get_operator_settings().test_host;
}

int class_global_data::get_login_type_count() const { return std::popcount(login_type_mask & logon_bit::all); }

int class_global_data::get_site_type(int level) {
    return std::clamp(level, 0, last_site) / rooms_per_site * rooms_per_site;
}

bool class_global_data::get_last_game(int& group, int& kind) const {
    group = m_last_group_id;
    kind = m_last_kind_id;
    return true;
}

void class_global_data::set_last_game(int group, int kind) {
    m_last_group_id = group;
    m_last_kind_id = kind;
}

void class_global_data::channel_change_account(const std::string&) {
    m_auto_logon = false;
    return_to_logon();
}

}  // namespace hall
