/*
 * Serves the hall's requests with SDL, xdg-open, dialogs and files in one data folder. Most
 * methods return their result at once. A message box and the choice of a picture return first and
 * post their answer through host_answers when the dialog closes.
 */
#include "desktop/desktop_host.h"

#include <SDL.h>

#include "core/host/host_files.h"
#include "core/tools/tools.h"
#include "desktop/browser.h"
#include "desktop/head_picture.h"
#include "desktop/secret_file.h"
#include "engine/io/file_utils.h"

namespace desktop {

using namespace hall;

void DesktopHost::show_messagebox(const std::string& title, const std::string& text, int type) {
    // The hall listens only to its latest box, so an earlier one would answer the wrong question.
    if (m_message_box) m_message_box->removeFromParent();
    // Only type 1 has a cancel button. With OK alone, dismissing the box also posts "ok", since
    // Dialog::dismiss then accepts.
    m_message_box =
        Dialog::show({.title = title, .text = text, .cancel = type == 1 ? "取消" : ""},
                     [](bool ok, const std::string&) { host_answers::post_message_box(ok ? "ok" : "cancel"); });
}

// Random, not the machine's: it lets a guest into their account, and each data folder is a device of its own.
std::string DesktopHost::get_device_id() {
    constexpr std::size_t id_size = 12;
    // The 12 bytes become 24 hexadecimal digits; the storage key below stays raw bytes.
    return class_tools::hex_encode(keep_random_bytes(m_folder + "device.id", id_size));
}

std::string DesktopHost::get_storage_key() { return keep_random_bytes(m_folder + "storage.key", storage_key_size); }

int DesktopHost::get_curr_battery() {
    // Stays -1 where SDL cannot tell the charge, as on a machine without a battery.
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent;
}

bool DesktopHost::open_url(const std::string& url) { return open_in_browser(url); }

// A link that cannot be opened returns false and posts no answer.
bool DesktopHost::run_url(const std::string& url) {
    if (!open_url(url)) return false;
    host_answers::post(answer_kind::run_url, succeeded);
    return true;
}

bool DesktopHost::set_copy_string(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string DesktopHost::get_copy_string() {
    // The text belongs to SDL and is freed by SDL_free, after the return value has been copied
    // from it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void DesktopHost::delete_file(const std::string& path) { host_files::remove(m_folder, path); }

void DesktopHost::delete_files_from_directory(const std::string& directory, const std::string& name) {
    host_files::remove_named(m_folder, directory, name);
}

// True means only that the user is being asked; the outcome is posted later.
bool DesktopHost::create_custom_image(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    askForPicture("请把一张图片拖进窗口，或输入它的路径", width, height);
    return true;
}

void DesktopHost::askForPicture(const std::string& request, int width, int height) {
    // An unreadable file opens a new dialog with the same size and posts nothing, so one request
    // gets one answer however many tries it takes. The callback holds this, so the host must
    // outlive the dialog.
    const auto on_answer = [this, width, height](bool ok, const std::string& chosen) {
        if (!ok) return host_answers::post(answer_kind::custom_image, failed);
        const auto picture = Image::load(chosen);
        if (!picture) return askForPicture("无法读取这张图片，请换一张 PNG 或 JPEG 图片", width, height);
        const auto path = m_folder + "custom_image.png";
        const bool saved = fit_picture(*picture, width, height).save(path);
        host_answers::post(answer_kind::custom_image, saved ? succeeded : failed, saved ? path : "");
    };
    Dialog::show({.title = "自定义头像", .text = request, .cancel = "取消", .field = "图片路径"}, on_answer);
}

int DesktopHost::start_audio_record() { return m_recorder.start() ? succeeded : class_host::start_audio_record(); }

std::string DesktopHost::finish_audio_record(int) {
    // Each recording overwrites the last. The path is empty when there is no recording or it
    // cannot be written.
    const auto path = m_folder + "sound.wav";
    const auto wav = m_recorder.finish();
    return wav && write_whole_file(path, *wav) ? path : "";
}

}  // namespace desktop
