#include "engine/platform/sdl/DrawCalls.h"

#include "engine/platform/sdl/SdlPixelSpan.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

DrawCalls::~DrawCalls() { SDL_FreeSurface(stretched_); }

void DrawCalls::BeginFrame() {
    counts_ = {};
    anyBound_ = false;
    // Let go once a frame passed without scaled draws: a zoom is over.
    if (!std::exchange(stretchedUsed_, false)) {
        SDL_FreeSurface(stretched_);
        stretched_ = nullptr;
    }
}

void DrawCalls::SetClip(const SDL_Rect* clip) {
    RunHeld();
    SDL_RenderSetClipRect(renderer_, clip);
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

// Gives the area of the rectangle left inside the clip and the renderer's output, in fractions of
// pixels. With no clip, x = -10 and w = 30 leave 20 columns.
double DrawCalls::Clipped(float x, float y, float w, float h) const {
    float x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    if (clipped_) {
        x0 = std::max(x0, static_cast<float>(clip_.x));
        y0 = std::max(y0, static_cast<float>(clip_.y));
        x1 = std::min(x1, static_cast<float>(clip_.x + clip_.w));
        y1 = std::min(y1, static_cast<float>(clip_.y + clip_.h));
    }
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, static_cast<float>(outputWidth)), y1 = std::min(y1, static_cast<float>(outputHeight));
    // Both sides are tested before multiplying: a rectangle wholly outside can have two negative
    // sides, whose product would be positive.
    return x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0) : 0.0;
}

// Fills pass null, which counts as a texture of its own. Clear, Fill, Copy of A, Copy of A, Fill
// makes five calls and three binds: the first, A, and null again.
void DrawCalls::Count(const void* texture, double pixels) {
    ++counts_.drawCalls;
    if (!anyBound_ || texture != bound_) ++counts_.textureBinds;
    bound_ = texture;
    anyBound_ = true;
    counts_.pixelsWritten += pixels;
}

void DrawCalls::Clear() {
    RunHeld();
    SDL_RenderClear(renderer_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    Count(nullptr, static_cast<double>(width) * height);
}

void DrawCalls::Fill(const SDL_FRect& rect) {
    RunHeld();
    SDL_RenderFillRectF(renderer_, &rect);
    Count(nullptr, Clipped(rect.x, rect.y, rect.w, rect.h));
}

void DrawCalls::Copy(SDL_Texture* texture, const SDL_FRect& rect) {
    RunHeld();
    SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
    Count(texture, Clipped(rect.x, rect.y, rect.w, rect.h));
}

void DrawCalls::CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& rect) {
    RunHeld();
    SDL_RenderCopyF(renderer_, texture, &source, &rect);
    Count(texture, Clipped(rect.x, rect.y, rect.w, rect.h));
}

void DrawCalls::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& rect) {
    RunHeld();
    SDL_RenderCopy(renderer_, texture, &source, &rect);
    Count(texture, Clipped(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                           static_cast<float>(rect.h)));
}

namespace {
bool Drawable(const SDL_Surface& target, const SDL_Surface& picture, DrawCalls::Onto how) {
    const SDL_PixelFormat& t = *target.format;
    const SDL_PixelFormat& p = *picture.format;
    if (t.BytesPerPixel != 4 || p.BytesPerPixel != 4 || t.Rmask != p.Rmask || t.Gmask != p.Gmask || t.Bmask != p.Bmask)
        return false;
#if !defined(__x86_64__)
    // Faded draws follow SDL's x86 loops; elsewhere SDL fades by other arithmetic.
    if (how == DrawCalls::Onto::Faded) return false;
#endif
    // An opaque picture without alpha is copied as it is.
    const bool opaque = how == DrawCalls::Onto::Copy || how == DrawCalls::Onto::Faded;
    return how == DrawCalls::Onto::Add || p.Amask == 0xFF000000u || (opaque && p.Amask == 0);
}

BandedDraw::Kind KindOf(DrawCalls::Onto how) {
    switch (how) {
        case DrawCalls::Onto::Add: return BandedDraw::Kind::Add;
        case DrawCalls::Onto::Blend: return BandedDraw::Kind::Blend;
        case DrawCalls::Onto::Faded: return BandedDraw::Kind::Faded;
        case DrawCalls::Onto::Copy: break;
    }
    return BandedDraw::Kind::Copy;
}

BandedDraw PictureDraw(DrawCalls::Onto how, const SDL_Surface& picture, const SDL_Rect& source, int x, int y) {
    BandedDraw draw;
    draw.kind = KindOf(how);
    draw.picture = SpanOf(picture);
    draw.source = ToPixelRect(source);
    draw.x = x, draw.y = y;
    return draw;
}
}  // namespace

void DrawCalls::Aim(SDL_Surface& target) {
    if (held_ == &target) return;
    RunHeld();
    held_ = &target;
    banded_.Begin(SpanOf(target));
    tables_.HoldFromNow();
}

void DrawCalls::Hold(SDL_Surface& target, const BandedDraw& draw) {
    Aim(target);
    banded_.Hold(draw);
}

void DrawCalls::RunHeld() {
    if (!held_) return;
    SDL_Surface& target = *held_;
    held_ = nullptr;
    SDL_RenderFlush(renderer_);  // what was queued before lands first
    if (SDL_MUSTLOCK(&target)) SDL_LockSurface(&target);
    banded_.Run();
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    tables_.ReleaseHeld();
}

// Works without scaling: one picture pixel per target pixel. A 50x20 picture at (-10, 5) on an
// unclipped 800x600 target gives source {10, 0, 40, 20} and at (0, 5).
bool DrawCalls::Shown(const SDL_Surface& target, int width, int height, const SDL_FRect& rect, SDL_Rect& source,
                      SDL_Point& at) const {
    const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
    SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect shown;
    if ((clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) || !SDL_IntersectRect(&whole, &bounds, &shown)) return false;
    // What was cut off at the left and top becomes the offset into the picture. The min stops a
    // rectangle larger than the picture from reading past its last column or row.
    source = {shown.x - whole.x, shown.y - whole.y, std::min(shown.w, width - (shown.x - whole.x)),
              std::min(shown.h, height - (shown.y - whole.y))};
    at = {shown.x, shown.y};
    // Can fail even after an overlap: a 50-wide picture in a 60-wide rectangle, clipped to start
    // at column 55, leaves a width of -5.
    return source.w > 0 && source.h > 0;
}

bool DrawCalls::Inside(const SDL_Surface& target, const SDL_Rect& rect) const {
    SDL_Rect bounds{0, 0, target.w, target.h}, inside;
    if (rect.w <= 0 || rect.h <= 0 || (clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds))) return false;
    return SDL_IntersectRect(&rect, &bounds, &inside) && SDL_RectEquals(&inside, &rect);
}

bool DrawCalls::FillOnto(SDL_Surface& target, const SDL_FRect& rect, SDL_Color colour) {
    const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
    const SDL_PixelFormat& format = *target.format;
    if (format.BytesPerPixel != 4 || !Inside(target, whole)) return false;
    if (fillRow_.size() < static_cast<std::size_t>(whole.w)) fillRow_.resize(static_cast<std::size_t>(whole.w));
    std::fill_n(fillRow_.begin(), whole.w, SDL_MapRGB(&format, colour.r, colour.g, colour.b));
    RunHeld();
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(&target)) SDL_LockSurface(&target);
    // One row read for every row drawn.
    const PixelSpan row{fillRow_.data(), whole.w, whole.h, 0, SpanOf(target).shifts};
    const PixelRect source{0, 0, whole.w, whole.h};
    if (colour.a == 255) CopyPixels(row, source, SpanOf(target), whole.x, whole.y);
    else FadePixels(row, source, SpanOf(target), whole.x, whole.y, colour.a, format.Amask);
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    Count(nullptr, static_cast<double>(whole.w) * whole.h);
    return true;
}

bool DrawCalls::DrawScaledOnto(SDL_Surface& target, const SDL_Surface& picture, const SDL_FRect& rect, Onto how, Uint8 opacity) {
    const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
    if (!Drawable(target, picture, how) || !Inside(target, whole)) return false;
    if (!stretched_ || stretched_->w < whole.w || stretched_->h < whole.h || stretched_->format->format != picture.format->format) {
        // Room for the picture's rest size too: a zoom grows towards it, and a surface made anew
        // at each larger frame would be zeroed and faulted in every frame.
        const int w = std::max({whole.w, picture.w, stretched_ ? stretched_->w : 0});
        const int h = std::max({whole.h, picture.h, stretched_ ? stretched_->h : 0});
        SDL_FreeSurface(stretched_);
        stretched_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, picture.format->format);
        if (!stretched_) return false;
    }
    stretchedUsed_ = true;
    const SDL_Rect part{0, 0, whole.w, whole.h};
    if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&picture), nullptr, stretched_, &part) != 0) return false;
    if (row_.size() < static_cast<std::size_t>(whole.w)) row_.resize(static_cast<std::size_t>(whole.w));
    RunHeld();
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(&target)) SDL_LockSurface(&target);
    const PixelSpan from = SpanOf(*stretched_), onto = SpanOf(target);
    const PixelRect source{0, 0, whole.w, whole.h};
    switch (how) {
        case Onto::Add: AddPixels(from, source, onto, whole.x, whole.y); break;
        case Onto::Copy: CopyPixels(from, source, onto, whole.x, whole.y); break;
        case Onto::Faded: FadePixels(from, source, onto, whole.x, whole.y, opacity, target.format->Amask); break;
        case Onto::Blend:
            if (opacity == 255) BlendPixels(from, source, onto, whole.x, whole.y);
            else BlendPixelsAt(from, source, onto, whole.x, whole.y, opacity, row_.data());
            break;
    }
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
    Count(&picture, static_cast<double>(whole.w) * whole.h);
    return true;
}

bool DrawCalls::DrawOnto(SDL_Surface& target, const SDL_Surface& picture, const SDL_FRect& rect, Onto how, Uint8 opacity) {
    if (!Drawable(target, picture, how)) return false;
    SDL_Rect source;
    SDL_Point at;
    if (Shown(target, picture.w, picture.h, rect, source, at)) {
        BandedDraw draw = PictureDraw(how, picture, source, at.x, at.y);
        draw.opacity = opacity;
        draw.alphaMask = target.format->Amask;
        Hold(target, draw);
    }
    Count(&picture, Clipped(rect.x, rect.y, rect.w, rect.h));
    return true;
}

bool DrawCalls::DrawOnto(SDL_Surface& target, const SDL_Surface& picture, const SDL_Rect& source, const SDL_Rect& rect,
                         Onto how) {
    if (!Drawable(target, picture, how)) return false;
    Hold(target, PictureDraw(how, picture, source, rect.x, rect.y));
    Count(&picture, static_cast<double>(rect.w) * rect.h);
    return true;
}

bool DrawCalls::Tintable(const SDL_Surface& target, const CompactPixels& untinted) {
    // The given-back row is in the picture's channels, with its alpha in the top byte.
    const ChannelShifts s = untinted.shifts();
    const SDL_PixelFormat& t = *target.format;
    return t.BytesPerPixel == 4 && t.Rmask == 0xFFu << s.r && t.Gmask == 0xFFu << s.g && t.Bmask == 0xFFu << s.b && s.a == 24;
}

void DrawCalls::HoldTinted(SDL_Surface& target, const CompactPixels& untinted, const SDL_Rect& source, int x, int y, Tint tint,
                           TintedAs how, const Tint& under) {
    // A table that draws not drawn yet still read is not replaced: they are drawn first.
    if (held_ == &target && !tables_.CanGive(untinted, tint, how, under)) RunHeld();
    Aim(target);
    BandedDraw draw;
    draw.kind = BandedDraw::Kind::Tinted;
    draw.compact = &untinted;
    draw.tint = tint, draw.under = under, draw.how = how;
    draw.source = ToPixelRect(source);
    draw.x = x, draw.y = y;
    if ((draw.table = tables_.For(untinted, tint, how, under))) draw.kind = BandedDraw::Kind::Values;
    banded_.Hold(draw);
}

bool DrawCalls::DrawTinted(SDL_Surface& target, const CompactPixels& untinted, const SDL_FRect& rect, Tint tint,
                           TintedAs how, const Tint& under) {
    if (!Tintable(target, untinted)) return false;
    SDL_Rect source;
    SDL_Point at;
    if (Shown(target, untinted.width(), untinted.height(), rect, source, at))
        HoldTinted(target, untinted, source, at.x, at.y, tint, how, under);
    Count(&untinted, Clipped(rect.x, rect.y, rect.w, rect.h));
    return true;
}

bool DrawCalls::DrawTinted(SDL_Surface& target, const CompactPixels& untinted, const SDL_Rect& source, const SDL_Rect& rect,
                           Tint tint, TintedAs how, const Tint& under) {
    if (!Tintable(target, untinted)) return false;
    HoldTinted(target, untinted, source, rect.x, rect.y, tint, how, under);
    Count(&untinted, static_cast<double>(rect.w) * rect.h);
    return true;
}

void DrawCalls::CopyEx(SDL_Texture* texture, const SDL_FRect& rect, double angle, SDL_RendererFlip flip) {
    RunHeld();
    SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, angle, nullptr, flip);
    // A turned copy writes about its picture's own area; the clip is taken on the unturned one.
    Count(texture, Clipped(rect.x, rect.y, rect.w, rect.h));
}

void DrawCalls::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount) {
    RunHeld();
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
    // Each triangle's area; the clip is taken on its bounding box, which is exact for the quads
    // of particles and glyphs and near enough for fills.
    double pixels = 0;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const SDL_FPoint a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                         c = vertices[indices[i + 2]].position;
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        const float x0 = std::min({a.x, b.x, c.x}), y0 = std::min({a.y, b.y, c.y});
        const float x1 = std::max({a.x, b.x, c.x}), y1 = std::max({a.y, b.y, c.y});
        const double box = static_cast<double>(x1 - x0) * (y1 - y0);
        if (box > 0) pixels += area * Clipped(x0, y0, x1 - x0, y1 - y0) / box;
    }
    Count(texture, pixels);
}

}  // namespace engine
