// class_tools: sound, the clock, the script state and the statistics log.
#include <ctime>

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/tools/tools.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/io/file_utils.h"
#include "engine/io/http_client.h"
#include "engine/script/script_engine.h"

namespace hall {

namespace {

constexpr auto statistics_port_and_path = ":8080/mobile/statistics.php?id={ID}&msg={MSG}";

}  // namespace

unsigned class_tools::play_effect(const std::string& path) {
    return Audio::instance().playEffect(FileUtils::instance().fullPath(path));
}

void class_tools::stop_effect(unsigned id) { Audio::instance().stopEffect(id); }

std::int64_t class_tools::get_current_time() { return epoch_milliseconds(); }

bool class_tools::get_current_time(int& year, int& month, int& day, int& weekday, int& hour, int& minute, int& second) {
    const std::time_t now = epoch_seconds();
    std::tm local{};
    localtime_r(&now, &local);
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
    return true;
}

void class_tools::reset_script_engine() {
    ScriptEngine::instance().reset();
    if (fill_script_engine) fill_script_engine();
}

void class_tools::write_online_logs(int id, const std::string& message) {
    auto* store = get_share_global_data();
    if (store->get_config_int("openlog") == 0) return;
    auto url = store->make_url("http://" + get_operator_settings().statistics_host + statistics_port_and_path);
    url = string_replace_key_with_integer(url, "{ID}", id);
    HttpClient::instance().send({.url = string_replace_key(url, "{MSG}", url_encode(message))});
}

}  // namespace hall
