/*
 * Cuts rectangles out of one another to keep the untouched part of the canvas as a single
 * rectangle. Cover shrinks it through Subtract and refuses when more than one piece would remain,
 * which CanCover tests beforehand; TakeAll hands over the rest.
 */
#include "engine/platform/sdl/FreshArea.h"

#include <algorithm>

namespace engine {
namespace {
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// From {0, 0, 100, 100}, a hole {0, 0, 100, 30} leaves one piece, {0, 30, 100, 70}; a hole {40,
// 40, 20, 20} leaves all four. A hole that misses returns `from` whole, so Cover then succeeds and
// changes nothing.
int Subtract(const SDL_Rect& from, const SDL_Rect& hole, SDL_Rect out[4]) {
    if (Empty(from)) return 0;
    const SDL_Rect cut = Intersection(from, hole);
    if (Empty(cut)) {
        out[0] = from;
        return 1;
    }
    int n = 0;
    const int right = from.x + from.w, bottom = from.y + from.h;
    const int cutRight = cut.x + cut.w, cutBottom = cut.y + cut.h;
    if (cut.y > from.y) out[n++] = {from.x, from.y, from.w, cut.y - from.y};
    if (cutBottom < bottom) out[n++] = {from.x, cutBottom, from.w, bottom - cutBottom};
    if (cut.x > from.x) out[n++] = {from.x, cut.y, cut.x - from.x, cut.h};
    if (cutRight < right) out[n++] = {cutRight, cut.y, right - cutRight, cut.h};
    return n;
}

SDL_Rect FreshArea::Within(const SDL_Rect& drawn) const { return empty() ? SDL_Rect{0, 0, 0, 0} : Intersection(rect_, drawn); }

bool FreshArea::Cover(const SDL_Rect& drawn) {
    SDL_Rect left[4];
    const int n = Subtract(rect_, drawn, left);
    if (n > 1) return false;
    rect_ = n == 1 ? left[0] : SDL_Rect{0, 0, 0, 0};
    return true;
}

bool FreshArea::CanCover(const SDL_Rect& drawn) const {
    SDL_Rect left[4];
    return Subtract(rect_, drawn, left) <= 1;
}

SDL_Rect FreshArea::TakeAll() {
    const SDL_Rect all = rect_;
    rect_ = {0, 0, 0, 0};
    return all;
}

}  // namespace engine
