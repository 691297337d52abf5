#pragma once
// Every draw call of the back end goes through here, so that a frame can be counted as it is
// drawn: calls, texture changes and the pixels written (the overdraw figure).
#include "engine/raster/BandedDraws.h"
#include "engine/raster/CompactPixels.h"
#include "engine/raster/DirectPixels.h"
#include "engine/raster/TintTables.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

struct DrawCounts {
    int drawCalls = 0;
    int textureBinds = 0;     // changes of texture between one call and the next
    double pixelsWritten = 0; // the destination area of every call, inside the clip
};

class DrawCalls {
public:
    explicit DrawCalls(SDL_Renderer* renderer) : renderer_(renderer) {}
    DrawCalls(const DrawCalls&) = delete;
    DrawCalls& operator=(const DrawCalls&) = delete;
    ~DrawCalls();

    SDL_Renderer* renderer() const { return renderer_; }
    // Starts counting a new frame.
    void BeginFrame();
    // What has been drawn since BeginFrame.
    const DrawCounts& counts() const { return counts_; }

    void SetClip(const SDL_Rect* clip);
    void Clear();
    void Fill(const SDL_FRect& rect);
    void Copy(SDL_Texture* texture, const SDL_FRect& rect);
    // Copies one part of a texture (a glyph of an atlas, say).
    void CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& rect);
    // A part of a texture to the same number of pixels.
    void Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& rect);
    // How a picture in memory is drawn straight onto the renderer's pixels.
    enum class Onto {
        Add,    // an opaque picture with colour already times alpha, added
        Blend,  // a picture with its alpha in its top byte, alpha-blended
        Copy,   // an opaque picture, copied
        Faded,  // an opaque picture at one opacity for all of it (FadePixels)
    };
    // Draws a picture in memory straight onto `target`, the surface the renderer draws on, after
    // everything queued so far; the rectangle is truncated to whole pixels as the software renderer
    // truncates it. False, with nothing drawn, when the picture's channels are not laid out as the
    // target's. Such draws are held and drawn band by band (see BandedDraws) at the next draw call
    // through the renderer or at RunHeld; what they read must stay as it is until then.
    // `opacity` is a Faded draw's.
    bool DrawOnto(SDL_Surface& target, const SDL_Surface& picture, const SDL_FRect& rect, Onto how, Uint8 opacity = 255);
    // As DrawOnto, for a picture scaled to `rect` on its way (a zoom), stretched as SDL stretches a
    // scaled copy, and drawn at once; a Blend below full `opacity` has its alpha times it. False,
    // with nothing drawn, where the rectangle is not wholly inside the target and the clip (SDL
    // would clip the picture before scaling it) or the channels do not match.
    bool DrawScaledOnto(SDL_Surface& target, const SDL_Surface& picture, const SDL_FRect& rect, Onto how, Uint8 opacity);
    // Fills `rect` with one colour at its alpha straight onto `target`, at once, as a zooming flat
    // picture is drawn (not to SDL's rounding, which a fill at rest keeps). False, with nothing
    // drawn, where the rectangle is not wholly inside the target and the clip.
    bool FillOnto(SDL_Surface& target, const SDL_FRect& rect, SDL_Color colour);
    // A part of the picture to the same number of pixels at `rect`, which lies inside the target.
    bool DrawOnto(SDL_Surface& target, const SDL_Surface& picture, const SDL_Rect& source, const SDL_Rect& rect, Onto how);
    // As DrawOnto, for a picture scaled but not tinted and kept compactly: each row is given back
    // whole and tinted on its way, in the same pass (see engine::DrawTinted). `under`: the colour
    // an Over draw is laid on.
    bool DrawTinted(SDL_Surface& target, const CompactPixels& untinted, const SDL_FRect& rect, Tint tint, TintedAs how,
                    const Tint& under);
    bool DrawTinted(SDL_Surface& target, const CompactPixels& untinted, const SDL_Rect& source, const SDL_Rect& rect,
                    Tint tint, TintedAs how, const Tint& under);
    // Draws the held draws now, before anything else touches the target.
    void RunHeld();
    void CopyEx(SDL_Texture* texture, const SDL_FRect& rect, double angle, SDL_RendererFlip flip);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

private:
    void Count(const void* texture, double pixels);  // a texture, or a picture in memory
    double Clipped(float x, float y, float w, float h) const;
    // The part of a picture copied to `rect` that lands inside the target and the clip, and where.
    bool Shown(const SDL_Surface& target, int width, int height, const SDL_FRect& rect, SDL_Rect& source,
               SDL_Point& at) const;
    // Whether `untinted`'s given-back rows can be drawn onto `target`.
    static bool Tintable(const SDL_Surface& target, const CompactPixels& untinted);
    void Aim(SDL_Surface& target);  // holds draws for `target`, drawing those held for another first
    void Hold(SDL_Surface& target, const BandedDraw& draw);
    void HoldTinted(SDL_Surface& target, const CompactPixels& untinted, const SDL_Rect& source, int x, int y, Tint tint,
                    TintedAs how, const Tint& under);

    SDL_Renderer* renderer_;
    SDL_Rect clip_{0, 0, 0, 0};
    bool clipped_ = false;
    const void* bound_ = nullptr;
    bool anyBound_ = false;
    DrawCounts counts_;
    BandedDraws banded_;         // draws onto the renderer's pixels, held to be drawn band by band
    SDL_Surface* held_ = nullptr;  // the surface they are held for
    TintTables tables_;  // tinted pixels of compactly kept pictures, a table look-up each
    // A scaled picture's pixels on their way onto the target, and room for a row of them; kept
    // while scaled draws come, so that a zoom makes no surface each frame.
    SDL_Surface* stretched_ = nullptr;
    std::vector<std::uint32_t> row_;
    std::vector<std::uint32_t> fillRow_;  // a fill's colour along a row
    bool Inside(const SDL_Surface& target, const SDL_Rect& rect) const;  // within the target and the clip
    bool stretchedUsed_ = false;
};

}  // namespace engine
