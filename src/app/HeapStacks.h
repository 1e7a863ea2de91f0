#pragma once
// A debug aid for finding what takes from the heap in play: with ZW_HEAP_STACKS=1 in the environment the
// game binary's allocation operators keep the call stack of each block a frame takes (in a fixed buffer:
// recording allocates nothing), and at the frame's end the stacks of a frame of play are written to stderr,
// one "heap-stack" block each (binary and offset per line: scripts/heap-stacks sums them up by place). Frames
// of level changes are dropped. Off, each block costs one load of a flag.
#include <cstddef>

namespace HeapStacks {
// True when ZW_HEAP_STACKS asked for the stacks (read once).
bool Enabled() noexcept;
// The allocation operators call this for every block they hand out.
void Record(std::size_t size) noexcept;
// At a frame's end: writes the frame's stacks when it was a frame of play, then forgets them.
void EndFrame(bool inPlay) noexcept;
} // namespace HeapStacks
