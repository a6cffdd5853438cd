#pragma once

namespace tarnwell {

// Keeps blocks of up to 16 MB on the heap and up to 32 MB of freed heap for
// reuse. Qt's PDF writer takes and frees two 10 MB buffers for every page it
// compresses; with glibc's defaults each of them is mapped, faulted in and
// unmapped again, which cost as much time as the compression.
void tuneAllocator();

} // namespace tarnwell
