#include "engine/platform/sdl/PictureCache.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/sdl/FreshArea.h"
#include "engine/platform/sdl/PngFiles.h"
#include "engine/platform/sdl/SdlPixelSpan.h"
#include "engine/raster/PixelChecks.h"
#include "engine/raster/TintBake.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {
constexpr int kMinRasterWidth = 8;
constexpr int kMaxRasterWidth = 4096;
constexpr int kProbeWidth = 64;  // enough to tell the proportions of all but needle-thin pictures
constexpr int kSoftDiscSize = 64;
// A drawn size not drawn for this many frames is dropped, so a size that animates leaves no trail.
constexpr long long kKeepDrawnFrames = 2;
// A source not needed for this many frames is dropped too: its drawn sizes are made by then, and
// keeping every size step of every picture costs more memory than the rare rasterising again.
constexpr long long kKeepSourceFrames = 300;
// A large in-memory size let go is kept this many frames for the next of its size: a moving tint
// makes one again within a few frames, and nothing larger is held for longer.
constexpr long long kKeepSpareFrames = 15;
constexpr int kKeptSourcePixels = 512 * 512;
// Room for the sizes a picture usually has at once, so a block coming into view grows no list.
constexpr std::size_t kReservedSizes = 4;

bool EndsWithSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

bool IsOpaqueSurface(const SDL_Surface& surface) { return IsOpaque(SpanOf(surface), surface.format->Amask); }
}  // namespace

int SvgRasterWidth(float neededWidth) {
    if (!(neededWidth > kMinRasterWidth)) return kMinRasterWidth;
    const double steps = std::ceil(4.0 * std::log2(neededWidth / kMinRasterWidth) - 1e-9);
    const double width = std::ceil(kMinRasterWidth * std::exp2(steps / 4.0) - 1e-6);
    return static_cast<int>(std::min<double>(width, kMaxRasterWidth));
}

PictureCache::PictureCache(SDL_Renderer* renderer, Uint32 windowFormat)
    : renderer_(renderer),
      pixelFormat_(SDL_PIXELFORMAT_ARGB8888),
      opaqueFormat_(SDL_PIXELFORMAT_RGB888),
      opaqueTexturesWithAlpha_(ProgramPerTextureFormat(renderer)) {
    // Scaling and tinting work on 32-bit pixels; other windows get the common layout.
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (windowFormat == SDL_PIXELFORMAT_UNKNOWN || !SDL_PixelFormatEnumToMasks(windowFormat, &bits, &r, &g, &b, &a) || bits != 32)
        return;
    const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
    const Uint32 withoutAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
    if (withAlpha == SDL_PIXELFORMAT_UNKNOWN || withoutAlpha == SDL_PIXELFORMAT_UNKNOWN) return;
    pixelFormat_ = withAlpha;
    opaqueFormat_ = withoutAlpha;
}

bool PictureCache::ProgramPerTextureFormat(SDL_Renderer* renderer) {
    // SDL's GLES2 renderer draws each texture format with a shader program of its own, linked at
    // its first draw (a wait of several ms under WebGL): opaque textures kept with an alpha byte of
    // 255 share the pictures' program and draw the same pixels.
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "opengles2") == 0;
}

PictureCache::~PictureCache() {
    for (auto& [path, picture] : pictures_) {
        for (const DrawnSize& d : picture.drawn) {
            if (d.texture) SDL_DestroyTexture(d.texture);
            SDL_FreeSurface(d.inMemory);
        }
        for (const Raster& r : picture.rasters) {
            if (r.texture) SDL_DestroyTexture(r.texture);
            SDL_FreeSurface(r.surface);
        }
    }
    if (softDisc_) SDL_DestroyTexture(softDisc_);
    SDL_FreeSurface(scratch_);
    SDL_FreeSurface(rows_);
    for (const Spare& s : spares_) SDL_FreeSurface(s.surface);
}

// Cleared, as a new surface would be.
SDL_Surface* PictureCache::TakeSpare(int width, int height, Uint32 format) {
    for (Spare& s : spares_)
        if (s.surface && s.surface->w == width && s.surface->h == height && s.surface->format->format == format) {
            SDL_Surface* surface = std::exchange(s.surface, nullptr);
            std::memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(height));
            return surface;
        }
    return nullptr;
}

// In an empty slot, or in place of the one kept longest.
void PictureCache::KeepSpare(SDL_Surface* surface) {
    Spare* slot = &spares_[0];
    for (Spare& s : spares_) {
        if (!s.surface) {
            slot = &s;
            break;
        }
        if (s.sinceFrame < slot->sinceFrame) slot = &s;
    }
    SDL_FreeSurface(slot->surface);
    *slot = {surface, frame_};
}

SDL_Texture* PictureCache::Upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Surface* PictureCache::ToPixelFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == pixelFormat_) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, pixelFormat_, 0);
    SDL_FreeSurface(surface);
    return converted;
}

bool PictureCache::Load(const std::string& path, Picture& picture) {
    const auto file = Resources::FileOf(path, "");
    if (!file) {
        Log::Error("picture \"{}\" is not a valid resource path", path);
        return false;
    }
    picture.file = *file;
    picture.rasters.reserve(kReservedSizes);
    picture.drawn.reserve(kReservedSizes);
    picture.svg = EndsWithSvg(path);
    if (picture.svg) {
        // A small raster tells the picture's proportions without paying for a full-size one.
        SDL_Surface* probe = rasters_.Rasterise(*file, kProbeWidth, pixelFormat_);
        if (!probe) {
            Log::Error("picture \"{}\" could not be loaded: {}", path, SDL_GetError());
            return false;
        }
        picture.aspect = static_cast<float>(probe->h) / static_cast<float>(probe->w);
        // A picture of one flat colour scales to the same colour at any size: its small raster
        // serves every size, instead of a screen-sized one rasterised for a fill.
        if (IsFlat(SpanOf(*probe))) {
            picture.flat = true;
            picture.rasters.push_back({probe->w, probe, IsOpaqueSurface(*probe), frame_});
        } else if (drawingSoft_) {
            picture.rasters.push_back({probe->w, probe, IsOpaqueSurface(*probe), frame_});  // the soft picture's source
        } else {
            SDL_FreeSurface(probe);
        }
        return true;
    }
    SDL_Surface* surface = ToPixelFormat(LoadPng(file->string().c_str()));
    if (!surface) {
        Log::Error("picture \"{}\" could not be loaded: {}", path, SDL_GetError());
        return false;
    }
    picture.rasters.push_back({surface->w, surface, IsOpaqueSurface(*surface), frame_});
    return true;
}

PictureCache::Raster* PictureCache::Rasterise(const std::string& path, Picture& picture, int width) {
    SDL_Surface* surface = rasters_.Rasterise(picture.file, width, pixelFormat_);
    if (!surface) {
        Log::Error("picture \"{}\" could not be rasterised at {} pixels: {}", path, width, SDL_GetError());
        picture.failed = true;
        return nullptr;
    }
    ++rasterised_;
    const auto at = std::lower_bound(picture.rasters.begin(), picture.rasters.end(), width,
                                     [](const Raster& r, int w) { return r.width < w; });
    return &*picture.rasters.insert(at, Raster{width, surface, IsOpaqueSurface(*surface), frame_});
}

PictureCache::Picture* PictureCache::Find(const std::string& path) {
    auto [it, inserted] = pictures_.try_emplace(path);
    Picture& picture = it->second;
    if (inserted && !Load(path, picture)) picture.failed = true;
    return picture.failed ? nullptr : &picture;
}

PictureCache::Raster* PictureCache::RasterFor(const std::string& path, Picture& picture, float drawnWidth,
                                              float drawnHeight) {
    if (!picture.svg || picture.flat) return &picture.rasters.front();  // the only source, kept
    // A soft picture is scaled from what is at hand, its proportions' probe at the least.
    if (drawingSoft_ && !picture.rasters.empty()) {
        picture.rasters.back().usedInFrame = frame_;
        return &picture.rasters.back();
    }
    // Wide enough that both drawn sides get at least one texel per pixel.
    const float needed = std::max(std::abs(drawnWidth), std::abs(drawnHeight) / picture.aspect);
    const int width = SvgRasterWidth(needed);
    for (Raster& r : picture.rasters)
        if (r.width == width) {
            r.usedInFrame = frame_;
            return &r;
        }
    return Rasterise(path, picture, width);
}

SDL_Surface* PictureCache::Source(const std::string& path, float drawnWidth, float drawnHeight) {
    Picture* picture = Find(path);
    const Raster* raster = picture ? RasterFor(path, *picture, drawnWidth, drawnHeight) : nullptr;
    return raster ? raster->surface : nullptr;
}

SDL_Texture* PictureCache::Scalable(const std::string& path, float drawnWidth, float drawnHeight) {
    Picture* picture = Find(path);
    Raster* raster = picture ? RasterFor(path, *picture, drawnWidth, drawnHeight) : nullptr;
    if (!raster) return nullptr;
    if (!raster->texture) raster->texture = Upload(raster->surface);
    return raster->texture;
}

PictureCache::Use PictureCache::UseOf(Bake bake) {
    switch (bake) {
        case Bake::Additive: return Use::Added;
        case Bake::Over: return Use::Over;
        default: return Use::Blended;
    }
}

bool PictureCache::DrawnSize::Like(int w, int h, Use use, bool memory) const {
    return width == w && height == h && UseOf(bake) == use && (inMemory != nullptr) == memory;
}

bool PictureCache::DrawnSize::Shows(int w, int h, Use use, bool memory, Tint t, Tint u) const {
    if (!Like(w, h, use, memory)) return false;
    // One alpha for the whole copy is set at each copy; only the colour is in the pixels.
    if (bake == Bake::Uniform) return tint.r == t.r && tint.g == t.g && tint.b == t.b;
    return tint == t && (bake != Bake::Over || under == u);
}

PictureCache::DrawnSize* PictureCache::Make(const std::string& path, Picture& picture, int width, int height, Bake bake,
                                            Tint tint, Tint under, bool inMemory) {
    const Uint32 format = bake == Bake::Alpha || (!inMemory && opaqueTexturesWithAlpha_) ? pixelFormat_ : opaqueFormat_;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
    if (inMemory) {
        surface = TakeSpare(width, height, format);
        if (!surface) surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    } else {
        texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (!texture && !surface) {
        Log::Error("picture \"{}\" could not be made at {} x {} pixels: {}", path, width, height, SDL_GetError());
        return nullptr;
    }
    picture.drawn.push_back({width, height, bake, tint, under, texture, surface, false, {0, 0, 0, 0}, frame_, 0});
    return &picture.drawn.back();
}

// Scaled pixels of this size kept since a tint of it moved, or kept compactly when its large
// source was let go: any tint of it starts there.
PictureCache::UntintedSize* PictureCache::KeptUntinted(Picture& picture, int width, int height) {
    for (UntintedSize& u : picture.untinted)
        if (u.pixels->width() == width && u.pixels->height() == height) return &u;
    return nullptr;
}

const CompactPixels* PictureCache::KeptScaled(const Picture& picture, int width, int height) const {
    for (const UntintedSize& u : picture.untinted)
        if (u.pixels->width() == width && u.pixels->height() == height) return u.pixels.get();
    return nullptr;
}

void PictureCache::MarkUntintedUsed(Picture& picture, int width, int height) {
    if (UntintedSize* u = KeptUntinted(picture, width, height)) u->usedInFrame = frame_;
}

PictureCache::UntintedPixels PictureCache::Untinted(const std::string& path, int width, int height, Tint tint) {
    const auto it = pictures_.find(path);
    UntintedSize* u = it != pictures_.end() ? KeptUntinted(it->second, width, height) : nullptr;
    if (!u && frame_ == 0 && width > 0 && height > 0) u = UntintedFromDisk(path, width, height);
    if (!u || !u->tintMoved) return {};
    u->usedInFrame = frame_;
    int slot = -1;
    for (int i = 0; i < 4 && slot < 0; ++i)
        if (u->asked[i] == tint) slot = i;
    const bool held = slot >= 0 && u->askedIn[slot] >= frame_ - 1;
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < 4; ++i)
            if (u->askedIn[i] < u->askedIn[slot]) slot = i;
    }
    u->asked[slot] = tint;
    u->askedIn[slot] = frame_;
    return {u->pixels.get(), held};
}

void PictureCache::LetGoBlendedCopy(const std::string& path, int width, int height) {
    const auto it = pictures_.find(path);
    if (it == pictures_.end()) return;
    std::erase_if(it->second.drawn, [&](const DrawnSize& d) {
        if (!d.Like(width, height, Use::Blended, true) || d.usedInFrame == frame_) return false;
        SDL_FreeSurface(d.inMemory);
        return true;
    });
}

// The source scaled to width x height, untinted, into the shared scratch surface.
bool PictureCache::ScaleIntoScratch(const Raster* source, int width, int height) {
    SDL_Rect area{0, 0, width, height};
    return ScratchFits(width, height) && source && SDL_SoftStretchLinear(source->surface, nullptr, scratch_, &area) == 0;
}

bool PictureCache::ScratchFits(int width, int height) {
    if (!scratch_ || scratch_->w < width || scratch_->h < height) {
        const int w = std::max(width, scratch_ ? scratch_->w : 0), h = std::max(height, scratch_ ? scratch_->h : 0);
        SDL_FreeSurface(scratch_);
        scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, pixelFormat_);
    }
    scratchUsedInFrame_ = frame_;
    return scratch_ != nullptr;
}

// The raster a first frame's drawn size is scaled from, which names its entries on disk.
int PictureCache::FirstFrameRasterWidth(const Picture& picture, int width, int height) const {
    return SvgRasterWidth(std::max(static_cast<float>(width), static_cast<float>(height) / picture.aspect));
}

// Only the first frame's: later sizes come and go with animations, and a start is what waits for them.
bool PictureCache::KeepsOnDisk(const Picture& picture) const {
    return frame_ == 0 && picture.svg && !picture.flat && !rasters_.folder().empty();
}

bool PictureCache::ScaledFromDisk(const Picture& picture, int width, int height, bool& sourceOpaque) {
    return KeepsOnDisk(picture) && ScratchFits(width, height) &&
           rasters_.ReadScaled(picture.file, FirstFrameRasterWidth(picture, width, height), *scratch_, width, height,
                               sourceOpaque);
}

// Kept as the untinted pixels of the size, as if scaled and made compact here, and offered for
// tinting on the way: the first frame then draws without making a tinted copy at all.
bool PictureCache::CompactFromDisk(Picture& picture, int width, int height, bool& sourceOpaque) {
    // Tried once a size: a drawer asks for the untinted pixels before the tinted copy.
    const CompactTried tried{&picture, width, height};
    if (!KeepsOnDisk(picture) || std::exchange(compactTried_, tried) == tried) return false;
    std::unique_ptr<CompactPixels> kept = rasters_.ReadCompact(
        picture.file, FirstFrameRasterWidth(picture, width, height), pixelFormat_, width, height, sourceOpaque);
    if (!kept) return false;
    picture.untinted.push_back({std::move(kept), frame_, true});
    return true;
}

// A start's pictures kept compactly on disk, read before any tinted copy is asked for.
PictureCache::UntintedSize* PictureCache::UntintedFromDisk(const std::string& path, int width, int height) {
    Picture* picture = Find(path);
    bool sourceOpaque = false;
    return picture && CompactFromDisk(*picture, width, height, sourceOpaque) ? KeptUntinted(*picture, width, height)
                                                                             : nullptr;
}

// Compact pixels where the size reduces to them, else the scaled pixels in the scratch surface.
void PictureCache::KeepScaledOnDisk(const Picture& picture, int rasterWidth, bool sourceOpaque, int width, int height,
                                    const CompactPixels* compact) {
    if (!KeepsOnDisk(picture)) return;
    if (compact) rasters_.WriteCompact(picture.file, rasterWidth, pixelFormat_, *compact, sourceOpaque);
    else rasters_.WriteScaled(picture.file, rasterWidth, *scratch_, width, height, sourceOpaque);
}

// The source scaled to width x height, in the scratch surface. Once a tint of the size has moved
// its compact copy is kept, so that a tint that keeps moving costs one pass, not a rescale,
// without holding a second full-size picture.
bool PictureCache::Scaled(Picture& picture, const Raster* source, int width, int height, bool keep) {
    if (!ScaleIntoScratch(source, width, height)) return false;
    if (keep) picture.untinted.push_back({std::make_unique<CompactPixels>(SpanOf(*scratch_), width, height), frame_, true});
    return true;
}

// A flat picture scales to its one pixel everywhere: its size is kept as that pixel's runs,
// without scaling anything.
const CompactPixels& PictureCache::KeepFlat(Picture& picture, int width, int height, bool tintMoved) {
    const SDL_Surface& probe = *picture.rasters.front().surface;
    const Uint32 pixel = *static_cast<const Uint32*>(probe.pixels);
    picture.untinted.push_back(
        {std::make_unique<CompactPixels>(CompactPixels::Flat(pixel, SpanOf(probe).shifts, width, height)), frame_, tintMoved});
    return *picture.untinted.back().pixels;
}

// Makes sure the scaled, untinted pixels a drawn size is painted from are at hand: kept for it
// when `keep`, else in the shared scratch surface for this frame's painting.
// A large source is let go as soon as it is scaled.
bool PictureCache::PrepareScaled(const std::string& path, Picture& picture, DrawnSize& drawn, bool keep) {
    if (UntintedSize* kept = KeptUntinted(picture, drawn.width, drawn.height)) {
        kept->tintMoved = kept->tintMoved || keep;
        return true;
    }
    if (picture.flat) {
        KeepFlat(picture, drawn.width, drawn.height, keep);
        return true;
    }
    const Raster* source = RasterFor(path, picture, static_cast<float>(drawn.width), static_cast<float>(drawn.height));
    if (!source) return false;
    const bool scaled = Scaled(picture, source, drawn.width, drawn.height, keep);
    ReleaseSource(picture, source);
    scratchFor_ = keep ? nullptr : &drawn;
    return scaled;
}

// Tints kept pixels a few rows at a time, through a small surface that holds them whole.
bool PictureCache::BakeKept(const CompactPixels& kept, const SDL_Rect& area, Uint8* to, int pitch, Tint tint,
                            const BakeOptions& options) {
    const Tint* under = options.under;
    if (under && !options.toHasAlpha && !options.premultiply && !options.alphaOpaque) {
        // Laid over a colour: every pixel is final, taken from a table of the tinted values.
        if (const Uint32* table = tables_.For(kept, tint, TintedAs::Over, *under)) {
            for (int y = 0; y < area.h; ++y)
                DrawTintedValues(kept, area.y + y, area.x, area.w, table, TintedAs::Over, reinterpret_cast<Uint32*>(to + y * pitch),
                                 nullptr);
            return true;
        }
    }
    constexpr int kRows = 16;
    if (!rows_ || rows_->w < area.w) {
        SDL_FreeSurface(rows_);
        rows_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(area.w, kept.width()), kRows, 32, pixelFormat_);
        if (!rows_) return false;
    }
    bool opaque = true;
    for (int y = 0; y < area.h; y += kRows) {
        const int n = std::min(kRows, area.h - y);
        for (int i = 0; i < n; ++i)
            kept.Expand(area.y + y + i, area.x, area.w,
                        reinterpret_cast<Uint32*>(static_cast<Uint8*>(rows_->pixels) + i * rows_->pitch));
        opaque = BakeTint(SpanOf(*rows_), PixelRect{0, 0, area.w, n}, to + y * pitch, pitch, tint, options) && opaque;
    }
    return opaque;
}

// Paints one part of a drawn size with its tint.
bool PictureCache::Paint(const std::string& path, const Picture& picture, DrawnSize& drawn, const SDL_Rect& area, Tint tint) {
    const CompactPixels* kept = KeptScaled(picture, drawn.width, drawn.height);
    const SDL_Surface* scaled = !kept && scratchFor_ == &drawn ? scratch_ : nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (drawn.inMemory) {
        pitch = drawn.inMemory->pitch;
        pixels = static_cast<Uint8*>(drawn.inMemory->pixels) + area.y * pitch + area.x * 4;
    }
    if ((!kept && !scaled) || (!drawn.inMemory && SDL_LockTexture(drawn.texture, &area, &pixels, &pitch) != 0)) {
        Log::Error("picture \"{}\" could not be painted at {} x {} pixels: {}", path, drawn.width, drawn.height,
                   kept || scaled ? SDL_GetError() : "its scaled pixels are gone");
        return false;
    }
    const Bake bake = drawn.bake;
    const Tint painted = bake == Bake::Uniform ? Tint{tint.r, tint.g, tint.b, 255} : tint;
    const BakeOptions options{.toHasAlpha = bake == Bake::Alpha,
                              .premultiply = bake == Bake::Additive,
                              .under = bake == Bake::Over ? &drawn.under : nullptr,
                              .alphaOpaque = drawn.texture && opaqueTexturesWithAlpha_};
    const bool opaque = kept ? BakeKept(*kept, area, static_cast<Uint8*>(pixels), pitch, painted, options)
                             : BakeTint(SpanOf(*scaled), ToPixelRect(area), pixels, pitch, painted, options);
    drawn.opaque = drawn.opaque && opaque;
    if (drawn.texture) SDL_UnlockTexture(drawn.texture);
    return true;
}

void PictureCache::DrawSoftFirst(float detail, double sharpenMs) {
    softDetail_ = std::clamp(detail, 0.01f, 1.0f);
    softFrame_ = frame_;
    sharpenTicks_ = static_cast<Uint64>(sharpenMs / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency()));
}

// Whether a picture soft so far is made sharp now: one already made at this size only changes its
// colours, and a new one fits while this frame's sharpening is within its budget.
bool PictureCache::SharpNow(const std::string& path, int width, int height, Use use) {
    if (frame_ == softFrame_) return false;
    const auto it = pictures_.find(path);
    if (it != pictures_.end())
        for (const DrawnSize& d : it->second.drawn)
            if (d.Like(width, height, use, false)) return true;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (sharpenStarted_ == 0) {
        sharpenStarted_ = now;
        return true;
    }
    return now - sharpenStarted_ < sharpenTicks_;
}

SDL_Texture* PictureCache::Drawn(const std::string& path, int width, int height, Tint tint, BlendMode blend,
                                 const SDL_Rect* needed) {
    const Use use = blend == BlendMode::Additive ? Use::Added : Use::Blended;
    if (softDetail_ < 1 && !needed && width > 0 && height > 0 && !SharpNow(path, width, height, use)) {
        softDrawn_ = true;
        const DrawingSoft scope(drawingSoft_);
        // No wider than the raster it is scaled from, which holds all the detail it can have: the
        // GPU scales it up as it draws, instead of the CPU first scaling it to a larger texture.
        const Picture* picture = Find(path);
        const int sourceWidth = picture && !picture->rasters.empty() ? picture->rasters.back().width : width;
        const float detail = std::min(softDetail_, static_cast<float>(sourceWidth) / static_cast<float>(width));
        const auto soft = [&](int side) { return std::max(1, static_cast<int>(std::lround(side * detail))); };
        SDL_Texture* texture = Prepared(Get(path, {.width = soft(width),
                                                      .height = soft(height),
                                                      .tint = tint,
                                                      .use = use,
                                                      .inMemory = false,
                                                      .under = Tint{},
                                                      .needed = nullptr}), tint);
        if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }
    return Prepared(Get(path, {.width = width,
                               .height = height,
                               .tint = tint,
                               .use = use,
                               .inMemory = false,
                               .under = Tint{},
                               .needed = needed}),
                    tint);
}

SDL_Texture* PictureCache::Zooming(const std::string& path, int restWidth, int restHeight, Tint tint) {
    const Tint opaque{tint.r, tint.g, tint.b, 255};
    SDL_Texture* texture = Drawn(path, restWidth, restHeight, opaque, BlendMode::Alpha);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // scaled smoothly, as pictures are made
    if (texture && tint.a != 255) {
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

bool PictureCache::FlatColour(const std::string& path, Tint tint, SDL_Color& colour) {
    const Picture* picture = Find(path);
    if (!picture || !picture->flat) return false;
    const SDL_Surface& source = *picture->rasters.front().surface;
    Uint32 tinted = 0;
    BakeTint(SpanOf(source), PixelRect{0, 0, 1, 1}, &tinted, sizeof tinted, tint, BakeOptions{});
    SDL_GetRGBA(tinted, source.format, &colour.r, &colour.g, &colour.b, &colour.a);
    return true;
}

const SDL_Surface* PictureCache::KeptOver(const std::string& path, int width, int height, Tint tint, Tint under,
                                          const SDL_Rect* needed) {
    const DrawnSize* drawn = Get(path, {.width = width,
                                        .height = height,
                                        .tint = tint,
                                        .use = Use::Over,
                                        .inMemory = true,
                                        .under = Tint{under.r, under.g, under.b, 255},
                                        .needed = needed});
    return drawn ? drawn->inMemory : nullptr;
}

PictureCache::InMemory PictureCache::Kept(const std::string& path, int width, int height, Tint tint, BlendMode blend,
                                           const SDL_Rect* needed) {
    const bool added = blend == BlendMode::Additive;
    const DrawnSize* drawn = Get(path, {.width = width,
                                        .height = height,
                                        .tint = tint,
                                        .use = added ? Use::Added : Use::Blended,
                                        .inMemory = true,
                                        .under = Tint{},
                                        .needed = needed});
    if (!drawn) return {};
    return {drawn->inMemory, added, drawn->opaque};
}

PictureCache::DrawnSize* PictureCache::Get(const std::string& path, const Wanted& wanted) {
    if (wanted.width <= 0 || wanted.height <= 0) return nullptr;
    const int width = std::min(wanted.width, kMaxRasterWidth);
    const int height = std::min(wanted.height, kMaxRasterWidth);
    const Tint tint = wanted.tint, under = wanted.under;
    const Use use = wanted.use;
    const bool inMemory = wanted.inMemory;
    const SDL_Rect* needed = wanted.needed;
    Picture* picture = Find(path);
    if (!picture) return nullptr;
    const SDL_Rect all{0, 0, width, height};
    SDL_Rect want = all;
    if (needed && !SDL_IntersectRect(needed, &all, &want)) return nullptr;

    DrawnSize* drawn = nullptr;
    for (DrawnSize& d : picture->drawn)
        if (d.Shows(width, height, use, inMemory, tint, under)) drawn = &d;
    SDL_Rect paint[4];
    int pieces = 0;
    bool prepared = false;  // scaled into the scratch surface already, its source let go
    if (drawn) {
        // The same colours: only what has not been painted yet, such as rows a scroll brings in.
        SDL_Rect grown;
        SDL_UnionRect(&drawn->painted, &want, &grown);
        pieces = Subtract(grown, drawn->painted, paint);
        if (pieces > 0 && !PrepareScaled(path, *picture, *drawn, true)) return nullptr;
        drawn->painted = grown;
    } else {
        // A tint that moved (a colour cycle, a fade) re-colours a texture of this size drawn last
        // frame, the one painted longest ago: a newer tint is likelier to be drawn again.
        for (DrawnSize& d : picture->drawn)
            if (d.Like(width, height, use, inMemory) && d.usedInFrame == frame_ - 1 &&
                (!drawn || d.paintedAs < drawn->paintedAs))
                drawn = &d;
        const bool tintMoved = drawn != nullptr;
        if (!drawn) {
            const CompactPixels* kept = KeptScaled(*picture, width, height);
            if (!kept && picture->flat) kept = &KeepFlat(*picture, width, height, false);
            bool sourceOpaque = false;
            const bool compactFromDisk = !kept && CompactFromDisk(*picture, width, height, sourceOpaque);
            if (compactFromDisk) kept = KeptScaled(*picture, width, height);
            const bool fromDisk = !kept && ScaledFromDisk(*picture, width, height, sourceOpaque);
            const Raster* source = kept || fromDisk ? nullptr
                                                    : RasterFor(path, *picture, static_cast<float>(width), static_cast<float>(height));
            if (!kept && !source && !fromDisk) return nullptr;
            const bool opaque = source ? source->opaque : fromDisk || compactFromDisk ? sourceOpaque : kept->opaque();
            // Pixels in memory carry their alpha, so that one loop blends them at any opacity.
            const Bake bake = use == Use::Added        ? Bake::Additive
                              : use == Use::Over       ? Bake::Over
                              : opaque && !inMemory    ? Bake::Uniform
                                                       : Bake::Alpha;
            // Scaled, and a large source let go, before the drawn pixels are made, so that the
            // source, its scaled pixels and the drawn pixels are never held all at once. What a
            // let-go source was scaled to is kept where it fits in fewer bytes, so that a tint that
            // moves later re-colours from it instead of rasterising and scaling again.
            std::unique_ptr<CompactPixels> compact;
            if (source || fromDisk) {
                if (source && !ScaleIntoScratch(source, width, height)) return nullptr;
                const int rasterWidth = source ? source->width : FirstFrameRasterWidth(*picture, width, height);
                // Read from disk, the source was never held, as if it had been let go.
                if (fromDisk || ReleaseSource(*picture, source)) {
                    compact = std::make_unique<CompactPixels>(SpanOf(*scratch_), width, height);
                    if (!compact->reduced()) compact.reset();
                }
                if (source || compact) KeepScaledOnDisk(*picture, rasterWidth, opaque, width, height, compact.get());
                prepared = true;
            }
            if (!(drawn = Make(path, *picture, width, height, bake, tint, under, inMemory))) return nullptr;
            if (prepared) scratchFor_ = drawn;
            if (compact) picture->untinted.push_back({std::move(compact), frame_, false});
        }
        // A tint that moves keeps the scaled pixels, to paint each new tint from them; then only
        // what shows is painted, and more as it comes into view. Until then the whole picture is
        // painted once, so that nothing but the picture is kept.
        if (!tintMoved && !KeptScaled(*picture, width, height)) want = all;
        if (!prepared && !PrepareScaled(path, *picture, *drawn, tintMoved)) return nullptr;
        paint[pieces++] = want;
        drawn->painted = want;
        drawn->opaque = true;
        drawn->paintedAs = ++paintings_;
        drawn->under = under;
    }
    bool painted = true;
    for (int i = 0; i < pieces && painted; ++i) painted = Paint(path, *picture, *drawn, paint[i], tint);
    ReleaseLargeScratch();
    if (!painted) return nullptr;
    drawn->tint = tint;
    drawn->usedInFrame = frame_;
    MarkUntintedUsed(*picture, width, height);
    return drawn;
}

// Sets the blending and opacity of the next copy of a drawn texture.
SDL_Texture* PictureCache::Prepared(DrawnSize* drawn, Tint tint) {
    if (!drawn || !drawn->texture) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255;
    switch (drawn->bake) {
        case Bake::Alpha: mode = drawn->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; break;
        case Bake::Uniform:
            alpha = tint.a;
            mode = tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            break;
        case Bake::Additive: mode = SDL_BLENDMODE_ADD; break;
        case Bake::Over: mode = SDL_BLENDMODE_NONE; break;
    }
    SDL_SetTextureColorMod(drawn->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn->texture, alpha);
    SDL_SetTextureBlendMode(drawn->texture, mode);
    return drawn->texture;
}

// A large source or scratch surface is not kept once its drawn size is made: holding a second
// full-screen copy of a picture costs more than rasterising it again on the rare new size.
void PictureCache::ReleaseLargeScratch() {
    if (scratch_ && scratch_->w * scratch_->h >= kKeptSourcePixels) {
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
    }
}

bool PictureCache::ReleaseSource(Picture& picture, const Raster* source) {
    if (!picture.svg || source->texture || source->surface->w * source->surface->h < kKeptSourcePixels) return false;
    SDL_FreeSurface(source->surface);
    std::erase_if(picture.rasters, [&](const Raster& r) { return &r == source; });
    return true;
}

void PictureCache::EndFrame() {
    for (auto& [path, picture] : pictures_)
        std::erase_if(picture.drawn, [&](const DrawnSize& d) {
            if (frame_ - d.usedInFrame < kKeepDrawnFrames) return false;
            if (d.texture) SDL_DestroyTexture(d.texture);
            if (d.inMemory && d.inMemory->w * d.inMemory->h >= kKeptSourcePixels) KeepSpare(d.inMemory);
            else SDL_FreeSurface(d.inMemory);
            return true;
        });
    for (auto& [path, picture] : pictures_)
        std::erase_if(picture.untinted, [&](const UntintedSize& u) {
            if (frame_ - u.usedInFrame < kKeepDrawnFrames) return false;
            return true;
        });
    for (auto& [path, picture] : pictures_) {
        if (!picture.svg || picture.flat) continue;
        std::erase_if(picture.rasters, [&](const Raster& r) {
            if (frame_ - r.usedInFrame < kKeepSourceFrames) return false;
            if (r.texture) SDL_DestroyTexture(r.texture);
            SDL_FreeSurface(r.surface);
            return true;
        });
    }
    if (softDetail_ < 1 && frame_ != softFrame_ && !softDrawn_) {
        softDetail_ = 1;
        Log::Info("every picture sharp");
    }
    softDrawn_ = false;
    sharpenStarted_ = 0;
    for (Spare& s : spares_)
        if (s.surface && frame_ - s.sinceFrame >= kKeepSpareFrames) {
            SDL_FreeSurface(s.surface);
            s.surface = nullptr;
        }
    scratchFor_ = nullptr;
    if (scratchUsedInFrame_ != frame_) {
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
    }
    ++frame_;
}

std::size_t PictureCache::drawnCount() const {
    std::size_t n = 0;
    for (const auto& [path, picture] : pictures_) n += picture.drawn.size();
    return n;
}

SDL_Texture* PictureCache::SoftDisc() {
    if (softDisc_) return softDisc_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSoftDiscSize, kSoftDiscSize, 32, pixelFormat_);
    if (!surface) return nullptr;
    const float radius = kSoftDiscSize / 2.0f;
    for (int y = 0; y < kSoftDiscSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSoftDiscSize; ++x) {
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            const float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<Uint8>(alpha * alpha * 255.0f + 0.5f));
        }
    }
    softDisc_ = Upload(surface);
    SDL_FreeSurface(surface);
    if (softDisc_) SDL_SetTextureBlendMode(softDisc_, SDL_BLENDMODE_BLEND);
    return softDisc_;
}

}  // namespace engine
