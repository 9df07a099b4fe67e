// What players upload and download: head pictures ("<user id>-<face id>.png") and voice messages.

#include <cstdio>

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr int sample_count = 6;
constexpr std::size_t largest_upload = 4 << 20;

std::string head_name(int user_id, std::int64_t face) {
    return "/head/" + std::to_string(user_id) + "-" + std::to_string(face) + ".png";
}

std::optional<std::string> uploaded(Ledger& ledger, const std::string& name) {
    const auto row = ledger.query_one("select bytes from uploads where name = ?", {name});
    return row ? std::optional(row->text("bytes")) : std::nullopt;
}

// Uploads carry no session, so none may replace what is in use: a head can only be its user's next one.
bool may_write(const WebRequest& request) {
    if (request.below.starts_with("/sound/")) {
        return uploaded(request.ledger, request.below).value_or(request.body) == request.body;
    }
    int user_id = 0;
    std::sscanf(request.below.c_str(), "/head/%9d-", &user_id);
    const auto user = request.ledger.find_user(user_id);
    return user && request.below == head_name(user_id, user->face + 1);
}

WebReply upload(const WebRequest& request) {
    const bool fits = !request.body.empty() && request.body.size() <= largest_upload;
    if (request.method != "PUT" || !fits || !may_write(request)) return {403, "Forbidden", "text/plain"};
    request.ledger.execute("replace into uploads values(?, ?)", {request.below, request.body});
    return ok();
}

WebReply confirm_head(const WebRequest& request) {
    auto user = request.user();
    if (request.ledger.vip_level(user.id) == 0) throw Refusal{"只有会员才能上传自定义头像"};
    ++user.face;
    if (request.number("faceid") != user.face || !uploaded(request.ledger, head_name(user.id, user.face))) {
        throw Refusal{"头像尚未上传", 3};
    }
    request.ledger.save(user);
    return ok();
}

// Both styles give the same picture. The sample users' heads were never uploaded.
WebReply head(const WebRequest& request) {
    int user_id = 0, face = 0;
    std::sscanf(request.below.c_str(), "/%*[a-z]/%9d-%9d.png", &user_id, &face);
    const auto user = request.ledger.find_user(user_id);
    if (!user || face < 1 || face > user->face) return not_found();
    if (const auto bytes = uploaded(request.ledger, head_name(user_id, face))) return file_reply(*bytes);
    const auto sample = user_id == system_user_id ? "system" : std::to_string(face % sample_count);
    return file_reply(read_file(request.sandbox.options().build_folder + "packages/heads/" + sample + ".png"));
}

WebReply voice(const WebRequest& request) {
    const auto bytes = uploaded(request.ledger, request.below);
    return bytes && request.below.starts_with("/sound/") ? file_reply(*bytes) : not_found();
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute("create table if not exists uploads(name text primary key, bytes blob)");
    sandbox.web().add(url_id::upload, "/upload", upload);
    sandbox.web().add_for_user(url_id::head_confirm, "/account/head?faceid={FACEID}", confirm_head);
    sandbox.web().add(url_id::head_download, "/heads/{STYLE}/{PNGNAME}", head);
    sandbox.web().add(url_id::voice_download, "/voice", voice);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
