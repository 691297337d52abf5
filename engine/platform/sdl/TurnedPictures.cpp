#include "engine/platform/sdl/TurnedPictures.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A picture not asked for in this many frames is let go: a wall that left the screen.
constexpr long long kKeepFrames = 2;

// The smallest rectangle around the pixels that are not fully clear.
SDL_Rect Shown(const SDL_Surface& s) {
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if (row[x] & s.format->Amask) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

TurnedPictures::TurnedPictures(SDL_Renderer* renderer) : renderer_(renderer), entries_(kSlots) {
    for (Entry& e : entries_) e.path.reserve(kPathRoom);
}

TurnedPictures::~TurnedPictures() {
    for (const Entry& e : entries_) SDL_FreeSurface(e.pixels);
}

TurnedPictures::Turned TurnedPictures::Get(SDL_Texture* texture, const std::string& path, Tint tint,
                                           const SDL_FRect& rect, double angle, SDL_RendererFlip flip) {
    // Only a plain blend of a picture with alpha is the turned pixels blended as they are.
    Uint32 format = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 alpha = 0, r = 0, g = 0, b = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || !SDL_ISPIXELFORMAT_ALPHA(format) ||
        SDL_BITSPERPIXEL(format) != 32 || SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureAlphaMod(texture, &alpha) != 0 || alpha != 255 || SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 ||
        (r & g & b) != 255)
        return {};
    Entry* entry = nullptr;
    Entry* free = nullptr;
    for (Entry& e : entries_) {
        if (!e.inUse) {
            if (!free) free = &e;
        } else if (e.path == path && e.tint == tint && e.width == rect.w && e.height == rect.h && e.angle == angle &&
                   e.flip == flip) {
            entry = &e;
        }
    }
    if (!entry) {
        // A free slot keeps its string's room: a steady frame that turns a new wall allocates nothing.
        if (!free) free = &entries_.emplace_back();
        free->path.assign(path);
        free->tint = tint;
        free->width = rect.w, free->height = rect.h;
        free->angle = angle;
        free->flip = flip;
        free->pixels = nullptr;
        free->dx = free->dy = 0;
        free->inUse = true;
        entry = free;
        if (!Make(texture, *entry)) Log::Error("picture \"{}\" could not be kept turned: {}", path, SDL_GetError());
    }
    entry->usedInFrame = frame_;
    if (!entry->pixels) return {};
    return {entry->pixels, static_cast<int>(rect.x) + entry->dx, static_cast<int>(rect.y) + entry->dy};
}

// Turns the picture with the renderer's own copy onto a clear texture, without blending, which leaves
// exactly the turned pixels the renderer would blend onto its target; then reads them back.
bool TurnedPictures::Make(SDL_Texture* texture, Entry& entry) {
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // Room for the picture at any angle, with a margin for the rotation's rounding.
    const int side = static_cast<int>(std::ceil(std::hypot(entry.width, entry.height))) + 4;
    const int left = (side - static_cast<int>(entry.width)) / 2, top = (side - static_cast<int>(entry.height)) / 2;
    SDL_Texture* canvas = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!canvas) return false;
    SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, format);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool made = turned && SDL_SetRenderTarget(renderer_, canvas) == 0;
    if (made) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // The same size as the real copy, so that it turns about the same centre.
        const SDL_FRect at{static_cast<float>(left), static_cast<float>(top), entry.width, entry.height};
        made = SDL_RenderCopyExF(renderer_, texture, nullptr, &at, entry.angle, nullptr, entry.flip) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, format, turned->pixels, turned->pitch) == 0;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_SetRenderDrawBlendMode(renderer_, drawMode);
        SDL_SetRenderTarget(renderer_, before);
    }
    SDL_DestroyTexture(canvas);
    if (!made) {
        SDL_FreeSurface(turned);
        return false;
    }
    // Kept to the part that shows, so that blending it skips no more than it must.
    const SDL_Rect shown = Shown(*turned);
    entry.pixels = SDL_CreateRGBSurfaceWithFormat(0, std::max(shown.w, 1), std::max(shown.h, 1), 32, format);
    if (entry.pixels) {
        SDL_FillRect(entry.pixels, nullptr, 0);
        if (shown.w > 0) {
            SDL_Rect from = shown;
            SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(turned, &from, entry.pixels, nullptr);
        }
    }
    SDL_FreeSurface(turned);
    entry.dx = shown.x - left;
    entry.dy = shown.y - top;
    return entry.pixels != nullptr;
}

void TurnedPictures::BeginFrame() {
    ++frame_;
    for (Entry& e : entries_) {
        if (!e.inUse || frame_ - e.usedInFrame < kKeepFrames) continue;
        SDL_FreeSurface(e.pixels);
        e.pixels = nullptr;
        e.inUse = false;
    }
}

}  // namespace engine
