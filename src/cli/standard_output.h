#pragma once
// Standard output through the file layer, so that a failed write (a full disk, a closed pipe)
// is known with its errno and ends the command at once with one line on standard error, instead
// of going unnoticed until the program's end.

#include <ostream>
#include <streambuf>
#include <string>

namespace mobstat::cli {

class OutputBuffer : public std::streambuf {
 public:
  explicit OutputBuffer(int fd);
  ~OutputBuffer() override;

 protected:
  // Both throw CliError when the bytes cannot be written.
  int_type overflow(int_type c) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  void drain();

  int fd_;
  std::string buffer_;
  bool failed_ = false;
};

// Flushes `out`; throws CliError (for standard output) when the stream has failed.
void RequireWritten(std::ostream& out);

}  // namespace mobstat::cli
