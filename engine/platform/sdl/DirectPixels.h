#pragma once
// Our own loops that draw a picture straight onto a surface's pixels, four at a time, computing
// byte for byte what SDL's software copies compute, without their pixel-at-a-time paths.
#include <SDL.h>

namespace engine {

// Adds the `source` part of `picture` onto `target` with its top left at (x, y), channel by
// channel, saturating at full: SDL's additive copy of an opaque picture. Both are 32-bit; every
// byte is added, so the picture's unused byte must be zero. The caller clips.
void AddPixels(const SDL_Surface& picture, const SDL_Rect& source, SDL_Surface& target, int x, int y);

// Lays the `source` part of `picture`, whose alpha is in its top byte, over `target` as SDL's
// alpha blend does: untouched where clear, copied where opaque, else each side times its weight,
// shifted down, summed. The caller clips.
void BlendPixels(const SDL_Surface& picture, const SDL_Rect& source, SDL_Surface& target, int x, int y);

// Copies the `source` part of `picture` onto `target` with its top left at (x, y). The caller clips.
void CopyPixels(const SDL_Surface& picture, const SDL_Rect& source, SDL_Surface& target, int x, int y);

}  // namespace engine
