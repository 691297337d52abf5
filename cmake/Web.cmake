# The WebAssembly build (`emcmake cmake --preset web`): the libraries come from the prefix that
# scripts/web-deps.sh fills, and the program keeps its exceptions, which emcc turns off by default.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "The web preset is configured through emscripten: emcmake cmake --preset web")
endif()
if(DEFINED ENV{DRIFTLINE_WEB_DEPS})
  set(DRIFTLINE_WEB_PREFIX "$ENV{DRIFTLINE_WEB_DEPS}/prefix")
else()
  set(DRIFTLINE_WEB_PREFIX "$ENV{HOME}/.cache/driftline-web-small-noyuv/prefix")
endif()
if(NOT EXISTS "${DRIFTLINE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${DRIFTLINE_WEB_PREFIX}: run scripts/web-deps.sh first")
endif()
list(APPEND CMAKE_PREFIX_PATH "${DRIFTLINE_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${DRIFTLINE_WEB_PREFIX}")
# The libraries install their static targets only; the build names them as on the desktop.
function(driftline_alias_static_targets)
  foreach(name SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
    if(NOT TARGET ${name} AND TARGET ${name}-static)
      add_library(${name} ALIAS ${name}-static)
    endif()
  endforeach()
endfunction()
add_compile_options(-fexceptions)
# Built for size, since the page is downloaded before it plays: -Oz with link-time optimisation
# over the engine and the game, and binaryen's optimiser at the link (emcc runs Debian's wasm-opt).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG -flto")
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG -flto")
add_link_options(-Oz -flto)
# Its libc++ (13) keeps coroutines in std::experimental and converts no floating-point numbers
# with <charconv>: cmake/web-compat fills both in. Clang 14 warns that it looked in experimental.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# WebGL extensions are enabled one by one when something asks for them, rather than every one the
# browser has at context creation (half the time of making the context): SDL's renderer needs none.
add_link_options(-sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0)
# The engine's and the game's libraries are linked whole, their components registering themselves.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
