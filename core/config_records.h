// The records of the ten configuration tables. Field names are the JSON member names, so they
// keep the tables' own spelling; a member absent from a record leaves 0 or the empty text.
#pragma once

#include <cstdint>
#include <string>

namespace trio {

// A player level.
struct TPlayer {
  int32_t ID = 0;
  int32_t Exp = 0;   // experience that must be exceeded to leave this level
  int32_t Item = 0;  // diamonds granted on reaching it
};

// A number the next-number draw can give, with its weight.
struct TLife {
  int32_t ID = 0;
  int32_t Number = 0;
  int32_t Percent = 0;
};

struct TAchive {
  int32_t ID = 0;
  int32_t Type = 0;  // the counter it measures
  int32_t Next = 0;  // next achievement of the same type, 0 for the last
  int32_t Value = 0;
  int32_t Item = 0;
  std::string Title;
  std::string Desc;
};

struct TTask {
  int32_t ID = 0;
  int32_t Value = 0;
  int32_t Item = 0;
  std::string Desc;
};

// A day of the sign-in cycle.
struct TActivity {
  int32_t ID = 0;
  int32_t Item = 0;
  std::string Desc;
};

struct TSound {
  std::string ID;
  std::string Path;
};

// A text id and its text in each language.
struct TLanguage {
  std::string ID;
  std::string L_ZH_CN;
  std::string L_ZH_TW;
  std::string L_EN;
  std::string L_ID;
  std::string L_HI;
  std::string L_PT;
  std::string L_JP;
  std::string L_RU;
};

// A level of the colour-link puzzle.
struct TG003 {
  int32_t ID = 0;
  int32_t Lv = 0;
  int32_t Star = 0;
  int32_t Count = 0;
  std::string Lang;
};

// A checkpoint of the colour-link puzzle.
struct TG00301 {
  int32_t ID = 0;
  int32_t Next = 0;
  int32_t Level = 0;
  int32_t G003 = 0;
  int32_t Row = 0;
  int32_t Col = 0;
  int32_t Target = 0;
  std::string Maps;
  int32_t Award = 0;
};

}  // namespace trio
