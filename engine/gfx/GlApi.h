// The GL entry points the renderer calls: libepoxy on the desktop, emscripten's WebGL2 (GLES 3.0) in the
// browser. Only calls both offer are used.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
