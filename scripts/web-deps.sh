#!/usr/bin/env bash
# Builds the third-party libraries of the web build with emcc, from Debian's source packages, into
# build-web/deps/prefix. Header-only libraries come from the installed -dev packages. Each library is
# built once; delete its stamp under build-web/deps/stamps to build it again.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-web}/deps"
mkdir -p "$out/src" "$out/prefix/include" "$out/prefix/lib" "$out/stamps"
out="$(cd "$out" && pwd)"
prefix="$out/prefix"
jobs="$(nproc)"
export NODE_PATH=/usr/share/nodejs   # emcc's optimiser needs Debian's node modules (acorn)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

ensure_source_entry() {
  local entry=/etc/apt/sources.list.d/quarn-src.sources
  grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  echo "Adding the bookworm source entry for apt-get source ($entry)"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    "${sudo_cmd[@]}" tee "$entry" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks a source package (with Debian's patches) once and prints its folder.
fetch() {
  local package="$1"
  (cd "$out/src" && { ls -d "$package"-*/ >/dev/null 2>&1 || apt-get source -qq "$package" >/dev/null 2>&1; })
  ls -d "$out/src/$package"-*/ | head -1
}

built() { [ -f "$out/stamps/$1" ]; }
stamp() { touch "$out/stamps/$1"; echo "web deps: $1 built"; }

cmake_build() {  # name source-dir [cmake options...] ; targets come from WEB_TARGETS or install
  local name="$1" src="$2"; shift 2
  emcmake cmake -S "$src" -B "$out/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$out/build-$name.log" 2>&1
  cmake --build "$out/build/$name" -j"$jobs" >>"$out/build-$name.log" 2>&1
  cmake --install "$out/build/$name" >>"$out/build-$name.log" 2>&1
}

ensure_source_entry

built sdl2 || { cmake_build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF; stamp sdl2; }

built recast || { cmake_build recast "$(fetch recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF; stamp recast; }

built fmt || { cmake_build fmt "$(fetch fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF; stamp fmt; }

built bullet || {
  src="$(fetch bullet)"
  emcmake cmake -S "$src" -B "$out/build/bullet" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >"$out/build-bullet.log" 2>&1
  cmake --build "$out/build/bullet" -j"$jobs" --target BulletDynamics BulletCollision LinearMath >>"$out/build-bullet.log" 2>&1
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$out/build/bullet" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  stamp bullet
}

built sqlite3 || {
  # The single-file form of SQLite is generated from its sources (a Tcl script does it).
  src="$(fetch sqlite3)"
  (cd "$src" && { [ -f sqlite3.c ] || { ./configure --disable-tcl >"$out/build-sqlite3.log" 2>&1 && make sqlite3.c >>"$out/build-sqlite3.log" 2>&1; }; })
  emcc -O2 -c "$src/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
  stamp sqlite3
}

built stb || {
  # Debian's stb is a set of headers; the native build links its compiled form, the web build compiles
  # the three implementations it uses.
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n#define STB_PERLIN_IMPLEMENTATION\n#include <stb_perlin.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n' >"$out/stb_impl.c"
  emcc -O2 -c "$out/stb_impl.c" -I/usr/include/stb -o "$out/stb_impl.o"
  emar rcs "$prefix/lib/libstb.a" "$out/stb_impl.o"
  ln -sfn /usr/include/stb "$prefix/include/stb"
  stamp stb
}

# Header-only libraries: the same headers the native build uses.
for h in glm nlohmann CLI; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done
