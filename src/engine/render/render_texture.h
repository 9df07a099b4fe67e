// Draws nodes into a picture of its own, to be saved as a file.
#pragma once

#include "engine/base/ref.h"
#include "engine/render/image.h"

namespace engine {

class Node;

class RenderTexture : public Ref {
public:
    // Null for a size that is empty or too large.
    static RenderTexture* create(int width, int height) { return make<RenderTexture>(width, height); }
    bool init(int width, int height);

    // Draws `node` on a clear ground, placed as if the picture were its parent.
    void render(Node* node);
    const Image& getImage() const { return m_image; }
    // Writes to exactly this path; the extension decides the format.
    bool saveToFileCustom(const std::string& path) const { return m_image.save(path); }

private:
    Image m_image;
};

}  // namespace engine
