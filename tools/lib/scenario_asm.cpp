/*
 * Assembles scenario source text into the set of binary files that make up a scenario, and reads
 * or writes such a set on disk. Assemble parses the sources in order into commands built of
 * fields, while a running offset gives markers and labels their place. Finish then resolves names,
 * lays out the bytecode and fills the tables. A name can refer forward because the width of a
 * field is known before its value. WriteScenarioSet and ReadScenarioSet map each member of the set
 * to a file whose extension is the member's name.
 */
#include "scenario_asm.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <set>

#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario_opcodes.h"
#include "scenario_text.h"
#include "shell/Records.h"
#include "sound_voi_writer.h"

namespace scenariotools {

// These serve as keys of ScenarioSet::files and as file extensions, and IsMember accepts no others
// in .size, .omit and .patch. "sd" is the bytecode; the others are tables that start at the size
// FullSize gives.
const char* const kScenarioMembers[9] = {"sd", "sw", "lb", "tko", "lbn", "swn", "sfn", "ev", "cg"};

namespace {

// One lbn entry is two name slots back to back: the label's name, then by default the name of the
// source that defined it.
constexpr int kLabelPairSize = 2 * kTableNameLength;

// What a name in an operand stands for; resolved once every line is read.
struct Ref {
  // Label resolves to a label number and Offset to a position in the bytecode, so one #Label name
  // gives different values in the two kinds. Resume and Message carry no name: they ask for the
  // lowest number not yet in use.
  enum class Kind { None, Label, Offset, Switch, Resume, Message };
  Kind kind = Kind::None;
  std::string name;  // CP932
};

// One piece of a command's bytes. The integer kinds use value, and Bytes uses bytes. A field with
// a ref holds 0 until ResolveField fills it in, which changes the value but not the width.
struct Field {
  enum class Kind { U8, U16, I32, Bytes };
  Kind kind = Kind::I32;
  int64_t value = 0;
  std::string bytes;
  Ref ref;
};

// The fields stand in the order they are written. The offset is the command's start in the
// bytecode, and where keeps the source position for errors found after parsing.
struct Command {
  std::vector<Field> fields;
  uint32_t offset = 0;
  std::string where;
  int resumeField = -1;  // #TalkStart, #TalkStartAnime, #Select: the field of the resume index
};

// A place in the bytecode: a number, or the name of a marker or label.
struct Target {
  int64_t value = 0;
  std::string marker;  // CP932; empty: value
};

// The offset is where the label command's own header starts; secondName fills the second slot of
// the lbn entry.
struct LabelDef {
  std::string name;  // CP932
  int number = -1;   // -1: the lowest free number
  uint32_t offset = 0;
  std::string secondName;
  std::string where;
};

// The two flags tell a part that was not given from an empty name or a 0, so a second .switch for
// the same index can add one part and keep the other.
struct SwitchDecl {
  bool hasName = false;
  std::string name;
  bool hasValue = false;
  int64_t value = 0;
};

// A .label or .tko entry. Its target stays unresolved until Finish, since the marker may be
// defined further on, and where lets an unknown one be reported at its own line.
struct IndexedTarget {
  int index;
  Target target;
  std::string where;
};

// Shared by .lbn, which can fill both strings, and .sfn, which leaves second empty.
struct NamePair {
  int index;
  std::string first, second;
};

// The label is text to store and is not looked up; target alone decides the offset in the record.
struct EventDecl {
  int index;
  std::string label;
  Target target;
  std::string where;
};

// The offset counts from the start of the finished member, not from a command.
struct Patch {
  std::string ext;
  int64_t offset;
  std::string bytes;
};

// Add moves the running offset by this and Finish moves its write position by it. Both must agree,
// as the code buffer is sized from the first and filled by the second.
size_t FieldSize(const Field& f) {
  switch (f.kind) {
    case Field::Kind::U8:
      return 1;
    case Field::Kind::U16:
      return 2;
    case Field::Kind::I32:
      return 4;
    case Field::Kind::Bytes:
      return f.bytes.size();
  }
  return 0;
}

Field U8(int64_t v) { return Field{Field::Kind::U8, v, {}, {}}; }
Field I32(int64_t v, Ref ref = {}) { return Field{Field::Kind::I32, v, {}, ref}; }
// The terminating zero is part of the stored bytes, so FieldSize counts it: "ab" takes 3 bytes.
Field Str(const std::string& bytes) { return Field{Field::Kind::Bytes, 0, bytes + '\0', {}}; }

// Writes the low bytes of v, least significant first; the caller must make sure they fit. 0x1234
// with two bytes gives 34 12, and a negative value cast to uint64_t keeps its two's complement
// form, so -1 with four bytes gives FF FF FF FF.
void PutLe(std::vector<uint8_t>* out, size_t at, uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) (*out)[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
}

bool IsMember(const std::string& ext) {
  for (const char* m : kScenarioMembers) {
    if (ext == m) return true;
  }
  return false;
}

// Table sizes are taken from the program's own arrays, so they follow when those are resized. "sd"
// would get 0 here, because its length is that of the assembled code.
size_t FullSize(const std::string& ext) {
  if (ext == "sw") return sizeof g_switches;
  if (ext == "lb") return sizeof g_labelOffsets;
  if (ext == "tko") return sizeof g_resumeOffsets;
  if (ext == "lbn") return static_cast<size_t>(kLabelCount) * kLabelPairSize;
  if (ext == "swn") return sizeof g_switchNames;
  if (ext == "sfn") return sizeof g_sourceNames;
  if (ext == "ev") return sizeof g_scenarioEvTable;
  if (ext == "cg") return sizeof g_scenarioCgTable;
  return 0;
}

// The tokens of one command line after its keyword.
class Cursor {
 public:
  explicit Cursor(std::vector<Token> tokens) : t_(std::move(tokens)) {}
  bool AtEnd() const { return i_ >= t_.size(); }
  // Neither Peek nor Take checks for the end, so callers test AtEnd or call Need first.
  const Token& Peek() const { return t_[i_]; }
  // The reference points into the token list, so it must not be used after tokens have been erased
  // through All().
  const Token& Take() { return t_[i_++]; }
  size_t Left() const { return t_.size() - i_; }
  // Gives Header and TakeOptions the list itself, so that they can remove the @ suffix and the
  // options before the operands are read.
  std::vector<Token>& All() { return t_; }

 private:
  std::vector<Token> t_;
  size_t i_ = 0;
};

// Does one assembly. Nothing resets the members, so a second Run on the same object would go on
// with the old offset, markers and tables. The first error ends the run.
class Assembler {
 public:
  bool Run(const std::vector<AsmSource>& sources, ScenarioSet* out, std::string* error) {
    // Source names get their indexes before parsing starts, so source k has file index k, and a
    // name first seen in .file comes after them.
    for (const AsmSource& s : sources) {
      std::string name;
      // This affects just the stored name, so a fallback is used instead of an error; messages
      // still show source.name.
      if (!ToCp932(s.name, &name)) name = "source";
      // Cutting to one byte less than the slot leaves a zero after the name in the zero-filled
      // table.
      sourceNames_.push_back(name.substr(0, kTableNameLength - 1));
    }
    // The sources share one offset, one set of markers and one list of labels: their code follows
    // on in this order, and a name defined in one can be used in another.
    for (size_t k = 0; k < sources.size(); ++k) {
      if (!ParseSource(static_cast<int>(k), sources[k])) {
        *error = error_;
        return false;
      }
    }
    if (!Finish(out)) {
      *error = error_;
      return false;
    }
    return true;
  }

 private:
  // Returns false so that callers can write return Fail(...). The message starts with where_,
  // which is the current line while parsing; NumberLabels and Finish set it to a stored position
  // before a check that can fail.
  bool Fail(const std::string& message) {
    error_ = where_ + ": " + message;
    return false;
  }

  // ---- reading ----

  bool ParseSource(int index, const AsmSource& source) {
    // Undoes a .file left over from the previous source.
    currentFile_ = index;
    const std::string& text = source.text;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
      // One logical line: a line ending in '\' (outside a string and a
      // comment) goes on with the next one.
      std::string logical;
      const int firstLine = lineNo + 1;
      bool more = true;
      while (more && pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string physical = text.substr(pos, end - pos);
        // Steps over the newline. After a last line without one, pos lies past the end of the
        // text, which stops both loops.
        pos = end + 1;
        ++lineNo;
        more = StripContinuation(&physical);
        logical += physical;
        // The space keeps the last token of one physical line from running into the first token of
        // the next.
        logical += ' ';
      }
      where_ = source.name + ":" + std::to_string(firstLine);
      line_ = firstLine;
      std::vector<Token> tokens;
      std::string lexError;
      if (!Tokenize(logical, &tokens, &lexError)) return Fail(lexError);
      if (!ParseLine(std::move(tokens))) return false;
    }
    return true;
  }

  // Cuts a trailing '\' and tells whether there was one. What counts is the last visible character
  // before a ';' comment, so a backslash followed by a comment still continues the line. Erasing
  // from the backslash onwards drops that comment too, which would otherwise swallow the text
  // appended after it.
  static bool StripContinuation(std::string* line) {
    bool inString = false;
    size_t last = std::string::npos;
    for (size_t i = 0; i < line->size(); ++i) {
      const char c = (*line)[i];
      if (c == '"') inString = !inString;
      if (!inString && c == ';') break;
      if (!inString && c != ' ' && c != '\t' && c != '\r') last = i;
    }
    if (last != std::string::npos && (*line)[last] == '\\' && !inString) {
      line->erase(last);
      return true;
    }
    return false;
  }

  // Peels markers off the front, then chooses by the first character: '.' goes to ParseDirective,
  // '#' to ParseCommand. A blank line, or one with markers alone, is accepted and adds no bytes.
  bool ParseLine(std::vector<Token> tokens) {
    size_t i = 0;
    while (i + 1 < tokens.size() && tokens[i].kind == TokenKind::Name && tokens[i].text[0] != '#' &&
           tokens[i].text[0] != '.' && tokens[i + 1].kind == TokenKind::Symbol && tokens[i + 1].text == ":") {
      // offset_ is the end of the code so far, so a marker names the start of whatever code is
      // added next, even on a later line. Several markers can share one place.
      if (!DefineMarker(tokens[i].text, offset_)) return false;
      i += 2;
    }
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<long>(i));
    if (tokens.empty()) return true;
    if (tokens[0].kind != TokenKind::Name || (tokens[0].text[0] != '#' && tokens[0].text[0] != '.')) {
      return Fail("a line holds a #command, a .directive or a marker 'name:'");
    }
    // Copied, because the erase that follows destroys the token it comes from.
    const std::string word = tokens[0].text;
    tokens.erase(tokens.begin());
    if (word[0] == '.') return ParseDirective(word, Cursor(std::move(tokens)));
    const OpcodeInfo* op = FindKeyword(word);
    if (op == nullptr) return Fail("unknown command " + word);
    return ParseCommand(*op, Cursor(std::move(tokens)));
  }

  // Markers and #Label names share this map, so one name cannot be both. The keys are CP932, like
  // the names held in Ref and Target, so lookups compare the same form.
  bool DefineMarker(const std::string& utf8, uint32_t offset) {
    std::string name;
    if (!ToCp932(utf8, &name)) return Fail("name " + utf8 + " has no CP932 form");
    if (!markers_.emplace(name, offset).second) return Fail("name " + utf8 + " is defined twice");
    return true;
  }

  // The header: opcode, source file index, line (or those of an @ suffix).
  bool Header(Cursor* c, int opcode, Command* cmd) {
    int file = currentFile_;
    int64_t line = line_;
    std::vector<Token>& all = c->All();
    // The suffix counts only as the last token. With a negative type it gives a line but no file,
    // so the current file stays. It is removed so that it is not taken for an operand.
    if (!all.empty() && all.back().kind == TokenKind::Position) {
      if (all.back().type >= 0) file = all.back().type;
      line = all.back().number;
      all.pop_back();
    }
    // The limits match the field widths below, one byte for the file and two for the line. With
    // the opcode, the header takes 4 bytes.
    if (file > 255) return Fail("source file index above 255");
    if (line > 65535) return Fail("line above 65535: give the line with @LINE");
    cmd->fields.push_back(U8(opcode));
    cmd->fields.push_back(U8(file));
    cmd->fields.push_back(Field{Field::Kind::U16, line, {}, {}});
    return true;
  }

  // Takes the options name=number out of the tokens.
  bool TakeOptions(Cursor* c, std::initializer_list<const char*> allowed, std::map<std::string, int64_t>* options) {
    std::vector<Token>& t = c->All();
    // Options may stand anywhere among the operands. After an erase k stays put, because the next
    // token has moved into its place. A repeated option keeps the last number, and a name that is
    // not allowed here is left for the operand parsers.
    for (size_t k = 0; k + 2 < t.size();) {
      bool isOption = false;
      if (t[k].kind == TokenKind::Name && t[k + 1].kind == TokenKind::Symbol && t[k + 1].text == "=") {
        for (const char* a : allowed) isOption = isOption || t[k].text == a;
      }
      if (!isOption) {
        ++k;
        continue;
      }
      if (t[k + 2].kind != TokenKind::Number) return Fail(t[k].text + "= takes a number");
      (*options)[t[k].text] = t[k + 2].number;
      t.erase(t.begin() + static_cast<long>(k), t.begin() + static_cast<long>(k) + 3);
    }
    return true;
  }

  bool Need(Cursor* c, const char* what) {
    if (c->AtEnd()) return Fail(std::string("missing operand: ") + what);
    return true;
  }

  // Accepts both the signed and the unsigned reading of 32 bits: -1 and 4294967295 both pass and
  // give the same four bytes.
  bool Int32Range(int64_t v) {
    if (v < INT32_MIN || v > UINT32_MAX) return Fail("integer out of 32-bit range");
    return true;
  }

  bool NameRef(const Token& t, Ref::Kind kind, Ref* ref) {
    ref->kind = kind;
    if (!ToCp932(t.text, &ref->name)) return Fail("name " + t.text + " has no CP932 form");
    return true;
  }

  // An int32 operand that may name a switch, label or place.
  bool Reference(Cursor* c, Ref::Kind kind, const char* what, Command* cmd) {
    if (!Need(c, what)) return false;
    const Token& t = c->Take();
    if (t.kind == TokenKind::Number) {
      if (!Int32Range(t.number)) return false;
      // A number is written as it stands, without a check that such a switch or label is declared.
      cmd->fields.push_back(I32(t.number));
      return true;
    }
    if (t.kind != TokenKind::Name) return Fail(std::string("a number or a name expected for the ") + what);
    Ref ref;
    if (!NameRef(t, kind, &ref)) return false;
    // Reserves the four bytes now; the zero is replaced by ResolveField when the code is written.
    cmd->fields.push_back(I32(0, ref));
    return true;
  }

  // Writes a type byte, usually followed by an int32: type 0 is a number, 1 a switch, and % gives
  // the type itself. Switch 5 becomes 01 05 00 00 00.
  bool Value(const Token& t, Command* cmd) {
    if (t.kind == TokenKind::Number) {
      if (!Int32Range(t.number)) return false;
      cmd->fields.push_back(U8(0));
      cmd->fields.push_back(I32(t.number));
      return true;
    }
    if (t.kind == TokenKind::SwitchRef) {
      cmd->fields.push_back(U8(1));
      if (t.hasNumber) {
        if (!Int32Range(t.number)) return false;
        cmd->fields.push_back(I32(t.number));
        return true;
      }
      Ref ref;
      if (!NameRef(t, Ref::Kind::Switch, &ref)) return false;
      cmd->fields.push_back(I32(0, ref));
      return true;
    }
    if (t.kind == TokenKind::Typed) {
      cmd->fields.push_back(U8(t.type));
      // Without a number, a typed value is the type byte alone, one byte instead of five.
      if (t.hasNumber) {
        if (!Int32Range(t.number)) return false;
        cmd->fields.push_back(I32(t.number));
      }
      return true;
    }
    return Fail("a value expected: a number, $switch or %type:number");
  }

  // Reads the operand for one layout letter and appends its fields. The letters w, l and o all
  // give four bytes and differ in how a name is resolved. Message, Select and List call this too,
  // for the parts they repeat.
  bool Operand(char letter, Cursor* c, Command* cmd) {
    switch (letter) {
      case 'i': {
        if (!Need(c, "integer")) return false;
        const Token& t = c->Take();
        if (t.kind != TokenKind::Number) return Fail("an integer expected");
        if (!Int32Range(t.number)) return false;
        cmd->fields.push_back(I32(t.number));
        return true;
      }
      case 'w':
        return Reference(c, Ref::Kind::Switch, "switch", cmd);
      case 'l':
        return Reference(c, Ref::Kind::Label, "label", cmd);
      case 'o':
        return Reference(c, Ref::Kind::Offset, "place", cmd);
      case 'c': {
        if (!Need(c, "operator")) return false;
        const Token& t = c->Take();
        // The position in this table is the number written: + or add gives 2, = or set gives 4.
        static const char* const kOps[5][2] = {{"*", "mul"}, {"/", "div"}, {"+", "add"}, {"-", "sub"}, {"=", "set"}};
        if (t.kind == TokenKind::Number) {
          if (!Int32Range(t.number)) return false;
          cmd->fields.push_back(I32(t.number));
          return true;
        }
        for (int k = 0; k < 5; ++k) {
          if (t.text == kOps[k][0] || t.text == kOps[k][1]) {
            cmd->fields.push_back(I32(k));
            return true;
          }
        }
        return Fail("an operator expected: * / + - = (or mul div add sub set, or a number)");
      }
      case 'b':
      case 'd': {
        if (!Need(c, letter == 'b' ? "byte" : "direction")) return false;
        const Token& t = c->Take();
        int64_t v = t.number;
        if (letter == 'd' && t.kind == TokenKind::Name && t.text.size() == 1) {
          // A one-letter name stands for its character code, so u is written as 117.
          v = static_cast<unsigned char>(t.text[0]);
        } else if (t.kind != TokenKind::Number) {
          return Fail(letter == 'b' ? "a byte expected" : "a direction expected: 'd' 'u' 'l' 'r'");
        }
        if (v < 0 || v > 255) return Fail("a byte is 0-255");
        cmd->fields.push_back(U8(v));
        return true;
      }
      case 's': {
        if (!Need(c, "string")) return false;
        const Token& t = c->Take();
        if (t.kind != TokenKind::String) return Fail("a string expected");
        cmd->fields.push_back(Str(t.bytes));
        return true;
      }
      case 'v': {
        if (!Need(c, "value")) return false;
        return Value(c->Take(), cmd);
      }
    }
    return Fail("bad operand layout");
  }

  // The words of a condition list: comparisons and joins.
  static bool OperatorWord(const Token& t, int* word) {
    // An operator is written in the form of a type 0 number, so >= gives 00 15 00 00 00, the same
    // bytes as the plain number 21.
    static const struct {
      const char* symbol;
      int word;
    } kWords[] = {{"==", 0x12}, {">", 0x13},  {"<", 0x14},  {">=", 0x15},  {"<=", 0x16},
                  {"!=", 0x17}, {"&&", 0x00}, {"||", 0x01}, {"!&&", 0x08}, {"!||", 0x09}};
    if (t.kind != TokenKind::Symbol) return false;
    for (const auto& w : kWords) {
      if (t.text == w.symbol) {
        *word = w.word;
        return true;
      }
    }
    return false;
  }

  // Encodes values and operators in turn and closes the list with a value of type 2. Switch 5 >= 3
  // gives 01 05 00 00 00, 00 15 00 00 00, 00 03 00 00 00 and 02 00 00 00 00, 20 bytes in all. With
  // no tokens, the closing five bytes are all that is written.
  bool Condition(Cursor* c, Command* cmd) {
    int lastType = -1;
    for (int position = 0; !c->AtEnd(); ++position) {
      if (lastType == 2) return Fail("a value of type 2 ends the condition: it must come last");
      const Token& t = c->Take();
      int word = 0;
      if (OperatorWord(t, &word)) {
        // Even positions belong to values. The reverse is not checked: a number is accepted at an
        // odd position, so an operator can also be given by its word, 18 for ==.
        if (position % 2 == 0) return Fail("an operator " + t.text + " where a value belongs");
        cmd->fields.push_back(U8(0));
        cmd->fields.push_back(I32(word));
        lastType = 0;
        continue;
      }
      if (!Value(t, cmd)) return false;
      lastType = t.kind == TokenKind::Typed ? t.type : (t.kind == TokenKind::SwitchRef ? 1 : 0);
    }
    // A type 2 value written in the source already closes the list, with its own number if it has
    // one, so no second end is added.
    if (lastType != 2) {
      cmd->fields.push_back(U8(2));
      cmd->fields.push_back(I32(0));
    }
    return true;
  }

  // The option replaces the number written, not the operands: count=3 with two strings writes 3
  // and then the two strings. The limit also picks the width, one byte for 255 and four bytes
  // otherwise.
  bool Count(const std::map<std::string, int64_t>& options, size_t given, int64_t limit, Field* out) {
    const int64_t n = options.count("count") ? options.at("count") : static_cast<int64_t>(given);
    if (n < 0 || n > limit) return Fail("count out of range");
    *out = limit == 255 ? U8(n) : I32(n);
    return true;
  }

  // Writes the resume index, the message number, a string, for layout A a switch, then a one-byte
  // count and the remaining strings. The options come out first, so that Left() counts nothing but
  // those strings.
  bool Message(const OpcodeInfo& op, Cursor* c, Command* cmd) {
    std::map<std::string, int64_t> options;
    if (!TakeOptions(c, {"resume", "msg", "count"}, &options)) return false;
    cmd->resumeField = static_cast<int>(cmd->fields.size());
    cmd->fields.push_back(options.count("resume") ? I32(options["resume"]) : I32(0, Ref{Ref::Kind::Resume, {}}));
    cmd->fields.push_back(options.count("msg") ? I32(options["msg"]) : I32(0, Ref{Ref::Kind::Message, {}}));
    // Given numbers are collected while parsing and automatic ones are handed out in Finish, so a
    // number given further down is still kept free. With 0 and 2 given, the automatic ones are 1,
    // 3, 4 and so on.
    if (options.count("resume")) explicitResumes_.insert(options["resume"]);
    if (options.count("msg")) explicitMessages_.insert(options["msg"]);
    if (!Operand('s', c, cmd)) return false;
    if (op.operands[0] == 'A' && !Operand('w', c, cmd)) return false;
    Field count;
    if (!Count(options, c->Left(), 255, &count)) return false;
    cmd->fields.push_back(count);
    while (!c->AtEnd()) {
      if (!Operand('s', c, cmd)) return false;
    }
    return true;
  }

  bool Select(Cursor* c, Command* cmd) {
    std::map<std::string, int64_t> options;
    if (!TakeOptions(c, {"resume", "count"}, &options)) return false;
    cmd->resumeField = static_cast<int>(cmd->fields.size());
    cmd->fields.push_back(options.count("resume") ? I32(options["resume"]) : I32(0, Ref{Ref::Kind::Resume, {}}));
    if (options.count("resume")) explicitResumes_.insert(options["resume"]);
    if (c->Left() % 2 != 0) return Fail("#Select takes pairs of a label and a text");
    Field count;
    if (!Count(options, c->Left() / 2, 255, &count)) return false;
    cmd->fields.push_back(count);
    // The source alternates labels and texts, but the code holds the labels together and the texts
    // after them, so the texts wait here. Choices "Yes" and "No" take 4 bytes of header, 4 of
    // resume index, 1 of count, 8 of labels and 4 + 3 of text, 24 together.
    Command texts;
    while (!c->AtEnd()) {
      if (!Operand('l', c, cmd) || !Operand('s', c, &texts)) return false;
    }
    cmd->fields.insert(cmd->fields.end(), texts.fields.begin(), texts.fields.end());
    return true;
  }

  // L lists labels, W and B list switches. B has a one-byte count, where W and L have a four-byte
  // one.
  bool List(char letter, Cursor* c, Command* cmd) {
    std::map<std::string, int64_t> options;
    if (!TakeOptions(c, {"count"}, &options)) return false;
    Field count;
    if (!Count(options, c->Left(), letter == 'B' ? 255 : INT32_MAX, &count)) return false;
    cmd->fields.push_back(count);
    while (!c->AtEnd()) {
      if (!Operand(letter == 'L' ? 'l' : 'w', c, cmd)) return false;
    }
    return true;
  }

  // Add comes last, so offset_ stays at the start of this command while it is parsed; a #Label
  // name is bound to that same place.
  bool ParseCommand(const OpcodeInfo& op, Cursor c) {
    Command cmd;
    cmd.where = where_;
    cmd.offset = offset_;
    if (!Header(&c, op.opcode, &cmd)) return false;
    // Without a name, this opcode makes no label and is handled through its layout like the other
    // commands.
    if (op.opcode == 82 && !c.AtEnd()) {
      // #Label NAME [= NUMBER]: an entry of the label table at this header.
      LabelDef label;
      const Token& name = c.Take();
      if (name.kind != TokenKind::Name) return Fail("#Label takes a name");
      if (!ToCp932(name.text, &label.name)) return Fail("name has no CP932 form");
      if (!c.AtEnd()) {
        if (c.Take().text != "=" || c.AtEnd() || c.Peek().kind != TokenKind::Number) {
          return Fail("#Label NAME or #Label NAME = NUMBER");
        }
        const int64_t number = c.Take().number;
        // Refusing negative numbers keeps -1 free to mean that NumberLabels picks the number.
        if (number < 0 || number >= kLabelCount) return Fail("label numbers are 0-4095");
        label.number = static_cast<int>(number);
      }
      label.offset = offset_;
      // .file NUMBER can select an index that has no stored name, and the second name is then
      // empty. An @ suffix has no effect here, as it changes the header alone.
      label.secondName = currentFile_ < static_cast<int>(sourceNames_.size()) ? sourceNames_[currentFile_] : "";
      label.where = where_;
      // Makes the label's name usable wherever a place is expected, and refuses one that is
      // already taken.
      if (!DefineMarker(name.text, offset_)) return false;
      labels_.push_back(label);
    }
    // The layout letters are applied in order; the list and message forms
    // take the rest of the line.
    for (const char* p = op.operands; *p != '\0'; ++p) {
      bool ok = true;
      switch (*p) {
        case 'C':
          ok = Condition(&c, &cmd);
          break;
        case 'T':
        case 'A':
          ok = Message(op, &c, &cmd);
          break;
        case 'S':
          ok = Select(&c, &cmd);
          break;
        case 'W':
        case 'L':
        case 'B':
          ok = List(*p, &c, &cmd);
          break;
        default:
          ok = Operand(*p, &c, &cmd);
          break;
      }
      if (!ok) return false;
    }
    if (!c.AtEnd()) return Fail("too many operands for " + std::string(op.keyword));
    Add(std::move(cmd));
    return true;
  }

  void Add(Command cmd) {
    // Widths are final here even for names still unresolved, so the next command's offset is exact
    // and resolving a name later does not move any code.
    for (const Field& f : cmd.fields) offset_ += static_cast<uint32_t>(FieldSize(f));
    commands_.push_back(std::move(cmd));
  }

  // The limit is exclusive: with 4096 the highest index is 4095. Finish uses these indexes for
  // table writes without checking them again.
  bool DirectiveIndex(Cursor* c, int limit, int* index) {
    if (c->AtEnd() || c->Peek().kind != TokenKind::Number) return Fail("an index expected");
    const int64_t v = c->Take().number;
    if (v < 0 || v >= limit) return Fail("index out of range 0-" + std::to_string(limit - 1));
    *index = static_cast<int>(v);
    return true;
  }

  bool DirectiveString(Cursor* c, std::string* out) {
    if (c->AtEnd() || c->Peek().kind != TokenKind::String) return Fail("a string expected");
    *out = c->Take().bytes;
    return true;
  }

  // A name is kept in marker for Place to look up in Finish. An empty marker means that value
  // holds the place.
  bool DirectiveTarget(Cursor* c, Target* out) {
    if (c->AtEnd()) return Fail("a place expected (a number or a name)");
    const Token& t = c->Take();
    if (t.kind == TokenKind::Number) {
      if (!Int32Range(t.number)) return false;
      out->value = t.number;
      return true;
    }
    if (t.kind != TokenKind::Name || !ToCp932(t.text, &out->marker))
      return Fail("a place expected (a number or a name)");
    return true;
  }

  bool DirectiveExt(Cursor* c, std::string* ext) {
    if (c->AtEnd() || c->Peek().kind != TokenKind::Name || !IsMember(c->Peek().text)) {
      return Fail("a member expected: sd sw lb tko lbn swn sfn ev cg");
    }
    *ext = c->Take().text;
    return true;
  }

  // .file acts on the lines after it, and .op and .bytes add code at this point. The other
  // directives are stored and applied in Finish, so where they stand among the commands does not
  // matter.
  bool ParseDirective(const std::string& word, Cursor c) {
    if (word == ".file") {
      if (c.AtEnd()) return Fail(".file NUMBER or .file \"name\"");
      const Token& t = c.Take();
      if (t.kind == TokenKind::Number) {
        if (t.number < 0 || t.number > 255) return Fail("source file index 0-255");
        currentFile_ = static_cast<int>(t.number);
      } else if (t.kind == TokenKind::String) {
        // Cut in the same way as in Run, so that a long name finds the entry already stored for
        // it.
        const std::string name = t.bytes.substr(0, kTableNameLength - 1);
        size_t k = 0;
        while (k < sourceNames_.size() && sourceNames_[k] != name) ++k;
        if (k == sourceNames_.size()) sourceNames_.push_back(name);
        // The index has to fit the single file byte of the header.
        if (k > 255) return Fail("more than 256 source files");
        currentFile_ = static_cast<int>(k);
      } else {
        return Fail(".file NUMBER or .file \"name\"");
      }
    } else if (word == ".op") {
      Command cmd;
      cmd.where = where_;
      cmd.offset = offset_;
      if (c.AtEnd() || c.Peek().kind != TokenKind::Number || c.Peek().number < 0 || c.Peek().number > 255) {
        return Fail(".op takes an opcode 0-255");
      }
      const int opcode = static_cast<int>(c.Take().number);
      // The opcode is not looked up, so a header can be written for a number that has no keyword.
      // The file and line follow the same rules as in a command, @ suffix included.
      if (!Header(&c, opcode, &cmd)) return false;
      if (!c.AtEnd()) return Fail(".op writes a header alone");
      Add(std::move(cmd));
    } else if (word == ".bytes") {
      Command cmd;
      cmd.where = where_;
      cmd.offset = offset_;
      // The strings are stored without a terminating zero, so .op followed by .bytes can spell out
      // a command byte by byte.
      while (!c.AtEnd()) {
        std::string bytes;
        if (!DirectiveString(&c, &bytes)) return false;
        cmd.fields.push_back(Field{Field::Kind::Bytes, 0, bytes, {}});
      }
      Add(std::move(cmd));
    } else if (word == ".switch") {
      int index;
      if (!DirectiveIndex(&c, kSwitchCount, &index)) return false;
      SwitchDecl& decl = switches_[index];
      if (!c.AtEnd() && (c.Peek().kind == TokenKind::Name || c.Peek().kind == TokenKind::String)) {
        const Token& t = c.Take();
        decl.hasName = true;
        if (t.kind == TokenKind::String) {
          decl.name = t.bytes;
        } else if (!ToCp932(t.text, &decl.name)) {
          return Fail("name has no CP932 form");
        }
        // A name of exactly this length is accepted and fills its slot with no zero after it.
        if (decl.name.size() > static_cast<size_t>(kTableNameLength))
          return Fail("a switch name holds at most 64 bytes");
      }
      if (!c.AtEnd()) {
        if (c.Take().text != "=" || c.AtEnd() || c.Peek().kind != TokenKind::Number) {
          return Fail(".switch NUMBER [NAME] [= VALUE]");
        }
        decl.hasValue = true;
        decl.value = c.Take().number;
        if (!Int32Range(decl.value)) return false;
      }
    } else if (word == ".label" || word == ".tko") {
      IndexedTarget entry;
      if (!DirectiveIndex(&c, word == ".label" ? kLabelCount : kResumeCount, &entry.index)) return false;
      if (!DirectiveTarget(&c, &entry.target)) return false;
      entry.where = where_;
      (word == ".label" ? labelEntries_ : resumeEntries_).push_back(entry);
    } else if (word == ".lbn") {
      NamePair pair;
      if (!DirectiveIndex(&c, kLabelCount, &pair.index) || !DirectiveString(&c, &pair.first)) return false;
      if (!c.AtEnd() && !DirectiveString(&c, &pair.second)) return false;
      if (pair.first.size() > kTableNameLength || pair.second.size() > kTableNameLength) {
        return Fail("a label name holds at most 64 bytes");
      }
      labelNames_.push_back(pair);
    } else if (word == ".sfn") {
      NamePair entry;
      if (!DirectiveIndex(&c, kSourceNameCount, &entry.index) || !DirectiveString(&c, &entry.first)) return false;
      if (entry.first.size() > kTableNameLength) return Fail("a source name holds at most 64 bytes");
      sourceEntries_.push_back(entry);
    } else if (word == ".event") {
      EventDecl ev;
      if (!DirectiveIndex(&c, kScenarioEventCount, &ev.index) || !DirectiveString(&c, &ev.label)) return false;
      if (ev.label.size() > sizeof(ScenarioEventRecord::label)) return Fail("an event label holds at most 64 bytes");
      if (!DirectiveTarget(&c, &ev.target)) return false;
      ev.where = where_;
      events_.push_back(ev);
    } else if (word == ".cg") {
      int index;
      // The cg index has the same range as the index of .event.
      if (!DirectiveIndex(&c, kScenarioEventCount, &index)) return false;
      if (c.AtEnd() || c.Peek().kind != TokenKind::Number || !Int32Range(c.Peek().number))
        return Fail(".cg INDEX VALUE");
      cgEntries_[index] = c.Take().number;
    } else if (word == ".size") {
      std::string ext;
      if (!DirectiveExt(&c, &ext)) return false;
      // 64 << 20 is 67108864 bytes, the most that .size can ask for; .patch puts the same bound on
      // its offset.
      if (c.AtEnd() || c.Peek().kind != TokenKind::Number || c.Peek().number < 0 || c.Peek().number > 64 << 20) {
        return Fail(".size MEMBER BYTES");
      }
      sizes_[ext] = static_cast<size_t>(c.Take().number);
    } else if (word == ".omit") {
      std::string ext;
      if (!DirectiveExt(&c, &ext)) return false;
      omitted_.insert(ext);
    } else if (word == ".patch") {
      Patch patch;
      if (!DirectiveExt(&c, &patch.ext)) return false;
      if (c.AtEnd() || c.Peek().kind != TokenKind::Number || c.Peek().number < 0 || c.Peek().number > 64 << 20) {
        return Fail(".patch MEMBER OFFSET BYTES");
      }
      patch.offset = c.Take().number;
      if (!DirectiveString(&c, &patch.bytes)) return false;
      patches_.push_back(patch);
    } else {
      return Fail("unknown directive " + word);
    }
    if (!c.AtEnd()) return Fail("too many arguments for " + word);
    return true;
  }

  // ---- resolving and writing ----

  bool Place(const Target& t, int64_t* out) {
    if (t.marker.empty()) {
      *out = t.value;
      return true;
    }
    auto it = markers_.find(t.marker);
    if (it == markers_.end()) return Fail("unknown place " + t.marker);
    *out = it->second;
    return true;
  }

  // Also marks the number as used, so repeated calls on one set give different numbers.
  static int LowestFree(std::set<int64_t>* used) {
    int64_t n = 0;
    while (used->count(n)) ++n;
    used->insert(n);
    return static_cast<int>(n);
  }

  // Numbers given in the source are claimed first, then the other labels fill the lowest gaps in
  // source order: A, B = 0, C become 1, 0 and 2. This must run before label operands are resolved,
  // because those read labelNumbers_.
  bool NumberLabels() {
    std::set<int64_t> used;
    for (const LabelDef& l : labels_) {
      if (l.number >= 0 && !used.insert(l.number).second) {
        where_ = l.where;
        return Fail("label number " + std::to_string(l.number) + " given twice");
      }
    }
    for (LabelDef& l : labels_) {
      if (l.number < 0) l.number = LowestFree(&used);
      if (l.number >= kLabelCount) {
        where_ = l.where;
        return Fail("more than 4096 labels");
      }
      labelNumbers_[l.name] = l.number;
    }
    return true;
  }

  // Resume and Message take a new number on each call, so a field must be resolved just once.
  // Finish goes through the commands in source order, which makes the automatic numbers rise along
  // the code.
  bool ResolveField(Field* f) {
    switch (f->ref.kind) {
      case Ref::Kind::None:
        return true;
      case Ref::Kind::Resume:
        f->value = LowestFree(&explicitResumes_);
        return true;
      case Ref::Kind::Message:
        f->value = LowestFree(&explicitMessages_);
        return true;
      case Ref::Kind::Label: {
        auto it = labelNumbers_.find(f->ref.name);
        if (it == labelNumbers_.end()) return Fail("unknown label " + f->ref.name);
        f->value = it->second;
        return true;
      }
      case Ref::Kind::Offset:
        return Place(Target{0, f->ref.name}, &f->value);
      case Ref::Kind::Switch: {
        // If two switches have the same name, the lower index wins, since the map is walked in
        // index order.
        for (const auto& [index, decl] : switches_) {
          if (decl.hasName && decl.name == f->ref.name) {
            f->value = index;
            return true;
          }
        }
        return Fail("unknown switch " + f->ref.name);
      }
    }
    return true;
  }

  // Generated entries go into the tables first and the explicit directives are laid over them. The
  // output is cleared on the way, so after a false return it may be incomplete and should not be
  // used.
  bool Finish(ScenarioSet* out) {
    if (!NumberLabels()) return false;
    // offset_ is the sum of the field widths, so the writes below fill this buffer exactly.
    std::vector<uint8_t> code(offset_);
    std::vector<uint8_t> tko(FullSize("tko"), 0);
    for (Command& cmd : commands_) {
      where_ = cmd.where;
      size_t at = cmd.offset;
      for (Field& f : cmd.fields) {
        if (!ResolveField(&f)) return false;
        switch (f.kind) {
          case Field::Kind::U8:
            code[at] = static_cast<uint8_t>(f.value);
            break;
          case Field::Kind::U16:
            PutLe(&code, at, static_cast<uint64_t>(f.value), 2);
            break;
          case Field::Kind::I32:
            PutLe(&code, at, static_cast<uint64_t>(f.value), 4);
            break;
          case Field::Kind::Bytes:
            std::memcpy(&code[at], f.bytes.data(), f.bytes.size());
            break;
        }
        at += FieldSize(f);
      }
      if (cmd.resumeField >= 0) {
        // The cast makes 4294967295 count as -1. An index outside the table stays in the command
        // but gets no tko entry.
        const int64_t resume = static_cast<int32_t>(cmd.fields[static_cast<size_t>(cmd.resumeField)].value);
        if (resume >= 0 && resume < kResumeCount) PutLe(&tko, static_cast<size_t>(resume) * 4, cmd.offset, 4);
      }
    }
    out->files.clear();
    out->files["sd"] = std::move(code);

    std::vector<uint8_t> sw(FullSize("sw"), 0), swn(FullSize("swn"), 0);
    for (const auto& [index, decl] : switches_) {
      if (decl.hasValue) PutLe(&sw, static_cast<size_t>(index) * 4, static_cast<uint64_t>(decl.value), 4);
      if (decl.hasName)
        std::memcpy(&swn[static_cast<size_t>(index) * kTableNameLength], decl.name.data(), decl.name.size());
    }

    std::vector<uint8_t> lb(FullSize("lb"), 0), lbn(FullSize("lbn"), 0);
    // Clears the pair first, because .lbn may replace longer names and their last bytes would
    // otherwise remain behind the shorter ones.
    auto setNames = [&lbn](int index, const std::string& first, const std::string& second) {
      uint8_t* pair = &lbn[static_cast<size_t>(index) * kLabelPairSize];
      std::memset(pair, 0, kLabelPairSize);
      std::memcpy(pair, first.data(), std::min<size_t>(first.size(), kTableNameLength));
      std::memcpy(pair + kTableNameLength, second.data(), std::min<size_t>(second.size(), kTableNameLength));
    };
    for (const LabelDef& l : labels_) {
      PutLe(&lb, static_cast<size_t>(l.number) * 4, l.offset, 4);
      setNames(l.number, l.name, l.secondName);
    }
    // Runs after the labels, so a .label entry replaces the offset that a #Label put at the same
    // index; NumberLabels does not set these indexes aside. The .lbn and .tko loops below override
    // in the same way.
    for (const IndexedTarget& e : labelEntries_) {
      where_ = e.where;
      int64_t v;
      if (!Place(e.target, &v)) return false;
      PutLe(&lb, static_cast<size_t>(e.index) * 4, static_cast<uint64_t>(v), 4);
    }
    for (const NamePair& p : labelNames_) setNames(p.index, p.first, p.second);
    for (const IndexedTarget& e : resumeEntries_) {
      where_ = e.where;
      int64_t v;
      if (!Place(e.target, &v)) return false;
      PutLe(&tko, static_cast<size_t>(e.index) * 4, static_cast<uint64_t>(v), 4);
    }

    std::vector<uint8_t> sfn(FullSize("sfn"), 0);
    // A single .sfn turns the automatic list off; slots without an entry of their own then stay
    // zero.
    if (sourceEntries_.empty()) {
      for (size_t k = 0; k < sourceNames_.size() && k < kSourceNameCount; ++k) {
        std::memcpy(&sfn[k * kTableNameLength], sourceNames_[k].data(), sourceNames_[k].size());
      }
    }
    for (const NamePair& e : sourceEntries_) {
      std::memset(&sfn[static_cast<size_t>(e.index) * kTableNameLength], 0, kTableNameLength);
      std::memcpy(&sfn[static_cast<size_t>(e.index) * kTableNameLength], e.first.data(), e.first.size());
    }

    std::vector<uint8_t> ev(FullSize("ev"), 0), cg(FullSize("cg"), 0);
    for (const EventDecl& e : events_) {
      where_ = e.where;
      int64_t v;
      if (!Place(e.target, &v)) return false;
      uint8_t* record = &ev[static_cast<size_t>(e.index) * sizeof(ScenarioEventRecord)];
      // Clearing lets a repeated index replace the earlier event as a whole. The label is copied
      // to the start of the record, so it has to stay the first member, while the offset is found
      // through offsetof.
      std::memset(record, 0, sizeof(ScenarioEventRecord));
      std::memcpy(record, e.label.data(), e.label.size());
      PutLe(&ev, static_cast<size_t>(e.index) * sizeof(ScenarioEventRecord) + offsetof(ScenarioEventRecord, offset),
            static_cast<uint64_t>(v), 4);
    }
    for (const auto& [index, value] : cgEntries_)
      PutLe(&cg, static_cast<size_t>(index) * 4, static_cast<uint64_t>(value), 4);

    out->files["sw"] = std::move(sw);
    out->files["swn"] = std::move(swn);
    out->files["lb"] = std::move(lb);
    out->files["lbn"] = std::move(lbn);
    out->files["tko"] = std::move(tko);
    out->files["sfn"] = std::move(sfn);
    out->files["ev"] = std::move(ev);
    out->files["cg"] = std::move(cg);
    // Cuts a member or extends it with zeros. This comes before the patches, so a patch can still
    // reach past the chosen size.
    for (const auto& [ext, size] : sizes_) out->files[ext].resize(size, 0);
    for (const Patch& p : patches_) {
      std::vector<uint8_t>& file = out->files[p.ext];
      const size_t end = static_cast<size_t>(p.offset) + p.bytes.size();
      // A patch that ends past the member makes it grow: 4 bytes at offset 10 of a 12-byte file
      // make it 14. Patches run in source order, so the later of two that overlap wins.
      if (file.size() < end) file.resize(end, 0);
      std::memcpy(&file[static_cast<size_t>(p.offset)], p.bytes.data(), p.bytes.size());
    }
    // Comes last, because indexing files in the two loops above would create an omitted member
    // again.
    for (const std::string& ext : omitted_) out->files.erase(ext);
    return true;
  }

  std::string error_;
  std::string where_;
  int line_ = 0;
  int currentFile_ = 0;
  // Bytes of code laid out so far over the sources already read; Add is the one place that moves
  // it.
  uint32_t offset_ = 0;
  std::vector<std::string> sourceNames_;
  std::vector<Command> commands_;
  std::map<std::string, uint32_t> markers_;
  std::vector<LabelDef> labels_;
  std::map<std::string, int> labelNumbers_;
  std::map<int, SwitchDecl> switches_;
  // Holds the numbers given in the source at first; LowestFree adds the automatic ones during
  // Finish.
  std::set<int64_t> explicitResumes_;
  std::set<int64_t> explicitMessages_;
  std::vector<IndexedTarget> labelEntries_;
  std::vector<IndexedTarget> resumeEntries_;
  std::vector<NamePair> labelNames_;
  std::vector<NamePair> sourceEntries_;
  std::vector<EventDecl> events_;
  std::map<int, int64_t> cgEntries_;
  std::map<std::string, size_t> sizes_;
  std::set<std::string> omitted_;
  std::vector<Patch> patches_;
};

}  // namespace

bool Assemble(const std::vector<AsmSource>& sources, ScenarioSet* out, std::string* error) {
  return Assembler().Run(sources, out, error);
}

// Stops at the first failed write and leaves the members already written or removed as they are.
bool WriteScenarioSet(const ScenarioSet& set, const std::string& base, std::string* error) {
  for (const char* ext : kScenarioMembers) {
    const std::string path = base + "." + ext;
    auto it = set.files.find(ext);
    if (it == set.files.end()) {
      // Removes a file from an earlier run, which would otherwise be read as part of this set. The
      // result is ignored, as there may be no such file.
      std::remove(path.c_str());
      continue;
    }
    if (!soundtools::WriteBytes(path, it->second)) {
      *error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

// A file that cannot be read is left out of the set without an error. Writing that set to another
// base then removes the same member there.
void ReadScenarioSet(const std::string& base, ScenarioSet* set) {
  set->files.clear();
  for (const char* ext : kScenarioMembers) {
    std::vector<uint8_t> bytes;
    if (soundtools::ReadBytes(base + "." + ext, &bytes)) set->files[ext] = std::move(bytes);
  }
}

bool AssembleToFiles(const std::string& text, const std::string& base, std::string* error) {
  const size_t slash = base.find_last_of("/\\");
  // Naming the source after the last part of base keeps the directory out of the messages and the
  // stored source names: out/day1 gives day1.mfs.
  const std::string name = (slash == std::string::npos ? base : base.substr(slash + 1)) + ".mfs";
  ScenarioSet set;
  // The && leaves the files on disk untouched when assembly fails.
  return Assemble({{name, text}}, &set, error) && WriteScenarioSet(set, base, error);
}

}  // namespace scenariotools
