/*
 * Turns the mesh that PrepareRender builds on the CPU into at most one indexed draw call in
 * Render. The GL objects are made by the first Render that has something to draw, and made again
 * when the GlContext generation changes. The layout of UiVertex, the attribute pointers and the
 * shader inputs have to agree, as do texture units 0 and 1 with the sampler uniforms.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/SpriteAtlas.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"
#include "platform/render/MipChain.h"
#include "platform/render/ProgramCache.h"
#include "platform/ui/UiFrame.h"

#include <cstddef>
#include <string>

namespace {
// Maps pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. aParams
// arrives normalised, so multiplying by 255 restores the shade and edge bytes.
const char* VERTEX_BODY = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
in vec4 aOutline;
in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams.xy * 255.0;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For glyphs, d is the distance-field value with the letter's edge at 0.5, and w follows how fast
// d changes per pixel, which keeps edges about equally soft at any text size. The outline takes
// only what the fill leaves. Dividing by the summed alpha gives a colour not yet multiplied by
// alpha, as the blend function in Render expects.
const char* FRAGMENT_BODY = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vParams;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    if (vParams.x < 0.5) {
        fragColor = texture(uSprites, vUv) * vColor;
        return;
    }
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = vParams.y / 255.0;
    float outer = smoothstep(edge - w, edge + w, d);
    float aFill = vColor.a * fill;
    float aOut = vOutline.a * outer * (1.0 - fill);
    float a = aFill + aOut;
    vec3 rgb = a > 0.0 ? (vColor.rgb * aFill + vOutline.rgb * aOut) / a : vColor.rgb;
    fragColor = vec4(rgb, a);
}
)";

// A #version line must come before everything else in a shader, so it is put in front of the
// bodies that both dialects share.
std::string Header() { return GlIsDesktop() ? "#version 330 core\n" : "#version 300 es\n"; }

uint32_t Texture(GLint internalFormat, GLenum format, int width, int height, const uint8_t* pixels,
                 const MipChain::Levels& below) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    MipChain::Upload(internalFormat, format, width, height, pixels, below);
    // This filter needs the chain of smaller levels to be there; a 1x1 texture has none below it,
    // so the fallbacks pass an empty set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// The UI pass draws over the 3D frame and leaves the state the 3D renderer leaves (depth test, culling and
// blending off, depth writes on), which every pass sets up for itself. Asking GL what the state was would
// wait for the renderer to catch up, which in a browser stalls every frame.
struct LeaveStateSane {
    ~LeaveStateSane() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // With no vertex array bound, a later element buffer binding cannot change the one stored
        // in _vao.
        glBindVertexArray(0);
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE0);
    }
};
} // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // In a newer generation the same numbers may name someone else's objects, so they are deleted
    // only in the context that made them.
    if (!_program || !GlContext::Alive() || GlContext::Generation() != _generation) return;
    glDeleteProgram(_program);
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteTextures(1, &_spriteTexture);
    glDeleteTextures(1, &_glyphTexture);
}

bool UiRenderer::EnsureResources() {
    if (!GlContext::Alive()) return false;
    // A new context has none of the old one's objects.
    if (_program && GlContext::Generation() != _generation) {
        // The old names died with their context, so they are forgotten without a delete; the code
        // below fills each of them anew.
        _program = 0;
        _failed = false;
    }
    if (_program) return true;
    if (_failed) return false;
    // Set before the link and cleared only at the end, so a program that fails to link is not
    // tried again every frame.
    _failed = true;
    const std::string vertex = Header() + VERTEX_BODY, fragment = Header() + FRAGMENT_BODY;
    const GLuint program =
        ProgramCache::Link(vertex.c_str(), fragment.c_str(), {"aPos", "aUv", "aColor", "aOutline", "aParams"}, "ui");
    if (!program) return false;
    _program = program;
    _generation = GlContext::Generation();
    _screenLocation = glGetUniformLocation(program, "uScreen");
    glUseProgram(program);
    // Sampler values are kept in the program, so setting them once is enough, but the program has
    // to be in use at the time.
    glUniform1i(glGetUniformLocation(program, "uSprites"), 0);
    glUniform1i(glGetUniformLocation(program, "uGlyphs"), 1);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The element buffer binding is stored in the vertex array, so _vao has to be bound here; the
    // array buffer is instead captured by each glVertexAttribPointer call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, outline)));
    glEnableVertexAttribArray(4);
    // Reads four bytes starting at shade: shade, edge and the two of padding, of which the shader
    // uses the first two.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, shade)));
    glBindVertexArray(0);
    UploadTextures();
    _failed = false;
    return true;
}

// Without atlas pixels a single texel stands in: white leaves sprite quads in their plain vertex
// colour, and a distance of 0 lies below the 0.5 edge, so glyphs get no fill.
void UiRenderer::UploadTextures() {
    SpriteAtlas& atlas = SpriteAtlas::Default();
    static const uint8_t WHITE[4] = {255, 255, 255, 255};
    if (atlas.EnsurePixels()) {
        _spriteTexture = Texture(GL_RGBA8, GL_RGBA, atlas.Width(), atlas.Height(), atlas.Pixels().data(),
                                 atlas.SmallerLevels());
        // Comes after the upload has read the pixels; a rebuild for a new context goes through
        // EnsurePixels again.
        atlas.ReleasePixels();
    } else {
        _spriteTexture = Texture(GL_RGBA8, GL_RGBA, 1, 1, WHITE, {});
    }
    Font& font = Font::Default();
    static const uint8_t EMPTY = 0;
    if (font.EnsureAtlas())
        _glyphTexture = Texture(GL_R8, GL_RED, font.AtlasWidth(), font.AtlasHeight(), font.AtlasPixels().data(),
                                font.AtlasLevels());
    else
        _glyphTexture = Texture(GL_R8, GL_RED, 1, 1, &EMPTY, {});
}

void UiRenderer::PrepareRender() { BuildUiFrame(_mesh); }

void UiRenderer::Render() {
    _drawCalls = 0;
    if (_mesh.Indices().empty() || !EnsureResources()) return;
    // Declared before the clear so that the state is also reset on the early return after a cover.
    LeaveStateSane leave;
    // A cover is drawn as a clear of its colour, and nothing under it is drawn at all.
    size_t first = 0;
    if (const UiCover* cover = _mesh.Cover()) {
        const Color c = UiMesh::Unpack(cover->color);
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
        // A cover at index 12 gives first = 18: the two quads before it and the cover itself are
        // skipped.
        first = cover->firstIndex + 6;
    }
    // When the cover is the last thing in the mesh, the clear is the whole UI and the draw call
    // count stays 0.
    if (first >= _mesh.Indices().size()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1, where
    // SRC_ALPHA would give 0.25 + 0.5 = 0.75 and make an opaque picture partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    const Vec2 screen = Canvas::ScreenSize();
    glUniform2f(_screenLocation, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _spriteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphTexture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_mesh.Vertices().size() * sizeof(UiVertex)),
                 _mesh.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const size_t count = _mesh.Indices().size() - first;
    // Only the indices from first on are uploaded, so the draw starts at offset 0. Their values
    // still count from the mesh's first vertex, which is why the vertices go up whole.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)),
                 _mesh.Indices().data() + first, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    _drawCalls = 1;
}
