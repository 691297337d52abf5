/*
 * Asks SDL for two folders and returns each as a path; SDL allocates the strings, so they are
 * copied before SDL_free, and a null answer becomes an empty path.
 */
#include "engine/platform/sdl/SdlPaths.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

std::filesystem::path UserDataDirectory() {
    char* path = SDL_GetPrefPath("Driftline", "driftline");
    if (!path) {
        Log::Warning("no user data folder ({}): the store is kept in memory", SDL_GetError());
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::filesystem::path ProgramDirectory() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace engine
