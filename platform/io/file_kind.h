#pragma once

#include <sys/types.h>

#include <string>

namespace engine {

enum class FileKind { Missing, Regular, Folder, Other };

// What a name stands for, links followed. Pipes and devices are Other: opening one can wait
// for a writer for ever, and reading one may never end.
FileKind KindOfFile(const std::string& path);

// "a folder", "a named pipe", "a character device", ... for a message.
std::string DescribeFileMode(mode_t mode);
// The same for what a name stands for now.
std::string DescribeFile(const std::string& path);

}  // namespace engine
