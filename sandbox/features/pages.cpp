// The operator's web pages that the client opens in a browser; their texts are in config/common.json.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

WebReply page(const WebRequest& request) {
    const auto& content = find_in(request.sandbox.config().common["pages"], "path", request.path);
    if (content.isNull()) return not_found();
    const auto title = content["title"].asString();
    return {.body = "<!doctype html><title>" + title + "</title><h1>" + title + "</h1><p>" + content["text"].asString(),
            .type = "text/html; charset=utf-8"};
}

void install(Sandbox& sandbox) { sandbox.web().add(0, "/page", page); }

const Feature feature(install);

}  // namespace
}  // namespace sandbox
