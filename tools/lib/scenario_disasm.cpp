/*
 * Turns a compiled set back into source text and then checks that text by assembling it. The
 * command stream is decoded from offset 0 into a list, tables and commands are written as lines,
 * and whatever the trial assembly gets different is added as raw patches. Offsets that hit the
 * start of a command are written as marker names, so the starts must be known before the first
 * line is written, and the used markers before the command body is.
 */
#include "scenario_disasm.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario_opcodes.h"
#include "scenario_text.h"
#include "shell/Records.h"

namespace scenariotools {
namespace {

constexpr int kLabelPairSize = 2 * kTableNameLength;

// Part of an operand line: plain text, or a bytecode offset that is written
// as a marker name when a command starts there.
struct Item {
  std::string text;
  bool isOffset = false;
  int64_t offset = 0;
};

// One command: a four-byte header (opcode, source file, 16-bit line) and its operands in written
// order. For an opcode outside the table info is null and items stays empty.
struct Decoded {
  size_t offset = 0;
  int opcode = 0;
  int file = 0;
  int line = 0;
  const OpcodeInfo* info = nullptr;
  std::vector<Item> items;
  int resume = -1;  // resume index carried by #TalkStart, #TalkStartAnime, #Select
};

// A bounds-checked cursor. The first failed read clears ok_ for good, so callers can read several
// operands and test ok() once at the end. A copy is an independent cursor, which is how the
// callers look ahead.
class Reader {
 public:
  Reader(const std::vector<uint8_t>& b, size_t p) : b_(&b), p_(p) {}
  bool ok() const { return ok_; }
  size_t pos() const { return p_; }
  uint32_t U8() { return Has(1) ? (*b_)[p_++] : 0; }
  int32_t I32() {
    if (!Has(4)) return 0;
    const std::vector<uint8_t>& b = *b_;
    const uint32_t v = b[p_] | (b[p_ + 1] << 8) | (b[p_ + 2] << 16) | (static_cast<uint32_t>(b[p_ + 3]) << 24);
    p_ += 4;
    return static_cast<int32_t>(v);
  }
  std::string Str() {
    const size_t start = p_;
    while (p_ < b_->size() && (*b_)[p_] != 0) ++p_;
    if (p_ >= b_->size()) {
      ok_ = false;
      return {};
    }
    // The length leaves out the NUL while p_ steps past it: with "ab" at 10 the NUL is at 12, the
    // length is 2 and the next read starts at 13.
    return std::string(reinterpret_cast<const char*>(b_->data() + start), p_++ - start);
  }

 private:
  bool Has(size_t n) {
    if (p_ + n > b_->size()) ok_ = false;
    return ok_;
  }
  const std::vector<uint8_t>* b_;
  size_t p_;
  bool ok_ = true;
};

std::string Num(int64_t v) { return std::to_string(v); }

// The type byte decides how much follows: types 0-3 carry an int32, higher types are the byte
// alone, and reading an integer for those would shift the rest of the command. Type 1 with 5 gives
// $5, type 2 with 5 gives %2:5, type 7 gives %7.
std::string Value(Reader* r) {
  const uint32_t type = r->U8();
  if (type >= 4) return "%" + Num(type);
  const int32_t v = r->I32();
  if (type == 0) return Num(v);
  if (type == 1) return "$" + Num(v);
  return "%" + Num(type) + ":" + Num(v);
}

// The quote itself goes out as its number, 39, because the tokenizer refuses it as a character
// literal.
std::string Direction(uint32_t b) {
  if (b >= 0x20 && b <= 0x7E && b != '\'') return std::string("'") + static_cast<char>(b) + "'";
  return Num(b);
}

std::string CalcOperator(int32_t op) {
  static const char* const kOps[5] = {"*", "/", "+", "-", "="};
  return op >= 0 && op < 5 ? kOps[op] : Num(op);
}

// Looks ahead on a copy and moves r only on a match; otherwise Value reads the same bytes again. A
// type 0 integer 0x12 becomes ==, while type 1 with the same integer stays $18.
std::string ConditionWord(Reader* r) {
  static const struct {
    int word;
    const char* symbol;
  } kWords[] = {{0x12, "=="}, {0x13, ">"},  {0x14, "<"},  {0x15, ">="},  {0x16, "<="},
                {0x17, "!="}, {0x00, "&&"}, {0x01, "||"}, {0x08, "!&&"}, {0x09, "!||"}};
  Reader peek = *r;
  if (peek.U8() == 0) {
    const int32_t v = peek.I32();
    for (const auto& w : kWords) {
      if (w.word == v) {
        *r = peek;
        return w.symbol;
      }
    }
  }
  return Value(r);
}

// Decodes the operands of one command; false when they run past the end.
bool DecodeOperands(Reader* r, Decoded* d) {
  auto text = [d](const std::string& s) { d->items.push_back(Item{s}); };
  for (const char* p = d->info->operands; *p != '\0' && r->ok(); ++p) {
    switch (*p) {
      case 'i':
      case 'w':
      case 'l':
        text(Num(r->I32()));
        break;
      case 'o':
        d->items.push_back(Item{{}, true, r->I32()});
        break;
      case 'c':
        text(CalcOperator(r->I32()));
        break;
      case 'b':
        text(Num(r->U8()));
        break;
      case 'd':
        text(Direction(r->U8()));
        break;
      case 's':
        text(QuoteBytes(r->Str()));
        break;
      case 'v':
        text(Value(r));
        break;
      case 'C':
        // Values and operators alternate, so odd positions go through ConditionWord: in $5 == 1 &&
        // $6 > 2 the operators sit at 1, 3 and 5. Without the split a plain 0 would print as &&. A
        // type 2 value closes the list.
        for (int position = 0; r->ok(); ++position) {
          Reader peek = *r;
          if (peek.U8() == 2) {
            const int32_t end = peek.I32();
            *r = peek;
            // A closing integer of zero is left out of the text; a nonzero one is written so that
            // it is not lost.
            if (end != 0) text("%2:" + Num(end));
            break;
          }
          text(position % 2 == 1 ? ConditionWord(r) : Value(r));
        }
        break;
      case 'T':
      case 'A': {
        d->resume = r->I32();
        text("resume=" + Num(d->resume));
        text("msg=" + Num(r->I32()));
        text(QuoteBytes(r->Str()));
        if (*p == 'A') text(Num(r->I32()));
        const uint32_t count = r->U8();
        for (uint32_t k = 0; k < count && r->ok(); ++k) text(QuoteBytes(r->Str()));
        break;
      }
      case 'S': {
        d->resume = r->I32();
        text("resume=" + Num(d->resume));
        const uint32_t count = r->U8();
        // The bytes hold all labels before the strings, but the text pairs them: labels 10, 20 and
        // strings a, b become 10 "a" 20 "b". If a label is cut off, ok() is false and the second
        // loop never indexes the short list.
        std::vector<int32_t> labels;
        for (uint32_t k = 0; k < count && r->ok(); ++k) labels.push_back(r->I32());
        for (uint32_t k = 0; k < count && r->ok(); ++k) {
          text(Num(labels[k]));
          text(QuoteBytes(r->Str()));
        }
        break;
      }
      case 'W':
      case 'L':
      case 'B': {
        const int64_t count = *p == 'B' ? r->U8() : r->I32();
        // A count the rest of the file cannot hold is not a command.
        if (count < 0) return false;
        for (int64_t k = 0; k < count && r->ok(); ++k) text(Num(r->I32()));
        break;
      }
    }
  }
  return r->ok();
}

// Each command starts where the one before ended, with no resynchronizing: the first one cut short
// ends the walk, and rawFrom gets its offset, or the code size when everything decoded. An unknown
// opcode takes up its four header bytes and decoding goes on behind them.
std::vector<Decoded> DecodeCode(const std::vector<uint8_t>& code, size_t* rawFrom) {
  std::vector<Decoded> out;
  size_t p = 0;
  *rawFrom = code.size();
  while (p < code.size()) {
    Reader r(code, p);
    Decoded d;
    d.offset = p;
    d.opcode = static_cast<int>(r.U8());
    d.file = static_cast<int>(r.U8());
    d.line = static_cast<int>(r.U8());
    d.line |= static_cast<int>(r.U8()) << 8;
    d.info = FindOpcode(d.opcode);
    if (!r.ok() || (d.info && !DecodeOperands(&r, &d))) {
      *rawFrom = p;
      break;
    }
    p = r.pos();
    out.push_back(std::move(d));
  }
  return out;
}

// Bytes past the end, or of an absent file, count as 0, so the table loops need no size checks.
int32_t Int32At(const std::vector<uint8_t>* file, size_t at) {
  uint8_t b[4] = {0, 0, 0, 0};
  if (file) {
    for (size_t k = 0; k < 4 && at + k < file->size(); ++k) b[k] = (*file)[at + k];
  }
  return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

// The bytes of a fixed field without the trailing NULs (what the assembler pads back).
std::string FieldAt(const std::vector<uint8_t>* file, size_t at, size_t size) {
  std::string s;
  for (size_t k = 0; file && k < size && at + k < file->size(); ++k) s += static_cast<char>((*file)[at + k]);
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::string HexBytes(const uint8_t* p, size_t n) {
  std::string s = "x\"";
  for (size_t k = 0; k < n; ++k) {
    char hex[4];
    std::snprintf(hex, sizeof hex, k ? " %02X" : "%02X", p[k]);
    s += hex;
  }
  return s + "\"";
}

class Writer {
 public:
  explicit Writer(const ScenarioSet& set) : set_(set) {}

  std::string Run() {
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t>& code = File("sd") ? *File("sd") : empty;
    size_t rawFrom = 0;
    commands_ = DecodeCode(code, &rawFrom);
    for (const Decoded& d : commands_) starts_.insert(d.offset);
    // The end of the decoded part is a valid target too, be it the end of the file or the first
    // raw byte.
    starts_.insert(rawFrom);

    out_ = "; mirefall-disasm: assembles back into the same files\n";
    // Tables comes before Code because it also calls Place, and Code prints marker lines for the
    // offsets named by then. Fixes comes last, as it assembles the text written so far.
    Tables();
    out_ += "\n";
    Code(code, rawFrom);
    Fixes();
    return out_;
  }

 private:
  const std::vector<uint8_t>* File(const char* ext) const {
    auto it = set_.files.find(ext);
    return it == set_.files.end() ? nullptr : &it->second;
  }

  // Has a side effect: a named offset is entered in markers_, which makes Code print the matching
  // marker line. With a command at 120 the result is o120; an offset into the middle of a command
  // stays a number.
  std::string Place(int64_t offset) {
    if (offset >= 0 && starts_.count(static_cast<size_t>(offset))) {
      markers_.insert(static_cast<size_t>(offset));
      return "o" + Num(offset);
    }
    return Num(offset);
  }

  void Tables() {
    const std::vector<uint8_t>* sfn = File("sfn");
    bool anySource = false;
    for (int k = 0; k < kSourceNameCount; ++k) {
      const std::string name = FieldAt(sfn, static_cast<size_t>(k) * kTableNameLength, kTableNameLength);
      if (name.empty()) continue;
      out_ += ".sfn " + Num(k) + " " + QuoteBytes(name) + "\n";
      anySource = true;
    }
    if (!anySource) out_ += ".sfn 0 \"\"\n";

    const std::vector<uint8_t>* sw = File("sw");
    const std::vector<uint8_t>* swn = File("swn");
    for (int k = 0; k < kSwitchCount; ++k) {
      const int32_t value = Int32At(sw, static_cast<size_t>(k) * 4);
      const std::string name = FieldAt(swn, static_cast<size_t>(k) * kTableNameLength, kTableNameLength);
      if (value == 0 && name.empty()) continue;
      out_ += ".switch " + Num(k);
      if (!name.empty()) out_ += " " + QuoteBytes(name);
      if (value != 0) out_ += " = " + Num(value);
      out_ += "\n";
    }

    const std::vector<uint8_t>* lb = File("lb");
    const std::vector<uint8_t>* lbn = File("lbn");
    for (int k = 0; k < kLabelCount; ++k) {
      const int32_t offset = Int32At(lb, static_cast<size_t>(k) * 4);
      if (offset != 0) out_ += ".label " + Num(k) + " " + Place(offset) + "\n";
      const std::string first = FieldAt(lbn, static_cast<size_t>(k) * kLabelPairSize, kTableNameLength);
      const std::string second =
          FieldAt(lbn, static_cast<size_t>(k) * kLabelPairSize + kTableNameLength, kTableNameLength);
      if (!first.empty() || !second.empty()) {
        out_ += ".lbn " + Num(k) + " " + QuoteBytes(first) + " " + QuoteBytes(second) + "\n";
      }
    }

    // The resume table as the commands fill it; only what differs is written.
    std::map<int, int64_t> automatic;
    for (const Decoded& d : commands_) {
      // A later command with the same index replaces the earlier one. Commands without an index
      // have -1 and fail the range test.
      if (d.resume >= 0 && d.resume < kResumeCount) automatic[d.resume] = static_cast<int64_t>(d.offset);
    }
    const std::vector<uint8_t>* tko = File("tko");
    for (int k = 0; k < kResumeCount; ++k) {
      const int32_t offset = Int32At(tko, static_cast<size_t>(k) * 4);
      const auto it = automatic.find(k);
      // If the command at 64 carries resume=3, entry 3 is expected to be 64 and gets a line when
      // it holds anything else; an index no command carries is expected to be 0.
      if (offset != (it == automatic.end() ? 0 : it->second)) out_ += ".tko " + Num(k) + " " + Place(offset) + "\n";
    }

    const std::vector<uint8_t>* ev = File("ev");
    for (int k = 0; k < kScenarioEventCount; ++k) {
      const size_t at = static_cast<size_t>(k) * sizeof(ScenarioEventRecord);
      const std::string label = FieldAt(ev, at, sizeof(ScenarioEventRecord::label));
      const int32_t offset = Int32At(ev, at + offsetof(ScenarioEventRecord, offset));
      if (label.empty() && offset == 0) continue;
      out_ += ".event " + Num(k) + " " + QuoteBytes(label) + " " + Place(offset) + "\n";
    }

    const std::vector<uint8_t>* cg = File("cg");
    for (int k = 0; k < kScenarioEventCount; ++k) {
      const int32_t value = Int32At(cg, static_cast<size_t>(k) * 4);
      if (value != 0) out_ += ".cg " + Num(k) + " " + Num(value) + "\n";
    }
  }

  void Code(const std::vector<uint8_t>& code, size_t rawFrom) {
    // The operand lines first, so that every place they name gets its marker.
    std::vector<std::string> lines;
    for (const Decoded& d : commands_) {
      std::string line = d.info ? d.info->keyword : ".op " + Num(d.opcode);
      for (const Item& item : d.items) line += " " + (item.isOffset ? Place(item.offset) : item.text);
      lines.push_back(line + " @" + Num(d.line));
    }
    std::string body;
    // A .file line appears when the source index changes, starting from 0: commands from files 0,
    // 0, 2, 0 get .file 2 before the third and .file 0 before the fourth.
    int file = 0;
    for (size_t k = 0; k < commands_.size(); ++k) {
      const Decoded& d = commands_[k];
      if (markers_.count(d.offset)) body += "o" + Num(d.offset) + ":\n";
      if (d.file != file) {
        body += ".file " + Num(d.file) + "\n";
        file = d.file;
      }
      body += lines[k] + "\n";
    }
    if (markers_.count(rawFrom)) body += "o" + Num(rawFrom) + ":\n";
    for (size_t p = rawFrom; p < code.size(); p += 16) {
      body += ".bytes " + HexBytes(&code[p], std::min<size_t>(16, code.size() - p)) + "\n";
    }
    out_ += body;
  }

  // Whatever the lines above do not reproduce is written as raw fixes.
  void Fixes() {
    // If the trial assembly fails, its error is noted as a comment line and no patches are
    // written.
    ScenarioSet again;
    std::string error;
    if (!Assemble({{"disasm", out_}}, &again, &error)) {
      out_ += "; the text above does not assemble: " + error + "\n";
      return;
    }
    std::string fixes;
    for (const char* ext : kScenarioMembers) {
      const std::vector<uint8_t>* want = File(ext);
      auto it = again.files.find(ext);
      if (want == nullptr) {
        fixes += std::string(".omit ") + ext + "\n";
        continue;
      }
      const std::vector<uint8_t> have = it == again.files.end() ? std::vector<uint8_t>() : it->second;
      if (have.size() != want->size())
        fixes += std::string(".size ") + ext + " " + Num(static_cast<int64_t>(want->size())) + "\n";
      for (size_t p = 0; p < want->size();) {
        if (p < have.size() && have[p] == (*want)[p]) {
          ++p;
          continue;
        }
        // A run of differing bytes; short equal gaps are taken into it.
        size_t end = p;
        size_t same = 0;
        // Eight equal bytes end the run, fewer are bridged: differences at 10 and 15 make one
        // patch, at 10 and 19 two. end moves on a difference alone, so trailing equal bytes stay
        // out; bytes beyond the assembled size count as different.
        for (size_t q = p; q < want->size() && same < 8; ++q) {
          if (q < have.size() && have[q] == (*want)[q]) {
            ++same;
          } else {
            same = 0;
            end = q + 1;
          }
        }
        // Long runs are split: 70 bytes from 100 give patches at 100, 132 and 164, the last with 6
        // bytes.
        for (size_t q = p; q < end; q += 32) {
          fixes += std::string(".patch ") + ext + " " + Num(static_cast<int64_t>(q)) + " " +
                   HexBytes(&(*want)[q], std::min<size_t>(32, end - q)) + "\n";
        }
        p = end;
      }
    }
    if (!fixes.empty()) out_ += "\n; bytes the lines above do not describe\n" + fixes;
  }

  const ScenarioSet& set_;
  std::vector<Decoded> commands_;
  std::set<size_t> starts_;
  std::set<size_t> markers_;
  std::string out_;
};

}  // namespace

std::string Disassemble(const ScenarioSet& set) { return Writer(set).Run(); }

}  // namespace scenariotools
