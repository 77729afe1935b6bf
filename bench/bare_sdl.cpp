// The floor for start-up figures: a bare SDL2 program that opens a renderer the size of the
// design canvas, fills it, presents once and exits. Timed beside `trio --headless --frames 1`
// (SDL_VIDEODRIVER=dummy for both), it tells how much of the game's start is its own.
#include <SDL2/SDL.h>

#include <cstdio>

int main(int, char**) {
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: cannot start SDL video: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 1136,
                                        SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl: cannot open a 640 x 1136 renderer: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 2;
  }
  SDL_SetRenderDrawColor(renderer, 0x2a, 0x3d, 0x66, 0xff);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
