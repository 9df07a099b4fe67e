#include "engine/render/image.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/io/file_utils.h"
#include "engine/render/surface.h"

namespace engine {

namespace {

constexpr int largest_side = 8192;

}  // namespace

std::optional<Image> to_image(const Surface& surface) {
    if (!surface || surface->w > largest_side || surface->h > largest_side) return {};
    const Surface converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted || converted->w == 0 || converted->h == 0) return {};
    Image image{converted->w, converted->h};
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(converted->pixels) + y * (converted->pitch / 4);
        image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    return image;
}

// Pictures come from other players too, so only the two decoders that are needed ever see them.
std::optional<Image> Image::load(const std::string& path) {
    const auto bytes = read_whole_file(path);
    if (!bytes || bytes->empty()) return {};
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> input(
        SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), SDL_RWclose);
    if (!input) return {};
    if (IMG_isPNG(input.get())) return to_image(Surface(IMG_LoadPNG_RW(input.get())));
    if (IMG_isJPG(input.get())) return to_image(Surface(IMG_LoadJPG_RW(input.get())));
    return {};
}

bool Image::save(const std::string& path) const {
    if (pixels.empty()) return false;
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height,
                                                             32, width * 4, SDL_PIXELFORMAT_ARGB8888));
    char* encoded = nullptr;
    std::size_t length = 0;
    SDL_RWops* output = SDL_RWFromFP(open_memstream(&encoded, &length), SDL_TRUE);
    const int result = path.ends_with(".jpg") ? IMG_SaveJPG_RW(surface.get(), output, 0, 92)
                                              : IMG_SavePNG_RW(surface.get(), output, 0);
    SDL_RWclose(output);
    const std::unique_ptr<char, void (*)(void*)> owner(encoded, std::free);
    return result == 0 && write_whole_file(path, {encoded, length});
}

}  // namespace engine
