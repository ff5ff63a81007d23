// Shift-JIS to UTF-8 with iconv.
#include "platform/text_convert.h"

#include <iconv.h>

#include <cerrno>

namespace {

class Converter {
 public:
  Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Convert(const char* bytes, size_t length) {
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1) || !bytes) return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    // One Shift-JIS byte never needs more than three UTF-8 bytes.
    out.resize(length * 3 + 4);
    char* to = out.data();
    size_t toLeft = out.size();
    while (inLeft > 0) {
      if (iconv(cd_, &in, &inLeft, &to, &toLeft) != size_t(-1)) break;
      if (errno == EILSEQ && toLeft > 0) {
        *to++ = '?';
        --toLeft;
        ++in;
        --inLeft;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      } else {
        break;  // EINVAL: a character cut at the end
      }
    }
    out.resize(out.size() - toLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Cp932ToUtf8(const char* bytes, size_t length) {
  // Text is drawn on the game thread only.
  static Converter converter;
  return converter.Convert(bytes, length);
}
