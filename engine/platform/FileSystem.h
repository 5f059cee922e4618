#pragma once
// Reading the app's own files: scenes, resources, fonts. On the desktop and
// the web they are an ordinary folder; on Android they are packed in the
// package's assets and read through SDL's RWops, which cannot list folders,
// so the packer writes an index of every file ("files.txt" at the root of
// the packed content). Everything that reads content goes through here, so
// no other module needs to know where the bytes come from.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class FileSystem {
public:
    // The whole file at `path`. False, with `out` empty, when it does not
    // exist, is not a regular file (a folder, a FIFO: never blocks) or
    // cannot be read.
    static bool ReadAll(const std::string& path, std::string& out);
    static bool ReadAll(const std::string& path, std::vector<uint8_t>& out);
    // Whether `path` names a regular file that can be opened.
    static bool IsFile(const std::string& path);
    // Whether `path` names a folder (on Android: any packed file lies below it).
    static bool IsFolder(const std::string& path);
    // Names (without the folder) of the regular files directly in `folder`
    // whose name ends with `extension` (e.g. ".scene"), sorted.
    static std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);
    // The folder of the content packed with the program ("content" on
    // Android, where the assets have no path in the file system), or "" where
    // content is looked for beside the program.
    static std::string PackedContent();
};

}  // namespace Engine
