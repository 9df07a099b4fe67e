// Pictures on the graphics device, and the cache that shares them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

struct SDL_Texture;

namespace engine {

class Texture {
public:
    // `path` is where the pixels can be read again; empty when they come from no file.
    Texture(const Image& image, std::string path);

    Size size() const { return m_size; }
    SDL_Texture* handle() const { return m_handle.get(); }
    // The same shape, opaque where the alpha is above `threshold` (0 to 1) and clear elsewhere.
    SDL_Texture* stencilHandle(float threshold) const;

    void update(const Image& part, int x, int y);
    void reload();

private:
    std::shared_ptr<SDL_Texture> m_handle;
    mutable std::shared_ptr<SDL_Texture> m_stencil;
    mutable float m_stencil_threshold = 0;
    Size m_size;
    std::string m_path;
};

class TextureCache {
public:
    static TextureCache& instance();

    // Null for an empty name, and (logged once) for a missing or corrupt file. A file that changed is read again.
    std::shared_ptr<Texture> load(const std::string& file);
    // The same without the log line: for a file from outside, which may well be no picture.
    std::shared_ptr<Texture> tryLoad(const std::string& file);

    void removeUnused();
    void reloadAll();

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::int64_t modified = 0, bytes = 0;
    };

    std::unordered_map<std::string, Entry> m_entries;
};

}  // namespace engine
