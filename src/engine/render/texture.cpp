/*
 * Turns picture files into textures on the graphics device, in two stages. The cache reads a
 * file's bytes and the size in its header and makes a texture without pixels; Texture::upload
 * later decodes a batch on several threads, measures what each shows and uploads them one by one.
 * A texture from a file keeps its encoded bytes, so a reload or a stencil can decode them again.
 * The cache also totals the decoded sizes, to know when to drop what nothing else holds.
 */
#include "engine/render/texture.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <thread>
#include <utility>

#include "engine/app/display.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/script/script_engine.h"

namespace engine {

namespace {

constexpr std::size_t most_decoders = 4;
// Twice what a heavy game shows at once, beside the hall's own pictures.
constexpr std::int64_t most_cached_bytes = std::int64_t{256} << 20;
constexpr std::int64_t bytes_per_pixel = 4;

std::int64_t decoded_bytes(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    return static_cast<std::int64_t>(texture->size().width) * static_cast<std::int64_t>(texture->size().height) *
           bytes_per_pixel;
}

std::uint64_t g_last_serial = 0;

Renderer& renderer() { return Display::instance().renderer(); }

// A script's author learns which line asked for it.
void log_unusable(const std::string& file) {
    const auto asker = ScriptEngine::instance().runningLine();
    log_error_once("missing or corrupt picture: " + file + (asker.empty() ? "" : ", asked for at " + asker));
}

// Runs `job` for every index below `count`, on this thread and a few more.
void side_by_side(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index; (index = next++) < count;) job(index);
    };
    // hardware_concurrency may answer 0 when it does not know; then no helper starts and this
    // thread does every job.
    const std::size_t threads = std::min({count, most_decoders, std::size_t{std::thread::hardware_concurrency()}});
    // Declared after `next`, so destroyed before it: the futures of std::async wait there for
    // their threads, which still count with it. If std::async defers a helper, work() below takes
    // its share.
    std::vector<std::future<void>> helpers;
    while (helpers.size() + 1 < threads) helpers.push_back(std::async(work));
    work();
}

}  // namespace

Texture::Texture(Image image) : m_size(image.width, image.height) {
    m_handle = renderer().upload(renderer().forDevice(std::move(image)));
}

Texture::Texture(std::string path, std::string encoded, Size size)
    : m_path(std::move(path)), m_encoded(std::move(encoded)), m_size(size), m_awaits_upload(true) {}

std::uint64_t Texture::nextSerial() { return ++g_last_serial; }

Rect Texture::content() const { return m_content ? m_content->box : Rect{{}, m_size}; }

float Texture::contentRadius() const {
    return m_content ? m_content->radius : std::hypot(m_size.width, m_size.height) / 2;
}

Rect Texture::opaqueBox() const { return m_content ? m_content->opaque : Rect{}; }

namespace {

// The largest rectangle of opaque pixels: row by row, how many opaque pixels stand above each, and the widest span of
// columns at least as tall as the shortest in it.
Rect largest_opaque_box(const Image& image) {
    // One column more than the picture has. Its height stays 0, which closes every box still open
    // at the right edge.
    std::vector<int> heights(static_cast<std::size_t>(image.width) + 1, 0);
    std::vector<int> rising;
    Rect best;
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = &image.pixels[static_cast<std::size_t>(y) * image.width];
        for (int x = 0; x < image.width; ++x) heights[x] = (row[x] >> 24) == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= image.width; ++x) {
            // A box as tall as the popped column ends before x and starts just after the column
            // left on top of the stack. With heights 2, 3, 3 the extra column first closes a box 2
            // wide and 3 high, area 6; the next, 3 wide and 2 high, only equals it, so the first
            // stays.
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (static_cast<float>((x - left) * height) > best.width * best.height) {
                    best = Rect{left, y + 1 - height, x - left, height};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

}  // namespace

void Texture::findContent(const Image& image) const {
    int left = image.width, top = image.height, right = 0, bottom = 0;
    float furthest = 0;
    const float centre_x = static_cast<float>(image.width) / 2, centre_y = static_cast<float>(image.height) / 2;
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = &image.pixels[static_cast<std::size_t>(y) * image.width];
        int first = 0, last = image.width - 1;
        while (first <= last && (row[first] >> 24) == 0) ++first;
        if (first > last) continue;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
        // The far corners of the outermost pixels of the row.
        const float down = std::max(std::abs(static_cast<float>(y) - centre_y), std::abs(y + 1 - centre_y));
        const float across = std::max(std::abs(first - centre_x), std::abs(last + 1 - centre_x));
        furthest = std::max(furthest, std::hypot(across, down));
    }
    // If every pixel is clear, right is still 0 and left the full width, so the box is empty and
    // the radius 0.
    m_content = {right > left ? Rect{left, top, right - left, bottom - top} : Rect{}, furthest,
                 largest_opaque_box(image)};
}

void Texture::upload(std::vector<const Texture*> textures) {
    // The exchange also clears the mark, so a texture listed twice is decoded once, and a corrupt
    // one is not tried again before a reload.
    std::erase_if(textures, [](const Texture* texture) { return !std::exchange(texture->m_awaits_upload, false); });
    // The largest first, so that the threads end together.
    std::ranges::sort(textures, std::greater(),
                      [](const Texture* texture) { return texture->m_size.width * texture->m_size.height; });
    Renderer& device = renderer();
    std::vector<std::optional<DeviceImage>> images(textures.size());
    // Jobs run at the same time: each writes only its own texture and slot, and forDevice must
    // bear calls from several threads.
    side_by_side(textures.size(), [&](std::size_t i) {
        auto image = Image::decode(textures[i]->m_encoded);
        if (!image) return;
        textures[i]->findContent(*image);
        images[i] = device.forDevice(std::move(*image));
    });
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (images[i]) {
            textures[i]->m_handle = device.upload(*std::exchange(images[i], {}));
        } else {
            log_unusable(textures[i]->m_path);
        }
    }
}

// Decodes the picture anew, so it does not need the upload. Only the last threshold's stencil is
// kept: calls that alternate between two thresholds decode every time.
const Texture& Texture::stencil(float threshold) const {
    if (m_stencil && m_stencil_threshold == threshold) return *m_stencil;
    auto image = Image::decode(m_encoded);
    if (!image) return *this;
    // A threshold of 0.5 puts the limit at 127.5: alpha 127 becomes clear, 128 opaque white.
    for (auto& pixel : image->pixels) pixel = static_cast<float>(pixel >> 24) > threshold * 255 ? 0xffffffff : 0;
    // A reference to the old stencil may have been given out earlier, so the renderer takes it
    // over instead of its ending here.
    if (m_stencil) renderer().keepForThisFrame(std::move(m_stencil));
    m_stencil = std::make_unique<Texture>(std::move(*image));
    m_stencil_threshold = threshold;
    return *m_stencil;
}

void Texture::update(Image part, int x, int y) {
    m_content.reset();
    renderer().update(handle(), renderer().forDevice(std::move(part)), x, y);
}

void Texture::reload() {
    m_serial = nextSerial();
    // The stencil keeps no encoded bytes to reload from, so the next call makes a new one.
    m_stencil = nullptr;
    m_handle = nullptr;
    m_awaits_upload = true;
    m_content.reset();
}

TextureCache& TextureCache::instance() { return shared<TextureCache>(); }

std::shared_ptr<Texture> TextureCache::load(const std::string& file) {
    if (file.empty()) return nullptr;
    const Entry* entry = find(file);
    if (entry) return entry->texture;
    log_unusable(file);
    return nullptr;
}

std::shared_ptr<Texture> TextureCache::tryLoad(const std::string& file) {
    Entry* entry = find(file);
    if (!entry) return nullptr;
    // isSound decodes the whole picture, so its answer stays with the entry until find() replaces
    // that for a changed file.
    if (!entry->is_sound) entry->is_sound = entry->texture->isSound();
    return *entry->is_sound ? entry->texture : nullptr;
}

TextureCache::Entry* TextureCache::find(const std::string& file) {
    const auto path = FileUtils::instance().fullPath(file);
    struct stat status;
    if (!path.starts_with('/') || stat(path.c_str(), &status) != 0) return nullptr;
    const std::int64_t modified = status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec;
    auto& entry = m_entries[path];
    if (entry.modified != modified || entry.bytes != status.st_size) {
        auto encoded = read_whole_file(path).value_or("");
        const auto size = Image::sizeOf(encoded);
        m_decoded_bytes -= decoded_bytes(entry.texture);
        // A file that is no picture gets an entry too, with a null texture, so while that lasts it
        // is not read again unless its time or size changes.
        entry = {size ? std::make_shared<Texture>(path, std::move(encoded), *size) : nullptr, modified, status.st_size};
        m_decoded_bytes += decoded_bytes(entry.texture);
        bound(entry);
    }
    return entry.texture ? &entry : nullptr;
}

void TextureCache::bound(const Entry& added) {
    if (m_decoded_bytes <= most_cached_bytes) return;
    // The one just read has no user yet.
    const auto kept = added.texture;
    removeUnused();
}

void TextureCache::removeUnused() {
    std::erase_if(m_entries, [this](const auto& entry) {
        // One use is the cache's own. A null texture has a count of 0, so its entry goes too.
        if (entry.second.texture.use_count() > 1) return false;
        m_decoded_bytes -= decoded_bytes(entry.second.texture);
        return true;
    });
}

void TextureCache::reloadAll() {
    // This also drops the entries without a texture, so the loop can use each pointer unchecked.
    removeUnused();
    for (const auto& [path, entry] : m_entries) entry.texture->reload();
}

}  // namespace engine
