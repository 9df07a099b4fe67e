#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <string_view>
#include <utility>

#include "engine/render/damage.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr Uint32 pixel_format = SDL_PIXELFORMAT_ARGB8888;
// Beyond this a picture is a script's mistake, and would cost the software renderer gigabytes.
constexpr float largest_side = 16384;

SDL_BlendMode blend(SDL_BlendFactor source, SDL_BlendFactor destination) {
    return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode premultiplied_over() { return blend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA); }

// Rounds the edges, not the size, so that neighbours meet without a seam.
Rect whole_pixels(Rect rect) {
    const float left = std::round(rect.x), top = std::round(rect.y);
    return {left, top, std::round(rect.x + rect.width) - left, std::round(rect.y + rect.height) - top};
}

SDL_Rect to_sdl(Rect rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

void premultiply(Image& image) {
    for (auto& pixel : image.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 255) continue;
        const auto channel = [&](int shift) { return (pixel >> shift & 255) * alpha / 255 << shift; };
        pixel = alpha == 0 ? 0 : alpha << 24 | channel(16) | channel(8) | channel(0);
    }
}

// Drawing on a clear layer leaves colours multiplied by their alpha.
void unpremultiply(Image& image) {
    for (auto& pixel : image.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0 || alpha == 255) continue;
        const auto channel = [&](int shift) { return std::min(255u, (pixel >> shift & 255) * 255 / alpha) << shift; };
        pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
}

// The box around `rect` turned about `centre`, clockwise on the screen as the device turns it.
Rect turned(Rect rect, Point centre, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const auto cos = static_cast<float>(std::cos(radians)), sin = static_cast<float>(std::sin(radians));
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Point corner :
         {rect.origin(), Point{rect.right(), rect.y}, Point{rect.x, rect.top()}, Point{rect.right(), rect.top()}}) {
        const float x = corner.x - centre.x, y = corner.y - centre.y;
        const float turned_x = centre.x + x * cos - y * sin, turned_y = centre.y + x * sin + y * cos;
        left = std::min(left, turned_x), right = std::max(right, turned_x);
        top = std::min(top, turned_y), bottom = std::max(bottom, turned_y);
    }
    return {left, top, right - left, bottom - top};
}

// Where a picture may put pixels: the box of its texels that are not clear, turned, within its clip, with pixels to
// spare for rounding. Filtering spreads a texel a texel further. Empty for a picture that shows nothing.
Rect reach(const Texture& texture, Rect from, Rect to, double degrees, int flip, Rect clip, float margin) {
    const Rect content = texture.content();
    if (content.empty()) return {};
    const Rect shown = Rect{content.x - 1, content.y - 1, content.width + 2, content.height + 2}.intersection(from);
    if (shown.empty()) return {};
    const float scale_x = to.width / from.width, scale_y = to.height / from.height;
    const float left = (flip & SDL_FLIP_HORIZONTAL) != 0 ? from.right() - shown.right() : shown.x - from.x;
    const float top = (flip & SDL_FLIP_VERTICAL) != 0 ? from.top() - shown.top() : shown.y - from.y;
    Rect drawn{to.x + left * scale_x, to.y + top * scale_y, shown.width * scale_x, shown.height * scale_y};
    if (degrees != 0) {
        drawn = turned(drawn, to.centre(), degrees);
        // A round picture keeps within its circle however it turns.
        if (from == Rect{{}, texture.size()}) {
            const float radius = (texture.contentRadius() + 1.5f) * std::max(scale_x, scale_y);
            drawn = drawn.intersection({to.centre().x - radius, to.centre().y - radius, 2 * radius, 2 * radius});
        }
    }
    return whole_pixels_around(drawn, margin).intersection(clip);
}

// The whole pixels that a picture paints over entirely, each with a blend of fully opaque texels only, so that nothing
// drawn before shows through them. Filtering blends a texel with its neighbours: the outermost opaque texels are left
// out. Empty for a turned or faded picture.
Rect cover(const Texture& texture, Rect from, Rect to, double degrees, int flip, std::uint8_t opacity, Rect clip) {
    const Rect opaque = texture.opaqueBox();
    if (degrees != 0 || opacity != 255 || opaque.width <= 2 || opaque.height <= 2) return {};
    const Rect inner = Rect{opaque.x + 1, opaque.y + 1, opaque.width - 2, opaque.height - 2}.intersection(from);
    if (inner.empty()) return {};
    const float scale_x = to.width / from.width, scale_y = to.height / from.height;
    const float left = (flip & SDL_FLIP_HORIZONTAL) != 0 ? from.right() - inner.right() : inner.x - from.x;
    const float top = (flip & SDL_FLIP_VERTICAL) != 0 ? from.top() - inner.top() : inner.y - from.y;
    const float x = std::ceil(to.x + left * scale_x), y = std::ceil(to.y + top * scale_y);
    const float right = std::floor(to.x + (left + inner.width) * scale_x);
    const float bottom = std::floor(to.y + (top + inner.height) * scale_y);
    if (right <= x || bottom <= y) return {};
    return Rect{x, y, right - x, bottom - y}.intersection(clip);
}

bool holds(Rect outer, Rect inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
}

double area(Rect rect) { return rect.empty() ? 0 : double(rect.width) * rect.height; }

// The area of `rect` turned about its centre, within `cut`: the turned outline is clipped edge by edge.
double turned_area_within(Rect rect, double degrees, Rect cut) {
    const double radians = degrees * std::numbers::pi / 180, cos = std::cos(radians), sin = std::sin(radians);
    const Point centre = rect.centre();
    std::vector<std::pair<double, double>> outline;
    for (const Point corner :
         {rect.origin(), Point{rect.right(), rect.y}, Point{rect.right(), rect.top()}, Point{rect.x, rect.top()}}) {
        const double x = corner.x - centre.x, y = corner.y - centre.y;
        outline.emplace_back(centre.x + x * cos - y * sin, centre.y + x * sin + y * cos);
    }
    // Each side of the cut keeps what lies on its inner side: of x or of y, beyond or before a bound.
    struct Side {
        bool of_x;
        double bound;
        bool beyond;
    };
    const std::array<Side, 4> sides{
        {{true, cut.x, true}, {true, cut.right(), false}, {false, cut.y, true}, {false, cut.top(), false}}};
    for (const Side& side : sides) {
        std::vector<std::pair<double, double>> kept;
        const auto inside = [&](const std::pair<double, double>& p) {
            const double value = side.of_x ? p.first : p.second;
            return side.beyond ? value >= side.bound : value <= side.bound;
        };
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const auto& from = outline[i];
            const auto& to = outline[(i + 1) % outline.size()];
            if (inside(from)) kept.push_back(from);
            if (inside(from) != inside(to)) {
                const double a = side.of_x ? from.first : from.second, b = side.of_x ? to.first : to.second;
                const double t = (side.bound - a) / (b - a);
                kept.emplace_back(from.first + (to.first - from.first) * t,
                                  from.second + (to.second - from.second) * t);
            }
        }
        outline = std::move(kept);
    }
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& [x1, y1] = outline[i];
        const auto& [x2, y2] = outline[(i + 1) % outline.size()];
        twice += x1 * y2 - x2 * y1;
    }
    return std::abs(twice) / 2;
}

// The frame's alpha is whatever the blending left.
Image opaque(Image image) {
    for (auto& pixel : image.pixels) pixel |= 0xff000000;
    return image;
}

Image read_pixels(SDL_Renderer* device, Rect area) {
    const SDL_Rect rect = to_sdl(area);
    Image image{rect.w, rect.h, std::vector<std::uint32_t>(static_cast<std::size_t>(rect.w) * rect.h)};
    SDL_RenderReadPixels(device, &rect, pixel_format, image.pixels.data(), rect.w * 4);
    return image;
}

}  // namespace

struct Renderer::Quad {
    bool operator==(const Quad&) const = default;

    const Texture* texture;
    std::uint64_t serial;
    Rect from, to;
    double degrees;
    int flip;
    Color color;
    std::uint8_t opacity;
    Rect clip;
    Rect area;   // see reach()
    Rect cover;  // see cover()
};

// A masked picture is kept for as long as every frame asks for the same one, as it does for a player's head.
struct Renderer::Masked {
    Quads content, stencil;
    Size size;
    bool inverted;
    std::unique_ptr<Texture> result;
    bool used = true;
};

Renderer::Renderer(SDL_Renderer* device) : m_device(device, SDL_DestroyRenderer) {
    m_premultiplied = SDL_SetRenderDrawBlendMode(device, premultiplied_over()) == 0;
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(device, &info) != 0 || std::string_view(info.name) == "software";
    const char* whole = std::getenv("HALL_WHOLE_FRAMES");
    m_draws_whole = whole && std::string_view(whole) == "1";
}

Renderer::~Renderer() = default;

void Renderer::presentInParts(PartialPresent present) {
    m_present_parts = std::move(present);
    forgetBase();
    m_shown.clear();
}

Size Renderer::outputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_device.get(), &width, &height);
    return {width, height};
}

void Renderer::beginFrame(float scale) {
    m_scale = scale;
    m_clip = {{}, outputSize()};
    m_kept.clear();
    std::erase_if(m_masked, [](const Masked& masked) { return !masked.used; });
    for (auto& masked : m_masked) masked.used = false;
}

void Renderer::flush() {
    Quads quads = std::exchange(m_quads, {});
    // Only now is it known where the new pictures show anything.
    if (uploadFresh(quads)) {
        for (Quad& quad : quads) {
            quad.area = reachOf(quad);
            quad.cover = coverOf(quad);
        }
        std::erase_if(quads, [](const Quad& quad) { return quad.area.empty(); });
    }
    const Size size = outputSize();
    const Rect whole{{}, size};
    std::vector<Rect> parts{whole};
    // A search for more edits than this costs more than it can save.
    constexpr int most_changes = 128;
    std::optional<Unmatched> changed;
    if (m_frame_size == size) changed = unmatched<Quad>(m_shown, quads, most_changes);
    if (!m_draws_whole && m_frame_size == size) parts = damageSince(m_shown, quads, changed, size);
    m_ages = agesAfter(changed, m_ages, quads.size());
    m_frame_size = size;
    m_drawn_share = 0;
    m_drawn_pixels = 0;
    for (const Rect& part : parts) m_drawn_share += part.width * part.height / (size.width * size.height);

    if (parts.empty()) {
        // Nothing changed.
    } else if (m_present_parts) {
        drawKeptScreen(quads, parts);
    } else if (parts.size() == 1 && parts.front() == whole) {
        // As costly as a whole frame anyway: it goes straight to the screen, and the picture is drawn when next needed.
        drawOnScreen(quads);
    } else {
        if (makeFrameLayer() || m_on_screen_only) parts = {whole};
        if (m_frame) {
            redraw(quads, parts);
            m_on_screen_only = false;
        } else {
            parts = {whole};
            drawOnScreen(quads);
        }
    }
    m_unshown = m_unshown || !parts.empty();
    if (m_present_parts && !parts.empty()) {
        m_unshown_parts.insert(m_unshown_parts.end(), parts.begin(), parts.end());
        // Frames that are drawn and never presented must not pile up.
        constexpr std::size_t most_unshown = 64;
        if (m_unshown_parts.size() > most_unshown) m_unshown_parts = damaged_rects(m_unshown_parts, size);
    }
    const double drawn_pixels = m_drawn_pixels;
    if (m_beside && m_present_parts) {
        // The screen rasterises otherwise than a picture, at an edge through a pixel's centre: the frame is drawn whole
        // there too, after it was read, with every picture. Both are the same when all is well.
        m_parts_seen = readScreen();
        drawOnScreen(quads, true);
        m_whole_seen = readScreen();
    } else if (m_beside) {
        setTarget(m_beside.get());
        fillBlack(whole);
        submit(quads);
        setTarget(nullptr);
    }
    m_shown = std::move(quads);
    m_drawn_pixels = drawn_pixels;
}

// The screen still shows the last frame: only the parts are drawn again, from the base where it holds.
void Renderer::drawKeptScreen(const Quads& quads, std::vector<Rect>& parts) {
    const bool whole = parts.size() == 1 && parts.front() == Rect{{}, m_frame_size};
    if (whole) return drawOnScreen(quads);
    const Base base = keepBase(quads);
    setTarget(nullptr);
    if (base == Base::made) parts = {{{}, m_frame_size}};
    if (base == Base::none) {
        drawParts(quads, parts, 0);
    } else {
        // Where the base's own pictures changed since it was kept it does not hold: there a part is drawn from black,
        // with every picture.
        constexpr std::size_t most_pieces = 32;
        std::vector<Rect> from_base, from_black;
        for (const Rect& part : parts) {
            std::vector<Rect> rest{part};
            for (const Rect& damage : m_base_damage) {
                const Rect inner = part.intersection(damage);
                if (inner.empty()) continue;
                from_black.push_back(inner);
                std::vector<Rect> cut;
                for (const Rect& piece : rest) std::ranges::copy(outside(piece, damage), std::back_inserter(cut));
                rest = std::move(cut);
            }
            if (rest.size() > most_pieces) {
                from_black.push_back(part);
                continue;
            }
            from_base.insert(from_base.end(), rest.begin(), rest.end());
        }
        drawParts(quads, from_base, m_base_end);
        drawParts(quads, damaged_rects(from_black, m_frame_size), 0);
    }
    m_on_screen_only = true;
}

void Renderer::drawOnScreen(const Quads& quads, bool every_picture) {
    setTarget(nullptr);
    drawParts(quads, {{{}, m_frame_size}}, 0, every_picture);
    m_on_screen_only = true;
    m_presented_since = false;
}

std::vector<Rect> Renderer::damageSince(const Quads& shown, const Quads& quads, const std::optional<Unmatched>& changed,
                                        Size frame) const {
    if (!changed) return {{{}, frame}};
    std::vector<Rect> areas;
    // Where a picture that stays paints all over a changed one below it, nothing changes.
    const auto add = [&](const Quads& list, const std::vector<bool>& unmatched) {
        constexpr float least_side = 64;
        std::vector<std::size_t> covering;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Rect cover = list[i].cover;
            if (!unmatched[i] && cover.width >= least_side && cover.height >= least_side) covering.push_back(i);
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!unmatched[i]) continue;
            std::vector<Rect> left{list[i].area};
            // The few largest that it lies under.
            constexpr std::size_t most_cuts = 2;
            std::vector<std::pair<double, std::size_t>> over;
            for (const std::size_t later : covering) {
                const Rect inner = list[later].cover.intersection(list[i].area);
                if (later > i && inner.width >= least_side && inner.height >= least_side) {
                    over.emplace_back(area(inner), later);
                }
            }
            std::ranges::sort(over, std::greater());
            for (std::size_t cut = 0; cut < std::min(most_cuts, over.size()); ++cut) {
                std::vector<Rect> pieces;
                for (const Rect& piece : left)
                    std::ranges::copy(outside(piece, list[over[cut].second].cover), std::back_inserter(pieces));
                left = std::move(pieces);
            }
            areas.insert(areas.end(), left.begin(), left.end());
        }
    };
    add(shown, changed->before);
    add(quads, changed->after);
    // Beyond this share of the frame, drawing it whole straight on the screen costs less than drawing the parts on the
    // frame's picture and copying it, where the rasteriser runs on the processor. On a screen that keeps its pixels
    // the parts are drawn straight there, and they cost more than the whole frame only where they overlap the same
    // pictures many times over.
    if (!m_present_parts) return damaged_rects(areas, frame, 0.4f);
    auto parts = damaged_rects(areas, frame);
    return pixelsToDraw(quads, parts) < pixelsToDraw(quads, {{{}, frame}}) ? parts : std::vector<Rect>{{{}, frame}};
}

// A pixel of a part is drawn anew with every picture that covers it, in order, as a whole frame would draw it.
void Renderer::redraw(const Quads& quads, const std::vector<Rect>& parts) {
    const bool whole = parts.size() == 1 && parts.front() == Rect{{}, m_frame_layer_size};
    if (whole || !m_software) {
        setTarget(m_frame.get());
        drawParts(quads, parts);
        setTarget(nullptr);
        return;
    }
    // Here the parts are drawn, uncut, on a second picture, and copied.
    if (!m_scratch) m_scratch = createFrameLayer(m_frame_layer_size);
    if (!m_scratch) return m_frame.reset();
    setTarget(m_scratch.get());
    Quads touching;
    for (const Rect& part : parts) {
        fillBlack(part);
        m_drawn_pixels += 2 * area(part);  // and copied
    }
    for (const Quad& quad : quads) {
        const auto touches = [&](const Rect& part) { return !quad.area.intersection(part).empty(); };
        if (std::ranges::any_of(parts, touches)) {
            touching.push_back(quad);
            m_drawn_pixels += drawnPixels(quad, quad.clip);
        }
    }
    submit(touching);
    setTarget(m_frame.get());
    for (const Rect& part : parts) {
        const SDL_Rect area = to_sdl(part);
        SDL_RenderCopy(m_device.get(), m_scratch.get(), &area, &area);
    }
    setTarget(nullptr);
}

// How long each of the frame's pictures has stayed as it is, in frames, from how long those of the last frame had.
std::vector<int> Renderer::agesAfter(const std::optional<Unmatched>& changed, const std::vector<int>& ages,
                                     std::size_t count) {
    std::vector<int> after(count, 0);
    if (!changed) return after;
    // The matched pictures pair in order.
    std::size_t before = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (changed->after[i]) continue;
        while (changed->before[before]) ++before;
        after[i] = before < ages.size() ? std::min(ages[before], INT_MAX - 1) + 1 : 1;
        ++before;
    }
    return after;
}

// Whether the base holds the frame's first pictures, so that the parts can start from it: it may, but for some small
// ones that changed since it was kept. It is drawn on the screen and read back, since a picture would rasterise its
// edges otherwise.
Renderer::Base Renderer::keepBase(const Quads& quads) {
    // Pictures that stay as they are for this many frames are worth keeping drawn.
    constexpr int steady_frames = 30;
    const Rect whole{{}, m_frame_size};
    const double frame_area = area(whole);
    const bool holds = m_base_layer && m_base_size == m_frame_size && fitBase(quads, frame_area / 4);
    ++m_base_age;
    // The pictures below the first large one that changed of late, and below any that stayed; or, where what changes
    // lies more within those than above them, only the pictures below all that changed: a part that a change within
    // the base reaches is drawn without it.
    std::size_t wanted = 0, steady = 0;
    double young = 0;
    for (std::size_t i = 0; i < quads.size() && young <= frame_area / 8; ++i) {
        if (m_ages[i] >= steady_frames) {
            wanted = i + 1;
            if (young == 0) steady = wanted;
        } else {
            young += area(quads[i].area);
        }
    }
    double young_above = 0;
    for (std::size_t i = wanted; i < quads.size(); ++i) {
        if (m_ages[i] < steady_frames) young_above += area(quads[i].area);
    }
    double young_within = 0;
    for (std::size_t i = 0; i < wanted; ++i) {
        if (m_ages[i] < steady_frames) young_within += area(quads[i].area);
    }
    if (young_above < young_within) wanted = steady;
    // Drawing it again costs about two frames: only for pictures enough to cover a good share of the frame.
    double gained = 0;
    for (std::size_t i = m_base_end; holds && i < wanted; ++i) gained += area(quads[i].area);
    if (holds && (gained < frame_area / 16 || m_base_age < steady_frames)) return Base::holds;
    if (wanted == 0) {
        if (holds) return Base::holds;
        forgetBase();
        return Base::none;
    }
    m_base.assign(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(wanted));
    m_base_end = wanted;
    m_base_damage.clear();
    m_base_age = 0;
    setTarget(nullptr);
    drawParts(m_base, {whole});
    const Image pixels = readScreen();
    m_base_layer = createTexture(SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!m_base_layer) {
        forgetBase();
        drawParts(quads, {whole});
        return Base::none;
    }
    SDL_SetTextureBlendMode(m_base_layer.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_base_layer.get(), SDL_ScaleModeNearest);
    SDL_UpdateTexture(m_base_layer.get(), nullptr, pixels.pixels.data(), pixels.width * 4);
    m_base_size = m_frame_size;
    return Base::made;
}

// Where the base's pictures end among the frame's, and where they differ: false when they differ over more than
// `most_damage` pixels, or cannot be told apart in a few edits.
bool Renderer::fitBase(const Quads& quads, double most_damage) {
    if (m_base.empty()) return false;
    // The pictures drawn over the base are not searched: the base ends at the last of its pictures that is still shown.
    constexpr std::size_t last_tried = 8;
    std::size_t end = 0;
    for (std::size_t tried = 0; tried < std::min(last_tried, m_base.size()) && end == 0; ++tried) {
        const Quad& last = m_base[m_base.size() - 1 - tried];
        for (std::size_t i = quads.size(); i > 0 && end == 0; --i) {
            if (quads[i - 1] == last) end = i;
        }
    }
    if (end == 0) return false;
    constexpr int most_changes = 128;
    const auto fit = unmatched<Quad>(m_base, std::span(quads).first(end), most_changes);
    if (!fit) return false;
    std::vector<Rect> areas;
    double damaged = 0;
    const auto add = [&](Rect rect) {
        areas.push_back(rect);
        damaged += area(rect);
    };
    for (std::size_t i = 0; i < m_base.size(); ++i) {
        if (fit->before[i]) add(m_base[i].area);
    }
    for (std::size_t i = 0; i < end; ++i) {
        if (fit->after[i]) add(quads[i].area);
    }
    if (damaged > most_damage) return false;
    m_base_end = end;
    m_base_damage = damaged_rects(areas, m_frame_size);
    return true;
}

void Renderer::forgetBase() {
    m_base_layer = nullptr;
    m_base.clear();
    m_base_damage.clear();
    m_base_end = 0;
}

// Pictures before `first` come from the base. Within a part, a picture that a later one wholly paints over is left
// out, unless `every_picture` is asked for: where a large opaque picture lies in a part, what is under it is not drawn.
void Renderer::walkParts(const Quads& quads, const std::vector<Rect>& parts, std::size_t first, bool every_picture,
                         const std::function<void(Rect)>& ground,
                         const std::function<void(const Quad&, Rect cut)>& picture) {
    std::vector<std::size_t> covering;
    for (std::size_t i = first; i < quads.size() && !every_picture; ++i) {
        if (!quads[i].cover.empty()) covering.push_back(i);
    }
    const auto hidden = [&](std::size_t index, Rect shown) {
        return std::ranges::any_of(
            covering, [&](std::size_t later) { return later > index && holds(quads[later].cover, shown); });
    };
    for (const Rect& part : parts) {
        for (const Piece& piece : piecesOf(quads, part, first, covering)) {
            // Otherwise the piece's first picture paints every pixel of it.
            if (piece.start == first) ground(piece.rect);
            for (std::size_t i = piece.start; i < quads.size(); ++i) {
                const Quad& quad = quads[i];
                const Rect shown = quad.area.intersection(piece.rect);
                if (!shown.empty() && !hidden(i, shown)) picture(quad, quad.clip.intersection(piece.rect));
            }
        }
    }
}

void Renderer::drawParts(const Quads& quads, const std::vector<Rect>& parts, std::size_t first, bool every_picture) {
    std::optional<Rect> clip;
    const auto ground = [&](Rect rect) {
        clip.reset();
        if (first > 0) {
            SDL_RenderSetClipRect(m_device.get(), nullptr);
            const SDL_Rect area = to_sdl(rect);
            SDL_RenderCopy(m_device.get(), m_base_layer.get(), &area, &area);
        } else {
            fillBlack(rect);
        }
        m_drawn_pixels += area(rect);
    };
    const auto picture = [&](const Quad& quad, Rect cut) {
        // The device fills the picture's whole outline, also where it is clear; SDL's software renderer scales a
        // picture that a clip cuts otherwise. A change of clip ends a batch of pictures: only for a large saving.
        if (const Rect shown = cut.intersection(quad.area);
            !m_software && drawnPixels(quad, cut) > 16384 && drawnPixels(quad, cut) > 1.25 * area(shown)) {
            cut = shown;
        }
        if (std::exchange(clip, cut) != cut) applyClip(cut);
        submit(quad);
        m_drawn_pixels += drawnPixels(quad, cut);
    };
    walkParts(quads, parts, first, every_picture, ground, picture);
    SDL_RenderSetClipRect(m_device.get(), nullptr);
}

// What drawParts() would have the device fill or blend.
double Renderer::pixelsToDraw(const Quads& quads, const std::vector<Rect>& parts, std::size_t first) {
    double pixels = 0;
    walkParts(
        quads, parts, first, false, [&](Rect rect) { pixels += area(rect); },
        [&](const Quad& quad, Rect cut) { pixels += drawnPixels(quad, cut); });
    return pixels;
}

// A part in pieces, each drawn from its first picture on: inside a large opaque picture, from that picture, and
// elsewhere from `first`. Those that save the most cut first; a piece inside one is cut again only by a later one.
std::vector<Renderer::Piece> Renderer::piecesOf(const Quads& quads, Rect part, std::size_t first,
                                                const std::vector<std::size_t>& covering) {
    // A piece costs a pass over the pictures and a change of clip for each: a small one saves less.
    constexpr float least_side = 32;
    constexpr std::size_t most_pieces = 40;
    std::vector<std::pair<double, std::size_t>> cutting;
    for (const std::size_t index : covering) {
        const Rect inner = quads[index].cover.intersection(part);
        if (inner.width < least_side || inner.height < least_side) continue;
        // What it saves: the ground, and what comes before it.
        double saved = area(inner);
        for (std::size_t below = first; below < index; ++below) saved += area(quads[below].area.intersection(inner));
        cutting.emplace_back(saved, index);
    }
    std::ranges::sort(cutting, std::greater());
    std::vector<Piece> pieces{{part, first}};
    for (const auto& [_, index] : cutting) {
        const Rect cover = quads[index].cover;
        std::vector<Piece> cut;
        for (const Piece& piece : pieces) {
            const Rect inner = piece.rect.intersection(cover);
            if (piece.start >= index || inner.width < least_side || inner.height < least_side ||
                pieces.size() + cut.size() + 4 > most_pieces) {
                cut.push_back(piece);
                continue;
            }
            cut.push_back({inner, index});
            for (const Rect& rest : outside(piece.rect, inner)) cut.push_back({rest, piece.start});
        }
        pieces = std::move(cut);
    }
    return pieces;
}

void Renderer::fillBlack(Rect rect) {
    SDL_RenderSetClipRect(m_device.get(), nullptr);
    SDL_SetRenderDrawColor(m_device.get(), 0, 0, 0, 255);
    const SDL_Rect area = to_sdl(rect);
    SDL_RenderFillRect(m_device.get(), &area);
}

void Renderer::showAgain() {
    m_unshown = true;
    if (m_present_parts) {
        // The screen's picture is ours, and the window only lost what it showed of it.
        m_unshown_parts = {{{}, m_frame_size}};
        return;
    }
    // The screen's pixels are those that were lost.
    if (m_on_screen_only) m_shown.clear();
}

void Renderer::forgetFrame() {
    m_frame = m_scratch = nullptr;
    forgetBase();
    if (m_beside) m_beside = createFrameLayer(m_frame_size);
    m_shown.clear();
}

void Renderer::setDrawsWholeBeside(bool beside) { m_beside = beside ? createFrameLayer(outputSize()) : nullptr; }

Image Renderer::readWholeFrame() {
    if (m_beside && m_present_parts) return m_whole_seen;
    return m_beside ? opaque(readLayer(m_beside.get(), m_frame_size)) : Image();
}

void Renderer::keepForThisFrame(std::unique_ptr<Texture> texture) { m_kept.push_back(std::move(texture)); }

bool Renderer::uploadFresh(const Quads& quads) {
    std::vector<const Texture*> fresh;
    for (const Quad& quad : quads) {
        if (quad.texture->awaitsUpload()) fresh.push_back(quad.texture);
    }
    if (fresh.empty()) return false;
    Texture::upload(std::move(fresh));
    return true;
}

double Renderer::drawnPixels(const Quad& quad, Rect cut) {
    if (quad.degrees == 0) return area(quad.to.intersection(cut));
    return turned_area_within(quad.to, quad.degrees, cut);
}

Rect Renderer::coverOf(const Quad& quad) const {
    // On SDL's software renderer nothing is left out: it scales and blends by rules of its own.
    if (m_software) return {};
    return cover(*quad.texture, quad.from, quad.to, quad.degrees, quad.flip, quad.opacity, quad.clip);
}

Rect Renderer::reachOf(const Quad& quad) const {
    return reach(*quad.texture, quad.from, quad.to, quad.degrees, quad.flip, quad.clip, m_software ? 2 : 0);
}

void Renderer::submit(const Quads& quads) {
    uploadFresh(quads);
    std::optional<Rect> clip;
    for (const Quad& quad : quads) {
        if (std::exchange(clip, quad.clip) != quad.clip) applyClip(quad.clip);
        submit(quad);
    }
}

void Renderer::submit(const Quad& quad) {
    SDL_Texture* texture = quad.texture->handle();
    if (!texture) return;
    const Color color = quad.color;
    const int strength = m_premultiplied ? quad.opacity : 255;
    SDL_SetTextureColorMod(texture, color.r * strength / 255, color.g * strength / 255, color.b * strength / 255);
    SDL_SetTextureAlphaMod(texture, quad.opacity);
    const SDL_Rect from = to_sdl(quad.from);
    const SDL_FRect to{quad.to.x, quad.to.y, quad.to.width, quad.to.height};
    SDL_RenderCopyExF(m_device.get(), texture, &from, &to, quad.degrees, nullptr,
                      static_cast<SDL_RendererFlip>(quad.flip));
}

Image Renderer::readScreen() {
    setTarget(nullptr);
    return opaque(read_pixels(m_device.get(), {{}, outputSize()}));
}

Image Renderer::readFrame() {
    if (m_present_parts) return m_beside ? m_parts_seen : readScreen();
    if (m_on_screen_only && m_presented_since) {
        // Once presented, the screen's pixels are gone: the frame is drawn again on its picture.
        makeFrameLayer();
        if (m_frame) redraw(m_shown, {{{}, m_frame_size}});
        m_on_screen_only = !m_frame;
    }
    if (!m_frame || m_on_screen_only) return readScreen();
    return opaque(readLayer(m_frame.get(), m_frame_size));
}

void Renderer::present() {
    if (!std::exchange(m_unshown, false)) return;
    setTarget(nullptr);
    if (m_present_parts) {
        SDL_RenderFlush(m_device.get());
        m_present_parts(damaged_rects(std::exchange(m_unshown_parts, {}), m_frame_size));
        m_presented_since = true;
        return;
    }
    if (!m_on_screen_only) SDL_RenderCopy(m_device.get(), m_frame.get(), nullptr, nullptr);
    SDL_RenderPresent(m_device.get());
    m_presented_since = true;
}

Image Renderer::capture(int width, int height, const Drawing& drawing) {
    const Size size{width, height};
    const float outer_scale = std::exchange(m_scale, 1);
    const Rect outer_clip = std::exchange(m_clip, {{}, size});
    const auto layer = drawOnLayer(record(drawing), size);
    m_scale = outer_scale;
    m_clip = outer_clip;
    if (!layer) return {};
    Image image = readLayer(layer.get(), size);
    unpremultiply(image);
    return image;
}

void Renderer::draw(const Texture& texture, Rect source, Rect bounds, const Transform& transform, Color color,
                    std::uint8_t opacity) {
    copy(m_stencil_threshold ? texture.stencil(*m_stencil_threshold) : texture, source, bounds, transform, color,
         opacity);
}

void Renderer::fill(Rect bounds, const Transform& transform, Color color, std::uint8_t opacity) {
    if (!m_white) m_white = std::make_unique<Texture>(Image{2, 2, std::vector<std::uint32_t>(4, 0xffffffff)});
    copy(*m_white, {0, 0, 2, 2}, bounds, transform, color, opacity);
}

void Renderer::copy(const Texture& texture, Rect source, Rect bounds, const Transform& transform, Color color,
                    std::uint8_t opacity) {
    if (m_stencil_threshold) opacity = opacity > *m_stencil_threshold * 255 ? 255 : 0;
    if (opacity == 0 || source.empty() || bounds.empty()) return;
    Rect box = transform.apply(bounds);
    if (!(box.width < largest_side && box.height < largest_side) || !std::isfinite(box.x + box.y)) return;
    if (box.intersection(m_clip).empty()) return;

    const auto add = [&](Rect to, double degrees, int flip) {
        Quad quad{&texture, texture.serial(), source, to, degrees, flip, color, opacity, m_clip};
        quad.area = reachOf(quad);
        quad.cover = coverOf(quad);
        if (!quad.area.empty()) m_quads.push_back(quad);
    };

    // Whole pixels leave no seams between the pieces of a nine-slice, mirrored or not.
    if (transform.upright()) {
        if (!m_premultiplied) box = whole_pixels(box);
        // With y running down the frame, an unmirrored node has a > 0 and d < 0.
        const int flip = (transform.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (transform.d > 0 ? SDL_FLIP_VERTICAL : 0);
        if (!box.empty()) add(box, 0, flip);
        return;
    }
    const float width = std::hypot(transform.a, transform.b) * bounds.width;
    const float height = std::hypot(transform.c, transform.d) * bounds.height;
    const Rect to{box.centre().x - width / 2, box.centre().y - height / 2, width, height};
    const double degrees = std::atan2(transform.b, transform.a) * 180 / std::numbers::pi;
    const bool mirrored = transform.a * transform.d - transform.b * transform.c > 0;
    if (width < 1 || height < 1) return;
    add(to, degrees, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::drawClipped(Rect pixels, const Drawing& drawing) {
    const Rect inner = m_clip.intersection(whole_pixels(pixels));
    if (inner.empty()) return;
    const Rect outer = std::exchange(m_clip, inner);
    drawing();
    m_clip = outer;
}

void Renderer::drawMasked(const Drawing& content, const Drawing& stencil, float threshold, bool inverted) {
    Masked wanted{.content = record(content), .size = m_clip.size(), .inverted = inverted};
    const auto outer_threshold = std::exchange(m_stencil_threshold, threshold);
    wanted.stencil = record(stencil);
    m_stencil_threshold = outer_threshold;

    auto masked = std::ranges::find_if(m_masked, [&](const Masked& kept) {
        return kept.size == wanted.size && kept.inverted == inverted && kept.content == wanted.content &&
               kept.stencil == wanted.stencil;
    });
    if (masked == m_masked.end()) {
        wanted.result = combine(wanted);
        if (!wanted.result) return;
        masked = m_masked.insert(masked, std::move(wanted));
    }
    masked->used = true;
    const Texture& result = *masked->result;
    m_quads.push_back(
        {&result, result.serial(), {{}, masked->size}, m_clip, 0, SDL_FLIP_NONE, {255, 255, 255}, 255, m_clip, m_clip});
}

std::unique_ptr<Texture> Renderer::combine(const Masked& masked) {
    const auto content = drawOnLayer(masked.content, masked.size), stencil = drawOnLayer(masked.stencil, masked.size);
    if (!content || !stencil) return nullptr;
    if (!m_premultiplied) return std::make_unique<Texture>(combineInMemory(content.get(), stencil.get(), masked));
    combineOnDevice(content.get(), stencil.get(), masked);
    return std::make_unique<Texture>(content, masked.size);
}

void Renderer::combineOnDevice(SDL_Texture* content, SDL_Texture* stencil, const Masked& masked) {
    const auto kept = masked.inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA;
    setTarget(content);
    SDL_SetTextureBlendMode(stencil, blend(SDL_BLENDFACTOR_ZERO, kept));
    SDL_RenderCopy(m_device.get(), stencil, nullptr, nullptr);
    setTarget(nullptr);
}

Image Renderer::combineInMemory(SDL_Texture* content, SDL_Texture* stencil, const Masked& masked) {
    Image image = readLayer(content, masked.size);
    const Image mask = readLayer(stencil, masked.size);
    unpremultiply(image);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t cover = masked.inverted ? 255 - (mask.pixels[i] >> 24) : mask.pixels[i] >> 24;
        image.pixels[i] = (image.pixels[i] >> 24) * cover / 255 << 24 | (image.pixels[i] & 0xffffff);
    }
    return image;
}

// What the drawing would put on the screen, counted from the corner of the clip area.
Renderer::Quads Renderer::record(const Drawing& drawing) {
    Quads outer = std::exchange(m_quads, {});
    drawing();
    for (Quad& quad : m_quads) {
        for (Rect* rect : {&quad.to, &quad.clip, &quad.area, &quad.cover}) rect->x -= m_clip.x, rect->y -= m_clip.y;
    }
    return std::exchange(m_quads, std::move(outer));
}

std::shared_ptr<SDL_Texture> Renderer::drawOnLayer(const Quads& quads, Size size) {
    auto layer = createTexture(SDL_TEXTUREACCESS_TARGET, static_cast<int>(size.width), static_cast<int>(size.height));
    if (!layer) return nullptr;
    setTarget(layer.get());
    SDL_SetRenderDrawColor(m_device.get(), 0, 0, 0, 0);
    SDL_RenderClear(m_device.get());
    submit(quads);
    setTarget(nullptr);
    return layer;
}

Image Renderer::readLayer(SDL_Texture* layer, Size size) {
    setTarget(layer);
    Image image = read_pixels(m_device.get(), {{}, size});
    setTarget(nullptr);
    return image;
}

void Renderer::setTarget(SDL_Texture* layer) {
    SDL_SetRenderTarget(m_device.get(), layer);
    // SDL keeps the old target's scissor box, which is upside down for the window, unless the rectangle changes.
    SDL_RenderSetClipRect(m_device.get(), nullptr);
}

void Renderer::applyClip(Rect clip) {
    const SDL_Rect area = to_sdl(clip);
    SDL_RenderSetClipRect(m_device.get(), &area);
}

// True when it is new, and so holds no frame yet.
bool Renderer::makeFrameLayer() {
    if (m_frame && m_frame_layer_size == m_frame_size) return false;
    m_frame = createFrameLayer(m_frame_size);
    m_frame_layer_size = m_frame_size;
    m_scratch = nullptr;
    return true;
}

// Opaque black, and copied pixel for pixel without blending.
std::shared_ptr<SDL_Texture> Renderer::createFrameLayer(Size size) {
    auto layer = createTexture(SDL_TEXTUREACCESS_TARGET, static_cast<int>(size.width), static_cast<int>(size.height));
    if (!layer) return nullptr;
    SDL_SetTextureBlendMode(layer.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layer.get(), SDL_ScaleModeNearest);
    setTarget(layer.get());
    fillBlack({{}, size});
    setTarget(nullptr);
    return layer;
}

std::shared_ptr<SDL_Texture> Renderer::createTexture(int access, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(m_device.get(), pixel_format, access, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, m_premultiplied ? premultiplied_over() : SDL_BLENDMODE_BLEND);
    // The device destroys the textures that are left when it goes.
    return {texture, [device = std::weak_ptr(m_device)](SDL_Texture* dead) {
                if (!device.expired()) SDL_DestroyTexture(dead);
            }};
}

DeviceImage Renderer::forDevice(Image image) const {
    if (m_premultiplied) premultiply(image);
    return {std::move(image)};
}

std::shared_ptr<SDL_Texture> Renderer::upload(const DeviceImage& pixels) {
    const Image& image = pixels.image;
    // The software renderer run-length packs a static texture, and unpacks it again for every change of tint.
    auto texture = createTexture(m_premultiplied ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING, image.width,
                                 image.height);
    if (texture) update(texture.get(), pixels, 0, 0);
    return texture;
}

void Renderer::update(SDL_Texture* texture, const DeviceImage& part, int x, int y) {
    const SDL_Rect area{x, y, part.image.width, part.image.height};
    SDL_UpdateTexture(texture, &area, part.image.pixels.data(), area.w * 4);
}

}  // namespace engine
