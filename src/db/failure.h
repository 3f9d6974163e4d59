#pragma once
// Failures are exceptions carrying the program's error number; the handlers with a failure
// trap tell them apart by that number.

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

class Failure : public std::runtime_error {
 public:
  explicit Failure(int number, const std::string& what = {})
      : std::runtime_error(what.empty() ? "failure " + std::to_string(number) : what),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace mobstat
