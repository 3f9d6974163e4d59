// Whether two paths name one file, on the identity each platform's layer gives.

#include "db/file_layer.h"

namespace mobstat::db::files {

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  FileInfo ia;
  FileInfo ib;
  return InfoAt(a, ia) == 0 && InfoAt(b, ib) == 0 && ia.stamp.device == ib.stamp.device &&
         ia.stamp.inode == ib.stamp.inode;
}

}  // namespace mobstat::db::files
