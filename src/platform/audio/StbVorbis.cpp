// The one copy of the OGG Vorbis decoder.
#include <stb_vorbis.h>
