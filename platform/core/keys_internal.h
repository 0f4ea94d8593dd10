// The key buffer's part in a pause: the key that ends a pause is taken by the
// pause and never reaches the buffer. Only platform/core includes this file.
#pragma once

namespace platform {

// From now on the next typed key ends the pause instead of entering the buffer.
void pause_key_expect();
// True until that key has come.
bool pause_key_awaited();
// Stops waiting for the key (the stop road was taken meanwhile).
void pause_key_cancel();

}  // namespace platform
