#include "menu/member_checks.h"

#include "core/field_editor.h"

namespace kov {
namespace {

constexpr const char* kTypeRefusal = "Member type: r Runner, w Walker or c Cycler";
constexpr const char* kSexRefusal = "Sex: m male or f female";
constexpr const char* kFeetRefusal = "Height: 3 to 8 feet";
constexpr const char* kInchesRefusal = "Height: 0 to 11 inches";

char lowerAscii(unsigned char ch) {
  return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
}
bool isDigit(unsigned char ch) {
  return ch >= '0' && ch <= '9';
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The character handed back may differ from the one typed: 'R' for the member type comes back as
// 'r'.
TypedKey taken(char ch) {
  return {true, ch, {}};
}
TypedKey refused(std::string message) {
  return {false, ' ', std::move(message)};
}

// The reading form's boxes: what may be typed in each, and how much.
TypedKey readingKey(const FieldShape& shape, int position, unsigned char ch) {
  const std::string label(shape.label);
  if (position >= shape.width)
    return refused(label + ": at most " + std::to_string(shape.width) + " characters");
  switch (shape.rule) {
    case FieldRule::Date:
      if (isDigit(ch) || ch == '-' || ch == '/' || ch == ' ') return taken(static_cast<char>(ch));
      return refused(label + ": digits, - and / only (2026-02-28)");
    case FieldRule::Time:
      if (isDigit(ch) || ch == ':' || ch == ' ') return taken(static_cast<char>(ch));
      return refused(label + ": digits and : only (07:30)");
    case FieldRule::Number:
      if (isDigit(ch) || ch == '.' || ch == ' ') return taken(static_cast<char>(ch));
      return refused(label + ": digits and a decimal point only");
    default:
      return taken(static_cast<char>(ch));
  }
}

}  // namespace

bool isNameCharacter(unsigned char ch) {
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return true;
  if (ch == ' ' || ch == '-' || ch == '\'' || ch == '.') return true;
  // The code page's accented letters: Ç ü é ... Ü, á í ó ú ñ Ñ, and ß.
  return (ch >= 0x80 && ch <= 0x9A) || (ch >= 0xA0 && ch <= 0xA5) || ch == 0xE1;
}

TypedKey checkTypedKey(const FieldShape& shape, std::string_view text, int position, unsigned char ch) {
  switch (shape.rule) {
    case FieldRule::MemberType: {
      const char letter = lowerAscii(ch);
      if (letter == 'r' || letter == 'w' || letter == 'c') return taken(letter);
      return refused(kTypeRefusal);
    }
    case FieldRule::Sex: {
      const char letter = lowerAscii(ch);
      if (letter == 'm' || letter == 'f') return taken(letter);
      return refused(kSexRefusal);
    }
    case FieldRule::Name:
      if (!isNameCharacter(ch)) return refused(std::string(shape.label) + ": letters, blanks and - ' . only");
      if (position >= shape.width) {
        return refused(std::string(shape.label) + ": at most " + std::to_string(shape.width) + " characters");
      }
      return taken(static_cast<char>(ch));
    case FieldRule::Feet:
      if (ch == ' ' || (ch >= '3' && ch <= '8')) return taken(static_cast<char>(ch));
      return refused(kFeetRefusal);
    case FieldRule::Inches: {
      if (ch != ' ' && !isDigit(ch)) return refused(kInchesRefusal);
      if (position >= shape.width) return refused(kInchesRefusal);
      std::string after(text);
      after.resize(static_cast<std::size_t>(shape.width), ' ');
      after[static_cast<std::size_t>(position)] = static_cast<char>(ch);
      if (fieldValue(after) > 11) return refused(kInchesRefusal);
      return taken(static_cast<char>(ch));
    }
    case FieldRule::Date:
    case FieldRule::Time:
    case FieldRule::Number:
    case FieldRule::Text:
      return readingKey(shape, position, ch);
  }
  return refused("");
}

// Reports the first problem in field order, for the cursor to be put there. The first name is not
// checked and may stay empty.
std::optional<FormProblem> checkMemberForm(const MemberFormTexts& texts) {
  const char type = texts[kTypeField].empty() ? ' ' : texts[kTypeField][0];
  if (type != 'r' && type != 'w' && type != 'c') return FormProblem{kTypeField, kTypeRefusal};
  if (isBlank(texts[kLastNameField]))
    return FormProblem{kLastNameField, "Last name: type the member's last name"};
  // The programs read "M" as male too, so a stored capital stays acceptable.
  const char sex = texts[kSexField].empty() ? ' ' : texts[kSexField][0];
  if (sex != 'm' && sex != 'f' && sex != 'M' && sex != 'F') return FormProblem{kSexField, kSexRefusal};
  const int feet = fieldValue(texts[kFeetField]);
  if (isBlank(texts[kFeetField]) || feet < 3 || feet > 8) return FormProblem{kFeetField, kFeetRefusal};
  if (fieldValue(texts[kInchesField]) > 11) return FormProblem{kInchesField, kInchesRefusal};
  return std::nullopt;
}

MemberFormTexts memberFormTexts(const MemberRecord& record) {
  MemberFormTexts texts;
  texts[kTypeField] = std::string(1, record.typeLetter());
  texts[kLastNameField] = record.lastName();
  texts[kFirstNameField] = record.firstName();
  texts[kSexField] = std::string(1, record.sexLetter());
  const int feet = record.heightFeet();
  const int inches = record.heightInches();
  // A new record holds blanks here, which read as no height at all.
  const bool heightStored = feet >= 1 && feet <= 9 && inches >= 0 && inches <= 99;
  // The range is what one and two cells can show, wider than the form's own rule: a stored 9 feet
  // is shown, but checkMemberForm refuses it at a save.
  texts[kFeetField] = heightStored ? std::to_string(feet) : " ";
  texts[kInchesField] = heightStored ? fitted(std::to_string(inches), 2) : "  ";
  return texts;
}

// "  Ann " becomes "Ann ": blanks at the end stay, and a text of blanks alone gives an empty name.
std::string storedName(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

void applyMemberForm(const MemberFormTexts& texts, MemberRecord& record) {
  // The first character of type and sex is read without a test, so neither text may be empty;
  // checkMemberForm refuses both when they are.
  record.setTypeLetter(texts[kTypeField][0]);
  record.setLastName(storedName(texts[kLastNameField]));
  record.setFirstName(storedName(texts[kFirstNameField]));
  record.setSexLetter(texts[kSexField][0]);
  record.setHeight(fieldValue(texts[kFeetField]), fieldValue(texts[kInchesField]));
}

}  // namespace kov
