// ToolkitStatus.h: the status numbers the toolkit answers itself (next to the host's statuses, which it
// passes on unchanged); 0 is success.
#pragma once

namespace ToolkitStatus {
constexpr int kCannotOpen = 20;           // the object or group cannot be opened; also a wrapper holding nothing
constexpr int kNoCopy = 16;               // no copy of the entity was made
constexpr int kRotateFailed = 4;          // the host's ROTATE did not end normally
constexpr int kNoEntities = 130;          // nothing to work on
constexpr int kSelectionCancelled = 180;  // the user cancelled a selection
constexpr int kAlreadyPresent = 260;      // the id is in the collection already
constexpr int kNothingHeld = 374;         // the wrapper holds nothing, or nothing was found
constexpr int kBlockStillMissing = 379;   // a block that is neither in the drawing nor loadable from its file
constexpr int kLayerNotCreated = 506;     // a layer record could not be made
constexpr int kInvalidId = 600;           // an id that is not valid, or an object that cannot be opened
}  // namespace ToolkitStatus
