#pragma once
// Pictures by resource path ("Art/dot.svg"), kept in the window's own pixel format. PNGs load once;
// SVGs are rasterised lazily, one source per size step, so they stay sharp at any size. What is
// drawn is a texture at exactly the drawn size with its tint baked in, so that a frame copies
// pixels without scaling or colour modulation, the software renderer's dearest paths.
#include "engine/platform/sdl/RasterCache.h"
#include "engine/raster/CompactPixels.h"
#include "engine/raster/TintBake.h"
#include "engine/raster/TintTables.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The width an SVG is rasterised at to cover `neededWidth` pixels: sizes are rounded up to steps
// a quarter octave apart, so a picture that grows or shrinks is rasterised a bounded number of times.
int SvgRasterWidth(float neededWidth);


class PictureCache {
public:
    // `windowFormat`: the pixel format of what is drawn on; pictures keep its layout of channels.
    PictureCache(SDL_Renderer* renderer, Uint32 windowFormat);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    // The picture at exactly width × height pixels with the tint multiplied in, its blending and
    // alpha set for the next copy: the cheapest copy that gives the tinted, blended picture (no
    // blending where it is opaque, one opacity for a picture that has no alpha of its own, colours
    // multiplied by their alpha where they are added). Kept while it is drawn; a tint that changes
    // re-colours the same texture. Null when the picture cannot be loaded (logged once per path) or
    // the size is empty.
    // `needed`, when given, is the part of it that will be shown (the rest is clipped away): only
    // that part is painted, and more as it comes into view.
    SDL_Texture* Drawn(const std::string& path, int width, int height, Tint tint, BlendMode blend,
                       const SDL_Rect* needed = nullptr);
    // The picture at its resting size, for a copy scaled to the size it zooms through: the colour
    // baked in at full opacity and the tint's alpha set on the copy, so that a zoom that also fades
    // makes and paints it once instead of once a frame. Null as for `Drawn`.
    SDL_Texture* Zooming(const std::string& path, int restWidth, int restHeight, Tint tint);
    // Whether the picture is of one flat colour, which `colour` is then given tinted: it draws as
    // a filled rectangle at any size.
    bool FlatColour(const std::string& path, Tint tint, SDL_Color& colour);
    // The picture at exactly width × height pixels, tinted and already laid over the opaque colour
    // `under` exactly as an alpha-blended copy onto that colour would be: opaque pixels in memory to
    // copy straight onto a target drawn on directly, where nothing but that colour lies beneath.
    // Kept and re-coloured like `Drawn`; null when it cannot be loaded.
    const SDL_Surface* KeptOver(const std::string& path, int width, int height, Tint tint, Tint under, const SDL_Rect* needed);
    // The tinted picture kept in memory instead of a texture, for a target whose pixels are drawn
    // on directly, and how to lay it there: colours times alpha to add, or colour and alpha to blend
    // (to copy, where every pixel is opaque). Pixels null when it cannot be loaded.
    struct InMemory {
        const SDL_Surface* pixels = nullptr;
        bool added = false;
        bool opaque = false;
    };
    InMemory Kept(const std::string& path, int width, int height, Tint tint, BlendMode blend, const SDL_Rect* needed);
    // The picture scaled to exactly width × height pixels before any tint, when its tint has moved
    // and these pixels are kept to re-colour it; null otherwise. A target drawn on directly tints
    // them in the same pass as the copy, and no tinted copy is kept.
    // `tintHeld`: this tint was asked for at this size in the last frame too, so a tinted copy of it
    // is likely at hand and cheaper to copy than tinting again.
    struct UntintedPixels {
        const CompactPixels* pixels = nullptr;
        bool tintHeld = false;
    };
    UntintedPixels Untinted(const std::string& path, int width, int height, Tint tint);
    // Lets go of the tinted copy of this size kept in memory for blending, for a drawer that now
    // tints as it draws, so that the picture is not held three times while the tint starts moving.
    void LetGoBlendedCopy(const std::string& path, int width, int height);
    // The picture's source for drawing at about this size and letting the renderer scale it (for
    // partial fills and particles, whose quads change every frame); null when it cannot be loaded.
    SDL_Texture* Scalable(const std::string& path, float drawnWidth, float drawnHeight);
    // The rasterised or loaded pixels behind both, at least as large as the drawn size.
    SDL_Surface* Source(const std::string& path, float drawnWidth, float drawnHeight);
    // A white disc that fades out towards its rim, for particles without a picture.
    SDL_Texture* SoftDisc();
    // Drops the drawn sizes that have not been drawn for a frame or two, and the sources and the
    // scratch pixels that have not been needed for a while.
    void EndFrame();

    // A start that shows sooner: pictures drawn whole as textures are made at `detail` times their
    // size in the next frame, and no wider than the raster they are scaled from (the renderer
    // scales them up), then made sharp in the frames after,
    // each frame beginning sharp ones only within `sharpenMs` of its first (at least one a frame).
    void DrawSoftFirst(float detail, double sharpenMs);
    // No picture is drawn soft any more: the last frame drew every one sharp.
    bool allSharp() const { return softDetail_ >= 1; }

    // Keeps rasterised SVGs in this folder between launches (see RasterCache); empty: none kept.
    void UseRasterCache(std::filesystem::path folder) { rasters_.SetFolder(std::move(folder)); }
    const RasterCache& rasterCache() const { return rasters_; }

    int rasterisedCount() const { return rasterised_; }
    std::size_t drawnCount() const;

private:
    struct Raster {
        int width;
        SDL_Surface* surface;
        bool opaque;                     // no pixel has any transparency
        long long usedInFrame;
        SDL_Texture* texture = nullptr;  // made when first drawn scaled
    };
    // How the tint is laid on a drawn picture, and so how it is copied.
    enum class Bake {
        Alpha,     // colour and alpha in the pixels, alpha-blended unless every pixel is opaque
        Uniform,   // an opaque picture: colour in the pixels, one alpha for the whole copy
        Additive,  // colour times alpha in the pixels, added
        Over,      // laid over an opaque colour, copied without blending
    };
    // What a drawn size is asked for; sizes of one use share their re-colouring.
    enum class Use { Blended, Added, Over };
    static Use UseOf(Bake bake);
    struct DrawnSize {
        int width, height;
        Bake bake;
        Tint tint;
        Tint under;  // the colour an Over bake is laid on
        SDL_Texture* texture;   // null when the pixels are kept in memory
        SDL_Surface* inMemory;  // the pixels, for uses that draw them without a texture
        bool opaque;
        SDL_Rect painted;  // the part that shows the tint; the rest is not painted yet
        long long usedInFrame;
        long long paintedAs;  // which painting of the cache last coloured it
        bool Shows(int w, int h, Use use, bool memory, Tint t, Tint u) const;
        bool Like(int w, int h, Use use, bool memory) const;
    };
    struct UntintedSize {
        std::unique_ptr<CompactPixels> pixels;  // in the fewest bytes that give them back exactly
        long long usedInFrame;
        // Whether a tint of this size has moved; until then the pixels are only kept because they
        // are compact, to spare a rescale when it does, and are not offered for tinting on the way.
        bool tintMoved;
        // The last tints it was asked to draw with, and in which frame; a few, for pictures of
        // one size drawn with different tints (two tiles whose colours lag a frame apart).
        Tint asked[4] = {};
        long long askedIn[4] = {-2, -2, -2, -2};
    };
    struct Picture {
        bool failed = false;
        bool svg = false;
        bool flat = false;            // an SVG of one colour: its probe raster serves every size
        float aspect = 1;             // height over width, for SVGs
        std::filesystem::path file;   // the resource's file, found once
        std::vector<Raster> rasters;  // by ascending width; a PNG has one
        std::vector<DrawnSize> drawn;
        // Sizes scaled before any tint, kept once a tint of that size has moved, to paint each new
        // tint from them (shared by every use of the size).
        std::vector<UntintedSize> untinted;
    };
    // What a drawn size is asked for.
    struct Wanted {
        int width = 0, height = 0;
        Tint tint;
        Use use = Use::Blended;
        bool inMemory = false;             // kept as pixels in memory instead of a texture
        Tint under;                        // the colour an Over bake is laid on
        const SDL_Rect* needed = nullptr;  // the part that will be shown; null: all of it
    };
    DrawnSize* Get(const std::string& path, const Wanted& wanted);
    bool SharpNow(const std::string& path, int width, int height, Use use);
    bool PrepareScaled(const std::string& path, Picture& picture, DrawnSize& drawn, bool keep);
    bool Paint(const std::string& path, const Picture& picture, DrawnSize& drawn, const SDL_Rect& area, Tint tint);
    SDL_Texture* Prepared(DrawnSize* drawn, Tint tint);
    Picture* Find(const std::string& path);
    bool Load(const std::string& path, Picture& picture);
    Raster* RasterFor(const std::string& path, Picture& picture, float drawnWidth, float drawnHeight);
    Raster* Rasterise(const std::string& path, Picture& picture, int width);
    SDL_Surface* ToPixelFormat(SDL_Surface* surface);
    DrawnSize* Make(const std::string& path, Picture& picture, int width, int height, Bake bake, Tint tint, Tint under,
                    bool inMemory);
    UntintedSize* KeptUntinted(Picture& picture, int width, int height);
    const CompactPixels& KeepFlat(Picture& picture, int width, int height, bool tintMoved);
    const CompactPixels* KeptScaled(const Picture& picture, int width, int height) const;
    bool ScaleIntoScratch(const Raster* source, int width, int height);
    bool ScratchFits(int width, int height);
    // The first frame's drawn sizes of an SVG are kept on disk already scaled (as compact pixels
    // where they reduce), so that a start reads what it draws instead of a larger raster that it
    // scales again.
    bool KeepsOnDisk(const Picture& picture) const;
    int FirstFrameRasterWidth(const Picture& picture, int width, int height) const;
    bool ScaledFromDisk(const Picture& picture, int width, int height, bool& sourceOpaque);
    bool CompactFromDisk(Picture& picture, int width, int height, bool& sourceOpaque);
    UntintedSize* UntintedFromDisk(const std::string& path, int width, int height);
    void KeepScaledOnDisk(const Picture& picture, int rasterWidth, bool sourceOpaque, int width, int height,
                          const CompactPixels* compact);
    bool Scaled(Picture& picture, const Raster* source, int width, int height, bool keep);
    bool BakeKept(const CompactPixels& kept, const SDL_Rect& area, Uint8* to, int pitch, Tint tint, const BakeOptions& options);
    void MarkUntintedUsed(Picture& picture, int width, int height);
    void ReleaseLargeScratch();
    bool ReleaseSource(Picture& picture, const Raster* source);
    SDL_Texture* Upload(SDL_Surface* surface);
    static bool ProgramPerTextureFormat(SDL_Renderer* renderer);

    SDL_Renderer* renderer_;
    RasterCache rasters_;
    Uint32 pixelFormat_;   // the window's channels with alpha
    Uint32 opaqueFormat_;  // the window's channels without alpha
    bool opaqueTexturesWithAlpha_;  // opaque textures in pixelFormat_ too, their alpha byte 255
    std::unordered_map<std::string, Picture> pictures_;
    SDL_Texture* softDisc_ = nullptr;
    SDL_Surface* scratch_ = nullptr;  // scaled pixels on their way into a texture
    SDL_Surface* rows_ = nullptr;     // a few rows of kept pixels given back whole for tinting
    TintTables tables_;               // tinted values of kept pixels, for pictures laid over a colour
    long long scratchUsedInFrame_ = -1;
    // The pixels of the last large in-memory sizes let go, for the next one of the same size: a
    // colour cycle lets the two tiles' go and makes ones like them several times a second. (Small
    // ones come from the heap cheaply; large ones are mapped, faulted in and unmapped each time.)
    struct Spare {
        SDL_Surface* surface = nullptr;
        long long sinceFrame = 0;
    };
    std::array<Spare, 2> spares_{};
    SDL_Surface* TakeSpare(int width, int height, Uint32 format);
    void KeepSpare(SDL_Surface* surface);
    const DrawnSize* scratchFor_ = nullptr;  // whose scaled pixels the scratch surface holds this frame
    int rasterised_ = 0;
    float softDetail_ = 1;               // below 1 while soft pictures are still drawn
    long long softFrame_ = -1;           // the frame drawn soft throughout
    Uint64 sharpenTicks_ = 0;            // how long a frame may go on beginning sharp pictures
    Uint64 sharpenStarted_ = 0;          // when this frame began its first sharp one; 0: none yet
    bool softDrawn_ = false;             // this frame drew a picture soft
    bool drawingSoft_ = false;           // a soft picture is being made: no new raster for it
    struct DrawingSoft {
        bool& flag;
        explicit DrawingSoft(bool& f) : flag(f) { flag = true; }
        ~DrawingSoft() { flag = false; }
    };
    long long frame_ = 0;
    long long paintings_ = 0;
    struct CompactTried {
        const Picture* picture = nullptr;
        int width = 0, height = 0;
        bool operator==(const CompactTried&) const = default;
    };
    CompactTried compactTried_;  // the last size looked for on disk as compact pixels
};

}  // namespace engine
