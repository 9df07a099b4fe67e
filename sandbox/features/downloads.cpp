// Package downloads: "/download/games/<id>/list.xml" with its signature "list.xml.sig", and each file as "<name>.zip".

#include <cstdio>

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// download splits the path into a package id and a file name, and content picks what Packages
// supplies for that name. An unknown name, or nothing from Packages, ends as not found.
std::optional<std::string> content(Packages& packages, int id, const std::string& name) {
    constexpr std::string_view extension = ".zip";
    if (name == "list.xml") return packages.manifest(id);
    if (name == "list.xml.sig") return packages.manifest_signature(id);
    if (name.ends_with(extension)) return packages.archive(id, name.substr(0, name.size() - extension.size()));
    return std::nullopt;
}

WebReply download(const WebRequest& request) {
    int id = 0, name_start = 0;
    // %n is reached only if the whole prefix matched, so 0 means a malformed path.
    // "/games/5100/list.xml" gives id 5100 and name_start 12. Nine digits at most keep the id
    // within an int.
    std::sscanf(request.below.c_str(), "/games/%9d/%n", &id, &name_start);
    if (name_start == 0) return not_found();
    auto bytes = content(request.sandbox.packages(), id, request.below.substr(name_start));
    return bytes ? file_reply(std::move(*bytes)) : not_found();
}

void install(Sandbox& sandbox) { sandbox.web().add(url_id::game_download, "/download", download); }

const Feature feature(install);

}  // namespace
}  // namespace sandbox
