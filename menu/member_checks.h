#pragma once
// What the member form takes: each key is checked as it is typed, and the
// whole form once more before it is stored, each refusal with the message
// that tells the member what the field wants.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/member.h"

namespace kov {

// The member form's rules, then the reading form's (menu/reading_checks.h):
// a date, a time of day, a number and a line of text.
enum class FieldRule { MemberType, Name, Sex, Feet, Inches, Date, Time, Number, Text };

struct FieldShape {
  FieldRule rule;
  int width;
  std::string_view label;  // as messages name the field
};

// The member form's fields, in the order the cursor visits them.
enum MemberField {
  kTypeField,
  kLastNameField,
  kFirstNameField,
  kSexField,
  kFeetField,
  kInchesField,
  kMemberFields
};
inline constexpr std::array<FieldShape, kMemberFields> kMemberFieldShapes{{
    {FieldRule::MemberType, 1, "Member type"},
    {FieldRule::Name, static_cast<int>(MemberRecord::kLastNameWidth), "Last name"},
    {FieldRule::Name, static_cast<int>(MemberRecord::kFirstNameWidth), "First name"},
    {FieldRule::Sex, 1, "Sex"},
    {FieldRule::Feet, 1, "Height"},
    {FieldRule::Inches, 2, "Height"},
}};

// A guest of the estimate is named in hand-off item 5; the estimate shows 23
// characters of it.
inline constexpr FieldShape kGuestNameShape{FieldRule::Name, 23, "Guest's name"};

struct TypedKey {
  bool taken = false;
  char ch = ' ';        // what goes into the cell (type and sex in lower case)
  std::string refusal;  // why it was not taken
};

// Checks a character typed at `position` of a field that now holds `text`
// (code page 437, as wide as the field).
TypedKey checkTypedKey(const FieldShape& shape, std::string_view text, int position, unsigned char ch);

// Whether a code-page-437 character may stand in a name.
bool isNameCharacter(unsigned char ch);

using MemberFormTexts = std::array<std::string, kMemberFields>;

struct FormProblem {
  MemberField field;
  std::string message;
};

// The checks before storing: every field that must be filled is, and holds
// what its rule allows.
std::optional<FormProblem> checkMemberForm(const MemberFormTexts& texts);

// The form as it shows `record`.
MemberFormTexts memberFormTexts(const MemberRecord& record);
// Puts the form's fields into bytes 0 to 41 of `record`; nothing else changes.
void applyMemberForm(const MemberFormTexts& texts, MemberRecord& record);

// A name as it is stored: without the blanks the member typed before it.
std::string storedName(std::string_view text);

}  // namespace kov
