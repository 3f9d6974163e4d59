// mobstat_bench_floor: the least work the all-rows rewrite with every column can be done in, as
// a yardstick for the window's job. Reads the original and the edit file as bytes, copies the 29
// fields of each original record into the edit record with the same Mob ID, and writes the edit
// file durably (a temporary file beside it, fsync, rename). No decoding, no widgets, no checks
// beyond what a careful one-off program would make.
//
//   mobstat_bench_floor DIR        DIR/mob_stat_db.txt and DIR/edit/mob_stat_db.txt (saved over)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kFields = 29;

std::string ReadAll(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0) bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  ::close(fd);
  return bytes;
}

// One record: its 29 fields as views into the file's bytes, quotes taken off.
using Record = std::array<std::string_view, kFields>;

// Splits comma-separated records of 29 fields; a field may be quoted (no doubled quotes in
// the benchmark data). Line ends between records are skipped.
std::vector<Record> Split(std::string_view bytes) {
  std::vector<Record> records;
  std::size_t i = 0;
  while (i < bytes.size()) {
    while (i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    if (i >= bytes.size()) break;
    Record record{};
    for (int f = 0; f < kFields; ++f) {
      if (i < bytes.size() && bytes[i] == '"') {
        const std::size_t end = bytes.find('"', i + 1);
        record[f] = bytes.substr(i + 1, end - i - 1);
        i = end + 1;
      } else {
        std::size_t end = i;
        while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '\r' && bytes[end] != '\n')
          ++end;
        record[f] = bytes.substr(i, end - i);
        i = end;
      }
      if (i < bytes.size() && bytes[i] == ',') ++i;
    }
    records.push_back(record);
  }
  return records;
}

void Append(std::string& out, const Record& record) {
  for (int f = 0; f < kFields; ++f) {
    if (f > 0) out += ',';
    if (f == 2) out += '"';
    out += record[f];
    if (f == 2) out += '"';
  }
  out += "\r\n";
}

bool WriteDurably(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".floor-tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced && ::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mobstat_bench_floor DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::string editPath = dir + "/edit/mob_stat_db.txt";
  const std::string originalBytes = ReadAll(dir + "/mob_stat_db.txt");
  const std::string editBytes = ReadAll(editPath);
  const std::vector<Record> original = Split(originalBytes);
  std::vector<Record> edit = Split(editBytes);

  std::unordered_map<std::string_view, std::size_t> byId;
  byId.reserve(original.size());
  for (std::size_t r = 1; r < original.size(); ++r) byId.emplace(original[r][0], r);
  for (std::size_t r = 1; r < edit.size(); ++r) {
    const auto found = byId.find(edit[r][0]);
    if (found != byId.end()) edit[r] = original[found->second];
  }

  std::string out;
  out.reserve(editBytes.size() + originalBytes.size() / 8);
  for (const Record& record : edit) Append(out, record);
  if (!WriteDurably(editPath, out)) {
    std::perror(editPath.c_str());
    return 1;
  }
  return 0;
}
