#include "engine/render/texture.h"

#include <sys/stat.h>

#include "engine/app/display.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"
#include "engine/render/renderer.h"

namespace engine {

Texture::Texture(const Image& image, std::string path)
    : m_handle(Display::instance().renderer().upload(image)),
      m_size(image.width, image.height),
      m_path(std::move(path)) {}

SDL_Texture* Texture::stencilHandle(float threshold) const {
    if (m_stencil && m_stencil_threshold == threshold) return m_stencil.get();
    auto image = Image::load(m_path);
    if (!image) return handle();
    for (auto& pixel : image->pixels) pixel = static_cast<float>(pixel >> 24) > threshold * 255 ? 0xffffffff : 0;
    m_stencil = Display::instance().renderer().upload(*image);
    m_stencil_threshold = threshold;
    return m_stencil.get();
}

void Texture::update(const Image& part, int x, int y) { Display::instance().renderer().update(handle(), part, x, y); }

void Texture::reload() {
    m_stencil = nullptr;
    if (const auto image = Image::load(m_path)) m_handle = Display::instance().renderer().upload(*image);
}

TextureCache& TextureCache::instance() { return shared<TextureCache>(); }

std::shared_ptr<Texture> TextureCache::load(const std::string& file) {
    if (file.empty()) return nullptr;
    auto texture = tryLoad(file);
    if (!texture) log_error_once("missing or corrupt picture: " + file);
    return texture;
}

std::shared_ptr<Texture> TextureCache::tryLoad(const std::string& file) {
    const auto path = FileUtils::instance().fullPath(file);
    struct stat status;
    if (!path.starts_with('/') || stat(path.c_str(), &status) != 0) return nullptr;
    const std::int64_t modified = status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec;
    auto& entry = m_entries[path];
    if (entry.modified != modified || entry.bytes != status.st_size) {
        const auto image = Image::load(path);
        entry = {image ? std::make_shared<Texture>(*image, path) : nullptr, modified, status.st_size};
    }
    return entry.texture;
}

void TextureCache::removeUnused() {
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.texture.use_count() <= 1; });
}

void TextureCache::reloadAll() {
    removeUnused();
    for (const auto& [path, entry] : m_entries) entry.texture->reload();
}

}  // namespace engine
