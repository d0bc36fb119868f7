#!/usr/bin/env bash
# Prepares the browser build: installs scripts/web/packages.txt, gives
# emscripten a writable cache outside the repository (Debian's is frozen),
# and builds SDL2, FreeType, Bullet, libsndfile and pugixml from their Debian
# source packages with emcmake (tinygltf from its Debian header) into a
# prefix keyed by their versions and by this script. Every step is skipped
# when its result is already there. Prints nothing when ready.
#
# `setup.sh test` also installs the smoke test's browser driver;
# `setup.sh test-full` builds GoogleTest for the wasm test programs.
# Exits with 3 when apt has no candidate for a package the build needs
# (a machine that is not Debian 12 or has no Debian archive): nothing
# this project can fix.
#
# Cache: ~/.cache/wildmere-web; the `web` presets read its `prefix` and
# `emcache` links. Needs the network only for the first run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="$HOME/.cache/wildmere-web"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi

install_packages() {
  local missing=()
  while read -r pkg; do
    grep -q "install ok installed" <<<"$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" || missing+=("$pkg")
  done < <(grep -vE '^\s*(#|$)' "$here/packages.txt")
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  local unavailable=() pkg
  for pkg in "${missing[@]}"; do
    grep -q 'Candidate: [^(]' <<<"$(apt-cache policy "$pkg" 2>/dev/null)" || unavailable+=("$pkg")
  done
  if [ ${#unavailable[@]} -gt 0 ]; then
    echo "The browser build needs Debian packages that this machine's apt cannot install: ${unavailable[*]}" >&2
    exit 3
  fi
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src entries: one list mirroring the system's
# Debian suites, added once.
add_source_list() {
  local list=/etc/apt/sources.list.d/wildmere-deb-src.sources
  grep -q '^Package:' <<<"$(apt-cache showsrc libsdl2 2>/dev/null)" && return
  if [ ! -f "$list" ]; then
    . /etc/os-release
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: %s-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$VERSION_CODENAME" "$VERSION_CODENAME" "$VERSION_CODENAME" | "${as_root[@]}" tee "$list" >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
}

# The emscripten cache starts as a copy of Debian's prebuilt one, which
# holds every system library the game links, so none is rebuilt. Emscripten
# only adds files to its cache (and deletes it whole on a version change),
# so the copy is made of hard links where the file system allows.
prepare_emscripten_cache() {
  export EM_CACHE="$cache/emcache-$(dpkg-query -W -f='${Version}' emscripten)"
  if [ ! -f "$EM_CACHE/.copied" ]; then
    rm -rf "$EM_CACHE" && mkdir -p "$EM_CACHE"
    cp -al /usr/share/emscripten/cache/. "$EM_CACHE/" 2>/dev/null ||
      { rm -rf "$EM_CACHE" && mkdir -p "$EM_CACHE" && cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"; }
    touch "$EM_CACHE/.copied"
  fi
}

source_version() { apt-cache showsrc "$1" | awk '/^Version:/ && !v { v = $2 } END { print v }'; }

# fetch_source PACKAGE: unpacks the package's source once; prints its folder.
fetch_source() {
  local pkg="$1" version
  version="$(source_version "$pkg")"
  local dir="$cache/src/${pkg}_${version}"
  if [ ! -d "$dir/tree" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    # apt checks the files against the signed index; dpkg-source need not.
    (cd "$dir" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1 &&
      dpkg-source --no-check -x --skip-patches ./*.dsc tree >/dev/null 2>&1) ||
      { echo "Cannot fetch or unpack the Debian source package $pkg $version (apt-get source)" >&2; exit 1; }
  fi
  echo "$dir/tree"
}

# build_cmake PACKAGE CMAKE-OPTIONS...: emcmake configure, build, install.
# -O2: smaller code than -O3, and quicker to build.
build_cmake() {
  local pkg="$1"; shift
  local tree; tree="$(fetch_source "$pkg")"
  local out="$tree/../build"
  rm -rf "$out"
  emcmake cmake -S "$tree" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 ||
    { tail -30 "$out.log"; exit 1; }
  cmake --build "$out" -j "$(nproc)" >>"$out.log" 2>&1 || { tail -30 "$out.log"; exit 1; }
  cmake --install "$out" >>"$out.log" 2>&1 || { tail -30 "$out.log"; exit 1; }
}

# SDL's configure step checks some 200 C library features, one emcc link
# each, which takes minutes. SDL ships its own answers for emscripten
# (SDL_config_emscripten.h): every feature SDL's configuration header asks
# about is given as there, so only the compiler checks run. (With Debian's
# emscripten the answers are a subset of what the checks find, never more.)
sdl_known_features() {
  local tree="$1" present
  present="$(awk '/^#define HAVE_[A-Z0-9_]+ 1/ { print $2 }' "$tree/include/SDL_config_emscripten.h")"
  grep -oE '^#cmakedefine +HAVE_[A-Z0-9_]+' "$tree/include/SDL_config.h.cmake" | awk '{ print $2 }' | sort -u |
    while read -r name; do
      if grep -qx "$name" <<<"$present"; then echo "-D$name=1"; else echo "-D$name="; fi
    done
}

# SDL with what the game uses (video, events, OpenGL ES, touch, mouse,
# keyboard); sound is emscripten's OpenAL, drawing the game's own.
build_sdl() {
  local tree known
  tree="$(fetch_source libsdl2)"
  known="$(sdl_known_features "$tree")"
  # shellcheck disable=SC2086 # one option a word
  build_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF $known
}

# tinygltf is one header: its implementation, with the stb image coders it
# calls by default, compiled once into a static library, and a CMake
# package for find_package(TinyGLTF) as Debian's has.
build_tinygltf() {
  local out="$cache/src/tinygltf" config="$prefix/lib/cmake/TinyGLTF"
  mkdir -p "$out" "$config" "$prefix/lib"
  cp /usr/include/tiny_gltf.h "$prefix/include/"
  printf '#define TINYGLTF_IMPLEMENTATION\n#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <tiny_gltf.h>\n' \
    >"$out/tiny_gltf.cpp"
  em++ -std=c++17 -O2 -DNDEBUG -fexceptions -I"$prefix/include" -I"$prefix/include/stb" -c "$out/tiny_gltf.cpp" -o "$out/tiny_gltf.o" &&
    emar rcs "$prefix/lib/libtinygltf.a" "$out/tiny_gltf.o" || exit 1
  cat >"$config/TinyGLTFConfig.cmake" <<'CMAKE'
get_filename_component(_tinygltf_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET TinyGLTF::TinyGLTF)
  add_library(TinyGLTF::TinyGLTF STATIC IMPORTED)
  set_target_properties(TinyGLTF::TinyGLTF PROPERTIES
    IMPORTED_LOCATION "${_tinygltf_prefix}/lib/libtinygltf.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_tinygltf_prefix}/include")
endif()
set(TinyGLTF_FOUND TRUE)
CMAKE
}

# Header-only libraries come from the system packages, copied so the wasm
# build never searches /usr/include.
copy_header_libraries() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -a /usr/include/nlohmann /usr/include/glm /usr/include/stb "$prefix/include/"
  cp -a /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
}

build_prefix() {
  local key
  key="$(for p in libsdl2 freetype bullet libsndfile pugixml; do echo "$p $(source_version "$p")"; done
         dpkg-query -W -f='${Version}\n' emscripten nlohmann-json3-dev libglm-dev libstb-dev libtinygltf-dev
         sha256sum <"$here/setup.sh")"
  prefix="$cache/prefix-$(echo "$key" | sha256sum | cut -c1-16)"
  if [ ! -f "$prefix/.complete" ]; then
    echo "Building the browser libraries into $prefix (once; several minutes)"
    rm -rf "$prefix"
    # They are independent: they build side by side (their configure
    # steps, one emcc link per check, take much of the time).
    local jobs=()
    copy_header_libraries
    build_sdl & jobs+=($!)
    build_cmake freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & jobs+=($!)
    build_cmake bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
      -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
      -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF & jobs+=($!)
    build_cmake libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
      -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF & jobs+=($!)
    build_cmake pugixml -DPUGIXML_BUILD_TESTS=OFF & jobs+=($!)
    build_tinygltf & jobs+=($!)
    local job
    for job in "${jobs[@]}"; do wait "$job" || exit 1; done
    touch "$prefix/.complete"
  fi
  ln -sfn "$prefix" "$cache/prefix"
  ln -sfn "$EM_CACHE" "$cache/emcache"
}

# The smoke test drives Debian's chromium through playwright-core, pinned
# (a version that runs on Debian's node 18) and installed outside the
# repository; it never downloads a browser. npm comes with some node
# packages; Debian's is installed only when there is none.
readonly playwright_version=1.57.0
install_test_tools() {
  local dir="$cache/node/playwright-core-$playwright_version"
  if [ -f "$dir/node_modules/playwright-core/package.json" ]; then
    ln -sfn "$dir/node_modules" "$cache/node_modules"
    return
  fi
  if ! command -v npm >/dev/null; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
  fi
  echo "Installing playwright-core $playwright_version into $dir"
  mkdir -p "$dir"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --silent --no-audit --no-fund --prefix "$dir" \
    "playwright-core@$playwright_version" >/dev/null
  ln -sfn "$dir/node_modules" "$cache/node_modules"
}

# GoogleTest for the wasm test programs (./test web-full), from the sources
# Debian's libgtest-dev ships.
build_gtest() {
  [ -f "$prefix/.gtest" ] && return
  echo "Building GoogleTest for the browser into $prefix"
  local out="$cache/src/googletest-$(dpkg-query -W -f='${Version}' libgtest-dev)"
  rm -rf "$out"
  emcmake cmake -S /usr/src/googletest -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=ON >"$out.log" 2>&1 &&
    cmake --build "$out" -j "$(nproc)" >>"$out.log" 2>&1 && cmake --install "$out" >>"$out.log" 2>&1 ||
    { tail -30 "$out.log"; exit 1; }
  touch "$prefix/.gtest"
}

install_packages
add_source_list
export NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=
prepare_emscripten_cache
build_prefix
if [ "${1:-}" = test ]; then install_test_tools; fi
if [ "${1:-}" = test-full ]; then build_gtest; fi
