// quarn-mobstat-drive: runs the window on the widget model from a script (tools/drive/README.md).

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <fstream>
#include <iostream>
#include <string>

#include "session.h"

namespace {

void Emit(const std::string& line) {
  // Flushed per line so a reader sees each event as it happens, also before a crash.
  std::cout << line << '\n' << std::flush;
}

int RunScript(std::istream& in) {
  mobstat::drive::Session session(Emit);
  std::string line;
  while (std::getline(in, line)) {
    // A script saved with CR LF line ends means the same as one with LF; a CR inside a text
    // is written \r.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    session.run(line);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Text mode would write every line end as CR LF and end the input at a Ctrl+Z byte.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  if (argc > 2) {
    std::cerr << "usage: quarn-mobstat-drive [SCRIPT]\n";
    return 2;
  }
  if (argc == 2) {
    std::ifstream script(argv[1], std::ios::binary);
    if (!script) {
      std::cerr << "quarn-mobstat-drive: cannot read " << argv[1] << '\n';
      return 2;
    }
    return RunScript(script);
  }
  return RunScript(std::cin);
}
