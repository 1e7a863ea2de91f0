#pragma once
// A compiled and linked GL program (through the program cache). Uniform asks GL for a location by name on
// every call: nothing is cached here.
#include <cstdint>

class ShaderProgram {
public:
    ~ShaderProgram();
    // False (logged with the compiler's message) when it does not build.
    bool Build(const char* vertexSource, const char* fragmentSource, const char* nameForLog);
    uint32_t Name() const { return _program; }
    int Uniform(const char* name) const;
    void Release();

private:
    uint32_t _program = 0;
    uint32_t _generation = 0;
};
