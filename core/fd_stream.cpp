#include "core/fd_stream.h"

#include <unistd.h>

#include <cerrno>

namespace kov {

FdStreamBuffer::FdStreamBuffer(int fd) : fd_(fd) {
  setp(held_.data(), held_.data() + held_.size());
}

FdStreamBuffer::~FdStreamBuffer() {
  flushHeld();
}

bool FdStreamBuffer::flushHeld() {
  const char* at = pbase();
  const char* const end = pptr();
  while (at < end) {
    const ssize_t wrote = ::write(fd_, at, static_cast<std::size_t>(end - at));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      setp(held_.data(), held_.data() + held_.size());
      return false;
    }
    at += wrote;
  }
  setp(held_.data(), held_.data() + held_.size());
  return true;
}

FdStreamBuffer::int_type FdStreamBuffer::overflow(int_type c) {
  if (!flushHeld()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FdStreamBuffer::sync() {
  return flushHeld() ? 0 : -1;
}

FdStream::FdStream(int fd) : std::ostream(nullptr), buffer_(fd) {
  rdbuf(&buffer_);
  // Messages go out as they are made, as std::cerr's do.
  if (fd == STDERR_FILENO) setf(std::ios::unitbuf);
}

FdStream::~FdStream() {
  flush();
}

}  // namespace kov
