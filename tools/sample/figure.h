// Characters drawn as clear stylised figures: hair, face, eyes and mouth,
// outfit, from the parameters of a character section; and the character
// file of the game with blinking eyes and a talking mouth per expression.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "source.h"

namespace sample {

constexpr int kFigureWidth = 300;
constexpr int kFigureHeight = 560;

// One pose of a figure: eyes 0 open, 1 half, 2 closed; mouth 0 closed, 1
// half open, 2 open.
struct Pose {
  std::string expression = "normal";
  int eyes = 0;
  int mouth = 0;
};

// The figure at its own size (kFigureWidth x kFigureHeight).
Canvas DrawFigure(const Section& character, const Pose& pose);
// The expressions a character section lists.
std::vector<std::string> Expressions(const Section& character);

// The character picture and its .ch table (labels = expressions).
struct CharacterFiles {
  std::vector<uint8_t> picture;  // .tig
  std::vector<uint8_t> table;    // .ch
};
CharacterFiles MakeCharacter(const Section& character, const std::string& pictureName);

}  // namespace sample
