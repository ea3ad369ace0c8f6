// LabelBMFont: the font description read record by record, and the text's glyphs placed on
// one line from the top of the font's line.
#include "platform/engine/2d/LabelBMFont.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/Console.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/base/Utf8.h"
#include "platform/engine/platform/FileUtils.h"
#include "platform/engine/renderer/Texture2D.h"
#include "platform/engine/renderer/TextureCache.h"

namespace cocos2d {

// Reads a text font description into a table of glyph rectangles and metrics, then sets strings
// from it. parse splits the data into lines, Record splits a line into a tag and fields, and
// readGlyph fills the table. initWithString checks the table against the page texture before the
// label takes over either one. After that, each setString runs updateGlyphs, which looks up code
// points and passes rectangles and positions to setGlyphs.
struct BMFontConfiguration {
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
  };
  int lineHeight = 0;
  std::string pageFile;
  std::unordered_map<char32_t, Glyph> glyphs;
};

namespace {

const char32_t kLastCodePoint = 0x10FFFF;

// The fields of one record line: "char id=65 x=2 ..." or "page id=0 file=\"a.png\"".
class Record {
 public:
  // false for an unclosed quote.
  bool read(std::string_view line) {
    size_t i = 0;
    tag_ = word(line, &i);
    while (true) {
      skipSpaces(line, &i);
      // An empty line ends here with an empty tag, which parse ignores.
      if (i >= line.size()) return true;
      const size_t eq = line.find('=', i);
      const size_t space = line.find_first_of(" \t", i);
      // The next '=' belongs to a later field if a space comes before it, so the text up to that
      // space is a bare word.
      if (eq == std::string_view::npos || (space != std::string_view::npos && space < eq)) {
        word(line, &i);  // a bare word carries no value
        continue;
      }
      std::string_view key = line.substr(i, eq - i), value;
      i = eq + 1;
      // Quotes let a value hold spaces, as in file="my font.png"; the quotes themselves are
      // dropped, and there is no escape for a quote inside.
      if (i < line.size() && line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        value = line.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        value = word(line, &i);
      }
      fields_.push_back({key, value});
    }
  }
  std::string_view tag() const { return tag_; }
  // A missing field reads def; false for one that is not a 32-bit integer.
  bool integer(std::string_view key, int* out, int def = 0) const {
    const std::string_view* value = find(key);
    if (value == nullptr) {
      *out = def;
      return true;
    }
    const char* end = value->data() + value->size();
    // from_chars stops at the first character that does not fit, so the end is compared too: "12a"
    // parses 12 but is refused. An empty value and one out of range fail as well.
    auto [ptr, ec] = std::from_chars(value->data(), end, *out);
    return ec == std::errc() && ptr == end;
  }
  bool has(std::string_view key) const { return find(key) != nullptr; }
  std::string text(std::string_view key) const {
    const std::string_view* value = find(key);
    return value != nullptr ? std::string(*value) : std::string();
  }

 private:
  static void skipSpaces(std::string_view line, size_t* i) {
    while (*i < line.size() && (line[*i] == ' ' || line[*i] == '\t')) ++*i;
  }
  static std::string_view word(std::string_view line, size_t* i) {
    skipSpaces(line, i);
    const size_t start = *i;
    while (*i < line.size() && line[*i] != ' ' && line[*i] != '\t') ++*i;
    return line.substr(start, *i - start);
  }
  const std::string_view* find(std::string_view key) const {
    // The first field wins when a key appears twice.
    for (const auto& [k, v] : fields_) {
      if (k == key) return &v;
    }
    return nullptr;
  }

  std::string_view tag_;
  // The views point into the line given to read, so a record must not outlive that text; text()
  // returns a copy that may.
  std::vector<std::pair<std::string_view, std::string_view>> fields_;
};

// Offsets and the advance may be negative, but positions and sizes in the page may not. One bad
// record makes parse refuse the whole font.
bool readGlyph(const Record& record, BMFontConfiguration* font) {
  int id = 0, page = 0;
  BMFontConfiguration::Glyph g;
  if (!record.integer("id", &id) || !record.integer("page", &page) || !record.integer("x", &g.x) ||
      !record.integer("y", &g.y) || !record.integer("width", &g.width) || !record.integer("height", &g.height) ||
      !record.integer("xoffset", &g.xOffset) || !record.integer("yoffset", &g.yOffset) ||
      !record.integer("xadvance", &g.xAdvance)) {
    return false;
  }
  // The sign is tested before the cast, which would turn a negative id into a large unsigned
  // value.
  if (id < 0 || char32_t(id) > kLastCodePoint || g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) return false;
  // Only the first page is loaded; a glyph of another page has nothing to draw from.
  if (page == 0) font->glyphs[char32_t(id)] = g;
  return true;
}

bool parse(const std::string& data, BMFontConfiguration* font) {
  bool common = false;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    // The last line may lack a newline; start then moves past the end of the data and the loop
    // stops.
    if (end == std::string::npos) end = data.size();
    std::string_view line(data.data() + start, end - start);
    start = end + 1;
    // Files with CRLF line ends leave a '\r', which would otherwise become part of the last value
    // and make a number fail.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Record record;
    // Every line is split, even one whose tag is not used below, so an unclosed quote anywhere
    // refuses the file.
    if (!record.read(line)) return false;
    if (record.tag() == "common") {
      // integer accepts a missing field as 0, so has is what makes lineHeight compulsory.
      if (!record.has("lineHeight") || !record.integer("lineHeight", &font->lineHeight) || font->lineHeight < 0) {
        return false;
      }
      common = true;
    } else if (record.tag() == "page") {
      int id = 0;
      if (!record.integer("id", &id)) return false;
      // A page record without an id reads as page 0.
      if (id == 0) font->pageFile = record.text("file");
    } else if (record.tag() == "char") {
      if (!readGlyph(record, font)) return false;
    }
  }
  // A common record and a named first page are required; a font with no char records still passes
  // and shows no characters.
  return common && !font->pageFile.empty();
}

// Keeps sprites from being cut outside the page. The sums are made in 64 bits because x and width
// can each be near the 32-bit limit, and their 32-bit sum would overflow.
bool glyphsFitPage(const BMFontConfiguration& font, const Texture2D* page) {
  const Size size = page->getContentSize();
  for (const auto& [id, g] : font.glyphs) {
    if (int64_t(g.x) + g.width > int64_t(size.width) || int64_t(g.y) + g.height > int64_t(size.height)) return false;
  }
  return true;
}

}  // namespace

LabelBMFont::LabelBMFont() = default;

LabelBMFont::~LabelBMFont() { CC_SAFE_RELEASE(_page); }

LabelBMFont* LabelBMFont::create() {
  return autoreleasedIfInit(new LabelBMFont(), [](LabelBMFont* l) { return l->init(); });
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
  return autoreleasedIfInit(new LabelBMFont(), [&](LabelBMFont* l) { return l->initWithString(text, fntFile); });
}

// The new font and page are held in locals until all checks pass, so a failed call on a label
// already set up leaves its old font, page and text in place.
bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile) {
  FileUtils* files = FileUtils::getInstance();
  if (fntFile.empty()) return false;
  if (!files->isFileExist(fntFile)) {
    logResourceProblem("font", fntFile, "not found");
    return false;
  }
  auto font = std::make_unique<BMFontConfiguration>();
  if (!parse(files->getStringFromFile(fntFile), font.get())) {
    logResourceProblem("font", fntFile, "does not decode");
    return false;
  }
  // The page is named relative to the description's own folder.
  const std::string path = files->fullPathForFilename(fntFile);
  const size_t slash = path.rfind('/');
  // The slash is kept: "fonts/a.fnt" gives "fonts/", to which the page's file name is added.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* page = cache != nullptr ? cache->addImage(folder + font->pageFile) : nullptr;
  if (page == nullptr || !glyphsFitPage(*font, page)) return false;
  // Retain comes before release because the cache may return the page that the label already
  // holds.
  page->retain();
  CC_SAFE_RELEASE(_page);
  _page = page;
  // Font and page change together, before setString, since the layout takes rectangles from one
  // and draws them from the other.
  _font = std::move(font);
  setString(text);
  return true;
}

int LabelBMFont::getLineHeight() const { return _font != nullptr ? _font->lineHeight : 0; }

void LabelBMFont::setString(const std::string& text) {
  _text = text;
  updateGlyphs();
}

// Does nothing until a font is set; setString has stored the text by then, but initWithString
// replaces it with its own.
void LabelBMFont::updateGlyphs() {
  if (_font == nullptr) return;
  std::vector<Glyph> glyphs;
  const float top = float(_font->lineHeight);
  float pen = 0;
  for (size_t i = 0; i < _text.size();) {
    auto found = _font->glyphs.find(nextCodePoint(_text, &i));
    // A character the font lacks draws nothing and takes no room, so the next one closes up.
    // nextCodePoint has already moved i on, so the loop still advances.
    if (found == _font->glyphs.end()) continue;
    // Node positions run upwards, so the glyph's bottom is line height minus yOffset minus height:
    // 32 - 6 - 20 = 6.
    const BMFontConfiguration::Glyph& g = found->second;
    // yoffset runs down from the top of the line to the glyph's top.
    glyphs.push_back({Rect(float(g.x), float(g.y), float(g.width), float(g.height)),
                      Vec2(pen + float(g.xOffset), top - float(g.yOffset) - float(g.height))});
    // xOffset shifts only this glyph's sprite; the next pen position depends on xAdvance alone.
    pen += float(g.xAdvance);
  }
  // Negative advances can leave the pen below 0, and the width is then held at 0. The height is
  // one line, even for empty text.
  setGlyphs(_page, glyphs, Size(pen > 0 ? pen : 0, top));
}

}  // namespace cocos2d
