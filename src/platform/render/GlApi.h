#pragma once
// The OpenGL ES 3 entry points of the engine's drawing code: the browser's WebGL 2 through emscripten's ES 3
// headers on the web, libepoxy (which resolves desktop GL and GL ES alike) everywhere else.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

// True when the context is desktop OpenGL (shaders say "#version 330 core") rather than GL ES 3 or WebGL 2
// ("#version 300 es").
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}
