#include "engine/platform/sdl/WorldDrawer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/platform/sdl/DrawCalls.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/SdlColor.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawables.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 WorldDrawer::View::ToWindow(Vector3 world) const {
    const float x = (world.x - eye.x) * pixelsPerUnit + static_cast<float>(canvas.width) * 0.5f;
    const float y = (world.y - eye.y) * pixelsPerUnit + static_cast<float>(canvas.height) * 0.5f;
    return {static_cast<float>(canvas.x) + x, static_cast<float>(canvas.y + canvas.height) - y};
}

WorldDrawer::WorldDrawer(DrawCalls& draw, PictureCache& pictures)
    : draw_(draw), pictures_(pictures), turned_(draw.renderer()) {}

void WorldDrawer::Draw(const WorldDrawables& drawables, const CanvasLayout& layout, SDL_Surface* pixels) {
    pixels_ = pixels;
    turned_.BeginFrame();
    const PixelRect& canvas = layout.canvas();
    Camera* camera = Camera::main();

    const Color background = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    background_ = ToTint(background, 1.0f);
    background_.a = 255;
    // The fill is owed, and paid just before something is drawn over it the ordinary way.
    canvas_ = {canvas.x, canvas.y, canvas.width, canvas.height};
    fresh_.Reset(canvas_);
    if (!pixels_) FillRest();
    if (!camera || camera->orthographicSize <= 0) {
        FillRest();
        return;
    }

    items_.clear();
    for (const WorldDrawables::Entry& entry : drawables.InSceneOrder()) {
        const int sequence = static_cast<int>(items_.size());
        if (entry.kind == WorldDrawables::Kind::Sprite) {
            const auto& sprite = static_cast<const SpriteRenderer&>(*entry.component);
            if (!sprite.sprite.empty()) items_.push_back({sprite.sortingOrder, sequence, &sprite, nullptr});
        } else {
            const auto& particles = static_cast<const ParticleSystem&>(*entry.component);
            if (particles.particleCount() > 0) items_.push_back({particles.sortingOrder, sequence, nullptr, &particles});
        }
    }
    // Equal sorting orders keep creation order. A plain sort on both keys, because a stable sort
    // takes a fresh buffer from the heap on every frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    });

    const Vector3 eye = camera->transform().position();
    const float halfHeight = camera->ViewHalfHeight({static_cast<float>(canvas.width), static_cast<float>(canvas.height)});
    const View view{{eye.x, eye.y}, static_cast<float>(canvas.height) / (2.0f * halfHeight), canvas};
    for (const Item& item : items_) {
        if (item.sprite) DrawSprite(*item.sprite, view);
        else DrawParticles(*item.particles, view);
    }
    FillRest();
    draw_.RunHeld();  // the world is drawn before the UI draws over it
}

void WorldDrawer::FillRest() {
    if (fresh_.empty()) return;
    const SDL_Rect r = fresh_.TakeAll();
    SDL_SetRenderDrawBlendMode(draw_.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(draw_.renderer(), background_.r, background_.g, background_.b, 255);
    draw_.Fill({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
}

void WorldDrawer::FillUnder(const SDL_FRect& bounds) {
    if (fresh_.empty()) return;
    const int x0 = static_cast<int>(std::floor(bounds.x)), y0 = static_cast<int>(std::floor(bounds.y));
    const int x1 = static_cast<int>(std::ceil(bounds.x + bounds.w)), y1 = static_cast<int>(std::ceil(bounds.y + bounds.h));
    // One pixel of margin for the renderer's own rounding.
    const SDL_Rect around{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
    const SDL_Rect under = fresh_.Within(around);
    if (under.w <= 0 || under.h <= 0) return;
    FillRest();
}

namespace {
// The rectangle the software renderer copies a picture to: its float rectangle truncated.
SDL_Rect Truncated(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
}
// A part of a copy to `whole`, in the picture's own pixels.
SDL_Rect InPicture(const SDL_Rect& part, const SDL_Rect& whole) { return {part.x - whole.x, part.y - whole.y, part.w, part.h}; }
}  // namespace

// The pieces follow the software renderer's whole pixels, so that they meet without gaps and land
// where the whole copy would; only the parts that show are painted.
bool WorldDrawer::CopyOverBackground(const SpriteRenderer& sprite, const SDL_FRect& rect, Tint tint) {
    if (!pixels_ || fresh_.empty()) return false;
    const SDL_Rect whole = Truncated(rect);
    const SDL_Rect over = fresh_.Within(whole);
    SDL_Rect visible;
    if (over.w <= 0 || over.h <= 0 || !SDL_IntersectRect(&whole, &canvas_, &visible)) return false;
    // The rest of the picture lands on what was drawn before: anything not drawn yet there is the
    // owed fill, which Cover refuses to split.
    if (!fresh_.CanCover(whole)) return false;
    const SDL_Rect overInPicture = InPicture(over, whole);
    SDL_Rect rest[4];
    const int n = Subtract(visible, over, rest);
    // While its tint moves, or where it is kept as runs that are filled faster than a copy is
    // read, the picture is tinted as it is drawn, laid over the background in the same pass.
    const PictureCache::UntintedPixels untinted = pictures_.Untinted(sprite.sprite.path, whole.w, whole.h, tint);
    if (untinted.pixels && (!untinted.tintHeld || untinted.pixels->runs()) &&
        draw_.DrawTinted(*pixels_, *untinted.pixels, overInPicture, over, tint, TintedAs::Over, background_)) {
        fresh_.Cover(whole);
    } else {
        const SDL_Surface* laid = pictures_.KeptOver(sprite.sprite.path, whole.w, whole.h, tint, background_, &overInPicture);
        if (!laid || !draw_.DrawOnto(*pixels_, *laid, overInPicture, over, DrawCalls::Onto::Copy)) return false;
        fresh_.Cover(whole);
    }
    if (n == 0) return true;
    // Once its tint has moved, the part over earlier pictures (where two tiles overlap) is tinted
    // as it is drawn, so that no second tinted copy of the whole picture is kept for it.
    bool drawnTinted = untinted.pixels != nullptr;
    for (int i = 0; i < n && drawnTinted; ++i)
        drawnTinted = draw_.DrawTinted(*pixels_, *untinted.pixels, InPicture(rest[i], whole), rest[i], tint,
                                       TintedAs::Blended, background_);
    if (drawnTinted) {
        pictures_.LetGoBlendedCopy(sprite.sprite.path, whole.w, whole.h);
        return true;
    }
    SDL_Rect shown = rest[0];
    for (int i = 1; i < n; ++i) SDL_UnionRect(&shown, &rest[i], &shown);
    const SDL_Rect shownInPicture = InPicture(shown, whole);
    {
        const PictureCache::InMemory kept = pictures_.Kept(sprite.sprite.path, whole.w, whole.h, tint, BlendMode::Alpha, &shownInPicture);
        if (!kept.pixels) return true;
        const DrawCalls::Onto how = kept.opaque ? DrawCalls::Onto::Copy : DrawCalls::Onto::Blend;
        bool drawn = true;
        for (int i = 0; i < n && drawn; ++i) drawn = draw_.DrawOnto(*pixels_, *kept.pixels, InPicture(rest[i], whole), rest[i], how);
        if (drawn) return true;
    }
    SDL_Texture* blended = pictures_.Drawn(sprite.sprite.path, whole.w, whole.h, tint, BlendMode::Alpha, &shownInPicture);
    if (!blended) return true;
    for (int i = 0; i < n; ++i) draw_.Copy(blended, InPicture(rest[i], whole), rest[i]);
    return true;
}

void WorldDrawer::DrawSprite(const SpriteRenderer& sprite, const View& view) {
    const Transform& transform = sprite.transform();
    const Vector3 scale = transform.lossyScale();
    const float width = sprite.size.x * std::abs(scale.x) * view.pixelsPerUnit;
    const float height = sprite.size.y * std::abs(scale.y) * view.pixelsPerUnit;
    if (width < 0.01f || height < 0.01f || sprite.color.a <= 0) return;

    const Vector2 centre = view.ToWindow(transform.position());
    const SDL_FRect rect{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    const int flip = (scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    const float angle = transform.worldAngleZ();
    const bool plain = angle == 0.0f && flip == 0;
    const Tint tint = ToTint(sprite.color, 1.0f);
    if (plain && sprite.blend == BlendMode::Alpha && CopyOverBackground(sprite, rect, tint)) return;
    if (plain) {
        FillUnder(rect);
    } else {
        // A turned picture stays inside the circle around its centre.
        const float reach = std::hypot(width, height) * 0.5f;
        FillUnder({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach});
    }
    // At the whole-pixel size the renderer copies it at, so that the copy needs no scaling.
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    if (plain && pixels_) {
        // Only what shows inside the canvas is painted and copied.
        const SDL_Rect whole = Truncated(rect);
        SDL_Rect visible;
        if (!SDL_IntersectRect(&whole, &canvas_, &visible)) return;
        const SDL_Rect shown = InPicture(visible, whole);
        // A tint that moves is laid on as the picture is drawn, in one pass instead of re-colouring
        // a copy and then drawing it; a tint that holds still draws the copy made for it, unless the
        // picture is kept as runs, which are filled faster than a copy is read.
        const PictureCache::UntintedPixels untinted = pictures_.Untinted(sprite.sprite.path, w, h, tint);
        const TintedAs how = sprite.blend == BlendMode::Additive ? TintedAs::Added : TintedAs::Blended;
        if (untinted.pixels && (!untinted.tintHeld || untinted.pixels->runs()) && draw_.DrawTinted(*pixels_, *untinted.pixels, rect, tint, how, background_))
            return;
        {
            const PictureCache::InMemory kept = pictures_.Kept(sprite.sprite.path, w, h, tint, sprite.blend, &shown);
            if (!kept.pixels) return;
            const DrawCalls::Onto how = kept.added ? DrawCalls::Onto::Add : kept.opaque ? DrawCalls::Onto::Copy : DrawCalls::Onto::Blend;
            if (draw_.DrawOnto(*pixels_, *kept.pixels, rect, how)) return;
        }
        if (SDL_Texture* texture = pictures_.Drawn(sprite.sprite.path, w, h, tint, sprite.blend, &shown))
            draw_.Copy(texture, shown, visible);
        return;
    }
    SDL_Texture* texture = pictures_.Drawn(sprite.sprite.path, w, h, tint, sprite.blend);
    if (!texture) return;
    // The plain copy skips the software renderer's rotation pass, by far its slowest path.
    if (plain) {
        draw_.Copy(texture, rect);
        return;
    }
    // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
    const auto sdlFlip = static_cast<SDL_RendererFlip>(flip);
    if (pixels_) {
        const TurnedPictures::Turned turned = turned_.Get(texture, sprite.sprite.path, tint, rect, -angle, sdlFlip);
        const SDL_FRect at{static_cast<float>(turned.x), static_cast<float>(turned.y),
                           static_cast<float>(turned.pixels ? turned.pixels->w : 0), static_cast<float>(turned.pixels ? turned.pixels->h : 0)};
        if (turned.pixels && draw_.DrawOnto(*pixels_, *turned.pixels, at, DrawCalls::Onto::Blend)) return;
    }
    draw_.CopyEx(texture, rect, -angle, sdlFlip);
}

// One batch for the whole system: a quad per particle, its colour on the vertices.
void WorldDrawer::DrawParticles(const ParticleSystem& particles, const View& view) {
    float largest = 0;
    for (const DrawnParticle& p : particles.particles()) largest = std::max(largest, p.size * view.pixelsPerUnit);
    SDL_Texture* texture = particles.sprite.empty() ? pictures_.SoftDisc() : pictures_.Scalable(particles.sprite.path, largest, largest);
    if (!texture) return;
    vertices_.clear();
    indices_.clear();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const DrawnParticle& p : particles.particles()) {
        const float size = p.size * view.pixelsPerUnit;
        if (size < 0.01f || p.color.a <= 0) continue;
        const Vector2 centre = view.ToWindow(p.position);
        const float left = centre.x - size * 0.5f, top = centre.y - size * 0.5f;
        if (vertices_.empty()) minX = left, minY = top, maxX = left + size, maxY = top + size;
        minX = std::min(minX, left), minY = std::min(minY, top);
        maxX = std::max(maxX, left + size), maxY = std::max(maxY, top + size);
        const Tint tint = ToTint(p.color, 1.0f);
        const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
        const int first = static_cast<int>(vertices_.size());
        vertices_.push_back({{left, top}, color, {0, 0}});
        vertices_.push_back({{left + size, top}, color, {1, 0}});
        vertices_.push_back({{left + size, top + size}, color, {1, 1}});
        vertices_.push_back({{left, top + size}, color, {0, 1}});
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
    }
    if (indices_.empty()) return;
    FillUnder({minX, minY, maxX - minX, maxY - minY});
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, ToSdlBlend(particles.blend));
    draw_.Geometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                   static_cast<int>(indices_.size()));
}

}  // namespace engine
