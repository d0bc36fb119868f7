# The browser build: Debian's emscripten with the libraries that
# scripts/web/setup.sh builds into WM_WEB_PREFIX (SDL2, FreeType, Bullet,
# libsndfile, and copies of the header-only libraries). Used by the `web`
# presets; the emscripten cache and NODE_PATH come from their environment.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(WM_WEB_PREFIX "$ENV{HOME}/.cache/wildmere-web/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${WM_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No browser libraries in ${WM_WEB_PREFIX}: run scripts/web/setup.sh")
endif()
# The prefix is a link to a folder keyed by the libraries' versions; the
# real path keeps find results valid when the link moves.
file(REAL_PATH "${WM_WEB_PREFIX}" WM_WEB_PREFIX_REAL)
list(APPEND CMAKE_FIND_ROOT_PATH "${WM_WEB_PREFIX_REAL}")
set(ENV{PKG_CONFIG_LIBDIR} "${WM_WEB_PREFIX_REAL}/lib/pkgconfig:${WM_WEB_PREFIX_REAL}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "")

# The wasm test programs run under node; this emscripten loads its wasm
# with fetch whenever there is one, which node 20's cannot do for a file.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# Engine failures that are documented to throw are caught: C++ exceptions on.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
