#include "cli/standard_output.h"

#include <cerrno>

#include "cli/cli_error.h"
#include "db/db_file.h"
#include "db/file_layer.h"

namespace mobstat::cli {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;
constexpr const char* kStandardOutput = "標準出力";

[[noreturn]] void Fail(int err) {
  // A closed pipe has no failure number of its own in the window's numbering.
  if (err == EPIPE) throw CliError("読む側が閉じたため書き込めません", kStandardOutput);
  const int number = db::FailureNumberForErrno(err);
  throw CliError(FailureDescription(number), kStandardOutput, std::nullopt, number);
}

}  // namespace

OutputBuffer::OutputBuffer(int fd) : fd_(fd) {
  buffer_.reserve(kBlock);
}

OutputBuffer::~OutputBuffer() {
  try {
    drain();
  } catch (...) {
    // The command has ended; its status said what failed.
  }
}

void OutputBuffer::drain() {
  if (buffer_.empty() || failed_) return;
  std::size_t written = 0;
  const int err = db::files::SystemWriter().write(fd_, buffer_, written);
  buffer_.clear();
  if (err != 0) {
    failed_ = true;
    Fail(err);
  }
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (failed_) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) buffer_ += traits_type::to_char_type(c);
  if (buffer_.size() >= kBlock) drain();
  return traits_type::not_eof(c);
}

std::streamsize OutputBuffer::xsputn(const char* s, std::streamsize n) {
  if (failed_) return 0;
  const auto size = static_cast<std::size_t>(n);
  if (size >= kBlock / 4) {
    // A report writer's block goes out as it is, not copied once more.
    drain();
    std::size_t written = 0;
    if (const int err = db::files::SystemWriter().write(fd_, std::string_view(s, size), written);
        err != 0) {
      failed_ = true;
      Fail(err);
    }
    return n;
  }
  buffer_.append(s, size);
  if (buffer_.size() >= kBlock) drain();
  return n;
}

int OutputBuffer::sync() {
  if (failed_) return -1;
  drain();
  return 0;
}

void RequireWritten(std::ostream& out) {
  out.flush();
  if (!out) throw CliError("書き込めません", kStandardOutput);
}

}  // namespace mobstat::cli
