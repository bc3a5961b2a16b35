/*
 * Encodes a surface to PNG in memory through a custom SDL stream, then writes the finished bytes
 * with POSIX calls whose errors can be checked. WritePngFile chooses the route by what is at the
 * path: a temporary file renamed over a regular or absent target, or a direct write into a device
 * or pipe. Failures go through Fail, which throws.
 */
#include "platform/render/png_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/render_error.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An SDL stream that collects what is written to it, so that the encoder never meets the
// disk: its own writes do not report failures.
SDL_RWops* CollectingStream(Bytes& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream)
    return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  // SDL keeps a stream's own data in this union.
  stream->hidden.unknown.data1 = &bytes;  // NOLINT(cppcoreguidelines-pro-type-union-access)
  // Size and seek answer -1 for unsupported, and read gives nothing: the stream can only be
  // appended to.
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* into = static_cast<Bytes*>(
        self->hidden.unknown.data1);  // NOLINT(cppcoreguidelines-pro-type-union-access)
    const auto* from = static_cast<const std::uint8_t*>(data);
    into->insert(into->end(), from, from + size * count);
    // SDL expects the number of objects written, not bytes; 3 objects of 4 bytes append 12 bytes
    // and return 3.
    return count;
  };
  // Closing frees only the stream. The byte vector stays the caller's and must outlive it.
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

[[noreturn]] void Fail(const std::string& path, const std::string& cause) {
  throw RenderError("cannot write screenshot " + path + ": " + cause);
}

// Every byte to `fd`, then the data to the device; errno on failure, else 0.
int WriteAll(int fd, const Bytes& bytes, bool sync) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the data: if 4096 of 10000 bytes go through, the next round
    // sends the remaining 5904.
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR)
        continue;
      return errno;
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (sync && fsync(fd) != 0)
    return errno;
  return 0;
}

void WriteInPlace(const std::string& path, const Bytes& bytes) {
  // Non-blocking open: a pipe nobody reads is an error, not a hang.
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    Fail(path, std::strerror(errno));
  // Blocking is restored once the file is open, so a full pipe makes write wait instead of failing
  // with EAGAIN.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // No sync here, because fsync fails on pipes and other files that do not support it.
  int error = WriteAll(fd, bytes, false);
  // close can report a late write error; an earlier error is kept, as it is nearer the cause.
  if (close(fd) != 0 && error == 0)
    error = errno;
  if (error != 0)
    Fail(path, std::strerror(error));
}

void ReplaceFile(const std::string& path, const Bytes& bytes) {
  // The partial file sits in the target's folder, since rename cannot cross file systems. The
  // process id keeps two running programs from sharing one.
  const std::string partial = path + ".partial-" + std::to_string(getpid());
  const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    Fail(path, std::strerror(errno));
  int error = WriteAll(fd, bytes, true);
  if (close(fd) != 0 && error == 0)
    error = errno;
  // The target is touched only after writing, syncing and closing have all succeeded.
  if (error == 0 && std::rename(partial.c_str(), path.c_str()) != 0)
    error = errno;
  if (error != 0) {
    // The cause is already saved in error, so unlink may overwrite errno.
    unlink(partial.c_str());
    Fail(path, std::strerror(error));
  }
}

}  // namespace

void WritePngFile(const std::string& path, SDL_Surface& surface) {
  Bytes bytes;
  SDL_RWops* stream = CollectingStream(bytes);
  if (!stream)
    Fail(path, SDL_GetError());
  // The last argument makes SDL_image close the stream, so it must not be closed again here.
  if (IMG_SavePNG_RW(&surface, stream, 1) != 0 || bytes.empty())
    Fail(path, std::string("the picture does not encode: ") + IMG_GetError());
  struct stat status {};
  // When stat fails, often because the file does not exist yet, ReplaceFile runs and reports
  // whatever stops it.
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode))
      Fail(path, "it is a folder");
    WriteInPlace(path, bytes);
    return;
  }
  ReplaceFile(path, bytes);
}

}  // namespace engine
