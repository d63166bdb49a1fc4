// Pure decoder from terminal input bytes to PC keys: printable bytes as
// themselves, Enter 13 (CR, LF, CR LF), Backspace 8 (BS, DEL), Escape 27,
// extended keys as the pair 0, scan code. No reading happens here: the caller
// feeds what it has and says whether the Escape timeout has expired.
#pragma once

#include <string_view>

namespace dz {

struct Decoded {
  enum Status { kFound, kPartial, kNone } status = kNone;
  int keys[2] = {0, 0};  // the key, or 0 and a scan code
  int count = 0;         // keys produced (1 or 2)
  int consumed = 0;      // bytes taken from the input
};

class KeyDecoder {
 public:
  // expired: no more bytes arrived within the Escape timeout, so a lone or
  // unfinished ESC sequence is taken as Escape.
  Decoded feed(std::string_view bytes, bool expired);

 private:
  bool after_cr_ = false;  // a LF right after CR belongs to the same Enter
};

}  // namespace dz
