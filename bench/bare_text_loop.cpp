// The reference for the game's peak memory: a bare SDL2 + SDL_ttf program that opens a
// 540 x 960 window with SDL's default renderer and draws one text, 60 frames a second,
// until it is ended (SIGTERM). bench/game_frame_cost.sh runs it beside the game and
// reads its peak resident memory (VmHWM); it is not a benchmark of its own.
//   bare_text_loop [font.ttf]

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv)
{
    const char* font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_text_loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare SDL2 text", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    TTF_Font* f = TTF_OpenFont(font, 32);
    SDL_Surface* text = f ? TTF_RenderUTF8_Blended(f, "HEXALETRA", SDL_Color{240, 240, 240, 255}) : nullptr;
    SDL_Texture* texture = renderer && text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    if (!texture) {
        std::fprintf(stderr, "bare_text_loop: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_Rect at{100, 100, text->w, text->h};
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_SetRenderDrawColor(renderer, 22, 22, 26, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
}
