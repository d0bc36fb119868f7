#pragma once
// BrowserStorage: the persistent data folder in a browser. The page mounts
// IndexedDB at kMountPoint before main() runs and points XDG_DATA_HOME
// there (BrowserStorage.js), so Application::persistentDataPath() lies
// inside it; Flush() copies the folder's changes back to IndexedDB, and
// Files::WriteAtomic calls it after every write so a closed tab loses
// nothing. Browser build only.
namespace engine {

class BrowserStorage {
public:
    static constexpr const char* kMountPoint = "/persistent";

    /// Starts copying every change under the mount point to IndexedDB; returns
    /// at once. Writes while a copy runs are taken by one more copy after it.
    static void Flush();
};

} // namespace engine
