#include "ui/widgets/ui_custom_image.h"

#include "core/host/host.h"
#include "core/store/global_data.h"
#include "core/store/ids.h"
#include "core/tools/tools.h"
#include "core/update/game_download.h"
#include "engine/io/file_utils.h"
#include "engine/render/texture.h"

namespace hall {

namespace {

std::string head_folder() { return class_tools::get_document_path() + "head/"; }

void count_in_cache_size(const std::string& file) {
    const auto kilobytes = static_cast<std::int64_t>(read_whole_file(file).value_or("").size() / 1024);
    if (kilobytes == 0) return;
    auto* store = get_share_global_data();
    const auto total = class_tools::to_int(store->get_config_value("cache_size", "0")) + kilobytes;
    store->set_config_value("cache_size", std::to_string(total));
}

}  // namespace

void UICustomImage::set_head(int width, int height, int user_id, int face_id, int sex) {
    m_int_width = width;
    m_int_height = height;
    m_int_user_id = user_id;
    m_int_face_id = face_id;
    m_int_sex_id = sex;

    if (face_id == 0) return show(default_figure());
    if (try_show(wanted_file())) return;
    show_stand_in();
    if (may_download()) download();
}

void UICustomImage::set_real_head(int width, int height, int user_id, int face_id, int sex, bool have) {
    m_bool_have_head = have;
    set_head(width, height, user_id, face_id, sex);
}

void UICustomImage::updata_head() {
    set_real_head(m_int_width, m_int_height, m_int_user_id, m_int_face_id, m_int_sex_id, true);
}

void UICustomImage::on_update_return(int code, const struct_download_unit& unit) {
    if (unit.local_path == m_downloading) m_downloading.clear();
    if (code != download_code::ok) return;
    count_in_cache_size(unit.local_path);
    // Rows are reused: by now this one may stand for somebody else.
    if (unit.local_path == wanted_file() && try_show(unit.local_path)) m_bool_have_head = false;
}

std::string UICustomImage::default_figure() const {
    const bool male = m_int_sex_id == sex_id::male || m_int_face_id != 0;
    const std::string figure = m_int_sex_id == sex_id::female ? "girl" : male ? "boy" : "unknow_sex";
    return "common_new/" + figure + (m_int_width > 99 ? "_big.png" : "_min.png");
}

std::string UICustomImage::head_name(int face_id) const {
    return std::to_string(m_int_user_id) + "-" + std::to_string(face_id);
}

std::string UICustomImage::cache_file(int face_id, bool big) const {
    return head_folder() + head_name(face_id) + (big ? "-big.png" : "-small.png");
}

void UICustomImage::show(const std::string& file) {
    loadTexture(file);
    const Size size = getTextureSize();
    if (size.empty()) return;
    setScale(static_cast<float>(m_int_width) / size.width, static_cast<float>(m_int_height) / size.height);
}

// A file that is missing or is no picture leaves the shown one alone.
bool UICustomImage::try_show(const std::string& file) {
    if (!TextureCache::instance().tryLoad(file)) return false;
    show(file);
    return true;
}

void UICustomImage::show_stand_in() {
    const bool big = wants_big();
    if (try_show(cache_file(m_int_face_id, !big))) return;
    if (m_int_face_id > 1) {
        const int previous = m_int_face_id - 1;
        if (try_show(cache_file(previous, big)) || try_show(cache_file(previous, !big))) return;
    }
    show(default_figure());
}

bool UICustomImage::may_download() const {
    auto* store = get_share_global_data();
    return m_int_user_id == static_cast<int>(store->user_data.user_id) || store->get_bool_down_head() ||
           get_host().get_wifi_status();
}

void UICustomImage::download() {
    if (m_downloading == wanted_file()) return;
    m_downloading = wanted_file();

    auto url = get_share_global_data()->get_raw_url(url_id::head_download);
    url = class_tools::string_replace_key(url, "{PNGNAME}", head_name(m_int_face_id) + ".png");
    url = class_tools::string_replace_key(url, "{STYLE}", wants_big() ? "original" : "simplify");
    class_tools::create_directory(head_folder());
    get_share_game_download()->download_to_file({.name = "head", .url = url, .local_path = m_downloading},
                                                {this, &UICustomImage::on_update_return});
}

}  // namespace hall
