#pragma once
// A scene's heap trim: a few frames after a scene switches in, the heap pages left free by the
// scene before it (its objects, and the driver's copies of its meshes, textures and draws) go
// back to the system. glibc returns only the top of its main heap by itself, so without this
// each load left the free pages between live blocks resident, and a long session grew with
// every scene it loaded.
namespace content {

// Adds the trim to the scene being built.
void AddHeapTrim();

}  // namespace content
