#pragma once
// Conversions from the engine's 0..1 colours to SDL's bytes and blend modes.
#include "engine/core/Color.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

inline Uint8 ColorByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

inline SDL_BlendMode ToSdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Tints a texture for the next copy: colour, alpha and blending.
inline void TintTexture(SDL_Texture* texture, const Color& color, float alpha, BlendMode blend) {
    SDL_SetTextureColorMod(texture, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
    SDL_SetTextureAlphaMod(texture, ColorByte(color.a * alpha));
    SDL_SetTextureBlendMode(texture, ToSdlBlend(blend));
}

// A colour and an opacity as the bytes a picture is tinted with.
inline Tint ToTint(const Color& color, float alpha) {
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a * alpha)};
}

}  // namespace engine
