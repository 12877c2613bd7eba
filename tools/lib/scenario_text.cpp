/*
 * Splits one line of scenario text into tokens, and in the other direction writes CP932 bytes as a
 * quoted string that reads back to the same bytes. The lexer picks a reader from the next
 * character or two, and that reader moves the shared position past what it consumed; the first
 * failure ends the line with a message. Strings are UTF-8 in the text and CP932 in the tokens, and
 * bytes without an exact text form travel as x".." parts.
 */
#include "scenario_text.h"

#include <cctype>
#include <cstdio>

#include "platform/text.h"
#include "shell/Helpers.h"

namespace scenariotools {
namespace {

bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '#' || c == '.' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c >= 0x80; }
int HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Lexer {
 public:
  Lexer(std::string_view line, std::vector<Token>* out, std::string* error) : s_(line), out_(out), error_(error) {}

  // A semicolon starts a comment here, but one inside quotes does not, since ReadString has
  // already consumed it. After a failure out_ holds the tokens before the bad one.
  bool Run() {
    out_->clear();
    while (true) {
      SkipSpace();
      if (AtEnd() || Peek() == ';') return true;
      if (!Next()) return false;
    }
  }

 private:
  bool AtEnd() const { return i_ >= s_.size(); }
  // Past the end this gives 0, which is no digit, name character or quote, so the readers may look
  // ahead without testing the length.
  unsigned char Peek(size_t ahead = 0) const {
    return i_ + ahead < s_.size() ? static_cast<unsigned char>(s_[i_ + ahead]) : 0;
  }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r')) ++i_;
  }
  bool Fail(const std::string& message) {
    *error_ = message;
    return false;
  }

  // The string test has to precede the name test, or the x of x"81" would be read as a name. A
  // minus directly before a digit belongs to the number: 5-3 gives 5 and -3, while 5 - 3 gives
  // three tokens.
  bool Next() {
    const unsigned char c = Peek();
    if (c == '"' || ((c == 'x' || c == 'X') && Peek(1) == '"')) return ReadString();
    if (std::isdigit(c) || (c == '-' && std::isdigit(Peek(1)))) return ReadNumberToken();
    if (c == '\'') return ReadChar();
    if (c == '$') return ReadSwitchRef();
    if (c == '%') return ReadTyped();
    if (c == '@') return ReadPosition();
    if (IsNameStart(c)) {
      Token t;
      t.kind = TokenKind::Name;
      t.text = ReadNameChars();
      out_->push_back(t);
      return true;
    }
    return ReadSymbol();
  }

  std::string ReadNameChars() {
    const size_t start = i_;
    if (!AtEnd() && IsNameStart(Peek())) ++i_;
    while (!AtEnd() && IsNameChar(Peek())) ++i_;
    return std::string(s_.substr(start, i_ - start));
  }

  // A decimal or 0x hexadecimal integer with an optional minus sign.
  bool ReadNumber(int64_t* value) {
    bool negative = false;
    if (Peek() == '-') {
      negative = true;
      ++i_;
    }
    int64_t v = 0;
    size_t digits = 0;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
      i_ += 2;
      while (HexDigit(Peek()) >= 0) {
        v = v * 16 + HexDigit(Peek());
        ++i_;
        // The limit keeps v well inside 64 bits: even with the thirteenth hexadecimal digit, added
        // before the refusal, it stays below 2 to the power of 52. Leading zeros count as digits,
        // and a 32-bit range is not tested here.
        if (++digits > 12) return Fail("number too large");
      }
    } else {
      while (std::isdigit(Peek())) {
        v = v * 10 + (Peek() - '0');
        ++i_;
        if (++digits > 12) return Fail("number too large");
      }
    }
    if (digits == 0) return Fail("digits expected");
    // Refuses 12ab instead of splitting it into 12 and ab.
    if (IsNameChar(Peek())) return Fail("bad character in a number");
    *value = negative ? -v : v;
    return true;
  }

  bool ReadNumberToken() {
    Token t;
    t.kind = TokenKind::Number;
    if (!ReadNumber(&t.number)) return false;
    out_->push_back(t);
    return true;
  }

  bool ReadChar() {
    if (Peek(2) != '\'' || Peek(1) < 0x20 || Peek(1) > 0x7E || Peek(1) == '\'') {
      return Fail("a character literal is one printable ASCII character in quotes, as 'd'");
    }
    Token t;
    t.kind = TokenKind::Number;
    t.number = Peek(1);
    t.isChar = true;
    i_ += 3;
    out_->push_back(t);
    return true;
  }

  bool ReadSwitchRef() {
    ++i_;
    Token t;
    t.kind = TokenKind::SwitchRef;
    if (std::isdigit(Peek()) || (Peek() == '-' && std::isdigit(Peek(1)))) {
      if (!ReadNumber(&t.number)) return false;
      t.hasNumber = true;
    } else if (IsNameStart(Peek())) {
      t.text = ReadNameChars();
    } else {
      return Fail("a switch number or name must follow $");
    }
    out_->push_back(t);
    return true;
  }

  bool ReadTyped() {
    ++i_;
    Token t;
    t.kind = TokenKind::Typed;
    int64_t type = 0;
    if (!std::isdigit(Peek()) || !ReadNumber(&type) || type < 0 || type > 255) {
      return Fail("a typed value is %TYPE:INTEGER (type 0-3) or %TYPE (type 4-255)");
    }
    t.type = static_cast<int>(type);
    if (Peek() == ':') {
      ++i_;
      if (!ReadNumber(&t.number)) return false;
      t.hasNumber = true;
    }
    // The integer must be there for types 0-3 and absent above: %2 and %7:1 both fail.
    if (t.hasNumber != (t.type < 4)) {
      return Fail("types 0-3 take an integer (%2:5), types 4-255 take none (%7)");
    }
    out_->push_back(t);
    return true;
  }

  bool ReadPosition() {
    ++i_;
    Token t;
    t.kind = TokenKind::Position;
    t.type = -1;
    int64_t first = 0;
    if (!std::isdigit(Peek()) || !ReadNumber(&first)) return Fail("@LINE or @FILE:LINE expected");
    if (Peek() == ':') {
      ++i_;
      if (!std::isdigit(Peek()) || !ReadNumber(&t.number)) return Fail("@FILE:LINE expected");
      if (first > 255) return Fail("source file index above 255");
      t.type = static_cast<int>(first);
    } else {
      t.number = first;
    }
    if (t.number > 65535) return Fail("line number above 65535");
    out_->push_back(t);
    return true;
  }

  bool ReadStringPart(std::string* bytes) {
    if (Peek() == '"') {
      ++i_;
      std::string utf8;
      while (true) {
        if (AtEnd()) return Fail("unterminated string");
        // Two quotes in a row stand for one, so the loop ends at a quote that is not followed by
        // another.
        if (Peek() == '"') {
          if (Peek(1) != '"') break;
          ++i_;
        }
        utf8 += s_[i_++];
      }
      ++i_;
      std::string cp932;
      if (!ToCp932(utf8, &cp932))
        return Fail("a character of \"" + utf8 + "\" has no CP932 form (write it as x\"..\")");
      *bytes += cp932;
      return true;
    }
    i_ += 2;  // x"
    // Holds the first digit of a byte until the second arrives, across blanks too, so 8 1 and 81
    // are the same byte.
    int high = -1;
    while (true) {
      if (AtEnd()) return Fail("unterminated byte string");
      const unsigned char c = Peek();
      ++i_;
      if (c == '"') break;
      if (c == ' ' || c == '\t') continue;
      const int d = HexDigit(c);
      if (d < 0) return Fail("a byte string holds hexadecimal digits only");
      if (high < 0) {
        high = d;
      } else {
        *bytes += static_cast<char>(high * 16 + d);
        high = -1;
      }
    }
    if (high >= 0) return Fail("a byte string needs two digits per byte");
    return true;
  }

  bool ReadString() {
    Token t;
    t.kind = TokenKind::String;
    while (true) {
      if (!ReadStringPart(&t.bytes)) return false;
      // "a" + x"81" + "b" is one string.
      const size_t save = i_;
      SkipSpace();
      if (Peek() == '+') {
        ++i_;
        SkipSpace();
        if (Peek() == '"' || ((Peek() == 'x' || Peek() == 'X') && Peek(1) == '"')) continue;
      }
      i_ = save;
      break;
    }
    out_->push_back(t);
    return true;
  }

  bool ReadSymbol() {
    // Longer symbols stand before their own prefixes; with > ahead of >=, the latter would come
    // out as two tokens.
    static const char* const kSymbols[] = {"!&&", "!||", "==", "!=", ">=", "<=", "&&", "||",
                                           ">",   "<",   "*",  "/",  "+",  "-",  "=",  ":"};
    for (const char* sym : kSymbols) {
      const std::string_view v(sym);
      if (s_.substr(i_, v.size()) == v) {
        Token t;
        t.kind = TokenKind::Symbol;
        t.text = sym;
        i_ += v.size();
        out_->push_back(t);
        return true;
      }
    }
    char message[64];
    std::snprintf(message, sizeof message, "unexpected character '%c'", static_cast<char>(Peek()));
    return Fail(message);
  }

  std::string_view s_;
  size_t i_ = 0;
  std::vector<Token>* out_;
  std::string* error_;
};

// The length of the character at the start of text: two bytes for a
// Shift-JIS lead byte with a trail byte, otherwise one.
size_t CharLength(std::string_view text) {
  // Only the presence of a second byte is checked; whether the pair is a real character is decided
  // in QuotesAsText.
  return (text.size() >= 2 && IsSjisLeadByte(static_cast<unsigned char>(text[0]))) ? 2 : 1;
}

// Beyond ASCII, text form needs a conversion that comes back to the very same bytes. CP932 has
// characters with more than one code, and a code that is not restored has to be written in
// hexadecimal, as do control characters.
bool QuotesAsText(std::string_view ch) {
  const unsigned char b = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1 && b < 0x80) return b >= 0x20 && b <= 0x7E;
  const std::string utf8 = plat::Cp932ToUtf8(ch);
  return utf8.find("\xEF\xBF\xBD") == std::string::npos && plat::Utf8ToCp932(utf8) == ch;
}

}  // namespace

bool Tokenize(std::string_view line, std::vector<Token>* out, std::string* error) {
  return Lexer(line, out, error).Run();
}

// A character without a CP932 form is noticed by converting back and comparing. out is overwritten
// even when the result is false.
bool ToCp932(std::string_view utf8, std::string* out) {
  *out = plat::Utf8ToCp932(utf8);
  return plat::Cp932ToUtf8(*out) == utf8;
}

// Gathers neighbouring characters of the same kind into one part and flushes when the kind
// changes: 61 0A 62 becomes "a" + x"0A" + "b". Without the early return, empty input would give no
// quotes at all.
std::string QuoteBytes(std::string_view cp932) {
  if (cp932.empty()) return "\"\"";
  std::string result;
  std::string run;  // the current part without its quotes
  bool runIsText = false;
  auto flush = [&]() {
    if (run.empty()) return;
    if (!result.empty()) result += " + ";
    result += runIsText ? "\"" + run + "\"" : "x\"" + run + "\"";
    run.clear();
  };
  for (size_t i = 0; i < cp932.size();) {
    const std::string_view ch = cp932.substr(i, CharLength(cp932.substr(i)));
    const bool text = QuotesAsText(ch);
    if (text != runIsText) flush();
    runIsText = text;
    if (text) {
      run += ch == "\"" ? std::string("\"\"") : plat::Cp932ToUtf8(ch);
    } else {
      for (const char c : ch) {
        char hex[4];
        std::snprintf(hex, sizeof hex, run.empty() ? "%02X" : " %02X", static_cast<unsigned char>(c));
        run += hex;
      }
    }
    i += ch.size();
  }
  flush();
  return result;
}

}  // namespace scenariotools
