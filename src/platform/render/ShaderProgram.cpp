/*
 * Owns one linked GL program at a time: building again replaces it, and the context generation
 * noted then decides whether its name may still be deleted.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"
#include "platform/render/ProgramCache.h"

#include <string>


ShaderProgram::~ShaderProgram() {
    Release();
}

void ShaderProgram::Release() {
    // After a context change the old number could name another program, so it is only forgotten.
    if (_program != 0 && GlContext::Alive() && _generation == GlContext::Generation())
        glDeleteProgram(_program);
    _program = 0;
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, const char* name) {
    Release();
    _program = ProgramCache::Link(vertexSource, fragmentSource, {}, name);
    _generation = GlContext::Generation();
    return _program != 0;
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_program, name);
}
