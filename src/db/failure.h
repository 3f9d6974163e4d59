#pragma once
// Failures are exceptions carrying the program's error number; the handlers with a failure
// trap tell them apart by that number. A failure may also carry its cause, where one number has
// several (the words shown follow the cause), and the place in a file where reading failed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace mobstat {

namespace errnum {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kOutOfRange = 9;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kNestingTooDeep = 28;
inline constexpr int kBadFileName = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kEndOfFileInRecord = 62;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kInvalidValue = 380;
inline constexpr int kDialogCancelled = 32755;
}  // namespace errnum

// Why a failure happened, where its number alone does not say (db/failure_words.h gives each
// its words).
enum class Cause : std::uint8_t {
  kByNumber,              // the number says it
  kFileTooLarge,          // 7: a file larger than the program reads or writes
  kNotRegularFile,        // 75: a folder, a pipe or a device
  kReadNotPermitted,      // 70 while opening or reading
  kRecordEndsInsideLine,  // 62: a record's last field ends at a comma, not at its line's end
};

// Where in a file reading failed: the line on which the failing record starts (1-based) and
// the byte offset at which reading stopped.
struct FilePlace {
  int line = 0;
  std::size_t offset = 0;
};

class Failure : public std::runtime_error {
 public:
  explicit Failure(int number, const std::string& what = {})
      : std::runtime_error(what.empty() ? "failure " + std::to_string(number) : what),
        number_(number) {}
  Failure(int number, Cause cause, std::optional<FilePlace> place = std::nullopt)
      : std::runtime_error("failure " + std::to_string(number)),
        number_(number),
        cause_(cause),
        place_(place) {}
  int number() const { return number_; }
  Cause cause() const { return cause_; }
  const std::optional<FilePlace>& place() const { return place_; }

 private:
  int number_;
  Cause cause_ = Cause::kByNumber;
  std::optional<FilePlace> place_;
};

}  // namespace mobstat
