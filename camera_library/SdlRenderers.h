#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// Renderer choice and texture access shared by the display surfaces. Any
// thread that draws may call these; the renderer choice serialises itself.
namespace SdlRenderers {

// SDL's first choice with vertical sync, unless that is OpenGL on a software
// rasteriser (Mesa's llvmpipe under Xvfb or on a machine without a GPU
// driver), where every pixel is shaded on the CPU and every present costs
// another full-frame copy, so SDL's own software renderer is several times
// faster. A driver named in SDL_RENDER_DRIVER is always honoured.
SDL_Renderer *create(SDL_Window *window);

// Keeps a streaming texture locked while a frame is written into it.
class TextureLock
{
public:
    explicit TextureLock(SDL_Texture *texture);
    ~TextureLock();
    TextureLock(const TextureLock &) = delete;
    TextureLock &operator=(const TextureLock &) = delete;
    unsigned char *pixels() const { return m_pixels; }
    int pitch() const { return m_pitch; }

private:
    SDL_Texture *m_texture;
    unsigned char *m_pixels = nullptr;
    int m_pitch = 0;
};

} // namespace SdlRenderers
