// The SDL2, SDL2_ttf and SDL2_mixer functions the game calls, each defined here with the
// header's signature (a mismatch does not compile) as a call through the address SdlLibraries
// finds on first use. The game is not linked with the libraries, so they are mapped only when a
// window, a font or the sound device is first asked for. A missing library makes its start-up
// calls fail (-1, null) and its queries answer nothing, which the callers already handle as a
// machine without a display or a sound device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/sdl/SdlLibraries.h"

// Each use defines one function under its own library name. The address is looked up on the first
// call and kept in a function-local static, so later calls cost one pointer test, and concurrent
// first calls are serialised by the language. A null result is kept too, so a function once found
// missing stays missing for the whole run. `decltype(&name)` takes the pointer type from the
// header. `args` carries its own parentheses, so `fn args` becomes a call. The trailing argument
// is the answer without an address: SDL_CreateWindow gives nullptr, SDL_InitSubSystem -1, while
// void functions omit it, leaving a bare `return`.
#define GQ_SDL_FORWARD(lib, ret, name, params, args, ...)                                          \
  extern "C" ret name params {                                                                     \
    static const auto fn =                                                                         \
        reinterpret_cast<decltype(&name)>(engine::SdlLibraries::Symbol(engine::SdlLibraries::Library::lib, #name)); \
    if (!fn) return __VA_ARGS__;                                                                   \
    return fn args;                                                                                \
  }

// SDL2
GQ_SDL_FORWARD(Sdl, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags), nullptr)
GQ_SDL_FORWARD(Sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags), nullptr)
GQ_SDL_FORWARD(Sdl, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h), nullptr)
GQ_SDL_FORWARD(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags), nullptr)
GQ_SDL_FORWARD(Sdl, void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
GQ_SDL_FORWARD(Sdl, void, SDL_DestroyTexture, (SDL_Texture* texture), (texture))
GQ_SDL_FORWARD(Sdl, void, SDL_DestroyWindow, (SDL_Window* window), (window))
GQ_SDL_FORWARD(Sdl, void, SDL_FreeSurface, (SDL_Surface* surface), (surface))
GQ_SDL_FORWARD(Sdl, const char*, SDL_GetCurrentAudioDriver, (void), (), nullptr)
GQ_SDL_FORWARD(Sdl, const char*, SDL_GetError, (void), (), "SDL2 is not installed")
GQ_SDL_FORWARD(Sdl, const char*, SDL_GetHint, (const char* name), (name), nullptr)
GQ_SDL_FORWARD(Sdl, void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)
GQ_SDL_FORWARD(Sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_LockSurface, (SDL_Surface* surface), (surface), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_PollEvent, (SDL_Event* event), (event), 0)
GQ_SDL_FORWARD(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
GQ_SDL_FORWARD(Sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size), nullptr)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderCopy, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect), (renderer, texture, srcrect, dstrect), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderCopyEx, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect, const double angle, const SDL_Point* center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderCopyExF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderFillRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices), -1)
GQ_SDL_FORWARD(Sdl, void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
GQ_SDL_FORWARD(Sdl, int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_RenderSetLogicalSize, (SDL_Renderer* renderer, int w, int h), (renderer, w, h), -1)
GQ_SDL_FORWARD(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
GQ_SDL_FORWARD(Sdl, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_SetTextureColorMod, (SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b), -1)
GQ_SDL_FORWARD(Sdl, int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode scaleMode), (texture, scaleMode), -1)
GQ_SDL_FORWARD(Sdl, void, SDL_UnlockSurface, (SDL_Surface* surface), (surface))
GQ_SDL_FORWARD(Sdl, int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch), (texture, rect, pixels, pitch), -1)
GQ_SDL_FORWARD(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)

// SDL2_ttf
GQ_SDL_FORWARD(Ttf, void, TTF_CloseFont, (TTF_Font* font), (font))
GQ_SDL_FORWARD(Ttf, int, TTF_FontAscent, (const TTF_Font* font), (font), 0)
GQ_SDL_FORWARD(Ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
GQ_SDL_FORWARD(Ttf, int, TTF_GlyphIsProvided32, (TTF_Font* font, Uint32 ch), (font, ch), 0)
GQ_SDL_FORWARD(Ttf, int, TTF_GlyphMetrics32, (TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance), (font, ch, minx, maxx, miny, maxy, advance), -1)
GQ_SDL_FORWARD(Ttf, int, TTF_Init, (void), (), -1)
GQ_SDL_FORWARD(Ttf, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize), nullptr)
GQ_SDL_FORWARD(Ttf, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color fg), (font, text, fg), nullptr)
GQ_SDL_FORWARD(Ttf, int, TTF_SetFontDirection, (TTF_Font* font, TTF_Direction direction), (font, direction), -1)
GQ_SDL_FORWARD(Ttf, void, TTF_SetFontOutline, (TTF_Font* font, int outline), (font, outline))
GQ_SDL_FORWARD(Ttf, int, TTF_SetFontScriptName, (TTF_Font* font, const char* script), (font, script), -1)
GQ_SDL_FORWARD(Ttf, int, TTF_SizeUTF8, (TTF_Font* font, const char* text, int* w, int* h), (font, text, w, h), -1)
GQ_SDL_FORWARD(Ttf, int, TTF_WasInit, (void), (), 0)

// SDL2_mixer
GQ_SDL_FORWARD(Mixer, int, Mix_AllocateChannels, (int numchans), (numchans), 0)
GQ_SDL_FORWARD(Mixer, void, Mix_CloseAudio, (void), ())
GQ_SDL_FORWARD(Mixer, void, Mix_FreeChunk, (Mix_Chunk* chunk), (chunk))
GQ_SDL_FORWARD(Mixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel), nullptr)
GQ_SDL_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
GQ_SDL_FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops* src, int freesrc), (src, freesrc), nullptr)
GQ_SDL_FORWARD(Mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize), (frequency, format, channels, chunksize), -1)
GQ_SDL_FORWARD(Mixer, void, Mix_Pause, (int channel), (channel))
GQ_SDL_FORWARD(Mixer, int, Mix_Paused, (int channel), (channel), 0)
GQ_SDL_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
GQ_SDL_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel), 0)
GQ_SDL_FORWARD(Mixer, int, Mix_ReserveChannels, (int num), (num), 0)
GQ_SDL_FORWARD(Mixer, void, Mix_Resume, (int channel), (channel))
GQ_SDL_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
