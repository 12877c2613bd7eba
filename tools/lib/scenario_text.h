// The token syntax shared by the scenario assembler and the record tool
// (tools/README.md): numbers, names, strings written in UTF-8 and stored as
// CP932, raw byte strings, typed values, switch references and symbols.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenariotools {

enum class TokenKind {
  Number,     // 12, -7, 0x1F, or a character literal 'd'
  Name,       // start, #SwVar, .switch, 好感度
  String,     // "text" or x"81 A2", joined with +; bytes holds the CP932 bytes
  SwitchRef,  // $5 or $name: the value of a switch
  Typed,      // %2:5 (type and integer) or %7 (a type of 4 or more alone)
  Position,   // @10 (line) or @2:4660 (source file index and line)
  Symbol,     // == != >= <= > < && || !&& !|| * / + - = :
};

struct Token {
  TokenKind kind = TokenKind::Number;
  std::string text;        // as written (names, symbols, the name of $name)
  std::string bytes;       // String: the CP932 bytes
  int64_t number = 0;      // Number, SwitchRef by number, Typed integer, Position line
  int type = 0;            // Typed: the type byte; Position: the file index, -1 when not given
  bool hasNumber = false;  // SwitchRef: given by number; Typed: has its integer
  bool isChar = false;     // Number written as a character literal
};

// Splits one logical line into tokens; a ';' outside a string ends it.
// False with a message on a malformed token.
bool Tokenize(std::string_view line, std::vector<Token>* out, std::string* error);

// A CP932 byte string written back in the token syntax: runs of characters
// that convert to UTF-8 and back unchanged as "...", anything else as x"..",
// joined with " + ". Reading the result gives exactly the same bytes.
std::string QuoteBytes(std::string_view cp932);

// A UTF-8 text as CP932; false when a character has no exact CP932 form.
bool ToCp932(std::string_view utf8, std::string* out);

}  // namespace scenariotools
