#pragma once
// OpenGL for the render module's own sources. On the desktop the functions come through libepoxy,
// which works under both GLX and EGL; in the browser they are WebGL 2's, through OpenGL ES 3.0.
// Nothing outside engine/render includes this.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define QUARN_GLES 1
#else
#include <epoxy/gl.h>
#endif
