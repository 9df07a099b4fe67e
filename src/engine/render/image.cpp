#include "engine/render/image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/io/file_utils.h"
#include "engine/render/surface.h"

namespace engine {

namespace {

constexpr int largest_side = 8192;

// 0 beyond the end.
std::uint32_t big_endian(std::string_view bytes, std::size_t at, std::size_t length) {
    if (at + length > bytes.size()) return 0;
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(at, length)) value = value << 8 | byte;
    return value;
}

bool is_sane_side(std::uint32_t pixels) { return pixels > 0 && pixels <= largest_side; }

// The decoders clear memory for whatever size a header claims, so a file of a few bytes could take gigabytes.
bool png_has_sane_size(std::string_view bytes) {
    constexpr std::uint32_t header_chunk = 0x49484452;  // "IHDR"
    return big_endian(bytes, 12, 4) == header_chunk && is_sane_side(big_endian(bytes, 16, 4)) &&
           is_sane_side(big_endian(bytes, 20, 4));
}

// Walks the segments as the decoder will, up to the frame header.
bool jpeg_has_sane_size(std::string_view bytes) {
    for (std::size_t at = 0; (at = bytes.find_first_not_of('\xff', bytes.find('\xff', at))) != bytes.npos;) {
        const auto marker = big_endian(bytes, at++, 1);
        const bool starts_frame = marker >> 4 == 0xc && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        const bool has_length = marker > 0x01 && (marker < 0xd0 || marker > 0xd9);
        if (starts_frame)
            return is_sane_side(big_endian(bytes, at + 3, 2)) && is_sane_side(big_endian(bytes, at + 5, 2));
        if (has_length) at += std::max(big_endian(bytes, at, 2), 2u);
    }
    return false;
}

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
    if (IMG_isPNG(input.get()) && png_has_sane_size(*bytes)) return to_image(Surface(IMG_LoadPNG_RW(input.get())));
    if (IMG_isJPG(input.get()) && jpeg_has_sane_size(*bytes)) return to_image(Surface(IMG_LoadJPG_RW(input.get())));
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
