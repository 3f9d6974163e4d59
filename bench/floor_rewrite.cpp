// mobstat_bench_floor: the all-rows rewrite with every column done as plainly and as fast as a
// one-off program can do it, the yardstick for the window's job. Maps both files, splits their
// records as byte spans (fields at commas and line ends, the display name between its quotes),
// pairs the edit records with the original's by Mob ID in an open-addressed hash table, copies
// the 29 fields of the paired original record (the unpaired ones and the header stay) and writes
// the edit file durably: a temporary file beside it, fsync, rename, fsync of the folder. No
// decoding, no widgets, no checks beyond what a careful one-off program would make.
//
//   mobstat_bench_floor DIR        DIR/mob_stat_db.txt and DIR/edit/mob_stat_db.txt (saved over)

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kFields = 29;

std::string_view Map(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size == 0) return {};
  void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                   MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  return p == MAP_FAILED
             ? std::string_view()
             : std::string_view(static_cast<char*>(p), static_cast<std::size_t>(st.st_size));
}

// Splits the record at `i` into its fields, quotes taken off (no doubled quotes in the data),
// and returns where the next record starts.
std::size_t SplitRecord(std::string_view b, std::size_t i, std::string_view* fields) {
  for (int f = 0; f < kFields; ++f) {
    std::size_t end;
    if (i < b.size() && b[i] == '"') {
      end = b.find('"', i + 1);
      fields[f] = b.substr(i + 1, end - i - 1);
      ++end;
    } else {
      end = i;
      while (end < b.size() && b[end] != ',' && b[end] != '\r' && b[end] != '\n') ++end;
      fields[f] = b.substr(i, end - i);
    }
    i = end < b.size() && b[end] == ',' ? end + 1 : end;
  }
  while (i < b.size() && (b[i] == '\r' || b[i] == '\n')) ++i;
  return i;
}

std::size_t Hash(std::string_view s) {
  std::size_t h = 14695981039346656037ull;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

struct Slot {
  std::string_view id;
  std::uint32_t start = 0;  // the record's first byte in the original
};

void Put(std::string& out, std::string_view value) {
  out.append(value.data(), value.size());
}

bool WriteDurably(const std::string& dir, const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".floor-tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return ::close(fd), false;
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
    return false;
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = folder >= 0 && ::fsync(folder) == 0;
  return ::close(folder) == 0 && synced;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "usage: mobstat_bench_floor DIR\n"), 2;
  const std::string dir = argv[1];
  const std::string editPath = dir + "/edit/mob_stat_db.txt";
  const std::string_view original = Map(dir + "/mob_stat_db.txt");
  const std::string_view edit = Map(editPath);
  std::string_view fields[kFields];

  // Mob ID -> original record, the first of each Mob ID; the header line is not a monster.
  std::size_t lines = 1;
  for (const char c : original) lines += c == '\n';
  std::size_t mask = 1;
  while (mask < lines * 2) mask <<= 1;
  std::vector<Slot> slots(mask--);
  for (std::size_t i = SplitRecord(original, 0, fields); i < original.size();) {
    const std::size_t start = i;
    i = SplitRecord(original, i, fields);
    std::size_t h = Hash(fields[0]) & mask;
    while (slots[h].id.data() != nullptr && slots[h].id != fields[0]) h = (h + 1) & mask;
    if (slots[h].id.data() == nullptr) slots[h] = {fields[0], static_cast<std::uint32_t>(start)};
  }

  std::string out;
  out.reserve(edit.size() + original.size() / 4);
  for (std::size_t i = 0, row = 0; i < edit.size(); ++row) {
    i = SplitRecord(edit, i, fields);
    if (row > 0) {
      std::size_t h = Hash(fields[0]) & mask;
      while (slots[h].id.data() != nullptr && slots[h].id != fields[0]) h = (h + 1) & mask;
      if (slots[h].id.data() != nullptr) SplitRecord(original, slots[h].start, fields);
    }
    for (int f = 0; f < kFields; ++f) {
      if (f > 0) out += ',';
      if (f == 2) out += '"';
      Put(out, fields[f]);
      if (f == 2) out += '"';
    }
    out += "\r\n";
  }
  if (!WriteDurably(dir + "/edit", editPath, out)) {
    std::perror(editPath.c_str());
    return 1;
  }
  return 0;
}
