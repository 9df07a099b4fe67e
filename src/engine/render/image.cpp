#include "engine/render/image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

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

std::optional<Size> sane_size(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > largest_side || height > largest_side) return {};
    return Size(static_cast<int>(width), static_cast<int>(height));
}

bool is_png(std::string_view bytes) { return bytes.starts_with("\x89PNG"); }
bool is_jpeg(std::string_view bytes) { return bytes.starts_with("\xff\xd8"); }

// The decoders clear memory for whatever size a header claims, so a file of a few bytes could take gigabytes.
std::optional<Size> png_size(std::string_view bytes) {
    constexpr std::uint32_t header_chunk = 0x49484452;  // "IHDR"
    if (big_endian(bytes, 12, 4) != header_chunk) return {};
    return sane_size(big_endian(bytes, 16, 4), big_endian(bytes, 20, 4));
}

// The PNG decoder loops for ever on some files that end inside a chunk, so every chunk up to the end must be whole.
bool png_chunks_are_whole(std::string_view bytes) {
    constexpr std::uint32_t end_chunk = 0x49454e44;   // "IEND"
    constexpr std::size_t signature = 8, frame = 12;  // length, type and checksum around the data
    for (std::size_t at = signature; at + frame <= bytes.size();) {
        const std::size_t next = at + frame + big_endian(bytes, at, 4);
        if (next > bytes.size()) return false;
        if (big_endian(bytes, at + 4, 4) == end_chunk) return true;
        at = next;
    }
    return false;
}

// Walks the segments as the decoder will, up to the frame header.
std::optional<Size> jpeg_size(std::string_view bytes) {
    for (std::size_t at = 0; (at = bytes.find_first_not_of('\xff', bytes.find('\xff', at))) != bytes.npos;) {
        const auto marker = big_endian(bytes, at++, 1);
        const bool starts_frame = marker >> 4 == 0xc && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        const bool has_length = marker > 0x01 && (marker < 0xd0 || marker > 0xd9);
        if (starts_frame) return sane_size(big_endian(bytes, at + 5, 2), big_endian(bytes, at + 3, 2));
        if (has_length) at += std::max(big_endian(bytes, at, 2), 2u);
    }
    return {};
}

// SDL_image would otherwise do this at its first picture, which two threads may reach at once.
void start_decoders() {
    static std::once_flag once;
    std::call_once(once, IMG_Init, IMG_INIT_PNG | IMG_INIT_JPG);
}

std::optional<Image> copy_pixels(const SDL_Surface& surface) {
    Image image{surface.w, surface.h, std::vector<std::uint32_t>(static_cast<std::size_t>(surface.w) * surface.h)};
    const int result = SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                                         SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), surface.w * 4);
    return result == 0 ? std::optional(std::move(image)) : std::nullopt;
}

}  // namespace

std::optional<Image> to_image(const Surface& surface) {
    if (!surface || surface->w > largest_side || surface->h > largest_side) return {};
    if (surface->w == 0 || surface->h == 0) return {};
    // Palettes and colour keys need a surface to be converted; everything else goes straight into the image.
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface.get())) {
        const Surface converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        return converted ? copy_pixels(*converted) : std::nullopt;
    }
    return copy_pixels(*surface);
}

std::optional<Size> Image::sizeOf(std::string_view bytes) {
    return is_png(bytes) ? png_size(bytes) : is_jpeg(bytes) ? jpeg_size(bytes) : std::nullopt;
}

// Pictures come from other players too, so only the two decoders that are needed ever see them.
std::optional<Image> Image::decode(std::string_view bytes) {
    if (!sizeOf(bytes) || (is_png(bytes) && !png_chunks_are_whole(bytes))) return {};
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> input(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!input) return {};
    start_decoders();
    return to_image(Surface(is_png(bytes) ? IMG_LoadPNG_RW(input.get()) : IMG_LoadJPG_RW(input.get())));
}

std::optional<Image> Image::load(const std::string& path) { return decode(read_whole_file(path).value_or("")); }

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
