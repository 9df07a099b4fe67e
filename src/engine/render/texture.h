// Pictures on the graphics device, and the cache that shares them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

struct SDL_Texture;

namespace engine {

// One from a file is decoded only when it is first drawn, so a hidden panel costs neither time nor memory.
class Texture {
public:
    explicit Texture(Image image);
    Texture(std::shared_ptr<SDL_Texture> handle, Size size) : m_size(size), m_handle(std::move(handle)) {}
    // `encoded` is the content of the file at `path`, and `size` what its header says.
    Texture(std::string path, std::string encoded, Size size);

    // Puts those that are not there yet on the device, decoding several at a time.
    static void upload(std::vector<const Texture*> textures);

    Size size() const { return m_size; }
    // No other texture has had it, nor has this one before a reload.
    std::uint64_t serial() const { return m_serial; }
    bool awaitsUpload() const { return m_awaits_upload; }
    // Null before the upload, and for a corrupt file.
    SDL_Texture* handle() const { return m_handle.get(); }
    // The same shape, opaque where the alpha is above `threshold` (0 to 1) and clear elsewhere.
    const Texture& stencil(float threshold) const;
    bool isSound() const { return Image::decode(m_encoded).has_value(); }

    // Where its pixels that are not clear lie, in its pixels from the top left, and how far the furthest of them is
    // from its centre. All of it until it is uploaded, and for a texture that is drawn on.
    Rect content() const;
    float contentRadius() const;
    // The largest box of its pixels that are all fully opaque: none until it is uploaded, and for one drawn on.
    Rect opaqueBox() const;

    void update(Image part, int x, int y);
    // After the device has lost its pixels.
    void reload();

private:
    static std::uint64_t nextSerial();
    void findContent(const Image& image) const;

    std::uint64_t m_serial = nextSerial();
    std::string m_path, m_encoded;
    Size m_size;
    mutable bool m_awaits_upload = false;
    struct Content {
        Rect box;
        float radius;
        Rect opaque;
    };
    mutable std::optional<Content> m_content;  // none when unknown
    mutable std::shared_ptr<SDL_Texture> m_handle;
    mutable std::unique_ptr<Texture> m_stencil;
    mutable float m_stencil_threshold = 0;
};

class TextureCache {
public:
    static TextureCache& instance();

    // Null for an empty name, and (logged once) for a missing or corrupt file. A file that changed is read again.
    std::shared_ptr<Texture> load(const std::string& file);
    // For a file from outside, which may well be no picture: all of it is checked at once, and nothing is logged.
    std::shared_ptr<Texture> tryLoad(const std::string& file);

    void removeUnused();
    void reloadAll();

private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::int64_t modified = 0, bytes = 0;
        std::optional<bool> is_sound;
    };

    Entry* find(const std::string& file);
    // Past its bound, the cache gives up what nothing shows: an animation shows a package's pictures in turn with no
    // binding between them that the package's budget could measure.
    void bound(const Entry& added);

    std::unordered_map<std::string, Entry> m_entries;
    std::int64_t m_decoded_bytes = 0;  // of every entry, as it is or will be on the device
};

}  // namespace engine
