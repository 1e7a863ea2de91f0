#pragma once
// Room for a picture's texels before they are written.
#include <cstddef>
#include <cstdint>
#include <vector>

// Reserves bytes in pixels, in huge pages where the system has them (see HugePages.h): the UI atlas's
// 14 MB take about 2.5 ms of the decoding thread to map instead of 9.
void ReservePixels(std::vector<uint8_t>& pixels, size_t bytes);
