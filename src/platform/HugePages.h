#pragma once
// Blocks of megabytes come fresh from the system (see the mmap threshold in main), and the kernel maps them
// one 4 KiB page per fault as they are first written: thousands of faults for a picture. On Linux such a
// block is asked for huge pages instead, a few faults for the whole block.
#include <cstddef>

// Advises the whole 2 MiB pages inside [block, block + bytes); a hint only (nothing elsewhere, or on a
// kernel without them). Call it before the block is first written.
void AdviseHugePages(void* block, size_t bytes);
