/*
 * Compiles a vertex and a fragment shader, links them into one GL program and owns the result.
 * Failures are logged and leave the object with program 0.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"

#include <string>

namespace {
GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        Log::Info(std::string("Render: shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

void ShaderProgram::Release() {
    // A program dies with its context, and a newer context may reuse the same number, so it is
    // deleted only when the context that made it is still current.
    if (_program != 0 && GlContext::Alive() && _generation == GlContext::Generation())
        glDeleteProgram(_program);
    _program = 0;
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, const char* name) {
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this test, so one run logs the errors of both; whichever
    // succeeded is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only flags attached shaders for deletion, so they live on until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
        Log::Info(std::string("Render: shader ") + name + " does not link: " + log);
        glDeleteProgram(p);
        return false;
    }
    _program = p;
    _generation = GlContext::Generation();
    return true;
}

// GL answers -1 for a name that is not an active uniform, and setting location -1 is silently
// ignored.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}
