#pragma once
// Text through SDL2_ttf: one font file (a setting), opened once and set to each label's pixel size.
// A label of one line is drawn from the glyph atlas, set with the font's fractional advances and
// kerning, so new words cost no rendering; a label of several lines is rendered whole, kept while
// it is drawn and dropped once not drawn for a frame.
#include "engine/core/Color.h"
#include "engine/platform/sdl/GlyphAtlas.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class DrawCalls;

struct TextLayout {
    float pixelSize = 32;
    float alignX = 0.5f;  // 0 left, 0.5 centre, 1 right: of the lines and of the block in its box
    float alignY = 0.5f;  // 0 top, 0.5 middle, 1 bottom
    bool wrap = true;     // break lines at the box's width
};

class TextDrawer {
public:
    TextDrawer(DrawCalls& draw, std::string fontPath);
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;
    ~TextDrawer();

    bool fontAvailable() const { return fontAvailable_; }
    // Why the font file could not be opened; empty when it was.
    const std::string& fontError() const { return fontError_; }
    // Draws the text in a box of window pixels (x, y at the top left).
    void Draw(std::string_view text, const TextLayout& layout, const Color& color, float alpha, float x, float y,
              float width, float height);
    // Drops the pictures of labels that were not drawn since the last call.
    void EndFrame();

private:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool usedThisFrame = true;
    };
    _TTF_Font* FontOfSize(int pixelSize);
    const Rendered* Render(std::string_view text, int pixelSize, int wrapWidth, int align);
    // Draws the text from the atlas where it is one line; false where it must be rendered whole.
    void FlushGlyphs(SDL_Texture* page);
    bool DrawLine(std::string_view text, int pixelSize, int wrapWidth, int align, const TextLayout& layout,
                  const Color& color, float alpha, float x, float y, float width, float height);

    DrawCalls& draw_;
    std::string fontPath_;
    bool fontAvailable_ = false;
    std::string fontError_;
    _TTF_Font* font_ = nullptr;  // one open file for every size, so a label that grows opens nothing
    int fontSize_ = 0;
    // The same file at a large size, unhinted: the font's own advances and kerning, to scale down.
    static constexpr int kMetricsSize = 2048;
    _TTF_Font* metrics_ = nullptr;
    std::unordered_map<std::string, Rendered> rendered_;
    std::string key_;  // reused so that looking a label up allocates nothing
    GlyphAtlas atlas_;
    GlyphAtlas::Line line_;  // reused, as the key is, and so are the glyphs' quads
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
