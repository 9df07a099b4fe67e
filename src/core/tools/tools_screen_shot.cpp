// class_tools: the picture of a node, for sharing.
#include "core/tools/safe_path.h"
#include "core/tools/tools.h"
#include "engine/render/render_texture.h"
#include "engine/scene/node.h"

namespace hall {

std::string class_tools::save_screen_shot(Node* node, int width, int height) {
    // The move below puts the anchor in the middle of the picture, which centres the node only if
    // the anchor is its centre.
    if (!node || node->getAnchorPoint() != anchor::centre) return {};
    auto* picture = RenderTexture::create(width, height);
    if (!picture) return {};

    const Point position = node->getPosition();
    node->setPosition({width / 2, height / 2});
    picture->render(node);
    // The node is put back before anything can fail.
    node->setPosition(position);

    const auto folder = get_cache_path() + "save_pic/", name = get_udid() + ".png";
    // The name comes from the host, so it is checked before a folder is made or a file written.
    const bool saved = is_safe_file_name(name) && create_directory(folder) && picture->saveToFileCustom(folder + name);
    return saved ? folder + name : std::string();
}

}  // namespace hall
