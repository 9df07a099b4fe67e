/*
 * Replaces the player's head picture in a chain of callbacks: the image is created, checked for
 * size, uploaded and then confirmed. The new face id is chosen at the upload and handed along, and
 * the store takes it only after the confirmation. A failure at any step therefore leaves the old
 * face id in place.
 */
#include "account/profile/head_upload.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "ui/panel.h"

namespace hall::head_upload {
namespace {

constexpr int side = 240, http_ok = 200;

void alert(const std::string& text) { class_tools::show_messagebox(text, "提示"); }

void confirm(Ref* page, int face_id) {
    if (get_share_global_data()->get_raw_url(url_id::head_confirm).empty()) return alert("修改头像失败...");
    WebCall(url_id::head_confirm)
        .with("{FACEID}", face_id)
        .busy()
        .hint_with(&alert)
        .hint_failure("修改头像失败...", "修改头像失败...({STATUS})", "解析修改头像回执失败...")
        .strict([] { alert("解析修改头像回执时发生错误..."); })
        .send(page, [face_id] {
            auto* store = get_share_global_data();
            store->user_data.face_id = face_id;
            store->update_user_data();
        });
}

void on_upload_custom_image(Ref* page, int face_id, const HttpResponse& response) {
    if (!response.answered()) return UIHinting::ShowHinting("上传头像失败(1)...");
    if (!response.succeeded) return UIHinting::ShowHinting("上传头像失败(2)...");
    // Only 200 will do; another success status such as 201 is refused too. The numbers in the
    // hints tell the three failures apart.
    if (response.status != http_ok) return UIHinting::ShowHinting("上传头像失败(3)...");
    confirm(page, face_id);
}

void upload(Ref* page, std::string bytes) {
    const auto* store = get_share_global_data();
    // User 1001 with face id 4 uploads "/head/1001-5.png". The store still says 4 until the
    // confirmation, so a new try after a failure uses the same name.
    const int face_id = store->user_data.face_id + 1;
    WebCall(store->get_raw_url(url_id::upload) + format("/head/%d-%d.png", store->user_data.user_id, face_id))
        .put(std::move(bytes))
        .busy()
        .send_raw(page,
                  [page, face_id](const HttpResponse& response) { on_upload_custom_image(page, face_id, response); });
}

void on_create_custom_image(Ref* page, const std::string& path) {
    // A file that cannot be read and one that is empty end in the same hint.
    auto bytes = read_whole_file(path).value_or("");
    if (bytes.empty()) return UIHinting::ShowHinting("自定义头像获取失败(2)...");
    // A file that does not load as a picture becomes an empty Image and is turned away by the size
    // check.
    const auto image = Image::load(path).value_or(Image{});
    if (image.width == side && image.height == side) return upload(page, std::move(bytes));
    UIHinting::ShowHinting(format("自定义头像尺寸不正确(%d)...", image.width));
    // Only a file of the wrong size is deleted here; one that passes is left in place.
    class_tools::delete_file(path);
}

}  // namespace

void start(Ref* page) {
    // Any code but 0 ends the change without a hint.
    const auto on_answer = [page](int code, const std::string& path) {
        if (code == 0) on_create_custom_image(page, path);
    };
    class_tools::create_custom_image(side, side, {page, on_answer});
}

}  // namespace hall::head_upload
