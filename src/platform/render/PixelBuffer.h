#pragma once
// Room for a picture's texels before they are written.
#include <cstddef>
#include <cstdint>
#include <vector>

// Reserves bytes in pixels. A picture of megabytes comes fresh from the system (see the mmap threshold in
// main), and the kernel maps it in one fault per 4 KiB page as it is first written: on Linux it is asked
// for huge pages instead, a few faults for the whole picture (the UI atlas's 14 MB: about 2.5 ms of the
// decoding thread instead of 9).
void ReservePixels(std::vector<uint8_t>& pixels, size_t bytes);
