// Pictures painted from a list of operations in a text source: each line of
// a picture's section is one operation, painted in order (the operations are
// listed in sample/README.md).
#pragma once
#include <map>
#include <string>

#include "canvas.h"
#include "source.h"

namespace sample {

// Every section of the sources by name: pictures, characters and fish, so
// that one picture can include another or show a character or a fish.
class Library {
 public:
  void Add(const Section& s);
  const Section& Get(const std::string& name, const std::string& where) const;
  bool Has(const std::string& name) const { return sections_.count(name) != 0; }

 private:
  std::map<std::string, Section> sections_;
};

// The section with every "include NAME" line replaced by the lines of NAME.
Section Expand(const Section& s, const Library& lib);
// The size of a picture section ("size W H", 800x600 when not given).
void PictureSize(const Section& s, int* w, int* h);
// Paints the operations of a section onto the canvas.
void PaintOps(Canvas& c, const Section& s, const Library& lib);
// A new canvas of the section's size painted with its operations.
Canvas PaintPicture(const Section& s, const Library& lib);

}  // namespace sample
