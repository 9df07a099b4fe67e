/*
 * Stands in for the device by sending its overrides through record(), whose result decides between
 * the test's value and that of a host without the method. Traffic the other way, from test to
 * program, is posted through host_answers. The object registers itself as the current host when
 * built and withdraws when destroyed, so two of them should not overlap.
 */
#include "support/test_host.h"

#include <cmath>
#include <filesystem>

#include "core/host/host_files.h"
#include "core/host/wav_file.h"

namespace test {

using namespace hall;
using std::to_string;

namespace {

// Each value goes in once per channel, so the loop makes sample_rate frames, which is one second.
// A step of 0.125 radians repeats about every 50 frames, and the peak of 8000 fits 16 bits.
std::string second_of_tone() {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < wav_file::sample_rate; ++i) {
        samples.insert(samples.end(), wav_file::channels, static_cast<std::int16_t>(8000 * std::sin(i * 0.125)));
    }
    return wav_file::build(samples);
}

}  // namespace

// The members are ready before the body runs, so the program never gets a half-built host.
TestHost::TestHost() : recording(second_of_tone()) { set_host(this); }

// Withdrawn before the members go. Clearing the answers keeps one test's from carrying over to the
// next.
TestHost::~TestHost() {
    set_host(nullptr);
    host_answers::clear();
}

// A lacking method returns false and leaves no trace in m_calls. Overrides with side effects test
// this first, so that a lacking method changes nothing.
bool TestHost::record(const std::string& method, Arguments arguments) {
    if (m_lacking.contains(method)) return false;
    m_calls.emplace_back(method, std::move(arguments));
    return true;
}

// The result is true either way; for a lacking method, only the recording and opened_urls are
// skipped.
bool TestHost::record_url(const std::string& method, const std::string& url) {
    if (record(method, {url})) opened_urls.push_back(url);
    return true;
}

// Gives copies in the order of the calls, so the result outlives forget_calls().
std::vector<TestHost::Arguments> TestHost::calls(const std::string& method) const {
    std::vector<Arguments> found;
    for (const auto& [name, arguments] : m_calls) {
        if (name == method) found.push_back(arguments);
    }
    return found;
}

TestHost::Arguments TestHost::last_call(const std::string& method) const {
    const auto found = calls(method);
    return found.empty() ? Arguments{} : found.back();
}

void TestHost::answer(answer_kind kind, int code, const std::string& text) { host_answers::post(kind, code, text); }

void TestHost::answer_message_box(const std::string& answer) {
    // Cleared before the answer is posted, so that a box opened in response keeps its text.
    message_box.clear();
    host_answers::post_message_box(answer);
}

// The channel is the one that pay() last accepted.
void TestHost::answer_payment(const std::string& text) { host_answers::post_payment(m_last_channel, text); }

std::string TestHost::answer_custom_image(const std::string& picture) {
    // The name is fixed, so a second picture replaces the first at the same path.
    auto path = m_folder / "custom_image.png";
    write_file(path, picture);
    answer(answer_kind::custom_image, 0, path);
    return path;
}

void TestHost::show_messagebox(const std::string& title, const std::string& text, int type) {
    if (record("show_messagebox", {title, text, to_string(type)})) message_box = text;
}

std::string TestHost::get_package_name() { return record("get_package_name") ? "hall.test" : ""; }
std::string TestHost::get_device_id() { return record("get_device_id") ? device_id : ""; }
// Where the base class has a result of its own for a missing method, as here and for the battery,
// that one is used rather than an empty value.
std::string TestHost::get_device_name() { return record("get_device_name") ? "test" : class_host::get_device_name(); }
std::string TestHost::get_phone_number() { return record("get_phone_number") ? phone_number : ""; }
// A host without this method counts as being on wifi: record() gives false and the negation makes
// it true. Otherwise the test's `wifi` decides.
bool TestHost::get_wifi_status() { return !record("get_wifi_status") || wifi; }
int TestHost::get_curr_battery() { return record("get_curr_battery") ? battery : class_host::get_curr_battery(); }
bool TestHost::get_install_plugin() { return record("get_install_plugin"); }
int TestHost::get_plugin_version() { return record("get_plugin_version") ? 1 : 0; }
std::string TestHost::get_storage_key() { return record("get_storage_key") ? storage_key : ""; }

bool TestHost::get_install_status(const std::string& package) {
    // Packages count as installed unless the test lists them in missing_packages. A lacking method
    // reports them all as installed.
    return !record("get_install_status", {package}) || !missing_packages.contains(package);
}

bool TestHost::send_sms(const std::string& recipient, const std::string& text) {
    return record("send_sms", {recipient, text});
}

bool TestHost::open_url(const std::string& url) { return record_url("open_url", url); }
bool TestHost::show_url(const std::string& url) { return record_url("show_url", url); }
bool TestHost::run_url(const std::string& url) { return record_url("run_url", url); }

bool TestHost::set_copy_string(const std::string& text) {
    // The clipboard keeps its former text when the method is lacking.
    if (!record("set_copy_string", {text})) return false;
    clipboard = text;
    return true;
}

std::string TestHost::get_copy_string() { return record("get_copy_string") ? clipboard : ""; }

void TestHost::delete_file(const std::string& path) {
    if (record("delete_file", {path})) host_files::remove(std::filesystem::temp_directory_path(), path);
}

void TestHost::delete_files_from_directory(const std::string& directory, const std::string& name) {
    if (record("delete_files_from_directory", {directory, name})) {
        host_files::remove_named(std::filesystem::temp_directory_path(), directory, name);
    }
}

bool TestHost::channel_init() { return record("channel_init"); }
bool TestHost::channel_login() { return record("channel_login"); }
bool TestHost::channel_logout() { return record("channel_logout"); }
bool TestHost::change_account_login() { return record("change_account_login"); }
bool TestHost::wechat_login() { return record("wechat_login"); }

bool TestHost::umeng_init(const std::string& user_id, const std::string& tags) {
    return record("umeng_init", {user_id, tags});
}

bool TestHost::share_wechat(const std::string& title, const std::string& description, const std::string& icon,
                            const std::string& link, int scene) {
    return record("share_wechat", {title, description, icon, link, to_string(scene)});
}

bool TestHost::share_wechat_image(const std::string& path, int scene) {
    // Read during the call, because the caller may change or delete the file before the test looks
    // at it.
    shared_picture = read_file(path);
    return record("share_wechat_image", {path, to_string(scene)});
}

bool TestHost::create_custom_image(int width, int height) {
    return record("create_custom_image", {to_string(width), to_string(height)});
}

// Zero stands for a started recording here; a lacking method gives the base class's code instead.
int TestHost::start_audio_record() { return record("start_audio_record") ? 0 : class_host::start_audio_record(); }

std::string TestHost::finish_audio_record(int flag) {
    if (!record("finish_audio_record", {to_string(flag)})) return {};
    // Written only now, so a test may replace `recording` until the recording is finished. A
    // lacking method gives an empty path and writes no file.
    write_file(m_folder / "sound.wav", recording);
    return m_folder / "sound.wav";
}

bool TestHost::pay(payment_channel channel, const struct_payment_order& order) {
    // The call is listed under the name for its channel. A refused payment returns before the
    // channel and order are stored, so answer_payment and last_order still belong to the last
    // accepted one.
    if (!record(payment_method_name(channel), payment_arguments(order))) return false;
    m_last_channel = channel;
    last_order = order;
    return true;
}

}  // namespace test
