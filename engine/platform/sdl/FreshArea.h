#pragma once
// The part of the canvas that nothing has been drawn on since the frame began, kept as one
// rectangle, so that a picture landing there can be copied already laid over the background
// colour and the background fill skipped under it.
#include <SDL.h>

namespace engine {

// `from` minus `hole` as at most four disjoint rectangles (bands above and below, then the sides
// between them) written to `out`; returns how many.
int Subtract(const SDL_Rect& from, const SDL_Rect& hole, SDL_Rect out[4]);

class FreshArea {
public:
    void Reset(const SDL_Rect& area) { rect_ = area; }
    bool empty() const { return rect_.w <= 0 || rect_.h <= 0; }
    const SDL_Rect& rect() const { return rect_; }
    // The part of `drawn` that is still fresh (empty when none).
    SDL_Rect Within(const SDL_Rect& drawn) const;
    // Marks `drawn` as drawn on, when what stays fresh is one rectangle or nothing; false (and no
    // change) when it would split into several, which one rectangle cannot hold.
    bool Cover(const SDL_Rect& drawn);
    // Whether Cover would accept `drawn`.
    bool CanCover(const SDL_Rect& drawn) const;
    // Empties the area and returns what it held, for filling.
    SDL_Rect TakeAll();

private:
    SDL_Rect rect_{0, 0, 0, 0};
};

}  // namespace engine
