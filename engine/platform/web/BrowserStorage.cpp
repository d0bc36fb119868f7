/*
 * Calls a flush hook on the page's Module object, and does nothing when the page has not set one.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace engine {

void BrowserStorage::Flush() {
    EM_ASM({ if (Module.wildmereFlushStorage) Module.wildmereFlushStorage(); });
}

} // namespace engine
