#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace kov::cp437 {
namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00 - 0x1F: the glyphs the PC shows for control bytes
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20 - 0x7F
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80 - 0xFF
    U'Ç',
    U'ü',
    U'é',
    U'â',
    U'ä',
    U'à',
    U'å',
    U'ç',
    U'ê',
    U'ë',
    U'è',
    U'ï',
    U'î',
    U'ì',
    U'Ä',
    U'Å',
    U'É',
    U'æ',
    U'Æ',
    U'ô',
    U'ö',
    U'ò',
    U'û',
    U'ù',
    U'ÿ',
    U'Ö',
    U'Ü',
    U'¢',
    U'£',
    U'¥',
    U'₧',
    U'ƒ',
    U'á',
    U'í',
    U'ó',
    U'ú',
    U'ñ',
    U'Ñ',
    U'ª',
    U'º',
    U'¿',
    U'⌐',
    U'¬',
    U'½',
    U'¼',
    U'¡',
    U'«',
    U'»',
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    U'α',
    U'ß',
    U'Γ',
    U'π',
    U'Σ',
    U'σ',
    U'µ',
    U'τ',
    U'Φ',
    U'Θ',
    U'Ω',
    U'δ',
    U'∞',
    U'φ',
    U'ε',
    U'∩',
    U'≡',
    U'±',
    U'≥',
    U'≤',
    U'⌠',
    U'⌡',
    U'÷',
    U'≈',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'ⁿ',
    U'²',
    U'■',
    U'\u00A0',
};

// What an ASCII terminal shows for each glyph: a character that looks like
// it, the base letter of an accented one, lines and corners for the box
// characters, "#" for blocks and shades.
constexpr char kStandIns[257] =
    " oo****o#o#o+dd*><|!PS-|^v><L-^v"   // 0x00 - 0x1F
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 0x20 - 0x3F
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 0x40 - 0x5F
    "`abcdefghijklmnopqrstuvwxyz{|}~^"   // 0x60 - 0x7F
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 0x80 - 0x9F
    "aiounNao?--//!<>###|++++++|+++++"   // 0xA0 - 0xBF
    "++++-++++++++-+++++++++++++#####"   // 0xC0 - 0xDF
    "aBGnEoutOOOd8oen=+><||/~o..vn2# ";  // 0xE0 - 0xFF

// The glyphs in order, each with its byte (the lowest one where a glyph
// stands twice), so that source text converts without a scan of the table
// for every character.
struct GlyphByte {
  char32_t glyph;
  std::uint8_t byte;
};

constexpr std::array<GlyphByte, 256> glyphsInOrder() {
  std::array<GlyphByte, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
  std::sort(table.begin(), table.end(), [](const GlyphByte& a, const GlyphByte& b) {
    return a.glyph != b.glyph ? a.glyph < b.glyph : a.byte < b.byte;
  });
  return table;
}

constexpr std::array<GlyphByte, 256> kByGlyph = glyphsInOrder();

// The box-drawing and block glyphs (U+2500-U+25FF), which every screen's
// frame is made of, by code point: the byte of each, -1 for none; where
// two bytes show one glyph, the lower, as the search below gives.
constexpr char32_t kBoxFirst = 0x2500;
constexpr std::array<std::int16_t, 256> boxBytes() {
  std::array<std::int16_t, 256> table{};
  table.fill(-1);
  for (int b = 255; b >= 0; --b) {
    const char32_t glyph = kGlyphs[static_cast<std::size_t>(b)];
    if (glyph >= kBoxFirst && glyph < kBoxFirst + 256)
      table[glyph - kBoxFirst] = static_cast<std::int16_t>(b);
  }
  return table;
}
constexpr std::array<std::int16_t, 256> kBoxBytes = boxBytes();

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes give U+FFFD.
char32_t decodeOne(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return U'\uFFFD';
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return U'\uFFFD';
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return U'\uFFFD';
    value = (value << 6) | (next & 0x3F);
    ++i;
  }
  return value;
}

}  // namespace

char32_t glyph(std::uint8_t byte) {
  return kGlyphs[byte];
}

char asciiStandIn(std::uint8_t byte) {
  return kStandIns[byte];
}

std::optional<std::uint8_t> fromCodePoint(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<std::uint8_t>(codePoint);
  if (codePoint >= kBoxFirst && codePoint < kBoxFirst + 256) {
    const std::int16_t byte = kBoxBytes[codePoint - kBoxFirst];
    if (byte < 0) return std::nullopt;
    return static_cast<std::uint8_t>(byte);
  }
  const auto* found = std::lower_bound(kByGlyph.begin(), kByGlyph.end(), codePoint,
                                       [](const GlyphByte& entry, char32_t cp) { return entry.glyph < cp; });
  if (found != kByGlyph.end() && found->glyph == codePoint) return found->byte;
  return std::nullopt;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeOne(utf8, i);
    const auto byte = fromCodePoint(cp);
    out.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return out;
}

std::string encodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) out += encodeUtf8(glyph(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace kov::cp437
