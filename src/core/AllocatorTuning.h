#pragma once

namespace tarnwell {

// Keeps blocks of up to 32 MB on the heap and up to 64 MB of freed heap for
// reuse. Qt's PDF writer takes and frees two 10 MB buffers for every page it
// compresses; with glibc's defaults they were handed back to the system after
// every page (about 34 MB at the top of the heap) and faulted in again for the
// next, which cost as much time as the compression.
void tuneAllocator();

} // namespace tarnwell
