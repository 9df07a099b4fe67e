// Head pictures: "/heads/<style>/<user id>-<face id>.png". Both styles give the same picture.

#include <cstdio>

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Serves a sample picture for a user's head, if that user exists and has reached the face number
// asked for.
constexpr int sample_count = 6;

WebReply head(const WebRequest& request) {
    int user_id = 0, face = 0;
    // A name that does not match leaves face at 0, which is refused below. Nine digits always fit
    // an int.
    std::sscanf(request.below.c_str(), "/%*[a-z]/%9d-%9d.png", &user_id, &face);
    const auto user = request.ledger.find_user(user_id);
    if (!user || face < 1 || face > user->face) return not_found();
    // Face 7 gives 1.png.
    const auto sample = std::to_string(face % sample_count);
    return file_reply(read_file(request.sandbox.options().build_folder + "packages/heads/" + sample + ".png"));
}

void install(Sandbox& sandbox) { sandbox.web().add(url_id::head_download, "/heads/{STYLE}/{PNGNAME}", head); }

const Feature feature(install);

}  // namespace
}  // namespace sandbox
