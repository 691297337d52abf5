#pragma once
// Textures of pictures by resource path ("Art/dot.svg"). PNGs load once; SVGs are rasterised at
// the size they are drawn, lazily, one texture per size step, so they stay sharp at any size.
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The width an SVG is rasterised at to cover `neededWidth` pixels: sizes are rounded up to steps
// a quarter octave apart, so a picture that grows or shrinks is rasterised a bounded number of times.
int SvgRasterWidth(float neededWidth);

class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache();

    // The texture for a picture drawn over about this many pixels; null when the picture cannot be
    // loaded (logged once per path).
    SDL_Texture* Get(const std::string& path, float drawnWidth, float drawnHeight);
    // A white disc that fades out towards its rim, for particles without a picture.
    SDL_Texture* SoftDisc();

    int rasterisedCount() const { return rasterised_; }

private:
    struct Raster {
        int width;
        SDL_Texture* texture;
    };
    struct Picture {
        bool failed = false;
        bool svg = false;
        float aspect = 1;  // height over width, for SVGs
        SDL_Texture* texture = nullptr;  // PNG
        std::vector<Raster> rasters;     // SVG, by ascending width
    };
    bool Load(const std::string& path, Picture& picture);
    SDL_Texture* Rasterise(const std::string& path, Picture& picture, int width);
    SDL_Texture* Upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Picture> pictures_;
    SDL_Texture* softDisc_ = nullptr;
    int rasterised_ = 0;
};

}  // namespace engine
