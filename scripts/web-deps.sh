#!/usr/bin/env bash
# Builds the libraries of the WebAssembly build from Debian's source packages with Debian's
# emscripten, into a prefix that the `web` preset reads. Emscripten's own ports download at build
# time, which this project cannot rely on. Each library is built once and cached; delete its stamp
# (or the whole cache) to build it again. The folder is named for its libraries' size-optimised
# flags, so that a checkout with other flags keeps a cache of its own.
#
#   scripts/web-deps.sh          # prints the prefix when done
#   DRIFTLINE_WEB_DEPS=DIR scripts/web-deps.sh
set -euo pipefail

cache="${DRIFTLINE_WEB_DEPS:-$HOME/.cache/driftline-web-small-noyuv}"
prefix="$cache/prefix"
sources="$cache/sources"
work="$cache/build"
aptdir="$cache/apt"
jobs="${DRIFTLINE_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimiser needs Debian's node modules

for tool in emcc emcmake emar apt-get dpkg-source tclsh; do
  if ! command -v "$tool" >/dev/null; then
    echo "web-deps: $tool is missing; run scripts/install-deps.sh first" >&2
    exit 1
  fi
done
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$sources" "$work" "$aptdir/lists/partial" \
  "$aptdir/sources.list.d" "$cache/stamps"

# Built for size: the page is downloaded before it plays.
optimise="-Oz -DNDEBUG"

# A private apt configuration with source entries for the archive this machine already uses, so
# the system's own configuration stays as it is.
apt_private=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$aptdir/sources.list.d"
  -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache" -o "APT::Sandbox::User=root")
apt_ready=0
prepare_apt() {
  [ "$apt_ready" -eq 1 ] && return
  local system=/etc/apt/sources.list.d/debian.sources
  if [ -f "$system" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$system" >"$aptdir/sources.list.d/debian-src.sources"
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$aptdir/sources.list.d/debian-src.list"
  else
    echo "web-deps: no apt source list found to derive source entries from" >&2
    exit 1
  fi
  mkdir -p "$aptdir/cache/archives/partial"
  apt-get "${apt_private[@]}" update -qq
  apt_ready=1
}

# Unpacks a source package (with Debian's patches applied) and prints its folder.
fetch() {
  local package="$1" folder
  folder="$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  if [ -z "$folder" ]; then
    prepare_apt
    (cd "$sources" && apt-get "${apt_private[@]}" source --download-only -qq "$package" >&2 &&
      dpkg-source --no-check -x "$(ls -t "$package"_*.dsc | head -n 1)" >"$package.unpack.log" 2>&1) ||
      { tail -n 20 "$sources/$package.unpack.log" >&2 || true; echo "web-deps: $package could not be fetched" >&2; exit 1; }
    folder="$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  fi
  [ -n "$folder" ] || { echo "web-deps: source package $package could not be unpacked" >&2; exit 1; }
  echo "$folder"
}

built() { [ -f "$cache/stamps/$1" ]; }
mark_built() { touch "$cache/stamps/$1"; echo "web-deps: $1 ready" >&2; }

# Configures, builds and installs a CMake project into the prefix, statically. C++ keeps its
# exceptions, as the game does (emcc turns them off by default).
cmake_build() {
  local name="$1" source="$2"
  shift 2
  rm -rf "$work/$name"
  emcmake cmake -S "$source" -B "$work/$name" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS_MINSIZEREL="$optimise" -DCMAKE_CXX_FLAGS_MINSIZEREL="$optimise" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_CXX_FLAGS=-fexceptions "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 30 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -n 30 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 ||
    { tail -n 30 "$work/$name.install.log" >&2; exit 1; }
}

if ! built sdl2; then
  # Without the subsystems the game never opens (joysticks and their mapping table, haptics,
  # sensors, power, locale): the page downloads less. Without YUV textures, which the game never
  # makes, its renderer compiles 6 shaders when it starts instead of 17.
  cmake_build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0
  mark_built sdl2
fi

if ! built sdl2_image; then
  # PNG and SVG through the loaders that ship inside the library (stb_image, nanosvg). "Vendored"
  # keeps its installed config from asking for a libpng that the stb loader does not use.
  cmake_build sdl2_image "$(fetch libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  mark_built sdl2_image
fi

if ! built freetype; then
  # Only the modules a TrueType font needs (its driver and tables, the smooth rasteriser, glyph
  # names): the others are listed in the module table, and so linked, unless left out of it.
  source="$(fetch freetype)"
  cat >"$source/include/freetype/config/ftmodule.h" <<'EOF_MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF_MODULES
  cmake_build freetype "$source" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark_built freetype
fi

if ! built sdl2_ttf; then
  cmake_build sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  mark_built sdl2_ttf
fi

if ! built box2d; then
  cmake_build box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  mark_built box2d
fi

if ! built fmt; then
  cmake_build fmt "$(fetch fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
  mark_built fmt
fi

if ! built spdlog; then
  cmake_build spdlog "$(fetch spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
    -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF
  mark_built spdlog
fi

if ! built sqlite3; then
  # The amalgamation is generated by the native tools of the source tree, its parser without the
  # parts of SQL the store never uses, then compiled for the web with the same options.
  source="$(fetch sqlite3)"
  rm -rf "$work/sqlite3" && mkdir -p "$work/sqlite3"
  omit="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_JSON -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_VIEW -DSQLITE_OMIT_ALTERTABLE
    -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_VIRTUALTABLE
    -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_CTE -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_COMPOUND_SELECT
    -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_REINDEX
    -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE
    -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_AUTOINCREMENT -DSQLITE_OMIT_INTROSPECTION_PRAGMAS"
  (cd "$work/sqlite3" && "$source/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
    make -j "$jobs" OPTS="$(echo $omit)" sqlite3.c >make.log 2>&1) || { tail -n 30 "$work/sqlite3"/*.log >&2; exit 1; }
  # shellcheck disable=SC2086 # the options are words
  (cd "$work/sqlite3" && emcc $optimise -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_USE_ALLOCA $omit -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o)
  cp "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$prefix/include/"
  mark_built sqlite3
fi

if ! built imgui; then
  # Dear ImGui has no build system of its own: its core files become libimgui.a, and the SDL
  # back ends are installed as sources for the game's build to compile against SDL2.
  source="$(fetch imgui)"
  rm -rf "$work/imgui" && mkdir -p "$work/imgui"
  for file in imgui imgui_draw imgui_tables imgui_widgets imgui_demo; do
    em++ $optimise -fexceptions -std=c++17 -I"$source" -c "$source/$file.cpp" -o "$work/imgui/$file.o"
  done
  rm -f "$prefix/lib/libimgui.a"
  emar rcs "$prefix/lib/libimgui.a" "$work/imgui"/*.o
  mkdir -p "$prefix/include/imgui/backends" "$prefix/share/imgui/backends"
  cp "$source"/*.h "$prefix/include/imgui/"
  cp "$source"/backends/imgui_impl_sdl.h "$source"/backends/imgui_impl_sdlrenderer.h "$prefix/include/imgui/backends/"
  cp "$source"/backends/imgui_impl_sdl.cpp "$source"/backends/imgui_impl_sdlrenderer.cpp "$prefix/share/imgui/backends/"
  cat >"$prefix/lib/pkgconfig/imgui.pc" <<EOF
prefix=$prefix
Name: imgui
Description: Dear ImGui built for WebAssembly
Version: 1.86
Cflags: -I\${prefix}/include/imgui
Libs: -L\${prefix}/lib -limgui
EOF
  mark_built imgui
fi

if ! built headers; then
  # Header-only libraries come from the installed Debian packages, with their relocatable configs.
  for folder in nlohmann glm CLI; do
    rm -rf "$prefix/include/$folder"
    cp -r "/usr/include/$folder" "$prefix/include/"
  done
  mkdir -p "$prefix/share/cmake"
  for config in nlohmann_json glm CLI11; do
    rm -rf "$prefix/share/cmake/$config"
    cp -r "/usr/share/cmake/$config" "$prefix/share/cmake/"
  done
  mark_built headers
fi

echo "$prefix"
