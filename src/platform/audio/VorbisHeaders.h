#pragma once
// A check of an OGG Vorbis stream's comment header before the decoder reads it: the decoder trusts the
// header's lengths and counts, and a stream that lies about them makes it write outside its memory.
#include <string>

class VorbisHeaders {
public:
    // True when the stream's second packet is a comment header whose vendor text, comment count and
    // every comment's length lie inside the packet.
    static bool CommentsFit(const std::string& bytes);
};
