/*
 * Turns shader sources into a linked GL program, reusing a stored driver binary when one fits.
 * Link hashes the driver's name, the sources and the attribute names into a key and tries
 * FromCache. If that gives 0 it compiles, links and stores the result through ToCache. Encode and
 * Decode define the file layout, and a failure anywhere in the cache costs only a normal compile.
 */
#include "platform/render/ProgramCache.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"

#include <cstring>

namespace {
constexpr char MAGIC[4] = {'Z', 'W', 'P', 'B'};
// Magic, key, format and binary length, in that order; the driver's bytes start at offset 20.
constexpr size_t HEADER_BYTES = 4 + 8 + 4 + 4;
// No program binary comes near this; a larger file is no cache of ours.
constexpr size_t MAX_BINARY = size_t(8) << 20;

// Whether the driver hands program binaries out (some offer no format at all), asked once per context:
// a new context may be another driver.
bool DriverOffersBinaries() {
#ifdef __EMSCRIPTEN__
    return false; // WebGL 2 has no program binaries
#else
    static uint32_t askedIn = 0;
    static bool offered = false;
    if (askedIn != GlContext::Generation()) {
        askedIn = GlContext::Generation();
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        offered = formats > 0;
    }
    return offered;
#endif
}

#ifndef __EMSCRIPTEN__
std::string DriverName() {
    auto text = [](GLenum name) {
        // glGetString may return null, from which a std::string must not be built.
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION);
}
#endif

// Returns 0 after logging and deleting the failed shader, so the caller has to delete only a
// nonzero result.
GLuint CompileStage(GLenum type, const char* source, const char* name) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Log::Info(std::string("Render: shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Linked(GLuint program) {
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

// Writes the low byte first whatever the machine's own byte order: 0x0102 becomes 02 01 00 00.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Reads back what PutU32 wrote. The caller must have checked that four bytes exist at `at`. The
// cast to uint8_t stops a byte such as 0xff from being sign-extended over the higher bits.
uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(in[at + i]);
    return v;
}

#ifndef __EMSCRIPTEN__
GLuint FromCache(const std::string& path, uint64_t key) {
    const auto bytes = Files::ReadText(path);
    ProgramCache::Entry entry;
    if (!bytes) return 0;
    if (!ProgramCache::Decode(*bytes, key, entry)) {
        Log::Info("Render: shader cache " + path + " is stale or damaged; compiling");
        return 0;
    }
    const GLuint program = glCreateProgram();
    glProgramBinary(program, entry.format, entry.binary.data(), static_cast<GLsizei>(entry.binary.size()));
    // A driver can refuse in two ways: an unknown format raises a GL error, while a binary it no
    // longer accepts just leaves the link status false. Both are tested, and 0 sends Link on to
    // compiling.
    if (glGetError() == GL_NO_ERROR && Linked(program)) return program;
    glDeleteProgram(program);
    Log::Info("Render: the driver refuses shader cache " + path + "; compiling");
    return 0;
}

// Storing is optional. Each early return leaves the program usable and merely means that the next
// start compiles again.
void ToCache(GLuint program, const std::string& path, uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<size_t>(length) > MAX_BINARY) return;
    ProgramCache::Entry entry;
    entry.key = key;
    entry.binary.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, entry.binary.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    // The driver reports how much it really wrote, so unused bytes at the end are cut before the
    // size goes into the header.
    entry.binary.resize(static_cast<size_t>(written));
    entry.format = format;
    Files::WriteAtomic(path, ProgramCache::Encode(entry));
}
#endif
} // namespace

uint64_t ProgramCache::Hash(const std::string& text, uint64_t seed) {
    uint64_t h = seed;
    // Going through unsigned char keeps the hash the same whether plain char is signed or not. The
    // multiplication is meant to wrap at 64 bits. A changed hash makes existing cache files stale.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string ProgramCache::FileFor(const char* name) { return DataFolder::File(std::string("shader_") + name + ".bin"); }

std::string ProgramCache::Encode(const Entry& entry) {
    std::string out(MAGIC, 4);
    PutU32(out, static_cast<uint32_t>(entry.key));
    PutU32(out, static_cast<uint32_t>(entry.key >> 32));
    PutU32(out, entry.format);
    PutU32(out, static_cast<uint32_t>(entry.binary.size()));
    return out + entry.binary;
}

// The size test comes first because the GetU32 calls need a whole header. The stated length must
// then match exactly: a 120-byte file has to say 100, so cut or extended files fail. On false,
// entry may already hold the file's key and format, so callers should use it only after true.
bool ProgramCache::Decode(const std::string& bytes, uint64_t key, Entry& entry) {
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, 4) != 0) return false;
    entry.key = GetU32(bytes, 4) | (static_cast<uint64_t>(GetU32(bytes, 8)) << 32);
    entry.format = GetU32(bytes, 12);
    const size_t length = GetU32(bytes, 16);
    if (entry.key != key || length == 0 || length > MAX_BINARY || length != bytes.size() - HEADER_BYTES) return false;
    entry.binary = bytes.substr(HEADER_BYTES);
    return true;
}

uint32_t ProgramCache::Link(const char* vertexSource, const char* fragmentSource,
                            const std::vector<const char*>& attributes, const char* name) {
    [[maybe_unused]] const bool cached = DriverOffersBinaries();
#ifndef __EMSCRIPTEN__
    uint64_t key = 0;
    std::string path;
    if (cached) {
        // Zero bytes separate the parts, so moving text from the end of one source to the start of
        // the next changes the key. Attribute names belong in it because their locations are fixed
        // into the linked binary.
        std::string text = DriverName() + '\0' + vertexSource + '\0' + fragmentSource;
        // The explicit length is needed, since "\0" read as a C string would be empty and add no
        // separator.
        for (const char* a : attributes) text += std::string("\0", 1) + a;
        key = Hash(text);
        path = FileFor(name);
        if (const GLuint program = FromCache(path, key)) return program;
    }
#endif
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, name);
    // The fragment stage is compiled only after the vertex stage succeeds, so on failure vs is the
    // only shader that can be left to delete.
    const GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at the next link, so binding them after glLinkProgram would not change
    // this program.
    for (size_t i = 0; i < attributes.size(); ++i) glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i]);
#ifndef __EMSCRIPTEN__
    // The hint also has to be set before linking, as it tells the driver to keep a retrievable
    // binary.
    if (cached) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so this
    // covers both the success and the failure path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!Linked(program)) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        Log::Info(std::string("Render: shader ") + name + " does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
#ifndef __EMSCRIPTEN__
    if (cached) ToCache(program, path, key);
#endif
    return program;
}
