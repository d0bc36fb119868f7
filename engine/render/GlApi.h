#pragma once
// The OpenGL entry points for this folder's sources: libepoxy on the desktop
// (OpenGL 3.3 core), the OpenGL ES 3.0 headers in the browser (WebGL 2).
// Sources include this rather than a GL header; calls keep to what both
// offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
