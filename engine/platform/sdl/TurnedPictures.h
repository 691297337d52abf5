#pragma once
// Turned pictures kept at their angle. Walls do not turn while on screen, so each is turned once by
// the renderer's own rotation and then blended by our loops, instead of rotated again at every copy.
#include "engine/raster/TintBake.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

class TurnedPictures {
public:
    explicit TurnedPictures(SDL_Renderer* renderer);
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;
    ~TurnedPictures();

    // The pixels a turned copy of `texture` to `rect` would blend onto the target, and where their
    // top left lands. Null pixels when the copy is not a plain blend (an opacity or colour set for the
    // copy, a picture without alpha) or the renderer cannot draw into a texture: then copy as before.
    // `path` and `tint` name what the texture shows, which stays so while they do.
    struct Turned {
        const SDL_Surface* pixels = nullptr;
        int x = 0, y = 0;
    };
    Turned Get(SDL_Texture* texture, const std::string& path, Tint tint, const SDL_FRect& rect, double angle,
               SDL_RendererFlip flip);
    // Starts a frame: lets go of the turned pictures not asked for in the last two.
    void BeginFrame();

private:
    struct Entry {
        std::string path;
        Tint tint;
        float width, height;  // the copy's size, whose halves are the centre it turns about
        double angle;
        SDL_RendererFlip flip;
        SDL_Surface* pixels;  // null when it could not be made
        int dx, dy;           // the pixels' top left from the copy's whole-pixel top left
        long long usedInFrame;
        bool inUse;  // a let-go entry stays as a slot, so that its path's room is reused
    };
    // Slots made up front with room for a path, so that turning a new wall during play allocates nothing.
    static constexpr std::size_t kSlots = 64, kPathRoom = 96;
    bool Make(SDL_Texture* texture, Entry& entry);

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    long long frame_ = 0;
};

}  // namespace engine
