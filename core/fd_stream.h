#pragma once
// An output stream over a file descriptor, made where a command writes out.
// The programs never include <iostream>: its streams are set up before
// main() in every start, screens included, and cost more than the first
// screen's drawing. A command makes the stream it writes to when it runs.
#include <array>
#include <ostream>
#include <streambuf>

namespace kov {

class FdStreamBuffer : public std::streambuf {
 public:
  explicit FdStreamBuffer(int fd);
  FdStreamBuffer(const FdStreamBuffer&) = delete;
  FdStreamBuffer& operator=(const FdStreamBuffer&) = delete;
  ~FdStreamBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // False when the descriptor took fewer bytes than it was given.
  bool flushHeld();

  int fd_;
  std::array<char, 8192> held_{};
};

// std::cout's part for standard output (1) or standard error (2): a write
// that fails sets badbit, as it does there.
class FdStream : public std::ostream {
 public:
  explicit FdStream(int fd);
  FdStream(const FdStream&) = delete;
  FdStream& operator=(const FdStream&) = delete;
  ~FdStream() override;

 private:
  FdStreamBuffer buffer_;
};

}  // namespace kov
