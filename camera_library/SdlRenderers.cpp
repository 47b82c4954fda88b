#include "SdlRenderers.h"

#include "CameraLog.h"

#include <SDL.h>
#include <atomic>
#include <cstring>
#include <mutex>

namespace SdlRenderers {
namespace {

// Whether the default OpenGL renderer runs on a software rasteriser: -1 not
// known yet. Known once per process, like the GL driver itself.
std::atomic<int> g_softwareGl{-1};

bool isSoftwareRasteriser(SDL_Renderer *renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The GL renderer leaves its context current on this thread.
    using GetString = const unsigned char *(*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto *name = getString ? reinterpret_cast<const char *>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name)
        return false;
    for (const char *soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (std::strstr(name, soft))
            return true;
    }
    return false;
}

int softwareDriverIndex()
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return i;
    }
    return -1;
}

} // namespace

SDL_Renderer *create(SDL_Window *window)
{
    // Two surfaces may make their renderers at once on two threads, and
    // loading the GL driver for the first look is not thread-safe in SDL.
    static std::mutex probing;
    const std::lock_guard<std::mutex> lock(probing);
    const char *requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const int software = softwareDriverIndex();
    const bool chooseFreely = !(requested && *requested) && software >= 0;
    if (chooseFreely && g_softwareGl.load() == 1)
        return SDL_CreateRenderer(window, software, SDL_RENDERER_PRESENTVSYNC);
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer || !chooseFreely || g_softwareGl.load() == 0)
        return renderer;
    const bool soft = isSoftwareRasteriser(renderer);
    g_softwareGl = soft ? 1 : 0;
    if (!soft)
        return renderer;
    qCDebug(lcCamera) << "OpenGL runs on a software rasteriser; drawing with SDL's software renderer";
    SDL_DestroyRenderer(renderer);
    return SDL_CreateRenderer(window, software, SDL_RENDERER_PRESENTVSYNC);
}

TextureLock::TextureLock(SDL_Texture *texture) : m_texture(texture)
{
    void *pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &m_pitch) == 0)
        m_pixels = static_cast<unsigned char *>(pixels);
}

TextureLock::~TextureLock()
{
    if (m_pixels)
        SDL_UnlockTexture(m_texture);
}

} // namespace SdlRenderers
