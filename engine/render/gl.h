#pragma once
// OpenGL for the render module's own sources (function pointers through libepoxy, which works under
// both GLX and EGL). Nothing outside engine/render includes this.
#include <epoxy/gl.h>
