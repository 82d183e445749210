#pragma once

#include <ole2.h>

/// The OLE drop target of every frame window. No view takes a drop, so it turns every one down,
/// which keeps the host from acting on a file that was dropped on the editor.
IDropTarget& frameDropTarget();
